#include "copy_spool.h"

#include <new>

Copy_Spool_Data Copy_Spool;

// Chunk 0 is what the module writes before the first row, then one chunk per row, one after the
// last band and the last one for the end of the job; the rest is headroom.
constexpr LONG Spare_Chunks = 10;

void copy_spool_reset() {
    copy_spool_close_file();
    copy_spool_free_table();
    Copy_Spool = Copy_Spool_Data();
}

bool copy_spool_create(const WCHAR* path, LONG rows) {
    copy_spool_reset();
    Copy_Spool.file =
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Copy_Spool.file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD capacity = static_cast<DWORD>(rows > 0 ? rows : 0) + Spare_Chunks;
    Copy_Spool.chunk_sizes = new (std::nothrow) DWORD[capacity]();
    if (!Copy_Spool.chunk_sizes) {
        copy_spool_close_file();
        return false;
    }
    Copy_Spool.chunk_capacity = capacity;
    return true;
}

void copy_spool_record(const void* bytes, DWORD count) {
    if (Copy_Spool.file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    if (!WriteFile(Copy_Spool.file, bytes, count, &written, nullptr) || written != count)
        Copy_Spool.write_failed = true;
    if (!Copy_Spool.chunk_sizes)
        return;
    DWORD& current = Copy_Spool.chunk_sizes[Copy_Spool.chunk_count];
    current += count;
    if (current > Copy_Spool.largest_chunk)
        Copy_Spool.largest_chunk = current;
}

void copy_spool_break() {
    if (!Copy_Spool.chunk_sizes) {
        ++Copy_Spool.chunk_count;
        return;
    }
    // A stream with more breaks than the table has room for keeps adding to its last chunk
    // rather than writing past the table.
    if (Copy_Spool.chunk_count + 1 >= Copy_Spool.chunk_capacity)
        return;
    Copy_Spool.chunk_offset += Copy_Spool.chunk_sizes[Copy_Spool.chunk_count];
    ++Copy_Spool.chunk_count;
    Copy_Spool.chunk_sizes[Copy_Spool.chunk_count] = 0;
}

void copy_spool_close_file() {
    if (Copy_Spool.file != INVALID_HANDLE_VALUE)
        CloseHandle(Copy_Spool.file);
    Copy_Spool.file = INVALID_HANDLE_VALUE;
}

void copy_spool_free_table() {
    delete[] Copy_Spool.chunk_sizes;
    Copy_Spool.chunk_sizes = nullptr;
    Copy_Spool.chunk_capacity = 0;
}
