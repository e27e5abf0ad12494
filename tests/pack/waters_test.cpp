// The pack's waters, checked through the game's own code: the outings and
// sites validate, every site has water, fish water and drifting food near
// the angler, every hatch's food loads, no plain file looks scrambled, and
// the FRAME pictures show water and land where the site maps put them, with
// deeper water darker and current lines that move downstream, and every
// site has water in front of the angler where a fish can be landed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/content_errors.h"
#include "content/outings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "pack_sitemap_design.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "sim/world.h"

namespace fs = std::filesystem;

namespace {

const std::string kPack = BROOKVANE_PACK_DIR;

struct OutingShape {
    const char* folder;
    int minSites;
    int challengeSites;
};
constexpr OutingShape kOutings[] = {{"Cedar_Fork", 4, 3}, {"Watercress_Spring", 3, 0}, {"Cirque_Lake", 2, 0}};

struct SiteRef {
    std::string outing, site;
};

class PackWaters : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProgramFolder(kPack);
        ContentErrors::clear();
        ResetOutingsState();
        ResetSiteMaps();
        ResetCamera();
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back_, 1024, 768));
        GraphicsSetUp(&back_, nullptr);
        SetGraphicsScreenSize(1024, 768);
    }
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        ResetSiteMaps();
        ResetCamera();
        SetProgramFolder(".");
    }
    Surface back_;

    // Every site of the pack's outings, normal and challenge lists together.
    static std::vector<SiteRef> AllSites() {
        std::vector<SiteRef> sites;
        for (const OutingShape& o : kOutings) {
            Outing outing;
            if (!loadOuting(outing, o.folder, false, true)) continue;
            for (int i = 0; i < outing.siteCount; ++i) sites.push_back({o.folder, outing.sites[size_t(i)]});
        }
        return sites;
    }

    // Loads a site's map and sets the camera to its horizon, as a visit does.
    static bool StartVisit(const SiteRef& s) {
        if (!loadSiteMap(s.outing, s.site)) return false;
        SetHorizonRow(horizonRow(s.outing, s.site, 1024));
        return true;
    }
};

// A loaded picture of the game's store, read back as 8-bit channels.
struct Picture {
    const Surface* surface = nullptr;
    bool ok() const { return surface != nullptr && surface->width == 1024 && surface->height == 768; }
    void At(int x, int y, int& r, int& g, int& b) const {
        const uint16_t c = surface->at(x, y);
        r = Red5(c) * 255 / 31;
        g = Green6(c) * 255 / 63;
        b = Blue5(c) * 255 / 31;
    }
    float Luma(int x, int y) const {
        int r, g, b;
        At(x, y, r, g, b);
        return 0.2126f * r + 0.7152f * g + 0.0722f * b;
    }
};

Picture LoadFrame(int slot, const SiteRef& s, int frame) {
    const std::string path =
        "outings\\" + s.outing + "\\" + s.site + "\\frame" + std::to_string(frame) + ".jpg";
    Picture p;
    if (RegisterImage(slot, path.c_str(), 0, 0) != 1 || LoadImage(slot) != 1) return p;
    p.surface = ImageSurface(slot);
    return p;
}

// True when every point round (x, y) that the camera puts within a few
// pixels of it is of the same kind (water or land) as (x, y) itself: rx and
// ry are those pixels in feet, and nearer or farther points keep their
// screen column (x in proportion to y).
bool UniformAround(double x, double y, double rx, double ry) {
    const bool wet = isWater(x, y);
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b) {
            const double y2 = y + ry * b / 2.0;
            if (isWater(x * y2 / y + rx * a / 2.0, y2) != wet) return false;
        }
    return true;
}

TEST_F(PackWaters, OutingsValidateCleanThroughTheGameCatalogue) {
    rebuildContentCatalogues(0);
    EXPECT_EQ(validateAllOutings(), "");
    const OutingCatalogue& catalogue = GameOutingCatalogue();
    for (const OutingShape& o : kOutings) {
        SCOPED_TRACE(o.folder);
        bool listed = false;
        for (int i = 0; i < catalogue.count; ++i) {
            const OutingEntry& row = catalogue.rows[size_t(i)];
            if (row.folder != o.folder) continue;
            listed = true;
            EXPECT_FALSE(row.menuImage.empty());
            EXPECT_TRUE(FileExists("outings\\" + row.folder + "\\" + row.menuImage));
            EXPECT_TRUE(FileExists("outings\\" + row.folder + "\\" + row.highlightMenuImage));
        }
        EXPECT_TRUE(listed);

        Outing normal;
        ASSERT_TRUE(loadOuting(normal, o.folder, false, false)) << ContentErrors::text();
        EXPECT_GE(normal.siteCount, o.minSites);
        Outing challenge;
        const bool loaded = loadOuting(challenge, o.folder, true, false);
        EXPECT_EQ(loaded, o.challengeSites > 0);
        if (loaded) {
            EXPECT_EQ(challenge.siteCount, o.challengeSites);
            EXPECT_TRUE(FileExists("outings\\" + challenge.folder + "\\" + challenge.highlightMenuImage));
            for (int i = 0; i < challenge.siteCount; ++i) {
                Site site;
                EXPECT_TRUE(loadSite(site, challenge, i)) << ContentErrors::text();
            }
        }
    }
    // Normal sites load with their own water clarity (a zero divides by zero).
    for (const SiteRef& s : AllSites()) {
        Outing outing;
        ASSERT_TRUE(loadOuting(outing, s.outing, false, true));
        for (int i = 0; i < outing.siteCount; ++i) {
            Site site;
            ASSERT_TRUE(loadSite(site, outing, i)) << ContentErrors::text();
            EXPECT_GT(site.waterClarity, 0.0) << s.outing << "\\" << site.folder;
            EXPECT_EQ(site.frameCount, 3);
        }
    }
}

TEST_F(PackWaters, EverySiteHasFishWaterAndDriftingFoodNearTheAngler) {
    const std::vector<SiteRef> sites = AllSites();
    ASSERT_GE(sites.size(), 9u);
    for (const SiteRef& s : sites) {
        SCOPED_TRACE(s.outing + "\\" + s.site);
        ASSERT_TRUE(StartVisit(s));
        // The stocking's water check: (0, 10), else the search round it.
        bool nearWater = isWater(0.0, 10.0);
        for (int x = -12; x < 12 && !nearWater; x += 2)
            for (int y = 5; y < 30 && !nearWater; y += 2) nearWater = isWater(x, y);
        EXPECT_TRUE(nearWater);
        // Somewhere fish can hold (1 ft deep, on the screen) and food can drift.
        int holding = 0, drifting = 0;
        for (double x = -20; x <= 20; x += 0.5)
            for (double y = 0; y <= 50; y += 0.5) {
                int sx, sy;
                if (y >= 4 && depthAt(x, y) >= 1.0 && Project(x, y, kWaterLevel, sx, sy)) ++holding;
                double vx = 0, vy = 0;
                if (y <= 40 && isWater(x, y) && currentAt(x, y, vx, vy) && (vx != 0.0 || vy != 0.0))
                    ++drifting;
            }
        EXPECT_GT(holding, 200);
        EXPECT_GT(drifting, 200);
        // Depths stay within about 12 ft.
        double deepest = 0;
        for (double x = -50; x < 50; x += 0.5)
            for (double y = 0; y < 100; y += 0.5) deepest = std::max(deepest, depthAt(x, y));
        EXPECT_LE(deepest, 13.0);
    }
}

// A fish is landed only nearer than 8 ft or over water shallower than a
// quarter of a foot, and the line draws it towards the angler: every site
// needs such water in front of the angler, or its fish cannot be landed.
TEST_F(PackWaters, EverySiteHasWaterInFrontWhereAFishCanBeLanded) {
    for (const SiteRef& s : AllSites()) {
        SCOPED_TRACE(s.outing + "\\" + s.site);
        ASSERT_TRUE(StartVisit(s));
        int landing = 0;
        for (double x = -6.0; x <= 6.0; x += 0.25)
            for (double y = 2.0; y <= 12.0; y += 0.25) {
                if (!isWater(x, y)) continue;
                if (y < 8.0 || depthAt(x, y) < 0.25) ++landing;
            }
        EXPECT_GT(landing, 20);
    }
}

TEST_F(PackWaters, EveryGroupAndHatchLoadsAndFitsTheImageStore) {
    for (const SiteRef& s : AllSites()) {
        SCOPED_TRACE(s.outing + "\\" + s.site);
        auto owned = std::make_unique<SiteLife>();
        SiteLife& life = *owned;
        ASSERT_TRUE(loadHatches(life, s.outing, s.site)) << ContentErrors::text();
        ASSERT_TRUE(loadFishGroups(life, s.outing, s.site)) << ContentErrors::text();
        EXPECT_GT(life.hatch.foodItemCount, 0);
        EXPECT_GT(life.groupCount, 0);
        int slots = 27 + 60;  // fixed slots and frames; the fly and the open box
        int onTheWater = 0;
        for (int i = 0; i < life.hatch.foodItemCount; ++i) {
            const FoodType& item = life.hatch.foodItems[size_t(i)];
            FoodType food;
            EXPECT_TRUE(loadFood(food, item.name)) << item.name;
            EXPECT_GT(item.imageCount, 0) << item.name;
            EXPECT_GT(item.feedingIntensity, 10) << item.name;
            slots += item.imageCount;
            onTheWater += item.hatchIntensity;
        }
        EXPECT_LE(onTheWater, 99);
        int fish = 0;
        for (int g = 0; g < life.groupCount; ++g) {
            const FishGroup& group = life.groups[size_t(g)];
            slots += group.imageCount + group.jumpImageCount;
            fish += group.quantity;
        }
        EXPECT_LE(fish, 19);
        EXPECT_LT(slots, 970);
    }
}

TEST_F(PackWaters, NoPlainFileStartsWithAScrambleMarker) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kPack)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".def" && ext != ".txt" && ext != ".ftc") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const int first = in.get();
        EXPECT_NE(first, '%') << entry.path();
        EXPECT_NE(first, '@') << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

// Sampled surface points a quarter of a foot apart, projected with the
// game's camera at the site's horizon: every point well inside water (or
// land) of the map must show a water (or land) colour in every frame.
TEST_F(PackWaters, FramePicturesShowTheMapsWaterAndLand) {
    for (const SiteRef& s : AllSites()) {
        SCOPED_TRACE(s.outing + "\\" + s.site);
        ASSERT_TRUE(StartVisit(s));
        for (int f = 1; f <= kWaterFrames; ++f) {
            const Picture pic = LoadFrame(100 + f, s, f);
            ASSERT_TRUE(pic.ok()) << "frame " << f;
            int water = 0, land = 0, wrong = 0;
            for (double y = 6.0; y < 100.0; y += 0.25) {
                // Three pixels either way around the point, in feet.
                const double rx = 3.0 * y / 1331.2 + 0.3, ry = 3.0 * y * y / 4992.0 + 0.3;
                for (double x = -40.0; x <= 40.0; x += 0.25) {
                    int sx, sy;
                    if (!Project(x, y, kWaterLevel, sx, sy) || sx >= 1024 || sy >= 768) continue;
                    if (!UniformAround(x, y, rx, ry)) continue;
                    int r, g, b;
                    pic.At(sx, sy, r, g, b);
                    const bool wet = isWater(x, y);
                    const bool ok = wet ? LooksLikeWater(r, g, b) : LooksLikeLand(r, g, b);
                    if (!ok && wrong < 5)
                        ADD_FAILURE()
                            << "frame " << f << " (" << x << ", " << y << ") at pixel " << sx << "," << sy
                            << " is " << r << "," << g << "," << b << " over " << (wet ? "water" : "land");
                    wrong += ok ? 0 : 1;
                    (wet ? water : land) += 1;
                }
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(water, 1000);
            EXPECT_GT(land, 100);
            if (f == 1)
                std::printf("[ measured ] %s\\%s: %d water and %d land points agree, %d do not\n",
                            s.outing.c_str(), s.site.c_str(), water - wrong, land, wrong);
        }
        FreeAll();
    }
}

TEST_F(PackWaters, DeeperWaterIsDarker) {
    int compared = 0;
    for (const SiteRef& s : AllSites()) {
        SCOPED_TRACE(s.outing + "\\" + s.site);
        ASSERT_TRUE(StartVisit(s));
        const Picture pic = LoadFrame(110, s, 1);
        ASSERT_TRUE(pic.ok());
        double shallowSum = 0, deepSum = 0;
        int shallow = 0, deep = 0;
        // Nearer water only: the far water takes the sky's sheen.
        for (double y = 8.0; y < 40.0; y += 0.25)
            for (double x = -15.0; x <= 15.0; x += 0.25) {
                int sx, sy;
                if (!Project(x, y, kWaterLevel, sx, sy) || sx >= 1024 || sy >= 768 || !isWater(x, y))
                    continue;
                const double d = depthAt(x, y);
                if (d <= 2.0) shallowSum += pic.Luma(sx, sy), ++shallow;
                if (d >= 6.0) deepSum += pic.Luma(sx, sy), ++deep;
            }
        if (shallow < 100 || deep < 100) continue;
        ++compared;
        EXPECT_LT(deepSum / deep + 15.0, shallowSum / shallow);
    }
    EXPECT_GE(compared, 3);
}

// The current lines of frame 2 are those of frame 1 moved a little
// downstream: over a patch of fast water, frame 2 matches frame 1 best when
// frame 1 is read a short way upstream.
TEST_F(PackWaters, CurrentLinesMoveDownstreamFromFrameToFrame) {
    int checked = 0;
    for (const SiteRef& s : AllSites()) {
        SCOPED_TRACE(s.outing + "\\" + s.site);
        ASSERT_TRUE(StartVisit(s));
        // The fastest patch of water 14..36 ft out whose current is even.
        double bestX = 0, bestY = 0, bestSpeed = 0, ux = 0, uy = 0;
        for (double y = 14; y <= 36; y += 2)
            for (double x = -0.3 * y; x <= 0.3 * y; x += 1) {
                double vx, vy;
                if (!currentAt(x, y, vx, vy)) continue;
                const double speed = std::hypot(vx, vy);
                bool even = speed > 0;
                for (double a = -1.5; a <= 1.5 && even; a += 0.5)
                    for (double b = -1.5; b <= 1.5 && even; b += 0.5) {
                        double wx, wy;
                        currentAt(x + a, y + b, wx, wy);
                        even =
                            isWater(x + a, y + b) && (wx * vx + wy * vy) > 0.9 * speed * std::hypot(wx, wy);
                    }
                if (even && speed > bestSpeed)
                    bestSpeed = speed, bestX = x, bestY = y, ux = vx / speed, uy = vy / speed;
            }
        if (bestSpeed < 0.008) continue;  // still or slow water: no current lines to follow
        const Picture one = LoadFrame(120, s, 1), two = LoadFrame(121, s, 2);
        ASSERT_TRUE(one.ok() && two.ok());
        double bestShift = 0, bestError = 1e30;
        for (double shift = -0.7; shift <= 0.701; shift += 0.05) {
            double error = 0;
            for (double a = -1.5; a <= 1.5; a += 0.1)
                for (double b = -1.5; b <= 1.5; b += 0.1) {
                    const double x = bestX + a, y = bestY + b;
                    int sx2, sy2, sx1, sy1;
                    Project(x, y, kWaterLevel, sx2, sy2);
                    Project(x - ux * shift, y - uy * shift, kWaterLevel, sx1, sy1);
                    const double d = two.Luma(sx2, sy2) - one.Luma(sx1, sy1);
                    error += d * d;
                }
            if (error < bestError) bestError = error, bestShift = shift;
        }
        std::printf("[ measured ] %s\\%s: lines move %.2f ft downstream a frame at (%.0f, %.0f)\n",
                    s.outing.c_str(), s.site.c_str(), bestShift, bestX, bestY);
        EXPECT_GT(bestShift, 0.2);
        ++checked;
        FreeAll();
    }
    EXPECT_GE(checked, 5);
}

}  // namespace
