// The property manager as the plot configuration system uses it: load a file, walk its nodes,
// read values in UTF-16, split compound texts; and the reports for files it cannot use.
#include "temp_files.h"

#include <heidi/pm.h>
#include <heidi/pm_error.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

// The tests below count on this exact content: "F|M" is 3 characters or 6 bytes in UTF-16, the
// info text is 10 characters or 20 bytes, and the empty block "second" reads as a folder, while
// the block with values reads as a record.
const char Sample[] = "DPIA_directory {\n"
                      "    ORVAN_LW80R62K { descriptor = \"F|M\"  info = \"ORVAN|롤_용지\" }\n"
                      "    second { }\n"
                      "}\n";

// One step of an iterator, comparable so that a whole walk can be checked against a list in one
// expectation.
struct Visit {
    std::u16string name;
    int type;
    friend bool operator==(const Visit&, const Visit&) = default;
};

// Lets a failed comparison print the visits as name/type instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << testing::PrintToString(v.name) << "/" << v.type;
}

// Takes ownership of the iterator and runs it to its end, so a caller can't use the pointer again.
// The iterator must not be null, as it is used at once.
std::vector<Visit> walk(PM_Iterator* iterator) {
    std::unique_ptr<PM_Iterator> owned(iterator);
    std::vector<Visit> visits;
    HT_String name;
    int type = 0;
    while (owned->nextNode(name, type))
        visits.push_back({name.text(), type});
    EXPECT_FALSE(owned->nextNode(name, type)) << "an iterator at its end stays there";
    return visits;
}

// Each test gets its own files and an object with nothing loaded. The object is given an empty
// error-handler pointer, and a failed load shows itself as a thrown HT_Error.
class PM_Object_Test : public testing::Test {
protected:
    std::u16string write_sample() { return files.write("sample.DRC", Sample); }

    Temp_Files files;
    PM_Object pm{HT_Smart_Pointer<HT_Error_Handler>()};
};

TEST_F(PM_Object_Test, iterates_the_nodes_below_a_path_to_the_depth_asked) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");

    // Names are relative to the starting path. At depth 2 a node's values come right after it and
    // before its next sibling, so the order is depth first.
    EXPECT_EQ(walk(pm.newIterator(u"\\DPIA_directory", 1)),
              (std::vector<Visit>{{u"ORVAN_LW80R62K", PM_Record}, {u"second", PM_Folder}}));
    EXPECT_EQ(walk(pm.newIterator(u"\\DPIA_directory", 2)),
              (std::vector<Visit>{{u"ORVAN_LW80R62K", PM_Record},
                                  {u"ORVAN_LW80R62K\\descriptor", PM_Value},
                                  {u"ORVAN_LW80R62K\\info", PM_Value},
                                  {u"second", PM_Folder}}));
    EXPECT_EQ(walk(pm.newIterator(u"\\", 1)), (std::vector<Visit>{{u"DPIA_directory", PM_Folder}}));
    // An empty folder still yields an iterator, one that ends at once, unlike the null results in
    // the next test.
    EXPECT_TRUE(walk(pm.newIterator(u"\\DPIA_directory\\second", 1)).empty());
}

// Callers have to test for null: a value, an unknown path, a depth of 0 and a null path each give
// no iterator at all.
TEST_F(PM_Object_Test, gives_no_iterator_for_values_missing_paths_or_no_depth) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    EXPECT_EQ(pm.newIterator(u"\\DPIA_directory\\ORVAN_LW80R62K\\info", 1), nullptr);
    EXPECT_EQ(pm.newIterator(u"\\DPIA_directory\\none", 1), nullptr);
    EXPECT_EQ(pm.newIterator(u"\\DPIA_directory", 0), nullptr);
    EXPECT_EQ(pm.newIterator(nullptr, 1), nullptr);
}

TEST_F(PM_Object_Test, an_iterator_outlives_its_object_and_a_reload) {
    auto pm_object = std::make_unique<PM_Object>(HT_Smart_Pointer<HT_Error_Handler>());
    pm_object->load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    PM_Iterator* iterator = pm_object->newIterator(u"\\DPIA_directory", 1);
    // The second file replaces the tree the iterator was made on, and the reset then destroys the
    // object. The walk must still find the two nodes of the first file, so the iterator can't
    // depend on a tree that only the object keeps alive.
    pm_object->load(files.write("other.DRC", "x = y").c_str(), PM_File_Type_DRC, u"\\");
    pm_object.reset();
    EXPECT_EQ(walk(iterator).size(), 2u);
}

// Follows the caller's sequence: ask for the size in bytes, provide one character more, set the
// terminator, then read exactly that many bytes.
TEST_F(PM_Object_Test, reads_a_value_the_way_the_definition_does) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    const WCHAR* path = u"\\DPIA_directory\\ORVAN_LW80R62K\\info";

    long size = pm.getPropertySize(path);
    ASSERT_EQ(size, 10 * 2) << "UTF-16 characters, two bytes each, no terminator";
    std::vector<WCHAR> buffer(static_cast<std::size_t>(size / 2 + 1), u'#');
    // With no room beyond the text GetProperty writes no terminator, so the caller's own at index
    // 10 is what ends the string.
    buffer[static_cast<std::size_t>(size / 2)] = u'\0';
    ASSERT_TRUE(pm.GetProperty(path, buffer.data(), size));
    EXPECT_EQ(std::u16string(buffer.data()), u"ORVAN|롤_용지");
}

TEST_F(PM_Object_Test, get_property_writes_a_terminator_only_into_room_left_over) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    const WCHAR* path = u"\\DPIA_directory\\ORVAN_LW80R62K\\descriptor";
    WCHAR buffer[8];

    // The filler shows which characters a call wrote: with exactly 6 bytes of room the fourth must
    // still be '#'.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    ASSERT_TRUE(pm.GetProperty(path, buffer, 6));
    EXPECT_EQ(std::u16string(buffer, 4), u"F|M#");

    ASSERT_TRUE(pm.GetProperty(path, buffer, sizeof buffer));
    // The explicit length of 4 brings the terminator into the comparison; without it the literal
    // would end at "F|M".
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"F|M\0", 4));

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_FALSE(pm.GetProperty(path, buffer, 5)) << "two and a half characters of room";
    EXPECT_FALSE(pm.GetProperty(path, buffer, -2));
    // A refused read must leave the buffer untouched, with no partial text in it.
    EXPECT_EQ(std::u16string(buffer, 8), u"########");
}

TEST_F(PM_Object_Test, paths_that_name_no_value_give_size_zero_and_no_property) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    WCHAR buffer[4] = {u'#', u'#', u'#', u'#'};
    // In turn a record instead of a value, a missing node on the way, a doubled separator inside
    // the path, and an empty path.
    for (const WCHAR* path : {u"\\DPIA_directory\\ORVAN_LW80R62K", u"\\DPIA_directory\\x\\info",
                              u"\\DPIA_directory\\\\ORVAN_LW80R62K\\info", u""}) {
        EXPECT_EQ(pm.getPropertySize(path), 0) << testing::PrintToString(std::u16string(path));
        EXPECT_FALSE(pm.GetProperty(path, buffer, sizeof buffer));
    }
    EXPECT_EQ(buffer[0], u'#');
}

TEST_F(PM_Object_Test, paths_may_leave_out_the_outer_separators) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    const PM_Node* node = pm.find(u"\\DPIA_directory\\second");
    ASSERT_NE(node, nullptr);
    // Pointers are compared, so the spellings must lead to the same node and not merely to an
    // equal one. Only the outer separators are optional; a doubled inner one is refused in the
    // test above.
    EXPECT_EQ(pm.find(u"DPIA_directory\\second"), node);
    EXPECT_EQ(pm.find(u"\\DPIA_directory\\second\\"), node);
    EXPECT_EQ(pm.find(u"\\dpia_directory\\second"), nullptr) << "names are compared exactly";
}

// Each name in the root becomes a folder, and the file's nodes hang below the last one, so the
// path without the root finds nothing any more.
TEST_F(PM_Object_Test, a_root_puts_the_file_below_folders_of_its_names) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\host\\drc");
    EXPECT_EQ(pm.getPropertySize(u"\\host\\drc\\DPIA_directory\\ORVAN_LW80R62K\\descriptor"), 6);
    EXPECT_EQ(pm.find(u"\\DPIA_directory"), nullptr);
    // Depth 2 is used up by the two root folders, which is why the file's own nodes don't appear.
    EXPECT_EQ(walk(pm.newIterator(u"\\", 2)),
              (std::vector<Visit>{{u"host", PM_Folder}, {u"host\\drc", PM_Folder}}));
}

// The new file has to be parsed completely before the old tree is given up; replacing the tree
// while reading would lose the earlier values here.
TEST_F(PM_Object_Test, a_failed_load_keeps_the_tree_loaded_before) {
    pm.load(write_sample().c_str(), PM_File_Type_DRC, u"\\");
    std::u16string broken = files.write("broken.DRC", "DPIA_directory {");
    EXPECT_THROW(pm.load(broken.c_str(), PM_File_Type_DRC, u"\\"), HT_Error);
    EXPECT_EQ(pm.getPropertySize(u"\\DPIA_directory\\ORVAN_LW80R62K\\descriptor"), 6);
}

// What stands at the path of a failed load besides a written file (or nothing, for an empty
// name).
enum class Not_A_File { None, Folder, Pipe };

// One way for a load to fail and the report it must give. The last field has a default, so only
// the folder and pipe cases need to name it.
struct Load_Failure {
    const char* what;
    std::string file; // written unless empty or not a file
    std::string contents;
    int file_type;
    const WCHAR* root;
    int message;
    const char* explanation;
    Not_A_File not_a_file = Not_A_File::None;
};

// Puts in place what the case describes and returns its path. With an empty file name nothing is
// created, and the path leads to a file that doesn't exist.
std::u16string make_path(const Temp_Files& files, const Load_Failure& f) {
    if (f.file.empty())
        return files.path_of("missing.DRC");
    if (f.not_a_file == Not_A_File::None)
        return files.write(f.file, f.contents);
    const std::u16string path = files.path_of(f.file);
    const std::string posix = Platform_Posix_Path(path.c_str());
    if (f.not_a_file == Not_A_File::Folder)
        EXPECT_EQ(mkdir(posix.c_str(), 0700), 0);
    else
        EXPECT_EQ(mkfifo(posix.c_str(), 0600), 0);
    return path;
}

std::ostream& operator<<(std::ostream& out, const Load_Failure& f) {
    return out << f.what;
}

class Load_Failures : public testing::TestWithParam<Load_Failure> {};

// The detail must begin with the full path and contain the case's explanation somewhere after it,
// so a case needs to quote only the part of the message it cares about.
TEST_P(Load_Failures, raise_a_host_error_that_names_the_file) {
    const Load_Failure& f = GetParam();
    Temp_Files files;
    const std::u16string path = make_path(files, f);
    PM_Object pm{HT_Smart_Pointer<HT_Error_Handler>()};
    try {
        pm.load(path.c_str(), f.file_type, f.root);
        // Without this a load that succeeds would pass, as the checks stand in the handler.
        FAIL() << "no error";
    } catch (const HT_Error& error) {
        std::u16string detail = error.detail();
        EXPECT_EQ(error.message_id(), f.message);
        EXPECT_EQ(std::u16string_view(error.location()), u"PM_Object::load");
        EXPECT_EQ(detail.substr(0, path.size()), path);
        EXPECT_NE(detail.find(widen_ascii(f.explanation)), std::u16string::npos)
            << testing::PrintToString(detail);
    }
}

const Load_Failure Load_Failure_Cases[] = {
    {"missing_file", "", "", PM_File_Type_DRC, u"\\", PM_Msg_Cannot_Read,
     ": the file cannot be opened (system error 2)"},
    {"too_large", "large.DRC", std::string(PM_Max_File_Size + 1, ' '), PM_File_Type_DRC, u"\\",
     PM_Msg_Cannot_Read, "more than the 1048576 a property file may have"},
    {"other_file_type", "sample.DRC", Sample, 4, u"\\", PM_Msg_Bad_Request, "file type"},
    {"root_not_a_path", "sample.DRC", Sample, PM_File_Type_DRC, u"\\a\\\\b", PM_Msg_Bad_Request,
     "root"},
    {"malformed", "bad.DRC", "a {\n b = \n}", PM_File_Type_DRC, u"\\", PM_Msg_Malformed,
     ": line 3, column 1: expected a value"},
    {"empty", "empty.DRC", "", PM_File_Type_DRC, u"\\", PM_Msg_Malformed,
     ": the file is empty: it holds no properties"},
    {"blank", "blank.DRC", "\n  # no properties\n\n", PM_File_Type_DRC, u"\\", PM_Msg_Malformed,
     ": the file is empty: it holds no properties"},
    // Opening a pipe for reading would wait for a writer.
    {"folder", "folder.DRC", "", PM_File_Type_DRC, u"\\", PM_Msg_Cannot_Read,
     ": the path names a folder, not a file", Not_A_File::Folder},
    {"pipe", "pipe.DRC", "", PM_File_Type_DRC, u"\\", PM_Msg_Cannot_Read,
     ": the path names no regular file", Not_A_File::Pipe},
};

// The text in the what field becomes part of the test name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Load_Failures, testing::ValuesIn(Load_Failure_Cases),
                         [](const auto& info) { return std::string(info.param.what); });

// Only the bar separates; the comma and the spaces stay in the second part as they are.
TEST(Compound_Text, splits_at_its_one_bar) {
    HT_String first, second;
    ASSERT_TRUE(extract_compound_str_ex(u"ORVAN|LW80R62K, 300 ppp", first, second));
    EXPECT_EQ(first.text(), u"ORVAN");
    EXPECT_EQ(second.text(), u"LW80R62K, 300 ppp");
}

// Both parts must be non-empty and there must be exactly one bar. The outputs are written on
// success only, so a caller may fill in defaults beforehand.
TEST(Compound_Text, refuses_texts_without_two_parts_and_leaves_the_parts_alone) {
    for (const WCHAR* text : {u"ORVAN", u"|LW80R62K", u"ORVAN|", u"A|B|C", u"", u"|"}) {
        HT_String first(u"kept"), second(u"kept");
        EXPECT_FALSE(extract_compound_str_ex(text, first, second))
            << testing::PrintToString(std::u16string(text));
        EXPECT_EQ(first.text(), u"kept");
        EXPECT_EQ(second.text(), u"kept");
    }
    HT_String first, second;
    EXPECT_FALSE(extract_compound_str_ex(nullptr, first, second));
}

} // namespace
