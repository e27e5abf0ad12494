#include "fish/controls.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_draw.h"
#include "fish/fishing_screen.h"
#include "fish/guide.h"
#include "fish/panel.h"
#include "fish/panel_actions.h"
#include "fish/screen_ids.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "records/catch_record.h"
#include "records/challenge_state.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"

namespace {

struct ControlsModule {
    ControlsState state;
} gControls;

constexpr int kLineSoundCategory = 1;
constexpr int kLineSoundPan = 1000;
constexpr int kRandomSoundCategory = 2;
constexpr const char* kStripOutSound = "sounds\\stripout.wav";
constexpr const char* kReelInSound = "sounds\\reelin.wav";

// The drag: the keys move it by a fiftieth of the tippet's strength a frame.
constexpr double kDragKeySteps = 50.0;
constexpr double kHighDragShare = 0.8;
constexpr double kMaxDragMouseShare = 0.95;
constexpr double kLowDragShare = 0.3;
constexpr double kMouseDragLimitShare = 1.02;
constexpr double kLeastMouseDrag = 0.1;
// The drag gauge at the right edge, in layout pixels.
constexpr int kGaugeLeft = 874;
constexpr int kGaugeTop = 50;
constexpr int kGaugeBottom = 718;
constexpr int kGaugeOffset = 5;
constexpr int kGaugeSpan = 638;

// Paying out line.
constexpr double kStripLimit = 66.0;
constexpr double kDeviceStripLimit = 99.0;
constexpr double kStripFeet = 3.0;
constexpr double kWheelStripFeet = 0.1;

// Reeling in.
constexpr double kMaxReelPerFrame = 0.2;

// Winding in after a catch or a change.
constexpr double kReelInAbove = 9.0;
constexpr double kReelInTo = 8.0;

// The joystick's throw is -1000..1000 on both axes.
constexpr double kStickSidewaysDivisor = 45.0;
constexpr double kStickSidewaysLimit = 64.0;
constexpr double kStickElevationDivisor = 12.5;
constexpr double kStickElevationCentre = 90.0;
constexpr double kStickLowestElevation = 10.0;
constexpr double kStickHighestElevation = 170.0;

// A random sound comes with a chance of 10 in interval * 300 each frame.
constexpr long long kRandomSoundFrames = 300;
constexpr int kRandomSoundHits = 10;

// The fly box's first slide step, in layout pixels.
constexpr int kBoxSlideStep = 150;

bool FishHooked() {
    const CatchState& c = Catch();
    return c.hookedFish >= 0 && c.hookedFish < FishCount();
}

bool FlyTiedOn() {
    const Tackle& tackle = GameTackle();
    return tackle.flySlot >= 0 && !tackle.tiedFly.folder.empty();
}

int Scaled(int layout) {
    return LayoutScaled(layout, GraphicsScreenWidth());
}

bool Down(uint32_t keys, uint32_t key) {
    return (keys & key) != 0;
}

bool OnFishingScreen() {
    const int* screen = CurrentFishingHost().screenState;
    return screen && *screen == kScreenFishing;
}

// The arrow keys' drag: every frame either key is held.
void DragKeys(uint32_t keys) {
    CatchState& c = Catch();
    const double s = c.tippetNominal;
    if (Down(keys, kKeyUp) && c.drag < s) {
        c.drag += s / kDragKeySteps;
        if (c.drag <= s) {
            if (c.drag > kHighDragShare * s && !c.snagged) Say("HIGH_DRAG", 100);
        } else {
            c.drag = s;
            if (!c.snagged) Say("MAX_DRAG", 100);
        }
    }
    if (Down(keys, kKeyDown) && c.drag > 0.0) {
        c.drag -= s / kDragKeySteps;
        if (c.drag < 0.0) {
            c.drag = 0.0;
            Say("NO_DRAG", 100);
        } else if (c.drag < kLowDragShare * s) {
            Say("LOW_DRAG", 100);
        }
    }
}

// The drag gauge at the right edge while the left button is held over it.
void DragGauge() {
    if (!ButtonHeld()) return;
    const int x = PointerX(), y = PointerY();
    if (x <= Scaled(kGaugeLeft) || y <= Scaled(kGaugeTop) || y >= Scaled(kGaugeBottom)) return;
    const int span = Scaled(kGaugeSpan);
    if (span <= 0) return;
    CatchState& c = Catch();
    const double s = c.tippetNominal;
    c.drag = s - s * (y - Scaled(kGaugeOffset) - Scaled(kGaugeTop)) / span;
    if (c.drag > kMaxDragMouseShare * s && !c.snagged)
        Say("MAX_DRAG", 100);
    else if (c.drag > kHighDragShare * s && !c.snagged)
        Say("HIGH_DRAG", 100);
    else if (c.drag < kLowDragShare * s)
        Say("LOW_DRAG", 100);
    if (c.drag < kLeastMouseDrag) {
        c.drag = kLeastMouseDrag;
        Say("NO_DRAG", 100);
    }
    if (c.drag > kMouseDragLimitShare * s) c.drag = kMouseDragLimitShare * s;
}

// Cheat: fish 0 counts as landed at once, as the landing check hands a catch over.
void LandFirstFish() {
    if (FishCount() <= 0) return;
    Catch().hookedFish = 0;
    LandFish(0);
}

// Cheat: fish 0 takes the fly where it is and the fight begins.
void HookFirstFish() {
    if (FishCount() <= 0) return;
    CatchState& c = Catch();
    FishAt(0).position = c.flyPosition;
    c.hookedFish = 0;
    c.tippetStrength = c.tippetNominal;
    ComputeHookedFishStrength();
    UpdateTension();
    c.fishOn = true;
}

// Space: the panel comes up or goes down.
void SwitchPanel() {
    TacklePanel& panel = Panel();
    panel.panelOpen = !panel.panelOpen;
    SetRodControl(!panel.panelOpen && GameSettings().joystick == 0);
    if (panel.panelOpen) {
        ArrangePanel();
        return;
    }
    HideAllButtons();
    if (panel.leaderOpen || panel.shotOpen || panel.rodsOpen) {
        SaveTackle();
        panel.leaderOpen = panel.shotOpen = panel.rodsOpen = false;
    }
    panel.dressingOpen = false;
    if (panel.optionsOpen) {
        WriteSettings(0);
        panel.optionsOpen = false;
    }
}

// The joystick: its buttons and, while it is there, the rod.
void Joystick(uint32_t& keys) {
    ControlsState& s = gControls.state;
    int x = 0, y = 0;
    const uint32_t result = JoystickPosition(x, y);
    const bool button1 = JoystickButton(1) != 0;
    s.joystickPressed = s.joystickArmed && button1;
    s.joystickArmed = !button1;
    s.joystickReel = JoystickButton(0) != 0;
    if (s.joystickReel) keys |= kKeyR;
    if (result == kNoJoystick) {
        Settings& settings = GameSettings();
        settings.joystick = 0;
        settings.forceFeedback = 0;
        WriteSettings(0);
        // The pointer steers the rod again from the next frame.
        if (!Panel().panelOpen) SetRodControl(true);
        return;
    }
    const double sideways = std::clamp(-x / kStickSidewaysDivisor, -kStickSidewaysLimit, kStickSidewaysLimit);
    const double elevation = std::clamp(y / kStickElevationDivisor + kStickElevationCentre,
                                        kStickLowestElevation, kStickHighestElevation);
    SetRodAngles(elevation, sideways);
}

// Stripping with no fly on: the guide says so and the box opens by itself.
void OpenFlyBoxForNoFly() {
    Say("NO_FLY", 100, true);
    TacklePanel& panel = Panel();
    panel.flyBoxOpen = true;
    panel.slideOffset = 0;
    panel.slideStep = Scaled(kBoxSlideStep);
    HideAllButtons();
    panel.savedPanelOpen = panel.panelOpen;
    panel.panelOpen = true;
    SetRodControl(false);
}

// Paying out line: wheel notches towards the player (0 for none) or one pull.
void StripLine(bool pulled, double wheelNotches) {
    if (!FlyTiedOn() && !Panel().flyBoxOpen) {
        OpenFlyBoxForNoFly();
        return;
    }
    CatchState& c = Catch();
    if (c.lineOut > kStripLimit) return;
    c.lineOut += pulled ? kStripFeet : kWheelStripFeet * wheelNotches;
    PlayCategory(kStripOutSound, kLineSoundCategory, kLineSoundPan);
}

void Reel(bool asked) {
    ControlsState& s = gControls.state;
    CatchState& c = Catch();
    FightState& fight = Fight();
    s.reelAmount = 0.0;
    if (!asked || c.lineOut <= 0.0) {
        fight.reeling = false;
        StopEffect(SoundEffect::Reel);
        return;
    }
    s.reelSeen = true;
    const double* speed = CurrentFishingHost().simulationSpeed;
    const double v = speed ? *speed : 0.0;
    double amount;
    if (GameSettings().skill <= 0) {
        // A beginner's reel gives way to a heavy fish: the drag may still pay out.
        const double w = GameTackle().rodWeight;
        amount = v * (1.0 - std::min(1.0, c.tension * 12.0 / (w * 0.125 + 3.0)));
        fight.reeling = false;
    } else {
        amount = v;
        fight.reeling = true;
    }
    amount = std::min(amount, kMaxReelPerFrame);
    if (amount > 0.0)
        PlayEffect(SoundEffect::Reel, true);
    else
        StopEffect(SoundEffect::Reel);
    s.reelAmount = amount;
    c.lineOut = std::max(0.0, c.lineOut - amount);
    UpdateTension();
}

void RandomSounds() {
    const Site& site = CurrentVisit().site;
    const int count = std::min(site.randomSoundCount, kMaxRandomSounds);
    for (int i = 0; i < count; ++i) {
        const RandomSound& sound = site.randomSounds[static_cast<size_t>(i)];
        if (sound.averageInterval <= 0) continue;
        if (Rand() % (sound.averageInterval * kRandomSoundFrames) >= kRandomSoundHits) continue;
        if (sound.maxVolume <= 0) continue;
        char path[300];
        std::snprintf(path, sizeof path, "sounds\\%s", sound.fileName.c_str());
        const int pan = (Rand() % 2000 - 1000) * 10;
        PlayCategory(path, kRandomSoundCategory, pan);
        const int volume = sound.maxVolume > sound.minVolume
                               ? sound.minVolume + Rand() % (sound.maxVolume - sound.minVolume)
                               : sound.minVolume;
        CategoryVolume(volume, kRandomSoundCategory);
        return;
    }
}

// The visit moves to another site: nothing on the line, and the fishing
// screen sets the new site up and stocks it on its next frames.
void LeaveSite(int index) {
    Visit& visit = CurrentVisit();
    visit.siteIndex = index;
    Challenge().siteIndex = index;
    Catch().flySoak = 0.0f;
    gControls.state.reelSeen = false;
    ResetScreensForVisit();
    visit.fishCreated = false;
}

}  // namespace

ControlsState& Controls() {
    return gControls.state;
}

void ResetControls() {
    gControls = ControlsModule{};
}

void FishingControls() {
    ControlsState& s = gControls.state;
    const FishingHost& host = CurrentFishingHost();
    CatchState& c = Catch();
    TacklePanel& panel = Panel();
    Settings& settings = GameSettings();

    // The guide.
    UpdateAdvice();

    // The keys. A fresh press: no key was down at the poll before this one.
    uint32_t keys = host.keys ? *host.keys : 0;
    const bool fresh = s.noKeyHeldBefore;
    s.noKeyHeldBefore = host.noKeyHeld ? *host.noKeyHeld != 0 : keys == 0;
    const bool shift = Down(keys, kKeyShift);
    auto pressed = [&](uint32_t key) { return fresh && Down(keys, key); };

    // A free line carries no tension.
    if (!c.snagged && !FishHooked()) c.tension = 0.0;

    // The sites of the outing.
    if (!FishHooked() && !CurrentVisit().challengeMode && !shift) {
        if (pressed(kKeyRight)) {
            NextSite();
            panel.flyBoxOpen = false;
        } else if (pressed(kKeyLeft)) {
            PreviousSite();
            panel.flyBoxOpen = false;
        }
    }

    // Advice on and off; reconditioning the fly.
    if (pressed(kKeyG)) settings.advice = settings.advice ? 0 : 1;
    if (pressed(kKeyD)) ReconditionFly();

    // The drag, or with Shift the water pictures' freeze.
    if (!shift) {
        DragKeys(keys);
    } else {
        if (Down(keys, kKeyDown)) SetAnimationFreeze(true);
        if (Down(keys, kKeyUp)) SetAnimationFreeze(false);
    }

    // The line's tuning files again.
    if (pressed(kKey0)) {
        ReadLineSet();
        ReadPhysics();
    }

    // The cheat keys.
    if (Hidden().cheatMode && shift) {
        if (Down(keys, kKeyRight)) LandFirstFish();
        if (Down(keys, KeyDigitBit(9))) HookFirstFish();
    }

    // The automatic rod-motion test.
    if (shift && Down(keys, KeyDigitBit(7))) SetRodTestMode(true);
    if (shift && Down(keys, KeyDigitBit(8))) SetRodTestMode(false);

    // Space: the panel.
    if (pressed(kKeySpace) && !panel.flyBoxOpen && !panel.quitConfirm) SwitchPanel();

    // The joystick.
    if (settings.joystick) {
        Joystick(keys);
    } else {
        s.joystickPressed = false;
        s.joystickReel = false;
    }

    bool clickReels = false;
    if (!panel.panelOpen && !settings.joystick) {
        // Holding the left button on the water reels in; a click the
        // button has already let go of reels for one frame.
        int x = 0, y = 0;
        if (ClickHeld())
            keys |= kKeyR;
        else if (TakeClick(x, y))
            clickReels = true;
    } else {
        // Clicks on the panel's buttons and the fly box's cells.
        int x = 0, y = 0;
        if (TakeClick(x, y)) {
            const int button = ButtonAt(x, y);
            if (button >= 0) {
                PanelButtonAction(button);
                if (button == kBtnHelp || !OnFishingScreen()) return;
            } else if (panel.flyBoxOpen) {
                const int cell = FlyBoxCellAt(x, y, GraphicsScreenWidth());
                if (cell >= 0 && !panel.cells[static_cast<size_t>(cell)].folder.empty()) TieOnFly(cell);
            }
        }
        // The drag gauge.
        DragGauge();
    }

    // Paying out line. A second click counts only while the rod has the
    // pointer; one made over the open panel is let go.
    int sx = 0, sy = 0;
    const bool secondClick = TakeSecondClick(sx, sy) && !panel.panelOpen && !settings.joystick;
    const double wheel = TakeWheel();
    const bool deviceAllowed = c.lineOut < kDeviceStripLimit;
    const bool pulled = (deviceAllowed && (secondClick || s.joystickPressed)) || RodButtonPress();
    const bool wheelOut = deviceAllowed && wheel > 0.0;
    if (pulled || wheelOut) StripLine(pulled, wheel);

    // Fresh draws for the rest of the frame.
    SeedRandFromClock();

    // The rod follows the pointer or the motion controller.
    if (!panel.panelOpen && !settings.joystick) RodInput();

    // Reeling in.
    Reel(Down(keys, kKeyR) || RodButtonHeld() || clickReels || wheel < 0.0);

    // The site's random sounds.
    RandomSounds();

    // Landing, force feedback, breaking and the drag's sound.
    LandingCheck();
    if (settings.forceFeedback) UpdateFightForce(TickCount());
    BreakCheck();
    if (Fight().lineRunning)
        PlayEffect(SoundEffect::Drag, true);
    else
        StopEffect(SoundEffect::Drag);
}

void NextSite() {
    CatchState& c = Catch();
    c.hookedFish = -1;
    c.fishOn = false;
    StopEffect(SoundEffect::Reel);
    ReelIn();
    c.snagged = false;
    StopMusic();
    Visit& visit = CurrentVisit();
    int index = visit.siteIndex + 1;
    if (index >= visit.outing.siteCount) {
        index = 0;
        if (visit.challengeMode) Challenge().completed = true;
    }
    LeaveSite(index);
}

void PreviousSite() {
    CatchState& c = Catch();
    c.hookedFish = -1;
    c.fishOn = false;
    ReelIn();
    c.snagged = false;
    Visit& visit = CurrentVisit();
    int index = visit.siteIndex - 1;
    if (index < 0) index = std::max(0, visit.outing.siteCount - 1);
    LeaveSite(index);
}

void ReelIn() {
    CatchState& c = Catch();
    StopCategory(kLineSoundCategory);
    if (c.lineOut > kReelInAbove) {
        PlayCategory(kReelInSound, kLineSoundCategory, kLineSoundPan);
        c.lineOut = kReelInTo;
    }
    c.snagged = false;
    c.softSnag = false;
    c.tension = 0.0;
}
