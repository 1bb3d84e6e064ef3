// A BITMAP statement stores the .bmp file without its 14-byte file header, as Windows does.
#include <windows.h>

#include <gtest/gtest.h>

#include "temp_directory.h"
#include "test_modules.h"

namespace {

TEST(Bitmap_Resource, IsTheFileWithoutItsFileHeader) {
    // Loaded as data, so the module's resources can be read without running its code.
    HMODULE module =
        LoadLibraryExW(wide(Probe_Dialogs_Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const std::vector<unsigned char> file = read_bytes(Bitmaps_Dir + "/warning.bmp");
    // 54 bytes are the 14-byte file header and a 40-byte info header, so there must be picture
    // data behind them.
    ASSERT_GT(file.size(), 54u);
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(7), RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    // Must hold before the comparison below, which reads as many bytes from the resource as the
    // file has after its header.
    ASSERT_EQ(SizeofResource(module, resource), file.size() - 14);
    const auto* data =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    EXPECT_TRUE(std::equal(file.begin() + 14, file.end(), data));
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(8), RT_BITMAP), nullptr);
    FreeLibrary(module);
}

} // namespace
