/*
 * Reads a version block in place, without copying it. A view comes out of check, which proves the
 * table bounds and every text offset first, so the lookups afterwards read without testing again.
 * The pointers handed out lead into the caller's block and live no longer than it does.
 */
#include "version_block_view.h"

#include <win/resource_format.h>
#include <win/version_block.h>

using win_resource::read_u32;

std::optional<Version_Block_View> Version_Block_View::check(const BYTE* block,
                                                            std::size_t available) {
    using namespace win_version;
    // The length is tested before the first read, since the header words of a shorter buffer would
    // lie past its end.
    if (!block || available < Header_Size || read_u32(block) != Block_Magic)
        return std::nullopt;
    const std::uint32_t size = read_u32(block + 4);
    const std::uint32_t translations = read_u32(block + 8);
    const std::uint32_t values = read_u32(block + 12);
    // Summed in 64 bits: a count near 2^32 times an entry size would wrap in 32 bits and pass the
    // test below.
    const std::uint64_t tables_end = Header_Size + std::uint64_t{translations} * Translation_Size +
                                     std::uint64_t{values} * Value_Entry_Size;
    if (size > available || size < Header_Size || tables_end > size)
        return std::nullopt;
    Version_Block_View view(block, size, translations, values);
    const std::uint64_t entries = Header_Size + std::uint64_t{translations} * Translation_Size;
    for (std::uint32_t i = 0; i < values; ++i) {
        // An entry is the offset of a name and, 4 bytes on, the offset of its value. Both texts
        // must fit, as value() reads them up to their terminator.
        const std::uint64_t entry = entries + std::uint64_t{i} * Value_Entry_Size;
        if (!view.text_fits(view.word(entry)) || !view.text_fits(view.word(entry + 4)))
            return std::nullopt;
    }
    return view;
}

const DWORD* Version_Block_View::translations() const {
    return reinterpret_cast<const DWORD*>(m_block + win_version::Header_Size);
}

bool Version_Block_View::has_translation(DWORD translation) const {
    for (std::uint32_t i = 0; i < m_translation_count; ++i) {
        if (word(win_version::Header_Size + std::uint64_t{i} * win_version::Translation_Size) ==
            translation)
            return true;
    }
    return false;
}

const WCHAR* Version_Block_View::value(std::u16string_view name) const {
    const std::uint64_t entries = win_version::Header_Size + std::uint64_t{m_translation_count} *
                                                                 win_version::Translation_Size;
    for (std::uint32_t i = 0; i < m_value_count; ++i) {
        const std::uint64_t entry = entries + std::uint64_t{i} * win_version::Value_Entry_Size;
        const WCHAR* entry_name = text_at(word(entry));
        // The length test refuses a name with a zero character inside, of which lstrcmpiW would
        // see just the start. Of several equal names the first wins.
        if (static_cast<std::size_t>(lstrlenW(entry_name)) == name.size() &&
            lstrcmpiW(entry_name, std::u16string(name).c_str()) == 0)
            return text_at(word(entry + 4));
    }
    return nullptr;
}

// A text starts on a character boundary inside the block and ends with a zero character before
// the block does.
bool Version_Block_View::text_fits(std::uint32_t offset) const {
    if (offset % sizeof(WCHAR) || offset >= m_size)
        return false;
    // Steps by whole characters: in a block of 10 bytes a text at 6 is tried at 6 and at 8. One
    // zero byte alone ends nothing.
    for (std::uint64_t at = offset; at + sizeof(WCHAR) <= m_size; at += sizeof(WCHAR)) {
        if (m_block[at] == 0 && m_block[at + 1] == 0)
            return true;
    }
    return false;
}

std::uint32_t Version_Block_View::word(std::uint64_t offset) const {
    return read_u32(m_block + offset);
}

const WCHAR* Version_Block_View::text_at(std::uint32_t offset) const {
    return reinterpret_cast<const WCHAR*>(m_block + offset);
}
