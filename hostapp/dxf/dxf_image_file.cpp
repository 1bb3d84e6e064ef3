/*
 * Turns the file name an IMAGE stores into an existing path, and that path into 32-bit pixels. A
 * drawing's files are gathered by looking up each image's name and keeping the paths not yet
 * listed. Reading checks that the path is a regular file, takes its first bytes and hands it to
 * the PNG reader or to libjpeg. libjpeg's faults come back by a long jump and leave as
 * std::runtime_error, like the other failures raised here.
 */
#include "dxf/dxf_image_file.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "input/regular_file.h"
#include "script/plot_script_png.h"

namespace {

constexpr unsigned char Png_Signature[] = {0x89, 'P', 'N', 'G'};
constexpr unsigned char Jpeg_Signature[] = {0xFF, 0xD8, 0xFF};

struct File_Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Open_File = std::unique_ptr<std::FILE, File_Closer>;

template <std::size_t N>
bool starts_with(const unsigned char (&start)[8], std::size_t got,
                 const unsigned char (&signature)[N]) {
    return got >= N && std::equal(signature, signature + N, start);
}

// libjpeg ends the program on a fault unless its handler jumps out; the jump leaves only this
// record and libjpeg's own state behind, which jpeg_destroy_decompress frees.
struct Jpeg_Failure {
    // Must stay the first member: jpeg_failed casts libjpeg's pointer to it back to the whole
    // record.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpeg_failed(j_common_ptr info) {
    auto* failure = reinterpret_cast<Jpeg_Failure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->back, 1);
}

// A warning (a corrupt stretch of data libjpeg could step over) is a fault too: the picture would
// be drawn in part without a word.
void jpeg_warned(j_common_ptr info, int level) {
    // Negative levels are warnings; zero and above are trace messages, which are dropped.
    if (level < 0)
        jpeg_failed(info);
}

// Nothing with a destructor lives here, as the jump out of libjpeg would skip it. False, the
// fault's message in `failure`, when the file gives no picture.
bool decode_jpeg(std::FILE* file, HT_Pixel_Image& image, Jpeg_Failure& failure) {
    jpeg_decompress_struct info;
    // jpeg_std_error fills in every handler, so the two replacements have to follow it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpeg_failed;
    failure.manager.emit_message = jpeg_warned;
    // Returns 0 when first called and 1 when jpeg_failed jumps back, so the branch runs only after
    // a fault.
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets a default output colour space, so this choice must come after it and
    // before jpeg_start_decompress.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const long long pixels = static_cast<long long>(info.output_width) * info.output_height;
    // Checked before the buffer is sized: 8192 by 8192 is exactly the limit of 67108864 and
    // passes, 10000 by 10000 is refused.
    if (pixels > Max_Dxf_Image_Pixels) {
        std::snprintf(failure.message, sizeof failure.message,
                      "the image has more than %lld pixels", Max_Dxf_Image_Pixels);
        jpeg_destroy_decompress(&info);
        return false;
    }
    image.width = static_cast<LONG>(info.output_width);
    image.height = static_cast<LONG>(info.output_height);
    image.pixels.resize(static_cast<std::size_t>(pixels) * 4);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline with each row it delivers, which moves this pointer on
        // and ends the loop.
        JSAMPROW row =
            &image.pixels[static_cast<std::size_t>(info.output_scanline) * info.output_width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Holds the image and the failure record in its own frame, outside the function the jump lands in,
// so that both outlive the jump and the image is destroyed normally when this throws.
HT_Pixel_Image read_jpeg(std::FILE* file) {
    HT_Pixel_Image image;
    Jpeg_Failure failure{};
    if (!decode_jpeg(file, image, failure))
        throw std::runtime_error(failure.message);
    return image;
}

} // namespace

std::optional<std::filesystem::path> find_image_file(const std::string& stored,
                                                     const std::filesystem::path& folder) {
    if (stored.empty())
        return std::nullopt;
    std::string portable = stored;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    const std::filesystem::path path(portable);
    // With an error code to fill, exists answers false for a path it cannot examine instead of
    // throwing.
    std::error_code error;
    // Where a drive letter makes no absolute path, "C:\Plans\Logo.png" is first tried as
    // C:/Plans/Logo.png under the folder, then as Logo.png in it.
    const std::filesystem::path as_stored = path.is_absolute() ? path : folder / path;
    if (std::filesystem::exists(as_stored, error))
        return as_stored;
    const std::filesystem::path beside = folder / path.filename();
    // A stored path ending in a separator has no last name; without this test the folder itself
    // would be found.
    if (path.has_filename() && std::filesystem::exists(beside, error))
        return beside;
    return std::nullopt;
}

std::vector<std::filesystem::path> dxf_image_files(const Dxf_Drawing& drawing) {
    std::vector<std::filesystem::path> files;
    const auto add = [&](const std::vector<Dxf_Entity>& entities) {
        for (const Dxf_Entity& entity : entities)
            if (const auto* image = std::get_if<Dxf_Image>(&entity.shape))
                if (const auto file = find_image_file(image->file, drawing.folder);
                    file && std::find(files.begin(), files.end(), *file) == files.end())
                    files.push_back(*file);
    };
    add(drawing.model);
    for (const auto& [key, block] : drawing.blocks)
        add(block.entities);
    return files;
}

HT_Pixel_Image read_image_file(const std::filesystem::path& path) {
    // Rethrown as std::runtime_error so that callers meet one kind of failure for a file that
    // cannot be read.
    try {
        require_regular_file(path, "the image file");
    } catch (const Wrong_Input_Error& failure) {
        throw std::runtime_error(failure.what());
    }
    const Open_File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw std::runtime_error(path.string() + ": the image file cannot be opened");
    unsigned char start[8] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, file.get());
    if (starts_with(start, got, Png_Signature))
        return read_png_image(path, HT_Pixel_Image::Kind::rgb32, Max_Dxf_Image_Pixels);
    if (!starts_with(start, got, Jpeg_Signature))
        throw std::runtime_error("it is no PNG or JPEG file");
    // The signature test has moved the position on, and libjpeg must see the file from its first
    // byte.
    std::rewind(file.get());
    return read_jpeg(file.get());
}
