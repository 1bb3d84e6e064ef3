// The host palette: a handle to a shared body of 256 colours (0xAARRGGBB, blue in the low byte),
// a use count per entry, a reference count and a change stamp. Copies share the body; writing
// makes the writer's body private first, so other holders keep what they had.
#pragma once

#include <windows.h>

class HT_Color_Cube;

class HT_Palette {
public:
    static constexpr int Entry_Count = 256;

    // An empty palette: no body until the first write.
    HT_Palette() = default;
    HT_Palette(const HT_Palette& other);
    HT_Palette(HT_Palette&& other) noexcept;
    HT_Palette& operator=(HT_Palette other) noexcept;
    ~HT_Palette();

    bool is_empty() const { return m_body == nullptr; }
    // 0 for an empty palette or an index outside 0 .. 255.
    DWORD get_entry(int index) const;
    long get_use_count(int index) const;
    unsigned long get_change_stamp() const;
    // Holders sharing the body (0 for an empty palette).
    long get_reference_count() const;

    // Stores the colour, counts the entry and gives the body a new change stamp. False (nothing
    // written) for an index outside 0 .. 255.
    bool set_entry(int index, DWORD color);
    // Writes the cube's colours to entries first .. first + count - 1, counting each, under one
    // new change stamp. False, with the palette unchanged, when the cube does not validate or
    // does not fit below entry 256.
    bool install(const HT_Color_Cube& cube);

private:
    struct Body;
    Body* make_private();
    void release();

    Body* m_body = nullptr;
};
