// An outing.def, loaded in every mode, then through the catalogue and the
// validation as the game does at start. The outing's first site is prepared;
// whatever else the input names does not exist.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/content_errors.h"
#include "content/outings.h"
#include "content/species.h"
#include "fuzz_support.h"

namespace {

// Writes the text without its closing NUL, so the files hold just the characters of the literal.
void Write(const char* name, const char* text) {
    WriteFuzzInput(name, reinterpret_cast<const uint8_t*>(text), std::char_traits<char>::length(text));
}

// Called whether loadOuting succeeded or not, so a refused outing must also stay within these
// bounds. The listed count may be higher than the count of sites kept, but never lower.
void CheckOuting(const Outing& o) {
    FUZZ_CHECK(o.siteCount >= 0 && o.siteCount <= kMaxOutingSites);
    FUZZ_CHECK(o.listedSiteCount >= o.siteCount);
    FUZZ_CHECK(o.randomSoundCount >= 0 && o.randomSoundCount <= kMaxRandomSounds);
    FUZZ_CHECK(o.name.size() <= kMaxContentNameLength);
    FUZZ_CHECK(o.desc1.size() <= kMaxContentNameLength && o.desc2.size() <= kMaxContentNameLength);
    FUZZ_CHECK(o.menuImage.size() <= kMaxContentPathLength && o.soundLoop.size() <= kMaxContentPathLength);
    for (int i = 0; i < o.siteCount; ++i)
        FUZZ_CHECK(o.sites[static_cast<size_t>(i)].size() <= kMaxContentPathLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        for (const char* folder : {"fish/F", "outings/O/S"})
            std::filesystem::create_directories(FuzzProgramFolder() + "/" + folder);
        Write("fish/F/fish.def", "CAUGHT IMAGE NAME = c.bmp\n");
        Write("outings/O/S/site.def", "VC=5\nFRAME 5 IMAGE NAME = e.jpg\n");
        Write("outings/O/fish.def", "FOLDER = F\nQUANTITY = 2\n");
        // The catalogues are built once, after the files above exist, and stay the same for every
        // later input.
        buildSpeciesCatalogue();
        buildFoodCatalogue();
        return true;
    }();
    (void)prepared;
    static const auto outing = std::make_unique<Outing>();
    static const auto site = std::make_unique<Site>();
    static std::vector<OutingEntry> rows(kMaxOutingRows);
    static std::vector<int> flags(kMaxOutingRows);
    ContentErrors::clear();
    WriteFuzzInput("outings/O/outing.def", data, size);

    // Four loads go into the same Outing, so each must replace what the one before it left there.
    for (const bool challenge : {false, true}) {
        for (const bool allSites : {false, true}) {
            if (loadOuting(*outing, "O", challenge, allSites)) {
                FUZZ_CHECK(outing->siteCount > 0 && !outing->menuImage.empty());
                // Only site S has files. Its load may still fail, but then it has to leave a
                // message.
                if (outing->sites[0] == "S")
                    FUZZ_CHECK(loadSite(*site, *outing, 0) || !ContentErrors::text().empty());
            }
            CheckOuting(*outing);
            // The messages are cleared once per input and not between loads, so the limit has to
            // hold over all four.
            FUZZ_CHECK(ContentErrors::text().size() < kContentErrorsLimit);
        }
    }
    // O is the only outing folder, so the catalogue must hold exactly one row even when loadOuting
    // refused the file. Validation may then keep that row or bring the count down to 0.
    int count = buildOutingCatalogue(rows, flags, {});
    FUZZ_CHECK(count == 1 && rows[0].folder == "O");
    validateContent(rows, count);
    FUZZ_CHECK(count == 0 || count == 1);
    return 0;
}
