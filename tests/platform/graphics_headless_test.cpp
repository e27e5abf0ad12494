// The whole path without a person: a window under the dummy video driver,
// pictures made by another program loaded through the store, drawn, flipped
// through the window's renderer and captured as a bitmap.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "graphics_test_support.h"
#include "platform/graphics.h"
#include "platform/presenter.h"
#include "platform/window.h"

using namespace gfxtest;

namespace {

// Brings up the platform, then the window, then the display surfaces, and takes them down in
// reverse order. A failed ASSERT in SetUp skips the test body but not TearDown.
class GraphicsHeadless : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphicsReset();
        ASSERT_TRUE(StartPlatform()) << SDL_GetError();
        ASSERT_TRUE(CreateGameWindow("graphics", 320, 240)) << SDL_GetError();
        ASSERT_TRUE(CreateDisplaySurfaces(320, 240));
    }
    void TearDown() override {
        ReleaseDisplaySurfaces();
        DestroyGameWindow();
        StopPlatform();
        SurfaceLost();
    }
    TempProgramFolder folder;
};

// The pixel of a captured frame as read by SDL's own bitmap reader.
struct Captured {
    SDL_Surface* s = nullptr;
    // When loading or converting fails, s stays null, so a test has to check it before calling
    // at().
    explicit Captured(const std::string& path) {
        if (SDL_Surface* raw = SDL_LoadBMP(path.c_str())) {
            // Converting to 32-bit pixels lets at() read whole words whatever depth the file has.
            // The result is a new surface, so the loaded one is freed here.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Captured() { SDL_FreeSurface(s); }
    // The pitch counts bytes, so the row is found with byte arithmetic before x indexes whole
    // pixels. The mask drops the unused top byte. Coordinates are not checked.
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                 y * s->pitch)[x] &
               0xFFFFFF;
    }
};

// Compares blue, green and red separately. With tolerance 24, 0xE70000 still passes for 0xFF0000
// (231 against 255), while 0xE60000 does not.
bool NearRgb(uint32_t got, uint32_t want, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = (got >> shift) & 255, b = (want >> shift) & 255;
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

TEST_F(GraphicsHeadless, PicturesDrawnAndFlippedAreInTheCapturedFrame) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    EXPECT_TRUE(PresenterHasRenderer()) << SDL_GetError();
    std::filesystem::create_directories(folder.file("images"));
    ASSERT_TRUE(Convert(folder,
                        "-size 64x32 xc:'#FF0000' -fill '#0000FF' -draw 'rectangle 32,0 63,31' -quality 95 "
                        "images/halves.jpg"));
    // A keyed sprite: magenta background (the key) around a yellow square.
    ASSERT_TRUE(Convert(folder,
                        "-size 16x16 xc:'#FF00FF' -fill '#FFFF00' -draw 'rectangle 4,4 11,11' "
                        "-type truecolor BMP3:images/sprite.bmp"));

    ASSERT_EQ(RegisterImage(0, "images\\HALVES.jpg", 0, 0), 1);
    ASSERT_EQ(RegisterImage(1, "Images\\sprite.bmp", 0, 1), 1);
    SetImageUnscaled(0, true);
    SetImageUnscaled(1, true);
    EraseScreenWhite();
    DrawImage(0, 10, 20, 0, 0, 0, 0);
    // The sprite is 16 wide, so flush right on a 320 wide screen puts its left edge at 304.
    DrawImage(1, kFlushRight, 100, 0, 0, 0, 0);
    Flip();
    const std::string path = folder.file("frame.bmp");
    ASSERT_TRUE(CaptureBackBuffer(path));

    Captured frame(path);
    ASSERT_NE(frame.s, nullptr) << SDL_GetError();
    ASSERT_EQ(frame.s->w, 320);
    ASSERT_EQ(frame.s->h, 240);
    EXPECT_EQ(frame.at(0, 0), 0xFFFFFFu);
    // Drawn at (10, 20), the 64 x 32 picture covers x 10 to 73. This point is its pixel (8, 8), in
    // the red half; (60, 44) is its pixel (50, 24), in the blue half. JPEG loses detail, hence the
    // tolerance.
    EXPECT_TRUE(NearRgb(frame.at(18, 28), 0xFF0000, 24)) << std::hex << frame.at(18, 28);
    EXPECT_TRUE(NearRgb(frame.at(60, 44), 0x0000FF, 24)) << std::hex << frame.at(60, 44);
    EXPECT_EQ(frame.at(74, 28), 0xFFFFFFu);  // right of the picture
    // The sprite against the right edge: key pixels show the white screen.
    EXPECT_EQ(frame.at(304 + 8, 100 + 8), 0xFFFF00u);
    EXPECT_EQ(frame.at(304 + 1, 100 + 1), 0xFFFFFFu);
    EXPECT_EQ(frame.at(319, 108), 0xFFFFFFu);
}

TEST_F(GraphicsHeadless, ADeviceResetReportedToThePresenterRestoresTheStore) {
    WriteSolid("a.bmp", 8, 8, kRed);
    ASSERT_EQ(RegisterImage(0, "a.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(0), 1);
    EXPECT_EQ(SurfaceLost(), 0);
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // The pushed event waits in SDL's queue until this call takes it out, so it must come before
    // the Flip and the check.
    PumpPlatformEvents();
    Flip();
    EXPECT_EQ(SurfaceLost(), 1);
    // The slot is empty, not merely unloaded: the registration is gone too, and the picture must
    // be registered again before use.
    EXPECT_EQ(ImageSlotAt(0).state, kImageEmpty);
    Flip();  // presents again on a new texture
    EXPECT_EQ(SurfaceLost(), 0);
}

// Uses no fixture, so no window exists. Drawing and flipping must still work on the back buffer,
// whose last pixel at 64 x 48 is (63, 47).
TEST(GraphicsPresenter, WithoutAWindowTheBackBufferStillWorks) {
    GraphicsReset();
    ASSERT_TRUE(CreateDisplaySurfaces(64, 48));
    EXPECT_FALSE(PresenterHasRenderer());
    EraseScreenWhite();
    Flip();
    ASSERT_NE(BackBuffer(), nullptr);
    EXPECT_EQ(BackBuffer()->width, 64);
    EXPECT_EQ(BackBuffer()->at(63, 47), 0xFFFF);
    ReleaseDisplaySurfaces();
    EXPECT_FALSE(GraphicsIsSetUp());
    EXPECT_FALSE(CaptureBackBuffer("/nonexistent/never.bmp"));
    EXPECT_FALSE(CreateDisplaySurfaces(0, 48));
}

}  // namespace
