#pragma once
// Shows the back buffer in the game window: the 16-bit back buffer is
// copied into a streaming texture and drawn into the window, either
// letterboxed to fill it or, on a desktop kept at its own resolution,
// centred at the largest whole scale that fits. Without a window, or when
// no renderer can be made, flipping shows nothing but the back buffer still
// works, so the game runs headless.
#include <string>

#include "platform/surface.h"

struct SDL_Renderer;

// Makes the back buffer of width x height and sets the graphics library up
// with it and the window presenter. False when the size is refused.
bool CreateDisplaySurfaces(int width, int height);
// Frees every picture, forgets the graphics set-up and drops the renderer
// (before the window or the display is made again).
void ReleaseDisplaySurfaces();

// The presenter given to the graphics library.
void PresentToWindow(const Surface& backBuffer);
// True while a renderer exists for the game window.
bool PresenterHasRenderer();

// Writes the back buffer as a 24-bit bitmap (tests check frames with it).
bool CaptureBackBuffer(const std::string& bmpPath);

// How the picture fills the window's drawable area.
enum class PresentScale {
    Letterbox,   // stretched to fill, keeping its proportions
    WholeFactor  // centred, magnified by the largest whole factor that fits
};

// Where a picture of pictureWidth x pictureHeight goes in an output area.
// factor is the largest whole magnification that fits; when even 1 does not
// fit it is 0 and the rectangle is the largest one of the picture's
// proportions (so a too-small output still shows the whole picture).
struct PicturePlacement {
    int factor = 0;
    int x = 0, y = 0, width = 0, height = 0;
};
PicturePlacement PlacePicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

// The display's set-up, one step at a time; each is false when SDL refuses.
// A renderer for the game window (made again if the window was replaced).
bool MakePresenterRenderer();
// The streaming texture the back buffer is copied into.
bool MakePresenterTexture(int width, int height);
// The scaling of the next presents; applied to the renderer now.
bool SetPresentScale(PresentScale scale);
PresentScale CurrentPresentScale();
// The back buffer itself, and the graphics library set up on it (or, when
// it already is, told the new screen size).
bool MakeBackBuffer(int width, int height);
void SetUpGraphicsOnBackBuffer();
// Clears the window to black and shows one frame of the (erased) back
// buffer, so the new display starts clean. False when the renderer fails.
bool PresentFirstFrame();
// The renderer, for the display's own settings of it (null without one).
SDL_Renderer* PresenterRenderer();
