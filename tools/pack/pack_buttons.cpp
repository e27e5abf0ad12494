// Every picture of buttons\ and its rollover in buttons\ro\, with the
// captions drawn into the pictures, plus the three plain pictures that live
// beside them (the challenge status bar, the give-up question and the
// selection mark).
//
// Sizes, in design pixels of a 1024-wide screen:
// - 200 x 50: the main menu (its size is read from opt.bmp), the tackle
//   panel's main page, ok, and every button of the menus, sign-in and help
//   pages (the help row stands 245 apart, the centred column at x 412);
// - 160 x 44: value buttons, on the options screen (columns 200 apart,
//   rows 58 apart) and on the tackle pages;
// - 200 x 44: row titles of the tackle pages;
// - 40 x 32: hook sizes, which stand 50 apart inside the 48 x 40 size marker;
// - 100 x 44: rod weights; 120 x 36: the fly-box choices; 96 x 40: yes / no;
// - blank plates the game captions: smwide_blank 320 x 34 (26 characters of
//   the 12-pixel font), nameblank 400 x 48 (a name in the 16 x 28 font).
#include <algorithm>
#include <cmath>
#include <string>

#include "pack_canvas.h"
#include "pack_pictures.h"
#include "pack_registry.h"
#include "pack_text.h"

namespace {

struct ButtonPicture {
    const char* name;
    int width, height;
    ButtonLook look;
    const char* caption;
};

constexpr int kMenuW = 200, kMenuH = 50;
constexpr int kValueW = 160, kValueH = 44;
constexpr int kTitleW = 200, kTitleH = 44;

constexpr ButtonLook M = ButtonLook::Menu;
constexpr ButtonLook V = ButtonLook::Value;
constexpr ButtonLook C = ButtonLook::Choice;
constexpr ButtonLook T = ButtonLook::Title;

const ButtonPicture kButtons[] = {
    // Main menu.
    {"mopt", kMenuW, kMenuH, M, "Options"},
    {"mgofishing", kMenuW, kMenuH, M, "Go Fishing"},
    {"mchallfish", kMenuW, kMenuH, M, "Challenge"},
    {"mtie", kMenuW, kMenuH, M, "Fly Tying"},
    {"mtiedis", kMenuW, kMenuH, ButtonLook::Disabled, "Tying: 1024 only"},
    {"mhelp", kMenuW, kMenuH, M, "Help"},
    {"mfishrecs", kMenuW, kMenuH, M, "Fish Records"},
    {"moutingrecs", kMenuW, kMenuH, M, "Outing Records"},
    {"mquit", kMenuW, kMenuH, M, "Quit"},
    // Outing selection and species pick.
    {"cancel", kMenuW, kMenuH, M, "Cancel"},
    {"pgdown", kMenuW, kMenuH, M, "Next Page"},
    {"pgup", kMenuW, kMenuH, M, "Previous Page"},
    {"pickspecies", kMenuW, kMenuH, M, "Pick a Species"},
    {"smwide_blank", 320, 34, ButtonLook::Plate, ""},
    // Challenge page, result pages and records.
    {"ok", kMenuW, kMenuH, M, "OK"},
    {"outingrecs", kMenuW, kMenuH, M, "Outing Records"},
    {"fishrecs", kMenuW, kMenuH, M, "Fish Records"},
    {"recprev", kMenuW, kMenuH, M, "Previous"},
    {"recnext", kMenuW, kMenuH, M, "Next"},
    {"recmode", kMenuW, kMenuH, M, "Species / Outings"},
    // Options screen.
    {"skb1", kValueW, kValueH, C, "Beginner"},
    {"skb2", kValueW, kValueH, C, "Experienced"},
    {"skb3", kValueW, kValueH, C, "Expert"},
    {"onb", kValueW, kValueH, C, "On"},
    {"offb", kValueW, kValueH, C, "Off"},
    {"resb1", kValueW, kValueH, C, "640 x 480"},
    {"resb2", kValueW, kValueH, C, "800 x 600"},
    {"resb3", kValueW, kValueH, C, "1024 x 768"},
    {"normb", kValueW, kValueH, C, "Normal"},
    {"highb", kValueW, kValueH, C, "High"},
    {"exhighb", kValueW, kValueH, C, "Extra High"},
    {"flyall", kValueW, kValueH, C, "All Flies"},
    {"flyorig", kValueW, kValueH, C, "Stock Flies"},
    {"flycust", kValueW, kValueH, C, "Tied Flies"},
    {"okb", kMenuW, kMenuH, M, "OK"},
    // Sign-in.
    {"newu", kMenuW, kMenuH, M, "New Player"},
    {"typename", kMenuW, kMenuH, M, "Done"},
    {"delete", kMenuW, kMenuH, M, "Delete a Player"},
    {"deleteconf", kMenuW, kMenuH, M, "Yes, Delete"},
    {"delcancel", kMenuW, kMenuH, M, "Keep Players"},
    {"nameblank", 400, 48, ButtonLook::Plate, ""},
    // Help pages.
    {"hcont", kMenuW, kMenuH, M, "Controls"},
    {"hflies", kMenuW, kMenuH, M, "Flies"},
    {"hrods", kMenuW, kMenuH, M, "Rods and Tackle"},
    {"hcast1", kMenuW, kMenuH, M, "Casting 1"},
    {"hcast2", kMenuW, kMenuH, M, "Casting 2"},
    {"hfight1", kMenuW, kMenuH, M, "Fighting Fish 1"},
    {"hfight2", kMenuW, kMenuH, M, "Fighting Fish 2"},
    {"done", kMenuW, kMenuH, M, "Done"},
    {"hcontents", kMenuW, kMenuH, M, "Contents"},
    {"nextpg", kMenuW, kMenuH, M, "Next Page"},
    {"prevpg", kMenuW, kMenuH, M, "Previous Page"},
    // Tackle panel, main page.
    {"next", kMenuW, kMenuH, M, "Next Site"},
    {"prev", kMenuW, kMenuH, M, "Previous Site"},
    {"help", kMenuW, kMenuH, M, "Help"},
    {"opt", kMenuW, kMenuH, M, "Options"},
    {"quit", kMenuW, kMenuH, M, "Quit"},
    {"flybox", kMenuW, kMenuH, M, "Fly Box"},
    {"dress", kMenuW, kMenuH, M, "Fly Dressing"},
    {"lead", kMenuW, kMenuH, M, "Leader"},
    {"shot", kMenuW, kMenuH, M, "Shot, Indicator"},
    {"rods", kMenuW, kMenuH, M, "Rod and Line"},
    {"yes", 96, 40, M, "Yes"},
    {"no", 96, 40, M, "No"},
    // Fly box page.
    {"nextbox", kValueW, kValueH, V, "Next Page"},
    {"prevbox", kValueW, kValueH, V, "Prev. Page"},
    {"checkhatch", kValueW, kValueH, V, "Check Hatch"},
    {"fs2", 40, 32, V, "2"},
    {"fs4", 40, 32, V, "4"},
    {"fs6", 40, 32, V, "6"},
    {"fs8", 40, 32, V, "8"},
    {"fs10", 40, 32, V, "10"},
    {"fs12", 40, 32, V, "12"},
    {"fs14", 40, 32, V, "14"},
    {"fs16", 40, 32, V, "16"},
    {"fs18", 40, 32, V, "18"},
    {"fs20", 40, 32, V, "20"},
    {"fs22", 40, 32, V, "22"},
    {"fs24", 40, 32, V, "24"},
    {"fb_mayflies", 120, 36, V, "Mayflies"},
    {"fb_caddis", 120, 36, V, "Caddis"},
    {"fb_midges", 120, 36, V, "Midges"},
    {"fb_stoneflies", 120, 36, V, "Stoneflies"},
    {"fb_terrestrials", 120, 36, V, "Terrestrials"},
    {"fb_streamers", 120, 36, V, "Streamers"},
    {"fb_misc_dries", 120, 36, V, "Misc. Dries"},
    {"fb_nymphs", 120, 36, V, "Nymphs"},
    {"fb_misc_wet", 120, 36, V, "Misc. Wet"},
    {"fb_all", 120, 36, V, "All Flies"},
    // Options page of the panel.
    {"tskill", kTitleW, kTitleH, T, "Skill"},
    {"tsidev", kTitleW, kTitleH, T, "Casting Side View"},
    {"tres", kTitleW, kTitleH, T, "Resolution"},
    {"tfs", kTitleW, kTitleH, T, "Full Screen"},
    {"tps", kTitleW, kTitleH, T, "Native Resolution"},
    {"tvis", kTitleW, kTitleH, T, "Line Visibility"},
    {"tjoy", kTitleW, kTitleH, T, "Joystick"},
    {"tforce", kTitleW, kTitleH, T, "Force Feedback"},
    {"tadvice", kTitleW, kTitleH, T, "Guide Advice"},
    {"tfilter", kTitleW, kTitleH, T, "Available Flies"},
    {"begin", kValueW, kValueH, C, "Beginner"},
    {"exper", kValueW, kValueH, C, "Experienced"},
    {"expert", kValueW, kValueH, C, "Expert"},
    {"on", kValueW, kValueH, C, "On"},
    {"off", kValueW, kValueH, C, "Off"},
    {"r640", kValueW, kValueH, C, "640 x 480"},
    {"r800", kValueW, kValueH, C, "800 x 600"},
    {"r1024", kValueW, kValueH, C, "1024 x 768"},
    {"normal", kValueW, kValueH, C, "Normal"},
    {"high", kValueW, kValueH, C, "High"},
    // Dressing page.
    {"float", kValueW, kValueH, V, "Floatant"},
    {"recond", kValueW, kValueH, V, "Dry the Fly"},
    // Leader page (the lengths also serve the rods page).
    {"sellead", kTitleW, kTitleH, T, "Select Leader"},
    {"f76", kValueW, kValueH, C, "7' 6\""},
    {"f80", kValueW, kValueH, C, "8'"},
    {"f86", kValueW, kValueH, C, "8' 6\""},
    {"f90", kValueW, kValueH, C, "9'"},
    {"f96", kValueW, kValueH, C, "9' 6\""},
    {"f100", kValueW, kValueH, C, "10'"},
    {"l50lb", kValueW, kValueH, C, "50 lb"},
    {"l30lb", kValueW, kValueH, C, "30 lb"},
    {"l0x", kValueW, kValueH, C, "0X"},
    {"l1x", kValueW, kValueH, C, "1X"},
    {"l2x", kValueW, kValueH, C, "2X"},
    {"l3x", kValueW, kValueH, C, "3X"},
    {"l4x", kValueW, kValueH, C, "4X"},
    {"l5x", kValueW, kValueH, C, "5X"},
    {"l6x", kValueW, kValueH, C, "6X"},
    {"l7x", kValueW, kValueH, C, "7X"},
    {"l8x", kValueW, kValueH, C, "8X"},
    // Shot and indicator page.
    {"sstitle", kTitleW, kTitleH, T, "Split Shot"},
    {"sititle", kTitleW, kTitleH, T, "Strike Indicator"},
    {"ss0", kValueW, kValueH, C, "No Shot"},
    {"ss1", kValueW, kValueH, C, "1 Shot"},
    {"ss2", kValueW, kValueH, C, "2 Shot"},
    {"ss3", kValueW, kValueH, C, "3 Shot"},
    {"noind", kValueW, kValueH, C, "No Indicator"},
    {"f10", kValueW, kValueH, C, "1' 0\""},
    {"f20", kValueW, kValueH, C, "2' 0\""},
    {"f30", kValueW, kValueH, C, "3' 0\""},
    {"f40", kValueW, kValueH, C, "4' 0\""},
    {"f50", kValueW, kValueH, C, "5' 0\""},
    {"f60", kValueW, kValueH, C, "6' 0\""},
    // Rods page.
    {"rodlt", kTitleW, kTitleH, T, "Rod Length"},
    {"rodwt", kTitleW, kTitleH, T, "Rod Weight"},
    {"linet", kTitleW, kTitleH, T, "Line Type"},
    {"w2", 100, 44, C, "2 wt"},
    {"w3", 100, 44, C, "3 wt"},
    {"w4", 100, 44, C, "4 wt"},
    {"w5", 100, 44, C, "5 wt"},
    {"w6", 100, 44, C, "6 wt"},
    {"w7", 100, 44, C, "7 wt"},
    {"w8", 100, 44, C, "8 wt"},
    {"w9", 100, 44, C, "9 wt"},
    {"w10", 100, 44, C, "10 wt"},
    {"w11", 100, 44, C, "11 wt"},
    {"w12", 100, 44, C, "12 wt"},
    {"w14", 100, 44, C, "14 wt"},
    {"w16", 100, 44, C, "16 wt"},
    {"floating", kValueW, kValueH, C, "Floating"},
    {"sinking", kValueW, kValueH, C, "Sinking"},
};

struct Palette {
    Rgb top, bottom, border, text, outline;
    int outlineWidth;
};

// Plain faces are dark with light captions; lit faces of captioned
// buttons turn light with dark captions, so the highlight is plain at a
// glance and both keep a strong contrast. Plates keep a dark face when lit
// (the game writes light glyphs on both pictures) and light up their rim.
Palette PaletteOf(ButtonLook look, bool lit) {
    switch (look) {
        case ButtonLook::Menu:
            return lit ? Palette{{255, 232, 150}, {236, 182, 70}, {120, 70, 10}, {24, 30, 20}, {0, 0, 0}, 0}
                       : Palette{{34, 78, 60}, {12, 36, 28}, {150, 190, 150}, {255, 255, 255}, {0, 0, 0}, 1};
        case ButtonLook::Value:
        case ButtonLook::Choice:
            return lit ? Palette{{250, 236, 170}, {228, 196, 96}, {120, 80, 20}, {24, 30, 20}, {0, 0, 0}, 0}
                       : Palette{{30, 58, 82}, {12, 28, 44}, {140, 170, 200}, {255, 255, 255}, {0, 0, 0}, 1};
        case ButtonLook::Title:
            return lit ? Palette{{226, 214, 190}, {196, 180, 150}, {90, 70, 40}, {30, 24, 16}, {0, 0, 0}, 0}
                       : Palette{{58, 44, 30}, {30, 22, 14}, {170, 150, 110}, {255, 236, 190}, {0, 0, 0}, 1};
        case ButtonLook::Disabled:
            return lit ? Palette{{96, 96, 96}, {70, 70, 70}, {190, 190, 190}, {240, 240, 240}, {0, 0, 0}, 1}
                       : Palette{{40, 40, 40}, {26, 26, 26}, {100, 100, 100}, {200, 200, 200}, {0, 0, 0}, 1};
        case ButtonLook::Plate:
            return lit ? Palette{{44, 70, 84}, {20, 40, 52}, {255, 210, 70}, {255, 255, 255}, {0, 0, 0}, 1}
                       : Palette{{22, 36, 44}, {10, 20, 26}, {110, 130, 140}, {255, 255, 255}, {0, 0, 0}, 1};
    }
    return {};
}

bool WriteButton(const PackContext& ctx, const ButtonPicture& b) {
    for (int lit = 0; lit < 2; ++lit) {
        Canvas canvas(b.width, b.height, kKeyMagenta);
        canvas.SetKey(kKeyMagenta);
        if (!DrawButtonFace(canvas, b.look, lit != 0, b.caption))
            return PackFail("buttons", std::string("caption does not fit: ") + b.name);
        const std::string path = std::string(lit ? "buttons\\ro\\" : "buttons\\") + b.name + ".bmp";
        if (!ctx.WriteBmp(path, canvas)) return false;
    }
    return true;
}

TextStyle Small(int size, Rgb colour) {
    TextStyle s;
    s.pixelSize = size;
    s.face = PackFace::SansBold;
    s.colour = colour;
    s.outline = 1;
    s.outlineColour = {0, 0, 0};
    return s;
}

// The challenge status bar, drawn at (12, 0). The game prints the fish
// number at x 47, the number of sites at 86, the inches at 209 and the clock
// at 356 (screen x, 8-pixel glyphs) on row 32; the labels sit between them.
bool WriteChallengeStatus(const PackContext& ctx) {
    Canvas c(440, 56, kKeyMagenta);
    c.SetKey(kKeyMagenta);
    c.FillRoundRect(0, 0, 440, 56, 10, {16, 32, 28});
    c.VerticalGradient(3, 3, 434, 50, {30, 60, 50}, {12, 26, 22});
    c.FrameRoundRect(0, 0, 440, 56, 10, {150, 190, 150}, 2);
    // The bar shrinks with the screen (to 0.625 at 640 wide): each label is
    // as large as its room allows, so that it stays readable there.
    const TextStyle title = Small(16, {255, 230, 150});
    DrawTextInBox(c, 0, 3, 440, 24, "Challenge", title);
    // Value slots in picture x (screen x - 12): 35..51, 74..90, 197..245, 344..384.
    struct Label {
        int x, w;
        const char* text;
        Align align;
    };
    const Label labels[] = {{4, 31, "Fish", Align::Right},
                            {52, 22, "of", Align::Centre},
                            {100, 94, "Inches", Align::Right},
                            {262, 80, "Time", Align::Right}};
    TextStyle label = Small(16, {255, 255, 255});
    label.face = PackFace::SansCondensedBold;
    int size = label.pixelSize;
    for (const Label& l : labels) size = std::min(size, FitPixelSize(l.text, label, l.w - 2, 18, 10));
    label.pixelSize = size;
    for (const Label& l : labels) DrawTextInBox(c, l.x, 30, l.w, 18, l.text, label, l.align);
    // Dark wells under the values keep the game's light glyphs readable.
    for (int x0 : {35, 74, 197, 344}) {
        const int w = x0 == 197 ? 50 : (x0 == 344 ? 44 : 18);
        c.FillRoundRect(x0 - 1, 30, w, 18, 3, {4, 10, 8});
    }
    return ctx.WriteBmp("buttons\\challstat.bmp", c);
}

// The give-up question, shown centred across the screen with its top 80
// above the middle and the yes and no buttons (y 472) below it.
bool WriteQuitQuestion(const PackContext& ctx) {
    constexpr int w = 340, h = 130;
    Canvas c(w, h, kKeyMagenta);
    c.SetKey(kKeyMagenta);
    c.FillRoundRect(0, 0, w, h, 12, {90, 30, 20});
    c.VerticalGradient(4, 4, w - 8, h - 8, {120, 44, 30}, {60, 18, 12});
    c.FrameRoundRect(0, 0, w, h, 12, {255, 210, 150}, 2);
    const char* const question = "Give up the challenge?";
    const char* const outcome = "Only the fish points then count.";
    TextStyle big = Small(28, {255, 255, 255});
    big.pixelSize = FitPixelSize(question, big, w - 32, 44, 16);
    DrawTextInBox(c, 0, 16, w, 48, question, big);
    TextStyle small = Small(20, {255, 230, 200});
    small.face = PackFace::Sans;
    small.pixelSize = FitPixelSize(outcome, small, w - 32, 34, 12);
    DrawTextInBox(c, 0, 70, w, 38, outcome, small);
    return ctx.WriteBmp("buttons\\qconf.bmp", c);
}

// The selection mark is cut to each button's size, so it is a tick in the
// top-left corner that fits inside the smallest button (40 x 32).
bool WriteSelectionMark(const PackContext& ctx) {
    Canvas c(24, 24, kKeyMagenta);
    c.SetKey(kKeyMagenta);
    c.FillCircle(12.0f, 12.0f, 11.0f, {0, 0, 0});
    c.FillCircle(12.0f, 12.0f, 9.5f, {40, 200, 60});
    c.Line(6.5f, 12.5f, 10.5f, 17.0f, {255, 255, 255}, 3.0f);
    c.Line(10.5f, 17.0f, 18.0f, 7.0f, {255, 255, 255}, 3.0f);
    return ctx.WriteBmp("buttons\\selected.bmp", c);
}

bool WriteButtons(const PackContext& ctx) {
    if (!TextAvailable()) return PackFail("buttons", "the DejaVu fonts are missing");
    for (const ButtonPicture& b : kButtons)
        if (!WriteButton(ctx, b)) return false;
    return WriteChallengeStatus(ctx) && WriteQuitQuestion(ctx) && WriteSelectionMark(ctx);
}

}  // namespace

bool DrawButtonFace(Canvas& canvas, ButtonLook look, bool lit, std::string_view caption) {
    const int w = canvas.width(), h = canvas.height();
    const Palette p = PaletteOf(look, lit);
    const int radius = std::min(10, h / 4);
    const int rim = lit && look == ButtonLook::Plate ? 3 : 2;
    canvas.FillRoundRect(0, 0, w, h, radius, p.border);
    // The face inside the rim: a gradient, clipped to the rounded shape by
    // painting row spans of the inner rounded box.
    Canvas face(w, h, kKeyMagenta);
    face.SetKey(kKeyMagenta);
    face.FillRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, std::max(2, radius - rim), {0, 0, 0});
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
        const Rgb row = Mix(p.top, p.bottom, t);
        for (int x = 0; x < w; ++x)
            if (!face.IsKey(x, y)) canvas.Set(x, y, row);
    }
    // A soft sheen along the top of the face.
    canvas.BlendRect(rim + radius / 2, rim + 1, w - 2 * rim - radius, std::max(1, h / 10), {255, 255, 255},
                     lit ? 0.25f : 0.12f);
    if (caption.empty()) return true;

    TextStyle style;
    style.face = PackFace::SansBold;
    style.colour = p.text;
    style.outline = p.outlineWidth;
    style.outlineColour = p.outline;
    style.pixelSize = std::min(22, h * 45 / 100);
    int left = kCaptionMargin;
    const int maxH = h - 2 * kCaptionMargin;
    int maxW = w - 2 * kCaptionMargin;
    style.pixelSize = FitPixelSize(caption, style, maxW, maxH, 10);
    InkBox ink = MeasureInk(caption, style);
    if (look == ButtonLook::Choice) {
        // A caption centred on the face would run under the mark: it moves
        // right of the mark, centred in what is left (and smaller if need be).
        const int inkLeft = (w - ink.w) / 2;
        if (inkLeft < kSelectionMarkSize + 2) {
            left = kSelectionMarkSize + 2;
            maxW = w - left - kCaptionMargin;
            style.pixelSize = FitPixelSize(caption, style, maxW, maxH, 10);
            ink = MeasureInk(caption, style);
        }
    }
    if (ink.w > maxW || ink.h > maxH) {
        style.face = PackFace::SansCondensedBold;
        style.pixelSize = FitPixelSize(caption, style, maxW, maxH, 9);
        ink = MeasureInk(caption, style);
        if (ink.w > maxW || ink.h > maxH) return false;
    }
    DrawTextInBox(canvas, left, kCaptionMargin, maxW, maxH, caption, style);
    return true;
}

BROOKVANE_PACK_STEP(buttons, kPackPhasePictures, WriteButtons);
