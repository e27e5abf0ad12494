/*
 * Builds a small content tree in a temporary folder, makes the list of outings from it, and then
 * runs the pass that drops unusable rows from that list. Build fills the fixture's shared row and
 * flag buffers and returns a count; validateContent takes the same rows and lowers that count as
 * it closes the gaps. Messages gather in one shared ContentErrors text, and listing alone can
 * already add to it, so tests clear it between building and validating when they compare the text
 * exactly. Species and food catalogues have to be built before validation. The horizon row is
 * tested separately, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/content_errors.h"
#include "content/content_fixture.h"
#include "content/outings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "support/temp_folder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace content_fixture;

class OutingCatalogue : public ::testing::Test {
  protected:
    // The outings state, site maps and catalogues outlive a single test, so they are reset before
    // the new tree is written. The second clear drops anything recorded while the fixture was
    // being built.
    void SetUp() override {
        ContentErrors::clear();
        ResetOutingsState();
        ResetSiteMaps();
        resetSpeciesAndFoodCatalogues();
        BuildContentFixture(tmp);
        ContentErrors::clear();
        rows.resize(kMaxOutingRows);
        // 7 is a marker: the build writes 0 into the flags of listed rows, so a 7 still there
        // shows an untouched entry.
        flags.assign(kMaxOutingRows, 7);
    }
    void TearDown() override {
        ResetOutingsState();
        resetSpeciesAndFoodCatalogues();
        ContentErrors::clear();
    }
    // With no species given the filter is off and the outings are listed regardless of their fish.
    int Build(std::string_view species = {}) { return buildOutingCatalogue(rows, flags, species); }
    // Reads only the first count rows, because later ones may still hold entries from an earlier,
    // longer build.
    std::vector<std::string> Folders(int count) const {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(rows[static_cast<size_t>(i)].folder);
        return out;
    }
    // Kept out of SetUp because one test has to move folders away before the catalogues are built.
    void Catalogues() {
        buildSpeciesCatalogue();
        buildFoodCatalogue();
    }

    TempProgramFolder tmp;
    std::vector<OutingEntry> rows;
    std::vector<int> flags;
};

// A folder without outing.def still gets a row, with placeholder texts and its raw folder name,
// underscore included. Rows come in folder name order, which puts Brand_New at index 0.
TEST_F(OutingCatalogue, ListsOutingsAndNewOutingRows) {
    std::filesystem::create_directories(tmp.file("outings/Brand_New"));
    const int count = Build();
    ASSERT_EQ(count, 3);
    EXPECT_EQ(Folders(count), (std::vector<std::string>{"Brand_New", "Still_Lake", "Willow_Creek"}));
    const OutingEntry& fresh = rows[0];
    EXPECT_EQ(fresh.name, "Brand_New");
    EXPECT_EQ(fresh.desc1, "New outing.");
    EXPECT_EQ(fresh.desc2, "Definition files not ready.");
    EXPECT_EQ(fresh.menuImage, "");
    EXPECT_EQ(fresh.highlightMenuImage, "");
    const OutingEntry& creek = rows[2];
    EXPECT_EQ(creek.name, "Willow Creek");
    EXPECT_EQ(creek.desc1, "A clear meadow stream.");
    EXPECT_EQ(creek.desc2, "Two sites; rainbows and browns.");
    EXPECT_EQ(creek.menuImage, "menu.bmp");
    EXPECT_EQ(creek.highlightMenuImage, "menuh.bmp");
    for (int i = 0; i < count; ++i) EXPECT_EQ(flags[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(flags[3], 7);  // rows beyond the count are left alone
    // The new outing's load failure is collected like any other.
    EXPECT_THAT(ContentErrors::text(), HasSubstr("Can't open def file for outing Brand_New\n"));
}

// The translation file holds DESC2 alone, so the name and first description must still come from
// the outing's own definition.
TEST_F(OutingCatalogue, TranslationReplacesTheTextsOfItsRow) {
    tmp.write("outings/Still_Lake/trans.txt", "DESC2 = Ein stiller See.\n");
    ASSERT_EQ(Build(), 2);
    EXPECT_EQ(rows[0].name, "Still Lake");
    EXPECT_EQ(rows[0].desc1, "A quiet lake.");
    EXPECT_EQ(rows[0].desc2, "Ein stiller See.");
}

TEST_F(OutingCatalogue, SpeciesFilterKeepsOutingsWhereTheSpeciesLives) {
    std::filesystem::create_directories(tmp.file("outings/Brand_New"));
    const struct {
        const char* species;
        std::vector<std::string> folders;
    } cases[] = {
        // Rainbows only at the Riffle; browns at Bend Pool (the outing's
        // fish.def) and the Shallows. A row that does not load is always kept.
        {"Rainbow_Trout", {"Brand_New", "Willow_Creek"}},
        {"rainbow_trout", {"Brand_New", "Willow_Creek"}},
        {"Brown_Trout", {"Brand_New", "Still_Lake", "Willow_Creek"}},
        {"Pike", {"Brand_New"}},
    };
    // Build runs before Folders reads the rows, since its count is the argument. The buffer is
    // reused from case to case, and the count hides leftovers of a longer list.
    for (const auto& c : cases) EXPECT_EQ(Folders(Build(c.species)), c.folders) << c.species;

    auto outing = std::make_unique<Outing>();
    ASSERT_TRUE(loadOuting(*outing, kCreek, false, false));
    // The species folder name is compared whole and without regard to case, so "BROWN_TROUT"
    // matches while the shorter "Brown" does not.
    EXPECT_TRUE(outingHasSpecies(*outing, "BROWN_TROUT"));
    EXPECT_FALSE(outingHasSpecies(*outing, "Brown"));
}

// The smaller buffer decides: one row and five flags give a count of 1, filled with the first
// folder in name order.
TEST_F(OutingCatalogue, RowsStopAtTheSpaceGiven) {
    std::array<OutingEntry, 1> one;
    std::array<int, 5> fiveFlags{};
    EXPECT_EQ(buildOutingCatalogue(one, fiveFlags, {}), 1);
    EXPECT_EQ(one[0].folder, "Still_Lake");
}

TEST_F(OutingCatalogue, ValidContentValidatesClean) {
    Catalogues();
    int count = Build();
    ASSERT_EQ(count, 2);
    // A null result means that nothing was collected; the count must then stay as it was.
    EXPECT_EQ(validateContent(rows, count), nullptr) << ContentErrors::text();
    EXPECT_EQ(count, 2);
}

TEST_F(OutingCatalogue, ValidationRemovesBrokenOutingsWithTheirMessages) {
    Catalogues();
    std::filesystem::create_directories(tmp.file("outings/Brand_New"));
    std::filesystem::remove(tmp.file("outings/Willow_Creek/Bend_Pool/sitemap.dat"));
    int count = Build();
    ASSERT_EQ(count, 3);
    // Build has already recorded Brand_New's load failure. Without this clear its first message
    // would appear twice in the exact comparison below.
    ContentErrors::clear();

    const std::string* text = validateContent(rows, count);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text,
              std::string(kContentErrorsHeader) +
                  "Can't open def file for outing Brand_New\n"
                  "Couldn't load outing definition for Brand_New.\n"
                  "Sitemap.dat definition file validation code doesn't match for site Bend_Pool in outing "
                  "Willow_Creek.\n"
                  "Couldn't load definition for site Bend_Pool in outing Willow_Creek.\n");
    // Two of the three rows are gone, and Still_Lake has moved from index 1 to index 0 together
    // with its texts.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(rows[0].folder, "Still_Lake");
    EXPECT_EQ(rows[0].name, "Still Lake");
}

TEST_F(OutingCatalogue, SpeciesAndFoodMissingFromTheCataloguesRemoveTheRowOnce) {
    // Catalogues built while Brown_Trout and Pale_Dun were away: the files
    // load, but the catalogues do not know them.
    std::filesystem::rename(tmp.file("fish/Brown_Trout"), tmp.file("Brown_Trout"));
    std::filesystem::rename(tmp.file("food/Pale_Dun"), tmp.file("Pale_Dun"));
    Catalogues();
    std::filesystem::rename(tmp.file("Brown_Trout"), tmp.file("fish/Brown_Trout"));
    std::filesystem::rename(tmp.file("Pale_Dun"), tmp.file("food/Pale_Dun"));
    // Zander_Bay uses only Rainbow_Trout, which stayed in place while the catalogues were built,
    // so it is the row that must survive.
    tmp.write("outings/Zander_Bay/outing.def",
              "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nSITE FOLDER = A\n");
    tmp.write("outings/Zander_Bay/A/fish.def", "FOLDER = Rainbow_Trout\n");
    tmp.write("outings/Zander_Bay/A/site.def", "\n");
    int count = Build();
    ASSERT_EQ(count, 3);
    ContentErrors::clear();

    const std::string* text = validateContent(rows, count);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, std::string(kContentErrorsHeader) +
                         "Can't load fish Brown_Trout for site Shallows in outing Still_Lake.\n"
                         "Couldn't load definition for food Pale_Dun in site Riffle of outing Willow_Creek.\n"
                         "Can't load fish Brown_Trout for site Bend_Pool in outing Willow_Creek.\n");
    // Willow Creek failed twice and lost one row; Zander Bay stays.
    ASSERT_EQ(count, 1);
    // Removing Willow_Creek once per message would also have taken this row: 3 rows less 1 for
    // Still_Lake and 2 for Willow_Creek leaves none.
    EXPECT_EQ(rows[0].folder, "Zander_Bay");
}

TEST_F(OutingCatalogue, MoreThanTheSiteLimitIsRefused) {
    Catalogues();
    // Writes an outing whose sites alternate between the normal and the challenge list, so the
    // limit is tested on both together: 101 sites are 51 normal and 50 challenge ones.
    const auto write = [&](const std::string& folder, int sites) {
        std::string def =
            "CUSTOM_OUTING = TRUE\nMENU IMAGE NAME = m.bmp\nCHALLENGE MENU IMAGE NAME = c.bmp\n";
        for (int i = 0; i < sites; ++i) {
            const std::string site = "S" + std::to_string(i);
            def += (i % 2 ? "CHALLENGE SITE FOLDER = " : "SITE FOLDER = ") + site + "\n";
            tmp.write("outings/" + folder + "/" + site + "/site.def", "\n");
        }
        def += "SITE FOLDER = S0\n";  // a repeat is not counted again
        tmp.write("outings/" + folder + "/outing.def", def);
        tmp.write("outings/" + folder + "/fish.def", "FOLDER = Brown_Trout\n");
    };
    write("Big", 101);
    // Exactly 100 sites, plus the repeated S0, must still pass.
    write("Full", 100);
    int count = Build();
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Folders(count), (std::vector<std::string>{"Big", "Full", "Still_Lake", "Willow_Creek"}));
    ContentErrors::clear();

    const std::string* text = validateContent(rows, count);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text,
              std::string(kContentErrorsHeader) + "Outing Big contains more than limit of 100 sites.\n");
    EXPECT_EQ(Folders(count), (std::vector<std::string>{"Full", "Still_Lake", "Willow_Creek"}));

    auto big = std::make_unique<Outing>();
    Outing& outing = *big;
    ASSERT_TRUE(loadOuting(outing, "Big", false, true));
    // The stored list is capped, while listedSiteCount goes on to 101. That difference lets a
    // caller notice the overflow after loading.
    EXPECT_EQ(outing.siteCount, kMaxOutingSites);
    EXPECT_EQ(outing.listedSiteCount, 101);
}

bool gKeyHeld = false;
int gKeyPolls = 0;
// The hook is a plain function without a context argument, so its answer and its call count live
// in globals that the test sets beforehand.
bool KeyHeld() {
    ++gKeyPolls;
    return gKeyHeld;
}

TEST_F(OutingCatalogue, HeldKeyStopsValidationAtOnce) {
    Catalogues();
    std::filesystem::create_directories(tmp.file("outings/Brand_New"));
    std::filesystem::remove(tmp.file("outings/Willow_Creek/Bend_Pool/sitemap.dat"));
    int count = Build();
    ContentErrors::clear();
    gKeyHeld = true;
    gKeyPolls = 0;
    OutingsHooks hooks;
    hooks.anyKeyHeld = KeyHeld;
    SetOutingsHooks(hooks);

    // Brand_New fails before any site is looked at; the first site of
    // Still_Lake then sees the key and nothing further is checked.
    const std::string* text = validateContent(rows, count);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, std::string(kContentErrorsHeader) +
                         "Can't open def file for outing Brand_New\n"
                         "Couldn't load outing definition for Brand_New.\n");
    // One poll shows that polling happens per site, not per outing: Brand_New had no site to
    // reach, and the first site of Still_Lake ended the run.
    EXPECT_EQ(gKeyPolls, 1);
    // A row that failed before the stop is still removed. Unchecked rows stay, even Willow_Creek
    // with its missing sitemap.dat.
    EXPECT_EQ(Folders(count), (std::vector<std::string>{"Still_Lake", "Willow_Creek"}));

    // Nothing collected before the key: no text.
    std::filesystem::remove_all(tmp.file("outings/Brand_New"));
    ContentErrors::clear();
    EXPECT_EQ(validateContent(rows, count), nullptr);

    // Without the key the broken site is found.
    gKeyHeld = false;
    EXPECT_NE(validateContent(rows, count), nullptr);
    EXPECT_THAT(ContentErrors::text(),
                HasSubstr("Couldn't load definition for site Bend_Pool in outing Willow_Creek.\n"));
    // Brand_New's row was dropped in the first pass and the text cleared since, so this pass has
    // nothing to say about it.
    EXPECT_THAT(ContentErrors::text(), Not(HasSubstr("Brand_New")));
}

// A missing file gives row 22 at width 1024, whereas an empty or non-numeric file gives 0. Leading
// blanks are skipped and text after the number is ignored. Scaling drops the fraction: 30 x 800 /
// 1024 = 23.4 becomes 23. For 1234567890 at width 640 the product is 790123449600, beyond a 32-bit
// int, so the multiplication needs a wider type.
TEST(HorizonRow, FromTheFirstTenCharactersScaledToTheScreen) {
    TempProgramFolder tmp;
    const struct {
        const char* text;  // nullptr: no horizon.txt
        int width;
        int row;
    } cases[] = {
        {nullptr, 1024, 22},
        {nullptr, 800, 17},  // 22 x 800 / 1024 = 17.2
        {nullptr, 640, 13},
        {"30\n", 1024, 30},
        {"30\n", 800, 23},
        {"  45 rows", 1024, 45},
        {"-10", 1024, -10},
        {"abc", 1024, 0},
        {"", 1024, 0},
        // Only ten characters are read: "1234567890".
        {"12345678901", 1024, 1234567890},
        {"12345678901", 640, 771604931},
        {"000000000099", 1024, 0},
    };
    // The file is shared by the cases, so a case without text has to remove it. Removing a file
    // that does not exist only returns false.
    for (const auto& c : cases) {
        if (c.text)
            tmp.write("outings/O/S/horizon.txt", c.text);
        else
            std::filesystem::remove(tmp.file("outings/O/S/horizon.txt"));
        EXPECT_EQ(horizonRow("O", "S", c.width), c.row) << (c.text ? c.text : "(none)") << " " << c.width;
    }
}

}  // namespace
