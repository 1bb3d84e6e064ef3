// The drawing input of hdiplot: a plot script names renderer primitives one per line (dots,
// polylines with a weight, filled polygons, pixel images of the three kinds, shared images,
// clip regions, page clears). The reader turns it into primitives in device pixels: renderer
// coordinates, the origin at the lower-left corner of the window, y upwards. Millimetres are
// measured from the same corner and converted with the device resolution. examples/README.md
// describes the language.
#pragma once

#include <heidi/geometry.h>
#include <heidi/pixel_image.h>
#include <heidi/rendition.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input/wrong_input_error.h"

struct Plot_Clear {};

struct Plot_Dot {
    HT_DCI_Point at;
};

struct Plot_Polyline {
    std::vector<HT_DCI_Point> points;
    double weight_pixels = 0;
};

struct Plot_Polygon {
    std::vector<HT_DCI_Point> points;
};

// A picture's pixels: given in the script, or a PNG file that is decoded only when the picture is
// drawn and let go afterwards, so that a script naming large pictures many times holds one of
// them at a time. Reading the script has looked at the file's header already.
struct Plot_Pixels {
    std::shared_ptr<const HT_Pixel_Image> given;
    std::filesystem::path file;
    HT_Pixel_Image::Kind kind = HT_Pixel_Image::Kind::rgb32;
    std::optional<std::vector<DWORD>> palette;
    std::optional<int> bitonal_format;

    // The given pixels, or the file's read now. Throws std::runtime_error naming the file when it
    // can no longer be read.
    std::shared_ptr<const HT_Pixel_Image> load() const;
};

struct Plot_Image {
    Plot_Pixels pixels;
    HT_Int_Point top_left;
};

// Delivered by a supplier, block by block. Placed at an integer point when the script gives
// pixels, at a floating-point one when it gives millimetres.
struct Plot_Shared_Image {
    Plot_Pixels pixels;
    HT_DC_Point top_left;
    bool integer_point = true;
    bool transparent = false;
};

using Plot_Shape =
    std::variant<Plot_Clear, Plot_Dot, Plot_Polyline, Plot_Polygon, Plot_Image, Plot_Shared_Image>;

struct Plot_Primitive {
    // The script line the primitive starts on, from 1.
    int line = 0;
    // Colour and clip region in force for the primitive; the palette index is the renderer's.
    HT_Rendition rendition;
    Plot_Shape shape;
};

struct Plot_Script {
    std::vector<Plot_Primitive> primitives;
};

// What is wrong and where: "<script>: line <n>: field "<field>": <problem>".
class Plot_Script_Error : public Wrong_Input_Error {
public:
    using Wrong_Input_Error::Wrong_Input_Error;
};

// `name` labels error messages; PNG files are looked up relative to `folder`.
Plot_Script read_plot_script(std::string_view text, const std::string& name, double resolution_dpi,
                             const std::filesystem::path& folder);
Plot_Script read_plot_script_file(const std::filesystem::path& path, double resolution_dpi);
