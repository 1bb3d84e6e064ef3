// Options of a plotter device that the renderer honours while it decomposes primitives.
#pragma once

class HT_Plotter_Options {
public:
    // Wide dots come out as squares unless the device asks for round ones.
    void set_fat_dots_as_squares(bool squares) { m_fat_dots_as_squares = squares; }
    bool get_fat_dots_as_squares() const { return m_fat_dots_as_squares; }

private:
    bool m_fat_dots_as_squares = true;
};
