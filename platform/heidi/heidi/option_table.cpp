/*
 * Looks up a named option; value stays untouched when it is missing.
 */
#include <heidi/option_table.h>

bool HT_Option_Table::find_option(const WCHAR* name, LONG& value) const {
    auto it = m_options.find(name);
    if (it == m_options.end())
        return false;
    value = it->second;
    return true;
}
