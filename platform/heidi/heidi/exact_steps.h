// The integer part q and the remainder e of (k m + c) / n, for k, k + 1, k + 2, ..., stepped
// without a division: q = floor((k m + c) / n) and k m + c = q n + e with 0 <= e < n. Scanning a
// line or an edge needs this for device coordinates, where k m itself overflows 64 bits; but the
// quotient stays within a few times the coordinate range, so a long double estimate is at most
// one off, and the exact remainder of that estimate is small, hence exact modulo 2^64.
#pragma once

#include <cmath>
#include <cstdint>

class HT_Exact_Steps {
public:
    // n > 0; |k|, |m|, |c| and n below 2^34.
    HT_Exact_Steps(std::int64_t k, std::int64_t m, std::int64_t c, std::int64_t n)
        : m_n(n), m_step_quotient(m / n), m_step_remainder(m % n) {
        if (m_step_remainder < 0) {
            m_step_remainder += n;
            --m_step_quotient;
        }
        const long double estimate =
            std::floor((static_cast<long double>(k) * m + c) / static_cast<long double>(n));
        m_q = static_cast<std::int64_t>(estimate);
        const std::uint64_t exact = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(m) +
                                    static_cast<std::uint64_t>(c) -
                                    static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(m_q);
        m_e = static_cast<std::int64_t>(exact);
        while (m_e < 0) {
            --m_q;
            m_e += n;
        }
        while (m_e >= n) {
            ++m_q;
            m_e -= n;
        }
    }

    std::int64_t quotient() const { return m_q; }
    std::int64_t remainder() const { return m_e; }

    // To k + 1.
    void step() {
        m_q += m_step_quotient;
        m_e += m_step_remainder;
        if (m_e >= m_n) {
            ++m_q;
            m_e -= m_n;
        }
    }

private:
    std::int64_t m_n;
    std::int64_t m_step_quotient;
    std::int64_t m_step_remainder;
    std::int64_t m_q = 0;
    std::int64_t m_e = 0;
};
