/*
 * Turns the text of a plot configuration, one `key = value` per line, into a
 * Plot_Configuration_File, or throws Plot_Configuration_Error with the file name and mostly the
 * line. read_plot_configuration cuts the text into lines and checks their bytes, and
 * Configuration_Reader splits each line at its '=' and refuses a repeated key. The value then goes
 * to a setter from a table, or to custom_item for keys starting with `custom.`. A Line object
 * carries the key and its position along, so each conversion can report its own failure. The first
 * error ends the reading, so a caller gets a complete configuration or none.
 */
#include "cli/plot_configuration_file.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

#include <win/text_conversion.h>

#include "input/quoted_input.h"
#include "input/regular_file.h"

namespace {

// Bounds both the read from disk and the text handed to read_plot_configuration; the error text
// there spells the limit out as 1 MiB, so the two change together.
constexpr std::size_t Max_File_Bytes = 1 << 20;
constexpr std::size_t Max_Line_Bytes = 4096;
// The error text in printable_area names this limit as 100000, so a change here needs one there.
constexpr double Max_Millimetres = 100000;
constexpr LONG Max_Resolution = 10000;
constexpr std::string_view Custom_Prefix = "custom.";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Decimal, or hexadecimal after 0x: "0x1F" gives 31, while "010" is 10, not octal. The whole text
// has to be used up, so "12mm" gives no value, nor does a number beyond 64 bits. A bare "0x" is
// too short for the prefix test, is read as decimal and fails at the 'x'.
std::optional<std::int64_t> to_integer(std::string_view text) {
    std::int64_t value = 0;
    int base = 10;
    std::string_view digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

std::optional<double> to_decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The fixed format takes no exponent, so "1e3" stops at the 'e' and is refused; from_chars
    // does accept "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The words are views into `text`, so they are valid only as long as the characters behind it.
// Runs of blanks count as one separator, and a blank text gives an empty list.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    for (;;) {
        text = trimmed(text);
        if (text.empty())
            return found;
        std::size_t end = 0;
        while (end < text.size() && !is_blank(text[end]))
            ++end;
        found.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

bool valid_item_key(std::string_view key) {
    if (key.empty())
        return false;
    // The cast matters: the bytes of a non-ASCII UTF-8 character may be negative as char, and
    // isalnum is undefined for such values.
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// One `key = value` line: its value text with quotes and a trailing comment taken off.
class Line {
public:
    Line(const std::string& file, int number, std::string key)
        : m_file(file), m_number(number), m_key(std::move(key)) {}

    int number() const { return m_number; }
    const std::string& key() const { return m_key; }

    [[noreturn]] void fail(const std::string& problem) const {
        throw configuration_error(m_file, m_number, m_key, problem);
    }

    // A value in double quotes keeps its blanks and any '#'; `\"` and `\\` stand for themselves.
    // Unquoted, a '#' after a blank starts a comment.
    std::string value(std::string_view raw) const {
        raw = trimmed(raw);
        std::string text;
        if (!raw.empty() && raw.front() == '"') {
            std::size_t at = 1;
            for (; at < raw.size() && raw[at] != '"'; ++at) {
                // Only these two pairs are escapes; in `"C:\plots"` the backslash is kept as it
                // stands. A value ending in `\"` has its last quote escaped and so counts as
                // unclosed.
                if (raw[at] == '\\' && at + 1 < raw.size() &&
                    (raw[at + 1] == '"' || raw[at + 1] == '\\'))
                    ++at;
                text.push_back(raw[at]);
            }
            if (at == raw.size())
                fail("the quoted value has no closing quote");
            const std::string_view rest = trimmed(raw.substr(at + 1));
            // After the closing quote a comment needs no blank before it: `"A4"#x` gives A4.
            if (!rest.empty() && rest.front() != '#')
                fail("unexpected " + quoted_input(rest) + " after the quoted value");
            // An empty pair of quotes is refused just as a missing value is, so a setter never
            // receives an empty text.
            if (text.empty())
                fail("has no value");
            return text;
        }
        for (std::size_t at = 0; at < raw.size(); ++at)
            if (raw[at] == '#' && (at == 0 || is_blank(raw[at - 1]))) {
                raw = trimmed(raw.substr(0, at));
                break;
            }
        if (raw.empty())
            fail("has no value");
        return std::string(raw);
    }

    // Does not check the conversion: read_plot_configuration has already refused a line that is
    // not UTF-8.
    std::u16string wide(const std::string& text) const { return win_text::utf8_to_utf16(text); }

    // The range is compared in 64 bits, before the value is narrowed to LONG.
    LONG whole_number(const std::string& text, std::int64_t low, std::int64_t high) const {
        const std::optional<std::int64_t> value = to_integer(text);
        if (!value || *value < low || *value > high)
            fail("expected a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", found " + quoted_input(text));
        return static_cast<LONG>(*value);
    }

    bool boolean(const std::string& text) const {
        if (text != "true" && text != "false")
            fail("expected true or false, found " + quoted_input(text));
        return text == "true";
    }

private:
    // A reference, so the file name must outlive the Line; Configuration_Reader passes the name
    // held in its own m_file.
    const std::string& m_file;
    int m_number;
    std::string m_key;
};

HT_Printable_Area printable_area(const Line& line, const std::string& text) {
    const std::vector<std::string_view> parts = words(text);
    std::vector<double> values;
    // A word that is no number is dropped here and shows up as a count mismatch below: "0 210 0 x"
    // has four parts but three values.
    for (std::string_view part : parts)
        if (const std::optional<double> value = to_decimal(part))
            values.push_back(*value);
    const auto inside = [](double v) { return v >= 0 && v <= Max_Millimetres; };
    // The counts are tested first, since the tests after them index four values. "0 210 0 297"
    // passes; "210 210 0 297" fails because a minimum must lie strictly below its maximum.
    if (parts.size() != 4 || values.size() != 4 || !inside(values[0]) || !inside(values[1]) ||
        !inside(values[2]) || !inside(values[3]) || values[0] >= values[1] ||
        values[2] >= values[3])
        line.fail("expected MIN_X MAX_X MIN_Y MAX_Y in millimetres from 0 to 100000, each "
                  "minimum below its maximum, found " +
                  quoted_input(text));
    return HT_Printable_Area{static_cast<float>(values[0]), static_cast<float>(values[1]),
                             static_cast<float>(values[2]), static_cast<float>(values[3])};
}

LONG color_system(const Line& line, const std::string& text) {
    static const std::map<std::string, LONG> Systems = {
        {"indexed", 0}, {"true_color", 1}, {"bitonal", 2}};
    const auto found = Systems.find(text);
    if (found == Systems.end())
        line.fail("expected indexed, true_color or bitonal, found " + quoted_input(text));
    return found->second;
}

// Reads a type word followed by the value, as in `custom.pen = long 0x00FF0000 # blue`: the type
// is "long", and Line::value takes the comment off the rest. For a long, `kind` is left as the
// item was constructed.
Configured_Custom_Item custom_item(const Line& line, std::string_view raw) {
    Configured_Custom_Item item;
    item.line = line.number();
    const std::string name = line.key().substr(Custom_Prefix.size());
    if (!valid_item_key(name))
        line.fail("an item key is made of letters, digits and '_'");
    item.key = line.wide(name);
    raw = trimmed(raw);
    std::size_t end = 0;
    while (end < raw.size() && !is_blank(raw[end]))
        ++end;
    const std::string type(raw.substr(0, end));
    if (type.empty() || type[0] == '#')
        line.fail("has no value");
    if (type != "long" && type != "bool" && type != "text")
        line.fail("expected the type long, bool or text before the value, found " +
                  quoted_input(type));
    const std::string value = line.value(raw.substr(end));
    if (type == "long") {
        // Colours are written 0x00BBGGRR; a hexadecimal value is taken as its 32 bits.
        const bool hex = value.rfind("0x", 0) == 0 || value.rfind("0X", 0) == 0;
        item.number = hex ? line.whole_number(value, 0, 0xFFFFFFFFLL)
                          : line.whole_number(value, INT32_MIN, INT32_MAX);
    } else if (type == "bool") {
        item.kind = HT_Custom_Data::Boolean_Data;
        item.flag = line.boolean(value);
    } else {
        item.kind = HT_Custom_Data::String_Data;
        item.text = line.wide(value);
    }
    return item;
}

class Configuration_Reader {
public:
    explicit Configuration_Reader(const std::string& name) { m_file.name = name; }

    void read(int number, std::string_view text) {
        const std::string_view content = trimmed(text);
        if (content.empty() || content.front() == '#')
            return;
        // The first '=' splits the line, so a value may hold further ones: `document = a=b` gives
        // `a=b`.
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos || trimmed(content.substr(0, equals)).empty())
            throw Plot_Configuration_Error(m_file.name + ": line " + std::to_string(number) +
                                           ": expected key = value, found " +
                                           quoted_input(content));
        const Line line(m_file.name, number, std::string(trimmed(content.substr(0, equals))));
        // emplace leaves an existing entry alone, so `first` still holds the line of the first
        // occurrence for the message. Custom keys are entered with their prefix, so `custom.port`
        // does not collide with `port`.
        const auto [first, added] = m_lines.emplace(line.key(), number);
        if (!added)
            line.fail("given twice (first on line " + std::to_string(first->second) + ")");
        take(line, content.substr(equals + 1));
    }

    // Moves the configuration out, so it is called once, after the last read.
    Plot_Configuration_File finish() { return std::move(m_file); }

private:
    void take(const Line& line, std::string_view raw) {
        // Custom items get the raw text because the type word comes before the quotes. Through
        // Line::value, `text "A # B"` would count as unquoted and be cut at the '#'.
        if (line.key().rfind(Custom_Prefix, 0) == 0)
            return m_file.custom_items.push_back(custom_item(line, raw));
        const auto setter = Setters.find(line.key());
        if (setter == Setters.end())
            line.fail("unknown key");
        setter->second(m_file, line, line.value(raw));
    }

    using Setter = void (*)(Plot_Configuration_File&, const Line&, const std::string&);
    static const std::map<std::string, Setter> Setters;

    Plot_Configuration_File m_file;
    std::map<std::string, int> m_lines;
};

// A new plain key needs only an entry here; a key without one is refused as unknown. Each setter
// stores the line number with the value.
const std::map<std::string, Configuration_Reader::Setter> Configuration_Reader::Setters = {
    {"source",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.source = {l.wide(v), l.number()};
     }},
    {"size",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.size = {l.wide(v), l.number()};
     }},
    {"printable_area",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.printable_area = {printable_area(l, v), l.number()};
     }},
    {"copies",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.copies = {l.whole_number(v, 1, Max_Copies), l.number()};
     }},
    {"resolution",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.resolution = {l.whole_number(v, 1, Max_Resolution), l.number()};
     }},
    {"color_system",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.color_system = {color_system(l, v), l.number()};
     }},
    {"grey",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.grey = {l.boolean(v), l.number()};
     }},
    {"port",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         // Takes effect only when the command line gives neither a port nor an output and the file
         // has no `plot_file`; see destination_of.
         f.port = {l.wide(v), l.number()};
     }},
    {"model",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.model = {l.wide(v), l.number()};
     }},
    {"plot_file",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         // Kept as UTF-8 and as written; a relative path is later resolved against the working
         // directory, not the configuration's folder.
         f.plot_file = {v, l.number()};
     }},
    {"document",
     [](Plot_Configuration_File& f, const Line& l, const std::string& v) {
         f.document = {v, l.number()};
     }},
};

bool has_control_character(std::string_view line) {
    // Bytes of non-ASCII characters are 0x80 or more once unsigned, so they pass; as plain char
    // they could be negative and fall below 0x20.
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            return true;
    return false;
}

} // namespace

Plot_Configuration_Error configuration_error(const std::string& file, int line,
                                             const std::string& key, const std::string& problem) {
    return Plot_Configuration_Error(file + ": line " + std::to_string(line) + ": key " +
                                    quoted_input(key) + ": " + problem);
}

Plot_Configuration_File read_plot_configuration(std::string_view text, const std::string& name) {
    if (text.size() > Max_File_Bytes)
        throw Plot_Configuration_Error(name + ": larger than 1 MiB");
    // A leading UTF-8 byte order mark would otherwise become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Configuration_Reader reader(name);
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then all that is left is consumed, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Allows CRLF line ends. One '\r' is taken off, and any other is refused as a control
        // character.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto fail = [&](const std::string& problem) {
            throw Plot_Configuration_Error(name + ": line " + std::to_string(number) + ": " +
                                           problem);
        };
        if (line.size() > Max_Line_Bytes)
            fail("longer than " + std::to_string(Max_Line_Bytes) + " bytes");
        bool utf8 = true;
        // Only the flag is wanted, the converted text is dropped. These checks come before the
        // reader sees the line, so they bind comment lines too.
        win_text::utf8_to_utf16(line, &utf8);
        if (!utf8)
            fail("not UTF-8 text");
        if (has_control_character(line))
            fail("holds a control character");
        reader.read(number, line);
    }
    return reader.finish();
}

std::string read_plot_configuration_text(const std::filesystem::path& path) {
    return read_regular_file(path, "the plot configuration", Max_File_Bytes);
}

Plot_Configuration_File read_plot_configuration_file(const std::filesystem::path& path) {
    return read_plot_configuration(read_plot_configuration_text(path), path.string());
}
