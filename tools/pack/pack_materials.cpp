// The tying bench's materials: a picture and a description file for each
// hook, thread, tail, body, rib, wing and hackle, in tying\.
//
// The bench draws a material at its natural size at 20 percent and saves a
// new fly with a fixed hook gap of 47 pixels in its enlarged picture, so
// the hooks are drawn with that gap. The hook is the one the stock flies
// are tied on, scaled up; the bend is the point that sits in the vice.
// Layers are placed from the hook's anchors: the rear of the shank above
// the bend is the left anchor (tails start there), the shank behind the eye
// the right one (wings and hackles go near it).
//
// Subtypes group a kind's materials in the bench's menus. A kind either
// gives every material a subtype, with at least two different ones, or
// gives none: a kind whose materials share a single subtype would show an
// empty menu. Hooks always have subtypes, since a wet, nymph, scud or
// streamer hook makes the saved fly sink.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "pack_canvas.h"
#include "pack_flies.h"
#include "pack_registry.h"

namespace {

constexpr float kTyingHookGap = 47.0f;
constexpr float kPi = 3.14159265f;

enum class Kind { Hook, Thread, Tail, Body, Rib, Wing, Hackle };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Hook:
            return "Hook";
        case Kind::Thread:
            return "Thread";
        case Kind::Tail:
            return "Tail";
        case Kind::Body:
            return "Body";
        case Kind::Rib:
            return "Rib";
        case Kind::Wing:
            return "Wing";
        case Kind::Hackle:
            return "Hackle";
    }
    return "Hook";
}

// How a material is drawn.
enum class Look {
    Hook,
    Thread,
    Fibres,      // a tail of hackle fibres
    Marabou,     // a soft plume
    Dubbing,     // a shaggy tapered body
    Floss,       // a smooth tapered body
    Chenille,    // a fat fuzzy body
    Wire,        // ribbing wire: thin bright turns
    Tinsel,      // flat tinsel: wide bright turns
    HairDown,    // a hair wing lying back
    Upright,     // a pair of upright wings
    Post,        // a single upright post of yarn
    Collar,      // a stiff dry-fly hackle collar
    SoftCollar,  // a soft hackle sweeping back
};

struct Material {
    const char* file;  // tying\<file>.ftc and .bmp
    Kind kind;
    const char* description;
    const char* subtype;  // "" for none
    Look look;
    Rgb colour;
    Rgb accent;
    HookKind hook;  // for hooks
    int buoyancy;   // kept when not the kind's default (kKindBuoyancy)
};

constexpr int kKindBuoyancy = 1000;

const std::vector<Material>& Materials() {
    static const std::vector<Material> list = {
        {"hook_dry",
         Kind::Hook,
         "Dry Hook",
         "Dry",
         Look::Hook,
         {70, 66, 62},
         {},
         HookKind::Standard,
         kKindBuoyancy},
        {"hook_hopper",
         Kind::Hook,
         "Hopper Hook",
         "Dry",
         Look::Hook,
         {90, 72, 50},
         {},
         HookKind::Long,
         kKindBuoyancy},
        {"hook_nymph",
         Kind::Hook,
         "Nymph Hook",
         "Nymph",
         Look::Hook,
         {110, 80, 45},
         {},
         HookKind::Standard,
         -2},
        {"hook_scud", Kind::Hook, "Scud Hook", "Scud", Look::Hook, {100, 96, 92}, {}, HookKind::Curved, -2},
        {"hook_streamer",
         Kind::Hook,
         "Streamer Hook",
         "Streamer",
         Look::Hook,
         {60, 60, 66},
         {},
         HookKind::Long,
         -3},
        {"hook_wet", Kind::Hook, "Wet Fly Hook", "Wet", Look::Hook, {30, 30, 34}, {}, HookKind::Standard, -2},

        {"thread_black", Kind::Thread, "Black Thread", "", Look::Thread, {28, 28, 30}, {}, {}, kKindBuoyancy},
        {"thread_olive",
         Kind::Thread,
         "Olive Thread",
         "",
         Look::Thread,
         {96, 104, 50},
         {},
         {},
         kKindBuoyancy},
        {"thread_tan", Kind::Thread, "Tan Thread", "", Look::Thread, {176, 140, 96}, {}, {}, kKindBuoyancy},
        {"thread_red", Kind::Thread, "Red Thread", "", Look::Thread, {180, 34, 34}, {}, {}, kKindBuoyancy},

        {"tail_dun", Kind::Tail, "Dun Fibers", "", Look::Fibres, {130, 130, 124}, {}, {}, kKindBuoyancy},
        {"tail_brown", Kind::Tail, "Brown Fibers", "", Look::Fibres, {130, 86, 50}, {}, {}, kKindBuoyancy},
        {"tail_pheasant",
         Kind::Tail,
         "Pheasant Tail",
         "",
         Look::Fibres,
         {120, 76, 44},
         {200, 150, 80},
         {},
         0},
        {"tail_marabou", Kind::Tail, "Black Marabou", "", Look::Marabou, {36, 32, 38}, {}, {}, -1},

        {"body_hares_ear",
         Kind::Body,
         "Hare's Ear",
         "Dubbing",
         Look::Dubbing,
         {140, 115, 80},
         {90, 70, 50},
         {},
         kKindBuoyancy},
        {"body_olive_dub",
         Kind::Body,
         "Olive Dubbing",
         "Dubbing",
         Look::Dubbing,
         {116, 128, 72},
         {80, 90, 50},
         {},
         kKindBuoyancy},
        {"body_pmd_dub",
         Kind::Body,
         "PMD Dubbing",
         "Dubbing",
         Look::Dubbing,
         {220, 194, 112},
         {190, 160, 90},
         {},
         1},
        {"body_red_floss",
         Kind::Body,
         "Red Floss",
         "Floss",
         Look::Floss,
         {196, 40, 50},
         {},
         {},
         kKindBuoyancy},
        {"body_yellow_floss",
         Kind::Body,
         "Yellow Floss",
         "Floss",
         Look::Floss,
         {226, 196, 60},
         {},
         {},
         kKindBuoyancy},
        {"body_black_chenille",
         Kind::Body,
         "Black Chenille",
         "Chenille",
         Look::Chenille,
         {40, 34, 42},
         {},
         {},
         -1},
        {"body_olive_chenille",
         Kind::Body,
         "Olive Chenille",
         "Chenille",
         Look::Chenille,
         {90, 104, 56},
         {},
         {},
         -1},

        {"rib_gold", Kind::Rib, "Gold Wire", "", Look::Wire, {214, 172, 62}, {}, {}, kKindBuoyancy},
        {"rib_copper", Kind::Rib, "Copper Wire", "", Look::Wire, {196, 110, 60}, {}, {}, kKindBuoyancy},
        {"rib_silver", Kind::Rib, "Silver Tinsel", "", Look::Tinsel, {200, 204, 210}, {}, {}, kKindBuoyancy},

        {"wing_elk", Kind::Wing, "Elk Hair", "Hair", Look::HairDown, {186, 152, 102}, {120, 90, 60}, {}, 4},
        {"wing_calf",
         Kind::Wing,
         "White Calf Tail",
         "Hair",
         Look::Upright,
         {246, 246, 240},
         {210, 210, 204},
         {},
         kKindBuoyancy},
        {"wing_mallard",
         Kind::Wing,
         "Mallard Quill",
         "Feather",
         Look::Upright,
         {110, 114, 124},
         {80, 84, 92},
         {},
         kKindBuoyancy},
        {"wing_hen",
         Kind::Wing,
         "Dun Hen Tips",
         "Feather",
         Look::Upright,
         {140, 140, 146},
         {100, 100, 108},
         {},
         kKindBuoyancy},
        {"wing_poly",
         Kind::Wing,
         "White Poly Yarn",
         "Synthetic",
         Look::Post,
         {250, 250, 250},
         {220, 220, 225},
         {},
         4},

        {"hackle_grizzly",
         Kind::Hackle,
         "Grizzly",
         "Dry",
         Look::Collar,
         {200, 200, 196},
         {40, 40, 40},
         {},
         kKindBuoyancy},
        {"hackle_brown",
         Kind::Hackle,
         "Brown",
         "Dry",
         Look::Collar,
         {140, 84, 44},
         {90, 54, 28},
         {},
         kKindBuoyancy},
        {"hackle_dun",
         Kind::Hackle,
         "Dun",
         "Dry",
         Look::Collar,
         {126, 126, 122},
         {96, 96, 94},
         {},
         kKindBuoyancy},
        {"hackle_partridge",
         Kind::Hackle,
         "Partridge",
         "Soft",
         Look::SoftCollar,
         {150, 126, 96},
         {70, 56, 40},
         {},
         1},
        {"hackle_hen",
         Kind::Hackle,
         "Brown Hen",
         "Soft",
         Look::SoftCollar,
         {150, 96, 56},
         {100, 64, 36},
         {},
         1},
    };
    return list;
}

// What the bench needs to know about where a picture attaches.
struct Anchors {
    int left = -1, right = -1, y = -1;  // -1: the kind's default
    int option1 = -1, option2 = -1;
};

Canvas NewPicture(int w, int h) {
    Canvas c(w, h, kKeyMagenta);
    c.SetKey(kKeyMagenta);
    return c;
}

float Jitter(PackRandom& rng, float amount) {
    return (rng.Unit() - 0.5f) * 2.0f * amount;
}

Canvas Draw(const Material& m, Anchors& a) {
    PackRandom rng(SeedOf(m.file));
    const Rgb c = m.colour, acc = m.accent;
    switch (m.look) {
        case Look::Hook: {
            const float s = kTyingHookGap / HookGapOf(m.hook);
            const HookGeometry g = HookOf(m.hook);
            // The shank picture starts a little before the bend and ends after the eye.
            Canvas pic = NewPicture(int(std::ceil((g.width - 10) * s)), int(std::ceil((g.height - 8) * s)));
            const float dx = -10 * s, dy = -8 * s;
            PaintHook(pic, m.hook, s, dx, dy, c);
            a.left = int(std::lround(g.rearX * s + dx));
            a.right = int(std::lround(g.frontX * s + dx));
            a.y = int(std::lround(g.frontY * s + dy));
            a.option1 = int(std::lround(g.bottomX * s + dx));
            a.option2 = int(std::lround(g.bottomY * s + dy));
            return pic;
        }
        case Look::Thread: {
            Canvas pic = NewPicture(160, 8);
            pic.FillRoundRect(0, 1, 160, 6, 3, c);
            for (int x = 2; x < 160; x += 3)
                pic.Line(float(x), 1.5f, float(x) + 1.5f, 6.5f, Shade(c, 0.7f), 1.0f);
            return pic;
        }
        case Look::Fibres: {
            Canvas pic = NewPicture(110, 30);
            for (int i = 0; i < 16; ++i) {
                const Rgb col =
                    (m.accent == Rgb{} || i % 3) ? Mix(c, Shade(c, 0.6f), rng.Unit() * 0.6f) : acc;
                pic.Line(107, 15, 2 + Jitter(rng, 4), 15 + (float(i) - 7.5f) * 1.1f + Jitter(rng, 1), col,
                         1.2f);
            }
            a.left = 106;
            a.right = 109;
            return pic;
        }
        case Look::Marabou: {
            Canvas pic = NewPicture(130, 44);
            for (int i = 0; i < 20; ++i) {
                const float f = float(i) / 19.0f;
                pic.FillEllipse(124 - f * 100, 22 + Jitter(rng, 2), 14, 16 * (1 - 0.5f * f),
                                Mix(c, Shade(c, 1.6f), rng.Unit() * 0.4f));
            }
            for (int i = 0; i < 18; ++i)
                pic.Line(126, 22 + Jitter(rng, 6), 4 + Jitter(rng, 4), 22 + Jitter(rng, 16), Shade(c, 1.4f),
                         1.0f);
            a.left = 125;
            a.right = 129;
            return pic;
        }
        case Look::Dubbing:
        case Look::Floss:
        case Look::Chenille: {
            const int h = m.look == Look::Chenille ? 26 : 20;
            Canvas pic = NewPicture(150, h);
            for (int x = 0; x < 150; ++x) {
                // Slim at the tail, fuller towards the head.
                const float f = float(x) / 149.0f;
                const float r = (h / 2 - 2) * (0.55f + 0.45f * std::sin(kPi * (0.15f + 0.8f * f)));
                for (int y = 0; y < h; ++y) {
                    const float d = std::fabs(y + 0.5f - h / 2.0f);
                    if (d > r) continue;
                    Rgb col = Shade(c, 1.15f - 0.5f * d / r);
                    if (m.look == Look::Dubbing)
                        col = Mix(col, acc, ValueNoise(float(x), float(y), 3.0f, SeedOf(m.file)) * 0.6f);
                    if (m.look == Look::Chenille && ((x / 3 + y / 3) % 2 == 0)) col = Shade(col, 0.8f);
                    pic.Set(x, y, col);
                }
            }
            if (m.look == Look::Dubbing)
                for (int i = 0; i < 40; ++i) {
                    const float x = 4 + rng.Unit() * 142, y = h / 2.0f + Jitter(rng, h / 2.0f - 1);
                    pic.Line(x, y, x + Jitter(rng, 3), y + Jitter(rng, 3), Shade(acc, 1.1f), 1.0f);
                }
            return pic;
        }
        case Look::Wire:
        case Look::Tinsel: {
            Canvas pic = NewPicture(150, 20);
            const float width = m.look == Look::Wire ? 1.6f : 4.0f;
            for (int x = 6; x < 150; x += 14) {
                pic.Line(float(x) - 3, 1, float(x) + 3, 19, c, width);
                pic.Line(float(x) - 2.4f, 1, float(x) + 2.4f, 12, Shade(c, 1.3f), width * 0.4f);
            }
            return pic;
        }
        case Look::HairDown: {
            Canvas pic = NewPicture(150, 36);
            pic.FillPolygon({{149, 34}, {120, 8}, {30, 6}, {0, 20}, {40, 34}}, Shade(c, 0.85f));
            for (int i = 0; i < 30; ++i) {
                const float f = rng.Unit();
                pic.Line(148, 34 - f * 4, 2 + Jitter(rng, 6), 8 + f * 22, Mix(c, acc, rng.Unit() * 0.7f),
                         1.1f);
            }
            a.left = 0;
            a.right = 149;
            return pic;
        }
        case Look::Upright: {
            Canvas pic = NewPicture(44, 66);
            pic.FillEllipse(18, 33, 11, 31, Shade(c, 0.85f));
            pic.FillEllipse(25, 34, 10, 30, c);
            pic.Line(22, 63, 22, 6, acc, 1.2f);
            a.left = 14;
            a.right = 30;
            return pic;
        }
        case Look::Post: {
            Canvas pic = NewPicture(20, 70);
            pic.FillRoundRect(4, 2, 12, 68, 5, c);
            for (int y = 4; y < 68; y += 4) pic.Line(5, float(y), 15, float(y) + 2, acc, 1.0f);
            a.left = 4;
            a.right = 15;
            return pic;
        }
        case Look::Collar:
        case Look::SoftCollar: {
            const bool soft = m.look == Look::SoftCollar;
            Canvas pic = NewPicture(soft ? 60 : 30, 76);
            const float cx = soft ? 54.0f : 15.0f, cy = 38.0f;
            for (int i = 0; i < 70; ++i) {
                const float t = float(i) / 70.0f * 2.0f * kPi;
                const float len = 36.0f * (0.75f + 0.25f * rng.Unit());
                const float sweep = soft ? 0.9f : 0.0f;
                const float ex = cx + std::cos(t) * len * 0.3f - sweep * len * std::fabs(std::sin(t));
                const float ey = cy + std::sin(t) * len * (soft ? 0.7f : 1.0f);
                const Rgb col = (!soft && i % 4 == 0) ? acc : Mix(c, acc, rng.Unit() * 0.5f);
                pic.Line(cx, cy, ex, ey, col, 1.1f);
            }
            a.left = soft ? 10 : 0;
            a.right = soft ? 59 : 29;
            return pic;
        }
    }
    return NewPicture(8, 8);
}

std::string FtcOf(const Material& m, const Anchors& a) {
    std::ostringstream f;
    f << "TYPE = " << KindName(m.kind) << "\n";
    f << "DESCRIPTION = " << m.description << "\n";
    if (m.subtype[0]) f << "SUBTYPE = " << m.subtype << "\n";
    if (a.left >= 0) f << "ANCHOR LEFT = " << a.left << "\n";
    if (a.right >= 0) f << "ANCHOR RIGHT = " << a.right << "\n";
    if (a.y >= 0) f << "ANCHOR Y = " << a.y << "\n";
    if (a.option1 >= 0) f << "OPTION1 = " << a.option1 << "\n";
    if (a.option2 >= 0) f << "OPTION2 = " << a.option2 << "\n";
    if (m.buoyancy != kKindBuoyancy) f << "BOUYANCY = " << m.buoyancy << "\n";
    return f.str();
}

bool WriteMaterials(const PackContext& ctx) {
    for (const Material& m : Materials()) {
        Anchors a;
        const Canvas pic = Draw(m, a);
        const std::string base = std::string("tying\\") + m.file;
        if (!ctx.WriteBmp(base + ".bmp", pic) || !ctx.WriteText(base + ".ftc", FtcOf(m, a)))
            return PackFail("materials", std::string("cannot write ") + m.file);
    }
    return true;
}

}  // namespace

BROOKVANE_PACK_STEP(materials, kPackPhasePictures, WriteMaterials);
