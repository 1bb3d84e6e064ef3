// The resources one script defines, and their blob in the section layout
// (win/resource_format.h).
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "byte_writer.h"

class Resource_Set {
public:
    // Throws Script_Error when the script already defined that type and id.
    void add(std::uint32_t type, std::uint32_t id, Bytes data, const char* what);
    Bytes blob() const;

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, Bytes> m_resources;
};
