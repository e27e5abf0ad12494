// The pack's fish and food, read back the way the game reads them: every
// species and natural loads with the game's loaders, every picture loads
// through the image store, the naturals' lengths give the hook sizes their
// flies are tied on, their first pictures average to the colour the flies
// copy, the species look different from one another, and no site of the
// pack asks the image store for more slots than it has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/content_errors.h"
#include "content/species.h"
#include "pack_names.h"
#include "platform/effects.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace {

namespace fs = std::filesystem;
const std::string kPack = BROOKVANE_PACK_DIR;

int ColourDistance(uint16_t a, uint16_t b) {
    const int r = std::abs((a >> 11) - (b >> 11));
    const int g = std::abs(((a >> 6) & 31) - ((b >> 6) & 31));
    const int bl = std::abs((a & 31) - (b & 31));
    return r + g + bl;
}

class Life : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProgramFolder(kPack);
        ASSERT_TRUE(ResizeSurface(back_, 1024, 768));
        GraphicsSetUp(&back_, nullptr);
        SetGraphicsScreenSize(1024, 768);
    }
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        SetProgramFolder(".");
    }
    // Loads a picture into the store as the fishing screen does (keyed) and
    // returns its slot, or -1.
    int Load(const std::string& path) {
        const int slot = FirstFreeSlot(100);
        if (RegisterImage(slot, path.c_str(), 0, 1) != 1 || LoadImage(slot) != 1) return -1;
        return slot;
    }
    Surface back_;
};

TEST_F(Life, EverySpeciesLoadsWithFullHeadingTablesAndCaughtPictures) {
    for (const SpeciesFacts& facts : kSpecies) {
        SCOPED_TRACE(std::string(facts.folder));
        FishSpecies s;
        ASSERT_TRUE(loadSpecies(s, facts.folder)) << ContentErrors::text();
        EXPECT_EQ(s.imageCount, kSwimPictures);
        EXPECT_EQ(s.jumpImageCount, kJumpPictures);
        EXPECT_EQ(s.caughtImageCount, int(kCaughtLengths.size()));
        EXPECT_EQ(s.jumpingRate, facts.jumpingRate);
        EXPECT_EQ(s.strength, facts.strength);
        EXPECT_EQ(s.stamina, facts.stamina);
        // Every 10-degree entry of the swimming table has a picture of its own.
        std::set<int> entries;
        for (int i = 0; i < s.imageCount; ++i) entries.insert((s.imageAngles[i] / 10) % 36);
        EXPECT_EQ(entries.size(), 36u);
        // All swimming pictures share one canvas (the game scales width to the
        // body length), and every picture is keyed with a clean background.
        int width = -1, height = -1;
        for (int i = 0; i < s.imageCount; ++i) {
            const int slot = Load(s.images[i]);
            ASSERT_GE(slot, 0) << s.images[i];
            if (width < 0) width = ImageWidth(slot), height = ImageHeight(slot);
            EXPECT_EQ(ImageWidth(slot), width) << s.images[i];
            EXPECT_EQ(ImageHeight(slot), height) << s.images[i];
            const Surface* surface = ImageSurface(slot);
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->at(0, 0), To565(kKeyMagenta)) << s.images[i];
            EXPECT_NE(AverageColour(slot), 0) << s.images[i] << " is empty";
            FreeImage(slot);
        }
        for (int i = 0; i < s.jumpImageCount; ++i) {
            const int slot = Load(s.jumpImages[i]);
            EXPECT_GE(slot, 0) << s.jumpImages[i];
            if (slot >= 0) FreeImage(slot);
        }
        for (int i = 0; i < s.caughtImageCount; ++i) {
            EXPECT_EQ(s.caughtImageLengths[i], kCaughtLengths[size_t(i)]);
            const int slot = Load(s.caughtImages[i]);
            EXPECT_GE(slot, 0) << s.caughtImages[i];
            if (slot >= 0) FreeImage(slot);
        }
    }
}

TEST_F(Life, SpeciesNamesAndTheTranslatedName) {
    FishSpecies rainbow, whitefish;
    ASSERT_TRUE(loadSpecies(rainbow, "Rainbow_Trout"));
    EXPECT_EQ(rainbow.name, "Rainbow Trout");
    ASSERT_TRUE(loadSpecies(whitefish, "Mountain_Whitefish"));
    EXPECT_EQ(whitefish.name, "Rocky Mountain Whitefish");  // from its trans.txt
}

// Markings tell the species apart: side views (heading 90) of any two
// species, compared pixel by pixel where both show the fish, differ by more
// than shading would.
TEST_F(Life, SpeciesLookDifferentFromOneAnother) {
    std::vector<Surface> sides;
    for (const SpeciesFacts& facts : kSpecies) {
        FishSpecies s;
        ASSERT_TRUE(loadSpecies(s, facts.folder));
        int slot = -1;
        for (int i = 0; i < s.imageCount; ++i)
            if (s.imageAngles[i] == 90) slot = Load(s.images[i]);
        ASSERT_GE(slot, 0) << facts.folder;
        sides.push_back(*ImageSurface(slot));
        FreeImage(slot);
    }
    for (size_t a = 0; a < sides.size(); ++a) {
        for (size_t b = a + 1; b < sides.size(); ++b) {
            const Surface &p = sides[a], &q = sides[b];
            ASSERT_EQ(p.width, q.width);
            ASSERT_EQ(p.height, q.height);
            long sum = 0, n = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    if (p.at(x, y) != p.key && q.at(x, y) != q.key) {
                        sum += ColourDistance(p.at(x, y), q.at(x, y));
                        ++n;
                    }
            ASSERT_GT(n, 1000);
            EXPECT_GE(double(sum) / double(n), 6.0)
                << kSpecies[a].folder << " and " << kSpecies[b].folder << " look alike";
        }
    }
}

TEST_F(Life, EveryFoodLoadsWithItsTypeSizeAndColour) {
    ASSERT_GE(kFoods.size(), 12u);
    for (const FoodFacts& facts : kFoods) {
        SCOPED_TRACE(std::string(facts.folder));
        FoodType f;
        ASSERT_TRUE(loadFood(f, facts.folder)) << ContentErrors::text();
        EXPECT_EQ(f.type, foodTypeFromKey(facts.typeKey));
        EXPECT_NE(f.type, kNoFoodType);
        EXPECT_EQ(f.visible, facts.visible);
        EXPECT_EQ(f.imageCount, kFoodPictures);
        // The natural's size as the fly appraisal computes it: a fly on
        // hookSize is one size smaller, which scores best.
        const int naturalSize = 30 - int(f.length / 0.00533);
        EXPECT_EQ(facts.hookSize - naturalSize, 1) << "length " << f.length * 12 << " in";
        // The first picture's average colour is the natural's listed colour.
        const int slot = Load(f.images[0]);
        ASSERT_GE(slot, 0);
        EXPECT_LE(ColourDistance(AverageColour(slot), To565(facts.colour)), 3);
        FreeImage(slot);
        for (int i = 1; i < f.imageCount; ++i) {
            const int s = Load(f.images[i]);
            EXPECT_GE(s, 0) << f.images[i];
            if (s >= 0) FreeImage(s);
        }
    }
}

// Every site the pack has: the pictures its groups and hatches load on a
// visit stay within the image store.
TEST_F(Life, EverySiteVisitFitsTheImageStore) {
    const fs::path outings = fs::path(kPack) / "outings";
    if (!fs::is_directory(outings)) GTEST_SKIP() << "the pack has no outings yet";
    int sites = 0;
    for (const auto& outing : fs::directory_iterator(outings)) {
        if (!outing.is_directory()) continue;
        for (const auto& site : fs::directory_iterator(outing.path())) {
            if (!site.is_directory() || !fs::exists(site.path() / "site.def")) continue;
            const std::string o = outing.path().filename().string(), name = site.path().filename().string();
            SCOPED_TRACE(o + "\\" + name);
            SiteLife life;
            ASSERT_TRUE(loadHatches(life, o, name)) << ContentErrors::text();
            ASSERT_TRUE(loadFishGroups(life, o, name)) << ContentErrors::text();
            int slots = kSlotsFixedAndFlies;
            for (int g = 0; g < life.groupCount; ++g)
                slots += life.groups[size_t(g)].imageCount + life.groups[size_t(g)].jumpImageCount;
            for (int h = 0; h < life.hatch.foodItemCount; ++h)
                slots += life.hatch.foodItems[size_t(h)].imageCount;
            EXPECT_LT(slots, kSiteSlotLimit)
                << life.groupCount << " groups, " << life.hatch.foodItemCount << " hatches";
            ++sites;
        }
    }
    if (sites == 0) GTEST_SKIP() << "the pack has no sites yet";
}

}  // namespace
