// Recency order over tile indices, most recent first, with constant-time moves: the store keeps
// one for its raw tiles and one for its compressed copies.
#pragma once

#include <cstdint>
#include <vector>

namespace Atil::detail {

class LruList {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    explicit LruList(std::uint32_t indices);

    // Makes the index the most recent, adding it when absent.
    void touch(std::uint32_t index);
    // Makes a listed index the least recent.
    void demote(std::uint32_t index);
    void remove(std::uint32_t index);
    // None when the list is empty.
    std::uint32_t oldest() const { return m_tail; }
    void clear();

private:
    static constexpr std::uint32_t Unlinked = UINT32_MAX - 1;

    void unlink(std::uint32_t index);

    std::vector<std::uint32_t> m_prev;
    std::vector<std::uint32_t> m_next;
    std::uint32_t m_head = None;
    std::uint32_t m_tail = None;
};

} // namespace Atil::detail
