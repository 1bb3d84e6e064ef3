// The picture files IMAGEs name: found as the CAD program finds them, and read as PNG (libpng) or
// JPEG (libjpeg), told apart by their first bytes, not by their names.
#pragma once

#include <heidi/pixel_image.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dxf/dxf_drawing.h"

// Far more than a picture laid onto a drawing needs, and a quarter of the memory a 32-bit
// process has for its 32-bit pixels.
constexpr long long Max_Dxf_Image_Pixels = 64LL << 20;

// The stored path (folders separated by `\` or `/`; a relative one taken from `folder`, the
// drawing's), else the file of its last name in `folder`, beside the drawing: the first of them
// that exists. Nothing when neither does.
std::optional<std::filesystem::path> find_image_file(const std::string& stored,
                                                     const std::filesystem::path& folder);

// The files the IMAGEs of the drawing's model space, blocks and layouts are drawn from, as
// find_image_file finds them, each once.
std::vector<std::filesystem::path> dxf_image_files(const Dxf_Drawing& drawing);

// The picture as 32-bit colours with alpha. Throws std::runtime_error with the reason: no
// regular file, neither PNG nor JPEG, libpng's or libjpeg's message for a damaged file, more than
// Max_Dxf_Image_Pixels.
HT_Pixel_Image read_image_file(const std::filesystem::path& path);
