/*
 * Turns a checked record into text by walking its layout table in order, so the lines follow the
 * table. The field's kind picks the form: hexadecimal for flags and addresses, decimal for
 * numbers, and the address plus the quoted text for fields that point to one.
 */
#include "record_comments.h"

#include "postscript_text.h"
#include "record_fields.h"
#include "record_text.h"

namespace {

std::string address_and_text(const unsigned char* address, std::string_view text) {
    return hex32(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address))) + " " +
           ps_string(text);
}

// A four-byte value is shown signed, so 0xFFFFFFFF comes out as -1; a two-byte 0xFFFF stays 65535.
std::string number_text(const Record_Field& field, std::uint32_t value) {
    if (field.width == 2)
        return std::to_string(value);
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string value_text(const Record_View& record, const Record_Field& field) {
    const std::uint32_t value = field_value(record, field);
    // This reads four bytes whatever the width, so a two-byte field needs two readable bytes
    // behind it. The address is followed only in the path and text cases.
    const unsigned char* address = field_address(record, field);
    switch (field.kind) {
    case Field_Kind::Flags:
    case Field_Kind::Address:
    case Field_Kind::Optional_Address:
        return hex32(value);
    case Field_Kind::Path:
        return address_and_text(address, *path_at(address));
    case Field_Kind::Path_List: {
        // Shows the list's own address, then its first entry in brackets.
        const unsigned char* first = path_list(record, field)[0];
        return hex32(value) + " [" + address_and_text(first, *path_at(first)) + "]";
    }
    case Field_Kind::Counted_Text:
        return address_and_text(address, *counted_text_at(address, counted_length(record, field)));
    case Field_Kind::Fixed:
    case Field_Kind::Reserved:
    case Field_Kind::Number:
    case Field_Kind::Boolean:
    case Field_Kind::Length:
        break;
    }
    return number_text(field, value);
}

} // namespace

void write_record_comments(Output_Stream& out, const Record_Layout& layout, const void* record) {
    const Record_View view(record);
    for (const Record_Field& field : layout.fields) {
        out << "%%ORVAN-" << layout.name << ": " << std::int64_t{field.offset} << " " << field.name
            << " " << value_text(view, field) << "\n";
    }
}
