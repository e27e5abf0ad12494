/*
 * Keeps the running challenge in one shared state, scores it and builds its code and log line.
 * Starting or resetting clears everything, and landed fish and break-offs then add up.
 * scoreChallenge must run before makeChallengeCode, which reads the total.
 */
#include "records/challenge_state.h"

#include <array>

#include "records/score_code.h"

namespace {

struct ChallengeModule {
    ChallengeState state;
};
ChallengeModule gChallenge;

// Skill levels as the settings number them.
constexpr int kSkillExperienced = 1;
constexpr int kSkillExpert = 2;

// The time bonus counts down from six minutes a site and stops at half an hour.
constexpr int kMinutesPerSite = 6;
constexpr int kNoTimeBonusFromMinute = 30;
constexpr int kPointsPerMinute = 5;
constexpr int kSecondsPerPoint = 12;
constexpr int kNoBreakBonus = 100;

}  // namespace

// Starting and resetting assign into this same object, so a held reference stays valid while its
// values change.
ChallengeState& Challenge() {
    return gChallenge.state;
}

void ResetChallengeState() {
    gChallenge.state = ChallengeState{};
}

void startChallengeState(int skill) {
    ChallengeState& c = gChallenge.state;
    c = ChallengeState{};
    c.skillAtStart = skill;
}

void challengeFishLanded(double lengthFeet) {
    gChallenge.state.inchesLanded += static_cast<float>(lengthFeet * 12.0);
}

void challengeBreakOff() {
    gChallenge.state.breakOffs += 1;
}

void scoreChallenge(ChallengeState& state, int challengeSites, int skill) {
    state.minutes = static_cast<int>(state.elapsedSeconds / 60.0);
    state.seconds = static_cast<int>(state.elapsedSeconds - 60.0 * state.minutes);
    state.fishPoints = static_cast<int>(static_cast<double>(state.inchesLanded) * 10.0);
    state.timeBonus = 0;
    state.noBreakBonus = 0;
    if (state.completed) {
        // Five sites in 21:30 give (30 - 21) * 5 + 30 / 12 = 47. Beyond six minutes a site the
        // first part turns negative: two sites in 20:00 give -40 + 5 = -35.
        if (state.minutes < kNoTimeBonusFromMinute)
            state.timeBonus = (kMinutesPerSite * challengeSites - state.minutes) * kPointsPerMinute +
                              (60 - state.seconds) / kSecondsPerPoint;
        if (state.breakOffs == 0) state.noBreakBonus = kNoBreakBonus;
    }
    // A sum of 572 becomes 858 at expert and 715 at experienced; the casts drop any fraction.
    const int sum = state.fishPoints + state.timeBonus + state.noBreakBonus;
    if (skill == kSkillExpert)
        state.total = static_cast<int>(sum * 1.5);
    else if (skill == kSkillExperienced)
        state.total = static_cast<int>(sum * 1.25);
    else
        state.total = sum;
}

std::string makeChallengeCode(const ChallengeState& state, std::string_view outingFolder, int splitShot,
                              int indicatorDistance) {
    // The total's last two digits travel apart from its hundreds: 858 is passed as 8, then 5 and
    // 8. The skill sent is the starting one, though scoreChallenge weighted the total by the skill
    // it was given.
    const std::array<int, 6> small = {(state.total % 100) / 10, state.total % 10, state.skillAtStart,
                                      kChallengeRodWeight,      splitShot,        indicatorDistance};
    return makeScoreCode(kChallengeFirstText, state.total / 100, 0, kChallengeSecondText, small,
                         outingFolder);
}

std::string challengeLine(std::string_view outingFolder, int total, std::string_view code) {
    std::string line = "Challenge: ";
    line += outingFolder;
    line += "; Score: ";
    line += std::to_string(total);
    line += "; Code: ";
    line += code;
    line += '\n';
    return line;
}
