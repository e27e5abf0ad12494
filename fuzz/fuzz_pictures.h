#pragma once
// Shared by the picture reader targets.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/graphics.h"

inline void FuzzPicture(const char* name, const uint8_t* data, size_t size) {
    // Reports of bad files go to stderr, never to a window.
    static const bool quiet = setenv("BROOKVANE_NO_MESSAGE_BOX", "1", 1) == 0;
    (void)quiet;
    // A small screen keeps the store's scaled pictures small: at 64 pixels
    // wide even the largest picture the store accepts loads at 512 x 512.
    static Surface back;
    if (!GraphicsIsSetUp()) {
        ResizeSurface(back, 64, 48);
        GraphicsSetUp(&back, nullptr);
    }
    WriteFuzzInput(name, data, size);

    int width = 0, height = 0;
    const bool sized = ReadPictureSize(name, width, height);

    static Surface fixed;
    if (fixed.empty()) ResizeSurface(fixed, 64, 64);
    if (ReadPictureInto(name, fixed, 30, 200, 100, 50)) FUZZ_CHECK(fixed.width == 64 && fixed.height == 64);

    if (sized && width > 0 && height > 0) {
        Surface own;
        if (ResizeSurface(own, std::min(width, 300), std::min(height, 300))) ReadPictureInto(name, own);
    }

    FreeImage(0);
    FUZZ_CHECK(RegisterImage(0, name, 0, 1) == 1);
    if (LoadImage(0) == 1) {
        FUZZ_CHECK(sized);
        FUZZ_CHECK(ImageWidth(0) == 64 * width / 1024 && ImageHeight(0) == 64 * height / 1024);
        DrawImage(0, -3, 5, 0, 0, 0, 0);
        DrawImage(0, kFlushRight, -7, 1, 1, 0, 0);
    }
    FreeImage(0);
}
