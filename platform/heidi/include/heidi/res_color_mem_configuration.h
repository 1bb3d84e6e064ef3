// The resolution / colour / memory entry and the resolution a plot configuration selects, as
// indices into the plotter capabilities' lists.
#pragma once

#include <heidi/cloneable.h>
#include <windows.h>

class HT_Res_Color_Mem_Configuration : public HT_Cloneable<HT_Res_Color_Mem_Configuration> {
public:
    HT_Res_Color_Mem_Configuration() : HT_Cloneable("HT_Res_Color_Mem_Configuration") {}

    LONG get_selected_entry() const { return m_entry; }
    LONG get_selected_resolution() const { return m_resolution; }
    void set_selected_entry(LONG index) { m_entry = index; }
    void set_selected_resolution(LONG index) { m_resolution = index; }

private:
    LONG m_entry = 0;
    LONG m_resolution = 0;
};
