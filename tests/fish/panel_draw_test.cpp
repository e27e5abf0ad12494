// What the tackle panel draws over the fishing screen, on the default pack
// at the three screen widths: the hook-size marker round a size button, the
// netted natural's name on the fly box, and the give-up question over its
// yes and no buttons. The frames go to BROOKVANE_CAPTURE_DIR when it is set
// (scripts/fishing-screenshots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "visit_fixture.h"

using namespace fishtest;

namespace {

constexpr std::pair<int, int> kSizes[] = {{1024, 768}, {800, 600}, {640, 480}};

void Capture(const Surface& back, const std::string& name) {
    const char* dir = std::getenv("BROOKVANE_CAPTURE_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    WriteBmp24(std::string(dir) + "/" + name + "_" + std::to_string(back.width) + ".bmp", back);
}

class PanelDrawing : public PackVisit {
  protected:
    int Scaled(int layout) const { return layout * back.width / 1024; }

    // The fly box opened and slid fully in, the pointer off its cells.
    void OpenBoxFully() {
        TacklePanel& panel = Panel();
        panel.flyBoxOpen = true;
        panel.slideStep = Scaled(150);
        panel.slideDelay = 0;
        HideAllButtons();
        for (int i = 0; i < 40; ++i) FrameWithPointer(0, 0);
        ASSERT_EQ(panel.slideOffset, ImageWidth(kPicHandBox));
    }
};

TEST_F(PanelDrawing, TheSizeMarkerRingsASizeButtonThoughTheHookSizeWasOutsideTheFlysSizes) {
    // A new player gets size 10 with the fly kept from before, whose
    // smallest number is larger.
    StartOn("Cedar_Fork", 0);
    Tackle& tackle = GameTackle();
    ASSERT_GT(tackle.tiedFly.smallestHookNumber, 10) << "the pack's tied fly takes size 10";
    tackle.hookSize = 10;
    CurrentVisit().setUpDone = false;
    FishingFrame();
    ASSERT_TRUE(CurrentVisit().setUpDone);
    OpenBoxFully();
    EXPECT_EQ(tackle.hookSize, tackle.tiedFly.smallestHookNumber);
    const ButtonSlot& marker = ButtonSlotAt(kBtnSizeMarker);
    ASSERT_TRUE(marker.visible);
    const int size = kBtnHookSizeFirst + tackle.hookSize / 2 - 1;
    const ButtonSlot& ringed = ButtonSlotAt(size);
    EXPECT_TRUE(ringed.visible);
    EXPECT_LE(marker.x, ringed.x);
    EXPECT_GE(marker.x + marker.width, ringed.x + ringed.width);
    EXPECT_LE(marker.y, ringed.y);
    EXPECT_GE(marker.y + marker.height, ringed.y + ringed.height);
}

TEST_F(PanelDrawing, TheNettedNaturalIsNamedOnTheBoxsTopRimAtEveryWidth) {
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(w);
        StartOn("Cedar_Fork", 0, w, h);
        ASSERT_GT(CurrentVisit().site.life.hatch.foodItemCount, 0);
        OpenBoxFully();
        FrameWithPointer(0, 0);
        const Surface without = back;
        Panel().netted = 0;
        FrameWithPointer(0, 0);
        // Over the box only the name changes, on the rim above the foam panel
        // and left of the natural's right end.
        const int boxTop = h - ImageHeight(kPicHandBox);
        const int rimBottom = boxTop + Scaled(36);
        int named = 0;
        for (int y = boxTop; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (back.at(x, y) == without.at(x, y)) continue;
                ASSERT_LT(y, rimBottom) << x << "," << y;
                ASSERT_LT(x, Scaled(810)) << x << "," << y;
                ++named;
            }
        // "In the net: " and the natural's name, at least.
        EXPECT_GT(named, 20 * FontGlyphHeight());
        Capture(back, "flybox_netted");
        TearDown();
    }
}

TEST_F(PanelDrawing, TheGiveUpQuestionStandsCentredAboveYesAndNoAtEveryWidth) {
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(w);
        StartOn("Cedar_Fork", 0, w, h);
        CurrentVisit().challengeMode = true;
        Panel().panelOpen = true;
        Panel().quitConfirm = true;
        ArrangePanel();
        FrameWithPointer(0, h - 1);
        const Surface* question = ImageSurface(kPicQuitConfirm);
        ASSERT_NE(question, nullptr);
        const int qx = (w - question->width) / 2, qy = h / 2 - Scaled(80);
        EXPECT_GT(ShareLike(back, *question, qx, qy, 0, 0, w, h), 0.95);
        EXPECT_GE(qx, 0);
        EXPECT_LE(qx + question->width, w);
        for (int n : {int{kBtnYes}, int{kBtnNo}}) {
            const ButtonSlot& b = ButtonSlotAt(n);
            ASSERT_TRUE(b.visible) << n;
            EXPECT_GE(b.y, qy + question->height) << n;
            EXPECT_GE(b.x, qx) << n;
            EXPECT_LE(b.x + b.width, qx + question->width) << n;
        }
        Capture(back, "give_up");
        TearDown();
    }
}

}  // namespace
