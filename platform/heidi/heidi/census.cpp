/*
 * Counts the live objects of each class by name: constructors add one, the destructor takes one
 * away, and one mutex guards the shared table for changes and queries alike.
 */
#include <heidi/census.h>

#include <mutex>

namespace {

struct Census_Table {
    std::mutex lock;
    std::map<std::string, long> live;
};

Census_Table& table() {
    static Census_Table* instance = new Census_Table; // outlives objects destroyed at exit
    return *instance;
}

// A name whose count returns to zero loses its entry, so a snapshot lists only classes with a
// count other than zero.
void count(const char* class_name, long change) {
    Census_Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.live.try_emplace(class_name, 0).first;
    it->second += change;
    if (it->second == 0)
        t.live.erase(it);
}

} // namespace

HT_Census::HT_Census(const char* class_name) : m_class_name(class_name) {
    count(m_class_name, +1);
}

HT_Census::HT_Census(const HT_Census& other) : m_class_name(other.m_class_name) {
    count(m_class_name, +1);
}

HT_Census::~HT_Census() {
    count(m_class_name, -1);
}

long HT_Census::live(const char* class_name) {
    Census_Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.live.find(class_name);
    return it == t.live.end() ? 0 : it->second;
}

std::map<std::string, long> HT_Census::snapshot() {
    Census_Table& t = table();
    std::lock_guard guard(t.lock);
    return t.live;
}
