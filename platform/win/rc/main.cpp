// rc <script> <output.cpp> [<depfile>]: compiles a resource script (platform/win/README.md) into
// a C++ source holding the module's resource section, and lists the files the script read in a
// make-style depfile for the build. Faults are reported as "<script>:<line>: error: ..." and
// leave no output.
#include <cstdio>
#include <filesystem>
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

// Make's spelling of a path in a rule.
std::string rule_path(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#')
            out.push_back('\\');
        if (c == '$')
            out.push_back('$');
        out.push_back(c);
    }
    return out;
}

std::string depfile_text(const std::string& source, const std::string& script,
                         const Script_Inputs& inputs) {
    std::string text = rule_path(source) + ": " + rule_path(script);
    for (const std::string& file : inputs.files)
        text += " " + rule_path(file);
    return text + "\n";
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
    if (argc != 3 && argc != 4)
        return fail("usage: rc <script> <output.cpp> [<depfile>]");
    const std::string script_path = argv[1];
    const std::string source_path = argv[2];
    std::ifstream script(script_path, std::ios::binary);
    if (!script)
        return fail(script_path + ": error: cannot be read");
    Script_Inputs inputs{std::filesystem::path(script_path).parent_path(), {}};
    Bytes blob;
    try {
        blob = compile_resource_script(script, inputs);
    } catch (const Script_Error& error) {
        return fail(script_path + ":" + std::to_string(error.line) + ": error: " + error.what());
    }
    if (argc == 4 && !write_file(argv[3], depfile_text(source_path, script_path, inputs)))
        return fail(std::string(argv[3]) + ": error: cannot be written");
    std::ostringstream source;
    write_resource_source(source, blob, script_path);
    if (!write_file(source_path, source.str()))
        return fail(source_path + ": error: cannot be written");
    return 0;
}
