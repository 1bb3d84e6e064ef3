// A band as PostScript: an image of its rows at its place on the page, its samples deflated and
// in ASCII base-85 (the OrvanBand procedure of the document's prolog reads them).
#pragma once

#include "band.h"
#include "output_stream.h"

void write_band_image(Output_Stream& out, const Band& band, const Page_Geometry& page);
