// Reading the render module's records the way the module does: by byte offset, little-endian,
// whatever the driver's own declarations say. A check of listed fields also requires every other
// byte to be 0, so that a value written at a wrong offset shows.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

struct Record_Field {
    std::size_t offset;
    std::size_t size; // 2 or 4
    std::uint32_t value;
};

inline std::uint32_t record_value(const void* record, std::size_t offset, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(record) + offset;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint32_t{bytes[i]} << (8 * i);
    return value;
}

inline std::uint32_t record_long(const void* record, std::size_t offset) {
    return record_value(record, offset, 4);
}

// The 8-bit text at a 32-bit address of a record.
inline std::string record_text(const void* record, std::size_t offset) {
    const std::uint32_t address = record_long(record, offset);
    if (address == 0)
        return "<null>";
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(address));
}

template <class Record>
void expect_record(const Record& record, std::initializer_list<Record_Field> fields) {
    bool listed[sizeof(Record)] = {};
    for (const Record_Field& field : fields) {
        ASSERT_LE(field.offset + field.size, sizeof(Record));
        EXPECT_EQ(record_value(&record, field.offset, field.size), field.value)
            << "at offset " << field.offset;
        for (std::size_t i = 0; i < field.size; ++i)
            listed[field.offset + i] = true;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof(Record); ++i) {
        if (!listed[i]) {
            EXPECT_EQ(bytes[i], 0) << "unlisted byte " << i;
        }
    }
}

inline std::uint32_t address_of(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}
