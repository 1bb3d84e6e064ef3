/*
 * Collects resources under their type and id and lays them out as a head, an entry table and the
 * data. The map sorts by type, then id, so the blob does not depend on the order of the script.
 */
#include "resource_set.h"

#include <win/resource_format.h>

#include "script_error.h"

void Resource_Set::add(std::uint32_t type, std::uint32_t id, Bytes data, const char* what) {
    if (!m_resources.emplace(std::pair{type, id}, std::move(data)).second)
        throw Script_Error(std::string(what) + " " + std::to_string(id) + " is defined twice");
}

Bytes Resource_Set::blob() const {
    using namespace win_resource;
    Bytes out;
    put_u32(out, Blob_Magic);
    put_u32(out, 0); // size, known at the end
    put_u32(out, static_cast<std::uint32_t>(m_resources.size()));
    const std::size_t table = out.size();
    // The whole table is reserved first, so the data offsets taken below are final.
    out.resize(table + m_resources.size() * Entry_Size);
    std::size_t entry = table;
    for (const auto& [key, data] : m_resources) {
        // Padding comes before out.size() is read, since that size becomes the entry's offset.
        pad_to(out, Blob_Alignment);
        set_u32(out, entry, key.first);
        set_u32(out, entry + 4, key.second);
        set_u32(out, entry + 8, static_cast<std::uint32_t>(out.size()));
        set_u32(out, entry + 12, static_cast<std::uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        entry += Entry_Size;
    }
    pad_to(out, Blob_Alignment);
    set_u32(out, 4, static_cast<std::uint32_t>(out.size()));
    return out;
}
