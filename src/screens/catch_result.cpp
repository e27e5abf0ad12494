#include "screens/catch_result.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/hidden_modes.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fishing_screen.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "records/challenge_state.h"
#include "screens/records_screen.h"
#include "screens/screens.h"

namespace {

// Design coordinates of a 1024-wide screen: the banner over the panel, the
// title, the fish in the middle, the score-log note under it, the buttons
// on y 700.
constexpr int kBannerX = 212;
constexpr int kBannerY = 8;
constexpr int kTitleY = 108;
constexpr int kPictureLeft = 162;
constexpr int kPictureTop = 150;
constexpr int kPictureWidth = 700;
constexpr int kPictureHeight = 410;
constexpr int kNoteY = 610;
constexpr int kButtonY = 700;
constexpr int kOkX = 100;
constexpr int kSpeciesRecordsX = 412;
constexpr int kOutingRecordsX = 724;
constexpr int kLoadingX = 354;
constexpr int kLoadingY = 350;

constexpr const char* kScoreNote = "Score code added to score_log.txt";
constexpr int kFeedSoundCategory = 0;
constexpr const char* kFeedSounds[] = {"sounds\\feed01.wav", "sounds\\feed02.wav", "sounds\\feed03.wav",
                                       "sounds\\feed04.wav", "sounds\\feed05.wav", "sounds\\feed06.wav",
                                       "sounds\\feed07.wav"};
constexpr int kFeedSoundCount = 7;
constexpr double kLineOutAfterCatch = 8.0;

// The guide's catch comments.
constexpr double kEarlyCatchSeconds = 300.0;
constexpr double kQuickCatchSeconds = 120.0;
constexpr int kTenthFish = 10;
constexpr int kManyFish = 12;
constexpr int kBiggestAfter = 4;  // more fish than this landed before
constexpr int kChallengeCaughtComments = 5;

struct CatchResultModule {
    bool pending = false;  // a fish arrived and the page has not recorded it yet
    bool firstOfOuting = false;
    LandedFish arrived;
    bool haveLast = false;
    LandedFish last;
    CatchResultView view;
    CatchStatistics stats;
    int bannerSlot = -1;
    int pictureSlot = -1;
};
CatchResultModule gCatch;

// Not the page's state: the species is read again for every catch.
FishSpecies gSpecies;

int ScaleX(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

double GameClock() {
    const double* clock = CurrentScreenHost().gameClock;
    if (!clock) clock = CurrentFishingHost().gameClock;
    return clock ? *clock : 0.0;
}

// The guide says one thing about the catch: the challenge's progress, or
// the first of the outing's comments that is due and heard.
void CommentOnCatch(const LandedFish& fish, bool firstOfOuting) {
    CatchStatistics& s = gCatch.stats;
    if (firstOfOuting) s = CatchStatistics{};
    const double now = GameClock();
    const int length = fish.wholeInches * 100 + fish.hundredths;
    const int before = s.landed;
    const int longestBefore = s.longestHundredths;
    s.secondsSinceLastCatch = s.lastCatchClock < 0.0 ? 3600.0 : now - s.lastCatchClock;
    s.landed += 1;
    s.lastCatchClock = now;
    if (length > s.longestHundredths) s.longestHundredths = length;

    const Visit& visit = CurrentVisit();
    if (visit.challengeMode) {
        const bool sitesRemain = visit.siteIndex + 1 < visit.outing.siteCount;
        const bool said = sitesRemain ? SayOneOf("CHALLENGE_CAUGHT_", kChallengeCaughtComments, 100, true)
                                      : Say("CHALLENGE_COMPLETED", 100, true);
        if (said) return;
    }
    if (s.secondsSinceLastCatch < kQuickCatchSeconds && SayOneOf("CAUGHT_ANOTHER_", 2, 100)) return;
    if (before > kBiggestAfter && length > longestBefore && Say("BIGGEST_YET", 100)) return;
    if (s.landed == kTenthFish && Say("10_FISH", 75)) return;
    if (now < kEarlyCatchSeconds && Say("DOING_GREAT", 30)) return;
    if (s.landed >= kManyFish && SayOneOf("CAUGHT_MANY_", 2, 20)) return;
    if (before > 0 && 2 * length <= longestBefore) SayOneOf("CAUGHT_SMALL_", 2, 20);
}

// Records the fish that arrived: the lists, the score logs, the picture to
// show, the sound and the guide. Runs once per fish, however often the page
// builds itself.
void RecordArrivedFish() {
    CatchResultModule& m = gCatch;
    m.pending = false;
    const LandedFish& fish = m.arrived;
    CatchResultView& view = m.view;
    view = CatchResultView{};
    view.handled = true;
    view.fish = fish;
    // Every landed fish goes into the length lists, in a challenge too: the
    // challenge lists rank whole runs and are written by the result page.
    view.places = recordCatch(fish.wholeInches, fish.hundredths, fish, false);
    view.banner = CatchBanner(view.places);
    char title[160];
    std::snprintf(title, sizeof title, "%d.%02d inch %s", fish.wholeInches, fish.hundredths,
                  fish.speciesName.c_str());
    view.title = title;
    if (loadSpecies(gSpecies, fish.speciesFolder)) {
        const int image = NearestCaughtImage(gSpecies, fish.wholeInches);
        if (image >= 0) view.caughtPicture = gSpecies.caughtImages[static_cast<size_t>(image)];
    }
    // A challenge is logged as a whole run on its result page.
    if (!CurrentVisit().challengeMode && !Hidden().cheatMode) {
        view.code = CatchCode(fish);
        view.logged = logCatch(fish, view.code);
    }
    m.last = fish;
    m.haveLast = true;

    PlayCategory(kFeedSounds[Rand() % kFeedSoundCount], kFeedSoundCategory, 0);
    CommentOnCatch(fish, m.firstOfOuting);
}

int LoadSlot(const std::string& path, int keyed) {
    if (path.empty()) return -1;
    const int slot = FirstFreeSlot(0);
    if (!RegisterImage(slot, path.c_str(), slot, keyed) || !LoadImage(slot)) return -1;
    return slot;
}

void SetUpCatchResult() {
    CatchResultModule& m = gCatch;
    ResetScreens();
    // The pointer may still be held to the rod's area of the fishing screen.
    if (PointerRodMode()) SetRodControl(false);
    LoadBackground1("images\\catchbg.jpg", 0, 0, 0, 0);
    const int y = ScaleX(kButtonY);
    LoadButton("buttons\\ok.bmp", "", ScaleX(kOkX), y, kCatchOkButton, 1);
    LoadButton("buttons\\fishrecs.bmp", "", ScaleX(kSpeciesRecordsX), y, kCatchSpeciesRecordsButton, 1);
    LoadButton("buttons\\outingrecs.bmp", "", ScaleX(kOutingRecordsX), y, kCatchOutingRecordsButton, 1);
    LoadButton("pictures\\loading.bmp", "pictures\\loading.bmp", ScaleX(kLoadingX), ScaleX(kLoadingY),
               kCatchLoadingButton, 1);
    HideButton(kCatchLoadingButton);
    LoadPointer("images\\pointer.bmp");
    SetRecordPagesFont(false);
    if (m.pending) RecordArrivedFish();
    m.bannerSlot = m.view.banner ? LoadSlot(m.view.banner, 1) : -1;
    m.pictureSlot = LoadSlot(m.view.caughtPicture, 0);
    MarkScreenSetUp(kScreenCatchResult);
}

void DrawCentred(const char* text, int designY) {
    const int x = (GraphicsScreenWidth() - static_cast<int>(std::strlen(text)) * FontGlyphWidth()) / 2;
    DrawText(text, x > 0 ? x : 0, ScaleX(designY), 1);
}

// The fish shrunk to fit its box when it is larger, centred in it.
void DrawCaughtPicture(int slot) {
    if (slot < 0) return;
    const int w = ImageWidth(slot), h = ImageHeight(slot);
    if (w <= 0 || h <= 0) return;
    const int boxW = ScaleX(kPictureWidth), boxH = ScaleX(kPictureHeight);
    int dw = w, dh = h;
    if (dw > boxW) {
        dh = dh * boxW / dw;
        dw = boxW;
    }
    if (dh > boxH) {
        dw = dw * boxH / dh;
        dh = boxH;
    }
    const int x = ScaleX(kPictureLeft) + (boxW - dw) / 2;
    const int y = ScaleX(kPictureTop) + (boxH - dh) / 2;
    BlendedDraw(slot, 0, 0, 0, 0, x, y, dw > 0 ? dw : 1, dh > 0 ? dh : 1, 100, false, false);
}

void LeaveForRecords() {
    CatchState& c = Catch();
    c.lineOut = kLineOutAfterCatch;
    c.fishOn = false;
    c.snagged = false;
    c.tension = 0.0;
    c.hookedFish = -1;
    if (int* back = CurrentScreenHost().recordsReturnScreen) *back = kScreenFishing;
    GoToScreen(kScreenRecords);
}

void BackToFishing() {
    HideAllButtons();
    ShowButton(kCatchLoadingButton);
    DrawBackground1();
    DrawButtons(PointerX(), PointerY());
    Flip();
    // Every picture goes and every screen builds itself again, this page
    // too when the next fish is landed; the fishing screen lays out its own
    // buttons.
    ResetScreens();
    GoToScreen(kScreenFishing);
    Visit& visit = CurrentVisit();
    if (!visit.challengeMode) {
        SetUpVisit();
        // The fish of the site stay where they were.
        visit.fishCreated = true;
        if (Catch().flySinkSpeed == 0.0f) Say("FISH_SOAKED_FLY_1", 80);
    } else if (visit.siteIndex + 1 < visit.outing.siteCount) {
        NextSite();
    } else {
        Challenge().completed = true;
        GoToScreen(kScreenChallengeResult);
    }
    Catch().hookedFish = -1;
    ReelIn();
}

}  // namespace

void ConnectRecordPages() {
    SetCatchReceiver(ReceiveLandedFish);
}

void ReceiveLandedFish(const LandedFish& fish) {
    CatchResultModule& m = gCatch;
    m.arrived = fish;
    m.pending = true;
    // The fight counts the fish after handing it over: none yet means the
    // first fish since the outing was chosen.
    m.firstOfOuting = CurrentVisit().landedOnOuting == 0;
}

void CatchResultInput() {
    int x = 0, y = 0;
    if (!TakeClick(x, y)) return;
    PlayEffect(SoundEffect::Click, false);
    switch (ButtonAt(x, y)) {
        case kCatchOkButton:
            BackToFishing();
            break;
        case kCatchSpeciesRecordsButton:
            OpenRecordsForSpecies(gCatch.view.fish.speciesFolder);
            LeaveForRecords();
            break;
        case kCatchOutingRecordsButton: {
            const Visit& visit = CurrentVisit();
            OpenRecordsForOuting(visit.outing.folder, visit.challengeMode);
            LeaveForRecords();
            break;
        }
        default:
            break;
    }
}

void CatchResultDraw() {
    const int px = PointerX(), py = PointerY();
    // A fish that has just arrived is recorded even when the page's flag
    // was left set by an earlier catch.
    if (!ScreenSetUp(kScreenCatchResult) || gCatch.pending) SetUpCatchResult();
    const CatchResultModule& m = gCatch;
    DrawBackground1();
    if (m.bannerSlot >= 0)
        DrawImage(m.bannerSlot, ScaleX(kBannerX), ScaleX(kBannerY), 0, 0, ImageWidth(m.bannerSlot),
                  ImageHeight(m.bannerSlot));
    if (m.view.handled) DrawCentred(m.view.title.c_str(), kTitleY);
    DrawCaughtPicture(m.pictureSlot);
    if (m.view.logged) DrawCentred(kScoreNote, kNoteY);
    DrawButtons(px, py);
    DrawPointer(px, py);
    Flip();
}

const CatchResultView& CurrentCatchResult() {
    return gCatch.view;
}

const char* CatchBanner(const CatchPlaces& places) {
    if (places.speciesPlace == 0) return "images\\record.bmp";
    if (places.speciesPlace >= 1 && places.speciesPlace <= 9) return "images\\top10fish.bmp";
    if (places.newSpeciesRecord) return "images\\personalrecord.bmp";
    if (places.outingPlace == 0) return "images\\outingrec.bmp";
    if (places.outingPlace >= 1 && places.outingPlace <= 9) return "images\\top10score.bmp";
    if (places.newOutingRecord) return "images\\personaloutingrecord.bmp";
    return nullptr;
}

int NearestCaughtImage(const FishSpecies& species, int wholeInches) {
    const int count = species.caughtImageCount;
    if (count <= 0) return -1;
    int best = -1, bestDistance = 0, ties = 0;
    for (int i = 0; i < count && i < kMaxCaughtImages; ++i) {
        const int distance = std::abs(species.caughtImageLengths[static_cast<size_t>(i)] - wholeInches);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            ties = 1;
        } else if (distance == bestDistance) {
            // Each of the equally near pictures is as likely.
            ++ties;
            if (Rand() % ties == 0) best = i;
        }
    }
    return best;
}

const LandedFish* LastLandedFish() {
    return gCatch.haveLast ? &gCatch.last : nullptr;
}

const CatchStatistics& CurrentCatchStatistics() {
    return gCatch.stats;
}

void ResetCatchStatistics() {
    gCatch.stats = CatchStatistics{};
}

void ResetCatchResultState() {
    gCatch = CatchResultModule{};
}
