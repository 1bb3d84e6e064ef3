// Gives every test its own memory budget and puts the previous one back afterwards, so that no
// test sees another's.
#pragma once

#include <atil/memory_budget.h>

class BudgetGuard {
public:
    explicit BudgetGuard(const Atil::MemoryBudget& budget) : m_saved(Atil::memoryBudget()) {
        Atil::setMemoryBudget(budget);
    }
    ~BudgetGuard() { Atil::setMemoryBudget(m_saved); }
    BudgetGuard(const BudgetGuard&) = delete;
    BudgetGuard& operator=(const BudgetGuard&) = delete;

private:
    Atil::MemoryBudget m_saved;
};
