// Reading the cast through the program's own loop, played with the mouse
// as a player plays it: the mark where the fly lies on the water (and none
// with the option off or with the fly in the air), the line out in feet in
// the cast aid, the rhythm gauge through a back cast ("Not yet" while the
// line unrolls behind, "Forward now" once it has straightened, and the
// guide judging the forward stroke begun on either cue the same way), and
// the rod's tip marked at the top edge while it is up and back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/settings.h"
#include "content/site_maps.h"
#include "fish/cast_rhythm.h"
#include "fish/catch_state.h"
#include "fish/fishing_draw.h"
#include "fish/guide_state.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/graphics.h"
#include "platform/presenter.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screens/menus.h"
#include "sim/draw_line.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"
#include "sim/world.h"
#include "support/game_session.h"
#include "support/screen_reading.h"

namespace {

constexpr uint16_t kMagentaRod = 0xF81F;

class CastReadingSession : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
        dir.write("rodcolor.txt", "#FF00FF\n");
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }
    void TearDown() override {
        unsetenv("BROOKVANE_START_SCREEN");
        GameSession::TearDown();
    }

    const Surface& Screen() const { return *BackBuffer(); }

    // From the main menu to the water of the first outing, the rod in hand.
    void GoFishing() {
        PinRandSeed(11);
        ASSERT_TRUE(StartGame("soundoff"));
        UnpinRandSeed();
        ASSERT_NO_FATAL_FAILURE(MenuToTheWater());
        ASSERT_GE(GameTackle().flySlot, 0) << "no fly tied on";
        PanelAway();
    }

    // One turn of the loop with the pointer at the rod's elevation.
    void At(double elevation) {
        angler.Rod(elevation, 200);
        Step();
    }
    // The rod flicked back to 100 degrees in four frames.
    void Flick() {
        for (int i = 1; i <= 4; ++i) At(10 + 22.5 * i);
        held = 100.0;
    }
    // The pause of the back cast, the rod drifting back a little as the
    // line goes out behind.
    void Hold() {
        held = std::min(120.0, held + 0.5);
        At(held);
    }
    // The forward stroke down to 30 degrees and the rod lowered while the
    // line falls. The guide times a stroke at its first frame, while the rod
    // is still beyond upright.
    void ForwardAndDown(int frames) {
        const double first = held - 10.0;
        At(first);
        for (int i = 1; i <= 3; ++i) At(first - i * (first - 30.0) / 3.0);
        for (int i = 0; i < frames; ++i) At(30 - i * 0.25);
    }

    CastAidLayout Layout() const { return CastAidLayoutFor(1024, FontGlyphHeight()); }
    bool Label(const char* text) const {
        return ShowsText(Screen(), text, CastAidTextX(Layout(), text), Layout().labelY);
    }
    int BarPixels(uint16_t colour) const {
        const CastAidLayout l = Layout();
        return ColourIn(Screen(), colour, l.barLeft, l.barTop, l.barRight, l.barBottom);
    }
    int BarArea() const {
        const CastAidLayout l = Layout();
        return (l.barRight - l.barLeft - 2) * (l.barBottom - l.barTop - 2);
    }
    bool LineOutShown(int feet) const {
        char text[32];
        LineOutText(feet, text);
        return ShowsText(Screen(), text, CastAidTextX(Layout(), text), Layout().lineOutY);
    }
    // The mark's colour in a box around the projection of the fly's point on the surface.
    int MarkPixelsAtFly() const {
        const Vec3 fly = Catch().flyPosition;
        int sx, sy;
        if (!Project(fly.x, fly.y, kWaterLevel, sx, sy)) return -1;
        const int r = FlyMarkRadius(1024) + 2;
        return ColourIn(Screen(), kFlyMarkColour, sx - r, sy - r, sx + r + 1, sy + r + 1);
    }
    int MarkPixels() const { return ColourIn(Screen(), kFlyMarkColour, 0, 0, 1024, 768); }

    double held = 10.0;

    void Keep(const char* name) {
        if (const char* frames = std::getenv("BROOKVANE_SESSION_FRAMES"))
            CaptureBackBuffer(std::string(frames) + "/" + name + ".bmp");
    }
};

TEST_F(CastReadingSession, TheFlyMarkLiesWhereTheFlyIsAndOnlyThere) {
    ASSERT_NO_FATAL_FAILURE(GoFishing());
    ASSERT_TRUE(FlyMarkShown(GameSettings())) << "a new player sees the mark";
    for (int i = 0; i < 6; ++i) angler.RightClick();
    for (int i = 0; i < 60; ++i) At(10);
    // Two casts: the first lays out the line that was let out in a heap.
    for (int cast = 0; cast < 2; ++cast) {
        Flick();
        for (int i = 0; i < 18; ++i) Hold();
        ForwardAndDown(60);
    }
    ASSERT_FALSE(angler.Taken());
    const Vec3 fly = Catch().flyPosition;
    ASSERT_LE(fly.z, kFlyAirborneAbove);
    ASSERT_GT(fly.y, 15.0);
    ASSERT_TRUE(isWater(fly.x, fly.y));
    Keep("fly_mark_on");
    EXPECT_GT(MarkPixelsAtFly(), 12);
    EXPECT_EQ(MarkPixels(), MarkPixelsAtFly()) << "the mark's colour is nowhere else";

    // Switched off by the player: gone, the fly still down.
    GameSettings().flyMark = 0;
    At(10);
    ASSERT_LE(Catch().flyPosition.z, kFlyAirborneAbove);
    EXPECT_EQ(MarkPixels(), 0);
    GameSettings().flyMark = 1;
    At(10);
    EXPECT_GT(MarkPixelsAtFly(), 12);

    // Lifted off for a back cast: no mark while the fly is in the air.
    Flick();
    int airborne = 0;
    for (int i = 0; i < 18; ++i) {
        Hold();
        if (Catch().flyPosition.z > kFlyAirborneAbove) {
            ++airborne;
            EXPECT_EQ(MarkPixels(), 0) << i;
        }
    }
    EXPECT_GT(airborne, 5);
}

TEST_F(CastReadingSession, TheCastAidShowsTheLineOutAndTheRhythmOfTheBackCast) {
    ASSERT_NO_FATAL_FAILURE(GoFishing());
    ASSERT_TRUE(GameSettings().castAid);
    At(10);
    EXPECT_TRUE(LineOutShown(static_cast<int>(Catch().lineOut)));
    for (int i = 0; i < 7; ++i) angler.RightClick();
    const int feet = static_cast<int>(Catch().lineOut);
    ASSERT_EQ(feet, 29);
    At(10);
    EXPECT_TRUE(LineOutShown(feet));
    EXPECT_FALSE(LineOutShown(feet + 1));
    EXPECT_FALSE(Label(kRhythmNotYetText));  // the rod is not back: nothing to time
    EXPECT_FALSE(Label(kRhythmForwardText));

    for (int i = 0; i < 60; ++i) At(10);
    Flick();
    for (int i = 0; i < 18; ++i) Hold();
    ForwardAndDown(60);
    ASSERT_FALSE(angler.Taken());

    // A back cast held until the gauge says go, the forward stroke begun
    // on that frame: the guide counts the stroke as correct.
    CastWatch& watch = GuideCastWatch();
    Flick();
    bool notYet = false, partFilled = false, forward = false;
    for (int i = 0; i < 40 && !forward; ++i) {
        Hold();
        const bool waiting = Label(kRhythmNotYetText), going = Label(kRhythmForwardText);
        ASSERT_NE(waiting, going) << i;
        if (waiting) {
            notYet = true;
            EXPECT_EQ(BarPixels(kRhythmForwardColour), 0) << i;
            partFilled = partFilled || BarPixels(kRhythmWaitColour) > 0;
        }
        if (going) {
            forward = true;
            EXPECT_EQ(BarPixels(kRhythmForwardColour) >= BarArea(), true) << i;
            Keep("rhythm_forward_now");
        }
    }
    EXPECT_TRUE(notYet) << "the gauge never said to wait";
    EXPECT_TRUE(partFilled) << "the bar never filled as the line unrolled";
    ASSERT_TRUE(forward) << "the back cast never straightened";
    const int correct = watch.correctStrokes, early = watch.earlyStrokes;
    ForwardAndDown(60);
    EXPECT_EQ(watch.correctStrokes, correct + 1);
    EXPECT_EQ(watch.earlyStrokes, 0);
    ASSERT_FALSE(angler.Taken());

    // The forward stroke begun while the bar is filling: an early stroke.
    Flick();
    bool started = false;
    for (int i = 0; i < 40 && !started; ++i) {
        Hold();
        const int amber = BarPixels(kRhythmWaitColour);
        if (Label(kRhythmNotYetText) && amber > BarArea() / 5 && amber < BarArea() / 2) {
            Keep("rhythm_not_yet");
            started = true;
        }
    }
    ASSERT_TRUE(started) << "no frame with the line half way behind";
    ForwardAndDown(10);
    EXPECT_EQ(watch.earlyStrokes, early + 1);
    EXPECT_EQ(watch.correctStrokes, 0);

    // With the cast aid off, none of it.
    GameSettings().castAid = 0;
    At(10);
    EXPECT_FALSE(LineOutShown(feet));
}

TEST_F(CastReadingSession, TheRodTipIsMarkedAtTheTopEdgeWhileItIsOffTheScreen) {
    ASSERT_NO_FATAL_FAILURE(GoFishing());
    ASSERT_EQ(Frame().rodColour, kMagentaRod);
    for (int i = 0; i < 20; ++i) At(10);
    // The rod low: the tip is on the screen and nothing is marked at the edge.
    int sx, sy;
    ASSERT_TRUE(Project(CurrentRod().tip, sx, sy));
    EXPECT_EQ(ColourIn(Screen(), kMagentaRod, 0, 0, 1024, 20), 0);

    // Up at 60 degrees the tip is above the screen: the rod runs off the top
    // and the mark stands where it leaves.
    for (int i = 0; i < 3; ++i) At(60);
    ASSERT_FALSE(Project(CurrentRod().tip, sx, sy));
    ASSERT_LT(sy, 0);
    int mx, my, edge;
    ASSERT_TRUE(TipMarkAt(CurrentRod(), mx, my, edge));
    EXPECT_EQ(edge, kEdgeTop);
    EXPECT_GT(ColourIn(Screen(), kMagentaRod, mx - 8, 0, mx + 9, 14), 25);
    EXPECT_GT(ColourIn(Screen(), 0x0000, mx - 10, 0, mx + 11, 18), 10) << "the mark's dark rim";

    // Back past upright the tip is behind the eye and no rod is drawn; the
    // mark alone says where it is.
    for (int i = 0; i < 3; ++i) At(130);
    ASSERT_LT(CurrentRod().tip.y, 0.0);
    ASSERT_TRUE(TipMarkAt(CurrentRod(), mx, my, edge));
    EXPECT_EQ(edge, kEdgeTop);
    EXPECT_EQ(my, 0);
    EXPECT_NEAR(mx, 512, 60);
    Keep("tip_marked_back");
    EXPECT_GT(ColourIn(Screen(), kMagentaRod, mx - 8, 0, mx + 9, 14), 25);
    EXPECT_EQ(ColourIn(Screen(), kMagentaRod, 0, 20, 1024, 560), 0) << "no rod on the water";
}

}  // namespace
