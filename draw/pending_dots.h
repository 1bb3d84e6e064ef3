// Dots of one value that the dot actions have drawn and the page image does not hold yet. The
// host fills every area and wide line dot by dot, and above 400 dpi each dot is a 4 x 4 block, so
// that written one by one every pixel of a fill would be written sixteen times, each time looking
// up its tile. Collected, the blocks of neighbouring dots are written as their union, each pixel
// once, in rectangles that reach each tile they cross once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class Pending_Dots {
public:
    static constexpr int Max_Size = 4;

    // A block that could be written as one rectangle: `size` x `size` pixels from (left, top).
    struct Block {
        int left;
        int top;
        int size;
        std::uint32_t value;
    };
    struct Rectangle {
        int x;
        int y;
        int width;
        int height;
    };

    // The page has `width` x `height` pixels; nothing is pending.
    void reset(int width, int height);

    // False when the block cannot join what is pending: another value or size, or a block that
    // neither touches the run of its top row nor starts a row next to the pending ones. Blocks of
    // one value may be written in any order, so joining never changes the page; joining only
    // next to what is pending keeps every pending row filled, so that writing costs what was
    // drawn. The block's size is 1 to Max_Size, its top a row of the page and at least one of its
    // columns on the page; the part outside the page is dropped.
    bool add(const Block& block) {
        // Most dots widen the run of a pending row: the next pixel of a scan line, or, where the
        // host fills column by column, the next row of a column beside the one it filled last.
        if (block.top >= m_first && block.top <= m_last && block.value == m_value &&
            block.size == m_size) {
            Run& run = m_rows[static_cast<std::size_t>(block.top)];
            const Run added = columns_of(block);
            if (added.left <= run.right && added.right >= run.left) {
                run = {std::min(run.left, added.left), std::max(run.right, added.right)};
                return true;
            }
        }
        return add_elsewhere(block);
    }
    bool empty() const { return m_first > m_last; }
    // The union of the pending blocks as rectangles that share no pixel, in one value; valid
    // until the next call. The blocks stay pending until forget(), so that a write of the
    // rectangles that fails halfway can be repeated: a value written again where it was written
    // changes nothing.
    const std::vector<Rectangle>& rectangles();
    std::uint32_t value() const { return m_value; }
    void forget() {
        m_first = 0;
        m_last = -1;
    }

private:
    // Columns [left, right) of the page.
    struct Run {
        int left;
        int right;
    };

    Run columns_of(const Block& block) const {
        return {std::max(block.left, 0), std::min(block.left + block.size, m_width)};
    }
    bool add_elsewhere(const Block& block);

    int m_width = 0;
    int m_size = 0;
    std::uint32_t m_value = 0;
    // Indexed by the top row of the blocks; rows m_first ... m_last hold a run each.
    std::vector<Run> m_rows;
    int m_first = 0;
    int m_last = -1;
    std::vector<Rectangle> m_rectangles;
};
