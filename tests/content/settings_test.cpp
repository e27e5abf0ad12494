/*
 * Checks how the settings record travels between memory, settings.txt and a player's .set profile.
 * Each test runs in a temporary program folder, changes the one shared record behind
 * GameSettings(), calls ReadSettings or WriteSettings, and compares the record with the text on
 * disk. Calls the reader makes into the game land in recording hook functions that append to a
 * global log, whose order is then compared. Record and log outlive a test, so SetUp resets both,
 * and the helper that reads a given text resets the record again. WriteSettings(1) writes
 * settings.txt alone, while WriteSettings(0) writes the profile and mirrors it there.
 */
#include "content/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/def_file.h"
#include "platform/files.h"
#include "platform/random.h"
#include "support/temp_folder.h"

namespace {

// The calls the settings reader makes into the rest of the game, in order.
struct HookLog {
    // One entry per hook call, with the argument after a space where the hook has one. A single
    // vector comparison then checks which hooks ran, in what order and with what value.
    std::vector<std::string> calls;
    // Stays false if the horizon hook does not run, so a true value proves both that it ran and
    // that the file was already there.
    bool settingsFileExistedAtHorizon = false;
} gLog;

void OnRebuildCatalogues() {
    gLog.calls.push_back("catalogues");
}
void OnResetDisplay() {
    gLog.calls.push_back("display");
}
void OnApplyHorizon(int row) {
    gLog.calls.push_back("horizon " + std::to_string(row));
    // Sampled inside the call because the order matters: looking after the read has finished could
    // not tell whether the file was written before or after the horizon was set.
    gLog.settingsFileExistedAtHorizon = FileExists("settings.txt");
}
void OnRebuildFlyBox(int filter) {
    gLog.calls.push_back("flybox " + std::to_string(filter));
}

// Eighteen lines, the name first. HAS FISHED and FLY MARK are absent because the writer leaves
// them out while they are unset; the round-trip test sets both and gets twenty lines.
const std::string kDefaultText =
    "Pat Smith\n"
    "RESOLUTION=1024x768\n"
    "PRESERVE RESOLUTION=no\n"
    "SKILL=BEGINNER\n"
    "FULLSCREEN=YES\n"
    "NEWUSER=YES\n"
    "CASTAID=YES\n"
    "COLOR=16bit\n"
    "SPEED=0.600000\n"
    "JOYSTICK=OFF\n"
    "FORCE FEEDBACK=OFF\n"
    "MUSIC=ON\n"
    "LINE VISIBILITY=1\n"
    "CHALLENGES=OFF\n"
    "ADVICE=OFF\n"
    "SCREEN SAVER SECONDS=0\n"
    "FLYFILTER=ALL\n"
    "SUBTITLES=ON\n";

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSettingsState();
        // Cleared after the settings reset, so nothing logged up to here counts towards the test.
        gLog = HookLog();
    }
    void TearDown() override { ResetSettingsState(); }
    // Only the tests that look at the log call this. The others read and write without installing
    // hooks, so the settings code has to cope with their absence.
    void InstallHooks() {
        SettingsHooks hooks;
        hooks.rebuildCatalogues = OnRebuildCatalogues;
        hooks.resetDisplayMode = OnResetDisplay;
        hooks.applyHorizonRow = OnApplyHorizon;
        hooks.rebuildFlyBox = OnRebuildFlyBox;
        SetSettingsHooks(hooks);
    }
    // Reads a settings.txt with the given text into fresh settings.
    const Settings& ReadText(const std::string& text) {
        dir.write("settings.txt", text);
        ResetSettingsState();
        // EXPECT rather than ASSERT, because the fatal gtest macros can only be used in functions
        // returning void.
        EXPECT_EQ(ReadSettings("settings.txt"), 1);
        // The result refers to the shared record, not to a copy. Check it before the next
        // ReadText, which overwrites the same object.
        return GameSettings();
    }
    TempProgramFolder dir;
};

}  // namespace

TEST_F(SettingsTest, DefaultsAreWrittenByteForByte) {
    GameSettings().playerName = "Pat Smith";
    ASSERT_EQ(WriteSettings(1), 1);
    EXPECT_EQ(dir.read("settings.txt"), kDefaultText);
}

TEST_F(SettingsTest, RoundTripOfEveryOption) {
    // Every value set below differs from its default, so an option lost in writing or reading
    // shows up as a wrong value instead of passing by luck.
    Settings& s = GameSettings();
    s.playerName = "Pat";
    s.screenWidth = 800;
    s.screenHeight = 600;
    s.preserveResolution = 1;
    s.fullscreen = 0;
    s.colourDepth = 8;
    s.skill = 2;
    s.newUser = 0;
    s.castAid = 0;
    s.speed = 0.85;
    s.joystick = 1;
    s.forceFeedback = 1;
    s.music = 0;
    s.lineVisibility = 4;
    s.challenges = 1;
    s.advice = 1;
    s.hasFished = 1;
    s.screenSaverSeconds = 30;
    s.flyFilter = 2;
    s.subtitles = 0;
    s.flyMark = 1;
    ASSERT_EQ(WriteSettings(1), 1);
    EXPECT_EQ(dir.read("settings.txt"),
              "Pat\nRESOLUTION=800x600\nPRESERVE RESOLUTION=yes\nSKILL=EXPERT\nFULLSCREEN=NO\nNEWUSER=NO\n"
              "CASTAID=NO\nCOLOR=8bit\nSPEED=0.850000\nJOYSTICK=ON\nFORCE FEEDBACK=ON\nMUSIC=OFF\n"
              "LINE VISIBILITY=4\nCHALLENGES=ON\nADVICE=ON\nHAS FISHED=TRUE\nSCREEN SAVER SECONDS=30\n"
              "FLYFILTER=CUSTOM\nSUBTITLES=OFF\nFLY MARK=ON\n");
    // The writer derives this from the skill: Expert (2) gives 10.
    EXPECT_EQ(s.skillFactor, 10);

    Settings written = s;
    // Clears the values set above, so the ones compared below must have come through the file.
    ResetSettingsState();
    GameSettings().playerName = "Pat";
    ReadSettings("settings.txt");
    const Settings& r = GameSettings();
    EXPECT_EQ(r.screenWidth, 800);
    EXPECT_EQ(r.screenHeight, 600);
    EXPECT_EQ(r.preserveResolution, 1);
    EXPECT_EQ(r.fullscreen, 0);
    EXPECT_EQ(r.colourDepth, 8);
    EXPECT_EQ(r.skill, 2);
    EXPECT_EQ(r.newUser, 0);
    EXPECT_EQ(r.castAid, 0);
    EXPECT_DOUBLE_EQ(r.speed, 0.85);
    EXPECT_EQ(r.joystick, 1);
    EXPECT_EQ(r.forceFeedback, 1);
    EXPECT_EQ(r.music, 0);
    EXPECT_EQ(r.lineVisibility, 4);
    EXPECT_EQ(r.challenges, 1);
    EXPECT_EQ(r.advice, 1);
    EXPECT_EQ(r.hasFished, 1);
    EXPECT_EQ(r.flyFilter, 2);
    EXPECT_EQ(r.subtitles, 0);
    EXPECT_EQ(r.flyMark, 1);
    // The screen-saver seconds are written but never read back.
    EXPECT_EQ(r.screenSaverSeconds, 0);
    // Integer division drops the fraction: with the design row of 22 seen in the hook tests, 22 *
    // 800 / 1024 = 17.19 becomes 17.
    EXPECT_EQ(r.horizonRow, kHorizonDesignRow * 800 / 1024);
}

TEST_F(SettingsTest, ReadingLinesTable) {
    struct Case {
        std::string text;
        // A pointer to member lets one table check different int options; speed is a double and
        // therefore has its own table below.
        int Settings::*field;
        int expected;
    } cases[] = {
        {"jOyStIcK=On\n", &Settings::joystick, 1},
        {"joystick=ON\n", &Settings::joystick, 1},
        {"JOYSTICK=ON\r\n", &Settings::joystick, 1},
        {"JOYSTICK=ON \n", &Settings::joystick, 0},   // trimming keeps spaces
        {"JOYSTICK = ON\n", &Settings::joystick, 0},  // only the exact line counts
        {"\tFULLSCREEN=no\r\n", &Settings::fullscreen, 0},
        {"HAS FISHED=FALSE\n", &Settings::hasFished, 1},
        {"has fished\n", &Settings::hasFished, 1},
        {"HAS FISHE\n", &Settings::hasFished, 0},
        {"LINE VISIBILITY=\n", &Settings::lineVisibility, 1},
        {"LINE VISIBILITY=2\n", &Settings::lineVisibility, 2},
        {"line visibility=4x\n", &Settings::lineVisibility, 4},
        {"LINE VISIBILITY=abc\n", &Settings::lineVisibility, 0},
        {"SCREEN SAVER SECONDS=30\n", &Settings::screenSaverSeconds, 0},
        {"RESOLUTION=800X600\n", &Settings::screenWidth, 800},
        {"resolution=320x240\n", &Settings::screenHeight, 240},
        {"RESOLUTION=1280x1024\n", &Settings::screenWidth, 1024},
        {"color=8BIT\n", &Settings::colourDepth, 8},
        {"SKILL=experienced\n", &Settings::skill, 1},
        {"FLYFILTER=orig\n", &Settings::flyFilter, 1},
        {"MUSIC=OFF\nMUSIC=ON\n", &Settings::music, 1},  // the last line wins
        {"CHALLENGES=ON", &Settings::challenges, 1},     // no final line break
        {"ADVICE=ONMUSIC=OFF\n", &Settings::advice, 0},
        {"subtitles=off\n", &Settings::subtitles, 0},
        {"SUBTITLES=NO\n", &Settings::subtitles, 1},  // only ON and OFF
        {"FLY MARK=off\n", &Settings::flyMark, 0},
        {"FLYFILTER=ALL\n", &Settings::flyMark, -1},  // unset: the skill decides
    };
    // Each row is read into fresh settings, so an expected value equal to the default means the
    // line was ignored. LINE VISIBILITY= keeps the default 1, while LINE VISIBILITY=abc is taken
    // as a number and gives 0.
    for (const auto& c : cases) EXPECT_EQ(ReadText(c.text).*c.field, c.expected) << c.text;

    // An empty speed gives 0.0, unlike an empty LINE VISIBILITY. A space before the equals sign
    // hides the key, so the default 0.6 stays. 1.5 is cut to 1.05, but -0.5 passes through
    // unchanged.
    struct SpeedCase {
        std::string text;
        double expected;
    } speeds[] = {
        {"SPEED=0.75\n", 0.75}, {"speed=1.5x\n", 1.05}, {"SPEED=abc\n", 0.0},
        {"SPEED=\n", 0.0},      {"SPEED =0.9\n", 0.6},  {"SPEED=-0.5\n", -0.5},
    };
    for (const auto& c : speeds) EXPECT_DOUBLE_EQ(ReadText(c.text).speed, c.expected) << c.text;
}

TEST_F(SettingsTest, OldFileWithCrLfAndMixedCase) {
    std::string text;
    // The fixture is loaded as raw text and then written into the temporary folder by ReadText, so
    // the settings code works on a copy. ASSERT stops the test if the fixture is missing, since
    // empty text would only produce misleading failures below.
    ASSERT_TRUE(ReadWholeFile(std::string(BROOKVANE_FIXTURES) + "/settings/crlf_mixed_case.txt", text));
    const Settings& s = ReadText(text);
    EXPECT_EQ(s.screenWidth, 800);
    EXPECT_EQ(s.fullscreen, 0);
    EXPECT_EQ(s.skill, 1);
    EXPECT_DOUBLE_EQ(s.speed, 0.5);
    EXPECT_EQ(s.joystick, 1);
    EXPECT_EQ(s.lineVisibility, 2);
    EXPECT_EQ(s.hasFished, 1);
    EXPECT_EQ(s.flyFilter, 1);
}

// The fly marker follows the skill until the player sets it: on below
// Expert, off at Expert; a setting of either kind wins over the skill.
TEST_F(SettingsTest, FlyMarkFollowsTheSkillUntilChosen) {
    struct Case {
        // -1 means the player has not chosen; 0 and 1 are a chosen off and on.
        int flyMark;
        int skill;
        bool shown;
    } cases[] = {
        {-1, 0, true}, {-1, 1, true}, {-1, 2, false}, {0, 0, false}, {1, 2, true},
    };
    for (const Case& c : cases) {
        // A local record is enough, as FlyMarkShown takes the settings as its argument.
        Settings s;
        s.flyMark = c.flyMark;
        s.skill = c.skill;
        EXPECT_EQ(FlyMarkShown(s), c.shown) << c.flyMark << " at skill " << c.skill;
    }
}

TEST_F(SettingsTest, ResolutionWrittenBackAndHorizonRow) {
    struct Case {
        std::string line;
        int width, height;
        // The line expected after writing back. It differs from the one read just for 320x240,
        // which is accepted in memory but saved as 640x480.
        std::string written;
    } cases[] = {
        {"RESOLUTION=320x240", 320, 240, "RESOLUTION=640x480"},
        {"RESOLUTION=640x480", 640, 480, "RESOLUTION=640x480"},
        {"RESOLUTION=800x600", 800, 600, "RESOLUTION=800x600"},
        {"RESOLUTION=1024x768", 1024, 768, "RESOLUTION=1024x768"},
    };
    for (const auto& c : cases) {
        const Settings& s = ReadText(c.line + "\n");
        EXPECT_EQ(s.screenWidth, c.width);
        EXPECT_EQ(s.screenHeight, c.height);
        EXPECT_EQ(s.horizonRow, kHorizonDesignRow * c.width / 1024);
        ASSERT_EQ(WriteSettings(1), 1);
        // The line breaks on both sides make this a match of a whole line. The leading one can be
        // relied on because the name line always comes first, even when the name is empty.
        EXPECT_NE(dir.read("settings.txt").find("\n" + c.written + "\n"), std::string::npos) << c.line;
    }
}

TEST_F(SettingsTest, ReadResetsToDefaultsFirst) {
    // A reference to the live record, so the checks below see what ReadSettings did to these
    // values.
    Settings& s = GameSettings();
    s.playerName = "Kim";
    s.joystick = 1;
    s.music = 0;
    s.speed = 2.0;
    s.tiedFlySlot = 3;
    s.hookSize = 16;
    s.skillFactor = 5;
    // A missing file still resets the options, so the odd values set above must be gone
    // afterwards.
    ReadSettings("settings.txt");  // there is none
    EXPECT_EQ(s.joystick, 0);
    EXPECT_EQ(s.music, 1);
    EXPECT_DOUBLE_EQ(s.speed, 0.6);
    EXPECT_EQ(s.tiedFlySlot, -1);
    EXPECT_EQ(s.hookSize, 10);
    // The name is the signed-in player's, not an option of the file.
    EXPECT_EQ(s.playerName, "Kim");
    // The skill factor also survives a read: it is the writer that sets it.
    EXPECT_EQ(s.skillFactor, 5);
}

TEST_F(SettingsTest, SkillFactorIsSetByTheWriter) {
    struct Case {
        int skill, factor;
        // Whether a SKILL line is expected. Skill 3 has no name in the file, so the line is left
        // out and the factor keeps the 7 planted before the write.
        bool skillLine;
    } cases[] = {{0, 0, true}, {1, 5, true}, {2, 10, true}, {3, 7, false}};
    for (const auto& c : cases) {
        GameSettings().skill = c.skill;
        GameSettings().skillFactor = 7;
        ASSERT_EQ(WriteSettings(1), 1);
        EXPECT_EQ(GameSettings().skillFactor, c.factor) << c.skill;
        EXPECT_EQ(dir.read("settings.txt").find("SKILL=") != std::string::npos, c.skillLine) << c.skill;
    }
}

TEST_F(SettingsTest, HooksOnStartUpRead) {
    InstallHooks();
    ReadSettings("settings.txt");  // missing: defaults
    // Reading settings.txt itself calls neither the display hook nor the fly box hook; a profile
    // read does. The row is 22 at the default width of 1024.
    EXPECT_EQ(gLog.calls, (std::vector<std::string>{"catalogues", "horizon 22"}));
    // Reading settings.txt never writes it.
    EXPECT_FALSE(dir.exists("settings.txt"));

    gLog = HookLog();
    dir.write("settings.txt", "RESOLUTION=640x480\nFULLSCREEN=NO\n");
    ReadSettings("Settings.TXT");  // the same file in another spelling
    // The other spelling still counts as settings.txt: despite the new width and FULLSCREEN=NO
    // there is no display call. The row is 22 * 640 / 1024 = 13.75, cut to 13.
    EXPECT_EQ(gLog.calls, (std::vector<std::string>{"catalogues", "horizon 13"}));
}

TEST_F(SettingsTest, HooksOnProfileRead) {
    struct Case {
        std::string profile;
        std::vector<std::string> calls;
    } cases[] = {
        {"FLYFILTER=CUSTOM\n", {"catalogues", "horizon 22", "flybox 2"}},
        {"RESOLUTION=800x600\n", {"catalogues", "display", "horizon 17", "flybox 0"}},
        {"FULLSCREEN=NO\n", {"catalogues", "display", "horizon 22", "flybox 0"}},
        // Only full screen and the width count; a new height alone needs no reset.
        {"RESOLUTION=1024x768\nCOLOR=8bit\n", {"catalogues", "horizon 22", "flybox 0"}},
    };
    for (const auto& c : cases) {
        ResetSettingsState();
        InstallHooks();
        gLog = HookLog();
        // Removes the mirror left by the previous round; otherwise the check that the file existed
        // at the horizon call would pass without a new one being written.
        RemoveFile("settings.txt");
        GameSettings().playerName = "Pat Smith";
        dir.write("PatSmith.set", "Pat Smith\n" + c.profile);
        // The expected order is catalogues, then display if full screen or width changed, then
        // horizon, then fly box with the filter number (ALL 0, CUSTOM 2).
        EXPECT_EQ(ReadSettings("PatSmith.set"), 1);
        EXPECT_EQ(gLog.calls, c.calls) << c.profile;
        // The profile was mirrored into settings.txt before the projection was set.
        EXPECT_TRUE(gLog.settingsFileExistedAtHorizon) << c.profile;
        DefFile file;
        ASSERT_TRUE(file.openRead("settings.txt"));
        std::string first;
        file.readLine(first, true);
        EXPECT_EQ(first, "Pat Smith");
    }
}

TEST_F(SettingsTest, ProfileWriteMirrorsIntoSettingsFile) {
    GameSettings().playerName = "Pat Smith";
    GameSettings().music = 0;
    ASSERT_EQ(WriteSettings(0), 1);
    EXPECT_TRUE(dir.exists("PatSmith.set"));
    // The space is dropped from the file name but kept in the name line inside the file.
    EXPECT_FALSE(dir.exists("Pat Smith.set"));
    const std::string profile = dir.read("PatSmith.set");
    EXPECT_EQ(profile.substr(0, 10), "Pat Smith\n");
    EXPECT_NE(profile.find("MUSIC=OFF\n"), std::string::npos);
    EXPECT_EQ(dir.read("settings.txt"), profile);
    EXPECT_EQ(ProfileFileName("Pat Smith"), "PatSmith.set");

    // A plain write of settings.txt leaves the profile alone.
    GameSettings().music = 1;
    ASSERT_EQ(WriteSettings(1), 1);
    EXPECT_EQ(dir.read("PatSmith.set"), profile);
    // Music was switched back on in between, so settings.txt must now differ while the profile
    // keeps MUSIC=OFF.
    EXPECT_NE(dir.read("settings.txt"), profile);
}

TEST_F(SettingsTest, UnsafePlayerNamesStayInsideTheProgramFolder) {
    // The program folder sits one level down so anything escaping it shows.
    const std::string inner = dir.file("game");
    std::filesystem::create_directories(inner);
    // From here the settings code works in the inner folder, while dir still reads relative to the
    // outer one; hence the game/ prefix below.
    SetProgramFolder(inner);
    const std::string names[] = {"../../etc/x",     "a/b",         "..", "a\\..\\b", "evil\nJOYSTICK=ON",
                                 "\x01\x02\x1b[2J", "/etc/passwd", "",   "@Home",    "%42"};
    for (const auto& name : names) {
        ResetSettingsState();
        GameSettings().playerName = name;
        ASSERT_EQ(WriteSettings(0), 1);
        // The default options give exactly eighteen lines, so a line break surviving from a name
        // such as the one carrying JOYSTICK=ON would make nineteen.
        const std::string text = dir.read("game/settings.txt");
        // Eighteen lines: the name is one line of printable characters.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18) << name;
        for (char c : text.substr(0, text.find('\n'))) EXPECT_TRUE(c >= 32 && c <= 126) << name;
        // A name starting with a scramble marker must not turn the file into
        // a scrambled one, and no key hidden in a name is picked up.
        EXPECT_FALSE(isScrambledFile("settings.txt")) << name;
        // Changed in memory only, after the write, so the 1 expected below must come from the
        // read.
        GameSettings().music = 0;
        ReadSettings("settings.txt");
        EXPECT_EQ(GameSettings().joystick, 0) << name;
        EXPECT_EQ(GameSettings().music, 1) << name;
    }
    std::set<std::string> outside, inside;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        (e.path().parent_path() == inner ? inside : outside).insert(e.path().filename().string());
    EXPECT_EQ(outside, std::set<std::string>{"game"});
    for (const auto& f : inside) EXPECT_TRUE(f == "settings.txt" || f.ends_with(".set")) << f;
    // Dots and slashes are dropped from the name rather than replaced, so ../../etc/x becomes
    // etcx.
    EXPECT_TRUE(inside.count("etcx.set")) << "../../etc/x";
}

TEST_F(SettingsTest, FailedWriteKeepsThePreviousFile) {
    GameSettings().playerName = "Pat";
    ASSERT_EQ(WriteSettings(0), 1);
    const std::string before = dir.read("settings.txt");
    GameSettings().music = 0;
    GameSettings().skill = 1;
    // Between the two switches only EXPECT is used: a failing ASSERT would leave the test with
    // write failures still turned on for the tests after it.
    SetWriteFailureForTests(true);
    EXPECT_EQ(WriteSettings(1), 0);
    EXPECT_EQ(WriteSettings(0), 0);
    SetWriteFailureForTests(false);
    EXPECT_EQ(dir.read("settings.txt"), before);
    EXPECT_EQ(dir.read("Pat.set"), before);
    // The first write stored 0 for skill 0. The skill is now 1, which would give 5, so the 0 shows
    // that a failed write leaves the factor alone.
    EXPECT_EQ(GameSettings().skillFactor, 0);  // nothing else happened
}

TEST_F(SettingsTest, BadInputGivesDefaultsAndNoCrash) {
    // Unknown keys, an overlong line hiding a key past the line limit, a line
    // without any break that runs several settings together.
    const std::string overlong = std::string(kMaxDefLineLength, 'x') + "JOYSTICK=ON";
    // The last line matches neither MUSIC=OFF nor ADVICE=ON exactly, so both options keep their
    // defaults.
    const Settings& a = ReadText("WATER=1\nUNKNOWN KEY=yes\n" + overlong + "\nMUSIC=OFFADVICE=ON");
    EXPECT_EQ(a.joystick, 0);
    EXPECT_EQ(a.music, 1);
    EXPECT_EQ(a.advice, 0);
    EXPECT_EQ(a.screenWidth, 1024);

    // Binary garbage: whatever it holds, the record keeps values the file can give.
    Lcg g;
    // A fixed seed makes the same 50 blocks of garbage on each run, so a failure can be repeated.
    g.seed(12345);
    for (int round = 0; round < 50; ++round) {
        std::string bytes;
        for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(g.next() & 0xFF);
        const Settings& s = ReadText(bytes);
        // Width and colour depth are limited to what a known line can set, even if garbage happens
        // to form one.
        EXPECT_TRUE(s.screenWidth == 1024 || s.screenWidth == 800 || s.screenWidth == 640 ||
                    s.screenWidth == 320);
        EXPECT_TRUE(s.colourDepth == 8 || s.colourDepth == 16);
    }
    // A broken scramble header: the lines decode to garbage, defaults stay.
    const Settings& b = ReadText("%99999999999999\nJOYSTICK=ON\nMUSIC=OFF\n");
    EXPECT_EQ(b.joystick, 0);
    EXPECT_EQ(b.music, 1);
}

TEST_F(SettingsTest, ScrambledSettingsFileIsRead) {
    DefFile file;
    ASSERT_TRUE(file.openWrite("settings.txt", true));
    // Several lines go out in one call; the reader must still split them after unscrambling.
    file.writeLine("Pat\nRESOLUTION=800x600\nJOYSTICK=ON\nSPEED=0.9\n");
    ASSERT_TRUE(file.close());
    ASSERT_TRUE(isScrambledFile("settings.txt"));
    ResetSettingsState();
    ReadSettings("settings.txt");
    EXPECT_EQ(GameSettings().screenWidth, 800);
    EXPECT_EQ(GameSettings().joystick, 1);
    EXPECT_DOUBLE_EQ(GameSettings().speed, 0.9);
    // Written back plain.
    ASSERT_EQ(WriteSettings(1), 1);
    // Scrambling is not carried over from the file that was read: a normal write replaces it with
    // plain text.
    EXPECT_FALSE(isScrambledFile("settings.txt"));
}
