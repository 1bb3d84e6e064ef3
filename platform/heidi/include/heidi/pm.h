// The host's property manager: loads a property file (a driver's capability file) into a tree of
// named nodes and answers queries on it. A path names a node from the top, the names separated
// by '\': "\DPIA_directory\ORVAN_LW80R62K\descriptor". The file format is described in
// platform/heidi/README.md. Texts are UTF-8 in the file and UTF-16 here.
#pragma once

#include <heidi/error.h>
#include <heidi/pm_node.h>
#include <heidi/smart_pointer.h>
#include <heidi/string.h>
#include <memory>
#include <vector>

// The file type of capability (DRC) files, the one type this property manager reads.
constexpr int PM_File_Type_DRC = 5;

class PM_Iterator {
public:
    // Walks the nodes below `start`, `depth` levels deep, each node before the nodes it holds,
    // in file order. The iterator keeps the tree it walks alive.
    PM_Iterator(std::shared_ptr<const PM_Node> tree, const PM_Node& start, int depth);

    // The next node: its name (below the first level its path from the start, "a\b") and its
    // type (a PM_Node_Type); false at the end.
    bool nextNode(HT_String& name, int& type);

private:
    struct Level {
        const PM_Node* node;
        std::size_t next;
        std::u16string prefix;
    };

    std::shared_ptr<const PM_Node> m_tree;
    std::vector<Level> m_levels;
    int m_depth;
};

class PM_Object {
public:
    explicit PM_Object(HT_Smart_Pointer<HT_Error_Handler> error_handler);

    // Reads the property file `path` of type `file_type` and puts its nodes under the folder
    // `root` ("\" for the top), replacing what was loaded before. A file that cannot be read, a
    // malformed one and an unknown file type raise HT_Error (pm_error.h); the tree then stays as
    // it was.
    void load(const WCHAR* path, int file_type, const WCHAR* root);

    // An iterator over the nodes below the braced node `path`, `depth` (>= 1) levels deep; the
    // caller deletes it. Null when `path` names no braced node or `depth` is below 1.
    PM_Iterator* newIterator(const WCHAR* path, int depth) const;

    // Size in bytes of the value `path` in UTF-16 (two per character, no terminator); 0 when
    // `path` names no value.
    long getPropertySize(const WCHAR* path) const;
    // Copies the value `path` into `buffer` of `size` bytes, adding a terminator when there is
    // room for one. False, with the buffer untouched, when `path` names no value or the value
    // does not fit.
    bool GetProperty(const WCHAR* path, WCHAR* buffer, long size) const;

    // The node `path` names, or null; valid until the next load or the end of the object.
    const PM_Node* find(const WCHAR* path) const;

    HT_Smart_Pointer<HT_Error_Handler> get_error_handler() const { return m_error_handler; }

private:
    HT_Smart_Pointer<HT_Error_Handler> m_error_handler;
    std::shared_ptr<const PM_Node> m_tree;
};

// Splits a compound text "first|second" at its '|' into its two parts. False, with the parts
// untouched, when the text holds no '|' or more than one, or when either part is empty.
bool extract_compound_str_ex(const WCHAR* compound, HT_String& first, HT_String& second);
