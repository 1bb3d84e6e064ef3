/*
 * Reads the host's configuration for a picture into the device: paper source, size, colour output
 * and copies. read_paper_source has to run before read_media_size, because the size is looked up
 * in the list of the source just stored.
 */
#include <optional>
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

// Only these two counts mean colour; any other, 2 or 16 for instance, prints in monochrome.
constexpr LONG Color_Counts[] = {4, 256};

} // namespace

// A name outside the table returns Configured_Source as its own defaults leave it.
Configured_Source configured_source(std::u16string_view name) {
    Configured_Source configured;
    for (LONG source = 0; source < Media_Paper_Sources; ++source) {
        if (name == Source_Codes[source].name)
            configured = {source, Source_Codes[source].code};
    }
    return configured;
}

std::optional<int> listed_media_size(LONG device_id, LONG paper_source,
                                     std::u16string_view size_name) {
    // A host name such as "User-1" is replaced by the one name that the lists carry for such
    // sizes.
    if (size_name.starts_with(User_Size_Prefix))
        size_name = User_Defined_Size_Name;
    const Media_Name_List* list = media_names(device_id, paper_source);
    if (!list)
        return std::nullopt;
    std::optional<int> found;
    for (int entry = 0; entry < list->count; ++entry) {
        // The host's name need only begin with the list name, so text after it is ignored. The
        // loop runs on after a match, and the last matching entry wins.
        if (size_name.starts_with(list->names[entry]))
            found = entry;
    }
    return found;
}

void RASTER_Driver::read_paper_source() {
    const auto media = configured_media(m_plotter_definition, Raster_Locations::Begin_Picture);
    const Configured_Source configured = configured_source(media->get_source_name().text());
    m_paper_source = configured.source;
    m_paper_source_code = configured.code;
}

// When nothing matches, m_media_size_index keeps its earlier value, which may not fit the current
// list; fill_paper_geometry checks its range again.
void RASTER_Driver::read_media_size() {
    const auto media = configured_media(m_plotter_definition, Raster_Locations::Begin_Picture);
    if (const std::optional<int> entry =
            listed_media_size(m_device_id, m_paper_source, media->get_size_name().text()))
        m_media_size_index = *entry;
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
