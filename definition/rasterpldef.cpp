/*
 * Builds the description of the printer that the plot configuration system works with, and answers
 * the host's later calls. Construction has a fixed order: class factory, meta capabilities with
 * the family and model from the capability file, plotter capabilities, default configuration,
 * shoebox. The factory must come first because initMetaCaps, create_default_configuration and
 * create_shoebox create their objects through m_cf. A report raised on the way leaves the
 * constructor, so no half-built definition remains. Afterwards the host can open the settings
 * dialog or ask for the help topic and the true device colours.
 */
#include "rasterpldef.h"

#include <afxwin.h>
#include <heidi/hcreg.h>
#include <heidi/pm.h>

#include <memory>
#include <new>

#include "driver_module_info.h"
#include "module/build_identity.h"
#include "module/class_factory.h"
#include "part_creation.h"
#include "rasterplcaps.h"
#include "settings/dlg_custom_settings.h"

namespace {

constexpr const WCHAR* Meta_Location = Rasterpldef_Locations::Init_Meta_Caps;
constexpr int Capability_File_Type = 5;
constexpr int Value_Node = 3;

// For failures while the meta capabilities are formed: the location is that step, and the caller
// picks the message. raise_source instead has a fixed message and gives the source's name as
// location.
[[noreturn]] void raise_meta(int id, const WCHAR* detail) {
    raise_report<HT_Error>(Rasterpldef_Source, id, Meta_Location, detail);
}

[[noreturn]] void raise_source(const WCHAR* detail) {
    raise_report<HT_Error>(Rasterpldef_Source, Msg_Memory_Allocation, Rasterpldef_Source.name,
                           detail);
}

// Gives platform, major and minor version as decimals: platform 2 with version 6.1 becomes
// "2,6,1". The size field has to be set before the call, since GetVersionExW uses it to recognise
// the structure.
std::u16string operating_system_text() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExW(&version);
    HT_String text;
    text.Format(u"%d,%d,%d", static_cast<int>(version.dwPlatformId),
                static_cast<int>(version.dwMajorVersion), static_cast<int>(version.dwMinorVersion));
    return text.text();
}

// The capability file lies in the host language's folder beside the module, named after it.
std::u16string capability_file_path(const WCHAR* module_path) {
    WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME];
    // The directory part keeps its trailing backslash, so the language folder can follow directly.
    // With language "enu", "C:\Drivers\plot.hdi" becomes "C:\Drivers\enu\plot.DRC".
    _wsplitpath(module_path, drive, dir, fname, nullptr);
    return std::u16string(drive) + dir + GetLanguage() + u"\\" + fname + u".DRC";
}

// Opens the file and closes it again without reading. This makes a capability file that cannot be
// opened fail with its own detail text before PM_Object tries to load it.
void require_readable(const std::u16string& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        raise_meta(Msg_Driver_Initialization, u"DRC File");
    CloseHandle(file);
}

// A compound property of the record node: its first part describes the family, its second the
// model.
struct Compound_Property {
    HT_String family_part;
    HT_String model_part;
};

// Reads one property below the given node of \DPIA_directory and splits it in two. A negative
// size, a missing buffer and a text that does not split all raise with the detail "descriptor",
// also when the property asked for is "info".
Compound_Property read_compound_property(const PM_Object& pm, const HT_String& node,
                                         const WCHAR* property) {
    HT_String path;
    path.Format(u"\\DPIA_directory\\%s\\%s", node.c_str(), property);
    const long size = pm.getPropertySize(path);
    if (size < 0)
        raise_meta(Msg_Driver_Initialization, u"descriptor");
    // The size is in bytes and a WCHAR takes two: 20 bytes are 10 characters in a buffer of 11,
    // where element 10 is the terminator set below. A size of 0 gives an empty text, which still
    // goes to the split.
    const long characters = size / 2;
    std::unique_ptr<WCHAR[]> value(new (std::nothrow) WCHAR[characters + 1]);
    if (!value)
        raise_meta(Msg_Driver_Initialization, u"descriptor");
    value[characters] = 0;
    pm.GetProperty(path, value.get(), size);
    Compound_Property parts;
    if (!extract_compound_str_ex(value.get(), parts.family_part, parts.model_part))
        raise_meta(Msg_Driver_Initialization, u"descriptor");
    return parts;
}

void read_records(const HT_Smart_Pointer<HT_Error_Handler>& handler, const std::u16string& path,
                  HT_Family& family, HT_Model& model) {
    PM_Object pm(handler);
    // A report raised by the load gets the meta capabilities step added to its trace on the way
    // out.
    run_setters(Meta_Location, [&] { pm.load(path.c_str(), Capability_File_Type, u"\\"); });

    std::unique_ptr<PM_Iterator> nodes(pm.newIterator(u"\\DPIA_directory", 1));
    if (!nodes)
        raise_source(u"pIter");
    HT_String node;
    int type = 0;
    // Only the first node below the directory is used. It has to be a node with properties of its
    // own, so an empty directory or a plain value in first place raises.
    if (!nodes->nextNode(node, type) || type == Value_Node)
        raise_meta(Msg_Driver_Initialization, u"node_name");

    // Both properties are read and split before anything is set, so a malformed one raises while
    // family and model still lack every record value.
    const Compound_Property descriptor = read_compound_property(pm, node, u"descriptor");
    const Compound_Property info = read_compound_property(pm, node, u"info");
    family.set_descriptor(descriptor.family_part);
    family.set_info(info.family_part);
    model.set_descriptor(descriptor.model_part);
    model.set_info(info.model_part);
}

} // namespace

HT_RASTER_Plotter_Definition::HT_RASTER_Plotter_Definition(
    HT_Smart_Pointer<HT_Error_Handler> handler)
    : HT_Std_Plotter_Definition(handler) {
    HT_Plotter_Class_Factory* factory = new (std::nothrow) HT_RASTER_Plotter_Class_Factory;
    if (!factory)
        raise_source(u"m_cf");
    m_cf = HT_Smart_Pointer<HT_Plotter_Class_Factory>(factory);
    initMetaCaps();
    set_plotter_capabilities(new HT_RASTER_Plotter_Capabilities());
    create_default_configuration();
    create_shoebox();
}

HT_RASTER_Plotter_Definition::~HT_RASTER_Plotter_Definition() = default;

// Fills the meta capabilities, model and family and hands them to the base class. The module path
// is fetched early because the locale and the capability file's path are both derived from it.
void HT_RASTER_Plotter_Definition::initMetaCaps() {
    std::unique_ptr<HT_Meta_Capabilities> meta(m_cf->HD_Create_Meta_Capabilities());
    std::unique_ptr<HT_Model> model(m_cf->HD_Create_Model());
    std::unique_ptr<HT_Family> family(m_cf->HD_Create_Family());
    if (!meta || !model || !family)
        raise_meta(Msg_Memory_Allocation, u"pmeta_pmodel_pfamily");

    meta->set_driver_version(u"1.00");
    meta->set_meta_flags(0);

    HT_String module_path;
    if (!driver_module_path(module_path) || module_path.is_empty())
        raise_meta(Msg_Driver_Initialization, u"driverPathName");
    meta->set_driver_path(module_path);

    HT_String description;
    description.Format(load_driver_string(Msg_Description_Format).c_str(), u"ORVAN");
    meta->set_description(description);

    family->set_family_flags(0);
    model->set_model_flags(0);
    model->set_driver_flags(0);
    // These six texts are set to empty explicitly; the loop walks through pointers to the setters
    // and calls each on the model.
    for (auto setter :
         {&HT_Model::set_manufacturer, &HT_Model::set_model_name, &HT_Model::set_driver_name,
          &HT_Model::set_port_name, &HT_Model::set_location, &HT_Model::set_comment})
        (model.get()->*setter)(u"");
    model->set_operating_system(operating_system_text().c_str());

    HT_String locale;
    if (!driver_locale(module_path, locale))
        raise_meta(Msg_Driver_Initialization, u"driverlocale");
    model->set_driver_locale(locale);

    model->set_output_flags(1);
    model->set_device_flags(0);
    for (LONG value : {3, 4, 7, 8})
        model->add_capability(5, value);

    const std::u16string capability_file = capability_file_path(module_path);
    require_readable(capability_file);
    read_records(get_error_handler(), capability_file, *family, *model);

    // Family and model are attached only once the records have filled them. Their unique_ptrs keep
    // ownership and delete them on return, whereas meta is released to the base class in the last
    // step.
    meta->attach_family(family.get());
    meta->attach_model(model.get());
    set_meta_capabilities(meta.release());
}

// Creates a configuration from three empty names through the factory, so the definition has one
// from the start. A missing factory or configuration raises.
void HT_RASTER_Plotter_Definition::create_default_configuration() {
    if (!m_cf)
        raise_source(u"pCF");
    HT_Plotter_Configuration* configuration = m_cf->HD_Create_Plotter_Configuration(u"", u"", u"");
    if (!configuration)
        raise_source(u"plotter_config");
    set_plotter_configuration(configuration);
}

// The definition keeps its own copy of the shoebox; the two created here are only the pattern.
// A host that cannot create them leaves the definition without a shoebox rather than failing it.
void HT_RASTER_Plotter_Definition::create_shoebox() {
    std::unique_ptr<HT_AutoCAD_Shoebox> autocad(m_cf->HD_Create_AutoCAD_Shoebox());
    std::unique_ptr<HT_Shoebox> shoebox(m_cf->HD_Create_Shoebox());
    if (!autocad || !shoebox)
        return;
    // The definition copies what it is given, so the path must be set and the AutoCAD part
    // attached before set_shoebox. Both patterns are deleted on return.
    autocad->set_path(u"c:\\");
    shoebox->attach_autocad_shoebox(autocad.get());
    set_shoebox(shoebox.get());
}

bool HT_RASTER_Plotter_Definition::Custom_Config_UI_Available() {
    return true;
}

bool HT_RASTER_Plotter_Definition::CustomConfigure(HWND parent) {
    // The host calls in from outside, so MFC must be switched to this module's state before the
    // dialog's resources are looked up.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd parent_window;
    parent_window.Attach(parent);
    HT_Smart_Pointer<HT_Plotter_Definition> self(this);
    INT_PTR result = IDCANCEL;
    {
        CDlgCustomSettings dialog(self, &parent_window);
        result = dialog.DoModal();
        // A CWnd destroys the window still attached to it when it is destructed. Detaching here
        // keeps the host's window alive when parent_window leaves scope.
        parent_window.Detach();
    }
    return result == IDOK;
}

bool HT_RASTER_Plotter_Definition::get_driver_hints_helpfile(HT_String& file, HT_String& topic) {
    file.copy(Build_Help_File);
    topic.copy(u"html/menu01");
    return true;
}

// Follows the configuration's selected entry number into the list of entries in the capabilities.
// A missing link on the way, or a colour system other than 2, returns false with the palette
// unchanged.
bool HT_RASTER_Plotter_Definition::get_true_device_colors(
    HT_Smart_Pointer<HT_Palette> palette) const {
    if (!palette)
        return false;
    HT_Smart_Pointer<HT_Plotter_Capabilities> capabilities = get_plotter_capabilities();
    HT_Smart_Pointer<HT_Plotter_Configuration> configuration = get_plotter_configuration();
    if (!capabilities || !configuration)
        return false;
    HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities> entries =
        capabilities->get_res_color_mem_capabilities();
    HT_Smart_Pointer<HT_Res_Color_Mem_Configuration> selection =
        configuration->get_res_color_mem_configuration();
    if (!entries || !selection)
        return false;
    HT_Smart_Pointer<HT_Res_Color_Mem_Entry> entry =
        entries->get_entry(selection->get_selected_entry());
    if (!entry || entry->get_color_system() != 2)
        return false;
    // The top byte is opacity, so this value is opaque black; the other palette entries stay as
    // they are.
    palette->set_entry(0, 0xFF000000u);
    return true;
}
