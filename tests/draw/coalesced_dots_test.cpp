// The dot actions collect neighbouring dots of one value and write them later as rectangles. A
// page drawn that way must hold exactly what the same dots give when each is written on its own
// before the next one comes: every order of dots, values interleaved, dots at the edges of the
// window and of the tiles, clipped dots, filled strips, and other writes and clears between the
// dots, in every colour system.
#include <heidi/contour_set.h>
#include <heidi/standard_fallbacks.h>

#include <memory>
#include <random>
#include <vector>

#include "draw/rasterdraw.h"
#include "drawing_page.h"

namespace {

constexpr LONG Indexed = 0, True_Colour = 1, Bitonal = 2;
constexpr LONG Tile_Rows = 64;
constexpr LONG Margin = 40;

using Dot_Routine = void (*)(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point&,
                             const DWORD*);

// Black, a colour and white: in bitonal pages a set bit, and twice a clear one.
constexpr DWORD Pens[] = {0xFF000000, 0xFF102030, 0xFFFFFFFF};

// The dot action that the plain page is drawn with: the device's own, after which the page is
// handed out, which writes whatever the dot left pending.
Dot_Routine Plain_Target = nullptr;
void plain_dot(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
               const HT_DCI_Point& point, const DWORD* color) {
    Plain_Target(device, rendition, point, color);
    static_cast<RASTER_Driver*>(device)->m_raster.context();
}

// What the orders of dots below draw with.
class Dot_Page {
public:
    virtual LONG width() const = 0;
    virtual LONG height() const = 0;
    // The corner of four tiles, in renderer coordinates.
    virtual LONG corner_x() const = 0;
    virtual LONG corner_y() const = 0;
    // A dot of pen k through the device's dot action.
    virtual void dot(LONG x, LONG y, int k) = 0;
    // A clip region around the tile corner, or none.
    virtual void clip(bool on) = 0;
    // Pixels written under the dots at renderer (x, y) in every page format.
    virtual void write_pixel(LONG x, LONG y) = 0;
    virtual void clear() = 0;
    // The host fills the strip through the device's dot action.
    virtual void strip(const HT_DCI_Point* points, int count, int k) = 0;

protected:
    ~Dot_Page() = default;
};

struct Colour_Case {
    const char* name;
    LONG color_system;
    LONG tile_columns;
};

class Coalesced_Dots : public Drawing_Page,
                       public Dot_Page,
                       public testing::WithParamInterface<Colour_Case> {
public:
    LONG width() const override { return GetParam().tile_columns + Margin; }
    LONG height() const override { return Tile_Rows + Margin; }
    LONG corner_x() const override { return GetParam().tile_columns; }
    LONG corner_y() const override { return height() - Tile_Rows; }
    void dot(LONG x, LONG y, int k) override {
        pen(k);
        device.get_routine<HT_Action_Draw_DCI_Dot>()(&device, rendition, {x, y, 0}, nullptr);
    }
    void clip(bool on) override {
        const float x = static_cast<float>(corner_x()), y = static_cast<float>(corner_y());
        rendition.set_clip_region(
            on ? std::make_shared<HT_Contour_Set_Data>(
                     std::vector<std::vector<HT_DC_Point>>{{{x - 12, y - 7, 0},
                                                            {x + 9, y - 11, 0},
                                                            {x + 14, y + 10, 0},
                                                            {x - 6, y + 13, 0}}})
               : nullptr);
    }
    void write_pixel(LONG x, LONG y) override {
        Atil::ImageContext& page = *device.m_raster.context();
        const int column = static_cast<int>(x), row = static_cast<int>(height() - y);
        page.put8(column, row, 3);
        page.put1(column, row, 0);
        page.put32(column, row, 0x01020304);
    }
    void clear() override { raster_plotter_clear_drawing_buffer(&device); }
    void strip(const HT_DCI_Point* points, int count, int k) override {
        pen(k);
        HD_Standard_Draw_DCI_Polytriangle(&device, rendition, count, points);
    }

protected:
    void pen(int k) {
        rendition.set_color(Pens[k]);
        rendition.set_color_index(static_cast<BYTE>(10 + k));
    }

    // The page after `draw`, once with the dots collected and once written one by one.
    template <class Draw> void expect_same_page(LONG resolution, Draw&& draw) {
        const Dot_Routine dot =
            resolution > 400 ? raster_plotter_draw_over400dpi_dci_dot : raster_plotter_draw_dci_dot;
        const std::vector<std::uint32_t> collected = page_after(resolution, dot, draw);
        Plain_Target = dot;
        const std::vector<std::uint32_t> plain = page_after(resolution, plain_dot, draw);
        ASSERT_EQ(collected.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(collected[i], plain[i])
                << "at column " << i % (width() + 1) << ", row " << i / (width() + 1);
    }

private:
    template <class Draw>
    std::vector<std::uint32_t> page_after(LONG resolution, Dot_Routine dot, Draw& draw) {
        make_page(GetParam().color_system, resolution, width(), height());
        device.set_action<HT_Action_Draw_DCI_Dot>(&device, dot);
        rendition.set_clip_region(nullptr);
        draw();
        std::vector<std::uint32_t> page;
        for (LONG row = 0; row <= height(); ++row)
            for (LONG column = 0; column <= width(); ++column)
                page.push_back(pixel(column, row));
        return page;
    }
};

struct Order_Case {
    const char* name;
    void (*draw)(Dot_Page& page, std::mt19937& random);
};

// A square of dots around the tile corner, scanned in rows or columns, forwards or backwards;
// the pen changes every `pen_every` dots (never when 0).
void square(Dot_Page& p, bool by_rows, bool forwards, int pen_every) {
    const LONG x0 = p.corner_x() - 20, y0 = p.corner_y() - 15;
    int n = 0;
    for (LONG a = 0; a <= 30; ++a)
        for (LONG b = 0; b <= 40; ++b) {
            const LONG i = forwards ? b : 40 - b, j = forwards ? a : 30 - a;
            const int k = pen_every ? n++ / pen_every % 3 : 0;
            if (by_rows)
                p.dot(x0 + i, y0 + j, k);
            else
                p.dot(x0 + j, y0 + i, k);
        }
}

void random_walk(Dot_Page& p, std::mt19937& random) {
    std::uniform_int_distribution<LONG> dx(-25, 25), dy(-20, 20);
    std::uniform_int_distribution<int> pen(0, 2), step(0, 3);
    LONG x = p.corner_x(), y = p.corner_y();
    for (int i = 0; i < 3000; ++i) {
        // Mostly next to the last dot, as lines are drawn, sometimes anywhere.
        if (step(random) == 0) {
            x = p.corner_x() + dx(random);
            y = p.corner_y() + dy(random);
        } else {
            x += step(random) - 1;
            y += step(random) - 2;
        }
        p.dot(x, y, pen(random) == 0 ? 1 : 0);
    }
}

// One dot a row, each row further along than the last by a step that grows from 1 to 8 columns
// and back, forwards and backwards: from 5 columns on, the dots of neighbouring rows no longer
// touch, so that a page row holds the runs of several rows apart.
void staircase(Dot_Page& p, std::mt19937&) {
    const LONG x0 = p.corner_x() - 30, y0 = p.corner_y() - 20;
    LONG x = x0;
    for (LONG j = 0; j < 32; ++j) {
        p.dot(x, y0 + j, 0);
        x += j < 16 ? 1 + j / 2 : -(1 + (31 - j) / 2);
    }
}

// Along every edge of the window and past it, where blocks move inward.
void window_edges(Dot_Page& p, std::mt19937&) {
    const LONG w = p.width(), h = p.height();
    int k = 0;
    for (LONG x :
         std::initializer_list<LONG>{-5, -1, 0, 1, 2, 3, w - 3, w - 2, w - 1, w, w + 1, w + 6})
        for (LONG y = -4; y <= h + 4; ++y)
            p.dot(x, y, k++ / 7 % 2);
    for (LONG y : std::initializer_list<LONG>{-3, 0, 1, 2, h - 2, h - 1, h, h + 1, h + 4})
        for (LONG x = -4; x <= w + 4; ++x)
            p.dot(x, y, k++ / 5 % 3);
}

void clipped_between(Dot_Page& p, std::mt19937&) {
    for (LONG j = -15; j <= 15; ++j) {
        p.clip(j % 4 == 0 || j % 4 == 1);
        for (LONG i = -20; i <= 20; ++i)
            p.dot(p.corner_x() + i, p.corner_y() + j, (j + 20) / 7 % 2);
    }
    p.clip(false);
}

void other_writes_between(Dot_Page& p, std::mt19937&) {
    const LONG x = p.corner_x(), y = p.corner_y();
    for (LONG i = -10; i <= 10; ++i)
        p.dot(x + i, y, 0);
    p.write_pixel(x, y);
    for (LONG i = -10; i <= 10; ++i)
        p.dot(x + i, y - 1, 1);
    p.clear();
    for (LONG i = -10; i <= 10; ++i)
        p.dot(x + i, y + 2, 0);
}

void filled_strips(Dot_Page& p, std::mt19937&) {
    const LONG x = p.corner_x(), y = p.corner_y();
    const HT_DCI_Point strip[5] = {{x - 30, y - 25, 0},
                                   {x + 18, y - 30, 0},
                                   {x - 5, y + 17, 0},
                                   {x + 28, y + 12, 0},
                                   {x + 2, y + 40, 0}};
    for (int k = 0; k < 3; ++k)
        p.strip(strip + k, 5 - k, k);
    p.clip(true);
    p.strip(strip, 5, 1);
}

const Order_Case Orders[] = {
    {"Rows", [](Dot_Page& p, std::mt19937&) { square(p, true, true, 0); }},
    {"RowsBackwards", [](Dot_Page& p, std::mt19937&) { square(p, true, false, 0); }},
    {"Columns", [](Dot_Page& p, std::mt19937&) { square(p, false, true, 0); }},
    {"ColumnsBackwards", [](Dot_Page& p, std::mt19937&) { square(p, false, false, 0); }},
    {"InterleavedValues", [](Dot_Page& p, std::mt19937&) { square(p, true, true, 3); }},
    {"EveryDotAnotherValue", [](Dot_Page& p, std::mt19937&) { square(p, false, true, 1); }},
    {"Random", random_walk},
    {"Staircase", staircase},
    {"WindowEdges", window_edges},
    {"ClippedBetween", clipped_between},
    {"OtherWritesBetween", other_writes_between},
    {"FilledStrips", filled_strips},
};

TEST_P(Coalesced_Dots, PagesMatchTheDotsWrittenOneByOne) {
    for (LONG resolution : {300, 600})
        for (const Order_Case& order : Orders) {
            SCOPED_TRACE(testing::Message() << order.name << " at " << resolution << " dpi");
            expect_same_page(resolution, [&] {
                std::mt19937 random(7);
                order.draw(*this, random);
            });
        }
}

INSTANTIATE_TEST_SUITE_P(Colours, Coalesced_Dots,
                         testing::Values(Colour_Case{"Indexed", Indexed, 1024},
                                         Colour_Case{"TrueColour", True_Colour, 256},
                                         Colour_Case{"Bitonal", Bitonal, 8192}),
                         [](const testing::TestParamInfo<Colour_Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
