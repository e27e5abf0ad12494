/*
 * Scores the tied fly for a fish and rolls whether the fish takes it. JudgeFly turns away the
 * cases where no fish should react, lets the guide remark on the cast, then rolls the score from
 * FlyScore against the group's activity and its interest in the fly's depth. FlyScore gets its
 * match from the group's own preferences or from HatchMatch, then bends it by selectivity, tippet,
 * soaking and leader. The tackle, visit, catch and cast watch are shared state, and random rolls
 * come in on the way, so two equal calls can differ.
 */
#include "fish/appraisal.h"

#include <cstdlib>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/guide_state.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/random.h"
#include "sim/rod_line.h"
#include "sim/water.h"

namespace {

// FlyScore uses these values as an index into kAttention, so a skill from outside has to pass
// ClampSkill first.
enum : int { kBeginner = 0, kExperienced = 1, kExpert = 2 };

// A fresh cast is one that came down properly less than this long ago.
constexpr double kFreshCastSeconds = 2.0;
// Set once a fish has seen the fresh cast, so only the first one comments on it.
constexpr double kCastSeen = 99.0;
// On a player's first visit the fish leave the fly alone for this long.
constexpr double kFirstVisitQuietSeconds = 90.0;
// Above this soak value a floating fly's score is cut to a third, and for an expert to a sixth.
constexpr float kSoaked = 5000.0f;

int MidgeType() {
    static const int midge = foodTypeFromKey("MIDGE");
    return midge;
}

bool ValidFoodType(int type) {
    return type >= 0 && type < kFoodTypeCount;
}

bool ValidGroup(int group) {
    return group >= 0 && group < kMaxFishGroups;
}

int ClampSkill(int skill) {
    return skill < kBeginner ? kBeginner : (skill > kExpert ? kExpert : skill);
}

bool FlyTiedOn() {
    const Tackle& tackle = GameTackle();
    return tackle.flySlot >= 0 && !tackle.tiedFly.folder.empty();
}

bool FlyFloats() {
    return GameTackle().flySinkRate == 0.0;
}

// A group's liking for a food type; the strongest of any group for group -1.
int Preference(int group, int type) {
    // The type indexes the arrays below, so an unknown one counts as no liking at all. The group
    // has no upper check here: callers pass a valid index or -1.
    if (!ValidFoodType(type)) return 0;
    const SiteLife& life = CurrentVisit().site.life;
    if (group < 0) return life.hatch.strongestInterest[type];
    return life.groups[group].foodPreference[type];
}

// How a fly's hook size compares with the natural's: one or two sizes
// smaller than the natural is best.
int SizeFactor(int d) {
    switch (d) {
        case -5:
        case -4:
            return 50;
        case -3:
        case -2:
            return 80;
        case -1:
        case 0:
            return 100;
        case 1:
        case 2:
            return 110;
        case 3:
            return 80;
        case 4:
        case 5:
            return 50;
        default:
            return 20;
    }
}

// Scales the size score v by the colour distance e: a v of 80 becomes 88 at distance 0, 72 at 5
// and 8 at 20.
int ColourFactored(int v, int e) {
    if (e == 0) return v * 110 / 100;
    if (e <= 3) return v;
    if (e <= 7) return v * 90 / 100;
    if (e <= 11) return v * 75 / 100;
    if (e <= 15) return v * 40 / 100;
    return v * 10 / 100;
}

// Percent of the leader length that lies straight; a leader heaped on itself
// still counts as 1 so the presentation never divides by zero.
double LeaderRatio() {
    const double leaderFeet = GameTackle().leaderLength / 12.0;
    if (leaderFeet <= 0.0) return 100.0;
    const double ratio = 100.0 * LeaderSpan(CurrentFlyLine(), leaderFeet) / leaderFeet;
    return ratio < 1.0 ? 1.0 : ratio;
}

// Turns the tackle score r into the final one. With r 56 and a leader ratio of 50, a beginner gets
// 56 * 5 + 50 = 330, an experienced player 132 * 100 / 75 = 176 and an expert 56 * 100 / 50 = 112.
// The leader counts only for the two upper skills, where a slack one raises the score.
int Presentation(int r, int skill) {
    const double ratio = LeaderRatio();
    switch (skill) {
        case kBeginner:
            return r * 5 + 50;
        case kExperienced: {
            const int r2 = r * 2 + 20;
            const double k = (ratio + 100.0) * 0.5;
            return k < 100.0 ? r2 * 100 / static_cast<int>(k) : r2;
        }
        default:
            return r * 100 / static_cast<int>(ratio);
    }
}

// The guide's word on the casting when a fish notices the fly.
void CastComments() {
    CastWatch& watch = GuideCastWatch();
    if (watch.freshCastTimer < kFreshCastSeconds) {
        // Moving the timer past the limit sends the next fish to the other branch, so one cast
        // gets one verdict however many fish see it.
        watch.freshCastTimer = kCastSeen;
        watch.fishSawCast = true;
        if (watch.castCounted) {
            // A long cast's or a soft landing's comment that is not heard
            // leaves the way to the plainer ones.
            bool said = Catch().flyPosition.y > 50.0 && Say("GREAT_CAST", 30);
            if (!said && watch.softLanding) said = SayOneOf("SOFT_CAST_", 2, 70);
            if (!said) SayOneOf("GOOD_CAST_", 3, 70);
            if (!watch.castInRun) {
                watch.castInRun = true;
                // castInRun keeps a cast from being counted twice. The praise comes when the run
                // reaches exactly three, not at four or more.
                if (++watch.goodCastRun == 3) Say("GOOD_CASTING", 100);
            }
        }
    } else if (Catch().hookedFish < 0 && watch.castCounted) {
        SayOneOf("FLY_NEAR_FISH_", 3, 50);
    }
}

// How keen the group is on food at the fly's depth, 0..100.
int DepthInterest(const FishGroup& group) {
    const double z = Catch().flyPosition.z;
    // A fly above the surface band matches none of the cases and keeps the full 100.
    int percent = 100;
    if (z < -7.0 || CurrentLineStatus() == kLineOnBed) {
        percent = group.feedOnBottom;
    } else if (z > -5.05 && z < -4.95) {
        percent = group.feedOnSurface;
    } else if (z <= -5.05) {
        percent = group.feedSubsurface;
    }
    return percent > 100 ? 100 : percent;
}

}  // namespace

const char* FlyChoiceAdvice(int grade, bool take) {
    static const char* const accepted[] = {"POOR_FLY_CHOICE_ACCEPTED", "FAIR_FLY_CHOICE_ACCEPTED",
                                           "GOOD_FLY_CHOICE_ACCEPTED", "VERY_GOOD_FLY_CHIOCE_ACCEPTED",
                                           "GREAT_FLY_CHOICE_ACCEPTED"};
    static const char* const rejected[] = {"POOR_FLY_CHOICE_REJECTED", "FAIR_FLY_CHOICE_REJECTED",
                                           "GOOD_FLY_CHOICE_REJECTED", "VERY_GOOD_FLY_CHIOCE_REJECTED",
                                           "GREAT_FLY_CHOICE_REJECTED"};
    if (grade < 0 || grade > 4) return nullptr;
    return take ? accepted[grade] : rejected[grade];
}

const char* FlyMatchAdvice(int grade) {
    static const char* const names[] = {"FLY_MATCH_0", "FLY_MATCH_1", "FLY_MATCH_2", "FLY_MATCH_3",
                                        "FLY_MATCH_4", "FLY_MATCH_5", "FLY_MATCH_6", "FLY_MATCH_7",
                                        "FLY_MATCH_8", "FLY_MATCH_9"};
    if (grade < 0) grade = 0;
    if (grade > 9) grade = 9;
    return names[grade];
}

bool JudgeFly(int fish) {
    if (!FlyTiedOn()) return false;
    // This shortcut comes before the fish index is checked and skips the rolls and comments below.
    if (Hidden().instantTake) return true;
    const Visit& visit = CurrentVisit();
    if (visit.firstVisit) {
        // Without a clock the time counts as 0, so on a first visit the fish go on refusing.
        const double* clock = CurrentFishingHost().gameClock;
        if ((clock ? *clock : 0.0) <= kFirstVisitQuietSeconds) return false;
    }
    if (Panel().panelOpen) return false;
    if (fish < 0 || fish >= FishCount()) return false;
    const int g = FishAt(fish).group;
    if (!ValidGroup(g)) return false;

    CastComments();

    const int s = FlyScore(g, GameSettings().skill);
    if (s < 0) return false;
    const FishGroup& group = visit.site.life.groups[g];
    // The chance is in ten-thousandths: activity 50 and score 60 give 3000, or 30 percent. The
    // depth roll that follows can still refuse, and then the fly choice gets no comment.
    const bool take = Rand() % 10000 < group.activity * s;
    if (Rand() % 100 > DepthInterest(group)) return false;
    // While a fish is hooked the answer still counts, but the guide says nothing about the fly.
    if (Catch().hookedFish >= 0) return take;

    // A score of 85 gives grade 4. From 100 up the grade is 5 or more, which yields nullptr and
    // silence.
    if (const char* name = FlyChoiceAdvice(s / 20, take)) Say(name, take ? 30 : 50);
    return take;
}

int FlyScore(int group, int skill) {
    if (!ValidGroup(group)) return -1;
    skill = ClampSkill(skill);
    static constexpr int kAttention[] = {100, 50, 20};
    // Rolls 0 to 20 pass for an expert, so 21 looks in 100 are scored; a beginner's roll cannot
    // fail.
    if (Rand() % 100 > kAttention[skill]) return -1;

    const Tackle& tackle = GameTackle();
    const FishGroup& g = CurrentVisit().site.life.groups[group];
    int m;
    if (g.hasOwnPreferences) {
        m = Preference(group, tackle.tiedFly.type);
    } else {
        HatchMatchResult match;
        HatchMatch(-1, group, skill, match);
        m = match.value;
    }

    const int selectivity = g.selectivity;
    int q;
    // Selectivity 50 leaves the match as it is. Above that the shortfall from 100 is stretched: at
    // selectivity 100 a match of 80 gives 100 - 20 * 2 = 60 and a match of 40 gives -20. Below 50
    // the difference is added: a match of 60 at selectivity 20 gives 90.
    if (selectivity >= 50) {
        q = 100 - (100 - m) * selectivity / 50;
    } else {
        q = m + (50 - selectivity);
        if (q > 100) q = 100;
    }

    // A tippetX of 5 with q 80 gives 7 * 80 / 10 = 56.
    int r = (tackle.tippetX + 2) * q / 10;
    if (FlyFloats() && Catch().flySoak > kSoaked) {
        r /= 3;
        if (skill == kExpert) r /= 2;
    }
    return Presentation(r, skill);
}

void HatchMatch(int hatch, int group, int skill, HatchMatchResult& result) {
    const Tackle& tackle = GameTackle();
    const int fly = tackle.tiedFly.type;
    const int hook = tackle.hookSize;
    const int midge = MidgeType();
    if (!ValidGroup(group)) group = -1;
    skill = ClampSkill(skill);

    int base = 0;
    if (hatch == -1) {
        base = Preference(group, fly);
        const int midgePreference = Preference(group, midge);
        // A small floating fly can pass for a midge, so it gets the better of the two preferences.
        if (hook >= 18 && FlyFloats() && midgePreference > base) base = midgePreference;
        // Skill lowers only this base, not the matches below: a preference of 80 becomes 60 for an
        // experienced player and 40 for an expert.
        if (skill == kExpert) {
            base = base / 2;
        } else if (skill == kExperienced) {
            base = base * 3 / 4;
        }
    }

    const Visit& visit = CurrentVisit();
    const Hatch& hatches = visit.site.life.hatch;
    int first = hatch;
    int last = hatch;
    if (hatch == -1) {
        first = 0;
        last = hatches.foodItemCount - 1;
    } else if (hatch < 0 || hatch >= hatches.foodItemCount) {
        last = first - 1;  // no such hatch: the base only
    }

    // The base is the floor: a listed food can raise the value but not lower it.
    int value = base;
    bool matched = false;
    int bestD = 0;
    int bestE = 0;
    for (int i = first; i <= last; ++i) {
        const FoodType& food = hatches.foodItems[i];
        const bool sameType = ValidFoodType(fly) && food.type == fly;
        // A fly of hook number 18 or higher also matches the midges in the list, whatever its own
        // type.
        if (!sameType && !(food.type == midge && hook >= 18)) continue;

        const int n = NaturalSize(food.length);
        const int d = hook - n;
        const int e = food.imageCount > 0 ? ColourDistance(visit.images.hatchColour[i], tackle.flyColour) : 0;
        // Size and colour are tracked apart, so naturalSize and grade may come from two different
        // foods.
        if (!matched || d < bestD) {
            bestD = d;
            result.naturalSize = n;
        }
        if (!matched || e < bestE) bestE = e;
        matched = true;

        // Size is applied first, then colour, in whole numbers: intensity 90 with d 1 gives 99,
        // and an exact colour makes that 108.
        const int v = ColourFactored(food.feedingIntensity * SizeFactor(d) / 100, e);
        if (v > value) value = v;
    }

    result.value = value;
    if (matched) {
        result.matched = true;
        result.grade = bestE <= 9 ? 9 - bestE : 0;
    }
}

int NaturalSize(double length) {
    // A natural 0.064 feet long gives 30 - 12 = 18.
    return 30 - static_cast<int>(length / 0.00533);
}

int ColourDistance(uint16_t a, uint16_t b) {
    const int red = std::abs((a >> 11) - (b >> 11));
    // Shifting by 6 instead of 5 drops green's lowest bit, so that green weighs no more than red
    // or blue.
    const int green = std::abs(((a >> 6) & 31) - ((b >> 6) & 31));
    const int blue = std::abs((a & 31) - (b & 31));
    return red + green + blue;
}
