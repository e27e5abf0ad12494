#pragma once
// The challenge result page: the run is scored and recorded in the outing's
// challenge lists when the page opens; it shows the facts of the run, the
// score column and, for a completed run, the score code that went into
// the score logs. OK returns to the main menu; the outing records button
// opens the outing's challenge records.
#include <array>
#include <string>

#include "records/challenge_state.h"
#include "records/records.h"

void ChallengeResultInput();
void ChallengeResultDraw();

// Button numbers.
enum : int { kChallengeResultOkButton = 0, kChallengeResultRecordsButton = 2 };

// The page's texts for a scored run.
struct ChallengeResultTexts {
    std::string notCompleted;  // "Challenge not completed." or ""
    std::string skill;         // the skill name at the start
    std::string inches;        // "%d.%02d"
    std::string time;          // "%d minutes, %d seconds"
    std::string breakOffs;     // "%d"
    // "%4d" each: fish points, time bonus, no-break bonus, their sum, the
    // skill bonus, the total.
    std::array<std::string, 6> scores;
};
ChallengeResultTexts MakeChallengeResultTexts(const ChallengeState& scored);

// What the page worked out when it opened.
struct ChallengeResultView {
    bool handled = false;
    ChallengeState scored;
    CatchPlaces places;
    const char* banner = nullptr;
    ChallengeResultTexts texts;
    std::string code;
    bool logged = false;  // the challenge line went into the score logs
};
const ChallengeResultView& CurrentChallengeResult();

// Nothing scored (tests).
void ResetChallengeResultState();
