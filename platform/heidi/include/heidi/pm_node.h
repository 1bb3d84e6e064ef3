// The tree that the property manager reads from a property file. Every node remembers where it
// stands in the file, so that readers built on the property manager (the caps loader) can name
// the line and column of a value they cannot use.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

enum PM_Node_Type : int {
    // A braced node that holds only braced nodes (or nothing).
    PM_Folder = 1,
    // A braced node that holds at least one value.
    PM_Record = 2,
    // A plain value: "name = value".
    PM_Value = 3,
};

struct PM_Position {
    int line = 0;   // from 1
    int column = 0; // from 1, in characters (code points), not bytes
};

struct PM_Node {
    std::u16string name;
    PM_Node_Type type = PM_Folder;
    std::u16string value;          // value nodes only
    PM_Position position;          // of the name
    PM_Position value_position;    // value nodes: of the value
    std::vector<PM_Node> children; // in file order; names are unique among siblings

    // Null when there is no child of that name (names are compared exactly).
    const PM_Node* child(std::u16string_view child_name) const;
};

// The deepest nesting of braced nodes a property file may have.
constexpr int PM_Max_Depth = 32;
// The largest property file the property manager reads, in bytes.
constexpr long long PM_Max_File_Size = 1024 * 1024;

// Parses the bytes of a property file into a folder node without a name. `file_label` names the
// file in error reports. Malformed text raises HT_Error (PM_Msg_Malformed, location
// "PM_Object::load") whose detail names the file, the line and column and what was expected.
PM_Node PM_Read_Property_Text(std::string_view bytes, std::u16string_view file_label);
