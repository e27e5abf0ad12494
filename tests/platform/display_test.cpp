// The display under SDL's dummy video driver (one display offering one
// mode, 1024 x 768), with steps made to fail on purpose, and on a real X
// server when one is asked for.
#include "platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/presenter.h"
#include "platform/window.h"
#include "support/temp_folder.h"

using namespace gfxtest;

namespace {

// One call of the mode filter. The defaulted comparison lets a test compare whole lists, so a
// missing, extra or misplaced attempt fails it.
struct Attempt {
    int width, height, depth;
    bool keepDesktop;
    bool operator==(const Attempt&) const = default;
};

// The hooks and filters below capture nothing and have no state of their own, so they write to
// this global log. SetUp empties it before a test.
struct HookLog {
    std::vector<std::string> calls;  // every hook in the order called
    std::vector<std::string> fatalCodes;
    std::vector<DisplayConfig> written;
    std::vector<Attempt> attempts;
} gLog;

// These hooks note their names in gLog.calls and do none of the game's work, apart from
// fatalError, which also releases the display.
DisplayHooks RecordingHooks() {
    DisplayHooks h;
    h.clearRunState = [] { gLog.calls.push_back("clearRunState"); };
    h.writeSettings = [](const DisplayConfig& c) {
        gLog.calls.push_back("writeSettings");
        gLog.written.push_back(c);
    };
    h.resetScreens = [] { gLog.calls.push_back("resetScreens"); };
    h.clearSoundCategories = [] { gLog.calls.push_back("clearSoundCategories"); };
    h.startSound = [] { gLog.calls.push_back("startSound"); };
    h.startFrameLoop = [] { gLog.calls.push_back("startFrameLoop"); };
    // As the game's fatal-error routine does: the display is let go.
    h.fatalError = [](const char* code) {
        gLog.calls.push_back("fatalError");
        gLog.fatalCodes.emplace_back(code);
        // The hook runs inside the call that failed, so the display is already gone when that call
        // carries on.
        ReleaseDisplay();
        return 0;
    };
    return h;
}

bool RecordAndRefuse(int w, int h, int depth, bool keep) {
    gLog.attempts.push_back({w, h, depth, keep});
    return false;
}
// Passing this filter is not the same as getting the mode: the display's own checks still apply,
// so an 8-bit mode is refused even so.
bool RecordAndAllow(int w, int h, int depth, bool keep) {
    gLog.attempts.push_back({w, h, depth, keep});
    return true;
}

DisplayConfig Windowed(int w, int h) {
    DisplayConfig c;
    c.width = w;
    c.height = h;
    c.fullscreen = false;
    return c;
}

DisplayConfig FullScreen(int w, int h, int depth = 16, bool keep = false) {
    DisplayConfig c;
    c.width = w;
    c.height = h;
    c.fullscreen = true;
    c.colourDepth = depth;
    c.keepDesktop = keep;
    return c;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit plus one more. Masking with
// the plain flag tells a window from either kind of full screen; telling the two kinds apart takes
// the wider mask and an equality test.
Uint32 WindowFlags() {
    return SDL_GetWindowFlags(GameWindow());
}

// Gives a test a fresh SDL platform and a 1024 x 768 game window with the display not yet started.
// The test then calls StartDisplay, and ResetDisplay for later changes; failures and filters have
// to be set before the call they are meant for.
class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog = HookLog{};
        ResetDisplayForTests();
        ResetInputForTests();
        GraphicsReset();
        // SDL has to be running before a window can be made, and the window has to exist before
        // StartDisplay.
        ASSERT_TRUE(StartPlatform()) << SDL_GetError();
        ASSERT_TRUE(CreateGameWindow("Brookvane", 1024, 768)) << SDL_GetError();
        SetDisplayHooks(RecordingHooks());
    }
    void TearDown() override {
        // Taken down in reverse order: display, window, SDL. After a fatal error the hook has
        // already released the display, so ReleaseDisplay must accept a second call.
        ReleaseDisplay();
        ResetDisplayForTests();
        ResetInputForTests();
        DestroyGameWindow();
        StopPlatform();
        SurfaceLost();
    }
    TempProgramFolder folder;
};

// --- Where the picture goes on a desktop kept at its own resolution --------

struct PlacementCase {
    // Output size and picture size, then the expected placement as factor, x, y, width and height.
    // Factor 0 marks a picture that is shrunk or has no size at all.
    int outW, outH, picW, picH;
    PicturePlacement want;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.picW << "x" << c.picH << " on " << c.outW << "x" << c.outH;
}

class DisplayPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The factor is the smaller of outW / picW and outH / picH in whole numbers. For 640 x 480 on 1920
// x 1080 that is min(3, 2) = 2, giving 1280 x 960 at x = (1920 - 1280) / 2 = 320 and y = (1080 -
// 960) / 2 = 60.
TEST_P(DisplayPlacement, LargestWholeFactorCentred) {
    const PlacementCase& c = GetParam();
    const PicturePlacement p = PlacePicture(c.outW, c.outH, c.picW, c.picH);
    EXPECT_EQ(p.factor, c.want.factor);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
    EXPECT_EQ(p.width, c.want.width);
    EXPECT_EQ(p.height, c.want.height);
}

// When shrinking, the tighter side sets the size: on 1024 x 500 the height becomes 500 and the
// width 500 x 1024 / 768 = 666, so x = (1024 - 666) / 2 = 179. A zero output width or an empty
// picture gives zeros throughout.
INSTANTIATE_TEST_SUITE_P(
    Display, DisplayPlacement,
    ::testing::Values(PlacementCase{1280, 1024, 1024, 768, {1, 128, 128, 1024, 768}},
                      PlacementCase{1024, 768, 1024, 768, {1, 0, 0, 1024, 768}},
                      PlacementCase{1920, 1080, 1024, 768, {1, 448, 156, 1024, 768}},
                      PlacementCase{1920, 1080, 640, 480, {2, 320, 60, 1280, 960}},
                      PlacementCase{2560, 1600, 1024, 768, {2, 256, 32, 2048, 1536}},
                      PlacementCase{3840, 2160, 800, 600, {3, 720, 180, 2400, 1800}},
                      // Too small for 1:1: the whole picture, shrunk, keeping its proportions.
                      PlacementCase{800, 600, 1024, 768, {0, 0, 0, 800, 600}},
                      PlacementCase{1000, 1000, 1024, 768, {0, 0, 125, 1000, 750}},
                      PlacementCase{1024, 500, 1024, 768, {0, 179, 0, 666, 500}},
                      PlacementCase{0, 768, 1024, 768, {0, 0, 0, 0, 0}},
                      PlacementCase{1280, 1024, 0, 0, {0, 0, 0, 0, 0}}));

// --- Modes ------------------------------------------------------------------

TEST_F(DisplayTest, WindowedClientAreaIsExactlyThePictureAndInsideTheWorkArea) {
    // The window starts partly off the screen, so the position checks below pass only if
    // StartDisplay moves it back.
    SDL_SetWindowPosition(GameWindow(), -40, -30);
    DisplayConfig c = Windowed(800, 600);
    ASSERT_EQ(StartDisplay(c, false), 1);
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_FALSE(DisplayIsFullScreen());
    SDL_Rect work{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &work), 0);
    int x = 0, y = 0;
    SDL_GetWindowPosition(GameWindow(), &x, &y);
    EXPECT_GE(x, work.x);
    EXPECT_GE(y, work.y);
    ASSERT_NE(BackBuffer(), nullptr);
    EXPECT_EQ(BackBuffer()->width, 800);
    EXPECT_EQ(BackBuffer()->height, 600);
    EXPECT_EQ(GraphicsScreenWidth(), 800);
    EXPECT_EQ(CurrentPresentScale(), PresentScale::Letterbox);
    EXPECT_TRUE(gLog.written.empty());
    EXPECT_TRUE(gLog.fatalCodes.empty());
}

struct ModeCase {
    const char* name;
    DisplayConfig request;
    int desktopW, desktopH;  // 0: the dummy display's own 1024 x 768
    DisplayConfig want;      // the config after the call
    bool written;            // the fall-back wrote the settings
    Uint32 fullScreenFlags;  // SDL_WINDOW_FULLSCREEN or SDL_WINDOW_FULLSCREEN_DESKTOP
    PresentScale scale;
};

void PrintTo(const ModeCase& m, std::ostream* os) {
    *os << m.name;
}

// DisplayTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DisplayModes : public DisplayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModes, FullScreenRequest) {
    const ModeCase& m = GetParam();
    if (m.desktopW) SetDesktopSizeForTests(m.desktopW, m.desktopH);
    DisplayConfig c = m.request;
    ASSERT_EQ(StartDisplay(c, false), 1) << (gLog.fatalCodes.empty() ? "" : gLog.fatalCodes[0]);
    EXPECT_EQ(c.width, m.want.width);
    EXPECT_EQ(c.height, m.want.height);
    EXPECT_EQ(c.colourDepth, m.want.colourDepth);
    EXPECT_EQ(c.keepDesktop, m.want.keepDesktop);
    // A fall-back writes the settings once, with the mode actually reached, and a request met as
    // asked leaves them alone. In these cases the fall-back comes out at 16 bits with the keep
    // flag cleared.
    if (m.written) {
        ASSERT_EQ(gLog.written.size(), 1u);
        EXPECT_EQ(gLog.written[0].width, m.want.width);
        EXPECT_EQ(gLog.written[0].height, m.want.height);
        EXPECT_EQ(gLog.written[0].colourDepth, 16);
        EXPECT_FALSE(gLog.written[0].keepDesktop);
    } else {
        EXPECT_TRUE(gLog.written.empty());
    }
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP, m.fullScreenFlags);
    EXPECT_TRUE(DisplayIsFullScreen());
    EXPECT_EQ(CurrentPresentScale(), m.scale);
    ASSERT_NE(BackBuffer(), nullptr);
    EXPECT_EQ(BackBuffer()->width, m.want.width);
    EXPECT_EQ(GraphicsScreenHeight(), m.want.height);
}

// The dummy display offers one mode, so 800 x 600 in full screen works only with the desktop kept.
// NoWidth expects a config built as windowed: the fullscreen field is not compared, and
// DisplayIsFullScreen checks the outcome instead. The names become part of the test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Display, DisplayModes,
    ::testing::Values(ModeCase{"Exact", FullScreen(1024, 768), 0, 0, FullScreen(1024, 768), false,
                               SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox},
                      // No display offers 8 bits: 1024 x 768 at 16, written for the next start.
                      ModeCase{"EightBit", FullScreen(1024, 768, 8), 0, 0, FullScreen(1024, 768), true,
                               SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox},
                      ModeCase{"EightBitSmall", FullScreen(640, 480, 8), 0, 0, FullScreen(1024, 768), true,
                               SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox},
                      ModeCase{"NoSuchMode", FullScreen(800, 600), 0, 0, FullScreen(1024, 768), true,
                               SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox},
                      // The desktop kept: its own mode, the picture at its own size inside it.
                      ModeCase{"KeepDesktop", FullScreen(800, 600, 16, true), 0, 0,
                               FullScreen(800, 600, 16, true), false, SDL_WINDOW_FULLSCREEN_DESKTOP,
                               PresentScale::WholeFactor},
                      // A desktop smaller than the request is changed after all, and the
                      // refused 800 x 600 falls back with the keep flag cleared.
                      ModeCase{"KeepDesktopTooSmall", FullScreen(800, 600, 16, true), 640, 480,
                               FullScreen(1024, 768), true, SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox},
                      ModeCase{"KeepDesktopEightBit", FullScreen(1024, 768, 8, true), 0, 0,
                               FullScreen(1024, 768), true, SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox},
                      // No width set is full screen too.
                      ModeCase{"NoWidth", Windowed(0, 0), 0, 0, Windowed(1024, 768), true,
                               SDL_WINDOW_FULLSCREEN, PresentScale::Letterbox}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, RefusedModesFallBackInOrderThenInvalidResolution) {
    // The filter refuses five attempts: the request as given, the three standard sizes at 16 bits
    // from large to small, then the desktop's own mode. The last one uses 1024 x 768 because that
    // fits inside 1280 x 1024.
    SetDisplayModeFilterForTests(RecordAndRefuse);
    DisplayConfig c = FullScreen(800, 600, 8, true);
    SetDesktopSizeForTests(1280, 1024);
    EXPECT_EQ(StartDisplay(c, false), 0);
    // The last resort is the desktop's own mode with the largest standard picture that fits.
    const std::vector<Attempt> want = {{800, 600, 8, true},
                                       {1024, 768, 16, false},
                                       {800, 600, 16, false},
                                       {640, 480, 16, false},
                                       {1024, 768, 16, true}};
    EXPECT_EQ(gLog.attempts, want);
    EXPECT_EQ(gLog.fatalCodes, std::vector<std::string>{"Invres"});
    // The settings are written once a fall-back has worked, and here none did.
    EXPECT_TRUE(gLog.written.empty());
}

// Refuses real mode changes and accepts the attempt that keeps the desktop, so the start gets as
// far as the last resort.
bool RefuseModeChanges(int w, int h, int depth, bool keep) {
    gLog.attempts.push_back({w, h, depth, keep});
    return keep;
}

TEST_F(DisplayTest, ADesktopWithoutStandardModesKeepsItsOwnMode) {
    SetDisplayModeFilterForTests(RefuseModeChanges);
    // 1024 is wider than this desktop, so the largest standard picture that fits is 800 x 600.
    // Unlike the fall-backs to a changed mode, this one writes the settings with the keep flag
    // set.
    SetDesktopSizeForTests(1000, 800);
    DisplayConfig c = FullScreen(1024, 768);
    ASSERT_EQ(StartDisplay(c, false), 1);
    EXPECT_TRUE(gLog.fatalCodes.empty());
    EXPECT_EQ(gLog.attempts.back(), (Attempt{800, 600, 16, true}));
    ASSERT_EQ(gLog.written.size(), 1u);
    EXPECT_EQ(gLog.written[0].width, 800);
    EXPECT_TRUE(gLog.written[0].keepDesktop);
    EXPECT_TRUE(c.keepDesktop);
}

TEST_F(DisplayTest, ASwitchToARefusedModeFallsBackToo) {
    DisplayConfig c = Windowed(800, 600);
    ASSERT_EQ(StartDisplay(c, false), 1);
    // Set after the windowed start, so the log holds the attempts of the reset alone.
    SetDisplayModeFilterForTests(RecordAndAllow);
    c.fullscreen = true;
    c.colourDepth = 8;
    // The filter lets 8 bits pass, but the display does not offer it, so the second attempt is the
    // one that works. A switch that falls back writes the settings just as a start does.
    ASSERT_EQ(ResetDisplay(c), 1);
    const std::vector<Attempt> want = {{800, 600, 8, false}, {1024, 768, 16, false}};
    EXPECT_EQ(gLog.attempts, want);
    ASSERT_EQ(gLog.written.size(), 1u);
    EXPECT_EQ(gLog.written[0].width, 1024);
    EXPECT_EQ(BackBuffer()->width, 1024);
}

// --- Start, recreate and the hooks --------------------------------------------

TEST_F(DisplayTest, StartRunsEveryPartOnceAndRecreateOnlyTheDisplay) {
    DisplayConfig c = FullScreen(1024, 768);
    ASSERT_EQ(StartDisplay(c, false), 1);
    EXPECT_EQ(gLog.calls, (std::vector<std::string>{"clearRunState", "clearSoundCategories", "startSound",
                                                    "startFrameLoop"}));
    gLog.calls.clear();
    c = Windowed(800, 600);
    ASSERT_EQ(ResetDisplay(c), 1);
    // A reset does not start the sound or the frame loop a second time, and it calls resetScreens
    // where a start calls clearRunState.
    EXPECT_EQ(gLog.calls, (std::vector<std::string>{"resetScreens", "clearSoundCategories"}));
}

TEST_F(DisplayTest, ReentryLeavesInputAlone) {
    DisplayConfig c = Windowed(640, 480);
    // The second argument true marks a re-entry, which skips the input step, so the failure set
    // here is not met until the call with false.
    SetDisplayFailureForTests("input");
    EXPECT_EQ(StartDisplay(c, true), 1);
    EXPECT_TRUE(gLog.fatalCodes.empty());
    EXPECT_EQ(StartDisplay(c, false), 0);
    EXPECT_EQ(gLog.fatalCodes, std::vector<std::string>{"DIinit"});
}

TEST_F(DisplayTest, AJoystickThatStopsInputIsTurnedOff) {
    DisplayConfig c = Windowed(640, 480);
    c.joystick = true;
    c.forceFeedback = true;
    // This step fails only while a joystick is asked for. Input then starts without it, and both
    // joystick flags are cleared in the caller's config, where the change can be seen.
    SetDisplayFailureForTests("joystick input");
    ASSERT_EQ(StartDisplay(c, false), 1);
    EXPECT_FALSE(c.joystick);
    EXPECT_FALSE(c.forceFeedback);
    EXPECT_TRUE(gLog.fatalCodes.empty());
    // The failure is still set, so asking for the joystick again takes RestartInput through the
    // same retreat.
    c.joystick = true;
    ASSERT_EQ(RestartInput(c), 1);
    EXPECT_FALSE(c.joystick);
}

// Each step made to fail in turn. Operation: 'S' start, 'R' a reset after a
// good start (which recreates the display), 'I' restart input.
struct FailureCase {
    const char* step;
    char operation;
    bool fullscreen;
    bool joystick;
    const char* code;  // "" when the failure is not fatal
    int result;
};

// Builds a test name such as bind_clipper_S_window. GoogleTest does not accept spaces in names,
// and one step appears in several cases, so the operation, mode and joystick are added to keep the
// names unique.
std::string FailureName(const ::testing::TestParamInfo<FailureCase>& info) {
    std::string name = info.param.step;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name + "_" + info.param.operation + (info.param.fullscreen ? "_full" : "_window") +
           (info.param.joystick ? "_joystick" : "");
}

void PrintTo(const FailureCase& f, std::ostream* os) {
    *os << f.step << " (" << f.operation << ")";
}

class DisplayFailures : public DisplayTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DisplayFailures, GiveTheirCode) {
    const FailureCase& f = GetParam();
    DisplayConfig c = f.fullscreen ? FullScreen(1024, 768) : Windowed(800, 600);
    c.joystick = f.joystick;
    int result = 0;
    // For a start the failure is set first. For the other operations a good start comes before it,
    // so that the failure hits the second call and gives that call's code.
    if (f.operation == 'S') {
        SetDisplayFailureForTests(f.step);
        result = StartDisplay(c, false);
    } else {
        ASSERT_EQ(StartDisplay(c, false), 1);
        SetDisplayFailureForTests(f.step);
        result = f.operation == 'R' ? ResetDisplay(c) : RestartInput(c);
    }
    EXPECT_EQ(result, f.result);
    // The message with fatalCodes[0] is built only when the expectation fails, and then the list
    // has an entry, so an empty list is not indexed.
    if (*f.code)
        EXPECT_EQ(gLog.fatalCodes, std::vector<std::string>{f.code});
    else
        EXPECT_TRUE(gLog.fatalCodes.empty()) << gLog.fatalCodes[0];
}

// The code tells when a step failed as well as which: a failed primary gives eCSFB at start,
// efsCSFB when recreated in full screen and e2CSFB when recreated in a window. Steps that a mode
// does not use are passed over: a window start does not meet "mode" and a full-screen start does
// not meet "clipper", so both succeed.
INSTANTIATE_TEST_SUITE_P(Display, DisplayFailures,
                         ::testing::Values(FailureCase{"input", 'S', true, false, "DIinit", 0},
                                           FailureCase{"input", 'S', true, true, "DIinitj", 0},
                                           FailureCase{"input", 'I', true, false, "DIinit", 0},
                                           FailureCase{"input", 'I', true, true, "DIinitj", 0},
                                           FailureCase{"renderer", 'S', true, false, "DDC", 0},
                                           FailureCase{"renderer", 'R', false, false, "DDC", 0},
                                           // Refused at start-up: the game just does not start.
                                           FailureCase{"leave full screen", 'S', true, false, "", 0},
                                           FailureCase{"leave full screen", 'R', true, false, "SCLF!", 0},
                                           FailureCase{"mode", 'S', true, false, "Invres", 0},
                                           FailureCase{"mode", 'R', true, false, "SDMF!", 0},
                                           FailureCase{"mode", 'S', false, false, "", 1},
                                           FailureCase{"primary", 'S', true, false, "eCSFB", 0},
                                           FailureCase{"primary", 'R', true, false, "efsCSFB", 0},
                                           FailureCase{"primary", 'S', false, false, "eCSFB", 0},
                                           FailureCase{"primary", 'R', false, false, "e2CSFB", 0},
                                           FailureCase{"back buffer", 'S', true, false, "eGAS", 0},
                                           FailureCase{"back buffer", 'R', true, false, "efsGAS", 0},
                                           FailureCase{"back buffer", 'S', false, false, "eCSBB", 0},
                                           FailureCase{"back buffer", 'R', false, false, "e2CSB", 0},
                                           FailureCase{"clipper", 'S', false, false, "eCC", 0},
                                           FailureCase{"clipper", 'R', false, false, "e2CC", 0},
                                           FailureCase{"clipper", 'S', true, false, "", 1},
                                           FailureCase{"bind clipper", 'S', false, false, "eSH", 0},
                                           FailureCase{"bind clipper", 'R', false, false, "e2SH", 0},
                                           FailureCase{"attach clipper", 'S', false, false, "eSC", 0},
                                           FailureCase{"attach clipper", 'R', false, false, "e2SC", 0},
                                           FailureCase{"first present", 'S', true, false, "RSF!1", 0},
                                           FailureCase{"first present", 'R', false, false, "RSF!1", 0}),
                         FailureName);

TEST_F(DisplayTest, WithoutAWindowThereIsNoDisplay) {
    // StartDisplay gives the same code here as for a failed renderer. TearDown then calls
    // DestroyGameWindow again with no window left.
    DestroyGameWindow();
    DisplayConfig c = Windowed(800, 600);
    EXPECT_EQ(StartDisplay(c, false), 0);
    EXPECT_EQ(gLog.fatalCodes, std::vector<std::string>{"DDC"});
}

// --- Switching -----------------------------------------------------------------

TEST_F(DisplayTest, SwitchesBetweenFullScreenAndWindowBothWays) {
    DisplayConfig c = FullScreen(1024, 768);
    ASSERT_EQ(StartDisplay(c, false), 1);
    EXPECT_NE(WindowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
    c = Windowed(800, 600);
    ASSERT_EQ(ResetDisplay(c), 1);
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_FALSE(DisplayIsFullScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    c = FullScreen(1024, 768);
    ASSERT_EQ(ResetDisplay(c), 1);
    // Equality under the wider mask shows a real mode change, not a window stretched over the
    // desktop.
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN));
    EXPECT_TRUE(DisplayIsFullScreen());
    EXPECT_EQ(BackBuffer()->width, 1024);
    EXPECT_TRUE(gLog.fatalCodes.empty());
}

TEST_F(DisplayTest, AfterASwitchEveryPictureLoadsAtTheNewSize) {
    // Left half red, right half blue, so the scaled picture can be told apart.
    WritePicture("images\\scene.bmp", 1024, 768, [](int x, int) { return x < 512 ? kRed : kBlue; });
    WriteSolid("images\\small.bmp", 200, 100, kGreen);
    DisplayConfig c = Windowed(1024, 768);
    ASSERT_EQ(StartDisplay(c, false), 1);
    static const char* const kPictures[] = {"images\\scene.bmp", "images\\small.bmp", "images\\scene.bmp"};
    // Slots 0 and 7 hold the same file, and after Preload they are expected to share one surface.
    static const int kSlots[] = {0, 1, 7};
    auto registerAll = [] {
        for (int i = 0; i < 3; ++i) ASSERT_EQ(RegisterImage(kSlots[i], kPictures[i], 0, 0), 1);
    };
    registerAll();
    Preload(0, 7);
    EXPECT_EQ(ImageWidth(0), 1024);
    EXPECT_EQ(ImageHeight(1), 100);
    EXPECT_EQ(ImageSlotAt(7).surface, ImageSlotAt(0).surface);

    c = Windowed(800, 600);
    ASSERT_EQ(ResetDisplay(c), 1);
    EXPECT_EQ(GraphicsScreenWidth(), 800);
    // Pictures are scaled to the screen when loaded, so those made for 1024 pixels would be the
    // wrong size at 800. The reset empties the slots, and they have to be registered again before
    // drawing.
    for (int slot : kSlots) EXPECT_EQ(ImageSlotAt(slot).state, kImageEmpty) << slot;
    // The screens register their pictures again on their next frame.
    registerAll();
    // The small green picture is drawn last so that it covers the scene's corner.
    DrawImage(7, 0, 0, 0, 0, 0, 0);
    DrawImage(0, 0, 0, 0, 0, 0, 0);
    DrawImage(1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ImageWidth(0), 800);
    EXPECT_EQ(ImageHeight(0), 600);
    EXPECT_EQ(ImageWidth(1), 200 * 800 / 1024);
    EXPECT_EQ(ImageHeight(1), 100 * 800 / 1024);
    EXPECT_EQ(ImageWidth(7), 800);
    ASSERT_NE(ImageSurface(0), nullptr);
    EXPECT_EQ(ImageSurface(0)->width, 800);
    const Surface& back = *BackBuffer();
    ASSERT_EQ(back.width, 800);
    EXPECT_EQ(back.at(100, 50), kGreen);  // the small picture on top
    // The red and blue halves meet at 512 x 800 / 1024 = 400, so 300 is red and 500 is blue. The
    // point (100, 50) above lies within the small picture, now 156 x 78.
    EXPECT_EQ(back.at(300, 300), kRed);
    EXPECT_EQ(back.at(500, 300), kBlue);
    EXPECT_EQ(back.at(798, 598), kBlue);
}

TEST_F(DisplayTest, AfterASwitchThePointerStaysInsideTheNewScreen) {
    DisplayConfig c = Windowed(1024, 768);
    ASSERT_EQ(StartDisplay(c, false), 1);
    c = Windowed(640, 480);
    ASSERT_EQ(ResetDisplay(c), 1);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // A move far larger than the screen has to stop at the new edge; with the old 1024-pixel limit
    // the pointer could end up beyond 639. The check for more than 600 shows that the move was
    // taken in and not ignored.
    e.motion.xrel = 5000;
    e.motion.yrel = 5000;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ReadMouse();
    EXPECT_LT(PointerX(), 640);
    EXPECT_GT(PointerX(), 600);
    EXPECT_LT(PointerY(), 480);
}

// --- A real X server ---------------------------------------------------------------

// Runs only when asked for with SDL_VIDEODRIVER=x11 and a DISPLAY (an Xvfb
// will do): it changes the screen's mode.
TEST_F(DisplayTest, OnX11SwitchesBothWays) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("DISPLAY") || !driver || std::strcmp(driver, "x11") != 0)
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11 and DISPLAY";
    DisplayConfig c = Windowed(800, 600);
    ASSERT_EQ(StartDisplay(c, false), 1);
    // The X server applies window changes in its own time, so events are handled before sizes and
    // flags are read.
    PumpPlatformEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_NE(WindowFlags() & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(GameWindow()), "Brookvane");

    int desktopW = 0, desktopH = 0;
    DesktopSize(desktopW, desktopH);
    // With the desktop kept, the renderer's output must match the desktop size read just before,
    // whatever the picture's own size is.
    c = FullScreen(1024, 768, 16, true);
    ASSERT_EQ(ResetDisplay(c), 1);
    PumpPlatformEvents();
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    SDL_GetRendererOutputSize(PresenterRenderer(), &w, &h);
    EXPECT_EQ(w, desktopW);
    EXPECT_EQ(h, desktopH);

    // A size different from the first window's shows that the new request is used and the old
    // window size is not simply restored.
    c = Windowed(640, 480);
    ASSERT_EQ(ResetDisplay(c), 1);
    PumpPlatformEvents();
    EXPECT_EQ(WindowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(gLog.fatalCodes.empty());
}

}  // namespace
