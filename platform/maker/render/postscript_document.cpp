#include "postscript_document.h"

#include "postscript_text.h"

#include <cmath>

namespace {

// x y width rows OrvanBand, followed by the band's deflated samples in ASCII base-85: the rows
// fill width x rows dots from (x, y) up, the first row at the top. The filters are emptied after
// the image, so the scanner goes on behind the data's end mark.
constexpr std::string_view Prolog = R"(%%BeginProlog
/OrvanBand {
  4 dict begin
  /rows exch def /width exch def
  gsave translate width rows scale
  /ascii currentfile /ASCII85Decode filter def
  /samples ascii /FlateDecode filter def
  << /ImageType 1 /Width width /Height rows /BitsPerComponent 8
     /Decode [0 1 0 1 0 1] /ImageMatrix [width 0 0 rows neg 0 rows]
     /DataSource samples >> image
  samples flushfile ascii flushfile
  grestore
  end
} bind def
%%EndProlog
)";

std::string bounding_box(const Page_Geometry& page) {
    return "0 0 " + std::to_string(static_cast<long>(std::ceil(page.width_in_points()))) + " " +
           std::to_string(static_cast<long>(std::ceil(page.length_in_points())));
}

} // namespace

void write_document_start(Output_Stream& out, const Page_Geometry& page,
                          const Document_Identity& identity) {
    out << "%!PS-Adobe-3.0\n"
        << "%%Creator: (K_VRM5AT.DLL)\n"
        << "%%Title: " << ps_string(identity.title) << "\n"
        << "%%For: " << ps_string(identity.user) << "\n"
        << "%%BoundingBox: " << bounding_box(page) << "\n"
        << "%%HiResBoundingBox: 0 0 " << points(page.width_in_points()) << " "
        << points(page.length_in_points()) << "\n"
        << "%%LanguageLevel: 3\n"
        << "%%DocumentData: Clean7Bit\n"
        << "%%Pages: (atend)\n"
        << "%%EndComments\n"
        << Prolog << "%%BeginSetup\n";
}

void write_document_setup(Output_Stream& out, const Page_Geometry& page) {
    out << "<< /PageSize [" << points(page.width_in_points()) << " "
        << points(page.length_in_points()) << "] >> setpagedevice\n"
        << "%%EndSetup\n";
}

void write_page_start(Output_Stream& out) {
    out << "%%Page: 1 1\n%%BeginPageSetup\n";
}

// From here on the page is measured in dots.
void write_page_setup(Output_Stream& out, const Page_Geometry& page) {
    out << "/DeviceRGB setcolorspace\n"
        << "72 " << std::int64_t{page.x_resolution} << " div 72 " << std::int64_t{page.y_resolution}
        << " div scale\n"
        << "%%EndPageSetup\n";
}

void write_page_end(Output_Stream& out) {
    out << "showpage\n%%PageTrailer\n";
}

void write_document_end(Output_Stream& out, int pages) {
    out << "%%Trailer\n%%Pages: " << std::int64_t{pages} << "\n%%EOF\n";
}
