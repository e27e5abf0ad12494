/*
 * Keeps the one record in static storage; resetting assigns in place, so references stay valid.
 */
#include "fish/catch_state.h"

namespace {

struct CatchModule {
    CatchState state;
};
CatchModule gCatch;

}  // namespace

CatchState& Catch() {
    return gCatch.state;
}

void ResetCatchState() {
    gCatch.state = CatchState{};
}
