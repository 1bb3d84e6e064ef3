// The plot status: the host application's side of a running plot. A device asks it whether the
// user has cancelled and tells it when the output fails. The host application implements it
// (an interrupt from the terminal, a button); the standard one is scripted, for tests.
#pragma once

#include <heidi/census.h>

#include <atomic>
#include <mutex>
#include <vector>

class HT_Plot_Status {
public:
    static constexpr int Query_Cancelled = 0;
    static constexpr int Report_Output_Failed = 2;

    virtual ~HT_Plot_Status();
    // Query_Cancelled: non-zero once the plot is cancelled. Other queries answer 0.
    virtual int query(int what) = 0;
    virtual void report(int code) = 0;
};

class HT_Std_Plot_Status : public HT_Plot_Status {
public:
    HT_Std_Plot_Status() = default;
    HT_Std_Plot_Status(const HT_Std_Plot_Status&) = delete;
    HT_Std_Plot_Status& operator=(const HT_Std_Plot_Status&) = delete;

    // Every drawing action asks, so the answer must cost a few instructions: only the plotting
    // thread queries, so the count needs no locked increment, and cancel() stores a word that a
    // relaxed load sees.
    int query(int what) override {
        if (what != Query_Cancelled)
            return 0;
        const long number = m_cancel_queries.load(std::memory_order_relaxed) + 1;
        m_cancel_queries.store(number, std::memory_order_relaxed);
        const long cancel_at = m_cancel_at.load(std::memory_order_relaxed);
        return cancel_at != Never && number >= cancel_at ? 1 : 0;
    }
    // Records the code; the standard status takes no other action.
    void report(int code) override;

    // Cancelled from the next query on. Safe to call from a signal handler.
    void cancel() { m_cancel_at.store(0); }
    // The next `queries` cancel queries (none when negative) answer not cancelled, every later
    // one cancelled.
    void cancel_after(int queries);
    long get_cancel_query_count() const { return m_cancel_queries.load(); }
    std::vector<int> get_reports() const;

private:
    static constexpr long Never = -1;

    std::atomic<long> m_cancel_at{Never};
    std::atomic<long> m_cancel_queries{0};
    mutable std::mutex m_lock;
    std::vector<int> m_reports;
    HT_Census m_census{"HT_Std_Plot_Status"};
};
