#pragma once
// A visit to the first site of the default pack's Cedar_Fork, set up as the
// game sets it up, into an in-memory 1024 x 768 back buffer (no presenter),
// with a hatch heavy enough to fill every food slot.
#include <cstdint>

#include "content/equipment.h"
#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace benchvisit {

inline int gScreen = 0;
inline uint32_t gKeys = 0;
inline double gClock = 0.0;
inline uint16_t gRodColour = 0x8410;
inline Surface gBack;

// False when the pack's outing or site does not load.
inline bool StartPackVisit() {
    ResizeSurface(gBack, 1024, 768);
    GraphicsSetUp(&gBack, nullptr);
    SetProgramFolder(BROOKVANE_PACK_DIR);
    GameSettings().hasFished = 1;
    GameSettings().castAid = 1;
    EquipmentHooks hooks;
    hooks.prepareFlyPictures = [](const FlyPattern& fly) { GameTackle().tiedFly = fly; };
    hooks.setLineColour = [](uint16_t colour) { GameTackle().lineColour = colour; };
    hooks.setTippet = SetTippet;
    SetEquipmentHooks(hooks);
    loadEquipment(kEquipmentFile, GameTackle());
    SetFishingHost(FishingHost{&gScreen, &gKeys, &gClock, &gRodColour});
    if (!LoadVisitOuting("Cedar_Fork", false)) return false;
    StartVisit();
    FishingFrame();
    if (!CurrentVisit().setUpDone) return false;
    Hatch& hatch = CurrentVisit().site.life.hatch;
    for (int k = 0; k < hatch.foodItemCount; ++k) hatch.foodItems[static_cast<size_t>(k)].hatchIntensity = 99;
    ResetFood();
    return true;
}

// The pack visit with groups that ask for more than 19 fish, stocked and
// with its food created by three frames; false unless 19 fish and 99 food
// items are on the water.
inline bool StartStockedVisit() {
    if (!StartPackVisit()) return false;
    SiteLife& life = CurrentVisit().site.life;
    for (int g = 0; g < life.groupCount; ++g) life.groups[static_cast<size_t>(g)].quantity = 10;
    ResetFish();
    CurrentVisit().fishCreated = false;
    PinRandSeed(1234);
    for (int i = 0; i < 3; ++i) FishingFrame();
    return FishCount() == kMaxFish && FoodItemCount() == kFoodItemSlots;
}

}  // namespace benchvisit
