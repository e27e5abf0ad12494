#include "records/challenge_state.h"

namespace {

struct ChallengeModule {
    ChallengeState state;
};
ChallengeModule gChallenge;

}  // namespace

ChallengeState& Challenge() {
    return gChallenge.state;
}

void ResetChallengeState() {
    gChallenge.state = ChallengeState{};
}
