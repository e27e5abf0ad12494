/*
 * Copies the game's 16-bit back buffer to the window through an SDL renderer and one streaming
 * texture, all held in gPresent. Before drawing, PresentToWindow checks that the renderer belongs
 * to the current game window and the texture has the back buffer's size, and replaces what does
 * not match. In the step-by-step set-up the renderer must come before the texture, and
 * PresentFirstFrame needs both. A device reset only raises a flag, which the next PresentToWindow
 * acts on.
 */
#include "platform/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "platform/graphics.h"
#include "platform/window.h"

namespace {

struct PresenterState {
    Surface backBuffer;
    SDL_Window* window = nullptr;  // the window the renderer was made for
    // Kept beside the pointer because a new window may get the old one's address; the id still
    // tells them apart.
    Uint32 windowId = 0;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool rendererRefused = false;  // do not try again for the same window
    bool watching = false;
    PresentScale scale = PresentScale::Letterbox;
    // Taken with an exchange in PresentToWindow, so a reset announced just after the check waits
    // for the next present.
    std::atomic<bool> deviceReset{false};
} gPresent;

// Device resets are announced as events, possibly from another thread.
int SDLCALL WatchRenderEvents(void*, SDL_Event* e) {
    // Both events count as the loss of the texture. Only the flag is set here, so the renderer is
    // not touched from the announcing thread.
    if (e->type == SDL_RENDER_DEVICE_RESET || e->type == SDL_RENDER_TARGETS_RESET)
        gPresent.deviceReset = true;
    return 0;
}

void DestroyTexture() {
    if (gPresent.texture) SDL_DestroyTexture(gPresent.texture);
    gPresent.texture = nullptr;
    gPresent.textureWidth = gPresent.textureHeight = 0;
}

void DestroyRenderer() {
    // A renderer whose window is already gone (closed, or SDL stopped) is
    // only forgotten: destroying it would reach into the freed window.
    const bool windowAlive = gPresent.window && SDL_WasInit(SDL_INIT_VIDEO) &&
                             SDL_GetWindowFromID(gPresent.windowId) == gPresent.window;
    if (windowAlive) {
        if (gPresent.texture) SDL_DestroyTexture(gPresent.texture);
        if (gPresent.renderer) SDL_DestroyRenderer(gPresent.renderer);
    }
    gPresent.texture = nullptr;
    gPresent.textureWidth = gPresent.textureHeight = 0;
    gPresent.renderer = nullptr;
    gPresent.window = nullptr;
    gPresent.windowId = 0;
    // A refusal belongs to the window just dropped; the next window gets its own try.
    gPresent.rendererRefused = false;
}

// Letterboxing is the renderer's logical size; a whole factor is placed
// by hand at every present, so the renderer must not scale on its own.
bool ApplyScale() {
    if (!gPresent.renderer) return true;
    // A logical size of 0 x 0 turns SDL's scaling off. This also covers the time before a texture
    // exists; EnsureTexture calls again once its size is known.
    if (gPresent.scale == PresentScale::WholeFactor || !gPresent.texture)
        return SDL_RenderSetLogicalSize(gPresent.renderer, 0, 0) == 0;
    return SDL_RenderSetLogicalSize(gPresent.renderer, gPresent.textureWidth, gPresent.textureHeight) == 0;
}

// The renderer follows the game window: made when there is one, made
// again when the window was replaced.
bool EnsureRendererOnly() {
    SDL_Window* window = GameWindow();
    const Uint32 id = window ? SDL_GetWindowID(window) : 0;
    // A window that has gone gives null and 0 here, so its renderer is dropped before the early
    // return below.
    if (window != gPresent.window || id != gPresent.windowId) {
        DestroyRenderer();
        gPresent.window = window;
        gPresent.windowId = id;
    }
    if (!window) return false;
    // The default renderer is tried first, then the software one. When both fail, the refusal is
    // remembered so that later presents do not repeat two failing creations.
    if (!gPresent.renderer && !gPresent.rendererRefused) {
        gPresent.renderer = SDL_CreateRenderer(window, -1, 0);
        if (!gPresent.renderer) gPresent.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        gPresent.rendererRefused = gPresent.renderer == nullptr;
    }
    return gPresent.renderer != nullptr;
}

// Needs a renderer. A texture of the right size is kept; RGB565 matches the back buffer's pixels,
// so no conversion is needed when copying.
bool EnsureTexture(int width, int height) {
    if (gPresent.texture && (gPresent.textureWidth != width || gPresent.textureHeight != height))
        DestroyTexture();
    if (!gPresent.texture) {
        gPresent.texture = SDL_CreateTexture(gPresent.renderer, SDL_PIXELFORMAT_RGB565,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!gPresent.texture) return false;
        gPresent.textureWidth = width;
        gPresent.textureHeight = height;
        // Letterboxing uses the texture's size as the logical size, so a new texture means setting
        // it again.
        ApplyScale();
    }
    return true;
}

bool EnsureRenderer(int width, int height) {
    return EnsureRendererOnly() && EnsureTexture(width, height);
}

// In letterbox mode the null destination means the whole logical area set by ApplyScale. For a
// whole factor the output size is asked for each time, so a resized window is followed.
void CopyTextureToWindow() {
    if (gPresent.scale == PresentScale::WholeFactor) {
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(gPresent.renderer, &outW, &outH);
        const PicturePlacement p = PlacePicture(outW, outH, gPresent.textureWidth, gPresent.textureHeight);
        const SDL_Rect dst{p.x, p.y, p.width, p.height};
        SDL_RenderCopy(gPresent.renderer, gPresent.texture, nullptr, &dst);
    } else {
        SDL_RenderCopy(gPresent.renderer, gPresent.texture, nullptr, nullptr);
    }
}

}  // namespace

void PresentToWindow(const Surface& backBuffer) {
    if (gPresent.deviceReset.exchange(false)) {
        // The textures went with the device: make them again, and let the
        // game redraw everything.
        DestroyTexture();
        ReportDisplayLost();
    }
    if (backBuffer.empty() || !EnsureRenderer(backBuffer.width, backBuffer.height)) return;
    // The pitch is in bytes: two per pixel with no gap between rows, so 640 pixels give 1280.
    SDL_UpdateTexture(gPresent.texture, nullptr, backBuffer.pixels.data(), backBuffer.width * 2);
    SDL_SetRenderDrawColor(gPresent.renderer, 0, 0, 0, 255);
    // Blackens the whole output, including the borders that the picture does not cover.
    SDL_RenderClear(gPresent.renderer);
    CopyTextureToWindow();
    SDL_RenderPresent(gPresent.renderer);
}

bool PresenterHasRenderer() {
    return gPresent.renderer != nullptr;
}

bool CreateDisplaySurfaces(int width, int height) {
    // An existing set-up is kept as it is, whatever size is asked for.
    if (GraphicsIsSetUp()) return true;
    if (!MakeBackBuffer(width, height)) return false;
    // The result is not checked: without a renderer the graphics library is still set up on the
    // back buffer.
    EnsureRenderer(width, height);
    GraphicsSetUp(&gPresent.backBuffer, PresentToWindow);
    return true;
}

// The graphics library was given the back buffer's address, so it is reset before that surface is
// released at the end. The chosen scale is kept.
void ReleaseDisplaySurfaces() {
    FreeAll();
    GraphicsReset();
    DestroyRenderer();
    if (gPresent.watching) SDL_DelEventWatch(WatchRenderEvents, nullptr);
    gPresent.watching = false;
    ReleaseSurface(gPresent.backBuffer);
}

// An output of 1920 x 1080 and a picture of 640 x 480 give min(3, 2) = 2, so 1280 x 960 at (320,
// 60). An output of 500 x 400 gives factor 0; the width is the tighter side, so the picture
// becomes 500 x 375 at (0, 12). Sizes of zero or less give an empty placement.
PicturePlacement PlacePicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    PicturePlacement p;
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return p;
    p.factor = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
    if (p.factor >= 1) {
        p.width = pictureWidth * p.factor;
        p.height = pictureHeight * p.factor;
    } else if (static_cast<long long>(outputWidth) * pictureHeight <=
               static_cast<long long>(outputHeight) * pictureWidth) {
        p.width = outputWidth;
        p.height = static_cast<int>(static_cast<long long>(outputWidth) * pictureHeight / pictureWidth);
    } else {
        p.height = outputHeight;
        p.width = static_cast<int>(static_cast<long long>(outputHeight) * pictureWidth / pictureHeight);
    }
    p.x = (outputWidth - p.width) / 2;
    p.y = (outputHeight - p.height) / 2;
    return p;
}

bool MakePresenterRenderer() {
    // Asking again is the point of a new display: a refusal is not remembered.
    gPresent.rendererRefused = false;
    return EnsureRendererOnly();
}

bool MakePresenterTexture(int width, int height) {
    // ApplyScale runs again here because EnsureTexture ignores its result, and skips it when the
    // texture is kept.
    return gPresent.renderer && width > 0 && height > 0 && EnsureTexture(width, height) && ApplyScale();
}

// The scale is stored even when applying it fails. Without a renderer this succeeds, and the next
// texture made picks the scale up.
bool SetPresentScale(PresentScale scale) {
    gPresent.scale = scale;
    return ApplyScale();
}

PresentScale CurrentPresentScale() {
    return gPresent.scale;
}

bool MakeBackBuffer(int width, int height) {
    if (!ResizeSurface(gPresent.backBuffer, width, height)) return false;
    // Events may have been restarted since the last set-up, which drops the watch.
    SDL_DelEventWatch(WatchRenderEvents, nullptr);
    SDL_AddEventWatch(WatchRenderEvents, nullptr);
    gPresent.watching = true;
    gPresent.deviceReset = false;
    return true;
}

// MakeBackBuffer resizes the same surface object in place, so a library already set up on it only
// needs the new size.
void SetUpGraphicsOnBackBuffer() {
    if (GraphicsIsSetUp())
        SetGraphicsScreenSize(gPresent.backBuffer.width, gPresent.backBuffer.height);
    else
        GraphicsSetUp(&gPresent.backBuffer, PresentToWindow);
}

// Creates nothing itself, unlike PresentToWindow. The back buffer is erased even when the renderer
// or texture is missing and the result is false.
bool PresentFirstFrame() {
    FillSurface(gPresent.backBuffer, 0);
    if (!gPresent.renderer || !gPresent.texture || gPresent.backBuffer.empty()) return false;
    if (SDL_UpdateTexture(gPresent.texture, nullptr, gPresent.backBuffer.pixels.data(),
                          gPresent.backBuffer.width * 2) != 0)
        return false;
    if (SDL_SetRenderDrawColor(gPresent.renderer, 0, 0, 0, 255) != 0) return false;
    if (SDL_RenderClear(gPresent.renderer) != 0) return false;
    CopyTextureToWindow();
    SDL_RenderPresent(gPresent.renderer);
    return true;
}

SDL_Renderer* PresenterRenderer() {
    return gPresent.renderer;
}

// Saves the back buffer itself, not the window, so the bitmap has the game's size without scaling
// or borders and needs no renderer.
bool CaptureBackBuffer(const std::string& bmpPath) {
    const Surface* back = BackBuffer();
    return back && WriteBmp24(bmpPath, *back);
}
