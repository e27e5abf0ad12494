#pragma once
// Art shared by the pack's picture steps (buttons, menus, help pages, the
// intro and the tying bench): the looks of the buttons, painted landscapes
// and underwater scenes, the trout and the mayfly, and the text panels of
// the pages that carry their own text.
#include <string_view>
#include <vector>

#include "pack_canvas.h"
#include "pack_text.h"

// How a button looks. Every look has a plain face and a highlighted
// (rollover) face that differs from it at a glance.
enum class ButtonLook {
    Menu,      // the menus' and the panel's action buttons
    Value,     // a value button that carries no selection mark (the fly box page's)
    Choice,    // a choice among values (options, tackle pages): the game marks the chosen
               // one with a tick in its top-left corner, which the caption keeps clear of
    Title,     // a row title on a panel page (no action)
    Disabled,  // shown but unusable (fly tying away from 1024 wide)
    Plate,     // a blank plate the game writes its own caption on
};

// Draws a whole button of the canvas's size onto a canvas that is filled
// with the key colour and keyed. The caption is fitted inside the face;
// false when it cannot fit at a readable size.
bool DrawButtonFace(Canvas& canvas, ButtonLook look, bool lit, std::string_view caption);

// Pixels between a button's edge and the area its caption may use.
inline constexpr int kCaptionMargin = 6;
// The selection mark (buttons\selected.bmp) is this many pixels square in a
// button's top-left corner.
inline constexpr int kSelectionMarkSize = 24;

// A scene above water: sky, far mountains, a wooded shore and water with
// reflections from the horizon row down. Deterministic for the same values.
struct Landscape {
    Rgb skyTop{70, 120, 190};
    Rgb skyHorizon{200, 215, 225};
    Rgb mountains{95, 110, 140};
    Rgb trees{40, 70, 45};
    Rgb water{40, 80, 95};
    Rgb grass{70, 105, 50};
    int horizon = 420;  // row where the far shore meets the water
    float mountainHeight = 200.0f;
    float cloudiness = 0.4f;  // 0 clear .. 1 overcast
    bool river = true;        // a near bank in the foreground on the left
    bool sun = false;
    Point sunAt{760, 140};
    uint32_t seed = 1;
};
void PaintLandscape(Canvas& canvas, const Landscape& scene);

// The underwater half of the intro's cross-section: the surface on row
// waterLine, light shafts and a gravel bed. frame shifts the ripples.
void PaintUnderwater(Canvas& canvas, int waterLine, int frame, uint32_t seed);

// A brown trout seen from the side, nose pointing along angleDegrees
// (0 = right, positive turns the nose up), centred on (cx, cy), length in
// pixels. bend (-1..1) curves the body for the swimming cycle; mouthOpen
// opens the jaw.
void DrawTrout(Canvas& canvas, float cx, float cy, float length, float angleDegrees, float bend,
               bool mouthOpen);

// A mayfly dun from the side, body from (x, y) to the right, length in pixels.
void DrawMayfly(Canvas& canvas, float x, float y, float length);

// A page that carries its own text: a translucent dark panel and lines of
// text with a heading. Returns the row below the last line.
struct PageText {
    std::string_view heading;
    std::vector<std::string_view> paragraphs;  // "- " starts a bulleted line
};
int DrawTextPanel(Canvas& canvas, int x, int y, int w, int h, const PageText& text, int bodySize = 22);
