/*
 * Keeps a palette as a copy-on-write value: copies share one counted Body, and set_entry and
 * install go through make_private before they write. A palette without a Body reads as zeros. Both
 * kinds of change take a new stamp from HEIDI, by which a reader can notice them.
 */
#include <heidi/palette.h>

#include <heidi/census.h>
#include <heidi/color_cube.h>
#include <heidi/heidi.h>

#include <atomic>

struct HT_Palette::Body {
    DWORD entries[Entry_Count] = {};
    long use_counts[Entry_Count] = {};
    unsigned long change_stamp = HEIDI.next_change_stamp();
    std::atomic<long> references{1};
    HT_Census census{"HT_Palette_Body"};

    Body() = default;
    // The reference count is not copied: the new Body starts at 1, with a change stamp of its own.
    Body(const Body& other) : census(other.census) {
        for (int i = 0; i < Entry_Count; ++i) {
            entries[i] = other.entries[i];
            use_counts[i] = other.use_counts[i];
        }
    }
};

namespace {

bool in_range(int index) {
    return index >= 0 && index < HT_Palette::Entry_Count;
}

} // namespace

HT_Palette::HT_Palette(const HT_Palette& other) : m_body(other.m_body) {
    if (m_body)
        ++m_body->references;
}

HT_Palette::HT_Palette(HT_Palette&& other) noexcept : m_body(other.m_body) {
    other.m_body = nullptr;
}

// The argument is already a copy or a moved value, so swapping bodies is enough; the old one is
// released when the argument is destroyed.
HT_Palette& HT_Palette::operator=(HT_Palette other) noexcept {
    Body* mine = m_body;
    m_body = other.m_body;
    other.m_body = mine;
    return *this;
}

HT_Palette::~HT_Palette() {
    release();
}

void HT_Palette::release() {
    if (m_body && --m_body->references == 0)
        delete m_body;
    m_body = nullptr;
}

HT_Palette::Body* HT_Palette::make_private() {
    if (!m_body) {
        m_body = new Body;
    } else if (m_body->references.load() > 1) {
        // The copy is made before release, while the shared Body is sure to exist; if allocation
        // throws, the palette is unchanged.
        Body* copy = new Body(*m_body);
        release();
        m_body = copy;
    }
    return m_body;
}

DWORD HT_Palette::get_entry(int index) const {
    return m_body && in_range(index) ? m_body->entries[index] : 0;
}

long HT_Palette::get_use_count(int index) const {
    return m_body && in_range(index) ? m_body->use_counts[index] : 0;
}

unsigned long HT_Palette::get_change_stamp() const {
    return m_body ? m_body->change_stamp : 0;
}

long HT_Palette::get_reference_count() const {
    return m_body ? m_body->references.load() : 0;
}

bool HT_Palette::set_entry(int index, DWORD color) {
    if (!in_range(index))
        return false;
    Body* body = make_private();
    body->entries[index] = color;
    // HT_Palette_Matcher considers only entries whose use count is above zero, so a color set
    // without this would not be matched.
    ++body->use_counts[index];
    body->change_stamp = HEIDI.next_change_stamp();
    return true;
}

bool HT_Palette::install(const HT_Color_Cube& cube) {
    int count = cube.get_color_count();
    int first = cube.get_first_entry();
    // Comparing by subtraction avoids overflow in first + count. The cube must fit entirely, or
    // nothing is written.
    if (count == 0 || first > Entry_Count - count)
        return false;
    Body* body = make_private();
    for (int i = 0; i < count; ++i) {
        body->entries[first + i] = cube.get_color(i);
        ++body->use_counts[first + i];
    }
    body->change_stamp = HEIDI.next_change_stamp();
    return true;
}
