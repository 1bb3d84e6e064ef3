/*
 * Reads a language's capability file in binary mode, so its bytes arrive unchanged, and throws
 * when the file cannot be opened.
 */
#include "capability_file_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string capability_file_text(const std::string& language) {
    std::string path = std::string(ORVAN_RESOURCES_DIR) + "/" + language + "/ORVAN_LW80R62K.DRC";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
