/*
 * Maps each drawing unit to its length in millimetres and its short name, and the drawing's unit
 * code to a unit, with fixed switches and no shared state.
 */
#include "dxf/dxf_units.h"

double millimetres_per(Dxf_Units units) {
    switch (units) {
    case Dxf_Units::centimetres:
        return 10;
    case Dxf_Units::metres:
        return 1000;
    case Dxf_Units::inches:
        return Millimetres_Per_Inch;
    case Dxf_Units::feet:
        // Twelve inches of 25.4 make 304.8.
        return 12 * Millimetres_Per_Inch;
    case Dxf_Units::millimetres:
        break;
    }
    // Millimetres leave the switch to end here, which gives the function a return on every path.
    return 1;
}

std::string units_name(Dxf_Units units) {
    switch (units) {
    case Dxf_Units::centimetres:
        return "cm";
    case Dxf_Units::metres:
        return "m";
    case Dxf_Units::inches:
        return "in";
    case Dxf_Units::feet:
        return "ft";
    case Dxf_Units::millimetres:
        break;
    }
    return "mm";
}

std::optional<Dxf_Units> dxf_units_of(int insertion_units) {
    switch (insertion_units) {
    case 1:
        return Dxf_Units::inches;
    case 2:
        return Dxf_Units::feet;
    case 4:
        return Dxf_Units::millimetres;
    case 5:
        return Dxf_Units::centimetres;
    case 6:
        return Dxf_Units::metres;
    // Codes outside the five give no unit instead of a default, so the caller has to choose one.
    default:
        return std::nullopt;
    }
}
