#pragma once
// Site maps for the food and ring tests, written into a temporary program
// folder and loaded as the visited site's maps, on a 1024 x 768 back buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/site_maps.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "sim/world.h"
#include "support/temp_folder.h"

namespace fishtest {

struct Cell {
    int depth = 0;      // tenths of a foot; 0 is land
    int speed = 0;      // the current's speed byte: speed / 1000 ft per frame
    int direction = 0;  // steps of 2 degrees; 0 flows away from the angler (+y)
};

// The map with every cell given by its centre (x, y) in feet.
inline std::string MapBytes(const std::function<Cell(double x, double y)>& cell) {
    std::string bytes(SiteMapFileLayout::kFileBytes, '\0');
    for (int j = 0; j < kSiteMapSize; ++j)
        for (int i = 0; i < kSiteMapSize; ++i) {
            const Cell c = cell((i - 200) / 4.0, (kSiteMapSize - 1 - j) / 4.0);
            const size_t at = SiteMapFileLayout::cellIndex(i, j);
            bytes[SiteMapFileLayout::kSpeedOffset + at] =
                static_cast<char>(SiteMapFileLayout::encode(c.speed));
            bytes[SiteMapFileLayout::kDirectionOffset + at] =
                static_cast<char>(SiteMapFileLayout::encode(c.direction));
            bytes[SiteMapFileLayout::kDepthOffset + at] =
                static_cast<char>(SiteMapFileLayout::encode(c.depth));
        }
    return bytes;
}

// 4 ft of water everywhere, flowing away from the angler at 0.01 ft per frame.
inline Cell FlowingPool(double, double) {
    return {40, 10, 0};
}
// 4 ft of still water everywhere.
inline Cell StillPool(double, double) {
    return {40, 0, 0};
}

class WaterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphicsReset();
        ResetCamera();
        ASSERT_TRUE(ResizeSurface(back, 1024, 768));
        GraphicsSetUp(&back, nullptr);
        PinRandSeed(4242);
        ResetSiteMaps();
    }
    void TearDown() override {
        UnpinRandSeed();
        ResetSiteMaps();
        ResetCamera();
        GraphicsReset();
        SetGraphicsScreenSize(0, 0);
    }
    void LoadMap(const std::function<Cell(double, double)>& cell) {
        folder.write("outings/Test_Water/Pool/sitemap.dat", MapBytes(cell));
        ResetSiteMaps();
        ASSERT_TRUE(loadSiteMap("Test_Water", "Pool"));
    }

    TempProgramFolder folder;
    Surface back;
};

}  // namespace fishtest
