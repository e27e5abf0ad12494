/*
 * One shared tackle record and one panel state, handed out by reference; each is reset in place
 * without touching the other.
 */
#include "fish/tackle.h"

namespace {

struct TackleModule {
    Tackle tackle;
    TacklePanel panel;
};
TackleModule gTackle;

}  // namespace

Tackle& GameTackle() {
    return gTackle.tackle;
}

void ResetTackle() {
    gTackle.tackle = Tackle{};
}

TacklePanel& Panel() {
    return gTackle.panel;
}

void ResetTacklePanel() {
    gTackle.panel = TacklePanel{};
}
