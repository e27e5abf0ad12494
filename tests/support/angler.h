#pragma once
// A scripted angler for tests that play the fishing screen through the
// real input layer: pointer moves, clicks and keys go in as SDL events and
// one call of `frame` plays one frame of the game (the test's own frame
// loop, or the program's message loop). The casting recipe puts the fly
// upstream of a fish's line of sight; the fight keeps the tension under
// half the tippet's strength and reels whenever it is lower.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/flies.h"
#include "content/site_maps.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/panel.h"
#include "fish/screen_ids.h"
#include "fish/tackle.h"
#include "platform/buttons.h"
#include "platform/input.h"
#include "sim/rod_input.h"
#include "sim/world.h"
#include "support/sdl_events.h"

struct Angler {
    std::function<void()> frame;
    std::function<int()> screen;  // the screen the state machine runs

    void Frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static void PushMotion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    void PointerTo(int x, int y) { PushMotion(x - PointerX(), y - PointerY()); }
    // A key pressed for a frame and let go for a frame.
    void Key(SDL_Scancode key) {
        PushKey(key, true);
        frame();
        PushKey(key, false);
        frame();
    }
    // A left click at a point: the pointer moves there first.
    void ClickAt(int x, int y) {
        PointerTo(x, y);
        frame();
        PushMouseButton(SDL_BUTTON_LEFT, true);
        frame();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }
    // A left click on the middle of a visible button.
    void Click(int button) {
        ASSERT_TRUE(ButtonVisible(button)) << "button " << button << " on screen " << screen();
        const ButtonSlot& b = ButtonSlotAt(button);
        ClickAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    void RightClick() {
        PushMouseButton(SDL_BUTTON_RIGHT, true);
        frame();
        PushMouseButton(SDL_BUTTON_RIGHT, false);
        frame();
    }
    // The rod at an elevation and swing, through the pointer in rod mode.
    void Rod(double elevation, int x) { PointerTo(x, static_cast<int>(elevation * 4)); }

    // Opens the fly box on the panel, turns to a built-in box, ties on the
    // fly of that folder with a hook size, turning the box's pages until it
    // shows, and closes the box. The fly's cell, or -1 when no page shows it.
    int TieOn(int box, const std::string& folder, int hookSizeButton) {
        Click(kBtnFlyBox);
        Frames(40);
        if (!Panel().flyBoxOpen) return -1;
        Click(kBtnBuiltInBoxFirst + box);
        Frames(40);
        EXPECT_EQ(GameTackle().flyBox, box == kBtnBuiltInBoxLast - kBtnBuiltInBoxFirst ? kAllFliesBox : box)
            << "the box button did not open box " << box;
        int cell = -1;
        for (int page = 0; page < 8 && cell < 0; ++page) {
            for (int i = 0; i < 6; ++i)
                if (Panel().cells[static_cast<size_t>(i)].folder == folder) cell = i;
            if (cell < 0 && ButtonVisible(kBtnNextBoxPage)) {
                Click(kBtnNextBoxPage);
                Frames(5);
            }
        }
        if (cell < 0) return -1;
        ClickAt(366 + 163 * (cell % 3) + 75, 268 + 135 * (cell / 3) + 50);
        Click(hookSizeButton);
        Click(kBtnFlyBoxOk);
        Frames(20);
        return cell;
    }

    bool Taken() const { return Catch().hookedFish >= 0; }
    bool Fishing() const { return screen() == kScreenFishing; }

    // A cast that puts the fly upstream of the fish's line of sight, then
    // the drift with the rod low.
    void CastAbove(const Fish& fish) {
        double cx = 0.0, cy = 0.0;
        currentAt(fish.position.x, fish.position.y, cx, cy);
        const double tx = fish.position.x + 2.0 * SinHeading(fish.heading) - cx * 60;
        const double ty = fish.position.y + 2.0 * std::cos(DegToRad(fish.heading)) - cy * 60;
        // Line out by right clicks of 3 ft, or reeled back with R.
        const double want = std::clamp(ty - 1.5, 12.0, 60.0);
        // (bounded, so a click that pays nothing out cannot hang the test).
        for (int i = 0; i < 40 && Catch().lineOut + 3.0 <= want && Fishing(); ++i) RightClick();
        if (Catch().lineOut > want + 3.0) {
            PushKey(SDL_SCANCODE_R, true);
            for (int i = 0; i < 2000 && Catch().lineOut > want + 1.0 && Fishing(); ++i) frame();
            PushKey(SDL_SCANCODE_R, false);
        }
        // The rod swings from one side to the other through the back cast
        // and back again through the forward cast, so the line goes out
        // towards the target's side and not only straight ahead; the longer
        // the line, the wider the swing for the same angle.
        const double angle = RadToDeg(std::atan2(tx, ty));
        const double reach = std::max(0.5, 0.85 - 0.01 * (Catch().lineOut - 20.0));
        const double swing = std::clamp(angle / reach, -20.0, 20.0);
        const auto at = [](double sideways) {
            return std::clamp(static_cast<int>(200 - 10 * sideways), 0, kRodAreaWidth);
        };
        for (int i = 0; i <= 6 && !Taken(); ++i) Rod(60 + 15 * i, at(-swing + 2 * swing * i / 6)), frame();
        for (int i = 0; i < 10 && !Taken(); ++i) Rod(150, at(swing)), frame();
        for (int i = 0; i <= 8 && !Taken(); ++i) Rod(150 - 15 * i, at(swing - 2 * swing * i / 8)), frame();
        const int x = at(-swing);
        for (int i = 0; i < 190 && !Taken(); ++i) Rod(20 - i / 10.0, x), frame();
    }

    // Casts to the fish in turn until one takes; the number of casts made.
    int CastUntilTaken(int maxCasts) {
        int casts = 0;
        while (!Taken() && casts < maxCasts && Fishing()) {
            const int n = FishCount();
            if (n <= 0) return casts;
            const Fish& fish = FishAt(casts++ % n);
            if (fish.position.y > 12.0 && !fish.spooked && fish.activity > 0) CastAbove(fish);
        }
        return casts;
    }

    // The strike: the rod comes up and the slack is reeled in until the
    // line tightens. True with the fish on.
    bool SetHook() {
        PushKey(SDL_SCANCODE_R, true);
        for (int i = 0; i < 300 && Taken() && !Catch().fishOn; ++i) {
            Rod(std::min(70, 10 + 2 * i), PointerX());
            frame();
        }
        PushKey(SDL_SCANCODE_R, false);
        frame();
        return Taken() && Catch().fishOn;
    }

    // The drag up to about half the tippet with the Up arrow.
    void SetDrag() {
        const double S = Catch().tippetNominal;
        PushKey(SDL_SCANCODE_UP, true);
        for (int i = 0; i < 400 && Catch().drag < 0.5 * S; ++i) frame();
        PushKey(SDL_SCANCODE_UP, false);
        frame();
    }
    // The fish reeled in (R) while the rod is held up, until it is landed
    // (the screen changes) or gets away. With pump set, a fish that stops
    // coming closer for five seconds is pumped, as the help teaches: the rod
    // raised slowly, then lowered while the reel takes in what it gained.
    void FightToTheNet(int maxFrames = 9000, bool pump = false) {
        const double S = Catch().tippetNominal;
        Rod(60, 200);
        bool reeling = false;
        int heldOff = 0;  // frames the fish has stayed off the net on a short line
        const auto reelIf = [&](bool reel) {
            if (reel != reeling) PushKey(SDL_SCANCODE_R, reel);
            reeling = reel;
        };
        double nearest = 1e9;
        int stalled = 0;
        for (int i = 0; i < maxFrames && Fishing() && Taken(); ++i) {
            // A fish held off the net on a short line for ten seconds is led
            // in with the rod held up: the tip comes back over the angler and
            // the line draws the fish towards the angler's feet.
            const bool wasRaised = heldOff > 250;
            heldOff = Catch().lineOut < 8.0 ? heldOff + 1 : 0;
            if ((heldOff > 250) != wasRaised) Rod(heldOff > 250 ? 85 : 60, 200);
            const double y = FishAt(Catch().hookedFish).position.y;
            if (y < nearest - 0.5) {
                nearest = y;
                stalled = 0;
            } else if (pump && ++stalled > 125) {
                for (int k = 0; k < 25 && Fishing() && Taken(); ++k, ++i) {
                    reelIf(false);
                    Rod(60 + k, 200), frame();
                }
                for (int k = 0; k < 25 && Fishing() && Taken(); ++k, ++i) {
                    reelIf(Catch().tension < 0.8 * S);
                    Rod(85 - k, 200), frame();
                }
                stalled = 0;
                if (Fishing() && Taken()) nearest = FishAt(Catch().hookedFish).position.y;
                continue;
            }
            reelIf(Catch().tension < 0.4 * S);
            frame();
        }
        if (reeling) PushKey(SDL_SCANCODE_R, false);
    }
};
