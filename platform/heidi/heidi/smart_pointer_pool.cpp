/*
 * Counts references by object address in one table for the whole process, with every access under
 * its lock. The pool only counts: it deletes no object, and release reports how many references
 * are left.
 */
#include <heidi/smart_pointer.h>

#include <mutex>
#include <unordered_map>

namespace {

struct Pool {
    std::mutex lock;
    std::unordered_map<const void*, long> counts;
};

Pool& pool() {
    static Pool* instance = new Pool; // outlives every static handle destroyed at exit
    return *instance;
}

} // namespace

long HT_SPMem_Pool::add_reference(const void* object) {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    return ++p.counts[object];
}

long HT_SPMem_Pool::release(const void* object) {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    auto it = p.counts.find(object);
    // An address without an entry answers 0, the same as a last release.
    if (it == p.counts.end())
        return 0;
    long left = --it->second;
    if (left <= 0) {
        // Erased so that a later object at the same address starts counting from zero.
        p.counts.erase(it);
        return 0;
    }
    return left;
}

long HT_SPMem_Pool::count(const void* object) {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    auto it = p.counts.find(object);
    return it == p.counts.end() ? 0 : it->second;
}
