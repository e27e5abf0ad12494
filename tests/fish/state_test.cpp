// The shared catch and tackle records start clean and their resets bring
// them back there after a visit changed them.
#include <gtest/gtest.h>

#include "fish/catch_state.h"
#include "fish/tackle.h"

namespace {

// Each field first gets a value unlike its reset value, so a field the reset skips shows up.
// hookedFish goes back to -1 rather than 0, because 0 is the index of the first fish in the table.
TEST(CatchStateTest, ResetClearsTheLineAndTheHook) {
    CatchState& c = Catch();
    c.hookedFish = 3;
    c.fishOn = true;
    c.snagged = c.softSnag = true;
    c.snagPoint = {1.0, 20.0, -6.0};
    c.tension = 4.5;
    c.lineOut = 30.0;
    c.takesInCycle = 6;
    c.flySoak = 7500.0f;
    c.flyPosition = {2.0, 25.0, -5.0};
    ResetCatchState();
    EXPECT_EQ(Catch().hookedFish, -1);
    EXPECT_FALSE(Catch().fishOn);
    EXPECT_FALSE(Catch().snagged);
    EXPECT_FALSE(Catch().softSnag);
    EXPECT_EQ(Catch().snagPoint, Vec3{});
    EXPECT_EQ(Catch().tension, 0.0);
    EXPECT_EQ(Catch().lineOut, 0.0);
    EXPECT_EQ(Catch().takesInCycle, 0);
    EXPECT_EQ(Catch().flySoak, 0.0f);
    EXPECT_EQ(Catch().flyPosition, Vec3{});
}

// hookSize, leaderLength and rodLength are not changed beforehand, so for them the test pins the
// start values themselves. The starting flySlot is -1 since slot 0 is a real slot, and code that
// needs a fly on the line can test for it.
TEST(TackleTest, ResetGivesTheStartTackleWithNoFly) {
    Tackle& t = GameTackle();
    t.flySlot = 4;
    t.tippetX = -2;
    t.rodWeight = 14;
    t.lineKind = 3;
    t.lineColour = kSinkingLineColour;
    t.tiedFly.folder = "Adams";
    ResetTackle();
    EXPECT_EQ(GameTackle().flySlot, -1);
    EXPECT_EQ(GameTackle().hookSize, 10);
    EXPECT_EQ(GameTackle().leaderLength, 90);
    EXPECT_EQ(GameTackle().tippetX, 5);
    EXPECT_EQ(GameTackle().rodLength, 108);  // until a file sets it; a new player gets 102
    EXPECT_EQ(GameTackle().rodWeight, 6);
    EXPECT_EQ(GameTackle().lineKind, kFloatingLineKind);
    EXPECT_EQ(GameTackle().lineColour, kFloatingLineColour);
    EXPECT_TRUE(GameTackle().tiedFly.folder.empty());
}

// The four flags and the three numbers are all moved off their resting values first. netted rests
// at -1, while slideOffset and netPhase rest at 0, so zeroing the whole panel would not be a
// correct reset.
TEST(TackleTest, PanelResetClosesEveryPage) {
    TacklePanel& p = Panel();
    p.panelOpen = p.flyBoxOpen = p.quitConfirm = p.slideRunning = true;
    p.slideOffset = 300;
    p.netted = 2;
    p.netPhase = 3;
    ResetTacklePanel();
    EXPECT_FALSE(Panel().panelOpen);
    EXPECT_FALSE(Panel().flyBoxOpen);
    EXPECT_FALSE(Panel().quitConfirm);
    EXPECT_FALSE(Panel().slideRunning);
    EXPECT_EQ(Panel().slideOffset, 0);
    EXPECT_EQ(Panel().netted, -1);
    EXPECT_EQ(Panel().netPhase, 0);
}

}  // namespace
