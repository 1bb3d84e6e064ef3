/*
 * Loads a driver's capability file into a property tree and turns its custom notes and device
 * variants into records that can be looked up by key or by number. One reader, holding the file
 * name for its messages, converts a record at a time and throws on the first entry it cannot use,
 * so a caller gets either the whole set of notes or none. Two small helpers put a variant's sheet
 * width into words.
 */
#include "cli/capability_notes.h"

#include <heidi/pm.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <win/text_conversion.h>

namespace {

std::string utf8(std::u16string_view text) {
    return win_text::utf16_to_utf8(text);
}

class Note_Reader {
public:
    explicit Note_Reader(const std::string& file) : m_file(file) {}

    [[noreturn]] void fail(const PM_Node& node, const std::string& what) const {
        throw std::runtime_error(m_file + ": line " + std::to_string(node.position.line) + ": " +
                                 utf8(node.name) + ": " + what);
    }

    // A missing entry gives null, and the caller decides whether that is an error; a braced node
    // of that name is refused here.
    const PM_Node* value(const PM_Node& record, std::u16string_view name) const {
        const PM_Node* entry = record.child(name);
        if (entry && entry->type != PM_Value)
            fail(*entry, "expected a value, found a braced node");
        return entry;
    }

    std::optional<LONG> integer(const PM_Node& record, std::u16string_view name) const {
        const PM_Node* entry = value(record, name);
        if (!entry)
            return std::nullopt;
        const std::string text = utf8(entry->value);
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it, so an old error would refuse a
        // good number. *end is non-zero when something follows the digits: "12mm" stops at the m
        // and is refused.
        errno = 0;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end || errno || number < LONG_MIN || number > LONG_MAX)
            fail(*entry, "expected a 32-bit decimal integer, found " + text);
        return static_cast<LONG>(number);
    }

    double millimetres(const PM_Node& record, std::u16string_view name) const {
        const PM_Node* entry = value(record, name);
        if (!entry)
            fail(record, "expected the entry " + utf8(name));
        const std::string text = utf8(entry->value);
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // The range is a negated condition so that "nan", which strtod accepts, is refused too:
        // both comparisons with it are false.
        if (text.empty() || *end || !(number > 0.0 && number <= 100000.0))
            fail(*entry, "expected millimetres above 0 and up to 100000, found " + text);
        return number;
    }

    void expect_braced(const PM_Node& record) const {
        if (record.type == PM_Value)
            fail(record, "expected a braced node, found a value");
    }

    Custom_Item_Note item(const PM_Node& record) const {
        expect_braced(record);
        Custom_Item_Note note{record.name, "", integer(record, u"min"), integer(record, u"max")};
        if (const PM_Node* meaning = value(record, u"meaning"))
            note.meaning = utf8(meaning->value);
        // A range needs both ends; equal ends are allowed and leave the item one value.
        if (note.low.has_value() != note.high.has_value() || (note.low && *note.low > *note.high))
            fail(record, "expected both min and max, min not above max");
        return note;
    }

    // The record's name is itself the variant's number; widest_sheet must be present, while
    // unlisted may be left out and then stays empty.
    Device_Variant variant(const PM_Node& record) const {
        expect_braced(record);
        Device_Variant variant;
        const std::string id = utf8(record.name);
        char* end = nullptr;
        const long number = std::strtol(id.c_str(), &end, 10);
        if (id.empty() || *end || number < 0 || number > LONG_MAX)
            fail(record, "expected a device variant number");
        variant.id = static_cast<LONG>(number);
        variant.widest_sheet = millimetres(record, u"widest_sheet");
        if (const PM_Node* unlisted = value(record, u"unlisted"))
            variant.unlisted = unlisted->value;
        return variant;
    }

private:
    // A reference, so the string given to the constructor must outlive the reader.
    const std::string& m_file;
};

} // namespace

std::string printer_name(const Device_Variant& variant) {
    char text[64];
    // %g keeps six significant digits and drops trailing zeros, so 609.6 mm over 25.4 reads "the
    // 24-inch printer" whatever rounding the division leaves.
    std::snprintf(text, sizeof text, "the %g-inch printer", variant.widest_sheet / 25.4);
    return text;
}

std::string widest_sheet_text(const Device_Variant& variant) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", variant.widest_sheet);
    return text;
}

// The pointer leads into the vector, so it holds only while the notes live and items is unchanged;
// of two notes with one key the first is found.
const Custom_Item_Note* Capability_Notes::item(std::u16string_view key) const {
    for (const Custom_Item_Note& note : items)
        if (note.key == key)
            return &note;
    return nullptr;
}

const Device_Variant* Capability_Notes::variant(LONG id) const {
    for (const Device_Variant& known : variants)
        if (known.id == id)
            return &known;
    return nullptr;
}

Capability_Notes read_capability_notes(const std::string& capability_file) {
    PM_Object properties(HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler));
    properties.load(win_text::utf8_to_utf16(capability_file).c_str(), PM_File_Type_DRC, u"\\");
    const Note_Reader reader(capability_file);
    Capability_Notes notes;
    if (const PM_Node* items = properties.find(u"\\custom_notes"))
        for (const PM_Node& record : items->children)
            notes.items.push_back(reader.item(record));
    if (const PM_Node* variants = properties.find(u"\\device_variants"))
        for (const PM_Node& record : variants->children)
            notes.variants.push_back(reader.variant(record));
    return notes;
}
