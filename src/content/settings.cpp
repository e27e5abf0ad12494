/*
 * Keeps the program's single options record and converts it to and from lines of text. A read
 * first puts the options back to their defaults, then applies the file line by line, so an option
 * the file leaves out ends at its default and not at the previous player's value. After that it
 * recomputes the horizon row and calls the hooks whose modules depend on the options. A write
 * builds the whole text from the record and, once the file is closed, derives the skill factor.
 * Reading a profile ends in a write of the shared settings file, and writing a profile does the
 * same.
 */
#include "content/settings.h"

#include <cstdio>

#include "content/def_file.h"
#include "platform/files.h"

namespace {

struct SettingsState {
    Settings settings;
    SettingsHooks hooks;
} gSettings;

// Lines that set one field to one value when the whole line matches.
struct LiteralLine {
    std::string_view text;
    // A pointer to member, so one table can set different fields; it fits only the int fields,
    // which is why the speed, a double, is parsed separately.
    int Settings::*field;
    int value;
};

constexpr LiteralLine kLiteralLines[] = {
    {"PRESERVE RESOLUTION=no", &Settings::preserveResolution, 0},
    {"PRESERVE RESOLUTION=yes", &Settings::preserveResolution, 1},
    {"SKILL=BEGINNER", &Settings::skill, 0},
    {"SKILL=EXPERIENCED", &Settings::skill, 1},
    {"SKILL=EXPERT", &Settings::skill, 2},
    {"FULLSCREEN=YES", &Settings::fullscreen, 1},
    {"FULLSCREEN=NO", &Settings::fullscreen, 0},
    {"CASTAID=YES", &Settings::castAid, 1},
    {"CASTAID=NO", &Settings::castAid, 0},
    {"NEWUSER=YES", &Settings::newUser, 1},
    {"NEWUSER=NO", &Settings::newUser, 0},
    {"COLOR=16bit", &Settings::colourDepth, 16},
    {"COLOR=8bit", &Settings::colourDepth, 8},
    {"JOYSTICK=on", &Settings::joystick, 1},
    {"JOYSTICK=off", &Settings::joystick, 0},
    {"FORCE FEEDBACK=on", &Settings::forceFeedback, 1},
    {"FORCE FEEDBACK=off", &Settings::forceFeedback, 0},
    {"MUSIC=on", &Settings::music, 1},
    {"MUSIC=off", &Settings::music, 0},
    {"CHALLENGES=on", &Settings::challenges, 1},
    {"CHALLENGES=off", &Settings::challenges, 0},
    {"ADVICE=on", &Settings::advice, 1},
    {"ADVICE=off", &Settings::advice, 0},
    {"FLYFILTER=ALL", &Settings::flyFilter, 0},
    {"FLYFILTER=ORIG", &Settings::flyFilter, 1},
    {"FLYFILTER=CUSTOM", &Settings::flyFilter, 2},
    {"SUBTITLES=ON", &Settings::subtitles, 1},
    {"SUBTITLES=OFF", &Settings::subtitles, 0},
    {"FLY MARK=ON", &Settings::flyMark, 1},
    {"FLY MARK=OFF", &Settings::flyMark, 0},
};

struct ResolutionLine {
    std::string_view text;
    int width;
    int height;
};

constexpr ResolutionLine kResolutionLines[] = {
    {"RESOLUTION=320x240", 320, 240},
    {"RESOLUTION=640x480", 640, 480},
    {"RESOLUTION=800x600", 800, 600},
    {"RESOLUTION=1024x768", 1024, 768},
};

constexpr std::string_view kSpeedPrefix = "SPEED=";
constexpr std::string_view kLineVisibilityPrefix = "LINE VISIBILITY=";
constexpr std::string_view kHasFishedPrefix = "HAS FISHED";

// Every option back to its default; the player's name and the skill factor
// are not options of the file and stay.
void SetDefaults(Settings& s) {
    // A fresh record supplies the initial values given in the struct. A new option has to be
    // copied below as well, or the last player's value would survive the next read.
    const Settings defaults;
    s.screenWidth = defaults.screenWidth;
    s.screenHeight = defaults.screenHeight;
    s.preserveResolution = defaults.preserveResolution;
    s.fullscreen = defaults.fullscreen;
    s.colourDepth = defaults.colourDepth;
    s.skill = defaults.skill;
    s.newUser = defaults.newUser;
    s.castAid = defaults.castAid;
    s.speed = defaults.speed;
    s.joystick = defaults.joystick;
    s.forceFeedback = defaults.forceFeedback;
    s.music = defaults.music;
    s.lineVisibility = defaults.lineVisibility;
    s.challenges = defaults.challenges;
    s.advice = defaults.advice;
    s.hasFished = defaults.hasFished;
    s.screenSaverSeconds = defaults.screenSaverSeconds;
    s.flyFilter = defaults.flyFilter;
    s.subtitles = defaults.subtitles;
    s.flyMark = defaults.flyMark;
    s.tiedFlySlot = defaults.tiedFlySlot;
    s.hookSize = defaults.hookSize;
}

void UpperCaseAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// One line, already trimmed and upper-cased.
void ApplyLine(Settings& s, std::string_view line) {
    // Resolutions have their own table because one line sets two fields. A line that matches
    // nothing in this function, such as the screen saver one, is ignored, and when an option is
    // repeated the last line wins.
    for (const ResolutionLine& r : kResolutionLines) {
        if (equalNoCase(line, r.text)) {
            s.screenWidth = r.width;
            s.screenHeight = r.height;
            return;
        }
    }
    for (const LiteralLine& l : kLiteralLines) {
        if (equalNoCase(line, l.text)) {
            s.*l.field = l.value;
            return;
        }
    }
    // This prefix test is case-sensitive, unlike the table matches above, so it relies on the
    // caller having upper-cased the line.
    if (StartsWith(line, kSpeedPrefix)) {
        s.speed = parseDecimal(line.substr(kSpeedPrefix.size()));
    } else if (StartsWith(line, kLineVisibilityPrefix) && line.size() > kLineVisibilityPrefix.size()) {
        s.lineVisibility = parseInteger(line.substr(kLineVisibilityPrefix.size()));
    } else if (StartsWith(line, kHasFishedPrefix)) {
        // Only the first ten characters count: "HAS FISHED=FALSE" sets it too.
        s.hasFished = 1;
    }
}

// Formats into a fixed buffer first. snprintf returns the full length even when the text was cut,
// so a longer result is formatted again into a string of exactly that length plus one for the
// terminator, which is then dropped.
std::string Printed(const char* format, double value) {
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, value);
    out.resize(static_cast<size_t>(n));
    return out;
}

// The player's name as the first line: only its printable characters, so a
// name with a line break or control characters cannot add lines to the file,
// and never a leading "%" or "@", which would make the file read as scrambled.
std::string NameLine(std::string_view name) {
    std::string line;
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 32 && u <= 126) line += c;
    }
    // Runs after the filter, so a control character in front of a "%" cannot shield it: "%@Al%"
    // becomes "Al%". A name of nothing but these characters finds no position, the erase takes
    // everything, and the first line is empty.
    line.erase(0, line.find_first_not_of("%@"));
    line += '\n';
    return line;
}

std::string SettingsText(const Settings& s) {
    auto onOff = [](int v) { return v ? "ON\n" : "OFF\n"; };
    auto yesNo = [](int v) { return v ? "YES\n" : "NO\n"; };
    std::string text = NameLine(s.playerName);
    text += s.screenWidth == 1024  ? "RESOLUTION=1024x768\n"
            : s.screenWidth == 800 ? "RESOLUTION=800x600\n"
                                   : "RESOLUTION=640x480\n";
    text += s.preserveResolution ? "PRESERVE RESOLUTION=yes\n" : "PRESERVE RESOLUTION=no\n";
    // A skill outside 0 to 2 writes no line, so the next read gives the default; the colour depth
    // below works the same way.
    if (s.skill == 0) text += "SKILL=BEGINNER\n";
    if (s.skill == 1) text += "SKILL=EXPERIENCED\n";
    if (s.skill == 2) text += "SKILL=EXPERT\n";
    text += std::string("FULLSCREEN=") + yesNo(s.fullscreen);
    text += std::string("NEWUSER=") + yesNo(s.newUser);
    text += std::string("CASTAID=") + yesNo(s.castAid);
    if (s.colourDepth == 8) text += "COLOR=8bit\n";
    if (s.colourDepth == 16) text += "COLOR=16bit\n";
    text += Printed("SPEED=%f\n", s.speed);
    text += std::string("JOYSTICK=") + onOff(s.joystick);
    text += std::string("FORCE FEEDBACK=") + onOff(s.forceFeedback);
    text += std::string("MUSIC=") + onOff(s.music);
    text += "LINE VISIBILITY=" + std::to_string(s.lineVisibility) + "\n";
    text += std::string("CHALLENGES=") + onOff(s.challenges);
    text += std::string("ADVICE=") + onOff(s.advice);
    // Written only when set, because the reader takes any line with this prefix as true, whatever
    // follows it.
    if (s.hasFished) text += "HAS FISHED=TRUE\n";
    text += "SCREEN SAVER SECONDS=" + std::to_string(s.screenSaverSeconds) + "\n";
    text += s.flyFilter == 1   ? "FLYFILTER=ORIG\n"
            : s.flyFilter == 2 ? "FLYFILTER=CUSTOM\n"
                               : "FLYFILTER=ALL\n";
    text += std::string("SUBTITLES=") + onOff(s.subtitles);
    // While the player has not chosen, the line is left out, so the next read restores -1 and the
    // mark keeps following the skill.
    if (s.flyMark >= 0) text += std::string("FLY MARK=") + onOff(s.flyMark);
    return text;
}

}  // namespace

bool FlyMarkShown(const Settings& settings) {
    return settings.flyMark >= 0 ? settings.flyMark != 0 : settings.skill < 2;
}

// The caller gets the live record: a change counts in memory at once but reaches a file only
// through WriteSettings.
Settings& GameSettings() {
    return gSettings.settings;
}
const SettingsHooks& CurrentSettingsHooks() {
    return gSettings.hooks;
}

void SetSettingsHooks(const SettingsHooks& hooks) {
    gSettings.hooks = hooks;
}
// Assigns over the same object, so references handed out earlier stay valid and see the defaults.
void ResetSettingsState() {
    gSettings = SettingsState();
}

std::string ProfileFileName(std::string_view playerName) {
    return PlayerFileName(playerName) + ".set";
}

int ReadSettings(std::string_view path) {
    Settings& s = gSettings.settings;
    const SettingsHooks& hooks = gSettings.hooks;
    // Saved before the defaults overwrite them; otherwise the comparison further down could not
    // tell whether the profile changed the display.
    const int oldFullscreen = s.fullscreen;
    const int oldWidth = s.screenWidth;
    SetDefaults(s);

    DefFile file;
    // When the file does not open, the defaults stand and everything below still runs, hooks
    // included.
    if (file.openRead(path)) {
        std::string line;
        while (!file.atEnd() && file.readLine(line, true)) {
            UpperCaseAscii(line);
            ApplyLine(s, line);
        }
        file.close();
    }

    if (hooks.rebuildCatalogues) hooks.rebuildCatalogues();
    // Integer arithmetic that drops the fraction: width 1024 gives 22, 800 gives 17 and 640 gives
    // 13. It must follow the parsing, which sets the width.
    s.horizonRow = kHorizonDesignRow * s.screenWidth / 1024;
    // Any path other than the shared settings file, compared without regard to case, counts as a
    // profile.
    const bool profile = !equalNoCase(path, kSettingsFileName);
    if (profile) {
        if ((s.fullscreen != oldFullscreen || s.screenWidth != oldWidth) && hooks.resetDisplayMode)
            hooks.resetDisplayMode();
        // Besides mirroring the profile, this sets the skill factor for the skill just read.
        // Passing 1 keeps the profile itself from being rewritten.
        WriteSettings(1);
    }
    if (hooks.applyHorizonRow) hooks.applyHorizonRow(s.horizonRow);
    if (profile && hooks.rebuildFlyBox) hooks.rebuildFlyBox(s.flyFilter);
    return 1;
}

int WriteSettings(int toSettingsFile) {
    Settings& s = gSettings.settings;
    const std::string path = toSettingsFile ? std::string(kSettingsFileName) : ProfileFileName(s.playerName);
    DefFile file;
    if (!file.openWrite(path, false)) return 0;
    file.writeLine(SettingsText(s));
    // A failed close also counts as a failed write, and returns before the skill factor or the
    // second file is touched.
    if (!file.close()) return 0;

    if (s.skill == 0) s.skillFactor = 0;
    if (s.skill == 1) s.skillFactor = 5;
    if (s.skill == 2) s.skillFactor = 10;
    // The nested call passes 1, so it goes no deeper. Its result is dropped: the return value
    // speaks for the profile alone.
    if (!toSettingsFile) WriteSettings(1);
    return 1;
}
