// Checked access to a version block (win/version_block.h).
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

class Version_Block_View {
public:
    // Nothing unless every count, offset and text of the block lies inside `available` bytes
    // and inside the size the block states.
    static std::optional<Version_Block_View> check(const BYTE* block, std::size_t available);

    std::uint32_t size() const { return m_size; }
    std::uint32_t translation_count() const { return m_translation_count; }
    const DWORD* translations() const;
    bool has_translation(DWORD translation) const;
    // The value of that name (compared without regard to case), terminated.
    const WCHAR* value(std::u16string_view name) const;

private:
    Version_Block_View(const BYTE* block, std::uint32_t size, std::uint32_t translations,
                       std::uint32_t values)
        : m_block(block), m_size(size), m_translation_count(translations), m_value_count(values) {}
    bool text_fits(std::uint32_t offset) const;
    std::uint32_t word(std::uint64_t offset) const;
    const WCHAR* text_at(std::uint32_t offset) const;

    const BYTE* m_block;
    std::uint32_t m_size;
    std::uint32_t m_translation_count;
    std::uint32_t m_value_count;
};
