// The rod a player fishes with when the program folder has no "equip.dat":
// through the program's own start-up and loop from the main menu to the
// water, the rod is the 108-inch one of 40 segments until a file sets
// another; with a file, the file's rod.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "fish/tackle.h"
#include "fish/visit.h"
#include "screens/menus.h"
#include "sim/rod_line.h"
#include "support/game_session.h"

namespace {

struct Case {
    const char* what;
    const char* equipment;  // equip.dat's text; null: no file
    int rodLength;
    int segments;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

const Case kCases[] = {
    {"NoEquipDat", nullptr, 108, 40},
    {"EquipDatWithA102InchRod", "0\n2\n10\n90\n5\n0\n0\n102\n6\n1\nParachute_PMD\n0\n", 102, 37},
    {"EquipDatThatStopsBeforeTheRod", "0\n2\n10\n90\n5\n0\n0\n", 108, 40},
};

class StartTackle : public GameSession, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }
    void TearDown() override {
        unsetenv("BROOKVANE_START_SCREEN");
        GameSession::TearDown();
    }
};

TEST_P(StartTackle, TheRodIs108InchesUntilAnEquipmentFileSetsIt) {
    const Case& c = GetParam();
    if (c.equipment) {
        dir.write("equip.dat", c.equipment);
    } else {
        std::filesystem::remove(dir.file("equip.dat"));
    }
    ResetTackle();  // the tackle as a new run of the program has it
    ASSERT_TRUE(StartGame("soundoff"));
    ASSERT_TRUE(Until(kScreenMainMenu, 20));
    angler.Frames(2);
    ClickTo(kMainGoFishingButton, kScreenOutingSelect);
    angler.Frames(2);
    ClickTo(0, kScreenFishing);
    angler.Frames(3);
    ASSERT_TRUE(CurrentVisit().setUpDone);
    EXPECT_EQ(GameTackle().rodLength, c.rodLength);
    EXPECT_EQ(CurrentRod().segments, c.segments);
}

INSTANTIATE_TEST_SUITE_P(Files, StartTackle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
