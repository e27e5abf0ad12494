// Stocking a site: the heading tables of the pictures, and where the fish of
// each group are put, how deep they hold, how long they are and which of
// them cruise.
#include "fish/stocking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "content/site_maps.h"
#include "content/species.h"
#include "fish/fish.h"
#include "fish/food.h"
#include "fish/water_fixture.h"
#include "sim/world.h"

namespace {

using fishtest::Cell;

// ---------------------------------------------------------------------------
// Heading tables.

struct HeadingCase {
    const char* name;
    // Matched by position: images[i] is the picture for angles[i], in degrees. The lists may
    // differ in length, and a picture without an angle takes no part.
    std::vector<int> images;
    std::vector<int> angles;
    // Just the entries that tell the rule apart; the rest are checked merely for not being empty.
    std::vector<std::pair<int, int>> expect;  // entry, image
};

// An entry covers ten degrees, so 100 and 109 both land in entry 10 and 359 in entry 35. Each gap
// takes the picture of the nearest given entry around the circle of 36. With angles 0 and 180,
// entry 10 is 10 steps past entry 0 but 8 short of entry 18, so it gets the second picture. With 0
// and 30, entry 2 must measure to entry 3, not to the freshly filled entry 1, or the backward tie
// rule would hand it the first picture.
TEST(FillHeadingTable, FillsEveryEntryFromTheNearestGivenAngle) {
    const HeadingCase cases[] = {
        {"one picture serves every heading", {7}, {90}, {{0, 7}, {9, 7}, {35, 7}}},
        {"angles within an entry share it", {4, 5}, {5, 359}, {{0, 4}, {35, 5}, {17, 4}, {18, 5}}},
        {"a later picture replaces an earlier one", {1, 2}, {100, 109}, {{10, 2}, {0, 2}}},
        {"strictly nearer forward wins", {1, 2}, {0, 180}, {{10, 2}, {17, 2}, {8, 1}, {26, 2}, {28, 1}}},
        // Entries 9 and 27 lie as far from 0 as from 18: the backward one wins.
        {"ties go backward", {1, 2}, {0, 180}, {{9, 1}, {27, 2}, {0, 1}, {18, 2}}},
        {"filled only from given entries", {1, 2}, {0, 30}, {{1, 1}, {2, 2}, {20, 1}, {19, 2}}},
        {"around the circle", {1, 2}, {350, 20}, {{0, 1}, {1, 2}, {18, 2}, {19, 1}, {34, 1}}},
        {"extra images without angles are ignored", {1, 2, 3}, {0, 180}, {{9, 1}, {27, 2}}},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadingTable table;
        // Old contents must not show through: the listed entries have to be written by the call
        // itself.
        table.fill(99);
        FillHeadingTable(table, c.images, c.angles);
        for (int entry = 0; entry < kHeadingEntries; ++entry)
            EXPECT_NE(table[entry], kNoHeadingImage) << entry;
        for (auto [entry, image] : c.expect) EXPECT_EQ(table[entry], image) << "entry " << entry;
    }
}

// With nothing to copy from, the call still has to overwrite the old 5s with the empty mark, or a
// reused table would keep the pictures of another fish.
TEST(FillHeadingTable, NoPicturesLeavesEveryEntryEmpty) {
    HeadingTable table;
    table.fill(5);
    FillHeadingTable(table, {}, {});
    for (int image : table) EXPECT_EQ(image, kNoHeadingImage);
}

// ---------------------------------------------------------------------------
// Stocking.

class Stocking : public fishtest::WaterFixture {
  protected:
    // The fish table and the sight grid are shared by the whole program, so both are emptied here
    // lest a former test's fish be counted in this one.
    void SetUp() override {
        WaterFixture::SetUp();
        ResetFish();
        ClearSightGrid();
    }
    void TearDown() override {
        ResetFish();
        WaterFixture::TearDown();
    }
    // Appends a group to site and hands back a reference, so a test can set further fields in
    // place. Assigning a new SiteLife to site puts groupCount back to 0, and the next call then
    // fills group 0 again; tests that loop over cases rely on this.
    FishGroup& AddGroup(int quantity) {
        FishGroup& g = site.groups[site.groupCount++];
        g = FishGroup{};
        g.quantity = quantity;
        g.activity = 0;  // on the bottom unless a test asks otherwise
        return g;
    }
    // Copies of the table's fish in index order. Changing one does not change the fish in the
    // table.
    std::vector<Fish> Stocked() {
        std::vector<Fish> fish;
        for (int i = 0; i < FishCount(); ++i) fish.push_back(FishAt(i));
        return fish;
    }
    // Projects the point on the surface straight above p, whatever p.z is, so a fish on the bottom
    // counts as visible when the water over it is on the screen.
    static bool Visible(const Vec3& p) {
        int sx, sy;
        return Project(p.x, p.y, kWaterLevel, sx, sy);
    }

    SiteLife site;
};

// The limit is for the whole site, not for one group, and groups are served in order until it is
// used up. Quantities 10, 8 and 5 leave 19 - 18 = 1 fish for the third group, and a first group of
// 25 takes all 19 places.
TEST_F(Stocking, NeverMoreThanNineteenFishInGroupOrder) {
    struct Case {
        std::vector<int> quantities;
        std::vector<int> perGroup;
    };
    const Case cases[] = {
        {{5}, {5}},         {{10, 8, 5}, {10, 8, 1}},
        {{0, 3}, {0, 3}},  // a group whose odds failed
        {{25, 4}, {19, 0}}, {{19}, {19}},
    };
    LoadMap(fishtest::StillPool);
    for (const Case& c : cases) {
        site = SiteLife{};
        for (int q : c.quantities) AddGroup(q);
        ASSERT_TRUE(StockSite(site));
        std::vector<int> perGroup(c.quantities.size(), 0);
        for (const Fish& f : Stocked()) ++perGroup[f.group];
        EXPECT_EQ(perGroup, c.perGroup);
        // The group index may not fall along the table, so the fish of one group sit side by side.
        for (int i = 1; i < FishCount(); ++i) EXPECT_LE(FishAt(i - 1).group, FishAt(i).group);
    }
}

// Three fish rather than fifteen shows that the table is emptied before the new fish go in.
TEST_F(Stocking, RestocksAfreshEachTime) {
    LoadMap(fishtest::StillPool);
    AddGroup(12);
    ASSERT_TRUE(StockSite(site));
    site.groups[0].quantity = 3;
    ASSERT_TRUE(StockSite(site));
    EXPECT_EQ(FishCount(), 3);
}

TEST_F(Stocking, NoWaterNearTheAnglerGivesNoFish) {
    AddGroup(4);
    LoadMap([](double, double) { return Cell{}; });
    // A default cell has no depth and counts as land. The search then finds nothing, and StockSite
    // reports it by returning false with the table left empty.
    EXPECT_FALSE(StockSite(site));
    EXPECT_EQ(FishCount(), 0);

    // Water only at the edge of the search (x -12, y 29) is water enough.
    LoadMap([](double x, double y) {
        // A patch about 1.2 ft square, the one place with water. All four fish must still find
        // room in it.
        return std::fabs(x + 12) < 0.6 && std::fabs(y - 29) < 0.6 ? Cell{40, 0, 0} : Cell{};
    });
    EXPECT_TRUE(StockSite(site));
    EXPECT_EQ(FishCount(), 4);
}

TEST_F(Stocking, FishAreOnlyPutInUsableWaterOnTheScreen) {
    // Land on the left, a strip of shallow water under 1 ft, then 4 ft.
    LoadMap([](double x, double) {
        // Cell depths are in tenths of a foot: 9 is 0.9 ft, just short of usable, and 40 is 4 ft.
        if (x < -3) return Cell{};
        if (x < 2) return Cell{9, 0, 0};
        return Cell{40, 0, 0};
    });
    AddGroup(19);
    ASSERT_TRUE(StockSite(site));
    ASSERT_EQ(FishCount(), 19);
    std::set<int> columns;
    for (const Fish& f : Stocked()) {
        EXPECT_GE(f.position.x, 2.0);
        EXPECT_DOUBLE_EQ(depthAt(f.position.x, f.position.y), 4.0);
        EXPECT_TRUE(Visible(f.position));
        // No fish is put closer than 4 ft in front of the angler.
        EXPECT_GE(f.position.y, 4.0);
        EXPECT_DOUBLE_EQ(f.position.z, kWaterLevel - 4.0);
        // Whole feet across the stream, so more than three different values mean the fish are at
        // least a few feet apart.
        columns.insert(static_cast<int>(f.position.x));
    }
    EXPECT_GT(columns.size(), 3u);  // spread over the water, not one spot
}

TEST_F(Stocking, FishHoldAtTheirGroupsPreferredDepth) {
    // Bands across the stream: 3 ft, 7 ft and 12 ft deep.
    const auto bands = [](double x, double) {
        if (x < -4) return Cell{30, 0, 0};
        if (x < 4) return Cell{70, 0, 0};
        return Cell{120, 0, 0};
    };
    // The best of ten usable places wins, so now and then a fish settles for
    // a band that is not the one it wants, but never for the worst one.
    struct Case {
        double depth;
        double wanted;
        double worst;
    };
    const Case cases[] = {
        {3.0, 3.0, 12.0},  {12.0, 12.0, 3.0},
        {7.0, 7.0, 3.0},   {8.0, 7.0, 3.0},  // 1 ft off is within a fifth of 8 ft: as good as exact
        {10.0, 12.0, 3.0},                   // 2 ft too deep beats 3 ft too shallow
    };
    LoadMap(bands);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        site = SiteLife{};
        // Activity stays 0 from AddGroup, so the fish lie on the bottom and the depth preference
        // alone decides between the bands.
        AddGroup(19).depth = c.depth;
        ASSERT_TRUE(StockSite(site));
        int wanted = 0;
        for (const Fish& f : Stocked()) {
            const double depth = depthAt(f.position.x, f.position.y);
            // An exact comparison works because the map holds whole tenths: a cell of 70 reads
            // back as the same 7.0 written in the table.
            wanted += depth == c.wanted;
            EXPECT_NE(depth, c.worst) << f.position.x;
        }
        // Two of the 19 may settle for second best, since ten random places can all miss the
        // wanted band.
        EXPECT_GE(wanted, 17);
    }

    // Water within a fifth of the wanted depth is taken as it comes: the
    // first such place ends the search, so fish take 7 ft as readily as 8.
    LoadMap([](double x, double) { return x < 0 ? Cell{70, 0, 0} : Cell{80, 0, 0}; });
    site = SiteLife{};
    AddGroup(19).depth = 8.0;
    ASSERT_TRUE(StockSite(site));
    int atSeven = 0;
    for (const Fish& f : Stocked()) atSeven += depthAt(f.position.x, f.position.y) == 7.0;
    // An even split would put 9 or 10 of the 19 at 7 ft; the limits leave room for chance. A
    // search that went on to the closest match would put nearly all of them at 8 ft and fail the
    // lower limit.
    EXPECT_GE(atSeven, 5);
    EXPECT_LE(atSeven, 14);

    LoadMap(bands);
    // Without a preference any depth will do.
    site = SiteLife{};
    AddGroup(19);
    ASSERT_TRUE(StockSite(site));
    std::set<double> depths;
    for (const Fish& f : Stocked()) depths.insert(depthAt(f.position.x, f.position.y));
    EXPECT_EQ(depths.size(), 3u);
}

// A fish holds high, around 6 ft below the eye, when three things meet: its group is active, it
// likes a surface food, and the bottom lies deeper than that. The surface is at -5, so 60 tenths
// of water put the bottom at -11, while 10 tenths put it at -6 and leave no room to hold above it.
// The other rows each take away one of the three.
TEST_F(Stocking, ShallowHoldersHoldHighWhenTheyLikeSurfaceFood) {
    struct Case {
        const char* name;
        int depth;  // tenths of a foot
        int activity;
        const char* food;
        int preference;
        bool high;
    };
    const Case cases[] = {
        {"active and fond of mayflies", 60, 100, "MAYFLY", 100, true},
        {"ants count as surface food", 60, 100, "ANT", 100, true},
        {"inactive", 60, 0, "MAYFLY", 100, false},
        {"no taste for surface food", 60, 100, "MAYFLY", 0, false},
        {"nymphs are not surface food", 60, 100, "MAYFLY_NYMPH", 100, false},
        {"bottom no deeper than 6 ft below the eye", 10, 100, "MAYFLY", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int depth = c.depth;
        LoadMap([depth](double, double) { return Cell{depth, 0, 0}; });
        site = SiteLife{};
        FishGroup& g = AddGroup(19);
        g.activity = c.activity;
        // Clears the default tastes first, so the one food named in the case decides the outcome.
        g.foodPreference.fill(0);
        g.foodPreference[foodTypeFromKey(c.food)] = c.preference;
        ASSERT_TRUE(StockSite(site));
        const double bottom = kWaterLevel - depth / 10.0;
        for (const Fish& f : Stocked()) {
            if (c.high) {
                EXPECT_GE(f.position.z, -6.5);
                EXPECT_LE(f.position.z, -5.5);
            } else {
                EXPECT_DOUBLE_EQ(f.position.z, bottom);
            }
            // Home must carry the holding height too, or a fish sent home later would leave its
            // level.
            EXPECT_EQ(f.home.z, f.position.z);
        }
    }
}

// High holders draw a height between -6.5 and -5.5, and this bottom cuts through that range. Both
// outcomes must therefore turn up among the 19 fish.
TEST_F(Stocking, AHighHolderNeverSinksBelowTheBottom) {
    LoadMap([](double, double) { return Cell{12, 0, 0}; });  // bottom at -6.2
    FishGroup& g = AddGroup(19);
    g.activity = 100;
    g.foodPreference[foodTypeFromKey("CADDIS")] = 100;
    ASSERT_TRUE(StockSite(site));
    int onBottom = 0, above = 0;
    for (const Fish& f : Stocked()) {
        EXPECT_GE(f.position.z, -6.2 - 1e-9);
        EXPECT_LE(f.position.z, -5.5);
        (f.position.z < -6.2 + 1e-9 ? onBottom : above)++;
    }
    EXPECT_GT(onBottom, 0);  // draws below -6.2 are held at the bottom
    EXPECT_GT(above, 0);
}

// A range narrower than 0.01 ft is not drawn from: 0.505 - 0.5 is 0.005, so all the fish get 0.5.
// With larger fish the limit rises to just under a foot above the group's maximum, here 1.99 for a
// maximum of 1.0, while the minimum stays.
TEST_F(Stocking, LengthsStayWithinTheGroupsRange) {
    struct Case {
        double minLength, maxLength;
        bool larger;
        double low, high;
        bool varied;
    };
    const Case cases[] = {
        {0.5, 1.0, false, 0.5, 1.0, true},
        {1.0, 2.5, false, 1.0, 2.5, true},
        {0.8, 0.8, false, 0.8, 0.8, false},
        {0.5, 0.505, false, 0.5, 0.5, false},  // under a hundredth of a foot apart: the minimum
        {0.5, 1.0, true, 0.5, 1.99, true},     // the cheat mode's larger fish
    };
    LoadMap(fishtest::FlowingPool);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minLength << ".." << c.maxLength << (c.larger ? " larger" : ""));
        site = SiteLife{};
        FishGroup& g = AddGroup(19);
        g.minLength = c.minLength;
        g.maxLength = c.maxLength;
        StockingOptions options;
        options.largerFish = c.larger;
        ASSERT_TRUE(StockSite(site, options));
        std::set<double> lengths;
        for (const Fish& f : Stocked()) {
            EXPECT_GE(f.length, c.low);
            EXPECT_LE(f.length, c.high);
            lengths.insert(f.length);
        }
        // More than one distinct length proves that a draw took place; a fixed length must give
        // exactly one.
        EXPECT_EQ(lengths.size() > 1, c.varied);
    }
}

// With equal limits a normal stocking makes each fish 0.5 ft long, so a longer one can come only
// from the option.
TEST_F(Stocking, LargerFishAreLongerThanTheRangeAllows) {
    LoadMap(fishtest::FlowingPool);
    FishGroup& g = AddGroup(19);
    g.minLength = g.maxLength = 0.5;
    StockingOptions options;
    options.largerFish = true;
    ASSERT_TRUE(StockSite(site, options));
    int longer = 0;
    for (const Fish& f : Stocked()) longer += f.length > 0.5;
    EXPECT_GT(longer, 0);
}

int gWaypointCalls = 0;
std::vector<int> gWaypointFish;
// Stands in for the choice of a cruiser's first waypoint. It notes which fish it was called for,
// in order, and checks the same two search arguments on each call. The records are global, so a
// test must clear them before stocking.
void RecordWaypoint(int fish, int passes, int span) {
    ++gWaypointCalls;
    gWaypointFish.push_back(fish);
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(span, 7);
}

// The fish face into the flow: heading is twice the direction plus 180, brought back into the
// circle. Direction 45 gives 90 + 180 = 270, and 135 gives 270 + 180 = 450, which is 90.
TEST_F(Stocking, EachFishStartsAtItsStationFacingTheCurrent) {
    struct Case {
        int direction;  // steps of 2 degrees
        int heading;
    };
    for (const Case c : {Case{0, 180}, Case{45, 270}, Case{135, 90}}) {
        SCOPED_TRACE(c.direction);
        const int direction = c.direction;
        LoadMap([direction](double, double) { return Cell{40, 10, direction}; });
        site = SiteLife{};
        // Different activities in the two groups show that each fish takes the value of its own
        // group.
        AddGroup(2).activity = 35;
        AddGroup(3).activity = 60;
        ASSERT_TRUE(StockSite(site));
        for (const Fish& f : Stocked()) {
            EXPECT_EQ(f.heading, c.heading);
            // Destination and home both equal the starting place, so a new fish has nowhere to go
            // until something draws it away.
            EXPECT_EQ(f.destination, f.position);
            EXPECT_EQ(f.home, f.position);
            EXPECT_EQ(f.destinationDistance, -1.0);
            EXPECT_EQ(f.desiredSpeed, 0.0);
            EXPECT_EQ(f.activity, f.group == 0 ? 35 : 60);
            EXPECT_EQ(f.foodTarget, -1);
            EXPECT_FALSE(f.spooked || f.flyTarget || f.resting || f.cruiser || f.cruisePaused);
        }
    }
}

// The group's speed is in hundredths, so 20 becomes 0.2 per frame. A group with no cruising speed
// keeps still and gets no waypoint. The first group fills indexes 0 and 1, so the cruisers are 2,
// 3 and 4, and each must be asked for exactly once.
TEST_F(Stocking, CruisersSetOffAtTheirGroupsSpeed) {
    LoadMap(fishtest::StillPool);
    AddGroup(2);
    AddGroup(3).cruisingSpeed = 20;
    gWaypointCalls = 0;
    gWaypointFish.clear();
    StockingOptions options;
    options.chooseCruiseWaypoint = RecordWaypoint;
    ASSERT_TRUE(StockSite(site, options));
    ASSERT_EQ(FishCount(), 5);
    for (const Fish& f : Stocked()) {
        EXPECT_EQ(f.cruiser, f.group == 1);
        EXPECT_FALSE(f.cruisePaused);
        EXPECT_DOUBLE_EQ(f.desiredSpeed, f.group == 1 ? 0.2 : 0.0);
    }
    EXPECT_EQ(gWaypointFish, (std::vector<int>{2, 3, 4}));
}

TEST_F(Stocking, StockingClearsTheSightGrid) {
    LoadMap(fishtest::StillPool);
    AddGroup(1);
    ASSERT_TRUE(StockSite(site));
    // ASSERT stops at the first wrong cell rather than reporting the whole grid.
    for (int column = 0; column < kSightGridSize; ++column)
        for (int row = 0; row < kSightGridSize; ++row) ASSERT_EQ(SightCell(column, row), kSightEmpty);
}

// When no place reaches the usable depth, stocking does not fail: the fish all go to one spot, and
// the wanted depth of the first group is passed over.
TEST_F(Stocking, WithNoUsableWaterFishGoToTheDeepestVisibleWater) {
    // Under a foot of water everywhere; the deepest spot on the screen is
    // 0.8 ft around (5, 20), and a deeper one lies far off to the side.
    LoadMap([](double x, double y) {
        if (std::fabs(x - 5) < 0.1 && std::fabs(y - 20) < 0.1) return Cell{8, 0, 0};
        if (x < -45 && y < 6) return Cell{9, 0, 0};
        return Cell{5, 0, 0};
    });
    // Guards the setup: if the 0.9 ft spot were on the screen, the fish would rightly go there and
    // the test would show nothing about visibility.
    ASSERT_FALSE(Visible({-48, 3, 0}));
    AddGroup(3).depth = 4.0;
    AddGroup(2);
    ASSERT_TRUE(StockSite(site));
    ASSERT_EQ(FishCount(), 5);
    for (const Fish& f : Stocked()) {
        // The spot reaches 0.1 ft to each side of (5, 20); 0.13 leaves a little for the map's own
        // grid.
        EXPECT_NEAR(f.position.x, 5.0, 0.13);
        EXPECT_NEAR(f.position.y, 20.0, 0.13);
        EXPECT_DOUBLE_EQ(f.position.z, kWaterLevel - 0.8);
        EXPECT_EQ(f.home, f.position);
    }
}

}  // namespace
