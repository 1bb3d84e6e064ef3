// What reaches a plot output, taken apart: the PostScript jobs of the render module's stream,
// the record fields it writes as comments, and a job's page rendered back to pixels by
// Ghostscript.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Each job runs from the line that begins with "%!PS" to the end of the line that begins with
// its "%%EOF", or to the end of the stream when it has none.
std::vector<std::string> split_jobs(const std::string& stream);
int occurrences(const std::string& text, const std::string& what);
bool ends_job(const std::string& job);

// The value of a record comment "%%ORVAN-<record>: <offset> <field> <value>".
std::optional<long long> record_field(const std::string& job, const std::string& record,
                                      int offset);

// Where a point of the printable area lands on the page Ghostscript renders: the printable area
// is centred across the paper and starts Margin dots below its top edge. Sizes in device pixels.
struct Page_Geometry {
    double dpi = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double length = 0;

    static std::optional<Page_Geometry> of(const std::string& job);

    double width_mm() const { return width * 25.4 / dpi; }
    double length_mm() const { return length * 25.4 / dpi; }
    // The rendered pixel of the point (x_mm, y_mm) from the printable area's lower-left corner,
    // on a page rendered at `render_dpi`.
    std::pair<int, int> rendered(double x_mm, double y_mm, double render_dpi) const;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct Rendered_Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples;
    // What Ghostscript printed when it failed; empty otherwise.
    std::string failure;

    // Black outside the page.
    Rgb at(int x, int y) const;
};

// A binary PPM (P6, maximum 255) into `page`; false when it is none.
bool read_ppm(const std::string& bytes, Rendered_Page& page);

// Ghostscript renders the job's page at `dpi` in `folder` (where it leaves its files).
Rendered_Page render_page(const std::string& job, const std::string& folder, int dpi);

std::string file_text(const std::string& path);
