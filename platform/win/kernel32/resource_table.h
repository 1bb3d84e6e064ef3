// The resources of one module file, read from its resource section (win/resource_format.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Resource_Entry {
    std::uint32_t type;
    std::uint32_t id;
    std::uint32_t offset; // into the section
    std::uint32_t size;
};

class Resource_Table {
public:
    // Empty when the file has no resource section or the section is malformed; the blobs before
    // a malformed one are kept.
    static Resource_Table read(const std::string& posix_path);
    static Resource_Table parse(std::vector<BYTE> section);

    Resource_Table(Resource_Table&&) = default;
    Resource_Table& operator=(Resource_Table&&) = default;
    Resource_Table(const Resource_Table&) = delete;
    Resource_Table& operator=(const Resource_Table&) = delete;

    // The first entry of that type and id, or null.
    const Resource_Entry* find(std::uint32_t type, std::uint32_t id) const;
    bool has_type(std::uint32_t type) const;
    // Whether `entry` is one of this table's (a handle from FindResourceW on this module).
    bool holds(const Resource_Entry* entry) const {
        return !m_entries.empty() && entry >= m_entries.data() &&
               entry < m_entries.data() + m_entries.size();
    }
    const BYTE* data(const Resource_Entry& entry) const { return m_section.data() + entry.offset; }

private:
    Resource_Table() = default;
    bool parse_blob(std::size_t start, std::uint32_t& blob_size);

    std::vector<BYTE> m_section;
    std::vector<Resource_Entry> m_entries;
};
