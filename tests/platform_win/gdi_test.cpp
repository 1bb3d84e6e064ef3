// The drawing services: what reaches a picture through a device context, palettes on displays
// with and without one, and the objects' lifetimes.
#include <win/gdi_surface.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Draws through a device context onto a 40 by 20 cairo image in memory and reads the pixels back
// from that image.
class Surface_DC : public testing::Test {
protected:
    void SetUp() override {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
        m_cairo = cairo_create(m_surface);
        m_dc = Platform_Create_Surface_DC(m_cairo, u"MS Sans Serif", 12);
        ASSERT_NE(m_dc, nullptr);
    }
    // Released in the reverse order of creation, as the device context draws through m_cairo and
    // that onto m_surface. The palette setting is not part of the fixture, so it is put back for
    // the next test.
    void TearDown() override {
        DeleteDC(m_dc);
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
        Platform_Set_Display_Palette(false);
    }

    // 0x00BBGGRR, as the GDI gives colours.
    COLORREF pixel(int x, int y) const {
        // Cairo may hold back drawing, so it has to be flushed before the image data is read
        // directly.
        cairo_surface_flush(m_surface);
        // Rows lie stride bytes apart, which may be more than the width needs. Each pixel is a
        // 32-bit word with red above green above blue, and RGB() puts them in the opposite order.
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    HDC m_dc = nullptr;
};

TEST_F(Surface_DC, BrushesFillAndFrameInTheirColour) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 40, 20};
    EXPECT_TRUE(FillRect(m_dc, &all, GetStockObject(WHITE_BRUSH)));
    const RECT square{2, 2, 12, 12};
    // A palette-relative colour shows as its RGB on a true-colour display.
    const HBRUSH blue = CreateSolidBrush(PALETTERGB(0, 0, 255));
    EXPECT_TRUE(FillRect(m_dc, &square, blue));
    // The frame is one pixel wide and lies inside the rectangle: it covers columns and rows 2 and
    // 11, and leaves the blue at (6, 6).
    EXPECT_TRUE(FrameRect(m_dc, &square, red));
    EXPECT_EQ(pixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(pixel(11, 11), RGB(255, 0, 0));
    EXPECT_EQ(pixel(6, 6), RGB(0, 0, 255));
    EXPECT_EQ(pixel(12, 12), RGB(255, 255, 255)); // the right and bottom edges are outside
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_FALSE(FillRect(m_dc, &square, red)); // a deleted brush fills nothing
}

TEST_F(Surface_DC, OpaqueTextFillsItsRectangleWithTheBackground) {
    SetBkColor(m_dc, RGB(0, 255, 0));
    SetTextColor(m_dc, RGB(0, 0, 0));
    const RECT box{0, 0, 40, 20};
    ASSERT_TRUE(ExtTextOutW(m_dc, 2, 2, ETO_OPAQUE | ETO_CLIPPED, &box, u"Noir", 4, nullptr));
    EXPECT_EQ(pixel(39, 19), RGB(0, 255, 0));
    // The background has a green value of 255 and the text 0, so a value below 128 marks a pixel
    // covered mostly by a letter, smoothed edges included.
    int inked = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            inked += GetGValue(pixel(x, y)) < 128;
    }
    EXPECT_GT(inked, 20);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(m_dc, u"Noir", 4, &size));
    EXPECT_GT(size.cx, 15);
    EXPECT_GE(size.cy, 12);
    // ETO_OPAQUE has nothing to fill without a rectangle, so the call fails.
    EXPECT_FALSE(ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, nullptr, u"x", 1, nullptr));
}

TEST_F(Surface_DC, HangulTextFindsAFontThatHasIt) {
    EXPECT_STREQ(Platform_Font_For(u"Blanc"), "Liberation Sans");
    // A few Hangul syllables among Latin text are enough to change the font for the whole string.
    EXPECT_STREQ(Platform_Font_For(u"ORVAN \ud45c\uc900 (sRGB)"), "NanumGothic");
    SIZE hangul{};
    GetTextExtentPoint32W(m_dc, u"\ubc31\uc0c9", 2, &hangul);
    EXPECT_GE(hangul.cx, 18); // two full-width syllables at 12 pixels
}

TEST_F(Surface_DC, PaletteRealisesOnlyOnADisplayWithOne) {
    // Compatible with the screen rather than with m_dc, since the palette belongs to the display.
    const HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 0);
    PALETTEENTRY entries[256];
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries), 0u);

    // LOGPALETTE already contains one entry, so room for two more makes three.
    LOGPALETTE* logical =
        static_cast<LOGPALETTE*>(operator new(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)));
    logical->palVersion = 0x300;
    logical->palNumEntries = 3;
    logical->palPalEntry[2] = {1, 2, 3, PC_NOCOLLAPSE};
    const HPALETTE palette = CreatePalette(logical);
    // CreatePalette has made its own copy. Memory from a plain operator new goes back through
    // operator delete.
    operator delete(logical);
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY third{};
    // Five entries are asked for from index 2, but the palette has three, so only one is written
    // and a single variable is enough.
    EXPECT_EQ(GetPaletteEntries(palette, 2, 5, &third), 1u);
    EXPECT_EQ(third.peBlue, 3);

    // The previous palette is kept, because the new one can be deleted only after the old one is
    // selected again.
    const HPALETTE old = SelectPalette(screen, palette, FALSE);
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(RealizePalette(screen), 0u);
    EXPECT_FALSE(DeleteObject(palette)); // still selected

    // Switching the display changes what the existing device context reports; it need not be
    // created anew. All three entries are now realised.
    Platform_Set_Display_Palette(true);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    EXPECT_EQ(RealizePalette(screen), 3u);
    ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries), 256u);
    EXPECT_EQ(entries[255].peRed, 255); // white, the last static colour
    EXPECT_EQ(entries[100].peRed, 0);

    // Releases the palette, so the DeleteObject that failed above succeeds now.
    SelectPalette(screen, old, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_TRUE(DeleteDC(screen));
    // The handle is no longer valid after the first deletion, and a second one is refused.
    EXPECT_FALSE(DeleteDC(screen));
}

} // namespace
