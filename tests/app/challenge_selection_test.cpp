// The challenge's outing selection through the program's own loop: of the
// pack's outings only those with challenge sites are offered, so none of
// them leads to the error page or marks the run as broken; narrowed to a
// species whose only water has no challenge, it offers nothing and says so.
// The plain outing selection still offers every outing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/outings.h"
#include "fish/screen_ids.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "screens/menus.h"
#include "support/game_session.h"

namespace {

class ChallengeSelection : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\nHAS FISHED=TRUE\n");
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }
    // The pixels of the place of an outing's description on the screen.
    static std::vector<uint16_t> DescriptionPlace() {
        std::vector<uint16_t> pixels;
        const Surface* back = BackBuffer();
        if (!back) return pixels;
        for (int y = 500; y < 530 && y < back->height; ++y)
            for (int x = 50; x < 700 && x < back->width; ++x) pixels.push_back(back->at(x, y));
        return pixels;
    }
    // The folders of the outing buttons on the selection's page, each found
    // as the outing the selection describes with the pointer over it.
    std::set<std::string> Offered() {
        std::set<std::string> folders;
        for (int b = 0; b < Menus().outingButtonsShown; ++b) {
            EXPECT_TRUE(ButtonVisible(b)) << b;
            const ButtonSlot& slot = ButtonSlotAt(b);
            angler.PointerTo(slot.x + slot.width / 2, slot.y + slot.height / 2);
            angler.Frames(2);
            const int row = Menus().lastHoveredOuting;
            EXPECT_GE(row, 0) << b;
            if (row >= 0 && row < GameOutingCatalogue().count)
                folders.insert(GameOutingCatalogue().rows[static_cast<size_t>(row)].folder);
        }
        return folders;
    }
};

}  // namespace

TEST_F(ChallengeSelection, OffersOnlyOutingsWithAChallenge) {
    ASSERT_TRUE(StartGame("soundoff"));
    ASSERT_TRUE(Until(kScreenMainMenu, 5));
    angler.Frames(2);
    // The pack: one river with a challenge, a spring creek and a lake without.
    const std::set<std::string> all = {"Cedar_Fork", "Cirque_Lake", "Watercress_Spring"};
    ASSERT_EQ(GameOutingCatalogue().count, 3);

    ClickTo(kMainGoFishingButton, kScreenOutingSelect);
    angler.Frames(2);
    EXPECT_EQ(Offered(), all);
    ClickTo(kOutingCancelButton, kScreenMainMenu);
    angler.Frames(2);

    ClickTo(kMainChallengeButton, kScreenOutingSelect);
    angler.Frames(2);
    EXPECT_EQ(Offered(), std::set<std::string>{"Cedar_Fork"});
    // Where the others stood there is no button to click.
    for (int b = Menus().outingButtonsShown; b < kOutingsPerPage; ++b) EXPECT_FALSE(ButtonVisible(b)) << b;

    // Narrowed to the grayling, whose only water is the lake: nothing to offer.
    ClickTo(kOutingPickSpeciesButton, kScreenSpeciesPick);
    angler.Frames(2);
    ClickTo(kFirstSpeciesButton, kScreenOutingSelect);  // Arctic Grayling, first by name
    angler.Frames(2);
    ASSERT_EQ(GameOutingCatalogue().count, 1);
    EXPECT_EQ(GameOutingCatalogue().rows[0].folder, "Cirque_Lake");
    EXPECT_EQ(Menus().outingButtonsShown, 0);
    EXPECT_FALSE(ButtonVisible(0));
    // It says so where an outing's description would stand; the plain
    // selection of the same outings leaves that place empty.
    const std::vector<uint16_t> saying = DescriptionPlace();
    ClickTo(kOutingCancelButton, kScreenMainMenu);
    angler.Frames(2);
    ClickTo(kMainGoFishingButton, kScreenOutingSelect);
    angler.Frames(2);
    const std::vector<uint16_t> empty = DescriptionPlace();
    EXPECT_EQ(Offered(), std::set<std::string>{"Cirque_Lake"});
    size_t differ = 0;
    for (size_t i = 0; i < saying.size() && i < empty.size(); ++i) differ += saying[i] != empty[i];
    EXPECT_GT(differ, 200u) << "no text where the challenge selection says it has nothing";
    ClickTo(kOutingCancelButton, kScreenMainMenu);
    angler.Frames(2);
    ClickTo(kMainChallengeButton, kScreenOutingSelect);
    angler.Frames(2);
    ClickTo(kOutingPickSpeciesButton, kScreenSpeciesPick);
    angler.Frames(2);
    ClickTo(kSpeciesAllFishButton, kScreenOutingSelect);
    angler.Frames(2);

    // The one challenge offered opens its introduction; nothing marked the
    // run as one that met broken content.
    ASSERT_EQ(Offered(), std::set<std::string>{"Cedar_Fork"});
    ClickTo(0, kScreenChallengeIntro);
    EXPECT_TRUE(CurrentVisit().challengeMode);
    EXPECT_EQ(CurrentVisit().outing.folder, "Cedar_Fork");
    EXPECT_EQ(CurrentVisit().outing.siteCount, 3);
    EXPECT_FALSE(dir.exists("errors_found_last_run.txt"));
}
