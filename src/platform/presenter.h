#pragma once
// Shows the back buffer in the game window: the 16-bit back buffer is
// copied into a streaming texture and drawn letterboxed into the window.
// Without a window, or when no renderer can be made, flipping shows nothing
// but the back buffer still works, so the game runs headless.
#include <string>

#include "platform/surface.h"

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
