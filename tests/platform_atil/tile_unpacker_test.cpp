// The workers that unpack tiles ahead of a reader: every job settled must hold its tile, however
// many workers there are and whichever thread did it, a tile that does not decode must be
// reported instead of handed out, and a slot must not be reused while its job is unsettled.
#include "spill_file.h"
#include "tile_codec.h"
#include "tile_unpacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Atil::detail::PackedTile;
using Atil::detail::SpillFile;
using Atil::detail::SpillSlot;
using Atil::detail::TileCodec;
using Atil::detail::TileUnpacker;
using Atil::detail::UnpackJob;

constexpr std::uint32_t Tile_Bytes = 4096;

enum class Source { Memory, File };
// Sparse tiles are mostly zeros and compress well, noise does not compress and is kept as it is,
// and a damaged tile is a sparse one whose compressed copy is cut short.
enum class Content { Sparse, Noise, Damaged };

struct TileCase {
    const char* name;
    Source source;
    Content content;
};

const TileCase Tile_Cases[] = {
    {"sparse_in_memory", Source::Memory, Content::Sparse},
    {"noise_in_memory", Source::Memory, Content::Noise},
    {"sparse_in_the_file", Source::File, Content::Sparse},
    {"noise_in_the_file", Source::File, Content::Noise},
    {"damaged_in_memory", Source::Memory, Content::Damaged},
    {"damaged_in_the_file", Source::File, Content::Damaged},
};

// One tile of a case: its raw bytes and its compressed copy where the case keeps it.
struct StoredTile {
    std::vector<std::uint8_t> raw;
    // For a tile in memory, from.packed points into this buffer. Moving the struct, as a growing
    // vector does, leaves the buffer where it is, so the pointer stays valid.
    std::unique_ptr<std::uint8_t[]> packed;
    PackedTile from;
    // A posted job writes straight into this buffer, so it must be neither resized nor destroyed
    // until the job is settled or the unpacker is gone.
    std::vector<std::uint8_t> unpacked;
};

class TileUnpacking : public testing::TestWithParam<unsigned> {
protected:
    // Builds the raw tile, compresses it, and leaves the copy in memory or writes it to the file
    // as the case asks. A damaged tile gets half its size in either place.
    StoredTile store(const TileCase& c, std::mt19937& random) {
        StoredTile tile;
        tile.raw.assign(Tile_Bytes, 0);
        if (c.content == Content::Noise) {
            for (std::uint8_t& byte : tile.raw)
                byte = static_cast<std::uint8_t>(random());
        } else {
            // At most 40 of the 4096 bytes differ from zero, fewer when a position is drawn twice;
            // the | 1 keeps a random byte from being zero.
            for (int i = 0; i < 40; ++i)
                tile.raw[random() % Tile_Bytes] = static_cast<std::uint8_t>(random() | 1);
        }
        std::uint32_t size = 0;
        tile.packed = codec.compress(tile.raw.data(), size);
        EXPECT_EQ(codec.keptAsIs(size), c.content == Content::Noise) << c.name;
        // Half a compressed tile ends in the middle of a sequence.
        if (c.content == Content::Damaged)
            size /= 2;
        tile.from.size = size;
        if (c.source == Source::Memory)
            tile.from.packed = tile.packed.get();
        else
            tile.from.slot = file.write(tile.packed.get(), size, SpillSlot());
        // The filler shows whether a buffer was written at all, which the test that drops
        // unsettled jobs relies on.
        tile.unpacked.assign(Tile_Bytes, 0xEE);
        return tile;
    }

    // The fields of the job must be complete before it is posted, since a worker may take it at
    // once. A failed assertion here leaves this function but not the test that called it.
    void post(TileUnpacker& unpacker, StoredTile& tile, std::uint32_t index) {
        UnpackJob* job = unpacker.freeSlot();
        ASSERT_NE(job, nullptr);
        job->tile = index;
        job->from = tile.from;
        job->raw = tile.unpacked.data();
        unpacker.post(*job);
    }

    // The codec and the file belong to the fixture and so outlive the unpacker, a local of each
    // test that works with both.
    TileCodec codec{Tile_Bytes};
    SpillFile file;
};

TEST_P(TileUnpacking, EverySettledJobHoldsItsTileOrReportsThatItDoesNotDecode) {
    std::mt19937 random(3);
    std::vector<StoredTile> tiles;
    for (int round = 0; round < 8; ++round) {
        for (const TileCase& c : Tile_Cases)
            tiles.push_back(store(c, random));
    }
    TileUnpacker unpacker(codec, file, GetParam());
    // All 48 jobs, 8 rounds of 6 cases, are posted before the first is settled, so this test needs
    // at least that many slots.
    std::vector<UnpackJob*> jobs;
    for (std::uint32_t i = 0; i < tiles.size(); ++i) {
        // Asking for a free slot does not take it. The call inside post gets the same slot,
        // because a slot is taken only when its job is posted.
        jobs.push_back(unpacker.freeSlot());
        post(unpacker, tiles[i], i);
    }
    for (std::uint32_t i = 0; i < tiles.size(); ++i) {
        // The tiles were stored in the order of the table, so the remainder finds the case: tile
        // 10 is 10 % 6 = 4, a damaged tile in memory.
        const TileCase& c = Tile_Cases[i % std::size(Tile_Cases)];
        ASSERT_EQ(jobs[i]->tile, i);
        const bool unpacked = unpacker.settle(*jobs[i]);
        EXPECT_EQ(unpacked, c.content != Content::Damaged) << c.name << ", tile " << i;
        if (unpacked) {
            EXPECT_EQ(tiles[i].unpacked, tiles[i].raw) << c.name << ", tile " << i;
        }
    }
}

// One tile more than there are slots is prepared. With all slots posted there is no free one, even
// if the workers have long finished; settling the first job frees exactly that slot, and the spare
// tile then goes through it.
TEST_P(TileUnpacking, ASlotIsFreeAgainOnlyOnceItsJobIsSettled) {
    std::mt19937 random(4);
    std::vector<StoredTile> tiles;
    for (std::uint32_t i = 0; i <= TileUnpacker::Slots; ++i)
        tiles.push_back(store(Tile_Cases[0], random));
    TileUnpacker unpacker(codec, file, GetParam());
    UnpackJob* first = unpacker.freeSlot();
    for (std::uint32_t i = 0; i < TileUnpacker::Slots; ++i)
        post(unpacker, tiles[i], i);
    EXPECT_EQ(unpacker.freeSlot(), nullptr);
    ASSERT_TRUE(unpacker.settle(*first));
    EXPECT_EQ(unpacker.freeSlot(), first);
    post(unpacker, tiles.back(), TileUnpacker::Slots);
    EXPECT_TRUE(unpacker.settle(*first));
    EXPECT_EQ(tiles.back().unpacked, tiles.back().raw);
    // Slots are handed out in order, so slot i still holds tile i; slot 0 has been used twice and
    // is already settled.
    for (std::uint32_t i = 1; i < TileUnpacker::Slots; ++i) {
        ASSERT_TRUE(unpacker.settle(unpacker.slots()[i]));
        EXPECT_EQ(tiles[i].unpacked, tiles[i].raw) << "tile " << i;
    }
}

// Jobs never settled are left to the workers or dropped; either way the unpacker goes at once.
TEST_P(TileUnpacking, AnUnpackerGoesWithJobsUnsettled) {
    std::mt19937 random(5);
    std::vector<StoredTile> tiles;
    for (int i = 0; i < 64; ++i)
        tiles.push_back(store(Tile_Cases[i % 2], random));
    {
        // The inner block destroys the unpacker before the buffers are looked at, so no worker can
        // still be writing to them.
        TileUnpacker unpacker(codec, file, GetParam());
        for (std::uint32_t i = 0; i < tiles.size(); ++i)
            post(unpacker, tiles[i], i);
    }
    // A buffer holds either the whole tile or the untouched filler; one written half way would
    // mean that a job was abandoned in the middle.
    for (const StoredTile& tile : tiles) {
        EXPECT_TRUE(tile.unpacked == tile.raw ||
                    tile.unpacked == std::vector<std::uint8_t>(Tile_Bytes, 0xEE));
    }
}

// With no workers, the thread that settles a job has to unpack the tile itself, and the results
// must be the same.
INSTANTIATE_TEST_SUITE_P(Workers, TileUnpacking, testing::Values(0u, 1u, 3u),
                         [](const auto& info) { return std::to_string(info.param) + "_workers"; });

} // namespace
