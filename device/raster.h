// The device object the host renders a plot into. It owns its own plotter definition (built from
// the one the host hands it), its page image and its plotter I/O, and carries the printer-specific
// settings of the plot configuration in plain members that the print path reads.
#pragma once

#include <heidi/device_data.h>
#include <heidi/palette.h>
#include <heidi/plot_status.h>
#include <heidi/plotter_io.h>
#include <heidi/smart_pointer.h>
#include <windows.h>

#include "draw/image_conversion.h"
#include "draw/raster_buffer.h"
#include "module_state.h"

struct Job_Settings;
struct Color_Adjust_Settings;
struct Job_Identity;
struct Module_Paths;
struct Page_Settings;

// One tuning setting in both print modes: speed is used at 300 dots per inch, quality otherwise.
struct Tuning_Pair {
    LONG speed = 0;
    LONG quality = 0;
};

// The tuning values of the print mode of the current resolution.
struct Selected_Tuning {
    LONG gamma_mode = 0;
    LONG both_side_process = 0;
    LONG vacuum_index = 0;
    LONG feed_offset = 0;
    LONG paper_thick = 0;
    LONG ink_density = 0;
    LONG ink_density2 = 0;
    LONG platen_gap_mode = 0;
    LONG roll_tension_mode = 0;
    LONG page_drying_time = 0;
};

// Three bytes red, green, blue, as the colour substitution compares and writes them.
using RGB_Bytes = BYTE[3];

class RASTER_Driver : public HT_Plotter_Device_Data {
public:
    RASTER_Driver();
    ~RASTER_Driver() override;

    int get_device_features() const override;
    HT_Renderer_Options& get_renderer_options() override;
    HT_Renderer_Options& get_desired_renderer_options() override;
    HT_Option_Table& get_device_options() override;
    int establish_configuration() override;
    void begin_picture(HT_Document_Info* document) override;
    void end_picture() override;
    void update(const HT_Int_Rectangle& updated) override;
    void flush() override;
    void set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition> source) override;
    void set_error_handler(HT_Smart_Pointer<HT_Error_Handler> handler) override;
    HT_Plotter_Definition* get_plotter_definition() override;

    // The driver's own slots, after the host's.
    virtual void spd_initialize_palette();
    // Every drawing action starts with both, so they are final and inline: the action calls
    // neither through the table.
    virtual int is_cancelled() final {
        return m_plot_status && m_plot_status->query(HT_Plot_Status::Query_Cancelled) != 0 ? 1 : 0;
    }
    virtual void set_current_device(RASTER_Driver* device) final { Current_Device = device; }
    // 0 when every byte went out (or an earlier write of the picture already failed), 1 for the
    // write that came out short.
    virtual int write_to_plotter(const void* data, DWORD count);
    // The plot configuration's media and colour in the printer's terms, read before a picture.
    virtual void read_color_output();
    virtual void read_paper_source();
    virtual void read_media_size();
    virtual void read_copies();
    // The records for the render module. The job settings leave the two record addresses that
    // end_picture sets as they were.
    virtual void fill_job_settings(Job_Settings* record);
    // Width and length in millimetres; the resolution flag is not used.
    virtual void fill_paper_geometry(LONG resolution_flag, float width, float length,
                                     LONG size_flag, Job_Settings* record);
    virtual void fill_color_adjust(Color_Adjust_Settings* record);
    // Converts an 8-bit text of the system's code page into Utf8_Buffer; the bytes produced,
    // terminator included.
    virtual LONG to_utf8(const char* text);
    // Cuts a UTF-8 text of `length` bytes to at most `limit` bytes, dropping a character that
    // would reach beyond.
    virtual void truncate_utf8(char* text, LONG length, LONG limit);
    virtual void fill_job_identity(Job_Identity* record);
    virtual void fill_module_paths(Module_Paths* record);
    virtual void fill_page_settings(Page_Settings* record);

    HT_Smart_Pointer<HT_Plotter_IO> m_plotter_io;
    HT_Plot_Status* m_plot_status = nullptr; // the shoebox's, not owned
    HT_Document_Info m_document_info;
    LONG m_image_stamp = 1;
    BYTE m_scaled_media = 0;
    LONG m_resolution = 0;
    DWORD m_back_color = 0; // 0x00BBGGRR with 0xFF in the top byte
    LONG m_image_parameters[3] = {3, 3, 3};
    LONG m_color_system = 0;
    HT_Palette m_palette;

    // Printable area in pixels: minimum x, maximum x, minimum y, maximum y.
    float m_printable_area[4] = {};
    LONG m_window_width = 0;  // W
    LONG m_window_height = 0; // H
    LONG m_output_row_width = 0;
    LONG m_output_row_count = 0;
    LONG m_origin_x = 0;
    LONG m_origin_y = 0;

    BYTE m_output_failed = 0;
    LONG m_color_output = 0;
    LONG m_copies = 0;
    LONG m_color_correct_mode = 0;
    LONG m_paper_kind_mk = 0;
    LONG m_paper_kind_pk = 0;
    LONG m_cartrige_opt = 0;
    LONG m_color4_mode = 0;
    LONG m_device_id = 0;
    LONG m_paper_source = 0;
    LONG m_media_size_index = 0;
    LONG m_mode_row = 0;
    Selected_Tuning m_selected_tuning;
    LONG m_paper_source_code = 0;

    Tuning_Pair m_gamma_mode;
    Tuning_Pair m_both_side_process;
    Tuning_Pair m_vacuum_index;
    Tuning_Pair m_feed_offset;
    Tuning_Pair m_paper_thick;
    Tuning_Pair m_ink_density;
    Tuning_Pair m_ink_density2;
    Tuning_Pair m_platen_gap_mode;
    Tuning_Pair m_roll_tension_mode;

    LONG m_paper_kind_mode_mk_color = 0;
    LONG m_paper_kind_mode_mk_mono = 0;
    LONG m_paper_kind_mode_pk_color = 0;
    LONG m_paper_kind_mode_pk_mono = 0;

    Tuning_Pair m_page_drying_time;

    LONG m_change_color = 0;
    LONG m_draw_to_black = 0;
    LONG m_convert_color[3] = {};
    RGB_Bytes m_compare_color[3] = {};
    RGB_Bytes m_swap_color[3] = {};

    // Palette indices of the three compare colours, the three swap colours and black.
    LONG m_compare_index[3] = {};
    LONG m_swap_index[3] = {};
    LONG m_black_index = 0;
    // The conversion of this picture's raster images, from the values above.
    Image_Conversion m_image_conversion;

    LONG m_printer_info_valid = 0;
    BYTE m_printer_info[256] = {};
    // The query reads the plot configuration's model and port from the definition the device
    // holds.
    friend void query_printer_information(RASTER_Driver& device);

    Raster_Buffer m_raster;
};
