#include "fish/guide.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "content/advice_names.h"
#include "content/equipment.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/cast_rhythm.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/subtitles.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"
#include "sim/water.h"
#include "sim/world.h"

namespace {

consteval int Id(std::string_view name) {
    for (int i = 0; i < kAdviceCount; ++i)
        if (kAdviceNames[static_cast<size_t>(i)] == name) return i;
    throw "no such advice";  // a misspelt name does not compile
}

// The ids the advice engine speaks or asks about.
constexpr int kCastOnLand = Id("CAST_ON_LAND");
constexpr int kTooMuchFalseCasting = Id("TOO_MUCH_FALSE_CASTING");
constexpr int kGroundingBehindYou = Id("GROUNDING_BEHIND_YOU");
constexpr int kSmallDryHardLanding = Id("SMALL_DRY_HARD_LANDING");
constexpr int kDryFlyTooNearLeader1 = Id("DRY_FLY_TOO_NEAR_LEADER_1");
constexpr int kGoodTurnover = Id("GOOD_TURNOVER");
constexpr int kCastUpstream = Id("CAST_UPSTREAM");
constexpr int kCastUpstreamTrout = Id("CAST_UPSTREAM_TROUT");
constexpr int kEarlyForwardStroke1 = Id("EARLY_FORWARD_STROKE_1");
constexpr int kBetter1 = Id("BETTER_1");
constexpr int kCastFarther = Id("CAST_FARTHER");
constexpr int kHardLanding1 = Id("HARD_LANDING_1");
constexpr int kMend1 = Id("MEND_1");
constexpr int kTryReach = Id("TRY_REACH");
constexpr int kGoodReach = Id("GOOD_REACH");
constexpr int kTryS = Id("TRY_S");
constexpr int kGoodS = Id("GOOD_S");
constexpr int kTryPuddle = Id("TRY_PUDDLE");
constexpr int kWhipping = Id("WHIPPING");
constexpr int kStreamerSpot = Id("STREAMER_SPOT");
constexpr int kGrasshoppersGood = Id("GRASSHOPPERS_GOOD");
constexpr int kHeavyHatch = Id("HEAVY_HATCH");
constexpr int kMultiHatches = Id("MULTI_HATCHES");
constexpr int kFlyWontFit1 = Id("FLY_WONT_FIT_1");
constexpr int kFlyWontFit2 = Id("FLY_WONT_FIT_2");
constexpr int kLineOutMouse = Id("LINE_OUT_MOUSE");
constexpr int kLineOutStick = Id("LINE_OUT_STICK");
constexpr int kCastingBasics1 = Id("CASTING_BASICS_1");
constexpr int kCastingBasics2 = Id("CASTING_BASICS_2");
constexpr int kBasicsMouse = Id("BASICS_MOUSE");
constexpr int kBasicsStick = Id("BASICS_STICK");
constexpr int kBasics2 = Id("BASICS_2");
constexpr int kSelectEquip = Id("SELECT_EQUIP");
constexpr int kNoSurfaceAction = Id("NO_SURFACE_ACTION");
constexpr int kFishingBasics1 = Id("FISHING_BASICS_1");
constexpr int kFishingBasics2 = Id("FISHING_BASICS_2");
constexpr int kFishingBasics3 = Id("FISHING_BASICS_3");

constexpr int kVoiceCategory = 4;
constexpr int kVoicePan = 7000;
constexpr double kFrameSeconds = 0.04;
constexpr double kQuietBeforeSpeaking = 1.0;

// The id of every name in name order, for the lookup by name.
struct NameIndex {
    std::array<short, kAdviceCount> ids{};
    NameIndex() {
        for (int i = 0; i < kAdviceCount; ++i) ids[static_cast<size_t>(i)] = static_cast<short>(i);
        std::sort(ids.begin(), ids.end(), [](short a, short b) {
            return kAdviceNames[static_cast<size_t>(a)] < kAdviceNames[static_cast<size_t>(b)];
        });
    }
};
const NameIndex& Index() {
    static const NameIndex index;
    return index;
}

// What the engine keeps beside the cast watch.
struct VisitWatch {
    double sinceLastCast = 0.0;  // seconds the fly has been down since it last flew
    double lastSinceRise = 0.0;  // the rise timer as the last frame left it
    int riseFish = -1;           // the fish that made the last rise, -1 not known
};

struct GuideModule {
    std::array<bool, kAdviceCount> said{};
    double silence = 0.0;
    bool lineOutLessonDone = false;  // the player has let line out; the lesson is not needed
    VisitWatch visit;
};
GuideModule gGuide;

bool Said(int id) {
    return gGuide.said[static_cast<size_t>(id)];
}

// The engine's own comments go through the Say handler like every other
// one, so they can be heard (or recorded) in one place. What the handler
// played counts as said here too, so the lessons move on in order.
bool Comment(int id, int chance) {
    if (Said(id)) return false;
    if (!Say(kAdviceNames[static_cast<size_t>(id)].data(), chance)) return false;
    gGuide.said[static_cast<size_t>(id)] = true;
    return true;
}

// One member of the family of count comments starting at first.
bool CommentOneOf(int first, int count, int chance) {
    return Comment(first + Rand() % count, chance);
}

bool FishHooked() {
    const int i = Catch().hookedFish;
    return i >= 0 && i < FishCount();
}

bool FlyTied() {
    return GameTackle().flySlot >= 0;
}

bool FloatingFly() {
    return FlyTied() && GameTackle().flySinkRate <= 0.0;
}

// Hook numbers run the other way: size 14 and above are the small hooks.
bool SmallHook() {
    return GameTackle().hookSize >= 14;
}

double GameClock() {
    const double* clock = CurrentFishingHost().gameClock;
    return clock ? *clock : 0.0;
}

double LeaderFeet() {
    return GameTackle().leaderLength / 12.0;
}

const FishGroup* GroupOfFish(int fish) {
    if (fish < 0 || fish >= FishCount()) return nullptr;
    const SiteLife& life = CurrentVisit().site.life;
    const int g = FishAt(fish).group;
    if (g < 0 || g >= life.groupCount) return nullptr;
    return &life.groups[static_cast<size_t>(g)];
}

bool ContainsTrout(std::string_view name) {
    constexpr std::string_view kTrout = "trout";
    if (name.size() < kTrout.size()) return false;
    for (size_t i = 0; i + kTrout.size() <= name.size(); ++i) {
        size_t k = 0;
        while (k < kTrout.size() && (name[i + k] | 0x20) == kTrout[k]) ++k;
        if (k == kTrout.size()) return true;
    }
    return false;
}

int FoodType(const char* key) {
    return foodTypeFromKey(key);
}

// 1. A rise resets the rise timer; the fish nearest the rise spot is the one
// that made it, since it has not moved on since.
void RiseTimer() {
    CatchState& c = Catch();
    VisitWatch& v = gGuide.visit;
    if (c.sinceRise < v.lastSinceRise && c.sinceRise < 1.0) {
        v.riseFish = -1;
        double nearest = 0.0;
        for (int i = 0; i < FishCount(); ++i) {
            const Vec3 d = FishAt(i).position - c.riseSpot;
            const double dist = HorizontalLength(d);
            if (v.riseFish < 0 || dist < nearest) {
                v.riseFish = i;
                nearest = dist;
            }
        }
    }
    c.sinceRise += kFrameSeconds;
    v.lastSinceRise = c.sinceRise;
    if (c.sinceRise > 240.0 && !FishHooked()) Comment(kNoSurfaceAction, 100);
}

// 3. The lessons of a first visit, each once.
void BasicsSequence() {
    const CatchState& c = Catch();
    const Visit& visit = CurrentVisit();
    const TacklePanel& panel = Panel();
    const bool stick = GameSettings().joystick != 0;
    const double clock = GameClock();

    if (c.lineOut > 8.0) gGuide.lineOutLessonDone = true;
    if (c.lineOut > 15.0 && (Said(kLineOutMouse) || Said(kLineOutStick))) Comment(kCastingBasics1, 100);
    if (c.lineOut > 14.0 && c.flyPosition.y > 14.0 && Said(kCastingBasics1)) Comment(kCastingBasics2, 100);
    if (visit.firstVisit) {
        Comment(stick ? kBasicsStick : kBasicsMouse, 100);
        if (clock > 60.0 && c.lineOut > 25.0 && !panel.panelOpen && !panel.lookedAtTackle)
            Comment(Said(kFishingBasics2) ? kFishingBasics3 : kSelectEquip, 100);
    }
    const bool basicsSaid = Said(kBasicsMouse) || Said(kBasicsStick);
    if (!panel.panelOpen && basicsSaid) Comment(kBasics2, 100);
    if (clock > 15.0 && !gGuide.lineOutLessonDone && !panel.panelOpen && (basicsSaid || Said(kBasics2)))
        Comment(stick ? kLineOutStick : kLineOutMouse, 100);
    if (visit.firstVisit && Said(kCastingBasics1)) Comment(kFishingBasics1, 100);
}

// 6. Now and then a word about the site.
void RareRolls() {
    if (FishHooked()) return;
    const Visit& visit = CurrentVisit();
    const SiteLife& life = visit.site.life;
    if (Rand() % 6000 < 10 && Rand() % 250 < 10) {
        static const int hopper = FoodType("HOPPER");
        bool hoppers = false;
        for (int g = 0; g < life.groupCount && hopper < kFoodTypeCount; ++g)
            hoppers = hoppers ||
                      life.groups[static_cast<size_t>(g)].foodPreference[static_cast<size_t>(hopper)] > 50;
        if (hoppers) Comment(kGrasshoppersGood, 35);
        if (FoodItemCount() > 80) Comment(kHeavyHatch, 65);
        if (life.hatch.foodItemCount > 1) Comment(kMultiHatches, 100);
    }
    if (Rand() % 6000 < 10 && Rand() % 250 < 10 && visit.flowAway) Comment(kStreamerSpot, 100);
}

// 7. A dry fly skating on the surface: how to give it a drag-free drift.
void DragComments() {
    const CatchState& c = Catch();
    static const int mayfly = FoodType("MAYFLY");
    static const int midge = FoodType("MIDGE");
    const int type = GameTackle().tiedFly.type;
    if (!FloatingFly() || (type != mayfly && type != midge)) return;
    if (c.flyPosition.y <= 15.0 || CurrentLineStatus() != kLineLifted) return;
    if (FishHooked() || Fight().reeling || c.snagged) return;
    CommentOneOf(kMend1, 5, 1);
    if (!Said(kTryS) || Said(kGoodS)) Comment(kTryReach, 1);
    if (!Said(kTryReach) || Said(kGoodReach)) Comment(kTryS, 1);
    const bool reachPending = Said(kTryReach) && !Said(kGoodReach);
    const bool sPending = Said(kTryS) && !Said(kGoodS);
    if (!reachPending && !sPending) Comment(kTryPuddle, 1);
}

void RestartSCast(CastWatch& w) {
    w.reachStarted = false;
    w.sDirection = 0;
    w.sReversals = 0;
}

// 8. The sideways sweep of a reach or S cast, and the timing of the strokes.
void CastShape() {
    CastWatch& w = GuideCastWatch();
    const CatchState& c = Catch();
    const Visit& visit = CurrentVisit();
    const double side = RodSideways();
    const double raise = RodElevation();

    if (w.airTime > 0.2 && !FishHooked()) {
        if (c.flyPosition.y < 15.0 || raise >= 20.0 || w.prevRaiseAngle >= 20.0) {
            RestartSCast(w);
        } else {
            if (Said(kTryReach)) {
                if (visit.flowLeft) {
                    if (side < 25.0) w.reachStarted = true;
                    if (w.reachStarted && side > 30.0) Comment(kGoodReach, 100);
                } else if (visit.flowRight) {
                    if (side > -25.0) w.reachStarted = true;
                    if (w.reachStarted && side < -30.0) Comment(kGoodReach, 100);
                }
            }
            const int direction = side > w.prevSideAngle ? 1 : side < w.prevSideAngle ? -1 : 0;
            if (direction != 0) {
                if (w.sDirection != 0 && direction != w.sDirection) w.sReversals += 1;
                w.sDirection = direction;
            }
            if (Said(kTryS) && w.sReversals > 3) Comment(kGoodS, 100);
        }

        if (raise < w.prevRaiseAngle) {
            if (w.backStrokeTime > 0.0 && raise > 90.0) {
                // A forward stroke begins: has the line behind straightened?
                const bool correct = LineStraightened(CurrentRod(), c.flyPosition, c.lineOut);
                if (correct) {
                    w.earlyStrokes = 0;
                    w.correctStrokes += 1;
                    if (w.betterDue && w.correctStrokes >= 3 && CommentOneOf(kBetter1, 3, 100))
                        w.betterDue = false;
                } else {
                    w.correctStrokes = 0;
                    w.earlyStrokes += 1;
                    if (w.earlyStrokes >= 3) {
                        Comment(kWhipping, 20);
                        if (CommentOneOf(kEarlyForwardStroke1, 3, 100)) {
                            w.earlyStrokes = 0;
                            w.correctStrokes = 0;
                            w.betterDue = true;
                        }
                    }
                }
            }
            w.backStrokeTime = 0.0;
            w.forwardStrokeTime += kFrameSeconds;
        } else if (raise > w.prevRaiseAngle) {
            w.forwardStrokeTime = 0.0;
            w.backStrokeTime += kFrameSeconds;
        }
    }
    w.prevSideAngle = side;
    w.prevRaiseAngle = raise;
}

// The rise the cast was aimed at, if it was recent.
void RiseChecks(CastWatch& w) {
    const CatchState& c = Catch();
    if (c.sinceRise >= 15.0) return;
    const Vec3 fly = c.flyPosition;
    if (HorizontalLength(fly - c.riseSpot) < 1.5) {
        Comment(kCastUpstream, 100);
        w.castCounted = false;
        // On still water a trout is worth a word of its own once the first
        // comment has been heard.
        double vx = 0.0, vy = 0.0;
        currentAt(fly.x, fly.y, vx, vy);
        const FishGroup* group = GroupOfFish(gGuide.visit.riseFish);
        if (Said(kCastUpstream) && vx == 0.0 && vy == 0.0 && group && ContainsTrout(group->name))
            Comment(kCastUpstreamTrout, 100);
    }
    const double shortBy = c.riseSpot.y - fly.y;
    if (shortBy >= 2.0 && shortBy <= 5.0) {
        Comment(kCastFarther, 100);
        w.castCounted = false;
    }
}

// 9. The cast comes down: does it count, and how did it land?
void CastLanding() {
    CastWatch& w = GuideCastWatch();
    const CatchState& c = Catch();
    const Vec3 fly = c.flyPosition;
    int sx = 0, sy = 0;
    if (w.airTime <= 0.2 || fly.z > -4.95 || fly.y < 20.0 || c.lineOut <= 10.0 || FishHooked() ||
        !Project(fly, sx, sy))
        return;

    w.castCounted = true;
    if (Said(kFishingBasics1)) Comment(kFishingBasics2, 100);
    RiseChecks(w);
    const double span = LeaderSpan(CurrentFlyLine(), LeaderFeet());
    if (FloatingFly() && span < 3.5) {
        CommentOneOf(kDryFlyTooNearLeader1, 3, 100);
        w.castCounted = false;
        w.goodCastRun = 0;
    }
    if (isWater(fly.x, fly.y)) {
        if (FloatingFly() && span >= 0.7 * LeaderFeet() && span <= 0.99 * LeaderFeet())
            Comment(kGoodTurnover, 20);
        w.freshCastTimer = 0.0;
        w.softLanding = FloatingFly() && w.prevFlyHeight < -4.5 && SmallHook();
    } else {
        Comment(kCastOnLand, 100);
        w.castCounted = false;
        w.goodCastRun = 0;
    }
}

// 10.
void FreshCastTimer() {
    CastWatch& w = GuideCastWatch();
    w.freshCastTimer += kFrameSeconds;
    if (w.freshCastTimer > 2.0 && !w.fishSawCast && !FishHooked()) w.goodCastRun = 0;
}

void SpookAnActiveFish() {
    int active = 0;
    for (int i = 0; i < FishCount(); ++i) active += FishAt(i).activity > 0 && !FishAt(i).spooked;
    if (active == 0) return;
    int pick = Rand() % active;
    for (int i = 0; i < FishCount(); ++i) {
        Fish& f = FishAt(i);
        if (f.activity <= 0 || f.spooked) continue;
        if (pick-- == 0) {
            f.spooked = true;
            f.desiredSpeed = 0.15;
            return;
        }
    }
}

// 11. The fly in the air dries; too long in the air scares the fish.
void AirTime() {
    CastWatch& w = GuideCastWatch();
    CatchState& c = Catch();
    if (c.flyPosition.z <= -4.9 || c.lineOut <= 20.0 || FishHooked()) {
        w.airTime = 0.0;
        gGuide.visit.sinceLastCast += kFrameSeconds;
        return;
    }
    c.flySoak = std::max(0.0f, c.flySoak - 2.0f);
    if (c.flySoak < kSoakedLevel) c.flySinkSpeed = static_cast<float>(FlySinkSpeed(GameTackle()));
    w.castCounted = false;
    w.softLanding = false;
    w.fishSawCast = false;
    w.castInRun = false;
    gGuide.visit.sinceLastCast = 0.0;
    w.airTime += kFrameSeconds;
    if (w.airTime > 4.0) {
        Comment(kTooMuchFalseCasting, 100);
        if (GameSettings().skill > 0 && Rand() % 100 == 0) SpookAnActiveFish();
    }
}

// 12.
void Landings() {
    CastWatch& w = GuideCastWatch();
    const CatchState& c = Catch();
    const Vec3 fly = c.flyPosition;
    if (fly.z <= -4.99 && fly.y < -10.0 && c.lineOut > 10.0) Comment(kGroundingBehindYou, 50);
    if (w.prevFlyHeight > -4.0 && fly.z <= kSurfaceBandHigh && fly.y > 20.0 && c.lineOut > 10.0 &&
        !FishHooked()) {
        if (FloatingFly() && SmallHook()) Comment(kSmallDryHardLanding, 20);
        CommentOneOf(kHardLanding1, 3, 20);
    }
    w.prevFlyHeight = fly.z;
}

}  // namespace

const char* AdviceName(int id) {
    if (id < 0 || id >= kAdviceCount) return nullptr;
    return kAdviceNames[static_cast<size_t>(id)].data();
}

int AdviceIdOf(const char* name) {
    if (!name) return -1;
    const std::string_view wanted(name);
    const auto& ids = Index().ids;
    const auto it = std::lower_bound(ids.begin(), ids.end(), wanted, [](short id, std::string_view n) {
        return kAdviceNames[static_cast<size_t>(id)] < n;
    });
    if (it == ids.end() || kAdviceNames[static_cast<size_t>(*it)] != wanted) return -1;
    return *it;
}

bool SayId(int id, int chance, bool force) {
    if (id < 0 || id >= kAdviceCount) return false;
    if (Said(id) && !force) return false;
    if (!GameSettings().advice && id != kFlyWontFit1 && id != kFlyWontFit2) return false;
    // The guide is still talking while its voice plays or its last words are on screen.
    if (CategoryPlaying(kVoiceCategory) || GuideSubtitleShowing() || gGuide.silence < kQuietBeforeSpeaking)
        return false;
    if (Rand() % 100 > chance) return false;  // not marked: it may come another time
    char file[64];
    std::snprintf(file, sizeof file, "advice\\%s.wav", kAdviceNames[static_cast<size_t>(id)].data());
    PlayCategory(file, kVoiceCategory, kVoicePan);
    const bool heard = CategoryPlaying(kVoiceCategory) != 0;
    // The words are shown too, sound or not; a comment neither heard (no
    // sound, no recording) nor shown (subtitles off, no text) was not said.
    const bool shown = ShowGuideSubtitle(id);
    if (!heard && !shown) return false;
    gGuide.said[static_cast<size_t>(id)] = true;
    gGuide.silence = 0.0;
    return true;
}

bool GuideSay(const char* adviceName, int chance, bool force) {
    const int id = AdviceIdOf(adviceName);
    return id >= 0 && SayId(id, chance, force);
}

void ConnectGuide() {
    SetSayHandler(GuideSay);
    LoadSubtitles();
}

bool AdviceSaid(int id) {
    return id >= 0 && id < kAdviceCount && Said(id);
}

double GuideSilence() {
    return gGuide.silence;
}

void UpdateAdvice() {
    RiseTimer();
    if (CategoryPlaying(kVoiceCategory) || GuideSubtitleShowing())
        gGuide.silence = 0.0;
    else
        gGuide.silence += kFrameSeconds;
    BasicsSequence();
    // Once the player has reeled in, the reel lesson of the hook set is not needed.
    if (Controls().reelSeen) Fight().reelAdviceGiven = true;
    // The rod-angle lesson of the fight runs in the fight step and the
    // running-fish one in the break check.
    RareRolls();
    DragComments();
    CastShape();
    CastLanding();
    FreshCastTimer();
    AirTime();
    Landings();
}

void ResetAdviceForVisit() {
    ResetCastWatch();
    ResetSubtitlesForVisit();
    gGuide.visit = VisitWatch{};
    gGuide.visit.lastSinceRise = Catch().sinceRise;
}

void ResetGuide() {
    gGuide = GuideModule{};
    ResetCastWatch();
    ResetSubtitles();
}
