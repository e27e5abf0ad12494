// The content tool's stamp and validate commands, run as the real program on
// small program folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/content_errors.h"
#include "content/content_fixture.h"
#include "content/def_file.h"
#include "content/flies.h"
#include "content/outings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "content/validation.h"
#include "support/temp_folder.h"
#include "tool_fixture.h"
#include "tool_runner.h"

namespace {

using tool_fixture::BuildUnstamped;
using tool_fixture::Snapshot;

// A std::string, so that expected messages can be joined to it with +.
const std::string kHeader(kContentErrorsHeader);

// VC is a file's own identity code; the others are listing codes, which a file holds for the files
// it refers to. Case does not matter, as "vc" must count too.
bool IsCodeKey(const std::string& key) {
    for (const char* code : {"VC", "RVC", "CSRVC", "FRVC", "HRVC", "CRVC", "DRVC", "MRVC"})
        if (equalNoCase(key, code)) return true;
    return false;
}

// The key is looked for in a trimmed copy while the untouched line is kept, so spaces and line
// endings still take part in the comparison. Both the expected and the actual lines go through
// this filter, which leaves exactly what stamping must not change.
std::vector<std::string> WithoutCodeLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        std::string trimmed = line, key, value;
        trimNonPrintable(trimmed);
        if (splitKeyValue(trimmed, key, value) && IsCodeKey(key)) continue;
        kept.push_back(line);
    }
    return kept;
}

// Joining the pieces again gives the same bytes. The tests that edit a def file line by line rely
// on this: the lines they don't touch are written back unchanged.
std::vector<std::string> SplitKeepingBreaks(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// XOR with a mask that is not zero changes any byte, for example 0x42 to 0x18, and the file keeps
// its length. The ASSERT leaves just this helper, not the test that called it.
void FlipByte(const TempProgramFolder& tmp, const std::string& name, size_t offset) {
    std::string bytes = tmp.read(name);
    ASSERT_GT(bytes.size(), offset);
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
    tmp.write(name, bytes);
}

class StampValidateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetContent(); }
    void TearDown() override { ResetContent(); }
    // The loaders keep their catalogues and messages outside the test objects. Without this reset,
    // results from one folder could answer for the next one, so the tests also call it in the
    // middle of a run.
    static void ResetContent() {
        ContentErrors::clear();
        resetSpeciesAndFoodCatalogues();
        resetFlies();
        ResetOutingsState();
        ResetSiteMaps();
    }
    // Both commands run in a separate process, so they share just the files with the loaders
    // called in the tests, not the loaded content.
    ToolRun Stamp() { return RunTool({"stamp", tmp.path()}); }
    ToolRun Validate() { return RunTool({"validate", tmp.path()}); }

    // Built before SetUp and destroyed after TearDown, so the folder exists during both resets.
    TempProgramFolder tmp;
};

TEST_F(StampValidateTest, StampedFolderValidatesCleanAndLoadsInTheGame) {
    BuildUnstamped(tmp);
    // The unstamped folder has to fail first; otherwise the clean result after stamping would
    // prove nothing.
    const ToolRun before = Validate();
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_EQ(before.out.rfind(kHeader, 0), 0u) << before.out;

    const ToolRun stamp = Stamp();
    ASSERT_EQ(stamp.exitCode, 0) << stamp.err;
    EXPECT_EQ(stamp.err, "");
    const ToolRun after = Validate();
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.out, "");
    EXPECT_EQ(after.err, "");

    // The game's loaders accept every file, in normal and challenge mode.
    Outing outing;
    // The same outing has two sites in normal mode and one when loaded as a challenge further
    // down, so both lists of outing.def are read.
    ASSERT_TRUE(loadOuting(outing, "Brook", false, false)) << ContentErrors::text();
    EXPECT_EQ(outing.siteCount, 2);
    EXPECT_TRUE(outing.noCheating);
    Site site;
    ASSERT_TRUE(loadSite(site, outing, 0)) << ContentErrors::text();
    // The factors come from current.def and depth.def, which now start with an identity line; the
    // right values show that the loader still finds the number behind it.
    EXPECT_EQ(site.currentFactor, 150);
    EXPECT_EQ(site.depthFactor, 80);
    EXPECT_DOUBLE_EQ(site.waterClarity, 8.5);
    ASSERT_TRUE(loadSite(site, outing, 1)) << ContentErrors::text();
    Outing challenge;
    ASSERT_TRUE(loadOuting(challenge, "Brook", true, false)) << ContentErrors::text();
    EXPECT_EQ(challenge.siteCount, 1);
    FlyPattern fly;
    ASSERT_TRUE(loadFly(fly, "Adams"));
    EXPECT_EQ(fly.imageCount, 2);
    FoodType food;
    ASSERT_TRUE(loadFood(food, "Pale_Dun")) << ContentErrors::text();
    EXPECT_EQ(ContentErrors::text(), "");

    // Every .def file has an identity code.
    for (const char* def : {"outings\\Brook\\outing.def", "outings\\Brook\\fish.def",
                            "outings\\Brook\\hatches.def", "outings\\Brook\\Run\\site.def",
                            "outings\\Brook\\Run\\fish.def", "outings\\Brook\\Run\\current.def",
                            "outings\\Brook\\Run\\depth.def", "outings\\Brook\\Pool\\site.def",
                            "fish\\Rainbow\\fish.def", "food\\Pale_Dun\\food.def", "flies\\Adams\\fly.def"})
        EXPECT_NE(validationCode(def), 0) << def;
}

TEST_F(StampValidateTest, StampKeepsOtherLinesByteForByteAndKeepsScrambling) {
    BuildUnstamped(tmp);
    struct Original {
        const char* path;
        std::vector<std::string> lines;
    };
    // The texts come from the fixture's constants, not from the folder, so they are the lines as
    // they were before stamping. Run's site.def is listed line by line, as the file itself is
    // scrambled.
    const std::vector<Original> originals = {
        {"outings\\Brook\\outing.def", SplitKeepingBreaks(tool_fixture::kOutingDef)},
        {"outings\\Brook\\Run\\site.def",
         {tool_fixture::kRunSiteLines[0], tool_fixture::kRunSiteLines[1], tool_fixture::kRunSiteLines[2]}},
        {"outings\\Brook\\Pool\\site.def", SplitKeepingBreaks(tool_fixture::kPoolSiteDef)},
        {"outings\\Brook\\Run\\depth.def", {"80"}},
        {"food\\Pale_Dun\\food.def", SplitKeepingBreaks(tool_fixture::kFoodDef)},
        {"flies\\Adams\\fly.def", SplitKeepingBreaks(tool_fixture::kFlyDef)},
    };
    ASSERT_EQ(Stamp().exitCode, 0);

    for (const Original& original : originals)
        EXPECT_EQ(WithoutCodeLines(tool_fixture::ReadDefLines(original.path)),
                  WithoutCodeLines(original.lines))
            << original.path;
    EXPECT_TRUE(isScrambledFile("outings\\Brook\\Run\\site.def"));
    EXPECT_FALSE(isScrambledFile("outings\\Brook\\outing.def"));

    // Codes stand where the loaders look for them, in the file's own style.
    const std::string run = std::to_string(validationCode("outings\\Brook\\Run\\site.def"));
    const std::string pool = std::to_string(validationCode("outings\\Brook\\Pool\\site.def"));
    const std::vector<std::string> outing = tool_fixture::ReadDefLines("outings\\Brook\\outing.def");
    ASSERT_EQ(outing.size(), 14u);
    EXPECT_EQ(outing[0].rfind("VC=", 0), 0u);
    EXPECT_EQ(outing[1], "FRVC = " + std::to_string(validationCode("outings\\Brook\\fish.def")) + "\n");
    EXPECT_EQ(outing[5], "SITE FOLDER = Run\n");
    EXPECT_EQ(outing[6], "RVC = " + run + "\n");
    // Pool's line has TEO: between the equals sign and the number, so a stamper that wrote the
    // bare number would fail here.
    EXPECT_EQ(outing[9], "RVC = TEO:" + pool + "\n");
    // The challenge site is Run again, so its code is the same number as in the RVC line of the
    // normal list.
    EXPECT_EQ(outing[11], "CSRVC = " + run + "\n");
    // The last line has no line break, and its code must be written without adding one.
    EXPECT_EQ(outing[13], "HRVC = " + std::to_string(validationCode("outings\\Brook\\hatches.def")));
    const std::vector<std::string> foodDef = tool_fixture::ReadDefLines("food\\Pale_Dun\\food.def");
    ASSERT_EQ(foodDef.size(), 6u);
    // food.def uses CRLF. Its first line and its code line must both end that way, so line endings
    // are not mixed.
    EXPECT_EQ(foodDef[0].substr(foodDef[0].size() - 2), "\r\n");
    EXPECT_EQ(foodDef[3], "RVC = " + std::to_string(validationCode("food\\Pale_Dun\\top.bmp")) + "\r\n");
    // The factor was the file's only line and now stands second, behind the identity line.
    EXPECT_EQ(tool_fixture::ReadDefLines("outings\\Brook\\Run\\depth.def")[1], "80");
}

TEST_F(StampValidateTest, StampingTwiceChangesNothingAndNumbersFollowThePath) {
    BuildUnstamped(tmp);
    ASSERT_EQ(Stamp().exitCode, 0);
    const auto once = Snapshot(tmp);
    const ToolRun again = Stamp();
    EXPECT_EQ(again.exitCode, 0);
    // The tool names just the files it changes, so no output means that nothing was rewritten.
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(Snapshot(tmp), once);

    // A second copy of the same folder elsewhere gets the same numbers.
    const TempProgramFolder other;
    BuildUnstamped(other);
    // Creating the second folder made it the program folder. The setting goes back to tmp, which
    // ReadDefLines below reads.
    SetProgramFolder(tmp.path());
    ASSERT_EQ(RunTool({"stamp", other.path()}).exitCode, 0);
    for (const auto& [name, bytes] : Snapshot(other)) {
        if (!bytes.empty() && bytes[0] == '%') continue;  // fresh seeds differ
        // at() throws when the first folder lacks the name, so an extra file fails the test as
        // well.
        EXPECT_EQ(bytes, once.at(name)) << name;
    }
    EXPECT_EQ(tool_fixture::ReadDefLines("outings\\Brook\\Run\\site.def")[0].rfind("VC=", 0), 0u);
}

TEST_F(StampValidateTest, ChangedPictureOrMapGivesTheGamesMessageUntilStampedAgain) {
    BuildUnstamped(tmp);
    ASSERT_EQ(Stamp().exitCode, 0);

    FlipByte(tmp, "food/Pale_Dun/top.bmp", 0);
    ToolRun run = Validate();
    EXPECT_EQ(run.exitCode, 1);
    // The food's message must come first; the message about the site that could not load for it
    // follows somewhere later. The map case below has a single cause, so there the whole output is
    // compared.
    EXPECT_EQ(
        run.out.rfind(
            kHeader + "Validation code RVC doesn't match for food def file food\\Pale_Dun\\food.def.\n", 0),
        0u)
        << run.out;
    EXPECT_NE(run.out.find("Couldn't load definition for site Run in outing Brook.\n"), std::string::npos);
    ASSERT_EQ(Stamp().exitCode, 0);
    EXPECT_EQ(Validate().exitCode, 0);

    FlipByte(tmp, "outings/Brook/Run/sitemap.dat", 0);
    run = Validate();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              kHeader +
                  "Sitemap.dat definition file validation code doesn't match for site Run in outing Brook.\n"
                  "Couldn't load definition for site Run in outing Brook.\n");
    ASSERT_EQ(Stamp().exitCode, 0);
    EXPECT_EQ(Validate().exitCode, 0);

    // A fly whose picture changed is refused without a message.
    FlipByte(tmp, "flies/Adams/left.bmp", 0);
    // Validate stays clean for this change, so the refusal can be seen just by calling loadFly,
    // which fails until the folder is stamped again.
    run = Validate();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    FlyPattern fly;
    EXPECT_FALSE(loadFly(fly, "Adams"));
    ASSERT_EQ(Stamp().exitCode, 0);
    EXPECT_TRUE(loadFly(fly, "Adams"));
}

TEST_F(StampValidateTest, StaleCodesOfTheSharedFixtureAreRewrittenAndIdentityCodesKept) {
    content_fixture::BuildContentFixture(tmp);
    ASSERT_EQ(Validate().exitCode, 0) << Validate().out;
    // The fixture's codes are right; only the species, food and fly files
    // lack an identity line.
    const ToolRun first = Stamp();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The whole list is compared, so the order counts: species, then food, then flies, with
    // forward slashes in the paths. A file whose codes are already right must not appear.
    EXPECT_EQ(first.out,
              "stamped fish/Brown_Trout/fish.def\n"
              "stamped fish/Rainbow_Trout/fish.def\n"
              "stamped food/Black_Midge/food.def\n"
              "stamped food/Pale_Dun/food.def\n"
              "stamped flies/Adams/fly.def\n"
              "stamped flies/Woolly_Bugger/fly.def\n");
    const auto stamped = Snapshot(tmp);
    ASSERT_EQ(Validate().exitCode, 0);

    // Every listing code goes stale; the identity lines stay.
    for (const auto& [name, bytes] : stamped) {
        // The length is checked first because size() - 4 would wrap round for a shorter name and
        // make substr throw.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".def") continue;
        std::string changed;
        for (std::string line : SplitKeepingBreaks(bytes)) {
            std::string trimmed = line, key, value;
            trimNonPrintable(trimmed);
            // The whole line is replaced, not just its number. As the snapshots must be equal in
            // the end, stamping has to bring back each of these lines byte for byte.
            if (splitKeyValue(trimmed, key, value) && IsCodeKey(key) && key != "VC") line = key + " = 7\n";
            changed += line;
        }
        tmp.write(name, changed);
    }
    EXPECT_EQ(Validate().exitCode, 1);
    const ToolRun stamp = Stamp();
    ASSERT_EQ(stamp.exitCode, 0) << stamp.err;
    const ToolRun run = Validate();
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(Snapshot(tmp), stamped);
}

TEST_F(StampValidateTest, FactorFilesKeepTheirFactor) {
    struct Case {
        const char* current;
        int exitCode;
        const char* after;  // the file's bytes afterwards; <n> stands for a fresh number
    };
    // A file with the factor alone gets a VC line in front. An existing number is kept and just
    // its spelling is made uniform: "vc = 77\r\n" becomes "VC=77\r\n", with its CRLF. The last
    // case must be refused and left as it was.
    const Case cases[] = {
        {"150\n", 0, "VC=<n>\n150\n"},
        {"150", 0, "VC=<n>\n150"},
        {"VC=77\n150\n", 0, "VC=77\n150\n"},
        {"vc = 77\r\n150\r\n", 0, "VC=77\r\n150\r\n"},
        // A VC line in front would move the factor off the second line.
        {"current factor\n150\n", 1, "current factor\n150\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // Each case has its own folder, which becomes the program folder for the loaders below;
        // its destructor sets "." again, hence the call after the loop.
        const TempProgramFolder folder;
        BuildUnstamped(folder);
        folder.write("outings/Brook/Run/current.def", c.current);
        const ToolRun stamp = RunTool({"stamp", folder.path()});
        EXPECT_EQ(stamp.exitCode, c.exitCode) << stamp.err;
        if (c.exitCode != 0) {
            EXPECT_NE(stamp.err.find("outings/Brook/Run/current.def"), std::string::npos);
        }

        std::string expected = c.after;
        const std::string bytes = folder.read("outings/Brook/Run/current.def");
        // The fresh number is taken from the file itself and put into the expected text. In
        // "VC=4711\n150" the break is at 7, so the number is the 7 - 3 = 4 characters from
        // position 3, and <n> becomes 4711. The rest must still match exactly.
        if (const size_t at = expected.find("<n>"); at != std::string::npos) {
            const size_t end = bytes.find('\n');
            ASSERT_NE(end, std::string::npos);
            // Zero counts as no code, and copying it into the expected text would hide that, so it
            // is ruled out first.
            EXPECT_NE(parseInteger(bytes.substr(3)), 0);
            expected.replace(at, 3, bytes.substr(3, end - 3));
        }
        EXPECT_EQ(bytes, expected);

        // This holds for the refused case too: the tool reports that one file but still stamps the
        // rest of the folder.
        const ToolRun run = RunTool({"validate", folder.path()});
        EXPECT_EQ(run.exitCode, 0) << run.out;
        ResetContent();
        Outing outing;
        Site site;
        ASSERT_TRUE(loadOuting(outing, "Brook", false, false)) << ContentErrors::text();
        ASSERT_TRUE(loadSite(site, outing, 0)) << ContentErrors::text();
        EXPECT_EQ(site.currentFactor, 150);
    }
    SetProgramFolder(tmp.path());
}

// What a challenge needs, as the tool checks it and as the game loads it: an
// outing without challenge sites is clean and offers no challenge; one that
// lists challenge sites but lacks its challenge menu picture, or whose
// challenge site code is stale, is refused by the tool with the game's own
// messages. The tool calls a folder clean exactly when every challenge the
// game's outing selection would offer loads.
TEST_F(StampValidateTest, ToolAndGameAgreeOnWhatAChallengeNeeds) {
    struct Case {
        const char* what;
        std::vector<std::string> dropKeys;  // lines of outing.def removed after stamping
        bool staleCode;                     // CSRVC changed after stamping
        const char* messages;               // after the header; "" for a clean folder
        bool hasChallenge;                  // outing.def still lists challenge sites
    };
    const Case cases[] = {
        {"a challenge", {}, false, "", true},
        {"no challenge sites",
         {"CHALLENGE SITE FOLDER", "CHALLENGE MENU IMAGE NAME", "CSRVC"},
         false,
         "",
         false},
        {"no challenge menu picture",
         {"CHALLENGE MENU IMAGE NAME"},
         false,
         "No sites or nor menu image for outing Brook.\n"
         "Couldn't load challenge definition for Brook.\n",
         true},
        {"a stale challenge site code",
         {},
         true,
         "Outing validation code (CRSVC) doesn't match for outing Brook.\n"
         "Couldn't load challenge definition for Brook.\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempProgramFolder folder;
        BuildUnstamped(folder);
        ASSERT_EQ(RunTool({"stamp", folder.path()}).exitCode, 0);
        std::string def;
        // The edits come after stamping, so the other codes stay right and the messages can come
        // just from the challenge. Lines that are neither dropped nor made stale are copied with
        // their original bytes.
        for (std::string line : SplitKeepingBreaks(folder.read("outings/Brook/outing.def"))) {
            std::string trimmed = line, key, value;
            trimNonPrintable(trimmed);
            if (splitKeyValue(trimmed, key, value)) {
                bool drop = false;
                for (const std::string& k : c.dropKeys) drop = drop || equalNoCase(key, k);
                if (drop) continue;
                if (c.staleCode && equalNoCase(key, "CSRVC")) line = "CSRVC = 7\n";
            }
            def += line;
        }
        folder.write("outings/Brook/outing.def", def);

        const ToolRun run = RunTool({"validate", folder.path()});
        // A clean folder prints nothing at all, so the header is expected just in front of real
        // messages.
        const std::string expected = *c.messages ? kHeader + c.messages : std::string();
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.exitCode, *c.messages ? 1 : 0);

        // The game, in the same order as at a start after a broken run: the
        // challenge its selection offers loads exactly when the tool calls
        // the folder clean.
        ResetContent();
        SetProgramFolder(folder.path());
        rebuildContentCatalogues(kFlyFilterAll);
        Outing outing;
        const bool loads = loadOuting(outing, "Brook", true, false);
        // Without challenge sites the tool calls the folder clean although loading the challenge
        // fails, as there is none to offer. The two results can be compared just where outing.def
        // lists such sites.
        if (c.hasChallenge)
            EXPECT_EQ(loads, run.exitCode == 0) << "the tool and the game's challenge disagree";
        else
            EXPECT_FALSE(loads);
        // Messages left by loadOuting are cleared so that they don't mix with the new check, which
        // must return the same text the tool printed.
        ContentErrors::clear();
        EXPECT_EQ(validateAllOutings(), expected);
    }
    SetProgramFolder(tmp.path());
}

}  // namespace
