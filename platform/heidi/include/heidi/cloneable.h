// Base of the host's record and sub-object classes: a virtual destructor, a deep `clone` that
// returns an object of the caller's class, and a place in the object census.
#pragma once

#include <heidi/census.h>

template <class Derived> class HT_Cloneable {
public:
    virtual ~HT_Cloneable() = default;
    // A new deep copy that the caller owns.
    virtual Derived* clone() const { return new Derived(static_cast<const Derived&>(*this)); }

protected:
    explicit HT_Cloneable(const char* class_name) : m_census(class_name) {}
    HT_Cloneable(const HT_Cloneable&) = default;
    HT_Cloneable& operator=(const HT_Cloneable&) = default;

private:
    HT_Census m_census;
};
