/*
 * Keeps a fixed table of picture buttons and the pointer sprite, draws them on the back buffer and
 * finds the button under a point. Loading fills a slot with a normal and a rollover picture of
 * equal size; the drawing and hit tests then work from the slot's position, size and visible flag.
 * Captions and tints go into the loaded pictures themselves, so they come after loading and are
 * lost when the slot is loaded again. Freeing the image store empties the table and the pointer,
 * and both must then be loaded anew.
 */
#include "platform/buttons.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/clock.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace {

struct ButtonState {
    std::array<ButtonSlot, kButtonSlots> buttons;
    Surface pointer;
};

ButtonState gButtons;

bool ValidButton(int n) {
    return n >= 0 && n < kButtonSlots;
}

// Pictures are authored for a 1024-pixel-wide screen.
int ScaleToScreen(int size) {
    // Multiplies before dividing to keep precision, and rounds down: 100 becomes 78 on an
    // 800-pixel-wide screen. Heights use the width ratio too, which keeps a picture's proportions.
    return size * GraphicsScreenWidth() / 1024;
}

// Strict on every side: with x 10 and width 5 only 11 to 14 hit. A slot of zero width can
// therefore never be hit.
bool Inside(const ButtonSlot& b, int px, int py) {
    return b.x < px && px < b.x + b.width && b.y < py && py < b.y + b.height;
}

// Blinking buttons show their rollover picture during the even half-second
// periods of the clock.
bool BlinkPhaseOn() {
    return (TickCount() / 500) % 2 == 0;
}

void DrawWhole(const ButtonSlot& b, const Surface& picture) {
    BlitClipped(&picture, BackBuffer(), b.x, b.y, Rect{0, 0, picture.width, picture.height}, b.keyed != 0);
}

// Reads a picture into a surface of the given size, which is kept when it
// already has that size.
bool LoadPicture(const char* fileName, int width, int height, Surface& surface) {
    if (surface.width != width || surface.height != height) {
        if (!ResizeSurface(surface, width, height)) return false;
    }
    return ReadPictureInto(fileName, surface);
}

// Position, blinking and keying stay in the slot; zero size and a clear visible flag take it out
// of drawing and hit tests.
void ReleasePictures(ButtonSlot& b) {
    ReleaseSurface(b.normal);
    ReleaseSurface(b.rollover);
    b.width = b.height = 0;
    b.visible = 0;
}

// The image store frees every button and the pointer with its own pictures.
void ReleaseEverything() {
    ReleaseAllButtons();
    ReleasePointer();
}

}  // namespace

// "buttons\ok.bmp" gives "buttons\ro\ok.bmp", and a bare "ok.bmp" gives "ro\ok.bmp". Only
// backslashes count as separators.
std::string RolloverFileName(const char* fileName) {
    std::string name = fileName ? fileName : "";
    const size_t slash = name.rfind('\\');
    name.insert(slash == std::string::npos ? 0 : slash + 1, "ro\\");
    return name;
}

// A bad slot number, missing graphics or a null name leaves the slot as it was; an unreadable
// picture empties it.
int LoadButton(const char* fileName, const char* rolloverName, int x, int y, int n, int keyed) {
    if (!ValidButton(n) || !GraphicsIsSetUp() || !fileName) return 0;
    int width = 0;
    int height = 0;
    if (!ReadPictureSize(fileName, width, height)) {
        ReleaseButton(n);
        return 0;
    }
    return LoadButtonSized(fileName, rolloverName, x, y, n, keyed, ScaleToScreen(width),
                           ScaleToScreen(height));
}

int LoadButtonSized(const char* fileName, const char* rolloverName, int x, int y, int n, int keyed, int width,
                    int height) {
    if (!ValidButton(n) || !GraphicsIsSetUp() || !fileName) return 0;
    SetFreeAllCallback(ReleaseEverything);
    ButtonSlot& b = gButtons.buttons[n];
    // A tiny picture can scale down to 0 on a narrow screen, which ends here with the slot
    // emptied.
    if (width <= 0 || height <= 0) {
        ReleaseButton(n);
        return 0;
    }
    if (x == kCentreX) x = (GraphicsScreenWidth() - width) / 2;
    // Leaves one pixel row free below the button: height 40 on a 768-row screen gives y 727.
    if (y == kBottomY) y = GraphicsScreenHeight() - height - 1;

    if (!LoadPicture(fileName, width, height, b.normal)) {
        ReleaseButton(n);
        return 0;
    }
    b.width = width;
    b.height = height;
    // A null or empty rollover name falls back to the "ro" folder beside the normal picture.
    const std::string rollover =
        rolloverName && *rolloverName ? std::string(rolloverName) : RolloverFileName(fileName);
    if (LoadPicture(rollover.c_str(), width, height, b.rollover)) {
        b.visible = 1;
    } else {
        // Without a rollover picture the load still succeeds, but the button stays hidden until it
        // is shown explicitly.
        ReleaseSurface(b.rollover);
        b.visible = 0;
    }
    b.x = x;
    b.y = y;
    // Loading ends any blinking, so SetBlinking has to follow the load.
    b.blinking = 0;
    b.keyed = keyed != 0;
    if (b.keyed) {
        KeySurfaceFromTopLeft(b.normal);
        KeySurfaceFromTopLeft(b.rollover);
    }
    return 1;
}

void ButtonCaption(int n, const char* text, int dx, int dy) {
    const int glyphWidth = FontGlyphWidth();
    if (!ValidButton(n) || !text || glyphWidth <= 0) return;
    ButtonSlot& b = gButtons.buttons[n];
    // Cuts the text to whole characters that fit: a width of 60 with 8-pixel glyphs holds 7,
    // starting at x 2 before dx is added.
    const int length = std::min(static_cast<int>(std::strlen(text)), b.width / glyphWidth);
    const int x = (b.width - length * glyphWidth) / 2 + dx;
    const int y = (b.height - FontGlyphHeight()) / 2 + dy;
    if (!b.normal.empty()) DrawTextOnSurface(&b.normal, text, length, x, y, 1);
    if (b.hasRollover()) DrawTextOnSurface(&b.rollover, text, length, x, y, 1);
}

int ShowButton(int n) {
    if (!ValidButton(n)) return 0;
    gButtons.buttons[n].visible = 1;
    return 1;
}

int HideButton(int n) {
    if (!ValidButton(n)) return 0;
    gButtons.buttons[n].visible = 0;
    return 1;
}

// Marks empty slots visible too; a released one has no width, so ButtonAt still passes over it.
void ShowAllButtons() {
    for (ButtonSlot& b : gButtons.buttons) b.visible = 1;
}

void HideAllButtons() {
    for (ButtonSlot& b : gButtons.buttons) b.visible = 0;
}

int ButtonVisible(int n) {
    return ValidButton(n) ? gButtons.buttons[n].visible : 0;
}

void SetBlinking(int n, int blinking) {
    if (ValidButton(n)) gButtons.buttons[n].blinking = blinking != 0;
}

void SetButtonPosition(int n, int x, int y) {
    if (!ValidButton(n)) return;
    gButtons.buttons[n].x = x;
    gButtons.buttons[n].y = y;
}

int DrawButtons(int px, int py) {
    if (!BackBuffer()) return 1;
    // Read once per call, so that all blinking buttons change picture together.
    const bool blinkOn = BlinkPhaseOn();
    for (const ButtonSlot& b : gButtons.buttons) {
        if (!b.visible) continue;
        const bool rolled = b.hasRollover() && (Inside(b, px, py) || (b.blinking && blinkOn));
        DrawWhole(b, rolled ? b.rollover : b.normal);
    }
    return 1;
}

// Paints rollovers over what is already on the back buffer and leaves the other buttons untouched.
// Where buttons overlap, the highest-numbered one under the point is drawn last and returned.
int DrawHovered(int px, int py) {
    if (!BackBuffer()) return -1;
    const bool blinkOn = BlinkPhaseOn();
    int hovered = -1;
    for (int n = 0; n < kButtonSlots; ++n) {
        const ButtonSlot& b = gButtons.buttons[n];
        if (!b.visible || !b.hasRollover()) continue;
        if (Inside(b, px, py)) {
            hovered = n;
            DrawWhole(b, b.rollover);
        } else if (b.blinking && blinkOn) {
            DrawWhole(b, b.rollover);
        }
    }
    return hovered;
}

// The lowest-numbered visible button wins where several overlap; one without a rollover counts as
// well.
int ButtonAt(int x, int y) {
    for (int n = 0; n < kButtonSlots; ++n) {
        const ButtonSlot& b = gButtons.buttons[n];
        if (b.visible && Inside(b, x, y)) return n;
    }
    return -1;
}

// Crops the stored image to the button from the top left, without scaling: a 100 by 40 image in an
// 80 by 60 button shows 80 by 40. The visible flag is not consulted.
int DrawPictureInButton(int n, int slot) {
    if (!ValidButton(n)) return 1;
    const ButtonSlot& b = gButtons.buttons[n];
    if (b.width <= 0 || b.height <= 0 || !ImageSurface(slot)) return 1;
    // Both extents are positive here, so neither reads as "the whole picture".
    const int right = std::min(ImageWidth(slot), b.width);
    const int bottom = std::min(ImageHeight(slot), b.height);
    if (right > 0 && bottom > 0) DrawImage(slot, b.x, b.y, 0, 0, right, bottom);
    return 1;
}

void ReleaseButton(int n) {
    if (ValidButton(n)) ReleasePictures(gButtons.buttons[n]);
}

void ReleaseAllButtons() {
    for (ButtonSlot& b : gButtons.buttons) ReleasePictures(b);
}

int TintButton(int n, int red, int green, int blue) {
    if (!ValidButton(n) || gButtons.buttons[n].normal.empty()) return 0;
    ButtonSlot& b = gButtons.buttons[n];
    TintSurface(b.normal, red, green, blue, b.keyed != 0);
    if (b.hasRollover()) TintSurface(b.rollover, red, green, blue, b.keyed != 0);
    return 1;
}

// A bad number yields a shared empty slot, so callers need no null check.
const ButtonSlot& ButtonSlotAt(int n) {
    static const ButtonSlot kNone;
    return ValidButton(n) ? gButtons.buttons[n] : kNone;
}

int LoadPointer(const char* fileName) {
    // The old sprite goes first, so after a failed load there is no pointer and DrawPointer
    // returns 0.
    ReleasePointer();
    if (!GraphicsIsSetUp() || !fileName) return 0;
    SetFreeAllCallback(ReleaseEverything);
    int width = 0;
    int height = 0;
    if (!ReadPictureSize(fileName, width, height)) return 0;
    if (!LoadPicture(fileName, ScaleToScreen(width), ScaleToScreen(height), gButtons.pointer)) {
        ReleasePointer();
        return 0;
    }
    KeySurfaceFromTopLeft(gButtons.pointer);
    return 1;
}

int DrawPointer(int x, int y) {
    const Surface& sprite = gButtons.pointer;
    if (sprite.empty()) return 0;
    if (BackBuffer()) BlitClipped(&sprite, BackBuffer(), x, y, Rect{0, 0, sprite.width, sprite.height}, true);
    return 1;
}

void ReleasePointer() {
    ReleaseSurface(gButtons.pointer);
}

const Surface& PointerSprite() {
    return gButtons.pointer;
}

void ResetButtonsForTests() {
    ReleaseAllButtons();
    ReleasePointer();
    // Also clears the positions, blinking and keying that releasing leaves behind.
    for (ButtonSlot& b : gButtons.buttons) b = ButtonSlot{};
}
