// A site.def, loaded for a plain outing (every code compared) and for a
// custom one (none compared). The site's other files are prepared.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "content/content_errors.h"
#include "content/outings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fuzz_support.h"

namespace {

// The length stops before the NUL, so the terminator does not end up in the file.
void Write(const char* name, const char* text) {
    WriteFuzzInput(name, reinterpret_cast<const uint8_t*>(text), std::char_traits<char>::length(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        for (const char* folder : {"fish/F", "food/P", "outings/O/S"})
            std::filesystem::create_directories(FuzzProgramFolder() + "/" + folder);
        Write("fish/F/fish.def", "CAUGHT IMAGE NAME = c.bmp\n");
        Write("food/P/food.def", "TYPE = CADDIS\n");
        Write("outings/O/S/fish.def", "VC=11\nFOLDER = F\n");
        Write("outings/O/S/hatches.def", "VC=12\nCADDIS = 40\nFOOD NAME = P\n");
        // The 150 here and the 70 in depth.def are the factors checked after a successful load, so
        // change them together with that check.
        Write("outings/O/S/current.def", "VC=13\n150\n");
        Write("outings/O/depth.def", "70\n");
        Write("outings/O/S/sitemap.dat", "not a full map");
        return true;
    }();
    (void)prepared;
    // Built by hand and not read from an outing.def, so the result depends on site.def alone. Its
    // loop and three random sounds give the site something to fall back on.
    static const auto outing = [] {
        auto o = std::make_unique<Outing>();
        o->folder = "O";
        o->sites[0] = "S";
        o->siteCount = 1;
        o->soundLoop = "loop.wav";
        o->randomSoundCount = 3;
        for (int i = 0; i < 3; ++i) o->randomSounds[static_cast<size_t>(i)].fileName = "o.wav";
        return o;
    }();
    static const auto site = std::make_unique<Site>();
    ContentErrors::clear();
    WriteFuzzInput("outings/O/S/site.def", data, size);

    for (const bool custom : {false, true}) {
        // The outing is kept between inputs, so the flag is set before each load. Nothing else in
        // it changes between the two.
        outing->customOuting = custom;
        const bool loaded = loadSite(*site, *outing, 0);
        FUZZ_CHECK(site->folder == "S");
        // These checks come before the test of loaded, so a refused site.def must also leave at
        // least three frames, a sound loop and counts within their limits.
        FUZZ_CHECK(site->frameCount >= 3 && site->frameCount <= kMaxSiteFrames);
        FUZZ_CHECK(site->randomSoundCount >= 0 && site->randomSoundCount <= kMaxRandomSounds);
        FUZZ_CHECK(!site->soundLoop.empty() && site->soundLoop.size() <= kMaxContentPathLength);
        for (const auto& frame : site->frameImages) FUZZ_CHECK(frame.size() <= kMaxContentPathLength);
        FUZZ_CHECK(site->life.groupCount >= 0 && site->life.groupCount <= kMaxFishGroups);
        if (loaded) {
            // After a successful load the prepared files must have been read too: one fish group
            // from fish.def and one food item from hatches.def.
            FUZZ_CHECK(site->currentFactor == 150 && site->depthFactor == 70);
            FUZZ_CHECK(site->life.groupCount == 1 && site->life.hatch.foodItemCount == 1);
            // The outing brings three random sounds of its own, so a loaded site can have more but
            // not fewer.
            FUZZ_CHECK(site->randomSoundCount >= 3);
        }
        if (custom) FUZZ_CHECK(loaded);  // nothing else can fail: every other file loads
    }
    return 0;
}
