/*
 * Writes small definition files, loads outings and sites from them, and checks the resulting
 * records, the collected error text and the current site maps. loadOuting fills a record from a
 * folder name; loadSite then takes that record and an index into its site list, so the outing must
 * be loaded first, and its values stand in where the site has none. Validation codes in a listing
 * file tie it to the files it refers to. CUSTOM_OUTING in a plain file turns those checks off,
 * which lets many tests use handwritten files. Records are reused between loads, and messages pile
 * up until they are cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content_errors.h"
#include "content/content_fixture.h"
#include "content/def_file.h"
#include "content/flies.h"
#include "content/outings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "support/temp_folder.h"

namespace {

using ::testing::HasSubstr;
using namespace content_fixture;

// Collected text opens with a header once there is a message. With no message it is wholly empty,
// so successful loads are compared with "" and not with Errors("").
std::string Errors(std::string_view message) {
    return std::string(kContentErrorsHeader) + std::string(message);
}

class OutingsLoad : public ::testing::Test {
  protected:
    // Loaders keep state outside the fixture, so it is reset before the tree is written. The last
    // clear removes messages from building the tree, so that tests can compare the text exactly.
    void SetUp() override {
        ContentErrors::clear();
        ResetOutingsState();
        ResetSiteMaps();
        resetSpeciesAndFoodCatalogues();
        resetFlies();
        BuildContentFixture(tmp);
        ContentErrors::clear();
    }
    // loadSite fills the shared current site maps, so they are reset here to keep one test's maps
    // from reaching the next.
    void TearDown() override {
        ContentErrors::clear();
        ResetSiteMaps();
    }

    // Replaces the first line of a definition file (its VC line).
    void SetFirstLine(const std::string& file, const std::string& line) {
        std::string text = tmp.read(file);
        const size_t end = text.find('\n');
        tmp.write(file, line + (end == std::string::npos ? std::string() : text.substr(end)));
    }
    // XOR with a non-zero mask changes the byte whatever its value and keeps the file length, so
    // the content alone differs. The emptiness check protects the access to bytes[0].
    void FlipFirstByte(const std::string& file) {
        std::string bytes = tmp.read(file);
        ASSERT_FALSE(bytes.empty()) << file;
        bytes[0] = static_cast<char>(bytes[0] ^ 0x5A);
        tmp.write(file, bytes);
    }
    const std::string& Text() { return ContentErrors::text(); }

    TempProgramFolder tmp;
    // Records are large; keep them off the stack.
    std::unique_ptr<Outing> outing = std::make_unique<Outing>();
    std::unique_ptr<Site> site = std::make_unique<Site>();
};

// The last two arguments of loadOuting choose the site list: challenge mode first, then the
// combined list that validation uses. The same record is loaded three times, so values of one mode
// must not linger in the next.
TEST_F(OutingsLoad, FixtureOutingLoadsWithAllItsValues) {
    ASSERT_TRUE(loadOuting(*outing, kCreek, false, false)) << Text();
    EXPECT_EQ(outing->folder, "Willow_Creek");
    EXPECT_EQ(outing->name, "Willow Creek");
    EXPECT_EQ(outing->desc1, "A clear meadow stream.");
    EXPECT_EQ(outing->desc2, "Two sites; rainbows and browns.");
    EXPECT_EQ(outing->menuImage, "menu.bmp");
    EXPECT_EQ(outing->highlightMenuImage, "menuh.bmp");
    EXPECT_EQ(outing->month, 6);
    EXPECT_EQ(outing->day, 14);
    ASSERT_EQ(outing->siteCount, 2);
    EXPECT_EQ(outing->sites[0], "Riffle");
    EXPECT_EQ(outing->sites[1], "Bend_Pool");
    EXPECT_DOUBLE_EQ(outing->waterClarity, 10.5);
    EXPECT_EQ(outing->soundLoop, "river1.wav");
    EXPECT_EQ(outing->animationSpeed, 90);
    ASSERT_EQ(outing->randomSoundCount, 1);
    EXPECT_EQ(outing->randomSounds[0].fileName, "bird1.wav");
    EXPECT_EQ(outing->randomSounds[0].averageInterval, 20);
    EXPECT_EQ(outing->randomSounds[0].minVolume, 40);
    EXPECT_EQ(outing->randomSounds[0].maxVolume, 80);
    // Since the fixture is not a custom outing, its codes were compared in this load, and the
    // empty error text shows that they match.
    EXPECT_FALSE(outing->customOuting);
    EXPECT_FALSE(outing->noCheating);
    EXPECT_EQ(Text(), "");

    // The challenge: its own sites and menu pictures.
    ASSERT_TRUE(loadOuting(*outing, kCreek, true, false)) << Text();
    ASSERT_EQ(outing->siteCount, 1);
    EXPECT_EQ(outing->sites[0], "Riffle");
    EXPECT_EQ(outing->menuImage, "cmenu.bmp");
    EXPECT_EQ(outing->highlightMenuImage, "cmenuh.bmp");

    // All sites: the challenge site Riffle is listed once.
    ASSERT_TRUE(loadOuting(*outing, kCreek, false, true)) << Text();
    ASSERT_EQ(outing->siteCount, 2);
    // The listed count skips repeats too: Riffle, Bend_Pool and the challenge's Riffle make 2, not
    // 3.
    EXPECT_EQ(outing->listedSiteCount, 2);
    EXPECT_EQ(Text(), "");
}

// Riffle has files of its own while Bend_Pool leans on the outing. Loading them in this order into
// one record also shows that the second load leaves nothing of the first behind.
TEST_F(OutingsLoad, SitesLoadTheirOwnFilesOrTheOutings) {
    ASSERT_TRUE(loadOuting(*outing, kCreek, false, false)) << Text();

    ASSERT_TRUE(loadSite(*site, *outing, 0)) << Text();
    EXPECT_EQ(site->folder, "Riffle");
    EXPECT_EQ(site->frameImages[0], "r1.jpg");
    EXPECT_EQ(site->frameImages[2], "r3.jpg");
    // Three is the base count, which frames four to six can raise.
    EXPECT_EQ(site->frameCount, 3);
    EXPECT_DOUBLE_EQ(site->waterClarity, 8.5);
    EXPECT_EQ(site->soundLoop, "riffle.wav");
    EXPECT_EQ(site->animationSpeed, 90);
    // The site's own sound first, then the outing's.
    ASSERT_EQ(site->randomSoundCount, 2);
    EXPECT_EQ(site->randomSounds[0].fileName, "frog.wav");
    EXPECT_EQ(site->randomSounds[0].averageInterval, 12);
    EXPECT_EQ(site->randomSounds[0].minVolume, 50);
    EXPECT_EQ(site->randomSounds[0].maxVolume, 100);
    EXPECT_EQ(site->randomSounds[1].fileName, "bird1.wav");
    EXPECT_EQ(site->randomSounds[1].minVolume, 40);
    // Factors from the second line of files with a VC line, handed to the maps.
    EXPECT_EQ(site->currentFactor, 150);
    EXPECT_EQ(site->depthFactor, 80);
    // The depth scale is the factor over 100, so 80 gives 0.8. The current divisor is 1000 /
    // factor x 100: a factor of 150 gives about 666.7 and 100 gives 1000, so a larger factor means
    // a smaller divisor. The divisor is no exact binary fraction, hence the tolerance.
    EXPECT_DOUBLE_EQ(CurrentSiteMaps().depthScale, 0.8);
    EXPECT_NEAR(CurrentSiteMaps().currentDivisor, 1000.0 / 150 * 100, 1e-9);
    ASSERT_EQ(site->life.groupCount, 1);
    EXPECT_EQ(site->life.groups[0].folder, "Rainbow_Trout");
    ASSERT_EQ(site->life.hatch.foodItemCount, 1);
    EXPECT_EQ(site->life.hatch.foodItems[0].name, "Pale_Dun");
    EXPECT_EQ(site->life.groups[0].foodPreference[0], 50);  // from the hatch level

    // Bend Pool has only site.def and sitemap.dat: the outing's values.
    ASSERT_TRUE(loadSite(*site, *outing, 1)) << Text();
    EXPECT_EQ(site->folder, "Bend_Pool");
    EXPECT_DOUBLE_EQ(site->waterClarity, 10.5);
    EXPECT_EQ(site->soundLoop, "river1.wav");
    ASSERT_EQ(site->randomSoundCount, 1);
    EXPECT_EQ(site->randomSounds[0].fileName, "bird1.wav");
    // Neither the site nor the outing has a factor file here, so both factors return to 100, and
    // the shared depth scale goes from Riffle's 0.8 back to 1.0.
    EXPECT_EQ(site->currentFactor, 100);
    EXPECT_EQ(site->depthFactor, 100);
    EXPECT_DOUBLE_EQ(CurrentSiteMaps().depthScale, 1.0);
    ASSERT_EQ(site->life.groupCount, 1);
    EXPECT_EQ(site->life.groups[0].folder, "Brown_Trout");
    ASSERT_EQ(site->life.hatch.foodItemCount, 1);
    EXPECT_EQ(site->life.hatch.foodItems[0].name, "Black_Midge");
    EXPECT_EQ(Text(), "");

    // An index outside the list names no site.
    EXPECT_FALSE(loadSite(*site, *outing, 2));
    // There is no name to print for index 2, which leaves two spaces in a row in the message.
    EXPECT_EQ(Text(), Errors("Can't open definition file for site  in outing Willow_Creek.\n"));
}

// One file of the valid fixture changed, and the message its listing file gives.
struct Tamper {
    // Labels the case in failure output. The name "food RVC" also selects the looser text
    // comparison at the end of the loop.
    const char* name;
    std::string file;
    bool flipByte;  // false: the VC line of a definition file is changed
    // Tells which load has to fail. Normal and Challenge expect loadOuting to refuse; SiteRiffle
    // expects the outing to load and loadSite to refuse.
    enum Load { Normal, Challenge, SiteRiffle } load;
    std::string message;
};

// Changes one file per case while the file holding its expected code stays as it was, so the
// refusal must come from the listing file. A case first proves that the untouched tree loads,
// which ties the later failure to that one change.
TEST_F(OutingsLoad, EveryCodeMismatchRefusesTheListingFile) {
    const std::string creek = "outings/Willow_Creek/";
    const std::string riffle = creek + "Riffle/";
    const Tamper cases[] = {
        {"RVC", riffle + "site.def", false, Tamper::Normal,
         "Outing validation code (RVC) doesn't match for outing Willow_Creek.\n"},
        {"CSRVC", riffle + "site.def", false, Tamper::Challenge,
         "Outing validation code (CRSVC) doesn't match for outing Willow_Creek.\n"},
        {"outing FRVC", creek + "fish.def", false, Tamper::Normal,
         "Fish def validation code doesn't match for outing Willow_Creek.\n"},
        {"outing HRVC", creek + "hatches.def", false, Tamper::Normal,
         "Hatches def validation code doesn't match for outing Willow_Creek.\n"},
        {"site FRVC", riffle + "fish.def", false, Tamper::SiteRiffle,
         "Fish definition file validation code doesn't match for site Riffle in outing Willow_Creek.\n"},
        {"site HRVC", riffle + "hatches.def", false, Tamper::SiteRiffle,
         "Hatches definition file validation code doesn't match for site Riffle in outing Willow_Creek.\n"},
        {"CRVC", riffle + "current.def", false, Tamper::SiteRiffle,
         "Current definition file validation code doesn't match for site Riffle in outing Willow_Creek.\n"},
        {"DRVC", riffle + "depth.def", false, Tamper::SiteRiffle,
         "Depth definition file validation code doesn't match for site Riffle in outing Willow_Creek.\n"},
        {"MRVC", riffle + "sitemap.dat", true, Tamper::SiteRiffle,
         "Sitemap.dat definition file validation code doesn't match for site Riffle in outing "
         "Willow_Creek.\n"},
        {"food RVC", "food/Pale_Dun/top.bmp", true, Tamper::SiteRiffle,
         "Validation code RVC doesn't match for food def file food\\Pale_Dun\\food.def.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loads in this loop read from this inner folder rather than from the fixture's tmp. A
        // new tree per case keeps one change from showing up in the next.
        TempProgramFolder fresh;
        BuildContentFixture(fresh);
        const std::string original = fresh.read(c.file);
        ContentErrors::clear();
        // The untouched fixture loads.
        ASSERT_TRUE(loadOuting(*outing, kCreek, c.load == Tamper::Challenge, false)) << Text();
        // Index 0 is Riffle in the normal and in the challenge list, so this line suits both
        // modes.
        ASSERT_TRUE(loadSite(*site, *outing, 0)) << Text();
        ASSERT_EQ(Text(), "");

        std::string bytes = original;
        if (c.flipByte) {
            // Pictures and maps have no VC line, so a byte of their content is changed instead.
            bytes[0] = static_cast<char>(bytes[0] ^ 0x5A);
        } else {
            // The insertion below relies on the number starting at offset 3. Putting a 9 in front
            // changes its value: VC=12 would become VC=912.
            ASSERT_EQ(bytes.substr(0, 3), "VC=");
            bytes.insert(3, "9");
        }
        fresh.write(c.file, bytes);

        if (c.load == Tamper::SiteRiffle) {
            // The outing is loaded again to show that it does not look at files listed by
            // site.def; only the site load may fail.
            ASSERT_TRUE(loadOuting(*outing, kCreek, false, false)) << Text();
            EXPECT_FALSE(loadSite(*site, *outing, 0));
        } else {
            EXPECT_FALSE(loadOuting(*outing, kCreek, c.load == Tamper::Challenge, false));
        }
        // Site-file mismatches are refused by site.def alone; the food's is
        // reported by the food and carried up through the hatches.
        if (std::string(c.name) == "food RVC")
            EXPECT_THAT(Text(), HasSubstr(c.message));
        else
            EXPECT_EQ(Text(), Errors(c.message));
    }
}

// The first load proves that the picture matched its code. The second must read the file again
// instead of trusting the earlier result, and a refused fly adds nothing to the error text.
TEST_F(OutingsLoad, FlyWithAChangedPictureIsRefusedSilently) {
    FlyPattern fly;
    ASSERT_TRUE(loadFly(fly, kAdams));
    FlipFirstByte("flies/Adams/right.bmp");
    EXPECT_FALSE(loadFly(fly, kAdams));
    EXPECT_EQ(Text(), "");
}

TEST_F(OutingsLoad, RvcChecksTheSiteNamedLastWhenTheLineIsRead) {
    // Swapping the two RVC values makes the first check fail at once, before
    // a later OUTING FOLDER line could refuse the outing.
    std::string def = tmp.read("outings/Willow_Creek/outing.def");
    def = "VC=1\nSITE FOLDER = Riffle\nRVC = 2002\nOUTING FOLDER = Elsewhere\nMENU IMAGE NAME = m.bmp\n";
    tmp.write("outings/Willow_Creek/outing.def", def);
    EXPECT_FALSE(loadOuting(*outing, kCreek, false, false));
    // The two possible refusals have different messages, so the exact text shows that the code was
    // compared as soon as its line was read.
    EXPECT_EQ(Text(), Errors("Outing validation code (RVC) doesn't match for outing Willow_Creek.\n"));
}

TEST_F(OutingsLoad, CustomOutingLoadsWithoutAnyCode) {
    // Every code is wrong or missing; the plain file says CUSTOM_OUTING, even
    // after the codes.
    tmp.write("outings/Custom/outing.def",
              "SITE FOLDER = Here\nRVC = 12345\nFRVC = 7\nHRVC = 8\n"
              "MENU IMAGE NAME = m.bmp\nCUSTOM_OUTING = true\n");
    // This VC line disagrees with the FRVC above, just as the site's VC disagrees with RVC. A
    // non-custom outing would be refused for either.
    tmp.write("outings/Custom/fish.def", "VC=55\nFOLDER = Brown_Trout\n");
    tmp.write("outings/Custom/Here/site.def", "VC=77\nFRVC = 1\nMRVC = 99\n");
    tmp.write("outings/Custom/Here/sitemap.dat", MakeSiteMap(4));
    ASSERT_TRUE(loadOuting(*outing, "Custom", false, false)) << Text();
    EXPECT_TRUE(outing->customOuting);
    ASSERT_TRUE(loadSite(*site, *outing, 0)) << Text();
    // Here has no fish.def of its own, so this group comes from the outing's file.
    EXPECT_EQ(site->life.groupCount, 1);
    EXPECT_EQ(Text(), "");

    // The same file scrambled is no custom outing: the first code refuses it.
    std::string plain = tmp.read("outings/Custom/outing.def");
    DefFile out;
    ASSERT_TRUE(out.openWrite("outings\\Custom\\outing.def", true));
    // Feeds the text to the writer line by line, with the newline kept in each piece. The loop
    // counts on the text ending in a newline, as the one written above does.
    size_t start = 0;
    while (start < plain.size()) {
        const size_t end = plain.find('\n', start);
        ASSERT_TRUE(out.writeLine(plain.substr(start, end - start + 1)));
        start = end + 1;
    }
    // The file has to be closed before loadOuting opens it, otherwise buffered lines might not be
    // on disk yet.
    ASSERT_TRUE(out.close());
    EXPECT_FALSE(loadOuting(*outing, "Custom", false, false));
    EXPECT_EQ(Text(), Errors("Outing validation code (RVC) doesn't match for outing Custom.\n"));
}

TEST_F(OutingsLoad, ChallengeOnlyOutingNeedsChallengeMode) {
    tmp.write("outings/Timed/outing.def",
              "CUSTOM_OUTING = TRUE\n"
              "MENU IMAGE NAME = m.bmp\n"
              "CHALLENGE MENU IMAGE NAME = c.bmp\n"
              "CHALLENGE SITE FOLDER = One\n"
              "CHALLENGE SITE FOLDER = Two\n"
              "CHALLENGE SITE FOLDER = One\n");
    EXPECT_FALSE(loadOuting(*outing, "Timed", false, false));
    // The normal picture is present, so the lack of a normal site alone is enough for this
    // message. Challenge sites do not count in normal mode.
    EXPECT_EQ(Text(), Errors("No sites or nor menu image for outing Timed.\n"));
    ContentErrors::clear();

    ASSERT_TRUE(loadOuting(*outing, "Timed", true, false)) << Text();
    // In challenge mode the challenge picture takes the place of the normal one in the same field.
    EXPECT_EQ(outing->menuImage, "c.bmp");
    EXPECT_EQ(outing->siteCount, 3);  // repeats are kept outside validation
    // With the last argument true, repeats are dropped: the lines One, Two, One give 2 sites
    // instead of 3.
    ASSERT_TRUE(loadOuting(*outing, "Timed", true, true));
    EXPECT_EQ(outing->siteCount, 2);
    // Validation lists them in normal mode too.
    ASSERT_TRUE(loadOuting(*outing, "Timed", false, true));
    EXPECT_EQ(outing->siteCount, 2);
    EXPECT_EQ(Text(), "");

    // A menu picture is needed as well as a site.
    tmp.write("outings/NoMenu/outing.def", "CUSTOM_OUTING = TRUE\nSITE FOLDER = One\n");
    // The reverse of the first case: a site is listed but there is no picture, and the same
    // message covers both.
    EXPECT_FALSE(loadOuting(*outing, "NoMenu", false, false));
    EXPECT_EQ(Text(), Errors("No sites or nor menu image for outing NoMenu.\n"));
}

TEST_F(OutingsLoad, OutingFolderMustNameItsOwnFolder) {
    std::string def = tmp.read("outings/Still_Lake/outing.def");
    tmp.write("outings/Still_Lake/outing.def", def + "OUTING FOLDER = sTILL_lAKE\n");
    // The comparison ignores case, so the odd spelling still names this folder.
    EXPECT_TRUE(loadOuting(*outing, kLake, false, false)) << Text();

    // Starts again from the text read at the top, so the accepted line from the first write is not
    // carried along.
    tmp.write("outings/Still_Lake/outing.def", def + "OUTING FOLDER = Willow_Creek\n");
    EXPECT_FALSE(loadOuting(*outing, kLake, false, false));
    EXPECT_EQ(Text(),
              Errors("Outing definition file for outing Still_Lake has wrong Outing Folder parameter.\n"));

    ContentErrors::clear();
    EXPECT_FALSE(loadOuting(*outing, "Nowhere", false, false));
    EXPECT_EQ(Text(), Errors("Can't open def file for outing Nowhere\n"));
}

// Uses one outing with unusual lines, then rewrites its file twice. The record is reused, so a
// value missing from the new file has to return to its default.
TEST_F(OutingsLoad, ValuesAndSpecialKeys) {
    tmp.write("outings/Odd_Water/outing.def",
              "CUSTOM_OUTING = TRUE\n"
              "NAME = TEO:Odd Water\n"
              "MENU IMAGE NAME = TEO:m.bmp\n"
              "SITE FOLDER = TEO:A\n"
              "SITE FOLDER = no cheating\n"
              "KEEP CRUISING FISH CLOSE = true\n"
              "ANIMATION SPEED = 0\n"
              "RANDOM SOUND = one.wav\n"
              "MIN VOLUME = 10\n"
              "RANDOM SOUND = two.wav\n");
    ASSERT_TRUE(loadOuting(*outing, "Odd_Water", false, false)) << Text();
    // The TEO: prefix is stripped from names, pictures and site folders alike.
    EXPECT_EQ(outing->name, "Odd Water");
    EXPECT_EQ(outing->menuImage, "m.bmp");
    // A SITE FOLDER line reading "no cheating" sets a switch and adds no site, so two such lines
    // leave a single site.
    ASSERT_EQ(outing->siteCount, 1);
    EXPECT_EQ(outing->sites[0], "A");
    EXPECT_TRUE(outing->noCheating);
    EXPECT_TRUE(outing->keepCruisingFishClose);
    // An explicit 0 is kept, not taken for a missing value.
    EXPECT_EQ(outing->animationSpeed, 0);
    ASSERT_EQ(outing->randomSoundCount, 2);
    // Volume lines apply to the sound named last before them, so one.wav gets 10 while two.wav
    // keeps the defaults: interval 0, volumes 50 to 100.
    EXPECT_EQ(outing->randomSounds[0].minVolume, 10);
    EXPECT_EQ(outing->randomSounds[1].fileName, "two.wav");
    EXPECT_EQ(outing->randomSounds[1].averageInterval, 0);
    EXPECT_EQ(outing->randomSounds[1].minVolume, 50);
    EXPECT_EQ(outing->randomSounds[1].maxVolume, 100);

    // Without a NAME line the folder name is shown with spaces.
    tmp.write("outings/Odd_Water/outing.def",
              "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = A\n");
    ASSERT_TRUE(loadOuting(*outing, "Odd_Water", false, false));
    EXPECT_EQ(outing->name, "Odd Water");
    // The earlier file had set this switch; the load must clear it.
    EXPECT_FALSE(outing->noCheating);

    // Over-long texts are cut to what the records hold.
    tmp.write("outings/Odd_Water/outing.def",
              "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = A\nNAME = " +
                  std::string(150, 'n') + "\nSOUND LOOP = " + std::string(300, 's') + "\n");
    ASSERT_TRUE(loadOuting(*outing, "Odd_Water", false, false));
    // The inputs of 150 and 300 characters have to stay longer than these two limits, or nothing
    // would be cut and the test would fail.
    EXPECT_EQ(outing->name, std::string(kMaxContentNameLength, 'n'));
    EXPECT_EQ(outing->soundLoop, std::string(kMaxContentPathLength, 's'));
}

TEST_F(OutingsLoad, RandomSoundTablesStopAtTheirLimit) {
    std::string def = "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = A\n";
    // One line more than the table holds: o0 to o100 for 100 entries.
    for (int i = 0; i < 101; ++i) def += "RANDOM SOUND = o" + std::to_string(i) + ".wav\n";
    def += "MAX VOLUME = 7\n";
    tmp.write("outings/Loud/outing.def", def);
    std::string siteDef;
    for (int i = 0; i < 60; ++i) siteDef += "RANDOM SOUND = s" + std::to_string(i) + ".wav\n";
    tmp.write("outings/Loud/A/site.def", siteDef);
    // A site needs fish from itself or its outing; without this file loadSite would fail before
    // the sounds could be checked.
    tmp.write("outings/Loud/fish.def", "FOLDER = Brown_Trout\n");

    ASSERT_TRUE(loadOuting(*outing, "Loud", false, false)) << Text();
    ASSERT_EQ(outing->randomSoundCount, kMaxRandomSounds);
    // The 101st line names the newest entry again.
    EXPECT_EQ(outing->randomSounds[99].fileName, "o100.wav");
    // The MAX VOLUME line follows o100.wav and so lands in the last entry, which that sound took
    // over from o99.wav. Entry 98 is untouched.
    EXPECT_EQ(outing->randomSounds[99].maxVolume, 7);
    EXPECT_EQ(outing->randomSounds[98].fileName, "o98.wav");

    ASSERT_TRUE(loadSite(*site, *outing, 0)) << Text();
    ASSERT_EQ(site->randomSoundCount, kMaxRandomSounds);
    EXPECT_EQ(site->randomSounds[59].fileName, "s59.wav");
    EXPECT_EQ(site->randomSounds[59].minVolume, 50);
    EXPECT_EQ(site->randomSounds[59].maxVolume, 100);
    // The site's 60 sounds come first and the outing's fill the 40 places left: entry 60 is o0 and
    // entry 99 is o39. The remaining outing sounds are dropped.
    EXPECT_EQ(site->randomSounds[60].fileName, "o0.wav");
    EXPECT_EQ(site->randomSounds[99].fileName, "o39.wav");
}

// The count starts at 3 and follows the highest frame named, gaps included: frame 5 alone gives 5.
// A frame 4 line after frame 6 does not lower it, and numbers outside 1 to 6 are ignored.
TEST_F(OutingsLoad, FrameCountFollowsTheHighestOfFramesFourToSix) {
    tmp.write("outings/Frames/outing.def",
              "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = A\n");
    tmp.write("outings/Frames/fish.def", "FOLDER = Brown_Trout\n");
    const struct {
        const char* lines;
        int frameCount;
    } cases[] = {
        {"", 3},
        {"FRAME 2 IMAGE NAME = b.jpg\n", 3},
        {"FRAME 5 IMAGE NAME = e.jpg\n", 5},
        {"FRAME 4 IMAGE NAME = d.jpg\n", 4},
        {"FRAME 6 IMAGE NAME = f.jpg\nFRAME 4 IMAGE NAME = d.jpg\n", 6},
        {"frame 5 image name = e.jpg\n", 5},
        {"FRAME 7 IMAGE NAME = g.jpg\nFRAME 0 IMAGE NAME = z.jpg\n", 3},
    };
    // One outing load serves the whole table, because only site.def changes and loadSite reads it
    // anew.
    ASSERT_TRUE(loadOuting(*outing, "Frames", false, false)) << Text();
    for (const auto& c : cases) {
        tmp.write("outings/Frames/A/site.def", c.lines);
        ASSERT_TRUE(loadSite(*site, *outing, 0)) << c.lines << Text();
        EXPECT_EQ(site->frameCount, c.frameCount) << c.lines;
    }
    // Frame 1 is stored at index 0. The last case named only frames 7 and 0, and neither may end
    // up in that slot.
    EXPECT_EQ(site->frameImages[0], "");
}

TEST_F(OutingsLoad, FactorFilesOfTheSiteOrTheOuting) {
    tmp.write("outings/Factors/outing.def",
              "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = A\nSITE FOLDER = B\n");
    tmp.write("outings/Factors/fish.def", "FOLDER = Brown_Trout\n");
    // A site.def with nothing but a newline is enough for a valid site, and leaves its values to
    // the outing and the defaults.
    tmp.write("outings/Factors/A/site.def", "\n");
    tmp.write("outings/Factors/B/site.def", "\n");
    ASSERT_TRUE(loadOuting(*outing, "Factors", false, false)) << Text();

    // No file anywhere: 100 and 100.
    ASSERT_TRUE(loadSite(*site, *outing, 0));
    EXPECT_EQ(site->currentFactor, 100);
    EXPECT_EQ(site->depthFactor, 100);

    // The outing's files serve every site without its own; one line is the factor.
    tmp.write("outings/Factors/current.def", "60\n");
    // With a VC line first, the factor is on the second line, and it is read even without a
    // closing newline. The current.def above has no VC line, so its first line is the factor.
    tmp.write("outings/Factors/depth.def", "VC=3\n40");
    tmp.write("outings/Factors/B/current.def", "VC=9\n250\n");
    // The outing is not loaded again, yet its new factor files take effect, so they are read when
    // a site is loaded.
    ASSERT_TRUE(loadSite(*site, *outing, 0));
    EXPECT_EQ(site->currentFactor, 60);
    EXPECT_EQ(site->depthFactor, 40);
    EXPECT_DOUBLE_EQ(CurrentSiteMaps().depthScale, 0.4);
    ASSERT_TRUE(loadSite(*site, *outing, 1));
    // The two factors are looked up separately: B uses its own current.def and still takes the
    // depth of 40 from the outing. Its current divisor is 1000 / 250 x 100 = 400.
    EXPECT_EQ(site->currentFactor, 250);
    EXPECT_EQ(site->depthFactor, 40);
    EXPECT_NEAR(CurrentSiteMaps().currentDivisor, 1000.0 / 250 * 100, 1e-9);
    EXPECT_EQ(Text(), "");
}

TEST_F(OutingsLoad, SiteFailuresGiveTheirMessages) {
    ASSERT_TRUE(loadOuting(*outing, kCreek, false, false));
    // Removed only after the outing was loaded, so the site is still in the list and the failure
    // falls to loadSite.
    std::filesystem::remove(tmp.file("outings/Willow_Creek/Bend_Pool/site.def"));
    EXPECT_FALSE(loadSite(*site, *outing, 1));
    EXPECT_EQ(Text(), Errors("Can't open definition file for site Bend_Pool in outing Willow_Creek.\n"));

    // A site name that would lead out of the outing's folder opens nothing.
    tmp.write("outings/Escape/outing.def",
              "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = ..\\Willow_Creek\\Riffle\n");
    ContentErrors::clear();
    // The outing itself accepts such a name; the refusal comes when the site is loaded.
    ASSERT_TRUE(loadOuting(*outing, "Escape", false, false));
    EXPECT_FALSE(loadSite(*site, *outing, 0));
    EXPECT_EQ(Text(),
              Errors("Can't open definition file for site ..\\Willow_Creek\\Riffle in outing Escape.\n"));

    // Fish groups that do not load fail the site after their own message.
    ContentErrors::clear();
    std::filesystem::remove(tmp.file("outings/Willow_Creek/fish.def"));
    // Removing fish.def would make the outing's own code check fail first. Declaring the outing
    // custom skips that check, so the site load is reached.
    tmp.write("outings/Willow_Creek/outing.def",
              tmp.read("outings/Willow_Creek/outing.def") + "CUSTOM_OUTING = TRUE\n");
    // Puts back the site.def removed at the start of this test, so that the missing fish is what
    // fails.
    tmp.write("outings/Willow_Creek/Bend_Pool/site.def", "\n");
    ASSERT_TRUE(loadOuting(*outing, kCreek, false, false)) << Text();
    EXPECT_FALSE(loadSite(*site, *outing, 1));
    // The fish loading adds its own message ahead of this one, so only this part of the text is
    // compared.
    EXPECT_THAT(Text(), HasSubstr("Error loading fish.def for site Bend_Pool in outing Willow_Creek.\n"));
}

}  // namespace
