/*
 * Carries out what the panel's buttons, a click on a fly box cell and the sampling net do to the
 * game. PanelButtonAction passes a button number to one of four page handlers, which change the
 * shared tackle, panel, catch and settings records; ArrangePanel then brings the shown buttons
 * into line with the page flags. Choices of fly, hook size, leader, shot, rod and line wind the
 * line in and call SaveTackle, which also refreshes the fly's sinking speed. Fly box pages do not
 * change at once: the handlers only start the box sliding out with a direction.
 * ConnectPanelActions must have run before the net's sample can reach TakeNetSample through the
 * fishing calls.
 */
#include "fish/panel_actions.h"

#include <string_view>

#include "content/equipment.h"
#include "content/flies.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/appraisal.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/panel.h"
#include "fish/screen_ids.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "records/challenge_state.h"

namespace {

constexpr int kPanelSoundCategory = 1;
constexpr int kGuideVoiceCategory = 4;
constexpr const char* kOpenSound = "sounds\\open.wav";
constexpr const char* kFloatantSound = "sounds\\floatant.wav";
constexpr const char* kReconditionSound = "sounds\\recond.wav";
constexpr int kFloatantPan = 2000;
constexpr int kReconditionPan = 3000;

// In layout pixels of a screen 1024 wide, so it goes through Scale before use: 150 stays 150 at
// width 1024 and becomes 117 at width 800.
constexpr int kSlideLayoutStep = 150;
// A treated fly takes this long on the water before it counts as soaked.
constexpr float kTreatedSoak = -5000.0f;
// Hook size put back when a change of tippet takes the fly off.
constexpr int kNoFlyHookSize = 10;
constexpr int kSinkingLineKind = 3;
constexpr int kExpertSkill = 2;
// Fly box files beyond this many get buttons that choose nothing.
constexpr int kChoosableBoxFiles = 24;
// A page past any last page: the next turn either way shows the first.
constexpr int kBeyondLastPage = 99;

// Families of the guide's comments: "<prefix>1" .. "<prefix><count>".
constexpr int kFamilySize = 5;

// Multiplies before dividing, because width / 1024 alone would be 0 on narrower screens. The
// result is cut down to a whole pixel: 150 at width 640 gives 96000 / 1024 = 93.
int Scale(int layout) {
    return layout * GraphicsScreenWidth() / 1024;
}

// Checks both ends of the range, so neither -1 (no fish) nor an index past the current fish counts
// as hooked.
bool FishHooked() {
    const int fish = Catch().hookedFish;
    return fish >= 0 && fish < FishCount();
}

// The host may have no key state to offer; Shift then counts as not held.
bool ShiftHeld() {
    const uint32_t* keys = CurrentFishingHost().keys;
    return keys && (*keys & kKeyShift);
}

// Does nothing when the host gives no screen state to write to.
void SetScreen(int state) {
    if (int* screen = CurrentFishingHost().screenState) *screen = state;
}

// Needs both a slot and a loaded pattern. TakeFlyOff clears the two together, so a fly that failed
// to load counts as not tied on.
bool FlyTiedOn() {
    const Tackle& tackle = GameTackle();
    return tackle.flySlot >= 0 && !tackle.tiedFly.folder.empty();
}

// A sink rate of exactly 0 counts as floating. TakeFlyOff leaves the rate at 0, so this is also
// true with no fly on the line.
bool FlyFloats() {
    return GameTackle().flySinkRate <= 0.0;
}

void ClearSnags() {
    Catch().snagged = false;
    Catch().softSnag = false;
}

// The speed is a derived copy kept in the catch state. It has to be worked out again after a
// change to the tackle, which SaveTackle does for its callers.
void ApplySinkSpeed() {
    Catch().flySinkSpeed = static_cast<float>(FlySinkSpeed(GameTackle()));
}

void HideRange(int first, int last) {
    for (int n = first; n <= last; ++n) HideButton(n);
}

// The page's buttons lie in two separate number ranges: 12..38 for ok, page turning, hatch, hook
// sizes and built-in boxes, and 134..165 for the fly box files.
void HideFlyBoxPageButtons() {
    HideRange(kBtnFlyBoxOk, kBtnBuiltInBoxLast);
    HideRange(kBtnBoxFileFirst, kBtnBoxFileFirst + kMaxBoxFileButtons - 1);
}

// The box goes out: closing, or to come back in with another page.
void StartSlideOut(int direction) {
    // The negative step moves the box out, where OpenFlyBox uses the same distance as a positive
    // step to bring it in. The direction records what is to follow: closing, the next page or the
    // previous one.
    TacklePanel& panel = Panel();
    panel.slideRunning = true;
    panel.slideDirection = direction;
    panel.slideStep = -Scale(kSlideLayoutStep);
}

// The fly comes off the line: no fly tied on, nothing of it kept.
void TakeFlyOff() {
    // Nothing is saved here; both callers, ChooseTippet and TieOnFly, reach SaveTackle afterwards.
    // The slot, pattern, folder, name and sink rate have to be cleared together, since FlyTiedOn
    // and FlyFloats each read different ones.
    Tackle& tackle = GameTackle();
    tackle.flySlot = -1;
    tackle.tiedFly = FlyPattern{};
    tackle.flyFolder.clear();
    tackle.flyLoaded = false;
    tackle.flyName.clear();
    tackle.flySinkRate = 0.0;
    LoadTiedFlyImages();  // lets the old pictures go
}

// Ends fishing the visit: the fish is let go and the line wound in.
void LeaveTheWater() {
    // The fish is let go first, so that ReelIn runs with no fish hooked.
    CatchState& c = Catch();
    c.hookedFish = -1;
    c.fishOn = false;
    ReelIn();
    ClearSnags();
}

// Rates the present tackle against the netted natural. ChooseHookSize calls it before and after
// setting the new size and compares the two values.
int HatchValue() {
    HatchMatchResult result;
    HatchMatch(Panel().netted, -1, GameSettings().skill, result);
    return result.value;
}

// The netted natural's food type, kNoFoodType when there is none.
int NettedFoodType() {
    // The index is checked against the current site's hatch list before it is used, so -1 or an
    // index beyond the list gives kNoFoodType instead of a read outside the items.
    const int netted = Panel().netted;
    const Hatch& hatch = CurrentVisit().site.life.hatch;
    if (netted < 0 || netted >= hatch.foodItemCount) return kNoFoodType;
    return hatch.foodItems[static_cast<size_t>(netted)].type;
}

struct FoodComment {
    std::string_view food;  // food type key
    const char* advice;     // the comment, or the family's prefix
    int family;             // members of the family, 0 for a single comment
};

constexpr FoodComment kNetComments[] = {
    {"MAYFLY", "NET_MAYFLY_", 2},
    {"MAYFLY_EMERGER", "NET_MAYFLY_EMERGER", 0},
    {"MAYFLY_NYMPH", "NET_MAYFLY_NYMPH", 0},
    {"CADDIS", "NET_CADDIS", 0},
    {"CADDIS_LARVAE", "NET_CADDIS_LARVA", 0},
    {"MIDGE", "NET_MIDGE", 0},
    {"HOPPER", "NET_HOPPER", 0},
    {"CRICKET", "NET_CRICKET", 0},
    {"BEETLE", "NET_BEETLE", 0},
    {"ANT", "NET_ANT", 0},
    {"MINNOW", "NET_MINNOW", 0},
    {"SCUD", "NET_SCUD", 0},
    {"CRAYFISH", "NET_CRAYFISH", 0},
    {"STONEFLY", "NET_SALMONFLY", 0},
    {"DRAGONFLY_NYMPH", "NET_DRAGF_NYMPH", 0},
    {"SCULPIN", "NET_SCULPIN", 0},
};

// What the guide says when the tied fly is not the netted natural.
constexpr FoodComment kNotThisFly[] = {
    {"MAYFLY", "FLY_NOT_MAYFLY", 0},   {"CADDIS", "FLY_NOT_CADDIS", 0}, {"HOPPER", "FLY_NOT_HOPPER", 0},
    {"CRICKET", "FLY_NOT_CRICKET", 0}, {"BEETLE", "FLY_NOT_BEETLE", 0}, {"ANT", "FLY_NOT_ANT", 0},
};

// Stops at the first entry with the given food type. A family count above 0 makes the text a
// prefix: MAYFLY has NET_MAYFLY_ and 2, so one of two comments is picked. A count of 0 means the
// text is the whole name of a single comment. For a type that is not in the table nothing is said.
template <size_t N>
void SayForFood(const FoodComment (&table)[N], int type, int chance) {
    for (const FoodComment& entry : table) {
        if (foodTypeFromKey(entry.food) != type) continue;
        if (entry.family > 0) {
            SayOneOf(entry.advice, entry.family, chance);
        } else {
            Say(entry.advice, chance);
        }
        return;
    }
}

// ---------------------------------------------------------------------------
// Main page.

void OpenPage(bool TacklePanel::*page) {
    // The page is named by a pointer to its flag in TacklePanel, so one function serves every
    // simple page. The flag must be set before ArrangePanel, which shows the buttons for the open
    // page.
    Panel().*page = true;
    ArrangePanel();
}

void Quit() {
    // During a challenge quitting only raises the question. The yes button then leads to
    // GiveUpChallenge and the no button clears quitConfirm, so the visit goes on until the player
    // has answered.
    if (CurrentVisit().challengeMode) {
        Say("REALLY_QUIT", 100, true);
        Panel().quitConfirm = true;
        ArrangePanel();
        return;
    }
    StopCategories();
    LeaveTheWater();
    StopMusic();
    SetScreen(kScreenMainMenu);
}

void GiveUpChallenge() {
    LeaveTheWater();
    StopMusic();
    StopCategories();
    Panel().quitConfirm = false;
    // A challenge given up counts as not completed, and this is set before the result screen is
    // chosen.
    Challenge().completed = false;
    SetScreen(kScreenChallengeResult);
}

void OpenFlyBox() {
    ReelIn();
    TacklePanel& panel = Panel();
    // Set ahead of the hooked-fish test, so asking for the box counts as looking at the tackle
    // even when it stays shut.
    panel.lookedAtTackle = true;
    if (FishHooked()) return;
    SayOneOf("FLY_SEL_", kFamilySize, 60);
    // Opened from the panel, the box closes back onto the open panel.
    panel.savedPanelOpen = panel.panelOpen;
    panel.flyBoxOpen = true;
    // Forgets the last net sample, so that a fly tied on in this opening is not compared with a
    // natural netted in an earlier one.
    panel.netted = -1;
    panel.slideOffset = 0;
    // A positive step brings the box in from offset 0. The panel buttons are hidden below instead
    // of being arranged, as the box is only starting to come in.
    panel.slideStep = Scale(kSlideLayoutStep);
    panel.slideRunning = false;
    panel.slideDirection = kSlideClosing;
    HideAllButtons();
    StopCategory(kPanelSoundCategory);
    PlayCategory(kOpenSound, kPanelSoundCategory, kOpenBoxPan);
    panel.slideDelay = 0;
}

void OpenShotPage() {
    if (FlyFloats()) {
        Say("SHOT_IND_ON_DRY_FLY", 100);
    } else {
        SayOneOf("SHOT_IND_", kFamilySize, 100);
    }
    OpenPage(&TacklePanel::shotOpen);
}

// ---------------------------------------------------------------------------
// Fly box page.

void FlyBoxOk() {
    // One ok button serves two pages. The dressing page just closes, while the fly box first has
    // to slide out, so its open flag is left set here and only its buttons go.
    TacklePanel& panel = Panel();
    if (panel.dressingOpen) {
        panel.dressingOpen = false;
        ArrangePanel();
        return;
    }
    if (!panel.flyBoxOpen) return;
    StartSlideOut(kSlideClosing);
    HideFlyBoxPageButtons();
}

void TurnBoxPage(int direction) {
    // The page number is not touched here; the direction handed to the slide stands for the turn.
    if (!Panel().flyBoxOpen) return;
    StartSlideOut(direction);
    HideFlyBoxPageButtons();
}

void ChooseFlyBox(int box) {
    Tackle& tackle = GameTackle();
    // Choosing the box already in use changes nothing, so its page is kept and no slide starts.
    if (box == tackle.flyBox) return;
    tackle.flyBox = box;
    tackle.flyBoxPage = 0;
    // Saved while the page is 0, so the file holds a real page. The -1 set afterwards is only a
    // stepping stone in memory: the slide's next page after -1 is 0.
    SaveTackle();
    // The box comes back in with the page after this one: its first.
    tackle.flyBoxPage = -1;
    StartSlideOut(kSlideNextPage);
    if (!ShiftHeld()) HideFlyBoxPageButtons();
}

void ChooseHookSize(int size) {
    Tackle& tackle = GameTackle();
    // The tippet must be X4 or finer for hooks 18 and 20, and X5 or finer for 22 and 24. With
    // tippetX 4, size 20 is accepted and size 22 refused. A refused size leaves the tackle and the
    // line as they were.
    const bool tooSmallForTippet =
        ((size == 18 || size == 20) && tackle.tippetX < 4) || (size >= 22 && tackle.tippetX < 5);
    if (tooSmallForTippet) {
        StopCategory(kGuideVoiceCategory);
        Say("FLY_WONT_FIT_1", 100, true);
        return;
    }
    // The old value must be taken before hookSize changes, or there would be nothing to compare
    // the new size with.
    const int before = HatchValue();
    tackle.hookSize = size;
    if (HatchValue() < before) Say("PREV_SIZE_BETTER", 100);
    ReelIn();
    ClearSnags();
    SaveTackle();
    // These are remarks only; the size is already set and saved. Size 2 calls for rod weight 6 or
    // more, size 4 for 5 and size 6 for 4, so size 4 on a weight 4 rod draws the comment. From
    // size 16 on, a rod of weight 8 or more draws the opposite one.
    const int w = tackle.rodWeight;
    if ((size == 2 && w < 6) || (size == 4 && w < 5) || (size == 6 && w < 4)) Say("LARGE_FLY_FOR_ROD", 100);
    if (size >= 16 && w >= 8) Say("SMALL_FLY_HEAVY_ROD", 100);
}

// ---------------------------------------------------------------------------
// Leader, shot and rods pages.

void ChangedTackle() {
    ReelIn();
    SaveTackle();
}

void ChooseTippet(int x) {
    Tackle& tackle = GameTackle();
    const int hook = tackle.hookSize;
    // A higher hook number is a smaller hook, so each limit is the largest number that still goes
    // with the tippet. At X4 hook 20 passes (20 > 21 is false) and hook 22 does not. X5 and finer
    // take every size.
    const bool tooHeavy = (x == -2 && hook > 5) || (x == -1 && hook > 7) || (x >= 0 && x <= 3 && hook > 17) ||
                          (x == 4 && hook > 21);
    // Unlike ChooseHookSize, which refuses the size, this lets the new tippet win and gives up the
    // fly. Without a fly tied on there is nothing to lose, and the hook size is kept.
    if (tooHeavy && FlyTiedOn()) {
        StopCategory(kGuideVoiceCategory);
        Say("FLY_WONT_FIT_2", 100, true);
        TakeFlyOff();
        tackle.hookSize = kNoFlyHookSize;
    }
    tackle.tippetX = x;
    SetTippet(x);
    ChangedTackle();
}

void ChooseSplitShot(int shot) {
    Tackle& tackle = GameTackle();
    tackle.splitShot = shot;
    // Two shot call for rod weight 5 or more and three for 7 or more. The guide only remarks on
    // it; the choice stands either way.
    if ((shot == 2 && tackle.rodWeight < 5) || (shot == 3 && tackle.rodWeight < 7))
        Say("SHOT_WITH_LIGHT_ROD", 100);
    ChangedTackle();
}

void ChooseLineKind(int kind) {
    Tackle& tackle = GameTackle();
    tackle.lineKind = kind;
    // A line colour that came from the file is kept; otherwise the colour follows the kind of
    // line.
    if (!tackle.lineColourFromFile) tackle.lineColour = LineColourForKind(kind);
    ChangedTackle();
}

void ClosePage(bool TacklePanel::*page) {
    Panel().*page = false;
    ArrangePanel();
}

// ---------------------------------------------------------------------------
// Options page.

void ResetDisplay() {
    if (CurrentVisitHost().resetDisplay) CurrentVisitHost().resetDisplay();
}

void RestartInput() {
    if (CurrentVisitHost().restartInput) CurrentVisitHost().restartInput();
}

void ChooseSkill(int skill) {
    GameSettings().skill = skill;
    if (skill == kExpertSkill) Say("SKILL_HIGH", 100);
    ChallengeState& challenge = Challenge();
    // Within a challenge the recorded skill can only go down. Starting at 2, choosing 1 records 1,
    // and going back to 2 leaves 1 on record.
    if (CurrentVisit().challengeMode && skill < challenge.skillAtStart) challenge.skillAtStart = skill;
}

void ChooseResolution(int k) {
    static constexpr int kSizes[3][2] = {{640, 480}, {800, 600}, {1024, 768}};
    // k must be 0..2; OptionsAction passes only its three resolution buttons, so the table is not
    // read past its end.
    GameSettings().screenWidth = kSizes[k][0];
    GameSettings().screenHeight = kSizes[k][1];
    ResetDisplay();
}

void ChooseFlyFilter(int filter) {
    GameSettings().flyFilter = filter;
    // The old catalogue is freed before the new one is built, and both come before the visit is
    // set up again, so that the set-up and the refilled cells work from the filtered flies.
    freeFlyCatalogue();
    buildFlyCatalogue(filter);
    ResetScreensForVisit();
    SetUpVisit();
    // The set-up closed every page; the player is still choosing options.
    Panel().optionsOpen = true;
    ArrangePanel();
    Tackle& tackle = GameTackle();
    // The cells are filled from the present page first. Only then is the page moved out of range,
    // so that the next turn of the box starts again from the first page.
    FillFlyBoxCells(tackle.flyBoxPage);
    tackle.flyBoxPage = kBeyondLastPage;
    RestartInput();
}

void OptionsOk() {
    // The option buttons change the settings in memory as they are pressed; ok is where this page
    // writes them.
    WriteSettings(0);
    ClosePage(&TacklePanel::optionsOpen);
}

bool OptionsAction(int button) {
    Settings& settings = GameSettings();
    switch (button) {
        case kBtnSkillFirst:
        case kBtnSkillFirst + 1:
        case kBtnSkillFirst + 2:
            ChooseSkill(button - kBtnSkillFirst);
            return true;
        case kBtnCastAidOn:
        case kBtnCastAidOff:
            settings.castAid = button == kBtnCastAidOn;
            return true;
        case kBtnResolutionFirst:
        case kBtnResolutionFirst + 1:
        case kBtnResolutionFirst + 2:
            ChooseResolution(button - kBtnResolutionFirst);
            return true;
        case kBtnFullScreenOn:
        case kBtnFullScreenOff:
            settings.fullscreen = button == kBtnFullScreenOn;
            ResetDisplay();
            return true;
        case kBtnPreserveOn:
        case kBtnPreserveOff:
            settings.preserveResolution = button == kBtnPreserveOn;
            ResetDisplay();
            return true;
        case kBtnLineVisibilityFirst:
        case kBtnLineVisibilityFirst + 1:
        case kBtnLineVisibilityFirst + 2:
            // Stored as one bit for each choice: the three buttons give 1, 2 and 4.
            settings.lineVisibility = 1 << (button - kBtnLineVisibilityFirst);
            return true;
        case kBtnJoystickOn:
            settings.joystick = 1;
            RestartInput();
            return true;
        case kBtnJoystickOff:
            settings.joystick = 0;
            // Force feedback needs the joystick, so the two are kept in step: turning the joystick
            // off clears force feedback, and turning force feedback on switches the joystick on.
            settings.forceFeedback = 0;
            RestartInput();
            return true;
        case kBtnForceOn:
            settings.joystick = 1;
            settings.forceFeedback = 1;
            RestartInput();
            return true;
        case kBtnForceOff:
            settings.forceFeedback = 0;
            RestartInput();
            return true;
        case kBtnAdviceOn:
        case kBtnAdviceOff:
            settings.advice = button == kBtnAdviceOn;
            // Cuts off a comment that is already playing, which the setting alone is not relied on
            // to do.
            if (!settings.advice) StopCategory(kGuideVoiceCategory);
            RestartInput();
            return true;
        case kBtnFlyFilterFirst:
        case kBtnFlyFilterFirst + 1:
        case kBtnFlyFilterFirst + 2:
            ChooseFlyFilter(button - kBtnFlyFilterFirst);
            return true;
        case kBtnOptionsOk:
            OptionsOk();
            return true;
        default:
            // The row titles, 39..48, are claimed so that a click on one counts as handled, though
            // it does nothing.
            return button >= kBtnOptionsFirst && button <= kBtnOptionTitlesLast;  // row titles
    }
}

bool MainPageAction(int button) {
    // A hooked fish keeps the options, dressing, leader, shot and rods pages shut. The button
    // still returns true, because the click belonged to the panel. The fly box makes the same test
    // itself in OpenFlyBox.
    const bool hooked = FishHooked();
    switch (button) {
        case kBtnNextSite:
            NextSite();
            return true;
        case kBtnPreviousSite:
            PreviousSite();
            return true;
        case kBtnHelp:
            if (CurrentVisitHost().openHelp) CurrentVisitHost().openHelp();
            return true;
        case kBtnOptions:
            if (!hooked) OpenPage(&TacklePanel::optionsOpen);
            return true;
        case kBtnQuit:
            Quit();
            return true;
        case kBtnFlyBox:
            OpenFlyBox();
            return true;
        case kBtnDressing:
            if (!hooked) {
                Say("DRESSING", 100);
                OpenPage(&TacklePanel::dressingOpen);
            }
            return true;
        case kBtnLeader:
            Panel().lookedAtTackle = true;
            if (!hooked) {
                SayOneOf("LEADER_SEL_", kFamilySize, 100);
                OpenPage(&TacklePanel::leaderOpen);
            }
            return true;
        case kBtnShot:
            if (!hooked) OpenShotPage();
            return true;
        case kBtnRods:
            Panel().lookedAtTackle = true;
            if (!hooked) {
                SayOneOf("ROD_SEL_", kFamilySize, 100);
                OpenPage(&TacklePanel::rodsOpen);
            }
            return true;
        case kBtnYes:
            GiveUpChallenge();
            return true;
        case kBtnNo:
            Panel().quitConfirm = false;
            ArrangePanel();
            return true;
        default:
            return false;
    }
}

bool FlyBoxAction(int button) {
    if (button >= kBtnHookSizeFirst && button <= kBtnHookSizeLast) {
        // Buttons 17..28 stand for even sizes: 17 gives 2 * 1 = 2 and 28 gives 2 * 12 = 24.
        ChooseHookSize(2 * (button - kBtnHookSizeFirst + 1));
        return true;
    }
    if (button >= kBtnBuiltInBoxFirst && button <= kBtnBuiltInBoxLast) {
        // Buttons 29..37 give boxes 0..8. The last button breaks the sequence and stands for the
        // box of all flies.
        ChooseFlyBox(button == kBtnBuiltInBoxLast ? kAllFliesBox : button - kBtnBuiltInBoxFirst);
        return true;
    }
    if (button >= kBtnBoxFileFirst && button < kBtnBoxFileFirst + kMaxBoxFileButtons) {
        const int file = button - kBtnBoxFileFirst;
        // The index has to belong to an existing file and also stay below the limit of 24; any
        // other button in the range is claimed without effect.
        if (file < flyBoxFileCount() && file < kChoosableBoxFiles) ChooseFlyBox(file);
        return true;
    }
    switch (button) {
        case kBtnFlyBoxOk:
            FlyBoxOk();
            return true;
        case kBtnNextBoxPage:
            TurnBoxPage(kSlideNextPage);
            return true;
        case kBtnPreviousBoxPage:
            TurnBoxPage(kSlidePreviousPage);
            return true;
        case kBtnCheckHatch:
            SampleNaturals();
            return true;
        case kBtnSizeMarker:
            return true;
        default:
            return false;
    }
}

bool TacklePageAction(int button) {
    Tackle& tackle = GameTackle();
    if (button >= kBtnLeaderLengthFirst && button < kBtnTippetFirst) {
        // Six inches a button: 78 gives 90, 80 gives 102 and 83 gives 120.
        tackle.leaderLength = 90 + 6 * (button - kBtnLeaderLengthFirst);
        ChangedTackle();
        return true;
    }
    if (button >= kBtnTippetFirst && button <= kBtnLeaderLast) {
        // The first tippet button stands for X -2, so button 84 gives -2, 86 gives 0 and 94 gives
        // 8.
        ChooseTippet(button - kBtnTippetFirst - 2);
        return true;
    }
    if (button >= kBtnShotFirst && button < kBtnIndicatorTitle) {
        ChooseSplitShot(button - kBtnShotFirst);
        return true;
    }
    if (button >= kBtnIndicatorFirst && button < kBtnShotOk) {
        // The first button gives 0, which stands for no indicator; the others give 1..6 feet.
        tackle.indicatorDistance = button - kBtnIndicatorFirst;
        ChangedTackle();
        return true;
    }
    if (button >= kBtnRodLengthFirst && button < kBtnRodWeightTitle) {
        tackle.rodLength = 90 + 6 * (button - kBtnRodLengthFirst);
        ChangedTackle();
        return true;
    }
    if (button >= kBtnRodWeightFirst && button < kBtnLineTitle) {
        // A table, since the weights skip 13 and 15: button 127 gives 12, 128 gives 14 and 129
        // gives 16. It must keep one entry for each of the buttons 117..129.
        static constexpr int kWeights[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16};
        tackle.rodWeight = kWeights[button - kBtnRodWeightFirst];
        ChangedTackle();
        return true;
    }
    switch (button) {
        case kBtnFloatant:
            ApplyFloatant();
            return true;
        case kBtnRecondition:
            ReconditionFly();
            return true;
        case kBtnLeaderOk:
            ClosePage(&TacklePanel::leaderOpen);
            return true;
        case kBtnShotOk:
            ClosePage(&TacklePanel::shotOpen);
            return true;
        case kBtnRodsOk:
            ClosePage(&TacklePanel::rodsOpen);
            return true;
        case kBtnFloatingLine:
            ChooseLineKind(kFloatingLineKind);
            return true;
        case kBtnSinkingLine:
            ChooseLineKind(kSinkingLineKind);
            return true;
        case kBtnLeaderTitle:
        case kBtnShotTitle:
        case kBtnIndicatorTitle:
        case kBtnRodLengthTitle:
        case kBtnRodWeightTitle:
        case kBtnLineTitle:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Returns true for each number in 0..165, even where a click has no effect, and false outside it.
// The order of the tests matters, as each relies on the ones before for its lower bound: 0..11 go
// to the main page, 12..38 and 134..165 to the fly box, 39..73 to the options, and what is left,
// 74..133, to the tackle pages.
bool PanelButtonAction(int button) {
    if (button < 0 || button >= kBtnBoxFileFirst + kMaxBoxFileButtons) return false;
    if (button <= kBtnNo) return MainPageAction(button);
    if (button <= kBtnBuiltInBoxLast || button >= kBtnBoxFileFirst) return FlyBoxAction(button);
    if (button <= kBtnOptionsLast) return OptionsAction(button);
    return TacklePageAction(button);
}

void TieOnFly(int cell) {
    if (cell < 0 || cell >= kFlyBoxSlots) return;
    TacklePanel& panel = Panel();
    const FlyPattern& chosen = panel.cells[static_cast<size_t>(cell)];
    if (chosen.folder.empty()) return;  // an empty cell
    Tackle& tackle = GameTackle();
    const std::string folder = chosen.folder;

    tackle.flySlot = cell;
    // Brings the hook size into the range the fly is tied in: for a fly of 12..18, size 10 becomes
    // 12 and size 20 becomes 18, while 14 stays.
    if (tackle.hookSize > chosen.largestHookNumber) tackle.hookSize = chosen.largestHookNumber;
    if (tackle.hookSize < chosen.smallestHookNumber) tackle.hookSize = chosen.smallestHookNumber;
    // A fresh fly starts at exactly 0, neither wet nor treated, which is the state ApplyFloatant
    // looks for.
    Catch().flySoak = 0.0f;

    // Shown before the fly is loaded. Should loading fail, ShowHookSizeButtons below hides ok and
    // the size marker again, because no fly is tied on by then.
    ShowButton(kBtnFlyBoxOk);
    ShowButton(kBtnSizeMarker);
    ShowButton(kBtnNextBoxPage);
    ShowButton(kBtnPreviousBoxPage);
    ReelIn();
    ClearSnags();

    FlyPattern fly;
    if (!loadFly(fly, folder)) {
        TakeFlyOff();
    } else {
        tackle.tiedFly = fly;
        tackle.flyFolder = folder;
        tackle.flyLoaded = true;
        tackle.flyName = fly.name;
        tackle.flySinkRate = fly.sinkRate;
        LoadTiedFlyImages();  // lets the old fly's pictures go first
        ApplySinkSpeed();
        if (fly.sinkRate <= 0.0) {
            Say("USE_FLOATANT", 33);
            Say("LET_DRY_DRIFT", 66);
        } else {
            Say("USE_SHOT_IND", 33);
            const bool drifts = fly.type == foodTypeFromKey("MAYFLY_NYMPH") ||
                                fly.type == foodTypeFromKey("CADDIS_LARVAE") ||
                                fly.type == foodTypeFromKey("SCUD");
            Say(drifts ? "LET_NYMPH_DRIFT" : "LET_WET_SWING", 66);
        }
    }

    ShowHookSizeButtons();
    SaveTackle();

    // How the new fly compares with what the net brought up.
    if (panel.netted < 0 || !FlyTiedOn()) return;
    HatchMatchResult match;
    HatchMatch(panel.netted, -1, GameSettings().skill, match);
    if (match.matched) {
        Say(FlyMatchAdvice(match.grade), 100);
    } else {
        SayForFood(kNotThisFly, NettedFoodType(), 100);
    }
}

void SampleNaturals() {
    TacklePanel& panel = Panel();
    // Only starts the net, from the pointer's height. The old sample is dropped now and a new one
    // is picked in TakeNetSample.
    panel.netted = -1;
    panel.netPhase = 1;
    panel.netY = PointerY();
}

void TakeNetSample() {
    TacklePanel& panel = Panel();
    const int live = FoodItemCount();
    const int listed = CurrentVisit().site.life.hatch.foodItemCount;
    // Picks among the food items present, so a natural with more of them is netted more often.
    // With none present it falls back on the site's hatch list, where each entry counts once, and
    // with an empty list nothing is netted. Testing the counts first also keeps the remainder from
    // dividing by zero.
    if (live > 0) {
        panel.netted = FoodItemAt(Rand() % live).hatch;
    } else if (listed > 0) {
        panel.netted = Rand() % listed;
    } else {
        panel.netted = -1;
    }
    if (panel.netted < 0) {
        SayOneOf("NET_EMPTY_", 2, 70);
        return;
    }
    SayForFood(kNetComments, NettedFoodType(), 100);
}

void ApplyFloatant() {
    Panel().dressingOpen = false;
    if (FlyFloats()) {
        PlayCategory(kFloatantSound, kPanelSoundCategory, kFloatantPan);
    } else {
        Say("FLOATANT_ON_SINKING_FLY", 100);
    }
    CatchState& c = Catch();
    // Floatant only takes on a fly that has not been wet yet.
    if (c.flySoak == 0.0f) {
        c.flySoak = kTreatedSoak;
        ApplySinkSpeed();
        ReelIn();
    }
    ArrangePanel();
}

void ReconditionFly() {
    Panel().dressingOpen = false;
    ReelIn();
    if (FlyFloats()) {
        StopCategory(kPanelSoundCategory);
        PlayCategory(kReconditionSound, kPanelSoundCategory, kReconditionPan);
        ApplySinkSpeed();
    } else {
        Say("RECOND_ON_SINKING_FLY", 100);
    }
    CatchState& c = Catch();
    // Only a fly that has taken on water goes back to the treated value; a fresh one stays at 0
    // and a treated one keeps what is left of its treatment.
    if (c.flySoak > 0.0f) c.flySoak = kTreatedSoak;
    ArrangePanel();
}

bool SaveTackle() {
    // The sinking speed is refreshed whether or not the file was written, so play follows the
    // tackle in memory; the result tells the caller about the file alone.
    const bool written = saveEquipment(kEquipmentFile, GameTackle());
    ApplySinkSpeed();
    return written;
}

void ConnectPanelActions() {
    // Starts from the calls already set and replaces just one, so the others stay connected.
    FishingCalls calls = CurrentFishingCalls();
    calls.takeNetSample = TakeNetSample;
    SetFishingCalls(calls);
}
