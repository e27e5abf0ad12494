/*
 * Plays back a text script of input: LoadInputScript parses all of it into a list, and the two
 * advance functions push the steps that are due into SDL's event queue or capture the back buffer.
 * Steps run strictly in the script's order, so one that is not yet due holds back those after it.
 * AdvanceInputScript records the frame and then does the same work as AdvanceInputScriptInWaits,
 * which lets steps timed by the clock run while no new frame starts.
 */
#include "platform/scripted_input.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/presenter.h"

namespace {

struct ScriptedEvent {
    uint64_t frame = 0;   // due as this frame starts...
    bool timed = false;   // ...or, for "at" lines, once the tick count reaches atMs
    uint32_t atMs = 0;
    SDL_Event event{};
    std::string capturePath;  // a capture of the back buffer instead of an event
};

struct ScriptState {
    std::vector<ScriptedEvent> events;
    size_t next = 0;
    bool active = false;
    uint64_t frame = 0;  // the last frame started
} gScript;

// The line must not be blank, since compare throws when given npos; LoadInputScript skips such
// lines first. "at 1500 key down Space" gives atMs 1500, verb "key", direction "down" and name
// "Space"; "12 close" is due at frame 12.
bool ParseLine(const std::string& line, ScriptedEvent& out) {
    std::istringstream in(line);
    std::string verb;
    if (line.compare(line.find_first_not_of(" \t"), 3, "at ") == 0) {
        std::string at;
        out.timed = true;
        if (!(in >> at >> out.atMs >> verb)) return false;
    } else if (!(in >> out.frame >> verb)) {
        return false;
    }
    SDL_Event& e = out.event;
    // Zeroes the whole event, so fields not set below, such as the window id and key modifiers,
    // are 0.
    e = SDL_Event{};
    if (verb == "key") {
        std::string dir, name;
        if (!(in >> dir)) return false;
        // The rest of the line is the name, so "Left Shift" works; trailing spaces would become
        // part of it and make it unknown.
        std::getline(in >> std::ws, name);
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (code == SDL_SCANCODE_UNKNOWN || (dir != "down" && dir != "up")) return false;
        e.type = dir == "down" ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = dir == "down" ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        return true;
    }
    if (verb == "mouse") {
        std::string what;
        if (!(in >> what)) return false;
        if (what == "move") {
            int dx, dy;
            if (!(in >> dx >> dy)) return false;
            e.type = SDL_MOUSEMOTION;
            e.motion.xrel = dx;
            e.motion.yrel = dy;
            return true;
        }
        std::string button;
        if ((what != "down" && what != "up") || !(in >> button) || (button != "left" && button != "right"))
            return false;
        e.type = what == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = what == "down" ? SDL_PRESSED : SDL_RELEASED;
        e.button.button = button == "left" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        e.button.clicks = 1;
        return true;
    }
    if (verb == "wheel") {
        int notches;
        if (!(in >> notches)) return false;
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return true;
    }
    if (verb == "capture") {
        std::getline(in >> std::ws, out.capturePath);
        return !out.capturePath.empty();
    }
    if (verb == "close") {
        e.type = SDL_QUIT;
        return true;
    }
    return false;
}

bool Due(const ScriptedEvent& e) {
    return e.timed ? TickCount() >= e.atMs : e.frame <= gScript.frame;
}

}  // namespace

// Replaces any earlier script. One unreadable line discards the whole script, so a partly read one
// never plays.
bool LoadInputScript(std::string_view text) {
    gScript = ScriptState{};
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the reported number matches the text.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        ScriptedEvent ev;
        if (!ParseLine(line, ev)) {
            std::fprintf(stderr, "input script: cannot read line %d: %s\n", number, line.c_str());
            gScript = ScriptState{};
            return false;
        }
        gScript.events.push_back(ev);
    }
    gScript.active = true;
    return true;
}

bool LoadInputScriptFromEnvironment() {
    const char* path = std::getenv("BROOKVANE_INPUT_SCRIPT");
    // No script named is not a failure; the result is false only when a named script cannot be
    // opened or read.
    if (!path || !*path) return true;
    std::string text;
    // The script is named by the person running the program, not by content.
    if (!ReadWholeFile(path, text)) {
        std::fprintf(stderr, "input script: cannot open %s\n", path);
        return false;
    }
    return LoadInputScript(text);
}

void AdvanceInputScript(uint64_t frame) {
    gScript.frame = frame;
    AdvanceInputScriptInWaits();
}

void AdvanceInputScriptInWaits() {
    while (gScript.active && gScript.next < gScript.events.size() && Due(gScript.events[gScript.next])) {
        // The index moves on first, so a step is not repeated even when its capture fails.
        ScriptedEvent& step = gScript.events[gScript.next++];
        if (!step.capturePath.empty()) {
            if (!CaptureBackBuffer(step.capturePath))
                std::fprintf(stderr, "input script: cannot capture %s\n", step.capturePath.c_str());
            continue;
        }
        // SDL copies the event into its queue but does not change its own keyboard or mouse state,
        // so only code that reads events sees it.
        SDL_PushEvent(&step.event);
    }
}

// Stays true after the last step has run: it tells that a script was loaded, not that steps
// remain.
bool InputScriptActive() {
    return gScript.active;
}
