/*
 * Fills the resolutions and the entries that combine a resolution with a colour system, a depth
 * and a colour count. The file refers to a resolution by name, but a record stores its index in
 * the part. All resolutions are therefore added first, in file order, and each entry's index is
 * worked out from the position of the named one.
 */
#include "capability_readers.h"

#include <heidi/pm_error.h>

#include <limits>

namespace {

constexpr LONG Max_Dots_Per_Inch = 10000;
constexpr LONG Max_Depth = 32;

void read_resolution(const Capability_Block& resolution, HT_Res_Color_Mem_Capabilities& part) {
    resolution.expect_entries({u"x", u"y"});
    // The lower limit of 1 keeps a resolution of zero out of the part.
    float x = static_cast<float>(resolution.number(u"x", 1, Max_Dots_Per_Inch));
    float y = static_cast<float>(resolution.number(u"y", 1, Max_Dots_Per_Inch));
    part.add_resolution(HT_Resolution(x, y));
}

// Index of the resolution the entry names, among the resolutions of the file.
int resolution_of(const Capability_Block& entry, const Capability_Block& resolutions) {
    // The name is looked up in the file's nodes and not in the part, so an entry cannot refer to a
    // resolution that only a merged part held.
    const PM_Node& name = entry.value(u"resolution");
    const PM_Node* named = resolutions.node().child(name.value);
    if (!named)
        entry.fail(name.value_position,
                   u"expected the name of one of the resolutions for \"resolution\", found " +
                       PM_Quoted(name.value));
    return static_cast<int>(named - resolutions.node().children.data());
}

void read_entry(const Capability_Block& entry, const Capability_Block& resolutions,
                int first_resolution, HT_Res_Color_Mem_Capabilities& part) {
    entry.expect_entries({u"resolution", u"color_system", u"depth", u"colors"});
    HT_Res_Color_Mem_Entry record;
    // With 3 resolutions held before and the file's second one named, the index is 3 + 1 = 4.
    record.set_resolution_index(first_resolution + resolution_of(entry, resolutions));
    // The two enumerators serve as the lower and upper bounds of the accepted numbers.
    record.set_color_system(entry.integer(u"color_system", HT_Res_Color_Mem_Entry::Indexed_Color,
                                          HT_Res_Color_Mem_Entry::Bitonal));
    // The range runs through 0, which is why zero needs its own check below.
    LONG depth = entry.integer(u"depth", -Max_Depth, Max_Depth);
    if (depth == 0)
        entry.fail(entry.value(u"depth").value_position,
                   u"a depth of 0 bits is no depth (negative depths mark grey)");
    record.set_depth(depth);
    record.set_color_count(entry.integer(u"colors", std::numeric_limits<LONG>::min(),
                                         std::numeric_limits<LONG>::max()));
    part.add_entry(record);
}

} // namespace

void read_res_color_mem(const Capability_Block& resolutions, const Capability_Block& entries,
                        HT_Res_Color_Mem_Capabilities& part) {
    // Must be read before the loop adds resolutions, or every index would be too high by the
    // number of resolutions in the file.
    int first_resolution = part.get_resolution_count();
    for (const Capability_Block& resolution : resolutions.blocks())
        read_resolution(resolution, part);
    for (const Capability_Block& entry : entries.blocks())
        read_entry(entry, resolutions, first_resolution, part);
}
