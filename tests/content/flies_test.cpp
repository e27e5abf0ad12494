// Flies, the fly catalogue and its filter, fly boxes (built-in and from
// .fbx files) and the pages of the open box, on small program folders.
#include "content/flies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_errors.h"
#include "content/validation.h"
#include "support/temp_folder.h"

namespace {

// The error text, the catalogue and the box files are kept outside the fixture and last from one
// test to the next. They are cleared both before and after each test, or boxes and flies read from
// an earlier folder would still be in use.
class FlyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ContentErrors::clear();
        resetFlies();
    }
    void TearDown() override {
        ContentErrors::clear();
        resetFlies();
    }

    // Cuts off the fixed header so that tests compare the messages alone. An empty text has no
    // header, and substr would throw on it, so it is returned as it is.
    static std::string Errors() {
        const std::string& text = ContentErrors::text();
        return text.empty() ? text : text.substr(kContentErrorsHeader.size());
    }

    // Writes the text as the fly's definition file. The overload below builds that text from a
    // food type and a floating value; the int argument is what tells the two apart.
    void Fly(const std::string& folder, const std::string& body) const {
        tmp.write("flies/" + folder + "/fly.def", body);
    }
    // A fly of a food type, floating or sinking, with a display name.
    void Fly(const std::string& folder, const std::string& type, int floating,
             const std::string& name = "") const {
        std::string body = "TYPE = " + type + "\nFLOATING = " + std::to_string(floating) + "\n";
        // Without a NAME line the loader makes the name from the folder, so leaving it out differs
        // from writing an empty one.
        if (!name.empty()) body += "NAME = " + name + "\n";
        Fly(folder, body);
    }

    // Builds a fly in memory for the class and box checks, which need no files. The type still
    // goes through the key lookup, so an unknown key such as WASP can be tried too.
    static FlyPattern Pattern(const std::string& type, int floating, const std::string& name = "x") {
        FlyPattern f;
        f.folder = name;
        f.name = name;
        f.type = foodTypeFromKey(type);
        f.floating = floating;
        return f;
    }

    static std::vector<std::string> CatalogueFolders() {
        std::vector<std::string> out;
        for (int i = 0; i < flyCatalogueCount(); ++i) out.push_back(flyCatalogueFolder(i));
        return out;
    }

    // Empty slots come out as "", so the result has one entry per slot and shows gaps as well as
    // flies.
    static std::vector<std::string> SlotFolders(const FlyBoxSlots& slots) {
        std::vector<std::string> out;
        for (const FlyPattern& f : slots) out.push_back(f.folder);
        return out;
    }

    TempProgramFolder tmp;
};

TEST_F(FlyTest, FlyDefaults) {
    // An empty definition is still a valid fly: every value below is a default, and the name is
    // the folder with its underscore turned into a space.
    Fly("Royal_Wulff", "");
    FlyPattern f;
    ASSERT_TRUE(loadFly(f, "Royal_Wulff"));
    EXPECT_EQ(f.name, "Royal Wulff");
    EXPECT_EQ(f.folder, "Royal_Wulff");
    EXPECT_EQ(f.imageCount, 0);
    EXPECT_EQ(f.type, 0);
    EXPECT_EQ(f.floating, 1);
    EXPECT_DOUBLE_EQ(f.sinkRate, 0.0);
    EXPECT_EQ(f.smallestHookNumber, 2);
    EXPECT_EQ(f.largestHookNumber, 24);
    EXPECT_EQ(f.hookGap, 0);
    EXPECT_EQ(f.bigHookGap, 0);
}

TEST_F(FlyTest, FlyKeysAsATiedFlyWritesThem) {
    tmp.write("flies/c0000_RoyalWulff/right.bmp", std::string(500, 'r'));
    tmp.write("flies/c0000_RoyalWulff/left.bmp", std::string(500, 'l'));
    // The codes are taken after the pictures have been written, and each one goes on the RVC line
    // directly after its own IMAGE NAME line.
    const int32_t right = validationCode("flies\\c0000_RoyalWulff\\right.bmp");
    const int32_t left = validationCode("flies\\c0000_RoyalWulff\\left.bmp");
    Fly("c0000_RoyalWulff",
        "VC=991\nPATTERN = Royal Wulff\nFLOATING = 7\nSINK RATE = 2.5\n"
        "IMAGE NAME = right.bmp\nRVC = " +
            std::to_string(right) +
            "\nIMAGE ANGLE = 90\n"
            "IMAGE NAME = left.bmp\nRVC = " +
            std::to_string(left) +
            "\nIMAGE ANGLE = -90\n"
            "TYPE = misc_floater\nSMALLEST SIZE = 24\nLARGEST SIZE = 2\nHOOK GAP = 23\n"
            "BIG HOOK GAP = 47\n");
    FlyPattern f;
    ASSERT_TRUE(loadFly(f, "c0000_RoyalWulff"));
    EXPECT_EQ(f.name, "Royal Wulff");
    ASSERT_EQ(f.imageCount, 2);
    EXPECT_EQ(f.images[0], "flies\\c0000_RoyalWulff\\right.bmp");
    EXPECT_EQ(f.imageAngles[0], 90);
    // Negative angles are turned into the matching positive one: -90 + 360 = 270.
    EXPECT_EQ(f.imageAngles[1], 270);
    // The key is in lower case in the file and is still recognised.
    EXPECT_EQ(f.type, 25);
    // The number is stored as read and not reduced to 0 or 1.
    EXPECT_EQ(f.floating, 7);
    EXPECT_DOUBLE_EQ(f.sinkRate, 2.5);
    // The file gives 24 as smallest and 2 as largest; the pair is stored in rising order of the
    // numbers.
    EXPECT_EQ(f.smallestHookNumber, 2);
    EXPECT_EQ(f.largestHookNumber, 24);
    EXPECT_EQ(f.hookGap, 23);
    EXPECT_EQ(f.bigHookGap, 47);
}

TEST_F(FlyTest, FlyHookSizesAreOrdered) {
    struct Case {
        const char* lines;
        int smallest, largest;
    };
    // A single key is ordered against the default of the other, which are 2 and 24. SMALLEST SIZE
    // = 30 meets the default 24 and gives 24 to 30; LARGEST SIZE = 1 meets the default 2 and gives
    // 1 to 2.
    const Case cases[] = {
        {"SMALLEST SIZE = 24\nLARGEST SIZE = 2\n", 2, 24},
        {"LARGEST SIZE = 2\nSMALLEST SIZE = 24\n", 2, 24},
        {"SMALLEST SIZE = 10\nLARGEST SIZE = 16\n", 10, 16},
        {"SMALLEST SIZE = 30\n", 24, 30},
        {"LARGEST SIZE = 1\n", 1, 2},
    };
    for (const Case& c : cases) {
        Fly("Adams", c.lines);
        FlyPattern f;
        ASSERT_TRUE(loadFly(f, "Adams"));
        EXPECT_EQ(f.smallestHookNumber, c.smallest) << c.lines;
        EXPECT_EQ(f.largestHookNumber, c.largest) << c.lines;
    }
}

TEST_F(FlyTest, FlyWithAPictureCodeThatDoesNotMatchIsRefusedSilently) {
    tmp.write("flies/Adams/a.bmp", std::string(64, 'a'));
    const int32_t code = validationCode("flies\\Adams\\a.bmp");
    FlyPattern f;
    // The first text has a code that is off by one. The second has the right code, but before the
    // picture it belongs to, so there is nothing to match it with.
    for (const std::string& body : {"IMAGE NAME = a.bmp\nRVC = " + std::to_string(code + 1) + "\n",
                                    "RVC = " + std::to_string(code) + "\nIMAGE NAME = a.bmp\n"}) {
        Fly("Adams", body);
        EXPECT_FALSE(loadFly(f, "Adams")) << body;
    }
    EXPECT_EQ(Errors(), "");
    // The same code placed after the picture name is accepted, so the refusals above came from the
    // value and the order alone.
    Fly("Adams", "IMAGE NAME = a.bmp\nRVC = " + std::to_string(code) + "\n");
    EXPECT_TRUE(loadFly(f, "Adams"));

    // A missing definition fails as well, but unlike a wrong code it leaves a message.
    EXPECT_FALSE(loadFly(f, "Gone"));
    EXPECT_EQ(Errors(), "Can't open flies\\Gone\\fly.def.\n");
}

TEST_F(FlyTest, FlyPicturesBeyondTheTableAreIgnored) {
    std::string body;
    // Forty pictures are more than the table holds, and each angle equals its picture's number, so
    // a mix-up would show.
    for (int i = 0; i < 40; ++i)
        body += "IMAGE NAME = p" + std::to_string(i) + ".bmp\nIMAGE ANGLE = " + std::to_string(i) + "\n";
    Fly("Many", body);
    FlyPattern f;
    ASSERT_TRUE(loadFly(f, "Many"));
    EXPECT_EQ(f.imageCount, kMaxFlyImages);
    EXPECT_EQ(f.images[35], "flies\\Many\\p35.bmp");
    // The angle of an ignored picture must be dropped with it; a later angle written over this
    // entry would change the 35.
    EXPECT_EQ(f.imageAngles[35], 35);
}

TEST_F(FlyTest, FlyClassAndFoodTypeNames) {
    struct Case {
        const char* type;
        double sinkRate;
        const char* flyClass;
    };
    // For the emergers the sink rate decides: 0 is a dry fly, 0.5 or 2 a wet one. MIDGE stays dry
    // even at 2, so the rate is not used for every type. All cases have floating at 1, which
    // therefore does not explain the difference.
    const Case cases[] = {
        {"MAYFLY", 0, "Dry Fly"},
        {"MAYFLY_EMERGER", 0, "Dry Fly"},
        {"MAYFLY_EMERGER", 0.5, "Wet Fly"},
        {"MIDGE_EMERGER", 2, "Wet Fly"},
        {"MIDGE", 2, "Dry Fly"},
        {"HOPPER", 0, "Terrestrial Dry Fly"},
        {"MISC_NYMPH", 0, "Attractor Nymph"},
        {"SCULPIN", 0, "Streamer"},
        {"WASP", 0, "Unknown"},
        {"WASP", 1, "Unknown"},
    };
    for (const Case& c : cases) {
        FlyPattern f = Pattern(c.type, 1);
        f.sinkRate = c.sinkRate;
        EXPECT_EQ(flyClassName(f), c.flyClass) << c.type << " " << c.sinkRate;
    }
    EXPECT_EQ(foodTypeDisplayName(0), "Adult Mayfly");
    EXPECT_EQ(foodTypeDisplayName(27), "Misc. Nymph");
    EXPECT_EQ(foodTypeDisplayName(32), "Sculpin");
    // Numbers outside the table give an empty name instead of being used as an index.
    EXPECT_EQ(foodTypeDisplayName(kNoFoodType), "");
    EXPECT_EQ(foodTypeDisplayName(-3), "");
}

TEST_F(FlyTest, BuiltInBoxes) {
    struct Case {
        const char* type;
        int floating;
        int box;  // -1: in no box but the one of every fly
    };
    // The floating value can move a type to another box: HOPPER goes from 4 to 8 when it sinks and
    // LEECH from 6 to 8, while SCUD stays in 7 either way.
    const Case cases[] = {
        {"MAYFLY", 1, 0},         {"MAYFLY_EMERGER", 0, 0}, {"CADDIS", 1, 1}, {"MIDGE_EMERGER", 1, 2},
        {"STONEFLY", 1, 3},       {"HOPPER", 1, 4},         {"HOPPER", 0, 8}, {"MOUSE", 0, 8},
        {"MINNOW", 0, 5},         {"MOSQUITO", 1, 6},       {"LEECH", 1, 6},  {"LEECH", 0, 8},
        {"DROWNED_MAYFLY", 5, 6}, {"SCUD", 0, 7},           {"SCUD", 1, 7},   {"DRAGONFLY_NYMPH", 0, 7},
        {"WASP", 1, -1},          {"WASP", 0, -1},
    };
    for (const Case& c : cases) {
        const FlyPattern f = Pattern(c.type, c.floating);
        for (int box = 0; box <= kAllFliesBox; ++box) {
            // Trying every box shows that a fly sits in no second one by mistake; besides its own
            // box it is found just in the box of all flies.
            EXPECT_EQ(flyInBox(f, box), box == c.box || box == kAllFliesBox)
                << c.type << " floating " << c.floating << " box " << box;
        }
        // A number outside the range matches nothing, not even as the box of all flies.
        EXPECT_FALSE(flyInBox(f, 11));
        EXPECT_FALSE(flyInBox(f, -1));
    }
    // The built-in boxes apply because no box file has been read.
    EXPECT_EQ(flyBoxFileCount(), 0);
}

TEST_F(FlyTest, BoxFilesFilterByFloatingTypeAndName) {
    // Y and n are read in either case, and each FOOD_TYPE line adds a type to the box instead of
    // replacing the one before.
    tmp.write("flies/a_dries.fbx",
              "BOX_NAME = Dries\nFLOATING = Y\nSINKING = n\nFOOD_TYPE = MAYFLY\nFOOD_TYPE = caddis\n"
              "FOOD_TYPE = WASP\n");
    tmp.write("flies/b_adams.fbx", "FLOATING = y\nSINKING = y\nFLY_NAME = *Adams*\n");
    // SINKING is left out here, which keeps sinking flies out of the box.
    tmp.write("flies/c_starts.fbx", "FLOATING = y\nFLY_NAME = Adams*\n");
    tmp.write("flies/d_ends.fbx", "FLOATING = y\nFLY_NAME = *adams\n");
    tmp.write("flies/e_exact.fbx", "FLOATING = y\nFLY_NAME = Adams\n");
    // Keys in other spellings than upper case are not the type and name keys.
    tmp.write("flies/f_wet.fbx", "SINKING = Y\nfood_type = LEECH\nFly_Name = Woolly*\n");
    loadFlyBoxes();
    ASSERT_EQ(flyBoxFileCount(), 6);
    // Boxes are numbered in the order of the file names, a_ to f_ giving 0 to 5. The case table
    // below depends on it.
    EXPECT_EQ(flyBoxFile(0)->boxName, "Dries");
    // The pattern is stored in upper case without its stars, which are kept as two flags. That is
    // how "adams" can match "Adams".
    EXPECT_EQ(flyBoxFile(1)->namePattern, "ADAMS");
    EXPECT_TRUE(flyBoxFile(1)->patternStartsWild && flyBoxFile(1)->patternEndsWild);
    EXPECT_EQ(flyBoxFile(6), nullptr);

    struct Case {
        const char* type;
        int floating;
        const char* name;
        std::vector<int> boxes;
    };
    // Take "Sunken Adams", a sinking caddis. Box 0 lists its type but refuses sinking flies, and
    // so do 2, 3 and 4. Box 1 takes both kinds and finds the name; box 5 has no working type or
    // name key, so it takes any sinking fly with a known type.
    const std::vector<Case> cases = {
        {"MAYFLY", 1, "Parachute Adams", {0, 1, 3}},
        {"MAYFLY", 1, "adams", {0, 1, 2, 3, 4}},
        {"MAYFLY", 1, "Adams Irresistible", {0, 1, 2}},
        {"CADDIS", 0, "Sunken Adams", {1, 5}},
        {"HOPPER", 1, "Dave's Hopper", {}},
        {"LEECH", 0, "Bead Leech", {5}},
        {"WASP", 1, "adams", {}},  // no type matches no box
    };
    for (const Case& c : cases) {
        const FlyPattern f = Pattern(c.type, c.floating, c.name);
        for (int box = 0; box <= kAllFliesBox; ++box) {
            // Boxes 6 and up have no file and must stay empty, the built-in box of all flies
            // included, because files replace the built-in boxes.
            const bool expected = std::find(c.boxes.begin(), c.boxes.end(), box) != c.boxes.end();
            EXPECT_EQ(flyInBox(f, box), expected) << c.name << " box " << box;
        }
    }
}

TEST_F(FlyTest, BoxFilesAreReadOnceAndAtMostThirty) {
    for (int i = 0; i < kMaxFlyBoxes + 2; ++i) {
        char name[32];
        // Two digits make the order of names the order of numbers. Without them box10 would sort
        // before box2, and the last box kept would not be 29.
        std::snprintf(name, sizeof name, "flies/box%02d.fbx", i);
        tmp.write(name, "FLOATING = Y\nBOX_NAME = " + std::to_string(i) + "\n");
    }
    loadFlyBoxes();
    EXPECT_EQ(flyBoxFileCount(), kMaxFlyBoxes);
    EXPECT_EQ(flyBoxFile(kMaxFlyBoxes - 1)->boxName, "29");
    EXPECT_EQ(flyBoxFile(kMaxFlyBoxes), nullptr);

    // A second call does not look at the folder again.
    tmp.write("flies/box00.fbx", "BOX_NAME = changed\n");
    loadFlyBoxes();
    EXPECT_EQ(flyBoxFile(0)->boxName, "0");
    // After a reset the next load reads the folder again and finds the changed name.
    resetFlies();
    loadFlyBoxes();
    EXPECT_EQ(flyBoxFile(0)->boxName, "changed");
}

TEST_F(FlyTest, CatalogueFilterAndOrder) {
    // Written in mixed order, so the order expected below has to come from sorting.
    Fly("Zulu", "CADDIS", 1);
    Fly("c0000_Tied", "MAYFLY", 1);
    Fly("beetle", "BEETLE", 1);
    Fly("Caddis_Special", "CADDIS", 1);  // upper-case "C": a stock fly
    Fly("Adams", "MAYFLY", 1);
    Fly("Adams_Parachute", "MAYFLY", 1);
    Fly("Bee", "Wasp", 1);
    // A folder without a definition is still listed, but with no food type.
    tmp.write("flies/broken/readme.txt", "no fly.def");
    tmp.write("flies/loose.fbx", "FLOATING = Y\n");  // a file, not a fly

    buildFlyCatalogue(kFlyFilterAll);
    // Flies are sorted by food type and then by folder name: mayflies, caddis, beetle. Those
    // without a known type, Bee and broken, come last.
    EXPECT_EQ(CatalogueFolders(),
              (std::vector<std::string>{"Adams", "Adams_Parachute", "c0000_Tied", "Caddis_Special", "Zulu",
                                        "beetle", "Bee", "broken"}));
    EXPECT_EQ(flyCatalogueType(0), 0);
    EXPECT_EQ(flyCatalogueType(5), 10);
    EXPECT_EQ(flyCatalogueType(7), kNoFoodType);
    // An index past the end gives an empty name.
    EXPECT_EQ(flyCatalogueFolder(8), "");

    // Kept until freed, whatever filter is asked for.
    buildFlyCatalogue(kFlyFilterTied);
    // Still all eight; the tied filter by itself would leave one.
    EXPECT_EQ(flyCatalogueCount(), 8);

    freeFlyCatalogue();
    buildFlyCatalogue(kFlyFilterTied);
    EXPECT_EQ(CatalogueFolders(), (std::vector<std::string>{"c0000_Tied"}));
    freeFlyCatalogue();
    buildFlyCatalogue(kFlyFilterStock);
    // Stock is everything that is not tied: seven of the eight, including the two without a food
    // type.
    EXPECT_EQ(CatalogueFolders(), (std::vector<std::string>{"Adams", "Adams_Parachute", "Caddis_Special",
                                                            "Zulu", "beetle", "Bee", "broken"}));
}

class FlyBoxPageTest : public FlyTest {
  protected:
    // n mayflies m00..m(n-1) and a few flies of other boxes between them.
    void Mayflies(int n) const {
        for (int i = 0; i < n; ++i) {
            char name[16];
            // Two digits keep the flies in number order when sorted by name.
            std::snprintf(name, sizeof name, "m%02d", i);
            Fly(name, "MAYFLY", 1);
        }
        // Its name falls between m05 and m06, but as a caddis it must not take up a slot in box 0.
        Fly("m05a", "CADDIS", 1);
        // A tied mayfly: it belongs in box 0 by type, and just the stock filter keeps it off the
        // pages.
        Fly("c0000_Mine", "MAYFLY", 1);
    }
    static std::vector<std::string> Names(int from, int count) {
        std::vector<std::string> out;
        // Fills the slots beyond count with "": Names(12, 2) is m12, m13 and four empty entries.
        for (int i = 0; i < kFlyBoxSlots; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "m%02d", from + i);
            out.push_back(i < count ? name : "");
        }
        return out;
    }
    // Used again from call to call, so flies left over from a fuller page would show in the
    // checks.
    FlyBoxSlots slots;
};

TEST_F(FlyBoxPageTest, PagesOfSix) {
    Mayflies(14);
    struct Case {
        int page;
        int shown;
        std::vector<std::string> folders;
    };
    // Fourteen flies fill pages of 6, 6 and 2. A page past the end goes round to page 0 and a
    // negative one to the last page, 2. The first case has to list the box before -1 can find that
    // last page.
    const Case cases[] = {
        {0, 0, Names(0, 6)},   {1, 1, Names(6, 6)},  {2, 2, Names(12, 2)},  {3, 0, Names(0, 6)},
        {-1, 2, Names(12, 2)}, {99, 0, Names(0, 6)}, {-5, 2, Names(12, 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flyBoxPage(slots, c.page, 0, kFlyFilterStock), c.shown) << c.page;
        EXPECT_EQ(SlotFolders(slots), c.folders) << c.page;
    }
    // The slots still hold the page of the last case, -5, which starts with m12. They contain
    // whole flies, not just folder names.
    EXPECT_EQ(slots[0].name, "m12");
    EXPECT_EQ(slots[0].type, 0);
}

TEST_F(FlyBoxPageTest, LastPageFollowsTheBoxListedBefore) {
    Mayflies(12);
    // Nothing listed yet: the last page of nothing is page 0.
    EXPECT_EQ(flyBoxPage(slots, -1, 0, kFlyFilterStock), 0);
    // Twelve flies make pages 0 and 1 and no empty third page, so page 2 goes round to 0.
    EXPECT_EQ(flyBoxPage(slots, 2, 0, kFlyFilterStock), 0);  // exactly two full pages
    // The box has now been listed, so the same request that gave 0 at first gives 1.
    EXPECT_EQ(flyBoxPage(slots, -1, 0, kFlyFilterStock), 1);
    EXPECT_EQ(SlotFolders(slots), Names(6, 6));

    // An empty box: every slot empty, page 0 both ways.
    EXPECT_EQ(flyBoxPage(slots, 0, 3, kFlyFilterStock), 0);
    EXPECT_EQ(SlotFolders(slots), Names(0, 0));
    EXPECT_EQ(flyBoxPage(slots, -1, 3, kFlyFilterStock), 0);
    EXPECT_EQ(flyBoxPage(slots, 1, 3, kFlyFilterStock), 0);
    EXPECT_EQ(SlotFolders(slots), Names(0, 0));
}

TEST_F(FlyBoxPageTest, FilterAndBoxFiles) {
    Mayflies(3);
    // The box of all flies keeps the catalogue's order, which puts m05a last because caddis come
    // after mayflies.
    EXPECT_EQ(flyBoxPage(slots, 0, kAllFliesBox, kFlyFilterAll), 0);
    EXPECT_EQ(SlotFolders(slots), (std::vector<std::string>{"c0000_Mine", "m00", "m01", "m02", "m05a", ""}));

    // A catalogue once built keeps its filter, so it has to be freed before the tied filter can
    // take effect.
    freeFlyCatalogue();
    flyBoxPage(slots, 0, 0, kFlyFilterTied);
    EXPECT_EQ(SlotFolders(slots), (std::vector<std::string>{"c0000_Mine", "", "", "", "", ""}));

    // With a box file the boxes are the files.
    resetFlies();
    // The calls above have already looked for box files, and that happens once until a reset. The
    // next page request then reads this file by itself, with no call to loadFlyBoxes.
    tmp.write("flies/mine.fbx", "FLOATING = Y\nFLY_NAME = c0000*\n");
    flyBoxPage(slots, 0, 0, kFlyFilterAll);
    EXPECT_EQ(SlotFolders(slots), (std::vector<std::string>{"c0000_Mine", "", "", "", "", ""}));
    // One box file gives just box 0, so the number of the all-flies box now stands for nothing and
    // every slot is empty.
    flyBoxPage(slots, 0, kAllFliesBox, kFlyFilterAll);
    EXPECT_EQ(SlotFolders(slots), Names(0, 0));
}

}  // namespace
