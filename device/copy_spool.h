// The copy file: further copies of a plot to a device are the first copy's printer stream played
// again, so the render module runs only once per page. The stream is recorded in chunks, one per
// row of the page, so that a cancelled replay can still send the chunk that ends the job.
#pragma once

#include <windows.h>

#include <cstdint>

struct Copy_Spool_Data {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD* chunk_sizes = nullptr; // null when no table exists
    DWORD chunk_capacity = 0;
    DWORD chunk_count = 0; // index of the current chunk
    DWORD largest_chunk = 0;
    std::uint64_t chunk_offset = 0; // where the current chunk starts in the file
    // A write to the copy file came out short: the file cannot be played back.
    bool write_failed = false;
};

extern Copy_Spool_Data Copy_Spool;

inline constexpr WCHAR Copy_File_Name[] = u"orvan.cpy";

// No file, no table.
void copy_spool_reset();
// Replaces the copy file at `path` and makes room for the chunks of `rows` rows. False, with
// nothing open, when the file cannot be created.
bool copy_spool_create(const WCHAR* path, LONG rows);
// Records bytes of the stream when a copy file is open.
void copy_spool_record(const void* bytes, DWORD count);
// Ends the current chunk; the stream from here on belongs to the next.
void copy_spool_break();
void copy_spool_close_file();
void copy_spool_free_table();
