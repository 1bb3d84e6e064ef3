/*
 * Keeps the order as a doubly linked list threaded through two arrays, so a move needs no search
 * or allocation. Unlinked in m_prev marks an absent index, whereas None marks an end of the list.
 */
#include "lru_list.h"

#include <algorithm>

namespace Atil::detail {

LruList::LruList(std::uint32_t indices) : m_prev(indices, Unlinked), m_next(indices, Unlinked) {}

void LruList::touch(std::uint32_t index) {
    if (m_head == index)
        return;
    if (m_prev[index] != Unlinked)
        unlink(index);
    m_prev[index] = None;
    m_next[index] = m_head;
    if (m_head != None)
        m_prev[m_head] = index;
    m_head = index;
    if (m_tail == None)
        m_tail = index;
}

void LruList::demote(std::uint32_t index) {
    // Past this test the index is listed and another one is the tail, so m_tail is still valid
    // after the unlinking.
    if (m_prev[index] == Unlinked || m_tail == index)
        return;
    unlink(index);
    m_next[index] = None;
    m_prev[index] = m_tail;
    m_next[m_tail] = index;
    m_tail = index;
}

void LruList::remove(std::uint32_t index) {
    if (m_prev[index] == Unlinked)
        return;
    unlink(index);
    m_prev[index] = Unlinked;
    m_next[index] = Unlinked;
}

void LruList::clear() {
    std::fill(m_prev.begin(), m_prev.end(), Unlinked);
    std::fill(m_next.begin(), m_next.end(), Unlinked);
    m_head = None;
    m_tail = None;
}

// Joins the neighbours, or moves the head or tail; the index's own links stay stale until the
// caller rewrites them.
void LruList::unlink(std::uint32_t index) {
    std::uint32_t prev = m_prev[index];
    std::uint32_t next = m_next[index];
    (prev == None ? m_head : m_next[prev]) = next;
    (next == None ? m_tail : m_prev[next]) = prev;
}

} // namespace Atil::detail
