/*
 * Ties together the parts that make up a plotter: meta capabilities, capabilities, configuration,
 * shoebox and error handler. The first three are set through host_adopt_part and the shoebox
 * through host_copy_part, while the error handler comes in through the constructor. Bidi parts and
 * a validator are not offered, and the user interface hooks answer false. HT_Std_Plotter_IO reads
 * the configuration and the shoebox from here when it is bound.
 */
#include <heidi/plotter_definition.h>

#include "host_operation.h"

HT_Plotter_Definition::~HT_Plotter_Definition() = default;

// The handler is taken by value and moved into the member, which spares a second copy of the smart
// pointer.
HT_Std_Plotter_Definition::HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler> handler)
    : m_error_handler(std::move(handler)) {}

HT_Std_Plotter_Definition::HT_Std_Plotter_Definition(const HT_Std_Plotter_Definition& other) =
    default;

HT_Std_Plotter_Definition::~HT_Std_Plotter_Definition() = default;

HT_Smart_Pointer<HT_Meta_Capabilities> HT_Std_Plotter_Definition::get_meta_capabilities() const {
    return m_meta.handle();
}

HT_Smart_Pointer<HT_Plotter_Capabilities>
HT_Std_Plotter_Definition::get_plotter_capabilities() const {
    return m_capabilities.handle();
}

// A default-constructed pointer tells the caller that there is no such part. The bidi
// configuration and the validator below answer in the same way, so callers must test the result
// before using it.
HT_Smart_Pointer<HT_Bidi_Capabilities> HT_Std_Plotter_Definition::get_bidi_capabilities() const {
    return HT_Smart_Pointer<HT_Bidi_Capabilities>();
}

HT_Smart_Pointer<HT_Plotter_Configuration>
HT_Std_Plotter_Definition::get_plotter_configuration() const {
    return m_configuration.handle();
}

HT_Smart_Pointer<HT_Bidi_Configuration> HT_Std_Plotter_Definition::get_bidi_configuration() const {
    return HT_Smart_Pointer<HT_Bidi_Configuration>();
}

HT_Smart_Pointer<HT_Plotter_Validator> HT_Std_Plotter_Definition::get_plotter_validator() const {
    return HT_Smart_Pointer<HT_Plotter_Validator>();
}

// Returns the stored smart pointer directly, without the handle() step that the part getters use.
HT_Smart_Pointer<HT_Plotter_Class_Factory> HT_Std_Plotter_Definition::get_class_factory() const {
    return m_cf;
}

HT_Smart_Pointer<HT_Shoebox> HT_Std_Plotter_Definition::get_shoebox() const {
    return m_shoebox.handle();
}

HT_Smart_Pointer<HT_Error_Handler> HT_Std_Plotter_Definition::get_error_handler() const {
    return m_error_handler;
}

// Takes a pointer to non-const, unlike set_shoebox: the caller's own object goes to
// host_adopt_part, not a copy made here. The two setters below do the same.
void HT_Std_Plotter_Definition::set_meta_capabilities(HT_Meta_Capabilities* meta) {
    host_adopt_part(__func__, m_meta, meta);
}

void HT_Std_Plotter_Definition::set_plotter_capabilities(HT_Plotter_Capabilities* capabilities) {
    host_adopt_part(__func__, m_capabilities, capabilities);
}

void HT_Std_Plotter_Definition::set_plotter_configuration(HT_Plotter_Configuration* configuration) {
    host_adopt_part(__func__, m_configuration, configuration);
}

void HT_Std_Plotter_Definition::set_shoebox(const HT_Shoebox* shoebox) {
    host_copy_part(__func__, m_shoebox, shoebox);
}

// The window is ignored and no dialog opens. The configuration and long plot hooks below answer
// false in the same way, so the availability queries agree with the calls they announce.
bool HT_Std_Plotter_Definition::DevmodeConfigure(HWND) {
    return false;
}

bool HT_Std_Plotter_Definition::Custom_Config_UI_Available() {
    return false;
}

bool HT_Std_Plotter_Definition::CustomConfigure(HWND) {
    return false;
}

bool HT_Std_Plotter_Definition::Longplot_UI_Available() {
    return false;
}

bool HT_Std_Plotter_Definition::LongplotUI(HWND) {
    return false;
}

bool HT_Std_Plotter_Definition::get_driver_hints_helpfile(HT_String& file, HT_String& topic) {
    // Both strings are reset through a null copy, so a caller that ignores the false result does
    // not go on with old text.
    file.copy(nullptr);
    topic.copy(nullptr);
    return false;
}

bool HT_Std_Plotter_Definition::get_true_device_colors(HT_Smart_Pointer<HT_Palette>) const {
    return false;
}

// Null means the copy was refused. A successful clone is built by the memberwise copy constructor
// and therefore also carries the error handler.
HT_Plotter_Definition* HT_Std_Plotter_Definition::clone() const {
    if (host_copy_fails(__func__))
        return nullptr;
    return new HT_Std_Plotter_Definition(*this);
}
