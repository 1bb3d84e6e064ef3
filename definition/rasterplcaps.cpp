/*
 * Builds a complete capabilities container in its constructor: a temporary class factory creates
 * the eight parts, then the inherited setters receive them. All creation comes before the first
 * setter, so a part that does not result raises before the container has been given anything.
 */
#include "rasterplcaps.h"

#include <new>

#include "module/class_factory.h"
#include "part_creation.h"

namespace {

constexpr const WCHAR* Location = Rasterplcaps_Locations::Constructor;

// Binds the error source and location of this constructor, so that a report differs only in the
// detail text, which tells which creation failed.
template <class Part> std::unique_ptr<Part> require(Part* created, const WCHAR* detail) {
    return require_part(created, Rasterplcaps_Source, Location, detail);
}

} // namespace

HT_RASTER_Plotter_Capabilities::HT_RASTER_Plotter_Capabilities() {
    auto factory = require(new (std::nothrow) HT_RASTER_Plotter_Class_Factory, u"pCF");
    auto media = require(factory->HD_Create_Media_Capabilities(), u"pMediaCaps");
    auto io = require(factory->HD_Create_Plotter_IO_Capabilities(), u"pIOCaps");
    auto pens = require(factory->HD_Create_Pen_Capabilities(), u"pPhysPenCaps");
    auto raster = require(factory->HD_Create_Raster_Capabilities(), u"pRasterCaps");
    auto linetypes = require(factory->HD_Create_Linetype_Capabilities(), u"pLinetypeCaps");
    auto res_color_mem = require(factory->HD_Create_ResColorMem_Capabilities(), u"pRCMCaps");
    auto init_term = require(factory->HD_Create_InitTerm_Capabilities(), u"pInitTermCaps");
    auto custom = require(factory->HD_Create_Custom_Capabilities(), u"pCustomCaps");
    // The setters get plain pointers while the unique_ptrs keep ownership. The parts created here
    // are therefore deleted when the constructor ends, and the factory after them because it was
    // declared first.
    run_setters(Location, [&] {
        set_media_capabilities(media.get());
        set_io_capabilities(io.get());
        set_phys_pen_capabilities(pens.get());
        set_raster_capabilities(raster.get());
        set_linetype_capabilities(linetypes.get());
        set_res_color_mem_capabilities(res_color_mem.get());
        set_init_term_capabilities(init_term.get());
        set_custom_capabilities(custom.get());
    });
}

HT_RASTER_Plotter_Capabilities::~HT_RASTER_Plotter_Capabilities() = default;
