// The fishing screen fished on the default pack: what the set-up loads, a
// cast as the player sees it, and the frame's rules for the fly box page,
// the water's speed, the pause keys and the tension meter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fish/fishing_draw.h"
#include "support/temp_folder.h"
#include "visit_fixture.h"

using namespace fishtest;

namespace {

// Frames go to BROOKVANE_CAPTURE_DIR when it is set (the screenshot script).
void Capture(const Surface& back, const std::string& name) {
    const char* dir = std::getenv("BROOKVANE_CAPTURE_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    WriteBmp24(std::string(dir) + "/" + name + ".bmp", back);
}

// The pointer rows of a cast: the rod's elevation is a quarter of the row.
int RowFor(double elevation) {
    return static_cast<int>(elevation * 4);
}

}  // namespace

class FishingScreen : public PackVisit {};

TEST_F(FishingScreen, SetUpLoadsTheSiteItsPicturesAndThePanel) {
    StartOn("Cedar_Fork", 0);
    const Visit& visit = CurrentVisit();
    EXPECT_EQ(visit.site.folder, "Riffle");
    EXPECT_GT(visit.site.life.groupCount, 0);
    // The water pictures and the fixed pictures of the screen.
    for (int k = 0; k < visit.site.frameCount; ++k)
        EXPECT_EQ(ImageSlotAt(kPicSiteFrame1 + k).state, kImageLoaded) << k;
    for (int slot : {int{kPicHandBox}, int{kPicPointer}, int{kPicTensionFrame}, int{kPicTensionBar},
                     int{kPicRodGuide}, 11, 17})
        EXPECT_EQ(ImageSlotAt(slot).state, kImageLoaded) << slot;
    // The font's slot was not given to another picture.
    EXPECT_STREQ(ImageSlotAt(FontSlot()).fileName, "images\\easciis.bmp");
    // Every fish group has its swimming pictures by heading.
    for (int g = 0; g < visit.site.life.groupCount; ++g)
        for (int e = 0; e < kHeadingEntries; ++e) ASSERT_GE(visit.images.swim[g][e], kFirstVisitPicture) << g;
    // The tied fly of equip.dat with its pictures, the panel up with its buttons.
    EXPECT_GE(GameTackle().flySlot, 0);
    EXPECT_GE(visit.images.fly[0], kFirstVisitPicture);
    EXPECT_TRUE(Panel().panelOpen);
    EXPECT_TRUE(ButtonVisible(kBtnFlyBox));
    // Riffle's horizon.txt moves the horizon off the default row.
    EXPECT_NE(HorizonLayoutRow(), kDefaultHorizonRow);
    EXPECT_EQ(Catch().sinceRise, 99.0);
    EXPECT_FALSE(visit.firstVisit);
    // The first frame also stocked the site.
    EXPECT_TRUE(visit.fishCreated);
    EXPECT_GT(FishCount(), 0);
}

TEST_F(FishingScreen, FirstVisitEverSwitchesHasFishedOnAndWritesTheSettings) {
    // A signed-in player's profile is written with "settings.txt"; without a
    // player there is only "settings.txt".
    static std::vector<int> writes;
    for (const auto& [player, written] :
         {std::pair<const char*, int>{"Ann Lee", 0}, std::pair<const char*, int>{"", 1}}) {
        SCOPED_TRACE(player);
        writes.clear();
        VisitHost host;
        host.writeSettings = [](int toSettingsFile) {
            writes.push_back(toSettingsFile);
            return 1;
        };
        // StartOn resets the modules, so the host and the flag are given again in between.
        StartOn("Cedar_Fork", 0);
        EXPECT_FALSE(CurrentVisit().firstVisit);
        CurrentVisit().setUpDone = false;
        GameSettings().hasFished = 0;
        GameSettings().playerName = player;
        SetVisitHost(host);
        FishingFrame();
        EXPECT_TRUE(CurrentVisit().firstVisit);
        EXPECT_EQ(GameSettings().hasFished, 1);
        EXPECT_EQ(writes, std::vector<int>{written});
    }
}

TEST_F(FishingScreen, ASiteThatDoesNotLoadShowsItsErrorAndLeavesTheScreen) {
    static double waited = 0.0;
    StartOn("Cedar_Fork", 0);
    VisitHost host;
    host.waitForKeyOrClick = [](double seconds) {
        waited = seconds;
        return 0u;
    };
    SetVisitHost(host);
    // The run is marked in a folder of the test's own laid over the pack.
    TempProgramFolder own;
    ASSERT_TRUE(SetPackFolder(BROOKVANE_PACK_DIR));
    // The rod had the pointer (the arrow keys moved on to the site).
    SetRodControl(true);
    CurrentVisit().setUpDone = false;
    CurrentVisit().siteIndex = 42;  // no such site in the outing
    FishingFrame();
    EXPECT_EQ(screen, 5);
    EXPECT_FALSE(PointerRodMode()) << "the outing selection needs the pointer back";
    EXPECT_FALSE(CurrentVisit().setUpDone);
    EXPECT_EQ(waited, 15.0);
    EXPECT_TRUE(own.exists("errors_found_last_run.txt"));
    SetPackFolder("");
}

TEST_F(FishingScreen, ACastSeenAsThePlayerSeesIt) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    GameSettings().castAid = 1;
    Catch().lineOut = 30.0;
    const uint16_t lineColour = GameTackle().lineColour;

    // The rod held up at 60 degrees while the line hangs, then a back cast to
    // 150, a pause for the loop to unroll, a forward cast down to 20, and the
    // rod lowered while the fly falls.
    std::vector<double> path;
    for (int i = 0; i < 20; ++i) path.push_back(60);
    for (int i = 0; i <= 6; ++i) path.push_back(60 + 15 * i);
    for (int i = 0; i < 10; ++i) path.push_back(150);
    for (int i = 0; i <= 8; ++i) path.push_back(150 - 15 * i);
    for (int i = 0; i < 60; ++i) path.push_back(20 - i / 6.0);
    int frame = 0;
    double highestFly = -99.0;
    for (double elevation : path) {
        FrameWithPointer(200, RowFor(elevation));
        highestFly = std::max(highestFly, Catch().flyPosition.z);
        if (frame == 30) Capture(back, "cast_back");
        ++frame;
    }
    Capture(back, "cast_landed");

    // The fly was in the air and came down on the water well out in front.
    EXPECT_GT(highestFly, -4.0);
    EXPECT_LE(Catch().flyPosition.z, -4.95);
    EXPECT_GT(Catch().flyPosition.y, 15.0);

    const int w = back.width, h = back.height;
    // The water picture fills the top of the screen, where nothing else is.
    const int water = kPicSiteFrame1 + static_cast<int>(WaterPhase());
    ASSERT_NE(ImageSurface(water), nullptr);
    EXPECT_GT(ShareLike(back, *ImageSurface(water), 0, 0, 0, 0, w, h / 8), 0.95);
    // The rod rises from the lower edge in the rod colour.
    EXPECT_GT(CountColour(back, kTestRodColour, h - 20, h), 20);
    EXPECT_GT(CountColour(back, kTestRodColour, h / 2, h - 20), 20);
    // The fly line on the water in its own colour.
    EXPECT_GT(CountColour(back, lineColour, h / 3, h), 30);
    // The cast-aid gauge at (485, 693); the tension meter is not up.
    const int gauge = CastGaugePicture(RodElevation());
    ASSERT_NE(ImageSurface(gauge), nullptr);
    EXPECT_GT(ShareLike(back, *ImageSurface(gauge), 485, 693, 485, 693, w, h), 0.9);
    EXPECT_GT(ShareLike(back, *ImageSurface(water), 0, 0, 974, 60, 1010, 700), 0.95);
}

TEST_F(FishingScreen, WithoutTheCastAidItsGaugeIsNotDrawn) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    GameSettings().castAid = 0;
    for (int i = 0; i < 5; ++i) FrameWithPointer(200, RowFor(60));
    const int water = kPicSiteFrame1 + static_cast<int>(WaterPhase());
    EXPECT_GT(ShareLike(back, *ImageSurface(water), 0, 0, 485, 693, 560, 767), 0.95);
}

TEST_F(FishingScreen, TheOpenFlyBoxStopsEverythingButTheWater) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    for (int i = 0; i < 40; ++i) FrameWithPointer(200, RowFor(60));
    ASSERT_TRUE(FoodCreated());
    ASSERT_GT(FoodItemCount(), 0);
    StartRings(0.0, 15.0, 10, 200);

    Panel().flyBoxOpen = true;
    const Vec3 food = FoodItemAt(0).position;
    const int ringLife = RingAt(0).life;
    const Vec3 lineEnd = CurrentFlyLine().pos[CurrentFlyLine().count];
    const double phase = WaterPhase();
    for (int i = 0; i < 10; ++i) FrameWithPointer(200, RowFor(120));
    EXPECT_EQ(FoodItemAt(0).position, food);
    EXPECT_EQ(RingAt(0).life, ringLife);
    EXPECT_EQ(CurrentFlyLine().pos[CurrentFlyLine().count], lineEnd);
    EXPECT_NE(WaterPhase(), phase);
    EXPECT_EQ(CountColour(back, kTestRodColour), 0);  // no rod either
}

TEST_F(FishingScreen, SpeedZeroStandsTheWaterStill) {
    StartOn("Cedar_Fork", 0);
    const double start = WaterPhase();
    GameSettings().speed = 0.0;
    for (int i = 0; i < 20; ++i) FishingFrame();
    EXPECT_EQ(WaterPhase(), start);
    GameSettings().speed = 0.6;
    // 0.6 * 0.33 * 110 / 100 per frame, wrapping at the site's three pictures.
    for (int i = 0; i < 20; ++i) FishingFrame();
    double expected = start;
    for (int i = 0; i < 20; ++i) {
        expected += 0.6 * 0.33 * 110 / 100.0;
        while (expected >= 3) expected -= 3;
    }
    EXPECT_NEAR(WaterPhase(), expected, 1e-9);
}

TEST_F(FishingScreen, PauseKeys) {
    StartOn("Cedar_Fork", 0);
    struct Case {
        uint32_t keys;
        bool cheat;
        bool paused;
        bool picture;
    } cases[] = {
        {kKeyP, false, true, true},
        {KeyDigitBit(4) | kKeyShift, false, true, false},
        {KeyDigitBit(4), false, false, false},
        {KeyDigitBit(4), true, true, false},
        {kKeyG, false, false, false},
    };
    for (const Case& c : cases) {
        ClearFishingPause();
        Hidden().cheatMode = c.cheat;
        keys = c.keys;
        FishingFrame();
        EXPECT_EQ(FishingPaused(), c.paused) << c.keys;
        EXPECT_EQ(PausePictureUp(), c.picture) << c.keys;
    }
}

TEST_F(FishingScreen, TheTensionMeterShowsOnlyWhenThereIsSomethingToMeasure) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    Catch().tippetNominal = 4.0;
    const auto meterUp = [&] {
        FrameWithPointer(200, RowFor(60));
        const Surface* frame = ImageSurface(kPicTensionFrame);
        return frame && ShareLike(back, *frame, 974, 50, 974, 50, 1024, 768) > 0.9;
    };
    EXPECT_FALSE(meterUp());
    keys = kKeyUp;
    EXPECT_TRUE(meterUp());
    keys = 0;
    Catch().snagged = true;
    EXPECT_TRUE(meterUp());
    Catch().softSnag = true;  // only bumping the bottom
    Catch().snagged = true;
    keys = kKeyDown;
    Panel().leaderOpen = true;  // a tackle page hides it whatever else
    EXPECT_FALSE(meterUp());
}

TEST_F(FishingScreen, StartVisitPlacesThePointerForTheRodOrThePanel) {
    StartOn("Cedar_Fork", 0);
    Panel().panelOpen = false;
    SetRodAngles(45.0, 2.0);
    StartVisit();
    EXPECT_EQ(PointerX(), 340);
    EXPECT_EQ(PointerY(), 180);
    EXPECT_EQ(Catch().lineOut, 8.0);
    Panel().panelOpen = true;
    StartVisit();
    EXPECT_EQ(PointerX(), 512);
    EXPECT_EQ(PointerY(), 384);
}

TEST_F(FishingScreen, RodControlSwapsThePointerBetweenRodAndPanel) {
    StartOn("Cedar_Fork", 0);
    SetPointer(700, 500);  // free pointer on the panel
    SetRodControl(true);
    EXPECT_TRUE(PointerRodMode());
    SetPointer(120, 300);  // the rod is steered
    SetRodControl(false);
    EXPECT_FALSE(PointerRodMode());
    EXPECT_EQ(PointerX(), 700);
    EXPECT_EQ(PointerY(), 500);
    SetRodControl(true);
    EXPECT_EQ(PointerX(), 120);
    EXPECT_EQ(PointerY(), 300);
}

// Drawing the fly once more over a finished frame changes nothing where the
// fly was the last thing drawn, and changes the pixels the line covered
// where the line was drawn over it.
TEST_F(FishingScreen, ASunkFlyLiesUnderTheLineAFlyInTheAirOverIt) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    GameSettings().castAid = 0;
    Hidden().cheatMode = true;
    keys = KeyDigitBit(1);  // the fly at full opacity, drawn plainly
    Catch().lineOut = 20.0;
    Catch().tension = 1.0;  // the snag holds the line straight from the tip
    Catch().snagged = true;
    Catch().softSnag = false;
    struct Case {
        double z;
        bool lineOverFly;
    } cases[] = {{-5.4, true}, {-3.0, false}};
    for (const Case& c : cases) {
        Catch().snagPoint = Vec3{5.0, 14.0, c.z};
        for (int i = 0; i < 3; ++i) FrameWithPointer(200, 240);
        Surface again = back;
        FlyDrawInputs fly;
        fly.headingSlots = CurrentVisit().images.fly.data();
        fly.hookSize = GameTackle().hookSize;
        fly.hookGap = GameTackle().tiedFly.hookGap;
        fly.snagged = true;
        fly.snagPoint = Catch().snagPoint;
        fly.fullOpacity = true;
        Vec3 position = Catch().flyPosition;
        DrawFly(&again, CurrentFlyLine(), position, fly,
                WaterView{CurrentVisit().site.waterClarity, GameSettings().lineVisibility});
        int changed = 0;
        for (size_t i = 0; i < back.pixels.size(); ++i) changed += back.pixels[i] != again.pixels[i];
        if (c.lineOverFly)
            EXPECT_GT(changed, 0) << c.z;
        else
            EXPECT_EQ(changed, 0) << c.z;
    }
}

// The panel's pages as the player sees them, at 1024 and 640 wide: every
// page draws its buttons over the water. The frames are kept when
// BROOKVANE_CAPTURE_DIR is set (scripts/fishing-screenshots).
TEST_F(FishingScreen, PanelPagesAt1024And640) {
    struct Page {
        const char* name;
        bool TacklePanel::*flag;
        int button;  // a button the page shows
    } pages[] = {
        {"main", nullptr, kBtnFlyBox},
        {"options", &TacklePanel::optionsOpen, kBtnOptionsOk},
        {"leader", &TacklePanel::leaderOpen, kBtnLeaderOk},
        {"shot", &TacklePanel::shotOpen, kBtnShotOk},
        {"rods", &TacklePanel::rodsOpen, kBtnRodsOk},
    };
    for (int width : {1024, 640}) {
        StartOn("Cedar_Fork", 0, width, width * 3 / 4);
        for (const Page& page : pages) {
            TacklePanel& panel = Panel();
            panel.optionsOpen = panel.leaderOpen = panel.shotOpen = panel.rodsOpen = false;
            if (page.flag) panel.*page.flag = true;
            ArrangePanel();
            FishingFrame();
            const ButtonSlot& b = ButtonSlotAt(page.button);
            ASSERT_TRUE(ButtonVisible(page.button)) << page.name;
            EXPECT_GT(ShareLike(back, b.normal, b.x, b.y, b.x, b.y, b.x + b.width, b.y + b.height), 0.5)
                << page.name << " " << width;
            Capture(back, std::string("panel_") + page.name + "_" + std::to_string(width));
        }
        // The fly box slid fully in, with the tied fly enlarged.
        TacklePanel& panel = Panel();
        panel.optionsOpen = panel.leaderOpen = panel.shotOpen = panel.rodsOpen = false;
        panel.flyBoxOpen = true;
        panel.slideStep = 150 * width / 1024;
        panel.slideDelay = 0;
        HideAllButtons();
        for (int i = 0; i < 40; ++i) FishingFrame();
        EXPECT_EQ(panel.slideOffset, ImageWidth(kPicHandBox)) << width;
        EXPECT_TRUE(ButtonVisible(kBtnFlyBoxOk)) << width;
        Capture(back, "flybox_" + std::to_string(width));
        // The challenge bar and the tension meter with a fish's pull.
        panel.flyBoxOpen = false;
        panel.slideOffset = 0;
        TakeTheRod();
        CurrentVisit().challengeMode = true;
        Catch().tippetNominal = 4.0;
        Catch().tension = 2.0;
        Catch().drag = 1.0;
        keys = kKeyUp;
        clock = 61.0;
        FrameWithPointer(200, 240);
        const Surface* bar = ImageSurface(kPicChallengeStatus);
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(ShareLike(back, *bar, LayoutScaled(12, width), 0, 0, 0, width, 20), 0.5) << width;
        Capture(back, "challenge_tension_" + std::to_string(width));
        keys = 0;
        TearDown();
    }
}
