#pragma once
// Where the challenge result page prints its values, and where its
// buttons and banner stand. The page's background ("images\challrbg.jpg")
// carries the labels; the pack paints them from these same numbers, so a
// change here moves labels and values together once the pack is rebuilt.
//
// Design coordinates of a 1024-wide screen (scaled by W / 1024 like every
// menu position). Each value's x is the left edge of its text, y the top of
// the line; values are printed in the menus' font for the screen width
// (16 x 28 glyphs at 1024). Labels end at kLabelRight, at least
// kLabelGap pixels left of the values.

namespace challenge_layout {

struct Spot {
    int x = 0;
    int y = 0;
};

// The record banner (about 600 x 80), centred at the top.
inline constexpr Spot kBanner{212, 8};
// The page title painted into the picture.
inline constexpr int kTitleTop = 96;

// "Challenge not completed." (only when it was not), left-aligned under the title.
inline constexpr Spot kNotCompleted{260, 150};

inline constexpr int kLabelRight = 470;  // right end of every label
inline constexpr int kLabelGap = 20;
inline constexpr int kValueX = kLabelRight + kLabelGap;  // left end of every value

// The facts of the run: skill name, inches "%d.%02d", time "%d minutes, %d
// seconds", break-offs "%d".
inline constexpr Spot kSkill{kValueX, 196};
inline constexpr Spot kInches{kValueX, 236};
inline constexpr Spot kTime{kValueX, 276};
inline constexpr Spot kBreakOffs{kValueX, 316};

// The score column, each value "%4d": fish points, time bonus, no-break
// bonus, their sum, the skill bonus, the total. A rule is painted above the
// sum and above the total.
inline constexpr int kScoreRows = 6;
inline constexpr int kScoreTop = 372;
inline constexpr int kScoreStep = 36;
inline constexpr Spot ScoreSpot(int row) {
    return Spot{kValueX, kScoreTop + kScoreStep * row};
}

// "Score code added to score_log.txt" and the 60-character code under it
// (60 glyphs of 16 pixels: 960 wide, so it starts near the left edge).
inline constexpr Spot kScoreCodeNote{260, 600};
inline constexpr Spot kScoreCode{32, 636};

// The page's buttons (200 x 50 pictures: "buttons\ok.bmp" and
// "buttons\outingrecs.bmp").
inline constexpr Spot kOkButton{100, 700};
inline constexpr Spot kOutingRecordsButton{724, 700};

}  // namespace challenge_layout
