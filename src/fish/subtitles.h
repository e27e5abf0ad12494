#pragma once
// The guide's words on the fishing screen: each comment the guide makes is
// also shown as text for a few seconds, and what happens to the hooked fish
// (the take, a fish lost, a broken line, a landing) as a caption of its
// own, whether or not any sound plays. The texts come from the content
// pack's advice\lines.txt (content/advice_lines.h); the SUBTITLES setting
// switches all of it off.
//
// The strip lies in the sky band under the top edge of the screen, left of
// the tackle panel's buttons (below the challenge bar on a challenge), and
// is drawn before the rod, the line and the panel, so that it never covers
// them: a caption row over up to two rows of the guide's comment, on a
// darkened band, in the screen's small font (the medium one at 1024 wide).
// Its time on screen is counted in fishing frames.
#include <string_view>

#include "content/advice_lines.h"

struct Surface;

// Reads advice\lines.txt through the content paths (at start-up), and the
// medium font the strip writes in at 1024 wide; a missing or damaged file
// leaves the comments it does not give without text (and a missing font
// the small one).
AdviceLinesRead LoadSubtitles();
// The text of advice id, or of a caption; empty when there is none.
std::string_view GuideLineText(int id);
std::string_view CaptionText(CatchCaption caption);

// Shows the guide's comment id in place of the one shown: false, and
// nothing shown, when subtitles are off or the comment has no text.
bool ShowGuideSubtitle(int id);
// True while a comment of the guide is on screen: the guide is still
// talking, so the next comment waits as it does for the voice.
bool GuideSubtitleShowing();
// Shows a caption in its own row; false when subtitles are off or it has no text.
bool ShowCaption(CatchCaption caption);

// Seconds a text stays on screen: long enough to be read.
double SubtitleSeconds(std::string_view text);

// One fishing frame, after the fish have moved and before the rod: the
// captions of what happened to the hooked fish since the last frame, the
// strip drawn on the back buffer, and its time counted down.
void SubtitleFrame();

// A visit is set up: what is shown goes (the voice stops too), and the
// catch as it is now is what the captions compare against, but for a fish
// landed since the last frame, which is still to be shown.
void ResetSubtitlesForVisit();
// Nothing shown, nothing watched and no texts, as at the start of the program (tests).
void ResetSubtitles();

// The strip as the last frame drew it.
inline constexpr int kSubtitleRows = 3;
inline constexpr int kSubtitleMaxColumns = 160;
struct SubtitleStrip {
    int rows = 0;                                  // 0: nothing drawn
    bool caption = false;                          // row 0 is a caption
    int columns = 0;                               // characters a row holds at this screen width
    int left = 0, top = 0, right = 0, bottom = 0;  // the darkened band, screen pixels
    const Surface* font = nullptr;                 // the font picture the rows are written in
    int glyphWidth = 0, glyphHeight = 0;
    int x[kSubtitleRows] = {};  // where each row's text starts
    int y[kSubtitleRows] = {};
    char text[kSubtitleRows][kSubtitleMaxColumns + 1] = {};
};
const SubtitleStrip& LastSubtitleStrip();
// The band the strip may use at a screen width (screen pixels), and the
// characters a row holds there in the strip's font.
void SubtitleArea(int screenWidth, bool challenge, int& left, int& top, int& right);
int SubtitleColumns(int screenWidth);
