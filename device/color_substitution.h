// Colour substitution on indexed pages: the band table that begin_picture builds for every
// indexed picture, and the palette indices that the indexed image action maps through.
#pragma once

class RASTER_Driver;

// No source or print index, black index 1: what a picture starts from.
void reset_conversion_indices(RASTER_Driver& raster);

// The band table of the device palette (grey with `grey`), every entry filled afresh.
void build_band_color_table(const RASTER_Driver& raster, bool grey);

// With conversion on: the black index for convert-to-black, or the source and print index of
// every substitution in use. A print colour that no table entry holds replaces the source
// index's entry, so that vectors of that index print in it too.
void find_conversion_indices(RASTER_Driver& raster);
