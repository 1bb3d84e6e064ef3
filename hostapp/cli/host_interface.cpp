/*
 * Finds the host interface version by reading digits out of library names, and compares two
 * sources of such names. For a plug-in they come from the DT_NEEDED entries of its ELF file, read
 * without loading it; for this process they come from the objects the dynamic linker has loaded.
 * Both go through version_of, where 0 means no version, and require_same_host_interface turns a
 * difference into an error.
 */
#include "cli/host_interface.h"

#include <fcntl.h>
#include <gelf.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "input/regular_file.h"

namespace {

// The host's core library; every plug-in binds to it.
constexpr std::string_view Core_Library = "heidi";
constexpr std::string_view Library_Suffix = ".dll";

// The version of a file name "heidi<version>.dll" (any folder before it); 0 for any other name.
int version_of(std::string_view file) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    file = file.substr(file.find_last_of('/') + 1);
    if (!file.starts_with(Core_Library) || !file.ends_with(Library_Suffix))
        return 0;
    // For "heidi14.dll" this is 11 - 5 - 4 = 2 characters, "14". The prefix and suffix cannot
    // overlap, so the length never goes below 0; "heidi.dll" gives an empty text.
    const std::string_view digits =
        file.substr(Core_Library.size(), file.size() - Core_Library.size() - Library_Suffix.size());
    // At most four digits, so the sum below ends at 9999 and cannot overflow.
    if (digits.empty() || digits.size() > 4)
        return 0;
    int version = 0;
    for (const char digit : digits) {
        if (!std::isdigit(static_cast<unsigned char>(digit)))
            return 0;
        version = version * 10 + (digit - '0');
    }
    return version;
}

// Owns the descriptor and the libelf handle on it, and releases both when an exception leaves
// needed_libraries. The handle goes first, as it still refers to the descriptor. It must not be
// copied, since each copy would close the same two.
struct Elf_File {
    int descriptor = -1;
    Elf* elf = nullptr;

    ~Elf_File() {
        if (elf)
            elf_end(elf);
        if (descriptor >= 0)
            close(descriptor);
    }
};

} // namespace

std::vector<std::string> needed_libraries(const std::string& plugin) {
    require_regular_file(plugin, "the plug-in");
    const auto not_a_plugin = [&](const std::string& why) {
        return std::runtime_error("the plug-in " + plugin + " is no shared object: " + why);
    };
    // libelf requires this call before any other of its functions.
    if (elf_version(EV_CURRENT) == EV_NONE)
        throw not_a_plugin(elf_errmsg(-1));
    Elf_File file;
    file.descriptor = open(plugin.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.descriptor < 0)
        throw std::runtime_error("the plug-in " + plugin + " cannot be read");
    file.elf = elf_begin(file.descriptor, ELF_C_READ, nullptr);
    if (!file.elf || elf_kind(file.elf) != ELF_K_ELF)
        throw not_a_plugin("not an ELF file");
    std::vector<std::string> needed;
    Elf_Scn* section = nullptr;
    while ((section = elf_nextscn(file.elf, section))) {
        GElf_Shdr header;
        // The entry size is a divisor below, so a section that states 0 is skipped.
        if (!gelf_getshdr(section, &header) || header.sh_type != SHT_DYNAMIC ||
            header.sh_entsize == 0)
            continue;
        Elf_Data* data = elf_getdata(section, nullptr);
        for (std::size_t i = 0; data && i < header.sh_size / header.sh_entsize; ++i) {
            GElf_Dyn entry;
            if (!gelf_getdyn(data, static_cast<int>(i), &entry) || entry.d_tag != DT_NEEDED)
                continue;
            // A dynamic section's sh_link is the index of its string table, and the entry's value
            // is an offset into that table. A name that cannot be resolved is left out.
            if (const char* name = elf_strptr(file.elf, header.sh_link, entry.d_un.d_val))
                needed.emplace_back(name);
        }
    }
    return needed;
}

int host_interface_of(const std::vector<std::string>& libraries) {
    // The first library with a version decides; later ones are not compared with it.
    for (const std::string& library : libraries)
        if (const int version = version_of(library))
            return version;
    return 0;
}

int this_host_interface() {
    int version = 0;
    // The callback has no captures so that it converts to the C function pointer, and the result
    // travels through the void pointer. Returning 1 ends the walk at the first match, 0 goes on to
    // the next object.
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            if (object->dlpi_name)
                if (const int loaded = version_of(object->dlpi_name)) {
                    *static_cast<int*>(found) = loaded;
                    return 1;
                }
            return 0;
        },
        &version);
    return version;
}

void require_same_host_interface(const std::string& plugin) {
    const int built_for = host_interface_of(needed_libraries(plugin));
    const int host = this_host_interface();
    if (built_for == host)
        return;
    // Tested before the general message, which would otherwise send the user to "app0/".
    if (built_for == 0)
        throw Wrong_Input_Error(plugin + ": the plug-in binds to no host library (" +
                                std::string(Core_Library) + "NN" + std::string(Library_Suffix) +
                                "); it is no plug-in of this host");
    throw Wrong_Input_Error(plugin + ": the plug-in is built for host interface version " +
                            std::to_string(built_for) + " and this hdiplot is version " +
                            std::to_string(host) + "; run the hdiplot of app" +
                            std::to_string(built_for) + "/");
}
