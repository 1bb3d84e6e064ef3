// Fills and single pixels of a tile that is compressed while the raw budget is full are queued
// against the tile and applied when it comes back. A page drawn that way must read back exactly
// as the same page drawn with every write brought back at once, whatever the order of the writes,
// wherever they cross tile edges, with reads in between, and under a budget so small that the
// queues keep being applied and tiles keep going to the temporary file.
#include "budget_guard.h"
#include "reference_page.h"

#include <atil/storage_error.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using Atil::MemoryBudget;
using Atil::Size;

namespace {

constexpr std::uint32_t Tile_Bytes = 4096; // kTiles4K

struct Rectangle {
    int x, y, width, height;
    std::uint32_t value;
};

void fill(Atil::ImageContext& context, int bits, const Rectangle& r) {
    switch (bits) {
    case 1:
        context.fill1(r.x, r.y, r.width, r.height, static_cast<int>(r.value & 1));
        break;
    case 8:
        context.fill8(r.x, r.y, r.width, r.height, static_cast<std::uint8_t>(r.value));
        break;
    default:
        context.fill32(r.x, r.y, r.width, r.height, r.value);
        break;
    }
}

void fill(ReferencePage& page, const Rectangle& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            page.put(x, y, r.value);
}

enum class Order { Forward, Backward, Shuffled };

struct QueueCase {
    const char* name;
    MemoryBudget budget; // queuedBytes is the queued image's; the plain one queues nothing
    Order order;
};

// Queues applied by their bound and by the budget for all queues; copies that go to the file.
constexpr MemoryBudget Tiny{2 * Tile_Bytes, 2 * Tile_Bytes, 1024};
constexpr MemoryBudget Roomy_Queues{4 * Tile_Bytes, MemoryBudget::Unlimited,
                                    MemoryBudget::Unlimited};

const QueueCase Queue_Cases[] = {
    {"tiny_forward", Tiny, Order::Forward},
    {"tiny_backward", Tiny, Order::Backward},
    {"tiny_shuffled", Tiny, Order::Shuffled},
    {"roomy_queues_forward", Roomy_Queues, Order::Forward},
    {"roomy_queues_shuffled", Roomy_Queues, Order::Shuffled},
};

struct QueuedWritesCase {
    PixelCase pixel;
    QueueCase queue;
};

std::string caseName(const testing::TestParamInfo<QueuedWritesCase>& info) {
    return std::string(info.param.pixel.name) + "_" + info.param.queue.name;
}

std::vector<QueuedWritesCase> allCases() {
    std::vector<QueuedWritesCase> cases;
    for (const PixelCase& pixel : Pixel_Cases)
        for (const QueueCase& queue : Queue_Cases)
            cases.push_back({pixel, queue});
    return cases;
}

class QueuedWrites : public testing::TestWithParam<QueuedWritesCase> {
protected:
    void SetUp() override {
        const QueuedWritesCase& c = GetParam();
        tile = makeImage(c.pixel, Size(1, 1), 0, Atil::kTiles4K)->tileSize();
        size = Size(6 * tile.width + 5, 5 * tile.height + 3);
        MemoryBudget plainBudget = c.queue.budget;
        plainBudget.queuedBytes = 0;
        queued = imageWithBudget(c.queue.budget);
        plain = imageWithBudget(plainBudget);
        queuedContext.reset(queued->createContext());
        plainContext.reset(plain->createContext());
        page = std::make_unique<ReferencePage>(size.width, size.height, c.pixel.bits, 0);
    }

    std::unique_ptr<Atil::Image> imageWithBudget(const MemoryBudget& budget) const {
        BudgetGuard guard(budget);
        return makeImage(GetParam().pixel, size, 0, Atil::kTiles4K);
    }

    // Blocks up to a tile and a half on a side, some reaching outside the page, and single
    // pixels, every tile of the page getting some, in the case's order.
    std::vector<Rectangle> writes(std::mt19937& random) const {
        auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<Rectangle> out;
        for (int i = 0; i < 600; ++i) {
            const bool pixel = i % 3 == 0;
            const int width = pixel ? 1 : between(1, tile.width * 3 / 2);
            const int height = pixel ? 1 : between(1, tile.height * 3 / 2);
            out.push_back({between(-8, size.width + 8) - width / 2,
                           between(-8, size.height + 8) - height / 2, width, height,
                           static_cast<std::uint32_t>(random())});
        }
        switch (GetParam().queue.order) {
        case Order::Forward:
            break;
        case Order::Backward:
            std::reverse(out.begin(), out.end());
            break;
        case Order::Shuffled:
            std::shuffle(out.begin(), out.end(), random);
            break;
        }
        return out;
    }

    void write(const Rectangle& r) {
        const int bits = GetParam().pixel.bits;
        for (Atil::ImageContext* context : {queuedContext.get(), plainContext.get()}) {
            if (r.width == 1 && r.height == 1)
                putPixel(*context, bits, r.x, r.y, r.value);
            else
                fill(*context, bits, r);
        }
        fill(*page, r);
    }

    // A pixel of the queued image through its context and a rectangle through a reader, either
    // of which brings tiles back with their queues applied.
    void readBetween(std::mt19937& random) {
        const int bits = GetParam().pixel.bits;
        const int x = std::uniform_int_distribution<int>(0, size.width - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, size.height - 1)(random);
        EXPECT_EQ(getPixel(*queuedContext, bits, x, y), page->get(x, y)) << x << ", " << y;
        const Atil::Offset origin(x / 2, y / 2);
        const Size part(std::min(tile.width + 3, size.width - origin.x),
                        std::min(tile.height + 3, size.height - origin.y));
        EXPECT_EQ(readRegion(*queued, origin, part), expectedRegion(*page, origin, part));
    }

    Size tile;
    Size size;
    std::unique_ptr<Atil::Image> queued;
    std::unique_ptr<Atil::Image> plain;
    std::unique_ptr<Atil::ImageContext> queuedContext;
    std::unique_ptr<Atil::ImageContext> plainContext;
    std::unique_ptr<ReferencePage> page;
};

TEST_P(QueuedWrites, APageOfQueuedWritesReadsBackAsThePageOfPlainWrites) {
    const int bits = GetParam().pixel.bits;
    std::mt19937 random(31);
    std::uint32_t mostQueued = 0;
    for (int round = 0; round < 3; ++round) {
        const std::vector<Rectangle> rectangles = writes(random);
        for (std::size_t i = 0; i < rectangles.size(); ++i) {
            write(rectangles[i]);
            if (i % 50 == 49) {
                mostQueued = std::max(mostQueued, queued->storageUse().queuedTiles);
                readBetween(random);
            }
        }
        // Rows and lines, which bring their tiles back, between the rounds of fills.
        std::mt19937 a(round), b(round);
        ReferencePage ignored(size.width, size.height, bits, 0);
        drawRandom(*queuedContext, *page, bits, a, 20);
        drawRandom(*plainContext, ignored, bits, b, 20);
    }
    EXPECT_GT(mostQueued, 0u);
    const Atil::StorageUse use = queued->storageUse();
    EXPECT_LE(use.rawBytes, GetParam().queue.budget.rawBytes);
    EXPECT_LE(use.queuedBytes, GetParam().queue.budget.queuedBytes);
    EXPECT_EQ(readAll(*queued), readAll(*plain));
    EXPECT_EQ(readAll(*queued), expectedRegion(*page, {}, size));
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, QueuedWrites, testing::ValuesIn(allCases()), caseName);

// The file cannot be made, so every tile pushed out of a full compressed budget stays in memory
// and each write that needs room for a tile fails, queued fills among them.
class QueuedWritesWithoutAFile : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tmpdir = std::getenv("TMPDIR"))
            m_savedTmpdir = tmpdir;
        image = makeImage(Pixel_Cases[2], size, 0, Atil::kTiles1K);
        context.reset(image->createContext());
        tile = image->tileSize();
    }
    void TearDown() override {
        if (m_savedTmpdir)
            setenv("TMPDIR", m_savedTmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Noise, which does not compress, as single pixels and as blocks inside one tile each, so
    // that a write that fails did nothing; only the writes that went through reach the
    // reference page. Returns how many failed.
    int writeNoise(std::mt19937& random, int count) {
        auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        int failures = 0;
        for (int i = 0; i < count; ++i) {
            const int x = between(0, size.width - 1), y = between(0, size.height - 1);
            const int width = i % 8 == 0 ? between(1, tile.width - x % tile.width) : 1;
            const int height = i % 8 == 0 ? between(1, tile.height - y % tile.height) : 1;
            const Rectangle r{x, y, width, height, static_cast<std::uint32_t>(random())};
            try {
                fill(*context, 32, r);
            } catch (const Atil::StorageError& error) {
                EXPECT_NE(std::string(error.what()).find("temporary file"), std::string::npos)
                    << error.what();
                ++failures;
                continue;
            }
            fill(page, r);
            mostQueued = std::max(mostQueued, image->storageUse().queuedTiles);
        }
        return failures;
    }

    // Raw room for two tiles of the 64, compressed room for sixteen.
    BudgetGuard budget{{2 * 1024, 16 * 1024, 512}};
    Size size{256, 64};
    Size tile;
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    ReferencePage page{256, 64, 32, 0};
    std::uint32_t mostQueued = 0;

private:
    std::optional<std::string> m_savedTmpdir;
};

TEST_F(QueuedWritesWithoutAFile, AFailedWriteOrQueueLosesNothing) {
    std::mt19937 random(41);
    setenv("TMPDIR", "/nonexistent/atil-test", 1);
    EXPECT_GT(writeNoise(random, 20000), 0);
    EXPECT_GT(mostQueued, 0u);
    TearDown();
    EXPECT_EQ(writeNoise(random, 2000), 0);
    EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size));
}

} // namespace
