/*
 * Decodes a byte buffer into a dialog template: the magic, the dialog's own fields, then a counted
 * run of controls. Every read moves one shared cursor, so the calls must follow the order of the
 * stored fields. A failure is remembered rather than reported at once, which lets the callers read
 * on and test for it at the end.
 */
#include "dialog_template_reader.h"

#include <win/resource_format.h>

#include <cstdint>

namespace {

class Template_Reader {
public:
    Template_Reader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}

    bool failed() const { return m_failed; }

    std::uint32_t u32() {
        // The cursor never passes m_size, so the subtraction cannot wrap. Once failed, further
        // reads return 0 and stay where they are.
        if (m_failed || m_size - m_at < 4) {
            m_failed = true;
            return 0;
        }
        const BYTE* p = m_data + m_at;
        m_at += 4;
        return win_resource::read_u32(p);
    }

    std::uint32_t at_most(std::uint32_t maximum) {
        const std::uint32_t value = u32();
        // An excessive value is still returned; only the flag tells the caller to discard it.
        if (value > maximum)
            m_failed = true;
        return value;
    }

    std::int32_t coordinate() {
        const auto value = static_cast<std::int32_t>(u32());
        if (value < -0x8000 || value > 0x7FFF)
            m_failed = true;
        return value;
    }

    win_dialog::Rect rect() {
        win_dialog::Rect r;
        r.x = coordinate();
        r.y = coordinate();
        r.width = coordinate();
        r.height = coordinate();
        if (r.width < 0 || r.height < 0)
            m_failed = true;
        return r;
    }

    std::u16string text() {
        const std::uint64_t length = u32();
        // Two bytes per character, padded to a multiple of four: length 3 gives (6 + 3) / 4 * 4 =
        // 8. In 64 bits even the largest length does not overflow.
        const std::uint64_t bytes = (length * 2 + 3) / 4 * 4;
        // Checked before the string is allocated, so a length larger than the remaining bytes
        // costs no memory.
        if (m_failed || bytes > m_size - m_at) {
            m_failed = true;
            return {};
        }
        std::u16string text(static_cast<std::size_t>(length), u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(m_data[m_at + 2 * i] | m_data[m_at + 2 * i + 1] << 8);
        m_at += static_cast<std::size_t>(bytes);
        return text;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_failed = false;
};

win_dialog::Control read_control(Template_Reader& in) {
    win_dialog::Control control;
    control.class_name = in.text();
    control.id = in.at_most(0xFFFF);
    control.style = in.u32();
    control.rect = in.rect();
    control.text = in.text();
    control.bitmap_id = in.at_most(0xFFFF);
    return control;
}

} // namespace

std::optional<win_dialog::Template> read_dialog_template(const BYTE* data, std::size_t size) {
    if (!data)
        return std::nullopt;
    Template_Reader in(data, size);
    if (in.u32() != win_dialog::Template_Magic)
        return std::nullopt;
    win_dialog::Template dialog;
    dialog.style = in.u32();
    dialog.rect = in.rect();
    dialog.font_size = in.at_most(0x7FFF);
    dialog.font_face = in.text();
    dialog.caption = in.text();
    const std::uint32_t count = in.u32();
    // The flag also ends the loop, so a huge count stops at the first control that cannot be read.
    for (std::uint32_t i = 0; i < count && !in.failed(); ++i)
        dialog.controls.push_back(read_control(in));
    if (in.failed())
        return std::nullopt;
    return dialog;
}
