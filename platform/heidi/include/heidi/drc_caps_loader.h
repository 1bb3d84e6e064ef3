// The standard caps loader: reads a driver's capability file (a property file, see
// platform/heidi/README.md) into the plotter capabilities of its definition.
#pragma once

#include <heidi/caps_loader.h>
#include <heidi/error.h>
#include <heidi/pm_node.h>
#include <heidi/smart_pointer.h>

#include <memory>
#include <string>
#include <string_view>

class PM_DRC_Caps_Loader : public HT_Caps_Loader {
public:
    PM_DRC_Caps_Loader();
    explicit PM_DRC_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler);
    ~PM_DRC_Caps_Loader() override;

    // Reads the capability file of the definition's driver (PM_Capability_File_Of the meta
    // capabilities' driver path) into the definition's plotter capabilities: media sources and
    // sizes, resolution / colour / memory entries, custom capabilities. False, with the
    // capabilities untouched, when the definition has no driver path or no capabilities, or the
    // file is missing, unreadable or malformed; get_last_error then tells why. Nothing is thrown
    // for the file; a failing host setter's report passes through.
    bool Load(HT_Smart_Pointer<HT_Plotter_Definition> definition, Load_Policy policy) override;

    // The report of the last Load that returned false; null after one that succeeded.
    const HT_Error* get_last_error() const { return m_last_error.get(); }
    HT_Smart_Pointer<HT_Error_Handler> get_error_handler() const { return m_error_handler; }

private:
    HT_Smart_Pointer<HT_Error_Handler> m_error_handler;
    std::unique_ptr<HT_Error> m_last_error;
};

// The capability file of a driver: the driver's folder, the host language's folder
// (GetLanguage), the driver's file name without its extension, ".DRC". Both '\' and '/'
// separate folders.
std::u16string PM_Capability_File_Of(std::u16string_view driver_path);

// Reads the capability nodes below `top` (a loaded file's top) into the capabilities. Replace
// gives the capabilities new media, resolution / colour / memory and custom parts; Merge adds
// to the parts they hold. A node that cannot be used raises HT_Error (PM_Msg_Malformed,
// location "PM_DRC_Caps_Loader::Load") naming `file`, its line and column and what was
// expected; the capabilities are then untouched.
void PM_Read_Capabilities(const PM_Node& top, std::u16string_view file,
                          HT_Plotter_Capabilities& capabilities,
                          HT_Caps_Loader::Load_Policy policy);
