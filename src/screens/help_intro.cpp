/*
 * Runs two separate screens: picture pages with buttons, and a frame-driven opening sequence. Each
 * draw routine sets its screen up when needed, and input is ignored until then. In the help, input
 * only changes the page number; the next draw sees that it differs from the built page and loads
 * the new one. In the intro, each draw advances a frame counter that times the poses, the flying
 * item and the splash. Phase 1 plays through and starts phase 2, which ends in a held picture and
 * the move to the splash page.
 */
#include "screens/help_intro.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/settings.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/screens.h"
#include "sim/draw_line.h"

namespace {

// --- Help ---------------------------------------------------------------

constexpr int kHelpPages = 8;
constexpr const char* kHelpPictures[kHelpPages] = {
    "images\\help_contents.jpg",   "images\\help_controls.jpg",  "images\\help_flies.jpg",
    "images\\help_rods.jpg",       "images\\help_casting_1.jpg", "images\\help_casting_2.jpg",
    "images\\help_fighting_1.jpg", "images\\help_fighting_2.jpg"};

// The contents page: one column, a button for each of pages 2 to 8, then done.
constexpr const char* kContentsButtons[] = {
    "buttons\\hcont.bmp",  "buttons\\hflies.bmp",  "buttons\\hrods.bmp",  "buttons\\hcast1.bmp",
    "buttons\\hcast2.bmp", "buttons\\hfight1.bmp", "buttons\\hfight2.bmp"};
constexpr int kColumnX = 412;
constexpr int kColumnTop = 150;
// The done button follows the seven page buttons, at 150 + 70 * 7 = 640.
constexpr int kColumnStep = 70;
// The other pages: one row along the bottom.
constexpr int kRowY = 717;
constexpr int kRowLeft = 45;
constexpr int kRowStep = 245;

struct HelpModule {
    int page = -1;   // kept between visits
    // Differs from page after a click that turns the page; until HelpDraw has rebuilt, HelpInput
    // takes no clicks.
    int built = -1;  // the page whose buttons are loaded
};
HelpModule gHelp;

// --- Intro --------------------------------------------------------------

struct IntroPicture {
    const char* file;
    int keyed;
};
// Image slots 0 to 15.
constexpr IntroPicture kIntroPictures[] = {
    {"intro\\fr1.jpg", 0},  {"intro\\fr2.jpg", 0},  {"intro\\fr3.jpg", 0},  {"intro\\r01.bmp", 1},
    {"intro\\r02.bmp", 1},  {"intro\\r03.bmp", 1},  {"intro\\r04.bmp", 1},  {"intro\\r05.bmp", 1},
    {"intro\\r05a.bmp", 1}, {"intro\\r05b.bmp", 1}, {"intro\\r06.bmp", 1},  {"intro\\jump.bmp", 0},
    {"intro\\may.bmp", 1},  {"intro\\may3.bmp", 1}, {"intro\\fly1.bmp", 1}, {"intro\\title3.bmp", 1}};
constexpr int kIntroPictureCount = static_cast<int>(sizeof kIntroPictures / sizeof kIntroPictures[0]);
// A picture's index in the table is its slot, so these numbers must follow the table's order.
enum : int {
    kSlotStrike = 9,  // r05b: the trout turning on the fly
    kSlotLeapUnder = 10,
    kSlotJump = 11,
    kSlotMayfly = 12,
    kSlotMayflyLow = 13,
    kSlotFly = 14,
    kSlotTitle = 15,
};
enum : int { kPoseStrike = 6, kPoseLeap = 7, kPoseFinal = 8 };

constexpr const char* kIntroMusic = "sounds\\st4.wav";
constexpr int kIntroMusicVolume = 90;
constexpr const char* kMenuMusic = "sounds\\music.wav";
constexpr int kMenuMusicVolume = 70;

// StepTrout works in steps of this many frames: step 5, for example, is frames 125 to 149.
constexpr int kFramesPerStep = 25;
constexpr int kSkipAnyKeyAfter = 26;  // earlier in phase 1 only a click, Escape or Space skips
constexpr int kFlyingFrom = 54;       // the flying item starts across the screen
constexpr int kTakeX = 376;           // where it lands on the water
constexpr int kWaterLine = 274;
constexpr int kLeaderLeft = 389;
constexpr int kSplashFade = 60;
constexpr double kPi = 3.14159;
constexpr uint16_t kWhite = 0xFFFF;
constexpr double kFinalWaitSeconds = 5.0;

struct IntroModule {
    IntroState state;
    void (*quit)() = nullptr;
};
IntroModule gIntro;

int Scale(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

// --- Help ---------------------------------------------------------------

void SetUpHelp() {
    HelpModule& h = gHelp;
    StopCategories();
    ResetScreens();
    // Catches the first opening, when page is still -1, and keeps the picture index below inside
    // the table.
    if (h.page < 2 || h.page > kHelpPages) h.page = 1;
    LoadBackground1(kHelpPictures[h.page - 1], 0, 0, 0, 0);
    if (h.page == 1) {
        // Button numbers double as page numbers, so entry 0 gets number 2.
        for (int n = 0; n < kHelpPages - 1; ++n)
            LoadButton(kContentsButtons[n], "", Scale(kColumnX), Scale(kColumnTop + kColumnStep * n), n + 2,
                       1);
        LoadButton("buttons\\done.bmp", "", Scale(kColumnX),
                   Scale(kColumnTop + kColumnStep * (kHelpPages - 1)), kHelpDoneButton, 1);
    } else {
        // The last page has no next button; the two after it close up.
        int place = 0;
        // The places lie at 45, 290, 535 and 780; on the last page previous and done take 290 and
        // 535.
        const auto inRow = [&place](const char* file, int n) {
            LoadButton(file, "", Scale(kRowLeft + kRowStep * place), Scale(kRowY), n, 1);
            ++place;
        };
        inRow("buttons\\hcontents.bmp", kHelpContentsButton);
        if (h.page < kHelpPages) inRow("buttons\\nextpg.bmp", kHelpNextButton);
        inRow("buttons\\prevpg.bmp", kHelpPreviousButton);
        inRow("buttons\\done.bmp", kHelpDoneButton);
    }
    LoadPointer("images\\pointer.bmp");
    h.built = h.page;
    MarkScreenSetUp(kScreenHelp);
}

// --- Intro --------------------------------------------------------------

// Until the keys are let go, a quit is posted, or at most a few seconds
// (a key stuck down never holds the intro up for good).
void WaitForNoKey() {
    constexpr uint32_t kMostMs = 3000;
    const uint32_t start = TickCount();
    int exitCode = 0;
    while (PollKeyboard() != 0 && !QuitPosted(exitCode) && TickCount() - start < kMostMs) SleepMs(1);
}

void SetUpIntro() {
    // Waits here and again after loading, so that a key held since start-up or pressed during the
    // load does not skip the intro at once.
    WaitForNoKey();
    StopCategories();
    // The intro has its music whatever the MUSIC setting says.
    PlayMusic(kIntroMusic, true, kIntroMusicVolume);
    ResetScreens();
    for (int i = 0; i < kIntroPictureCount; ++i)
        RegisterImage(i, kIntroPictures[i].file, i, kIntroPictures[i].keyed);
    Preload(0, kIntroPictureCount);
    WaitForNoKey();
    MarkScreenSetUp(kScreenIntro);
    EraseScreen();
    Flip();
    EraseScreen();
    DrawBackground1();
    Flip();
}

void MenuMusic() {
    // Stops whatever the setting says, so the intro's track ends even when MUSIC is off.
    StopMusic();
    if (GameSettings().music) PlayMusic(kMenuMusic, true, kMenuMusicVolume);
}

void LeaveIntro() {
    GoToScreen(kScreenSplashPage);
    MenuMusic();
}

// A picture at design coordinates; one partly off the left edge is drawn
// from the column that falls on the edge.
void DrawAt(int slot, int designX, int designY) {
    DrawImage(slot, Scale(designX), Scale(designY), 0, 0, 0, 0);
}

// Only the top rows of a picture (design rows).
void DrawTopRows(int slot, int designX, int designY, int designRows) {
    // Asks for no more rows than the picture has; a negative count or a picture without a size
    // draws nothing.
    const int rows = std::min(Scale(designRows), ImageHeight(slot));
    if (rows <= 0 || ImageWidth(slot) <= 0) return;
    DrawImage(slot, Scale(designX), Scale(designY), 0, 0, ImageWidth(slot), rows);
}

// Moves the trout by the frame's step of the sequence; returns its pose.
int StepTrout(IntroState& s, int pose) {
    const int f = s.frame / kFramesPerStep;
    const int r = s.frame % kFramesPerStep;
    switch (f) {
        case 4:  // the trout rises and drifts
            s.fishY -= Rand() % 6;
            s.fishX -= Rand() % 8;
            break;
        case 5:
            // Phase 2 cuts this step short: frame 140 jumps to 149, so the leap begins on the next
            // frame.
            if (s.phase == 2 && r == 15) s.frame += 9;
            // The strike shows on frames 130 to 134, just before the flying item reaches kTakeX on
            // frame 135.
            pose = (r >= 5 && r < 10) ? kPoseStrike : 5;
            s.fishY += Rand() % 4;
            break;
        case 6:
            if (s.phase == 2) {
                if (r < 3) {
                    // The leap lasts three frames, each 20 design pixels higher: 258, 238, 218.
                    // The random shifts after this branch still come on top.
                    s.fishY = 258 - 20 * r;
                    s.fishX = 36;
                    pose = kPoseLeap;
                } else {
                    pose = kPoseFinal;
                    s.fishX = 79;
                    s.fishY = 209;
                    // Stops the frame and cycle counters, here at frame 153.
                    s.frozen = true;
                }
            }
            s.fishY += Rand() % 4;
            s.fishX += Rand() % 8;
            break;
        case 7:
            // Back to the starting place, so both phases begin with the trout in the same spot.
            // Phase 2 freezes in step 6 and does not get this far.
            s.fishX = 100;
            s.fishY = 400;
            break;
        case 8:
            if (s.phase == 1) {
                // Frame 200 of phase 1 becomes frame 0 of phase 2, and the splash is made ready
                // for the second take. The cycle count runs on, so the swimming loop does not
                // jump.
                s.frame = 0;
                s.splashStarted = false;
                s.phase = 2;
            }
            break;
        default:
            break;
    }
    return pose;
}

void DrawDrifters(IntroState& s) {
    // Each mayfly starts again at the right edge once it is past its own limit on the left; the
    // unequal speeds keep the gap between them changing.
    s.driftA -= 9.2;
    if (s.driftA < -30.0) s.driftA = 1024.0;
    s.driftB -= 8.6;
    if (s.driftB < -190.0) s.driftB = 1024.0;
    DrawAt(kSlotMayflyLow, static_cast<int>(s.driftA), 560);
    DrawAt(kSlotMayfly, static_cast<int>(s.driftB), 470);
}

void StepSplash(IntroState& s) {
    // Once per phase, at frame 135: 1024 - 8 * (135 - 54) = 376.
    if (!s.splashStarted && s.flyingX <= kTakeX) {
        s.splashStarted = true;
        PlayCategory(s.phase == 1 ? "sounds\\feed05.wav" : "sounds\\feed03.wav", 0, 0);
        s.fade = kSplashFade;
        for (IntroDrop& d : s.drops) {
            d.x = 372 + Rand() % 9;
            d.y = 350 + (Rand() % 5 - 2);
            // A random direction round the full circle. The x step below stretches the spread
            // fourfold and carries it left by 4.9, so a drop moves between 12.9 left and 3.1 right
            // in a frame.
            const double angle = (Rand() % 2000) * kPi / 1000.0;
            d.dx = 2.0 * std::cos(angle);
            d.dy = 2.0 * std::sin(angle);
        }
    }
    if (s.fade <= 0) return;
    // Starting from 60 this gives 30 frames of drops, the first drawn at 58 and the last at 0.
    s.fade -= 2;
    for (IntroDrop& d : s.drops) {
        d.y += d.dy;
        d.x += 4.0 * d.dx - 4.9;
        const int x = Scale(static_cast<int>(d.x));
        const int y = Scale(static_cast<int>(d.y) - 80);
        DrawLine(x, y, x + 1, y, kWhite, s.fade, false);
    }
}

void DrawTrout(const IntroState& s, int pose) {
    // fishY lies 80 design pixels below the drawing position, as the drops' y does.
    const int x = s.fishX, y = s.fishY - 80;
    if (pose == kPoseLeap) {
        PlayCategory("sounds\\feed07.wav", 1, 0);
        // Its reflection on the water, then the part above the surface.
        const int w = GraphicsScreenWidth();
        GradedDraw(kSlotLeapUnder, 0, 0, 0, 0, Scale(x), Scale(y), Scale(400), Scale(200), 80 * w / 1024,
                   30 * w / 1024, false, 1);
        // Cuts the picture at kWaterLine: it starts at fishY - 80, so 354 - fishY rows end at 274.
        // At fishY 258 that is 96 rows from 178.
        DrawTopRows(kSlotLeapUnder, x, y, 354 - s.fishY);
    } else if (pose < kPoseLeap) {
        // The row limits follow the trout's height: 60 and 30 at fishY 400, 108 and 78 at 340.
        // Poses 0 to 6 lie in slots 3 to 9, hence pose + 3.
        const int top = 4 * (400 - s.fishY) / 5 + 60;
        FadedRows(pose + 3, Scale(x), Scale(y), top, top - 30, 1);
        if (pose == kPoseStrike) DrawTopRows(kSlotStrike, x, y, 20);
    } else {
        DrawAt(kSlotJump, x, y);
        DrawAt(kSlotTitle, 76, 460);
    }
}

void IntroFrame() {
    IntroState& s = gIntro.state;
    const int m = s.cycle % 8;
    // Gives 0 1 2 3 4 3 2 1 and round again, so neighbouring frames differ by one pose.
    int pose = m <= 4 ? m : 8 - m;  // the swimming loop
    if (!s.frozen) {
        ++s.frame;
        ++s.cycle;
    }
    // The same wobble on every run.
    SeedRand(static_cast<uint32_t>(s.frame));
    s.fishX += Rand() % 3 - 1;
    pose = StepTrout(s, pose);
    s.pose = pose;

    // Slots 0 to 2 take turns as the background, five frames each; the final pose stays on slot 2.
    DrawAt(pose == kPoseFinal ? 2 : ((s.frame + 3) / 5) % 3, 0, 0);
    // Worked out after StepTrout, which may have set the frame back to 0: the old value, left of
    // kTakeX, would set off the second splash at once. 1025 is just off the right edge.
    s.flyingX = s.frame < kFlyingFrom ? 1025 : 1024 - static_cast<int>(8.0 * (s.frame - kFlyingFrom));
    DrawDrifters(s);
    if (s.phase == 1) {
        if (s.flyingX > kTakeX) DrawAt(kSlotMayfly, s.flyingX, 255);
    } else {
        if (s.flyingX > kTakeX) DrawAt(kSlotFly, s.flyingX, 235);
        // The leader lying on the water.
        DrawLine(Scale(std::max(s.flyingX + 50, kLeaderLeft)), Scale(kWaterLine), Scale(1023),
                 Scale(kWaterLine), kWhite, 10, false);
    }
    StepSplash(s);
    DrawTrout(s, pose);
    if (s.phase == 1 && s.frame < kFramesPerStep) {
        // The picture opens from the middle.
        const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
        // Each band is 4 percent of the height for every frame short of 25. Through frame 12 the
        // two overlap and hide everything; at 13 they cover 48 percent each and a slit opens.
        const int band = h * (kFramesPerStep - s.frame) * 4 / 100;
        FillRectangle(0, 0, w, band, 0);
        FillRectangle(0, h - band, w, h, 0);
    }
    Flip();

    // Comes after the flip, so the final picture is on screen during the wait. If the host has no
    // wait routine, the splash page follows directly.
    if (pose == kPoseFinal) {
        PlayCategory("sounds\\splash1.wav", 1, 0);
        PlayCategory("sounds\\feed07.wav", 2, 0);
        MenuMusic();
        if (const auto wait = CurrentScreenHost().waitForKeyOrClick) wait(kFinalWaitSeconds);
        GoToScreen(kScreenSplashPage);
    }
}

}  // namespace

// --- Help ---------------------------------------------------------------

void HelpInput() {
    HelpModule& h = gHelp;
    // Until this page's buttons are built, the buttons are another page's.
    if (!ScreenSetUp(kScreenHelp) || h.built != h.page) return;
    int x = 0, y = 0;
    if (!TakeClick(x, y)) return;
    PlayEffect(SoundEffect::Click, false);
    const int button = ButtonAt(x, y);
    if (button == kHelpDoneButton) {
        const int* back = CurrentScreenHost().helpReturnScreen;
        GoToScreen(back ? *back : kScreenMainMenu);
    } else if (button >= 1 && button <= kHelpPages) {
        // Only the number changes here; HelpDraw loads the page. The contents button comes this
        // way too, as number 1.
        h.page = button;
    } else if (button == kHelpNextButton) {
        // Needs no upper limit, because the last page is built without a next button.
        h.page += 1;
    } else if (button == kHelpPreviousButton) {
        h.page -= 1;
    }
}

void HelpDraw() {
    if (!ScreenSetUp(kScreenHelp) || gHelp.page != gHelp.built) SetUpHelp();
    const int px = PointerX(), py = PointerY();
    DrawBackground1();
    DrawButtons(px, py);
    DrawPointer(px, py);
    Flip();
}

void OpenHelp(int returnScreen) {
    if (int* back = CurrentScreenHost().helpReturnScreen) *back = returnScreen;
    GoToScreen(kScreenHelp);
}

int CurrentHelpPage() {
    return gHelp.page;
}

// --- Intro --------------------------------------------------------------

void IntroInput() {
    if (!ScreenSetUp(kScreenIntro)) return;
    const IntroState& s = gIntro.state;
    const uint32_t* keyMask = CurrentScreenHost().keys;
    const uint32_t keys = keyMask ? *keyMask : 0;
    int x = 0, y = 0;
    // Escape counts here only on its own; with Shift held it falls through to the quit branch.
    if (TakeClick(x, y) || keys == kKeyEscape || keys == kKeySpace) {
        PlayEffect(SoundEffect::Click, false);
        LeaveIntro();
    } else if ((keys & (kKeyShift | kKeyEscape)) == (kKeyShift | kKeyEscape)) {
        ResetScreens();
        if (gIntro.quit) gIntro.quit();
    } else if (keys != 0 && keys != kKeyShift && (s.phase == 2 || s.frame > kSkipAnyKeyAfter)) {
        // Shift alone skips nothing: it is held on the way to Shift+Escape.
        LeaveIntro();
    }
}

void IntroDraw() {
    // The first draw only loads; the sequence starts moving with the next one.
    if (!ScreenSetUp(kScreenIntro)) {
        SetUpIntro();
        return;
    }
    IntroFrame();
}

void SetIntroQuit(void (*quit)()) {
    gIntro.quit = quit;
}

const IntroState& CurrentIntro() {
    return gIntro.state;
}

void ResetHelpIntroState() {
    gHelp = HelpModule{};
    // This drops the quit routine too, so SetIntroQuit has to be called again before Shift+Escape
    // can end the program.
    gIntro = IntroModule{};
}
