// Pixel images of a plot script read from PNG files, through libpng.
#pragma once

#include <heidi/pixel_image.h>

#include <filesystem>
#include <string>

// The image in the given kind: 32-bit colours with alpha, 8-bit indices into the file's own
// colours (the file is reduced to at most 256), or bits black where the pixel is dark.
// Throws std::runtime_error with libpng's reason, or when the image exceeds `max_pixels`.
HT_Pixel_Image read_png_image(const std::filesystem::path& path, HT_Pixel_Image::Kind kind,
                              long long max_pixels);

// Width times height, from the file's header alone. Throws std::runtime_error with libpng's
// reason.
long long png_image_pixels(const std::filesystem::path& path);
