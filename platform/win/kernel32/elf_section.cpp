/*
 * Finds a section by name in an ELF32 file without loading the file as a module. The header leads
 * to the section table, the table to the section holding the names, and a matching name to the
 * contents. Each offset and size taken from the file is checked against the file's length before
 * it is used, and any mismatch ends the search with nothing.
 */
#include "elf_section.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

class Elf_File {
public:
    // When the file cannot be opened or is not a regular file, m_size stays 0, so every later read
    // of at least one byte is refused.
    explicit Elf_File(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info;
        if (m_fd >= 0 && fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode))
            m_size = static_cast<std::uint64_t>(info.st_size);
    }
    ~Elf_File() {
        if (m_fd >= 0)
            close(m_fd);
    }
    Elf_File(const Elf_File&) = delete;
    Elf_File& operator=(const Elf_File&) = delete;

    // Subtracts instead of adding, because offset + size could wrap around. In a file of 100
    // bytes, offset 90 with size 20 fails, as 20 is more than the 10 bytes left.
    bool holds(std::uint64_t offset, std::uint64_t size) const {
        return offset <= m_size && size <= m_size - offset;
    }

    bool read(std::uint64_t offset, void* buffer, std::size_t size) const {
        if (!holds(offset, size))
            return false;
        auto* out = static_cast<char*>(buffer);
        while (size > 0) {
            // pread may deliver less than was asked, so the loop continues behind what has
            // arrived. A result of 0 means the file has become shorter since it was measured, and
            // counts as failure.
            ssize_t n = pread(m_fd, out, size, static_cast<off_t>(offset));
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                return false;
            }
            out += n;
            offset += static_cast<std::uint64_t>(n);
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    std::optional<std::vector<BYTE>> read_section(const Elf32_Shdr& section) const {
        // SHT_NOBITS sections occupy no space in the file. Checking the range first also keeps a
        // damaged size from causing an allocation larger than the file.
        if (section.sh_type == SHT_NOBITS || !holds(section.sh_offset, section.sh_size))
            return std::nullopt;
        std::vector<BYTE> data(section.sh_size);
        if (!read(section.sh_offset, data.data(), data.size()))
            return std::nullopt;
        return data;
    }

private:
    int m_fd;
    std::uint64_t m_size = 0;
};

bool is_elf32_lsb(const Elf32_Ehdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS32 && header.e_ident[EI_DATA] == ELFDATA2LSB;
}

bool name_is(const std::vector<BYTE>& names, Elf32_Word offset, std::string_view name) {
    // The second test leaves room for the terminator, so the last index read below is inside the
    // table. Comparing that zero keeps a longer name with the same beginning from matching.
    if (offset >= names.size() || names.size() - offset <= name.size())
        return false;
    return std::memcmp(names.data() + offset, name.data(), name.size()) == 0 &&
           names[offset + name.size()] == '\0';
}

} // namespace

std::optional<std::vector<BYTE>> read_elf_section(const std::string& posix_path,
                                                  std::string_view name) {
    Elf_File file(posix_path);
    Elf32_Ehdr header;
    if (!file.read(0, &header, sizeof header) || !is_elf32_lsb(header))
        return std::nullopt;
    // The table is read straight into an array of Elf32_Shdr, so its entries must have exactly
    // that size; e_shstrndx is used as an index into it.
    if (header.e_shnum == 0 || header.e_shentsize != sizeof(Elf32_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    if (!file.holds(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf32_Shdr)))
        return std::nullopt;
    std::vector<Elf32_Shdr> sections(header.e_shnum);
    if (!file.read(header.e_shoff, sections.data(), sections.size() * sizeof(Elf32_Shdr)))
        return std::nullopt;
    const auto names = file.read_section(sections[header.e_shstrndx]);
    if (!names)
        return std::nullopt;
    for (const Elf32_Shdr& section : sections) {
        if (name_is(*names, section.sh_name, name))
            return file.read_section(section);
    }
    return std::nullopt;
}
