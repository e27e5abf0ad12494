/*
 * Generates the bitmaps, water maps and definition files of a small program folder and writes them
 * through a TempProgramFolder. BuildContentFixture drives the work: it calls the species, food and
 * fly writers, then writes the two outings from their sites upwards. CodeOf computes a code from a
 * file that is already on disk, so each file has to be written before the definition that carries
 * its code. Moving a write below the definition that stamps it, or rewriting a stamped file later,
 * can leave a code that no longer matches.
 */
#pragma once
// A small valid program folder for the content tests: two outings with three
// sites, two fish species, two foods, two flies with pictures and a fly box,
// stamped with correct validation codes (computed in the order a stamper
// works: a site's files first, then its site.def, then the outing.def).
//
//   outings\Willow_Creek   sites Riffle and Bend_Pool (challenge site: Riffle),
//                          its own fish.def and hatches.def used by Bend_Pool
//     Riffle               every file of its own: fish.def, hatches.def,
//                          current.def (150), depth.def (80), sitemap.dat,
//                          horizon.txt (30)
//     Bend_Pool            site.def and sitemap.dat only
//   outings\Still_Lake     site Shallows (also its challenge site)
//     Shallows             fish.def, hatches.def, sitemap.dat
//   fish\Rainbow_Trout, fish\Brown_Trout
//   food\Pale_Dun (MAYFLY), food\Black_Midge (MIDGE)
//   flies\Adams (MAYFLY, floats), flies\Woolly_Bugger (LEECH, sinks), flies\dries.fbx
//
// Files are written with "/" (TempProgramFolder); the game reads them with
// "\" paths through the resolver.
#include <cstdint>
#include <string>

#include "content/site_maps.h"
#include "content/validation.h"
#include "support/temp_folder.h"

namespace content_fixture {

// These are folder names, used to build paths and species or food references. The outing.def texts
// below spell the outing and site names out again, so a renamed folder has to be changed there
// too.
inline constexpr const char* kCreek = "Willow_Creek";
inline constexpr const char* kRiffle = "Riffle";
inline constexpr const char* kBendPool = "Bend_Pool";
inline constexpr const char* kLake = "Still_Lake";
inline constexpr const char* kShallows = "Shallows";
inline constexpr const char* kRainbow = "Rainbow_Trout";
inline constexpr const char* kBrown = "Brown_Trout";
inline constexpr const char* kPaleDun = "Pale_Dun";
inline constexpr const char* kBlackMidge = "Black_Midge";
inline constexpr const char* kAdams = "Adams";
inline constexpr const char* kWoollyBugger = "Woolly_Bugger";

// A 24-bit bottom-up bitmap of one colour, rows padded to four bytes.
inline std::string MakeBmp(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    // Rounds the row up to a multiple of four bytes: 6 pixels take 18 bytes and are stored as 20,
    // while 8 pixels take 24 and need no padding.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height);
    const uint32_t fileSize = 54 + dataSize;
    // Filling with zeros takes care of the row padding and of the header fields not set below,
    // among them the compression field, where zero means uncompressed. A 6 by 6 picture has 120
    // bytes of pixels and a file of 174.
    std::string out(fileSize, '\0');
    // Writes the low byte first, as the bitmap format wants on any machine; put32 builds on it by
    // writing the low half and then the high half.
    auto put16 = [&](size_t at, uint32_t v) {
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, fileSize);
    // The pixels start at 54, after the 14-byte file header and the 40-byte info header whose own
    // size goes in at offset 14.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A positive height is what marks the rows as stored bottom-up. With a single colour the row
    // order can't be seen in the picture.
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    // Resolution in pixels per metre, about 72 dots per inch.
    put32(38, 2835);
    put32(42, 2835);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * rowBytes + x * 3);
            // Bitmap pixels are stored blue, green, red.
            out[at] = static_cast<char>(b);
            out[at + 1] = static_cast<char>(g);
            out[at + 2] = static_cast<char>(r);
        }
    }
    return out;
}

// A full sitemap.dat: water everywhere (depth 3.0 to 3.9 ft), a gentle
// current towards +y; the variation makes each site's map its own.
inline std::string MakeSiteMap(int variation) {
    std::string out(SiteMapFileLayout::kFileBytes, '\0');
    for (int row = 0; row < kSiteMapSize; ++row) {
        for (int column = 0; column < kSiteMapSize; ++column) {
            // The file keeps speed, direction and depth as three separate blocks, so one cell
            // index is used with three offsets.
            const size_t cell = SiteMapFileLayout::cellIndex(column, row);
            // Speeds run from 5 to 24 and depths from 30 to 39 tenths of a foot. With variation 1,
            // cell (0, 0) gets speed 6 and depth 31, and column 9 wraps round to depth 30.
            const auto speed = static_cast<uint8_t>(5 + (column + row + variation) % 20);
            const auto depth = static_cast<uint8_t>(30 + (column + variation) % 10);
            out[SiteMapFileLayout::kSpeedOffset + cell] = static_cast<char>(SiteMapFileLayout::encode(speed));
            // Direction is zero in each cell but still goes through encode, because the file holds
            // encoded bytes and not raw values.
            out[SiteMapFileLayout::kDirectionOffset + cell] = static_cast<char>(SiteMapFileLayout::encode(0));
            out[SiteMapFileLayout::kDepthOffset + cell] = static_cast<char>(SiteMapFileLayout::encode(depth));
        }
    }
    return out;
}

// The code of a file of the program folder, as text for a code line.
inline std::string CodeOf(const std::string& contentPath) {
    // Takes the "\" path the game would use, not the "/" path given to write, which is why the
    // builders keep both spellings of a folder.
    return std::to_string(validationCode(contentPath));
}

inline void WriteSpecies(const TempProgramFolder& tmp, const std::string& folder, const std::string& name,
                         uint8_t shade) {
    const std::string base = "fish/" + folder + "/";
    // The green value differs between the three pictures (90, 100, 110) and the shade differs
    // between species, so each picture can be told from the others. No code line names them, so
    // their order against fish.def is free.
    tmp.write(base + "swim.bmp", MakeBmp(8, 4, shade, 90, 40));
    tmp.write(base + "jump.bmp", MakeBmp(8, 4, shade, 100, 40));
    tmp.write(base + "caught.bmp", MakeBmp(16, 8, shade, 110, 40));
    tmp.write(base + "fish.def", "NAME = " + name +
                                     "\n"
                                     "IMAGE NAME = swim.bmp\n"
                                     "IMAGE ANGLE = 90\n"
                                     "JUMP IMAGE NAME = jump.bmp\n"
                                     "JUMP IMAGE ANGLE = 90\n"
                                     "CAUGHT IMAGE NAME = caught.bmp\n"
                                     "CAUGHT IMAGE LENGTH = 12\n"
                                     "STRENGTH = 90\n");
}

inline void WriteFood(const TempProgramFolder& tmp, const std::string& folder, const std::string& type,
                      uint8_t shade) {
    const std::string base = "food/" + folder + "/";
    // Has to come before food.def, whose RVC line is computed from this picture while the text is
    // being put together.
    tmp.write(base + "top.bmp", MakeBmp(6, 6, 200, shade, 60));
    tmp.write(base + "food.def",
              "IMAGE NAME = top.bmp\n"
              "RVC = " +
                  CodeOf("food\\" + folder + "\\top.bmp") +
                  "\n"
                  "IMAGE ANGLE = 0\n"
                  "TYPE = " +
                  type +
                  "\n"
                  "LENGTH = 0.5\n"
                  "HATCH INTENSITY = 20\n"
                  "FEEDING INTENSITY = 60\n");
}

inline void WriteFly(const TempProgramFolder& tmp, const std::string& folder, const std::string& body) {
    const std::string base = "flies/" + folder + "/";
    // The blue value comes from the length of the folder name: Adams gives 50 and Woolly_Bugger
    // 130. A name of more than 25 characters would pass 255 and wrap round.
    tmp.write(base + "right.bmp", MakeBmp(12, 6, 180, 140, static_cast<uint8_t>(folder.size() * 10)));
    tmp.write(base + "big.bmp", MakeBmp(24, 12, 180, 140, static_cast<uint8_t>(folder.size() * 10)));
    // The body is placed between fixed lines with nothing added after it, so it must end in a line
    // break or HOOK GAP would run on from its last value. Only right.bmp gets a code line.
    tmp.write(base + "fly.def", "NAME = " + folder +
                                    "\n"
                                    "IMAGE NAME = right.bmp\n"
                                    "RVC = " +
                                    CodeOf("flies\\" + folder + "\\right.bmp") +
                                    "\n"
                                    "IMAGE ANGLE = 90\n" +
                                    body + "HOOK GAP = 15\nBIG HOOK GAP = 45\n");
}

// Builds the whole fixture into the (empty) temporary program folder.
inline void BuildContentFixture(const TempProgramFolder& tmp) {
    WriteSpecies(tmp, kRainbow, "Rainbow Trout", 120);
    WriteSpecies(tmp, kBrown, "Brown Trout", 150);
    WriteFood(tmp, kPaleDun, "MAYFLY", 180);
    WriteFood(tmp, kBlackMidge, "MIDGE", 20);
    WriteFly(tmp, kAdams, "TYPE = MAYFLY\nFLOATING = 1\nSMALLEST SIZE = 12\nLARGEST SIZE = 18\n");
    WriteFly(tmp, kWoollyBugger, "TYPE = LEECH\nFLOATING = 0\nSINK RATE = 2.5\n");
    // The box settings describe floating mayfly patterns, which fits Adams and not Woolly_Bugger.
    // Its flags are the letters Y and N, while fly.def uses 1 and 0.
    tmp.write("flies/dries.fbx", "BOX_NAME = Dries\nFLOATING = Y\nSINKING = N\nFOOD_TYPE = MAYFLY\n");

    // Willow Creek: Riffle with every file of its own.
    const std::string creek = std::string("outings/") + kCreek + "/";
    const std::string creekIn = std::string("outings\\") + kCreek + "\\";
    const std::string riffle = creek + kRiffle + "/";
    const std::string riffleIn = creekIn + kRiffle + "\\";
    // This file uses the key FISH SPECIES FOLDER and the other two fish.def files use FOLDER, so
    // both spellings are present. The quantities 3, 2 and 4 tell which of the three files was
    // read.
    tmp.write(riffle + "fish.def", "VC=4001\nFISH SPECIES FOLDER = " + std::string(kRainbow) +
                                       "\nQUANTITY = 3\nMIN LENGTH = 10\nMAX LENGTH = 16\n");
    tmp.write(riffle + "hatches.def",
              "VC=4002\nMAYFLY = 50\nMAYFLY_SIZE = 14\nFOOD NAME = " + std::string(kPaleDun) + "\n");
    tmp.write(riffle + "current.def", "VC=4003\n150\n");
    tmp.write(riffle + "depth.def", "VC=4004\n80\n");
    tmp.write(riffle + "sitemap.dat", MakeSiteMap(1));
    tmp.write(riffle + "horizon.txt", "30\n");
    // These frames hold a few bytes of text and are not pictures that can be decoded; they only
    // put the names on disk.
    for (int i = 1; i <= 3; ++i)
        tmp.write(riffle + "r" + std::to_string(i) + ".jpg", "jpeg" + std::to_string(i));
    // Stamps the five files above it that have a code line; horizon.txt has none. The clarity,
    // sounds and interval differ from those in outing.def (8.5 against 10.5, 12 against 20), so a
    // test can see which file a value came from.
    tmp.write(riffle + "site.def",
              "VC=2001\n"
              "FRAME 1 IMAGE NAME = r1.jpg\n"
              "FRAME 2 IMAGE NAME = r2.jpg\n"
              "FRAME 3 IMAGE NAME = r3.jpg\n"
              "WATER CLARITY = 8.5\n"
              "SOUND LOOP = riffle.wav\n"
              "RANDOM SOUND = frog.wav\n"
              "AVERAGE INTERVAL = 12\n"
              "FRVC = " +
                  CodeOf(riffleIn + "fish.def") + "\nHRVC = " + CodeOf(riffleIn + "hatches.def") +
                  "\nCRVC = " + CodeOf(riffleIn + "current.def") + "\nDRVC = " +
                  CodeOf(riffleIn + "depth.def") + "\nMRVC = " + CodeOf(riffleIn + "sitemap.dat") + "\n");

    // Bend Pool: the outing's fish and hatches, no factor files.
    const std::string pool = creek + kBendPool + "/";
    const std::string poolIn = creekIn + kBendPool + "\\";
    tmp.write(pool + "sitemap.dat", MakeSiteMap(2));
    // Only the map is stamped, as it is the only other file in this folder. The frame names p1 to
    // p3 have no files behind them, so a test that needs frames on disk should use Riffle.
    tmp.write(pool + "site.def",
              "VC=2002\n"
              "FRAME 1 IMAGE NAME = p1.jpg\n"
              "FRAME 2 IMAGE NAME = p2.jpg\n"
              "FRAME 3 IMAGE NAME = p3.jpg\n"
              "MRVC = " +
                  CodeOf(poolIn + "sitemap.dat") + "\n");

    // The outing's own fish and hatches must be on disk before outing.def, which ends with their
    // codes.
    tmp.write(creek + "fish.def", "VC=3001\nFOLDER = " + std::string(kBrown) + "\nQUANTITY = 2\n");
    tmp.write(creek + "hatches.def", "VC=3002\nMIDGE = 30\nFOOD NAME = " + std::string(kBlackMidge) + "\n");
    tmp.write(creek + "menu.bmp", MakeBmp(20, 15, 10, 120, 10));
    tmp.write(creek + "menuh.bmp", MakeBmp(20, 15, 10, 160, 10));
    // Each RVC line follows the SITE FOLDER it belongs to. Riffle's code appears twice, as a site
    // and as the challenge site, and both come from the same finished site.def.
    tmp.write(creek + "outing.def",
              "VC=1001\n"
              "NAME = Willow Creek\n"
              "DESC1 = A clear meadow stream.\n"
              "DESC2 = Two sites; rainbows and browns.\n"
              "OUTING FOLDER = Willow_Creek\n"
              "MENU IMAGE NAME = menu.bmp\n"
              "HIGHLIGHT MENU IMAGE NAME = menuh.bmp\n"
              "CHALLENGE MENU IMAGE NAME = cmenu.bmp\n"
              "CHALLENGE HIGHLIGHT MENU IMAGE NAME = cmenuh.bmp\n"
              "MONTH = 6\n"
              "DAY = 14\n"
              "WATER CLARITY = 10.5\n"
              "SOUND LOOP = river1.wav\n"
              "ANIMATION SPEED = 90\n"
              "RANDOM SOUND = bird1.wav\n"
              "AVERAGE INTERVAL = 20\n"
              "MIN VOLUME = 40\n"
              "MAX VOLUME = 80\n"
              "SITE FOLDER = Riffle\n"
              "RVC = " +
                  CodeOf(riffleIn + "site.def") +
                  "\n"
                  "SITE FOLDER = Bend_Pool\n"
                  "RVC = " +
                  CodeOf(poolIn + "site.def") +
                  "\n"
                  "CHALLENGE SITE FOLDER = Riffle\n"
                  "CSRVC = " +
                  CodeOf(riffleIn + "site.def") + "\nFRVC = " + CodeOf(creekIn + "fish.def") +
                  "\nHRVC = " + CodeOf(creekIn + "hatches.def") + "\n");

    // Still Lake: one site that is also its challenge site.
    const std::string lake = std::string("outings/") + kLake + "/";
    const std::string lakeIn = std::string("outings\\") + kLake + "\\";
    const std::string shallows = lake + kShallows + "/";
    const std::string shallowsIn = lakeIn + kShallows + "\\";
    tmp.write(shallows + "fish.def", "VC=4011\nFOLDER = " + std::string(kBrown) + "\nQUANTITY = 4\n");
    tmp.write(shallows + "hatches.def",
              "VC=4012\nMIDGE = 60\nFOOD NAME = " + std::string(kBlackMidge) + "\n");
    tmp.write(shallows + "sitemap.dat", MakeSiteMap(3));
    tmp.write(shallows + "site.def",
              "VC=2003\n"
              "FRAME 1 IMAGE NAME = s1.jpg\n"
              "FRAME 2 IMAGE NAME = s2.jpg\n"
              "FRAME 3 IMAGE NAME = s3.jpg\n"
              "FRVC = " +
                  CodeOf(shallowsIn + "fish.def") + "\nHRVC = " + CodeOf(shallowsIn + "hatches.def") +
                  "\nMRVC = " + CodeOf(shallowsIn + "sitemap.dat") + "\n");
    tmp.write(lake + "menu.bmp", MakeBmp(20, 15, 10, 10, 120));
    tmp.write(lake + "menuh.bmp", MakeBmp(20, 15, 10, 10, 160));
    // A much shorter outing than Willow Creek: no date, sounds or volumes, and no FRVC or HRVC
    // since the lake has no fish or hatches at outing level. The challenge menu reuses the normal
    // menu pictures.
    tmp.write(lake + "outing.def",
              "VC=1002\n"
              "NAME = Still Lake\n"
              "DESC1 = A quiet lake.\n"
              "MENU IMAGE NAME = menu.bmp\n"
              "HIGHLIGHT MENU IMAGE NAME = menuh.bmp\n"
              "CHALLENGE MENU IMAGE NAME = menu.bmp\n"
              "CHALLENGE HIGHLIGHT MENU IMAGE NAME = menuh.bmp\n"
              "WATER CLARITY = 12\n"
              "SITE FOLDER = Shallows\n"
              "RVC = " +
                  CodeOf(shallowsIn + "site.def") +
                  "\n"
                  "CHALLENGE SITE FOLDER = Shallows\n"
                  "CSRVC = " +
                  CodeOf(shallowsIn + "site.def") + "\n");
}

}  // namespace content_fixture
