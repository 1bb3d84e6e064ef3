/*
 * Builds a complete configuration container in its constructor: a temporary class factory creates
 * six parts, which the inherited setters then receive. Raster and linetype parts exist only on the
 * capabilities side, so none are created here.
 */
#include "rasterplcfg.h"

#include <new>

#include "module/class_factory.h"
#include "part_creation.h"

namespace {

constexpr const WCHAR* Location = Rasterplcfg_Locations::Constructor;

template <class Part> std::unique_ptr<Part> require(Part* created, const WCHAR* detail) {
    return require_part(created, Rasterplcfg_Source, Location, detail);
}

} // namespace

HT_RASTER_Plotter_Configuration::HT_RASTER_Plotter_Configuration() {
    std::unique_ptr<HT_RASTER_Plotter_Class_Factory> factory(new (std::nothrow)
                                                                 HT_RASTER_Plotter_Class_Factory);
    // This check reports the source's own name as the location instead of the constructor's, which
    // is why it does not go through require.
    if (!factory)
        raise_report<HT_Error>(Rasterplcfg_Source, Msg_Memory_Allocation, Rasterplcfg_Source.name,
                               u"pCF");
    auto media = require(factory->HD_Create_Media_Configuration(), u"pMediaCfg");
    auto io = require(factory->HD_Create_Plotter_IO_Configuration(), u"pIOCfg");
    auto pens = require(factory->HD_Create_Pen_Configuration(), u"pPhysPenCfg");
    auto res_color_mem = require(factory->HD_Create_ResColorMem_Configuration(), u"pRCMCfg");
    auto init_term = require(factory->HD_Create_InitTerm_Configuration(), u"pInitTermCfg");
    auto custom = require(factory->HD_Create_Custom_Configurations(), u"pCustomCfg");
    // Every part exists by now. If a setter raises, the report gets the constructor's location
    // added to its trace and travels on, while unwinding deletes the six parts and the factory.
    run_setters(Location, [&] {
        set_media_configuration(media.get());
        set_io_configuration(io.get());
        set_phys_pen_configuration(pens.get());
        set_res_color_mem_configuration(res_color_mem.get());
        set_init_term_configuration(init_term.get());
        set_custom_configuration(custom.get());
    });
}

HT_RASTER_Plotter_Configuration::~HT_RASTER_Plotter_Configuration() = default;
