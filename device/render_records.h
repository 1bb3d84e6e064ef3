// The records the driver hands the printer maker's render module: little-endian, packed, every
// address a 32-bit value, as the module reads them.
#pragma once

#include <windows.h>

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "the records hold 32-bit addresses");
static_assert(std::endian::native == std::endian::little, "the records are little-endian");

// The render module's output callback: it passes every byte it produces through it, with the
// context value of Module_Paths, and expects 1 back.
typedef int (*Spool_Output_Callback)(DWORD context, const BYTE* bytes, DWORD count);

inline DWORD record_address(const void* p) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
}

#pragma pack(push, 1)

// The job for InitJob: print mode, paper geometry and codes, and where the other records are.
struct Job_Settings {
    WORD header; // 9
    WORD reserved_2;
    LONG mode_column1;
    LONG color_mode; // 0 for grey or bitonal pages
    LONG horizontal_resolution;
    LONG vertical_resolution;
    LONG mode_column6;
    LONG mode_column7;
    LONG paper_width; // dots
    LONG paper_length;
    LONG printable_width;
    LONG printable_length;
    LONG printable_width2;
    LONG printable_length2;
    LONG reserved_52;
    LONG margin;
    LONG media_code;
    LONG reserved_64;
    LONG reserved_68;
    LONG print_options;
    DWORD paper_flags;
    LONG reserved_80;
    LONG paper_source_code;
    LONG paper_size_code;
    WORD ink_mask; // 0xFFFF
    WORD reserved_94;
    LONG reserved_96;
    LONG mode_column3;
    LONG reserved_104;
    LONG reserved_108;
    LONG reserved_112;
    DWORD color_adjust_settings; // address of Color_Adjust_Settings
    DWORD job_identity;          // address of Job_Identity
    LONG reserved_124[4];
    DWORD render_module_path; // address of an 8-bit text
    LONG reserved_144;
};

struct Color_Adjust_Settings {
    WORD header; // 8
    WORD reserved_2;
    DWORD density_unit; // 0x100000
    LONG reserved_8[7];
    BYTE reserved_36[10];
    LONG reserved_46; // not aligned
    WORD reserved_50;
    LONG ink_density[4]; // 1024 is the unchanged density
    LONG reserved_68[12];
    LONG reserved_116;
};

// A UTF-8 text with a terminating zero that the length does not count.
struct Identity_Text {
    DWORD address;
    LONG length;
};

struct Job_Identity {
    WORD header; // 6
    WORD reserved_2;
    LONG reserved_4;
    LONG reserved_8;
    Identity_Text user_name;
    Identity_Text document_name;
    Identity_Text computer_name;
    LONG reserved_36;
    LONG reserved_40;
    Identity_Text driver_identity;
    Identity_Text system_text;
    LONG reserved_60[5];
};

// The render module's companions, and the callback its output goes through.
struct Module_Paths {
    DWORD color_module_path;   // address of an 8-bit text
    DWORD tone_module_path;    // address of an 8-bit text
    DWORD screen_module_paths; // address of {address of an 8-bit text, 0}
    LONG screen_module_count;  // 1
    DWORD output_callback;     // Spool_Output_Callback
    DWORD callback_context;
};

struct Page_Settings {
    WORD header; // 3
    WORD reserved_2;
    LONG color_correction;
    LONG reserved_8;
    LONG tone_levels; // 16
    LONG reserved_16[6];
    LONG gamma;
    LONG reserved_44[4];
    DWORD printer_info; // address of the printer's reply, or 0
    LONG reserved_64[2];
};

struct Page_End {
    WORD header; // 1
    WORD reserved_2;
    LONG abandoned; // 1 when the page was given up, 0 when it is complete
};

#pragma pack(pop)

static_assert(sizeof(Job_Settings) == 148);
static_assert(offsetof(Job_Settings, color_mode) == 8);
static_assert(offsetof(Job_Settings, paper_width) == 28);
static_assert(offsetof(Job_Settings, margin) == 56);
static_assert(offsetof(Job_Settings, media_code) == 60);
static_assert(offsetof(Job_Settings, print_options) == 72);
static_assert(offsetof(Job_Settings, paper_flags) == 76);
static_assert(offsetof(Job_Settings, paper_source_code) == 84);
static_assert(offsetof(Job_Settings, paper_size_code) == 88);
static_assert(offsetof(Job_Settings, ink_mask) == 92);
static_assert(offsetof(Job_Settings, mode_column3) == 100);
static_assert(offsetof(Job_Settings, reserved_108) == 108);
static_assert(offsetof(Job_Settings, color_adjust_settings) == 116);
static_assert(offsetof(Job_Settings, job_identity) == 120);
static_assert(offsetof(Job_Settings, render_module_path) == 140);

static_assert(sizeof(Color_Adjust_Settings) == 120);
static_assert(offsetof(Color_Adjust_Settings, reserved_46) == 46);
static_assert(offsetof(Color_Adjust_Settings, ink_density) == 52);
static_assert(offsetof(Color_Adjust_Settings, reserved_116) == 116);

static_assert(sizeof(Identity_Text) == 8);
static_assert(sizeof(Job_Identity) == 80);
static_assert(offsetof(Job_Identity, user_name) == 12);
static_assert(offsetof(Job_Identity, document_name) == 20);
static_assert(offsetof(Job_Identity, computer_name) == 28);
static_assert(offsetof(Job_Identity, driver_identity) == 44);
static_assert(offsetof(Job_Identity, system_text) == 52);

static_assert(sizeof(Module_Paths) == 24);
static_assert(offsetof(Module_Paths, output_callback) == 16);

static_assert(sizeof(Page_Settings) == 72);
static_assert(offsetof(Page_Settings, gamma) == 40);
static_assert(offsetof(Page_Settings, printer_info) == 60);

static_assert(sizeof(Page_End) == 8);
