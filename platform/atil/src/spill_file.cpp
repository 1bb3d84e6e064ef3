/*
 * Stores blocks of bytes in an unnamed temporary file and keeps track of its space. A write stays
 * in the caller's slot if it fits; otherwise the file is opened on demand and a new slot
 * allocated. m_end is where the handed-out space ends, and m_free holds the gaps below it by
 * capacity. Transfers name their offset, so they do not depend on a shared file position.
 */
#include "spill_file.h"

#include <atil/storage_error.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "tile files of big pages pass 2 GB: build with 64-bit offsets");

namespace Atil::detail {

namespace {

[[noreturn]] void fail(const char* action, int error) {
    throw StorageError(std::string("AdImaging: cannot ") + action +
                       " the image's temporary file: " + std::strerror(error));
}

} // namespace

SpillFile::~SpillFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

SpillSlot SpillFile::write(const std::uint8_t* bytes, std::uint32_t size, SpillSlot slot) {
    if (size <= slot.capacity) {
        writeAt(slot.offset, bytes, size);
        return slot;
    }
    open();
    SpillSlot fresh = allocate(size);
    try {
        writeAt(fresh.offset, bytes, size);
    } catch (...) {
        release(fresh);
        throw;
    }
    // The old slot is freed only once the new one is written, so after a failure the caller's slot
    // still holds its bytes.
    release(slot);
    return fresh;
}

void SpillFile::read(SpillSlot slot, std::uint8_t* bytes, std::uint32_t size) {
    std::uint32_t done = 0;
    while (done < size) {
        ssize_t n =
            ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(slot.offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means the file ended before the slot's bytes did; errno is not set then, so EIO stands
        // in.
        if (n <= 0)
            fail("read", n < 0 ? errno : EIO);
        done += static_cast<std::uint32_t>(n);
    }
}

void SpillFile::release(SpillSlot slot) {
    if (slot.capacity == 0)
        return;
    // A slot at the very end shortens the used space instead of becoming a gap.
    if (slot.offset + slot.capacity == m_end)
        m_end = slot.offset;
    else
        m_free.emplace(slot.capacity, slot.offset);
}

void SpillFile::clear() {
    m_free.clear();
    m_end = 0;
    // The file has no name: closing it gives its space back, and the next write makes a new one.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void SpillFile::open() {
    if (m_fd >= 0)
        return;
    std::error_code error;
    std::filesystem::path directory = std::filesystem::temp_directory_path(error);
    if (error)
        fail("place", error.value());
    std::string name = (directory / "AdImaging-XXXXXX").string();
    // mkostemp replaces the X's in name itself, which unlink then needs; O_CLOEXEC keeps the
    // descriptor out of programs the process starts.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        fail("create", errno);
    ::unlink(name.c_str());
    m_fd = fd;
}

SpillSlot SpillFile::allocate(std::uint32_t size) {
    // Rounds up to whole granules: 1300 bytes take 3 * 512 = 1536. The search then finds the
    // smallest gap that is large enough.
    std::uint32_t capacity = (size + Granule - 1) / Granule * Granule;
    auto best = m_free.lower_bound(capacity);
    if (best == m_free.end()) {
        SpillSlot slot{m_end, capacity};
        m_end += capacity;
        return slot;
    }
    SpillSlot slot{best->second, capacity};
    // The rest of a larger gap stays free: 1536 taken from 2048 leaves 512, starting 1536 further
    // on.
    if (best->first > capacity)
        m_free.emplace(best->first - capacity, best->second + capacity);
    m_free.erase(best);
    return slot;
}

void SpillFile::writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::uint32_t size) {
    std::uint32_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("write", n < 0 ? errno : ENOSPC);
        done += static_cast<std::uint32_t>(n);
    }
}

} // namespace Atil::detail
