#pragma once
// Every module of the fishing screen and the catch back to the start of
// the program, but the site maps and the camera (which fixtures load
// themselves).
#include "content/equipment.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/rings.h"
#include "fish/subtitles.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "records/challenge_state.h"
#include "sim/debug_overlay.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"

namespace fishtest {

inline void ResetCatchModules() {
    ResetFishingScreen();
    ResetFishBehaviour();
    ResetFightState();
    ResetVisit();
    ResetTackle();
    ResetTacklePanel();
    ResetCatchState();
    ResetCastWatch();
    ResetSubtitles();
    ResetChallengeState();
    ResetHiddenModes();
    ResetFish();
    ResetFoodState();
    FreeRings();
    ResetRodLine();
    ResetRodInput();
    ResetDebugOverlay();
    ResetEquipmentHooks();
    ResetSettingsState();
}

}  // namespace fishtest
