/*
 * Checks the refusals made before drawing starts and the pixel area offered to a drawing. The
 * tests build a French driver definition, apply a configuration text to it, then call the function
 * under test on the configured definition. check_page is tried with areas beyond the size's
 * printable area and with too many pixels, check_device_variant with sizes that the chosen printer
 * does not take. Both suites share Page_Case, in which an empty refusal means that the check must
 * return without an error.
 */
#include "cli/page_check.h"

#include <heidi/plotcfg.h>

#include <gtest/gtest.h>

#include "cli/applied_configuration.h"
#include "cli/plot_configuration_file.h"
#include "support/drc_definition.h"
#include "test_case_name.h"

namespace {

struct Page_Case {
    // Free text with spaces. GoogleTest allows only letters, digits and underscores in a
    // parameter's name, so the suites pass this through test_case_name.
    const char* what;
    std::string configuration;
    // Empty when the page fits.
    std::string refusal;
};

// GoogleTest finds this overload by the argument's type and uses it to show a failing case;
// otherwise it would print the struct as raw bytes.
void PrintTo(const Page_Case& c, std::ostream* out) {
    *out << c.what;
}

// The driver's own capabilities, with a user size as large as a capability file may give.
HT_Smart_Pointer<HT_Plotter_Definition> definition_with_a_huge_size() {
    // Widened before a configuration is applied, so that areas of 5000 or 10000 mm a side lie
    // within the size and the pixel limit is what decides. With the size's ordinary area, they
    // would be refused as lying beyond it.
    auto definition = make_drc_definition("fr");
    const auto sizes = definition->get_plotter_capabilities()->get_media_capabilities();
    for (int i = 0; i < sizes->get_size_count(); ++i)
        if (sizes->get_size(i)->get_name().text().starts_with(u"User-1"))
            sizes->get_size(i)->set_printable_area({0, 100000, 0, 100000});
    return definition;
}

class Page_Check : public testing::TestWithParam<Page_Case> {};

// Both outcomes compare with the same field: a page let through needs an empty refusal, and an
// error needs the exact message. Any other exception type is not caught here and fails the test.
TEST_P(Page_Check, RefusesWhatNoPageCanHold) {
    const auto definition = definition_with_a_huge_size();
    apply_plot_configuration(read_plot_configuration(GetParam().configuration, "test.cfg"),
                             drc_notes("fr"), *definition);
    try {
        check_page(*definition, "test.cfg");
        EXPECT_EQ(GetParam().refusal, "") << "the page was let through";
    } catch (const Page_Check_Error& error) {
        EXPECT_EQ(error.what(), GetParam().refusal);
    }
}

// The margin case passes the limit by one hundredth of a millimetre, 207.02 against 207.01. For
// the pixel limit, 5000 mm at 300 dpi are about 59055 pixels a side, some 3.49 thousand million in
// all and below 4294967296; 10000 mm a side make about four times as many and are refused.
INSTANTIATE_TEST_SUITE_P(
    Pages, Page_Check,
    testing::Values(
        Page_Case{"the default size", "", ""},
        Page_Case{"an area inside the size's", "printable_area = 10 200 20 290\n", ""},
        Page_Case{"the largest page the plug-in offers",
                  "size = User-2_(914.40_x_1500.00_mm)\nresolution = 600\n", ""},
        Page_Case{"an area reaching into the margin", "printable_area = 2.96 207.02 2.96 294.05\n",
                  "test.cfg: the printable area 2.96 207.02 2.96 294.05 (MIN_X MAX_X MIN_Y MAX_Y "
                  "in millimetres) lies beyond the 2.96 207.01 2.96 294.05 that the plug-in can "
                  "print on A4_Portrait_Papier_roul._(210.00_x_297.00_mm)"},
        Page_Case{"an area below the paper",
                  "size = A3_Alim_manuelle_(297.00_x_420.00_mm)\nprintable_area = 5 290 1 400\n",
                  "test.cfg: the printable area 5.00 290.00 1.00 400.00 (MIN_X MAX_X MIN_Y MAX_Y "
                  "in millimetres) lies beyond the 2.96 294.05 2.96 417.07 that the plug-in can "
                  "print on A3_Alim_manuelle_(297.00_x_420.00_mm)"},
        Page_Case{"more pixels than addresses",
                  "size = User-1_(500.00_x_700.00_mm)\nprintable_area = 0 10000 0 10000\n",
                  "test.cfg: a page of 118122 x 118112 pixels (0.00 10000.00 0.00 10000.00 mm at "
                  "300 dpi) has more pixels than a 32-bit process has addresses (4294967296)"},
        Page_Case{"a page just under the limit",
                  "size = User-1_(500.00_x_700.00_mm)\nprintable_area = 0 5000 0 5000\n", ""}),
    [](const auto& info) { return test_case_name(info.param.what); });

// Takes the same kind of case as Page_Check but runs on the definition as it comes, with no size
// enlarged.
class Device_Variant_Check : public testing::TestWithParam<Page_Case> {};

// The size lists of the print output hold a size on the device variants that print it; the
// host refuses the others before anything is drawn, naming a variant that prints it.
TEST_P(Device_Variant_Check, RefusesSizesTheVariantDoesNotPrint) {
    const auto definition = make_drc_definition("fr");
    const Capability_Notes notes = drc_notes("fr");
    // The notes are needed twice, to apply the configuration and for the check itself, and both
    // calls get the same ones.
    apply_plot_configuration(read_plot_configuration(GetParam().configuration, "test.cfg"), notes,
                             *definition);
    try {
        // Only the variant check runs here; check_page is not called, so a refusal can come from
        // nothing but the size and the Device_ID.
        check_device_variant(*definition, notes, "test.cfg");
        EXPECT_EQ(GetParam().refusal, "") << "the size was let through";
    } catch (const Page_Check_Error& error) {
        EXPECT_EQ(error.what(), GetParam().refusal);
    }
}

// The limit is inclusive: 24 inches are 609.6 mm, and the ARCH D sheet of exactly that width
// passes. The width is taken as the size states it, so A1 landscape at 841 mm is refused although
// its other side is 594 mm. The tray case is narrower than the 1117.6 mm of the 44-inch printer
// and still refused, because that printer does not list it; its message therefore speaks of the
// sizes taken, not of width.
INSTANTIATE_TEST_SUITE_P(
    Variants, Device_Variant_Check,
    testing::Values(
        Page_Case{"default size on the 24-inch printer", "", ""},
        Page_Case{"A0 on the 24-inch printer",
                  "size = A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)\n",
                  "test.cfg: A0_Portrait_Papier_roul._(841.00_x_1189.00_mm) is wider than the "
                  "24-inch printer takes (609.6 mm; custom.Device_ID 0). The 44-inch printer is "
                  "custom.Device_ID = long 2."},
        Page_Case{
            "A1 landscape on variant 1",
            "size = A1_Paysage_Papier_roul._(841.00_x_594.00_mm)\ncustom.Device_ID = long 1\n",
            "test.cfg: A1_Paysage_Papier_roul._(841.00_x_594.00_mm) is wider than the "
            "24-inch printer takes (609.6 mm; custom.Device_ID 1). The 44-inch printer is "
            "custom.Device_ID = long 2."},
        Page_Case{
            "A0 on the 44-inch printer",
            "size = A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)\ncustom.Device_ID = long 2\n",
            ""},
        Page_Case{"the widest sheet of the 24-inch printer",
                  "size = ARCH_D_Portrait_Papier_roul._(609.60_x_914.40_mm)\n", ""},
        Page_Case{"a user size wider than the 24-inch printer",
                  "size = User-2_(914.40_x_1500.00_mm)\n",
                  "test.cfg: User-2_(914.40_x_1500.00_mm) is wider than the 24-inch printer takes "
                  "(609.6 mm; custom.Device_ID 0). The 44-inch printer is custom.Device_ID = long "
                  "2."},
        Page_Case{"a sheet the 44-inch tray lists not",
                  "source = P2\nsize = ARCH_A_Bac_feuille_à_feuille_(228.60_x_304.80_mm)\n"
                  "custom.Device_ID = long 2\n",
                  "test.cfg: ARCH_A_Bac_feuille_à_feuille_(228.60_x_304.80_mm) is not among the "
                  "sizes the 44-inch printer takes (1117.6 mm; custom.Device_ID 2). The 24-inch "
                  "printer is custom.Device_ID = long 0."}),
    [](const auto& info) { return test_case_name(info.param.what); });

// What a drawing placed on the page may fill: the whole pixels of the configured area.
TEST(Printable_Pixels, AreTheWholePixelsOfTheConfiguredArea) {
    // The area is 190 by 270 mm, from 10 to 200 and from 20 to 290, at a configured 600 dpi.
    const auto definition = make_drc_definition("fr");
    apply_plot_configuration(
        read_plot_configuration("printable_area = 10 200 20 290\nresolution = 600\n", "test.cfg"),
        drc_notes("fr"), *definition);
    const HT_Int_Size pixels = printable_pixels(*definition);
    // 190 mm at 600 dpi are 4488.19 pixels, 270 mm 6377.95.
    EXPECT_EQ(pixels.width, 4488);
    // This height shows that the fraction is cut off: rounding 6377.95 to the nearest would give
    // 6378, a row that the area does not hold in full.
    EXPECT_EQ(pixels.height, 6377);
}

} // namespace
