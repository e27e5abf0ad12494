/*
 * Runs the fight as a spring between the rod tip and whatever the hook holds. UpdateTension turns
 * the distance beyond the line out into tension, so it must run again after a change to the fish's
 * position, the line out or the snag. FightStep lets the fish swim, then weighs its pull against
 * the tension it started with and either lets it go or draws it in. LandingCheck and BreakCheck
 * follow and may end the fight. All of them share CatchState; gFight keeps only timers, flags and
 * the force feedback between frames.
 */
#include "fish/fight.h"

#include <algorithm>
#include <cmath>

#include "content/settings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/screen_ids.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "records/catch_record.h"
#include "records/challenge_state.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"
#include "sim/world.h"

namespace {

FightState gFight;

// The timers add this once per frame instead of reading a clock, so 25 frames count as one second.
constexpr double kFrameSeconds = 0.04;
constexpr double kTwoPi = 2.0 * kPi;
// FightStep divides by the fish's strength, so it must stay above zero.
constexpr double kMinStrength = 0.02;
constexpr double kHighTensionShare = 0.8;
constexpr double kBackingStarts = 75.0;
constexpr double kDragStepLimit = 3.0;
constexpr double kSnagPullFree = 1.5;
constexpr double kRodLowAngle = 20.0;
constexpr double kRodLowSeconds = 3.0;
constexpr double kDragRunSeconds = 1.0;
constexpr unsigned kForcePeriodMs = 101;
constexpr int kForceMagnitudes[10] = {0, 3000, 3500, 4500, 7000, 8000, 9000, 9500, 10000, 10000};
constexpr int kBreakJolt = 10000;
constexpr const char* kBreakSound = "sounds\\break.wav";
constexpr int kLineSoundCategory = 1;
constexpr int kLineSoundPan = 1000;

// An index off the list gives a static default group, so the reference is valid either way.
const FishGroup& GroupOf(const Fish& fish) {
    static const FishGroup kDefaultGroup{};
    const SiteLife& life = CurrentVisit().site.life;
    if (fish.group < 0 || fish.group >= static_cast<int>(life.groups.size())) return kDefaultGroup;
    return life.groups[fish.group];
}

// Gives nullptr both for no fish (-1) and for an index past the table's end.
Fish* HookedFish() {
    const int i = Catch().hookedFish;
    return i >= 0 && i < FishCount() ? &FishAt(i) : nullptr;
}

// Angle of (x, y) from +x, in 0..2 pi.
double FullAngle(double y, double x) {
    double a = std::atan2(y, x);
    if (a < 0.0) a += kTwoPi;
    return a;
}

// Puts the fish at distance d from the rod tip, along the line to it.
void SetDistanceFromTip(Fish& fish, const Vec3& tip, double d) {
    const Vec3 offset = fish.position - tip;
    const double now = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // A fish exactly on the tip has no direction to scale along, and the division below would
    // fail.
    if (now <= 0.0) return;
    fish.position = tip + offset * (d / now);
}

void ClearSnag(CatchState& c) {
    c.snagged = false;
    c.softSnag = false;
}

// The snag flag chooses the message, so it is cleared only afterwards. UpdateTension then finds
// neither fish nor snag and leaves the tension at 0.
void BreakLine(CatchState& c) {
    StopCategory(kLineSoundCategory);
    PlayCategory(kBreakSound, kLineSoundCategory, kLineSoundPan);
    c.tension = 0.0;
    c.hookedFish = -1;
    GameTackle().flySlot = -1;  // the fly went with the fish
    if (c.snagged)
        Say("SNAG_BROKE_LINE", 100);
    else
        SayOneOf("FISH_BROKE_LINE_", GameTackle().tippetX <= 0 ? 4 : 5, 100);
    challengeBreakOff();
    ClearSnag(c);
    UpdateTension();
    if (GameSettings().forceFeedback) {
        SetForce(kBreakJolt);
        gFight.forceLevel = 9;
        // Stamping the time keeps UpdateFightForce from replacing the jolt until its period has
        // passed.
        gFight.forceTick = TickCount();
    }
}

// The break and drag rules; lineRunning says whether the drag paid out.
void BreakAndDrag(CatchState& c) {
    // Cleared first, so that each early return below reports no running line.
    gFight.lineRunning = false;

    // Wear comes about once in 7500 frames, or five minutes. One step takes at most 8.2% of the
    // nominal strength, and the total never goes below 40% of it.
    if (Rand() % 7500 == 0) {
        c.tippetStrength -= (Rand() % 100) / 100.0 * 0.083 * c.tippetNominal;
        c.tippetStrength = std::max(c.tippetStrength, 0.4 * c.tippetNominal);
    }

    // Any tension frees a soft snag, and this comes before the break test so that it cannot cost
    // the fly.
    if (c.tension > 0.0 && c.softSnag && c.snagged) {
        ClearSnag(c);
        c.tension = 0.0;
        return;
    }

    const bool hardSnag = c.snagged && !c.softSnag;
    // Grace frames skip only the break test; the drag below still pays out. A snag neither uses
    // them nor is protected by them.
    if (c.graceFrames > 0 && !c.snagged) {
        c.graceFrames -= 1;
    } else if (c.tension > c.tippetStrength) {
        if (hardSnag && c.difficulty < 10 && Rand() % 100 < 50) {
            ClearSnag(c);
            c.tension = 0.0;
            UpdateTension();
            Say("SNAG_FREED_MAX_TENS", 100);
            return;
        }
        // The chance for each overloaded frame grows with difficulty: 10 in 120 at 0, 60 in 120 at
        // 5, and certain from 11 up.
        if (Rand() % 120 < (c.difficulty * 5 + 5) * 2) {
            BreakLine(c);
            return;
        }
    } else if (hardSnag) {
        // A tension of 2.5 frees the snag in 25 of 1000 frames; below 0.1 the product truncates to
        // 0 and it holds.
        if (Rand() % 1000 < static_cast<int>(std::trunc(10.0 * c.tension))) {
            ClearSnag(c);
            c.tension = 0.0;
            UpdateTension();
            Say("SNAG_FREED", 100);
            return;
        }
    }

    if (c.tension > c.drag && !gFight.reeling) {
        // The excess tension is used directly as feet of line: 1.2 over the drag pays out 1.2
        // feet, and 3 or more pays out 3.
        const double x = c.tension - c.drag;
        if (x >= kDragStepLimit) {
            c.lineOut += kDragStepLimit;
            if (c.snagged) {
                // The hard pull drags the fly out of the snag, and the line
                // springs back a little.
                c.lineOut -= kSnagPullFree;
                ClearSnag(c);
                c.tension = 0.0;
                UpdateTension();
                return;
            }
        } else {
            c.lineOut += x;
        }
        UpdateTension();
        gFight.lineRunning = true;
        if (c.lineOut > kBackingStarts) Say("INTO_BACKING", 100);
    }
}

// 0..9 by the share of the tippet's strength the line carries.
int ForceLevelFor(double tension, double tippetNominal) {
    // Without a nominal strength there is nothing to divide by, so the top level is given.
    // Otherwise a tension of 2.6 on a tippet of 4 gives 6.5, level 6.
    if (tippetNominal <= 0.0) return 9;
    return static_cast<int>(std::min(9.0, std::trunc(tension * 10.0 / tippetNominal)));
}

// The second draw is made only when the first fails, so one frame tests either the heavy rod (20%)
// or the light one (16%), not both. Lengths are in feet.
void TackleComments(const Fish& fish, int rodWeight) {
    if (Rand() % 100 < 20) {
        if ((fish.length < 1.2 && rodWeight >= 8) || (fish.length < 0.85 && rodWeight >= 6))
            Say("SMALL_FISH_HEAVY_ROD", 1);
    } else if (Rand() % 100 < 20) {
        if ((fish.length > 1.6 && rodWeight <= 5) || (fish.length > 1.4 && rodWeight <= 2))
            Say("BIG_FISH_LIGHT_ROD", 1);
    }
}

}  // namespace

FightState& Fight() {
    return gFight;
}

void ResetFightState() {
    gFight = FightState{};
}

// Catch().hookedFish must be set before the call, or nothing happens. The initial strength saved
// here is what the second wind is later measured against and restored to.
void ComputeHookedFishStrength() {
    Fish* fish = HookedFish();
    if (!fish) return;
    CatchState& c = Catch();
    const int inches = static_cast<int>(std::trunc(fish->length * 12.0));
    const double l = inches;
    Rand();  // one draw is spent before the girth
    const double girth = (Rand() % 10 + 60) / 100.0 * l;
    // A 20 inch fish with a girth of 65%, 13 inches, weighs 13 * 13 * 20 / 800 = 4.2 pounds.
    fish->weight = girth * girth * l / 800.0;
    // Small fish fight harder for their size, very long ones a little less.
    const double k = inches >= 15 ? 1.5 : (15.0 - l) / 10.0 + 1.5;
    // The cube keeps the loss small until the fish is long: 18 inches gives 0.96, and 36 or more
    // gives 0.7.
    const double longFish = 1.0 - 0.3 * std::min(1.0, std::pow(l / 36.0, 3.0));
    fish->strength = fish->weight * k * GroupOf(*fish).strength / 100.0 * longFish;
    fish->strength = std::max(fish->strength, kMinStrength);
    c.initialStrength = fish->strength;
}

// A hooked fish takes precedence over a snag. With neither, the tension is zeroed but the slack
// keeps its last value.
void UpdateTension() {
    CatchState& c = Catch();
    Vec3 held{};
    if (const Fish* fish = HookedFish())
        held = fish->position;
    else if (c.snagged)
        held = c.snagPoint;
    else {
        c.tension = 0.0;
        return;
    }
    const double e = Distance(CurrentRod().tip, held) - c.lineOut;
    if (e > 0.0) {
        // Tension grows with the square of the stretch: with a 5 weight rod, 2 feet give 0.2 and
        // 10 feet give 5. StretchForTension inverts this formula, so both must change together.
        c.tension = e * e * 0.05 * GameTackle().rodWeight * 0.2;
        c.slack = 0.0;
    } else {
        c.tension = 0.0;
        c.slack = -e;
    }
    // This compares with the nominal strength, so a worn tippet can break before the warning is
    // due.
    if (c.tension > kHighTensionShare * c.tippetNominal) Say("HIGH_TENSION", 70);
}

double StretchForTension(double tension) {
    const double perStretch = GameTackle().rodWeight * 0.05 * 0.2;
    if (tension <= 0.0 || perStretch <= 0.0) return 0.0;
    return std::sqrt(tension / perStretch);
}

// Does nothing unless fishIndex is the fish on the hook. The order matters: tension before the
// move, the free move, then the correction against the line.
void FightStep(int fishIndex) {
    CatchState& c = Catch();
    if (fishIndex < 0 || fishIndex >= FishCount() || c.hookedFish != fishIndex) return;
    Fish& fish = FishAt(fishIndex);
    const FishGroup& group = GroupOf(fish);
    const int rodWeight = GameTackle().rodWeight;

    // 1. A rod held low gives the fish its head.
    if (c.fishOn && RodElevation() < kRodLowAngle) {
        gFight.rodLowSeconds += kFrameSeconds;
        if (gFight.rodLowSeconds > kRodLowSeconds) {
            // Starting again from zero spaces the advice at least three seconds apart.
            gFight.rodLowSeconds = 0.0;
            Say("FIGHTING_ROD_ANGLE", 10);
        }
    } else {
        gFight.rodLowSeconds = 0.0;
    }

    // 2.
    if (c.fishOn) TackleComments(fish, rodWeight);

    // 3. This frame's swim.
    const double v = fish.speed;
    double dx = SinHeading(fish.heading) * v;
    const double dy = -NegCosHeading(fish.heading) * v;
    const double dz = fish.pitch == 0 ? 0.0 : -SinHeading(fish.pitch) * v;
    UpdateTension();

    // 4. How hard it pulls against the line.
    const Vec3 tip = CurrentRod().tip;
    const double tipX = fish.position.x == tip.x ? tip.x + 0.00001 : tip.x;
    const double alpha = FullAngle(fish.position.y - tip.y, fish.position.x - tipX);
    if (dx == 0.0) dx = 0.00001;
    const double beta = FullAngle(dy, dx);
    // For a fish straight out from the tip (alpha 90 degrees), swimming away makes phi 180 and the
    // pull full; swimming back makes it 360 and the pull zero.
    const double phi = std::fabs(beta + alpha);
    // The intensity wanders by -0.10 to +0.09 a frame, so the same fish pulls unevenly within
    // these limits.
    c.fightIntensity = std::clamp(c.fightIntensity + (Rand() % 20) / 100.0 - 0.1, 0.3, 2.0);
    const double pull = c.fightIntensity * fish.strength * std::max(0.0, -std::cos(phi));

    // 5. The move.
    const double t0 = c.tension;
    const double d0 = Distance(tip, fish.position);
    // While it jumps, only its height changes here.
    if (!fish.jumping) {
        fish.position.x += dx;
        fish.position.y += dy;
    }
    fish.position.z += dz;
    UpdateTension();

    // 6. Runs: often when the line holds it hard, and close to the angler.
    const double erratic = std::clamp(group.erratic / 100.0, 0.01, 100.0);
    // An erratic value of 100 gives m = 1000: 10 chances on a slack line, 110 when the tension
    // equals the strength. If that draw fails, a fish under 14 feet out may still run; at y 5, 9
    // draws in 15 do it.
    const int m = std::max(1, static_cast<int>(std::trunc(1000.0 / erratic)));
    if (Rand() % m < 10 + static_cast<int>(std::trunc(100.0 * c.tension / fish.strength)))
        ChooseRunDestination(fishIndex);
    else if (Rand() % 15 > static_cast<int>(std::trunc(fish.position.y)))
        ChooseRunDestination(fishIndex);

    // 7. The line against the fish.
    if (t0 <= pull) {
        UpdateTension();
        if (pull < c.tension) {
            // The fish cannot load the line beyond its own pull.
            c.tension = pull;
            const double reach = StretchForTension(pull) + c.lineOut;
            if (reach < d0) SetDistanceFromTip(fish, tip, reach);
        }
    } else {
        // The line is winning, so the fish keeps its new direction from the tip but gains no
        // distance.
        SetDistanceFromTip(fish, tip, d0);
        c.tension = t0;
        // Drawn in fastest when the fish swims away from the rod.
        const double folded = std::fmod(phi, kTwoPi);
        // phi can exceed a full turn; folding brings it to 0..pi, so that a runs from 0 to 1.
        const double theta = folded > kPi ? kTwoPi - folded : folded;
        const double a = theta / kPi;
        const double weight = std::max(fish.weight, 0.01);
        // With a at 0.5, 2 of surplus tension and a weight of 4, the fish comes in 3.5 * 0.5 *
        // 0.08 = 0.14 feet. The floor of 0 stops it at the tip.
        const double d1 = std::max(0.0, d0 - (5.0 * a + 1.0) * ((t0 - pull) / weight) * 0.08);
        if (d1 < d0 && d0 > 0.0) fish.position = tip + (fish.position - tip) * (d1 / d0);
        UpdateTension();
    }

    // 8. Tiring.
    const double k = 100.0 / std::max(1, group.stamina);
    double t = c.tension / fish.strength * k;
    if (c.secondWindOn) t *= group.secondWindTiring / 100.0;
    // The cap limits tiring however hard the line pulls, even in a second wind. At stamina 100 a
    // frame costs at most 1/1700 of the strength, so halving it takes about 47 seconds.
    t = std::min(t, k);
    fish.strength = std::max(kMinStrength, fish.strength - fish.strength / 1700.0 * t);

    // 9. Second wind, at most once a fight.
    if (!c.secondWindChecked && group.secondWind > 0 &&
        (fish.strength < 0.3 * c.initialStrength ||
         (fish.strength < 0.5 * c.initialStrength && c.lineOut < 12.0))) {
        // Set before the draw, so a failed draw uses up the only chance.
        c.secondWindChecked = true;
        if (Rand() % 100 < group.secondWind) {
            c.secondWindOn = true;
            fish.strength = c.initialStrength;
        }
    }

    // 10.
    HookSetCheck();
    HookSlipCheck();
}

void BreakCheck() {
    CatchState& c = Catch();
    BreakAndDrag(c);
    // Tested after BreakAndDrag, which may just have lost the fish. A single frame without running
    // line restarts the count.
    if (gFight.lineRunning && c.hookedFish >= 0) {
        gFight.dragRunSeconds += kFrameSeconds;
        if (gFight.dragRunSeconds > kDragRunSeconds) Say("HOOKED_FISH_RUNNING", 50);
    } else {
        gFight.dragRunSeconds = 0.0;
    }
}

// Reports the catch but does not itself take the fish off the hook.
void LandFish(int fishIndex) {
    if (fishIndex < 0 || fishIndex >= FishCount()) return;
    const Fish& fish = FishAt(fishIndex);
    Visit& visit = CurrentVisit();
    if (visit.challengeMode) challengeFishLanded(fish.length);
    if (int* screen = CurrentFishingHost().screenState) *screen = kScreenCatchResult;

    const Tackle& tackle = GameTackle();
    LandedFish landed;
    landed.speciesFolder = GroupOf(fish).folder;
    landed.speciesName = GroupOf(fish).name;
    landed.wholeInches = static_cast<int>(std::trunc(fish.length * 12.0));
    // A length of 1.3479 feet is 16 whole inches and 1617 - 1600 = 17 hundredths.
    landed.hundredths = static_cast<int>(std::trunc(fish.length * 1200.0)) - 100 * landed.wholeInches;
    landed.flyName = tackle.tiedFly.name.empty() ? tackle.flyName : tackle.tiedFly.name;
    landed.flyFolder = tackle.tiedFly.folder.empty() ? tackle.flyFolder : tackle.tiedFly.folder;
    landed.hookSize = tackle.hookSize;
    landed.tippetX = tackle.tippetX;
    landed.outingFolder = visit.outing.folder;
    landed.outingName = visit.outing.name;
    landed.siteIndex = visit.siteIndex;
    landed.rodLength = tackle.rodLength;
    landed.skill = GameSettings().skill;
    landed.rodWeight = tackle.rodWeight;
    landed.splitShot = tackle.splitShot;
    landed.indicatorDistance = tackle.indicatorDistance;
    landed.group = fish.group;
    HandOverCatch(landed);
    visit.landedOnOuting += 1;
}

void LandingCheck() {
    CatchState& c = Catch();
    // Counts on even without a fish; landing needs more than one second on it.
    c.sinceHookSet += static_cast<float>(kFrameSeconds);
    Fish* fish = HookedFish();
    if (!fish) return;
    const Vec3 p = fish->position;
    // With 8 to 12 feet of line out, the height decides: above -5.0 is enough, while between -5.5
    // and -5.0 the fish must also be within 10 feet in y.
    const bool close = c.lineOut < 8.0 || p.y < 5.0 ||
                       (c.lineOut < 12.0 && p.z > -5.5 && (p.z > -5.0 || p.y < 10.0 || c.lineOut < 4.0));
    const bool reachable = p.y < 8.0 || depthAt(p.x, p.y) < 0.25;
    if (!(close && c.sinceHookSet > 1.0f && reachable)) return;

    LandFish(c.hookedFish);

    // Beached in the shallows it is kept; otherwise it is let go where it is.
    if (depthAt(p.x, p.y) < 1.0) {
        fish->position.y = -100.0;
        fish->speed = 0.0;
        fish->activity = 0;
        // The home moves too, or the fish would have a station in the water to return to.
        fish->home = fish->position;
    }
}

int ForceMagnitudeFor(double tension, double tippetNominal) {
    // Slack is tested first, because ForceLevelFor would give the top level for a missing nominal
    // strength.
    return tension <= 0.0 ? 0 : kForceMagnitudes[ForceLevelFor(tension, tippetNominal)];
}

void UpdateFightForce(unsigned now) {
    if (!GameSettings().forceFeedback) return;
    // Unsigned subtraction gives the right interval even when the tick counter wraps round to
    // zero.
    if (now - gFight.forceTick < kForcePeriodMs) return;
    gFight.forceTick = now;
    const CatchState& c = Catch();
    if (c.tension <= 0.0) {
        // A slack line pushes nothing: the effect stops rather than holding 0.
        gFight.forceLevel = 0;
        StopForce();
        return;
    }
    gFight.forceLevel = ForceLevelFor(c.tension, c.tippetNominal);
    SetForce(kForceMagnitudes[gFight.forceLevel]);
}
