/*
 * Makes the temporary file fail while tiles are being moved out of memory, and checks that the
 * write reports it and no earlier pixel is lost. Each test sets up a cause of failure, writes
 * noise until put32 throws, takes the cause away, and then lets finishAndCompare draw on and
 * compare the whole image with the page.
 */
#include "budget_guard.h"
#include "reference_page.h"

#include <atil/storage_error.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/resource.h>

using Atil::Size;

namespace {

// Every tile written goes to the temporary file as soon as another one is written.
class StorageFailure : public testing::Test {
protected:
    // An optional keeps a TMPDIR that was not set apart from one set to an empty string, so
    // TearDown can restore either state.
    void SetUp() override {
        const char* tmpdir = std::getenv("TMPDIR");
        if (tmpdir)
            m_savedTmpdir = tmpdir;
        image = makeImage(Pixel_Cases[2], size, 0, Atil::kTiles1K);
        context.reset(image->createContext());
    }

    void TearDown() override {
        if (m_savedTmpdir)
            setenv("TMPDIR", m_savedTmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Writes noise, which does not compress, pixel by pixel, tile after tile; returns whether a
    // write failed. The page only records the writes that went through.
    bool writeNoiseUntilFailure(int rows) {
        std::mt19937 random(5);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < size.width; ++x) {
                std::uint32_t value = static_cast<std::uint32_t>(random());
                try {
                    // When this throws, the page is not given the pixel, so the final comparison
                    // also proves that the failed write left the image unchanged.
                    context->put32(x, y, value);
                } catch (const Atil::StorageError& error) {
                    EXPECT_NE(std::string(error.what()).find("temporary file"), std::string::npos)
                        << error.what();
                    return true;
                }
                page.put(x, y, value);
            }
        }
        return false;
    }

    // The cause of the failure must be gone before this is called, because the drawing moves tiles
    // to the file again.
    void finishAndCompare() {
        std::mt19937 random(6);
        drawRandom(*context, page, 32, random, 50);
        EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size));
    }

    // One raw tile of 1024 bytes and no compressed ones. The guard is a member, so it is in force
    // when SetUp makes the image.
    BudgetGuard budget{{1024, 0}};
    Size size{256, 64};
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    ReferencePage page{256, 64, 32, 0};

private:
    std::optional<std::string> m_savedTmpdir;
};

TEST_F(StorageFailure, AMissingTemporaryDirectoryFailsTheWriteAndLosesNothing) {
    setenv("TMPDIR", "/nonexistent/atil-test", 1);
    EXPECT_TRUE(writeNoiseUntilFailure(16));
    // Called early to bring back the real directory; the framework runs it once more afterwards,
    // which just restores the same value.
    TearDown();
    finishAndCompare();
}

class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which would end the process; with the signal ignored,
    // the write fails with an error instead. Only the soft limit is lowered, so an ordinary user
    // can raise it again.
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal gets its default action back, so no write can meet
    // both the low limit and the deadly signal.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

TEST_F(StorageFailure, AFullDiskFailsTheWriteAndLosesNothing) {
    {
        // The file may take eight tiles and a half.
        FileSizeLimit limit(8 * 1024 + 512);
        // The image holds 256 * 64 * 4 = 65536 bytes of noise, far more than the 8704 the file may
        // take.
        EXPECT_TRUE(writeNoiseUntilFailure(size.height));
        EXPECT_LE(image->storageUse().diskBytes, 8u * 1024 + 512);
    }
    finishAndCompare();
}

} // namespace
