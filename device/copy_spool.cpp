#include "copy_spool.h"

#include <iterator>
#include <new>

Copy_Spool_Data Copy_Spool;

namespace {

// Chunk 0 is what the module writes before the first row, then one chunk per row, one after the
// last band and the last one for the end of the job; the rest is headroom.
constexpr LONG Spare_Chunks = 10;
// A name that is taken (a leftover of another process that had this process id) is stepped
// over, a few times at most.
constexpr int Name_Attempts = 16;

// Copy files this process has made; with the process id it tells jobs apart.
DWORD Files_Made = 0;

bool create_in(const WCHAR* folder) {
    for (int attempt = 0; attempt < Name_Attempts; ++attempt) {
        const int length =
            _snwprintf(Copy_Spool.path, std::size(Copy_Spool.path), u"%sorvan%08X%04X.cpy", folder,
                       GetCurrentProcessId(), static_cast<unsigned>(Files_Made++ & 0xFFFF));
        if (length < 0) {
            Copy_Spool.path[0] = 0;
            return false;
        }
        Copy_Spool.file =
            CreateFileW(Copy_Spool.path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (Copy_Spool.file != INVALID_HANDLE_VALUE)
            return true;
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

bool create_in_temporary_folder() {
    WCHAR folder[_MAX_DRIVE + _MAX_DIR] = {};
    const DWORD length = GetTempPathW(static_cast<DWORD>(std::size(folder)), folder);
    return length > 0 && length < std::size(folder) && create_in(folder);
}

} // namespace

void copy_spool_reset() {
    copy_spool_close_file();
    copy_spool_free_table();
    Copy_Spool = Copy_Spool_Data();
}

bool copy_spool_create(const WCHAR* folder, LONG rows) {
    copy_spool_reset();
    if (!create_in(folder) && !create_in_temporary_folder())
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
