/*
 * Finds the first child with exactly this name, or null.
 */
#include <heidi/pm_node.h>

const PM_Node* PM_Node::child(std::u16string_view child_name) const {
    for (const PM_Node& node : children)
        if (node.name == child_name)
            return &node;
    return nullptr;
}
