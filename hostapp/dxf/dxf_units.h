// What a drawing unit of a DXF drawing is on paper: the units hdiplot plots in, and those the
// drawing's $INSUNITS names.
#pragma once

#include <optional>
#include <string>

enum class Dxf_Units { millimetres, centimetres, metres, inches, feet };

constexpr double Millimetres_Per_Inch = 25.4;

double millimetres_per(Dxf_Units units);
// "mm", "cm", "m", "in", "ft".
std::string units_name(Dxf_Units units);
// $INSUNITS: 1 inches, 2 feet, 4 millimetres, 5 centimetres, 6 metres; none for the others.
std::optional<Dxf_Units> dxf_units_of(int insertion_units);
