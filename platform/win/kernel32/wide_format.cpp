/*
 * Formats printf-style UTF-16 text without using wchar_t. The formatter walks the format once,
 * copying ordinary characters and turning each percent sign into a parsed field, which picks the
 * argument type and the layout. Parsing and converting share one read position and one argument
 * list, so both must advance in the order of the format. The finished string is then returned
 * whole or copied into a caller's buffer with the return values of the Windows functions.
 */
#include <windows.h>

#include <win/text_conversion.h>

#include <string_view>

namespace {

enum class Size { plain, half, long_, long_long };

// One parsed conversion. Precision -1 (none) and 0 must stay distinct: they print the number zero
// differently, and 0 cuts a string to nothing.
struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // none
    Size size = Size::plain;
    WCHAR kind = u'\0';
};

bool is_digit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// Widths and precisions beyond this come only from broken formats; they are cut rather than
// allowed to ask for gigabytes of padding.
constexpr long long Max_Field = 1'000'000;

// Bounds the value from above only; callers deal with negative values first.
int clamp_field(long long value) {
    return static_cast<int>(value < Max_Field ? value : Max_Field);
}

// The whole formatter works on an explicit va_list so that one implementation serves every
// entry point; wchar_t never appears (it is 32 bits wide on Linux).
class Wide_Formatter {
public:
    // Keeps a view of the format and a reference to the argument list, so both must outlive the
    // formatter.
    Wide_Formatter(std::u16string_view format, va_list& args) : m_format(format), m_args(args) {}

    std::u16string run() {
        while (m_at < m_format.size()) {
            const WCHAR c = m_format[m_at++];
            if (c == u'%')
                conversion();
            else
                m_out.push_back(c);
        }
        // Moves the result out, so a formatter serves for one run.
        return std::move(m_out);
    }

private:
    // The parsing steps follow the order of the printf syntax. That order also matters for the
    // arguments, because a '*' width and a '*' precision each take an int before the value itself
    // is read.
    void conversion() {
        const std::size_t start = m_at - 1;
        Conversion field;
        parse_flags(field);
        parse_width(field);
        parse_precision(field);
        parse_size(field);
        // The format ended inside a conversion, so the unfinished piece is printed as it stands:
        // "100%" gives "100%".
        if (m_at >= m_format.size()) {
            m_out.append(m_format.substr(start));
            return;
        }
        field.kind = m_format[m_at++];
        // An unknown conversion is copied verbatim, so "%5q" prints "%5q". It takes no value
        // argument, but an int already taken for a '*' stays taken.
        if (!convert(field))
            m_out.append(m_format.substr(start, m_at - start));
    }

    void parse_flags(Conversion& field) {
        for (; m_at < m_format.size(); ++m_at) {
            switch (m_format[m_at]) {
            case u'-':
                field.left = true;
                break;
            case u'+':
                field.plus = true;
                break;
            case u' ':
                field.space = true;
                break;
            case u'#':
                field.alternate = true;
                break;
            case u'0':
                field.zero = true;
                break;
            default:
                return;
            }
        }
    }

    // Returns 0 when there are no digits, which makes "%.d" mean precision 0. The cap inside the
    // loop keeps a long run of digits from overflowing while still consuming them all.
    int parse_number() {
        long long value = 0;
        for (; m_at < m_format.size() && is_digit(m_format[m_at]); ++m_at) {
            value = value * 10 + (m_format[m_at] - u'0');
            if (value > Max_Field)
                value = Max_Field;
        }
        return clamp_field(value);
    }

    void parse_width(Conversion& field) {
        if (m_at < m_format.size() && m_format[m_at] == u'*') {
            ++m_at;
            // Held as long long so that negating the smallest int cannot overflow. A width
            // argument of -8 means left-aligned in 8 columns.
            long long width = va_arg(m_args, int);
            if (width < 0) {
                field.left = true;
                width = -width;
            }
            field.width = clamp_field(width);
        } else {
            field.width = parse_number();
        }
    }

    void parse_precision(Conversion& field) {
        if (m_at >= m_format.size() || m_format[m_at] != u'.')
            return;
        ++m_at;
        if (m_at < m_format.size() && m_format[m_at] == u'*') {
            ++m_at;
            const int precision = va_arg(m_args, int);
            // A negative precision argument counts as no precision at all, not as 0.
            field.precision = precision < 0 ? -1 : clamp_field(precision);
        } else {
            field.precision = parse_number();
        }
    }

    void parse_size(Conversion& field) {
        if (m_at >= m_format.size())
            return;
        if (m_format[m_at] == u'h') {
            field.size = Size::half;
            ++m_at;
        } else if (m_format[m_at] == u'l') {
            ++m_at;
            field.size = Size::long_;
            if (m_at < m_format.size() && m_format[m_at] == u'l') {
                field.size = Size::long_long;
                ++m_at;
            }
        }
    }

    // Returns false, before touching the argument list, for a kind it does not know; conversion()
    // then prints the source text.
    bool convert(const Conversion& field) {
        switch (field.kind) {
        case u'd':
        case u'i':
            signed_integer(field);
            return true;
        case u'u':
            unsigned_integer(field, 10);
            return true;
        case u'x':
        case u'X':
            unsigned_integer(field, 16);
            return true;
        case u'c':
            character(field);
            return true;
        case u's':
            text(field);
            return true;
        case u'%':
            m_out.push_back(u'%');
            return true;
        default:
            return false;
        }
    }

    void signed_integer(const Conversion& field) {
        long long value = 0;
        switch (field.size) {
        case Size::half:
            // A short arrives promoted to int, so it is read as int and cut back: 65535 under
            // "%hd" prints -1.
            value = static_cast<short>(va_arg(m_args, int));
            break;
        case Size::long_:
            value = va_arg(m_args, long);
            break;
        case Size::long_long:
            value = va_arg(m_args, long long);
            break;
        case Size::plain:
            value = va_arg(m_args, int);
            break;
        }
        const bool negative = value < 0;
        // The subtraction is done unsigned because the smallest long long has no positive
        // counterpart. For -5 the cast gives 2^64 - 5, and 0 minus that wraps to 5.
        const unsigned long long magnitude = negative
                                                 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        std::u16string_view sign = negative ? u"-" : field.plus ? u"+" : field.space ? u" " : u"";
        integer(field, sign, magnitude, 10);
    }

    void unsigned_integer(const Conversion& field, unsigned base) {
        unsigned long long value = 0;
        switch (field.size) {
        case Size::half:
            value = static_cast<unsigned short>(va_arg(m_args, unsigned));
            break;
        case Size::long_:
            value = va_arg(m_args, unsigned long);
            break;
        case Size::long_long:
            value = va_arg(m_args, unsigned long long);
            break;
        case Size::plain:
            value = va_arg(m_args, unsigned);
            break;
        }
        std::u16string_view prefix;
        // As in C, zero gets no "0x" even with the '#' flag.
        if (field.alternate && base == 16 && value != 0)
            prefix = field.kind == u'X' ? u"0X" : u"0x";
        integer(field, prefix, value, base);
    }

    void integer(const Conversion& field, std::u16string_view prefix, unsigned long long value,
                 unsigned base) {
        const char16_t* digits = field.kind == u'X' ? u"0123456789ABCDEF" : u"0123456789abcdef";
        std::u16string number;
        // Digits come out lowest first, so each goes in at the front. Zero yields no digits here:
        // without a precision it becomes "0" below, with precision 3 it is filled to "000", and
        // with precision 0 it prints nothing.
        for (; value != 0; value /= base)
            number.insert(number.begin(), digits[value % base]);
        if (field.precision < 0 && number.empty())
            number = u"0";
        if (field.precision > 0 && number.size() < static_cast<std::size_t>(field.precision))
            number.insert(0, static_cast<std::size_t>(field.precision) - number.size(), u'0');
        const std::size_t length = prefix.size() + number.size();
        // Zero padding goes between prefix and digits and counts the prefix: -42 under "%05d" has
        // length 3, gets two zeros and prints "-0042". Left alignment or a precision switches it
        // off, leaving padded() to fill with spaces.
        if (field.zero && !field.left && field.precision < 0 &&
            length < static_cast<std::size_t>(field.width))
            number.insert(0, static_cast<std::size_t>(field.width) - length, u'0');
        padded(field, std::u16string(prefix) + number);
    }

    void character(const Conversion& field) {
        // A WCHAR is promoted to int when passed through "...", so int is the type to read.
        const WCHAR c = static_cast<WCHAR>(va_arg(m_args, int));
        padded(field, std::u16string_view(&c, 1));
    }

    // Strings are UTF-16 unless the size is 'h', which takes UTF-8 and converts it. The argument
    // must be null-terminated even with a precision, because the whole string is read before it is
    // cut.
    void text(const Conversion& field) {
        std::u16string value;
        if (field.size == Size::half) {
            const char* narrow = va_arg(m_args, const char*);
            value = narrow ? win_text::utf8_to_utf16(narrow) : u"(null)";
        } else {
            const WCHAR* wide = va_arg(m_args, const WCHAR*);
            value = wide ? wide : u"(null)";
        }
        // Precision counts UTF-16 units after conversion, not bytes of the narrow source.
        if (field.precision >= 0 && value.size() > static_cast<std::size_t>(field.precision))
            value.resize(static_cast<std::size_t>(field.precision));
        padded(field, value);
    }

    // Fills up to the width with spaces and never cuts a longer value. A number already filled
    // with zeros has reached the width, so nothing is added.
    void padded(const Conversion& field, std::u16string_view value) {
        const std::size_t width = static_cast<std::size_t>(field.width);
        const std::size_t fill = value.size() < width ? width - value.size() : 0;
        if (!field.left)
            m_out.append(fill, u' ');
        m_out.append(value);
        if (field.left)
            m_out.append(fill, u' ');
    }

    std::u16string_view m_format;
    va_list& m_args;
    std::size_t m_at = 0;
    std::u16string m_out;
};

} // namespace

std::u16string Platform_Format_Wide(LPCWSTR format, va_list args) {
    if (!format)
        return {};
    // Where va_list is an array type, the parameter has decayed to a pointer and could not bind to
    // the formatter's va_list reference; a local copy can. It also leaves the caller's list where
    // it was.
    va_list copy;
    va_copy(copy, args);
    std::u16string text = Wide_Formatter(format, copy).run();
    va_end(copy);
    return text;
}

// Returns the length without terminator, or -1 when the text does not fit. For "abcd", count 3
// stores "abc" and returns -1, count 4 stores all four characters and returns 4, and neither adds
// a terminator; count 5 does. A null buffer is accepted with count 0.
int _vsnwprintf(LPWSTR buffer, std::size_t count, LPCWSTR format, va_list args) {
    if (!format || (!buffer && count))
        return -1;
    const std::u16string text = Platform_Format_Wide(format, args);
    const std::size_t stored = text.size() < count ? text.size() : count;
    if (stored)
        text.copy(buffer, stored);
    if (text.size() > count)
        return -1;
    if (text.size() < count)
        buffer[text.size()] = u'\0';
    return static_cast<int>(text.size());
}

int _snwprintf(LPWSTR buffer, std::size_t count, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int n = _vsnwprintf(buffer, count, format, args);
    va_end(args);
    return n;
}
