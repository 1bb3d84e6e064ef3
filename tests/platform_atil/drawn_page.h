// A page of random drawing in an image of small tiles and in a reference page, under the budgets
// that take a row reader down each of its paths.
#pragma once

#include "budget_guard.h"
#include "reference_page.h"

#include <atil/memory_budget.h>

#include <cstdint>
#include <memory>

constexpr std::uint32_t Small_Tile_Bytes = 4096; // kTiles4K

struct BudgetCase {
    const char* name;
    Atil::MemoryBudget budget;
};

// Roomy; a band of tiles fits but not the page, so that read tiles keep a copy and a band's last
// row points into tiles that retiring would free; not even one row's tiles fit, and compressed
// tiles go to the file.
inline const BudgetCase Small_Tile_Budgets[] = {
    {"unlimited", {Atil::MemoryBudget::Unlimited, Atil::MemoryBudget::Unlimited}},
    {"one_band", {8 * Small_Tile_Bytes, Atil::MemoryBudget::Unlimited}},
    {"under_a_row", {3 * Small_Tile_Bytes, 2 * Small_Tile_Bytes}},
};

struct DrawnPage {
    // A page six tiles and five pixels wide and tileRows tiles and three rows high, with
    // `operations` random drawing operations from the seed.
    void draw(const PixelCase& pixel, const Atil::MemoryBudget& budget, std::uint32_t background,
              int tileRows, std::uint32_t seed, int operations) {
        BudgetGuard guard(budget);
        tile = makeImage(pixel, Atil::Size(1, 1), 0, Atil::kTiles4K)->tileSize();
        size = Atil::Size(6 * tile.width + 5, tileRows * tile.height + 3);
        image = makeImage(pixel, size, background, Atil::kTiles4K);
        context.reset(image->createContext());
        page = std::make_unique<ReferencePage>(size.width, size.height, pixel.bits,
                                               background & pixelMask(pixel.bits));
        std::mt19937 random(seed);
        drawRandom(*context, *page, pixel.bits, random, operations);
    }

    Atil::Size tile;
    Atil::Size size;
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    std::unique_ptr<ReferencePage> page;
};
