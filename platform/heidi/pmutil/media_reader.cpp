/*
 * Fills the media part from the "media" block: first the sources, then the sizes, then the default
 * size. Each size goes under one name into two lists, the sizes and the names, and the default is
 * stored as an index into the names. A merged part already holds names, so positions in the file
 * are shifted by the number held before reading.
 */
#include "capability_readers.h"

#include <heidi/pm_error.h>

namespace {

// The largest printable-area coordinate a size may have, in millimetres.
constexpr LONG Max_Millimetres = 100000;

// Accepts 0 to Max_Millimetres. Whole millimetres in that range are exact in a float, while
// fractions may be rounded.
float coordinate(const Capability_Block& size, std::u16string_view name) {
    return static_cast<float>(size.number(name, 0, Max_Millimetres));
}

void check_below(const Capability_Block& size, float low, float high, std::u16string_view low_name,
                 std::u16string_view high_name) {
    // Equal limits fail too. The comparison is made after rounding to float, so 99999.999 and
    // 100000 count as equal and are refused.
    if (!(low < high))
        size.fail(size.value(low_name).value_position,
                  std::u16string(low_name) + u" must be below " + std::u16string(high_name));
}

void read_size(const Capability_Block& size, HT_Media_Capabilities& part) {
    size.expect_entries({u"min_x", u"max_x", u"min_y", u"max_y", u"flag", u"metric"});
    const WCHAR* name = size.node().name.c_str();
    // Sizes are added as they are read, so this finds a repeat within the file as well as a size
    // that a merged part already held.
    if (part.find_size(name))
        size.fail(size.node().position,
                  u"the size " + PM_Quoted(size.node().name) +
                      u" is known already (size names are compared without regard to case)");
    HT_Printable_Area area;
    area.min_x = coordinate(size, u"min_x");
    area.max_x = coordinate(size, u"max_x");
    area.min_y = coordinate(size, u"min_y");
    area.max_y = coordinate(size, u"max_y");
    check_below(size, area.min_x, area.max_x, u"min_x", u"max_x");
    check_below(size, area.min_y, area.max_y, u"min_y", u"max_y");

    HT_Media_Size media_size;
    media_size.set_name(name);
    media_size.set_printable_area(area);
    media_size.set_size_flag(size.boolean(u"flag"));
    HT_Media_Name element;
    element.set_name(name);
    element.set_property(size.boolean(u"metric"));
    part.add_size(media_size);
    part.add_name(element);
}

} // namespace

void read_media(const Capability_Block& media, HT_Media_Capabilities& part) {
    media.expect_entries({u"sources", u"sizes", u"default_size"});
    for (const Capability_Block& source : media.block(u"sources").blocks()) {
        source.expect_entries({});
        part.add_source(source.node().name.c_str());
    }

    // Has to be taken before the sizes are read, because read_size adds a name for each.
    int first_name = part.get_name_count();
    Capability_Block sizes = media.block(u"sizes");
    for (const Capability_Block& size : sizes.blocks())
        read_size(size, part);

    const PM_Node& default_size = media.value(u"default_size");
    // Looked up among the file's own sizes, so a size held only by the merged part cannot be named
    // as the default.
    const PM_Node* named = sizes.node().child(default_size.value);
    if (!named)
        media.fail(default_size.value_position, u"expected the name of one of the sizes for "
                                                u"\"default_size\", found " +
                                                    PM_Quoted(default_size.value));
    // The pointer difference is the size's position in the file. With 5 names held before and the
    // third size named, the index is 5 + 2 = 7.
    part.set_default_name_index(first_name +
                                static_cast<int>(named - sizes.node().children.data()));
}
