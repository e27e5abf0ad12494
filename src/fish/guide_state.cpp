/*
 * Keeps one shared casting watch, reset in place so references already handed out stay valid.
 */
#include "fish/guide_state.h"

namespace {

struct GuideModule {
    CastWatch castWatch;
};
GuideModule gGuide;

}  // namespace

CastWatch& GuideCastWatch() {
    return gGuide.castWatch;
}

void ResetCastWatch() {
    gGuide.castWatch = CastWatch{};
}
