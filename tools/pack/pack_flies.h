#pragma once
// The stock flies of the default pack: what each one imitates, the hook
// sizes it is tied in, whether it floats, and how it is drawn. The flies
// step draws and defines exactly these; the pack tests read the same table
// to check that each imitation matches its natural.
//
// Colour: a fly that imitates a natural is painted so that the average
// colour of its right-facing picture (key pixels skipped, as the fly match
// measures it) is the natural's own average colour moved by `colourShift`
// (5-bit red, 6-bit green, 5-bit blue steps). A shift of zero is a close
// imitation (the best colour factor); general patterns such as the Adams
// carry a shift, so a fly tied for the exact natural beats them. Attractors
// (no natural) keep the colours they are drawn in.
//
// Pictures of every fly, in flies\<folder>\:
//   right.bmp  side view facing right (IMAGE ANGLE 90), the first picture,
//              which the open fly box centres in its 150 x 100 cell;
//   left.bmp   the same mirrored (IMAGE ANGLE 270);
//   hang.bmp   the fly hanging from its eye (IMAGE ANGLE 260);
//   big.bmp    the enlarged picture the open box shows, twice the side view.
#include <array>
#include <string_view>

#include "pack_canvas.h"

// How a fly is built up; each style draws its own parts in its own colours.
enum class FlyStyle {
    Dry,         // tail, body, upright wings, hackle collar
    Parachute,   // tail, body, white post with a flat hackle
    Wulff,       // tail, banded body, white hair wings, hackle
    Caddis,      // body, palmered hackle, elk-hair tent wing
    Emerger,     // trailing shuck, body, a tuft of wing at the head
    Gnat,        // peacock body with palmered grizzly hackle
    Stimulator,  // long body, palmered hackle, hair down wing, collar
    Hopper,      // foam body, down wing, kicking legs
    Ant,         // two humps and a hackle between
    Beetle,      // foam shell over a peacock body
    Cricket,     // dark body, black down wing, clipped head
    Damsel,      // long thin blue body, spent wings
    Mosquito,    // striped thin body, grizzly wings, long legs
    Nymph,       // tail, ribbed abdomen, thorax, wing case, legs
    Larva,       // curved hook, segmented body, dark head
    Scud,        // curved hook, shellback, ribbed, legs below
    StoneNymph,  // long hook, two tails, segmented, antennae
    MidgeLarva,  // thin ribbed body and a bead
    Streamer,    // long wing over the hook, eyes at the head
    Sculpin,     // broad head and fins, rabbit strip
    Bugger,      // marabou tail, chenille body, palmered hackle
    SoftHackle,  // slim floss body and a sparse soft collar
    Worm,        // chenille worm through the hook
    Egg,         // a round yarn egg on a short hook
};

enum class FlyBead { None, Gold, Copper, Black };

struct FlySpec {
    std::string_view folder;         // flies\<folder>; the name shown is the folder with "_" as spaces
    std::string_view typeKey;        // TYPE: the food type it imitates
    std::string_view natural;        // the food folder it imitates (pack_names.h), "" for an attractor
    int smallest, largest;           // SMALLEST SIZE / LARGEST SIZE (hook numbers, smallest first)
    int floating;                    // FLOATING: 0 sinks
    int sinkRate;                    // SINK RATE: 0 floats
    std::array<int, 3> colourShift;  // see above
    FlyStyle style;
    Rgb body, accent, tail, wing, hackle;  // the style's colours
    FlyBead bead;
};

// clang-format off
inline constexpr std::array<FlySpec, 37> kStockFlies{{
    // Mayflies (box 0)
    {"Parachute_PMD", "MAYFLY", "Pale_Morning_Dun", 14, 20, 1, 0, {0, 0, 0}, FlyStyle::Parachute, {222, 196, 110}, {200, 170, 90}, {190, 170, 120}, {250, 250, 245}, {200, 170, 110}, FlyBead::None},
    {"Light_Cahill", "MAYFLY", "Pale_Morning_Dun", 12, 18, 1, 0, {1, 5, 3}, FlyStyle::Dry, {230, 210, 160}, {210, 190, 140}, {200, 170, 110}, {215, 195, 150}, {205, 170, 100}, FlyBead::None},
    {"Blue_Wing_Olive_Dun", "MAYFLY", "Blue_Winged_Olive", 18, 24, 1, 0, {0, 0, 0}, FlyStyle::Dry, {120, 130, 80}, {100, 110, 70}, {130, 130, 120}, {110, 115, 125}, {125, 125, 120}, FlyBead::None},
    {"Adams", "MAYFLY", "Blue_Winged_Olive", 10, 22, 1, 0, {0, -3, 3}, FlyStyle::Dry, {120, 120, 118}, {90, 90, 90}, {130, 100, 70}, {150, 150, 150}, {125, 100, 80}, FlyBead::None},
    {"PMD_Cripple", "MAYFLY_EMERGER", "PMD_Emerger", 14, 18, 1, 0, {0, 0, 0}, FlyStyle::Emerger, {175, 138, 76}, {140, 100, 60}, {150, 110, 70}, {140, 140, 145}, {160, 130, 90}, FlyBead::None},
    // Caddis (box 1)
    {"Elk_Hair_Caddis", "CADDIS", "Tan_Caddis", 12, 18, 1, 0, {0, 0, 0}, FlyStyle::Caddis, {160, 126, 80}, {120, 90, 60}, {0, 0, 0}, {185, 150, 100}, {140, 100, 60}, FlyBead::None},
    {"X_Caddis", "CADDIS", "Tan_Caddis", 12, 18, 1, 0, {-2, 2, 1}, FlyStyle::Emerger, {150, 120, 80}, {120, 95, 60}, {150, 120, 70}, {180, 150, 105}, {150, 120, 80}, FlyBead::None},
    // Midges (box 2)
    {"Griffiths_Gnat", "MIDGE", "Black_Midge", 18, 24, 1, 0, {0, 0, 0}, FlyStyle::Gnat, {50, 70, 50}, {40, 40, 40}, {0, 0, 0}, {0, 0, 0}, {110, 110, 110}, FlyBead::None},
    {"Parachute_Midge", "MIDGE", "Black_Midge", 18, 24, 1, 0, {2, 4, 1}, FlyStyle::Parachute, {40, 40, 44}, {30, 30, 34}, {70, 70, 70}, {245, 245, 240}, {70, 70, 70}, FlyBead::None},
    {"Midge_Emerger", "MIDGE_EMERGER", "Midge_Pupa", 18, 22, 1, 0, {0, 0, 0}, FlyStyle::Emerger, {140, 55, 45}, {100, 40, 30}, {170, 170, 170}, {230, 230, 230}, {80, 50, 40}, FlyBead::None},
    // Stoneflies (box 3)
    {"Stimulator", "STONEFLY", "Golden_Stonefly", 6, 12, 1, 0, {0, 0, 0}, FlyStyle::Stimulator, {210, 150, 50}, {160, 110, 40}, {170, 130, 80}, {180, 140, 90}, {150, 110, 60}, FlyBead::None},
    {"Salmonfly_Dry", "STONEFLY", "Golden_Stonefly", 4, 10, 1, 0, {3, -12, -3}, FlyStyle::Stimulator, {220, 100, 40}, {60, 40, 30}, {60, 40, 30}, {110, 80, 60}, {60, 45, 35}, FlyBead::None},
    // Terrestrials (box 4; a sinking one goes to box 8)
    {"Daves_Hopper", "HOPPER", "Grasshopper", 6, 12, 1, 0, {0, 0, 0}, FlyStyle::Hopper, {190, 180, 70}, {150, 140, 60}, {200, 40, 40}, {150, 130, 80}, {120, 110, 60}, FlyBead::None},
    {"Foam_Hopper", "HOPPER", "Grasshopper", 6, 12, 1, 0, {-1, 3, -2}, FlyStyle::Hopper, {140, 170, 60}, {110, 140, 40}, {220, 160, 60}, {230, 220, 90}, {90, 110, 40}, FlyBead::None},
    {"Fur_Ant", "ANT", "Black_Ant", 14, 20, 1, 0, {0, 0, 0}, FlyStyle::Ant, {34, 28, 28}, {20, 20, 20}, {0, 0, 0}, {0, 0, 0}, {60, 45, 40}, FlyBead::None},
    {"Sunken_Ant", "ANT", "Black_Ant", 14, 20, 0, 2, {0, 0, 0}, FlyStyle::Ant, {40, 28, 26}, {120, 40, 30}, {0, 0, 0}, {0, 0, 0}, {60, 40, 30}, FlyBead::None},
    {"Foam_Beetle", "BEETLE", "Black_Beetle", 12, 16, 1, 0, {0, 0, 0}, FlyStyle::Beetle, {40, 52, 46}, {60, 90, 60}, {0, 0, 0}, {235, 120, 40}, {30, 30, 30}, FlyBead::None},
    {"Letort_Cricket", "CRICKET", "", 8, 14, 1, 0, {0, 0, 0}, FlyStyle::Cricket, {40, 38, 36}, {25, 25, 25}, {0, 0, 0}, {45, 42, 40}, {55, 50, 45}, FlyBead::None},
    // Streamers (box 5)
    {"Clouser_Minnow", "MINNOW", "Dace_Minnow", 2, 8, 0, 4, {0, 0, 0}, FlyStyle::Streamer, {235, 235, 225}, {120, 130, 110}, {0, 0, 0}, {110, 120, 100}, {200, 190, 160}, FlyBead::None},
    {"Zonker", "MINNOW", "Dace_Minnow", 2, 8, 0, 3, {2, -6, -3}, FlyStyle::Streamer, {200, 200, 190}, {150, 130, 110}, {0, 0, 0}, {140, 120, 100}, {220, 200, 150}, FlyBead::None},
    {"Sculpin_Bunny", "SCULPIN", "Mottled_Sculpin", 2, 8, 0, 5, {0, 0, 0}, FlyStyle::Sculpin, {120, 100, 70}, {70, 60, 45}, {0, 0, 0}, {110, 95, 70}, {130, 110, 75}, FlyBead::None},
    {"Muddler_Minnow", "SCULPIN", "Mottled_Sculpin", 2, 10, 0, 2, {4, 6, 0}, FlyStyle::Sculpin, {200, 170, 80}, {150, 120, 80}, {0, 0, 0}, {150, 125, 90}, {160, 130, 90}, FlyBead::None},
    // Other dries (box 6)
    {"Royal_Wulff", "MISC_FLOATER", "", 8, 16, 1, 0, {0, 0, 0}, FlyStyle::Wulff, {60, 80, 50}, {200, 30, 40}, {110, 80, 55}, {248, 248, 244}, {120, 70, 40}, FlyBead::None},
    {"Mosquito", "MOSQUITO", "", 14, 20, 1, 0, {0, 0, 0}, FlyStyle::Mosquito, {70, 70, 70}, {200, 200, 200}, {120, 120, 120}, {170, 170, 175}, {110, 110, 110}, FlyBead::None},
    {"Blue_Damsel", "DAMSELFLY", "Blue_Damselfly", 10, 14, 1, 0, {0, 0, 0}, FlyStyle::Damsel, {60, 120, 200}, {20, 30, 50}, {0, 0, 0}, {200, 210, 220}, {40, 60, 90}, FlyBead::None},
    // Nymphs (box 7)
    {"Pheasant_Tail", "MAYFLY_NYMPH", "Mayfly_Nymph", 12, 20, 0, 2, {0, 0, 0}, FlyStyle::Nymph, {110, 70, 45}, {200, 140, 60}, {120, 80, 50}, {60, 90, 60}, {110, 75, 45}, FlyBead::None},
    {"Hares_Ear", "MAYFLY_NYMPH", "Mayfly_Nymph", 10, 18, 0, 2, {3, 4, -1}, FlyStyle::Nymph, {140, 115, 80}, {200, 170, 70}, {120, 95, 70}, {80, 60, 40}, {110, 90, 65}, FlyBead::Gold},
    {"Copper_John", "MISC_NYMPH", "", 12, 18, 0, 4, {0, 0, 0}, FlyStyle::Nymph, {190, 100, 50}, {230, 150, 80}, {40, 40, 40}, {30, 30, 30}, {60, 55, 50}, FlyBead::Gold},
    {"Green_Rock_Worm", "CADDIS_LARVAE", "Caddis_Larva", 12, 16, 0, 3, {0, 0, 0}, FlyStyle::Larva, {150, 160, 90}, {110, 120, 60}, {0, 0, 0}, {0, 0, 0}, {50, 40, 35}, FlyBead::None},
    {"Zebra_Midge", "MIDGE_LARVA", "", 18, 24, 0, 3, {0, 0, 0}, FlyStyle::MidgeLarva, {30, 30, 32}, {220, 220, 225}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, FlyBead::Copper},
    {"Sowbug_Scud", "SCUD", "Olive_Scud", 12, 18, 0, 2, {0, 0, 0}, FlyStyle::Scud, {130, 140, 95}, {100, 115, 75}, {120, 130, 90}, {90, 100, 70}, {140, 140, 110}, FlyBead::None},
    {"Kaufmanns_Stone", "STONEFLY_NYMPH", "Stonefly_Nymph", 4, 10, 0, 4, {0, 0, 0}, FlyStyle::StoneNymph, {80, 62, 42}, {55, 42, 30}, {70, 55, 40}, {50, 40, 30}, {90, 70, 50}, FlyBead::None},
    {"Damsel_Nymph", "DAMSELFLY_NYMPH", "Damselfly_Nymph", 10, 14, 0, 2, {0, 0, 0}, FlyStyle::Nymph, {115, 130, 70}, {90, 105, 55}, {120, 135, 75}, {80, 95, 50}, {100, 115, 60}, FlyBead::None},
    // Wet flies (box 8)
    {"Woolly_Bugger", "LEECH", "Black_Leech", 4, 10, 0, 3, {0, 0, 0}, FlyStyle::Bugger, {40, 34, 42}, {60, 50, 60}, {30, 28, 34}, {0, 0, 0}, {50, 45, 50}, FlyBead::None},
    {"Soft_Hackle", "MISC_SWIMMER", "", 12, 16, 0, 1, {0, 0, 0}, FlyStyle::SoftHackle, {220, 120, 40}, {160, 80, 30}, {0, 0, 0}, {0, 0, 0}, {140, 120, 95}, FlyBead::None},
    {"San_Juan_Worm", "WORM", "", 10, 14, 0, 3, {0, 0, 0}, FlyStyle::Worm, {200, 40, 60}, {160, 30, 45}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, FlyBead::None},
    {"Glo_Bug", "EGG", "", 10, 14, 0, 2, {0, 0, 0}, FlyStyle::Egg, {250, 150, 60}, {240, 90, 60}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, FlyBead::None},
}};
// clang-format on

constexpr const FlySpec* FindStockFly(std::string_view folder) {
    for (const FlySpec& f : kStockFlies)
        if (f.folder == folder) return &f;
    return nullptr;
}

// The bare hooks the flies are tied on, shared with the tying bench's hook
// materials. Coordinates are in side-picture pixels (scale 1: the 128-pixel
// side view); PaintHook multiplies them by scale and adds (dx, dy).
enum class HookKind { Standard, Long, Curved };

struct HookGeometry {
    float rearX, rearY;      // where the shank meets the bend
    float frontX, frontY;    // the shank just behind the eye
    float tipX, tipY;        // the point
    float bottomX, bottomY;  // the lowest point of the bend (held by the vice)
    int width, height;       // the side picture that holds this hook
};
HookGeometry HookOf(HookKind kind);
// The shank's centre line at t (0 at the bend, 1 behind the eye), scale 1.
void ShankPointOf(HookKind kind, float t, float& x, float& y);
// The gap between the point and the shank above it, in pixels at scale 1.
float HookGapOf(HookKind kind);
void PaintHook(Canvas& canvas, HookKind kind, float scale, float dx, float dy, Rgb metal);

// The fly the equipment seed ties on for a new angler: a floating mayfly
// in its box, on the hook its natural matches best.
inline constexpr std::string_view kSeedFly = "Parachute_PMD";
inline constexpr int kSeedBox = 0;
inline constexpr int kSeedHook = 16;
