// The renderer's part of a device: the action table through which the renderer draws, one entry
// per action index, and the switch for the host's standard drawing fall-backs.
#pragma once

#include <heidi/renderer_actions.h>

#include <array>

struct HT_Action_Entry {
    HT_Plotter_Device_Data* owner = nullptr;
    HT_Action_Routine routine = nullptr;
    void* data = nullptr;
    bool enabled = false;
};

class HT_Renderer_Data {
public:
    HT_Renderer_Data() = default;
    HT_Renderer_Data(const HT_Renderer_Data&) = delete;
    HT_Renderer_Data& operator=(const HT_Renderer_Data&) = delete;

    // With the standard actions on, the renderer draws an action that has no enabled entry
    // itself; with them off, such an action draws nothing.
    void set_standard_actions(bool on) { m_standard_actions = on; }
    bool get_standard_actions() const { return m_standard_actions; }

    // Writes the four fields of the entry and enables it; a null routine only disables the
    // entry and leaves the rest as it was. False, with the table unchanged, for an index outside
    // 0 .. HT_Action_Count - 1.
    bool set_action(int index, HT_Plotter_Device_Data* owner, HT_Action_Routine routine,
                    void* data);
    // The same, checked against the signature of the action at compile time.
    template <int Index>
    bool set_action(HT_Plotter_Device_Data* owner,
                    typename HT_Action_Signature<Index>::Routine routine, void* data = nullptr) {
        return set_action(Index, owner, reinterpret_cast<HT_Action_Routine>(routine), data);
    }

    // An empty, disabled entry for an index outside the table.
    HT_Action_Entry get_action(int index) const;
    // The routine of an enabled entry in its own signature; null when the entry is disabled.
    template <int Index> typename HT_Action_Signature<Index>::Routine get_routine() const {
        HT_Action_Entry entry = get_action(Index);
        return entry.enabled
                   ? reinterpret_cast<typename HT_Action_Signature<Index>::Routine>(entry.routine)
                   : nullptr;
    }

private:
    std::array<HT_Action_Entry, HT_Action_Count> m_actions{};
    bool m_standard_actions = true;
};
