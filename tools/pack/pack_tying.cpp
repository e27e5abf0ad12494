// The tying bench's fixed pictures: the desk, the vice, the bench's button
// plate with its pressed picture, and the bench's two help pages.
//
// The bench saves a new fly by scanning x 100..799, y 100..599 for pixels
// that differ from the one at (800, 100), so the desk's work area is one
// flat colour from x 96 to 815 and y 96 to 607: whole 16-pixel blocks of the
// JPEG, which decode to exactly that colour.
#include <string>

#include "pack_canvas.h"
#include "pack_pictures.h"
#include "pack_registry.h"
#include "pack_text.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kWorkLeft = 96, kWorkTop = 96, kWorkRight = 816, kWorkBottom = 608;
constexpr Rgb kWorkColour{216, 214, 204};

bool WriteDesk(const PackContext& ctx) {
    Canvas desk(kW, kH, {120, 78, 44});
    // Wood grain: streaks along x, broken by knots of value noise.
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float grain = ValueNoise(static_cast<float>(x) * 0.08f, static_cast<float>(y), 9.0f, 31, 3);
            const float knot = ValueNoise(static_cast<float>(x), static_cast<float>(y), 120.0f, 32, 2);
            desk.Set(x, y, Shade({128, 84, 48}, 0.7f + 0.4f * grain + 0.15f * (knot - 0.5f)));
        }
    }
    // The button column on the right and the strip along the bottom.
    desk.BlendRect(kWorkRight + 8, 0, kW - kWorkRight - 8, kH, {0, 0, 0}, 0.35f);
    desk.BlendRect(0, kWorkBottom + 8, kWorkRight + 8, kH - kWorkBottom - 8, {0, 0, 0}, 0.25f);
    // A raised border round the work area, then the flat work area itself.
    desk.FillRect(kWorkLeft - 6, kWorkTop - 6, kWorkRight - kWorkLeft + 12, kWorkBottom - kWorkTop + 12,
                  {70, 46, 26});
    desk.FillRect(kWorkLeft, kWorkTop, kWorkRight - kWorkLeft, kWorkBottom - kWorkTop, kWorkColour);
    TextStyle title;
    title.pixelSize = 40;
    title.face = PackFace::SansBold;
    title.colour = {255, 230, 160};
    title.outline = 2;
    title.shadow = 3;
    DrawTextInBox(desk, kWorkLeft, 20, kWorkRight - kWorkLeft, 60, "The Tying Bench", title);
    return ctx.WriteJpeg("tying\\desk.jpg", desk);
}

// The vice: its jaws' tip is at (8, 8) of the picture, so the bench draws it
// at (375, 297) to put the tip at (383, 305). The jaws run down and right.
bool WriteVice(const PackContext& ctx) {
    Canvas vice(180, 140, kKeyMagenta);
    vice.SetKey(kKeyMagenta);
    const Rgb steel{150, 156, 166}, dark{70, 74, 82};
    vice.FillPolygon({{8, 8}, {70, 14}, {150, 70}, {130, 96}, {56, 36}}, steel);
    vice.FillPolygon({{8, 8}, {56, 36}, {130, 96}, {110, 118}, {40, 44}}, dark);
    vice.Line(8.0f, 8.0f, 140.0f, 84.0f, {210, 214, 222}, 2.0f);
    vice.FillRect(120, 90, 40, 48, dark);
    vice.FillCircle(140.0f, 96.0f, 12.0f, steel);
    vice.FillCircle(140.0f, 96.0f, 5.0f, dark);
    return ctx.WriteBmp("tying\\vicetip.bmp", vice);
}

// The bench writes its labels (16 x 28 glyphs) on these: 256 wide holds 16.
bool WriteBenchButtons(const PackContext& ctx) {
    for (int lit = 0; lit < 2; ++lit) {
        Canvas c(256, 32, kKeyMagenta);
        c.SetKey(kKeyMagenta);
        if (!DrawButtonFace(c, ButtonLook::Plate, lit != 0, "")) return false;
        if (!ctx.WriteBmp(lit ? "tying\\buttong.bmp" : "tying\\button.bmp", c)) return false;
    }
    return true;
}

bool WriteBenchHelp(const PackContext& ctx) {
    const PageText pages[2] = {
        {"Tying a fly (1 of 2)",
         {"- Build a fly layer by layer on the hook in the vice. Start with the kind buttons: Hook, "
          "Thread, Tail, Body, Rib, Wing and Hackle. Each shows the materials of that kind; click one "
          "to add it to the fly.",
          "- Choose a hook first: it sets where the other materials sit.",
          "- Next and Prev. pick the layer you are working on; Remove takes it off again.",
          "- Change swaps the chosen layer's material for another of the same kind.",
          "- Page 1 and Page 2 turn the pages of this help; Help on the desk opens the page you read last."}},
        {"Tying a fly (2 of 2)",
         {"- Left, Right, Up and Down move the chosen layer; Wider, Narrower, Taller and Shorter size "
          "it; Clockwise and Counter turn it; Taper > and Taper < narrow one end.",
          "- Lighter, Darker, Red, Yellow, Orange, Green, Blue and Purple colour it; Reset brings back "
          "its own colours.",
          "- Save: type a name for the fly, then say what it imitates. The fly goes into your fly box "
          "with the other flies: choose Tied Flies or All Flies under Available Flies in the options.",
          "- Whether a fly floats or sinks follows from its materials.",
          "- Quit leaves the bench. OK closes this help."}},
    };
    for (int i = 0; i < 2; ++i) {
        Canvas c(kW, kH, {30, 22, 16});
        c.Mottle(0, 0, kW, kH, 60.0f, 0.3f, 90 + static_cast<uint32_t>(i));
        if (DrawTextPanel(c, 24, 20, 976, 680, pages[i], 24) > 700)
            return PackFail("tying", "bench help text does not fit");
        if (!ctx.WriteJpeg(i == 0 ? "tying\\tying_help1.jpg" : "tying\\tying_help2.jpg", c)) return false;
    }
    return true;
}

bool WriteTying(const PackContext& ctx) {
    if (!TextAvailable()) return PackFail("tying", "the DejaVu fonts are missing");
    return WriteDesk(ctx) && WriteVice(ctx) && WriteBenchButtons(ctx) && WriteBenchHelp(ctx);
}

}  // namespace

BROOKVANE_PACK_STEP(tying, kPackPhasePictures, WriteTying);
