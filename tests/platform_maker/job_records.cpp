/*
 * Fills the records of one valid job and links them by address; the setters then let a test change
 * a single thing. The records hold raw addresses of members of the same Job_Records object, so
 * that object must outlive every call that reads them.
 */
#include "job_records.h"

namespace {

constexpr std::size_t Text_Offsets[] = {12, 20, 28, 44, 52};

// Offset 28 gives index 2, for example. The offset must be in the table, as nothing else ends the
// loop.
std::size_t text_index(std::size_t offset) {
    std::size_t i = 0;
    while (Text_Offsets[i] != offset)
        ++i;
    return i;
}

void fill_job_settings(Record& r) {
    r.put16(0, 9);
    r.put32(4, 7);
    r.put32(8, 101);
    r.put32(12, Job_Records::Resolution);
    r.put32(16, Job_Records::Resolution);
    r.put32(20, 1200);
    r.put32(24, 600);
    r.put32(28, Job_Records::Paper_Width);
    r.put32(32, Job_Records::Paper_Length);
    r.put32(36, Job_Records::Printable_Width);
    r.put32(40, Job_Records::Printable_Length);
    r.put32(44, Job_Records::Printable_Width);
    r.put32(48, Job_Records::Printable_Length);
    r.put32(56, Job_Records::Margin);
    r.put32(60, 318);
    r.put32(72, 5);
    r.put32(76, 0x80000020);
    r.put32(84, 530);
    r.put32(88, 9);
    r.put16(92, 0xFFFF);
    r.put32(100, 103);
}

void fill_color_adjust(Record& r) {
    r.put16(0, 8);
    r.put32(4, 0x100000);
    r.put32(52, 1228);
    r.put32(56, 1229);
    r.put32(60, 1230);
    r.put32(64, 512);
}

void fill_page_settings(Record& r) {
    r.put16(0, 3);
    r.put32(4, 12);
    r.put32(12, 16);
    r.put32(40, 180);
}

} // namespace

Job_Records::Job_Records(const std::string& drv_directory, std::uint32_t context)
    : drv(drv_directory) {
    fill_job_settings(job_settings);
    // Assigned before its address is stored, since assigning to a string can move its characters.
    paths[0] = drv + "K_VRM5AT.DLL";
    job_settings.put_address(116, color_adjust.data());
    job_settings.put_address(120, job_identity.data());
    job_settings.put_address(140, paths[0].c_str());

    fill_color_adjust(color_adjust);

    job_identity.put16(0, 6);
    set_text(12, "Zo\xC3\xA9");
    set_text(20, "plan (rev 2).dwg");
    set_text(28, "PC-12");
    set_text(44, "ORVAN HDI 1.00");
    set_text(52, "WinNT.6.1");

    set_path(0, "K_VRC420.DLL");
    set_path(4, "K_VTF208.DLL");
    set_third_path("K_VSN71X.DLL");
    module_paths.put_address(8, third_list.data());
    module_paths.put32(12, 1);
    module_paths.put_address(16, reinterpret_cast<const void*>(&output_callback));
    module_paths.put32(20, context);

    fill_page_settings(page_settings);
    // As 7 is odd, the 256 entries take every byte value once: entry 36 is 255 and entry 37 wraps
    // to 6.
    for (std::size_t i = 0; i < printer_info.size(); ++i)
        printer_info[i] = static_cast<unsigned char>(i * 7 + 3);

    page_end.put16(0, 1);
}

void Job_Records::set_text(std::size_t offset, const std::string& text) {
    Stored_Text& stored = texts[text_index(offset)];
    stored.bytes.fill(0);
    // At most 263 bytes are copied, so a zero always ends the stored text, while the recorded
    // length remains that of the full text.
    std::memcpy(stored.bytes.data(), text.data(), std::min(text.size(), stored.bytes.size() - 1));
    job_identity.put_address(offset, stored.bytes.data());
    job_identity.put32(offset + 4, static_cast<std::uint32_t>(text.size()));
}

void Job_Records::set_path(std::size_t offset, const std::string& file_name) {
    // Offset 0 selects paths[1] and offset 4 paths[2], because paths[0] is the render module.
    std::string& path = paths[offset / 4 + 1];
    path = drv + file_name;
    module_paths.put_address(offset, path.c_str());
}

void Job_Records::set_third_path(const std::string& file_name) {
    paths[3] = drv + file_name;
    // Only the elements change; the address of third_list that the constructor stores in
    // module_paths stays valid.
    third_list = {paths[3].c_str(), nullptr};
}

void Job_Records::set_printer_info(bool present) {
    // The constructor does not call this, so the address is null until a test asks for the data.
    page_settings.put_address(60, present ? printer_info.data() : nullptr);
}
