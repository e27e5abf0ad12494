// Painted scenery and creatures shared by the pack's pictures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pack_pictures.h"

namespace {

constexpr float kPi = 3.14159265f;

// Maps x to 0..1 with soft ends. The edges may be given in falling order: Smoothstep(30, 26, d) is
// 0 at d = 30, 0.5 at 28 and 1 from 26 inwards. a and b must differ, as their difference is the
// divisor.
float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Heights of a row of conifers standing on baseRow: the top row of the
// forest at every column.
std::vector<int> ForestTops(int width, int baseRow, uint32_t seed, int minH, int maxH) {
    // Starting at baseRow means a column that no tree covers has no forest rows to paint.
    std::vector<int> top(static_cast<size_t>(width), baseRow);
    PackRandom rng(seed);
    // Tree centres start left of the canvas and run past its right side, so trees cut by an edge
    // still show their overhanging half.
    for (int cx = -10; cx < width + 10; cx += rng.Range(6, 13)) {
        const int height = rng.Range(minH, maxH);
        const int half = rng.Range(5, 9);
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || x >= width) continue;
            // Falls from 1 at the trunk towards the sides. Dividing by half + 1 keeps the
            // outermost column above zero: with half = 5 it is 1 - 5/6, so a tree 30 high still
            // stands 5 rows there.
            const float f = 1.0f - static_cast<float>(std::abs(x - cx)) / static_cast<float>(half + 1);
            const int t = baseRow - static_cast<int>(static_cast<float>(height) * f);
            // Trees overlap, so the higher top (the smaller row) wins. The result may be negative
            // when baseRow is near the top; PaintLandscape clips it.
            top[static_cast<size_t>(x)] = std::min(top[static_cast<size_t>(x)], t);
        }
    }
    return top;
}

}  // namespace

// Paints from back to front: sky, far range, near ridge, forest, water, bank. The water reads
// finished pixels back from the canvas, so whatever should be mirrored must be painted before it.
// The layers take their noise from different offsets of the seed, which keeps their shapes
// unrelated yet repeatable.
void PaintLandscape(Canvas& c, const Landscape& s) {
    const int w = c.width(), h = c.height();
    // At least 1, because the sky divides by it, and at most h, so the sky loop stays on the
    // canvas.
    const int horizon = std::clamp(s.horizon, 1, h);
    // Sky with clouds and an optional sun.
    for (int y = 0; y < horizon; ++y) {
        // The exponent below 1 brings the horizon colour in early: halfway down the sky t is
        // already about 0.57.
        const float t = std::pow(static_cast<float>(y) / static_cast<float>(horizon), 0.8f);
        const Rgb base = Mix(s.skyTop, s.skyHorizon, t);
        for (int x = 0; x < w; ++x) {
            Rgb px = base;
            if (s.sun) {
                const float dx = static_cast<float>(x - s.sunAt.x), dy = static_cast<float>(y - s.sunAt.y);
                const float d = std::sqrt(dx * dx + dy * dy);
                // The glow fades exponentially, from 0.65 at the centre to about 0.24 at 140
                // pixels; the next line adds the disc with a four-pixel soft edge.
                px = Mix(px, {255, 244, 210}, 0.65f * std::exp(-d / 140.0f));
                if (d < 30.0f) px = Mix(px, {255, 252, 235}, Smoothstep(30.0f, 26.0f, d));
            }
            const float n =
                ValueNoise(static_cast<float>(x), static_cast<float>(y) * 2.4f, 200.0f, s.seed, 4);
            // Cloudiness lowers the noise level at which cloud begins, from 0.62 when clear to
            // 0.32 when overcast. The last factor halves the clouds' strength towards the horizon.
            const float cloud = Smoothstep(0.62f - s.cloudiness * 0.3f, 0.85f, n) * (1.0f - 0.5f * t);
            if (cloud > 0.0f) {
                const float shade = 0.78f + 0.2f * ValueNoise(static_cast<float>(x), static_cast<float>(y),
                                                              60.0f, s.seed + 7, 2);
                px = Mix(px, Shade({242, 242, 246}, shade), cloud);
            }
            c.Set(x, y, px);
        }
    }
    // Far mountains in the haze, then a nearer ridge.
    const Rgb nearColour = Mix(s.mountains, s.trees, 0.35f);
    // Both ridge lines are worked out per column, as heights above the horizon. With the default
    // scene and a noise of 0.5, the far top is 420 - 30 - 130 = row 260 and the near top 420 - 14
    // - 56 = row 350.
    for (int x = 0; x < w; ++x) {
        const float fx = static_cast<float>(x);
        const int far =
            horizon - 30 -
            static_cast<int>(s.mountainHeight * (0.3f + 0.7f * ValueNoise(fx, 0.0f, 280.0f, s.seed + 1, 4)));
        const int near = horizon - 14 -
                         static_cast<int>(s.mountainHeight * 0.45f *
                                          (0.25f + 0.75f * ValueNoise(fx, 5.0f, 150.0f, s.seed + 2, 3)));
        // Tall mountains can reach above row 0, so the loop is clipped while far itself stays
        // unclipped for the haze below.
        for (int y = std::max(0, far); y < horizon; ++y) {
            // Darker at the ridge, fading into the haze towards the shore.
            const float m = ValueNoise(fx, static_cast<float>(y), 40.0f, s.seed + 3, 3);
            const float haze = static_cast<float>(y - far) / static_cast<float>(std::max(1, horizon - far));
            Rgb px = Mix(Shade(s.mountains, 0.85f + 0.1f * m), s.skyHorizon, 0.2f + 0.5f * haze);
            // Snow covers the top ten rows of the far range, and just for scenes with
            // mountainHeight above 250; the default of 200 has none.
            if (y < far + 10 && s.mountainHeight > 250.0f) px = Mix(px, {235, 238, 245}, 0.6f);
            c.Set(x, y, px);
        }
        // Painted second, so the near ridge hides the far range wherever the two overlap.
        for (int y = std::max(0, near); y < horizon; ++y) {
            const float m = ValueNoise(fx, static_cast<float>(y), 25.0f, s.seed + 4, 3);
            c.Set(x, y, Shade(nearColour, 0.8f + 0.3f * m));
        }
    }
    // The wooded far shore.
    const std::vector<int> forest = ForestTops(w, horizon, s.seed + 5, 16, 46);
    for (int x = 0; x < w; ++x) {
        for (int y = std::max(0, forest[static_cast<size_t>(x)]); y < horizon; ++y) {
            const float m = ValueNoise(static_cast<float>(x), static_cast<float>(y), 6.0f, s.seed + 6, 2);
            // Height above the shore, which lightens the treetops a little: a 46-row tree gains
            // about 0.14 at its tip.
            const float depth = static_cast<float>(horizon - y) / 50.0f;
            c.Set(x, y, Shade(s.trees, 0.65f + 0.45f * m + 0.15f * depth));
        }
    }
    // Water: reflections of what stands above, broken by ripples.
    for (int y = horizon; y < h; ++y) {
        // 0 at the far shore, approaching 1 at the bottom edge. It drives the darker water, weaker
        // reflections and wider ripples of the foreground.
        const float t = static_cast<float>(y - horizon) / static_cast<float>(std::max(1, h - horizon));
        const Rgb base = Mix(Mix(s.water, s.skyHorizon, 0.35f), Shade(s.water, 0.55f), t);
        const float reflect = 0.55f * (1.0f - 0.7f * t);
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // A sideways shift of the mirrored pixel, its range growing from 4 to 34 pixels
            // towards the viewer. Scaling fx down makes neighbouring pixels shift together, so
            // reflections break into horizontal strips.
            const float wobble =
                (ValueNoise(fx * 0.05f, fy * 1.5f, 6.0f, s.seed + 8, 2) - 0.5f) * (4.0f + 30.0f * t);
            // The mirrored row, squeezed to 0.85 of the distance: with the horizon at 420, row 520
            // reads row 334. It lies above the horizon, so water never reflects water; a negative
            // row means there is nothing to mirror and the base colour stays.
            const int ry = horizon - 1 - static_cast<int>(static_cast<float>(y - horizon) * 0.85f);
            Rgb px = base;
            if (ry >= 0)
                px = Mix(base, c.Get(std::clamp(x + static_cast<int>(wobble), 0, w - 1), ry), reflect);
            // Rows count six times as much as columns, which makes the glints long and thin; they
            // lengthen further down as the noise scale grows.
            const float streak = ValueNoise(fx, fy * 6.0f, 40.0f + 60.0f * t, s.seed + 9, 2);
            if (streak > 0.68f) px = Mix(px, s.skyHorizon, (streak - 0.68f) * 1.4f * (1.0f - 0.5f * t));
            c.Set(x, y, px);
        }
    }
    // A grassy near bank on the left of a river, with stones at its edge.
    if (s.river) {
        std::vector<Point> bank;
        bank.push_back({0, horizon + 60});
        for (int i = 0; i <= 20; ++i) {
            const float f = static_cast<float>(i) / 20.0f;
            // The bank's edge follows a square law: 60 pixels wide at the top, 150 halfway and 420
            // at the bottom. The stones below use the same curve, so change them together.
            const float bx = 60.0f + 360.0f * f * f;
            const float by = static_cast<float>(horizon + 60) + static_cast<float>(h - horizon - 60) * f;
            bank.push_back({static_cast<int>(bx), static_cast<int>(by)});
        }
        bank.push_back({0, h});
        c.FillPolygon(bank, s.grass);
        // The flat fill serves as a mask: pixels that still equal the grass colour exactly are
        // given texture. This must come before the stones and blades. The searched box starts
        // above the bank and is wider than its 420 pixels.
        for (int y = horizon + 50; y < h; ++y)
            for (int x = 0; x < 440; ++x)
                if (c.Get(x, y) == s.grass)
                    c.Set(
                        x, y,
                        Shade(s.grass, 0.75f + 0.5f * ValueNoise(static_cast<float>(x), static_cast<float>(y),
                                                                 14.0f, s.seed + 10, 3)));
        // Stones and blades share this generator, so adding, removing or reordering a draw changes
        // what follows it.
        PackRandom rng(s.seed + 11);
        for (int i = 0; i < 26; ++i) {
            const float f = rng.Unit();
            // Scattered around the bank's edge, with more room on the water side than on the land
            // side.
            const float sx = 60.0f + 360.0f * f * f + static_cast<float>(rng.Range(-8, 18));
            const float sy = static_cast<float>(horizon + 60) + static_cast<float>(h - horizon - 60) * f;
            const float r = 4.0f + 16.0f * f * rng.Unit();
            const Rgb stone = Shade({128, 122, 112}, 0.7f + 0.5f * rng.Unit());
            c.FillEllipse(sx, sy, r * 1.5f, r, stone);
            // A smaller, lighter ellipse up and to the left gives the stone a lit side.
            c.FillEllipse(sx - r * 0.3f, sy - r * 0.3f, r * 0.7f, r * 0.4f, Shade(stone, 1.2f));
        }
        for (int i = 0; i < 90; ++i) {
            const float f = rng.Unit();
            // Blade roots stay on the bank: they reach at most 40 + 330f², while the edge is at 60
            // + 360f². Blades grow longer and thicker with f, as they come nearer.
            const float gx = static_cast<float>(rng.Range(0, 40)) + 330.0f * f * f;
            const float gy = static_cast<float>(horizon + 70) + static_cast<float>(h - horizon - 70) * f;
            const float len = 10.0f + 40.0f * f;
            const float lean = static_cast<float>(rng.Range(-10, 10));
            c.Line(gx, gy, gx + lean, gy - len, Shade(s.grass, 0.7f + 0.6f * rng.Unit()), 1.0f + f * 2.0f);
        }
    }
    // Last, so that it covers the foreground too and the reflections are not taken from already
    // darkened pixels.
    c.Vignette(0.3f);
}

// Rows above waterLine are left as they were, apart from the few that the surface band touches, so
// the scene above can be painted first. Gravel, stones and weed roots depend on the seed and not
// on frame, so they hold still while light, weed and surface move.
void PaintUnderwater(Canvas& c, int waterLine, int frame, uint32_t seed) {
    const int w = c.width(), h = c.height();
    // In radians. Three frames make 6.3, almost a full turn, so the surface wave nearly repeats
    // every third frame; the weed, at half this phase, takes six.
    const float phase = static_cast<float>(frame) * 2.1f;
    const int bed = h - 90;
    for (int y = waterLine; y < h; ++y) {
        const float t = static_cast<float>(y - waterLine) / static_cast<float>(std::max(1, h - waterLine));
        const Rgb base = Mix({70, 130, 118}, {12, 44, 48}, std::pow(t, 0.8f));
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Adding 0.35 of the depth to x slants the shafts to the left as they go down. The
            // noise makes their spacing uneven.
            const float shaft = std::sin((fx + 0.35f * (fy - static_cast<float>(waterLine))) * 0.018f +
                                         phase + 3.0f * ValueNoise(fx, 0.0f, 120.0f, seed, 2));
            // Negative halves of the wave are dropped, leaving dark gaps between shafts, and the
            // light dies out towards the bottom.
            Rgb px = Mix(base, {170, 220, 200}, std::max(0.0f, shaft) * 0.16f * (1.0f - t));
            const float caustic = ValueNoise(fx + phase * 9.0f, fy * 1.6f, 18.0f, seed + 1, 2);
            // Ripple light stays in the upper 30 percent and fades to nothing at that limit, so no
            // edge shows.
            if (t < 0.3f && caustic > 0.66f)
                px = Mix(px, {200, 240, 220}, (caustic - 0.66f) * (1.0f - t / 0.3f));
            c.Set(x, y, px);
        }
    }
    // The gravel bed.
    PackRandom rng(seed + 2);
    for (int x = 0; x < w; ++x) {
        const int top =
            bed + static_cast<int>(20.0f * ValueNoise(static_cast<float>(x), 0.0f, 160.0f, seed + 3));
        // One random draw per gravel pixel. The stones and weed continue the same sequence, so
        // another canvas size or bed shape moves them as well.
        for (int y = top; y < h; ++y) c.Set(x, y, Shade({92, 80, 58}, 0.6f + 0.15f * rng.Unit()));
    }
    for (int i = 0; i < 420; ++i) {
        const float px = static_cast<float>(rng.Range(0, w - 1));
        // Starts below the bed line so that stones sit in the gravel rather than on its rim.
        const float py = static_cast<float>(rng.Range(bed + 8, h - 1));
        const float r = 2.0f + 7.0f * rng.Unit();
        const Rgb stone = Mix({120, 104, 80}, {70, 74, 70}, rng.Unit());
        // Stones lower in the picture are lighter, from about 0.7 up to 0.95.
        c.FillEllipse(px, py, r * 1.4f, r,
                      Shade(stone, 0.7f + 0.25f * (py - static_cast<float>(bed)) / 90.0f));
    }
    // Weed swaying with the frame.
    for (int i = 0; i < 14; ++i) {
        const float bx = static_cast<float>(rng.Range(0, w - 1));
        const float height = 60.0f + 120.0f * rng.Unit();
        float x0 = bx, y0 = static_cast<float>(bed + 10);
        for (int k = 1; k <= 12; ++k) {
            const float f = static_cast<float>(k) / 12.0f;
            // The sway is multiplied by f, so the root stays fixed and the tip swings up to 14
            // pixels. Adding i puts the stems out of step.
            const float x1 = bx + std::sin(phase * 0.5f + f * 3.0f + static_cast<float>(i)) * 14.0f * f;
            const float y1 = static_cast<float>(bed + 10) - height * f;
            c.Line(x0, y0, x1, y1, {40, 90, 50}, 4.0f - 2.5f * f);
            x0 = x1;
            y0 = y1;
        }
    }
    // The surface seen from the side: a bright, gently waving band.
    for (int x = 0; x < w; ++x) {
        const float wave = 2.0f * std::sin(static_cast<float>(x) * 0.045f + phase);
        const int y = waterLine + static_cast<int>(wave);
        // Blended over two rows on either side of the wave, strongest in the middle, and done last
        // so that it lies over the water.
        for (int k = -2; k <= 2; ++k) c.Blend(x, y + k, {225, 240, 235}, k == 0 ? 0.9f : 0.45f);
    }
}

// The fish is built in body coordinates: s runs from 0 at the nose to 1 at the tail, v is the
// distance from the spine towards the back. at and atF turn these into canvas points, so position,
// angle and bend apply to all parts alike.
void DrawTrout(Canvas& c, float cx, float cy, float length, float angleDegrees, float bend, bool mouthOpen) {
    const float a = angleDegrees * kPi / 180.0f;
    // Rows grow downwards, hence the minus signs. At 0 degrees the back points up; at 180 it
    // points down, so a fish turned that far swims belly up.
    const float dxn = std::cos(a), dyn = -std::sin(a);  // towards the nose
    const float nx = -std::sin(a), ny = -std::cos(a);   // towards the back
    const float L = length, hm = 0.125f * L;
    // Growing with the square of s keeps the head steady and swings the tail: for a length of 200
    // and bend 1 the offset is 6 pixels at mid-body and 24 at the tail.
    auto spine = [&](float s) { return bend * 0.12f * L * s * s; };
    // Half the body's height at s. It is fullest at 0.3 and narrows to a quarter at 0.82, where
    // the last two pieces meet without a step. The 0.02 floor keeps the nose blunt. For a length
    // of 200 the body is 50 pixels high at its fullest.
    auto half = [&](float s) {
        if (s <= 0.3f) return hm * std::sqrt(std::max(0.02f, s / 0.3f));
        if (s <= 0.82f) return hm * (1.0f - 0.75f * std::pow((s - 0.3f) / 0.52f, 1.3f));
        return hm * 0.25f;
    };
    // Rounded to whole pixels for polygons; atF gives the same point unrounded for circles and
    // lines.
    auto at = [&](float s, float v) {
        const float u = L * (0.5f - s);
        const float vv = v + spine(s);
        return Point{static_cast<int>(std::lround(cx + dxn * u + nx * vv)),
                     static_cast<int>(std::lround(cy + dyn * u + ny * vv))};
    };
    auto atF = [&](float s, float v, float& x, float& y) {
        const float u = L * (0.5f - s);
        const float vv = v + spine(s);
        x = cx + dxn * u + nx * vv;
        y = cy + dyn * u + ny * vv;
    };
    // Fins are filled before the body, with their roots inside its outline, so the bands painted
    // next cover the joins.
    const Rgb back{78, 72, 38}, flank{186, 148, 72}, belly{232, 218, 170}, fin{140, 112, 64};
    // Tail fin.
    c.FillPolygon({at(0.80f, hm * 0.3f), at(1.0f, hm * 1.45f), at(0.95f, 0.0f), at(1.0f, -hm * 1.45f),
                   at(0.80f, -hm * 0.3f)},
                  fin);
    // Fins under and over the body.
    c.FillPolygon({at(0.36f, half(0.36f) * 0.9f), at(0.40f, half(0.4f) + hm * 0.9f),
                   at(0.53f, half(0.53f) + hm * 0.5f), at(0.52f, half(0.52f) * 0.9f)},
                  fin);
    c.FillPolygon(
        {at(0.71f, half(0.71f) * 0.9f), at(0.73f, half(0.73f) + hm * 0.35f), at(0.76f, half(0.76f) * 0.9f)},
        fin);
    c.FillPolygon(
        {at(0.18f, -half(0.18f) * 0.8f), at(0.30f, -half(0.3f) - hm * 0.55f), at(0.26f, -half(0.26f) * 0.8f)},
        fin);
    c.FillPolygon(
        {at(0.48f, -half(0.48f) * 0.8f), at(0.56f, -half(0.56f) - hm * 0.5f), at(0.56f, -half(0.56f) * 0.8f)},
        fin);
    c.FillPolygon({at(0.64f, -half(0.64f) * 0.8f), at(0.72f, -half(0.72f) - hm * 0.45f),
                   at(0.73f, -half(0.73f) * 0.8f)},
                  fin);
    // Body in three bands: dark back, golden flank, pale belly.
    auto band = [&](float vTop, float vBottom, Rgb colour) {
        // Walks along the upper edge to the tail and back along the lower one, giving a closed
        // outline. vTop and vBottom are fractions of the local half height, so a band narrows with
        // the body.
        std::vector<Point> pts;
        for (int i = 0; i <= 40; ++i) {
            const float s = 0.84f * static_cast<float>(i) / 40.0f;
            pts.push_back(at(s, half(s) * vTop));
        }
        for (int i = 40; i >= 0; --i) {
            const float s = 0.84f * static_cast<float>(i) / 40.0f;
            pts.push_back(at(s, half(s) * vBottom));
        }
        c.FillPolygon(pts, colour);
    };
    // The first three bands reach down to the same lower edge, and each covers part of the one
    // before: back shows above 0.45, flank down to -0.3, belly below. The order therefore matters.
    band(1.05f, -0.95f, back);
    band(0.45f, -0.95f, flank);
    band(-0.3f, -0.95f, belly);
    band(0.12f, -0.05f, Mix(flank, {200, 120, 110}, 0.45f));
    // Spots, dark over the back and red with pale rings along the flank.
    PackRandom rng(SeedOf("trout spots"));
    for (int i = 0; i < 46; ++i) {
        const float s = 0.12f + 0.68f * rng.Unit();
        const float v = half(s) * (-0.1f + 1.0f * rng.Unit());
        float x, y;
        atF(s, v, x, y);
        const float r = L * (0.006f + 0.008f * rng.Unit());
        // Every sixth spot, 8 of the 46, is red; the larger pale circle goes first so that it
        // remains as a ring.
        if (i % 6 == 0) {
            c.FillCircle(x, y, r * 1.8f, {236, 222, 190});
            c.FillCircle(x, y, r * 1.1f, {180, 40, 28});
        } else {
            c.FillCircle(x, y, r, {36, 26, 18});
        }
    }
    // Head: gill cover, eye and mouth.
    for (int i = 0; i < 8; ++i) {
        float x0, y0, x1, y1;
        const float f0 = static_cast<float>(i) / 8.0f, f1 = static_cast<float>(i + 1) / 8.0f;
        // The gill line runs from 0.7 of the half height above the spine to 0.8 below it, bowed
        // towards the tail by the sine.
        atF(0.19f + 0.03f * std::sin(f0 * kPi), half(0.19f) * (0.7f - 1.5f * f0), x0, y0);
        atF(0.19f + 0.03f * std::sin(f1 * kPi), half(0.19f) * (0.7f - 1.5f * f1), x1, y1);
        // The one-pixel minimum keeps the line visible on fish shorter than about 167 pixels.
        c.Line(x0, y0, x1, y1, Shade(back, 0.7f), std::max(1.0f, L * 0.006f));
    }
    float ex, ey;
    atF(0.07f, hm * 0.28f, ex, ey);
    c.FillCircle(ex, ey, L * 0.024f, {230, 210, 150});
    c.FillCircle(ex, ey, L * 0.015f, {10, 10, 10});
    if (mouthOpen) {
        // The lowest corner lies well outside the head's outline, which makes the jaw appear to
        // drop.
        c.FillPolygon({at(-0.01f, hm * 0.05f), at(0.11f, -hm * 0.15f), at(0.03f, -hm * 0.85f)}, {70, 14, 14});
    } else {
        float mx0, my0, mx1, my1;
        atF(0.0f, -hm * 0.15f, mx0, my0);
        atF(0.1f, -hm * 0.35f, mx1, my1);
        c.Line(mx0, my0, mx1, my1, {40, 30, 20}, std::max(1.0f, L * 0.006f));
    }
}

// All parts are fractions of the length: the tails end at x + L, the wings rise to y - 0.62L and
// the legs reach y + 0.2L, which is the room to leave around (x, y).
void DrawMayfly(Canvas& c, float x, float y, float length) {
    const float L = length;
    const Rgb body{196, 168, 92}, wing{168, 176, 190}, vein{110, 118, 130};
    // Upright wings over the thorax.
    c.FillPolygon({{static_cast<int>(x + 0.22f * L), static_cast<int>(y)},
                   {static_cast<int>(x + 0.18f * L), static_cast<int>(y - 0.55f * L)},
                   {static_cast<int>(x + 0.34f * L), static_cast<int>(y - 0.62f * L)},
                   {static_cast<int>(x + 0.42f * L), static_cast<int>(y - 0.05f * L)}},
                  wing);
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i) / 4.0f;
        c.Line(x + 0.24f * L + 0.1f * L * f, y - 0.02f * L, x + 0.2f * L + 0.12f * L * f, y - 0.55f * L, vein,
               1.0f);
    }
    // Abdomen curving up to the tails, thorax and head.
    for (int i = 0; i <= 20; ++i) {
        // Overlapping circles shrink from 0.06L to 0.024L and end at (0.7L, -0.07L), the point
        // where both tails begin.
        const float f = static_cast<float>(i) / 20.0f;
        const float bx = x + 0.2f * L + 0.5f * L * f;
        const float by = y + 0.05f * L - 0.12f * L * f * f;
        c.FillCircle(bx, by, std::max(1.0f, 0.06f * L * (1.0f - 0.6f * f)), body);
    }
    c.FillEllipse(x + 0.15f * L, y + 0.04f * L, 0.1f * L, 0.075f * L, Shade(body, 0.85f));
    c.FillCircle(x + 0.05f * L, y + 0.03f * L, 0.055f * L, Shade(body, 0.7f));
    // Tails and legs.
    c.Line(x + 0.7f * L, y - 0.07f * L, x + 1.0f * L, y - 0.2f * L, Shade(body, 0.6f), 1.0f);
    c.Line(x + 0.7f * L, y - 0.07f * L, x + 0.98f * L, y - 0.1f * L, Shade(body, 0.6f), 1.0f);
    for (int i = 0; i < 3; ++i) {
        const float lx = x + 0.1f * L + 0.07f * L * static_cast<float>(i);
        c.Line(lx, y + 0.08f * L, lx - 0.05f * L, y + 0.2f * L, Shade(body, 0.55f), 1.0f);
    }
}

// h sizes the box alone; the text is laid out from its own heights, so the returned row tells a
// caller how far it really went. That row includes the small gap after the last paragraph.
int DrawTextPanel(Canvas& c, int x, int y, int w, int h, const PageText& text, int bodySize) {
    c.BlendRect(x, y, w, h, {4, 10, 12}, 0.8f);
    c.FrameRect(x, y, w, h, {150, 180, 160}, 1);
    TextStyle head;
    // Whole-number arithmetic: a body size of 22 gives a heading of 35.
    head.pixelSize = bodySize * 8 / 5;
    head.face = PackFace::SansBold;
    head.colour = {255, 226, 140};
    head.shadow = 2;
    TextStyle body;
    body.pixelSize = bodySize;
    body.colour = {255, 255, 255};
    body.shadow = 1;
    const int pad = bodySize;
    int row = y + pad / 2;
    if (!text.heading.empty()) {
        DrawText(c, x + pad, row, text.heading, head);
        row += LineHeight(head) + pad / 2;
    }
    for (std::string_view para : text.paragraphs) {
        // An empty paragraph is a spacer of half a line.
        if (para.empty()) {
            row += LineHeight(body) / 2;
            continue;
        }
        if (para.substr(0, 2) == "- ") {
            DrawText(c, x + pad, row, "\xE2\x80\xA2", body);  // a bullet
            // Wrapped lines align with the text and not the bullet. The width loses both pads and
            // the indent: a 600-wide panel at size 22 leaves 534.
            row += DrawParagraph(c, x + pad + bodySize, row, w - 2 * pad - bodySize, para.substr(2), body,
                                 Align::Left, 2);
        } else {
            row += DrawParagraph(c, x + pad, row, w - 2 * pad, para, body, Align::Left, 2);
        }
        row += bodySize / 4;
    }
    return row;
}
