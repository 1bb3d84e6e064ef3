/*
 * Builds a module's resource list from one section of its file. The section holds blobs one after
 * another, possibly with zero padding between them; parse walks them, and parse_blob checks one
 * and adds its entries, with offsets counted from the start of the section. The walk stops at the
 * first malformed blob. Lookups then scan the entries in file order.
 */
#include "resource_table.h"

#include <win/resource_format.h>

#include <algorithm>

#include "elf_section.h"

using win_resource::read_u32;

Resource_Table Resource_Table::read(const std::string& posix_path) {
    auto section = read_elf_section(posix_path, win_resource::Section_Name);
    return parse(section ? std::move(*section) : std::vector<BYTE>{});
}

Resource_Table Resource_Table::parse(std::vector<BYTE> section) {
    Resource_Table table;
    table.m_section = std::move(section);
    const std::size_t total = table.m_section.size();
    std::size_t at = 0;
    // parse_blob accepts only sizes within what is left, so `at` never passes `total` and the
    // subtraction cannot wrap.
    while (total - at >= win_resource::Blob_Alignment) {
        if (read_u32(table.m_section.data() + at) == 0) {
            at += win_resource::Blob_Alignment; // alignment padding between two blobs
            continue;
        }
        std::uint32_t blob_size = 0;
        if (!table.parse_blob(at, blob_size))
            break;
        at += blob_size;
    }
    return table;
}

bool Resource_Table::parse_blob(std::size_t start, std::uint32_t& blob_size) {
    const std::uint64_t available = m_section.size() - start;
    if (available < win_resource::Blob_Header_Size)
        return false;
    const BYTE* blob = m_section.data() + start;
    blob_size = read_u32(blob + 4);
    const std::uint32_t count = read_u32(blob + 8);
    if (read_u32(blob) != win_resource::Blob_Magic || blob_size > available ||
        blob_size < win_resource::Blob_Header_Size || blob_size % win_resource::Blob_Alignment)
        return false;
    // 64-bit arithmetic keeps a huge count from wrapping to a small table; the check also bounds
    // the reserve below.
    const std::uint64_t table_end =
        win_resource::Blob_Header_Size + std::uint64_t{count} * win_resource::Entry_Size;
    if (table_end > blob_size)
        return false;
    // Collected apart first, so a blob that fails halfway adds none of its entries.
    std::vector<Resource_Entry> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const BYTE* at = blob + win_resource::Blob_Header_Size + i * win_resource::Entry_Size;
        const std::uint32_t offset = read_u32(at + 8);
        const std::uint32_t size = read_u32(at + 12);
        if (offset % win_resource::Blob_Alignment || std::uint64_t{offset} + size > blob_size)
            return false;
        // Offsets in the file count from the blob: start 256 and offset 64 become 320.
        entries.push_back(
            {read_u32(at), read_u32(at + 4), static_cast<std::uint32_t>(start + offset), size});
    }
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    return true;
}

const Resource_Entry* Resource_Table::find(std::uint32_t type, std::uint32_t id) const {
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Resource_Entry& e) {
        return e.type == type && e.id == id;
    });
    return found == m_entries.end() ? nullptr : &*found;
}

bool Resource_Table::has_type(std::uint32_t type) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Resource_Entry& e) { return e.type == type; });
}
