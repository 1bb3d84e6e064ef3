// The plot status: the host application's side of a running plot. A device asks it whether the
// user has cancelled and tells it when the output fails. The host application implements it
// (an interrupt from the terminal, a button); the standard one is scripted, for tests.
#pragma once

#include <heidi/census.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class HT_Plot_Status {
public:
    static constexpr int Query_Cancelled = 0;
    static constexpr int Report_Output_Failed = 2;
    // The output is a port that another job holds: the plot waits for it (at most the send
    // timeout), and then may go on.
    static constexpr int Report_Waiting_For_Output = 3;
    static constexpr int Report_Output_Free = 4;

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

    // Every drawing action asks, so the answer must cost a few instructions: unless the queries
    // are counted (a test that cancels at a given query, or one that asks for the count), it is
    // a plain flag that cancel() sets and a relaxed load sees. Only the plotting thread queries,
    // so the count needs no locked increment. Out of line, so that it needs neither a call nor
    // the position of the library.
    int query(int what) override;
    // Records the code; the standard status takes no other action.
    void report(int code) override;

    // Cancelled from the next query on. Safe to call from a signal handler.
    void cancel() { m_cancelled.store(true); }
    // The next `queries` cancel queries (none when negative) answer not cancelled, every later
    // one cancelled. The queries are counted from then on.
    void cancel_after(int queries);
    // The cancel queries are counted from now on; get_cancel_query_count() is 0 until then.
    void count_queries() { m_counting.store(true); }
    // 64 bits: a large drawing asks billions of times, one query per dot.
    std::int64_t get_cancel_query_count() const { return m_cancel_queries.load(); }
    // Whether a cancel query has answered cancelled: the device was told.
    bool was_cancelled() const { return m_answered_cancelled.load(); }
    std::vector<int> get_reports() const;

private:
    static constexpr std::int64_t Never = -1;

    // The query while the queries are counted. Apart, so that the uncounted query saves no
    // registers for the count's 64-bit arithmetic; hidden, so that reaching it takes no call
    // through the library's linkage table, whose address every query would otherwise load first.
    [[gnu::visibility("hidden")]] int counted_query();

    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_counting{false};
    std::atomic<bool> m_answered_cancelled{false};
    std::atomic<std::int64_t> m_cancel_at{Never};
    std::atomic<std::int64_t> m_cancel_queries{0};
    // A torn count or a lock per query would cost every dot.
    static_assert(std::atomic<std::int64_t>::is_always_lock_free);
    mutable std::mutex m_lock;
    std::vector<int> m_reports;
    HT_Census m_census{"HT_Std_Plot_Status"};
};
