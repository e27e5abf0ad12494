/*
 * Converts a site map file to three greyscale pictures and back. ToImages and FromImages both walk
 * kPlanes and take cell positions from SiteMapFileLayout::cellIndex, so they agree on which
 * picture and pixel belongs to which byte; decode on the way out is matched by encode on the way
 * in. ParsePgm and FormatPgm handle the picture format and know nothing of maps, so FromImages
 * checks the picture size itself. Sizes are checked before cells are indexed, as the copying loops
 * do no checks of their own.
 */
#include "tool_sitemap.h"

#include <cctype>
#include <cstdio>

#include "content/site_maps.h"
#include "platform/files.h"
#include "tool_common.h"

namespace {

struct Plane {
    const char* suffix;  // of the picture's file name
    size_t offset;       // in sitemap.dat
};

constexpr Plane kPlanes[] = {
    {"_depth.pgm", SiteMapFileLayout::kDepthOffset},
    {"_speed.pgm", SiteMapFileLayout::kSpeedOffset},
    {"_direction.pgm", SiteMapFileLayout::kDirectionOffset},
};

// Reads the next header number of a PGM, passing white space and comments.
bool NextNumber(std::string_view bytes, size_t& at, long& number) {
    // Loops because a comment may be followed by more white space or by another comment.
    for (;;) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        if (at < bytes.size() && bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
            continue;
        }
        break;
    }
    // A sign is no digit, so "-5" fails here. The casts matter because isspace and isdigit are
    // undefined for negative char values.
    if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at]))) return false;
    number = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
        // Tested before the next digit is added, so the result stays at or below 1000009 and can't
        // overflow a long.
        if (number > 100000) return false;  // no picture of ours is this large
        number = number * 10 + (bytes[at++] - '0');
    }
    return true;
}

int ToImages(const std::string& mapPath, const std::string& prefix) {
    std::string bytes;
    if (!ReadWholeFile(mapPath, bytes)) {
        ReportError("sitemap: can't read " + mapPath);
        return kExitFailed;
    }
    // A shorter file would be read past its end in the loops below.
    if (bytes.size() < SiteMapFileLayout::kFileBytes) {
        ReportError("sitemap: " + mapPath + " holds " + std::to_string(bytes.size()) +
                    " bytes, fewer than the " + std::to_string(SiteMapFileLayout::kFileBytes) +
                    " of a site map");
        return kExitFailed;
    }
    if (bytes.size() > SiteMapFileLayout::kFileBytes)
        ReportError("sitemap: warning: " + mapPath + " holds " +
                    std::to_string(bytes.size() - SiteMapFileLayout::kFileBytes) +
                    " bytes beyond the map, which the game ignores; they are not converted");
    // One picture serves all three planes; each pass overwrites every pixel.
    GreyPicture picture;
    picture.width = kSiteMapSize;
    picture.height = kSiteMapSize;
    picture.pixels.resize(SiteMapFileLayout::kPlaneBytes);
    for (const Plane& plane : kPlanes) {
        for (int row = 0; row < kSiteMapSize; ++row) {
            for (int column = 0; column < kSiteMapSize; ++column) {
                const size_t cell = SiteMapFileLayout::cellIndex(column, row);
                // Pixels lie row by row, so with 400 a row the pixel at row 2, column 5 has index
                // 805; the cell's place in the file is left to cellIndex.
                picture.pixels[static_cast<size_t>(row) * kSiteMapSize + static_cast<size_t>(column)] =
                    SiteMapFileLayout::decode(static_cast<uint8_t>(bytes[plane.offset + cell]));
            }
        }
        const std::string out = prefix + plane.suffix;
        // Each picture is written as soon as it is filled, so a failure at the second leaves the
        // first on disk.
        if (!OutputFolderExists(out) || !WriteFileSafely(out, FormatPgm(picture))) {
            ReportError("sitemap: can't write " + out);
            return kExitFailed;
        }
    }
    return kExitOk;
}

int FromImages(const std::string& prefix, const std::string& mapPath) {
    // Full size from the start, since cells are stored by index: three planes of 400 x 400 bytes
    // make 480000.
    std::string map(SiteMapFileLayout::kFileBytes, '\0');
    for (const Plane& plane : kPlanes) {
        const std::string in = prefix + plane.suffix;
        std::string bytes, error;
        if (!ReadWholeFile(in, bytes)) {
            ReportError("sitemap: can't read " + in);
            return kExitFailed;
        }
        GreyPicture picture;
        if (!ParsePgm(bytes, picture, error)) {
            ReportError("sitemap: " + in + ": " + error);
            return kExitFailed;
        }
        if (picture.width != kSiteMapSize || picture.height != kSiteMapSize) {
            ReportError("sitemap: " + in + " is " + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) + " pixels; a site map picture is 400 x 400");
            return kExitFailed;
        }
        for (int row = 0; row < kSiteMapSize; ++row) {
            for (int column = 0; column < kSiteMapSize; ++column) {
                const uint8_t value =
                    picture.pixels[static_cast<size_t>(row) * kSiteMapSize + static_cast<size_t>(column)];
                map[plane.offset + SiteMapFileLayout::cellIndex(column, row)] =
                    static_cast<char>(SiteMapFileLayout::encode(value));
            }
        }
    }
    // Reached only when all three pictures were accepted, so a bad one leaves an existing map
    // untouched.
    if (!OutputFolderExists(mapPath) || !WriteFileSafely(mapPath, map)) {
        ReportError("sitemap: can't write " + mapPath);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

bool ParsePgm(std::string_view bytes, GreyPicture& picture, std::string& error) {
    // On a false return the picture may be partly filled, so it is not to be used.
    picture = GreyPicture{};
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '2')) {
        error = "not a greyscale PGM picture (P5 or P2)";
        return false;
    }
    const bool binary = bytes[1] == '5';
    size_t at = 2;
    long width = 0, height = 0, maxval = 0;
    if (!NextNumber(bytes, at, width) || !NextNumber(bytes, at, height) || !NextNumber(bytes, at, maxval) ||
        width <= 0 || height <= 0) {
        error = "damaged PGM header";
        return false;
    }
    // One byte per pixel needs a maxval of 255 or less. Pixels are not scaled to it: a 50 stays 50
    // under maxval 100.
    if (maxval < 1 || maxval > 255) {
        error = "PGM values must be 8-bit (maxval 1..255)";
        return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(count);
    if (binary) {
        // Exactly one white space character ends the header.
        if (at >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[at]))) {
            error = "damaged PGM header";
            return false;
        }
        // Only one character is skipped, since a first pixel of 10 or 32 looks like white space
        // itself.
        ++at;
        if (bytes.size() - at < count) {
            error = "the picture's pixels are cut short";
            return false;
        }
        for (size_t i = 0; i < count; ++i) picture.pixels[i] = static_cast<uint8_t>(bytes[at + i]);
    } else {
        for (size_t i = 0; i < count; ++i) {
            long value = 0;
            if (!NextNumber(bytes, at, value)) {
                error = "the picture's pixels are cut short";
                return false;
            }
            // Must come before the cast, which would turn 300 into 44.
            if (value > maxval) {
                error = "a pixel lies above the picture's maxval";
                return false;
            }
            picture.pixels[i] = static_cast<uint8_t>(value);
        }
    }
    // Needed for binary pixels; text pixels were tested as they were read.
    for (const uint8_t value : picture.pixels) {
        if (value > maxval) {
            error = "a pixel lies above the picture's maxval";
            return false;
        }
    }
    return true;
}

std::string FormatPgm(const GreyPicture& picture) {
    // The "\n" after 255 is the single white space character that ParsePgm expects before the
    // pixels.
    std::string out =
        "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    out.append(picture.pixels.begin(), picture.pixels.end());
    return out;
}

int RunSitemap(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" ||
                          (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")))) {
        std::fputs(std::string(kSitemapHelp).c_str(), stdout);
        return kExitOk;
    }
    if (args.size() != 3 || (args[0] != "to-images" && args[0] != "from-images")) {
        std::fputs(std::string(kSitemapHelp).c_str(), stderr);
        return kExitUsage;
    }
    // Paths on the command line are the author's, taken from the working folder.
    SetProgramFolder(".");
    return args[0] == "to-images" ? ToImages(args[1], args[2]) : FromImages(args[1], args[2]);
}
