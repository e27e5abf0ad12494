#pragma once
// The running challenge: the clock, the fish landed and lost, the site being
// fished and the score worked out from them. Choosing an outing starts it
// afresh, challenge or not; the fishing loop, the fight and the tackle panel
// add to it, and the result page scores it.
#include <string>
#include <string_view>

struct ChallengeState {
    double elapsedSeconds = 0.0;  // the visit's game clock, from 0 at the start
    int breakOffs = 0;            // fish lost by a break-off while hooked
    int skillAtStart = 0;         // the player's skill when the challenge began, 0..2
    float inchesLanded = 0.0f;    // total length of the fish landed in the challenge

    // Worked out from the fields above when the challenge is scored.
    int minutes = 0;
    int seconds = 0;
    int fishPoints = 0;
    int noBreakBonus = 0;
    int timeBonus = 0;
    int total = 0;  // the score

    bool completed = false;  // a fish was landed at the last challenge site
    int siteIndex = 0;       // the challenge site being fished, from 0
};

ChallengeState& Challenge();
// Back to the values above: no time, no fish, the first site.
void ResetChallengeState();

// Choosing an outing, challenge or not: a fresh run at the first site, with
// the skill the player has now.
void startChallengeState(int skill);
// A fish landed during the challenge, its length in feet.
void challengeFishLanded(double lengthFeet);
// A hooked fish lost by a break-off.
void challengeBreakOff();
// Works out minutes, seconds, the points, the bonuses and the total of a run
// over challengeSites sites, at the player's skill when it is scored.
void scoreChallenge(ChallengeState& state, int challengeSites, int skill);
// The score code of a scored run.
std::string makeChallengeCode(const ChallengeState& state, std::string_view outingFolder, int splitShot,
                              int indicatorDistance);
// The score-log line of a completed run, with its line break.
std::string challengeLine(std::string_view outingFolder, int total, std::string_view code);
