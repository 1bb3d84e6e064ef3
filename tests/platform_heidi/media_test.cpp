/*
 * Exercises the lists of media sizes, size names and sources, and the configuration that takes its
 * values from a selected size. The fixture fills one capabilities object with two sizes and two
 * names but no sources, and each test starts from that state. Lookups answer with handles, so a
 * missing entry shows up as a null handle, or as empty text for a source.
 */
#include <heidi/media_capabilities.h>
#include <heidi/media_configuration.h>

#include "census_fixture.h"

#include <memory>

namespace {

class Media_Test : public Census_Test {
protected:
    // The base fixture is set up first and torn down last, so the media object lives entirely
    // within its span. TearDown resets the pointer explicitly for that reason; leaving it to the
    // destructor would release it after the base check.
    void SetUp() override {
        Census_Test::SetUp();
        media = std::make_unique<HT_Media_Capabilities>();
        add(u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", {0, 210, 0, 297}, false);
        add(u"A4_Bac_feuille_à_feuille_(210.00_x_297.00_mm)", {5, 205, 5, 292}, true);
        add_name(u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", true);
        add_name(u"UserDefined", false);
    }
    void TearDown() override {
        media.reset();
        Census_Test::TearDown();
    }

    // The size is a local that dies on return, which works because add_size keeps a copy.
    void add(const WCHAR* name, HT_Printable_Area area, bool flag) {
        HT_Media_Size size;
        size.set_name(name);
        size.set_printable_area(area);
        size.set_size_flag(flag);
        media->add_size(size);
    }
    void add_name(const WCHAR* name, bool property) {
        HT_Media_Name element;
        element.set_name(name);
        element.set_property(property);
        media->add_name(element);
    }

    std::unique_ptr<HT_Media_Capabilities> media;
};

TEST_F(Media_Test, SizesAreFoundByNameWithoutRegardToCase) {
    auto size = media->find_size(u"a4_portrait_papier_ROUL._(210.00_X_297.00_MM)");
    ASSERT_FALSE(size.is_null());
    // The lookup returns the held element itself, not a copy, so both handles point to the same
    // object.
    EXPECT_EQ(size.get(), media->get_size(0).get());
    EXPECT_EQ(size->get_printable_area(), (HT_Printable_Area{0, 210, 0, 297}));
    EXPECT_FALSE(media->find_size(u"A4_Bac_feuille_à_feuille_(210.00_x_297.00_mm)").is_null());
    // Only the full name matches; this leading part of an existing name finds nothing, and neither
    // does a null name.
    EXPECT_TRUE(media->find_size(u"A4_Portrait_Papier_roul.").is_null());
    EXPECT_TRUE(media->find_size(nullptr).is_null());
}

TEST_F(Media_Test, SizeNameListAnswersOnlyMatchesAndHasItsOwnDefault) {
    EXPECT_TRUE(media->get_default_name().is_null());
    // No default exists until an index is set. Index 1 picks the second of the two names, while
    // index 2 lies just past the end and gives a null handle instead of an error.
    media->set_default_name_index(1);
    auto element = media->find_name(u"USERDEFINED");
    ASSERT_FALSE(element.is_null());
    EXPECT_FALSE(element->get_property());
    EXPECT_TRUE(media->find_name(u"ISO_A0").is_null());
    EXPECT_EQ(media->get_default_name()->get_name(), HT_String(u"UserDefined"));
    media->set_default_name_index(2);
    EXPECT_TRUE(media->get_default_name().is_null());
}

TEST_F(Media_Test, SizesAreKeptAsCopies) {
    HT_Media_Size size;
    size.set_name(u"A3");
    // The returned handle refers to the stored copy, so renaming the local size afterwards does
    // not reach it. The count is 3 because the fixture has already added two.
    auto held = media->add_size(size);
    size.set_name(u"changed afterwards");
    EXPECT_EQ(held->get_name(), HT_String(u"A3"));
    EXPECT_EQ(media->get_size_count(), 3);
}

TEST_F(Media_Test, SourcesEnumerateAndAnIndexOutsideGivesEmptyText) {
    for (const WCHAR* source : {u"P0", u"P1", u"P2", u"P3"})
        media->add_source(source);
    ASSERT_EQ(media->get_source_count(), 4);
    EXPECT_EQ(media->get_source(2), HT_String(u"P2"));
    // Four sources make 0 to 3 valid, so 4 and -1 test both edges.
    EXPECT_TRUE(media->get_source(4).is_empty());
    EXPECT_TRUE(media->get_source(-1).is_empty());
}

TEST_F(Media_Test, CloneIsDeep) {
    std::unique_ptr<HT_Media_Capabilities> copy(media->clone());
    // Changing elements through the copy's handles would show in the original if the clone shared
    // its elements.
    copy->get_size(0)->set_name(u"renamed");
    copy->get_name(0)->set_property(false);
    EXPECT_EQ(media->get_size(0)->get_name(),
              HT_String(u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)"));
    EXPECT_TRUE(media->get_name(0)->get_property());
}

TEST_F(Media_Test, ConfigurationTakesTheSelectedSizesValues) {
    HT_Media_Configuration configuration;
    EXPECT_EQ(configuration.get_copies(), 1);
    // The second size is selected because its area and true flag differ from those of the first,
    // so taking the wrong one would be noticed.
    configuration.select_size(*media->get_size(1));
    EXPECT_EQ(configuration.get_size_name(), media->get_size(1)->get_name());
    EXPECT_EQ(configuration.get_printable_area(), (HT_Printable_Area{5, 205, 5, 292}));
    EXPECT_TRUE(configuration.get_size_flag());
}

} // namespace
