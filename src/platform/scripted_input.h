#pragma once
// Scripted input for playing the real program without a person: a text file
// named by BROOKVANE_INPUT_SCRIPT whose lines are
//   <frame> key down|up <key name>      (key names as SDL spells them: "Escape", "Left Shift", "A")
//   <frame> mouse move <dx> <dy>
//   <frame> mouse down|up left|right
//   <frame> wheel <notches>             (positive: away from the player)
//   <frame> close                       (the window's close button)
//   <frame> capture <file.bmp>          (the back buffer as last drawn, as a 24-bit bitmap)
// Each line's events are queued as the given frame starts; a line that
// starts "at <ms>" instead of a frame number is queued once the tick count
// reaches that many milliseconds, even inside a wait between frames. Lines
// are played in file order. Lines starting
// with '#' and blank lines are ignored; a malformed line stops the script
// with a message on stderr.
#include <cstdint>
#include <string_view>

// Loads the script named by the environment, if any; false on a bad file.
bool LoadInputScriptFromEnvironment();
bool LoadInputScript(std::string_view text);
// Queues every scripted event due by this frame.
void AdvanceInputScript(uint64_t frame);
// The timed lines that are due; the event pump calls it, so waits see them.
void AdvanceInputScriptInWaits();
bool InputScriptActive();
