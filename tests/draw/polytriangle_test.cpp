// The triangle-strip fill: one host polygon fill per triangle with the pen of the resolution, or
// the whole strip to the host when it clips or keeps the faces to itself.
#include <heidi/contour_set.h>

#include <memory>

#include "draw/rasterdraw.h"
#include "drawing_page.h"
#include "fill_recorder.h"

namespace {

constexpr LONG Bitonal = 2;

// Five points make three triangles: points 0 to 2, 1 to 3 and 2 to 4.
const HT_DCI_Point Strip[5] = {{2, 2, 0}, {12, 3, 0}, {3, 20, 0}, {14, 22, 0}, {4, 25, 0}};

// The expected pen is a tenth of the resolution times the weight: 600 / 10 x 2.5 = 150. A weight
// of zero or less counts as 1. 300 / 10 x 0.01 = 0.3 is raised to 1, and a huge product stops at
// the largest int.
struct Pen_Case {
    const char* name;
    LONG resolution;
    float weight_factor;
    int pen_width;
};

class Strip_Fill : public Drawing_Page, public testing::WithParamInterface<Pen_Case> {};

// Checks the arguments that reach the host's fill and then the page, since the recorder lets the
// fill run.
TEST_P(Strip_Fill, FillsEveryTriangleWithThePenOfTheResolution) {
    make_page(Bitonal, GetParam().resolution);
    device.set_action<HT_Action_Draw_DCI_Dot>(&device, raster_plotter_draw_dci_dot);
    rendition.set_color(0xFF000000);
    rendition.set_weight_factor(GetParam().weight_factor);
    Fill_Recorder recorder;
    raster_plotter_draw_dci_polytriangle(&device, rendition, 5, Strip);
    ASSERT_EQ(recorder.calls().size(), 3u);
    // Triangle k must consist of strip points k, k + 1 and k + 2 in that order, without swapping
    // any for the alternating winding.
    for (std::size_t k = 0; k < 3; ++k) {
        const Fill_Call& call = recorder.calls()[k];
        ASSERT_EQ(call.points.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(call.points[i].x, Strip[k + i].x);
            EXPECT_EQ(call.points[i].y, Strip[k + i].y);
        }
        EXPECT_EQ(call.fill_rule, 1);
        EXPECT_EQ(call.pen_width, GetParam().pen_width);
        EXPECT_FALSE(call.outline_only);
    }
    // Each triangle is scanned along its longer side: 10 x 18, 11 x 19, then 11 x 5.
    EXPECT_FALSE(recorder.calls()[0].along_rows);
    // For triangle 1 the box runs from 3 to 14 and from 3 to 22. It is taller than wide, so the
    // scan is not along rows.
    EXPECT_FALSE(recorder.calls()[1].along_rows);
    EXPECT_TRUE(recorder.calls()[2].along_rows);
    // The host fills through the dot action.
    EXPECT_TRUE(written().count({2, H - 2}));
    // (2, 2) and (14, 22) are corners of the strip, so both must be covered whatever the pen.
    EXPECT_TRUE(written().count({14, H - 22}));
}

INSTANTIATE_TEST_SUITE_P(
    Pens, Strip_Fill,
    testing::Values(Pen_Case{"At300WithoutWeight", 300, 0.0f, 30},
                    Pen_Case{"At600WithoutWeight", 600, 0.0f, 60},
                    Pen_Case{"At600Weighted", 600, 2.5f, 150},
                    Pen_Case{"NegativeWeightCountsAsOne", 300, -4.0f, 30},
                    Pen_Case{"AtLeastOnePixel", 300, 0.01f, 1},
                    Pen_Case{"HugeWeightStaysInRange", 600, 1e30f, 2147483647}),
    [](const testing::TestParamInfo<Pen_Case>& info) { return std::string(info.param.name); });

using Strip_Fill_Cases = Drawing_Page;

// The count is signed, and n points make n - 2 triangles, so 2, 0 and -3 must end before any fill.
TEST_F(Strip_Fill_Cases, FewerThanThreePointsDrawNothing) {
    make_page(Bitonal);
    Fill_Recorder recorder;
    raster_plotter_draw_dci_polytriangle(&device, rendition, 2, Strip);
    raster_plotter_draw_dci_polytriangle(&device, rendition, 0, Strip);
    raster_plotter_draw_dci_polytriangle(&device, rendition, -3, Strip);
    EXPECT_TRUE(recorder.calls().empty());
}

// The host's own strip drawing fills with a one-pixel pen: that tells its calls apart.
TEST_F(Strip_Fill_Cases, ClipRegionOrHostFacesGoToTheHost) {
    make_page(Bitonal);
    device.set_action<HT_Action_Draw_DCI_Dot>(&device, raster_plotter_draw_dci_dot);
    rendition.set_color(0xFF000000);
    {
        // A copy keeps the face flag out of the clipped case below.
        HT_Rendition faces = rendition;
        faces.set_face_attributes(HT_Rendition::Face_Host_Drawn);
        Fill_Recorder recorder;
        raster_plotter_draw_dci_polytriangle(&device, faces, 5, Strip);
        // The host also fills three triangles, so the count alone proves nothing. The pen does: 1
        // here, against 30 for the raster fill at resolution 300.
        ASSERT_EQ(recorder.calls().size(), 3u);
        EXPECT_EQ(recorder.calls()[0].pen_width, 1);
    }
    {
        // The clip covers columns 0 to 8, while the strip reaches column 14. The first recorder
        // has ended with its block, which matters because its destructor clears the pointer that
        // the next one sets.
        HT_Rendition clipped = rendition;
        clipped.set_clip_region(std::make_shared<HT_Contour_Set_Data>(
            std::vector<std::vector<HT_DC_Point>>{{{0, 0, 0}, {8, 0, 0}, {8, 40, 0}, {0, 40, 0}}}));
        // Removes the unclipped triangles drawn above, which would break the column check.
        device.m_raster.clear();
        Fill_Recorder recorder;
        raster_plotter_draw_dci_polytriangle(&device, clipped, 5, Strip);
        ASSERT_EQ(recorder.calls().size(), 3u);
        EXPECT_EQ(recorder.calls()[0].pen_width, 1);
        for (const Page_Pixel& p : written())
            EXPECT_LE(p.first, 8);
        // An empty page would pass the loop above without a single check.
        EXPECT_FALSE(written().empty());
    }
}

// A cancelled status must stop the strip before its first triangle and drop the page image.
TEST_F(Strip_Fill_Cases, CancellationReleasesThePage) {
    make_page(Bitonal);
    device.m_plot_status = &status;
    status.cancel();
    Fill_Recorder recorder;
    raster_plotter_draw_dci_polytriangle(&device, rendition, 5, Strip);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(device.m_raster.image(), nullptr);
}

} // namespace
