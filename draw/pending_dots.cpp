#include "pending_dots.h"

#include <algorithm>
#include <array>

void Pending_Dots::reset(int width, int height) {
    m_width = width;
    m_rows.assign(static_cast<std::size_t>(std::max(height, 0)), Run{0, 0});
    // forget() resets just the row markers; runs in m_rows outside them are stale and are
    // overwritten when their row joins.
    forget();
}

bool Pending_Dots::add_elsewhere(const Block& block) {
    const Run run = columns_of(block);
    const int top = block.top;
    if (empty()) {
        m_size = block.size;
        m_value = block.value;
        m_first = m_last = top;
        m_rows[static_cast<std::size_t>(top)] = run;
        return true;
    }
    if (block.size != m_size || block.value != m_value)
        return false;
    // A pending row that add() did not widen does not touch the block.
    if (top != m_first - 1 && top != m_last + 1)
        return false;
    m_first = std::min(m_first, top);
    m_last = std::max(m_last, top);
    m_rows[static_cast<std::size_t>(top)] = run;
    return true;
}

const std::vector<Pending_Dots::Rectangle>& Pending_Dots::rectangles() {
    m_rectangles.clear();
    if (empty())
        return m_rectangles;
    // Page row r holds the runs of the block rows r - size + 1 ... r; on a page row where they
    // make one run, that run continues the rectangle above when it has the same columns.
    const int last_row = std::min<int>(m_last + m_size - 1, static_cast<int>(m_rows.size()) - 1);
    bool open = false;
    for (int row = m_first; row <= last_row; ++row) {
        const int first_top = std::max(m_first, row - m_size + 1);
        const int last_top = std::min(m_last, row);
        std::array<Run, Max_Size> runs{};
        std::size_t merged = 0;
        // Mostly each pending row touches the next, as the rows of a filled shape do: then their
        // union is one run, without sorting.
        Run hull = m_rows[static_cast<std::size_t>(first_top)];
        bool chained = true;
        for (int top = first_top + 1; top <= last_top && chained; ++top) {
            const Run run = m_rows[static_cast<std::size_t>(top)];
            const Run above = m_rows[static_cast<std::size_t>(top - 1)];
            chained = run.left <= above.right && run.right >= above.left;
            hull = {std::min(hull.left, run.left), std::max(hull.right, run.right)};
        }
        if (chained) {
            runs[merged++] = hull;
        } else {
            // At most Max_Size runs, kept in order of their left columns as they come.
            std::size_t count = 0;
            for (int top = first_top; top <= last_top; ++top) {
                const Run run = m_rows[static_cast<std::size_t>(top)];
                std::size_t at = count++;
                for (; at > 0 && runs[at - 1].left > run.left; --at)
                    runs[at] = runs[at - 1];
                runs[at] = run;
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (merged > 0 && runs[i].left <= runs[merged - 1].right)
                    runs[merged - 1].right = std::max(runs[merged - 1].right, runs[i].right);
                else
                    runs[merged++] = runs[i];
            }
        }
        if (merged == 1 && open && m_rectangles.back().x == runs[0].left &&
            m_rectangles.back().width == runs[0].right - runs[0].left) {
            ++m_rectangles.back().height;
            continue;
        }
        for (std::size_t i = 0; i < merged; ++i)
            m_rectangles.push_back({runs[i].left, row, runs[i].right - runs[i].left, 1});
        open = merged == 1;
    }
    return m_rectangles;
}
