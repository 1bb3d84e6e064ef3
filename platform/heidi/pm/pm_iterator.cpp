/*
 * Walks a tree depth first, each node before its children, with a stack of levels in place of
 * recursion. The shared tree pointer keeps the nodes alive that the levels point to.
 */
#include <heidi/pm.h>

PM_Iterator::PM_Iterator(std::shared_ptr<const PM_Node> tree, const PM_Node& start, int depth)
    : m_tree(std::move(tree)), m_levels{{&start, 0, {}}}, m_depth(depth) {}

bool PM_Iterator::nextNode(HT_String& name, int& type) {
    while (!m_levels.empty()) {
        Level& level = m_levels.back();
        if (level.next == level.node->children.size()) {
            m_levels.pop_back();
            continue;
        }
        const PM_Node& node = level.node->children[level.next++];
        std::u16string path = level.prefix + node.name;
        name = HT_String(path);
        type = node.type;
        // Depth 1 gives just the children of the start; depth 2 gives "a" and then "a\b" for a
        // child a that holds b.
        if (node.type != PM_Value && static_cast<int>(m_levels.size()) < m_depth)
            m_levels.push_back({&node, 0, path + u"\\"});
        return true;
    }
    return false;
}
