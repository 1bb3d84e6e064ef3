// ASCII base-85 text of binary data, as the ASCII85Decode filter reads it, ending in "~>".
#pragma once

#include <span>
#include <string>

// Lines are kept short, and none begins with "%", so that a reader of the document structure
// never takes image data for a comment.
std::string ascii85(std::span<const unsigned char> bytes);
