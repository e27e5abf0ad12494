#pragma once
// The graphics library: the display surfaces (the back buffer that is shown
// and two full-screen backgrounds), the image store of 1000 numbered slots
// that load ".bmp" and ".jpg" pictures on first use, scaled to the screen
// width, the clipped blit, erase and flip, showing a picture full screen,
// and restoring everything after the display was lost.
#include <cstdint>
#include <string>

#include "platform/surface.h"

constexpr int kImageSlots = 1000;
constexpr int kFlushRight = 10004;  // an x that puts a picture against the right edge

enum ImageState : int { kImageEmpty = 0, kImageFailed = 1, kImageRegistered = 2, kImageLoaded = 3 };

struct ImageSlot {
    char fileName[256] = {};
    int width = 0;
    int height = 0;
    int state = kImageEmpty;
    int keyed = 0;
    int unscaled = 0;            // bit 0: keep the file's own size
    int number = 0;              // the number the caller stored with the slot
    Surface* surface = nullptr;  // may be shared with slots holding the same file
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a flipped back buffer goes (the window, or a test). Null shows nothing.
// A presenter whose device lost its contents calls ReportDisplayLost.
using Presenter = void (*)(const Surface& backBuffer);

// Display state. Set up hands the library the back buffer (owned by the
// display); a second call does nothing. Reset forgets every surface, button
// and slot without releasing them, before the display is recreated.
void GraphicsSetUp(Surface* backBuffer, Presenter presenter);
void GraphicsReset();
bool GraphicsIsSetUp();
void SetGraphicsScreenSize(int width, int height);
int GraphicsScreenWidth();
int GraphicsScreenHeight();
Surface* BackBuffer();
// The two full-screen background surfaces (empty until loaded or saved).
Surface* Background1();
Surface* Background2();

// Modules built on the store register what they must do when it lets go of
// pictures: freeing a range of slots (the font forgets its slot) and freeing
// everything (buttons and the pointer sprite). One callback each; null clears.
void SetFreeImagesCallback(void (*callback)());
void SetFreeAllCallback(void (*callback)());

// The image store.
int RegisterImage(int slot, const char* fileName, int number, int keyed);
int LoadImage(int slot);
int ReloadImage(int slot);
Surface* ImageSurface(int slot);
int ImageWidth(int slot);
int ImageHeight(int slot);
void SetImageUnscaled(int slot, bool unscaled);
const ImageSlot& ImageSlotAt(int slot);  // read-only view for tests and the debug overlay
void FreeImage(int slot);
void FreeImages(int firstSlot, int lastSlot);
void FreeAll();
int FirstFreeSlot(int startSlot);
void Preload(int firstSlot, int lastSlot);
void DrawImage(int slot, int x, int y, int left, int top, int right, int bottom);
void BlitClipped(const Surface* source, Surface* destination, int x, int y, Rect rect, bool keyed);
void EraseScreen();
void EraseScreenWhite();
void Flip();

// Backgrounds: full-screen pictures, tinted (jpg only) p percent toward r, g, b.
int LoadBackground1(const char* fileName, int tintPercent, int r, int g, int b);
int LoadBackground2(const char* fileName, int tintPercent, int r, int g, int b);
int DrawBackground1();
int DrawBackground2();
void SaveBackground1();
int ShowPicture(const char* fileName, const char* overlayFile = nullptr, int overlayWidth = 0,
                int overlayHeight = 0);

// Display loss: restores the surfaces, empties the store and raises the flag.
void RestoreAfterLoss();
// Called by a presenter (or the display) when the device lost what it showed;
// the flip under way then runs RestoreAfterLoss once it has presented.
void ReportDisplayLost();
int SurfaceLost();  // the surface-lost flag, then cleared

// Picture readers. The size from a file's header (jpg header, or the 16-bit
// values at offsets 18 and 22 of a bitmap); false when it cannot be read.
bool ReadPictureSize(const char* fileName, int& width, int& height);
// Reads the picture into the surface, scaled to the surface's size
// (nearest neighbour), jpg pixels tinted p percent toward r, g, b.
bool ReadPictureInto(const char* fileName, Surface& surface, int tintPercent = 0, int r = 0, int g = 0,
                     int b = 0);
// Writes a surface as a 24-bit bottom-up Windows bitmap (tests capture frames with it).
bool WriteBmp24(const std::string& path, const Surface& surface);
