// Raised by a write or read that needed the image's temporary file or more memory and could not
// have it (disk full, file not creatable, short read, allocation failure). The image stays as it
// was before the failing call, except for the tiles a row write had already reached.
#pragma once

#include <stdexcept>
#include <string>

namespace Atil {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what);
    ~StorageError() override;
};

} // namespace Atil
