/*
 * Cuts a PostScript stream into jobs, reads numbers out of their record comments and renders a job
 * to pixels. Page_Geometry turns the settings recorded in a job into the place of a point on the
 * page, and that pixel can then be looked up in what render_page returns. Data passes between the
 * steps as strings, and a Ghostscript run goes through two files in the caller's folder.
 */
#include "support/postscript_output.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "support/child_process.h"

namespace {

constexpr char Job_Start[] = "%!PS";
constexpr char Job_End[] = "%%EOF";

// The next number of a P6 header, past blanks and "#" comment lines.
bool header_number(std::istream& in, int& value) {
    // Skips blanks again after each comment, so several comment lines in a row are passed over.
    while (in >> std::ws && in.peek() == '#')
        in.ignore(1 << 20, '\n');
    return static_cast<bool>(in >> value);
}

// Where a line that begins with `mark` begins, from `from` on: the same bytes within a line
// are image data that happen to spell it.
std::size_t line_start(const std::string& stream, const char* mark, std::size_t from) {
    // A match inside a line is rejected and the search resumes one byte further on. Only the start
    // of the stream or a preceding '\n' counts as a line start.
    for (std::size_t at = stream.find(mark, from); at != std::string::npos;
         at = stream.find(mark, at + 1))
        if (at == 0 || stream[at - 1] == '\n')
            return at;
    return std::string::npos;
}

} // namespace

// P6, width, height, maximum, each followed by one blank, then the samples.
bool read_ppm(const std::string& bytes, Rendered_Page& page) {
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    // The || chain reads the fields in file order and stops at the first that fails, so the order
    // of the conditions matters.
    if (!(in >> magic) || magic != "P6" || !header_number(in, page.width) ||
        !header_number(in, page.height) || !header_number(in, maximum) || maximum != 255 ||
        page.width <= 0 || page.height <= 0)
        return false;
    // Takes exactly one byte: skipping all blanks here could swallow first samples whose values
    // happen to be those of blanks.
    in.get();
    // The cast comes first so that the whole product is computed as std::size_t. A page of 2 by 2
    // pixels needs 12 bytes.
    const std::size_t size = static_cast<std::size_t>(page.width) * page.height * 3;
    const std::size_t at = static_cast<std::size_t>(in.tellg());
    if (bytes.size() < at + size)
        return false;
    page.samples.assign(bytes.begin() + static_cast<long>(at),
                        bytes.begin() + static_cast<long>(at + size));
    return true;
}

std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, which read_ppm refuses.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> split_jobs(const std::string& stream) {
    std::vector<std::string> jobs;
    std::size_t start = line_start(stream, Job_Start, 0);
    while (start != std::string::npos) {
        const std::size_t next = line_start(stream, Job_Start, start + 1);
        std::size_t end = line_start(stream, Job_End, start);
        // An end mark beyond the next start belongs to a later job, so this job is cut at that
        // start. With starts at 0 and 100 and the first end mark at 180, the first job is bytes 0
        // to 99.
        if (end == std::string::npos || (next != std::string::npos && end > next)) {
            end = next == std::string::npos ? stream.size() : next;
        } else {
            end = stream.find('\n', end);
            end = end == std::string::npos ? stream.size() : end + 1;
        }
        jobs.push_back(stream.substr(start, end - start));
        // Bytes between the end of one job and the next start line go into no job.
        start = line_start(stream, Job_Start, end);
    }
    return jobs;
}

int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    // Advancing by one byte counts overlapping matches too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool ends_job(const std::string& job) {
    const std::size_t end = job.rfind(Job_End);
    // The 5 is the length of Job_End. Nothing but line breaks may follow the last mark, and
    // nothing at all is also accepted.
    return end != std::string::npos && job.find_first_not_of("\r\n", end + 5) == std::string::npos;
}

std::optional<long long> record_field(const std::string& job, const std::string& record,
                                      int offset) {
    // The blank after the offset keeps a search for 12 from matching a record at 120.
    const std::string prefix = "%%ORVAN-" + record + ": " + std::to_string(offset) + " ";
    const std::size_t at = job.find(prefix);
    if (at == std::string::npos)
        return std::nullopt;
    std::istringstream line(job.substr(at + prefix.size(), job.find('\n', at) - at));
    std::string field, value;
    line >> field >> value;
    try {
        // Base 0 takes the base from the prefix, so "0x10" reads as 16 and "010" as 8. A value
        // that is no number or is out of range throws and becomes nullopt.
        return std::stoll(value, nullptr, 0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Page_Geometry> Page_Geometry::of(const std::string& job) {
    const auto dpi = record_field(job, "Job_Settings", 12);
    const auto paper_width = record_field(job, "Job_Settings", 28);
    const auto printable_width = record_field(job, "Job_Settings", 36);
    const auto printable_length = record_field(job, "Job_Settings", 40);
    const auto margin = record_field(job, "Job_Settings", 56);
    if (!dpi || !paper_width || !printable_width || !printable_length || !margin || *dpi <= 0)
        return std::nullopt;
    // Half of the width left over goes to each side: paper of 5100 dots with 4900 printable gives
    // a left of 100.
    return Page_Geometry{static_cast<double>(*dpi), (*paper_width - *printable_width) / 2.0,
                         static_cast<double>(*margin), static_cast<double>(*printable_width),
                         static_cast<double>(*printable_length)};
}

std::pair<int, int> Page_Geometry::rendered(double x_mm, double y_mm, double render_dpi) const {
    const double scale = render_dpi / dpi;
    // x is counted from the left, but y is turned round because pixel rows run downwards. At 600
    // dpi rendered at 150, with left 100, top 50 and length 6000, the point (25.4, 25.4) is (700 *
    // 0.25, 5450 * 0.25), truncated to (175, 1362).
    return {static_cast<int>((left + x_mm * dpi / 25.4) * scale),
            static_cast<int>((top + length - y_mm * dpi / 25.4) * scale)};
}

Rgb Rendered_Page::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {samples[i], samples[i + 1], samples[i + 2]};
}

Rendered_Page render_page(const std::string& job, const std::string& folder, int dpi) {
    const std::string source = folder + "/render.ps", target = folder + "/render.ppm";
    // The temporary stream is closed at the end of this statement, so the job is written out
    // before Ghostscript opens the file.
    std::ofstream(source, std::ios::binary) << job;
    const Finished_Program gs =
        run_program({ORVAN_GHOSTSCRIPT, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw",
                     "-r" + std::to_string(dpi), "-sOutputFile=" + target, source},
                    folder);
    Rendered_Page page;
    if (gs.exit_status != 0 || !read_ppm(file_text(target), page))
        page.failure = "Ghostscript could not render the job (exit " +
                       std::to_string(gs.exit_status) + "): " + gs.out + gs.err;
    return page;
}
