// The failure setting ORVAN_MAKER_FAIL, through which a test makes a chosen call of the module
// fail with a chosen result: items "<export>:<result>" (every call fails) or
// "<export>:<result>@<n>" (the n-th call fails, counted from 1), separated by commas. Calls are
// counted per export from the module's load or from the last change of the setting.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Counts this call of the export; gives the result it must fail with, if any. Items that cannot
// be read are named once on the standard error and ignored.
std::optional<std::int32_t> injected_failure(std::string_view export_name);
