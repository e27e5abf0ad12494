// The pack's stock flies, their boxes, the equipment seed and the tying
// materials, read back from the generated program folder with the game's
// own loaders and image store.
#include "content/flies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_errors.h"
#include "content/equipment.h"
#include "content/species.h"
#include "pack_flies.h"
#include "pack_names.h"
#include "platform/effects.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace {

// BROOKVANE_PACK_DIR is a macro that must expand to a string literal, the folder of the generated
// pack. Both the program folder and the direct file reads below start from it.
const std::string kPack = BROOKVANE_PACK_DIR;

// The fly match's colour distance: 5-bit red, the top 5 bits of green, 5-bit blue.
int ColourDistance(uint16_t a, uint16_t b) {
    // Green is halved before it is compared, so colours that differ only in green's lowest bit are
    // at distance 0: greens 40 and 41 both become 20.
    return std::abs(Red5(a) - Red5(b)) + std::abs((Green6(a) >> 1) - (Green6(b) >> 1)) +
           std::abs(Blue5(a) - Blue5(b));
}

// The shift is in steps of each channel's own depth, so green moves in sixty-fourths while red and
// blue move in thirty-seconds. Clamping can shorten a shift: red 30 moved by +3 ends at 31, not
// 33.
uint16_t Shifted(uint16_t c, const std::array<int, 3>& shift) {
    return Rgb565(std::clamp(Red5(c) + shift[0], 0, 31), std::clamp(Green6(c) + shift[1], 0, 63),
                  std::clamp(Blue5(c) + shift[2], 0, 31));
}

// The hook size a natural of this length matches, as the fly appraisal reckons it.
int NaturalSize(double lengthFeet) {
    // The cast drops the fraction, and longer naturals get lower numbers. For 0.1 ft, 0.1 /
    // 0.00533 is 18.76, which becomes 18 and gives size 12.
    return 30 - static_cast<int>(lengthFeet / 0.00533);
}

// Here d is the hook number less the natural's size. The scale is lopsided: the best score goes to
// a hook one or two numbers above the natural, so for size 12 hooks 13 and 14 score 110, hook 12
// scores 100 and hook 15 scores 80.
int SizeFactor(int d) {
    if (d == -5 || d == -4) return 50;
    if (d == -3 || d == -2) return 80;
    if (d == -1 || d == 0) return 100;
    if (d == 1 || d == 2) return 110;
    if (d == 3) return 80;
    if (d == 4 || d == 5) return 50;
    return 20;
}

class PackFlies : public ::testing::Test {
  protected:
    // The pack becomes the program folder before anything is loaded, because the tests name their
    // content by relative paths such as flies\. The default screen is the 1024-wide design size,
    // at which the exact colour checks hold.
    void SetUp() override {
        SetProgramFolder(kPack);
        resetFlies();
        ContentErrors::clear();
        Screen(1024, 768);
    }
    // Puts the shared graphics state and program folder back, so that a later test in the same
    // process does not read from the pack.
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        resetFlies();
        SetProgramFolder(".");
    }
    // Also called in the middle of a test to change the width. Pictures are scaled for the screen
    // they are loaded on, so the old ones are freed before the new size is set.
    void Screen(int width, int height) {
        FreeAll();
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back_, width, height));
        GraphicsSetUp(&back_, nullptr);
        SetGraphicsScreenSize(width, height);
    }
    // The average colour the fishing screen takes for a picture (keyed slot);
    // 0 when it does not load.
    uint16_t AverageOfPicture(const std::string& path) {
        // The slot is given back after the average is taken, so a loop over all the flies does not
        // use up the store. Since 0 is also the value of pure black, a caller that needs to tell a
        // failed load checks for 0 before it compares colours.
        const int slot = FirstFreeSlot(100);
        if (RegisterImage(slot, path.c_str(), 0, 1) != 1 || LoadImage(slot) != 1) return 0;
        const uint16_t c = AverageColour(slot);
        FreeImage(slot);
        return c;
    }
    // The fly's heading-90 picture, as TieOnFly takes its colour.
    static std::string RightPicture(const FlyPattern& fly) {
        // Dividing by 10 sorts angles into ten-degree steps, and the remainder wraps a full turn:
        // 90 to 99 give 9, as does 450, while the other two views, 270 and 260, give 27 and 26.
        // The first match wins.
        for (int i = 0; i < fly.imageCount; ++i)
            if (fly.imageAngles[static_cast<size_t>(i)] / 10 % 36 == 9)
                return fly.images[static_cast<size_t>(i)];
        return "";
    }
    // GraphicsSetUp is handed this surface's address, so it must live as long as the graphics use
    // it; TearDown resets them before the fixture is destroyed.
    Surface back_;
};

TEST_F(PackFlies, EveryStockFlyLoadsWithItsPicturesAndHookGaps) {
    ASSERT_GE(kStockFlies.size(), 30u);
    const std::vector<std::string> folders = ListFolder("flies\\*", ListKind::Folders);
    // Together with the loads below, equal counts mean that no extra folder has slipped into the
    // pack.
    EXPECT_EQ(folders.size(), kStockFlies.size()) << "flies\\ holds only the stock flies";
    for (const FlySpec& spec : kStockFlies) {
        SCOPED_TRACE(std::string(spec.folder));
        ASSERT_NE(spec.folder.front(), 'c') << "a lower-case c marks a tied fly";
        FlyPattern fly;
        ASSERT_TRUE(loadFly(fly, spec.folder)) << ContentErrors::text();
        EXPECT_EQ(fly.type, foodTypeFromKey(spec.typeKey));
        EXPECT_NE(fly.type, kNoFoodType);
        EXPECT_EQ(fly.smallestHookNumber, spec.smallest);
        EXPECT_EQ(fly.largestHookNumber, spec.largest);
        // Compares two truth values, so both mixed cases fail: a floating fly with a sink rate,
        // and a fly that does not float but has a sink rate of 0.
        EXPECT_EQ(fly.floating == 0, fly.sinkRate > 0) << "a fly either floats or has a sink rate";
        EXPECT_GT(fly.hookGap, 0);
        EXPECT_GT(fly.bigHookGap, 0);

        // Right (first, fits a fly-box cell), left and hanging side views.
        ASSERT_EQ(fly.imageCount, 3);
        // RightPicture finds the side view by this angle, and the colour tests depend on it.
        EXPECT_EQ(fly.imageAngles[0], 90);
        EXPECT_EQ(fly.imageAngles[1], 270);
        EXPECT_EQ(fly.imageAngles[2], 260);
        int w = 0, h = 0, bw = 0, bh = 0;
        ASSERT_TRUE(ReadPictureSize(fly.images[0].c_str(), w, h));
        EXPECT_LE(w, 150);
        EXPECT_LE(h, 100);
        int hw = 0, hh = 0;
        ASSERT_TRUE(ReadPictureSize(fly.images[2].c_str(), hw, hh));
        // A quarter turn swaps the sides: a 120 x 60 side view must hang as 60 x 120.
        EXPECT_EQ(hw, h) << "the hanging view is the side view turned a quarter";
        EXPECT_EQ(hh, w);
        // The enlarged picture is the side view at twice the size, so its
        // gap is twice the side view's (each rounded to whole pixels).
        const std::string big = "flies\\" + std::string(spec.folder) + "\\big.bmp";
        ASSERT_TRUE(ReadPictureSize(big.c_str(), bw, bh));
        EXPECT_EQ(bw, 2 * w);
        EXPECT_EQ(bh, 2 * h);
        // Each gap is rounded on its own, so one pixel of difference is allowed. A true gap of 7.4
        // is stored as 7 and its double, 14.8, as 15, which is one more than 2 * 7.
        EXPECT_LE(std::abs(fly.bigHookGap - 2 * fly.hookGap), 1);

        // Every picture loads keyed and shows the fly (not only the key).
        for (const std::string& path : {fly.images[0], fly.images[1], fly.images[2], big}) {
            const int slot = FirstFreeSlot(100);
            ASSERT_EQ(RegisterImage(slot, path.c_str(), 0, 1), 1);
            ASSERT_EQ(LoadImage(slot), 1) << path;
            const Surface* s = ImageSurface(slot);
            ASSERT_NE(s, nullptr);
            // Any pixel unlike the top-left one counts as part of the fly, which is why that
            // corner must hold the key colour. More than a twentieth must differ: for a 150 x 100
            // picture, over 750 of 15000 pixels.
            const long opaque = std::count_if(s->pixels.begin(), s->pixels.end(),
                                              [&](uint16_t p) { return p != s->pixels[0]; });
            EXPECT_GT(opaque, long(s->pixels.size()) / 20) << path;
            EXPECT_EQ(s->pixels[0], Rgb565(31, 0, 31)) << path << ": magenta key at the top left";
            FreeImage(slot);
        }
    }
}

TEST_F(PackFlies, BuiltInBoxesEachHoldFliesOfTheirKind) {
    EXPECT_TRUE(ListFolder("flies\\*.fbx", ListKind::Files).empty()) << "the pack uses the built-in boxes";
    std::map<int, int> perBox;
    for (const FlySpec& spec : kStockFlies) {
        FlyPattern fly;
        ASSERT_TRUE(loadFly(fly, spec.folder));
        int boxes = 0;
        // Only the boxes sorted by kind are counted here. The box of all flies is checked apart,
        // since it takes every fly and would spoil the count of exactly one.
        for (int box = 0; box <= 8; ++box)
            if (flyInBox(fly, box)) {
                ++perBox[box];
                ++boxes;
            }
        EXPECT_EQ(boxes, 1) << spec.folder << " belongs in exactly one box";
        EXPECT_TRUE(flyInBox(fly, kAllFliesBox));
    }
    // Checks each box in two ways: the page the game would show has a fly in its first slot, and
    // the tally from flyInBox finds at least two.
    for (int box = 0; box <= 8; ++box) {
        FlyBoxSlots slots;
        flyBoxPage(slots, 0, box, kFlyFilterStock);
        EXPECT_FALSE(slots[0].folder.empty()) << "box " << box << " is empty";
        EXPECT_GE(perBox[box], 2) << "box " << box;
    }
    // The box rules for a sinking terrestrial.
    FlyPattern sunken;
    // Since the loop above found each stock fly in exactly one box, being in box 8 also means that
    // this ant is not in box 4 with the Fur_Ant.
    ASSERT_TRUE(loadFly(sunken, "Sunken_Ant"));
    EXPECT_TRUE(flyInBox(sunken, 8));
    FlyPattern fur;
    ASSERT_TRUE(loadFly(fur, "Fur_Ant"));
    EXPECT_TRUE(flyInBox(fur, 4));
}

TEST_F(PackFlies, ImitationsMatchTheirNaturalsInTypeSizeAndColour) {
    int imitations = 0;
    for (const FlySpec& spec : kStockFlies) {
        // General patterns name no natural and are passed over; the count at the end keeps the
        // test from passing with too few comparisons.
        if (spec.natural.empty()) continue;
        ++imitations;
        SCOPED_TRACE(std::string(spec.folder) + " / " + std::string(spec.natural));
        FlyPattern fly;
        ASSERT_TRUE(loadFly(fly, spec.folder));
        FoodType food;
        ASSERT_TRUE(loadFood(food, spec.natural)) << ContentErrors::text();
        ASSERT_GT(food.imageCount, 0);
        EXPECT_EQ(fly.type, food.type) << "the fly matches its natural's hatch";

        // A hook in the fly's range gets the best size factor.
        const int n = NaturalSize(food.length);
        // Hook numbers are tried in steps of two. The best band is two numbers wide, so a step
        // cannot jump over it: for a natural of 13 and hooks 12 to 16, 12 is one below and scores
        // 100, and 14 is one above and scores 110.
        bool best = false;
        for (int z = fly.smallestHookNumber; z <= fly.largestHookNumber; z += 2)
            best = best || SizeFactor(z - n) == 110;
        EXPECT_TRUE(best) << "natural size " << n << ", fly " << fly.smallestHookNumber << ".."
                          << fly.largestHookNumber;
        const FoodFacts* facts = FindFood(spec.natural);
        ASSERT_NE(facts, nullptr);
        // The hook size noted for the natural must itself be one or two numbers above the size
        // reckoned from its length, and must lie within the fly's range.
        EXPECT_EQ(SizeFactor(facts->hookSize - n), 110);
        EXPECT_GE(facts->hookSize, fly.smallestHookNumber);
        EXPECT_LE(facts->hookSize, fly.largestHookNumber);

        // Colour at the design width: a close imitation is exact, a general
        // pattern sits exactly as far off as it was designed to.
        const uint16_t natural = AverageOfPicture(food.images[0]);
        const uint16_t ours = AverageOfPicture(RightPicture(fly));
        ASSERT_NE(natural, 0);
        ASSERT_NE(ours, 0);
        // The expected distance is worked out from the shifted colour instead of by adding up the
        // shifts, because clamping and the halved green can make it smaller. The next check is the
        // stricter one, as it also sees green's lowest bit.
        EXPECT_EQ(ColourDistance(ours, natural), ColourDistance(Shifted(natural, spec.colourShift), natural));
        EXPECT_EQ(ours, Shifted(natural, spec.colourShift));
    }
    EXPECT_GE(imitations, 25);
}

// The image store scales pictures down at 800 and 640 wide, which samples
// other pixels; the exact imitations must stay in the colour band that
// leaves the take value unchanged (distance 3 or less).
TEST_F(PackFlies, ExactImitationsStayCloseAtSmallerScreens) {
    for (const int width : {800, 640}) {
        Screen(width, width * 3 / 4);
        for (const FlySpec& spec : kStockFlies) {
            // Patterns with a designed shift are left out, since the shift alone may use up the
            // allowed distance.
            if (spec.natural.empty() || spec.colourShift != std::array<int, 3>{0, 0, 0}) continue;
            FlyPattern fly;
            FoodType food;
            ASSERT_TRUE(loadFly(fly, spec.folder));
            ASSERT_TRUE(loadFood(food, spec.natural));
            const int d =
                ColourDistance(AverageOfPicture(RightPicture(fly)), AverageOfPicture(food.images[0]));
            // A distance of 3 is, for example, one step in each of the three channels.
            EXPECT_LE(d, 3) << spec.folder << " at " << width;
        }
    }
}

TEST_F(PackFlies, EquipmentSeedTiesOnAStockFlyWhereTheBoxShowsIt) {
    std::ifstream in(kPack + "/equip.dat", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    // The file is opened as binary, so a carriage return would stay at the end of its line. A
    // final newline adds no extra line to the count.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), size_t(kEquipmentLines));
    ASSERT_FALSE(lines[0].empty());
    EXPECT_NE(lines[0][0], '%');
    EXPECT_NE(lines[0][0], '@');

    EquipmentState tackle;
    ASSERT_TRUE(loadEquipment(kEquipmentFile, tackle));
    ASSERT_TRUE(tackle.flyLoaded);
    EXPECT_EQ(tackle.flyFolder, kSeedFly);
    FlyPattern fly;
    ASSERT_TRUE(loadFly(fly, tackle.flyFolder));
    EXPECT_GE(tackle.hookSize, fly.smallestHookNumber);
    EXPECT_LE(tackle.hookSize, fly.largestHookNumber);
    // Hook numbers below 18 pass with any tippet; from 18 up tippetX must be at least 4. So hook
    // 16 passes with 3, and hook 20 does not.
    EXPECT_TRUE(tackle.hookSize < 18 || tackle.tippetX >= 4) << "the tippet takes the hook";
    FlyBoxSlots slots;
    // The returned page must be the saved one, or flySlot would be looked up among the flies of
    // another page.
    ASSERT_EQ(flyBoxPage(slots, tackle.flyBoxPage, tackle.flyBox, kFlyFilterAll), tackle.flyBoxPage);
    // Checked before the cast below, which would turn a negative slot into a huge index.
    ASSERT_GE(tackle.flySlot, 0);
    EXPECT_EQ(slots[static_cast<size_t>(tackle.flySlot)].folder, kSeedFly);
}

// The tying materials, read by the rules of the bench's material files: TYPE
// first, keys any case, split at the first "=".
struct Ftc {
    // Keys other than TYPE, DESCRIPTION and SUBTYPE land in numbers under their upper-case names.
    // Text that is not a number is stored there as 0.
    std::string type, description, subtype;
    std::map<std::string, int> numbers;
};

// Fails when the file cannot be opened or no line gives a type. Lines without an equals sign are
// skipped, and when a key is repeated its last value stays.
bool ParseFtc(const std::string& path, Ftc& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && static_cast<unsigned char>(line.back()) < 32) line.pop_back();
        // Only the first equals sign splits the line, so "Description = A=B" gives the value
        // "A=B".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            while (!s.empty() && s.back() == ' ') s.pop_back();
            // For a blank string find_first_not_of returns npos; taking the smaller of that and
            // the size makes substr return an empty string instead of throwing.
            return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
        };
        std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        // Only the key changes case. The value keeps its own, so types and subtypes must match
        // exactly in the test below. The unsigned char parameter keeps bytes above 127 from
        // reaching toupper as negative numbers.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        // A TYPE line with nothing after the equals sign leaves the search open. Once a type is
        // set, a second TYPE line does not replace it.
        if (out.type.empty()) {
            if (key == "TYPE") out.type = value;
            continue;  // lines before TYPE are ignored
        }
        if (key == "DESCRIPTION")
            out.description = value;
        else if (key == "SUBTYPE")
            out.subtype = value;
        else
            out.numbers[key] = std::atoi(value.c_str());
    }
    return !out.type.empty();
}

TEST_F(PackFlies, TyingMaterialsCoverEveryKindWithUsableSubtypes) {
    const std::vector<std::string> kinds = {"Hook", "Thread", "Tail", "Body", "Rib", "Wing", "Hackle"};
    std::map<std::string, std::vector<std::string>> subtypes;  // kind -> subtype of each material
    int count = 0;
    for (const std::string& name : ListFolder("tying\\*.ftc", ListKind::Files)) {
        SCOPED_TRACE(name);
        const std::string base = name.substr(0, name.size() - 4);
        Ftc ftc;
        ASSERT_TRUE(ParseFtc(kPack + "/tying/" + name, ftc));
        ASSERT_NE(std::find(kinds.begin(), kinds.end(), ftc.type), kinds.end()) << ftc.type;
        EXPECT_FALSE(ftc.description.empty());
        EXPECT_LE(ftc.description.size(), 16u) << "fits the bench's button";
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPictureSize(("tying\\" + base + ".bmp").c_str(), w, h))
            << "every material has its picture";
        // These keys are horizontal positions and must fall within the picture's width; the pair
        // after them is vertical and is held to its height. Looking with count first keeps
        // operator[] from adding a missing key as 0.
        for (const char* key : {"ANCHOR LEFT", "ANCHOR RIGHT", "OPTION1"})
            if (ftc.numbers.count(key)) {
                EXPECT_GE(ftc.numbers[key], 0) << key;
                EXPECT_LT(ftc.numbers[key], w) << key;
            }
        for (const char* key : {"ANCHOR Y", "OPTION2"})
            if (ftc.numbers.count(key)) {
                EXPECT_GE(ftc.numbers[key], 0) << key;
                EXPECT_LT(ftc.numbers[key], h) << key;
            }
        if (ftc.type == "Hook") {
            // The vice holds the bend, below the shank and behind its rear anchor.
            ASSERT_TRUE(ftc.numbers.count("OPTION1") && ftc.numbers.count("OPTION2"));
            // Rows count downwards, so a larger number is lower: with ANCHOR Y at 60, OPTION2 must
            // be 101 or more.
            EXPECT_GT(ftc.numbers["OPTION2"], ftc.numbers["ANCHOR Y"] + 40);
            EXPECT_LT(ftc.numbers["ANCHOR LEFT"], ftc.numbers["ANCHOR RIGHT"]);
            EXPECT_LE(std::abs(ftc.numbers["OPTION1"] - ftc.numbers["ANCHOR LEFT"]), 20);
        }
        // Empty subtypes are recorded too, so that a kind where only some materials have one can
        // be told apart below.
        subtypes[ftc.type].push_back(ftc.subtype);
        ++count;
    }
    EXPECT_GE(count, 25);
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const std::vector<std::string>& list = subtypes[kind];
        ASSERT_FALSE(list.empty()) << "no material of this kind";
        const std::set<std::string> distinct(list.begin(), list.end());
        // A kind passes with only empty subtypes, or with two or more different ones and none
        // empty. {Dry, Nymph} passes; {Dry} alone fails, as does Dry mixed with an empty one.
        const bool none = distinct.size() == 1 && distinct.count("");
        const bool grouped = distinct.size() >= 2 && !distinct.count("");
        EXPECT_TRUE(none || grouped) << "either no subtypes, or two or more on every material";
    }
    // Hooks decide whether a saved fly sinks: both kinds must be offered.
    const std::set<std::string> hooks(subtypes["Hook"].begin(), subtypes["Hook"].end());
    EXPECT_TRUE(hooks.count("Dry"));
    EXPECT_TRUE(hooks.count("Nymph") || hooks.count("Wet") || hooks.count("Streamer"));
}

}  // namespace
