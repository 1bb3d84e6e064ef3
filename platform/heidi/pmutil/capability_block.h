// One braced node of a capability file as the caps loader reads it: its entries by name, their
// values as numbers, integers or booleans, and a report naming the line and column of whatever
// cannot be used.
#pragma once

#include <heidi/pm_node.h>

#include <initializer_list>
#include <string_view>
#include <vector>

class Capability_Block {
public:
    Capability_Block(std::u16string_view file, const PM_Node& node);

    // Raises unless the block holds every one of the names and nothing else.
    void expect_entries(std::initializer_list<std::u16string_view> names) const;

    const PM_Node& node() const { return m_node; }
    // The braced entry `name`; raises when it is missing or a value.
    Capability_Block block(std::u16string_view name) const;
    // Every entry, each of which must be braced.
    std::vector<Capability_Block> blocks() const;
    // The value entry `name`; raises when it is missing or braced.
    const PM_Node& value(std::u16string_view name) const;

    // Decimal numbers, with a '-' and (for number) a fraction, within [low, high].
    double number(std::u16string_view name, LONG low, LONG high) const;
    LONG integer(std::u16string_view name, LONG low, LONG high) const;
    LONG integer_of(const PM_Node& value, LONG low, LONG high) const;
    bool boolean(std::u16string_view name) const;
    bool boolean_of(const PM_Node& value) const;

    [[noreturn]] void fail(PM_Position at, std::u16string_view what) const;
    // The block's name in quotes, or "the file" for the top.
    std::u16string label() const;

private:
    PM_Position where() const;
    Capability_Block as_block(const PM_Node& child) const;
    const PM_Node& entry(std::u16string_view name) const;

    std::u16string_view m_file;
    const PM_Node& m_node;
};
