/*
 * Exercises the loading of translated outing and species texts and of the scenic picture list from
 * small files. A test sets up a temporary program folder, writes files into it by relative path,
 * calls a loader and compares what it filled in. The translation calls overwrite strings passed in
 * by reference, so a text that should stay must still hold its earlier value afterwards. Their
 * return value tells whether a file was read, not whether a text changed. The temporary folder has
 * to exist before anything is written, as both the plain and the scrambled files go below it.
 */
#include "content/translations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "content/def_file.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

// The member defaults play the untranslated texts, so Texts{} means "nothing replaced". GoogleTest
// finds PrintTo through the argument's type and uses it to show both sides of a failed comparison.
struct Texts {
    std::string name = "Upper River", desc1 = "Three pools", desc2 = "Wading only";
    bool operator==(const Texts&) const = default;
    friend void PrintTo(const Texts& t, std::ostream* os) {
        *os << "{" << t.name << " | " << t.desc1 << " | " << t.desc2 << "}";
    }
};

// Returns void because the ASSERT macros need that; a failed one leaves this helper only, and the
// calling test carries on.
void WriteScrambled(const std::string& path, const std::vector<std::string>& lines) {
    // Cuts the file name off, so "outings/Upper_River/trans.txt" creates "outings/Upper_River".
    // The path must contain a slash: without one, rfind gives npos and the whole path would become
    // a folder.
    std::filesystem::create_directories(std::filesystem::path(ProgramFolder()) /
                                        path.substr(0, path.rfind('/')));
    DefFile file;
    ASSERT_TRUE(file.openWrite(path, true));
    for (const auto& l : lines) ASSERT_TRUE(file.writeLine(l + "\n"));
    ASSERT_TRUE(file.close());
}

}  // namespace

TEST(TranslationOuting, ReplacesOnlyTheTextsItNames) {
    struct Case {
        const char* what;
        std::string file;
        Texts expected;
    };
    const std::string longText(150, 'w');
    // Texts a row doesn't name keep their defaults. The value starts after the first = sign, so
    // "DESC1 = a = b" yields "a = b", and a key with no value replaces nothing. Of the 150
    // characters in longText, 99 remain.
    const Case cases[] = {
        {"only DESC2", "DESC2 = Fly fishing only\n", {"Upper River", "Three pools", "Fly fishing only"}},
        {"all three, keys in any case",
         "name = Haute Riviere\r\nDesc1 = Trois fosses\r\ndEsC2 = A gue\r\n",
         {"Haute Riviere", "Trois fosses", "A gue"}},
        {"a later line wins", "NAME = First\nNAME = Second\n", {"Second", "Three pools", "Wading only"}},
        {"lines that are not key-value lines",
         "NAME =\nDESC1\nNAME\t= tab in key\n# DESC2 = x\n",
         {"Upper River", "Three pools", "Wading only"}},
        {"unknown keys", "TITLE = x\nDESC3 = y\n", {"Upper River", "Three pools", "Wading only"}},
        {"value with = signs", "DESC1 = a = b\n", {"Upper River", "a = b", "Wading only"}},
        {"overlong value", "NAME = " + longText + "\n", {std::string(99, 'w'), "Three pools", "Wading only"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        // A new folder and new Texts per row keep one row's replacements from hiding a failure in
        // the next.
        TempProgramFolder folder;
        folder.write("outings/Upper_River/trans.txt", c.file);
        Texts texts;
        // True even for the empty file and for rows with unknown keys.
        EXPECT_TRUE(applyOutingTranslation("Upper_River", texts.name, texts.desc1, texts.desc2)) << c.what;
        EXPECT_EQ(texts, c.expected) << c.what;
    }
}

TEST(TranslationOuting, MissingFileChangesNothing) {
    TempProgramFolder folder;
    folder.write("outings/Upper_River/outing.def", "NAME = x\n");
    // A real target for the climbing path below: if that were followed, the name would turn into
    // "elsewhere".
    folder.write("fish/Brown_Trout/trans.txt", "NAME = elsewhere\n");
    Texts texts;
    EXPECT_FALSE(applyOutingTranslation("Upper_River", texts.name, texts.desc1, texts.desc2));
    EXPECT_FALSE(applyOutingTranslation("Nowhere", texts.name, texts.desc1, texts.desc2));
    // A folder that climbs out of outings\ is never read.
    EXPECT_FALSE(applyOutingTranslation("..\\fish\\Brown_Trout", texts.name, texts.desc1, texts.desc2));
    EXPECT_FALSE(applyOutingTranslation("..", texts.name, texts.desc1, texts.desc2));
    // The same Texts went through all four calls, so this one comparison catches a change made by
    // any of them.
    EXPECT_EQ(texts, Texts{});
}

TEST(TranslationOuting, ScrambledFileReadsLikeAPlainOne) {
    TempProgramFolder folder;
    WriteScrambled("outings/Upper_River/trans.txt", {"NAME = Oberer Fluss", "DESC2 = Nur watend"});
    Texts texts;
    // The folder was created as Upper_River; asking in lower case must still find it.
    EXPECT_TRUE(applyOutingTranslation("upper_river", texts.name, texts.desc1, texts.desc2));
    EXPECT_EQ(texts, (Texts{"Oberer Fluss", "Three pools", "Nur watend"}));
}

TEST(TranslationSpecies, ReplacesTheNameOnly) {
    TempProgramFolder folder;
    std::string name = "Brown Trout";
    EXPECT_FALSE(applySpeciesTranslation("Brown_Trout", name));
    EXPECT_EQ(name, "Brown Trout");

    folder.write("fish/Brown_Trout/trans.txt", "DESC1 = ignored\nNAME = Bachforelle\n");
    EXPECT_TRUE(applySpeciesTranslation("Brown_Trout", name));
    EXPECT_EQ(name, "Bachforelle");

    folder.write("fish/Brown_Trout/trans.txt", "DESC1 = only a description\n");
    EXPECT_TRUE(applySpeciesTranslation("Brown_Trout", name));
    // The name carries over from the previous step: a file without NAME leaves the current value
    // and doesn't bring back "Brown Trout".
    EXPECT_EQ(name, "Bachforelle");

    WriteScrambled("fish/Brown_Trout/trans.txt", {"NAME = Truite fario"});
    EXPECT_TRUE(applySpeciesTranslation("Brown_Trout", name));
    EXPECT_EQ(name, "Truite fario");
}

TEST(ScenicPictures, ReadsScenicLinesInFileOrder) {
    TempProgramFolder folder;
    // Blanks and tabs around a line are trimmed and the key matches in any case. Paths that climb
    // out or start at the root are skipped without taking a slot, while a plain subfolder is
    // accepted. The last line counts without a line break.
    folder.write("pictures/picdef.txt",
                 "SCENIC = river1.jpg\r\n"
                 "  scenic=lake.jpg  \n"
                 "\tSCENIC = tabbed.jpg\t\n"
                 "TITLE = skipped.jpg\n"
                 "SCENIC =\n"
                 "SCENIC = \n"
                 "just a comment\n"
                 "SCENIC = ..\\..\\outside.jpg\n"
                 "SCENIC = autumn\\..\\..\\outside.jpg\n"
                 "SCENIC = /etc/outside.jpg\n"
                 "SCENIC = autumn\\mist.jpg\n"
                 "SCENIC = last.jpg");
    ScenicPictures list;
    ASSERT_TRUE(loadScenicPictures(list));
    const std::vector<std::string> expected = {"river1.jpg", "lake.jpg", "tabbed.jpg", "autumn\\mist.jpg",
                                               "last.jpg"};
    ASSERT_EQ(list.count, expected.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(list.names[k], expected[k]);
}

TEST(ScenicPictures, KeepsAtMostOneHundredNames) {
    TempProgramFolder folder;
    std::string text;
    for (int k = 1; k <= 105; ++k) text += "SCENIC = p" + std::to_string(k) + ".jpg\n";
    folder.write("pictures/picdef.txt", text);
    ScenicPictures list;
    ASSERT_TRUE(loadScenicPictures(list));
    // Of 105 lines the first hundred stay, so p101 to p105 are dropped and the earlier names are
    // not pushed out.
    ASSERT_EQ(list.count, kMaxScenicPictures);
    EXPECT_EQ(list.names[0], "p1.jpg");
    EXPECT_EQ(list.names[99], "p100.jpg");
}

TEST(ScenicPictures, LongLinesKeepTheirFirst199Characters) {
    TempProgramFolder folder;
    const std::string name(240, 'n');
    // The tail of the long line holds what looks like another SCENIC line;
    // it is part of the long line and is dropped with it.
    folder.write("pictures/picdef.txt", "SCENIC = " + name + "SCENIC = hidden.jpg\nSCENIC = next.jpg\n");
    ScenicPictures list;
    ASSERT_TRUE(loadScenicPictures(list));
    ASSERT_EQ(list.count, 2u);
    // The limit covers the whole line, key included: "SCENIC = " takes 9 of the 199 characters,
    // which leaves 190 for the name.
    EXPECT_EQ(list.names[0], std::string(199 - 9, 'n'));
    EXPECT_EQ(list.names[1], "next.jpg");
}

TEST(ScenicPictures, EmptyOrMissingFileGivesAnEmptyList) {
    TempProgramFolder folder;
    // One list serves every step, so entries left from an earlier load would show up.
    ScenicPictures list;
    folder.write("pictures/picdef.txt", "SCENIC = a.jpg\nSCENIC = b.jpg\n");
    ASSERT_TRUE(loadScenicPictures(list));
    ASSERT_EQ(list.count, 2u);

    folder.write("pictures/picdef.txt", "PICTURE = a.jpg\nno equals here\n");
    EXPECT_TRUE(loadScenicPictures(list));
    EXPECT_EQ(list.count, 0u);
    // Checks that the old strings are cleared too, not just the count.
    EXPECT_TRUE(list.names[0].empty());

    folder.write("pictures/picdef.txt", "SCENIC = a.jpg\n");
    // Fills the list again, so the missing file below has something to empty. Unlike the
    // translation calls, a failed load here doesn't keep the old content.
    ASSERT_TRUE(loadScenicPictures(list));
    std::filesystem::remove(folder.file("pictures/picdef.txt"));
    EXPECT_FALSE(loadScenicPictures(list));
    EXPECT_EQ(list.count, 0u);
}
