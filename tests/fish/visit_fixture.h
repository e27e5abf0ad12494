#pragma once
// A visit to a site of the default content pack on an in-memory back
// buffer: the fishing screen's frame is run directly, the pointer moved by
// the test, the rod input called before each frame as the controls will.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/equipment.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/panel.h"
#include "fish/rings.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/text.h"
#include "records/challenge_state.h"
#include "reset_modules.h"
#include "sim/debug_overlay.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"
#include "sim/world.h"

namespace fishtest {

inline constexpr uint16_t kTestRodColour = 0xF81F;  // magenta: nothing else on the screen is

inline void ResetFishingModules() {
    ResetCatchModules();
    ResetSiteMaps();
    ResetCamera();
}

class PackVisit : public ::testing::Test {
  protected:
    void StartOn(const char* outing, int siteIndex, int width = 1024, int height = 768) {
        GraphicsReset();
        ResetButtonsForTests();
        ResetTextForTests();
        ResetInputForTests();
        ASSERT_TRUE(ResizeSurface(back, width, height));
        GraphicsSetUp(&back, nullptr);
        SetProgramFolder(BROOKVANE_PACK_DIR);
        ResetFishingModules();
        PinRandSeed(777);
        Settings& settings = GameSettings();
        settings.hasFished = 1;
        settings.screenWidth = width;
        settings.screenHeight = height;
        // The tackle file of the pack, with the fly's pictures handed over as the game does.
        EquipmentHooks hooks;
        hooks.prepareFlyPictures = [](const FlyPattern& fly) { GameTackle().tiedFly = fly; };
        hooks.setFlySinkSpeed = [](double speed) { Catch().flySinkSpeed = static_cast<float>(speed); };
        hooks.setLineColour = [](uint16_t colour) { GameTackle().lineColour = colour; };
        hooks.setTippet = SetTippet;
        SetEquipmentHooks(hooks);
        ASSERT_TRUE(loadEquipment(kEquipmentFile, GameTackle()));
        SetFishingHost(FishingHost{&screen, &keys, &clock, &rodColour});
        ASSERT_TRUE(LoadVisitOuting(outing, false));
        CurrentVisit().siteIndex = siteIndex;
        StartVisit();
        ASSERT_EQ(screen, 14);
        FishingFrame();  // the set-up
        ASSERT_TRUE(CurrentVisit().setUpDone);
    }

    // Closes the panel so the pointer steers the rod, as Space will.
    void TakeTheRod() {
        Panel().panelOpen = false;
        ArrangePanel();
        SetRodControl(true);
    }

    // One frame with the pointer at (x, y): the rod input, then the loop.
    void FrameWithPointer(int x, int y) {
        SetPointer(x, y);
        RodInput();
        FishingFrame();
        clock += 0.04;
    }

    void TearDown() override {
        ResetFishingModules();
        ResetButtonsForTests();
        ResetTextForTests();
        FreeAll();
        GraphicsReset();
        UnpinRandSeed();
        SetProgramFolder(".");
    }

    Surface back;
    int screen = 0;
    uint32_t keys = 0;
    double clock = 0.0;
    uint16_t rodColour = kTestRodColour;
};

inline int CountColour(const Surface& s, uint16_t colour, int top = 0, int bottom = -1) {
    if (bottom < 0) bottom = s.height;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < s.width; ++x) n += s.pixels[static_cast<size_t>(y) * s.width + x] == colour;
    return n;
}

// Share of the pixels of a rectangle that equal the picture's own pixels
// drawn at (px, py); the transparent pixels of a keyed picture do not count.
inline double ShareLike(const Surface& screen, const Surface& picture, int px, int py, int left, int top,
                        int right, int bottom) {
    int same = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const int sx = x - px, sy = y - py;
            if (sx < 0 || sy < 0 || sx >= picture.width || sy >= picture.height) continue;
            const uint16_t own = picture.pixels[static_cast<size_t>(sy) * picture.width + sx];
            if (picture.keyed && own == picture.key) continue;
            ++all;
            same += screen.pixels[static_cast<size_t>(y) * screen.width + x] == own;
        }
    return all ? static_cast<double>(same) / all : 0.0;
}

}  // namespace fishtest
