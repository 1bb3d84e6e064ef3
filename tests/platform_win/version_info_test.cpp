/*
 * Checks reading version resources from module files: the list of translations, the strings stored
 * under each, and the errors for missing or short data. Most tests fetch the block of a file once
 * with version_block() and then query that copy through the two helpers, which turn a failed query
 * into a plain value. The pointers a query returns lead into the block, so the helpers copy what
 * they find before returning.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "test_modules.h"

namespace {

std::vector<BYTE> version_block(const std::string& path) {
    const std::u16string file = wide(path);
    // Starts at 1 so that the check below proves the call sets it to 0.
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    // A file without version data gives an empty block, which the tests check for before they
    // query it.
    if (size == 0)
        return {};
    std::vector<BYTE> block(size);
    EXPECT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));
    return block;
}

std::vector<DWORD> translations(const std::vector<BYTE>& block) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length))
        return {};
    // The length is in bytes, so 8 bytes make two entries. Each entry holds the language in its
    // low word and the code page in its high word.
    const auto* entries = static_cast<const DWORD*>(value);
    return std::vector<DWORD>(entries, entries + length / sizeof(DWORD));
}

// The value, or "<none>" when the query fails; the reported length counts the terminator.
std::u16string string_value(const std::vector<BYTE>& block, const char16_t* query) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query, &value, &length))
        return u"<none>";
    const std::u16string text(static_cast<const WCHAR*>(value));
    // For strings the length is in characters rather than bytes: "1.00" must report 5.
    EXPECT_EQ(length, text.size() + 1);
    return text;
}

TEST(Version_Info, OneTranslation) {
    const auto block = version_block(Version_One_Path);
    ASSERT_FALSE(block.empty());
    // 0x04B00409 is language 0409 with code page 04B0. The section names below put the language
    // first, hence 040904B0.
    EXPECT_EQ(translations(block), std::vector<DWORD>{0x04B00409});
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040904B0\\FileVersion"), u"1.00");
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040904B0\\CompanyName"), u"ORVAN");
}

TEST(Version_Info, TwoTranslationsInScriptOrder) {
    const auto block = version_block(Version_Two_Path);
    ASSERT_FALSE(block.empty());
    // The second entry, 0x04E4040C, belongs to the section 040C04E4 in the same way. The order is
    // that of the list in the resource, so a caller that takes the first gets 0409.
    EXPECT_EQ(translations(block), (std::vector<DWORD>{0x04B00409, 0x04E4040C}));
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040904B0\\FileVersion"), u"2.00");
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040C04E4\\FileVersion"), u"2.00");
}

TEST(Version_Info, QueriesIgnoreCaseAndRefuseWhatIsNotThere) {
    const auto block = version_block(Version_One_Path);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(string_value(block, u"\\stringfileinfo\\040904b0\\fileversion"), u"1.00");
    // These queries miss in different places: a language the file lacks, a name that is not
    // stored, a section name of four digits, one with a letter that is no hex digit, and the root.
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040C04B0\\FileVersion"), u"<none>");
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040904B0\\ProductName"), u"<none>");
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\0409\\FileVersion"), u"<none>");
    EXPECT_EQ(string_value(block, u"\\StringFileInfo\\040904BZ\\FileVersion"), u"<none>");
    EXPECT_EQ(string_value(block, u"\\"), u"<none>");
    void* value = nullptr;
    // A null block is refused, and a null length pointer is accepted in the call.
    EXPECT_FALSE(VerQueryValueW(nullptr, u"\\VarFileInfo\\Translation", &value, nullptr));
}

TEST(Version_Info, FilesWithoutVersionHaveNone) {
    EXPECT_TRUE(version_block(Probe_Module_Path).empty()); // strings only
    SetLastError(ERROR_SUCCESS);
    // The directory itself does not exist, hence the path error rather than the one for a missing
    // file.
    EXPECT_EQ(GetFileVersionInfoSizeW(u"/nonexistent/module.dll", nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Version_Info, ShortBufferIsRefused) {
    const std::u16string file = wide(Version_One_Path);
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    // One byte less than the size reported must already fail, and not give a shortened block.
    std::vector<BYTE> block(size - 1);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetFileVersionInfoW(file.c_str(), 0, size - 1, block.data()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Version_Info, VersionAndStringsShareAModule) {
    HMODULE file =
        LoadLibraryExW(wide(Version_Two_Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);
    WCHAR text[64];
    // The file also holds a version resource, which must not get in the way of finding its
    // strings.
    const int n = LoadStringW(file, 5, text, 64);
    EXPECT_EQ(std::u16string(text, static_cast<std::size_t>(n)), u"a string beside the version");
    FreeLibrary(file);
}

} // namespace
