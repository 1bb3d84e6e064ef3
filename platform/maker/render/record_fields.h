// Reading one field of a record by its layout entry.
#pragma once

#include "record_layouts.h"
#include "record_view.h"

inline std::uint32_t field_value(const Record_View& record, const Record_Field& field) {
    return field.width == 2 ? record.u16(field.offset) : record.u32(field.offset);
}

inline const unsigned char* field_address(const Record_View& record, const Record_Field& field) {
    return record.address(field.offset);
}

// A counted text's length is the field behind its address.
inline std::uint32_t counted_length(const Record_View& record, const Record_Field& field) {
    return record.u32(field.offset + 4u);
}

// A path list holds one path and a null that ends it.
inline const unsigned char* const* path_list(const Record_View& record, const Record_Field& field) {
    return reinterpret_cast<const unsigned char* const*>(field_address(record, field));
}
