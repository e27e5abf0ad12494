/*
 * Keeps one process-wide set of mode flags, handed out by reference for reading and changing.
 */
#include "content/hidden_modes.h"

namespace {

struct HiddenModesModule {
    HiddenModes modes;
};
HiddenModesModule gHidden;

}  // namespace

HiddenModes& Hidden() {
    return gHidden.modes;
}

void ResetHiddenModes() {
    gHidden.modes = HiddenModes{};
}
