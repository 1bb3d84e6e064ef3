// Module-wide state of the core library.
#pragma once

#include <atomic>

class HT_Heidi {
public:
    constexpr HT_Heidi() = default;
    HT_Heidi(const HT_Heidi&) = delete;
    HT_Heidi& operator=(const HT_Heidi&) = delete;

    // A change stamp greater than every stamp handed out before; renderers compare stamps to
    // notice that a palette changed since they last looked.
    unsigned long next_change_stamp() { return ++m_change_stamp; }
    unsigned long last_change_stamp() const { return m_change_stamp.load(); }

private:
    std::atomic<unsigned long> m_change_stamp{0};
};

extern HT_Heidi HEIDI;
