#pragma once
// The player's options: one record for the program, read at start-up from
// "settings.txt" and at sign-in from the player's profile ("<name>.set"), and
// written back whenever an option changes. A profile read is mirrored into
// "settings.txt" so the next start begins with the last player's options.
//
// Reading a file also rebuilds what depends on the options (catalogues,
// display mode, projection, fly box). Those belong to other modules, which
// fill in SettingsHooks; a hook left null means there is nothing to do yet.
#include <string>
#include <string_view>

// The horizon row of the projection for a 1024-pixel-wide screen.
inline constexpr int kHorizonDesignRow = 22;

struct Settings {
    std::string playerName;  // the signed-in player; first line of the file, never read back
    int screenWidth = 1024;
    int screenHeight = 768;
    int preserveResolution = 0;
    int fullscreen = 1;
    int colourDepth = 16;  // 8 or 16
    int skill = 0;         // 0 beginner, 1 experienced, 2 expert
    int newUser = 1;
    int castAid = 1;
    double speed = 0.6;
    int joystick = 0;
    int forceFeedback = 0;
    int music = 1;
    int lineVisibility = 1;  // 1, 2 or 4 in use
    int challenges = 0;
    int advice = 0;
    int hasFished = 0;
    int screenSaverSeconds = 0;  // written, never read
    int flyFilter = 0;           // 0 all flies, 1 stock flies only, 2 tied flies only
    int subtitles = 1;           // the guide's words written on screen as well as spoken
    int flyMark = -1;            // the mark where the fly lies: 1 on, 0 off, -1 as the skill has it

    // Tackle reset by every read: no fly tied on, hook size 10.
    int tiedFlySlot = -1;
    int hookSize = 10;

    // Derived: the skill factor (0, 5, 10) is set when the settings are
    // written; the horizon row when they are read.
    int skillFactor = 0;
    int horizonRow = 240;
};

struct SettingsHooks {
    // Outings, food, fish species and tied flies.
    void (*rebuildCatalogues)() = nullptr;
    // A profile changed full screen or the width.
    void (*resetDisplayMode)() = nullptr;
    void (*applyHorizonRow)(int row) = nullptr;
    // Refills the fly box with the filter and chooses its first fly.
    void (*rebuildFlyBox)(int flyFilter) = nullptr;
};

inline constexpr std::string_view kSettingsFileName = "settings.txt";

// Whether the fishing screen marks where the fly lies: as the player chose,
// or, until they choose, at every skill below Expert.
bool FlyMarkShown(const Settings& settings);

Settings& GameSettings();
void SetSettingsHooks(const SettingsHooks& hooks);
const SettingsHooks& CurrentSettingsHooks();
// Defaults, no hooks (tests).
void ResetSettingsState();

// Loads the settings from "settings.txt" or a profile file; a missing or
// unreadable file leaves the defaults. Always 1.
int ReadSettings(std::string_view path);
// With 1 writes "settings.txt"; with 0 the signed-in player's profile and
// then "settings.txt" too. 0 when the (first) file could not be written, and
// the old file is then untouched.
int WriteSettings(int toSettingsFile);
// The profile file of a player: the name made safe for a file name, ".set".
std::string ProfileFileName(std::string_view playerName);
