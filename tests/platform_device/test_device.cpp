/*
 * Keeps its own clone of the definition and logs the host's calls by name, so a test can compare
 * their order.
 */
#include "test_device.h"

#include <heidi/plotter_definition.h>

Test_Device::~Test_Device() {
    delete m_plotter_definition;
}

void Test_Device::set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition> definition) {
    delete m_plotter_definition;
    // The clone belongs to this device until the next call or the destructor deletes it; an empty
    // handle leaves none.
    m_plotter_definition = definition ? definition->clone() : nullptr;
}

int Test_Device::establish_configuration() {
    calls.push_back("establish_configuration");
    window_at_establish = get_current_renderer_options().get_window_size();
    return establish_result;
}

void Test_Device::begin_picture(HT_Document_Info* document) {
    calls.push_back("begin_picture");
    begun = document;
}

void Test_Device::end_picture() {
    calls.push_back("end_picture");
}

void Test_Device::update(const HT_Int_Rectangle& area) {
    calls.push_back("update");
    updated = area;
}
