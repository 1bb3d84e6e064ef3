// A picture of a dialog as it stands: controls at their template positions, their state, and
// owner-drawn controls drawn by the dialog through the GDI.
#include <win/gdi_surface.h>
#include <win/ui_script.h>

#include <cstdint>

#include "temp_directory.h"
#include "window_fixture.h"

namespace {

constexpr UINT Controls_Template = 12;
// The client area starts below the frame and the caption.
constexpr int Client_X = 3;
constexpr int Client_Y = 21;

struct Owner_Draw_Call {
    UINT id;
    UINT item;
    UINT state;
    RECT rect;
};

std::vector<Owner_Draw_Call>& owner_draws() {
    static std::vector<Owner_Draw_Call> calls;
    return calls;
}

// Fills an owner-drawn field red.
INT_PTR drawing_procedure(HWND, UINT message, WPARAM, LPARAM lparam) {
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        owner_draws().push_back({draw->CtlID, draw->itemID, draw->itemState, draw->rcItem});
        const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(draw->hDC, &draw->rcItem, red);
        DeleteObject(red);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

class Picture {
public:
    explicit Picture(const std::string& path)
        : m_surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(m_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool read() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // 0x00BBGGRR, in the dialog's client coordinates.
    COLORREF at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(m_surface) +
                                   (Client_Y + y) * cairo_image_surface_get_stride(m_surface);
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[Client_X + x];
        return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
    }

    // Pixels darker than mid grey in a rectangle of the client area.
    int dark(int x, int y, int width, int height) const {
        int count = 0;
        for (int j = y; j < y + height; ++j) {
            for (int i = x; i < x + width; ++i) {
                const COLORREF c = at(i, j);
                count += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
            }
        }
        return count;
    }

private:
    cairo_surface_t* m_surface;
};

class Window_Picture : public Window_Test {};

TEST_F(Window_Picture, ShowsEachControlAsItStands) {
    owner_draws().clear();
    const HWND dialog = create(Controls_Template, drawing_procedure);
    ASSERT_NE(dialog, nullptr);
    CheckDlgButton(dialog, 200, BST_CHECKED);
    SendDlgItemMessageW(dialog, 301, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Rouge"));
    SendDlgItemMessageW(dialog, 301, CB_SETCURSEL, 0, 0);

    Temp_Directory directory;
    const std::string path = directory.path("dialog.png");
    ASSERT_TRUE(Platform_Draw_Window_Picture(dialog, path));
    const Picture picture(path);
    ASSERT_TRUE(picture.read());
    // 200 x 120 dialog units at 6 x 13 base units, in a frame of 3 pixels and a caption of 18.
    EXPECT_EQ(picture.width(), 300 + 6);
    EXPECT_EQ(picture.height(), 195 + 6 + 18);

    // Check boxes at (15, 23) and (150, 23), 13 pixels square a pixel below their top: the
    // ticked one has its tick, the greyed one is empty and filled with the face colour.
    EXPECT_GT(picture.dark(15 + 3, 24 + 3, 8, 7), 4);
    EXPECT_EQ(picture.dark(150 + 3, 24 + 3, 8, 7), 0);
    EXPECT_EQ(picture.at(150 + 6, 24 + 10), GetSysColor(COLOR_BTNFACE));

    // The owner-drawn list at (150, 49) was drawn by its dialog into its selection field.
    ASSERT_EQ(owner_draws().size(), 1u);
    EXPECT_EQ(owner_draws()[0].id, 301u);
    EXPECT_EQ(owner_draws()[0].item, 0u);
    EXPECT_EQ(owner_draws()[0].state, static_cast<UINT>(ODS_COMBOBOXEDIT));
    EXPECT_EQ(owner_draws()[0].rect.left, 3);
    EXPECT_EQ(owner_draws()[0].rect.bottom, 3 + 15);
    EXPECT_EQ(picture.at(150 + 10, 49 + 10), RGB(255, 0, 0));
    // The plain list at (15, 49) is white; the greyed one at (15, 75) has the face colour.
    EXPECT_EQ(picture.at(15 + 10, 49 + 10), RGB(255, 255, 255));
    EXPECT_EQ(picture.at(15 + 10, 75 + 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Window_Picture, ScriptTakesAPictureWhileTheDialogRuns) {
    Temp_Directory directory;
    const std::string path = directory.path("scripted.png");
    Platform_Script().push(
        Platform_Parse_UI_Script("click 200\npicture " + path + "\npicture /no/such/dir/x.png\n"));
    EXPECT_EQ(DialogBoxParamW(m_module, MAKEINTRESOURCEW(Controls_Template), nullptr,
                              listening_procedure, 0),
              -1); // the listening procedure never ends its dialog
    const Picture picture(path);
    ASSERT_TRUE(picture.read());
    EXPECT_GT(picture.dark(15 + 3, 24 + 3, 8, 7), 4);
    ASSERT_GE(Platform_Script().refused().size(), 1u);
    EXPECT_EQ(Platform_Script().refused()[0].line, 3);
}

// Ends with the button's id on OK and Cancel.
INT_PTR ending_procedure(HWND window, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL))
        EndDialog(window, LOWORD(wparam));
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

TEST_F(Window_Picture, StandingPictureShowsTheDialogAsLastSeen) {
    Temp_Directory directory;
    const std::string path = directory.path("standing.png");
    Platform_Script().set_standing_picture(path);
    Platform_Script().push(Platform_Parse_UI_Script("click 200\nclick 1\n"));
    EXPECT_EQ(DialogBoxParamW(m_module, MAKEINTRESOURCEW(Controls_Template), nullptr,
                              ending_procedure, 0),
              IDOK);
    // Drawn after the tick, not redrawn once OK had ended the dialog.
    const Picture picture(path);
    ASSERT_TRUE(picture.read());
    EXPECT_GT(picture.dark(15 + 3, 24 + 3, 8, 7), 4);
}

TEST_F(Window_Picture, StaleWindowHasNoPicture) {
    const HWND dialog = create(Controls_Template);
    DestroyWindow(dialog);
    Temp_Directory directory;
    EXPECT_FALSE(Platform_Draw_Window_Picture(dialog, directory.path("none.png")));
}

} // namespace
