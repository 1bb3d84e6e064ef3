#include "pending_dots.h"

#include <algorithm>
#include <array>

void Pending_Dots::reset(int width, int height) {
    m_width = width;
    m_rows.assign(static_cast<std::size_t>(std::max(height, 0)), Run{0, 0});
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
        // At most Max_Size runs, kept in order of their left columns as they come.
        std::array<Run, Max_Size> runs{};
        std::size_t count = 0;
        for (int top = std::max(m_first, row - m_size + 1); top <= std::min(m_last, row); ++top) {
            const Run run = m_rows[static_cast<std::size_t>(top)];
            if (run.left >= run.right)
                continue;
            std::size_t at = count++;
            for (; at > 0 && runs[at - 1].left > run.left; --at)
                runs[at] = runs[at - 1];
            runs[at] = run;
        }
        std::size_t merged = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (merged > 0 && runs[i].left <= runs[merged - 1].right)
                runs[merged - 1].right = std::max(runs[merged - 1].right, runs[i].right);
            else
                runs[merged++] = runs[i];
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
