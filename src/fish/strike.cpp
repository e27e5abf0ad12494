/*
 * Decides what happens when a fish reaches its target and while the fly is in its mouth.
 * TakeTarget eats the natural or records the fish as hookedFish with fishOn still false; from then
 * on SpitCheck may lose it or HookSetCheck may set fishOn. HookSlipCheck can end the contact by
 * putting hookedFish back to -1. SnagCheck covers the time when no fish has the fly. The functions
 * communicate through the shared CatchState, and the chances are rolled anew on each call.
 */
#include "fish/strike.h"

#include <cmath>

#include "content/settings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/random.h"
#include "sim/rod_line.h"
#include "sim/water.h"
#include "sim/world.h"

namespace {

// Indexed by X + 2, so the first entry is -2 (50 lb), 0X is 24 lb and 8X is 2.5 lb.
constexpr double kTippetPounds[] = {50.0, 30.0, 24.0, 18.0, 14.0, 9.0, 7.0, 5.0, 4.0, 3.25, 2.5};
constexpr int kLightestTippet = 8;
constexpr int kHeaviestTippet = -2;

// A fish that has eaten creeps back to its station.
constexpr double kCreepSpeed = 0.0125;
constexpr double kSpitSpeed = 0.05;
constexpr double kHookedSpeed = 0.15;
// A fish this close under the surface shows itself when it feeds.
constexpr double kRiseDepth = -5.5;
// The fly or a destination this close under the surface is "at the top".
constexpr double kSurfaceTake = -5.25;
// Each step of slack given after a take, feet.
constexpr double kTakeSlackStep = 0.25;
constexpr int kManyStrikes = 5;
constexpr int kGraceFrames = 12;
constexpr float kHookedFlySoak = 7500.0f;
constexpr float kPulledUnderSinkSpeed = 0.5f;

// A fish whose group number does not fit the site's life gets default values; the static object
// keeps the returned reference valid.
const FishGroup& GroupOf(const Fish& fish) {
    static const FishGroup kDefaultGroup{};
    const SiteLife& life = CurrentVisit().site.life;
    if (fish.group < 0 || fish.group >= static_cast<int>(life.groups.size())) return kDefaultGroup;
    return life.groups[fish.group];
}

// Asks the tackle's rate, not the catch state's sink speed, which HookSetCheck raises for a fly
// that was not sinking.
bool FloatingFly() {
    return GameTackle().flySinkRate <= 0.0;
}

bool PanelPageOpen() {
    const TacklePanel& p = Panel();
    return p.flyBoxOpen || p.dressingOpen || p.leaderOpen || p.shotOpen || p.rodsOpen || p.optionsOpen ||
           p.quitConfirm;
}

void SendHome(Fish& fish, double speed) {
    fish.destination = fish.home;
    fish.destinationDistance = -1.0;
    fish.desiredSpeed = speed;
}

// The food target must be 0 or more. It can still lie past the end of the food list, so the item
// is touched only when it exists.
void EatNatural(Fish& fish) {
    CatchState& c = Catch();
    const int item = fish.foodTarget;
    const bool itemExists = item < FoodItemCount();
    if (fish.position.z > kRiseDepth && c.hookedFish < 0) {
        if (itemExists) c.riseSpot = FoodItemAt(item).position;
        c.sinceRise = 0.0;
        SayOneOf("FISH_FEEDING_", 5, 5);
    }
    if (itemExists) EatFoodItem(item);
    fish.foodTarget = -1;
    // The splash needs the feeding spot, which SendHome overwrites with the station.
    Splash(fish.destination.x, fish.destination.y, 100, 50, 0, 10);
    SendHome(fish, kCreepSpeed);
    fish.resting = true;
    // Turn by -20, 0 or +20 degrees as it settles.
    fish.heading = (fish.heading + (Rand() % 3 + 17) * 20) % 360;
}

void TakeFly(int index, Fish& fish) {
    CatchState& c = Catch();
    FlyLine& line = CurrentFlyLine();
    if (c.flyPosition.z > kSurfaceTake && c.fishOn) {
        SayOneOf("SURFACE_STRIKE_", 10, 100);
    } else {
        JerkLineEnd(line, Rand() % 24);
        PullLineTowards(line, c.lineOut, c.flyPosition, c.tension);
        if (!c.fishOn) SayOneOf("SUBSURFACE_STRIKE_", 10, 100);
    }
    fish.flyTarget = false;
    // Tests the fish's destination before SendHome can replace it below.
    if (fish.destination.z > kSurfaceTake) Splash(c.flyPosition.x, c.flyPosition.y, 100, 50, 0, 15);

    if (PanelPageOpen()) {
        // The angler is busy with the tackle: the take comes to nothing.
        SendHome(fish, kCreepSpeed);
        fish.foodTarget = -1;
    } else {
        // A new take starts with the tippet at full strength and any snag forgotten.
        c.tippetStrength = c.tippetNominal;
        c.snagged = false;
        c.softSnag = false;
        c.hookedFish = index;
        c.secondWindChecked = false;
        c.secondWindOn = false;
    }

    // The fish has the fly but the hook is not set; HookSetCheck turns this on.
    c.fishOn = false;
    ComputeHookedFishStrength();
    // Tension is worked out afresh after each step of line, since the loop ends only when it has
    // dropped to 0.
    UpdateTension();
    // The take begins on a line just slack.
    while (c.tension > 0.0) {
        c.lineOut += kTakeSlackStep;
        UpdateTension();
    }

    // The remark starts with the sixth take of the cycle.
    c.takesInCycle += 1;
    if (c.takesInCycle > kManyStrikes) Say("MANY_STRIKES", 100);
}

}  // namespace

double TippetStrength(int tippetX) {
    if (tippetX < kHeaviestTippet || tippetX > kLightestTippet) return 0.0;
    return kTippetPounds[tippetX - kHeaviestTippet];
}

void SetTippet(int tippetX) {
    const double strength = TippetStrength(tippetX);
    // A strength of 0 means an X outside the table, and everything stays as it was.
    if (strength <= 0.0) return;
    CatchState& c = Catch();
    // The drag keeps its share of the tippet's strength.
    if (c.tippetNominal > 0.0) c.drag *= strength / c.tippetNominal;
    // Replaced only after the drag was scaled by the old value: going from 3X (9 lb) to 5X (5 lb)
    // turns a drag of 1.8 into 1.0.
    c.tippetNominal = strength;
    c.tippetStrength = strength;
}

void TakeTarget(int fishIndex) {
    if (fishIndex < 0 || fishIndex >= FishCount()) return;
    Fish& fish = FishAt(fishIndex);
    CatchState& c = Catch();
    // A natural comes before the fly. The fly is taken only with the panel closed and no fish
    // hooked; otherwise the fish goes home with both targets cleared.
    if (fish.foodTarget >= 0) {
        EatNatural(fish);
    } else if (fish.flyTarget && !Panel().panelOpen && c.hookedFish < 0) {
        TakeFly(fishIndex, fish);
    } else {
        SendHome(fish, kCreepSpeed);
        fish.foodTarget = -1;
        fish.flyTarget = false;
    }
}

void SpitCheck(int fishIndex) {
    CatchState& c = Catch();
    if (c.fishOn || c.hookedFish != fishIndex || fishIndex < 0 || fishIndex >= FishCount()) return;
    // At difficulty 10 this is 100 in 5000, or 2 percent per call.
    if (Rand() % 5000 >= c.difficulty * 10) return;
    SendHome(FishAt(fishIndex), kSpitSpeed);
    c.hookedFish = -1;
    SayOneOf("FLY_SPIT_OUT_", 3, 70);
}

void HookSetCheck() {
    CatchState& c = Catch();
    if (c.hookedFish < 0 || c.hookedFish >= FishCount() || c.fishOn) return;
    // A tight line sets the hook at once; on a slack one it still sets by itself in 10 of 1250
    // calls, or 0.8 percent.
    if (!(c.tension > 0.0 || Rand() % 1250 < 10)) return;
    Fish& fish = FishAt(c.hookedFish);

    c.fishOn = true;
    // The strike's jerk gives a little line: feet for pounds.
    c.lineOut += c.tension;

    c.flySoak = kHookedFlySoak;
    // A fly that was not sinking is now given a sink speed; one already sinking keeps its own.
    if (c.flySinkSpeed <= 0.0f) c.flySinkSpeed = kPulledUnderSinkSpeed;

    if (CurrentVisit().landedOnOuting == 0) Say("FISH_FIGHTING", 70);
    FightState& fight = Fight();
    // The reeling advice is given once, until the flag in the fight state is cleared.
    if (!fight.reelAdviceGiven) {
        fight.reelAdviceGiven = true;
        Say(GameSettings().joystick ? "REEL_STICK" : "REEL_MOUSE", 2);
    }
    if (fish.length > 1.5 && fish.position.z < -6.0) SayOneOf("BIG_FISH_ON_", 3, 100);

    fish.desiredSpeed = kHookedSpeed;
    fish.spooked = true;

    c.graceFrames = kGraceFrames;
    c.sinceHookSet = 0.0f;

    if (!c.snagged) {
        SayOneOf("HOOK_SET_", 5, 70);
        if (fish.approach == 1) Say("FISH_CHASED", 70);
    }
}

// The hook can slip both before and after it is set, as fishOn is not asked.
void HookSlipCheck() {
    CatchState& c = Catch();
    if (c.hookedFish < 0 || c.hookedFish >= FishCount()) return;
    const Fish& fish = FishAt(c.hookedFish);
    if (!(c.tension == 0.0 || fish.jumping)) return;
    // Slips of 50 at difficulty 10 give 5 in 10000 per call. A product below 1 truncates to 0, so
    // slips of 5 at that difficulty never lose the fish.
    const int chance = static_cast<int>(std::trunc(GroupOf(fish).hookSlips * c.difficulty * 0.01));
    if (Rand() % 10000 >= chance) return;
    SayOneOf("FISH_SLIPPED_OFF_", 3, 100);
    c.hookedFish = -1;
    if (FloatingFly()) Say("FISH_SOAKED_FLY_1", 80);
}

void SnagCheck() {
    SnagCheck(CurrentLineStatus());
}

void SnagCheck(LineStatus status) {
    CatchState& c = Catch();
    const Tackle& tackle = GameTackle();
    const Vec3 fly = c.flyPosition;
    // A snag already held is left alone, so its point and kind stay until something clears it.
    if (c.hookedFish >= 0 || c.snagged) return;
    // Only a tied-on fly at or below about the surface, more than 10 ft out on more than 10 ft of
    // line and on the screen can snag.
    int sx = 0, sy = 0;
    if (!(fly.z <= -4.999 && fly.y > 10.0 && c.lineOut > 10.0 && tackle.flySlot >= 0 && Project(fly, sx, sy)))
        return;
    const bool onBed = status == kLineOnBed;

    bool snag = false;
    if (!isWater(fly.x, fly.y) || onBed) {
        // Hard snags: on the bank, or a fly dragged along the bed.
        bool caught = false;
        // Difficulty 10 and up snags 1 time in 80, 5 to 9 1 time in 200, and below 5 never.
        if (c.difficulty >= 10)
            caught = Rand() % 80 == 0;
        else if (c.difficulty >= 5)
            caught = Rand() % 200 == 0;
        // The bed takes a second roll, so at difficulty 10 a hard snag there comes 1 time in 4000.
        if (caught && onBed) caught = Rand() % 50 == 0;
        if (caught) {
            if (fly.z < -6.0) Say("HIT_IS_SNAG", 2);
            if (status != kLineFree) Say("SNAGGED", 100);
            c.snagged = true;
            c.softSnag = false;
            snag = true;
        }
    }
    // Skipped after a hard snag, which would otherwise become a soft one. With no shot the roll
    // always succeeds; with 3 shot it does 1 time in 7.
    if (!snag && onBed) {
        // Bumping the bottom: less often the more shot holds the fly down.
        if (Rand() % (2 * tackle.splitShot + 1) == 0) {
            if (fly.z < -5.5) Say("FLY_BUMPING_BOTTOM", 2);
            c.snagged = true;
            c.softSnag = true;
            snag = true;
        }
    }
    if (snag) {
        // The point is stored before the tension is worked out again, so UpdateTension already
        // finds the snag in place.
        c.snagPoint = fly;
        c.tension = 0.0;
        UpdateTension();
    }
}
