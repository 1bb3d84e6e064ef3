/*
 * Splits a Windows path into its parts and joins parts back into a path, on UTF-16 strings. Both
 * directions take backslash and slash as separators and read a null input as empty text. Splitting
 * works on views into the caller's path, and text is copied when a part goes to its output buffer,
 * cut to the size the Windows headers give that part. Joining sends its characters through a
 * bounded builder that writes the terminator when it goes out of scope.
 */
#include <windows.h>

#include <string_view>

namespace {

bool is_separator(WCHAR c) {
    return c == u'\\' || c == u'/';
}

// Copies as much of the part as fits with its terminator.
void copy_part(LPWSTR out, std::u16string_view part, std::size_t size) {
    // A null output means the caller does not want this part. The size must be at least 1, since
    // size - 1 is the room left for text.
    if (!out)
        return;
    const std::size_t n = part.size() < size ? part.size() : size - 1;
    part.copy(out, n);
    out[n] = u'\0';
}

class Path_Builder {
public:
    explicit Path_Builder(LPWSTR out) : m_out(out) {}
    // The terminator is written here, so the path is unterminated until the builder is destroyed.
    // Since add() stops at MAX_PATH - 1 characters, this index stays inside a buffer of MAX_PATH;
    // longer text is cut without an error.
    ~Path_Builder() { m_out[m_length] = u'\0'; }
    Path_Builder(const Path_Builder&) = delete;
    Path_Builder& operator=(const Path_Builder&) = delete;

    void add(WCHAR c) {
        if (m_length < MAX_PATH - 1)
            m_out[m_length++] = c;
    }
    void add(std::u16string_view text) {
        for (WCHAR c : text)
            add(c);
    }
    WCHAR last() const { return m_length ? m_out[m_length - 1] : u'\0'; }

private:
    LPWSTR m_out;
    std::size_t m_length = 0;
};

std::u16string_view text_of(LPCWSTR part) {
    return part ? std::u16string_view(part) : u"";
}

} // namespace

void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext) {
    const std::u16string_view whole = text_of(path);
    std::size_t name_start = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (is_separator(whole[i]))
            name_start = i + 1;
    }
    const std::u16string_view name = whole.substr(name_start);
    // The dot is sought in the name alone, so "a.b/c" has no extension. "b.tar.gz" splits at the
    // last dot into "b.tar" and ".gz"; without a dot, npos makes the substr below take the whole
    // name.
    const std::size_t dot = name.rfind(u'.');
    // The drive output is always empty: a prefix such as "C:" stays at the front of the directory
    // part.
    copy_part(drive, u"", _MAX_DRIVE);
    copy_part(dir, whole.substr(0, name_start), _MAX_DIR);
    copy_part(fname, name.substr(0, dot), _MAX_FNAME);
    copy_part(ext, dot == std::u16string_view::npos ? u"" : name.substr(dot), _MAX_EXT);
}

void _wmakepath(LPWSTR path, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext) {
    if (!path)
        return;
    Path_Builder out(path);
    // Just the first character of the drive counts, so "C" and "C:" give the same result. With
    // directory "a", name "b" and extension "txt" the path becomes "C:a\b.txt".
    if (drive && *drive) {
        out.add(drive[0]);
        out.add(u':');
    }
    const std::u16string_view directory = text_of(dir);
    if (!directory.empty()) {
        out.add(directory);
        if (!is_separator(directory.back()))
            out.add(u'\\');
    }
    out.add(text_of(fname));
    const std::u16string_view extension = text_of(ext);
    if (!extension.empty()) {
        if (extension.front() != u'.')
            out.add(u'.');
        out.add(extension);
    }
}
