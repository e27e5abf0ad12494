/*
 * Runs the fishing screen one frame at a time: FishingFrame moves the water, the fish, the rod and
 * the line, and draws each over the last before flipping the buffer. What must survive between
 * frames sits in gScreen, while the catch, the tackle, the panel and the visit are fetched from
 * their own modules. The keys, clock, screen state and rod colour are read through the pointers in
 * FishingHost, and the fish, snag, net, splash and voice work goes through the replaceable
 * FishingCalls. The host has to be set before the first frame, and StartVisit prepares the catch
 * state and the pointer for a visit.
 */
#include "fish/fishing_screen.h"

#include <algorithm>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "fish/advice.h"
#include "fish/behaviour.h"
#include "fish/cast_rhythm.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fish.h"
#include "fish/fishing_draw.h"
#include "fish/food.h"
#include "fish/panel.h"
#include "fish/panel_actions.h"
#include "fish/rings.h"
#include "fish/screen_ids.h"
#include "fish/strike.h"
#include "fish/subtitles.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "records/challenge_state.h"
#include "sim/debug_overlay.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"

namespace {

constexpr double kSunkFlyDepth = -4.9;  // a fly below this is drawn before the line
constexpr int kSinkingLineKind = 3;

struct PointerPosition {
    int x = 0;
    int y = 0;
};

// The fish, the snags, the splashes and the guide of this library.
FishingCalls RealFishingCalls() {
    // The voice call is wrapped in a lambda without captures, which forwards its three arguments
    // unchanged to Say.
    FishingCalls calls;
    calls.updateFish = UpdateFish;
    calls.snagCheck = SnagCheck;
    calls.takeNetSample = TakeNetSample;
    calls.splash = Splash;
    calls.say = [](const char* name, int chance, bool force) { return Say(name, chance, force); };
    return calls;
}

// All fields have defaults, so assigning a fresh object is a full reset.
struct FishingScreenModule {
    FishingHost host;
    FishingCalls calls = RealFishingCalls();
    // Fractional index of the water picture; its whole part picks the picture, so 2.7 shows the
    // third one.
    double waterPhase = 0.0;
    bool animationFreeze = false;
    bool flyBoxShown = false;  // this frame's copy of the fly box page flag
    bool paused = false;
    bool pausePicture = false;
    // The fish behaviour's splash picture for this frame.
    bool splashRequested = false;
    int splashSlot = 0;
    int splashX = 0;
    int splashY = 0;
    Vec3 anchor{};  // where the pinned line ends while a fish is hooked
    LineStatus lineStatus = kLineFree;
    // Where the pointer stood in each of its two uses, so that SetRodControl can put it back on a
    // switch.
    PointerPosition rodPointer;
    PointerPosition freePointer;
};
FishingScreenModule gScreen;

// Without a key pointer in the host no key counts as held.
uint32_t Keys() {
    return gScreen.host.keys ? *gScreen.host.keys : 0;
}

// Built anew at each use, so calls replaced through SetFishingCalls take effect at the next step.
WaterContext Water() {
    return WaterContext{gScreen.calls.splash, gScreen.calls.say};
}

bool AnyTacklePageOpen(const TacklePanel& panel) {
    return panel.flyBoxOpen || panel.dressingOpen || panel.leaderOpen || panel.shotOpen || panel.rodsOpen ||
           panel.optionsOpen;
}

// An index outside the fish list counts as no fish, which keeps FishAt in the frame from being
// asked for one that is not there.
bool FishHooked() {
    const CatchState& c = Catch();
    return c.hookedFish >= 0 && c.hookedFish < FishCount();
}

// Advances the phase by a fraction of a picture. With speed 1 and an animation speed of 100 it
// grows by 0.33 a frame, so a picture stays for about three frames. Wrapping subtracts the count
// instead of setting zero, which keeps the remainder: with 24 pictures 24.2 becomes 0.2. The count
// is tested first because subtracting zero would never end the loop.
void AnimateWater(const Visit& visit) {
    const int count = visit.site.frameCount;
    double& phase = gScreen.waterPhase;
    phase += GameSettings().speed * 0.33 * visit.site.animationSpeed / 100.0;
    if (count > 0)
        while (phase >= count) phase -= count;
    // A freeze holds the first picture instead of stopping at the current one.
    if (phase < 0.0 || gScreen.animationFreeze) phase = 0.0;
}

// P also raises the pause picture, which makes step 9 of this same frame skip the fish. The single
// step sets only the pause flag, so its frame still moves them.
void PauseKeys(uint32_t keys) {
    if (keys & kKeyP) {
        gScreen.paused = true;
        gScreen.pausePicture = true;
    } else if ((keys & KeyDigitBit(4)) && ((keys & kKeyShift) || Hidden().cheatMode)) {
        gScreen.paused = true;  // single-step
    }
}

// A fly without loaded pictures is treated like no fly: the heading slots are null. Otherwise they
// point into the visit's own image table, so the result is for use within the frame and not for
// keeping.
FlyDrawInputs FlyToDraw(const Tackle& tackle, const Visit& visit) {
    const CatchState& c = Catch();
    FlyDrawInputs fly;
    const bool tied = tackle.flySlot >= 0 && visit.images.fly[0] != kNoHeadingImage;
    fly.headingSlots = tied ? visit.images.fly.data() : nullptr;
    fly.hookSize = tackle.hookSize;
    fly.hookGap = tackle.tiedFly.hookGap;
    fly.fishHooked = FishHooked();
    fly.snagged = c.snagged;
    fly.snagPoint = c.snagPoint;
    fly.fullOpacity = DebugFlyFullOpacity();
    return fly;
}

// The order matters: StepLine starts from the tip that BuildRod has just placed, and
// PullLineTowards then works on the line StepLine has moved. Only after that is the line drawn.
void StepRodAndLine(const Tackle& tackle, const Visit& visit, const WaterView& view) {
    CatchState& c = Catch();
    const bool hooked = FishHooked();
    // 14. The rod, bent toward what holds the line.
    const Vec3* target = c.snagged ? &c.snagPoint : hooked ? &gScreen.anchor : nullptr;
    // A null target means nothing holds the line, so there is no point to bend the rod toward.
    BuildRod(RodElevation(), RodSideways(), tackle.rodLength, tackle.rodWeight, c.tension, target);
    // 15. The line.
    StepLine(c.lineOut, CurrentRod().tip, tackle.lineKind == kSinkingLineKind, hooked || c.snagged,
             tackle.leaderLength / 12.0, tackle.rodWeight, c.flySinkSpeed, Water(), c.flyPosition,
             gScreen.lineStatus);
    // 16. A hooked fish or a snag holds the end.
    FlyLine& line = CurrentFlyLine();
    if (hooked) {
        PullLineTowards(line, c.lineOut, gScreen.anchor, c.tension);
    } else if (c.snagged) {
        PullLineTowards(line, c.lineOut, c.snagPoint, c.tension);
        // A soft snag lets go with a chance of about one in ten each frame. Both flags are cleared
        // together, and the random number is drawn only while a soft snag holds.
        if (c.softSnag && Rand() % 10 == 0) c.snagged = c.softSnag = false;
    }
    // 17. The line, then a fly in the air over it.
    const int visibility = GameSettings().lineVisibility;
    const int flyLineWeight = visibility * tackle.rodWeight / 2;
    // Finer tippets give a thinner leader, and visibility counts squared. Tippet 5 at visibility 2
    // gives 4 * 4 / 2 = 8; tippet 8 at visibility 1 gives 1 / 2 = 0 in integers, which the lower
    // limit raises to 1.
    const int leaderWeight = std::max(1, (9 - tackle.tippetX) * visibility * visibility / 2);
    DrawFlyLine(BackBuffer(), line, tackle.lineColour, tackle.indicatorDistance, flyLineWeight, leaderWeight,
                tackle.leaderLength / 12.0, view);
    if (!hooked && c.flyPosition.z > kSunkFlyDepth)
        DrawFly(BackBuffer(), line, c.flyPosition, FlyToDraw(tackle, visit), view);
    // Where the fly lies, for a player who cannot make it out on the water.
    if (!hooked && FlyMarkShown(GameSettings()))
        DrawFlyMark(c.flyPosition, isWater(c.flyPosition.x, c.flyPosition.y));
}

// An open tackle page hides the meter whatever else holds. Otherwise a fish that is on, a snag
// that is not soft, the open panel or a held up or down key shows it.
bool TensionMeterShown(const TacklePanel& panel, uint32_t keys) {
    const CatchState& c = Catch();
    if (AnyTacklePageOpen(panel)) return false;
    return (FishHooked() && c.fishOn) || (c.snagged && !c.softSnag) || panel.panelOpen ||
           (keys & (kKeyUp | kKeyDown));
}

FlyBoxView BoxView(const Tackle& tackle, const TacklePanel& panel, const Visit& visit) {
    FlyBoxView view;
    view.flyTied = tackle.flySlot >= 0 && visit.images.fly[0] != kNoHeadingImage;
    view.hookSize = tackle.hookSize;
    view.bigHookGap = tackle.tiedFly.bigHookGap;
    const Hatch& hatch = visit.site.life.hatch;
    // An index outside the hatch leaves the view's defaults, picture -1 and length 0, which stand
    // for no netted natural.
    if (panel.netted >= 0 && panel.netted < hatch.foodItemCount) {
        view.nettedImage = visit.images.hatchFirst[panel.netted];
        view.nettedLength = hatch.foodItems[static_cast<size_t>(panel.netted)].length;
    }
    return view;
}

}  // namespace

// The struct is copied but its pointers are followed in every frame, so what they point to must
// outlive the screen's use of it.
void SetFishingHost(const FishingHost& host) {
    gScreen.host = host;
}

const FishingHost& CurrentFishingHost() {
    return gScreen.host;
}

void SetFishingCalls(const FishingCalls& calls) {
    gScreen.calls = calls;
}

const FishingCalls& CurrentFishingCalls() {
    return gScreen.calls;
}

// Draws back to front, so a later step covers an earlier one, and several steps use what an
// earlier one left behind.
void FishingFrame() {
    FishingScreenModule& s = gScreen;
    // 1.
    if (!s.host.screenState || *s.host.screenState != kScreenFishing) return;
    s.splashRequested = false;

    // 2. The first frame of a visit sets the site up.
    Visit& visit = CurrentVisit();
    if (!visit.setUpDone) {
        // The set-up may leave the fishing screen or not finish, so both are tested again before
        // anything of the visit is used.
        SetUpVisit();
        if (*s.host.screenState != kScreenFishing || !visit.setUpDone) return;
    }

    const uint32_t keys = Keys();
    const Tackle& tackle = GameTackle();
    TacklePanel& panel = Panel();
    CatchState& c = Catch();
    const int screenWidth = GraphicsScreenWidth();
    const WaterView view{visit.site.waterClarity, GameSettings().lineVisibility};

    // 3-4. The water.
    AnimateWater(visit);
    EraseScreen();
    DrawImage(kPicSiteFrame1 + static_cast<int>(s.waterPhase), 0, 0, 0, 0, 0, 0);

    // 5.
    s.flyBoxShown = panel.flyBoxOpen;
    // The rest of the frame goes by this copy, so a page opened or closed midway cannot mix the
    // water's steps with the box's.
    const bool boxShown = s.flyBoxShown;

    // 6-7.
    RunDebugKeys(keys, Hidden().cheatMode, visit.outing.noCheating);
    PauseKeys(keys);

    // 8.
    if (FishHooked()) s.anchor = FishAt(c.hookedFish).position;

    // 9. The fish.
    if (!s.pausePicture && !boxShown && s.calls.updateFish) s.calls.updateFish();

    // 10. A sunk fly lies under the line.
    if (!boxShown && c.flyPosition.z < kSunkFlyDepth)
        DrawFly(BackBuffer(), CurrentFlyLine(), c.flyPosition, FlyToDraw(tackle, visit), view);

    // 11.
    SoakInputs soak;
    // With no fly tied on, the tackle's sink rate is ignored.
    soak.flySinkRate = tackle.flySlot >= 0 ? tackle.flySinkRate : 0.0;
    soak.splitShot = tackle.splitShot;
    soak.fishHooked = FishHooked();
    soak.snagged = c.snagged;
    soak.flyBoxOpen = boxShown;
    soak.flyPosition = c.flyPosition;
    // Runs before the line's step, which takes the sink speed from the catch state.
    UpdateSoak(soak, c.flySoak, c.flySinkSpeed, Water());

    // 12. Rings, food and a splash.
    if (!boxShown) {
        UpdateRings();
        UpdateFoodItems();
        // Drawn only for a request made since the frame began, such as during the fish update; an
        // earlier one was cleared at the top.
        if (s.splashRequested)
            BlendedDraw(s.splashSlot, 0, 0, 0, 0, s.splashX, s.splashY, ImageWidth(s.splashSlot), 0, 100,
                        false, true);
    }

    // The guide's words and the catch's captions, under the rod, the line and the panel.
    SubtitleFrame();

    // 13-19. The rod and the line, unless the fly box covers the water.
    if (!boxShown) {
        // Has to come before the cast aid, the rod and the edge marks, which read the rod built in
        // here.
        StepRodAndLine(tackle, visit, view);
        const uint16_t rodColour = s.host.rodColour ? *s.host.rodColour : 0;
        if (GameSettings().castAid && !panel.panelOpen) {
            DrawCastAid(CurrentRod(), CurrentFlyLine(), RodElevation(), c.tension, rodColour,
                        tackle.lineColour);
            DrawCastAidReadout(
                c.lineOut, ReadRhythm(CurrentRod(), RodElevation(), c.flyPosition, c.lineOut, FishHooked()));
        }
        DrawRod(CurrentRod(), tackle.rodWeight, RodElevation(), rodColour, tackle.lineColour);
        DrawOffScreenMarks(CurrentRod(), c.flyPosition, !FishHooked() && c.flyPosition.z > kFlyAirborneAbove,
                           rodColour, tackle.lineColour);
    }

    // 20. The fly box page and its slide.
    if (boxShown) {
        DrawFlyBoxPage(panel, BoxView(tackle, panel, visit));
        // The slide moves after the page is drawn, so the new position shows in the next frame.
        FlyBoxSlideStep((keys & kKeyShift) != 0);
    }

    // 21. The hook-size marker.
    SetButtonPosition(kBtnSizeMarker, LayoutScaled(25 * tackle.hookSize + 162, screenWidth),
                      LayoutScaled(635, screenWidth));

    // 22. The challenge bar.
    if (visit.challengeMode && !AnyTacklePageOpen(panel)) {
        const double clock = s.host.gameClock ? *s.host.gameClock : 0.0;
        DrawChallengeDisplay(Challenge().siteIndex + 1, visit.outing.siteCount, Challenge().inchesLanded,
                             clock);
    }

    // 23-24. Buttons and the fly card.
    const int px = PointerX(), py = PointerY();
    // Follows step 21 so the size marker is already in place: hook size 10 gives 25 * 10 + 162 =
    // 412 at 1024 wide, and 321 at 800.
    DrawButtons(px, py);
    if (boxShown) {
        const int cell = FlyBoxCellAt(px, py, screenWidth);
        // The cell is -1 off the grid, so it is tested before it serves as an index.
        if (cell >= 0 && !panel.cells[static_cast<size_t>(cell)].folder.empty()) DrawFlyCard(cell);
        DrawNettedNaturalName();
    }

    // 25. The give-up question.
    DrawGiveUpQuestion();

    // 26-27.
    DrawSelectionMarks(panel, tackle, GameSettings());
    // Asked only while nothing holds the line. It comes after the rod's step, so a new snag bends
    // the rod from the next frame on.
    if (!FishHooked() && !c.snagged && s.calls.snagCheck) s.calls.snagCheck();

    // 28. The tension meter.
    if (TensionMeterShown(panel, keys)) DrawTensionMeter(c.tension, c.drag, c.tippetNominal);

    // 29. The pointer and the net.
    PointerAndNet(panel, px, py, boxShown, s.calls.takeNetSample);

    // 30. The pause picture.
    if (s.pausePicture) {
        // The pause picture borrows the pointer's sprite, so the pointer's own picture is loaded
        // again right after; otherwise the next frame would draw the pause picture at the pointer.
        LoadPointer("images\\paused.bmp");
        DrawPointer(LayoutScaled(412, screenWidth), LayoutScaled(330, screenWidth));
        LoadPointer("images\\pointer.bmp");
    }

    // 31.
    Flip();
}

void StartVisit() {
    FishingScreenModule& s = gScreen;
    if (s.host.screenState) *s.host.screenState = kScreenFishing;
    ResetControls();  // nothing reeled yet in this visit
    CatchState& c = Catch();
    c.lineOut = 8.0;
    c.fishOn = false;
    c.snagged = false;
    c.tension = 0.0;
    c.slack = 0.0;
    const TacklePanel& panel = Panel();
    if (!panel.panelOpen) {
        if (GameSettings().joystick) return;
        SetPointerBounds(0, 0, 800, 800);
        // Puts the pointer where it matches the rod's present angles: 3 sideways and an elevation
        // of 45 give (330, 180).
        SetPointer(360 - static_cast<int>(10 * RodSideways()), static_cast<int>(4 * RodElevation()));
    } else {
        const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
        SetPointerBounds(0, 0, w, h);
        SetPointer(w / 2, h / 2);
        // Gives SetRodControl(false) a place to return to even if rod control was never switched
        // on.
        s.freePointer = {w / 2, h / 2};
    }
}

// Swaps the pointer between steering the rod and moving freely. The current place is saved before
// bounds and position change, since it would be lost afterwards. Calls should alternate: a second
// one with the same value would save the place under the wrong use.
void SetRodControl(bool on) {
    FishingScreenModule& s = gScreen;
    if (on) {
        s.freePointer = {PointerX(), PointerY()};
        SetPointerBounds(0, 0, kRodAreaWidth, kRodAreaHeight);
        SetPointer(s.rodPointer.x, s.rodPointer.y);
        SetPointerRodMode(true);
    } else {
        s.rodPointer = {PointerX(), PointerY()};
        SetPointerBounds(0, 0, GraphicsScreenWidth(), GraphicsScreenHeight());
        SetPointer(s.freePointer.x, s.freePointer.y);
        SetPointerRodMode(false);
    }
}

bool FishingPaused() {
    return gScreen.paused;
}

bool PausePictureUp() {
    return gScreen.pausePicture;
}

void ClearFishingPause() {
    gScreen.paused = false;
    gScreen.pausePicture = false;
}

// Holds one picture, so the last request before step 12 wins.
void RequestSplashPicture(int slot, int x, int y) {
    gScreen.splashRequested = true;
    gScreen.splashSlot = slot;
    gScreen.splashX = x;
    gScreen.splashY = y;
}

double WaterPhase() {
    return gScreen.waterPhase;
}

void SetAnimationFreeze(bool on) {
    gScreen.animationFreeze = on;
}

bool AnimationFreeze() {
    return gScreen.animationFreeze;
}

LineStatus CurrentLineStatus() {
    return gScreen.lineStatus;
}

bool FlyBoxShownThisFrame() {
    return gScreen.flyBoxShown;
}

// Also drops the host and puts the library's own calls back, so the host must be set again before
// the next frame.
void ResetFishingScreen() {
    gScreen = FishingScreenModule{};
}
