// A fly tied at the bench and fished, through the program's own loop and
// nothing but clicks and keys: from the main menu to the bench, a fly tied
// from the pack's materials (hook, tail, body, thread, rib, hackle, wing),
// named on the keyboard and saved as an adult caddis; then the options'
// fly filter set to tied flies, an outing, the fly tied on from the fly box
// and cast, its pictures drawn where the fly lies.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/flies.h"
#include "content/settings.h"
#include "content/species.h"
#include "content/validation.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/graphics.h"
#include "platform/presenter.h"
#include "platform/random.h"
#include "screens/menus.h"
#include "screens/options_screen.h"
#include "sim/rod_line.h"
#include "sim/water.h"
#include "sim/world.h"
#include "support/game_session.h"
#include "tying/bench.h"

namespace {

class TiedFlySession : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        LinkPackFliesInto(BROOKVANE_PACK_DIR, dir.path());
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }

    // A material through its kind's button, and its subtype's when it has one.
    void Tie(int kind, const char* subtype, const char* description) {
        angler.Click(static_cast<int>(kBenchKindButton) + kind);
        if (subtype) {
            const int b = benchListButton(subtype);
            ASSERT_GE(b, 0) << subtype;
            angler.Click(b);
        }
        const int b = benchListButton(description);
        ASSERT_GE(b, 0) << description;
        const int before = benchFly().count;
        angler.Click(b);
        EXPECT_GE(benchFly().count, before) << description;
    }
    // One key, with Shift held around it for a capital; the keyboard is idle
    // for a frame before each press, so that the press counts.
    void Type(const std::string& text) {
        for (char c : text) {
            const bool upper = c >= 'A' && c <= 'Z';
            if (upper) {
                PushKey(SDL_SCANCODE_LSHIFT, true);
                angler.Frames(2);
            }
            Step();
            const char lower = upper ? static_cast<char>(c - 'A' + 'a') : c;
            angler.Key(c == ' ' ? SDL_SCANCODE_SPACE
                                : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a')));
            if (upper) {
                PushKey(SDL_SCANCODE_LSHIFT, false);
                angler.Frames(2);
            }
        }
    }
};

TEST_F(TiedFlySession, TiedAtTheBenchThenFishedFromTheFlyBox) {
    PinRandSeed(5);
    ASSERT_TRUE(StartGame("soundoff"));
    UnpinRandSeed();
    ASSERT_TRUE(Until(kScreenMainMenu, 20));
    angler.Frames(2);

    // The bench, from the main menu.
    ClickTo(kMainTyingButton, kScreenFlyTying);
    angler.Frames(2);
    ASSERT_GT(materialCount(), 20);
    ASSERT_EQ(benchFly().count, 0);
    Tie(kTyingHook, "Dry", "Dry Hook");
    Tie(kTyingTail, nullptr, "Brown Fibers");
    Tie(kTyingBody, "Dubbing", "Olive Dubbing");
    Tie(kTyingThread, nullptr, "Tan Thread");
    Tie(kTyingRib, nullptr, "Gold Wire");
    Tie(kTyingHackle, "Dry", "Grizzly");
    Tie(kTyingWing, "Hair", "Elk Hair");
    ASSERT_EQ(benchFly().count, 7);
    EXPECT_EQ(benchFly().layers[4].span, benchFly().layers[2].span) << "the rib lies over the body";
    // The wing pushed back a little, held down on Left.
    const int offset = benchFly().layers[6].offset;
    const ButtonSlot& left = ButtonSlotAt(kBenchLeftButton);
    angler.PointerTo(left.x + 20, left.y + 10);
    Step();
    PushMouseButton(SDL_BUTTON_LEFT, true);
    angler.Frames(8);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    Step();
    EXPECT_EQ(benchFly().layers[6].offset, offset - 8);

    // Saved as "Bench Caddis", an adult caddis.
    angler.Click(kBenchSaveButton);
    ASSERT_EQ(benchView().mode, kBenchNaming);
    Type("Bench Caddis");
    EXPECT_EQ(benchView().name, "Bench Caddis");
    Step();
    angler.Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(benchView().mode, kBenchImitation);
    const int caddis = foodTypeFromKey("CADDIS");
    angler.Click(kBenchListButton + caddis);
    EXPECT_EQ(benchView().message, "Saved Bench Caddis.");
    ASSERT_TRUE(dir.exists("flies/c0000_BenchCaddis/fly.def"));
    const std::string def = dir.read("flies/c0000_BenchCaddis/fly.def");
    EXPECT_NE(def.find("PATTERN = Bench Caddis\n"), std::string::npos) << def;
    EXPECT_NE(def.find("TYPE = CADDIS\n"), std::string::npos) << def;
    EXPECT_NE(def.find("SINK RATE = 0\n"), std::string::npos) << def;
    ClickTo(kBenchQuitButton, kScreenMainMenu);
    angler.Frames(2);

    // Only tied flies, then to the water.
    ClickTo(kMainOptionsButton, kScreenOptions);
    angler.Frames(2);
    angler.Click(kOptionFliesTied);
    ClickTo(kOptionOk, kScreenMainMenu);
    EXPECT_EQ(GameSettings().flyFilter, kFlyFilterTied);
    ASSERT_EQ(flyCatalogueCount(), 1);
    EXPECT_EQ(flyCatalogueFolder(0), "c0000_BenchCaddis");
    ASSERT_NO_FATAL_FAILURE(MenuToTheWater());

    // The fly box holds the tied fly and nothing else; tied on at size 14.
    ASSERT_GE(
        angler.TieOn(kBtnBuiltInBoxLast - kBtnBuiltInBoxFirst, "c0000_BenchCaddis", kBtnHookSizeFirst + 6),
        0);
    EXPECT_EQ(GameTackle().tiedFly.folder, "c0000_BenchCaddis");
    EXPECT_EQ(GameTackle().tiedFly.name, "Bench Caddis");
    EXPECT_EQ(GameTackle().hookSize, 14);
    for (int i = 0; i < 6; ++i) {
        const std::string& folder = Panel().cells[static_cast<size_t>(i)].folder;
        EXPECT_TRUE(folder.empty() || folder == "c0000_BenchCaddis") << folder;
    }

    // Cast until the fly lies on the water in view with no fish on.
    PanelAway();
    bool lying = false;
    for (int cast = 0; cast < 6 && !lying; ++cast) {
        angler.CastAbove(FishAt(cast % FishCount()));
        for (int i = 0; i < 600 && angler.Taken() && angler.Fishing(); ++i) angler.Rod(5, 200), Step();
        int sx = 0, sy = 0;
        lying = !angler.Taken() && angler.Fishing() && Catch().lineOut > 12.0 &&
                Catch().flyPosition.y >= 15.0 && Project(Catch().flyPosition, sx, sy);
    }
    ASSERT_TRUE(lying) << "no cast left the fly on the water";
    if (const char* frames = std::getenv("BROOKVANE_SESSION_FRAMES"))
        CaptureBackBuffer(std::string(frames) + "/tied_fly_on_the_water.bmp");

    // The side picture the fly shows is the saved one, and it is drawn
    // centred on the fly's place on the screen.
    const int entry = FlyFacing(CurrentFlyLine());
    const int slot = CurrentVisit().images.fly[static_cast<size_t>(entry)];
    const std::string file = ImageSlotAt(slot).fileName;
    EXPECT_TRUE(file == "flies\\c0000_BenchCaddis\\right.bmp" || file == "flies\\c0000_BenchCaddis\\left.bmp")
        << file;
    Surface scratch;
    ASSERT_TRUE(ResizeSurface(scratch, 1024, 768));
    FlyDrawInputs fly;
    fly.headingSlots = CurrentVisit().images.fly.data();
    fly.hookSize = GameTackle().hookSize;
    fly.hookGap = GameTackle().tiedFly.hookGap;
    fly.fullOpacity = true;
    Vec3 at = Catch().flyPosition;
    int sx = 0, sy = 0;
    ASSERT_TRUE(Project(at, sx, sy));
    DrawFly(&scratch, CurrentFlyLine(), at, fly, WaterView{});
    int left_ = 1024, right_ = -1, top = 768, bottom = -1;
    for (int y = 0; y < scratch.height; ++y)
        for (int x = 0; x < scratch.width; ++x)
            if (scratch.at(x, y) != 0) {
                left_ = std::min(left_, x);
                right_ = std::max(right_, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right_, left_) << "nothing drawn";
    EXPECT_NEAR((left_ + right_) / 2.0, sx, 3.0);
    EXPECT_LE(top, sy);
    EXPECT_GE(bottom, sy);
}

}  // namespace
