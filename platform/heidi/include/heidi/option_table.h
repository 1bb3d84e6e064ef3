// A device's option table: named integer options that the host and the device exchange.
#pragma once

#include <windows.h>

#include <map>
#include <string>

class HT_Option_Table {
public:
    // Names are compared exactly; setting a name again replaces its value.
    void set_option(const WCHAR* name, LONG value) { m_options[name] = value; }
    // False, with `value` untouched, for a name the table does not hold.
    bool find_option(const WCHAR* name, LONG& value) const;
    int get_count() const { return static_cast<int>(m_options.size()); }

private:
    std::map<std::u16string, LONG> m_options;
};
