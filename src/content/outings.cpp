/*
 * Loads outings and their sites from the text definition files under outings\, compares the codes
 * recorded there with the files they cover, and builds or prunes the rows of the outing list from
 * the results. loadOuting has to fill an Outing before loadSite can use it, since the site takes
 * its folder, its defaults and the custom flag from that record. A refused load returns false and
 * leaves a message in ContentErrors. The catalogue, the species search and the validation work in
 * the same static scratch records, so a later load overwrites what an earlier one left there.
 */
#include "content/outings.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

#include "content/content_errors.h"
#include "content/def_file.h"
#include "content/site_maps.h"
#include "content/translations.h"
#include "content/validation.h"
#include "platform/files.h"

namespace {

struct OutingsState {
    OutingsHooks hooks;
    // Working records of the catalogue build and the validation; a site with
    // its fish groups is large, so it is kept here rather than on the stack.
    Outing scratchOuting;
    // outingHasSpecies refills the life part alone, so the other fields may still belong to an
    // earlier loadSite.
    Site scratchSite;
};

// The state is built on the first call, so a caller that runs during static initialisation still
// gets a constructed object.
OutingsState& State() {
    static OutingsState state;
    return state;
}

// The messages, with their "%s" and "%d" filled in order by Fill.
constexpr std::string_view kCantOpenOuting = "Can't open def file for outing %s\n";
constexpr std::string_view kWrongOutingFolder =
    "Outing definition file for outing %s has wrong Outing Folder parameter.\n";
constexpr std::string_view kOutingRvc = "Outing validation code (RVC) doesn't match for outing %s.\n";
constexpr std::string_view kOutingCsrvc = "Outing validation code (CRSVC) doesn't match for outing %s.\n";
constexpr std::string_view kOutingFrvc = "Fish def validation code doesn't match for outing %s.\n";
constexpr std::string_view kOutingHrvc = "Hatches def validation code doesn't match for outing %s.\n";
constexpr std::string_view kNoSitesOrMenu = "No sites or nor menu image for outing %s.\n";
// The site messages name the site first and the outing second, and the arguments given to AddError
// must keep that order.
constexpr std::string_view kCantOpenSite = "Can't open definition file for site %s in outing %s.\n";
constexpr std::string_view kSiteFrvc =
    "Fish definition file validation code doesn't match for site %s in outing %s.\n";
constexpr std::string_view kSiteHrvc =
    "Hatches definition file validation code doesn't match for site %s in outing %s.\n";
constexpr std::string_view kSiteCrvc =
    "Current definition file validation code doesn't match for site %s in outing %s.\n";
constexpr std::string_view kSiteDrvc =
    "Depth definition file validation code doesn't match for site %s in outing %s.\n";
constexpr std::string_view kSiteMrvc =
    "Sitemap.dat definition file validation code doesn't match for site %s in outing %s.\n";
constexpr std::string_view kSiteHatches = "Error loading hatches.def for site %s in outing %s.\n";
constexpr std::string_view kSiteFish = "Error loading fish.def for site %s in outing %s.\n";
constexpr std::string_view kValidateOuting = "Couldn't load outing definition for %s.\n";
constexpr std::string_view kValidateChallenge = "Couldn't load challenge definition for %s.\n";
// Fill does not format numbers, so the limit for "%d" must be passed as text already.
constexpr std::string_view kValidateTooManySites = "Outing %s contains more than limit of %d sites.\n";
constexpr std::string_view kValidateSite = "Couldn't load definition for site %s in outing %s.\n";
constexpr std::string_view kValidateFish = "Can't load fish %s for site %s in outing %s.\n";
constexpr std::string_view kValidateFood = "Couldn't load definition for food %s in site %s of outing %s.\n";

constexpr std::string_view kNewOutingDesc1 = "New outing.";
constexpr std::string_view kNewOutingDesc2 = "Definition files not ready.";
// The loop a site gets when neither its outing nor its own site.def names one.
constexpr std::string_view kSilentLoop = "sil.wav";
constexpr std::string_view kTeoPrefix = "TEO:";
constexpr size_t kHorizonChars = 10;

// Replaces each "%s" or "%d" of the template by the next argument, as text.
// The arguments are never read as a format themselves.
std::string Fill(std::string_view tmpl, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(tmpl.size() + 64);
    auto arg = args.begin();
    for (size_t i = 0; i < tmpl.size(); ++i) {
        // Once the arguments are used up, a remaining placeholder is copied as it stands, and so
        // is a "%" before any other character. The scan runs over the template alone, so a "%s"
        // inside an inserted folder name is not filled.
        if (tmpl[i] == '%' && i + 1 < tmpl.size() && (tmpl[i + 1] == 's' || tmpl[i + 1] == 'd') &&
            arg != args.end()) {
            out.append(*arg++);
            ++i;
        } else {
            out.push_back(tmpl[i]);
        }
    }
    return out;
}

void AddError(std::string_view tmpl, std::initializer_list<std::string_view> args) {
    ContentErrors::add(Fill(tmpl, args));
}

// A stored text, cut to the length its record holds.
void Store(std::string& field, std::string_view value, size_t limit) {
    field.assign(value.substr(0, std::min(value.size(), limit)));
}

// A folder named by content must be one plain name inside its parent: no
// separator and no "." or "..", so a definition file can never reach a file
// outside the outing.
bool IsPlainName(std::string_view name) {
    // An embedded zero byte is refused too, because a file call that takes a C string would stop
    // there and open a different name from the one tested.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Joins the parts without testing them: "x" and "outing.def" give "outings\x\outing.def". Callers
// test the outing name with IsPlainName before the path is used to open or check a file.
std::string OutingPath(std::string_view outing, std::string_view file) {
    std::string path = "outings\\";
    path.append(outing).append("\\").append(file);
    return path;
}

std::string SitePath(std::string_view outing, std::string_view site, std::string_view file) {
    std::string path = "outings\\";
    path.append(outing).append("\\").append(site).append("\\").append(file);
    return path;
}

// The identity code of a site's site.def; 0 for a name that is not a plain
// folder name, as for a missing file.
int32_t SiteDefCode(std::string_view outing, std::string_view site) {
    // The name is empty when a code line comes before any site line; that gives 0 here without a
    // path being built.
    if (!IsPlainName(site)) return 0;
    return validationCode(SitePath(outing, site, "site.def"));
}

// The comparison is exact. The table holds names cut by Store, so the name passed in must have
// been cut to the same length to be found again.
bool HasSite(const Outing& outing, std::string_view site) {
    for (int i = 0; i < outing.siteCount; ++i)
        if (outing.sites[static_cast<size_t>(i)] == site) return true;
    return false;
}

// Adds a site to the list; unless duplicates are allowed, a name already
// listed is not added again. Names beyond the table's end are only counted.
void AddSite(Outing& outing, std::string_view site, bool skipDuplicates) {
    if (skipDuplicates && HasSite(outing, site)) return;
    // Counted before the test for a full table, so that the total can pass kMaxOutingSites while
    // siteCount stops there. validateContent recognises an outing with too many sites by this
    // difference.
    ++outing.listedSiteCount;
    if (outing.siteCount >= kMaxOutingSites) return;
    Store(outing.sites[static_cast<size_t>(outing.siteCount)], site, kMaxContentPathLength);
    ++outing.siteCount;
}

// RANDOM SOUND starts a new entry while the table has room; at the limit the
// newest entry is named again.
template <size_t N>
void StartRandomSound(std::array<RandomSound, N>& sounds, int& count, std::string_view file) {
    // After this line count is at least 1, so count - 1 is a valid index. A reused last entry gets
    // its interval and volumes set again below, or it would keep those of the sound it replaces.
    if (count < static_cast<int>(N)) ++count;
    RandomSound& sound = sounds[static_cast<size_t>(count - 1)];
    Store(sound.fileName, file, kMaxContentPathLength);
    sound.averageInterval = 0;
    sound.minVolume = 50;
    sound.maxVolume = 100;
}

// AVERAGE INTERVAL, MIN VOLUME and MAX VOLUME change the newest random sound.
template <size_t N>
bool SetRandomSoundValue(std::array<RandomSound, N>& sounds, int count, std::string_view key,
                         std::string_view value) {
    // Stays null until the key is recognised. A false result tells the caller to go on trying the
    // key against its other names.
    int RandomSound::*field = nullptr;
    if (equalNoCase(key, "AVERAGE INTERVAL"))
        field = &RandomSound::averageInterval;
    else if (equalNoCase(key, "MIN VOLUME"))
        field = &RandomSound::minVolume;
    else if (equalNoCase(key, "MAX VOLUME"))
        field = &RandomSound::maxVolume;
    else
        return false;
    // With no RANDOM SOUND line before it the value is dropped, yet the result is still true
    // because the key has been dealt with.
    if (count > 0) sounds[static_cast<size_t>(count - 1)].*field = parseInteger(value);
    return true;
}

// "TEO:12" becomes "12"; the prefix must match in case and stand at the very start. The result
// points into the caller's string, so it is valid until that string is changed.
std::string_view DropTeo(std::string_view value) {
    if (value.substr(0, kTeoPrefix.size()) == kTeoPrefix) value.remove_prefix(kTeoPrefix.size());
    return value;
}

// Whether a plain outing.def declares itself a custom outing. Looked up before
// the file is read so that the flag covers every code of the file wherever
// the line stands.
bool DeclaresCustomOuting(const std::string& path) {
    // A second reader on the same file: loadOuting still holds its own one open at the first line,
    // and its position is not moved by this scan.
    DefFile file;
    if (!file.openRead(path)) return false;
    // A scrambled file cannot declare itself custom, so its codes are still compared.
    if (file.scrambled()) {
        file.close();
        return false;
    }
    bool custom = false;
    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        // The last CUSTOM_OUTING line decides when there are several.
        if (equalNoCase(key, "CUSTOM_OUTING")) custom = parseFlagWord(DropTeo(value));
    }
    file.close();
    return custom;
}

// The factor of current.def or depth.def: the site's own file, else the
// outing's; the integer of its first line, or of its second line when there
// is one (a file with a "VC=" line gives its factor on the next line).
int ReadFactor(std::string_view outing, std::string_view site, std::string_view file) {
    DefFile def;
    if (!def.openRead(SitePath(outing, site, file)) && !def.openRead(OutingPath(outing, file)))
        return kDefaultSiteFactor;
    std::string first, second;
    int factor = kDefaultSiteFactor;
    // A first line "VC=81" followed by "7" gives 7, and a file holding just "7" gives 7 as well. A
    // file without a line to read keeps kDefaultSiteFactor.
    if (def.readLine(first, true)) {
        factor = parseInteger(first);
        if (def.readLine(second, true)) factor = parseInteger(second);
    }
    def.close();
    return factor;
}

// Resets the record in place, so no second Site is built on the stack. The scratch site is used
// again and again: a field added to Site must be reset here too, or it carries the value of the
// site loaded before.
void ClearSite(Site& site) {
    site.folder.clear();
    site.menuImage.clear();
    site.highlightMenuImage.clear();
    for (auto& frame : site.frameImages) frame.clear();
    // Frames 1 to 3 count as present from the start; loadSite raises the number for frames 4 to 6.
    site.frameCount = 3;
    site.waterClarity = 0.0;
    site.soundLoop.clear();
    for (auto& sound : site.randomSounds) sound = RandomSound{};
    site.randomSoundCount = 0;
    site.animationSpeed = 100;
    site.currentFactor = kDefaultSiteFactor;
    site.depthFactor = kDefaultSiteFactor;
    site.life.hatch.hatchLevel.fill(0);
    site.life.hatch.strongestInterest.fill(0);
    site.life.hatch.hookSize.fill(12);
    // The counts go back to 0 but the old food items and fish groups stay in their arrays, so
    // readers must stop at the counts.
    site.life.hatch.foodItemCount = 0;
    site.life.groupCount = 0;
}

// loadOuting calls this first, which is why the fields of a refused outing come from its own file
// and not from the outing loaded before it. A new field of Outing needs its reset here.
void ClearOuting(Outing& outing) {
    outing.folder.clear();
    outing.name.clear();
    outing.desc1.clear();
    outing.desc2.clear();
    outing.menuImage.clear();
    outing.highlightMenuImage.clear();
    outing.month = 0;
    outing.day = 0;
    for (auto& site : outing.sites) site.clear();
    outing.siteCount = 0;
    outing.listedSiteCount = 0;
    outing.waterClarity = 0.0;
    outing.soundLoop.clear();
    for (auto& sound : outing.randomSounds) sound = RandomSound{};
    outing.randomSoundCount = 0;
    outing.animationSpeed = 100;
    outing.listsChallengeSites = false;
    outing.customOuting = false;
    outing.noCheating = false;
    outing.keepCruisingFishClose = false;
}

// The frame number n of a "FRAME n IMAGE NAME" key, or 0.
int FrameKey(std::string_view key) {
    // The length is 6 for "FRAME ", 1 for the digit and 11 for " IMAGE NAME". Testing it first
    // keeps substr(7) and key[6] inside the key. "FRAME 4 IMAGE NAME" gives 4; "FRAME 7 IMAGE
    // NAME" and the longer "FRAME 10 IMAGE NAME" give 0.
    if (key.size() != 18 || !equalNoCase(key.substr(0, 6), "FRAME ") ||
        !equalNoCase(key.substr(7), " IMAGE NAME"))
        return 0;
    const char digit = key[6];
    return (digit >= '1' && digit <= '6') ? digit - '0' : 0;
}

// Removes the row of an outing folder; the rows after it move up.
void RemoveRow(std::span<OutingEntry> rows, int& count, std::string_view folder) {
    // The count is held to the size of the span so that the shift below stays inside it. Removing
    // a from a, b, c leaves b, c and an empty row with a count of 2; a folder that is not found
    // changes nothing.
    const int n = std::min(count, static_cast<int>(rows.size()));
    for (int i = 0; i < n; ++i) {
        if (rows[static_cast<size_t>(i)].folder != folder) continue;
        for (int j = i; j + 1 < n; ++j)
            rows[static_cast<size_t>(j)] = std::move(rows[static_cast<size_t>(j + 1)]);
        rows[static_cast<size_t>(n - 1)] = OutingEntry{};
        --count;
        return;
    }
}

// A folder listing can contain "." and "..", which are not outings.
bool IsSubFolder(const std::string& name) {
    return name != "." && name != "..";
}

}  // namespace

// challengeMode chooses which of the paired keys fill the menu pictures and the site list;
// allSites without it lists both kinds of site, each stored name once. Site codes are compared as
// their lines are met, the fish and hatches codes after the last line. On false the record keeps
// what was read up to the refusal. The folder text must not lie inside the outing passed in,
// because the record is emptied before the text is copied.
bool loadOuting(Outing& outing, std::string_view folder, bool challengeMode, bool allSites) {
    ClearOuting(outing);
    Store(outing.folder, folder, kMaxContentPathLength);
    // The folder name serves as the display name until a NAME line replaces it.
    Store(outing.name, folder, kMaxContentNameLength);
    displayNameFromFolder(outing.name);

    const std::string path = OutingPath(outing.folder, "outing.def");
    DefFile file;
    // The name is tested first, so a folder such as ".." is refused without a file being opened.
    if (!IsPlainName(outing.folder) || !file.openRead(path)) {
        AddError(kCantOpenOuting, {outing.folder});
        return false;
    }
    const bool custom = !file.scrambled() && DeclaresCustomOuting(path);

    std::string line, key, rawValue;
    std::string lastSite, lastChallengeSite;
    int32_t fishCode = 0, hatchesCode = 0;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, rawValue)) continue;
        // Looks into rawValue, which the next line overwrites; anything needed later has to be
        // copied, as Store does.
        const std::string_view value = DropTeo(rawValue);

        if (equalNoCase(key, "MENU IMAGE NAME")) {
            if (!challengeMode) Store(outing.menuImage, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "HIGHLIGHT MENU IMAGE NAME")) {
            if (!challengeMode) Store(outing.highlightMenuImage, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "CHALLENGE MENU IMAGE NAME")) {
            if (challengeMode) Store(outing.menuImage, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "CHALLENGE HIGHLIGHT MENU IMAGE NAME")) {
            if (challengeMode) Store(outing.highlightMenuImage, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "KEEP CRUISING FISH CLOSE")) {
            // Lines can switch this on but not off again: a later line with a false word leaves it
            // set.
            if (parseFlagWord(value)) outing.keepCruisingFishClose = true;
        } else if (equalNoCase(key, "CUSTOM_OUTING")) {
            outing.customOuting = custom;
        } else if (equalNoCase(key, "NAME")) {
            Store(outing.name, value, kMaxContentNameLength);
        } else if (equalNoCase(key, "OUTING FOLDER")) {
            // Refuses a definition file that names another folder, for instance one copied along
            // with its contents. Case is ignored, and a file without this line is accepted.
            if (!equalNoCase(value, outing.folder)) {
                file.close();
                AddError(kWrongOutingFolder, {outing.folder});
                return false;
            }
        } else if (equalNoCase(key, "DESC1")) {
            Store(outing.desc1, value, kMaxContentNameLength);
        } else if (equalNoCase(key, "DESC2")) {
            Store(outing.desc2, value, kMaxContentNameLength);
        } else if (equalNoCase(key, "MONTH")) {
            outing.month = parseInteger(value);
        } else if (equalNoCase(key, "DAY")) {
            outing.day = parseInteger(value);
        } else if (equalNoCase(key, "SITE FOLDER")) {
            // This value is a flag and not a folder. lastSite keeps its name, so an RVC line that
            // follows is still compared with the site named before.
            if (equalNoCase(value, "NO CHEATING")) {
                outing.noCheating = true;
            } else {
                Store(lastSite, value, kMaxContentPathLength);
                // allSites doubles as the switch for skipping duplicates: in an ordinary load a
                // site listed twice takes two places, in a load of all sites it takes one.
                if (!challengeMode) AddSite(outing, lastSite, allSites);
            }
        } else if (equalNoCase(key, "CHALLENGE SITE FOLDER")) {
            Store(lastChallengeSite, value, kMaxContentPathLength);
            // Set in both modes, so that an ordinary load can tell the catalogue that the outing
            // has a challenge.
            outing.listsChallengeSites = true;
            if (challengeMode)
                AddSite(outing, lastChallengeSite, allSites);
            else if (allSites)
                AddSite(outing, lastChallengeSite, true);
        } else if (equalNoCase(key, "CSRVC")) {
            // Compared with the challenge site named last, so the code line must follow its
            // CHALLENGE SITE FOLDER line. An ordinary load passes over it.
            if (challengeMode && !custom &&
                parseInteger(value) != SiteDefCode(outing.folder, lastChallengeSite)) {
                file.close();
                AddError(kOutingCsrvc, {outing.folder});
                return false;
            }
        } else if (equalNoCase(key, "RVC")) {
            // The counterpart for ordinary sites. After the site folder a, "RVC=5" is accepted
            // when the code of that site's site.def is 5; any other number refuses the whole
            // outing.
            if (!challengeMode && !custom && parseInteger(value) != SiteDefCode(outing.folder, lastSite)) {
                file.close();
                AddError(kOutingRvc, {outing.folder});
                return false;
            }
        } else if (equalNoCase(key, "SOUND LOOP")) {
            Store(outing.soundLoop, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "RANDOM SOUND")) {
            StartRandomSound(outing.randomSounds, outing.randomSoundCount, value);
        } else if (SetRandomSoundValue(outing.randomSounds, outing.randomSoundCount, key, value)) {
            // AVERAGE INTERVAL, MIN VOLUME or MAX VOLUME of the newest sound
        } else if (equalNoCase(key, "ANIMATION SPEED")) {
            outing.animationSpeed = parseInteger(value);
        } else if (equalNoCase(key, "WATER CLARITY")) {
            outing.waterClarity = parseDecimal(value);
        } else if (equalNoCase(key, "FRVC")) {
            // Kept until the file is read, because this code covers the outing's own fish.def and
            // does not depend on the line order.
            fishCode = parseInteger(value);
        } else if (equalNoCase(key, "HRVC")) {
            hatchesCode = parseInteger(value);
        }
    }
    file.close();
    // loadSite reads this flag to decide whether the site's codes are compared.
    outing.customOuting = custom;

    if (!custom) {
        if (fishCode != validationCode(OutingPath(outing.folder, "fish.def"))) {
            AddError(kOutingFrvc, {outing.folder});
            return false;
        }
        if (hatchesCode != validationCode(OutingPath(outing.folder, "hatches.def"))) {
            AddError(kOutingHrvc, {outing.folder});
            return false;
        }
    }
    // In challenge mode the picture can come from CHALLENGE MENU IMAGE NAME alone, so an outing
    // without that line is refused here even if it has an ordinary menu picture.
    if (outing.siteCount == 0 || outing.menuImage.empty()) {
        AddError(kNoSitesOrMenu, {outing.folder});
        return false;
    }
    applyOutingTranslation(outing.folder, outing.name, outing.desc1, outing.desc2);
    // The translation may have put in longer texts, so they are cut to the record lengths again;
    // the min means that resize never pads.
    outing.name.resize(std::min(outing.name.size(), kMaxContentNameLength));
    outing.desc1.resize(std::min(outing.desc1.size(), kMaxContentNameLength));
    outing.desc2.resize(std::min(outing.desc2.size(), kMaxContentNameLength));
    return true;
}

bool loadSite(Site& site, const Outing& outing, int index) {
    ClearSite(site);
    site.waterClarity = outing.waterClarity;
    site.animationSpeed = outing.animationSpeed;
    site.soundLoop = outing.soundLoop.empty() ? std::string(kSilentLoop) : outing.soundLoop;
    if (index >= 0 && index < outing.siteCount) site.folder = outing.sites[static_cast<size_t>(index)];

    const std::string& o = outing.folder;
    const std::string& s = site.folder;
    DefFile file;
    if (!IsPlainName(o) || !IsPlainName(s) || !file.openRead(SitePath(o, s, "site.def"))) {
        AddError(kCantOpenSite, {s, o});
        return false;
    }

    int32_t fishCode = 0, hatchesCode = 0, currentCode = 0, depthCode = 0, mapCode = 0;
    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        // FrameKey gives 0 for every other key, which sends the line on to the comparisons below.
        if (const int frame = FrameKey(key)) {
            Store(site.frameImages[static_cast<size_t>(frame - 1)], value, kMaxContentPathLength);
            // The highest frame named decides, in whatever order the lines stand: 5 and then 4
            // leaves the count at 5.
            if (frame >= 4 && site.frameCount < frame) site.frameCount = frame;
        } else if (equalNoCase(key, "MENU IMAGE NAME")) {
            Store(site.menuImage, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "HIGHLIGHT MENU IMAGE NAME")) {
            Store(site.highlightMenuImage, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "WATER CLARITY")) {
            site.waterClarity = parseDecimal(value);
        } else if (equalNoCase(key, "SOUND LOOP")) {
            Store(site.soundLoop, value, kMaxContentPathLength);
        } else if (equalNoCase(key, "RANDOM SOUND")) {
            StartRandomSound(site.randomSounds, site.randomSoundCount, value);
        } else if (SetRandomSoundValue(site.randomSounds, site.randomSoundCount, key, value)) {
            // AVERAGE INTERVAL, MIN VOLUME or MAX VOLUME of the newest sound
        } else if (equalNoCase(key, "ANIMATION SPEED")) {
            site.animationSpeed = parseInteger(value);
        } else if (equalNoCase(key, "FRVC")) {
            fishCode = parseInteger(value);
        } else if (equalNoCase(key, "HRVC")) {
            hatchesCode = parseInteger(value);
        } else if (equalNoCase(key, "CRVC")) {
            currentCode = parseInteger(value);
        } else if (equalNoCase(key, "DRVC")) {
            depthCode = parseInteger(value);
        } else if (equalNoCase(key, "MRVC")) {
            mapCode = parseInteger(value);
        }
    }
    file.close();

    if (!outing.customOuting) {
        // The order of this table decides which message appears when several files differ, as the
        // first mismatch ends the load.
        const struct {
            int32_t code;
            std::string_view file;
            std::string_view message;
        } checks[] = {
            {fishCode, "fish.def", kSiteFrvc},       {hatchesCode, "hatches.def", kSiteHrvc},
            {currentCode, "current.def", kSiteCrvc}, {depthCode, "depth.def", kSiteDrvc},
            {mapCode, "sitemap.dat", kSiteMrvc},
        };
        for (const auto& check : checks) {
            if (check.code != validationCode(SitePath(o, s, check.file))) {
                AddError(check.message, {s, o});
                return false;
            }
        }
    }

    if (!loadHatches(site.life, o, s)) {
        AddError(kSiteHatches, {s, o});
        return false;
    }
    if (!loadFishGroups(site.life, o, s)) {
        AddError(kSiteFish, {s, o});
        return false;
    }

    // The site's own sounds come first and the outing's fill the places left. With room for two
    // more, the first two of the outing are copied; a full table takes none.
    for (int i = 0; i < outing.randomSoundCount && site.randomSoundCount < kMaxRandomSounds; ++i)
        site.randomSounds[static_cast<size_t>(site.randomSoundCount++)] =
            outing.randomSounds[static_cast<size_t>(i)];

    site.currentFactor = ReadFactor(o, s, "current.def");
    site.depthFactor = ReadFactor(o, s, "depth.def");
    setCurrentFactor(site.currentFactor);
    setDepthFactor(site.depthFactor);
    return true;
}

// Reads the fish groups of each site straight into the scratch site, without site.def and without
// comparing codes. It overwrites scratchSite.life, so a caller must not be relying on a site
// loaded there.
bool outingHasSpecies(const Outing& outing, std::string_view species) {
    if (!IsPlainName(outing.folder)) return false;
    SiteLife& life = State().scratchSite.life;
    for (int i = 0; i < outing.siteCount; ++i) {
        const std::string& site = outing.sites[static_cast<size_t>(i)];
        if (!IsPlainName(site)) continue;
        life.hatch.hatchLevel.fill(0);
        life.hatch.strongestInterest.fill(0);
        life.hatch.foodItemCount = 0;
        life.groupCount = 0;
        // A site whose fish groups cannot be loaded does not end the search; the next site is
        // tried.
        if (!loadFishGroups(life, outing.folder, site)) continue;
        // Keeps the loop inside the groups array whatever count the load left behind.
        const int groups = std::clamp(life.groupCount, 0, kMaxFishGroups);
        for (int g = 0; g < groups; ++g)
            if (equalNoCase(life.groups[static_cast<size_t>(g)].folder, species)) return true;
    }
    return false;
}

// Fills rows from the start in the order ListFolder gives and returns how many are in use. An
// outing that fails to load still gets a row, marked as new and not subject to the species filter,
// and the message from loadOuting stays in ContentErrors.
int buildOutingCatalogue(std::span<OutingEntry> rows, std::span<int> flags, std::string_view species) {
    // The shortest of the two spans and the row limit bounds count, so both rows and flags can be
    // indexed with it.
    const size_t limit = std::min({rows.size(), flags.size(), static_cast<size_t>(kMaxOutingRows)});
    Outing& outing = State().scratchOuting;
    int count = 0;
    for (const std::string& folder : ListFolder("outings\\*", ListKind::Folders)) {
        if (static_cast<size_t>(count) >= limit) break;
        if (!IsSubFolder(folder)) continue;
        OutingEntry& row = rows[static_cast<size_t>(count)];
        if (!loadOuting(outing, folder, false, false)) {
            row = OutingEntry{};
            Store(row.folder, folder, kMaxContentPathLength);
            Store(row.name, folder, kMaxContentNameLength);
            row.desc1 = kNewOutingDesc1;
            row.desc2 = kNewOutingDesc2;
            // Reflects the lines read before the refusal; it is false when outing.def could not be
            // opened.
            row.challenge = outing.listsChallengeSites;
        } else {
            // Skipped before anything is written and before count goes up, so the next folder uses
            // the same row.
            if (!species.empty() && !outingHasSpecies(outing, species)) continue;
            row.folder = outing.folder;
            row.menuImage = outing.menuImage;
            row.highlightMenuImage = outing.highlightMenuImage;
            row.name = outing.name;
            row.desc1 = outing.desc1;
            row.desc2 = outing.desc2;
            row.challenge = outing.listsChallengeSites;
        }
        flags[static_cast<size_t>(count)] = 0;
        ++count;
    }
    return count;
}

// Loads every outing folder with all its sites and takes the rows of failing outings out of the
// list, lowering count. A failure does not stop the run, so the messages of several outings
// collect. The result points to the text held by ContentErrors, which also includes messages added
// before this call, or is null when there is none.
const std::string* validateContent(std::span<OutingEntry> rows, int& count) {
    OutingsState& state = State();
    Outing& outing = state.scratchOuting;
    Site& site = state.scratchSite;
    for (const std::string& folder : ListFolder("outings\\*", ListKind::Folders)) {
        if (!IsSubFolder(folder)) continue;
        if (!loadOuting(outing, folder, false, true)) {
            AddError(kValidateOuting, {folder});
            RemoveRow(rows, count, folder);
            continue;
        }
        // siteCount cannot show this, as it stops at the limit; listedSiteCount goes on counting.
        if (outing.listedSiteCount > kMaxOutingSites) {
            // The temporary string made by to_string lives until this call ends, which is long
            // enough because Fill copies the text.
            AddError(kValidateTooManySites, {folder, std::to_string(kMaxOutingSites)});
            RemoveRow(rows, count, folder);
            continue;
        }
        bool removed = false;
        // The first failure of an outing removes its row; later ones just add their messages.
        auto refuse = [&] {
            if (!removed) RemoveRow(rows, count, folder);
            removed = true;
        };
        for (int i = 0; i < outing.siteCount; ++i) {
            // A held key ends the whole validation at once. Outings not reached yet keep their
            // rows, and the messages gathered so far are still returned. Without a hook the run
            // goes to its end.
            if (state.hooks.anyKeyHeld && state.hooks.anyKeyHeld()) {
                const std::string& text = ContentErrors::text();
                return text.empty() ? nullptr : &text;
            }
            if (!loadSite(site, outing, i)) {
                AddError(kValidateSite, {outing.sites[static_cast<size_t>(i)], folder});
                refuse();
                continue;
            }
            const int groups = std::clamp(site.life.groupCount, 0, kMaxFishGroups);
            for (int g = 0; g < groups; ++g) {
                const std::string& species = site.life.groups[static_cast<size_t>(g)].folder;
                // A negative index means that the species is not known. The loop goes on, so every
                // unknown fish of the site is named.
                if (findSpecies(species) < 0) {
                    AddError(kValidateFish, {species, site.folder, folder});
                    refuse();
                }
            }
            const int foods = std::clamp(site.life.hatch.foodItemCount, 0, kMaxFoodItems);
            for (int f = 0; f < foods; ++f) {
                const std::string& food = site.life.hatch.foodItems[static_cast<size_t>(f)].name;
                if (findFood(food) < 0) {
                    AddError(kValidateFood, {food, site.folder, folder});
                    refuse();
                }
            }
        }
        // Its challenge sites were loaded above with the others; the
        // challenge itself needs its menu pictures and its site codes.
        if (outing.listsChallengeSites && !loadOuting(outing, folder, true, false)) {
            AddError(kValidateChallenge, {folder});
            refuse();
        }
    }
    const std::string& text = ContentErrors::text();
    return text.empty() ? nullptr : &text;
}

// The row in horizon.txt is meant for a screen 1024 wide and is scaled to the given width: 300 on
// a screen 800 wide gives 300 * 800 / 1024 = 234, the fraction dropped. A missing file or a name
// that is not plain uses kDefaultHorizon, scaled in the same way.
int horizonRow(std::string_view outingFolder, std::string_view siteFolder, int screenWidth) {
    long long h = kDefaultHorizon;
    std::string bytes;
    if (IsPlainName(outingFolder) && IsPlainName(siteFolder) &&
        ReadWholeFile(SitePath(outingFolder, siteFolder, "horizon.txt"), bytes)) {
        // At most the first ten bytes are parsed, whatever else the file holds.
        h = parseInteger(std::string_view(bytes).substr(0, std::min(bytes.size(), kHorizonChars)));
    }
    // The product is formed in long long because a large number from the file times the width can
    // exceed an int; the clamp then brings the result back into range.
    const long long row = h * screenWidth / 1024;
    return static_cast<int>(
        std::clamp<long long>(row, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Replaces the whole set of hooks; a hook left unset in the new one is off.
void SetOutingsHooks(const OutingsHooks& hooks) {
    State().hooks = hooks;
}

// Drops the hooks and empties both scratch records. The text gathered in ContentErrors and the
// factors set by loadSite are not touched here.
void ResetOutingsState() {
    OutingsState& state = State();
    state.hooks = OutingsHooks{};
    ClearOuting(state.scratchOuting);
    ClearSite(state.scratchSite);
}
