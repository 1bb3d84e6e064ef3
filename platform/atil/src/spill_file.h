// The image's temporary file for compressed tiles that are over the compressed budget. It is
// created on first use in the system's temporary directory and unlinked at once, so it has no
// name and its space goes back with the image, even when the process dies. Space is handed out
// in slots; a slot freed by a tile that changed is reused for the next tile it fits.
#pragma once

#include <cstdint>
#include <map>

namespace Atil::detail {

struct SpillSlot {
    std::uint64_t offset = 0;
    std::uint32_t capacity = 0; // 0: no slot
};

class SpillFile {
public:
    SpillFile() = default;
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Writes the bytes into the given slot when they fit, else into another slot (the given one
    // is then freed); returns the slot that holds them. Raises StorageError, leaving the given
    // slot as it was, when the file cannot be created or written.
    SpillSlot write(const std::uint8_t* bytes, std::uint32_t size, SpillSlot slot);
    // Raises StorageError on a failed or short read.
    void read(SpillSlot slot, std::uint8_t* bytes, std::uint32_t size);
    void release(SpillSlot slot);
    // Frees every slot and gives the disk space back.
    void clear();
    std::uint64_t size() const { return m_end; }

private:
    static constexpr std::uint32_t Granule = 512;

    void open();
    SpillSlot allocate(std::uint32_t size);
    void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::uint32_t size);

    int m_fd = -1;
    std::uint64_t m_end = 0;
    std::multimap<std::uint32_t, std::uint64_t> m_free; // capacity -> offset
};

} // namespace Atil::detail
