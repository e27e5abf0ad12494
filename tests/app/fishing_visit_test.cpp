// A visit played as a player plays it, through the real frame loop and the
// input layer: keys and mouse events go in, frames come out. The panel is
// opened with Space, a caddis is chosen in the fly box with its hook size,
// a leader, split shot and an indicator on their pages, the panel closed;
// line is stripped out, the fly cast to a fish until one takes, the hook
// set by raising the rod, the drag set with the keys, the fish reeled in
// and landed; then the Right arrow moves on to the next site. Checked:
// "equip.dat", the line model's sink speed, the selection marks on the
// leader page, and the guide's voice files that played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/fishing.h"
#include "app/frame.h"
#include "content/equipment.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/guide.h"
#include "fish/panel.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "records/challenge_state.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"
#include "sim/world.h"
#include "support/angler.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> gVoice;  // files the guide's voice channel played

class FishingVisit : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pack read through links; what the visit writes stays here.
        LinkPackInto(BROOKVANE_PACK_DIR, dir.path());
        SetProgramFolder(dir.path());

        ASSERT_TRUE(StartPlatform());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_EQ(InitializeInput(false), 1);
        UseFakeClock(1000);
        ResetFrameState();
        Frame().runPhase = 1;
        ClearScreens();
        Hooks() = FrameHooks{};
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back, 1024, 768));
        GraphicsSetUp(&back, nullptr);
        ResetSoundForTests();
        StartSoundForTests(22050);
        gVoice.clear();
        SetSoundStartObserverForTests([](const char* file, int category) {
            if (category == 4) gVoice.emplace_back(file);
        });
        ResetSettingsState();
        GameSettings().hasFished = 1;
        GameSettings().playerName = "Tess Angler";
        GameSettings().advice = 1;
        GameSettings().skill = 0;
        ResetVisit();
        ResetFishingScreen();
        ResetTackle();
        ResetTacklePanel();
        ResetCatchState();
        ResetGuide();
        ResetControls();
        ResetFightState();
        PinRandSeed(2024);
        ConnectFishingScreen();
        ASSERT_TRUE(loadEquipment(kEquipmentFile, GameTackle()));
        Frame().simulationSpeed = 0.6;
    }
    void TearDown() override {
        SetSoundStartObserverForTests(nullptr);
        SetSayHandler(nullptr);
        ResetSoundForTests();
        ResetFishingScreen();
        ResetVisit();
        ClearScreens();
        FreeAll();
        GraphicsReset();
        ReleaseInput();
        SetClockDriver(nullptr);
        UnpinRandSeed();
    }

    // One frame of the game, then 40 ms of sound.
    void Frame1() {
        RunFrame();
        static int16_t mix[2 * 882];
        MixInto(mix, 882);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame1();
    }
    // Frames until the guide has been quiet for over a second.
    void UntilTheGuideIsQuiet() {
        for (int i = 0; i < 500 && (CategoryPlaying(4) || GuideSilence() < 1.1); ++i) Frame1();
    }

    void Key(SDL_Scancode key) { angler.Key(key); }
    void PointerTo(int x, int y) { angler.PointerTo(x, y); }
    void Click(int button) { angler.Click(button); }

    Angler angler{[this] { Frame1(); }, [] { return Frame().screenState; }};
    TempProgramFolder dir;
    Surface back;
};

bool VoicePlayed(const std::string& prefix) {
    return std::any_of(gVoice.begin(), gVoice.end(),
                       [&](const std::string& f) { return f.rfind("advice\\" + prefix, 0) == 0; });
}

}  // namespace

TEST_F(FishingVisit, APlayerChangesTackleCatchesAFishAndMovesOn) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    StartVisit();
    Frames(2);
    ASSERT_TRUE(CurrentVisit().setUpDone);
    ASSERT_TRUE(Panel().panelOpen);  // the visit begins with the panel up
    // ...and the pointer reaches all of it, though the visit was begun with
    // the panel put away.
    PointerTo(1000, 300);
    Frame1();
    EXPECT_EQ(PointerX(), 1000);
    EXPECT_FALSE(PointerRodMode());

    // Space puts the panel away and gives the pointer to the rod; Space brings it back.
    UntilTheGuideIsQuiet();
    Key(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(Panel().panelOpen);
    EXPECT_TRUE(PointerRodMode());
    Key(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(Panel().panelOpen);
    EXPECT_FALSE(PointerRodMode());

    // The fly box: the caddis box, the Elk Hair Caddis, hook size 16, ok.
    const int cell = angler.TieOn(1, "Elk_Hair_Caddis", kBtnHookSizeFirst + 7);
    ASSERT_GE(cell, 0) << "the caddis box shows no Elk Hair Caddis on its first page";
    EXPECT_EQ(GameTackle().flySlot, cell);
    EXPECT_EQ(GameTackle().hookSize, 16);
    ASSERT_FALSE(Panel().flyBoxOpen);

    // The leader page: 96 inches and 5X, with their marks drawn.
    UntilTheGuideIsQuiet();
    Click(kBtnLeader);
    Click(kBtnLeaderLengthFirst + 1);
    Click(kBtnTippetFirst + 7);
    Frame1();
    const Surface* mark = ImageSurface(kPicSelected);
    ASSERT_NE(mark, nullptr);
    const auto marked = [&](int button) {
        const ButtonSlot& b = ButtonSlotAt(button);
        int same = 0, all = 0;
        for (int y = 0; y < std::min(mark->height, b.height); ++y)
            for (int x = 0; x < std::min(mark->width, b.width); ++x) {
                const uint16_t own = mark->at(x, y);
                if (mark->keyed && own == mark->key) continue;
                ++all;
                same += back.at(b.x + x, b.y + y) == own;
            }
        return all > 0 && same * 10 > all * 9;
    };
    EXPECT_TRUE(marked(kBtnLeaderLengthFirst + 1));
    EXPECT_TRUE(marked(kBtnTippetFirst + 7));
    EXPECT_FALSE(marked(kBtnLeaderLengthFirst));
    Click(kBtnLeaderOk);

    // Split shot and a strike indicator 3 ft up.
    UntilTheGuideIsQuiet();
    Click(kBtnShot);
    Click(kBtnShotFirst + 1);
    Click(kBtnIndicatorFirst + 3);
    Click(kBtnShotOk);

    // Away with the panel: the tackle is on file and in the line model.
    Key(SDL_SCANCODE_SPACE);
    ASSERT_FALSE(Panel().panelOpen);
    EquipmentState saved;
    ASSERT_TRUE(loadEquipment(kEquipmentFile, saved));
    EXPECT_EQ(saved.flyFolder, "Elk_Hair_Caddis");
    EXPECT_EQ(saved.flySlot, cell);
    EXPECT_EQ(saved.hookSize, 16);
    EXPECT_EQ(saved.leaderLength, 96);
    EXPECT_EQ(saved.tippetX, 5);
    EXPECT_EQ(saved.splitShot, 1);
    EXPECT_EQ(saved.indicatorDistance, 3);
    EXPECT_FLOAT_EQ(Catch().flySinkSpeed, static_cast<float>(GameTackle().tiedFly.sinkRate + 4.0));

    // Fishing: cast to the fish in turn until one takes.
    const size_t spokenBeforeFishing = gVoice.size();
    const int casts = angler.CastUntilTaken(200);
    ASSERT_TRUE(angler.Taken()) << "no take in " << casts << " casts";
    const int hooked = Catch().hookedFish;
    ASSERT_TRUE(angler.SetHook()) << "the hook was not set: line " << Catch().lineOut << " ft";

    // The drag up to about half the tippet, then the fish reeled in.
    const double S = Catch().tippetNominal;
    angler.SetDrag();
    EXPECT_GE(Catch().drag, 0.5 * S);
    EXPECT_LE(Catch().drag, S);
    angler.FightToTheNet();
    ASSERT_EQ(Frame().screenState, kScreenCatchResult) << "not landed";
    EXPECT_EQ(Challenge().breakOffs, 0);
    EXPECT_EQ(CurrentVisit().landedOnOuting, 1);
    (void)hooked;

    // The landed-fish page writes the records and the score logs.
    Frames(3);
    ASSERT_EQ(Frame().screenState, kScreenCatchResult);
    const std::string species =
        CurrentVisit().site.life.groups[static_cast<size_t>(FishAt(hooked).group)].folder;
    for (const std::string& file :
         {"fish/" + species + "/top10.rec", "fish/" + species + "/TessAngler.rec",
          std::string("outings/Cedar_Fork/top10.rec"), std::string("outings/Cedar_Fork/TessAngler.rec"),
          std::string("score_log.txt"), std::string("score_log_chat.txt"), std::string("last_catch.txt")})
        EXPECT_TRUE(dir.exists(file)) << file;
    const std::string line = dir.read("last_catch.txt");
    EXPECT_EQ(line.rfind("Fish: ", 0), 0u) << line;
    EXPECT_NE(line.find(" inch " + species + " from Cedar_Fork; Code: "), std::string::npos) << line;
    EXPECT_EQ(dir.read("score_log.txt"), line);
    EXPECT_EQ(dir.read("score_log_chat.txt"), line);
    const size_t at = line.find("Code: ");
    ASSERT_NE(at, std::string::npos);
    const std::string code = line.substr(at + 6, 60);
#ifdef BROOKVANE_TOOL
    // The content tool accepts the code.
    EXPECT_EQ(std::system((std::string(BROOKVANE_TOOL) + " scorecode " + code + " > /dev/null").c_str()), 0)
        << code;
#endif

    // Its OK button returns to the water, where the fish of the visit stay.
    const int fishBefore = FishCount();
    Click(0);
    Frames(2);
    ASSERT_EQ(Frame().screenState, kScreenFishing);
    EXPECT_TRUE(CurrentVisit().fishCreated);
    EXPECT_EQ(FishCount(), fishBefore);
    EXPECT_LT(Catch().hookedFish, 0);

    // The Right arrow goes on to the next site of the outing.
    Frame1();
    UntilTheGuideIsQuiet();
    if (Panel().panelOpen) Key(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(PointerRodMode());
    Key(SDL_SCANCODE_RIGHT);
    Frames(2);
    EXPECT_EQ(CurrentVisit().siteIndex, 1);
    EXPECT_TRUE(CurrentVisit().setUpDone);
    EXPECT_EQ(CurrentVisit().site.folder, "Long_Run");
    // The new site comes with the panel up, and the pointer is the panel's
    // again: its buttons take clicks (the arrow was pressed with the rod in hand).
    ASSERT_TRUE(Panel().panelOpen);
    EXPECT_FALSE(PointerRodMode());
    Click(kBtnNextSite);
    Frames(2);
    EXPECT_EQ(CurrentVisit().site.folder, "Bend_Pool");

    // The guide spoke on the way: the leader page and shot on a dry fly
    // (comments it always makes when free), and again while fishing.
    EXPECT_TRUE(VoicePlayed("LEADER_SEL_"));
    EXPECT_TRUE(VoicePlayed("SHOT_IND_ON_DRY_FLY"));
    EXPECT_GT(gVoice.size(), spokenBeforeFishing);
}
