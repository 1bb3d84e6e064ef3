/*
 * Sets up a driver that plots one A1 sheet to a given file. The constructor maps a port name to
 * the destination, hands the driver an error handler and a plotter definition naming that port,
 * then has it establish its configuration. begin_picture comes after that, and output_failed
 * searches the reports in the status object shared with the definition.
 */
#include "output_device.h"

#include "source_definition.h"

#include <heidi/port_map.h>
#include <heidi/shoebox.h>

#include <algorithm>

#include "device/module_state.h"

namespace {

constexpr char16_t Port[] = u"LPT_OUTPUT_BENCH";
constexpr LONG White_Paper = 0x00FFFFFF;
constexpr char16_t A1_Roll[] = u"A1_Portrait_Papier_roul._(594.00_x_841.00_mm)";
constexpr HT_Printable_Area A1_Roll_Area{2.96f, 591.06f, 2.96f, 838.03f};

HT_Smart_Pointer<HT_Plotter_Definition> make_definition(const Plot_Sheet& sheet,
                                                        HT_Smart_Pointer<HT_Plot_Status> status) {
    Page_Setup page;
    page.area = A1_Roll_Area;
    page.size_name = A1_Roll;
    page.dpi_x = page.dpi_y = sheet.dots_per_inch;
    page.color_system = sheet.color_system;
    HT_Smart_Pointer<HT_Plotter_Definition> definition =
        make_source(page, {long_item(u"RASTER_RGB_Back_Color", White_Paper)});
    definition->get_plotter_configuration()->get_io_configuration()->set_port_name(Port);
    HT_Shoebox shoebox;
    shoebox.set_plot_status(std::move(status));
    definition->set_shoebox(&shoebox);
    return definition;
}

// The definition points the driver at its own folder; the maker's modules are in the host's.
void use_application_driver_folder() {
    constexpr char folder[] = ORVAN_APP14_DRIVER_FOLDER;
    // sizeof counts the terminating null, so the copied folder name fits with its end.
    static_assert(sizeof folder <= Driver_Directory_Size);
    std::copy(std::begin(folder), std::end(folder), g_driver_directory);
}

} // namespace

Output_Device::Output_Device(const Plot_Sheet& sheet, const std::string& destination)
    : m_status(new HT_Std_Plot_Status) {
    HT_Port_Map::set(Port, "file:" + destination);
    m_driver.set_error_handler(HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler));
    m_driver.set_plotter_definition(make_definition(sheet, m_status));
    // Must follow set_plotter_definition, which would otherwise overwrite this folder with the
    // driver's own.
    use_application_driver_folder();
    m_driver.establish_configuration();
}

Output_Device::~Output_Device() {
    // The port name is the same for each instance, so destroying one unmaps it for another still
    // alive.
    HT_Port_Map::remove(Port);
}

void Output_Device::begin_picture() {
    HT_Document_Info document;
    document.document_name.copy(u"C:\\plans\\A1 plan.dwg");
    m_driver.begin_picture(&document);
}

bool Output_Device::output_failed() const {
    // The cast holds because the constructor creates an HT_Std_Plot_Status.
    const std::vector<int> reports = static_cast<HT_Std_Plot_Status&>(*m_status).get_reports();
    return std::find(reports.begin(), reports.end(), HT_Plot_Status::Report_Output_Failed) !=
           reports.end();
}
