/*
 * Turns the stored top tens and personal records into lines of text and draws them, one position
 * at a time, beside a picture. The opening functions and the button handler only note a mode, a
 * position or a pending opening in gRecordsScreen; the next RecordsDraw finds the screen not set
 * up and does the loading. Setting up has a fixed order: list the positions, apply the pending
 * opening, bring the position into range, build the lines, then load the picture. RecordsLinesAt
 * reads the record files and passes the results to line builders that work from their arguments
 * alone.
 */
#include "screens/records_screen.h"

#include <algorithm>
#include <cstdio>

#include "content/content_errors.h"
#include "content/def_file.h"
#include "content/outings.h"
#include "content/species.h"
#include "fish/fishing_screen.h"
#include "platform/buttons.h"
#include "platform/effects.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screens/screens.h"
#include "screens/text_wrap.h"

namespace {

// Buttons of the screen.

// Design coordinates of a 1024-wide screen: the text from (40, 40) in the
// panel on the left, the picture in a 300 x 300 frame at (700, 120), the
// buttons on y 700.
constexpr int kTextX = 40;
constexpr int kTextY = 40;
constexpr int kTextRight = 668;
constexpr int kTextBottom = 624;
constexpr int kPictureX = 700;
constexpr int kPictureY = 120;
constexpr int kPictureSize = 300;
constexpr int kButtonY = 700;
// Indexed by button number, so the order must match the button enum. On the screen they stand 244
// apart, with OK rightmost.
constexpr int kButtonX[4] = {776, 44, 288, 532};  // OK, previous, next, mode

// Table columns: two spaces apart, each as wide as its widest cell, but for
// these limits; the angler's column gives way when a row would not fit the
// panel, so no row ever wraps and every column starts at the same place.
constexpr int kColumnGap = 2;
// Outing names are cut to this before the column is measured, so one long name cannot take width
// from the angler's column.
constexpr int kOutingColumnMost = 17;  // "Watercress Spring"
constexpr int kAnglerColumnLeast = 6;  // "Angler"

// What loading one position needs; filled again for every position shown
// and not part of the screen's state.
struct Scratch {
    // Filled by RecordsLinesAt and read afterwards by LoadPositionPicture, which does not load the
    // species again.
    FishSpecies species;
    // Overwritten by each load while the positions are listed, so afterwards it holds whatever was
    // tried last, not the outing on show.
    Outing outing;
    Site site;
};
Scratch gScratch;

struct RecordsScreenModule {
    int mode = kRecordsSpeciesMode;
    // Index 0 is the species mode, 1 the outing mode; both count from 1. A stored value may be out
    // of range until HeldPosition corrects it.
    int position[2] = {1, 1};
    bool built = false;
    // Set by the page's own buttons: the positions stand, so the page sets
    // up again without reading every outing afresh.
    bool keepPositions = false;
    // An outing's challenge entry directly follows its normal one. Position p is element p - 1.
    std::vector<RecordsOutingPosition> outings;
    // An empty entry for RecordsOutingAt to return by reference when the index is out of range.
    RecordsOutingPosition none;
    // An opening on one species or outing, applied when the screen sets up.
    bool pendingSpecies = false;
    // At most one of the two pending flags is set, because both openings share pendingFolder.
    bool pendingOuting = false;
    std::string pendingFolder;
    bool pendingChallenge = false;
    // What the screen shows: its lines, wrapped to the panel, and a picture.
    std::vector<std::string> shown;
    // -1 while there is no picture to draw; the text is then shown alone.
    int pictureSlot = -1;
};
RecordsScreenModule gRecordsScreen;

// Heights are scaled by the width ratio too, so the picture's frame stays square. The division
// drops the fraction: at 800 wide, 700 becomes 546.
int ScaleX(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

// The result is cut at 511 characters. The arguments go straight to snprintf, so strings must be
// passed with c_str() and each type must match its format.
std::string Format(const char* format, auto... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The hundredths are padded to two digits: 12 and 5 give "12.05", not "12.5".
std::string ValueText(int whole, int hundredths) {
    return Format("%d.%02d", whole, hundredths);
}

// The heads, their underlines and the rows of a table, fitted to the
// panel's width in characters. Cells too long for their column are cut.
void AppendTable(std::vector<std::string>& lines, const std::vector<std::string>& heads,
                 const std::vector<std::vector<std::string>>& rows, int flexColumn, int columns) {
    // There must be at least one head, as n - 1 is unsigned, and each row needs a cell for every
    // head, since row[k] is read without a check.
    const size_t n = heads.size();
    std::vector<size_t> width(n);
    for (size_t k = 0; k < n; ++k) {
        width[k] = heads[k].size();
        for (const auto& row : rows) width[k] = std::max(width[k], row[k].size());
    }
    size_t total = kColumnGap * (n - 1);
    for (size_t w : width) total += w;
    const size_t room = static_cast<size_t>(std::max(columns, 1));
    // Only the flexible column shrinks here. With widths 5, 20, 11 and 17 and three gaps of 2 the
    // total is 59; in a room of 52 the others take 39, so the angler's column drops from 20 to 13.
    if (total > room && flexColumn >= 0) {
        size_t& flex = width[static_cast<size_t>(flexColumn)];
        const size_t others = total - flex;
        // The comparison comes before the subtraction because both values are unsigned: a room
        // smaller than the other columns would otherwise wrap round to a huge width.
        flex = std::max(room > others ? room - others : 0, static_cast<size_t>(kAnglerColumnLeast));
        total = others + flex;
    }
    // Should even that be too wide (a long single-word name), the last
    // column is cut to the room left rather than let a row wrap.
    if (total > room) width[n - 1] -= std::min(width[n - 1] - 1, total - room);
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t k = 0; k < n; ++k) {
            // Cutting the cell first also keeps the padding below from going negative, since the
            // cell is then no longer than its column.
            const std::string cell = cells[k].substr(0, width[k]);
            out += cell;
            if (k + 1 < n) out.append(width[k] - cell.size() + kColumnGap, ' ');
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    };
    lines.push_back(line(heads));
    // Each underline is as long as its head, not its column, and goes through the same cutting and
    // padding as the rows, so it starts under its head.
    std::vector<std::string> underlines;
    for (const std::string& head : heads) underlines.emplace_back(head.size(), '_');
    lines.push_back(line(underlines));
    for (const auto& row : rows) lines.push_back(line(row));
}

// The content-error text stays as it was: building the positions loads
// every outing in both modes, and an outing without challenge sites is no
// error of the content.
class KeepContentErrors {
  public:
    KeepContentErrors() : saved_(ContentErrors::text()) {}
    ~KeepContentErrors() {
        // Nothing was added meanwhile, so the text can stay untouched.
        if (ContentErrors::text() == saved_) return;
        // The old text is put back without its header, and only if something followed the header.
        // As this runs in the destructor, it covers every way out of the scope.
        ContentErrors::clear();
        if (saved_.size() > kContentErrorsHeader.size())
            ContentErrors::add(std::string_view(saved_).substr(kContentErrorsHeader.size()));
    }

  private:
    std::string saved_;
};

int CountOf(int mode) {
    return mode == kRecordsSpeciesMode ? RecordsSpeciesCount() : RecordsOutingCount();
}

// Writes the correction back as well as returning it: a stored 12 with only 10 positions becomes
// 1. It also gives 1 when the mode has no positions, so callers must check the count before
// loading anything.
int HeldPosition(int mode) {
    const int count = CountOf(mode);
    int& p = gRecordsScreen.position[mode == kRecordsSpeciesMode ? 0 : 1];
    if (p < 1 || p > count) p = 1;
    return p;
}

// Must run after the positions are listed, since it searches r.outings. A folder that is not found
// leaves the mode at its earlier position.
void ApplyPending() {
    RecordsScreenModule& r = gRecordsScreen;
    if (r.pendingSpecies) {
        const int index = findSpecies(r.pendingFolder);
        if (index >= 0) r.position[0] = index + 1;
    }
    if (r.pendingOuting) {
        int found = -1;
        for (size_t i = 0; i < r.outings.size(); ++i) {
            const RecordsOutingPosition& p = r.outings[i];
            if (!equalNoCase(p.folder, r.pendingFolder)) continue;
            // The first entry of the folder is kept as a fallback and replaced by an exact match.
            // Asking for the challenge of an outing that lists only its normal position therefore
            // opens the normal one.
            if (found < 0 || p.challenge == r.pendingChallenge) found = static_cast<int>(i);
            if (p.challenge == r.pendingChallenge) break;
        }
        if (found >= 0) r.position[1] = found + 1;
    }
    // Cleared so that the next set-up, after a click on Next for instance, does not jump back to
    // this opening.
    r.pendingSpecies = r.pendingOuting = false;
    r.pendingFolder.clear();
}

// The picture beside the text: one of the species' caught pictures, or the
// first water picture of one of the outing's sites. False when the site did
// not load.
bool LoadPositionPicture(int mode, int position) {
    RecordsScreenModule& r = gRecordsScreen;
    r.pictureSlot = -1;
    std::string path;
    if (mode == kRecordsSpeciesMode) {
        const FishSpecies& species = gScratch.species;  // loaded with the lines
        // The check also keeps the remainder below from dividing by zero. The choice is made again
        // at each set-up, so the same species can show a different picture.
        if (species.caughtImageCount > 0)
            path = species.caughtImages[static_cast<size_t>(Rand() % species.caughtImageCount)];
    } else {
        const RecordsOutingPosition& p = RecordsOutingAt(position - 1);
        Outing& outing = gScratch.outing;
        // Loaded again because the scratch outing may hold another one. The conditions are those
        // that put the position in the list, so at least one site is there for the random choice
        // below.
        if (!loadOuting(outing, p.folder, p.challenge, false) || outing.siteCount < 1) return false;
        const int index = Rand() % outing.siteCount;
        if (!loadSite(gScratch.site, outing, index)) return false;
        path =
            "outings\\" + outing.folder + "\\" + gScratch.site.folder + "\\" + gScratch.site.frameImages[0];
    }
    // A species without pictures is no failure; the page simply shows its text.
    if (path.empty()) return true;
    const int slot = FirstFreeSlot(0);
    // The slot is kept only when the image both registers and loads. Failing here still returns
    // true, so a bad picture file does not send the player to the content error screen.
    if (RegisterImage(slot, path.c_str(), slot, 0) && LoadImage(slot)) r.pictureSlot = slot;
    return true;
}

void SetUpRecordsScreen() {
    RecordsScreenModule& r = gRecordsScreen;
    ResetScreens();
    // The pointer may still be held to the rod's area of the fishing screen.
    if (PointerRodMode()) SetRodControl(false);
    LoadBackground1("images\\recordsbg.jpg", 0, 0, 0, 0);
    // The place in this array becomes the button's number, which RecordsInput compares with the
    // button enum.
    const char* const pictures[4] = {"buttons\\ok.bmp", "buttons\\recprev.bmp", "buttons\\recnext.bmp",
                                     "buttons\\recmode.bmp"};
    for (int n = 0; n < 4; ++n) LoadButton(pictures[n], "", ScaleX(kButtonX[n]), ScaleX(kButtonY), n, 1);
    LoadPointer("images\\pointer.bmp");
    // Has to come before the columns are worked out, because they depend on the width of the
    // current font's glyphs.
    SetRecordPagesFont(true);

    // An opening from another screen lists everything afresh; the page's own buttons set
    // keepPositions to skip that.
    if (!r.built || !r.keepPositions) BuildRecordsPositions();
    // Good for one set-up only, so the next opening reads the outings again.
    r.keepPositions = false;
    ApplyPending();
    const int mode = r.mode;
    const int position = HeldPosition(mode);
    // At 1024 wide the panel is 628 across, which gives 52 columns of 12-wide glyphs. The lower
    // limit of 1 keeps the division from failing on a zero width.
    const int columns = (ScaleX(kTextRight) - ScaleX(kTextX)) / std::max(FontGlyphWidth(), 1);
    r.shown.clear();
    for (const std::string& line : RecordsLinesAt(mode, position, columns))
        for (std::string& part : WrapWords(line, columns)) r.shown.push_back(std::move(part));
    MarkScreenSetUp(kScreenRecords);
    // With no positions there is nothing to load, and that is not an error: the page stays up
    // without lines or picture.
    if (CountOf(mode) > 0 && !LoadPositionPicture(mode, position)) GoToScreen(kScreenContentError);
}

// Draws the picture inside the frame, shrunk to fit and centred.
void DrawPositionPicture() {
    const int slot = gRecordsScreen.pictureSlot;
    if (slot < 0) return;
    const int w = ImageWidth(slot), h = ImageHeight(slot);
    if (w <= 0 || h <= 0) return;
    const int box = ScaleX(kPictureSize);
    int dw = w, dh = h;
    // Smaller pictures keep their size. A 600 x 400 one in a box of 300 becomes 300 x 200 and is
    // moved down 50 to stand in the middle.
    if (dw > box || dh > box) {
        if (w >= h) {
            dw = box;
            dh = h * box / w;
        } else {
            dh = box;
            dw = w * box / h;
        }
    }
    const int x = ScaleX(kPictureX) + (box - dw) / 2;
    const int y = ScaleX(kPictureY) + (box - dh) / 2;
    // A very flat picture can round down to height 0: 1000 x 2 in a box of 300 does. It is drawn
    // one pixel high instead.
    BlendedDraw(slot, 0, 0, 0, 0, x, y, dw, std::max(dh, 1), 100, false, false);
}

}  // namespace

void SetRecordsMode(int mode) {
    // Any value other than the outing mode becomes the species mode, so the stored mode is one of
    // the two.
    gRecordsScreen.mode = mode == kRecordsOutingMode ? kRecordsOutingMode : kRecordsSpeciesMode;
}

int RecordsMode() {
    return gRecordsScreen.mode;
}

// Only notes the request; the caller still has to switch to the records screen. The other pending
// flag is cleared because the folder noted here is no outing's.
void OpenRecordsForSpecies(std::string_view speciesFolder) {
    RecordsScreenModule& r = gRecordsScreen;
    r.mode = kRecordsSpeciesMode;
    r.pendingSpecies = true;
    r.pendingOuting = false;
    r.pendingFolder = std::string(speciesFolder);
}

void OpenRecordsForOuting(std::string_view outingFolder, bool challenge) {
    RecordsScreenModule& r = gRecordsScreen;
    r.mode = kRecordsOutingMode;
    r.pendingOuting = true;
    r.pendingSpecies = false;
    r.pendingFolder = std::string(outingFolder);
    r.pendingChallenge = challenge;
}

void RecordsInput() {
    int x = 0, y = 0;
    if (!TakeClick(x, y)) return;
    // Plays for a click anywhere on the screen, not just on a button.
    PlayEffect(SoundEffect::Click, false);
    RecordsScreenModule& r = gRecordsScreen;
    const int slot = r.mode == kRecordsSpeciesMode ? 0 : 1;
    switch (ButtonAt(x, y)) {
        case kRecordsOkButton: {
            // The host supplies the screen to go back to through a pointer; when that is null, OK
            // leads to the main menu.
            const int* back = CurrentScreenHost().recordsReturnScreen;
            GoToScreen(back ? *back : kScreenMainMenu);
            break;
        }
        case kRecordsPreviousButton:
            // The held position is brought into range first, so the step starts from a position
            // that exists. Previous on position 1 leads to the last one.
            r.position[slot] = WrapRecordsPosition(HeldPosition(r.mode), -1, CountOf(r.mode));
            r.keepPositions = true;
            // Makes the next RecordsDraw set the page up again, which is what loads the new
            // position's lines and picture.
            ResetScreens();
            break;
        case kRecordsNextButton:
            r.position[slot] = WrapRecordsPosition(HeldPosition(r.mode), +1, CountOf(r.mode));
            r.keepPositions = true;
            ResetScreens();
            break;
        case kRecordsModeButton:
            // Each mode has its own stored position, so switching there and back returns to the
            // same page.
            r.mode = r.mode == kRecordsSpeciesMode ? kRecordsOutingMode : kRecordsSpeciesMode;
            r.keepPositions = true;
            ResetScreens();
            break;
        default:
            break;
    }
}

void RecordsDraw() {
    const int px = PointerX(), py = PointerY();
    if (!ScreenSetUp(kScreenRecords)) {
        SetUpRecordsScreen();
        // Setting up may have moved on to the content error screen; this page must not be drawn
        // over it.
        if (CurrentScreen() != kScreenRecords) return;
    }
    DrawBackground1();
    DrawPositionPicture();
    const int x = ScaleX(kTextX);
    const int step = std::max(FontGlyphHeight(), 1);
    int y = ScaleX(kTextY);
    for (const std::string& line : gRecordsScreen.shown) {
        // Lines that would pass the panel's bottom are left out whole, since the page does not
        // scroll.
        if (y + step > ScaleX(kTextBottom)) break;
        DrawText(line.c_str(), x, y, 1);
        y += step;
    }
    DrawButtons(px, py);
    // Drawn after everything else so that the pointer lies on top, just before the finished frame
    // is shown.
    DrawPointer(px, py);
    Flip();
}

void BuildRecordsPositions() {
    RecordsScreenModule& r = gRecordsScreen;
    // The species catalogue is built only when empty, while the outings are read again at each
    // call.
    if (speciesCatalogueCount() == 0) buildSpeciesCatalogue();
    KeepContentErrors keep;
    r.outings.clear();
    for (const std::string& folder : ListFolder("outings\\*", ListKind::Folders)) {
        Outing& outing = gScratch.outing;
        // The normal lists are tried first, which gives the order in r.outings and lets a folder
        // without them be left at once.
        for (const bool challenge : {false, true}) {
            if (!loadOuting(outing, folder, challenge, false) || outing.siteCount < 1) {
                if (!challenge) break;  // no normal position, no challenge one
                continue;
            }
            r.outings.push_back(RecordsOutingPosition{outing.folder, outing.name, challenge});
        }
    }
    r.built = true;
}

int RecordsSpeciesCount() {
    return speciesCatalogueCount();
}

int RecordsOutingCount() {
    return static_cast<int>(gRecordsScreen.outings.size());
}

// The reference points into the list, so it must not be kept across BuildRecordsPositions, which
// clears it.
const RecordsOutingPosition& RecordsOutingAt(int index) {
    const auto& outings = gRecordsScreen.outings;
    if (index < 0 || index >= static_cast<int>(outings.size())) return gRecordsScreen.none;
    return outings[static_cast<size_t>(index)];
}

int RecordsPosition(int mode) {
    return gRecordsScreen.position[mode == kRecordsSpeciesMode ? 0 : 1];
}

// Stored unchecked; a position outside the list becomes 1 when the screen next sets up.
void SetRecordsPosition(int mode, int position) {
    gRecordsScreen.position[mode == kRecordsSpeciesMode ? 0 : 1] = position;
}

// With a count of 5, a step forward from 5 gives 1 and a step back from 1 gives 5. An empty list
// gives 1.
int WrapRecordsPosition(int position, int step, int count) {
    if (count < 1) return 1;
    const int next = position + step;
    if (next < 1) return count;
    if (next > count) return 1;
    return next;
}

std::vector<std::string> RecordsLinesAt(int mode, int position, int columns) {
    // Lets the lines be asked for before the screen has ever been opened.
    if (!gRecordsScreen.built) BuildRecordsPositions();
    if (position < 1 || position > CountOf(mode)) return {};
    TopTenList list;
    PersonalRecord record;
    if (mode == kRecordsSpeciesMode) {
        const std::string& folder = speciesCatalogueName(position - 1);
        FishSpecies& species = gScratch.species;
        if (!loadSpecies(species, folder)) {
            // Emptied so that nothing of the species loaded before remains; the heading then takes
            // its name from the folder, and the records can still be listed.
            species = FishSpecies{};
            species.name = folder;
            displayNameFromFolder(species.name);
        }
        readSpeciesTopTen(folder, list);
        const bool have = readSpeciesRecord(folder, record);
        return SpeciesRecordLines(species.name, list, record, have, columns);
    }
    const RecordsOutingPosition& p = RecordsOutingAt(position - 1);
    readOutingTopTen(p.folder, list, p.challenge);
    const bool have = readOutingRecord(p.folder, record, p.challenge);
    return OutingRecordLines(p.name, p.challenge, list, record, have, columns);
}

std::vector<std::string> SpeciesRecordLines(std::string_view speciesName, const TopTenList& list,
                                            const PersonalRecord& record, bool haveRecord, int columns) {
    const std::string name(speciesName);
    std::vector<std::string> lines;
    lines.push_back(Format("%s: %s", "Species", name.c_str()));
    if (!haveRecord) {
        lines.emplace_back("No personal record set");
    } else {
        lines.push_back(Format("%s: %d.%02d inches, %s %s", "Personal Record", record.whole,
                               record.hundredths, "from", record.outingName.c_str()));
        lines.push_back(Format("Fly: %s", record.flyName.c_str()));
        lines.push_back(RodLine(record.rodLength, record.rodWeight, record.leaderX));
        lines.push_back(Format("%s: %s", "Skill Level", SkillName(record.skill)));
    }
    // The count is held to the size of the entries array, as the loop below indexes it unchecked.
    const int count = std::clamp(list.count, 0, kTopTenSize);
    // A table appears only from two entries up; a single entry gets none.
    if (count > 1) {
        lines.emplace_back("");
        lines.push_back(Format("Top %d %s:", count, name.c_str()));
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < count; ++i) {
            const TopTenEntry& e = list.entries[static_cast<size_t>(i)];
            rows.push_back({ValueText(e.whole, e.hundredths), e.angler, SkillName(e.skill),
                            e.outingName.substr(0, kOutingColumnMost)});
        }
        // Column 1, the angler's, is the one that gives way.
        AppendTable(lines, {"In.", "Angler", "Level", "Outing"}, rows, 1, columns);
    }
    return lines;
}

std::vector<std::string> OutingRecordLines(std::string_view outingName, bool challenge,
                                           const TopTenList& list, const PersonalRecord& record,
                                           bool haveRecord, int columns) {
    const std::string name(outingName);
    std::vector<std::string> lines;
    lines.push_back(Format("%s: %s", challenge ? "Challenge Outing" : "Outing", name.c_str()));
    if (!haveRecord) {
        lines.emplace_back("No personal record set");
    } else if (!challenge) {
        lines.push_back(Format("%s: %d.%02d inch %s", "Personal Record", record.whole, record.hundredths,
                               record.speciesName.c_str()));
        lines.push_back(Format("Fly: %s", record.flyName.c_str()));
        lines.push_back(RodLine(record.rodLength, record.rodWeight, record.leaderX));
        lines.push_back(Format("%s: %s", "Skill Level", SkillName(record.skill)));
    } else {
        // For a challenge the whole part of the record is the score, and neither fly nor rod is
        // shown.
        lines.push_back(Format("%s: %d points", "Personal Record", record.whole));
        lines.push_back(Format("%s: %s", "Skill Level", SkillName(record.skill)));
    }
    const int count = std::clamp(list.count, 0, kTopTenSize);
    if (count > 1) {
        lines.emplace_back("");
        std::vector<std::vector<std::string>> rows;
        if (!challenge) {
            lines.push_back(Format("Top %d %s %s %s:", count, "fish", "from", name.c_str()));
            for (int i = 0; i < count; ++i) {
                const TopTenEntry& e = list.entries[static_cast<size_t>(i)];
                rows.push_back({ValueText(e.whole, e.hundredths), ShortSpeciesName(e.speciesName), e.angler,
                                SkillName(e.skill)});
            }
            // The angler stands third in this table, so the flexible column is 2 here and 1 in the
            // others.
            AppendTable(lines, {"Length", "Species", "Angler", "Level"}, rows, 2, columns);
        } else {
            lines.push_back(Format("Top %d %s %s:", count, "scores from Challenge Outing", name.c_str()));
            for (int i = 0; i < count; ++i) {
                const TopTenEntry& e = list.entries[static_cast<size_t>(i)];
                rows.push_back({ValueText(e.whole, e.hundredths), e.angler, SkillName(e.skill)});
            }
            AppendTable(lines, {"Score", "Angler", "Level"}, rows, 1, columns);
        }
    }
    return lines;
}

const std::vector<std::string>& RecordsShownLines() {
    return gRecordsScreen.shown;
}

std::string RodLine(int rodLengthInches, int rodWeight, int leaderX) {
    // A rod of 108 inches leaves no remainder and is given as 9 feet; one of 102 inches goes on to
    // the form below, as 8 feet 6.
    if (rodLengthInches % 12 == 0)
        return Format("%s %d %c %d %s %dX %s", "Caught with", rodLengthInches / 12, '\'', rodWeight,
                      "weight rod with", leaderX, "Leader");
    return Format("%s %d %c %d %c %d %s %dX %s", "Caught with", rodLengthInches / 12, '\'',
                  rodLengthInches % 12, '"', rodWeight, "weight rod with", leaderX, "Leader");
}

std::string ShortSpeciesName(std::string_view name) {
    if (name.size() <= kShortSpeciesName) return std::string(name);
    // Starting at index 16 lets a word that ends exactly at 16 characters stay whole. "Westslope
    // Cutthroat Trout" has spaces at 9 and 19, so it becomes "Westslope". Stopping at 1 avoids an
    // empty name and keeps the unsigned index from wrapping.
    for (size_t i = kShortSpeciesName; i >= 1; --i)
        if (name[i] == ' ') return std::string(name.substr(0, i));
    return std::string(name);
}

const char* SkillName(int skill) {
    switch (skill) {
        case 1:
            return "Experienced";
        case 2:
            return "Expert";
        // Catches 0 and also any value outside the known range, so the caller always has text to
        // print.
        default:
            return "Beginner";
    }
}

void SetRecordPagesFont(bool smaller) {
    if (!smaller) {
        SetMenuFont();
        return;
    }
    // One size down: the small font's picture has 8 x 14 cells at every width.
    if (GraphicsScreenWidth() == 1024)
        SetFont("images\\easciim.bmp", 12, 21, "", 1);
    else
        SetFont("images\\easciis.bmp", 8, 14, "", 1);
}

void ResetRecordsScreenState() {
    RecordsScreenModule& r = gRecordsScreen;
    r.mode = kRecordsSpeciesMode;
    r.position[0] = r.position[1] = 1;
    // This alone makes the next set-up list the positions again, whatever keepPositions still
    // holds.
    r.built = false;
    r.outings.clear();
    r.pendingSpecies = r.pendingOuting = r.pendingChallenge = false;
    r.pendingFolder.clear();
    r.shown.clear();
    r.pictureSlot = -1;
}
