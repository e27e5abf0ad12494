#pragma once
// brookvane-tool sitemap: turns a site's sitemap.dat into three greyscale
// pictures that any paint program can edit (depth, current speed, current
// direction), and builds the file back from them.
//
// Each picture is a 400 x 400 binary greyscale PGM ("P5", maxval 255). Pixel
// (x, y) is the cell in column x and row y of the map: the top row is the far
// side of the water, the bottom row lies at the angler's feet, column 200 is
// straight ahead. A pixel's grey is the cell's value as the game reads it
// (the stored byte less 32): depth in tenths of a foot (0 is dry land), speed
// as stored, direction in steps of 2 degrees (0 flows away from the angler,
// 45 to the right).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kSitemapHelp =
    "usage: brookvane-tool sitemap to-images SITEMAP.dat OUTPREFIX\n"
    "       brookvane-tool sitemap from-images PREFIX SITEMAP.dat\n"
    "\n"
    "to-images writes OUTPREFIX_depth.pgm, OUTPREFIX_speed.pgm and\n"
    "OUTPREFIX_direction.pgm: 400 x 400 8-bit greyscale pictures (binary PGM)\n"
    "of the map's depth (tenths of a foot, 0 = land), current speed and current\n"
    "direction (steps of 2 degrees, 0 = away from the angler, 45 = to the right).\n"
    "The top row is the far side of the water, the bottom row the angler's bank.\n"
    "Convert them with any paint program or ImageMagick (convert x.pgm x.png and\n"
    "back with convert x.png -colorspace gray -depth 8 x.pgm).\n"
    "\n"
    "from-images reads PREFIX_depth.pgm, PREFIX_speed.pgm and\n"
    "PREFIX_direction.pgm (binary P5 or text P2, 400 x 400, values 0..255) and\n"
    "writes the 480000-byte SITEMAP.dat. A round trip gives the same bytes.\n"
    "Run brookvane-tool stamp afterwards: the site's MRVC code changes.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";

// A greyscale picture as read from a PGM file.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row by row, top row first
};

// Reads a "P5" or "P2" greyscale PGM with a maxval of at most 255. False with
// a reason on anything else.
bool ParsePgm(std::string_view bytes, GreyPicture& picture, std::string& error);
// A binary "P5" PGM with maxval 255.
std::string FormatPgm(const GreyPicture& picture);

int RunSitemap(const std::vector<std::string>& args);
