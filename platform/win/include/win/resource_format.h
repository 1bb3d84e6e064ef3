// Layout of a module's resources, as the resource compiler writes them into the ELF section
// ".rsrc" and the loader reads them back from the file. All numbers are 32-bit little-endian.
//
//   blob:   magic "RSRC" | size of the whole blob in bytes | entry count
//           count x { type | id | offset of the data from the blob's start | data size }
//           the data, each item starting on a 4-byte boundary
//
// The linker concatenates the section of every object that holds one, so a section is a run of
// blobs, possibly with zero padding between them; each blob's size is a multiple of 4. Types are
// numbered as Windows numbers them (RT_STRING 6 ...). A string is one entry per string id whose
// data are its UTF-16LE characters without a terminator.
#pragma once

#include <cstdint>

namespace win_resource {

// Resource data are little-endian, whatever the reader's own byte order.
inline std::uint32_t read_u32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

inline std::uint16_t read_u16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

inline constexpr char Section_Name[] = ".rsrc";
inline constexpr std::uint32_t Blob_Magic = 0x43525352; // "RSRC" in file order
inline constexpr std::uint32_t Blob_Alignment = 4;
inline constexpr std::uint32_t Blob_Header_Size = 12;
inline constexpr std::uint32_t Entry_Size = 16;

enum Type : std::uint32_t {
    Type_Bitmap = 2,
    Type_Dialog = 5,
    Type_String = 6,
    Type_Rcdata = 10,
    Type_Version = 16,
};

// The version resource's id, as on Windows.
inline constexpr std::uint32_t Version_Id = 1;

} // namespace win_resource
