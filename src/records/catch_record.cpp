/*
 * Holds a single receiver for landed fish; registering another replaces it, null removes it.
 */
#include "records/catch_record.h"

namespace {
CatchReceiver gReceiver = nullptr;
}  // namespace

void SetCatchReceiver(CatchReceiver receiver) {
    gReceiver = receiver;
}

bool HandOverCatch(const LandedFish& fish) {
    if (!gReceiver) return false;
    gReceiver(fish);
    return true;
}
