// The pictures of images\ and images\fp\ that are not pages of text: the
// pointer, the pause notice, the version plate, the sign-in title, the
// cheat notices, the record banners, the backgrounds of the outing
// selection, the species pick and the tying bench's loading picture, the
// open fly box and the fishing screen's gauges and sprites. (The fonts
// have their own step; the splash, error, verifying, help and challenge
// pages are written with the menus.)
//
// Positions are those at which the game draws each picture on a
// 1024 x 768 screen; keyed pictures are magenta where they are clear.
#include <cmath>
#include <string>
#include <string_view>

#include "pack_canvas.h"
#include "pack_pictures.h"
#include "pack_registry.h"
#include "pack_text.h"

namespace {

constexpr float kPi = 3.14159265f;

constexpr Rgb kInk{250, 246, 230};
constexpr Rgb kDarkInk{22, 26, 30};
constexpr Rgb kRim{18, 22, 26};
constexpr Rgb kGold{236, 196, 86};
constexpr Rgb kPlateTop{42, 68, 58};
constexpr Rgb kPlateBottom{18, 34, 30};

Canvas KeyedCanvas(int w, int h) {
    Canvas canvas(w, h, kKeyMagenta);
    canvas.SetKey(kKeyMagenta);
    return canvas;
}

// An opaque picture that the game might still draw keyed: only its
// top-left pixel is the key colour, and no other pixel can turn into it,
// so keyed or not it shows whole (but for that one corner pixel).
void GuardOpaque(Canvas& canvas) {
    canvas.SetKey(kKeyMagenta);
    canvas.Set(0, 0, kKeyMagenta);
}

TextStyle Caption(int size, PackFace face = PackFace::SansBold, Rgb colour = kInk) {
    TextStyle style;
    style.pixelSize = size;
    style.face = face;
    style.colour = colour;
    style.outline = 2;
    style.outlineColour = kRim;
    return style;
}

// A rounded plate with a rim and a soft top light, filling a keyed canvas.
void Plate(Canvas& canvas, Rgb top, Rgb bottom, Rgb rim, int radius) {
    const int w = canvas.width(), h = canvas.height();
    canvas.FillRoundRect(0, 0, w, h, radius, rim);
    Canvas face(w - 6, h - 6);
    face.VerticalGradient(0, 0, face.width(), face.height(), top, bottom);
    face.Mottle(0, 0, face.width(), face.height(), 24.0f, 0.06f, SeedOf("plate"), 2);
    // Copy the face inside the rim, keeping the rounded outline.
    Canvas mask = KeyedCanvas(w, h);
    mask.FillRoundRect(3, 3, w - 6, h - 6, std::max(0, radius - 3), {1, 1, 1});
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x)
            if (!mask.IsKey(x, y)) canvas.Set(x, y, face.Get(x - 3, y - 3));
}

// A keyed notice: a plate with up to two centred lines of text.
bool Notice(const PackContext& ctx, std::string_view path, int w, int h, std::string_view first,
            std::string_view second, Rgb top, Rgb bottom, Rgb rim, Rgb textColour) {
    Canvas canvas = KeyedCanvas(w, h);
    Plate(canvas, top, bottom, rim, std::min(18, h / 3));
    const int usable = w - 24;
    if (second.empty()) {
        TextStyle style = Caption(std::min(40, h / 2), PackFace::SansBold, textColour);
        style.pixelSize = FitPixelSize(first, style, usable, h - 12, 12);
        DrawTextInBox(canvas, 0, 0, w, h, first, style);
    } else {
        TextStyle big = Caption(std::min(30, h * 2 / 5), PackFace::SansBold, textColour);
        big.pixelSize = FitPixelSize(first, big, usable, h / 2, 12);
        TextStyle small = Caption(std::max(12, big.pixelSize * 3 / 4), PackFace::Sans, textColour);
        small.pixelSize = FitPixelSize(second, small, usable, h / 2 - 4, 10);
        DrawTextInBox(canvas, 0, 4, w, h / 2 - 2, first, big);
        DrawTextInBox(canvas, 0, h / 2, w, h / 2 - 6, second, small);
    }
    return ctx.WriteBmp(path, canvas);
}

// A record banner: a ribbon with swallow-tailed ends, a star on each side
// and the title in gold.
bool Banner(const PackContext& ctx, std::string_view path, std::string_view title, Rgb ribbon) {
    const int w = 600, h = 80;
    Canvas canvas = KeyedCanvas(w, h);
    const Rgb dark = Shade(ribbon, 0.55f);
    // The tails behind the ribbon.
    canvas.FillPolygon({{0, 18}, {70, 18}, {70, 78}, {0, 78}, {22, 48}}, dark);
    canvas.FillPolygon({{599, 18}, {530, 18}, {530, 78}, {599, 78}, {577, 48}}, dark);
    canvas.FillRoundRect(36, 4, w - 72, h - 14, 10, kRim);
    canvas.VerticalGradient(40, 8, w - 80, h - 22, Shade(ribbon, 1.25f), Shade(ribbon, 0.8f));
    canvas.FrameRect(46, 12, w - 92, h - 30, kGold, 2);
    for (int side = 0; side < 2; ++side) {
        const float cx = side == 0 ? 74.0f : float(w - 74), cy = 37.0f;
        std::vector<Point> star;
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 == 0 ? 15.0f : 6.5f;
            const float a = -kPi / 2 + float(i) * kPi / 5;
            star.push_back({int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a)))});
        }
        canvas.FillPolygon(star, kGold);
    }
    TextStyle style = Caption(36, PackFace::SansBold, kGold);
    style.pixelSize = FitPixelSize(title, style, w - 200, h - 30, 16);
    DrawTextInBox(canvas, 96, 8, w - 192, h - 22, title, style);
    return ctx.WriteBmp(path, canvas);
}

bool WritePointer(const PackContext& ctx) {
    // An arrow with its tip on the top-left pixel, the pointer's hot spot.
    // That pixel must stay the key, so the tip starts one pixel in.
    Canvas canvas = KeyedCanvas(20, 20);
    const std::vector<Point> outline{{1, 1}, {1, 17}, {5, 13}, {8, 19}, {11, 18}, {8, 12}, {14, 12}};
    canvas.FillPolygon(outline, kDarkInk);
    const std::vector<Point> inside{{2, 3}, {2, 14}, {5, 11}, {8, 17}, {9, 16}, {7, 11}, {11, 11}};
    canvas.FillPolygon(inside, {255, 255, 255});
    canvas.Set(0, 0, kKeyMagenta);
    return ctx.WriteBmp("images\\pointer.bmp", canvas);
}

bool WriteBuildPlate(const PackContext& ctx) {
    // Not keyed: the game prints "V:... B:..." on it in the 8 x 14 font.
    Canvas canvas(200, 24);
    canvas.VerticalGradient(0, 0, 200, 24, {52, 58, 64}, {20, 24, 28});
    canvas.FrameRect(0, 0, 200, 24, {96, 104, 112}, 1);
    GuardOpaque(canvas);
    return ctx.WriteBmp("images\\build.bmp", canvas);
}

bool WriteSignIn(const PackContext& ctx) {
    // A title strip over the top of the sign-in page; the name buttons start
    // at y = 70. The strip shrinks with the screen (to 500 x 42 at 640), so
    // its second line is bold and large enough to stay readable there, and
    // sits well clear of the plate's bottom rim.
    Canvas canvas = KeyedCanvas(800, 68);
    Plate(canvas, kPlateTop, kPlateBottom, kRim, 16);
    TextStyle title = Caption(28, PackFace::SansBold, kInk);
    DrawTextInBox(canvas, 0, 3, 800, 34, "Who is fishing today?", title);
    TextStyle hint = Caption(20, PackFace::SansBold, {210, 224, 214});
    hint.outline = 1;
    DrawTextInBox(canvas, 0, 35, 800, 24, "Pick your name, or make a new player", hint);
    return ctx.WriteBmp("images\\signin.bmp", canvas);
}

// Full-screen backgrounds (JPEG, 1024 x 768).

bool WriteOutingBackground(const PackContext& ctx) {
    Canvas canvas(1024, 768);
    Landscape scene;
    scene.horizon = 330;
    scene.cloudiness = 0.35f;
    scene.seed = SeedOf("outback2");
    PaintLandscape(canvas, scene);
    // The outing buttons sit in a 4 x 3 grid from (112, 50); the outing's
    // name and two lines of description are printed at (50, 500..580) in
    // the light menu font, so that band is darkened.
    canvas.BlendRect(0, 480, 1024, 150, {8, 14, 18}, 0.62f);
    canvas.BlendRect(0, 0, 1024, 40, {8, 14, 18}, 0.45f);
    TextStyle heading = Caption(26, PackFace::SansBold, kInk);
    DrawText(canvas, 112, 6, "Choose where to fish", heading);
    return ctx.WriteJpeg("images\\outingmenu\\outback2.jpg", canvas);
}

bool WriteSpeciesBackground(const PackContext& ctx) {
    Canvas canvas(1024, 768);
    PaintUnderwater(canvas, 40, 0, SeedOf("pickspecies"));
    canvas.BlendRect(0, 0, 1024, 56, {8, 14, 18}, 0.55f);
    TextStyle heading = Caption(30, PackFace::SansBold, kInk);
    DrawTextInBox(canvas, 0, 0, 1024, 56, "Which fish are you after?", heading);
    DrawTrout(canvas, 760, 560, 360, 6, 0.2f, false);
    return ctx.WriteJpeg("images\\pickspecies.jpg", canvas);
}

bool WriteTyingLoad(const PackContext& ctx) {
    // The bench's workshop: a wooden desk under a lamp, a vice and a fly.
    Canvas canvas(1024, 768);
    canvas.VerticalGradient(0, 0, 1024, 420, {58, 50, 44}, {92, 78, 62});
    canvas.Mottle(0, 0, 1024, 420, 90, 0.08f, SeedOf("tying wall"));
    canvas.VerticalGradient(0, 420, 1024, 348, {128, 86, 50}, {82, 52, 30});
    for (int y = 430; y < 768; y += 38) canvas.FillRect(0, y, 1024, 2, {70, 44, 26});
    canvas.Mottle(0, 420, 1024, 348, 40, 0.12f, SeedOf("tying desk"), 4);
    // Lamp light.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const float dx = (x - 512) / 520.0f, dy = (y - 430) / 380.0f;
            const float glow = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            canvas.Set(x, y, Shade(canvas.Get(x, y), 0.7f + 0.55f * glow));
        }
    // The vice: a stand, a stem and jaws holding a hook.
    canvas.FillRoundRect(430, 600, 180, 40, 10, {60, 62, 66});
    canvas.FillRect(506, 380, 28, 230, {150, 152, 158});
    canvas.FillRect(512, 380, 6, 230, {200, 202, 210});
    canvas.Line(520, 390, 640, 300, {120, 122, 128}, 16);
    canvas.Line(520, 390, 640, 300, {180, 182, 190}, 5);
    canvas.FillPolygon({{632, 290}, {672, 272}, {668, 300}, {640, 314}}, {90, 92, 98});
    DrawMayfly(canvas, 640, 262, 90);
    canvas.Vignette(0.5f);
    canvas.BlendRect(0, 40, 1024, 90, {10, 8, 6}, 0.5f);
    TextStyle title = Caption(48, PackFace::SansBold, kInk);
    DrawTextInBox(canvas, 0, 40, 1024, 60, "The Fly-Tying Bench", title);
    TextStyle line = Caption(22, PackFace::Sans, {230, 220, 200});
    DrawTextInBox(canvas, 0, 98, 1024, 30, "Setting out the hooks, threads and feathers...", line);
    return ctx.WriteJpeg("images\\tying_load.jpg", canvas);
}

// The open fly box: drawn at the bottom left of the fishing screen (at
// y = 208 on a 1024 x 768 screen), with six cells whose screen positions
// are fixed at x = 366 + 163 c, y = 268 + 135 r (150 x 100 each) and the
// hook-size row on screen y = 635.
bool WriteHandbox(const PackContext& ctx) {
    const int w = 900, h = 560, top = 208;
    Canvas canvas(w, h);
    canvas.VerticalGradient(0, 0, w, h, {74, 48, 30}, {50, 32, 20});
    canvas.Mottle(0, 0, w, h, 60, 0.1f, SeedOf("handbox leather"), 4);
    canvas.FrameRect(0, 0, w, h, {28, 18, 10}, 6);
    // The foam panel behind the flies.
    canvas.FillRoundRect(340, 36, 530, 300, 10, {28, 30, 34});
    canvas.FillRoundRect(344, 40, 522, 292, 8, {206, 204, 196});
    canvas.AddNoise(344, 40, 522, 292, 6, SeedOf("handbox foam"));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = 366 + 163 * c, y = 268 + 135 * r - top;
            canvas.FillRect(x, y, 150, 100, {226, 224, 216});
            canvas.FrameRect(x - 1, y - 1, 152, 102, {150, 146, 136}, 1);
            for (int slit = 0; slit < 3; ++slit)
                canvas.FillRect(x + 10, y + 25 + 25 * slit, 130, 1, {196, 192, 182});
        }
    // Left of the panel the enlarged fly and its card are drawn above the
    // box; this part holds a label and the tippet spool.
    // The box shrinks with the screen (to 0.625 at 640 wide), so its texts
    // are large and bold enough to stay readable there.
    TextStyle label = Caption(32, PackFace::SansBold, {236, 222, 190});
    DrawTextInBox(canvas, 24, 56, 300, 44, "Fly box", label, Align::Left);
    TextStyle hint = Caption(22, PackFace::SansBold, {226, 214, 186});
    hint.outline = 1;
    DrawParagraph(canvas, 30, 108, 296, "Click a fly to tie it on. Pick the hook size from the row below.",
                  hint);
    canvas.FillCircle(170, 270, 62, {38, 40, 44});
    canvas.FillCircle(170, 270, 56, {190, 196, 200});
    for (int ring = 20; ring < 56; ring += 4) canvas.FrameCircle(170, 270, float(ring), {160, 166, 172}, 1);
    canvas.FillCircle(170, 270, 14, {60, 62, 66});
    // The hook-size row: a groove behind the size buttons (x 212..810, rows
    // 635..675 on screen) with its title.
    const int rowY = 635 - top;
    canvas.FillRoundRect(196, rowY - 8, 630, 58, 10, {30, 20, 12});
    canvas.FillRoundRect(200, rowY - 4, 622, 50, 8, {64, 44, 28});
    DrawTextInBox(canvas, 200, rowY - 40, 622, 30, "Hook size", hint, Align::Left);
    GuardOpaque(canvas);
    return ctx.WriteBmp("images\\handbox.bmp", canvas);
}

// The landing net, hanging from the top right: frame, handle and mesh.
bool WriteNet(const PackContext& ctx) {
    Canvas canvas = KeyedCanvas(300, 450);
    const float cx = 150, cy = 150, rx = 126, ry = 110;
    // Mesh: a bag below the hoop.
    for (int i = -6; i <= 6; ++i) {
        const float x0 = cx + rx * float(i) / 6.0f;
        canvas.Line(x0, cy + std::sqrt(std::max(0.0f, 1 - float(i * i) / 36.0f)) * ry * 0.2f,
                    cx + float(i) * 9.0f, 420, {70, 74, 64}, 1.6f);
    }
    for (int k = 1; k <= 8; ++k) {
        const float y = cy + 20 + float(k) * 32;
        const float half = rx * (1.0f - float(k) / 9.5f);
        canvas.Line(cx - half, y, cx + half, y, {70, 74, 64}, 1.6f);
    }
    canvas.FrameCircle(cx, cy, 0, {0, 0, 0});
    // The hoop as a thick ellipse ring and the handle up to the top edge.
    for (float t = 0; t < 2 * kPi; t += 0.01f) {
        const float x = cx + rx * std::cos(t), y = cy + ry * std::sin(t) * 0.35f;
        canvas.FillCircle(x, y, 5.0f, {96, 62, 30});
    }
    for (float t = 0; t < 2 * kPi; t += 0.01f) {
        const float x = cx + rx * std::cos(t), y = cy + ry * std::sin(t) * 0.35f;
        canvas.FillCircle(x, y - 1.5f, 2.0f, {168, 118, 62});
    }
    canvas.Line(cx, cy - ry * 0.35f, cx, 0, {96, 62, 30}, 14);
    canvas.Line(cx - 3, cy - ry * 0.35f, cx - 3, 0, {168, 118, 62}, 4);
    return ctx.WriteBmp("images\\fp\\net.bmp", canvas);
}

// The cast gauge: a rod at the angle each picture stands for (c1 far back
// at about 160 degrees to c7 along the water), beside a quarter dial.
bool WriteCastGauge(const PackContext& ctx) {
    for (int i = 1; i <= 7; ++i) {
        Canvas canvas = KeyedCanvas(54, 75);
        const float pivotX = 27, pivotY = 68;
        canvas.FrameCircle(pivotX, pivotY, 26, {40, 44, 48}, 3);
        canvas.FrameCircle(pivotX, pivotY, 26, {210, 214, 206}, 1);
        const float degrees = 12.0f + 25.0f * float(7 - i);
        const float a = degrees * kPi / 180.0f;
        const float dx = std::cos(a), dy = -std::sin(a);
        const float length = std::min(64.0f, 25.0f / std::max(0.01f, std::fabs(dx)));
        const float ex = pivotX + dx * length, ey = pivotY + dy * length;
        canvas.Line(pivotX, pivotY, ex, ey, kRim, 5);
        canvas.Line(pivotX, pivotY, ex, ey, {250, 210, 90}, 2.5f);
        canvas.FillCircle(pivotX, pivotY, 5, kRim);
        canvas.FillCircle(pivotX, pivotY, 3, {200, 60, 40});
        canvas.FillRect(2, 72, 50, 2, {60, 120, 170});  // the water line
        if (!ctx.WriteBmp("images\\fp\\c" + std::to_string(i) + ".bmp", canvas)) return false;
    }
    return true;
}

bool WriteTension(const PackContext& ctx) {
    // The frame: the bar shows through its window at frame x 15..35, y 15..653.
    Canvas frame = KeyedCanvas(50, 668);
    frame.FillRoundRect(0, 0, 50, 668, 12, kRim);
    frame.VerticalGradient(3, 3, 44, 662, {120, 126, 132}, {70, 74, 80});
    frame.FillRoundRect(3, 3, 44, 662, 10, {96, 102, 108});
    frame.FillRect(13, 13, 24, 642, kRim);
    frame.FillRect(15, 15, 21, 639, kKeyMagenta);
    for (int mark = 0; mark <= 10; ++mark) {
        const int y = 15 + mark * 638 / 10;
        frame.FillRect(38, y, mark % 5 == 0 ? 10 : 6, 2, {230, 230, 220});
    }
    if (!ctx.WriteBmp("images\\fp\\tensfr.bmp", frame)) return false;

    // The bar: red at the top (about to break) to green at the bottom,
    // with a light stripe down the middle.
    Canvas bar(21, 639);
    for (int y = 0; y < 639; ++y) {
        const float t = float(y) / 638.0f;
        const Rgb c = t < 0.5f ? Mix({220, 40, 30}, {240, 200, 40}, t * 2)
                               : Mix({240, 200, 40}, {50, 180, 60}, t * 2 - 1);
        for (int x = 0; x < 21; ++x) {
            const float lit = 1.0f + 0.25f * (1.0f - std::fabs(float(x) - 7.0f) / 10.0f);
            bar.Set(x, y, Shade(c, lit));
        }
    }
    // Should the bar ever be drawn keyed, its top-left pixel is a colour
    // found nowhere else in it, so only that pixel would be lost.
    bar.Set(0, 0, {0, 0, 255});
    return ctx.WriteBmp("images\\fp\\tens.bmp", bar);
}

bool WriteSmallSprites(const PackContext& ctx) {
    // A rod guide: a metal ring, drawn tiny at the rod's points.
    Canvas guide = KeyedCanvas(32, 32);
    guide.FrameCircle(16, 16, 14, {30, 32, 36}, 6);
    guide.FrameCircle(16, 16, 13, {196, 200, 208}, 3);
    if (!ctx.WriteBmp("images\\fp\\guide.bmp", guide)) return false;

    // The drag mark: an arrow pointing right, its tip at (99, 25).
    Canvas drag = KeyedCanvas(100, 50);
    drag.FillPolygon({{0, 17}, {66, 17}, {66, 3}, {99, 25}, {66, 47}, {66, 33}, {0, 33}}, kRim);
    drag.FillPolygon({{3, 20}, {69, 20}, {69, 9}, {94, 25}, {69, 41}, {69, 30}, {3, 30}}, {250, 220, 80});
    TextStyle label = Caption(11, PackFace::SansBold, kDarkInk);
    label.outline = 0;
    DrawTextInBox(drag, 4, 18, 60, 14, "DRAG", label);
    if (!ctx.WriteBmp("images\\fp\\drag.bmp", drag)) return false;

    // The strike indicator: an orange float with a highlight.
    Canvas ind = KeyedCanvas(32, 32);
    ind.FillCircle(16, 16, 15, {120, 30, 10});
    ind.FillCircle(16, 16, 13, {255, 110, 20});
    ind.FillCircle(11, 11, 4.5f, {255, 200, 140});
    if (!ctx.WriteBmp("images\\fp\\ind.bmp", ind)) return false;

    // The hook-size marker: a ring around the chosen size button (40 x 32,
    // set 4 pixels in), clear inside so the size shows through; its
    // highlight for the rollover.
    for (int lit = 0; lit < 2; ++lit) {
        Canvas size = KeyedCanvas(48, 40);
        size.FrameRoundRect(0, 0, 48, 40, 8, kRim, 4);
        size.FrameRoundRect(1, 1, 46, 38, 7, lit ? Rgb{255, 255, 160} : Rgb{250, 200, 40}, 2);
        if (!ctx.WriteBmp(lit ? "images\\fp\\ro\\size.bmp" : "images\\fp\\size.bmp", size)) return false;
    }
    return true;
}

// The fly card, shown at the top left (unscaled) while the pointer is over
// a fly: the game prints the fly's name, class and food type at x = 73 on
// rows 31, 48 and 66 in the light 8 x 14 font.
bool WriteFlyCard(const PackContext& ctx) {
    Canvas card(420, 90);
    card.VerticalGradient(0, 0, 420, 90, {36, 46, 42}, {16, 22, 20});
    card.FrameRect(0, 0, 420, 90, {150, 130, 80}, 2);
    card.FrameRect(4, 4, 412, 82, {70, 64, 44}, 1);
    // Decoration in x 0..72: a hook, its eye at the top, the bend below.
    const Rgb steel{200, 204, 210};
    card.Line(50, 18, 50, 54, steel, 3);
    for (int step = 0; step <= 24; ++step) {
        const float a = kPi * float(step) / 24.0f;  // along the bottom of the bend
        card.FillCircle(36 + 14 * std::cos(a), 54 + 14 * std::sin(a), 1.5f, steel);
    }
    card.Line(22, 54, 22, 40, steel, 3);
    card.Line(22, 40, 27, 46, steel, 2);  // the barb
    card.FrameCircle(50, 13, 5, steel, 2);
    TextStyle label = Caption(12, PackFace::SansBold, {220, 200, 130});
    label.outline = 0;
    DrawText(card, 73, 8, "FLY IN THE BOX", label);
    GuardOpaque(card);
    return ctx.WriteBmp("images\\fp\\flycard.bmp", card);
}

bool WriteImages(const PackContext& ctx) {
    return WritePointer(ctx) && WriteBuildPlate(ctx) && WriteSignIn(ctx) &&
           Notice(ctx, "images\\paused.bmp", 200, 80, "PAUSED", "press P to go on", kPlateTop, kPlateBottom,
                  kRim, kInk) &&
           Notice(ctx, "images\\cheat.bmp", 400, 90, "Cheating mode activated", "Fish for fun: no records",
                  {120, 40, 36}, {70, 20, 18}, kRim, kInk) &&
           Notice(ctx, "images\\cheatl.bmp", 400, 90, "Cheating mode activated", "Larger fish selected",
                  {120, 40, 36}, {70, 20, 18}, kRim, kInk) &&
           Banner(ctx, "images\\record.bmp", "Species Record!", {170, 30, 30}) &&
           Banner(ctx, "images\\top10fish.bmp", "Top Ten Fish!", {30, 80, 150}) &&
           Banner(ctx, "images\\personalrecord.bmp", "Personal Best!", {30, 120, 70}) &&
           Banner(ctx, "images\\outingrec.bmp", "Outing Record!", {150, 40, 120}) &&
           Banner(ctx, "images\\top10score.bmp", "Top Ten Score!", {30, 100, 140}) &&
           Banner(ctx, "images\\personaloutingrecord.bmp", "Personal Outing Best!", {110, 90, 30});
}

bool WriteBackgrounds(const PackContext& ctx) {
    return WriteOutingBackground(ctx) && WriteSpeciesBackground(ctx) && WriteTyingLoad(ctx);
}

bool WriteFishingPictures(const PackContext& ctx) {
    return WriteHandbox(ctx) && WriteNet(ctx) && WriteCastGauge(ctx) && WriteTension(ctx) &&
           WriteSmallSprites(ctx) && WriteFlyCard(ctx);
}

}  // namespace

BROOKVANE_PACK_STEP(images, kPackPhasePictures, WriteImages);
BROOKVANE_PACK_STEP(backgrounds, kPackPhasePictures, WriteBackgrounds);
BROOKVANE_PACK_STEP(fishing_pictures, kPackPhasePictures, WriteFishingPictures);
