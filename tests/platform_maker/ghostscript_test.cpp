/*
 * Sends a page of known pixels through the module, renders the resulting stream with Ghostscript
 * and compares every pixel. Rendering at the job's own resolution makes one dot one pixel, so
 * positions need no scaling. The cases vary the number of rows sent and the abandoned value passed
 * to terminate_page.
 */
#include "ghostscript.h"
#include "maker_fixture.h"

namespace {

struct Rendered_Case {
    const char* name;
    int rows;
    std::uint32_t abandoned;
};

class Rendered_Stream : public Maker_Test, public testing::WithParamInterface<Rendered_Case> {};

// The rows sent fill the printable area from its top; paper outside them stays white.
TEST_P(Rendered_Stream, GhostscriptShowsEveryBandAtItsRows) {
    session.open();
    session.send_rows(GetParam().rows);
    ASSERT_EQ(session.terminate_page(GetParam().abandoned), 0);
    ASSERT_EQ(session.destroy(), 0);

    const std::optional<Rendered_Page> page =
        render_with_ghostscript(session.stream(), Job_Records::Resolution);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->width, Job_Records::Paper_Width);
    ASSERT_EQ(page->height, Job_Records::Paper_Length);
    // The printable area is centred across the paper: (100 - 90) / 2 gives 5.
    const int left = (Job_Records::Paper_Width - Job_Records::Printable_Width) / 2;
    const int top = Job_Records::Margin;
    int wrong = 0;
    for (int y = 0; y < page->height; ++y) {
        for (int x = 0; x < page->width; ++x) {
            const bool printed = x >= left && x < left + Job_Records::Printable_Width && y >= top &&
                                 y < top + GetParam().rows;
            const Rgb expected = printed ? page_pixel(x - left, y - top) : Rgb{255, 255, 255};
            // wrong is raised only for a differing pixel; the first five are reported one by one,
            // while the rest are merely counted.
            if (page->at(x, y) != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, Rendered_Stream,
                         testing::Values(Rendered_Case{"ThreeBandsWithAShortLast", 130, 0},
                                         Rendered_Case{"AbandonedAfterOneBand", 64, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
