/*
 * Keeps the pictures the game draws and composes each frame on a 16-bit back buffer, which a
 * presenter callback then shows. State lives in one global record: GraphicsSetUp must fill it
 * before loading, drawing or flipping has any effect. A slot is given a file name first, read from
 * disk on first draw or lookup, and then blitted with clipping to the screen. Slots naming the
 * same file can share one reference-counted surface, so freeing or reloading one slot can touch
 * others. A reported display loss is only noted, then handled at the end of a flip by erasing the
 * screen and emptying the slots.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// The raw surface pointer in slots[i] mirrors the owner in surfaces[i]; change the pair through
// SetSlotSurface so the pointer never outlives its surface. The screen size starts as the back
// buffer's but can be set apart from it.
struct GraphicsState {
    bool setUp = false;
    Surface* backBuffer = nullptr;
    Presenter presenter = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    std::array<ImageSlot, kImageSlots> slots{};
    // The slots' surfaces. Slots holding the same file share one surface;
    // a surface lives while any slot still holds it for reuse.
    std::array<std::shared_ptr<Surface>, kImageSlots> surfaces{};
    Surface background1;
    Surface background2;
    // Stays raised until SurfaceLost reads it, and survives GraphicsReset.
    int surfaceLost = 0;
    bool lossPending = false;
    // Set while RestoreAfterLoss runs, because that function flips and the flip would otherwise
    // start another restore.
    bool restoring = false;
    void (*onFreeImages)() = nullptr;
    void (*onFreeAll)() = nullptr;
} gGfx;

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kImageSlots;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b)) return false;
    // The loop stops at the end of the shorter string, so this is true only when both ended
    // together: "a.bmp" and "a.bm" differ here.
    return *a == *b;
}

// Tied flies are rewritten under the same names while the game runs, so
// their pictures are never taken from another slot.
bool IsFlyPicture(const char* name) {
    static const char kPrefix[] = "flies";
    for (int i = 0; kPrefix[i]; ++i)
        if (Lower(name[i]) != kPrefix[i]) return false;
    return true;
}

void SetSlotSurface(int slot, std::shared_ptr<Surface> surface) {
    gGfx.surfaces[slot] = std::move(surface);
    // Read from the stored owner, since the parameter is empty after the move.
    gGfx.slots[slot].surface = gGfx.surfaces[slot].get();
}

void KeyFromTopLeft(Surface& s, bool keyed) {
    KeySurfaceFromTopLeft(s);
    s.keyed = keyed && !s.empty();
}

int ScaledSide(int side) {
    // Both sides are scaled by the screen's width against 1024, which keeps the picture's
    // proportions. On an 800-wide screen a side of 100 becomes 80000 / 1024 = 78, rounded down.
    // The product is taken in 64 bits so it cannot overflow.
    return static_cast<int>(static_cast<long long>(gGfx.screenWidth) * side / 1024);
}

// Copies a whole surface to the top-left of another, as far as both reach.
void CopySurface(const Surface& from, Surface& to) {
    const int w = std::min(from.width, to.width);
    const int h = std::min(from.height, to.height);
    // Goes row by row because the two surfaces may differ in width; a pixel is two bytes.
    for (int y = 0; y < h; ++y) std::memcpy(to.row(y), from.row(y), static_cast<size_t>(w) * 2);
}

void ClearStore() {
    for (int i = 0; i < kImageSlots; ++i) {
        gGfx.slots[i] = ImageSlot{};
        gGfx.surfaces[i].reset();
    }
}

}  // namespace

void GraphicsSetUp(Surface* backBuffer, Presenter presenter) {
    // A second call keeps the first back buffer and presenter until GraphicsReset.
    if (gGfx.setUp || !backBuffer) return;
    gGfx.setUp = true;
    gGfx.backBuffer = backBuffer;
    gGfx.presenter = presenter;
    gGfx.screenWidth = backBuffer->width;
    gGfx.screenHeight = backBuffer->height;
    gGfx.lossPending = false;
    gGfx.restoring = false;
}

// The screen size and both callbacks are kept, and the callbacks are not run. Pointers obtained
// from ImageSurface are invalid afterwards.
void GraphicsReset() {
    gGfx.setUp = false;
    gGfx.backBuffer = nullptr;
    gGfx.presenter = nullptr;
    gGfx.lossPending = false;
    gGfx.restoring = false;
    ClearStore();
    ReleaseSurface(gGfx.background1);
    ReleaseSurface(gGfx.background2);
}

bool GraphicsIsSetUp() {
    return gGfx.setUp;
}

// Affects later scaling, clipping and background loads; pictures already loaded keep the size they
// have.
void SetGraphicsScreenSize(int width, int height) {
    gGfx.screenWidth = width;
    gGfx.screenHeight = height;
}

int GraphicsScreenWidth() {
    return gGfx.screenWidth;
}
int GraphicsScreenHeight() {
    return gGfx.screenHeight;
}
Surface* BackBuffer() {
    return gGfx.setUp ? gGfx.backBuffer : nullptr;
}
Surface* Background1() {
    return &gGfx.background1;
}
Surface* Background2() {
    return &gGfx.background2;
}

void SetFreeImagesCallback(void (*callback)()) {
    gGfx.onFreeImages = callback;
}
void SetFreeAllCallback(void (*callback)()) {
    gGfx.onFreeAll = callback;
}

// Only records the request; the file is first touched by LoadImage. Registering the same name
// again, compared with case, keeps the stored number, key setting and flags, and gives a failed
// slot another try. A new name leaves the old surface in place so that the next load can reuse its
// memory.
int RegisterImage(int slot, const char* fileName, int number, int keyed) {
    if (!gGfx.setUp || !ValidSlot(slot) || !fileName) return 0;
    // A longer name would be cut to another file's name.
    if (std::strlen(fileName) >= sizeof(ImageSlot::fileName)) return 0;
    ImageSlot& s = gGfx.slots[slot];
    if (std::strcmp(s.fileName, fileName) == 0) {
        if (s.state != kImageLoaded) s.state = kImageRegistered;
        return 1;
    }
    std::strcpy(s.fileName, fileName);
    s.keyed = keyed;
    s.number = number;
    // Cleared for a new name, so SetImageUnscaled has to come after RegisterImage.
    s.unscaled = 0;
    s.state = kImageRegistered;
    return 1;
}

int LoadImage(int slot) {
    if (!gGfx.setUp || !ValidSlot(slot)) return 0;
    ImageSlot& s = gGfx.slots[slot];
    // A failed slot is not tried again until it is registered again.
    if (s.state == kImageEmpty || s.state == kImageFailed) return 0;
    if (s.state == kImageLoaded) return 1;

    if (!IsFlyPicture(s.fileName)) {
        // Only lower slots are searched, nearest first, for a loaded copy of the same file.
        for (int other = slot - 1; other >= 0; --other) {
            const ImageSlot& o = gGfx.slots[other];
            if (o.state != kImageLoaded || !gGfx.surfaces[other] || !EqualNoCase(o.fileName, s.fileName))
                continue;
            SetSlotSurface(slot, gGfx.surfaces[other]);
            s.width = o.width;
            s.height = o.height;
            s.state = kImageLoaded;
            // The slot is loaded at this point although the result is 0; ImageSurface and
            // DrawImage look at the slot's state, not at this result.
            return 0;
        }
    }

    int width = 0, height = 0;
    if (std::strlen(s.fileName) < 3 || !ReadPictureSize(s.fileName, width, height)) {
        s.state = kImageFailed;
        return 0;
    }
    if (!(s.unscaled & 1)) {
        width = ScaledSide(width);
        height = ScaledSide(height);
    }
    // Another slot may still draw from the old surface: only a surface this
    // slot holds alone is read into again.
    std::shared_ptr<Surface>& held = gGfx.surfaces[slot];
    if (!held || held.use_count() > 1 || held->width != width || held->height != height) {
        // Leaves the slot registered, not failed, so the next use tries again. A side can reach 0
        // by scaling: 1 pixel on an 800-wide screen gives 800 / 1024 = 0.
        if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return 0;
        // The reference named held refers to this slot's owner, so after this call it already
        // means the new surface.
        if (!held || held.use_count() > 1) SetSlotSurface(slot, std::make_shared<Surface>());
        if (!ResizeSurface(*held, width, height)) return 0;
    }
    if (!ReadPictureInto(s.fileName, *held)) {
        // A file that cannot be decoded will not decode on the next frame
        // either; retrying would read it and report it again every frame.
        s.state = kImageFailed;
        return 0;
    }
    KeyFromTopLeft(*held, s.keyed);
    s.width = width;
    s.height = height;
    s.state = kImageLoaded;
    return 1;
}

// Reads the file again into the existing surface at its present size, so every slot sharing that
// surface shows the new picture. The key is taken anew because the corner pixel may have changed.
int ReloadImage(int slot) {
    if (!gGfx.setUp || !ValidSlot(slot)) return 0;
    ImageSlot& s = gGfx.slots[slot];
    if (s.state != kImageLoaded || !s.surface) return 0;
    if (!ReadPictureInto(s.fileName, *s.surface)) return 0;
    KeyFromTopLeft(*s.surface, s.keyed);
    return 1;
}

// Loads on demand. The store keeps ownership, and the pointer is good only until the surface is
// released.
Surface* ImageSurface(int slot) {
    if (!gGfx.setUp || !ValidSlot(slot)) return nullptr;
    LoadImage(slot);
    return gGfx.slots[slot].state == kImageLoaded ? gGfx.slots[slot].surface : nullptr;
}

// Does not load: 0 before the slot's first load, and after a new registration still the previous
// picture's width until the next load.
int ImageWidth(int slot) {
    return gGfx.setUp && ValidSlot(slot) ? gGfx.slots[slot].width : 0;
}
int ImageHeight(int slot) {
    return gGfx.setUp && ValidSlot(slot) ? gGfx.slots[slot].height : 0;
}

void SetImageUnscaled(int slot, bool unscaled) {
    if (!ValidSlot(slot)) return;
    int& flags = gGfx.slots[slot].unscaled;
    // Takes effect at the next load; the other bits are left as they are.
    flags = unscaled ? (flags | 1) : (flags & ~1);
}

const ImageSlot& ImageSlotAt(int slot) {
    static const ImageSlot kNone{};
    return ValidSlot(slot) ? gGfx.slots[slot] : kNone;
}

// A loaded or failed slot loses its name and needs RegisterImage before it can load again. If
// slots 3 and 7 share a surface, freeing 3 empties both, yet both go on holding the surface. When
// 7 is registered and loaded again it sees two holders and takes a new surface, leaving the old
// one to 3.
void FreeImage(int slot) {
    if (!gGfx.setUp || !ValidSlot(slot)) return;
    ImageSlot& s = gGfx.slots[slot];
    switch (s.state) {
        case kImageRegistered:
            s.state = kImageEmpty;  // the name stays: registering it again is cheap
            return;
        case kImageFailed:
            break;
        case kImageLoaded:
            if (gGfx.surfaces[slot].use_count() > 1) {
                // The others keep the surface for reuse but must load again.
                for (int other = 0; other < kImageSlots; ++other)
                    if (other != slot && gGfx.slots[other].surface == s.surface &&
                        gGfx.slots[other].state == kImageLoaded)
                        gGfx.slots[other].state = kImageEmpty;
            } else {
                SetSlotSurface(slot, nullptr);
            }
            break;
        default:
            return;
    }
    s.fileName[0] = '\0';
    s.state = kImageEmpty;
}

void FreeImages(int firstSlot, int lastSlot) {
    for (int i = std::max(firstSlot, 0); i <= std::min(lastSlot, kImageSlots - 1); ++i) FreeImage(i);
    // Runs after the slots are freed, even when the range was empty.
    if (gGfx.onFreeImages) gGfx.onFreeImages();
}

void FreeAll() {
    if (!gGfx.setUp) return;
    for (int i = 0; i < kImageSlots; ++i) FreeImage(i);
    // Nothing is loaded any more, so nothing needs the surfaces kept for reuse.
    for (int i = 0; i < kImageSlots; ++i) SetSlotSurface(i, nullptr);
    ReleaseSurface(gGfx.background1);
    ReleaseSurface(gGfx.background2);
    if (gGfx.onFreeAll) gGfx.onFreeAll();
}

int FirstFreeSlot(int startSlot) {
    for (int i = std::max(startSlot, 0); i < kImageSlots; ++i)
        if (gGfx.slots[i].state == kImageEmpty) return i;
    // With no slot free the start is returned unchanged, so the result alone does not prove that
    // the slot is empty.
    return startSlot;
}

void Preload(int firstSlot, int lastSlot) {
    for (int i = std::max(firstSlot, 0); i <= std::min(lastSlot, kImageSlots - 1); ++i) LoadImage(i);
}

void DrawImage(int slot, int x, int y, int left, int top, int right, int bottom) {
    if (!gGfx.setUp || !ValidSlot(slot)) return;
    LoadImage(slot);
    const ImageSlot& s = gGfx.slots[slot];
    if (s.state != kImageLoaded) return;
    // A right or bottom of 0 means the picture's full extent, in pixels of the loaded, scaled
    // surface.
    if (right == 0) right = s.width;
    if (bottom == 0) bottom = s.height;
    // Uses the whole picture's width, not the rectangle's. A 200-wide picture on a 1024 screen
    // lands at 824, and the blit then drops its last column.
    if (x == kFlushRight) x = gGfx.screenWidth - s.width;
    BlitClipped(s.surface, gGfx.backBuffer, x, y, Rect{left, top, right, bottom}, s.keyed != 0);
}

void BlitClipped(const Surface* source, Surface* destination, int x, int y, Rect rect, bool keyed) {
    if (!source || !destination || source->empty() || destination->empty()) return;
    if (x < 0) {
        // Cuts off the hidden part of the source so the rest stays in place: x = -10 with columns
        // 0 to 50 draws columns 10 to 50 at x = 0.
        rect.left -= x;
        x = 0;
    }
    if (y < 0) {
        rect.top -= y;
        y = 0;
    }
    // The last column and row of the screen are never drawn.
    if (x + (rect.right - rect.left) > gGfx.screenWidth - 1)
        rect.right = rect.left + gGfx.screenWidth - 1 - x;
    if (y + (rect.bottom - rect.top) > gGfx.screenHeight - 1)
        rect.bottom = rect.top + gGfx.screenHeight - 1 - y;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // A rectangle outside the picture is refused, as the display refuses it.
    if (rect.left < 0 || rect.top < 0 || rect.right > source->width || rect.bottom > source->height) return;
    // A destination smaller than the screen (a button, a background) is
    // never written past its edges.
    if (x + (rect.right - rect.left) > destination->width) rect.right = rect.left + destination->width - x;
    if (y + (rect.bottom - rect.top) > destination->height) rect.bottom = rect.top + destination->height - y;
    // Checked again because the destination trim can turn the size negative: x = 60 on a 50-wide
    // surface gives a width of -10, which would become a huge byte count in the copy.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;

    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (!keyed) {
        for (int row = 0; row < h; ++row)
            std::memcpy(destination->row(y + row) + x, source->row(rect.top + row) + rect.left,
                        static_cast<size_t>(w) * 2);
        return;
    }
    const uint16_t key = source->key;
    for (int row = 0; row < h; ++row) {
        const uint16_t* from = source->row(rect.top + row) + rect.left;
        uint16_t* to = destination->row(y + row) + x;
        // Pixels equal to the key are skipped, so the destination shows through.
        for (int i = 0; i < w; ++i)
            if (from[i] != key) to[i] = from[i];
    }
}

void EraseScreen() {
    if (gGfx.setUp) FillSurface(*gGfx.backBuffer, 0);
}

void EraseScreenWhite() {
    if (gGfx.setUp) FillSurface(*gGfx.backBuffer, 0xFFFF);
}

void Flip() {
    if (!gGfx.setUp) return;
    if (gGfx.presenter) gGfx.presenter(*gGfx.backBuffer);
    // Comes after presenting, so a loss the presenter reports during this very flip is handled
    // before the call returns.
    if (gGfx.lossPending && !gGfx.restoring) RestoreAfterLoss();
}

namespace {

int LoadBackground(Surface& background, const char* fileName, int tintPercent, int r, int g, int b) {
    if (!gGfx.setUp || !fileName) return 0;
    // The surface takes the screen's size, not the file's, and the reader scales the picture to
    // fit.
    if (background.width != gGfx.screenWidth || background.height != gGfx.screenHeight) {
        if (!ResizeSurface(background, gGfx.screenWidth, gGfx.screenHeight)) {
            ReleaseSurface(background);
            return 0;
        }
    }
    if (!ReadPictureInto(fileName, background, tintPercent, r, g, b)) {
        // An empty background 2 falls back to background 1 when drawn.
        ReleaseSurface(background);
        return 0;
    }
    return 1;
}

int DrawBackground(const Surface& background) {
    if (!gGfx.setUp) return 0;
    const Surface& back = *gGfx.backBuffer;
    // A background that covers the whole screen hides the erase anyway.
    if (background.width < back.width || background.height < back.height) EraseScreen();
    // Tested after the erase, so a result of 0 can still leave a cleared screen.
    if (background.empty()) return 0;
    CopySurface(background, *gGfx.backBuffer);
    return 1;
}

}  // namespace

int LoadBackground1(const char* fileName, int tintPercent, int r, int g, int b) {
    return LoadBackground(gGfx.background1, fileName, tintPercent, r, g, b);
}

int LoadBackground2(const char* fileName, int tintPercent, int r, int g, int b) {
    return LoadBackground(gGfx.background2, fileName, tintPercent, r, g, b);
}

int DrawBackground1() {
    return DrawBackground(gGfx.background1);
}

int DrawBackground2() {
    return DrawBackground(gGfx.background2.empty() ? gGfx.background1 : gGfx.background2);
}

// Copies the current back buffer over background 1, replacing any picture loaded there;
// DrawBackground1 then brings that frame back.
void SaveBackground1() {
    if (!gGfx.setUp) return;
    const Surface& back = *gGfx.backBuffer;
    if (gGfx.background1.width != back.width || gGfx.background1.height != back.height)
        if (!ResizeSurface(gGfx.background1, back.width, back.height)) return;
    CopySurface(back, gGfx.background1);
}

int ShowPicture(const char* fileName, const char* overlayFile, int overlayWidth, int overlayHeight) {
    if (!gGfx.setUp) return 0;
    EraseScreen();
    // Shows a blank screen while the files are being read.
    Flip();
    EraseScreen();
    // Shown once between screens, so the pictures live only for the call.
    Surface picture;
    if (fileName && ResizeSurface(picture, gGfx.screenWidth, gGfx.screenHeight) &&
        ReadPictureInto(fileName, picture))
        CopySurface(picture, *gGfx.backBuffer);
    ReleaseSurface(picture);
    if (overlayFile && *overlayFile) {
        Surface overlay;
        if (ResizeSurface(overlay, overlayWidth, overlayHeight) && ReadPictureInto(overlayFile, overlay)) {
            KeyFromTopLeft(overlay, true);
            // Centres the overlay: 400 wide on a 1024 screen starts at (1024 - 400) / 2 = 312. A
            // larger overlay gets a negative start, which the blit clips.
            BlitClipped(&overlay, gGfx.backBuffer, (gGfx.screenWidth - overlayWidth) / 2,
                        (gGfx.screenHeight - overlayHeight) / 2, Rect{0, 0, overlayWidth, overlayHeight},
                        true);
        }
        ReleaseSurface(overlay);
    }
    Flip();
    // Means only that graphics were set up; a picture that could not be read is left out.
    return 1;
}

void RestoreAfterLoss() {
    // Raised before the early return, so the loss is recorded even when nothing can be restored.
    gGfx.surfaceLost = 1;
    gGfx.lossPending = false;
    if (!gGfx.setUp || gGfx.restoring) return;
    // Software surfaces keep their memory, but what the device showed is gone
    // and the pictures are read again from their files on next use.
    gGfx.restoring = true;
    EraseScreen();
    Flip();
    FreeImages(0, kImageSlots - 1);
    gGfx.restoring = false;
    // Drops a loss reported by the flip above, so the next flip does not restore all over again.
    gGfx.lossPending = false;
}

void ReportDisplayLost() {
    // Only marks the loss, because a presenter calls this in the middle of a flip.
    gGfx.lossPending = true;
}

int SurfaceLost() {
    const int lost = gGfx.surfaceLost;
    gGfx.surfaceLost = 0;
    return lost;
}
