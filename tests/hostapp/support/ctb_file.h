// Colour-dependent plot style tables in the CAD programs' binary form, written by the tests from
// the layout the reader takes: the header line, the checksum and the two lengths, then the
// zlib-compressed text of 255 pens and a line weight table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Ctb_Pen {
    // The file's own 32-bit colour: 0xC2RRGGBB, or -1 for the entity's colour.
    std::int32_t color = -1;
    int screen = 100;
    // An index into the line weight table; the table's 0.0 is the entity's own weight.
    int lineweight = 0;
};

// The table's text: pen N of `pens` is colour index N + 1; `weights` in millimetres.
std::string ctb_text(const std::vector<Ctb_Pen>& pens, const std::vector<double>& weights);

// The whole file of a text.
std::string ctb_file(const std::string& text);

// 255 pens of the entity's colour, 100 % and its weight, but those given, by colour index.
std::vector<Ctb_Pen> object_pens();

// The CAD programs' first line weights (millimetres), the first of them the entity's own.
std::vector<double> standard_weights();
