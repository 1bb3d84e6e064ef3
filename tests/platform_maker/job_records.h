// The records of one job, filled by hand at their byte offsets as the driver fills them, for a
// small page: paper 100 x 200 dots at 300 dots per inch, a printable area of 90 x 170 dots that
// starts 5 dots from the left and 10 dots from the top edge.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class Record {
public:
    explicit Record(std::size_t size) : m_bytes(size, 0) {}

    void put16(std::size_t offset, std::uint16_t value) { put(offset, value); }
    void put32(std::size_t offset, std::uint32_t value) { put(offset, value); }
    void put_address(std::size_t offset, const void* address) {
        put32(offset, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address)));
    }
    std::uint16_t u16(std::size_t offset) const { return get<std::uint16_t>(offset); }
    std::uint32_t u32(std::size_t offset) const { return get<std::uint32_t>(offset); }
    const unsigned char* data() const { return m_bytes.data(); }

private:
    template <typename T> void put(std::size_t offset, T value) {
        std::memcpy(m_bytes.data() + offset, &value, sizeof value);
    }
    template <typename T> T get(std::size_t offset) const {
        T value;
        std::memcpy(&value, m_bytes.data() + offset, sizeof value);
        return value;
    }

    std::vector<unsigned char> m_bytes;
};

// A text in the driver's module-wide storage of 264 bytes, with its length in the record.
struct Stored_Text {
    std::array<char, 264> bytes{};
};

std::int32_t output_callback(std::uint32_t context, const void* bytes, std::uint32_t count);

struct Job_Records {
    static constexpr std::int32_t Resolution = 300;
    static constexpr std::int32_t Paper_Width = 100;
    static constexpr std::int32_t Paper_Length = 200;
    static constexpr std::int32_t Printable_Width = 90;
    static constexpr std::int32_t Printable_Length = 170;
    static constexpr std::int32_t Margin = 10;

    Job_Records(const std::string& drv_directory, std::uint32_t context);
    Job_Records(const Job_Records&) = delete;
    Job_Records& operator=(const Job_Records&) = delete;

    // Identity text at its address offset in Job_Identity (length at offset + 4).
    void set_text(std::size_t offset, const std::string& text);
    // A path of Module_Paths at offset 0 or 4, or the third path, as the file name in the
    // driver folder.
    void set_path(std::size_t offset, const std::string& file_name);
    void set_third_path(const std::string& file_name);
    void set_printer_info(bool present);

    Record job_settings{148};
    Record color_adjust{120};
    Record job_identity{80};
    Record module_paths{24};
    Record page_settings{72};
    Record page_end{8};

    std::string drv;
    std::array<Stored_Text, 5> texts;
    std::array<std::string, 4> paths; // render module, first, second, third
    std::array<const char*, 2> third_list{};
    std::array<unsigned char, 256> printer_info{};
};
