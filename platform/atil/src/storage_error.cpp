/*
 * Carries the message of a storage failure as a std::runtime_error.
 */
#include <atil/storage_error.h>

namespace Atil {

StorageError::StorageError(const std::string& what) : std::runtime_error(what) {}

StorageError::~StorageError() = default;

} // namespace Atil
