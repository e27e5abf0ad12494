/*
 * Checks two steps: turning the text of a tying material into a TyingMaterial, and turning a
 * folder of such texts and their bitmaps into the sorted material list. The parser tests pass text
 * and a fixed picture size straight in, so they touch no disk. The TyingMaterialFiles tests write
 * .ftc and .bmp pairs to a temporary program folder, call loadTyingMaterials and read the result
 * back by index. That list is global state behind free functions, so it is reset around these
 * tests and a load always comes before the lookups. The last test runs the same loader over the
 * default pack.
 */
#include "tying/materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "support/temp_folder.h"

namespace {

// An odd height and unequal sides keep the defaults apart: the last column is 39, the last row is
// 30, and half the height rounds down to 15.
constexpr int kPicW = 40;
constexpr int kPicH = 31;

// Returns whether the text is a material at all; the subtype table is the caller's, so names can
// carry over from one call to the next.
bool Parse(const std::string& text, TyingMaterial& m, TyingSubtypes& subtypes) {
    return parseTyingMaterialText(text, kPicW, kPicH, m, subtypes);
}

// The check is a function so that a case asserts only the fields its text is about. The text is a
// std::string because two cases build theirs with repeated characters.
struct ParseCase {
    const char* name;
    std::string text;
    std::function<void(const TyingMaterial&)> check;
};

TEST(TyingMaterialText, ReadsKeysAndKindDefaults) {
    const std::vector<ParseCase> cases = {
        {"lower-case type is a hook", "type = hook\n",
         [](const TyingMaterial& m) {
             EXPECT_EQ(m.kind, kTyingHook);
             // Without anchor keys the anchors take in the whole picture, columns 0 to 39, at row
             // 31 / 2 = 15.
             EXPECT_EQ(m.anchorLeft, 0);
             EXPECT_EQ(m.anchorRight, kPicW - 1);
             EXPECT_EQ(m.anchorY, kPicH / 2);
             EXPECT_EQ(m.widthMode, kSizePercent);
             // No subtype is -1, because 0 is the index of the first real one.
             EXPECT_EQ(m.subtype, -1);
             EXPECT_EQ(m.description, "");
         }},
        {"wing attaches at the bottom row", "TYPE = Wing\n",
         [](const TyingMaterial& m) {
             EXPECT_EQ(m.kind, kTyingWing);
             EXPECT_EQ(m.anchorY, kPicH - 1);
             EXPECT_TRUE(m.translucent);
             EXPECT_EQ(m.buoyancy, 3);
         }},
        {"body at half height, stretched to scale", "TYPE = BODY\n",
         [](const TyingMaterial& m) {
             EXPECT_EQ(m.anchorY, kPicH / 2);
             // Only the width is scaled by default for a body; its height stays a percentage.
             EXPECT_EQ(m.widthMode, kSizeScale);
             EXPECT_EQ(m.heightMode, kSizePercent);
         }},
        {"rib defaults", "TYPE = Rib\n",
         [](const TyingMaterial& m) {
             EXPECT_TRUE(m.overlap);
             EXPECT_TRUE(m.blackout);
             EXPECT_FALSE(m.translucent);
             EXPECT_EQ(m.buoyancy, -1);
         }},
        {"hackle floats most", "TYPE = Hackle\n", [](const TyingMaterial& m) { EXPECT_EQ(m.buoyancy, 5); }},
        {"WIDTH = Scale gives scale", "TYPE = Hook\nWIDTH = Scale\nHEIGHT = FIXED\n",
         [](const TyingMaterial& m) {
             EXPECT_EQ(m.widthMode, kSizeScale);
             EXPECT_EQ(m.heightMode, kSizeFixed);
         }},
        {"WIDTH = stretch gives percent", "TYPE = Thread\nWIDTH = stretch\n",
         [](const TyingMaterial& m) { EXPECT_EQ(m.widthMode, kSizePercent); }},
        {"every key, any case, windows line ends",
         "TYPE = Tail\r\ndescription = Pheasant Tail\r\nanchor left = 3\r\nAnchor Right = 33\r\n"
         "ANCHOR Y=7\r\nOPTION1 = 11\r\nOPTION2 = -2\r\nBOUYANCY = -4\r\n",
         [](const TyingMaterial& m) {
             // The keys mix their case and the lines end in a carriage return, which must not stay
             // on the description. "ANCHOR Y=7" shows that the spaces round the equals sign are
             // optional.
             EXPECT_EQ(m.kind, kTyingTail);
             EXPECT_EQ(m.description, "Pheasant Tail");
             EXPECT_EQ(m.anchorLeft, 3);
             EXPECT_EQ(m.anchorRight, 33);
             EXPECT_EQ(m.anchorY, 7);
             EXPECT_EQ(m.option1, 11);
             EXPECT_EQ(m.option2, -2);
             // Material texts set the buoyancy with the key spelled BOUYANCY, so that spelling is
             // part of the file format.
             EXPECT_EQ(m.buoyancy, -4);
         }},
        {"flags by their first letter", "TYPE = Tail\nOVERLAP = yes\nTRANSLUCENT = no\nBLACKOUT = Y\n",
         [](const TyingMaterial& m) {
             EXPECT_TRUE(m.overlap);
             EXPECT_FALSE(m.translucent);  // a tail is translucent unless told
             EXPECT_TRUE(m.blackout);
         }},
        {"lines before TYPE are ignored", "DESCRIPTION = Early\nANCHOR Y = 2\nTYPE = Body\n",
         [](const TyingMaterial& m) {
             // The early lines are dropped, not kept until the type is known: the anchor row is
             // the body's default 15 and not 2.
             EXPECT_EQ(m.description, "");
             EXPECT_EQ(m.anchorY, kPicH / 2);
         }},
        {"a second TYPE changes nothing", "TYPE = Hook\nANCHOR Y = 4\nTYPE = Wing\n",
         [](const TyingMaterial& m) {
             // The second TYPE does not apply its defaults either: a wing's would move the anchor
             // from 4 to row 30.
             EXPECT_EQ(m.kind, kTyingHook);
             EXPECT_EQ(m.anchorY, 4);
         }},
        {"description cut to 47 characters", "TYPE = Body\nDESCRIPTION = " + std::string(60, 'd') + "\n",
         [](const TyingMaterial& m) { EXPECT_EQ(m.description, std::string(47, 'd')); }},
        {"a line past 200 characters loses its end",
         "TYPE = Hook\nANCHOR Y = " + std::string(187, ' ') + "12345\n",
         [](const TyingMaterial& m) { EXPECT_EQ(m.anchorY, 12); }},
    };
    // The last case above counts out to the limit: "ANCHOR Y = " is 11 characters and the 187
    // spaces make 198, so only the digits 1 and 2 fit into 200 and the anchor reads 12.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new material and table for each case, so that no default or subtype is left from the
        // case before.
        TyingMaterial m;
        TyingSubtypes subtypes;
        ASSERT_TRUE(Parse(c.text, m, subtypes));
        EXPECT_EQ(m.pictureWidth, kPicW);
        EXPECT_EQ(m.pictureHeight, kPicH);
        c.check(m);
    }
}

// The last text shows that an unknown TYPE settles the matter: a known one after it does not
// rescue the file.
TEST(TyingMaterialText, FilesWithoutAKnownTypeAreNoMaterial) {
    for (const char* text : {"", "DESCRIPTION = Nothing\n", "TYPE = Feather\nDESCRIPTION = x\n",
                             "TYPE = Feather\nTYPE = Hook\n"}) {
        SCOPED_TRACE(text);
        TyingMaterial m;
        TyingSubtypes subtypes;
        EXPECT_FALSE(Parse(text, m, subtypes));
    }
}

// One table serves the whole test. A subtype's index is its place in order of first appearance,
// whichever kind of material named it.
TEST(TyingMaterialText, SubtypesAreSharedAndLimitedToOneHundred) {
    TyingSubtypes subtypes;
    TyingMaterial m;
    ASSERT_TRUE(Parse("TYPE = Hook\nSUBTYPE = Dry\n", m, subtypes));
    EXPECT_EQ(m.subtype, 0);
    ASSERT_TRUE(Parse("TYPE = Wing\nSUBTYPE = DRY\n", m, subtypes));
    EXPECT_EQ(m.subtype, 0) << "the same name in another case and kind is the same subtype";
    ASSERT_TRUE(Parse("TYPE = Wing\nSUBTYPE = " + std::string(60, 's') + "\n", m, subtypes));
    // Names are cut to 49 characters, so 60 letters are stored as 49.
    EXPECT_EQ(subtypes.names[m.subtype], std::string(49, 's'));

    // Two names are in the table by now, so the loop starts at 2 and each new name must take the
    // next free index until the table is full.
    for (int i = subtypes.count; i < kMaxTyingSubtypes; ++i) {
        ASSERT_TRUE(Parse("TYPE = Body\nSUBTYPE = kind " + std::to_string(i) + "\n", m, subtypes));
        EXPECT_EQ(m.subtype, i);
    }
    ASSERT_EQ(subtypes.count, kMaxTyingSubtypes);
    // A full table does not reject the material; it only leaves it without a subtype.
    ASSERT_TRUE(Parse("TYPE = Body\nSUBTYPE = one too many\n", m, subtypes));
    EXPECT_EQ(m.subtype, -1);
    EXPECT_EQ(subtypes.count, kMaxTyingSubtypes);
    ASSERT_TRUE(Parse("TYPE = Body\nSUBTYPE = dry\n", m, subtypes));
    EXPECT_EQ(m.subtype, 0) << "a known name is still found when the list is full";
}

TEST(TyingNames, OrderIgnoresCaseOverTheShorterLength) {
    EXPECT_TRUE(tyingNameBefore("apple", "Banana"));
    EXPECT_FALSE(tyingNameBefore("Banana", "apple"));
    // Only the first three letters are compared, so these two are equal and neither comes before
    // the other.
    EXPECT_FALSE(tyingNameBefore("Dun", "dun hackle"));
    EXPECT_FALSE(tyingNameBefore("dun hackle", "Dun"));
    // The shorter length is 0, so nothing is compared and an empty name ties with the other.
    EXPECT_FALSE(tyingNameBefore("", "x"));
    EXPECT_STREQ(kindName(kTyingHook), "Hook");
    EXPECT_STREQ(kindName(kTyingHackle), "Hackle");
    // A number outside the kinds gives an empty string, not a null pointer, so the result can be
    // printed as it is.
    EXPECT_STREQ(kindName(7), "");
    EXPECT_STREQ(kindName(-1), "");
}

// A small bitmap as the tying folder holds them.
void WritePicture(const TempProgramFolder& folder, const std::string& name, int w, int h) {
    Surface s;
    // A fatal assertion leaves only this helper, not the test that called it, so a test goes on
    // after a failed picture.
    ASSERT_TRUE(ResizeSurface(s, w, h));
    FillSurface(s, Rgb565(10, 20, 10));
    ASSERT_TRUE(WriteBmp24(folder.file(name), s));
}

class TyingMaterialFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        resetTyingMaterials();
        // This makes sure the tying folder exists before a test adds to it, with a file that is
        // neither half of a material.
        folder.write("tying/keep.txt", "");
    }
    void TearDown() override {
        resetTyingMaterials();
        // LoadsEachPictureIntoItsSlot hands the graphics a screen that lives only in its test
        // body, so they are reset once that body has ended.
        GraphicsReset();
    }
    // Writes both halves of a material. The shared base name is what joins the text to its
    // picture.
    void Material(const std::string& base, const std::string& ftc, int w = kPicW, int h = kPicH) {
        folder.write("tying/" + base + ".ftc", ftc);
        WritePicture(folder, "tying/" + base + ".bmp", w, h);
    }
    std::vector<std::string> Descriptions() const {
        std::vector<std::string> names;
        for (int i = 0; i < materialCount(); ++i) names.push_back(material(i)->description);
        return names;
    }

    TempProgramFolder folder;
};

// Three entries must drop out: e has no type, f has no picture and g has no text. The other four
// remain.
TEST_F(TyingMaterialFiles, LoadsOnlyTypedFilesWithAPictureSortedByDescription) {
    Material("a", "TYPE = Hackle\nDESCRIPTION = dun hackle\n");
    Material("b", "TYPE = Body\nDESCRIPTION = Black Chenille\n", 64, 20);
    Material("c", "TYPE = Wing\nDESCRIPTION = Dun\n");
    Material("d", "TYPE = Tail\nDESCRIPTION = amber\n");
    Material("e", "DESCRIPTION = No type\n");
    folder.write("tying/f.ftc", "TYPE = Rib\nDESCRIPTION = No picture\n");
    WritePicture(folder, "tying/g.bmp", 8, 8);  // a picture without a description

    loadTyingMaterials();
    // "dun hackle" and "Dun" are equal over the shorter length and keep their listing order.
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"amber", "Black Chenille", "dun hackle", "Dun"}));

    // The parser gets the size of the bitmap on disk: 64 by 20 puts the right anchor at 63 and the
    // row at 10.
    const TyingMaterial* body = material(1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind, kTyingBody);
    EXPECT_EQ(body->pictureWidth, 64);
    EXPECT_EQ(body->anchorRight, 63);
    EXPECT_EQ(body->anchorY, 10);
    EXPECT_EQ(material(3)->anchorY, kPicH - 1);  // the wing

    // Sorted first, because only the set of slots matters here and not which material has which.
    // Four slots in a row show that the files passed over take none.
    std::vector<int> slots;
    for (int i = 0; i < materialCount(); ++i) slots.push_back(material(i)->picture);
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{kTyingPictureSlot, kTyingPictureSlot + 1, kTyingPictureSlot + 2,
                                       kTyingPictureSlot + 3}));
    EXPECT_EQ(material(-1), nullptr);
    EXPECT_EQ(material(materialCount()), nullptr);
}

// Only the bitmap is removed before the second load. The text is still there, so an empty list
// shows both that a picture is required and that the old entries and subtypes were cleared.
TEST_F(TyingMaterialFiles, LoadingAgainStartsAfresh) {
    Material("a", "TYPE = Hook\nSUBTYPE = Dry\n");
    loadTyingMaterials();
    ASSERT_EQ(materialCount(), 1);
    ASSERT_EQ(subtypeCount(), 1);
    std::filesystem::remove(folder.file("tying/a.bmp"));
    loadTyingMaterials();
    EXPECT_EQ(materialCount(), 0);
    EXPECT_EQ(subtypeCount(), 0);
    EXPECT_EQ(subtypeName(0), "");
}

TEST_F(TyingMaterialFiles, LoadsEachPictureIntoItsSlot) {
    Surface screen;
    ASSERT_TRUE(ResizeSurface(screen, 1024, 768));
    // The screen is set up before the load, so that the pictures can be checked in their image
    // slots as well as in the list.
    GraphicsSetUp(&screen, nullptr);
    Material("hook", "TYPE = Hook\nDESCRIPTION = Hook\n", 24, 12);
    Material("wing", "TYPE = Wing\nDESCRIPTION = Wing\n", 16, 8);

    loadTyingMaterials();
    ASSERT_EQ(materialCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const TyingMaterial* m = material(i);
        const ImageSlot& slot = ImageSlotAt(m->picture);
        SCOPED_TRACE(m->description);
        EXPECT_EQ(slot.state, kImageLoaded);
        // The slot and the material each hold a size for the same bitmap, and the two must agree.
        EXPECT_EQ(slot.width, m->pictureWidth);
        EXPECT_EQ(slot.height, m->pictureHeight);
    }
    EXPECT_EQ(ImageWidth(material(0)->picture), 24);
}

// Wet and WET count once, under the spelling met first. D has no subtype and Hair belongs to a
// wing, so three are left for the hooks.
TEST_F(TyingMaterialFiles, SubtypesOfKindAreDistinctAndSortedByName) {
    Material("h1", "TYPE = Hook\nDESCRIPTION = A\nSUBTYPE = Wet\n");
    Material("h2", "TYPE = Hook\nDESCRIPTION = B\nSUBTYPE = dry\n");
    Material("h3", "TYPE = Hook\nDESCRIPTION = C\nSUBTYPE = WET\n");
    Material("h4", "TYPE = Hook\nDESCRIPTION = D\n");
    Material("h5", "TYPE = Hook\nDESCRIPTION = E\nSUBTYPE = Curved\n");
    Material("w1", "TYPE = Wing\nDESCRIPTION = F\nSUBTYPE = Hair\n");
    loadTyingMaterials();
    ASSERT_EQ(materialCount(), 6);

    int list[20] = {};
    ASSERT_EQ(subtypesOfKind(kTyingHook, list, 20), 3);
    EXPECT_EQ(subtypeName(list[0]), "Curved");
    EXPECT_EQ(subtypeName(list[1]), "dry");
    EXPECT_EQ(subtypeName(list[2]), "Wet");

    // The maximum keeps the first ones met in the material list, then sorts them.
    ASSERT_EQ(subtypesOfKind(kTyingHook, list, 2), 2);
    // A and B come first in the material list and fill both places with Wet and dry. Curved would
    // sort ahead of them but is met too late.
    EXPECT_EQ(subtypeName(list[0]), "dry");
    EXPECT_EQ(subtypeName(list[1]), "Wet");

    ASSERT_EQ(subtypesOfKind(kTyingWing, list, 20), 1);
    EXPECT_EQ(subtypeName(list[0]), "Hair");
    EXPECT_EQ(subtypesOfKind(kTyingThread, list, 20), 0);
    // With no room, or no list to write to, the answer is 0 even though hooks have subtypes.
    EXPECT_EQ(subtypesOfKind(kTyingHook, list, 0), 0);
    EXPECT_EQ(subtypesOfKind(kTyingHook, nullptr, 20), 0);
}

TEST(TyingDefaultPack, HasEveryKindWithAnchorsInsideItsPictures) {
    resetTyingMaterials();
    SetProgramFolder(BROOKVANE_PACK_DIR);
    loadTyingMaterials();
    // Put back before the first assertion, so that a failure cannot leave later tests in the
    // pack's folder.
    SetProgramFolder(".");
    ASSERT_GT(materialCount(), 0);

    bool seen[kTyingKindCount] = {};
    for (int i = 0; i < materialCount(); ++i) {
        const TyingMaterial* m = material(i);
        SCOPED_TRACE(m->description);
        // These two are fatal because the kind is used as an index into seen just below.
        ASSERT_GE(m->kind, 0);
        ASSERT_LT(m->kind, kTyingKindCount);
        seen[m->kind] = true;
        EXPECT_FALSE(m->description.empty());
        EXPECT_GT(m->pictureWidth, 0);
        EXPECT_GT(m->pictureHeight, 0);
        EXPECT_GE(m->anchorLeft, 0);
        // Strictly less, so the stretch between the anchors is never empty.
        EXPECT_LT(m->anchorLeft, m->anchorRight);
        EXPECT_LT(m->anchorRight, m->pictureWidth);
        EXPECT_GE(m->anchorY, 0);
        EXPECT_LT(m->anchorY, m->pictureHeight);
        // A hook's two options are a column and a row of its picture, so they are held to its
        // width and height.
        if (m->kind == kTyingHook) {
            EXPECT_GE(m->option1, 0);
            EXPECT_LT(m->option1, m->pictureWidth);
            EXPECT_GE(m->option2, 0);
            EXPECT_LT(m->option2, m->pictureHeight);
        }
        if (i > 0) {
            // Asks only that an entry does not come before its neighbour, since names that tie may
            // stand in either order.
            EXPECT_FALSE(tyingNameBefore(m->description, material(i - 1)->description));
        }
    }
    for (int k = 0; k < kTyingKindCount; ++k) EXPECT_TRUE(seen[k]) << kindName(k);
    resetTyingMaterials();
}

}  // namespace
