#pragma once
// The button table and the pointer sprite. A button is a picture with an
// optional rollover picture shown while the pointer is over it, both scaled
// to the screen width when loaded; screens show and hide buttons, draw them
// and ask which one a click hit. The pointer sprite is one colour-keyed
// picture drawn at the software pointer.
#include <string>

#include "platform/surface.h"

constexpr int kButtonSlots = 400;
constexpr int kCentreX = 10001;  // an x that centres a button on the screen
constexpr int kBottomY = 10002;  // a y that puts a button on the bottom row

struct ButtonSlot {
    Surface normal;
    Surface rollover;  // empty when the button has none
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int visible = 0;
    int blinking = 0;
    int keyed = 0;

    bool hasRollover() const { return !rollover.empty(); }
};

// 1 on success; 0 for a number outside 0..399, before the graphics are set
// up, or when the picture cannot be read (the button is then released).
// An empty rollover name means the picture's path with a folder "ro" before
// its file name. The button is shown only when its rollover picture loads.
int LoadButton(const char* fileName, const char* rolloverName, int x, int y, int n, int keyed);
// The same with the pictures drawn at a given size instead of scaled to the
// screen width (the tying bench's narrow buttons).
int LoadButtonSized(const char* fileName, const char* rolloverName, int x, int y, int n, int keyed, int width,
                    int height);
// "buttons\\outingrecs.bmp" -> "buttons\\ro\\outingrecs.bmp".
std::string RolloverFileName(const char* fileName);
// Writes the text centred into both pictures in the current font, cut to
// as many characters as fit across the button.
void ButtonCaption(int n, const char* text, int dx, int dy);

int ShowButton(int n);
int HideButton(int n);
void ShowAllButtons();
void HideAllButtons();
int ButtonVisible(int n);
void SetBlinking(int n, int blinking);
void SetButtonPosition(int n, int x, int y);

// Every visible button in number order, the rollover picture while the
// pointer is inside or during the even 500 ms periods of a blinking one.
int DrawButtons(int px, int py);
// Only the rollover pictures (of hovered and blinking buttons): the number
// of the last button under the pointer, or -1.
int DrawHovered(int px, int py);
// The first visible button containing the point (its left and top edges
// are outside), or -1.
int ButtonAt(int x, int y);
// Draws the image slot's picture at the button's place, cut to its size.
int DrawPictureInButton(int n, int slot);

void ReleaseButton(int n);
void ReleaseAllButtons();
// Tints both pictures of a button (see TintSurface); 0 for a button without pictures.
int TintButton(int n, int red, int green, int blue);
const ButtonSlot& ButtonSlotAt(int n);  // read-only view for tests

int LoadPointer(const char* fileName);
int DrawPointer(int x, int y);
void ReleasePointer();
const Surface& PointerSprite();  // read-only view for tests

void ResetButtonsForTests();
