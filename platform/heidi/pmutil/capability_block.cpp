/*
 * Checks and converts the entries of one node of a property tree. A loader wraps the node, may
 * call expect_entries to settle which names are there, then takes nested blocks or typed values by
 * name. Lookups go through entry, which raises for a missing name, and conversions go through
 * value, integer_of or boolean_of. Whatever does not fit ends in fail, which throws with file,
 * line and column.
 */
#include "capability_block.h"

#include <heidi/pm_error.h>

#include <charconv>
#include <optional>
#include <string>

namespace {

bool is_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The ASCII of a text that is a decimal number ("-12", and "3.5" when a fraction is allowed);
// nothing for any other text.
std::optional<std::string> decimal_text(std::u16string_view text, bool fraction) {
    std::string ascii;
    std::size_t i = 0;
    // Copies a run of digits and tells whether there was at least one, so "-", ".5" and "3." are
    // refused.
    auto take_digits = [&] {
        std::size_t start = i;
        while (i < text.size() && is_digit(text[i]))
            ascii.push_back(static_cast<char>(text[i++]));
        return i > start;
    };
    if (i < text.size() && text[i] == u'-')
        ascii.push_back(static_cast<char>(text[i++]));
    if (!take_digits())
        return std::nullopt;
    if (fraction && i < text.size() && text[i] == u'.') {
        ascii.push_back(static_cast<char>(text[i++]));
        if (!take_digits())
            return std::nullopt;
    }
    // Anything left over refuses the whole text: "12abc", or "3.5" when no fraction is allowed.
    if (i != text.size())
        return std::nullopt;
    return ascii;
}

std::u16string range_text(LONG low, LONG high) {
    return u" from " + PM_Decimal(low) + u" to " + PM_Decimal(high);
}

} // namespace

// Keeps a view of the file name and a reference to the node, so both must outlive this object and
// the blocks taken from it.
Capability_Block::Capability_Block(std::u16string_view file, const PM_Node& node)
    : m_file(file), m_node(node) {}

void Capability_Block::fail(PM_Position at, std::u16string_view what) const {
    PM_Raise_Malformed(PM_Caps_Load_Location, m_file, at, what);
}

PM_Position Capability_Block::where() const {
    return m_node.position.line > 0 ? m_node.position : PM_Position{1, 1};
}

std::u16string Capability_Block::label() const {
    // Both tests are needed, since an entry with an empty name but a real position is still shown
    // by its name.
    return m_node.name.empty() && m_node.position.line == 0 ? u"the file" : PM_Quoted(m_node.name);
}

void Capability_Block::expect_entries(std::initializer_list<std::u16string_view> names) const {
    std::u16string list;
    for (std::u16string_view name : names)
        list += (list.empty() ? u"" : u", ") + std::u16string(name);
    // Unknown entries are reported before missing ones, so a misspelt name is shown where it
    // stands and not merely as absent.
    for (const PM_Node& child : m_node.children) {
        bool known = false;
        for (std::u16string_view name : names)
            known = known || child.name == name;
        if (!known)
            fail(child.position,
                 u"unknown entry " + PM_Quoted(child.name) + u" in " + label() +
                     (list.empty() ? u", which holds no entries" : u" (expected " + list + u")"));
    }
    // Called only for the error that entry raises when the name is missing.
    for (std::u16string_view name : names)
        entry(name);
}

const PM_Node& Capability_Block::entry(std::u16string_view name) const {
    const PM_Node* child = m_node.child(name);
    if (!child)
        fail(where(), u"expected the entry " + PM_Quoted(name) + u" in " + label());
    return *child;
}

Capability_Block Capability_Block::as_block(const PM_Node& child) const {
    // Only a value is refused; a braced node passes whatever its type, even when it is empty.
    if (child.type == PM_Value)
        fail(child.position,
             u"expected a block for " + PM_Quoted(child.name) + u" (" + child.name + u" { ... })");
    return Capability_Block(m_file, child);
}

Capability_Block Capability_Block::block(std::u16string_view name) const {
    return as_block(entry(name));
}

std::vector<Capability_Block> Capability_Block::blocks() const {
    std::vector<Capability_Block> blocks;
    // The blocks come in the order of the children, and the first value among them raises.
    for (const PM_Node& child : m_node.children)
        blocks.push_back(as_block(child));
    return blocks;
}

const PM_Node& Capability_Block::value(std::u16string_view name) const {
    const PM_Node& child = entry(name);
    // Without this check a braced entry would reach the conversions and be reported as a badly
    // written value.
    if (child.type != PM_Value)
        fail(child.position, u"expected a value for " + PM_Quoted(name) + u" (" +
                                 std::u16string(name) + u" = ...)");
    return child;
}

double Capability_Block::number(std::u16string_view name, LONG low, LONG high) const {
    const PM_Node& node = value(name);
    // from_chars alone would accept "inf", "nan" and "1e5" and would stop quietly after the 12 of
    // "12abc"; decimal_text lets none of these through.
    std::optional<std::string> text = decimal_text(node.value, true);
    double number = 0;
    bool parsed = text && std::from_chars(text->data(), text->data() + text->size(), number).ec ==
                              std::errc();
    // parsed is false as well when the digits exceed what a double can hold. Both limits are
    // included in the range.
    if (!parsed || !(number >= low && number <= high))
        fail(node.value_position, u"expected a number" + range_text(low, high) + u" for " +
                                      PM_Quoted(name) + u", found " + PM_Quoted(node.value));
    return number;
}

// Takes the node itself, so it also serves children met while looping, whose names are not known
// beforehand. The name in the message comes from the node.
LONG Capability_Block::integer_of(const PM_Node& node, LONG low, LONG high) const {
    std::optional<std::string> text = decimal_text(node.value, false);
    LONG number = 0;
    bool fits = text && std::from_chars(text->data(), text->data() + text->size(), number).ec ==
                            std::errc();
    // Digits too large for LONG make from_chars fail and leave number at 0, so fits must be tested
    // along with the range, or a range containing 0 would accept them.
    if (!fits || number < low || number > high)
        fail(node.value_position, u"expected a whole number" + range_text(low, high) + u" for " +
                                      PM_Quoted(node.name) + u", found " + PM_Quoted(node.value));
    return number;
}

LONG Capability_Block::integer(std::u16string_view name, LONG low, LONG high) const {
    return integer_of(value(name), low, high);
}

bool Capability_Block::boolean_of(const PM_Node& node) const {
    // Matches exactly, so "True" and "1" are refused. The reader stores words and quoted texts
    // alike, so true may stand in quotes.
    if (node.value != u"true" && node.value != u"false")
        fail(node.value_position, u"expected true or false for " + PM_Quoted(node.name) +
                                      u", found " + PM_Quoted(node.value));
    return node.value == u"true";
}

bool Capability_Block::boolean(std::u16string_view name) const {
    return boolean_of(value(name));
}
