#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "media_tables.h"
#include "raster.h"
#include "render_records.h"

namespace {

constexpr double Millimetres_Per_Inch = 25.4;
constexpr LONG Speed_Resolution = 300;
constexpr LONG Quality_Resolution = 600;

// The paper beyond the printable area of a user-defined size, at 300 dots per inch: across the
// paper, and along it on the sheet tray and the manual feed.
constexpr LONG User_Width_Allowance = 84;
constexpr LONG User_Sheet_Allowance = 240;
// The margin along the roll and on sheets, at 300 dots per inch.
constexpr LONG Margin = 35;

constexpr DWORD Roll_Flags = 0x80000000u;
constexpr DWORD Economy_Roll_Flags = 0x80000801u;
constexpr DWORD Sheet_Flags = 0x80000010u;
// Added for a size whose host flag is set.
constexpr DWORD Flagged_Size = 0x20;

LONG clamped(std::int64_t value) {
    return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

// Millimetres to whole dots, truncated.
LONG dots(float millimetres, LONG resolution) {
    const double value = double{millimetres} / Millimetres_Per_Inch * resolution;
    if (std::isnan(value))
        return 0;
    return static_cast<LONG>(std::clamp<double>(std::trunc(value), std::numeric_limits<LONG>::min(),
                                                std::numeric_limits<LONG>::max()));
}

void write_user_geometry(Job_Settings& record, LONG source, LONG scale, LONG resolution,
                         float width, float length) {
    const LONG w = dots(width, resolution);
    const LONG l = dots(length, resolution);
    record.paper_width = clamped(std::int64_t{User_Width_Allowance} * scale + w);
    record.printable_width = record.printable_width2 = w;
    record.printable_length = record.printable_length2 = l;
    if (source == Roll)
        record.paper_length = clamped(std::int64_t{User_Width_Allowance} * scale + l);
    else if (source == Economy_Roll)
        record.paper_length = l;
    else
        record.paper_length = clamped(std::int64_t{User_Sheet_Allowance} * scale + l);
}

void write_fixed_geometry(Job_Settings& record, const Media_Entry& entry, LONG scale) {
    record.paper_width = entry.paper_width * scale;
    record.paper_length = entry.paper_length * scale;
    record.printable_width = record.printable_width2 = entry.printable_width * scale;
    record.printable_length = record.printable_length2 = entry.printable_length * scale;
}

DWORD paper_flags(LONG source, LONG size_flag) {
    const DWORD flagged = size_flag != 0 ? Flagged_Size : 0;
    if (source == Roll)
        return Roll_Flags | flagged;
    if (source == Economy_Roll)
        return Economy_Roll_Flags | flagged;
    return Sheet_Flags;
}

} // namespace

// An index that no longer names an entry of the current list (a size that matched nothing after
// a change of source or device group) is treated as no list: the render module then refuses the
// job for want of a paper size rather than printing on a guessed one.
void RASTER_Driver::fill_paper_geometry(LONG, float width, float length, LONG size_flag,
                                        Job_Settings* record) {
    const Media_Entry_List* list = media_entries(m_device_id, m_paper_source);
    if (!list || m_media_size_index < 0 || m_media_size_index >= list->count)
        return;
    const Media_Entry& entry = list->entries[m_media_size_index];
    const bool known_resolution =
        m_resolution == Speed_Resolution || m_resolution == Quality_Resolution;
    if (known_resolution) {
        const LONG scale = m_resolution / Speed_Resolution;
        if (entry.user_defined)
            write_user_geometry(*record, m_paper_source, scale, m_resolution, width, length);
        else
            write_fixed_geometry(*record, entry, scale);
        record->margin = m_paper_source == Economy_Roll ? 0 : Margin * scale;
        record->reserved_52 = 0;
        record->reserved_108 = 0;
    }
    record->paper_size_code = entry.paper_code;
    record->paper_flags = paper_flags(m_paper_source, size_flag);
    record->paper_source_code = m_paper_source_code;
}
