/*
 * Checks a driver record against a table that describes its fields. check_record walks the layout
 * in order and asks field_fault about each field; the first fault ends the walk with a message
 * naming the record, the offset, the field and the offending value or condition. Nothing is
 * changed or copied out for the caller.
 */
#include "record_check.h"

#include "module_result.h"
#include "record_fields.h"
#include "record_text.h"

#include <optional>
#include <string>

namespace {

bool path_list_is_valid(const unsigned char* const* list) {
    // The order matters: list[0] is read only when the list has an address, and list[1] only when
    // the first entry holds a path. A second path is refused.
    return list && path_at(list[0]) && list[1] == nullptr;
}

// What is wrong with the field, or nothing when it holds what its kind promises.
std::optional<std::string> field_fault(const Record_View& record, const Record_Field& field) {
    const std::uint32_t value = field_value(record, field);
    switch (field.kind) {
    case Field_Kind::Fixed:
        if (value != field.fixed)
            return "is " + std::to_string(value) + ", expected " + std::to_string(field.fixed);
        return std::nullopt;
    case Field_Kind::Reserved:
        if (value != 0)
            return "is " + std::to_string(value) + ", expected 0";
        return std::nullopt;
    case Field_Kind::Boolean:
        // The value is unsigned, so a field holding -1 reads as 4294967295 and is refused too.
        if (value > 1)
            return "is " + std::to_string(value) + ", expected 0 or 1";
        return std::nullopt;
    case Field_Kind::Address:
        if (value == 0)
            return "is null, expected an address";
        return std::nullopt;
    case Field_Kind::Path:
        if (!path_at(field_address(record, field)))
            return "names no path (null, or no terminator within " + std::to_string(Path_Capacity) +
                   " bytes)";
        return std::nullopt;
    case Field_Kind::Path_List:
        if (!path_list_is_valid(path_list(record, field)))
            return std::string("is no list of one path and a null");
        return std::nullopt;
    case Field_Kind::Counted_Text:
        // The text is checked against the length held in the record, so a wrong length is a fault
        // even when the text itself is readable.
        if (!counted_text_at(field_address(record, field), counted_length(record, field)))
            return "holds no UTF-8 text of " + std::to_string(counted_length(record, field)) +
                   " bytes ending in its terminator within " +
                   std::to_string(Counted_Text_Capacity) + " bytes";
        return std::nullopt;
    // These kinds promise nothing that could be checked here, so each value passes. Code that uses
    // such a field has to check its range or a null address itself.
    case Field_Kind::Number:
    case Field_Kind::Flags:
    case Field_Kind::Optional_Address:
    case Field_Kind::Length:
        return std::nullopt;
    }
    return std::string("has an unknown kind");
}

} // namespace

void check_record(const Record_Layout& layout, const void* record) {
    // Tested before the view is made, since the loop reads the fields through it.
    if (!record)
        fail(Result_Unidentified, std::string(layout.name) + " is null, expected an address");
    const Record_View view(record);
    for (const Record_Field& field : layout.fields)
        if (const std::optional<std::string> fault = field_fault(view, field))
            fail(Result_Unidentified, std::string(layout.name) + " offset " +
                                          std::to_string(field.offset) + " " + field.name + " " +
                                          *fault);
}
