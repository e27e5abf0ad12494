/*
 * Checks how a site's sitemap.dat becomes three grids of current speed, current direction and
 * depth, and how world positions are looked up in them. Tests build the file bytes in memory,
 * write them into a temporary program folder, load them with loadSiteMap and then query points
 * through depthAt, isWater, currentAt and currentDirectionAt. The loaded map, the depth and
 * current factors and the content-error text are shared state, so the fixture resets the map state
 * around each test and clears the error text before it. A refused or short file must leave an
 * empty map, not the previous site's.
 */
#include "content/site_maps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/content_errors.h"
#include "content/outings.h"
#include "support/temp_folder.h"

namespace {

// A sitemap.dat in the making: every cell starts as a stored 32 (value 0).
struct MapFile {
    // Stored bytes carry an offset of 32, so a file full of 32 decodes to zeros: dry land with no
    // current.
    std::string bytes = std::string(SiteMapFileLayout::kFileBytes, static_cast<char>(32));
    // Takes the decoded value and stores it encoded, for example 10 as 42. Tests that need a
    // particular raw byte write to bytes directly.
    void set(size_t planeOffset, int column, int row, uint8_t value) {
        bytes[planeOffset + SiteMapFileLayout::cellIndex(column, row)] =
            static_cast<char>(SiteMapFileLayout::encode(value));
    }
    void cell(int column, int row, uint8_t speed, uint8_t direction, uint8_t depth) {
        set(SiteMapFileLayout::kSpeedOffset, column, row, speed);
        set(SiteMapFileLayout::kDirectionOffset, column, row, direction);
        set(SiteMapFileLayout::kDepthOffset, column, row, depth);
    }
};

// Load writes to this one path, so each call replaces the file of the one before.
constexpr const char* kMapPath = "outings/River/Pool/sitemap.dat";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class SiteMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSiteMaps();
        // Several tests compare the whole error text, so messages from an earlier test must be
        // gone.
        ContentErrors::clear();
    }
    void TearDown() override { ResetSiteMaps(); }
    bool Load(const std::string& bytes) {
        folder_.write(kMapPath, bytes);
        return loadSiteMap("River", "Pool");
    }
    TempProgramFolder folder_;
};

struct CellCase {
    // Column and row count only when inside is true; the zeros in the outside rows are fillers and
    // are not compared.
    double x, y;
    bool inside;
    int column, row;
};

}  // namespace

// Column i = 200 + trunc(4x + 0.5), row j = 399 - trunc(4y + 0.5), with the
// truncation toward zero: the cells next to x = 0 and y = 0 are a little
// wider, and column 0 reaches to just short of x = -50.375.
TEST(SiteMapGeometry, WorldPointsFallInTheirCells) {
    // Worked example for x = -50.2: 4x + 0.5 = -200.3, cut to -200, so column 0. At x = -50.375
    // the sum is exactly -201, which gives column -1 and falls outside.
    const CellCase cases[] = {
        {0.0, 0.0, true, 200, 399},    {0.0, 99.8, true, 200, 0},
        {0.0, 99.875, false, 0, 0},  // 4y + 0.5 = 400: row -1
        {-50.2, 10.0, true, 0, 359},   {-50.375, 10.0, false, 0, 0},
        {49.8, 10.0, true, 399, 359},  {49.875, 10.0, false, 0, 0},   // column 400
        {0.124, 0.0, true, 200, 399},  {0.125, 0.0, true, 201, 399},  // the edge between columns 200 and 201
        {-0.374, 0.0, true, 200, 399}, {-0.375, 0.0, true, 199, 399},
        {0.0, 0.125, true, 200, 398},  {0.0, -0.374, true, 200, 399},
        {0.0, -0.375, false, 0, 0},  // row 400, behind the angler
        {kNaN, 10.0, false, 0, 0},     {10.0, kNaN, false, 0, 0},
        {kInf, 10.0, false, 0, 0},     {-1e300, 10.0, false, 0, 0},
        {0.0, 1e300, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from -7, a call that reports inside without filling in the cell fails the
        // comparison.
        int column = -7, row = -7;
        const bool inside = SiteMapCell(c.x, c.y, column, row);
        EXPECT_EQ(inside, c.inside) << c.x << ", " << c.y;
        if (c.inside && inside) {
            EXPECT_EQ(column, c.column) << c.x << ", " << c.y;
            EXPECT_EQ(row, c.row) << c.x << ", " << c.y;
        }
    }
}

TEST_F(SiteMapTest, StoredBytesLoseTheirOffsetInEveryPlane) {
    MapFile map;
    map.cell(200, 399, 10, 45, 25);
    // Raw bytes below 32 wrap around in eight bits: 31 - 32 gives 255 and 0 - 32 gives 224.
    map.bytes[SiteMapFileLayout::kDepthOffset + SiteMapFileLayout::cellIndex(5, 5)] = 31;  // 255
    map.bytes[SiteMapFileLayout::kSpeedOffset + SiteMapFileLayout::cellIndex(5, 5)] = 0;   // 224
    ASSERT_TRUE(Load(map.bytes));
    const SiteMaps& maps = CurrentSiteMaps();
    // The grids are indexed row first, then column, the reverse of the argument order of cell().
    EXPECT_EQ(maps.speed[399][200], 10);
    EXPECT_EQ(maps.direction[399][200], 45);
    EXPECT_EQ(maps.depth[399][200], 25);
    EXPECT_EQ(maps.depth[5][5], 255);
    EXPECT_EQ(maps.speed[5][5], 224);
    // A stored 32 is 0: dry land, still water.
    EXPECT_EQ(maps.depth[0][0], 0);
    EXPECT_EQ(maps.speed[0][0], 0);
    EXPECT_TRUE(ContentErrors::text().empty());
}

TEST_F(SiteMapTest, DepthAndWaterFollowTheDepthFactor) {
    MapFile map;
    map.cell(200, 399, 0, 0, 25);  // (0, 0)
    map.cell(200, 359, 0, 0, 1);   // (0, 10): the shallowest water
    ASSERT_TRUE(Load(map.bytes));

    // Depth is stored in tenths and scaled by the factor in percent: 25 at factor 50 is 25 / 10 *
    // 0.5 = 1.25.
    struct Case {
        int factor;
        double deep, shallow;
    };
    for (const Case c : {Case{100, 2.5, 0.1}, Case{50, 1.25, 0.05}, Case{200, 5.0, 0.2}, Case{0, 0.0, 0.0}}) {
        setDepthFactor(c.factor);
        EXPECT_DOUBLE_EQ(depthAt(0.0, 0.0), c.deep) << c.factor;
        EXPECT_DOUBLE_EQ(depthAt(0.0, 10.0), c.shallow) << c.factor;
        // The factor never turns water into land, nor land into water.
        EXPECT_TRUE(isWater(0.0, 0.0)) << c.factor;
        EXPECT_TRUE(isWater(0.0, 10.0)) << c.factor;
        // (5, 10) falls in column 220, row 359, which was left at depth 0.
        EXPECT_FALSE(isWater(5.0, 10.0)) << c.factor;
        EXPECT_DOUBLE_EQ(depthAt(5.0, 10.0), 0.0) << c.factor;
    }
}

TEST_F(SiteMapTest, CurrentFlowsByDirectionAndFactor) {
    MapFile map;
    // The stored direction is half the angle in degrees, so 45 means 90 degrees. The x positions
    // lie four columns apart because a cell is a quarter unit wide: x = 1 gives column 200 + 4.
    map.cell(200, 399, 10, 0, 10);    // (0, 0): away from the angler
    map.cell(204, 399, 10, 45, 10);   // (1, 0): toward +x
    map.cell(208, 399, 10, 90, 10);   // (2, 0): toward the angler
    map.cell(212, 399, 10, 135, 10);  // (3, 0): toward -x
    map.cell(216, 399, 0, 30, 10);    // (4, 0): still water
    ASSERT_TRUE(Load(map.bytes));

    struct Case {
        int factor;
        double x, vx, vy;
    };
    // Speed 10 at factor 100 is 10 / 1000 = 0.01, and the factor scales it linearly. A negative
    // factor turns the flow round, and a factor of 0 stops it.
    const Case cases[] = {
        {100, 0.0, 0.0, 0.01},  {100, 1.0, 0.01, 0.0}, {100, 2.0, 0.0, -0.01}, {100, 3.0, -0.01, 0.0},
        {100, 4.0, 0.0, 0.0},   {200, 0.0, 0.0, 0.02}, {200, 1.0, 0.02, 0.0},  {300, 0.0, 0.0, 0.03},
        {50, 2.0, 0.0, -0.005}, {0, 0.0, 0.0, 0.0},    {0, 1.0, 0.0, 0.0},     {-100, 0.0, 0.0, -0.01},
    };
    for (const auto& c : cases) {
        setCurrentFactor(c.factor);
        // Both outputs start at 9, so a zero expected below must have been written by the call.
        double vx = 9, vy = 9;
        // True means the point is on the grid, not that the water moves: still water and factor 0
        // return true as well.
        EXPECT_TRUE(currentAt(c.x, 0.0, vx, vy)) << c.factor << " at " << c.x;
        // pi is taken as 3.14159, so a quarter turn is not exactly one.
        EXPECT_NEAR(vx, c.vx, 1e-7) << c.factor << " at " << c.x;
        EXPECT_NEAR(vy, c.vy, 1e-7) << c.factor << " at " << c.x;
        EXPECT_FALSE(std::isnan(vx) || std::isnan(vy));
    }
    setCurrentFactor(100);
    double vx, vy;
    currentAt(1.0, 0.0, vx, vy);
    // This tight comparison pins the constant 3.14159. With a more exact pi the sine would differ
    // by about 9e-13, far more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(vx, std::sin(90.0 * 3.14159 / 180.0) * 10.0 / 1000.0);
}

TEST_F(SiteMapTest, OutsideTheGridIsDryLandWithoutCurrent) {
    MapFile map;
    // Water and current fill every cell, so a zero result outside cannot come from an empty cell
    // inside the grid.
    for (int row = 0; row < kSiteMapSize; ++row)
        for (int column = 0; column < kSiteMapSize; ++column) map.cell(column, row, 20, 10, 30);
    ASSERT_TRUE(Load(map.bytes));
    for (const auto& p : {std::pair{-50.4, 10.0}, std::pair{50.0, 10.0}, std::pair{0.0, -1.0},
                          std::pair{0.0, 100.0}, std::pair{kNaN, kNaN}}) {
        double vx = 9, vy = 9;
        EXPECT_FALSE(currentAt(p.first, p.second, vx, vy));
        EXPECT_EQ(vx, 0.0);
        EXPECT_EQ(vy, 0.0);
        EXPECT_EQ(depthAt(p.first, p.second), 0.0);
        EXPECT_FALSE(isWater(p.first, p.second));
        int column = -1, row = -1;
        EXPECT_EQ(currentDirectionAt(p.first, p.second, column, row), 0);
        // Even for a point outside, the reported cell stays within the grid, so a caller can index
        // with it; the start value of -1 would fail here.
        EXPECT_TRUE(column >= 0 && column < kSiteMapSize && row >= 0 && row < kSiteMapSize);
    }
    // Just inside, the same map is water.
    EXPECT_TRUE(isWater(-50.2, 10.0));
}

TEST_F(SiteMapTest, DirectionChangesAtTheCellEdge) {
    MapFile map;
    map.cell(200, 359, 5, 10, 5);  // (0, 10)
    map.cell(201, 359, 5, 20, 5);  // one cell to the right
    map.cell(200, 358, 5, 30, 5);  // one cell further away
    map.cell(399, 0, 5, 179, 5);   // the far right corner
    ASSERT_TRUE(Load(map.bytes));

    // The expected degrees are twice the stored value, so the stored 179 comes back as 358.
    struct Case {
        double x, y;
        int degrees, column, row;
    };
    const Case cases[] = {
        {0.0, 10.0, 20, 200, 359},   {0.124, 10.0, 20, 200, 359}, {0.125, 10.0, 40, 201, 359},
        {0.0, 10.124, 20, 200, 359}, {0.0, 10.125, 60, 200, 358}, {49.8, 99.8, 358, 399, 0},
    };
    for (const auto& c : cases) {
        int column = -1, row = -1;
        EXPECT_EQ(currentDirectionAt(c.x, c.y, column, row), c.degrees) << c.x << ", " << c.y;
        EXPECT_EQ(column, c.column) << c.x << ", " << c.y;
        EXPECT_EQ(row, c.row) << c.x << ", " << c.y;
    }
}

TEST_F(SiteMapTest, FileSizeDecidesWhetherTheMapIsRead) {
    MapFile map;
    // With both indexes at 399, these cells show whether each plane was read to its end.
    map.cell(399, 399, 7, 8, 9);  // the very last byte of each plane
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
    };
    // Bytes after the third plane are ignored, but a file even one byte short is refused as a
    // whole.
    const Case cases[] = {
        {"exact", map.bytes, true},
        {"longer", map.bytes + std::string(1000, 'x'), true},
        {"one byte short", map.bytes.substr(0, SiteMapFileLayout::kFileBytes - 1), false},
        {"two planes", map.bytes.substr(0, 2 * SiteMapFileLayout::kPlaneBytes), false},
        {"empty", std::string(), false},
    };
    for (const auto& c : cases) {
        // Start from a map with water everywhere so that a failed load shows.
        MapFile wet;
        for (int row = 0; row < kSiteMapSize; ++row)
            for (int column = 0; column < kSiteMapSize; ++column) wet.cell(column, row, 1, 1, 1);
        ASSERT_TRUE(Load(wet.bytes));
        ContentErrors::clear();

        // Overwrites the file of the wet map just loaded and loads again, so whatever remains from
        // the first load would show as 1.
        EXPECT_EQ(Load(c.bytes), c.read) << c.what;
        const SiteMaps& maps = CurrentSiteMaps();
        if (c.read) {
            EXPECT_EQ(maps.speed[399][399], 7) << c.what;
            EXPECT_EQ(maps.direction[399][399], 8) << c.what;
            EXPECT_EQ(maps.depth[399][399], 9) << c.what;
            EXPECT_TRUE(ContentErrors::text().empty()) << c.what;
        } else {
            // No half-read map and none of the previous site's water.
            EXPECT_EQ(maps.depth[0][0], 0) << c.what;
            EXPECT_EQ(maps.speed[399][399], 0) << c.what;
            EXPECT_FALSE(isWater(0.0, 10.0)) << c.what;
            // The full text is compared, so exactly one message is expected for one failed load.
            EXPECT_EQ(ContentErrors::text(), std::string(kContentErrorsHeader) +
                                                 "Couldn't open site map site Pool in outing River.\n")
                << c.what;
        }
    }
}

TEST_F(SiteMapTest, MissingMapOrUnsafeFolderIsNotRead) {
    EXPECT_FALSE(loadSiteMap("River", "Nowhere"));
    EXPECT_EQ(ContentErrors::text(),
              std::string(kContentErrorsHeader) + "Couldn't open site map site Nowhere in outing River.\n");

    // A site folder that climbs out of the outing is refused even when a
    // file is there.
    MapFile map;
    // These two files lie exactly where the names below would lead: site .. and River\.. both
    // reach outings/sitemap.dat, and an empty outing with site River reaches
    // outings/River/sitemap.dat. The refusal must therefore come from the names.
    folder_.write("outings/River/sitemap.dat", map.bytes);
    folder_.write("outings/sitemap.dat", map.bytes);
    ContentErrors::clear();
    EXPECT_FALSE(loadSiteMap("River", ".."));
    EXPECT_FALSE(loadSiteMap("River\\..", "."));
    EXPECT_FALSE(loadSiteMap("", "River"));
    EXPECT_NE(ContentErrors::text().find("Couldn't open site map site .. in outing River.\n"),
              std::string::npos);
}

TEST_F(SiteMapTest, FolderNamesMatchWithoutCase) {
    MapFile map;
    map.cell(200, 359, 0, 0, 12);
    folder_.write("outings/Big_River/Home_Pool/sitemap.dat", map.bytes);
    ASSERT_TRUE(loadSiteMap("big_river", "HOME_POOL"));
    // A stored depth of 12 at factor 100 gives 1.2, the depth of the file under the differently
    // spelled folders.
    EXPECT_DOUBLE_EQ(depthAt(0.0, 10.0), 1.2);
}

TEST_F(SiteMapTest, LoadsTheMapOfAnOutingsSite) {
    MapFile map;
    map.cell(200, 359, 0, 0, 30);
    folder_.write("outings/River/Second_Pool/sitemap.dat", map.bytes);
    Outing outing;
    outing.folder = "River";
    outing.sites[0] = "Pool";
    outing.sites[1] = "Second_Pool";
    outing.siteCount = 2;
    ASSERT_TRUE(loadSiteMap(outing, 1));
    // Depth 30 gives 3.0, which shows that index 1 picked Second_Pool.
    EXPECT_DOUBLE_EQ(depthAt(0.0, 10.0), 3.0);
    ContentErrors::clear();
    // Site 0 has no map; an index beyond the outing's sites names none.
    EXPECT_FALSE(loadSiteMap(outing, 0));
    EXPECT_FALSE(loadSiteMap(outing, 2));
    EXPECT_FALSE(loadSiteMap(outing, -1));
    // The successful load above had water at this point, so the failed loads must have emptied the
    // map.
    EXPECT_FALSE(isWater(0.0, 10.0));
    EXPECT_NE(ContentErrors::text().find("Couldn't open site map site Pool in outing River.\n"),
              std::string::npos);
}
