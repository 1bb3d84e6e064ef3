/*
 * Keeps a table of action routines by index, where an index outside the table is refused on
 * setting and yields an empty entry on reading.
 */
#include <heidi/renderer.h>

namespace {

bool in_table(int index) {
    return index >= 0 && index < HT_Action_Count;
}

} // namespace

bool HT_Renderer_Data::set_action(int index, HT_Plotter_Device_Data* owner,
                                  HT_Action_Routine routine, void* data) {
    if (!in_table(index))
        return false;
    HT_Action_Entry& entry = m_actions[static_cast<std::size_t>(index)];
    // A null routine only switches the entry off; its owner, routine and data stay as they were.
    if (!routine) {
        entry.enabled = false;
        return true;
    }
    entry = HT_Action_Entry{owner, routine, data, true};
    return true;
}

HT_Action_Entry HT_Renderer_Data::get_action(int index) const {
    return in_table(index) ? m_actions[static_cast<std::size_t>(index)] : HT_Action_Entry{};
}
