#pragma once
// How a fish judges the tied-on fly: its match to the site's hatches (food
// type, size, colour), the group's preferences and selectivity, the tippet,
// a soaked fly, how the leader lies, and the player's skill. The hatch match
// also grades the fly for the guide and the fly box.
#include <cstdint>

// Does this fish go for the fly it has just seen two feet ahead?
bool JudgeFly(int fish);
// The fly's appeal to a group at a skill (0..2), -1 when the fish ignores
// it this time. A very selective group can score a poor fly below zero too;
// either way the fish refuses it.
int FlyScore(int group, int skill);

struct HatchMatchResult {
    int value = 0;
    // The hook size of the matching natural with the smallest difference
    // (fly hook size - natural hook size, signed).
    int naturalSize = 0;
    int grade = 0;  // 9 for an exact colour match, down to 0
    bool matched = false;
};
// The tied fly against hatch (index into the site's food list, -1 all) for
// group (-1 any). Without a matching hatch naturalSize, grade and matched
// keep the values result came in with.
void HatchMatch(int hatch, int group, int skill, HatchMatchResult& result);

// The hook size of a natural length feet long: 30 - trunc(length / 0.00533).
int NaturalSize(double length);
// |R| + |G| + |B| differences of two 5-6-5 colours on 5 bits each (0..93).
int ColourDistance(uint16_t a, uint16_t b);

// The guide's verdict on the fly choice when a fish has weighed it: grade
// 0 (poor) .. 4 (great), accepted or rejected; nullptr for other grades,
// which get no comment.
const char* FlyChoiceAdvice(int grade, bool take);
// "FLY_MATCH_<grade>" for a hatch-match grade, grades above 9 giving 9.
const char* FlyMatchAdvice(int grade);
