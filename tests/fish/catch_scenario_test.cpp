// Whole catches on the default pack, driven as the player would through the
// pointer and the reel: a matching fly is cast until a fish takes it, the
// rod is raised to set the hook, line is won back while the fish tires, and
// the fish is landed and handed to the records; and a tippet broken by
// holding a strong fish hard at EXPERT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/flies.h"
#include "content/site_maps.h"
#include "fish/advice.h"
#include "fish/behaviour.h"
#include "fish/fight.h"
#include "fish/strike.h"
#include "records/catch_record.h"
#include "said_log.h"
#include "visit_fixture.h"

using namespace fishtest;

namespace {

std::vector<LandedFish> gLanded;

int RowFor(double elevation) {
    return static_cast<int>(elevation * 4);
}

constexpr int kFramesPerMinute = 1500;

class CatchScenario : public PackVisit {
  protected:
    void SetUp() override {
        gLanded.clear();
        gSaid.clear();
        SetCatchReceiver([](const LandedFish& fish) { gLanded.push_back(fish); });
        SetSayHandler(RecordSay);
    }
    void TearDown() override {
        SetCatchReceiver(nullptr);
        SetSayHandler(nullptr);
        ResetFightState();
        ResetFishBehaviour();
        PackVisit::TearDown();
    }

    // Ties a fly of the pack on, as the fly box does.
    void TieOn(const char* folder, int hookSize, int tippetX) {
        Tackle& t = GameTackle();
        ASSERT_TRUE(loadFly(t.tiedFly, folder));
        t.flySlot = 0;
        t.flyFolder = folder;
        t.flyName = t.tiedFly.name;
        t.flySinkRate = t.tiedFly.sinkRate;
        t.flyLoaded = true;
        t.hookSize = hookSize;
        t.tippetX = tippetX;
        SetTippet(tippetX);
        LoadTiedFlyImages();
        Catch().flySinkSpeed = static_cast<float>(FlySinkSpeed(t));
        Catch().flySoak = 0.0f;
    }

    // One frame of the fishing screen followed by the checks the controls run.
    void Frame(int x, int row) {
        FrameWithPointer(x, row);
        LandingCheck();
        BreakCheck();
    }

    // A cast aimed by the pointer's column: back to 150 degrees, forward to
    // 20, then the rod lowered while the fly settles. Stops early on a take.
    void Cast(int x) {
        for (int i = 0; i <= 6 && !Taken(); ++i) Frame(x, RowFor(60 + 15 * i));
        for (int i = 0; i < 10 && !Taken(); ++i) Frame(x, RowFor(150));
        for (int i = 0; i <= 8 && !Taken(); ++i) Frame(x, RowFor(150 - 15 * i));
        for (int i = 0; i < 30 && !Taken(); ++i) Frame(x, RowFor(20 - i / 3.0));
    }

    static bool Taken() { return Catch().hookedFish >= 0; }

    // A cast that puts the fly a few feet upstream of a fish's line of
    // sight, so that it drifts down into the cell ahead of the fish's nose.
    // The fly lands about 1.5 ft beyond the line out, in the direction the
    // rod is swung (sideways = (200 - pointer x) / 10 degrees, to the left).
    void CastAbove(const Fish& fish) {
        double cx = 0.0, cy = 0.0;
        currentAt(fish.position.x, fish.position.y, cx, cy);
        const double frames = 60.0;  // the drift before the fly reaches the fish
        const double tx = fish.position.x + 2.0 * SinHeading(fish.heading) - cx * frames;
        const double ty = fish.position.y + 2.0 * std::cos(DegToRad(fish.heading)) - cy * frames;
        Catch().lineOut = std::clamp(ty - 1.5, 12.0, 60.0);
        const double sideways = -RadToDeg(std::atan2(tx, ty));
        const int x = std::clamp(static_cast<int>(200 - 10 * sideways), 0, kRodAreaWidth);
        Cast(x);
        for (int i = 0; i < 160 && !Taken(); ++i) Frame(x, RowFor(10));
    }

    // Casts to each fish in turn until one takes or the time is up. The
    // result is the frames it took.
    int FishUntilATake(int maxFrames) {
        int frames = 0, cast = 0;
        while (!Taken() && frames < maxFrames) {
            const int n = FishCount();
            if (n == 0) {
                Frame(200, RowFor(10));
                ++frames;
                continue;
            }
            const Fish& fish = FishAt(cast++ % n);
            if (fish.position.y > 12.0 && !fish.spooked && fish.activity > 0) CastAbove(fish);
            frames += 215;
        }
        return frames;
    }

    // Raises the rod until the hook is set.
    bool SetTheHook(int x) {
        for (int i = 0; i < 60 && Taken() && !Catch().fishOn; ++i) Frame(x, RowFor(10 + 2 * i));
        return Taken() && Catch().fishOn;
    }

    // Fishes until a fish is on with the hook set (a fish may spit the fly
    // before the rod comes up); false when the time is up.
    bool HookAFish(int maxFrames) {
        int frames = 0;
        while (frames < maxFrames) {
            frames += FishUntilATake(maxFrames - frames);
            if (Taken() && SetTheHook(200)) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(CatchScenario, AMatchingFlyIsTakenFoughtAndLanded) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    GameSettings().skill = 0;
    Catch().difficulty = 0;
    // The riffle's strongest hatch is a tan caddis of hook size 14.
    TieOn("Elk_Hair_Caddis", 16, 5);
    ASSERT_EQ(GameTackle().tiedFly.type, foodTypeFromKey("CADDIS"));

    const int frames = FishUntilATake(8 * kFramesPerMinute);
    ASSERT_TRUE(Taken()) << "no take in " << frames << " frames";
    const int hooked = Catch().hookedFish;
    const double length = FishAt(hooked).length;
    const std::string species =
        CurrentVisit().site.life.groups[static_cast<size_t>(FishAt(hooked).group)].name;
    ASSERT_TRUE(SetTheHook(200));
    const double strengthAtHookSet = FishAt(hooked).strength;

    // The fight: the rod held up, line won back whenever the tension allows,
    // the drag set under the tippet so a run takes line instead of breaking it.
    Catch().drag = 0.5 * Catch().tippetNominal;
    int fight = 0;
    while (screen == 14 && fight++ < 6 * kFramesPerMinute) {
        Fight().reeling = Catch().tension < 0.4 * Catch().tippetNominal && Catch().lineOut > 4.0;
        if (Fight().reeling) Catch().lineOut -= 0.1;
        Frame(200, RowFor(60));
        ASSERT_EQ(Challenge().breakOffs, 0) << "the line broke after " << fight << " frames";
    }
    ASSERT_EQ(screen, 19) << "not landed in " << fight << " frames";
    EXPECT_LT(FishAt(hooked).strength, strengthAtHookSet);  // it tired

    ASSERT_EQ(gLanded.size(), 1u);
    const LandedFish& landed = gLanded.front();
    EXPECT_EQ(landed.speciesName, species);
    EXPECT_EQ(landed.wholeInches, static_cast<int>(length * 12));
    EXPECT_EQ(landed.hundredths, static_cast<int>(length * 1200) - 100 * landed.wholeInches);
    EXPECT_EQ(landed.flyName, GameTackle().tiedFly.name);
    EXPECT_EQ(landed.hookSize, 16);
    EXPECT_EQ(landed.tippetX, 5);
    EXPECT_EQ(landed.outingName, CurrentVisit().outing.name);
    EXPECT_EQ(landed.rodWeight, GameTackle().rodWeight);
    EXPECT_EQ(CurrentVisit().landedOnOuting, 1);
}

TEST_F(CatchScenario, HoldingAStrongFishHardAtExpertBreaksTheTippet) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    GameSettings().skill = 2;
    Catch().difficulty = 10;
    Hidden().instantTake = true;  // the first fish to see the fly takes it
    TieOn("Elk_Hair_Caddis", 16, 8);
    ASSERT_TRUE(HookAFish(8 * kFramesPerMinute));
    // A fish far stronger than the 8X tippet's 2.5 lb.
    Fish& strong = FishAt(Catch().hookedFish);
    strong.strength = Catch().initialStrength = 40.0;

    // The drag screwed down and line cranked in whatever the fish does.
    Catch().drag = 50.0;
    int frames = 0;
    while (Taken() && frames++ < kFramesPerMinute) {
        Fight().reeling = true;
        Catch().lineOut = std::max(2.0, Catch().lineOut - 0.5);
        Frame(200, RowFor(80));
    }
    EXPECT_FALSE(Taken());
    EXPECT_EQ(Challenge().breakOffs, 1);
    EXPECT_LT(GameTackle().flySlot, 0);  // the fly went with the fish
    EXPECT_GT(SaidCount("FISH_BROKE_LINE_"), 0);
    EXPECT_TRUE(gLanded.empty());
    EXPECT_EQ(screen, 14);
}
