// Reads a dialog template resource (win/dialog_template.h) from untrusted bytes.
#pragma once

#include <windows.h>

#include <win/dialog_template.h>

#include <optional>

// Empty when the bytes are not one whole template: a wrong magic, a count or text running past
// the end, coordinates or a font size beyond the 16 bits Windows gives them.
std::optional<win_dialog::Template> read_dialog_template(const BYTE* data, std::size_t size);
