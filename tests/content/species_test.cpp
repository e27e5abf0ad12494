// Fish species, food, a site's hatches and fish groups, the food type table
// and the species and food catalogues, on small program folders.
#include "content/species.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content_errors.h"
#include "content/validation.h"
#include "platform/random.h"
#include "support/temp_folder.h"

namespace {

// Species, food, hatch and fish group tests share this fixture. Errors() and the catalogues are
// global state, so both are cleared before and after each test; the definition files live in a
// temporary program folder.
class SpeciesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ContentErrors::clear();
        resetSpeciesAndFoodCatalogues();
    }
    void TearDown() override {
        ContentErrors::clear();
        resetSpeciesAndFoodCatalogues();
    }

    // Only the messages, without the header of the content-error text.
    static std::string Errors() {
        const std::string& text = ContentErrors::text();
        // The header is there only once a message has been added. Cutting it from an empty text
        // would make substr throw, hence the check.
        return text.empty() ? text : text.substr(kContentErrorsHeader.size());
    }

    // Writes the definition where loadSpecies looks for it. Calling it again for the same folder
    // replaces the earlier file, which some tests use to change a species between loads.
    void Species(const std::string& folder, const std::string& body) const {
        tmp.write("fish/" + folder + "/fish.def", body);
    }
    void Food(const std::string& folder, const std::string& body) const {
        tmp.write("food/" + folder + "/food.def", body);
    }

    TempProgramFolder tmp;
    // gtest builds a new fixture for each test, so the record starts fresh there. Within one test
    // it is loaded repeatedly, which shows whether a load clears what the previous one left.
    std::unique_ptr<SiteLife> site = std::make_unique<SiteLife>();
};

// ---------------------------------------------------------------------------
// The food type table.

TEST_F(SpeciesTest, FoodTypeKeysMapBothWaysAndIgnoreCase) {
    const auto& table = foodTypeTable();
    // A food type's number is its index in the table, so looking up each key must lead back to the
    // same index.
    for (int i = 0; i < kFoodTypeCount; ++i) {
        EXPECT_EQ(foodTypeFromKey(table[i].keyName), i) << table[i].keyName;
        // Compares addresses: foodTypeInfo hands out the table entry itself, not a copy.
        ASSERT_EQ(foodTypeInfo(i), &table[i]);
    }
    struct Case {
        const char* key;
        int type;
        const char* display;
        const char* flyClass;
        int box;
    };
    const Case cases[] = {
        {"mayfly", 0, "Adult Mayfly", "Dry Fly", 0},
        {"Caddis_Larvae", 4, "Caddisfly Larva", "Nymph", 7},
        {"HOPPER", 8, "Grasshopper", "Terrestrial Dry Fly", 4},
        {"crayfish", 14, "Crayfish", "Wet Fly", 8},
        {"MOSQUITO", 24, "Mosquito", "Dry Fly", 6},
        {"misc_floater", 25, "Attractor Dry", "Attractor Dry Fly", 6},
        {"MISC_SWIMMER", 26, "Attractor Wet", "Attractor Wet Fly", 8},
        {"MISC_NYMPH", 27, "Misc. Nymph", "Attractor Nymph", 7},
        {"sculpin", 32, "Sculpin", "Streamer", 5},
    };
    for (const Case& c : cases) {
        const int type = foodTypeFromKey(c.key);
        // ASSERT, because foodTypeInfo returns null for an unknown type and the lines below read
        // through its result.
        ASSERT_EQ(type, c.type) << c.key;
        EXPECT_EQ(foodTypeInfo(type)->displayName, c.display);
        EXPECT_EQ(foodTypeInfo(type)->flyClass, c.flyClass);
        EXPECT_EQ(foodTypeInfo(type)->box, c.box);
    }
    // The whole key must match: a trailing space is not trimmed, and MAYFLY_SIZE, a hook size key
    // of the hatch files, is not a food type.
    for (const char* unknown : {"WASP", "", "MAYFLY ", "MAYFLY_SIZE"}) {
        EXPECT_EQ(foodTypeFromKey(unknown), kNoFoodType) << unknown;
    }
    // Neither the no-type marker nor a negative number has a table entry, so callers must check
    // for null before using the result.
    EXPECT_EQ(foodTypeInfo(kNoFoodType), nullptr);
    EXPECT_EQ(foodTypeInfo(-1), nullptr);
}

// ---------------------------------------------------------------------------
// Species.

TEST_F(SpeciesTest, SpeciesDefaultsFromAFileWithOnlyACaughtPicture) {
    // A caught picture is the least a species needs; everything checked below is therefore a
    // default.
    Species("Brown_Trout", "CAUGHT IMAGE NAME = c.bmp\n");
    FishSpecies s;
    ASSERT_TRUE(loadSpecies(s, "Brown_Trout"));
    // Without a NAME line the name comes from the folder, with the underscore turned into a space.
    // The folder itself is kept as given.
    EXPECT_EQ(s.name, "Brown Trout");
    EXPECT_EQ(s.folder, "Brown_Trout");
    EXPECT_EQ(s.imageCount, 0);
    EXPECT_EQ(s.jumpImageCount, 0);
    ASSERT_EQ(s.caughtImageCount, 1);
    // Picture names are stored as paths from the program folder, with backslashes.
    EXPECT_EQ(s.caughtImages[0], "fish\\Brown_Trout\\c.bmp");
    // A caught picture without its own length line has length 0.
    EXPECT_EQ(s.caughtImageLengths[0], 0);
    EXPECT_EQ(s.jumpingRate, 0);
    EXPECT_EQ(s.strength, 100);
    EXPECT_EQ(s.stamina, 100);
    EXPECT_EQ(s.erratic, 100);
    EXPECT_EQ(s.jumpHeight, 100);
    EXPECT_EQ(s.hookSlips, 100);
    EXPECT_EQ(s.fightingDepth, 100);
    EXPECT_EQ(s.fightingSpeed, 100);
    EXPECT_EQ(s.secondWind, 0);
    EXPECT_EQ(s.secondWindTiring, 300);
    EXPECT_EQ(s.acrobatics, 0);
    EXPECT_EQ(s.feedOnSurface, 100);
    EXPECT_EQ(s.feedSubsurface, 100);
    EXPECT_EQ(s.feedOnBottom, 100);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SpeciesTest, SpeciesKeysPicturesAndAngles) {
    // An angle or length line belongs to the latest picture of its own kind. The first angle and
    // the length 9 come before any such picture, so they must leave no trace. VC and FEEDING STYLE
    // are accepted without making the load fail.
    Species("rainbow",
            "VC=12\n"
            "name = Rainbow Trout\n"
            "IMAGE ANGLE = 40\n"  // no picture yet: ignored
            "CAUGHT IMAGE LENGTH = 9\n"
            "IMAGE NAME = a.bmp\n"
            "IMAGE ANGLE = -90\n"
            "IMAGE NAME = b.bmp\n"
            "IMAGE ANGLE = 370\n"
            "JUMP IMAGE NAME = j.bmp\n"
            "JUMP IMAGE ANGLE = 720\n"
            "CAUGHT IMAGE NAME = c8.bmp\n"
            "CAUGHT IMAGE LENGTH = 8\n"
            "CAUGHT IMAGE NAME = c16.bmp\n"
            "CAUGHT IMAGE LENGTH = 16\n"
            "JUMPING RATE = 7\nSTRENGTH = 70\nSTAMINA = 60\nERRATIC = 5\nJUMP HEIGHT = 4\n"
            "HOOK SLIPS = 3\nFIGHTING DEPTH = 2\nFIGHTING SPEED = 1\nSECOND WIND = 11\n"
            "SECOND WIND TIRING = 12\nACROBATICS = 13\nFEED ON SURFACE = 14\nFEED SUBSURFACE = 15\n"
            "FEED ON BOTTOM = 16\nFEEDING STYLE = lazy\n");
    FishSpecies s;
    ASSERT_TRUE(loadSpecies(s, "rainbow"));
    EXPECT_EQ(s.name, "Rainbow Trout");
    ASSERT_EQ(s.imageCount, 2);
    EXPECT_EQ(s.images[0], "fish\\rainbow\\a.bmp");
    // Angles are brought into 0 to 359: -90 becomes 270, 370 becomes 10, and the 720 of the jump
    // picture becomes 0.
    EXPECT_EQ(s.imageAngles[0], 270);
    EXPECT_EQ(s.imageAngles[1], 10);
    ASSERT_EQ(s.jumpImageCount, 1);
    EXPECT_EQ(s.jumpImageAngles[0], 0);
    ASSERT_EQ(s.caughtImageCount, 2);
    EXPECT_EQ(s.caughtImageLengths[0], 8);
    EXPECT_EQ(s.caughtImageLengths[1], 16);
    EXPECT_EQ(s.jumpingRate, 7);
    EXPECT_EQ(s.strength, 70);
    EXPECT_EQ(s.stamina, 60);
    EXPECT_EQ(s.erratic, 5);
    EXPECT_EQ(s.jumpHeight, 4);
    EXPECT_EQ(s.hookSlips, 3);
    EXPECT_EQ(s.fightingDepth, 2);
    EXPECT_EQ(s.fightingSpeed, 1);
    EXPECT_EQ(s.secondWind, 11);
    EXPECT_EQ(s.secondWindTiring, 12);
    EXPECT_EQ(s.acrobatics, 13);
    EXPECT_EQ(s.feedOnSurface, 14);
    EXPECT_EQ(s.feedSubsurface, 15);
    EXPECT_EQ(s.feedOnBottom, 16);
}

TEST_F(SpeciesTest, SpeciesPictureListsStopAtTheirLimits) {
    std::string body;
    // Both loops write more pictures than the tables hold. The names carry their number, so the
    // checks can tell that the first ones were kept.
    for (int i = 0; i < 40; ++i) body += "IMAGE NAME = s" + std::to_string(i) + ".bmp\nIMAGE ANGLE = 10\n";
    for (int i = 0; i < 160; ++i) {
        body += "CAUGHT IMAGE NAME = c" + std::to_string(i) +
                ".bmp\nCAUGHT IMAGE LENGTH = " + std::to_string(i) + "\n";
    }
    // The angle of an image beyond the table must not land on the last kept one.
    body += "JUMP IMAGE NAME = j.bmp\n";
    Species("Big", body);
    FishSpecies s;
    ASSERT_TRUE(loadSpecies(s, "Big"));
    EXPECT_EQ(s.imageCount, kMaxSpeciesImages);
    EXPECT_EQ(s.images[35], "fish\\Big\\s35.bmp");
    EXPECT_EQ(s.imageAngles[35], 10);
    EXPECT_EQ(s.caughtImageCount, kMaxCaughtImages);
    EXPECT_EQ(s.caughtImages[149], "fish\\Big\\c149.bmp");
    // The length of the last kept picture must still be its own 149. If the lines of the dropped
    // pictures reached it, it would end as 159.
    EXPECT_EQ(s.caughtImageLengths[149], 149);
    // A full table of one kind does not stop the others: the jump picture after the long lists is
    // still taken.
    EXPECT_EQ(s.jumpImageCount, 1);
}

TEST_F(SpeciesTest, SpeciesFailures) {
    FishSpecies s;
    // No file: silently not a species.
    EXPECT_FALSE(loadSpecies(s, "Missing"));
    EXPECT_EQ(Errors(), "");
    // A name that would reach outside its folder is no species either.
    tmp.write("fish.def", "CAUGHT IMAGE NAME = c.bmp\n");
    Species("x", "CAUGHT IMAGE NAME = c.bmp\n");
    EXPECT_FALSE(loadSpecies(s, ".."));
    EXPECT_FALSE(loadSpecies(s, "x\\..\\x"));
    EXPECT_EQ(Errors(), "");
    // Swimming pictures alone are not enough.
    Species("Pike", "IMAGE NAME = a.bmp\nJUMP IMAGE NAME = b.bmp\n");
    EXPECT_FALSE(loadSpecies(s, "Pike"));
    // Unlike a missing file, a species that exists but lacks a caught picture is reported.
    EXPECT_EQ(Errors(), "No images of caught fish found for Pike\n");
}

TEST_F(SpeciesTest, SpeciesNameTranslated) {
    Species("Brown_Trout", "NAME = Brown Trout\nCAUGHT IMAGE NAME = c.bmp\n");
    // A trans.txt beside the definition overrides the NAME given in fish.def.
    tmp.write("fish/Brown_Trout/trans.txt", "NAME = Bachforelle\n");
    FishSpecies s;
    ASSERT_TRUE(loadSpecies(s, "Brown_Trout"));
    EXPECT_EQ(s.name, "Bachforelle");
}

// ---------------------------------------------------------------------------
// Food.

TEST_F(SpeciesTest, FoodDefaults) {
    // An empty definition is enough for a food, whereas a species needs at least a caught picture.
    Food("PMD", "");
    FoodType f;
    ASSERT_TRUE(loadFood(f, "PMD"));
    EXPECT_EQ(f.name, "PMD");
    EXPECT_EQ(f.imageCount, 0);
    EXPECT_EQ(f.type, 0);
    EXPECT_DOUBLE_EQ(f.length, 0.1);
    EXPECT_DOUBLE_EQ(f.width, 0.2);
    EXPECT_EQ(f.hatchIntensity, 10);
    EXPECT_EQ(f.feedingIntensity, 10);
    EXPECT_EQ(f.angleMotion, 10);
    EXPECT_TRUE(f.visible);
    EXPECT_EQ(f.kicking, 0);
}

TEST_F(SpeciesTest, FoodKeysAndPictureCodes) {
    // The codes are computed from the picture files, so these must exist before validationCode is
    // called.
    tmp.write("food/Caddis/a.bmp", std::string(300, 'a'));
    tmp.write("food/Caddis/b.bmp", std::string(300, 'b'));
    const int32_t codeA = validationCode("food\\Caddis\\a.bmp");
    const int32_t codeB = validationCode("food\\Caddis\\b.bmp");
    // A code of 0 is what a missing picture matches, so a 0 here would make the check below
    // meaningless. The two codes must also differ, or swapping them would go unnoticed.
    ASSERT_NE(codeA, 0);
    ASSERT_NE(codeA, codeB);
    // Each RVC line follows the picture it belongs to, and both have to match for the load to
    // succeed.
    Food("Caddis", "IMAGE NAME = a.bmp\nRVC = " + std::to_string(codeA) +
                       "\nIMAGE ANGLE = 450\n"
                       "IMAGE NAME = b.bmp\nRVC = " +
                       std::to_string(codeB) +
                       "\n"
                       "TYPE = caddis\nLENGTH = 1.8\nWIDTH = 0.35\nHATCH INTENSITY = 40\n"
                       "FEEDING INTENSITY = 60\nANGLE MOTION = 3\nVISIBLE = no\nKICKING = 2\n");
    FoodType f;
    ASSERT_TRUE(loadFood(f, "Caddis")) << Errors();
    ASSERT_EQ(f.imageCount, 2);
    EXPECT_EQ(f.images[0], "food\\Caddis\\a.bmp");
    EXPECT_EQ(f.imageAngles[0], 90);
    EXPECT_EQ(f.type, 3);
    // LENGTH is divided by 12, so 1.8 becomes 0.15, while WIDTH is taken over as it is.
    EXPECT_DOUBLE_EQ(f.length, 1.8 / 12.0);
    EXPECT_DOUBLE_EQ(f.width, 0.35);
    EXPECT_EQ(f.hatchIntensity, 40);
    EXPECT_EQ(f.feedingIntensity, 60);
    EXPECT_EQ(f.angleMotion, 3);
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(f.kicking, 2);

    struct Case {
        const char* value;
        bool visible;
        int type;
    };
    // Y and yes make a food visible; TRUE does not, although it looks like a yes.
    for (const Case& c :
         {Case{"Y", true, 8}, Case{"yes", true, 8}, Case{"N", false, 8}, Case{"TRUE", false, 8}}) {
        Food("Hopper", std::string("TYPE = HOPPER\nVISIBLE = ") + c.value + "\n");
        // The same record is loaded again and again, so each load must replace the visibility left
        // by the one before.
        ASSERT_TRUE(loadFood(f, "Hopper"));
        EXPECT_EQ(f.visible, c.visible) << c.value;
        EXPECT_EQ(f.type, c.type);
    }
    Food("Wasp", "TYPE = WASP\n");
    ASSERT_TRUE(loadFood(f, "Wasp"));
    // An unknown type does not fail the load; the food simply has no type, so code using it must
    // be ready for kNoFoodType.
    EXPECT_EQ(f.type, kNoFoodType);
}

TEST_F(SpeciesTest, FoodFailures) {
    FoodType f;
    EXPECT_FALSE(loadFood(f, "Nothing"));
    EXPECT_EQ(Errors(), "Can't open food def file food\\Nothing\\food.def.\n");

    // A picture that was replaced after its code was written, and a code
    // with no picture before it.
    ContentErrors::clear();
    tmp.write("food/Ant/a.bmp", std::string(100, 'x'));
    const int32_t code = validationCode("food\\Ant\\a.bmp");
    // Three ways to fail: a code that is off by one, a code that comes before its picture, and a
    // code other than 0 for a picture that does not exist. The last text is wrapped in std::string
    // because all items of the braced list need the same type.
    for (const std::string& body : {"IMAGE NAME = a.bmp\nRVC = " + std::to_string(code + 1) + "\n",
                                    "RVC = " + std::to_string(code) + "\nIMAGE NAME = a.bmp\n",
                                    std::string("IMAGE NAME = missing.bmp\nRVC = 5\n")}) {
        ContentErrors::clear();
        Food("Ant", body);
        EXPECT_FALSE(loadFood(f, "Ant")) << body;
        EXPECT_EQ(Errors(), "Validation code RVC doesn't match for food def file food\\Ant\\food.def.\n");
    }
    // A missing picture with RVC 0 (or no RVC line) matches.
    Food("Ant", "IMAGE NAME = missing.bmp\nRVC = 0\nIMAGE NAME = other.bmp\n");
    // The second picture is missing too and has no RVC line at all, which counts the same as a
    // code of 0.
    EXPECT_TRUE(loadFood(f, "Ant"));
}

// ---------------------------------------------------------------------------
// Hatches.

TEST_F(SpeciesTest, HatchLevelsAndHookSizesAreClamped) {
    struct Case {
        const char* line;
        int type;
        int level;
        int hookSize;
    };
    // Levels are held to 0 to 100 and hook sizes to 2 to 24, with 12 as the default: 150 becomes
    // 100, 30 becomes 24 and 1 becomes 2. A size line leaves the level at 0, and the unknown WASP
    // changes nothing.
    const Case cases[] = {
        {"MAYFLY = 150", 0, 100, 12},   {"MAYFLY = -5", 0, 0, 12},      {"mayfly = 55", 0, 55, 12},
        {"MAYFLY_SIZE = 30", 0, 0, 24}, {"MAYFLY_SIZE = 1", 0, 0, 2},   {"Caddis_Size = 16", 3, 0, 16},
        {"SCULPIN = 0", 32, 0, 12},     {"SCULPIN_SIZE = 3", 32, 0, 3}, {"WASP = 50", 0, 0, 12},
    };
    for (const Case& c : cases) {
        tmp.write("outings/River/Pool/hatches.def", std::string("VC=3\n") + c.line + "\n");
        // All rows load into the same site record, so a level or size left over from the row
        // before would fail the next one.
        ASSERT_TRUE(loadHatches(*site, "River", "Pool")) << c.line;
        EXPECT_EQ(site->hatch.hatchLevel[c.type], c.level) << c.line;
        // After loading the hatches alone, the strongest interest equals the hatch level; fish
        // groups may raise it later.
        EXPECT_EQ(site->hatch.strongestInterest[c.type], c.level) << c.line;
        EXPECT_EQ(site->hatch.hookSize[c.type], c.hookSize) << c.line;
        EXPECT_EQ(site->hatch.foodItemCount, 0);
    }
}

TEST_F(SpeciesTest, HatchFoodItemsTakeTheLinesAfterThem) {
    // The values from the food's own file are replaced below by the lines that follow its name in
    // the hatch file: the hatch intensity goes from 5 to 30 and the length from 0.6 / 12 to 1.2 /
    // 12 = 0.1.
    Food("PMD", "TYPE = MAYFLY\nLENGTH = 0.6\nHATCH INTENSITY = 5\n");
    Food("Elk", "TYPE = CADDIS\n");
    tmp.write("outings/River/Pool/hatches.def",
              "LENGTH = 5\n"  // before any food item: nothing to change
              "MAYFLY = 40\n"
              "FOOD NAME = PMD\nLENGTH = 1.2\nWIDTH = 0.5\nHATCH INTENSITY = 30\nFEEDING INTENSITY = 70\n"
              "FOOD NAME = Elk\nFEEDING INTENSITY = 20\n");
    ASSERT_TRUE(loadHatches(*site, "River", "Pool")) << Errors();
    const Hatch& h = site->hatch;
    ASSERT_EQ(h.foodItemCount, 2);
    EXPECT_EQ(h.foodItems[0].name, "PMD");
    EXPECT_DOUBLE_EQ(h.foodItems[0].length, 0.1);
    EXPECT_DOUBLE_EQ(h.foodItems[0].width, 0.5);
    EXPECT_EQ(h.foodItems[0].hatchIntensity, 30);
    EXPECT_EQ(h.foodItems[0].feedingIntensity, 70);
    EXPECT_EQ(h.foodItems[1].name, "Elk");
    EXPECT_EQ(h.foodItems[1].type, 3);
    // Elk keeps the default length; the lines written for PMD stop applying at the next FOOD NAME.
    EXPECT_DOUBLE_EQ(h.foodItems[1].length, 0.1);
    EXPECT_EQ(h.foodItems[1].feedingIntensity, 20);
    EXPECT_EQ(h.hatchLevel[0], 40);

    // The 31st food item is not kept; its lines change the 30th.
    std::string body;
    // The foods alternate, so the name tells which was kept last: index 29 is odd and therefore
    // Elk, while the dropped 31st would be PMD.
    for (int i = 0; i < 31; ++i) body += (i % 2 ? "FOOD NAME = Elk\n" : "FOOD NAME = PMD\n");
    body += "HATCH INTENSITY = 99\n";
    tmp.write("outings/River/Pool/hatches.def", body);
    ASSERT_TRUE(loadHatches(*site, "River", "Pool"));
    EXPECT_EQ(site->hatch.foodItemCount, kMaxFoodItems);
    EXPECT_EQ(site->hatch.foodItems[29].name, "Elk");
    EXPECT_EQ(site->hatch.foodItems[29].hatchIntensity, 99);
    EXPECT_EQ(site->hatch.hatchLevel[0], 0);  // reset by the new load
}

TEST_F(SpeciesTest, HatchFilesOfTheSiteOrTheOuting) {
    // Neither file: a site without hatches.
    site->hatch.hatchLevel[5] = 9;
    // Stale values planted by hand, to show that a load clears the record even when there is no
    // file to read.
    site->hatch.foodItemCount = 3;
    ASSERT_TRUE(loadHatches(*site, "River", "Pool"));
    EXPECT_EQ(site->hatch.hatchLevel[5], 0);
    EXPECT_EQ(site->hatch.hookSize[5], 12);
    EXPECT_EQ(site->hatch.foodItemCount, 0);

    tmp.write("outings/River/hatches.def", "MIDGE = 33\n");
    ASSERT_TRUE(loadHatches(*site, "River", "Pool"));
    // Without a file of its own, the site uses the hatches of the outing.
    EXPECT_EQ(site->hatch.hatchLevel[5], 33);

    tmp.write("outings/River/Pool/hatches.def", "MIDGE = 44\n");
    ASSERT_TRUE(loadHatches(*site, "River", "Pool"));
    // Once the site has its own file, that one wins over the outing's 33.
    EXPECT_EQ(site->hatch.hatchLevel[5], 44);
    // Missing hatch files are not an error, unlike a missing fish.def for the fish groups.
    EXPECT_EQ(Errors(), "");
}

TEST_F(SpeciesTest, HatchWithAFoodThatFailsFailsWhole) {
    tmp.write("outings/River/Pool/hatches.def", "FOOD NAME = Ghost\n");
    // A single food that cannot be loaded fails the whole hatch. The food loader reports first and
    // the hatch loader then adds the site and outing, so the order of the two messages is fixed.
    EXPECT_FALSE(loadHatches(*site, "River", "Pool"));
    EXPECT_EQ(Errors(),
              "Can't open food def file food\\Ghost\\food.def.\n"
              "Can't load food def Ghost for site Pool in outing River.\n");
}

// ---------------------------------------------------------------------------
// Fish groups.

class FishGroupTest : public SpeciesTest {
  protected:
    void SetUp() override {
        // The base version has to be called explicitly, since this one replaces it; it clears the
        // errors and catalogues before the species are written.
        SpeciesTest::SetUp();
        // These values all differ from the defaults, so the group tests can tell what a group
        // takes from its species and what it starts afresh.
        Species("Brown_Trout",
                "CAUGHT IMAGE NAME = c.bmp\nSTRENGTH = 70\nSTAMINA = 60\nJUMPING RATE = 9\n"
                "ERRATIC = 5\nSECOND WIND = 44\nFEED ON BOTTOM = 1\n");
        Species("Grayling", "CAUGHT IMAGE NAME = g.bmp\n");
    }
    void Groups(const std::string& body) const { tmp.write("outings/River/Pool/fish.def", body); }
    // Loads into the site record of the fixture, including any hatches a test has loaded there
    // before.
    bool Load() { return loadFishGroups(*site, "River", "Pool"); }
};

TEST_F(FishGroupTest, GroupStartsFromItsSpeciesAndTheHatches) {
    tmp.write("outings/River/Pool/hatches.def", "MAYFLY = 20\nCADDIS = 35\n");
    // The hatches have to be loaded before the groups, because a group copies its food preferences
    // from the hatch levels at hand.
    ASSERT_TRUE(loadHatches(*site, "River", "Pool"));
    Groups(
        "QUANTITY = 8\n"  // before any group: ignored
        "FISH SPECIES FOLDER = Brown_Trout\n"
        "FOLDER = grayling\n");
    ASSERT_TRUE(Load()) << Errors();
    ASSERT_EQ(site->groupCount, 2);
    const FishGroup& g = site->groups[0];
    EXPECT_EQ(g.folder, "Brown_Trout");
    EXPECT_EQ(g.caughtImageCount, 1);
    // Kept from the species.
    EXPECT_EQ(g.strength, 70);
    EXPECT_EQ(g.stamina, 60);
    EXPECT_EQ(g.jumpingRate, 9);
    // Started afresh for the group.
    EXPECT_EQ(g.erratic, 100);
    EXPECT_EQ(g.secondWind, 0);
    EXPECT_EQ(g.feedOnBottom, 100);
    EXPECT_EQ(g.quantity, 1);
    EXPECT_DOUBLE_EQ(g.minLength, 0.5);
    EXPECT_DOUBLE_EQ(g.maxLength, 1.0);
    EXPECT_EQ(g.spookiness, 50);
    EXPECT_EQ(g.activity, 50);
    EXPECT_EQ(g.selectivity, 50);
    EXPECT_EQ(g.cruisingSpeed, 0);
    EXPECT_EQ(g.cruisingPause, 0);
    EXPECT_DOUBLE_EQ(g.depth, kNoPreferredDepth);
    // The preferences below are merely the site's hatch levels; the flag turns true once the group
    // has a food line of its own.
    EXPECT_FALSE(g.hasOwnPreferences);
    EXPECT_EQ(g.foodPreference[0], 20);
    EXPECT_EQ(g.foodPreference[3], 35);
    EXPECT_EQ(g.foodPreference[5], 0);
    // FOLDER works as a shorter form of FISH SPECIES FOLDER. The folder is found without regard to
    // case but kept as spelled in the group, and the name follows that spelling.
    EXPECT_EQ(site->groups[1].folder, "grayling");
    EXPECT_EQ(site->groups[1].name, "grayling");
}

TEST_F(FishGroupTest, GroupKeys) {
    Groups(
        "FOLDER = Brown_Trout\nQUANTITY = 4\nMIN LENGTH = 9\nMAX LENGTH = 18.6\nSPOOKINESS = 10\n"
        "ACTIVITY = 20\nSELECTIVITY = 30\nCRUISING SPEED = 5\nCRUISING PAUSE = 6\nDEPTH = 2.5\n"
        "STRENGTH = 80\nERRATIC = 7\nJUMP HEIGHT = 8\nHOOK SLIPS = 9\nFIGHTING DEPTH = 10\n"
        "FIGHTING SPEED = 11\nSECOND WIND = 12\nSECOND WIND TIRING = 13\nACROBATICS = 14\n"
        "FEED ON SURFACE = 15\nFEED SUBSURFACE = 16\nFEED ON BOTTOM = 17\nSTAMINA = 18\nJUMPING RATE = 19\n"
        "FEEDING STYLE = sipping\n");
    ASSERT_TRUE(Load());
    const FishGroup& g = site->groups[0];
    EXPECT_EQ(g.quantity, 4);
    // Both lengths are divided by 12, so 9 becomes 0.75 and 18.6 becomes 1.55; the depth is not
    // converted.
    EXPECT_DOUBLE_EQ(g.minLength, 0.75);
    EXPECT_DOUBLE_EQ(g.maxLength, 18.6 / 12.0);
    EXPECT_EQ(g.spookiness, 10);
    EXPECT_EQ(g.activity, 20);
    EXPECT_EQ(g.selectivity, 30);
    EXPECT_EQ(g.cruisingSpeed, 5);
    EXPECT_EQ(g.cruisingPause, 6);
    EXPECT_DOUBLE_EQ(g.depth, 2.5);
    EXPECT_EQ(g.strength, 80);
    EXPECT_EQ(g.erratic, 7);
    EXPECT_EQ(g.jumpHeight, 8);
    EXPECT_EQ(g.hookSlips, 9);
    EXPECT_EQ(g.fightingDepth, 10);
    EXPECT_EQ(g.fightingSpeed, 11);
    EXPECT_EQ(g.secondWind, 12);
    EXPECT_EQ(g.secondWindTiring, 13);
    EXPECT_EQ(g.acrobatics, 14);
    EXPECT_EQ(g.feedOnSurface, 15);
    EXPECT_EQ(g.feedSubsurface, 16);
    EXPECT_EQ(g.feedOnBottom, 17);
    // Stamina and jumping rate come from the species at first, but a line in the group still
    // overrides them.
    EXPECT_EQ(g.stamina, 18);
    EXPECT_EQ(g.jumpingRate, 19);
}

TEST_F(FishGroupTest, OwnPreferencesRaiseTheSitesStrongestInterest) {
    tmp.write("outings/River/Pool/hatches.def", "MAYFLY = 20\nCADDIS = 60\n");
    ASSERT_TRUE(loadHatches(*site, "River", "Pool"));
    // The levels are clamped as in the hatch file: 150 becomes 100 and -4 becomes 0.
    Groups(
        "FOLDER = Brown_Trout\nMAYFLY = 80\nCADDIS = 10\nMIDGE = 150\n"
        "FOLDER = Grayling\nANT = -4\n");
    ASSERT_TRUE(Load());
    const FishGroup& g = site->groups[0];
    EXPECT_TRUE(g.hasOwnPreferences);
    EXPECT_EQ(g.foodPreference[0], 80);
    EXPECT_EQ(g.foodPreference[3], 10);
    EXPECT_EQ(g.foodPreference[5], 100);
    // The strongest interest is the highest of the hatch level and the groups' preferences: Mayfly
    // rises from 20 to 80, while Caddis stays at 60 because the group's 10 is lower.
    EXPECT_EQ(site->hatch.strongestInterest[0], 80);
    EXPECT_EQ(site->hatch.strongestInterest[3], 60);  // never lowered
    EXPECT_EQ(site->hatch.strongestInterest[5], 100);
    EXPECT_EQ(site->hatch.hatchLevel[0], 20);  // the hatch itself is unchanged
    // Even a preference clamped to 0 counts as the group's own. Its Mayfly value is the hatch's
    // 20, not the 80 of the group before.
    EXPECT_TRUE(site->groups[1].hasOwnPreferences);
    EXPECT_EQ(site->groups[1].foodPreference[11], 0);
    EXPECT_EQ(site->groups[1].foodPreference[0], 20);
}

TEST_F(FishGroupTest, OddsRoll) {
    // The roll is the shared generator's next number modulo 100: a group
    // stays when ODDS is above it.
    constexpr uint32_t kSeed = 4242;
    // A second generator with the same seed foretells the roll without using up a number of the
    // shared one.
    Lcg copy;
    copy.seed(kSeed);
    const int roll = copy.next() % 100;
    struct Case {
        std::string lines;
        int quantity;
    };
    // The roll runs from 0 to 99, so ODDS of 100 always keeps the group and 0 always drops it. A
    // lost roll sets the quantity to 0 when the ODDS line is read, so a QUANTITY line after it
    // brings the fish back, here as 3.
    const Case cases[] = {
        {"QUANTITY = 5\nODDS = 100\n", 5},
        {"QUANTITY = 5\nODDS = 0\n", 0},
        {"ODDS = 0\nQUANTITY = 3\n", 3},
        {"QUANTITY = 5\nODDS = " + std::to_string(roll) + "\n", 0},
        {"QUANTITY = 5\nODDS = " + std::to_string(roll + 1) + "\n", 5},
    };
    for (const Case& c : cases) {
        // Seeded again for each row, so that every load rolls the number computed above.
        SeedRand(kSeed);
        Groups("FOLDER = Brown_Trout\n" + c.lines);
        ASSERT_TRUE(Load());
        EXPECT_EQ(site->groups[0].quantity, c.quantity) << c.lines;
    }
}

TEST_F(FishGroupTest, ThirtyGroupsAtMost) {
    std::string body;
    // The 31st group is the only Grayling, so the folder at index 29 shows that it did not replace
    // the last kept one.
    for (int i = 0; i < 31; ++i)
        body += "FISH SPECIES FOLDER = " + std::string(i == 30 ? "Grayling" : "Brown_Trout") + "\n";
    body += "QUANTITY = 7\n";
    Groups(body);
    ASSERT_TRUE(Load());
    ASSERT_EQ(site->groupCount, kMaxFishGroups);
    EXPECT_EQ(site->groups[29].folder, "Brown_Trout");
    // Lines after the dropped group go to the last kept one, as with the food items of a hatch.
    EXPECT_EQ(site->groups[29].quantity, 7);
    EXPECT_EQ(site->groups[28].quantity, 1);
}

TEST_F(FishGroupTest, OutingFileAndFailures) {
    // With neither file there are no fish to load, which is an error here, and the message names
    // the outing's file, not the site's.
    EXPECT_FALSE(Load());
    EXPECT_EQ(Errors(), "Can't open outings\\River\\fish.def.\n");

    ContentErrors::clear();
    tmp.write("outings/River/fish.def", "FOLDER = Grayling\n");
    // The outing's fish.def serves a site that has none of its own; the site file written below
    // then takes its place.
    ASSERT_TRUE(Load());
    ASSERT_EQ(site->groupCount, 1);
    EXPECT_EQ(site->groups[0].folder, "Grayling");

    // Loading stops at the first species that fails: Brown_Trout before it stays, Salmon is not
    // counted, and the valid Grayling after it is not reached.
    Groups("FOLDER = Brown_Trout\nFOLDER = Salmon\nFOLDER = Grayling\n");
    EXPECT_FALSE(Load());
    EXPECT_EQ(Errors(), "Site Pool in outing River includes fish Salmon which can't be loaded.\n");
    EXPECT_EQ(site->groupCount, 1);  // the failed group is not left half made

    ContentErrors::clear();
    // The path would lead back to the existing Brown_Trout folder, so the failure shows that the
    // name itself is refused.
    Groups("FOLDER = ..\\fish\\Brown_Trout\n");
    EXPECT_FALSE(Load());
    EXPECT_EQ(Errors(),
              "Site Pool in outing River includes fish ..\\fish\\Brown_Trout which can't be loaded.\n");

    // A group with a species without caught pictures gives both messages.
    ContentErrors::clear();
    Species("Chub", "IMAGE NAME = a.bmp\n");
    // The species loader reports the lack of caught pictures first, and the group loader then
    // names the site that uses the species.
    Groups("FOLDER = Chub\n");
    EXPECT_FALSE(Load());
    EXPECT_EQ(Errors(),
              "No images of caught fish found for Chub\n"
              "Site Pool in outing River includes fish Chub which can't be loaded.\n");
}

// ---------------------------------------------------------------------------
// Catalogues.

TEST_F(SpeciesTest, CataloguesKeepTheFoldersThatLoad) {
    Species("Brown_Trout", "CAUGHT IMAGE NAME = c.bmp\n");
    Species("Chub", "IMAGE NAME = a.bmp\n");  // no caught picture
    tmp.write("fish/Empty/readme.txt", "x");  // no fish.def
    Species("arctic_char", "CAUGHT IMAGE NAME = c.bmp\n");
    tmp.write("fish/stray.def", "CAUGHT IMAGE NAME = c.bmp\n");  // a file, not a folder
    Food("PMD", "");
    // A code without any picture does not match, so this food fails to load and must be missing
    // from the catalogue.
    Food("Bad", "RVC = 3\n");
    buildSpeciesCatalogue();
    buildFoodCatalogue();
    ASSERT_EQ(speciesCatalogueCount(), 2);
    // The order ignores case: in plain byte order the capital B of Brown_Trout would come before
    // the small a.
    EXPECT_EQ(speciesCatalogueName(0), "arctic_char");
    EXPECT_EQ(speciesCatalogueName(1), "Brown_Trout");
    // An index outside the list, on either side, gives an empty name instead of an error.
    EXPECT_EQ(speciesCatalogueName(2), "");
    EXPECT_EQ(speciesCatalogueName(-1), "");
    EXPECT_EQ(findSpecies("BROWN_TROUT"), 1);
    EXPECT_EQ(findSpecies("Chub"), -1);
    // A search needs the full folder name apart from case; the beginning of one is not enough.
    EXPECT_EQ(findSpecies("Brown"), -1);
    ASSERT_EQ(foodCatalogueCount(), 1);
    EXPECT_EQ(foodCatalogueName(0), "PMD");
    EXPECT_EQ(findFood("pmd"), 0);
    EXPECT_EQ(findFood("Bad"), -1);

    // Building again starts afresh.
    tmp.write("fish/Brown_Trout/fish.def", "IMAGE NAME = a.bmp\n");
    buildSpeciesCatalogue();
    EXPECT_EQ(speciesCatalogueCount(), 1);
    EXPECT_EQ(findSpecies("Brown_Trout"), -1);
}

TEST_F(SpeciesTest, CataloguesStopAtFiveHundred) {
    for (int i = 0; i < kMaxSpeciesCatalogue + 3; ++i) {
        char name[16];
        // The padding with zeros makes the alphabetical order equal the numeric one, so it is
        // known which folders fall beyond the limit.
        std::snprintf(name, sizeof name, "s%04d", i);
        Species(name, "CAUGHT IMAGE NAME = c.bmp\n");
        Food(name, "");
    }
    buildSpeciesCatalogue();
    buildFoodCatalogue();
    EXPECT_EQ(speciesCatalogueCount(), kMaxSpeciesCatalogue);
    EXPECT_EQ(foodCatalogueCount(), kMaxFoodCatalogue);
    // The first 500 in order are kept, s0000 to s0499; the three beyond them cannot be found in
    // either catalogue.
    EXPECT_EQ(speciesCatalogueName(kMaxSpeciesCatalogue - 1), "s0499");
    EXPECT_EQ(findSpecies("s0500"), -1);
    EXPECT_EQ(findFood("s0502"), -1);
    EXPECT_EQ(findFood("s0499"), kMaxFoodCatalogue - 1);
}

TEST_F(SpeciesTest, MessagesFillTheirWordsInOrder) {
    EXPECT_EQ(formatContentMessage("Site %s in outing %s.\n", {"a", "b"}), "Site a in outing b.\n");
    // A placeholder without a word becomes empty text, a word without a placeholder is dropped,
    // and a single percent sign at the end stays as it is.
    EXPECT_EQ(formatContentMessage("%s and %s", {"only"}), "only and ");
    EXPECT_EQ(formatContentMessage("100%", {"x"}), "100%");
    EXPECT_EQ(normaliseAngle(-1), 359);
    // Whole turns are removed for negative angles too, so -720 gives 0 and the result stays within
    // 0 to 359.
    EXPECT_EQ(normaliseAngle(-720), 0);
    EXPECT_EQ(normaliseAngle(359), 359);
}

}  // namespace
