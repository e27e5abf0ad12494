// The fish species: for every species of pack_names.h a fish.def, swimming
// pictures at 36 headings, jump pictures and the caught (trophy) pictures.
//
// A fish is a small 3D body: a spine from tail to nose, an elliptic cross
// section whose size follows a trout's profile, and flat fins. It is seen
// as the angler sees it, from above and behind at a shallow angle, and
// drawn through a depth buffer at three times the size, then reduced with a
// coverage rule so its outline keeps the key colour clean. Every swimming
// picture has the tail bent the same way, so the game's mirrored picture of
// heading 360 - h shows heading h with the tail bent the other way: the two
// strokes of the tail beat. Markings are painted in the body's own
// coordinates (along the body and around it), so they stay put as the fish
// turns.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pack_canvas.h"
#include "pack_names.h"
#include "pack_registry.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSuper = 3;

// Swimming canvas: the body spans most of the width at every heading.
constexpr int kSwimW = 160, kSwimH = 96, kBodyPx = 150;
constexpr int kJumpW = 160, kJumpH = 128;
constexpr int kCaughtW = 512, kCaughtH = 256;

struct Vec {
    float x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// ---------------------------------------------------------------------------
// Looks of a species.

struct Spot {
    float t, theta, radius;  // along (0 tail .. 1 nose), around (0 = top), radius in body lengths
    Rgb colour;
    Rgb halo;  // drawn around the spot
    bool hasHalo;
};

struct Look {
    Rgb back, side, belly;
    Rgb band;  // lateral band (rainbow's pink), used when bandWidth > 0
    float bandWidth = 0;
    Rgb fin;
    Rgb finEdge;  // leading edge of the lower fins (brook trout's white)
    bool finEdged = false;
    float fork = 0.15f;                                                // depth of the tail fork 0..0.6
    float dorsalFrom = 0.48f, dorsalTo = 0.62f, dorsalHeight = 0.45f;  // in body heights
    Rgb dorsal;
    bool dorsalSpotted = false;
    bool vermiculated = false;  // pale worm marks on the back
    bool throatSlash = false;   // cutthroat's red slash
    float height = 0.11f;       // half-height in body lengths
    float width = 0.065f;       // half-width
    float nose = 1.0f;          // < 1 makes a small pointed head
    std::vector<Spot> spots;
};

void AddSpots(Look& look, uint32_t seed, int count, float tFrom, float tTo, float thetaSpread, float rMin,
              float rMax, Rgb colour, bool halo, Rgb haloColour, float tailBias = 0.0f,
              float thetaCentre = 0.0f) {
    PackRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        float u = rnd.Unit();
        if (tailBias > 0) u = std::pow(u, 1.0f + tailBias);  // crowd them towards the tail
        const float t = tFrom + (tTo - tFrom) * u;
        const float side = rnd.Unit() < 0.5f ? -1.0f : 1.0f;
        const float theta = thetaCentre * side + side * thetaSpread * (rnd.Unit() * 2.0f - 1.0f);
        const float r = rMin + (rMax - rMin) * rnd.Unit();
        look.spots.push_back({t, theta, r, colour, haloColour, halo});
    }
}

Look LookOf(std::string_view folder) {
    Look k;
    const uint32_t seed = SeedOf(folder);
    const Rgb black{22, 20, 18};
    if (folder == "Rainbow_Trout") {
        k.back = {62, 88, 62};
        k.side = {188, 194, 196};
        k.belly = {236, 236, 234};
        k.band = {214, 104, 124};
        k.bandWidth = 0.32f;
        k.fin = {150, 140, 130};
        k.dorsal = {120, 120, 100};
        k.dorsalSpotted = true;
        AddSpots(k, seed, 140, 0.0f, 0.9f, 1.5f, 0.005f, 0.009f, black, false, {});
    } else if (folder == "Brown_Trout") {
        k.back = {96, 78, 40};
        k.side = {200, 160, 78};
        k.belly = {236, 214, 146};
        k.fin = {150, 118, 64};
        k.dorsal = {130, 100, 56};
        k.dorsalSpotted = true;
        k.height = 0.12f;
        k.fork = 0.05f;
        AddSpots(k, seed, 60, 0.25f, 0.95f, 1.1f, 0.010f, 0.016f, black, true, {220, 200, 150});
        AddSpots(k, seed + 1, 22, 0.2f, 0.85f, 0.35f, 0.008f, 0.012f, {200, 50, 30}, true, {235, 225, 190},
                 0.0f, 1.57f);
    } else if (folder == "Brook_Trout") {
        k.back = {48, 70, 44};
        k.side = {112, 118, 74};
        k.belly = {222, 112, 48};
        k.fin = {214, 96, 40};
        k.finEdge = {245, 245, 240};
        k.finEdged = true;
        k.dorsal = {70, 80, 50};
        k.vermiculated = true;
        k.fork = 0.02f;
        AddSpots(k, seed, 50, 0.15f, 0.9f, 0.6f, 0.006f, 0.009f, {225, 205, 110}, false, {}, 0.0f, 1.3f);
        AddSpots(k, seed + 1, 18, 0.15f, 0.85f, 0.3f, 0.005f, 0.007f, {225, 40, 40}, true, {70, 110, 200},
                 0.0f, 1.6f);
    } else if (folder == "Cutthroat_Trout") {
        k.back = {92, 96, 54};
        k.side = {194, 172, 108};
        k.belly = {226, 204, 172};
        k.band = {212, 150, 120};
        k.bandWidth = 0.18f;
        k.fin = {160, 140, 100};
        k.dorsal = {130, 120, 80};
        k.dorsalSpotted = true;
        k.throatSlash = true;
        AddSpots(k, seed, 130, 0.0f, 0.85f, 1.6f, 0.005f, 0.010f, black, false, {}, 2.0f);
    } else if (folder == "Arctic_Grayling") {
        k.back = {66, 72, 92};
        k.side = {170, 156, 190};
        k.belly = {226, 224, 232};
        k.fin = {130, 110, 130};
        k.dorsal = {110, 66, 112};
        k.dorsalSpotted = true;
        k.dorsalFrom = 0.34f;
        k.dorsalTo = 0.7f;
        k.dorsalHeight = 1.1f;
        k.fork = 0.4f;
        k.height = 0.10f;
        k.nose = 0.85f;
        AddSpots(k, seed, 24, 0.62f, 0.85f, 0.9f, 0.006f, 0.009f, black, false, {}, 0.0f, 0.8f);
    } else {  // Mountain_Whitefish: plain silver, a small head, deeply forked tail
        k.back = {124, 106, 68};
        k.side = {198, 192, 174};
        k.belly = {240, 240, 238};
        k.fin = {104, 104, 100};
        k.dorsal = {96, 96, 90};
        k.fork = 0.55f;
        k.height = 0.105f;
        k.width = 0.06f;
        k.nose = 0.7f;
    }
    return k;
}

// Body height profile 0..1 along t (0 = tail root, 1 = nose).
float Profile(float t, float nose) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    float s = std::pow(std::sin(kPi * (0.1f + 0.82f * x)), 0.75f);
    if (x < 0.12f) s *= 0.55f + 0.45f * x / 0.12f;  // the narrow wrist before the tail
    if (x > 0.85f) s *= 1.0f - (1.0f - nose) * (x - 0.85f) / 0.15f;
    return std::max(s, 0.12f);
}

// The body's skin colour at (t, theta) before light.
Rgb Skin(const Look& k, float t, float theta, uint32_t seed) {
    const float v = std::cos(theta);  // 1 on the back, -1 on the belly
    Rgb c;
    if (v > 0.2f)
        c = Mix(k.side, k.back, std::min(1.0f, (v - 0.2f) / 0.5f));
    else if (v < -0.35f)
        c = Mix(k.side, k.belly, std::min(1.0f, (-0.35f - v) / 0.4f));
    else
        c = k.side;
    if (k.bandWidth > 0 && std::fabs(v + 0.05f) < k.bandWidth && t > 0.08f && t < 0.95f)
        c = Mix(c, k.band, 0.75f * (1.0f - std::fabs(v + 0.05f) / k.bandWidth));
    if (k.vermiculated && v > 0.35f) {
        const float n = ValueNoise(t * 300.0f, theta * 60.0f, 9.0f, seed, 2);
        if (std::fabs(n - 0.5f) < 0.05f) c = Mix(c, Rgb{200, 200, 150}, 0.8f);
    }
    if (k.throatSlash && t > 0.84f && t < 0.95f && v < -0.55f && std::fabs(std::sin(theta)) > 0.25f)
        c = {214, 48, 36};
    // Gill plate line and eye.
    if (t > 0.855f && t < 0.865f && v < 0.55f) c = Shade(c, 0.7f);
    const float eyeT = 0.94f, eyeV = 0.38f;
    const float de = std::hypot((t - eyeT) * 9.0f, (v - eyeV) * 1.6f);
    if (std::fabs(std::sin(theta)) > 0.3f) {
        if (de < 0.11f)
            c = {12, 12, 12};
        else if (de < 0.17f)
            c = {200, 170, 90};
    }
    if (t > 0.965f && v > -0.25f && v < -0.1f) c = Shade(c, 0.55f);  // mouth line
    for (const Spot& s : k.spots) {
        float dt = (t - s.t) * 1.0f;
        float dth = theta - s.theta;
        while (dth > kPi) dth -= 2 * kPi;
        while (dth < -kPi) dth += 2 * kPi;
        const float arc = dth * k.height * Profile(t, k.nose);
        const float d = std::hypot(dt, arc);
        if (d < s.radius) return s.colour;
        if (s.hasHalo && d < s.radius * 1.7f) c = s.halo;
    }
    return c;
}

// One picture: heading (degrees, 0 = away from the angler), tail bend,
// pitch (degrees nose up), arch (body bowed up), the camera's elevation.
struct Pose {
    int heading = 0;
    float bend = 0.35f;
    float pitch = 0.0f;
    float arch = 0.0f;
    float elevation = 22.0f;
};

class FishRenderer {
  public:
    FishRenderer(const Look& look, uint32_t seed) : k_(look), seed_(seed) {
        // The skin is painted once into a table over (t, theta).
        skin_.resize(size_t(kT) * kTheta);
        for (int i = 0; i < kT; ++i)
            for (int j = 0; j < kTheta; ++j)
                skin_[size_t(i) * kTheta + j] =
                    Skin(k_, (i + 0.5f) / kT, (j + 0.5f) / kTheta * 2 * kPi, seed_);
    }

    // A keyed picture w x h with the body bodyPx long, centred.
    Canvas Render(const Pose& pose, int w, int h, int bodyPx, float centreY = 0.5f) const {
        const int W = w * kSuper, H = h * kSuper;
        const float L = float(bodyPx * kSuper);
        Canvas big(W, H, kKeyMagenta);
        big.SetKey(kKeyMagenta);
        std::vector<float> depth(size_t(W) * H, 1e9f);
        const float hd = float(pose.heading) * kPi / 180.0f, pt = pose.pitch * kPi / 180.0f;
        const float el = pose.elevation * kPi / 180.0f;
        const Vec fwd{std::sin(hd) * std::cos(pt), std::cos(hd) * std::cos(pt), std::sin(pt)};
        const Vec right{std::cos(hd), -std::sin(hd), 0.0f};
        const Vec up{-std::sin(hd) * std::sin(pt), -std::cos(hd) * std::sin(pt), std::cos(pt)};
        const Vec light{0.25f, -0.35f, 0.9f};
        const float cx = W / 2.0f, cy = H * centreY;
        auto spine = [&](float t) {
            const float along = (t - 0.5f) * L;
            const float lat = pose.bend * 0.12f * L * (1.0f - t) * (1.0f - t);
            const float vert = pose.arch * 0.12f * L * (4.0f * t * (1.0f - t) - 0.5f);
            return fwd * along + right * lat + up * vert;
        };
        auto plot = [&](Vec p, Rgb c) {
            const float sx = cx + p.x;
            const float sy = cy - (p.y * std::sin(el) + p.z * std::cos(el));
            const float d = p.y * std::cos(el) - p.z * std::sin(el);
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            for (int yy = y0; yy <= y0 + 1; ++yy) {
                for (int xx = x0; xx <= x0 + 1; ++xx) {
                    if (xx < 0 || yy < 0 || xx >= W || yy >= H) continue;
                    float& z = depth[size_t(yy) * W + xx];
                    if (d < z) {
                        z = d;
                        big.Set(xx, yy, c);
                    }
                }
            }
        };
        auto lit = [&](Rgb c, Vec n) {
            const float l = std::max(0.0f, Dot(n, light));
            return Shade(c, 0.55f + 0.55f * l);
        };
        // Fins first or last makes no difference: the depth buffer sorts them.
        const float bodyH = k_.height * L, bodyW = k_.width * L;
        const int steps = int(L * 1.6f), around = std::max(260, int(bodyH * 7.0f));
        for (int i = 0; i < steps; ++i) {
            const float t = (i + 0.5f) / steps;
            const float s = Profile(t, k_.nose);
            const Vec c = spine(t);
            const int ti = std::min(kT - 1, int(t * kT));
            for (int j = 0; j < around; ++j) {
                const float th = (j + 0.5f) / around * 2 * kPi;
                const Vec n = right * std::sin(th) + up * std::cos(th);
                const Vec p = c + right * (std::sin(th) * bodyW * s) + up * (std::cos(th) * bodyH * s);
                const int tj = std::min(kTheta - 1, int(th / (2 * kPi) * kTheta));
                plot(p, lit(skin_[size_t(ti) * kTheta + tj], n));
            }
        }
        // Tail fin: in the body's vertical plane beyond the tail root, forked.
        const Vec tailRoot = spine(0.0f);
        const Vec tailDir = fwd * -1.0f + right * (pose.bend * 0.6f);
        const float tailLen = 0.16f * L;
        const int tailSteps = std::max(120, int(tailLen * 1.5f)),
                  tailAcross = std::max(90, int(bodyH * 3.0f));
        for (int i = 0; i < tailSteps; ++i) {
            const float a = (i + 0.5f) / tailSteps;
            const float half = bodyH * (0.35f + 1.05f * a);
            for (int j = 0; j < tailAcross; ++j) {
                const float b = (j + 0.5f) / tailAcross * 2 - 1;
                if (a > 1.0f - k_.fork * (1.0f - std::fabs(b)) * 1.6f) continue;  // the fork
                const Vec p = tailRoot + tailDir * (a * tailLen) + up * (b * half);
                Rgb col = FinColour(a, b, true);
                plot(p, lit(col, right));
            }
        }
        // Dorsal fin on the back.
        FinOnBody(plot, lit, spine, right, up, k_.dorsalFrom, k_.dorsalTo, k_.dorsalHeight, bodyH, 1.0f,
                  k_.dorsal, k_.dorsalSpotted, false);
        // Adipose, anal and pelvic fins; pectorals stick out to the sides.
        FinOnBody(plot, lit, spine, right, up, 0.2f, 0.25f, 0.18f, bodyH, 1.0f, k_.dorsal, false, false);
        FinOnBody(plot, lit, spine, right, up, 0.22f, 0.34f, 0.4f, bodyH, -1.0f, k_.fin, false, k_.finEdged);
        for (float side : {-1.0f, 1.0f}) {
            const Vec base = spine(0.45f) + up * (-bodyH * 0.8f) + right * (side * bodyW * 0.5f);
            const Vec base2 = spine(0.8f) + up * (-bodyH * 0.55f) + right * (side * bodyW * 0.8f);
            for (const Vec& root : {base, base2}) {
                const Vec out = right * side + up * -0.6f;
                const int n = std::max(40, int(L * 0.15f));
                for (int i = 0; i < n; ++i) {
                    const float a = (i + 0.5f) / n;
                    for (int j = 0; j < n; ++j) {
                        const float b = (j + 0.5f) / n;
                        if (b > 1.0f - a * 0.7f) continue;
                        const Vec p = root + fwd * (-a * 0.12f * L) + out * (b * 0.07f * L);
                        const Rgb col = k_.finEdged && b < 0.15f ? k_.finEdge : k_.fin;
                        plot(p, lit(col, up));
                    }
                }
            }
        }
        return Reduce(big, w, h);
    }

  private:
    static constexpr int kT = 400, kTheta = 180;
    const Look& k_;
    uint32_t seed_;
    std::vector<Rgb> skin_;

    Rgb FinColour(float a, float b, bool tail) const {
        Rgb c = Mix(k_.fin, k_.back, 0.3f);
        if (tail && !k_.spots.empty() && k_.spots.front().colour.r < 60) {
            // Spotted tails (rainbow, cutthroat): a few dots on the fin.
            const float n = ValueNoise(a * 60.0f, b * 40.0f, 3.0f, seed_ + 5, 1);
            if (n > 0.72f) c = {30, 28, 26};
        }
        return c;
    }

    template <typename Plot, typename Lit, typename Spine>
    void FinOnBody(Plot& plot, Lit& lit, Spine& spine, Vec right, Vec up, float from, float to, float height,
                   float bodyH, float dir, Rgb colour, bool spotted, bool edged) const {
        const int along = std::max(80, int(bodyH * (to - from) * 30.0f));
        const int across = std::max(50, int(bodyH * height * 2.0f));
        for (int i = 0; i < along; ++i) {
            const float a = (i + 0.5f) / along;
            const float t = from + (to - from) * a;
            const float edge = bodyH * Profile(t, k_.nose) * 0.95f;
            const float h = bodyH * height * (1.0f - 0.6f * a);
            for (int j = 0; j < across; ++j) {
                const float b = (j + 0.5f) / across;
                if (b > 1.0f - 0.3f * a * a) continue;
                const Vec p = spine(t) + up * (dir * (edge + b * h));
                Rgb c = colour;
                if (spotted && ValueNoise(a * 50.0f, b * 30.0f, 3.0f, seed_ + 9, 1) > 0.7f)
                    c = k_.dorsalFrom < 0.4f ? Rgb{200, 60, 90} : Rgb{30, 28, 26};
                if (edged && a < 0.12f) c = k_.finEdge;
                if (k_.dorsalFrom < 0.4f && dir > 0 && height > 0.5f && b > 0.9f) c = {200, 70, 110};
                plot(p, lit(c, right));
            }
        }
    }

    static Canvas Reduce(const Canvas& big, int w, int h) {
        Canvas out(w, h, kKeyMagenta);
        out.SetKey(kKeyMagenta);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int hits = 0, r = 0, g = 0, b = 0;
                for (int sy = 0; sy < kSuper; ++sy)
                    for (int sx = 0; sx < kSuper; ++sx) {
                        const int bx = x * kSuper + sx, by = y * kSuper + sy;
                        if (big.IsKey(bx, by)) continue;
                        const Rgb p = big.Get(bx, by);
                        ++hits;
                        r += p.r;
                        g += p.g;
                        b += p.b;
                    }
                if (hits * 2 >= kSuper * kSuper)
                    out.Set(x, y, Rgb{uint8_t(r / hits), uint8_t(g / hits), uint8_t(b / hits)});
            }
        }
        return out;
    }
};

// Spray around a jumping fish: white and pale blue drops on key pixels only.
void AddSpray(Canvas& c, uint32_t seed) {
    PackRandom rnd(seed);
    for (int i = 0; i < 45; ++i) {
        const float a = rnd.Unit() * kPi;
        const float r = 0.3f + 0.2f * rnd.Unit();
        const float x = c.width() / 2.0f + std::cos(a) * r * c.width();
        const float y = c.height() * 0.62f + std::sin(a) * r * c.height() * 0.5f + rnd.Unit() * 12.0f;
        const Rgb drop = rnd.Unit() < 0.5f ? Rgb{235, 245, 250} : Rgb{170, 205, 230};
        const int xi = int(x), yi = int(y);
        if (c.Inside(xi, yi) && c.IsKey(xi, yi)) c.FillCircle(x, y, 0.8f + rnd.Unit(), drop);
    }
}

// A landed fish lying on a wet net over shallow gravel.
Canvas CaughtPicture(const FishRenderer& renderer, int lengthInches, uint32_t seed) {
    Canvas c(kCaughtW, kCaughtH);
    c.VerticalGradient(0, 0, kCaughtW, kCaughtH, Rgb{84, 98, 88}, Rgb{128, 118, 92});
    c.Mottle(0, 0, kCaughtW, kCaughtH, 14.0f, 0.25f, seed);
    c.AddNoise(0, 0, kCaughtW, kCaughtH, 10, seed + 1);
    // The net's mesh, and its dark rim.
    const Rgb mesh{40, 44, 36};
    for (int x = -kCaughtH; x < kCaughtW; x += 22) {
        c.Line(float(x), 0.0f, float(x + kCaughtH), float(kCaughtH), mesh, 1.5f);
        c.Line(float(x + kCaughtH), 0.0f, float(x), float(kCaughtH), mesh, 1.5f);
    }
    c.FrameRoundRect(8, 8, kCaughtW - 16, kCaughtH - 16, 40, Rgb{52, 40, 30}, 7);
    const int bodyPx = std::clamp(150 + lengthInches * 16, 200, 470);
    Pose pose;
    pose.heading = 90;
    pose.bend = 0.12f;
    pose.elevation = 8.0f;
    const Canvas fish = renderer.Render(pose, kCaughtW - 20, kCaughtH - 40, bodyPx);
    // Shadow under the fish, then the fish.
    for (int y = 0; y < fish.height(); ++y)
        for (int x = 0; x < fish.width(); ++x)
            if (!fish.IsKey(x, y)) c.Blend(x + 10 + 6, y + 20 + 8, Rgb{20, 24, 20}, 0.35f);
    c.BlitKeyed(fish, 10, 20);
    return c;
}

std::string Name(const char* stem, int n, const char* ext) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%02d.%s", stem, n, ext);
    return buf;
}

bool WriteSpecies(const PackContext& ctx, const SpeciesFacts& s) {
    const Look look = LookOf(s.folder);
    const FishRenderer renderer(look, SeedOf(s.folder));
    const std::string folder = "fish\\" + std::string(s.folder) + "\\";
    std::string def;
    // The whitefish takes its display name from the folder, and its trans.txt.
    if (s.folder != "Mountain_Whitefish") def += "NAME = " + std::string(s.name) + "\n";
    for (int i = 0; i < kSwimPictures; ++i) {
        Pose pose;
        pose.heading = i * 360 / kSwimPictures;
        const std::string name = Name("swim", pose.heading / 10, "bmp");
        if (!ctx.WriteBmp(folder + name, renderer.Render(pose, kSwimW, kSwimH, kBodyPx)))
            return PackFail("fish", "cannot write " + folder + name);
        def += "IMAGE NAME = " + name + "\nIMAGE ANGLE = " + std::to_string(pose.heading) + "\n";
    }
    for (int i = 0; i < kJumpPictures; ++i) {
        Pose pose;
        pose.heading = i * 360 / kJumpPictures;
        pose.pitch = 28.0f;
        pose.arch = 0.5f;
        pose.bend = 0.2f;
        pose.elevation = 10.0f;
        Canvas pic = renderer.Render(pose, kJumpW, kJumpH, kBodyPx, 0.55f);
        AddSpray(pic, SeedOf(s.folder) + uint32_t(i));
        const std::string name = Name("jump", pose.heading / 10, "bmp");
        if (!ctx.WriteBmp(folder + name, pic)) return PackFail("fish", "cannot write " + folder + name);
        def += "JUMP IMAGE NAME = " + name + "\nJUMP IMAGE ANGLE = " + std::to_string(pose.heading) + "\n";
    }
    for (int len : kCaughtLengths) {
        const std::string name = Name("caught", len, "bmp");
        if (!ctx.WriteBmp(folder + name, CaughtPicture(renderer, len, SeedOf(s.folder) + uint32_t(len))))
            return PackFail("fish", "cannot write " + folder + name);
        def += "CAUGHT IMAGE NAME = " + name + "\nCAUGHT IMAGE LENGTH = " + std::to_string(len) + "\n";
    }
    def += "JUMPING RATE = " + std::to_string(s.jumpingRate) + "\n";
    def += "STRENGTH = " + std::to_string(s.strength) + "\n";
    def += "STAMINA = " + std::to_string(s.stamina) + "\n";
    if (!ctx.WriteText(folder + "fish.def", def)) return false;
    if (s.folder == "Mountain_Whitefish" &&
        !ctx.WriteText(folder + "trans.txt", "NAME = Rocky Mountain Whitefish\n"))
        return false;
    return true;
}

}  // namespace

// One step per species, so the species are drawn side by side.
#define LIFE_SPECIES_STEP(index)                              \
    static bool WriteSpecies##index(const PackContext& ctx) { \
        return WriteSpecies(ctx, kSpecies[index]);            \
    }                                                         \
    BROOKVANE_PACK_STEP(fish##index, kPackPhasePictures, WriteSpecies##index)

LIFE_SPECIES_STEP(0);
LIFE_SPECIES_STEP(1);
LIFE_SPECIES_STEP(2);
LIFE_SPECIES_STEP(3);
LIFE_SPECIES_STEP(4);
LIFE_SPECIES_STEP(5);
static_assert(kSpecies.size() == 6, "one step per species above");
