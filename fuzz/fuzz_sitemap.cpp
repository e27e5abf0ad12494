// Site maps: any file in place of sitemap.dat, then the lookups at points
// taken from the input. A map is read exactly when the file holds the three
// planes; the lookups never leave the grid and never give odd numbers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/content_errors.h"
#include "content/site_maps.h"
#include "fuzz_support.h"

namespace {

double TakeDouble(const uint8_t*& data, size_t& size) {
    double v = 0;
    if (size >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        data += sizeof v;
        size -= sizeof v;
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/outings/R/S");
        return true;
    }();
    (void)made;
    ContentErrors::clear();

    // Mode byte: even writes the input as it is; odd repeats the rest of the
    // input up to a length near the map's size, so full maps are tried too.
    std::string file;
    if (size > 0 && (data[0] & 1)) {
        const size_t length = SiteMapFileLayout::kFileBytes - 64 + (size > 1 ? data[1] : 0);
        const uint8_t* body = data + 1;
        const size_t bodySize = size - 1;
        file.resize(length, static_cast<char>(32));
        if (bodySize > 0)
            for (size_t k = 0; k < length; ++k) file[k] = static_cast<char>(body[k % bodySize]);
    } else {
        file.assign(reinterpret_cast<const char*>(data), size);
    }
    WriteFuzzInput("outings/R/S/sitemap.dat", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    const bool read = loadSiteMap("R", "S");
    FUZZ_CHECK(read == (file.size() >= SiteMapFileLayout::kFileBytes));
    FUZZ_CHECK(read == ContentErrors::text().empty());
    const SiteMaps& maps = CurrentSiteMaps();
    if (read) {
        for (size_t cell : {size_t{0}, size_t{12345}, SiteMapFileLayout::kPlaneBytes - 1}) {
            const int column = static_cast<int>(cell % kSiteMapSize),
                      row = static_cast<int>(cell / kSiteMapSize);
            FUZZ_CHECK(maps.depth[row][column] == SiteMapFileLayout::decode(static_cast<uint8_t>(
                                                      file[SiteMapFileLayout::kDepthOffset + cell])));
            FUZZ_CHECK(maps.direction[row][column] == SiteMapFileLayout::decode(static_cast<uint8_t>(
                                                          file[SiteMapFileLayout::kDirectionOffset + cell])));
        }
    } else {
        FUZZ_CHECK(maps.depth[0][0] == 0 && maps.speed[399][399] == 0);
    }

    const uint8_t* p = data;
    size_t left = size;
    // Factors from -99999 to 99999, 0 among them.
    const auto factor = [&] {
        const double v = std::fmod(TakeDouble(p, left), 100000.0);
        return std::isfinite(v) ? static_cast<int>(v) : 0;
    };
    setCurrentFactor(factor());
    setDepthFactor(factor());
    while (left >= 16) {
        const double x = TakeDouble(p, left), y = TakeDouble(p, left);
        int i = -1, j = -1;
        const bool inside = SiteMapCell(x, y, i, j);
        FUZZ_CHECK(!inside || (i >= 0 && i < kSiteMapSize && j >= 0 && j < kSiteMapSize));
        const double d = depthAt(x, y);
        FUZZ_CHECK(std::isfinite(d) && (inside || d == 0.0));
        FUZZ_CHECK(!isWater(x, y) || inside);
        double vx = 1, vy = 1;
        FUZZ_CHECK(currentAt(x, y, vx, vy) == inside);
        FUZZ_CHECK(!std::isnan(vx) && !std::isnan(vy));
        FUZZ_CHECK(inside || (vx == 0.0 && vy == 0.0));
        int ci = -1, cj = -1;
        const int degrees = currentDirectionAt(x, y, ci, cj);
        FUZZ_CHECK(degrees >= 0 && degrees <= 510);
        FUZZ_CHECK(ci >= 0 && ci < kSiteMapSize && cj >= 0 && cj < kSiteMapSize);
    }
    return 0;
}
