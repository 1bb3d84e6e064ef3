/*
 * Checks that strings compiled into modules come back unchanged through LoadStringW and the
 * resource calls. The fixture opens the probe module as a data file before each test and frees it
 * afterwards, and its load() adds a check of the buffer's end to every string it reads. The last
 * two tests do without the fixture: one reads strings of the running executable, the other those
 * of a module loaded in the normal way.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "probe_recorder.h"
#include "test_modules.h"

namespace {

class String_Resources : public testing::Test {
protected:
    void SetUp() override {
        // Loaded as a data file: the strings are read from the file, no entry runs.
        m_module =
            LoadLibraryExW(wide(Probe_Module_Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override { FreeLibrary(m_module); }

    std::u16string load(UINT id, int size = 4096) const {
        // One element more than the call is told about. It keeps its '#' unless the call writes
        // beyond the given size.
        std::vector<WCHAR> buffer(static_cast<std::size_t>(size) + 1, u'#');
        const int n = LoadStringW(m_module, id, buffer.data(), size);
        EXPECT_EQ(buffer[static_cast<std::size_t>(size)], u'#') << "wrote past the buffer";
        if (size > 0) {
            EXPECT_EQ(buffer[static_cast<std::size_t>(n)], u'\0');
        }
        return std::u16string(buffer.data(), static_cast<std::size_t>(n));
    }

    HMODULE m_module = nullptr;
};

struct String_Case {
    UINT id;
    const char16_t* text;
};

TEST_F(String_Resources, ScriptTextsArriveIntact) {
    // The ids include 65535, the largest that fits in 16 bits. String 201 is a single character of
    // two UTF-16 units, so its length is 2.
    const String_Case cases[] = {
        {1, u"plain"},
        {2, u"a\"b\\c\nd\te\u00e9"},
        {3, u"Propriétés personnalisées"},
        {4, u"한국어"},
        {16, u"sixteen"},
        {65535, u"last id"},
        {100, u"INTERNAL ERROR - Memory allocation"},
        // from the module's second resource script
        {200, u"from the second script"},
        {201, u"\U0001F600"},
    };
    for (const String_Case& c : cases)
        EXPECT_EQ(load(c.id), c.text) << "string " << c.id;
}

TEST_F(String_Resources, MissingStringLoadsNothing) {
    EXPECT_EQ(load(5), u"");
    EXPECT_EQ(load(101), u"");
    // 0x10001 would be string 1 if the id were cut to 16 bits.
    EXPECT_EQ(load(0x10001), u"");
}

TEST_F(String_Resources, ShortBufferKeepsTheStartAndATerminator) {
    // "plain" needs five characters and a terminator, so 6 is the smallest size that holds it
    // whole; at 5 the last letter goes.
    EXPECT_EQ(load(1, 6), u"plain");
    EXPECT_EQ(load(1, 5), u"plai");
    EXPECT_EQ(load(1, 2), u"p");
    EXPECT_EQ(load(1, 1), u"");
}

TEST_F(String_Resources, SizeZeroHandsOutTheStringItself) {
    const WCHAR* text = nullptr;
    // With size 0 the buffer argument is taken as the place for a pointer, hence the cast of
    // &text. Nothing is copied, and the text is read by the length n because no terminator is
    // promised.
    const int n = LoadStringW(m_module, 3, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text, static_cast<std::size_t>(n)), u"Propriétés personnalisées");
}

TEST_F(String_Resources, FindResourceTellsMissingTypeFromMissingName) {
    SetLastError(ERROR_SUCCESS);
    // Strings exist in this module but none has id 5, so the name is what is missing; the module
    // has no dialogs at all, so there the type is.
    EXPECT_EQ(FindResourceW(m_module, MAKEINTRESOURCEW(5), RT_STRING), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceW(m_module, MAKEINTRESOURCEW(1), RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResourceW(m_module, u"NAMED", RT_STRING), nullptr);
}

TEST_F(String_Resources, ResourceHandleBelongsToItsModule) {
    HMODULE other =
        LoadLibraryExW(wide(Version_Two_Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(other, nullptr);
    HRSRC resource = FindResourceW(m_module, MAKEINTRESOURCEW(1), RT_STRING);
    ASSERT_NE(resource, nullptr);
    // Ten bytes: the five characters of string 1 without a terminator. A string resource here is
    // thus a single string named by its id, not the block of sixteen that Windows keeps under one
    // name.
    EXPECT_EQ(SizeofResource(m_module, resource), 5 * sizeof(WCHAR));
    // The resource was found in m_module; asked for with another module's handle it gives null and
    // size 0.
    EXPECT_EQ(LoadResource(other, resource), nullptr);
    EXPECT_EQ(SizeofResource(other, resource), 0u);
    FreeLibrary(other);
}

TEST(Executable_Strings, NullModuleIsTheExecutable) {
    WCHAR buffer[64];
    const int n = LoadStringW(nullptr, 7, buffer, 64);
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(n)),
              u"the test executable's own string");
    // The handle of the executable and a null module must lead to the same string table.
    EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 7, buffer, 64), n);
}

TEST(Loaded_Module_Strings, AreReadThroughTheLoadedHandle) {
    HMODULE module = LoadLibraryW(wide(Probe_Module_Path).c_str());
    ASSERT_NE(module, nullptr);
    WCHAR buffer[64];
    const int n = LoadStringW(module, 1, buffer, 64);
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(n)), u"plain");
    FreeLibrary(module);
    // Emptied after FreeLibrary, so that calls recorded while the module was loaded or unloaded
    // are not left for later tests.
    probe_calls().clear();
}

} // namespace
