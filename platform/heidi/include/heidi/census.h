// A count of the live host objects of every class, so that a test can check that a failing
// operation deleted everything it created, exactly once. An object takes part by holding an
// HT_Census member named after its class; copies count as objects of their own. Not part of the
// host interface the plug-in uses.
#pragma once

#include <map>
#include <string>

class HT_Census {
public:
    explicit HT_Census(const char* class_name);
    HT_Census(const HT_Census& other);
    // Assignment changes no object's identity, so the counts stay as they are.
    HT_Census& operator=(const HT_Census&) { return *this; }
    ~HT_Census();

    // Live objects of the class (0 for a class never seen).
    static long live(const char* class_name);
    // Every class whose count is not zero. A negative count means an object was destroyed more
    // often than it was built.
    static std::map<std::string, long> snapshot();

private:
    const char* m_class_name;
};
