// An entry of the resolution / colour / memory capabilities, and a resolution record.
#pragma once

#include <heidi/cloneable.h>
#include <windows.h>

class HT_Res_Color_Mem_Entry : public HT_Cloneable<HT_Res_Color_Mem_Entry> {
public:
    enum Color_System { Indexed_Color = 0, True_Color = 1, Bitonal = 2 };

    HT_Res_Color_Mem_Entry() : HT_Cloneable("HT_Res_Color_Mem_Entry") {}

    LONG get_color_system() const { return m_color_system; }
    // Bits per pixel; negative for a grey variant of the colour system.
    LONG get_depth() const { return m_depth; }
    // Colours the entry prints (negative counts mark grey variants, as the depth does).
    LONG get_color_count() const { return m_color_count; }
    // Index into the capabilities' resolution records.
    LONG get_resolution_index() const { return m_resolution_index; }

    void set_color_system(LONG system) { m_color_system = system; }
    void set_depth(LONG depth) { m_depth = depth; }
    void set_color_count(LONG count) { m_color_count = count; }
    void set_resolution_index(LONG index) { m_resolution_index = index; }

private:
    LONG m_color_system = Indexed_Color;
    LONG m_depth = 8;
    LONG m_color_count = 256;
    LONG m_resolution_index = 0;
};

// Dots per inch, horizontal and vertical.
class HT_Resolution : public HT_Cloneable<HT_Resolution> {
public:
    HT_Resolution() : HT_Cloneable("HT_Resolution") {}
    HT_Resolution(float x, float y) : HT_Cloneable("HT_Resolution"), m_x(x), m_y(y) {}

    float get_x() const { return m_x; }
    float get_y() const { return m_y; }
    void set(float x, float y) {
        m_x = x;
        m_y = y;
    }

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
};
