/*
 * Turns each block under "custom" into one custom item. The entry "type" picks the data class,
 * "default" supplies the value, and the block's own name becomes the item's name.
 */
#include "capability_readers.h"

#include <heidi/pm_error.h>

#include <limits>

namespace {

HT_Custom_Data* default_value(const Capability_Block& item) {
    const PM_Node& type = item.value(u"type");
    const PM_Node& value = item.value(u"default");
    // Type names are compared exactly, so "Long" is refused.
    if (type.value == u"long")
        return new HT_Std_Long_Custom_Data(item.integer_of(value, std::numeric_limits<LONG>::min(),
                                                           std::numeric_limits<LONG>::max()));
    if (type.value == u"bool")
        return new HT_Std_Boolean_Custom_Data(item.boolean_of(value));
    if (type.value == u"text")
        return new HT_Std_String_Custom_Data(value.value.c_str());
    // Nothing is returned after this call, so fail has to leave by raising.
    item.fail(type.value_position,
              u"expected long, bool or text for \"type\", found " + PM_Quoted(type.value));
}

} // namespace

void read_custom(const Capability_Block& custom, HT_Custom_Capabilities& part) {
    for (const Capability_Block& item : custom.blocks()) {
        item.expect_entries({u"type", u"default"});
        HT_Smart_Pointer<HT_Custom_Data> data(default_value(item));
        part.add_item(item.node().name.c_str(), data);
    }
}
