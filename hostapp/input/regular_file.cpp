#include "input/regular_file.h"

#include <system_error>

namespace {

std::string kind_of(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a pipe";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return "no regular file";
    }
}

} // namespace

void require_regular_file(const std::filesystem::path& path, const std::string& what) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw Wrong_Input_Error(path.string() + ": " + what + " does not exist");
    if (error)
        throw Wrong_Input_Error(path.string() + ": " + what +
                                " cannot be looked at: " + error.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw Wrong_Input_Error(path.string() + ": " + what + " is " + kind_of(status.type()) +
                                ", not a file");
}
