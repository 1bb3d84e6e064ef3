/*
 * Turns PostScript into an RGB raster: the stream is written to a file in a fresh temporary
 * folder, Ghostscript runs on it through the shell, and the binary pixmap it leaves there is
 * parsed into memory. A nonzero exit status, a header other than 8-bit P6 or too few pixel bytes
 * gives an empty result. The folder lives until the call returns, so the pixels are read before it
 * is removed.
 */
#include "ghostscript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

#include "scratch_folder.h"

namespace {

class Scratch_Directory {
public:
    Scratch_Directory() {
        std::string pattern = (scratch_root() / "maker-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~Scratch_Directory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Scratch_Directory(const Scratch_Directory&) = delete;
    Scratch_Directory& operator=(const Scratch_Directory&) = delete;

    std::string path(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Ghostscript puts a comment line into the header.
void skip_comments(std::istream& in) {
    in >> std::ws;
    while (in.peek() == '#') {
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        in >> std::ws;
    }
}

std::optional<Rendered_Page> read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Rendered_Page page;
    int depth = 0;
    in >> magic;
    skip_comments(in);
    in >> page.width >> page.height >> depth;
    // Exactly one whitespace byte separates the depth from the pixels; skipping more could swallow
    // pixel bytes such as 10 or 32.
    in.get();
    if (!in || magic != "P6" || depth != 255 || page.width <= 0 || page.height <= 0)
        return std::nullopt;
    page.rgb.resize(std::size_t(page.width) * page.height * 3);
    in.read(reinterpret_cast<char*>(page.rgb.data()), std::streamsize(page.rgb.size()));
    // A read that ends early sets the fail bit, so a truncated picture is refused.
    if (!in)
        return std::nullopt;
    return page;
}

} // namespace

std::optional<Rendered_Page> render_with_ghostscript(const std::string& stream, int dpi) {
    const Scratch_Directory scratch;
    const std::string input = scratch.path("page.ps");
    const std::string output = scratch.path("page.ppm");
    // The unnamed stream closes at the end of this statement, so the file is written out before
    // Ghostscript opens it.
    std::ofstream(input, std::ios::binary) << stream;
    std::ostringstream command;
    // Ghostscript's own temporary files go to the scratch folder, whatever the caller's
    // TMP or TEMP say.
    command << "env -u TMP -u TEMP 'TMPDIR=" << scratch.path("") << "' '" << GHOSTSCRIPT
            << "' -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r" << dpi
            << " '-sOutputFile=" << output << "' '" << input << "' 2>&1";
    if (std::system(command.str().c_str()) != 0)
        return std::nullopt;
    return read_ppm(output);
}
