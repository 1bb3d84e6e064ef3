// A reader given a row converter hands out every row converted, whether its band was converted
// ahead on the workers or the row is converted on the reading thread: the same pixels as the
// image holds at the moment the row is read, under any budget and whatever else uses the image
// between rows.
#include "drawn_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

using Atil::MemoryBudget;
using Atil::Offset;
using Atil::Size;

namespace {

constexpr std::uint32_t Mixed = 0x5A3C7E01u;

// Every pixel becomes a 32-bit word of its value mixed with a constant, so that a row left
// unconverted, shifted or taken from the wrong tile shows; the threads it ran on are kept.
class MixingConverter final : public Atil::RowConverter {
public:
    explicit MixingConverter(int bits, std::uint32_t mix = Mixed,
                             std::chrono::microseconds delay = {})
        : m_bits(bits), m_mix(mix), m_delay(delay) {}

    int outputPixelBytes() const override { return 4; }
    void convert(const Atil::RowSegment& run, std::uint8_t* output) const override {
        for (int i = 0; i < run.pixels; ++i) {
            const std::uint32_t word = convertPixel(storedPixel(run, run.repeated ? 0 : i));
            std::memcpy(output + 4 * i, &word, 4);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.insert(std::this_thread::get_id());
        std::this_thread::sleep_for(m_delay);
    }
    std::uint32_t convertPixel(std::uint32_t pixel) const { return pixel ^ m_mix; }
    std::set<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    std::uint32_t storedPixel(const Atil::RowSegment& run, int i) const {
        if (m_bits == 1) {
            const int bit = run.firstBit + i;
            return (run.bytes[bit >> 3] >> (7 - (bit & 7))) & 1u;
        }
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, run.bytes + static_cast<std::size_t>(i) * (m_bits / 8), m_bits / 8);
        return pixel;
    }

    int m_bits;
    std::uint32_t m_mix;
    std::chrono::microseconds m_delay;
    mutable std::mutex m_mutex;
    mutable std::set<std::thread::id> m_threads;
};

constexpr std::uint8_t Untouched = 0xA5;
constexpr int Spare_Bytes = 16;

struct Region {
    Offset origin;
    Size size;
};

class ConvertedRows : public testing::TestWithParam<PixelCase>, protected DrawnPage {
protected:
    void draw(const MemoryBudget& budget, std::uint32_t background = 0) {
        DrawnPage::draw(GetParam(), budget, background, 7, 17, 150);
    }

    std::vector<std::uint32_t> expectedRow(const MixingConverter& converter, Offset origin, int y,
                                           int pixels) const {
        std::vector<std::uint32_t> row;
        for (int x = origin.x; x < origin.x + pixels; ++x)
            row.push_back(converter.convertPixel(page->get(x, y)));
        return row;
    }

    // The row's first `pixels` pixels as the reader converts them; `overrun` tells whether it
    // wrote past them.
    std::vector<std::uint32_t> readRow(Atil::RegionReader& reader, int pixels, bool& read,
                                       bool& overrun) {
        std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(pixels) + Spare_Bytes,
                                         Untouched);
        read = reader.readNextConvertedRow(output.data(), pixels);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(pixels));
        if (!row.empty())
            std::memcpy(row.data(), output.data(), 4 * row.size());
        overrun = false;
        for (std::size_t i = 4 * row.size(); i < output.size(); ++i)
            overrun |= output[i] != Untouched;
        return row;
    }

    // Every row of the region, each checked against the page as it is when the row is read;
    // `between` runs after each row. Returns the rows read.
    template <class Between>
    int readAndCompare(const Region& r, const std::string& what, Between between) {
        MixingConverter converter(GetParam().bits);
        std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader(r.origin, r.size));
        reader->setConverter(&converter);
        int y = 0;
        for (;; ++y) {
            bool read = false, overrun = false;
            const std::vector<std::uint32_t> row = readRow(*reader, r.size.width, read, overrun);
            if (!read)
                break;
            EXPECT_FALSE(overrun) << what << ": row " << y;
            EXPECT_EQ(row, expectedRow(converter, r.origin, r.origin.y + y, r.size.width))
                << what << ": row " << y;
            between(y);
            if (!image)
                return y + 1;
        }
        return y;
    }
};

TEST_P(ConvertedRows, RowsReadAsTheDrawnPixelsUnderEveryBudget) {
    for (const BudgetCase& b : Small_Tile_Budgets) {
        draw(b.budget, Mixed);
        const Region regions[] = {
            {{0, 0}, size},
            {{3, 5}, {2 * tile.width + 1, 3 * tile.height}},
            {{tile.width - 3, tile.height - 1}, {tile.width + 6, 3}},
            {{size.width - 1, size.height - 1}, {1, 1}},
        };
        for (const Region& r : regions) {
            const std::string what = std::string(b.name) + ", region at " +
                                     std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y);
            EXPECT_EQ(readAndCompare(r, what, [](int) {}), r.size.height) << what;
        }
    }
}

TEST_P(ConvertedRows, OnlyThePixelsAskedForAreWritten) {
    draw(Small_Tile_Budgets[0].budget);
    MixingConverter converter(GetParam().bits);
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    reader->setConverter(&converter);
    int y = 0;
    for (int pixels : {size.width - 3, 0, 1, size.width}) {
        bool read = false, overrun = false;
        EXPECT_EQ(readRow(*reader, pixels, read, overrun), expectedRow(converter, {}, y, pixels))
            << pixels << " pixels";
        EXPECT_TRUE(read);
        EXPECT_FALSE(overrun) << pixels << " pixels";
        ++y;
    }
    // More than the row has: the row and nothing past it.
    std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(size.width) + Spare_Bytes,
                                     Untouched);
    ASSERT_TRUE(reader->readNextConvertedRow(output.data(), size.width + 50));
    EXPECT_EQ(output[4 * static_cast<std::size_t>(size.width)], Untouched);
}

// Between two rows: writes to the rest of the reader's band and to the bands below it (which
// were converted ahead of the change), another reader, a fill, deleting the image.
TEST_P(ConvertedRows, OtherUsesOfTheImageBetweenRowsAreSeen) {
    auto writeBelow = [this](int y) {
        for (int row = y + 1; row < size.height; row += tile.height / 2 + 1) {
            for (int x = row % 7; x < size.width; x += tile.width / 2 + 3) {
                putPixel(*context, GetParam().bits, x, row, 0xC3A55A3Cu);
                page->put(x, row, 0xC3A55A3Cu);
            }
        }
    };
    auto anotherReader = [this](int) {
        EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
    };
    auto fill = [this](int) {
        Atil::ImagePixel value(GetParam().type);
        value.setValue(0x5A5A5A5Au);
        image->setFillValue(value);
        image->fill();
        page->fill(value.value());
    };
    auto deleteTheImage = [this](int) {
        context.reset();
        image.reset();
    };
    struct Interruption {
        const char* name;
        std::function<void(int)> act;
    };
    const Interruption interruptions[] = {
        {"writes", writeBelow},
        {"another reader", anotherReader},
        {"a fill", fill},
        {"deleting the image", deleteTheImage},
    };
    for (const Interruption& interruption : interruptions) {
        for (const BudgetCase& b : {Small_Tile_Budgets[0], Small_Tile_Budgets[2]}) {
            // On the first row, on the first row of a band, in the middle of a band.
            for (int at : {0, tile.height, tile.height + 3}) {
                draw(b.budget);
                const std::string what = std::string(interruption.name) + " after row " +
                                         std::to_string(at) + ", " + b.name;
                const int rows = readAndCompare({{}, size}, what, [&](int y) {
                    if (y == at)
                        interruption.act(y);
                });
                EXPECT_EQ(rows, image ? size.height : at + 1) << what;
            }
        }
    }
}

// Rows of bands never written are converted on the reading thread; near the end another reader
// has tiles unpacked ahead, in job slots that conversions used before (the page is tall enough
// for the conversions to go round every slot first).
TEST_P(ConvertedRows, BandsNeverWrittenAndUnpackingInSlotsConversionsUsed) {
    constexpr int Bands = 200;
    DrawnPage::draw(GetParam(), Small_Tile_Budgets[2].budget, 0, Bands, 23, 0);
    std::mt19937 random(23);
    for (int band = 0; band < Bands; ++band) {
        if (band % 50 == 49 || band % 50 == 48)
            continue;
        for (int i = 0; i < 20; ++i) {
            const int x = static_cast<int>(random() % static_cast<unsigned>(size.width));
            const int y = band * tile.height + static_cast<int>(random() % 3);
            const std::uint32_t value = static_cast<std::uint32_t>(random()) | 1;
            putPixel(*context, GetParam().bits, x, y, value);
            page->put(x, y, value);
        }
    }
    EXPECT_EQ(readAndCompare({{}, size}, "blank bands",
                             [&](int y) {
                                 if (y == (Bands - 10) * tile.height) {
                                     EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
                                 }
                             }),
              size.height);
}

// The image remembers the tile written last, whose writes then go straight to it: a band
// converted ahead after that tile was written must still see its next writes.
TEST_P(ConvertedRows, WritesToTheTileWrittenLastAreSeen) {
    draw(Small_Tile_Budgets[0].budget);
    const int row = 3 * tile.height + 2;
    readAndCompare({{}, size}, "writes", [&](int y) {
        // Before and after the band of `row` is handed to the workers, on the first row of the
        // band two above it.
        if (y == tile.height - 1 || y == tile.height) {
            const int x = tile.width + 1 + (y - tile.height);
            putPixel(*context, GetParam().bits, x, row, 0xC3A55A3Cu);
            page->put(x, row, 0xC3A55A3Cu);
        }
    });
}

TEST_P(ConvertedRows, AReaderWhoseImageIsGoneHasNoRowsLeft) {
    draw(Small_Tile_Budgets[1].budget);
    MixingConverter converter(GetParam().bits);
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    reader->setConverter(&converter);
    std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(size.width));
    ASSERT_TRUE(reader->readNextConvertedRow(output.data(), size.width));
    context.reset();
    image.reset();
    EXPECT_FALSE(reader->readNextConvertedRow(output.data(), size.width));
}

TEST_P(ConvertedRows, AReaderThatStopsEarlyLeavesTheImageWhole) {
    draw(Small_Tile_Budgets[2].budget);
    MixingConverter converter(GetParam().bits);
    {
        std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
        reader->setConverter(&converter);
        std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(size.width));
        for (int y = 0; y <= tile.height; ++y)
            ASSERT_TRUE(reader->readNextConvertedRow(output.data(), size.width));
    }
    EXPECT_LE(image->storageUse().rawBytes, 3 * Small_Tile_Bytes);
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
}

// A new converter takes over from the next row; with none, no row is converted or consumed.
TEST_P(ConvertedRows, TheConverterCanChangeBetweenRows) {
    draw(Small_Tile_Budgets[0].budget);
    MixingConverter first(GetParam().bits), second(GetParam().bits, 0x01020304u);
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    bool read = false, overrun = false;
    std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(size.width));
    EXPECT_FALSE(reader->readNextConvertedRow(output.data(), size.width));
    reader->setConverter(&first);
    EXPECT_EQ(readRow(*reader, size.width, read, overrun), expectedRow(first, {}, 0, size.width));
    reader->setConverter(&second);
    EXPECT_EQ(readRow(*reader, size.width, read, overrun), expectedRow(second, {}, 1, size.width));
    reader->setConverter(nullptr);
    EXPECT_FALSE(reader->readNextConvertedRow(output.data(), size.width));
    int count = 0;
    const Atil::RowSegment* runs = reader->readNextRowSegments(count);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(packRuns(runs, count, GetParam().bits, size.width),
              page->packedRow(0, 2, size.width));
}

// Rows of 8 or 32 bits are converted ahead on the workers; 1-bit rows, a small part of what they
// become, on the reading thread. The reading thread does a job no worker has started when it
// needs it, so the conversions are slowed down for the workers to be sure to start some, however
// busy the machine.
TEST_P(ConvertedRows, WideRowsAreConvertedOnWorkerThreads) {
    if (std::thread::hardware_concurrency() < 4)
        GTEST_SKIP() << "converting ahead takes three workers";
    draw(Small_Tile_Budgets[2].budget);
    MixingConverter converter(GetParam().bits, Mixed, std::chrono::microseconds(200));
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    reader->setConverter(&converter);
    std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(size.width));
    while (reader->readNextConvertedRow(output.data(), size.width)) {
    }
    const std::set<std::thread::id> threads = converter.threads();
    const bool onlyHere = threads == std::set<std::thread::id>{std::this_thread::get_id()};
    EXPECT_EQ(onlyHere, GetParam().bits == 1) << threads.size() << " threads";
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, ConvertedRows, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
