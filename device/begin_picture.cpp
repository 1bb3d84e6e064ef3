#include <heidi/plotter_definition.h>
#include <heidi/shoebox.h>

#include <cstdint>
#include <cstring>

#include "color_substitution.h"
#include "configured_media.h"
#include "draw/image_conversion.h"
#include "draw/image_stamp.h"
#include "module/error_report.h"
#include "module/language_texts.h"
#include "module_state.h"
#include "raster.h"
#include "render_module.h"
#include "selected_entry.h"

namespace {

constexpr int Job_Document_Name_Limit = 96;
constexpr char Drawing_Extension[] = ".dwg";

// The render module wants the drawing's file name, as the CAD program names drawings.
void form_job_document_name(RASTER_Driver& device, const HT_String& document) {
    WCHAR file_name[_MAX_FNAME] = {};
    _wsplitpath(document.c_str(), nullptr, nullptr, file_name, nullptr);

    char name[_MAX_FNAME + sizeof Drawing_Extension] = {};
    WideCharToMultiByte(1252, 0, file_name, -1, name, _MAX_FNAME, nullptr, nullptr);
    std::strcat(name, Drawing_Extension);
    name[Job_Document_Name_Limit] = 0;

    device.to_utf8(name);
    device.truncate_utf8(Utf8_Buffer, static_cast<LONG>(std::strlen(Utf8_Buffer)),
                         Job_Document_Name_Limit);
    std::strncpy(Job_Document_Name, Utf8_Buffer, Job_Document_Name_Limit);
    Job_Document_Name[Job_Document_Name_Limit] = 0;
}

// The page image's own colours: the device palette, opaque, red in the low byte.
void page_image_colours(const HT_Palette& palette, std::uint32_t* colours) {
    for (int i = 0; i < HT_Palette::Entry_Count; ++i) {
        const DWORD colour = palette.get_entry(i);
        colours[i] =
            0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }
}

[[noreturn]] void raise_page_image_failure(RASTER_Driver& device, UINT text) {
    device.m_raster.release();
    raise_report_with_text<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization,
                                            Raster_Locations::Begin_Picture, text);
}

// The module is only looked for here; the page is printed with it by end_picture.
void check_render_module() {
    WCHAR path[MAX_PATH + 16];
    render_module_path(g_driver_directory, path, MAX_PATH + 16);
    if (HMODULE module = LoadLibraryW(path)) {
        FreeLibrary(module);
        return;
    }
    WCHAR text[MAX_PATH + 128];
    _snwprintf(text, MAX_PATH + 128, Build_Texts.module_missing_text, Render_Module_File);
    text[MAX_PATH + 127] = 0;
    MessageBoxW(nullptr, text, Build_Texts.module_missing_caption, MB_OK | MB_ICONERROR);
    raise_report<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization,
                                  Raster_Locations::Begin_Picture, u"");
}

// The page image in the pixel format of the colour system, (W + 1) x (H + 1) pixels. A negative
// depth of the selected resolution entry asks for grey output.
void create_page_image(RASTER_Driver& device, bool negative_depth) {
    Greyscale_Output = false;
    Grey_Band_Table = false;
    std::uint32_t colours[HT_Palette::Entry_Count] = {};
    switch (device.m_color_system) {
    case HT_Res_Color_Mem_Entry::True_Color:
        device.m_image_parameters[0] = Raster_Buffer::Kind_32_Bit;
        device.m_image_parameters[1] = 3;
        Greyscale_Output = negative_depth;
        break;
    case HT_Res_Color_Mem_Entry::Bitonal:
        device.m_image_parameters[0] = Raster_Buffer::Kind_1_Bit;
        device.m_image_parameters[1] = 3;
        break;
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        build_band_color_table(device, negative_depth);
        Grey_Band_Table = negative_depth;
        page_image_colours(device.m_palette, colours);
        break;
    default:
        raise_report_with_text<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization,
                                                Raster_Locations::Draw_Dci_Dot,
                                                Msg_Invalid_Color_System);
    }

    advance_image_stamp(device);

    const int width = device.m_window_width + 1;
    const int height = device.m_window_height + 1;
    if (device.m_color_system == HT_Res_Color_Mem_Entry::Indexed_Color)
        device.m_raster.create_indexed_image(width, height, colours);
    else
        device.m_raster.create_image(width, height, device.m_image_parameters[0],
                                     device.m_image_parameters[1]);
    if (!device.m_raster.image())
        raise_page_image_failure(device, Msg_Main_Image_Creation);
    if (!device.m_raster.image()->isValid())
        raise_page_image_failure(device, Msg_Image_Invalid);
    if (!device.m_raster.context())
        raise_page_image_failure(device, Msg_Write_Context);
}

// A size that the paper tables of the device variant do not hold would reach the render module
// with the geometry of another paper (the entry matched before, A4 in a new device), and the
// page would be refused only once it is drawn. It is refused before anything is sent.
void refuse_unlisted_media_size(RASTER_Driver& device, const HT_Plotter_Definition* definition) {
    const auto media = configured_media(definition, Raster_Locations::Begin_Picture);
    const Configured_Source source = configured_source(media->get_source_name().text());
    if (listed_media_size(device.m_device_id, source.source, media->get_size_name().text()))
        return;
    device.m_raster.release();
    raise_report<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization, Raster_Source.name,
                                  u"m_media_size_index");
}

} // namespace

void RASTER_Driver::begin_picture(HT_Document_Info* document) {
    const HT_Smart_Pointer<HT_Shoebox> shoebox =
        m_plotter_definition ? m_plotter_definition->get_shoebox() : HT_Smart_Pointer<HT_Shoebox>();
    m_plot_status = shoebox ? shoebox->get_plot_status() : nullptr;
    Current_Device = nullptr;
    if (document)
        m_document_info = *document;
    form_job_document_name(*this, m_document_info.document_name);
    const Selected_Entry selected = selected_entry(m_plotter_definition);
    reset_conversion_indices(*this);
    create_page_image(*this, selected.entry && selected.entry->get_depth() < 0);
    check_render_module();
    refuse_unlisted_media_size(*this, m_plotter_definition);

    m_output_failed = 0;
    if (m_plotter_io)
        m_plotter_io->open(m_document_info);
    read_paper_source();
    read_media_size();
    read_color_output();
    read_copies();
    if (m_color_output) {
        m_paper_kind_mk = m_paper_kind_mode_mk_color;
        m_paper_kind_pk = m_paper_kind_mode_pk_color;
    } else {
        m_paper_kind_mk = m_paper_kind_mode_mk_mono;
        m_paper_kind_pk = m_paper_kind_mode_pk_mono;
    }
    if (m_color_system == HT_Res_Color_Mem_Entry::Indexed_Color)
        find_conversion_indices(*this);
    m_image_conversion = image_conversion_of(*this);
}
