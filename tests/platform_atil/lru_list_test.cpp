// The recency order decides which tiles the memory budgets push out; a broken link would keep a
// tile raw for good or push out one in use.
#include "lru_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>

namespace {

using Atil::detail::LruList;

TEST(LruList, KeepsTheOrderOfAPlainListUnderRandomMoves) {
    constexpr std::uint32_t Indices = 12;
    LruList order(Indices);
    std::list<std::uint32_t> model; // most recent first
    std::mt19937 random(17);
    for (int step = 0; step < 5000; ++step) {
        std::uint32_t index = random() % Indices;
        auto found = std::find(model.begin(), model.end(), index);
        switch (random() % 3) {
        case 0:
            order.touch(index);
            if (found != model.end())
                model.erase(found);
            model.push_front(index);
            break;
        case 1:
            order.demote(index);
            if (found != model.end()) {
                model.erase(found);
                model.push_back(index);
            }
            break;
        default:
            order.remove(index);
            if (found != model.end())
                model.erase(found);
            break;
        }
        ASSERT_EQ(order.oldest(), model.empty() ? LruList::None : model.back()) << "step " << step;
    }
    while (!model.empty()) {
        ASSERT_EQ(order.oldest(), model.back());
        order.remove(model.back());
        model.pop_back();
    }
    EXPECT_EQ(order.oldest(), LruList::None);
}

} // namespace
