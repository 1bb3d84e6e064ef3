// The paper configuration dialog played by event scripts: typing and sliding kept in step, the
// typed texts it refuses or bounds, the single-density media, reset, OK and Cancel. What the
// dialog showed is read from the headless back end's record.
#include "scratch_folder.h"
#include "settings/advanced_settings.h"
#include "settings/dlg_detail_setting.h"

#include <commctrl.h>
#include <win/ui_backend.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace {

// The tests queue a script, run the dialog modally until the script ends it, then compare the
// recorded controls and Current_Tuning with what the script should have caused. Current_Tuning,
// Color_Output and Tuning_Row are globals that the dialog works from, so a test sets them before
// run(). Scripts name controls by number: "slide 1034" moves Slider1. Lookups go through dialog()
// and control(), which find the newest dialog in the back end's record, and the last test but one
// reads pixels from a saved picture instead.
constexpr int Slider1 = 1034;
constexpr int Edit1 = 1036;
constexpr int Label1 = 1047;
constexpr int Slider2 = 1045;
constexpr int Edit2 = 1046;
constexpr int Label2 = 1048;
constexpr int Reset = 1031;

// Rows of Default_Tuning_Table: colour paper 01 and paper 09 at 300 dpi, paper 12 at 600 dpi,
// monochrome paper 13 at 300 dpi.
constexpr int Plain_Paper_Row = 0;
constexpr int Photo_Paper_Row = 8;
constexpr int Photo_Paper_Quality_Row = 31;
constexpr int Mono_Paper_Row = 40;

// The third and fourth values are the two ink densities, 12 and -4. No field is zero, so a reset
// to 0 or a field overwritten by mistake shows up in a comparison.
const Tuning_Entry Opening_Tuning{1, 1, 12, -4, 3, 2, 1, 2, 1, 40};

class Detail_Setting : public testing::Test {
protected:
    void SetUp() override {
        Platform_Headless().clear();
        Current_Tuning = Opening_Tuning;
        Color_Output = true;
        Tuning_Row = Plain_Paper_Row;
    }
    void TearDown() override { Platform_Headless().clear(); }

    // The script must be queued before DoModal, which returns only once the dialog has ended; so
    // every script has to finish with a step that closes it. "click 1" is IDOK and "click 2" is
    // IDCANCEL, and that result is what comes back.
    static INT_PTR run(const std::string& script) {
        Platform_Script().push(Platform_Parse_UI_Script(script));
        CDlgDetailSetting dialog;
        return dialog.DoModal();
    }

    // Searches from the newest window back, so after several runs the last dialog is the one
    // examined. The record outlives the closed dialog, but the reference points into it and must
    // not be used after clear().
    static const Platform_Window& dialog() {
        const auto& windows = Platform_Headless().windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if (it->template_id == IDD_DETAIL_SETTING && it->class_name == WC_DIALOG)
                return *it;
        }
        throw std::runtime_error("no paper configuration was shown");
    }

    static const Platform_Window& control(int id) {
        for (const Platform_Window* child : Platform_Headless().children(dialog().handle)) {
            if (child->id == id)
                return *child;
        }
        // Throwing fails the test with the missing number, where returning a null pointer would
        // crash the expectations that dereference it.
        throw std::runtime_error("no control " + std::to_string(id));
    }

    // Slider and edit are compared separately because they may rightly differ: after a lone "-" is
    // typed the edit shows "-" while the slider stays at 12.
    static void expect_density(int slider, int edit, int position, const std::u16string& text) {
        EXPECT_EQ(control(slider).slider.position, position);
        EXPECT_EQ(control(edit).text, text);
    }
};

TEST_F(Detail_Setting, OpensWithTheCurrentDensitiesOnSlidersOfMinus50To50) {
    EXPECT_EQ(run("close\n"), IDCANCEL);
    EXPECT_EQ(dialog().text, u"Config. papier");
    expect_density(Slider1, Edit1, 12, u"12");
    expect_density(Slider2, Edit2, -4, u"-4");
    for (int id : {Slider1, Slider2}) {
        const Platform_Slider& slider = control(id).slider;
        EXPECT_EQ(slider.minimum, -50);
        EXPECT_EQ(slider.maximum, 50);
        // A tick every 50 from -50 gives three marks: -50, 0 and 50.
        EXPECT_EQ(slider.tick_frequency, 50);
        EXPECT_EQ(slider.page_size, 1);
    }
    // Three characters are just enough for the longest value in range, "-50".
    EXPECT_EQ(control(Edit1).text_limit, 3);
    EXPECT_EQ(control(Edit2).text_limit, 3);
    EXPECT_EQ(control(Label1).text, u"Noir");
    EXPECT_EQ(control(Label2).text, u"Couleur");
    EXPECT_TRUE(Platform_Script().refused().empty());
}

// The text replaces the opening "12" and acts character by character. In "1a2" the "a" is refused
// and the 2 lands after the 1, giving 12. In "-5x3" the 3 makes -53, which is bounded to -50.
struct Typed_Case {
    const char* typed;
    // What the edit shows and where the slider stands afterwards; OK stores the position.
    const char16_t* shown;
    // Text that holds no number yet, such as "-" or an empty edit, leaves the slider at the
    // opening 12, and OK still succeeds and stores that 12.
    int position;
};

// The first density opens at 12.
const Typed_Case Typed_Cases[] = {
    {"7", u"7", 7},        {"70", u"50", 50},  {"51", u"50", 50}, {"-50", u"-50", -50},
    {"-60", u"-50", -50},  {"+5", u"+5", 5},   {"-", u"-", 12},   {"-8", u"-8", -8},
    {"1a", u"1", 1},       {"abc", u"", 12},   {"", u"", 12},     {"1234", u"50", 50},
    {"-5x3", u"-50", -50}, {"1a2", u"12", 12}, {"x5", u"5", 5},   {"-x", u"-", 12},
};

TEST_F(Detail_Setting, TypingMovesTheSliderWithinTheRangeAndRefusesWhatIsNoNumber) {
    for (const Typed_Case& typed : Typed_Cases) {
        SCOPED_TRACE(std::string("typed '") + typed.typed + "'");
        Platform_Headless().clear();
        // OK of the previous case has overwritten the tuning. Without this, "-" would follow "+5"
        // and find the slider at 5 instead of 12.
        Current_Tuning = Opening_Tuning;
        EXPECT_EQ(run(std::string("type 1036 ") + typed.typed + "\nclick 1\n"), IDOK);
        expect_density(Slider1, Edit1, typed.position, typed.shown);
        // The next keystroke goes after what the edit shows.
        const int end = static_cast<int>(std::u16string_view(typed.shown).size());
        // Equal start and end mean nothing is selected, so a further keystroke adds to the text
        // rather than replacing it.
        EXPECT_EQ(control(Edit1).selection_start, end);
        EXPECT_EQ(control(Edit1).selection_end, end);
        EXPECT_EQ(Current_Tuning.inkdensity, typed.position);
        EXPECT_EQ(Current_Tuning.inkdensity2, -4);
        EXPECT_TRUE(Platform_Script().refused().empty());
    }
}

TEST_F(Detail_Setting, SlidingShowsThePositionInTheEditAndOkStoresIt) {
    // 80 lies beyond the slider's maximum and ends at 50; 33 is in range and stays.
    EXPECT_EQ(run("slide 1045 33\nslide 1034 80\nclick 1\n"), IDOK);
    expect_density(Slider2, Edit2, 33, u"33");
    expect_density(Slider1, Edit1, 50, u"50");
    EXPECT_EQ(Current_Tuning.inkdensity, 50);
    EXPECT_EQ(Current_Tuning.inkdensity2, 33);
    EXPECT_EQ(Current_Tuning.pagedrying, Opening_Tuning.pagedrying);
}

TEST_F(Detail_Setting, TypingIntoTheSecondDensityLeavesTheFirst) {
    EXPECT_EQ(run("type 1046 -21\nclick 1\n"), IDOK);
    expect_density(Slider2, Edit2, -21, u"-21");
    expect_density(Slider1, Edit1, 12, u"12");
    EXPECT_EQ(Current_Tuning.inkdensity2, -21);
}

TEST_F(Detail_Setting, ResetGivesTheBuiltInDensitiesOfTheMedia) {
    // Row -1 is no row of the table; Reset must give zeros there too.
    for (int row : {Plain_Paper_Row, Photo_Paper_Quality_Row, Mono_Paper_Row, -1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        Platform_Headless().clear();
        Current_Tuning = Opening_Tuning;
        Tuning_Row = row;
        // Sliding to -30 first makes sure that the 0 expected below comes after a change by the
        // user, not only from the opening value.
        EXPECT_EQ(run("slide 1034 -30\nclick 1031\nclick 1\n"), IDOK);
        expect_density(Slider1, Edit1, 0, u"0");
        // The second density is reset even for the photo paper row, where its controls are hidden
        // in colour.
        EXPECT_EQ(control(Edit2).text, u"0");
        EXPECT_EQ(Current_Tuning.inkdensity, 0);
        EXPECT_EQ(Current_Tuning.inkdensity2, 0);
    }
}

TEST_F(Detail_Setting, CancelAfterChangesLeavesTheCurrentTuning) {
    // All three ways out must discard the edits, including the zeros from Reset: Reset changes
    // only the controls, and Current_Tuning is written at OK.
    for (const char* leave : {"click 2\n", "close\n", "key ESCAPE\n"}) {
        SCOPED_TRACE(leave);
        EXPECT_EQ(run(std::string("slide 1034 20\ntype 1046 9\nclick 1031\n") + leave), IDCANCEL);
        EXPECT_EQ(Current_Tuning, Opening_Tuning);
    }
}

struct Visibility_Case {
    const char* name;
    bool color_output;
    int row;
    bool second_density;
    // Separate from second_density because the two can differ: in monochrome the second density is
    // hidden, yet the first keeps its label.
    bool first_label;
};

const Visibility_Case Visibility_Cases[] = {
    {"colour, plain paper", true, Plain_Paper_Row, true, true},
    {"colour, photo paper", true, Photo_Paper_Row, false, false},
    {"colour, photo paper at 600 dpi", true, Photo_Paper_Quality_Row, false, false},
    {"monochrome", false, Mono_Paper_Row, false, true},
};

TEST_F(Detail_Setting, TheSecondDensityShowsOnlyForColourOnPapersOfTwoDensities) {
    for (const Visibility_Case& shown : Visibility_Cases) {
        SCOPED_TRACE(shown.name);
        Platform_Headless().clear();
        Color_Output = shown.color_output;
        Tuning_Row = shown.row;
        run("close\n");
        // 1049 to 1051 have no constant here; they must appear and vanish together with the second
        // density's slider, edit and label.
        for (int id : {Slider2, Edit2, Label2, 1049, 1050, 1051})
            EXPECT_EQ(control(id).shown, shown.second_density) << "control " << id;
        EXPECT_EQ(control(Label1).shown, shown.first_label);
        EXPECT_TRUE(control(Slider1).shown);
        EXPECT_TRUE(control(Edit1).shown);
        EXPECT_EQ(control(Edit1).text, u"12");
    }
}

// The colour of a pixel of the picture's client area, below its 3-pixel frame and 18-pixel
// caption bar.
COLORREF client_pixel(cairo_surface_t* picture, int x, int y) {
    // Rows are stepped by the stride in bytes, which may exceed the visible width. The 21 is frame
    // plus caption, 3 + 18, so client point (83, 34) is column 86 of row 55.
    const unsigned char* row =
        cairo_image_surface_get_data(picture) + (21 + y) * cairo_image_surface_get_stride(picture);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[3 + x];
    // Cairo keeps red in bits 16 to 23 of a native 32-bit value, while a COLORREF has red in its
    // lowest byte, so the channels are taken out and reassembled.
    return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
}

TEST_F(Detail_Setting, ThePictureShowsEachThumbWhereItsDensityIs) {
    std::string folder = (scratch_root() / "detail-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so the picture's path can be built
    // only after this call.
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::string path = folder + "/detail.png";
    // The thumbs go to opposite ends so that each end of each slider can be tested for a thumb
    // present or absent. The picture is taken before "close", while the dialog is still open.
    run("slide 1034 -50\nslide 1045 50\npicture " + path + "\nclose\n");
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // Stops here if the picture could not be loaded, since an error surface has no pixel data to
    // read.
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    // Sliders 1034 at (81, 29) and 1045 at (81, 91), 168 pixels wide: a thumb's lit left edge
    // is 2 pixels in at -50 and 156 pixels in at 50, 5 pixels below the slider's top.
    const COLORREF lit = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(client_pixel(picture, 81 + 2, 29 + 5), lit);
    EXPECT_NE(client_pixel(picture, 81 + 156, 29 + 5), lit);
    EXPECT_EQ(client_pixel(picture, 81 + 156, 91 + 5), lit);
    EXPECT_NE(client_pixel(picture, 81 + 2, 91 + 5), lit);
    cairo_surface_destroy(picture);
    std::filesystem::remove_all(folder);
}

TEST_F(Detail_Setting, TheLabelsAreReadOnly) {
    run("type 1047 x\nclose\n");
    // The typing is refused and recorded as one event, and the script still goes on to "close".
    ASSERT_EQ(Platform_Script().refused().size(), 1u);
    EXPECT_EQ(control(Label1).text, u"Noir");
}

} // namespace
