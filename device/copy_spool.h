// The copy file: further copies of a plot to a device are the first copy's printer stream played
// again, so the render module runs only once per page. The stream is recorded in chunks, one per
// row of the page, so that a cancelled replay can still send the chunk that ends the job.
//
// Each job has a file of its own, made under a name no other job uses and gone once its handle
// is closed (or the process ends, however it ends): two plots with copies never replay each
// other's stream, and no job is left on disk.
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
    // Where the file was made, or where it was last tried when none could be.
    WCHAR path[_MAX_DRIVE + _MAX_DIR + 32] = {};
};

extern Copy_Spool_Data Copy_Spool;

// No file, no table.
void copy_spool_reset();
// Makes the job's copy file in `folder` (drive and directory, empty for the current directory),
// or in the user's temporary folder when it cannot be made there, and makes room for the chunks
// of `rows` rows. False, with nothing open, when neither folder takes it.
bool copy_spool_create(const WCHAR* folder, LONG rows);
// Records bytes of the stream when a copy file is open.
void copy_spool_record(const void* bytes, DWORD count);
// Ends the current chunk; the stream from here on belongs to the next.
void copy_spool_break();
// Closing the file deletes it.
void copy_spool_close_file();
void copy_spool_free_table();
