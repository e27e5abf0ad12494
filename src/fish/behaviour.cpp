/*
 * Runs the life of the stocked fish: drawing, swimming, feeding, fleeing and jumping. UpdateFish
 * stocks the site once, then gives each fish one StepFish, which draws it, steers it or handles
 * its arrival, moves it or hands it to the fight, settles it against water and land, and lastly
 * lets it look for food. Decisions last from one call to the next in the Fish itself: destination,
 * desiredSpeed, foodTarget, flyTarget and approach have to be changed together. The hooked fish
 * and the fly's position are read from the shared catch state, and the jump counter is shared by
 * all fish.
 */
#include "fish/behaviour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/appraisal.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/rings.h"
#include "fish/stocking.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/clock.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "sim/debug_overlay.h"
#include "sim/world.h"

namespace {

// Distances in feet, speeds in feet per frame.
constexpr double kAnglerSpookRadius = 10.0;
constexpr double kSpookedSpeed = 0.15;
constexpr double kHomeSpeed = 0.05;
constexpr double kApproachSpeed = 0.1;
constexpr double kArrivalRadius = 0.5;
// Tighter than kArrivalRadius, because a fish has to be right at its food before it takes it.
constexpr double kTargetArrivalRadius = 0.25;
// A fish drops its food or fly once its destination is farther off than this; a fish without a
// target may swim any distance.
constexpr double kGiveUpDistance = 5.0;
// A hooked fish's runs are sped up by FIGHTING SPEED / 100 ten times a call;
// above 100 that would grow without bound over the calls of a fight, so a
// run is never faster than a jump.
constexpr double kFastestRun = 0.3;
// Heights grow upwards, so a fly above this value has left the water and can no longer be taken.
constexpr double kFlyOutOfWater = -4.9;
// A spooked fish that arrives in water shallower than this runs on instead of diving.
constexpr double kShallowForDiving = 2.0;
// A spooked fish closer to the bottom than this has finished its dive and calms down.
constexpr double kDiveClearance = 0.5;
constexpr double kSightAhead = 2.0;
constexpr int kLookWithin = 15;
constexpr double kStrandedSurface = -5.1;
constexpr double kStrandedDepth = 0.25;
// Counted in consecutive steps; one step off the bar sets the count back to 0.
constexpr double kStrandedLimit = 125.0;
// DrawFish skips anything at or below kDrawnBeyond, so a fish put here is not seen.
constexpr double kGoneY = -100.0;
constexpr int kJumpFrames = 25;
constexpr double kScreenEdgeLineOut = 12.0;
constexpr double kDrawnBeyond = 5.0;
constexpr int kFeedSoundCategory = 0;  // the effects channel
constexpr int kFeedSounds = 7;
constexpr const char* kFeedSoundFiles[kFeedSounds] = {
    "sounds\\feed01.wav", "sounds\\feed02.wav", "sounds\\feed03.wav", "sounds\\feed04.wav",
    "sounds\\feed05.wav", "sounds\\feed06.wav", "sounds\\feed07.wav",
};

struct BehaviourModule {
    // One counter is enough for all fish, because ChooseRunDestination starts a jump only for the
    // hooked fish and there is one hookedFish at a time.
    int jumpFrames = 0;
    // The food types a fish always chases straight at (looked up once).
    bool chaseTypesKnown = false;
    int chaseTypes[4] = {kNoFoodType, kNoFoodType, kNoFoodType, kNoFoodType};
};
BehaviourModule gBehaviour;

const FishGroup& GroupOf(const Fish& fish) {
    const SiteLife& life = CurrentVisit().site.life;
    // Clamping keeps the index inside the array; a fish with a group number out of range borrows
    // the nearest group's settings.
    return life.groups[static_cast<size_t>(std::clamp(fish.group, 0, kMaxFishGroups - 1))];
}

bool IsHooked(int fish) {
    return Catch().hookedFish == fish;
}

void CurrentAt(double x, double y, double& cx, double& cy) {
    // Zeroed first, so callers have defined values whatever currentAt writes.
    cx = cy = 0.0;
    currentAt(x, y, cx, cy);
}

double HorizontalDistance(const Vec3& a, const Vec3& b) {
    return HorizontalLength(b - a);
}

double Bottom(double x, double y) {
    return kWaterLevel - depthAt(x, y);
}

int Normalised(int degrees) {
    // The remainder of a negative number is negative in C++, so 360 is added before the second
    // one: -30 becomes 330.
    return ((degrees % 360) + 360) % 360;
}

// The fish gives up its target and swims home. A natural it gave up is
// free again for the other fish (and ages and moves on as unclaimed food
// does); otherwise an item abandoned in still water would stay claimed, and
// out of every fish's reach, for the rest of the visit.
void GiveUp(Fish& f) {
    f.desiredSpeed = kHomeSpeed;
    f.destination = f.home;
    f.destinationDistance = -1.0;
    if (f.foodTarget >= 0 && f.foodTarget < FoodItemCount()) FoodItemAt(f.foodTarget).claimed = false;
    f.foodTarget = -1;
    f.flyTarget = false;
}

// The fish is out of the visit: out of sight behind the angler.
void Leave(Fish& f) {
    // No activity means LookForFood turns the fish away from now on.
    f.activity = 0;
    f.position.y = kGoneY;
    f.desiredSpeed = 0.0;
    // Copied after the move, so a later trip home leads to the hidden spot and not back to the old
    // water.
    f.home = f.position;
}

bool FlyChasedStraight(int type) {
    if (!gBehaviour.chaseTypesKnown) {
        gBehaviour.chaseTypes[0] = foodTypeFromKey("MINNOW");
        gBehaviour.chaseTypes[1] = foodTypeFromKey("SCULPIN");
        gBehaviour.chaseTypes[2] = foodTypeFromKey("CRAYFISH");
        gBehaviour.chaseTypes[3] = foodTypeFromKey("LEECH");
        gBehaviour.chaseTypesKnown = true;
    }
    // A fly without a food type is turned away here, or it would match a slot still holding
    // kNoFoodType.
    if (type == kNoFoodType) return false;
    for (int t : gBehaviour.chaseTypes)
        if (t == type) return true;
    return false;
}

// The drift-and-rise roll: true when the current at the fish is too weak
// for the fish to drift up under its target this time.
bool CurrentTooWeakToDrift(const Fish& f) {
    double cx, cy;
    CurrentAt(f.position.x, f.position.y, cx, cy);
    // Current components adding up to 0.01 give 300, so about half the rolls call it too weak.
    // From 0.02 up no roll exceeds the limit, and in still water nearly every one does.
    return Rand() % 600 > static_cast<int>((std::fabs(cx) + std::fabs(cy)) * 30000.0);
}

double RiseSpeed() {
    // One of ten speeds from 0.02 to 0.92 feet per frame.
    return (Rand() % 10) / 10.0 + 0.02;
}

// ---------------------------------------------------------------------------
// Drawing.

// 80 at the surface down to 0 when the water hides the fish.
int DepthOpacity(double depth, double y, double clarity) {
    if (clarity <= 0.0) return 0;
    depth = std::max(depth, 0.0);  // a fish in the air is seen in full
    // At depth 5 and y 6 the distance term is 6.5, halved by 5 / 10 to 3.25; with clarity 6.5 that
    // leaves 80 - 40 = 40. Murkier water can take the result below 0, which DrawFish has to catch.
    const double seen = std::min(20.0, std::sqrt((depth / 2) * (depth / 2) + y * y) * depth / (depth + 5.0));
    return 80 - static_cast<int>(80.0 * seen / clarity);
}

void DrawFish(int index, Fish& f) {
    if (f.position.y <= kDrawnBeyond) return;
    int sx, sy;
    if (!Project(f.position, sx, sy)) return;

    // The tail beat swaps in the mirrored picture of the opposite heading.
    double cx, cy;
    CurrentAt(f.position.x, f.position.y, cx, cy);
    // The beat quickens with the fish's own speed and with the current it holds against. Phases up
    // to 2 show the plain picture and up to 4 the mirrored one; past 4 the phase restarts and that
    // one frame is mirrored by chance.
    f.tailPhase += 2 * std::fabs(cy) + 10 * f.desiredSpeed + 2 * std::fabs(cx) + (Rand() % 10) / 1000.0;
    bool mirror = false;
    if (f.tailPhase > 4.0) {
        mirror = Rand() % 10 > 5;
        f.tailPhase = 0.0;
    } else if (f.tailPhase > 2.0) {
        mirror = true;
    }

    const double clarity = CurrentVisit().site.waterClarity;
    const double depth = kWaterLevel - f.position.z;
    int opacity = DepthOpacity(depth, f.position.y, clarity);
    if (opacity < 5) opacity = 0;
    // The lower edge is worked out half a body length deeper, so the picture fades towards the
    // belly.
    int lower = DepthOpacity(depth + f.length / 2, f.position.y, clarity);
    if (lower < 1) lower = 0;
    if (DebugShowAllFish()) opacity = lower = 70;
    if (opacity <= 0) return;

    const FishGroup& group = GroupOf(f);
    const int g = std::clamp(f.group, 0, kMaxFishGroups - 1);
    const HeadingTable& table = f.jumping ? CurrentVisit().images.jump[g] : CurrentVisit().images.swim[g];
    // A hooked fish tumbles as it jumps: acrobatics 50 at jump frame 10 adds 50 degrees.
    int heading = f.heading;
    if (f.jumping && IsHooked(index) && group.acrobatics > 0)
        heading += static_cast<int>(group.acrobatics * gBehaviour.jumpFrames / 10.0);
    heading = Normalised(heading);
    // Pictures lie 10 degrees apart: heading 90 is entry 9, and its mirrored partner is 270, entry
    // 27. The inner remainder brings heading 0 back to entry 0 instead of 36.
    const int entry =
        mirror ? ((360 - heading) % 360 / 10) % kHeadingEntries : (heading / 10) % kHeadingEntries;
    const int slot = table[static_cast<size_t>(entry)];
    if (slot < 0) return;
    const Surface* picture = ImageSurface(slot);
    if (!picture || picture->empty()) return;

    // Scaled to the body length on the screen.
    const double halfDepthZ = kWaterLevel - depth / 2;
    // Two points one body length apart are projected and their distance on the screen is the
    // width, so perspective sets the size. The height then follows from the picture's proportions.
    int ax, ay, bx, by;
    Project(f.position.x, f.position.y, halfDepthZ, ax, ay);
    Project(f.position.x + f.length, f.position.y, halfDepthZ, bx, by);
    const int width = static_cast<int>(std::sqrt(double(bx - ax) * (bx - ax) + double(by - ay) * (by - ay)));
    if (width <= 0) return;
    const int height = static_cast<int>(static_cast<long long>(width) * picture->height / picture->width);
    if (height <= 0) return;
    // The head of a fish swimming across the screen lies at its position.
    const double lead = f.jumping ? -0.15 : 0.4;
    // A fish heading 90 degrees and 100 pixels wide is shifted 40 to the left, which leaves its
    // position 10 pixels behind the picture's right edge. Heading straight away, the sine is 0 and
    // nothing shifts.
    const int shift = static_cast<int>(lead * width * SinHeading(f.heading));
    GradedDraw(slot, 0, 0, 0, 0, sx - width / 2 - shift, sy - height / 2, width, height, opacity, lower,
               mirror, 1);
}

// ---------------------------------------------------------------------------
// Steering and arrival.

// Target tracking of a fish going for a food item or the fly. Returns the
// distance to the tracked point, or -1 when it has no target (any more).
double TrackTarget(int index, Fish& f) {
    // The index is checked against the current count on each call, so one past the end of the list
    // counts as no food.
    const bool food = f.foodTarget >= 0 && f.foodTarget < FoodItemCount();
    if (!food && !f.flyTarget) return -1.0;
    if (Distance(f.position, f.destination) > kGiveUpDistance) {
        GiveUp(f);
        return -1.0;
    }
    // Once in a thousand steps the fish thinks again about the natural, and most such second looks
    // end in a refusal because AcceptsNatural refuses most rolls by itself.
    if (food && Rand() % 1000 < 1 && !AcceptsNatural(index, f.foodTarget)) {
        GiveUp(f);
        return -1.0;
    }
    const Vec3 target = food ? FoodItemAt(f.foodTarget).position : Catch().flyPosition;
    double wx, wy;
    CurrentAt(target.x, target.y, wx, wy);
    const Vec3 drift{wx, wy, 0.0};

    if (f.approach == 1) {
        // Aiming one frame ahead keeps the fish from trailing behind a drifting target.
        f.destination = target + drift;  // where it will be next frame
        return Distance(f.position, target);
    }
    if (f.approach != 2) return Distance(f.position, target);

    // Drift and rise: slide sideways under the target's drift line, then
    // rise (or sink) straight to it.
    const double d0 = HorizontalDistance(f.position, target);
    const double d1 = HorizontalDistance(f.position, target + drift);
    // If the next drift step takes the target farther off, it has already passed the fish and
    // sideways steps would not catch it.
    if (d1 > d0 && d0 > kTargetArrivalRadius) {
        GiveUp(f);
        return -1.0;
    }
    const double w = HorizontalLength(drift);
    // The point the target reaches after drifting as far as it now lies from the fish. At 2 feet
    // away and 0.05 feet a frame that is 40 frames, or 2 feet downstream. Without a current the
    // division would fail, so the target itself is used.
    const Vec3 meet = w > 0.0 ? target + drift * (d0 / w) : target;
    const double step = std::min(0.02, HorizontalDistance(f.position, meet));
    // The step goes 90 degrees to the side without turning the fish, at most 0.02 feet a frame, so
    // it keeps its heading while it slides.
    const int side = f.heading + 90 * TurnDirection(f.heading, HeadingTo(f.position, meet));
    f.position.x += SinHeading(side) * step;
    f.position.y += -NegCosHeading(side) * step;
    // Once under the target the fish is pinned to its x and y and only its height changes. The
    // height is stopped at the target's, so a fast rise cannot carry it past before TakeTarget is
    // called.
    if (d0 < kTargetArrivalRadius) {
        f.position.x = target.x;
        f.position.y = target.y;
        f.heading = IntoCurrentAt(target.x, target.y);
        if (target.z <= f.position.z) {
            f.position.z -= f.riseSpeed;
            if (f.position.z <= target.z) {
                f.position.z = target.z;
                TakeTarget(index);
            }
        } else {
            f.position.z += f.riseSpeed;
            if (f.position.z >= target.z) {
                f.position.z = target.z;
                TakeTarget(index);
            }
        }
    }
    if (f.position.z <= kWaterLevel)
        f.position.z = std::max(f.position.z, Bottom(f.position.x, f.position.y));
    else
        f.position.z = kWaterLevel;
    return Distance(f.position, target);
}

void Steer(int index, Fish& f) {
    // A direct chase needs speed; at 0 the fish would never arrive and would keep its food
    // claimed.
    if (f.desiredSpeed == 0.0 && f.approach == 1) GiveUp(f);  // stalled
    // This comes before the headings are worked out, since it can move the destination or send the
    // fish home, and desiredSpeed with it.
    const double tracked = TrackTarget(index, f);
    f.speed = f.desiredSpeed;

    const int want = HeadingTo(f.position, f.destination);
    const int climb = ClimbTo(f.position, f.destination);
    const double distance = Distance(f.position, f.destination);
    // At 20 degrees a frame a full circle takes 18 frames, so 18 * speed / 2 pi is the turning
    // radius, about 0.43 feet at speed 0.15. A destination inside it could be circled for ever, so
    // there the fish turns at once.
    if (f.speed * 18 / 6.28318 <= distance) {
        if (AngleDifference(f.heading, want) < 21) {
            f.heading = want;
            if (distance < f.speed) f.speed = distance;  // no overshoot
        } else if (tracked < 0.0 || tracked >= kTargetArrivalRadius) {
            // Within a foot of its target the turn depends on the distance: 0.4 feet gives 0.6, or
            // 12 degrees. Without a target it is the full 20.
            const double t = tracked < 0.0 || tracked > 1.0 ? 1.0 : 1.0 - tracked;
            f.heading += TurnDirection(f.heading, want) * static_cast<int>(20 * t);
        }
    } else {
        f.heading = want;
    }
    f.heading = Normalised(f.heading);
    // Negative pitch means climbing; the move in StepFish turns the sign back.
    f.pitch = -climb;
    f.destinationDistance = distance;
}

void Arrive(int index, Fish& f) {
    f.position = f.destination;
    const FishGroup& group = GroupOf(f);
    const double depth = depthAt(f.position.x, f.position.y);
    const double bottom = kWaterLevel - depth;
    if (f.spooked) {
        // The cases follow one another over several arrivals: run until the water is deep enough,
        // dive to the bottom, then calm down there.
        if (depth < kShallowForDiving || IsHooked(index)) {
            ChooseRunDestination(index);  // keeps running
        } else if (f.position.z - bottom >= kDiveClearance) {
            f.destination.z = bottom;  // dives
        } else {
            // Calms down on the bottom and feeds no more this visit.
            f.desiredSpeed = f.speed = 0.0;
            f.home = f.position;
            f.activity = 0;
            f.spooked = false;
            f.heading = IntoCurrentAt(f.position.x, f.position.y);
        }
    } else if (f.foodTarget < 0 && !f.flyTarget) {
        // A cruiser has no resting place, so each arrival leads to the next waypoint.
        if (f.cruiser) {
            ChooseCruiseWaypoint(index, 10, 7);
            f.desiredSpeed = group.cruisingSpeed / 100.0;
            return;
        }
        if (f.home.x == f.destination.x && f.home.y == f.destination.y)
            f.heading = IntoCurrentAt(f.position.x, f.position.y);
        if (f.desiredSpeed > 0.0) {
            f.heading = IntoCurrentAt(f.position.x, f.position.y);
            f.speed = f.desiredSpeed = 0.0;
        }
    } else if (f.flyTarget) {
        const Vec3 fly = Catch().flyPosition;
        // The destination was set from an earlier fly position. If the fly has since been lifted
        // or has drifted off, the fish turns home without taking it.
        if (fly.z > kFlyOutOfWater || Distance(f.position, fly) > kTargetArrivalRadius) {
            GiveUp(f);
            return;
        }
        TakeTarget(index);
        f.destination = f.home;
        f.destinationDistance = -1.0;
        // A fish that took the fly well under the surface leaves at the speed of a frightened one;
        // one that took it near the top goes home slowly.
        f.desiredSpeed = fly.z < -5.5 ? kSpookedSpeed : kHomeSpeed;
    } else if (f.foodTarget < FoodItemCount()) {
        if (Distance(f.position, FoodItemAt(f.foodTarget).position) < kTargetArrivalRadius) TakeTarget(index);
    }
}

// ---------------------------------------------------------------------------
// Looking for food two feet ahead.

void LookForFood(int index, Fish& f) {
    // A fish with a target must not pick another, or the first item would stay claimed with nobody
    // coming for it.
    if (f.spooked || f.foodTarget >= 0 || f.flyTarget || f.activity <= 0 || IsHooked(index)) return;
    // A fish that has risen half a foot or more above its home has to sink back before it looks
    // again; cruisers are free of this.
    if (!(f.position.z < f.home.z + 0.5 || f.cruiser)) return;
    double cx, cy;
    CurrentAt(f.position.x, f.position.y, cx, cy);
    const bool still = cx == 0.0 && cy == 0.0;
    // Food arrives on the current, so a holding fish has to face it within 15 degrees. In still
    // water any heading will do.
    if (!(AngleDifference(f.heading, IntoCurrentAt(f.position.x, f.position.y)) <= kLookWithin || f.cruiser ||
          still))
        return;
    // Column 0 is x = -50, while rows count y directly.
    const int column = static_cast<int>(f.position.x + kSightAhead * SinHeading(f.heading)) + 50;
    const int row = static_cast<int>(f.position.y - kSightAhead * NegCosHeading(f.heading));
    if (column < 0 || column >= kSightGridSize || row < 0 || row >= kSightGridSize) return;
    const int seen = SightCell(column, row);

    if (seen == kSightFly) {
        // JudgeFly rolls dice and may make the guide speak, so it is asked only when the fly is
        // really in the cell ahead.
        if (!JudgeFly(index)) return;
        f.destination = Catch().flyPosition;
        f.flyTarget = true;
        f.destinationDistance = -1.0;
        ChooseFlyApproach(index);
        return;
    }
    if (seen < 0 || seen >= FoodItemCount()) return;
    FoodItem& item = FoodItemAt(seen);
    if (item.claimed || !AcceptsNatural(index, seen)) return;
    f.foodTarget = seen;
    bool direct = f.cruiser || item.position.z < -5.1;
    // The chances are rolled in this order and the second is skipped if the first succeeds. Fish
    // near the surface drift up only when both fail.
    if (!direct) direct = CurrentTooWeakToDrift(f) || Rand() % 100 < 5;
    if (direct) {
        f.approach = 1;
        f.desiredSpeed = kApproachSpeed;
    } else {
        f.approach = 2;
        f.riseSpeed = RiseSpeed();
        // TrackTarget moves a drifting fish by itself; with a speed of its own it would be moved
        // twice.
        f.desiredSpeed = 0.0;
    }
    f.destination = item.position;
    f.destinationDistance = -1.0;
    // Set last, once the fish is committed, so that other fish pass the item over until GiveUp
    // frees it.
    item.claimed = true;
}

// ---------------------------------------------------------------------------
// The per-fish step.

void StepFish(int index) {
    Fish& f = FishAt(index);
    CatchState& c = Catch();
    // Kept for the screen check at the end, which undoes the whole step.
    const Vec3 start = f.position;
    const bool hooked = IsHooked(index);

    // Dry land.
    if (!hooked && depthAt(f.position.x, f.position.y) < 0.1) {
        if (depthAt(f.home.x, f.home.y) > 0.1)
            f.position = f.home;
        else
            Leave(f);
    }
    // Resting after a meal.
    if (f.resting && Rand() % 10 < 1) {
        f.resting = false;
        f.desiredSpeed = kHomeSpeed;
    }
    // The fly it was going for is gone.
    if (f.flyTarget && (c.flyPosition.z > kFlyOutOfWater || Panel().panelOpen || c.hookedFish >= 0)) {
        f.flyTarget = false;
        // The hint is only for a fly that was lifted out, not for one lost to an open panel, a
        // hooked fish or an empty fly slot.
        if (c.hookedFish < 0 && !Panel().panelOpen && GameTackle().flySlot >= 0)
            Say("PULLED_FLY_FROM_WATER", 50);
        f.destinationDistance = -1.0;
        f.destination = f.home;
        f.desiredSpeed = kHomeSpeed;
    }
    // Too close to the angler.
    if (std::sqrt(f.position.x * f.position.x + f.position.y * f.position.y) < kAnglerSpookRadius) {
        f.spooked = true;
        f.desiredSpeed = kSpookedSpeed;
    }

    DrawFish(index, f);

    const double radius = f.foodTarget >= 0 || f.flyTarget ? kTargetArrivalRadius : kArrivalRadius;
    // A drifting fish goes to Steer even when close by, because Arrive would set it on its
    // destination at once and skip the rise.
    const bool drifting = f.approach == 2 && (f.foodTarget >= 0 || f.flyTarget);
    if (Distance(f.position, f.destination) >= radius || drifting)
        Steer(index, f);
    else
        Arrive(index, f);

    // Rings of a fish just under the surface.
    if (f.position.z > -5.25 && (!f.spooked || IsHooked(index))) {
        // At height -5.15 and speed 0.15 this gives about 20 rings with a life of 10. A fish at
        // rest gives 0, and Splash then does nothing.
        const double rings = (f.position.z + 5.25) * 200 * f.desiredSpeed / 0.15;
        Splash(f.position.x, f.position.y, static_cast<int>(rings), static_cast<int>(0.5 * rings), 0, 0);
    }

    // Stranded on a shallow bar.
    if (f.position.z > kStrandedSurface && !IsHooked(index) && !f.jumping &&
        depthAt(f.position.x, f.position.y) < kStrandedDepth) {
        f.strandedFrames += 1.0;
        if (f.strandedFrames > kStrandedLimit) Leave(f);
    } else {
        f.strandedFrames = 0.0;
    }

    // The move.
    const Vec3 beforeMove = f.position;
    bool fought = false;
    if (IsHooked(index)) {
        // SpitCheck can end the hold, so the hook is asked about again before the fight step. A
        // fish that got off moves like any free one in the same call.
        if (!c.fishOn) SpitCheck(index);
        if (IsHooked(index)) {
            FightStep(index);
            fought = true;
        }
    }
    if (!fought) {
        // Heading 0 runs along +y and 90 along +x. The pitch shares the speed out between the
        // level and the height, so a steep climb covers less ground.
        const double level = std::cos(DegToRad(f.pitch));
        f.position.x += level * SinHeading(f.heading) * f.speed;
        f.position.y += level * -NegCosHeading(f.heading) * f.speed;
        if (f.pitch != 0) f.position.z += -std::sin(DegToRad(f.pitch)) * f.speed;
    }

    // Water and land.
    const double depth = depthAt(f.position.x, f.position.y);
    if (depth > 0.0) {
        if (f.position.z <= kWaterLevel) {
            f.jumping = false;
            // Keeps the fish from sinking through the bottom where the ground rises under it.
            f.position.z = std::max(f.position.z, kWaterLevel - depth);
        } else if (!f.jumping) {
            // A fish that breaks the surface without a jump is put back just below it and sent on
            // a new run.
            Splash(f.position.x, f.position.y, 20, 100, 0, 0);
            f.position.z = -5.1;
            ChooseRunDestination(index);
        } else {
            Splash(f.position.x, f.position.y, 20, 100, 0, 100);
            // jumpHeight is in hundredths of a foot: 150 lets the fish rise 1.5 feet above the
            // water before it is aimed down again.
            if (f.destination.z > kWaterLevel && f.position.z > GroupOf(f).jumpHeight / 100.0 + kWaterLevel)
                f.destination.z = -5.1;  // the jump turns down
            // Ends a jump that lasts too long; if the fish is still in the air on the next call,
            // the branch above puts it back in the water.
            if (++gBehaviour.jumpFrames > kJumpFrames) f.jumping = false;
        }
    } else {
        // The move is undone, so a fish never ends its step on land that it swam onto; a new
        // destination replaces the one that led there.
        f.position = beforeMove;
        f.speed = 0.0;
        ChooseRunDestination(index);
    }

    // Comes after the move has been settled, so the cell two feet ahead is measured from where the
    // fish really is.
    LookForFood(index, f);

    // Kept on the screen while a long line is out.
    int sx, sy;
    if (!Project(f.position, sx, sy) && c.lineOut > kScreenEdgeLineOut) f.position = start;
}

}  // namespace

// ---------------------------------------------------------------------------

int HeadingTo(const Vec3& from, const Vec3& to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    // A zero difference is nudged, so two equal points still give a defined heading, 45.
    if (dx == 0.0) dx = 0.0001;
    if (dy == 0.0) dy = 0.0001;
    return Normalised(static_cast<int>(RadToDeg(std::atan2(dx, dy))));
}

int ClimbTo(const Vec3& from, const Vec3& to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    // The nudge keeps the divisor above 0: a point a foot straight up gives 89 degrees.
    if (dx == 0.0) dx = 0.0001;
    if (dy == 0.0) dy = 0.0001;
    return static_cast<int>(RadToDeg(std::atan((to.z - from.z) / std::sqrt(dx * dx + dy * dy))));
}

int AngleDifference(int a, int b) {
    // The shorter way round, 0 to 180: 350 and 10 differ by 20.
    return std::min(Normalised(b - a), Normalised(a - b));
}

int TurnDirection(int from, int to) {
    const int turn = Normalised(to - from);
    if (turn == 0) return 0;
    // From 350 to 10 the turn is 20, so the heading grows. Exactly 180 turns the other way.
    return turn > 179 ? -1 : 1;
}

int IntoCurrentAt(double x, double y) {
    int column, row;
    // The current's direction is where the water goes; half a turn more faces the fish into it.
    return (currentDirectionAt(x, y, column, row) + 180) % 360;
}

int SplashSpookChance(double distance, int spookiness, int count, int skill) {
    if (distance >= kAnglerSpookRadius) return 0;
    // The chance is in ten-thousandths. At distance 4.5, spookiness 50 and count 20 it is 6 * 50 *
    // 20 / 10 = 600, or 6 percent; an experienced player gets 150 and a beginner 60. Counts above
    // 20 frighten no more than 20 does.
    int p = (10 - static_cast<int>(distance)) * spookiness * std::min(count, 20) / 10;
    if (skill <= 0)
        p /= 10;
    else if (skill == 1)
        p /= 4;
    return p;
}

bool AcceptsNatural(int fish, int item) {
    // Only rolls 0 to 20 go on, so 79 looks in 100 end here before depth or hatch matter.
    if (Rand() % 100 > 20) return false;
    if (fish < 0 || fish >= FishCount() || item < 0 || item >= FoodItemCount()) return false;
    const FishGroup& group = GroupOf(FishAt(fish));
    const FoodItem& food = FoodItemAt(item);
    const double z = food.position.z;
    int percent;
    if (z <= -7.0)
        percent = group.feedOnBottom;
    else if (z > kSurfaceBandLow && z <= kSurfaceBandHigh)
        percent = group.feedOnSurface;
    else if (z > kSurfaceBandHigh)
        percent = 100;
    else
        percent = group.feedSubsurface;
    percent = std::min(percent, 100);
    if (Rand() % 100 > percent) return false;

    const Hatch& hatch = CurrentVisit().site.life.hatch;
    int weight = 0;
    if (food.hatch >= 0 && food.hatch < kMaxFoodItems) {
        const FoodType& natural = hatch.foodItems[static_cast<size_t>(food.hatch)];
        if (group.hasOwnPreferences) {
            if (natural.type >= 0 && natural.type < kFoodTypeCount)
                weight = group.foodPreference[static_cast<size_t>(natural.type)];
        } else {
            weight = natural.feedingIntensity;
        }
    }
    // Activity 60 and weight 50 give 3000 in 10000. A food without a known hatch keeps weight 0
    // and is always refused.
    return Rand() % 10000 < group.activity * weight;
}

void ChooseCruiseWaypoint(int fish, int passes, int span) {
    if (fish < 0 || fish >= FishCount()) return;
    Fish& f = FishAt(fish);
    const FishGroup& group = GroupOf(f);
    const double cruising = group.cruisingSpeed / 100.0;
    // The first call after a waypoint only starts the pause and leaves the destination as it was.
    // Later calls roll for the end of it and go on to choose a new one.
    if (!f.cruisePaused && group.cruisingPause > 0) {
        f.cruisePaused = true;
        return;
    }
    if (f.cruisePaused) {
        // A cruisingPause of 4 ends the pause on one call in 101 on average.
        if (Rand() % (group.cruisingPause * 25 + 1) != 0) {
            f.desiredSpeed = 0.0;
            return;
        }
        f.cruisePaused = false;
        f.desiredSpeed = cruising;
    }
    // The span is a divisor below, so it must be at least 1.
    span = std::max(span, 1);
    const bool keepClose = CurrentVisit().outing.keepCruisingFishClose;
    // Each pass tries up to 11 spots and overwrites the last pass's find, so the last success
    // stands. If nothing fits, the old destination remains.
    for (int pass = 0; pass < passes; ++pass) {
        for (int attempt = 0; attempt < 11; ++attempt) {
            Vec3 c;
            c.x = f.position.x + (Rand() % span - 3);
            c.x += (Rand() % 100 - 50) / 100.0;
            if (!keepClose) {
                c.y = f.position.y + (Rand() % span - 1);
            } else if (f.position.y > 70.0) {
                c.y = f.position.y - Rand() % span;
            } else if (f.position.y <= 18.0) {
                c.y = f.position.y + Rand() % span - 1;
            } else {
                c.y = f.position.y + Rand() % (2 * span) - span;
            }
            c.y += (Rand() % 100 - 50) / 100.0;
            int sx, sy;
            // A spot off the screen counts as having no water and is tried again.
            const double d = Project(c.x, c.y, kWaterLevel, sx, sy) ? depthAt(c.x, c.y) : 0.0;
            if (d == 0.0) continue;
            if (d <= 0.1) {
                c.z = kWaterLevel;
            } else if (d < 1.0) {
                c.z = -5.1;
            } else {
                // The depth is at least 1 here, so the divisor cannot be 0. With 3.6 feet of water
                // the choice is 0 to 2 plus a fraction, at most 2.99 and so above the bottom.
                const int metres = Rand() % static_cast<int>(d);
                c.z = kWaterLevel - (metres + Rand() % 100 / 100.0);
            }
            f.destination = c;
            f.destinationDistance = -1.0;
            break;
        }
    }
    if (f.desiredSpeed == 0.0) f.desiredSpeed = cruising;
}

void ChooseRunDestination(int fish) {
    if (fish < 0 || fish >= FishCount()) return;
    // This restarts the shared random sequence, so the rolls after it, here and in later steps,
    // follow from this seed too.
    SeedRand(TickCount() * static_cast<uint32_t>(fish));
    Fish& f = FishAt(fish);
    const FishGroup& group = GroupOf(f);
    const bool hooked = IsHooked(fish);
    if (f.jumping) {
        f.jumping = false;
        f.desiredSpeed = kSpookedSpeed;
    }
    // A hooked fish of a shallow-fighting group heads for shallow water; every
    // other fish for the deepest water within reach.
    const bool seekShallow = hooked && group.fightingDepth <= 50;
    // The ten passes overwrite one another like those of the cruise waypoint, and each one also
    // applies the fighting speed once.
    for (int pass = 0; pass < 10; ++pass) {
        double best = seekShallow ? 999.0 : 0.0;
        bool won = false;
        Vec3 winner;
        for (int n = 0; n < 11; ++n) {
            Vec3 c;
            c.x = f.position.x + 0.5 + (Rand() % 7 - 3);
            c.x += (Rand() % 101 - 50) / 100.0;
            c.y = f.position.y + (Rand() % 9 - 3);
            c.y += (Rand() % 100 - 50) / 100.0;
            int sx, sy;
            if (!Project(c.x, c.y, kWaterLevel, sx, sy)) continue;
            const double d = depthAt(c.x, c.y);
            // Shallow seekers still need a foot of water, or they would run themselves aground.
            const bool wins = seekShallow ? d < best && d >= 1.0 : d > best;
            if (!wins) continue;
            best = d;
            if (d >= 1.0) {
                // Raised to at least 1 because it becomes a divisor. With 6 feet of water and a
                // fightingDepth of 50 it is 3, so the fish stays in the upper 3 feet.
                const double t = std::max(1.0, d * group.fightingDepth / 100.0);
                const int feet = Rand() % static_cast<int>(t);
                c.z = kWaterLevel - (feet + Rand() % 100 / 100.0);
            } else {
                c.z = d <= 0.1 ? kWaterLevel : -5.1;
            }
            winner = c;
            won = true;
        }
        if (won && best > 0.4) {
            f.destination = winner;
            f.destinationDistance = -1.0;
        }
        // Ten passes compound: a fightingSpeed of 110 multiplies the speed by about 2.6, while 90
        // cuts it to about a third.
        if (hooked) f.desiredSpeed = std::min(kFastestRun, f.desiredSpeed * group.fightingSpeed / 100.0);
    }
    // jumpingRate is a chance in a thousand. A jump replaces the run just chosen with a point
    // straight overhead, and its frame count starts again from 0.
    if (hooked && Rand() % 1000 < group.jumpingRate) {
        f.jumping = true;
        f.destination = {f.position.x, f.position.y, 5.0};
        gBehaviour.jumpFrames = 0;
        f.desiredSpeed = 0.3;
    }
}

void Splash(double x, double y, int count, int life, int spook, int volume) {
    // A ring without life would not be seen, so nothing else happens either, neither fright nor
    // sound.
    if (life <= 0) return;
    life = std::min(life, 100);
    SeedRandFromClock();
    int sx, sy;
    // A splash off the screen stops here as well, so it frightens no fish.
    if (!Project(x, y, kWaterLevel, sx, sy)) return;

    if (spook) {
        const Vec3 at{x, y, kWaterLevel};
        const int skill = GameSettings().skill;
        for (int i = 0; i < FishCount(); ++i) {
            Fish& f = FishAt(i);
            const double distance = Distance(f.position, at);
            if (distance >= kAnglerSpookRadius) continue;
            const int p = SplashSpookChance(distance, GroupOf(f).spookiness, count, skill);
            if (Rand() % 10000 >= p) continue;
            f.spooked = true;
            f.desiredSpeed = kSpookedSpeed;
            // With no fresh cast to blame, the guide puts the fright down to the line.
            if (GuideCastWatch().freshCastTimer >= 2.0)
                Say("LINE_SPOOK", 100);
            else
                SayOneOf("SPLASH_SPOOK_", 2, 100);
        }
    }

    StartRings(x, y, count, life);

    // Only the fish's own splashes are heard; those that frighten fish make no sound here.
    if (!spook && volume != 0) {
        PlayCategory(kFeedSoundFiles[Rand() % kFeedSounds], kFeedSoundCategory, 0);
        // At 20 feet this is 30 to 49 and at 60 feet 10 to 29. The caller's volume is the least
        // that is set.
        const int distant = (Rand() % 40 - static_cast<int>(y) + 80) / 2;
        CategoryVolume(std::max(volume, distant), kFeedSoundCategory);
    }
}

void ChooseFlyApproach(int fish) {
    if (fish < 0 || fish >= FishCount()) return;
    Fish& f = FishAt(fish);
    bool direct = Catch().flyPosition.z < -5.1 || Rand() % 100 < 5;
    if (!direct) {
        // Any one reason is enough to go straight for the fly. The current roll comes first, so it
        // is made whether or not the others hold.
        direct = CurrentTooWeakToDrift(f) || FlyChasedStraight(GameTackle().tiedFly.type) || f.cruiser ||
                 Hidden().instantTake;
    }
    if (direct) {
        f.approach = 1;
        f.desiredSpeed = kApproachSpeed;
    } else {
        f.approach = 2;
        f.riseSpeed = RiseSpeed();
    }
}

void SendFishHomeFromItem(int item) {
    for (int i = 0; i < FishCount(); ++i) {
        Fish& f = FishAt(i);
        // Unlike GiveUp, this leaves the item's claimed mark alone.
        if (f.foodTarget != item) continue;
        f.desiredSpeed = kHomeSpeed;
        f.destination = f.home;
        f.destinationDistance = -1.0;
        f.foodTarget = -1;
    }
}

void UpdateFish() {
    // The present hooks are copied and one field changed, so hooks set by others survive.
    // Comparing first avoids setting them again on each call.
    if (CurrentFoodHooks().sendFishHome != SendFishHomeFromItem) {
        FoodHooks hooks = CurrentFoodHooks();
        hooks.sendFishHome = SendFishHomeFromItem;
        SetFoodHooks(hooks);
    }
    Visit& visit = CurrentVisit();
    if (!visit.fishCreated) {
        StockingOptions options;
        options.largerFish = Hidden().largerFish && !visit.outing.noCheating;
        options.chooseCruiseWaypoint = ChooseCruiseWaypoint;
        // fishCreated stays false on failure, so no fish is stepped until stocking has worked.
        if (!StockSite(visit.site.life, options)) return;  // no water yet: try next frame
        visit.fishCreated = true;
    }
    for (int i = 0; i < FishCount(); ++i) StepFish(i);
    if (Catch().snagged) UpdateTension();
}

// Handed out by reference, so a caller can change the count that drives the tumbling picture and
// the end of the jump.
int& JumpFrameCounter() {
    return gBehaviour.jumpFrames;
}

// The looked-up chase types are kept, since they do not belong to one visit.
void ResetFishBehaviour() {
    ResetFish();
    gBehaviour.jumpFrames = 0;
}
