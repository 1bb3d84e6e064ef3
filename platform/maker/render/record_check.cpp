#include "record_check.h"

#include "module_result.h"
#include "record_fields.h"
#include "record_text.h"

namespace {

bool path_list_is_valid(const unsigned char* const* list) {
    return list && path_at(list[0]) && list[1] == nullptr;
}

bool field_is_valid(const Record_View& record, const Record_Field& field) {
    const std::uint32_t value = field_value(record, field);
    switch (field.kind) {
    case Field_Kind::Fixed:
        return value == field.fixed;
    case Field_Kind::Reserved:
        return value == 0;
    case Field_Kind::Boolean:
        return value <= 1;
    case Field_Kind::Address:
        return value != 0;
    case Field_Kind::Path:
        return path_at(field_address(record, field)).has_value();
    case Field_Kind::Path_List:
        return path_list_is_valid(path_list(record, field));
    case Field_Kind::Counted_Text:
        return counted_text_at(field_address(record, field), counted_length(record, field))
            .has_value();
    case Field_Kind::Number:
    case Field_Kind::Flags:
    case Field_Kind::Optional_Address:
    case Field_Kind::Length:
        return true;
    }
    return false;
}

} // namespace

void check_record(const Record_Layout& layout, const void* record) {
    if (!record)
        fail(Result_Unidentified);
    const Record_View view(record);
    for (const Record_Field& field : layout.fields)
        if (!field_is_valid(view, field))
            fail(Result_Unidentified);
}
