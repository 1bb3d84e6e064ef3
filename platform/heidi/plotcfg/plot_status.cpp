#include <heidi/plot_status.h>

HT_Plot_Status::~HT_Plot_Status() = default;

void HT_Std_Plot_Status::report(int code) {
    std::lock_guard guard(m_lock);
    m_reports.push_back(code);
}

// A negative count acts as 0. With 3 queries already counted, cancel_after(2) stores 3 + 2 + 1 =
// 6: queries 4 and 5 pass and query 6 is answered as cancelled.
void HT_Std_Plot_Status::cancel_after(int queries) {
    m_cancel_at.store(m_cancel_queries.load() + (queries < 0 ? 0 : queries) + 1);
    count_queries();
}

int HT_Std_Plot_Status::query(int what) {
    if (what != Query_Cancelled)
        return 0;
    if (m_counting.load(std::memory_order_relaxed)) [[unlikely]]
        return counted_query();
    if (!m_cancelled.load(std::memory_order_relaxed)) [[likely]]
        return 0;
    m_answered_cancelled.store(true, std::memory_order_relaxed);
    return 1;
}

[[gnu::noinline]] int HT_Std_Plot_Status::counted_query() {
    const std::int64_t number = m_cancel_queries.load(std::memory_order_relaxed) + 1;
    m_cancel_queries.store(number, std::memory_order_relaxed);
    const std::int64_t cancel_at = m_cancel_at.load(std::memory_order_relaxed);
    const bool cancelled =
        m_cancelled.load(std::memory_order_relaxed) || (cancel_at != Never && number >= cancel_at);
    if (!cancelled)
        return 0;
    m_answered_cancelled.store(true, std::memory_order_relaxed);
    return 1;
}

std::vector<int> HT_Std_Plot_Status::get_reports() const {
    std::lock_guard guard(m_lock);
    return m_reports;
}
