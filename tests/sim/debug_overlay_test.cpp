#include "sim/debug_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/site_maps.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "sim/draw_line.h"
#include "sim/world.h"
#include "support/temp_folder.h"

namespace {

constexpr uint16_t kBackground = Rgb565(0, 20, 12);

struct Cell {
    int speed = 0, direction = 0, depth = 0;  // depth in tenths of a foot
};

// A site map from a rule over cell centres in world feet; cells the rule
// leaves at depth 0 are land.
std::string MapBytes(const std::function<Cell(double x, double y)>& rule) {
    std::string bytes(SiteMapFileLayout::kFileBytes, static_cast<char>(SiteMapFileLayout::encode(0)));
    for (int row = 0; row < kSiteMapSize; ++row) {
        for (int column = 0; column < kSiteMapSize; ++column) {
            const Cell c = rule((column - 200) / 4.0, (399 - row) / 4.0);
            const size_t cell = SiteMapFileLayout::cellIndex(column, row);
            bytes[SiteMapFileLayout::kSpeedOffset + cell] =
                static_cast<char>(SiteMapFileLayout::encode(c.speed));
            bytes[SiteMapFileLayout::kDirectionOffset + cell] =
                static_cast<char>(SiteMapFileLayout::encode(c.direction));
            bytes[SiteMapFileLayout::kDepthOffset + cell] =
                static_cast<char>(SiteMapFileLayout::encode(c.depth));
        }
    }
    return bytes;
}

// The run of water the tracers are tested on: x from -10 to 10 ft, y up to
// 40 ft, 2 ft deep. The left half stands still; the right half runs away
// from the angler at 0.05 ft a frame, off the end of the water at y 40.
Cell StreamRun(double x, double y) {
    if (x < -10.0 || x >= 10.0 || y >= 40.0) return {};
    if (x < 0.0) return {0, 0, 20};
    return {50, 0, 20};
}

class DebugOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back, 1024, 768));
        FillSurface(back, kBackground);
        GraphicsSetUp(&back, [](const Surface&) {});
        ResetCamera();
        ResetSiteMaps();
        ResetDebugOverlay();
        PinRandSeed(4242);
    }
    void TearDown() override {
        ResetDebugOverlay();
        ResetSiteMaps();
        GraphicsReset();
        UnpinRandSeed();
    }

    void LoadMap(const std::function<Cell(double, double)>& rule) {
        folder.write("outings/brook/pool/sitemap.dat", MapBytes(rule));
        ASSERT_TRUE(loadSiteMap("brook", "pool"));
    }

    int Count(uint16_t colour) const {
        return static_cast<int>(std::count(back.pixels.begin(), back.pixels.end(), colour));
    }
    int ChangedPixels() const { return static_cast<int>(back.pixels.size()) - Count(kBackground); }

    std::vector<Tracer> Snapshot() const {
        int n = 0;
        const Tracer* t = Tracers(n);
        return {t, t + n};
    }

    TempProgramFolder folder;
    Surface back;
};

constexpr uint32_t kKey1 = KeyDigitBit(1), kKey2 = KeyDigitBit(2), kKey3 = KeyDigitBit(3),
                   kKey4 = KeyDigitBit(4);

// ---------------------------------------------------------------------------
// Which keys do what

struct KeyCase {
    const char* what;
    bool cheatMode, noCheating;
    uint32_t keys;
    bool grid, tracers, allFish, flyOpaque, singleStep;
};

const KeyCase kKeys[] = {
    {"no cheat mode: every key does nothing", false, false, kKey1 | kKey2 | kKey3 | kKey4, false, false,
     false, false, false},
    {"cheat mode, no key", true, false, 0, false, false, false, false, false},
    {"key 1: fish and fly", true, false, kKey1, false, false, true, true, false},
    {"key 2: the bed grid", true, false, kKey2, true, false, false, false, false},
    {"key 3: the tracers", true, false, kKey3, false, true, false, false, false},
    {"key 4: single-step", true, false, kKey4, false, false, false, false, true},
    {"other keys are not debug keys", true, false, KeyDigitBit(5) | kKeyShift | kKey0, false, false, false,
     false, false},
    {"NO CHEATING: only the fly's opacity and single-step", true, true, kKey1 | kKey2 | kKey3 | kKey4, false,
     false, false, true, true},
    {"all keys together", true, false, kKey1 | kKey2 | kKey3 | kKey4, true, true, true, true, true},
};

TEST_F(DebugOverlayTest, KeysActOnlyInCheatModeAndOutsideNoCheatingOutings) {
    LoadMap(StreamRun);
    for (const auto& c : kKeys) {
        FillSurface(back, kBackground);
        ResetDebugOverlay();
        RunDebugKeys(c.keys, c.cheatMode, c.noCheating);
        int seeded = 0;
        Tracers(seeded);
        const int yellow = Count(kBedGridColour);
        EXPECT_EQ(yellow > 0, c.grid) << c.what;
        EXPECT_EQ(seeded > 0, c.tracers) << c.what;
        // Nothing is drawn at all unless one of the overlays is on.
        if (!c.grid && !c.tracers) {
            EXPECT_EQ(ChangedPixels(), 0) << c.what;
        }
        if (c.tracers && !c.grid) {
            EXPECT_GT(ChangedPixels(), 0) << c.what;
        }
        EXPECT_EQ(DebugShowAllFish(), c.allFish) << c.what;
        EXPECT_EQ(DebugFlyFullOpacity(), c.flyOpaque) << c.what;
        EXPECT_EQ(DebugSingleStepHeld(), c.singleStep) << c.what;
    }
}

TEST_F(DebugOverlayTest, FlagsLastOnlyWhileTheKeyIsHeld) {
    LoadMap(StreamRun);
    RunDebugKeys(kKey1 | kKey4, true, false);
    ASSERT_TRUE(DebugShowAllFish());
    RunDebugKeys(0, true, false);
    EXPECT_FALSE(DebugShowAllFish());
    EXPECT_FALSE(DebugFlyFullOpacity());
    EXPECT_FALSE(DebugSingleStepHeld());
    // Cheat mode dropped (another name signed in) clears them too.
    RunDebugKeys(kKey1, true, false);
    RunDebugKeys(kKey1, false, false);
    EXPECT_FALSE(DebugFlyFullOpacity());
}

// ---------------------------------------------------------------------------
// Stream-bed grid

TEST_F(DebugOverlayTest, BedGridCrossesEveryWholeFootOfWaterAtTheBedDepth) {
    // Water 3 ft deep whose cells cover x 1.5 to 3 and y 19.5 to 20.5: the
    // whole feet (2, 20) and (3, 20) are water, and the right arm of the
    // cross at x 3 ends on land (x 3.5), at the surface.
    LoadMap([](double x, double y) {
        return x >= 1.5 && x <= 3.0 && y >= 19.5 && y <= 20.5 ? Cell{0, 0, 30} : Cell{};
    });
    RunDebugKeys(kKey2, true, false);

    Surface expected;
    ASSERT_TRUE(ResizeSurface(expected, 1024, 768));
    FillSurface(expected, kBackground);
    const Vec3 kSegments[][2] = {
        {{1.5, 20, -8}, {2.5, 20, -8}},
        {{2, 19.5, -8}, {2, 20.5, -8}},
        {{2.5, 20, -8}, {3.5, 20, -5}},
        {{3, 19.5, -8}, {3, 20.5, -8}},
    };
    for (const auto& s : kSegments) DrawWorldSegmentOn(&expected, s[0], s[1], kBedGridColour, 100);
    ASSERT_GT(std::count(expected.pixels.begin(), expected.pixels.end(), kBedGridColour), 0);
    EXPECT_TRUE(back.pixels == expected.pixels);
    EXPECT_EQ(Count(kBedGridColour), ChangedPixels());
}

TEST_F(DebugOverlayTest, BedGridCoversOnlyItsRange) {
    // Water 1 ft deep everywhere: crosses from x -25 to 25 only. At y 70 the
    // crosses of x +-25 and +-26 would both be on the screen.
    LoadMap([](double, double) { return Cell{0, 0, 10}; });
    RunDebugKeys(kKey2, true, false);
    struct Probe {
        double x;
        bool drawn;
    };
    for (const Probe p : {Probe{25, true}, Probe{-25, true}, Probe{26, false}, Probe{-26, false}}) {
        int sx, sy;
        ASSERT_TRUE(Project(p.x, 70.0, -6.0, sx, sy)) << p.x;
        EXPECT_EQ(back.at(sx, sy) == kBedGridColour, p.drawn) << p.x;
    }
}

// ---------------------------------------------------------------------------
// Current tracers

TEST_F(DebugOverlayTest, TracersAreSeededOnWaterAndStillWaterRenewsThemAtOnce) {
    LoadMap(StreamRun);
    RunDebugKeys(kKey3, true, false);
    const std::vector<Tracer> t = Snapshot();
    ASSERT_EQ(t.size(), static_cast<size_t>(kTracerCount));
    int moving = 0, still = 0;
    for (const Tracer& tr : t) {
        // After the first frame every tracer is on water: those seeded on
        // land never exist, those parked off the map were renewed.
        ASSERT_TRUE(isWater(tr.x, tr.y)) << tr.x << ", " << tr.y;
        EXPECT_EQ(tr.z, kWaterLevel);
        double vx, vy;
        currentAt(tr.x, tr.y, vx, vy);
        if (vx == 0.0 && vy == 0.0) {
            // No current ever carries a tracer into the still half, so it
            // was renewed there and will be renewed again on the next frame.
            EXPECT_EQ(tr.age, kStillTracerAge);
            ++still;
        } else {
            // Seeded here and moved once, or renewed here.
            EXPECT_TRUE(tr.age == 1 || tr.age == 0) << tr.age;
            if (tr.age == 1) {
                const double seededY = tr.y - 0.05;
                EXPECT_TRUE(isWater(tr.x, seededY));
                EXPECT_GE(seededY, 0.0);
                // Placements fall on hundredths of a foot.
                EXPECT_NEAR(tr.x * 100.0, std::round(tr.x * 100.0), 1e-6);
            }
            ++moving;
        }
    }
    // About half were seeded on each half; those parked from the still half
    // were spread over the whole water again.
    EXPECT_GT(moving, 500);
    EXPECT_GT(still, 150);

    RunDebugKeys(kKey3, true, false);
    const std::vector<Tracer> next = Snapshot();
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].age == kStillTracerAge) {
            EXPECT_FALSE(next[k].x == t[k].x && next[k].y == t[k].y);
        }
    }
}

TEST_F(DebugOverlayTest, TracersDriftWithTheCurrentAndAreRenewed) {
    LoadMap(StreamRun);
    RunDebugKeys(kKey3, true, false);
    std::vector<Tracer> before = Snapshot();
    int drifted = 0, renewed = 0;
    for (int frame = 0; frame < 300; ++frame) {
        RunDebugKeys(kKey3, true, false);
        const std::vector<Tracer> after = Snapshot();
        for (size_t k = 0; k < after.size(); ++k) {
            const Tracer& a = after[k];
            const Tracer& b = before[k];
            ASSERT_TRUE(isWater(a.x, a.y)) << "frame " << frame;
            if (a.age == b.age + 1) {
                double vx, vy;
                currentAt(b.x, b.y, vx, vy);
                EXPECT_DOUBLE_EQ(a.x, b.x + vx);
                EXPECT_DOUBLE_EQ(a.y, b.y + vy);
                ++drifted;
            } else {
                EXPECT_TRUE(a.age == 0 || a.age == kStillTracerAge) << a.age;
                ++renewed;
            }
            // Old tracers are renewed long before they could drift from
            // the near water to the end of the run.
            if (a.age != kStillTracerAge) {
                EXPECT_LT(a.age, 200);
            }
        }
        before = after;
    }
    EXPECT_GT(drifted, 100000);
    EXPECT_GT(renewed, 1000);
}

TEST_F(DebugOverlayTest, TracersAreDrawnAlongTheFlowInThreeColours) {
    LoadMap(StreamRun);
    RunDebugKeys(kKey3, true, false);
    int n = 0;
    const Tracer* t = Tracers(n);
    // Draw the same marks on a surface of our own and compare.
    Surface expected;
    ASSERT_TRUE(ResizeSurface(expected, 1024, 768));
    FillSurface(expected, kBackground);
    const uint16_t colours[3] = {0xFFFF, 0xF800, 0x0000};
    for (int k = 0; k < n; ++k) {
        double vx, vy;
        currentAt(t[k].x, t[k].y, vx, vy);
        DrawWorldSegmentOn(&expected, {t[k].x, t[k].y, -5.0}, {t[k].x + 5 * vx, t[k].y + 5 * vy, -5.0},
                           colours[k % 3], 50);
    }
    EXPECT_TRUE(back.pixels == expected.pixels);
    EXPECT_GT(ChangedPixels(), 1000);
}

struct NearbyCase {
    const char* what;
    std::function<Cell(double, double)> rule;
    bool seeded;
};

TEST_F(DebugOverlayTest, TracersNeedWaterNearTheAngler) {
    // A pool in the far left corner of the seeding square, which the random
    // placement would find, but which the check for nearby water misses.
    const auto corner = [](double x, double y) { return x < -14.0 && y >= 30.0 && y < 40.0; };
    const NearbyCase kCases[] = {
        {"only the far corner",
         [corner](double x, double y) {
             return corner(x, y) ? Cell{50, 0, 20} : Cell{};
         },
         false},
        {"no water at all", [](double, double) { return Cell{}; }, false},
        {"the corner and a spot at (8, 25)",
         [corner](double x, double y) {
             const bool spot = std::fabs(x - 8.0) < 0.2 && std::fabs(y - 25.0) < 0.2;
             return corner(x, y) || spot ? Cell{50, 0, 20} : Cell{};
         },
         true},
        {"the corner and a spot at (0, 10)",
         [corner](double x, double y) {
             const bool spot = std::fabs(x) < 0.2 && std::fabs(y - 10.0) < 0.2;
             return corner(x, y) || spot ? Cell{50, 0, 20} : Cell{};
         },
         true},
    };
    for (const auto& c : kCases) {
        ResetSiteMaps();
        ResetDebugOverlay();
        FillSurface(back, kBackground);
        PinRandSeed(4242);
        LoadMap(c.rule);
        for (int frame = 0; frame < 3; ++frame) RunDebugKeys(kKey3, true, false);
        int n = 0;
        Tracers(n);
        if (c.seeded) {
            // The pool is small: sooner or later a hundred placements in a
            // row miss it, the seeding stops, and the tracers found so far
            // live on.
            EXPECT_GT(n, 0) << c.what;
            EXPECT_LT(n, kTracerCount) << c.what;
            EXPECT_GT(ChangedPixels(), 0) << c.what;
        } else {
            EXPECT_EQ(n, 0) << c.what;
            EXPECT_EQ(ChangedPixels(), 0) << c.what;
        }
    }
}

TEST_F(DebugOverlayTest, SeedingIsNotRepeated) {
    // The corner pool plus the spot at (0, 10): the seeding stops early.
    LoadMap([](double x, double y) {
        const bool pool = x < -14.0 && y >= 30.0 && y < 40.0;
        const bool spot = std::fabs(x) < 0.2 && std::fabs(y - 10.0) < 0.2;
        return pool || spot ? Cell{50, 0, 20} : Cell{};
    });
    RunDebugKeys(kKey3, true, false);
    int n = 0;
    Tracers(n);
    ASSERT_GT(n, 0);
    ASSERT_LT(n, kTracerCount);
    // Seeded once per run: later frames renew these, they add none.
    for (int frame = 0; frame < 20; ++frame) RunDebugKeys(kKey3, true, false);
    int later = 0;
    Tracers(later);
    EXPECT_EQ(later, n);
}

}  // namespace
