// The value of a custom item: a wide text, a 32-bit integer or a boolean. Items hold their value
// as a data object; giving an item a new data object replaces its value.
#pragma once

#include <heidi/census.h>
#include <heidi/string.h>
#include <windows.h>

class HT_Custom_Data {
public:
    enum Kind { String_Data = 0, Long_Data = 1, Boolean_Data = 2 };

    virtual ~HT_Custom_Data();
    virtual Kind kind() const = 0;
    // A new copy of the same class that the caller owns.
    virtual HT_Custom_Data* clone() const = 0;
};

// The three kinds share their shape: a value of one type, read and replaced as a whole.
template <class Value, HT_Custom_Data::Kind Value_Kind, class Derived>
class HT_Custom_Value : public HT_Custom_Data {
public:
    Kind kind() const override { return Value_Kind; }
    HT_Custom_Data* clone() const override {
        return new Derived(static_cast<const Derived&>(*this));
    }
    const Value& get_value() const { return m_value; }
    void set_value(const Value& value) { m_value = value; }

protected:
    HT_Custom_Value(const char* class_name, const Value& value)
        : m_value(value), m_census(class_name) {}

private:
    Value m_value;
    HT_Census m_census;
};

class HT_Std_String_Custom_Data
    : public HT_Custom_Value<HT_String, HT_Custom_Data::String_Data, HT_Std_String_Custom_Data> {
public:
    explicit HT_Std_String_Custom_Data(const WCHAR* value = u"")
        : HT_Custom_Value("HT_Std_String_Custom_Data", HT_String(value)) {}
};

class HT_Std_Long_Custom_Data
    : public HT_Custom_Value<LONG, HT_Custom_Data::Long_Data, HT_Std_Long_Custom_Data> {
public:
    explicit HT_Std_Long_Custom_Data(LONG value = 0)
        : HT_Custom_Value("HT_Std_Long_Custom_Data", value) {}
};

class HT_Std_Boolean_Custom_Data
    : public HT_Custom_Value<bool, HT_Custom_Data::Boolean_Data, HT_Std_Boolean_Custom_Data> {
public:
    explicit HT_Std_Boolean_Custom_Data(bool value = false)
        : HT_Custom_Value("HT_Std_Boolean_Custom_Data", value) {}
};
