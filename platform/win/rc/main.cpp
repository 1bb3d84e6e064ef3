// rc <script> <output.cpp>: compiles a resource script (platform/win/README.md) into a C++ source
// holding the module's resource section. Faults are reported as "<script>:<line>: error: ..."
// and leave no output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cpp_source.h"
#include "resource_compiler.h"
#include "script_error.h"

namespace {

int fail(const std::string& message) {
    std::cerr << message << "\n";
    return 1;
}

bool write_file(const std::string& path, const std::string& text) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        if (!(out << text) || !out.flush())
            return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return fail("usage: rc <script> <output.cpp>");
    const std::string script_path = argv[1];
    std::ifstream script(script_path, std::ios::binary);
    if (!script)
        return fail(script_path + ": error: cannot be read");
    Bytes blob;
    try {
        blob = compile_resource_script(script);
    } catch (const Script_Error& error) {
        return fail(script_path + ":" + std::to_string(error.line) + ": error: " + error.what());
    }
    std::ostringstream source;
    write_resource_source(source, blob, script_path);
    if (!write_file(argv[2], source.str()))
        return fail(std::string(argv[2]) + ": error: cannot be written");
    return 0;
}
