// A record the driver hands over, read at its byte offsets. The records are packed and some of
// their fields are not aligned, so nothing is read through a structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(sizeof(void*) == 4, "the job records hold 32-bit addresses");

class Record_View {
public:
    explicit Record_View(const void* base) : m_base(static_cast<const unsigned char*>(base)) {}

    std::uint16_t u16(std::size_t offset) const { return read<std::uint16_t>(offset); }
    std::uint32_t u32(std::size_t offset) const { return read<std::uint32_t>(offset); }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    const unsigned char* address(std::size_t offset) const {
        return reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(u32(offset)));
    }

private:
    template <typename T> T read(std::size_t offset) const {
        T value;
        std::memcpy(&value, m_base + offset, sizeof value);
        return value;
    }

    const unsigned char* m_base;
};
