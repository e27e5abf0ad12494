/*
 * Scores a challenge run, records it and shows the outcome as texts, an optional banner and two
 * buttons. The first draw builds the page and keeps the scored run in gResult; later draws only
 * read it. The handled flag ties this together: a rebuild with it set reloads the pictures but
 * records nothing again, and leaving by either button clears it for the next run.
 */
#include "screens/challenge_result.h"

#include <cmath>
#include <cstdio>

#include "content/challenge_layout.h"
#include "content/def_file.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fishing_screen.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "records/score_code.h"
#include "screens/catch_result.h"
#include "screens/records_screen.h"
#include "screens/screens.h"

namespace {

namespace cl = challenge_layout;

constexpr const char* kScoreNote = "Score code added to score_log.txt";

struct ChallengeResultModule {
    ChallengeResultView view;
    // Image slot of the banner, or -1 when there is none or its picture failed to load; the draw
    // routine then skips it.
    int bannerSlot = -1;
};
ChallengeResultModule gResult;

// Heights go through the same factor as widths, so the layout keeps its proportions. On a screen
// 1280 wide a design value of 400 becomes 400 * 1280 / 1024 = 500; fractions are dropped.
int ScaleX(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

std::string Format(const char* format, auto... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The run the page records: the fish that completed it gives the species;
// a run ended early has none. The outing and tackle are the visit's.
LandedFish RunDetails(const ChallengeState& run) {
    const Visit& visit = CurrentVisit();
    const Tackle& tackle = GameTackle();
    LandedFish details;
    const LandedFish* last = LastLandedFish();
    // The last fish counts only when it was landed on this outing; one kept from another outing
    // would put the wrong species and tackle on the record.
    if (run.completed && last && equalNoCase(last->outingFolder, visit.outing.folder)) {
        details = *last;
    } else {
        // The tied fly wins over the chosen one, separately for name and folder, wherever it has a
        // value.
        details.flyName = tackle.tiedFly.name.empty() ? tackle.flyName : tackle.tiedFly.name;
        details.flyFolder = tackle.tiedFly.folder.empty() ? tackle.flyFolder : tackle.tiedFly.folder;
        details.hookSize = tackle.hookSize;
        details.tippetX = tackle.tippetX;
        details.siteIndex = visit.siteIndex;
        details.rodLength = tackle.rodLength;
        details.rodWeight = tackle.rodWeight;
        details.splitShot = tackle.splitShot;
        details.indicatorDistance = tackle.indicatorDistance;
    }
    // Set for both branches, so the record carries the visit's outing and the present skill even
    // when the rest came from the last fish.
    details.outingFolder = visit.outing.folder;
    details.outingName = visit.outing.name;
    details.skill = GameSettings().skill;
    return details;
}

// Scores and records the run once, however often the page builds itself.
void ScoreRun() {
    ChallengeResultView& view = gResult.view;
    view = ChallengeResultView{};
    view.handled = true;
    ChallengeState& run = Challenge();
    const Visit& visit = CurrentVisit();
    // Comes before the copy, the record, the texts and the code, which all take the run as scored.
    scoreChallenge(run, visit.outing.siteCount, GameSettings().skill);
    view.scored = run;
    view.places = recordCatch(run.total, 0, RunDetails(run), true);
    // A run ended early is recorded too but gets no banner. Outing place 0 goes before a new
    // outing record when both hold.
    if (run.completed) {
        if (view.places.outingPlace == 0)
            view.banner = "images\\outingrec.bmp";
        else if (view.places.newOutingRecord)
            view.banner = "images\\personaloutingrecord.bmp";
    }
    view.texts = MakeChallengeResultTexts(run);
    const Tackle& tackle = GameTackle();
    // The code is made for every run, but it is logged only for a completed one outside cheat
    // mode. Otherwise logged stays false and the page leaves the code out.
    view.code = makeChallengeCode(run, visit.outing.folder, tackle.splitShot, tackle.indicatorDistance);
    if (run.completed && !Hidden().cheatMode)
        view.logged = logScoreLine(challengeLine(visit.outing.folder, run.total, view.code));
}

void SetUpChallengeResult() {
    ResetScreens();
    if (PointerRodMode()) SetRodControl(false);
    LoadBackground1("images\\challrbg.jpg", 0, 0, 0, 0);
    LoadButton("buttons\\ok.bmp", "", ScaleX(cl::kOkButton.x), ScaleX(cl::kOkButton.y),
               kChallengeResultOkButton, 1);
    LoadButton("buttons\\outingrecs.bmp", "", ScaleX(cl::kOutingRecordsButton.x),
               ScaleX(cl::kOutingRecordsButton.y), kChallengeResultRecordsButton, 1);
    LoadPointer("images\\pointer.bmp");
    SetRecordPagesFont(false);
    // Scoring picks the banner, so it has to precede the image load below.
    if (!gResult.view.handled) ScoreRun();
    gResult.bannerSlot = -1;
    if (gResult.view.banner) {
        const int slot = FirstFreeSlot(0);
        if (RegisterImage(slot, gResult.view.banner, slot, 1) && LoadImage(slot)) gResult.bannerSlot = slot;
    }
    MarkScreenSetUp(kScreenChallengeResult);
}

void DrawAt(const char* text, cl::Spot spot) {
    if (*text) DrawText(text, ScaleX(spot.x), ScaleX(spot.y), 1);
}

// Leaving the page: the next run is scored afresh.
void LeavePage() {
    gResult.view.handled = false;
}

}  // namespace

void ChallengeResultInput() {
    int x = 0, y = 0;
    if (!TakeClick(x, y)) return;
    PlayEffect(SoundEffect::Click, false);
    switch (ButtonAt(x, y)) {
        case kChallengeResultOkButton: {
            SetPointerBounds(0, 0, GraphicsScreenWidth(), GraphicsScreenHeight());
            GoToScreen(kScreenMainMenu);
            CatchState& c = Catch();
            c.hookedFish = -1;
            c.fishOn = false;
            ReelIn();
            c.snagged = false;
            LeavePage();
            break;
        }
        case kChallengeResultRecordsButton:
            OpenRecordsForOuting(CurrentVisit().outing.folder, true);
            // The records page goes back to the main menu, not here: with handled cleared, a
            // return to this page would score and record the run a second time.
            if (int* back = CurrentScreenHost().recordsReturnScreen) *back = kScreenMainMenu;
            GoToScreen(kScreenRecords);
            LeavePage();
            break;
        default:
            break;
    }
}

void ChallengeResultDraw() {
    const int px = PointerX(), py = PointerY();
    // A cleared handled flag forces a rebuild even while the screen still counts as set up, so a
    // new run is not shown with the old one's figures.
    if (!ScreenSetUp(kScreenChallengeResult) || !gResult.view.handled) SetUpChallengeResult();
    const ChallengeResultView& view = gResult.view;
    DrawBackground1();
    if (gResult.bannerSlot >= 0)
        DrawImage(gResult.bannerSlot, ScaleX(cl::kBanner.x), ScaleX(cl::kBanner.y), 0, 0,
                  ImageWidth(gResult.bannerSlot), ImageHeight(gResult.bannerSlot));
    const ChallengeResultTexts& t = view.texts;
    DrawAt(t.notCompleted.c_str(), cl::kNotCompleted);
    DrawAt(t.skill.c_str(), cl::kSkill);
    DrawAt(t.inches.c_str(), cl::kInches);
    DrawAt(t.time.c_str(), cl::kTime);
    DrawAt(t.breakOffs.c_str(), cl::kBreakOffs);
    for (int row = 0; row < cl::kScoreRows; ++row)
        DrawAt(t.scores[static_cast<size_t>(row)].c_str(), cl::ScoreSpot(row));
    if (view.logged) {
        DrawAt(kScoreNote, cl::kScoreCodeNote);
        DrawAt(view.code.c_str(), cl::kScoreCode);
    }
    DrawButtons(px, py);
    DrawPointer(px, py);
    Flip();
}

ChallengeResultTexts MakeChallengeResultTexts(const ChallengeState& scored) {
    ChallengeResultTexts t;
    if (!scored.completed) t.notCompleted = "Challenge not completed.";
    t.skill = SkillName(scored.skillAtStart);
    // Hundredths as the records keep them: truncated, with a little added
    // so that 25.29 does not come out as 25.28.
    const double inches = static_cast<double>(scored.inchesLanded);
    // Both parts come from one integer: 2505 splits into 25 and 5, and the padding makes that
    // 25.05.
    const long long hundredths = static_cast<long long>(std::floor(inches * 100.0 + 0.001));
    t.inches = Format("%lld.%02lld", hundredths / 100, hundredths % 100);
    t.time = Format("%d %s, %d %s", scored.minutes, "minutes", scored.seconds, "seconds");
    t.breakOffs = Format("%d", scored.breakOffs);
    const int sum = scored.fishPoints + scored.timeBonus + scored.noBreakBonus;
    // The skill bonus is worked out as what the total has beyond the three parts. Parts of 300, 50
    // and 20 with a total of 444 give the column 300, 50, 20, 370, 74, 444.
    const int values[6] = {scored.fishPoints,  scored.timeBonus, scored.noBreakBonus, sum,
                           scored.total - sum, scored.total};
    for (int i = 0; i < 6; ++i) t.scores[static_cast<size_t>(i)] = Format("%4d", values[i]);
    return t;
}

const ChallengeResultView& CurrentChallengeResult() {
    return gResult.view;
}

void ResetChallengeResultState() {
    gResult = ChallengeResultModule{};
}
