#pragma once
// Shared by the graphics tests: a set-up graphics library drawing into an
// in-memory back buffer, pictures written into a temporary program folder,
// and ImageMagick for pictures made by another program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/graphics.h"
#include "support/temp_folder.h"

namespace gfxtest {

constexpr uint16_t kRed = Rgb565(31, 0, 0);
constexpr uint16_t kGreen = Rgb565(0, 63, 0);
constexpr uint16_t kBlue = Rgb565(0, 0, 31);
constexpr uint16_t kWhite = 0xFFFF;
// Survives the 8-bit round trip of a written bitmap exactly.
constexpr uint16_t kGrey = Rgb565(16, 32, 16);

inline int gFlips = 0;
inline void CountingPresenter(const Surface&) {
    ++gFlips;
}

inline Surface Filled(int w, int h, uint16_t colour) {
    Surface s;
    ResizeSurface(s, w, h);
    FillSurface(s, colour);
    return s;
}

// Writes a picture as a bitmap into the program folder.
inline void WritePicture(const std::string& name, int w, int h,
                         const std::function<uint16_t(int, int)>& colour) {
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set(x, y, colour(x, y));
    const std::filesystem::path folder = std::filesystem::path(ResolveWrite(name)).parent_path();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteBmp24(name, s));
}

inline void WriteSolid(const std::string& name, int w, int h, uint16_t colour) {
    WritePicture(name, w, h, [colour](int, int) { return colour; });
}

inline bool HaveConvert() {
    return std::system("convert -version >/dev/null 2>&1") == 0;
}

// Runs ImageMagick's convert inside the program folder.
inline bool Convert(const TempProgramFolder& folder, const std::string& args) {
    const std::string command = "cd '" + folder.path() + "' && convert " + args + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A library set up on a back buffer of the given size, with a fresh program folder.
class GraphicsTest : public ::testing::Test {
  protected:
    void SetUpScreen(int width, int height) {
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back, width, height));
        gFlips = 0;
        GraphicsSetUp(&back, CountingPresenter);
    }
    void SetUp() override { SetUpScreen(1024, 768); }
    void TearDown() override {
        GraphicsReset();
        SetFreeImagesCallback(nullptr);
        SetFreeAllCallback(nullptr);
        SurfaceLost();
    }

    TempProgramFolder folder;
    Surface back;
};

}  // namespace gfxtest
