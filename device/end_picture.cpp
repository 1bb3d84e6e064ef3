#include <atil/storage_error.h>
#include <heidi/plotter_definition.h>
#include <heidi/shoebox.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "copy_spool.h"
#include "draw/band_row_converter.h"
#include "draw/raster_buffer.h"
#include "module/error_report.h"
#include "module_state.h"
#include "raster.h"
#include "render_module.h"
#include "render_records.h"
#include "spool_status.h"

namespace {

constexpr LONG Band_Rows = 64;
// Bytes per output pixel: red, green, blue, 0.
constexpr LONG Output_Pixel_Bytes = 4;

int colour_depth(LONG color_system) {
    switch (color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        return 8;
    case HT_Res_Color_Mem_Entry::Bitonal:
        return 1;
    default:
        return 24;
    }
}

// The copies bar moves once per hundredth of all the rows and chunks the copies send.
struct Copies_Progress {
    float counter = 0.0f;
    float threshold = 0.0f;
    bool several = false;

    void advance() {
        counter += 1.0f;
        if (counter >= threshold) {
            counter = 0.0f;
            if (several)
                spool_status_step_copies();
        }
    }
};

// The folder of the plot file name, where the copy file goes, and whether the name names a file
// (a plot to file prints one copy).
struct Copy_File_Place {
    WCHAR folder[_MAX_DRIVE + _MAX_DIR] = {};
    bool plot_to_file = false;
};

Copy_File_Place copy_file_place(const HT_String& plot_file_name) {
    WCHAR drive[_MAX_DRIVE] = {};
    WCHAR directory[_MAX_DIR] = {};
    WCHAR file_name[_MAX_FNAME] = {};
    _wsplitpath(plot_file_name.c_str(), drive, directory, file_name, nullptr);
    Copy_File_Place place;
    place.plot_to_file = file_name[0] != 0;
    _snwprintf(place.folder, std::size(place.folder), u"%s%s", drive, directory);
    place.folder[std::size(place.folder) - 1] = 0;
    return place;
}

bool seek_to(HANDLE file, std::uint64_t offset) {
    LONG high = static_cast<LONG>(offset >> 32);
    // The low half of a large offset may itself read as the failure value.
    SetLastError(ERROR_SUCCESS);
    return SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN) !=
               INVALID_SET_FILE_POINTER ||
           GetLastError() == ERROR_SUCCESS;
}

bool read_exactly(HANDLE file, BYTE* buffer, DWORD count) {
    DWORD read = 0;
    return ReadFile(file, buffer, count, &read, nullptr) && read == count;
}

void send_recorded(BYTE* buffer, DWORD count) {
    if (Current_Device)
        Current_Device->write_to_plotter(buffer, count);
}

// The rows of the page in bands of 64 from the top, with everything the page holds while it
// goes out; each resource is released once, however the page ends.
class Page_Output {
public:
    Page_Output(RASTER_Driver& device, int depth) : m_device(device), m_depth(depth) {}
    ~Page_Output() { release(); }
    Page_Output(const Page_Output&) = delete;
    Page_Output& operator=(const Page_Output&) = delete;

    bool open_reader() {
        Atil::Image* image = m_device.m_raster.image();
        m_reader.reset(image ? image->createRegionReader() : nullptr);
        if (!m_reader)
            return false;
        m_converter.emplace(m_depth, Greyscale_Output);
        m_reader->setConverter(&*m_converter);
        return true;
    }
    bool allocate_band() {
        const std::size_t size = (static_cast<std::size_t>(m_device.m_window_width) + 1) * 256;
        m_band.reset(new (std::nothrow) BYTE[size]());
        return m_band != nullptr;
    }
    Render_Module& module() { return m_module; }
    DWORD& job() { return m_job; }

    // Converts and sends the page; false when it was abandoned (cancelled, failed output or a
    // row the imaging library could not read, whose cause storage_failure() then tells). A
    // failed band leaves its result in `result`.
    bool send_rows(Copies_Progress& progress, LONG& result);
    const std::string& storage_failure() const { return m_storage_failure; }
    void end_job(bool abandoned) {
        m_band.reset();
        const Page_End end{1, 0, abandoned ? 1 : 0};
        m_module.TerminatePageEx(m_job, &end);
        m_module.DestroyJob(m_job);
        m_module.unload();
        m_reader.reset();
    }
    void release() {
        m_band.reset();
        m_module.unload();
        m_reader.reset();
    }

private:
    bool read_row(LONG row_in_band);
    LONG band_out(LONG rows, LONG band);

    RASTER_Driver& m_device;
    int m_depth;
    Render_Module m_module;
    // Outlives the reader, whose workers use it.
    std::optional<Band_Row_Converter> m_converter;
    std::unique_ptr<Atil::RegionReader> m_reader;
    std::unique_ptr<BYTE[]> m_band;
    DWORD m_job = 0;
    std::string m_storage_failure;
};

bool Page_Output::read_row(LONG row_in_band) {
    BYTE* row = m_band.get() + static_cast<std::size_t>(row_in_band) * Output_Pixel_Bytes *
                                   m_device.m_output_row_width;
    try {
        return raster_read_band_row(*m_reader, m_depth, Greyscale_Output, m_device.m_window_width,
                                    row, 0);
    } catch (const Atil::StorageError& failure) {
        m_storage_failure = failure.what();
        return false;
    }
}

LONG Page_Output::band_out(LONG rows, LONG band) {
    const LONG width = m_device.m_output_row_width;
    const Band_Rectangle source{0, 0, width, rows};
    const Band_Rectangle page{0, Band_Rows * band, width, Band_Rows * band + rows};
    const Band_Buffer buffer{static_cast<DWORD>(Output_Pixel_Bytes * width),
                             record_address(m_band.get())};
    const DWORD zeros[3] = {0, 0, 0};
    return m_module.BandOut(m_job, &source, &buffer, 0, &page, zeros);
}

bool Page_Output::send_rows(Copies_Progress& progress, LONG& result) {
    LONG row_in_band = 0;
    LONG band = 0;
    for (LONG y = 0; y < m_device.m_output_row_count; ++y) {
        spool_status_step_page();
        progress.advance();
        // Once the output has failed nothing more reaches the plotter: the page ends as if
        // cancelled instead of converting rows for nobody.
        if (m_device.is_cancelled() || m_device.m_output_failed || !read_row(row_in_band))
            return false;
        if (++row_in_band == Band_Rows) {
            if ((result = band_out(Band_Rows, band)) != 0)
                return true;
            ++band;
            row_in_band = 0;
        }
        copy_spool_break();
    }
    if (row_in_band > 0) {
        if ((result = band_out(row_in_band, band)) != 0)
            return true;
        copy_spool_break();
    }
    return true;
}

enum class Replay { Sent, Cancelled, Unreadable };

// Further copies from the copy file, chunk by chunk.
Replay replay_copies(RASTER_Driver& device, Copies_Progress& progress) {
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow)
                                       BYTE[std::max<DWORD>(Copy_Spool.largest_chunk, 1)]);
    if (!buffer)
        return Replay::Unreadable;
    const HANDLE file = Copy_Spool.file;
    bool intact = true;
    for (LONG copy = 2; intact && copy <= device.m_copies; ++copy) {
        intact = seek_to(file, 0);
        spool_status_restart_page(static_cast<LONG>(Copy_Spool.chunk_count));
        progress.counter = 0.0f;
        // A copy of which nothing has gone out yet needs no end: the printer has no job to end.
        bool begun = false;
        for (DWORD i = 0; intact && i <= Copy_Spool.chunk_count; ++i) {
            const DWORD size = Copy_Spool.chunk_sizes[i];
            if (device.is_cancelled()) {
                // A begun job must still end in the printer: its last chunk goes out.
                const DWORD last = Copy_Spool.chunk_sizes[Copy_Spool.chunk_count];
                if (begun && seek_to(file, Copy_Spool.chunk_offset) &&
                    read_exactly(file, buffer.get(), last))
                    send_recorded(buffer.get(), last);
                spool_status_close();
                return Replay::Cancelled;
            }
            spool_status_step_page();
            progress.advance();
            intact = read_exactly(file, buffer.get(), size);
            if (intact)
                send_recorded(buffer.get(), size);
            begun = begun || size > 0;
        }
    }
    spool_status_close();
    return intact ? Replay::Sent : Replay::Unreadable;
}

[[noreturn]] void abandon_page(RASTER_Driver& device, Page_Output& output, UINT id,
                               const WCHAR* detail) {
    device.m_plot_status = nullptr;
    device.m_plotter_io->abandon();
    output.release();
    device.m_raster.release();
    spool_status_destroy();
    raise_report<HT_Error>(Raster_Source, id, Raster_Locations::End_Picture, detail);
}

[[noreturn]] void abandon_page(RASTER_Driver& device, Page_Output& output, LONG result) {
    WCHAR message[Message_Buffer_Size];
    module_error_message(result, message, Message_Buffer_Size);
    abandon_page(device, output, Msg_File_Writer_Load, message);
}

void start_job(RASTER_Driver& device, Page_Output& output, int depth) {
    Job_Settings job{};
    Color_Adjust_Settings adjust{};
    Job_Identity identity{};
    Module_Paths paths{};
    device.fill_job_settings(&job);
    device.fill_color_adjust(&adjust);
    device.fill_job_identity(&identity);
    job.color_adjust_settings = record_address(&adjust);
    job.job_identity = record_address(&identity);
    device.fill_module_paths(&paths);
    if (Greyscale_Output || Grey_Band_Table || depth == 1)
        job.color_mode = 0;
    if (const LONG result = output.module().InitJob(&output.job(), &job, &paths))
        abandon_page(device, output, result);

    Page_Settings page{};
    device.fill_page_settings(&page);
    if (const LONG result = output.module().InitPage(output.job(), &page))
        abandon_page(device, output, result);
}

// How the page went out.
struct Page_Result {
    // The job reached the plotter I/O to its end: every copy, or the first one when the others
    // could not be made (`copies_lost`). Not whole when cancelled or when the output failed.
    bool whole = false;
    bool copies_lost = false;
    // Why the imaging library could not read the page back; empty when it could.
    std::string storage_failure;
};

// The first copy goes out while the module produces it; further copies to a device are played
// back from the copy file.
Page_Result print_page(RASTER_Driver& device, int depth, const Copy_File_Place& place) {
    Page_Output output(device, depth);
    Page_Result result;
    if (!output.open_reader())
        return result;
    copy_spool_reset();
    bool copies_lost = false;
    if (device.m_copies >= 2) {
        if (place.plot_to_file)
            device.m_copies = 1;
        else
            copies_lost = !copy_spool_create(place.folder, device.m_output_row_count);
    }
    if (!output.module().load(g_driver_directory))
        abandon_page(device, output, Msg_File_Writer_Load, Render_Module_File);
    start_job(device, output, depth);
    if (!output.allocate_band())
        abandon_page(device, output, Msg_Memory_Allocation, u"band buffer");

    spool_status_open(spool_status_template(place.plot_to_file, Current_Device != nullptr),
                      device.m_copies, device.m_output_row_count);
    Copies_Progress progress;
    progress.threshold = static_cast<float>(device.m_output_row_count) *
                         static_cast<float>(device.m_copies) / 100.0f;
    progress.several = device.m_copies >= 2;
    spool_status_step_copies();
    copy_spool_break();

    LONG module_result = 0;
    const bool complete = output.send_rows(progress, module_result);
    if (module_result != 0)
        abandon_page(device, output, module_result);
    result.storage_failure = output.storage_failure();
    if (!complete) {
        device.m_copies = 1;
        output.end_job(true);
        return result;
    }
    output.end_job(false);
    result.whole = true;
    if (device.m_copies < 2) {
        result.copies_lost = copies_lost;
        return result;
    }
    if (copies_lost || !Copy_Spool.chunk_sizes || Copy_Spool.write_failed) {
        result.copies_lost = true;
        return result;
    }
    const Replay replay = replay_copies(device, progress);
    result.whole = replay != Replay::Cancelled;
    result.copies_lost = replay == Replay::Unreadable;
    return result;
}

// The cause as the imaging library gives it, in the driver's wide text.
std::u16string wide_cause(const std::string& cause) {
    WCHAR text[Message_Buffer_Size] = {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, cause.c_str(), -1, text, Message_Buffer_Size);
    return length > 0 ? std::u16string(text) : std::u16string(u"AdImaging");
}

void report_storage_failure(const RASTER_Driver& device, const std::string& cause) {
    hand_report<HT_Severe_Error>(device.get_error_handler(), Raster_Source, Msg_Store_File,
                                 Raster_Locations::End_Picture, wide_cause(cause).c_str());
}

// The copy file goes with the picture, however the picture ends; closing it deletes it.
struct Copy_Spool_Release {
    Copy_Spool_Release() = default;
    Copy_Spool_Release(const Copy_Spool_Release&) = delete;
    Copy_Spool_Release& operator=(const Copy_Spool_Release&) = delete;
    ~Copy_Spool_Release() {
        copy_spool_close_file();
        copy_spool_free_table();
    }
};

} // namespace

void RASTER_Driver::end_picture() {
    const int depth = colour_depth(m_color_system);
    // A cancelled picture, or one whose page the imaging library could not keep, sends nothing,
    // and the output keeps what it held before.
    const std::string storage_failure = m_raster.storage_failure();
    if (is_cancelled() || !storage_failure.empty()) {
        m_plot_status = nullptr;
        m_raster.release();
        if (m_plotter_io)
            m_plotter_io->abandon();
        if (!storage_failure.empty())
            report_storage_failure(*this, storage_failure);
        return;
    }
    const HT_Smart_Pointer<HT_Shoebox> shoebox =
        m_plotter_definition ? m_plotter_definition->get_shoebox() : HT_Smart_Pointer<HT_Shoebox>();
    const Copy_File_Place place =
        copy_file_place(shoebox ? shoebox->get_plot_file_name() : HT_String());
    if (!m_plotter_io || !m_plotter_io->is_ready()) {
        m_raster.release();
        m_plot_status = nullptr;
        raise_report<HT_Error>(Raster_Source, Msg_File_Writer_Load, Raster_Locations::End_Picture,
                               u"m_plotter_io");
    }
    m_plotter_io->start(0);
    Page_Result result;
    {
        const Copy_Spool_Release release;
        result = print_page(*this, depth, place);
    }
    // Only a whole job takes the place of what the output held; a job the printer did not take
    // is an output failure like a short write.
    if (!result.whole || m_output_failed)
        m_plotter_io->abandon();
    else if (!m_plotter_io->close() && m_plot_status)
        m_plot_status->report(HT_Plot_Status::Report_Output_Failed);
    spool_status_destroy();
    m_plot_status = nullptr;
    m_raster.release();
    if (!result.storage_failure.empty())
        report_storage_failure(*this, result.storage_failure);
    // The first copy is complete; the user learns that the others were not printed.
    if (result.copies_lost)
        raise_report<HT_Error>(Raster_Source, Msg_Temporary_File, Raster_Locations::End_Picture,
                               Copy_Spool.path);
}
