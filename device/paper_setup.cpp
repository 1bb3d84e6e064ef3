#include <string_view>

#include "configured_media.h"
#include "media_tables.h"
#include "module/error_report.h"
#include "raster.h"

namespace {

struct Source_Code {
    const WCHAR* name;
    LONG code;
};

// By paper source: roll, economy roll, sheet tray, manual feed.
constexpr Source_Code Source_Codes[Media_Paper_Sources] = {
    {u"P0", 530}, {u"P1", 256}, {u"P2", 7}, {u"P3", 4}};

// The host names every user-defined size "User-..."; the size lists have one entry for them all.
constexpr std::u16string_view User_Size_Prefix = u"User-";

constexpr LONG Color_Counts[] = {4, 256};

} // namespace

void RASTER_Driver::read_paper_source() {
    m_paper_source = 0;
    m_paper_source_code = 0;
    const auto media = configured_media(m_plotter_definition, Raster_Locations::Begin_Picture);
    const std::u16string_view name = media->get_source_name().text();
    for (LONG source = 0; source < Media_Paper_Sources; ++source) {
        if (name == Source_Codes[source].name) {
            m_paper_source = source;
            m_paper_source_code = Source_Codes[source].code;
        }
    }
}

void RASTER_Driver::read_media_size() {
    const auto media = configured_media(m_plotter_definition, Raster_Locations::Begin_Picture);
    std::u16string_view name = media->get_size_name().text();
    if (name.starts_with(User_Size_Prefix))
        name = User_Defined_Size_Name;
    const Media_Name_List* list = media_names(m_device_id, m_paper_source);
    if (!list)
        return;
    for (int entry = 0; entry < list->count; ++entry) {
        if (name.starts_with(list->names[entry]))
            m_media_size_index = entry;
    }
}

void RASTER_Driver::read_color_output() {
    const LONG count =
        configured_entry(m_plotter_definition, Raster_Locations::Begin_Picture)->get_color_count();
    m_color_output = 0;
    for (LONG color_count : Color_Counts) {
        if (count == color_count)
            m_color_output = 1;
    }
}

void RASTER_Driver::read_copies() {
    m_copies =
        configured_media(m_plotter_definition, Raster_Locations::Begin_Picture)->get_copies();
}
