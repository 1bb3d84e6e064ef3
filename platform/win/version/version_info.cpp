/*
 * Answers the two version info calls by loading the file as data, checking its version resource
 * and copying it out. Nothing is kept between calls: the size query and the read each open the
 * file anew.
 */
#include <windows.h>

#include <win/resource_format.h>

#include <cstring>
#include <vector>

#include "version_block_view.h"

namespace {

// The version resource of the file, read as Windows reads it: the file is opened as a data file,
// so nothing of it runs.
std::vector<BYTE> read_version_block(LPCWSTR path) {
    HMODULE file = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!file)
        return {};
    std::vector<BYTE> block;
    HRSRC resource = FindResourceW(file, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (resource) {
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(file, resource)));
        const DWORD size = SizeofResource(file, resource);
        if (data && Version_Block_View::check(data, size))
            block.assign(data, data + size);
        else
            SetLastError(ERROR_INVALID_DATA);
    }
    // The copy must be made by now, as the resource bytes belong to the loaded file and go away
    // with it.
    FreeLibrary(file);
    return block;
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle) {
    if (handle)
        *handle = 0;
    // Every failure leaves the block empty and so becomes 0 here.
    return static_cast<DWORD>(read_version_block(path).size());
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD /*handle*/, DWORD size, LPVOID data) {
    const std::vector<BYTE> block = read_version_block(path);
    if (block.empty())
        return FALSE;
    // Compared with the block just read, not with an earlier size query. A short buffer gets
    // nothing rather than a cut block.
    if (!data || size < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}
