/*
 * Writes each blank-separated word on a line of its own and wraps such fragments in the frame of a
 * whole drawing. An empty argument adds no lines, so its section or table is still there but has
 * no entries.
 */
#include "support/dxf_fixture.h"

#include <sstream>

std::string dxf_groups(std::string_view pairs) {
    std::istringstream words{std::string(pairs)};
    std::string text, word;
    while (words >> word) {
        // The '~' is replaced only after the split, so the blank stays inside one line: "1 A~B"
        // gives the lines "1" and "A B".
        for (char& c : word)
            if (c == '~')
                c = ' ';
        text += word + "\n";
    }
    return text;
}

std::string dxf_drawing(std::string_view entities, std::string_view blocks, std::string_view layers,
                        std::string_view linetypes, std::string_view header,
                        std::string_view tables, std::string_view objects) {
    return dxf_groups("0 SECTION 2 HEADER") + dxf_groups(header) +
           dxf_groups("0 ENDSEC 0 SECTION 2 TABLES 0 TABLE 2 LTYPE") + dxf_groups(linetypes) +
           dxf_groups("0 ENDTAB 0 TABLE 2 LAYER") + dxf_groups(layers) + dxf_groups("0 ENDTAB") +
           dxf_groups(tables) + dxf_groups("0 ENDSEC 0 SECTION 2 BLOCKS") + dxf_groups(blocks) +
           dxf_groups("0 ENDSEC 0 SECTION 2 ENTITIES") + dxf_groups(entities) +
           dxf_groups("0 ENDSEC 0 SECTION 2 OBJECTS") + dxf_groups(objects) +
           dxf_groups("0 ENDSEC 0 EOF");
}
