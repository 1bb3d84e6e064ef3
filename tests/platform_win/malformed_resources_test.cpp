// Module files with a broken ELF header, section table, resource section or version block are
// read as having no resources; none of them may make the readers step outside the file.
#include <windows.h>

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "temp_directory.h"
#include "test_modules.h"

namespace {

// The version module's bytes with the places the corruptions aim at.
class Module_Image {
public:
    // In the initializer the outer name is the member and the inner one the parameter, which hides
    // the member there.
    explicit Module_Image(std::vector<unsigned char> bytes) : bytes(std::move(bytes)) {}

    Elf32_Ehdr& header() { return at<Elf32_Ehdr>(0); }
    // Steps by the structure's own size of 40 bytes, not by the entry size in the header: section
    // 3 starts 120 bytes after e_shoff.
    Elf32_Shdr& section(std::size_t index) {
        return at<Elf32_Shdr>(header().e_shoff + index * sizeof(Elf32_Shdr));
    }
    Elf32_Shdr& names() { return section(header().e_shstrndx); }
    // Goes through the header, the section table and the names afresh on each call. A corruption
    // must therefore fetch what it needs from here before it breaks any of these, or the search
    // itself goes astray.
    Elf32_Shdr& resources() {
        for (std::size_t i = 0; i < header().e_shnum; ++i) {
            const char* name = reinterpret_cast<const char*>(bytes.data() + names().sh_offset +
                                                             section(i).sh_name);
            if (std::strcmp(name, ".rsrc") == 0)
                return section(i);
        }
        throw std::runtime_error("no .rsrc section");
    }
    // Little-endian words of the resource blob and of the version block it holds first.
    std::uint32_t& blob_word(std::size_t index) {
        // Word 1 is the blob's size and word 2 its entry count. The first entry takes words 3 to
        // 6, so word 5 is the offset of its data and word 6 the size.
        return at<std::uint32_t>(resources().sh_offset + 4 * index);
    }
    std::uint32_t& version_word(std::size_t index) {
        return at<std::uint32_t>(resources().sh_offset + blob_word(5) + 4 * index);
    }

    std::vector<unsigned char> bytes;

private:
    // Throws when a place lies outside the image, so a mistake in a corruption shows up as a test
    // error. The reference points into the vector and is void once the bytes are resized.
    template <typename T> T& at(std::size_t offset) {
        if (offset + sizeof(T) > bytes.size())
            throw std::runtime_error("offset outside the image");
        return *reinterpret_cast<T*>(bytes.data() + offset);
    }
};

// Whether anything at all can be read from the file; each reader must survive the file.
DWORD readable_version_size(const std::string& path) {
    const std::u16string file = wide(path);
    // Only this size is returned. The data file load and LoadStringW run for the reads they
    // perform, and their results do not decide the outcome.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    HMODULE data = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // A broken file may be refused as a data file too; then there is no handle to read strings
    // from or to free.
    if (data) {
        WCHAR text[16];
        LoadStringW(data, 1, text, 16);
        FreeLibrary(data);
    }
    return size;
}

struct Corruption {
    const char* name;
    std::function<void(Module_Image&)> apply;
};

void PrintTo(const Corruption& c, std::ostream* out) {
    *out << c.name;
}

class Malformed_Module : public testing::TestWithParam<Corruption> {};

TEST_P(Malformed_Module, HasNoVersionInformation) {
    Module_Image image(read_bytes(Version_One_Path));
    GetParam().apply(image);
    Temp_Directory directory;
    EXPECT_EQ(readable_version_size(directory.write("broken.dll", image.bytes)), 0u);
}

// Runs from the outer layers to the inner ones: ELF header, section table, section names, resource
// section, blob, version block. An inner corruption leaves the outer layers readable, so the
// reader gets as far as the broken value. The wrapping cases aim at 32-bit sums: 0xFFFFFFF0 + 40
// becomes 0x18, 0x40000000 translations of 4 bytes come to 0, and so do 0x20000000 values of 8
// bytes.
const Corruption Corruptions[] = {
    {"NotElf", [](Module_Image& m) { m.bytes[0] = 0; }},
    {"Elf64", [](Module_Image& m) { m.header().e_ident[EI_CLASS] = ELFCLASS64; }},
    {"BigEndian", [](Module_Image& m) { m.header().e_ident[EI_DATA] = ELFDATA2MSB; }},
    {"HeaderOnly", [](Module_Image& m) { m.bytes.resize(sizeof(Elf32_Ehdr) - 1); }},
    {"SectionTableBeyondEnd",
     [](Module_Image& m) { m.header().e_shoff = static_cast<Elf32_Off>(m.bytes.size() - 10); }},
    {"SectionTableOffsetWraps", [](Module_Image& m) { m.header().e_shoff = 0xFFFFFFF0; }},
    {"TooManySections", [](Module_Image& m) { m.header().e_shnum = 0xFFFF; }},
    {"NoSections", [](Module_Image& m) { m.header().e_shnum = 0; }},
    {"WrongSectionEntrySize", [](Module_Image& m) { m.header().e_shentsize = 20; }},
    {"NamesIndexOutOfRange", [](Module_Image& m) { m.header().e_shstrndx = m.header().e_shnum; }},
    {"NamesBeyondEnd",
     [](Module_Image& m) { m.names().sh_offset = static_cast<Elf32_Off>(m.bytes.size()); }},
    {"NamesHuge", [](Module_Image& m) { m.names().sh_size = 0xFFFFFFFF; }},
    {"NameOffsetBeyondNames", [](Module_Image& m) { m.resources().sh_name = 0xFFFFFF00; }},
    {"NameRunsToTheEndOfNames",
     [](Module_Image& m) { m.resources().sh_name = m.names().sh_size - 3; }},
    {"SectionBeyondEnd",
     [](Module_Image& m) { m.resources().sh_offset = static_cast<Elf32_Off>(m.bytes.size() - 4); }},
    {"SectionEndWraps", [](Module_Image& m) { m.resources().sh_offset = 0xFFFFFFF0; }},
    {"SectionHuge", [](Module_Image& m) { m.resources().sh_size = 0xFFFFFFFF; }},
    {"SectionWithoutBits", [](Module_Image& m) { m.resources().sh_type = SHT_NOBITS; }},
    {"BlobMagic", [](Module_Image& m) { m.blob_word(0) ^= 1; }},
    {"BlobBeyondSection", [](Module_Image& m) { m.blob_word(1) = m.resources().sh_size + 4; }},
    {"BlobSmallerThanHeader", [](Module_Image& m) { m.blob_word(1) = 8; }},
    {"BlobSizeUnaligned", [](Module_Image& m) { m.blob_word(1) -= 1; }},
    // 16 bytes an entry: these counts wrap a 32-bit table size to 0 and to 16.
    {"EntryCountWrapsToZero", [](Module_Image& m) { m.blob_word(2) = 0x10000000; }},
    {"EntryCountWrapsToOne", [](Module_Image& m) { m.blob_word(2) = 0x10000001; }},
    {"DataBeyondBlob", [](Module_Image& m) { m.blob_word(5) = m.blob_word(1); }},
    {"DataEndWraps", [](Module_Image& m) { m.blob_word(6) = 0xFFFFFFFF; }},
    {"DataUnaligned", [](Module_Image& m) { m.blob_word(5) += 2; }},
    {"VersionMagic", [](Module_Image& m) { m.version_word(0) ^= 1; }},
    {"VersionBeyondResource", [](Module_Image& m) { m.version_word(1) = m.blob_word(6) + 4; }},
    {"VersionTranslationsWrap", [](Module_Image& m) { m.version_word(2) = 0x40000000; }},
    {"VersionValuesWrap", [](Module_Image& m) { m.version_word(3) = 0x20000000; }},
    {"VersionNameBeyondBlock", [](Module_Image& m) { m.version_word(5) = m.version_word(1); }},
    {"VersionNameOdd", [](Module_Image& m) { m.version_word(5) += 1; }},
    {"VersionTextsUnterminated",
     [](Module_Image& m) {
         const std::size_t block = m.resources().sh_offset + m.blob_word(5);
         // The texts follow a head of 16 bytes, 4 bytes for each translation and 8 for each value.
         // One translation and three values would put them at 16 + 4 + 24 = 44 bytes into the
         // block.
         const std::size_t texts = block + 16 + 4 * m.version_word(2) + 8 * m.version_word(3);
         // Overwrites everything up to the end of the block, so no zero unit is left to end a text
         // and a reader looking for one would run on past the block.
         std::memset(m.bytes.data() + texts, 'A', block + m.version_word(1) - texts);
     }},
};

INSTANTIATE_TEST_SUITE_P(Corruptions, Malformed_Module, testing::ValuesIn(Corruptions),
                         [](const auto& info) { return std::string(info.param.name); });

// The undamaged bytes go through the same helper and give a size, so a 0 in the other tests is the
// effect of the corruption.
TEST(Intact_Module, HasVersionInformation) {
    Temp_Directory directory;
    const auto bytes = read_bytes(Version_One_Path);
    EXPECT_GT(readable_version_size(directory.write("intact.dll", bytes)), 0u);
}

TEST(Truncated_Module, EveryPrefixIsReadSafely) {
    const auto bytes = read_bytes(Version_One_Path);
    Module_Image image(bytes);
    // The linker puts the section table last, so no proper prefix holds all the headers.
    ASSERT_EQ(image.header().e_shoff + image.header().e_shnum * sizeof(Elf32_Shdr), bytes.size());
    Temp_Directory directory;
    const std::string path = directory.write("truncated.dll", bytes);
    // The decrement comes after the comparison, so the body sees size - 1 down to 0: a file of 4
    // bytes would be tried at 3, 2, 1 and 0. The full length is left out, since that file is
    // intact.
    for (std::size_t length = bytes.size(); length-- > 0;) {
        // Cuts the same file one byte shorter each time, which keeps the remaining bytes as they
        // were and avoids writing a new copy for each length.
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(length)), 0);
        ASSERT_EQ(readable_version_size(path), 0u) << "prefix of " << length << " bytes";
    }
}

TEST(Garbage_File, HasNoResources) {
    std::vector<unsigned char> garbage(8192);
    // A fixed start value gives the same bytes on each run, so a failure can be repeated. The byte
    // is taken from bit 16 upwards because the low bits of such a generator repeat after few
    // steps.
    std::uint32_t state = 12345;
    for (auto& byte : garbage) {
        state = state * 1103515245 + 12345;
        byte = static_cast<unsigned char>(state >> 16);
    }
    // A valid identification lets the file pass the first checks, so the reader goes on to take
    // offsets and counts from the random bytes.
    std::memcpy(garbage.data(), ELFMAG, SELFMAG);
    garbage[EI_CLASS] = ELFCLASS32;
    garbage[EI_DATA] = ELFDATA2LSB;
    Temp_Directory directory;
    EXPECT_EQ(readable_version_size(directory.write("garbage.dll", garbage)), 0u);
    EXPECT_EQ(readable_version_size(directory.write("empty.dll", {})), 0u);
}

} // namespace
