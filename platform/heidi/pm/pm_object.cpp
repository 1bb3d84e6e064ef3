#include <heidi/pm.h>

#include "file_bytes.h"
#include "pm_path.h"

#include <heidi/pm_error.h>

namespace {

// An empty list of names gives top itself.
const PM_Node* find_below(const PM_Node& top, const std::vector<std::u16string_view>& names) {
    const PM_Node* node = &top;
    for (std::u16string_view name : names) {
        node = node->child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

// The top of the file becomes the node that `root` names, below new folders for the names
// before it.
PM_Node mount(PM_Node top, const WCHAR* root, const WCHAR* path) {
    auto names = split_pm_path(root);
    if (!names)
        PM_Raise(PM_Msg_Bad_Request, PM_Load_Location,
                 std::u16string(path) + u": the root given for the file is not a path");
    // Works from the last name outwards: for the root "a\b" the content is named b and put into a
    // new node, which is named a and put into a new unnamed top. With no names the content stays
    // the top.
    for (auto name = names->rbegin(); name != names->rend(); ++name) {
        top.name = std::u16string(*name);
        PM_Node above;
        above.children.push_back(std::move(top));
        top = std::move(above);
    }
    return top;
}

} // namespace

PM_Object::PM_Object(HT_Smart_Pointer<HT_Error_Handler> error_handler)
    : m_error_handler(std::move(error_handler)), m_tree(std::make_shared<PM_Node>()) {}

void PM_Object::load(const WCHAR* path, int file_type, const WCHAR* root) {
    if (!path)
        PM_Raise(PM_Msg_Bad_Request, PM_Load_Location, u"no file was named");
    if (file_type != PM_File_Type_DRC)
        PM_Raise(PM_Msg_Bad_Request, PM_Load_Location,
                 std::u16string(path) + u": the file type is not one the property manager reads");
    PM_Node content = PM_Read_Property_Text(read_file_bytes(path), path);
    // Nothing a reader asks for could be found in it, and the reader would then blame the part
    // it looked for first instead of the file.
    if (content.children.empty())
        PM_Raise(PM_Msg_Malformed, PM_Load_Location,
                 std::u16string(path) + u": the file is empty: it holds no properties");
    m_tree = std::make_shared<PM_Node>(mount(std::move(content), root, path));
}

const PM_Node* PM_Object::find(const WCHAR* path) const {
    auto names = split_pm_path(path);
    return names ? find_below(*m_tree, *names) : nullptr;
}

PM_Iterator* PM_Object::newIterator(const WCHAR* path, int depth) const {
    const PM_Node* start = find(path);
    if (!start || start->type == PM_Value || depth < 1)
        return nullptr;
    // Ownership of the new iterator passes to the caller.
    return new PM_Iterator(m_tree, *start, depth);
}

long PM_Object::getPropertySize(const WCHAR* path) const {
    const PM_Node* node = find(path);
    if (!node || node->type != PM_Value)
        return 0;
    // Counts bytes without a terminator: "abc" gives 6. An empty value gives 0, just like a
    // missing one.
    return static_cast<long>(node->value.size() * sizeof(WCHAR));
}

bool PM_Object::GetProperty(const WCHAR* path, WCHAR* buffer, long size) const {
    const PM_Node* node = find(path);
    if (!node || node->type != PM_Value || !buffer || size < 0)
        return false;
    // size is in bytes. For "abc", 4 bytes fail with the buffer untouched, 6 hold the text without
    // a terminator, and 8 leave room for one.
    std::size_t room = static_cast<std::size_t>(size) / sizeof(WCHAR);
    if (node->value.size() > room)
        return false;
    node->value.copy(buffer, node->value.size());
    if (node->value.size() < room)
        buffer[node->value.size()] = u'\0';
    return true;
}
