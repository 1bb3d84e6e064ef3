/*
 * Checks how _wsplitpath takes a path apart and how _wmakepath joins one, first with tables of
 * ordinary and odd paths, then at the buffer limits. Splitting treats both slashes as separators,
 * leaves the separator with the directory and the dot with the extension, and finds no drive.
 * Joining adds a separator, dot or colon only where it is missing. The last test sends a path
 * through both and expects it back unchanged.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every part in a buffer of exactly its documented size, on the heap, so that a write past one
// is caught by the address sanitizer.
struct Split_Parts {
    std::unique_ptr<WCHAR[]> drive = std::make_unique<WCHAR[]>(_MAX_DRIVE);
    std::unique_ptr<WCHAR[]> dir = std::make_unique<WCHAR[]>(_MAX_DIR);
    std::unique_ptr<WCHAR[]> fname = std::make_unique<WCHAR[]>(_MAX_FNAME);
    std::unique_ptr<WCHAR[]> ext = std::make_unique<WCHAR[]>(_MAX_EXT);

    // The buffers are members with initializers, so they exist before the constructor body passes
    // them on.
    explicit Split_Parts(const std::u16string& path) {
        _wsplitpath(path.c_str(), drive.get(), dir.get(), fname.get(), ext.get());
    }
};

// There is no field for the drive, because it must come out empty in every case: "C:\dir\" is
// returned whole as the directory.
struct Split_Case {
    const char* name;
    std::u16string path;
    std::u16string dir;
    std::u16string fname;
    std::u16string ext;
};

void PrintTo(const Split_Case& c, std::ostream* out) {
    *out << c.name;
}

class Split_Path : public testing::TestWithParam<Split_Case> {};

TEST_P(Split_Path, Parts) {
    const Split_Case& c = GetParam();
    Split_Parts parts(c.path);
    EXPECT_EQ(std::u16string(parts.drive.get()), u"");
    EXPECT_EQ(std::u16string(parts.dir.get()), c.dir);
    EXPECT_EQ(std::u16string(parts.fname.get()), c.fname);
    EXPECT_EQ(std::u16string(parts.ext.get()), c.ext);
}

// The extension starts at the last dot after the last separator. So "archive.tar.gz" gives ".gz",
// the dot in "a.b/c" does not count, ".profile" is all extension with an empty name, and "name."
// has the extension ".".
INSTANTIATE_TEST_SUITE_P(
    Cases, Split_Path,
    testing::Values(
        Split_Case{"Module", u"/opt/app14/drv/ORVAN.hdi", u"/opt/app14/drv/", u"ORVAN", u".hdi"},
        Split_Case{"Backslashes", u"\\drv\\fr-FR\\XRes.dll", u"\\drv\\fr-FR\\", u"XRes", u".dll"},
        Split_Case{"MixedSeparators", u"a\\b/c.txt", u"a\\b/", u"c", u".txt"},
        Split_Case{"NoDrivesHere", u"C:\\dir\\f.e", u"C:\\dir\\", u"f", u".e"},
        Split_Case{"NameOnly", u"name", u"", u"name", u""},
        Split_Case{"DirectoryOnly", u"dir/", u"dir/", u"", u""},
        Split_Case{"DotInDirectoryOnly", u"a.b/c", u"a.b/", u"c", u""},
        Split_Case{"LastDotStartsTheExtension", u"/x/archive.tar.gz", u"/x/", u"archive.tar",
                   u".gz"},
        Split_Case{"LeadingDot", u"/x/.profile", u"/x/", u"", u".profile"},
        Split_Case{"TrailingDot", u"name.", u"", u"name", u"."},
        Split_Case{"Empty", u"", u"", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each part is longer than its buffer and is cut by itself, leaving room for the terminator. The
// directory has 301 characters with its slash, so the slash is among those lost, yet the name must
// still begin after it.
TEST(Split_Path_Limits, LongPartsAreCutToTheirBuffers) {
    const std::u16string long_dir(300, u'd');
    const std::u16string long_name(300, u'n');
    const std::u16string long_ext(300, u'e');
    Split_Parts parts(long_dir + u"/" + long_name + u"." + long_ext);
    EXPECT_EQ(std::u16string(parts.dir.get()), (long_dir + u"/").substr(0, _MAX_DIR - 1));
    EXPECT_EQ(std::u16string(parts.fname.get()), long_name.substr(0, _MAX_FNAME - 1));
    EXPECT_EQ(std::u16string(parts.ext.get()), (u"." + long_ext).substr(0, _MAX_EXT - 1));

    // Parts of exactly the buffer length minus one still fit whole.
    const std::u16string fitting(_MAX_FNAME - 1, u'f');
    Split_Parts exact(u"/d/" + fitting);
    EXPECT_EQ(std::u16string(exact.fname.get()), fitting);
}

// A caller that wants only the name may pass null for the other parts.
TEST(Split_Path_Limits, NullPartsAreSkipped) {
    WCHAR fname[_MAX_FNAME];
    _wsplitpath(u"/a/b.c", nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(std::u16string(fname), u"b");
}

// The parts are pointers rather than strings so that a case can pass null, which must give the
// same result as an empty part.
struct Make_Case {
    const char* name;
    const char16_t* drive;
    const char16_t* dir;
    const char16_t* fname;
    const char16_t* ext;
    std::u16string path;
};

void PrintTo(const Make_Case& c, std::ostream* out) {
    *out << c.name;
}

class Make_Path : public testing::TestWithParam<Make_Case> {};

TEST_P(Make_Path, Joins) {
    const Make_Case& c = GetParam();
    auto path = std::make_unique<WCHAR[]>(MAX_PATH);
    _wmakepath(path.get(), c.drive, c.dir, c.fname, c.ext);
    EXPECT_EQ(std::u16string(path.get()), c.path);
}

// The inserted separator is a backslash even after a directory written with slashes, but a
// directory that already ends in either kind gets none. "dll" and ".ext" both end up with a single
// dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, Make_Path,
    testing::Values(Make_Case{"Complete", u"", u"/opt/drv/", u"X", u"dll", u"/opt/drv/X.dll"},
                    Make_Case{"SeparatorInserted", u"", u"/opt/drv/fr-FR", u"XRes", u"dll",
                              u"/opt/drv/fr-FR\\XRes.dll"},
                    Make_Case{"BackslashKept", u"", u"drv\\", u"X", u".DRC", u"drv\\X.DRC"},
                    Make_Case{"NullParts", nullptr, nullptr, u"name", nullptr, u"name"},
                    Make_Case{"EmptyParts", u"", u"", u"name", u"", u"name"},
                    Make_Case{"DotNotDoubled", u"", u"", u"name", u".ext", u"name.ext"},
                    Make_Case{"DriveGetsColon", u"C", u"\\dir\\", u"f", u"e", u"C:\\dir\\f.e"},
                    Make_Case{"DirectoryOnly", u"", u"dir/", nullptr, nullptr, u"dir/"}),
    [](const auto& info) { return std::string(info.param.name); });

// The directory alone fills the buffer, so the result is its first MAX_PATH - 1 characters and
// nothing of the name or extension.
TEST(Make_Path_Limits, ResultIsCutToMaxPath) {
    const std::u16string long_dir(300, u'd');
    auto path = std::make_unique<WCHAR[]>(MAX_PATH);
    _wmakepath(path.get(), u"", long_dir.c_str(), u"name", u"ext");
    EXPECT_EQ(std::u16string(path.get()), long_dir.substr(0, MAX_PATH - 1));
}

// The round trip is exact because the split directory ends in its slash and the extension begins
// with its dot, which leaves _wmakepath nothing to add.
TEST(Split_And_Make, RoundTripOfAModulePath) {
    const std::u16string original = u"/opt/app14/drv/ORVAN_LW80R62K_fr18_32_14.hdi";
    Split_Parts parts(original);
    WCHAR joined[MAX_PATH];
    _wmakepath(joined, parts.drive.get(), parts.dir.get(), parts.fname.get(), parts.ext.get());
    EXPECT_EQ(std::u16string(joined), original);
}

} // namespace
