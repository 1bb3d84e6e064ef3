// A file that hdiplot rewrites (the plot configuration after `configure`): the new contents go
// to a new file beside it, which takes the old one's place only once it is whole and on the
// disk, so that a full disk, a crash or a refused write leaves the old file as it was, never a
// cut one. A symbolic link is written through to its target and stays a link; the file keeps
// its permissions.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class File_Replacement_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws File_Replacement_Error "cannot write <path>: <the system's reason>".
void replace_file_contents(const std::string& path, std::string_view contents);
