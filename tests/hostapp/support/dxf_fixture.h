// Small DXF drawings written inline in tests: group pairs as "code value code value ...",
// separated by blanks, a '~' in a value standing for a blank.
#pragma once

#include <string>
#include <string_view>

std::string dxf_groups(std::string_view pairs);

// A complete drawing: the layer table's entries (pairs starting "0 LAYER"), the blocks' (pairs
// starting "0 BLOCK" and ending "0 ENDBLK"), the model space's entities; the linetype table's
// entries (pairs starting "0 LTYPE") and the header's variables ("9 $LTSCALE 40 2"); further
// tables (pairs starting "0 TABLE" and ending "0 ENDTAB") and the objects (pairs starting with an
// object's "0 LAYOUT").
std::string dxf_drawing(std::string_view entities, std::string_view blocks = "",
                        std::string_view layers = "", std::string_view linetypes = "",
                        std::string_view header = "", std::string_view tables = "",
                        std::string_view objects = "");
