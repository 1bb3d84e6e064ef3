/*
 * Draws the primitives of a script in their order, choosing the engine call by the type of the
 * shape. A picture's pixels are loaded just for its own call and released after it, so PNG files
 * are decoded here, one at a time.
 */
#include "script/script_drawing.h"

#include <heidi/memory_image_supplier.h>
#include <heidi/shared_image.h>

#include <cmath>
#include <type_traits>

namespace {

// The host hands a shared image to the device through its memory supplier, so that the device
// asks for the rows block by block as it would for a large picture.
void draw_shared(HT_Renderer_Engine& engine, const HT_Rendition& rendition,
                 const Plot_Shared_Image& shape) {
    // The supplier takes a whole-pixel corner even when the image itself is placed at a fractional
    // point.
    const HT_Int_Point corner{static_cast<LONG>(std::lround(shape.top_left.x)),
                              static_cast<LONG>(std::lround(shape.top_left.y))};
    // Declared before the image made from its record, so it is still there while the image is
    // drawn and destroyed.
    HT_Memory_Image_Supplier supplier(shape.pixels.load(), corner, shape.transparent);
    HT_Shared_Image image(supplier.get_record());
    if (shape.integer_point)
        engine.draw_shared_image(rendition, image, HT_DCI_Point{corner.x, corner.y, 0});
    else
        engine.draw_shared_image(rendition, image, shape.top_left);
}

} // namespace

void draw_plot_script(HT_Renderer_Engine& engine, const Plot_Script& script) {
    for (const Plot_Primitive& primitive : script.primitives)
        draw_plot_primitive(engine, primitive);
}

void draw_plot_primitive(HT_Renderer_Engine& engine, const Plot_Primitive& primitive) {
    const HT_Rendition& r = primitive.rendition;
    // The last branch takes whatever is left; a shape type added to the variant without its own
    // branch does not compile, unless it converts to a shared image.
    std::visit(
        [&](const auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, Plot_Clear>)
                engine.clear();
            else if constexpr (std::is_same_v<Shape, Plot_Dot>)
                engine.draw_dot(r, shape.at);
            else if constexpr (std::is_same_v<Shape, Plot_Polyline>)
                engine.draw_polyline(r, shape.points, shape.weight_pixels);
            else if constexpr (std::is_same_v<Shape, Plot_Polygon>)
                engine.draw_polygon(r, shape.points);
            else if constexpr (std::is_same_v<Shape, Plot_Image>)
                engine.draw_image(r, *shape.pixels.load(), shape.top_left);
            else
                draw_shared(engine, r, shape);
        },
        primitive.shape);
}
