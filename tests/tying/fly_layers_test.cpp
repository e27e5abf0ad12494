// The fly on the bench, built from the default pack's materials: where each
// kind of layer starts, the edits and their limits, and how the finished fly
// floats or sinks.
#include "tying/fly_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/species.h"
#include "platform/files.h"
#include "support/headless_screen.h"

namespace {

class FlyLayers : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProgramFolder(BROOKVANE_PACK_DIR);
        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768));
        loadTyingMaterials();
        ASSERT_GT(materialCount(), 20);
        outlineRows.assign(1024, -1);
    }
    void TearDown() override {
        resetTyingMaterials();
        FreeAll();
        GraphicsReset();
        StopPlatform();
        SetProgramFolder(".");
    }

    static int Find(const std::string& description) {
        for (int i = 0; i < materialCount(); ++i)
            if (material(i)->description == description) return i;
        ADD_FAILURE() << "no material " << description;
        return -1;
    }
    int Add(const std::string& description) { return addTyingLayer(fly, Find(description), Outline()); }
    HookOutline Outline() const {
        return HookOutline{outlineRows.data(), static_cast<int>(outlineRows.size())};
    }

    Surface back;
    TiedFly fly;
    std::vector<int> outlineRows;
};

// The dry hook's point (61, 113) sits on the vice tip: its anchors 56..211
// at row 52 land at 378..533, row 244. Every other layer starts from there.
TEST_F(FlyLayers, EachKindStartsWhereItsRuleSays) {
    ASSERT_EQ(Add("Dry Hook"), 0);
    EXPECT_EQ(fly.hookLeft, 378);
    EXPECT_EQ(fly.hookRight, 533);
    EXPECT_EQ(fly.hookY, 244);
    EXPECT_FALSE(fly.changed);
    // Tails and wings start on the hook's outline at their column.
    outlineRows[378] = 240;        // the tail's column
    outlineRows[378 + 115] = 236;  // the calf wing's

    struct Case {
        const char* material;
        int offset, span, lift;
    };
    const Case cases[] = {
        {"Brown Fibers", 0, 0, -4},       // tail at the shank's rear
        {"Olive Dubbing", 0, 124, 0},     // body over 16/20 of the hook
        {"Gold Wire", 0, 155, 0},         // scale width: anchor left + hook length
        {"Black Thread", 0, 155, 0},      // thread over the whole hook
        {"White Calf Tail", 115, 0, -8},  // wing at 85 %: 131 - 30 + 14
        {"Brown", 110, 0, 0},             // hackle at 90 %: 139 - 29 + 0
        {"Elk Hair", 131 - 149, 0, 0},    // a wing whose column has no outline
    };
    for (const Case& c : cases) {
        const int i = Add(c.material);
        ASSERT_GT(i, 0) << c.material;
        EXPECT_EQ(fly.selected, i);
        const TyingLayer& l = fly.layers[i];
        EXPECT_EQ(l.offset, c.offset) << c.material;
        EXPECT_EQ(l.span, c.span) << c.material;
        EXPECT_EQ(l.lift, c.lift) << c.material;
        EXPECT_EQ(l.widthPercent, 20);
        EXPECT_EQ(l.heightPercent, 20);
    }
    EXPECT_TRUE(fly.changed);

    // Drawn: the tail's left anchor (106 of 110) on the hook's left anchor,
    // its middle row (15) on the shank less its lift.
    const LayerPlacement tail = layerPlacement(fly, 1);
    EXPECT_EQ(tail.x, 378 - 106);
    EXPECT_EQ(tail.y, 244 - 15 - 4);
    EXPECT_EQ(tail.width, 110);
    EXPECT_EQ(tail.height, 30);
    const LayerPlacement hook = layerPlacement(fly, 0);
    EXPECT_EQ(hook.x, 383 - 61);
    EXPECT_EQ(hook.y, 305 - 113);
}

TEST_F(FlyLayers, ThreadsRibsHooksAndTheTwentiethLayer) {
    EXPECT_EQ(Add("Black Thread"), -1) << "nothing is tied before the hook";
    ASSERT_EQ(Add("Dry Hook"), 0);
    ASSERT_EQ(Add("Olive Dubbing"), 1);
    fly.layers[1].offset = 7;
    fly.layers[1].span = 90;
    ASSERT_EQ(Add("Black Thread"), 2);
    // A rib two places after a body lies over it.
    ASSERT_EQ(Add("Gold Wire"), 3);
    EXPECT_EQ(fly.layers[3].offset, 7);
    EXPECT_EQ(fly.layers[3].span, 90);
    // A second thread takes the first one's place.
    EXPECT_EQ(Add("Red Thread"), 2);
    EXPECT_EQ(fly.count, 4);
    EXPECT_EQ(fly.layers[2].material, Find("Red Thread"));
    EXPECT_EQ(fly.selected, 2);
    // A new hook replaces the hook and moves the frame.
    EXPECT_EQ(Add("Scud Hook"), 0);
    EXPECT_EQ(fly.count, 4);
    EXPECT_EQ(fly.hookLeft, 41 + 383 - 56);
    // Twenty layers at most; a 21st changes nothing.
    while (fly.count < kMaxTyingLayers) ASSERT_GT(Add("Brown"), 0);
    const TiedFly before = fly;
    EXPECT_EQ(Add("Brown"), -1);
    EXPECT_EQ(fly.count, kMaxTyingLayers);
    EXPECT_EQ(fly.selected, before.selected);
}

TEST_F(FlyLayers, EditsKeepTheirLimits) {
    Add("Dry Hook");
    const int tail = Add("Brown Fibers");
    const int body = Add("Olive Dubbing");
    const HookOutline none = Outline();

    fly.selected = tail;
    int steps = 0;
    while (editTyingLayer(fly, kBenchLeftButton, none)) ++steps;
    EXPECT_EQ(fly.layers[tail].offset, kMinOffset);
    EXPECT_EQ(steps, 150);
    // Right stops once the layer would end 150 past the hook's right anchor.
    while (editTyingLayer(fly, kBenchRightButton, none)) {
    }
    const LayerPlacement p = layerPlacement(fly, tail);
    EXPECT_EQ(p.x + p.width, fly.hookRight + kMaxOverhang);
    while (editTyingLayer(fly, kBenchUpButton, none)) {
    }
    EXPECT_EQ(fly.layers[tail].lift, -kMaxLift);
    while (editTyingLayer(fly, kBenchWiderButton, none)) {
    }
    EXPECT_EQ(fly.layers[tail].widthPercent, kMaxPercent);
    while (editTyingLayer(fly, kBenchShorterButton, none)) {
    }
    EXPECT_EQ(fly.layers[tail].heightPercent, 1);
    EXPECT_TRUE(editTyingLayer(fly, kBenchClockwiseButton, none));
    EXPECT_EQ(fly.layers[tail].turn, -2);
    EXPECT_TRUE(editTyingLayer(fly, kBenchTaperMoreButton, none));
    EXPECT_FLOAT_EQ(fly.layers[tail].taper, 0.0001f);

    // A stretched body: the span, from 1 to the picture's width less one.
    fly.selected = body;
    while (editTyingLayer(fly, kBenchWiderButton, none)) {
    }
    EXPECT_EQ(fly.layers[body].span, 149);
    while (editTyingLayer(fly, kBenchNarrowerButton, none)) {
    }
    EXPECT_EQ(fly.layers[body].span, 1);

    // Colours add their steps; Reset takes them away.
    EXPECT_TRUE(editTyingLayer(fly, kBenchOrangeButton, none));
    EXPECT_TRUE(editTyingLayer(fly, kBenchLighterButton, none));
    EXPECT_EQ(fly.layers[body].red, 3);
    EXPECT_EQ(fly.layers[body].green, 3);
    EXPECT_EQ(fly.layers[body].blue, -1);
    EXPECT_TRUE(editTyingLayer(fly, kBenchResetButton, none));
    EXPECT_EQ(fly.layers[body].red + fly.layers[body].green + fly.layers[body].blue, 0);

    // Change walks back through the same kind and subtype, wrapping, and
    // starts the layer afresh.
    const int dubbing = fly.layers[body].material;
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(editTyingLayer(fly, kBenchChangeButton, none));
        seen.push_back(material(fly.layers[body].material)->description);
        EXPECT_EQ(fly.layers[body].span, 124);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Hare's Ear", "PMD Dubbing", "Olive Dubbing"}));
    EXPECT_EQ(fly.layers[body].material, dubbing);

    // The hook is never edited, and goes only when it is the last layer.
    fly.selected = 0;
    EXPECT_FALSE(editTyingLayer(fly, kBenchRightButton, none));
    EXPECT_FALSE(editTyingLayer(fly, kBenchRemoveButton, none));
    EXPECT_TRUE(editTyingLayer(fly, kBenchPrevButton, none));
    EXPECT_EQ(fly.selected, 2);
    EXPECT_TRUE(editTyingLayer(fly, kBenchNextButton, none));
    EXPECT_EQ(fly.selected, 0);
    fly.selected = 1;
    EXPECT_TRUE(editTyingLayer(fly, kBenchRemoveButton, none));
    EXPECT_EQ(fly.count, 2);
    EXPECT_EQ(fly.layers[1].material, dubbing) << "the gap closes";
    EXPECT_TRUE(editTyingLayer(fly, kBenchRemoveButton, none));
    EXPECT_TRUE(editTyingLayer(fly, kBenchRemoveButton, none));
    EXPECT_EQ(fly.count, 0);
}

TEST_F(FlyLayers, FloatingAndSinkingFollowTheMaterials) {
    const int floater = foodTypeFromKey("MISC_FLOATER");
    const int swimmer = foodTypeFromKey("MISC_SWIMMER");
    const int caddis = foodTypeFromKey("CADDIS_ADULT");
    ASSERT_NE(floater, kNoFoodType);
    ASSERT_NE(swimmer, kNoFoodType);

    // A dry hook, a tail (1) and a hackle (5) at natural size: 6 / 1.5.
    Add("Dry Hook");
    Add("Brown Fibers");
    Add("Brown");
    TiedFlyBuoyancy b = tiedFlyBuoyancy(fly, floater);
    EXPECT_EQ(b.floating, 4);
    EXPECT_EQ(b.sinkRate, 0);
    EXPECT_EQ(b.foodType, floater);
    EXPECT_EQ(tiedFlyBuoyancy(fly, swimmer).foodType, floater);
    EXPECT_EQ(tiedFlyBuoyancy(fly, caddis).foodType, caddis);

    // The same on a nymph hook sinks (sum 4, held to a rate of 1).
    Add("Nymph Hook");
    b = tiedFlyBuoyancy(fly, floater);
    EXPECT_EQ(b.floating, 0);
    EXPECT_EQ(b.sinkRate, 1);
    EXPECT_EQ(b.foodType, swimmer);

    // -2 (wet hook) - 4 - 4 (marabou at twice the size both ways) - 2
    // (chenille over 100 pixels) = -12: a rate of 6, held to 5.
    TiedFly heavy;
    fly = heavy;
    Add("Wet Fly Hook");
    for (int i = 0; i < 2; ++i) {
        const int m = Add("Black Marabou");
        fly.layers[m].widthPercent = 40;
        fly.layers[m].heightPercent = 40;
    }
    const int body = Add("Black Chenille");
    fly.layers[body].span = 100;
    b = tiedFlyBuoyancy(fly, caddis);
    EXPECT_EQ(b.sinkRate, 5);
    EXPECT_EQ(b.floating, 0);

    // A light fly still floats as a floater: never FLOATING 0.
    fly = heavy;
    Add("Dry Hook");
    Add("Brown Fibers");
    EXPECT_EQ(tiedFlyBuoyancy(fly, floater).floating, 1);

    for (const char* s : {"wet", "STREAMER", "Nymph", "scud", "Salmon", "steelhead"})
        EXPECT_TRUE(sinkingHookSubtype(s)) << s;
    for (const char* s : {"dry", "", "nymphs", "hopper"}) EXPECT_FALSE(sinkingHookSubtype(s)) << s;
}

}  // namespace
