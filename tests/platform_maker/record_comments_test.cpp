/*
 * Checks the comments in which the module writes out the records it was given. A test runs a small
 * page, shown_fields() parses the stream into record name, offset and value, and the result is
 * compared with the bytes of the test's own records. The tables from record_cases() say which
 * offsets must appear and how wide each field is. Further tests look at the texts behind the
 * pointers and at the optional printer information.
 */
#include "maker_fixture.h"

#include <cstdlib>
#include <map>
#include <regex>
#include <set>

namespace {

// Position and size of a field in bytes; a width of 2 is read as 16 bits, any other as 32.
struct Field {
    std::size_t offset;
    int width;
};

// The fields the driver fills, as it lays them out.
std::vector<Field> fields(std::initializer_list<Field> narrow, std::size_t first, std::size_t end,
                          std::initializer_list<std::size_t> skipped = {}) {
    // The narrow fields are taken as given, then a 4-byte field is added at every fourth offset
    // from first up to but not including end. For Job_Settings that gives 4 to 144 without 92,
    // which is skipped because it is already listed with 2 bytes: 2 + 35 = 37 fields.
    std::vector<Field> list(narrow);
    for (std::size_t offset = first; offset < end; offset += 4)
        if (std::find(skipped.begin(), skipped.end(), offset) == skipped.end())
            list.push_back({offset, 4});
    return list;
}

struct Record_Case {
    const char* name;
    const Record* (*record)(const Job_Records&);
    std::vector<Field> fields;
};

std::vector<Record_Case> record_cases() {
    // The 4-byte field at 46 is off the 4-byte grid, so it is listed by hand with the 2-byte one
    // at 50, after which the grid resumes at 52. Offsets 36 to 45 are in no entry, so a comment
    // for them would fail the test.
    auto color_adjust = fields({{0, 2}, {46, 4}, {50, 2}}, 52, 120);
    for (std::size_t offset = 4; offset <= 32; offset += 4)
        color_adjust.push_back({offset, 4});
    return {
        {"Job_Settings", [](const Job_Records& r) { return &r.job_settings; },
         fields({{0, 2}, {92, 2}}, 4, 148, {92})},
        {"Color_Adjust_Settings", [](const Job_Records& r) { return &r.color_adjust; },
         color_adjust},
        {"Job_Identity", [](const Job_Records& r) { return &r.job_identity; },
         fields({{0, 2}}, 4, 80)},
        {"Module_Paths", [](const Job_Records& r) { return &r.module_paths; }, fields({}, 0, 24)},
        {"Page_Settings", [](const Job_Records& r) { return &r.page_settings; },
         fields({{0, 2}}, 4, 72)},
        {"Page_End", [](const Job_Records& r) { return &r.page_end; },
         fields({{0, 2}, {2, 2}}, 4, 8)},
    };
}

// Record name -> offset -> the value shown.
using Shown_Fields = std::map<std::string, std::map<std::size_t, std::string>>;

// Lines of another form are passed over, and a repeated offset keeps its last value. Band lines
// fit the pattern too and end up under "Band", which does no harm as the tests look records up by
// name.
Shown_Fields shown_fields(const std::string& stream) {
    static const std::regex Line(R"(%%ORVAN-(\w+): (\d+) \w+ (.*))");
    Shown_Fields shown;
    std::istringstream lines(stream);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, Line))
            shown[match[1]][std::stoul(match[2])] = match[3];
    return shown;
}

class Record_Comments : public Maker_Test {
protected:
    // The reference points into Streams and ends when that map is cleared. The checks here are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    const std::string& run_page() {
        session.open();
        session.send_rows(2);
        EXPECT_EQ(session.terminate_page(), 0);
        EXPECT_EQ(session.destroy(), 0);
        return session.stream();
    }
};

TEST_F(Record_Comments, ShowEveryFieldOfEveryRecordWithItsValue) {
    records.set_printer_info(true);
    const Shown_Fields shown = shown_fields(run_page());
    for (const Record_Case& record : record_cases()) {
        SCOPED_TRACE(record.name);
        ASSERT_EQ(shown.count(record.name), 1u);
        const auto& values = shown.at(record.name);
        std::set<std::size_t> expected_offsets;
        for (const Field& field : record.fields) {
            expected_offsets.insert(field.offset);
            ASSERT_EQ(values.count(field.offset), 1u) << "offset " << field.offset;
            // Read after the run, so Page_End includes the word that Session::terminate_page()
            // stored at offset 4.
            const Record& bytes = *record.record(records);
            // Base 0 lets strtoll read both decimal and 0x notation and stop at the space before a
            // text. The cast to 32 bits makes a shown -1 equal to the stored 0xFFFFFFFF.
            const std::uint32_t value =
                field.width == 2 ? bytes.u16(field.offset) : bytes.u32(field.offset);
            // Decimal or hexadecimal, an address possibly followed by the text it holds.
            EXPECT_EQ(static_cast<std::uint32_t>(
                          std::strtoll(values.at(field.offset).c_str(), nullptr, 0)),
                      value)
                << "offset " << field.offset << ": " << values.at(field.offset);
        }
        // The loop above finds missing fields; comparing the sets also finds fields shown that no
        // table lists.
        std::set<std::size_t> shown_offsets;
        for (const auto& [offset, value] : values)
            shown_offsets.insert(offset);
        EXPECT_EQ(shown_offsets, expected_offsets);
    }
}

TEST_F(Record_Comments, ShowTheTextsAndPathsTheRecordsPointTo) {
    records.set_third_path("");
    const std::string& stream = run_page();
    const Shown_Fields shown = shown_fields(stream);
    // Drops the address before the first space, so "0x10 (PC-12)" gives "(PC-12)". Without a
    // space, npos + 1 wraps to 0 and the whole value is returned.
    const auto text_of = [&](const char* record, std::size_t offset) {
        const std::string& value = shown.at(record).at(offset);
        return value.substr(value.find(' ') + 1);
    };
    // Bytes beyond ASCII and the string syntax's own characters are escaped.
    EXPECT_EQ(text_of("Job_Identity", 12), "(Zo\\303\\251)");
    EXPECT_EQ(text_of("Job_Identity", 20), "(plan \\(rev 2\\).dwg)");
    EXPECT_EQ(text_of("Job_Identity", 28), "(PC-12)");
    EXPECT_EQ(text_of("Job_Identity", 44), "(ORVAN HDI 1.00)");
    EXPECT_EQ(text_of("Job_Identity", 52), "(WinNT.6.1)");
    // Doubles each backslash, as a PostScript string requires. The same raw text means one
    // backslash as a pattern but two as a replacement, where the backslash is not special.
    const std::string drv = std::regex_replace(records.drv, std::regex(R"(\\)"), R"(\\)");
    EXPECT_EQ(text_of("Job_Settings", 140), "(" + drv + "K_VRM5AT.DLL)");
    EXPECT_EQ(text_of("Module_Paths", 0), "(" + drv + "K_VRC420.DLL)");
    EXPECT_EQ(text_of("Module_Paths", 4), "(" + drv + "K_VTF208.DLL)");
    // The third path may be the driver folder alone.
    EXPECT_TRUE(text_of("Module_Paths", 8).ends_with(" (" + drv + ")]"))
        << text_of("Module_Paths", 8);
    // The document header repeats the texts of Job_Identity at offsets 20 and 12, with the same
    // escapes.
    EXPECT_EQ(lines_after(stream, "%%Title: "), std::vector<std::string>{"(plan \\(rev 2\\).dwg)"});
    EXPECT_EQ(lines_after(stream, "%%For: "), std::vector<std::string>{"(Zo\\303\\251)"});
}

TEST_F(Record_Comments, ShowThePrinterInformationOnlyWhenGiven) {
    records.set_printer_info(true);
    std::string hex;
    // The bytes are spread over several comment lines; what precedes the first space is cut from
    // each and the rest joined.
    for (const std::string& line : lines_after(run_page(), "%%ORVAN-Printer_Info: "))
        hex += line.substr(line.find(' ') + 1);
    std::string expected;
    for (const unsigned char byte : records.printer_info) {
        // Two digits and the terminating zero.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        expected += digits;
    }
    EXPECT_EQ(hex, expected);

    // Without this, printer information left by the first job could be found below if both records
    // carry the same context.
    Streams.clear();
    Job_Records without{App14_Drv, 1};
    Session plain{module, without};
    plain.open();
    EXPECT_EQ(plain.destroy(), 0);
    EXPECT_TRUE(lines_after(plain.stream(), "%%ORVAN-Printer_Info: ").empty());
}

} // namespace
