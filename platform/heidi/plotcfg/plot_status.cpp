#include <heidi/plot_status.h>

HT_Plot_Status::~HT_Plot_Status() = default;

void HT_Std_Plot_Status::report(int code) {
    std::lock_guard guard(m_lock);
    m_reports.push_back(code);
}

void HT_Std_Plot_Status::cancel_after(int queries) {
    m_cancel_at.store(m_cancel_queries.load() + (queries < 0 ? 0 : queries) + 1);
}

std::vector<int> HT_Std_Plot_Status::get_reports() const {
    std::lock_guard guard(m_lock);
    return m_reports;
}
