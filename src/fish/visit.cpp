#include "fish/visit.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/content_errors.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/guide.h"
#include "fish/panel.h"
#include "fish/rings.h"
#include "fish/screen_ids.h"
#include "fish/tackle.h"
#include "platform/buttons.h"
#include "platform/effects.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "sim/rod_line.h"
#include "sim/world.h"

namespace {

struct VisitModule {
    Visit visit;
    VisitHost host;
};
VisitModule gVisit;

constexpr const char* kSiteLoadError = "Error: Can't load site definition %s in outing %s";
constexpr double kSiteErrorWaitSeconds = 15.0;
constexpr int kSoundLoopVolume = 75;
constexpr double kCurrentFlagsY = 15.0;
constexpr int kSideViewEntry = 9;  // heading 90: the fly seen from the side

// The fishing screen's fixed pictures and whether the store keys them.
struct FixedPicture {
    int slot;
    const char* file;
    int keyed;
};
constexpr FixedPicture kFixedPictures[] = {
    {kPicHandBox, "images\\handbox.bmp", 1},
    {kPicChallengeStatus, "buttons\\challstat.bmp", 1},
    {kPicQuitConfirm, "buttons\\qconf.bmp", 1},
    {kPicPointer, "images\\pointer.bmp", 1},
    {kPicNet, "images\\fp\\net.bmp", 1},
    {11, "images\\fp\\c1.bmp", 1},
    {12, "images\\fp\\c2.bmp", 1},
    {13, "images\\fp\\c3.bmp", 1},
    {14, "images\\fp\\c4.bmp", 1},
    {15, "images\\fp\\c5.bmp", 1},
    {16, "images\\fp\\c6.bmp", 1},
    {17, "images\\fp\\c7.bmp", 1},
    {kPicTensionFrame, "images\\fp\\tensfr.bmp", 1},
    {kPicTensionBar, "images\\fp\\tens.bmp", 1},
    {kPicRodGuide, "images\\fp\\guide.bmp", 1},
    {kPicDragMark, "images\\fp\\drag.bmp", 1},
    {kPicSelected, "buttons\\selected.bmp", 1},
    {kPicIndicator, "images\\fp\\ind.bmp", 1},
    {kPicFlyCard, "images\\fp\\flycard.bmp", 1},
    {kPicBigFly, "nosuch1.bmp", 1},
    {kPicSpare, "nosuch2.bmp", 1},
};

void ClearTable(HeadingTable& table) {
    table.fill(kNoHeadingImage);
}

// Loads count pictures into free slots and builds their heading table.
// The result is the first picture's slot, -1 when none loaded.
template <size_t N>
int LoadHeadingPictures(HeadingTable& table, const std::array<std::string, N>& names,
                        const std::array<int, N>& angles, int count) {
    int slots[N];
    int used = 0;
    for (int k = 0; k < count && k < static_cast<int>(N); ++k) {
        const int slot = FirstFreeSlot(kFirstVisitPicture);
        if (slot < 0 || !RegisterImage(slot, names[static_cast<size_t>(k)].c_str(), k, 1)) break;
        LoadImage(slot);
        slots[used++] = slot;
    }
    FillHeadingTable(table, std::span<const int>(slots, static_cast<size_t>(used)),
                     std::span<const int>(angles.data(), static_cast<size_t>(used)));
    return used > 0 ? slots[0] : -1;
}

// Frees the distinct slots of a heading table and empties it.
void FreeHeadingPictures(HeadingTable& table) {
    for (int i = 0; i < kHeadingEntries; ++i) {
        const int slot = table[static_cast<size_t>(i)];
        if (slot < kFirstVisitPicture) continue;
        bool seen = false;
        for (int j = 0; j < i; ++j) seen = seen || table[static_cast<size_t>(j)] == slot;
        if (!seen) FreeImage(slot);
    }
    ClearTable(table);
}

std::string SitePicturePath(const Visit& visit, const std::string& picture) {
    return "outings\\" + visit.outing.folder + "\\" + visit.site.folder + "\\" + picture;
}

// The pointer off the rod (where the rod had it) and free over the whole screen.
void FreePointer() {
    if (PointerRodMode())
        SetRodControl(false);
    else
        SetPointerBounds(0, 0, GraphicsScreenWidth(), GraphicsScreenHeight());
}

void ShowSiteLoadError(const Visit& visit) {
    const std::string& site = visit.outing.sites[static_cast<size_t>(
        visit.siteIndex >= 0 && visit.siteIndex < kMaxOutingSites ? visit.siteIndex : 0)];
    char text[512];
    std::snprintf(text, sizeof text, kSiteLoadError, site.c_str(), visit.outing.name.c_str());
    WriteErrorsFoundMarker();
    EraseScreen();
    DrawText(text, 0, 0, 1);
    Flip();
    if (gVisit.host.waitForKeyOrClick) gVisit.host.waitForKeyOrClick(kSiteErrorWaitSeconds);
}

void ShowLoadingPicture(const Visit& visit) {
    const std::string frame = SitePicturePath(visit, visit.site.frameImages[0]);
    int w = 0, h = 0;
    const int screenWidth = GraphicsScreenWidth();
    if (ReadPictureSize("pictures\\loading.bmp", w, h))
        ShowPicture(frame.c_str(), "pictures\\loading.bmp", w * screenWidth / 1024, h * screenWidth / 1024);
    else
        ShowPicture(frame.c_str());
}

int DifficultyForSkill(int skill) {
    return skill <= 0 ? 0 : skill == 1 ? 5 : 10;
}

}  // namespace

Visit& CurrentVisit() {
    return gVisit.visit;
}

void ResetVisit() {
    gVisit.visit = Visit{};
    VisitImages& images = gVisit.visit.images;
    for (HeadingTable& t : images.hatch) ClearTable(t);
    for (HeadingTable& t : images.swim) ClearTable(t);
    for (HeadingTable& t : images.jump) ClearTable(t);
    ClearTable(images.fly);
    for (uint16_t& c : images.hatchColour) c = 0;
    for (int& slot : images.hatchFirst) slot = -1;
    for (uint16_t& c : images.flyBoxColour) c = 0;
    gVisit.host = VisitHost{};
}

bool LoadVisitOuting(std::string_view folder, bool challengeMode) {
    Visit& visit = gVisit.visit;
    visit.challengeMode = challengeMode;
    visit.siteIndex = 0;
    visit.setUpDone = false;
    visit.fishCreated = false;
    visit.landedOnOuting = 0;
    visit.outingLoaded = loadOuting(visit.outing, folder, challengeMode, false);
    return visit.outingLoaded;
}

void SetCurrentFlags(Visit& visit, double cx, double cy) {
    visit.flowRight = visit.flowLeft = visit.flowAway = visit.flowTowards = false;
    if (std::fabs(cx) > std::fabs(cy) / 2) {
        visit.flowRight = cx > 0;
        visit.flowLeft = cx < 0;
    } else if (std::fabs(cy) > std::fabs(cx) / 2) {
        visit.flowAway = cy > 0;
        visit.flowTowards = cy < 0;
    }
}

void SetVisitHost(const VisitHost& host) {
    gVisit.host = host;
}

const VisitHost& CurrentVisitHost() {
    return gVisit.host;
}

void ResetScreensForVisit() {
    if (gVisit.host.resetScreens) {
        gVisit.host.resetScreens();
        return;
    }
    gVisit.visit.setUpDone = false;
    FreeAll();
}

int VisitHatchImage(int hatch, int entry) {
    if (hatch < 0 || hatch >= kMaxFoodItems || entry < 0 || entry >= kHeadingEntries) return -1;
    return gVisit.visit.images.hatch[hatch][static_cast<size_t>(entry)];
}

void LoadTiedFlyImages() {
    VisitImages& images = gVisit.visit.images;
    Tackle& tackle = GameTackle();
    FreeHeadingPictures(images.fly);
    FreeImage(kPicBigFly);
    tackle.flyColour = 0;
    if (tackle.flySlot < 0 || tackle.tiedFly.folder.empty() || tackle.tiedFly.imageCount <= 0) return;
    const FlyPattern& fly = tackle.tiedFly;
    LoadHeadingPictures(images.fly, fly.images, fly.imageAngles, fly.imageCount);
    const std::string big = "flies\\" + fly.folder + "\\big.bmp";
    if (RegisterImage(kPicBigFly, big.c_str(), kPicBigFly, 1)) LoadImage(kPicBigFly);
    const int side = images.fly[kSideViewEntry];
    if (side >= 0) tackle.flyColour = AverageColour(side);
}

void SetUpVisit() {
    Visit& visit = gVisit.visit;
    const VisitHost& host = gVisit.host;
    int* screenState = CurrentFishingHost().screenState;
    if (!screenState || *screenState != kScreenFishing || visit.setUpDone) return;
    Settings& settings = GameSettings();
    // Every visit stocks its site afresh on its first fish frame.
    visit.fishCreated = false;

    // 1. Sounds and the line's tuning.
    StopAllEffectChannels();
    StopCategories();
    ReadPhysics();

    // 2. The very first visit: the fish give the player time, the guide explains.
    // The player's profile keeps it too, since signing in reads the profile:
    // written to "settings.txt" alone, every later run would be a first visit.
    if (!settings.hasFished) {
        settings.hasFished = 1;
        if (host.writeSettings) host.writeSettings(settings.playerName.empty() ? 1 : 0);
        visit.firstVisit = true;
    } else {
        visit.firstVisit = false;
    }

    // 3. No rise seen yet; the line constants for the player's skill; no
    // fight under way.
    Catch().sinceRise = 99.0;
    ResetFightState();
    ResetAdviceForVisit();
    SetSkillConstants(settings.skill);

    // 4. The line model's own file. The screen's font follows the pictures
    // of step 12, so that it cannot take one of their slots.
    ReadLineSet();

    // 5. No food and no rings until the site is up; the food drifts on this
    // visit's hatches.
    ResetFood();
    FreeRings();
    FoodHooks food = CurrentFoodHooks();
    food.visitHatch = [] { return static_cast<const Hatch*>(&gVisit.visit.site.life.hatch); };
    food.hatchImage = VisitHatchImage;
    SetFoodHooks(food);

    // 6. The site.
    visit.siteLoadFailed = false;
    if (!visit.outingLoaded || !loadSite(visit.site, visit.outing, visit.siteIndex) ||
        !loadSiteMap(visit.outing, visit.siteIndex)) {
        ShowSiteLoadError(visit);
        // Back to the selection as it was before the visit began: set up
        // afresh (it hid its buttons for the loading picture), with the
        // pointer free over the whole screen.
        ResetScreensForVisit();
        FreePointer();
        *screenState = kScreenOutingSelect;
        return;
    }

    // 7. The loading picture while the rest comes in.
    ShowLoadingPicture(visit);

    // 8. The site loader brought the fish groups and hatches with the site.

    // 9. Which way the water runs in front of the angler.
    double cx = 0.0, cy = 0.0;
    currentAt(0.0, kCurrentFlagsY, cx, cy);
    SetCurrentFlags(visit, cx, cy);

    // 10. Horizon.
    SetHorizonRow(horizonRow(visit.outing.folder, visit.site.folder, 1024));

    // 11. The water pictures, FRAME 1 .. FRAME n into 5 .. 4 + n.
    for (int k = 0; k < visit.site.frameCount && k < kMaxSiteFrames; ++k) {
        const std::string path = SitePicturePath(visit, visit.site.frameImages[static_cast<size_t>(k)]);
        RegisterImage(kPicSiteFrame1 + k, path.c_str(), kPicSiteFrame1 + k, 0);
    }

    // 12. The fixed pictures, loaded now so no frame of the visit reads a
    // file; then the font in the first slot after them.
    for (const FixedPicture& p : kFixedPictures) RegisterImage(p.slot, p.file, p.slot, p.keyed);
    SetImageUnscaled(kPicFlyCard, true);
    Preload(0, kFirstVisitPicture - 1);
    SetFont("images\\easciis.bmp", 8, 14, "", 1);

    // 13. Heading tables: the naturals, the tied fly, the fish.
    VisitImages& images = visit.images;
    const SiteLife& life = visit.site.life;
    for (int i = 0; i < kMaxFoodItems; ++i) FreeHeadingPictures(images.hatch[i]);
    for (int g = 0; g < kMaxFishGroups; ++g) {
        FreeHeadingPictures(images.swim[g]);
        FreeHeadingPictures(images.jump[g]);
    }
    for (int i = 0; i < kMaxFoodItems; ++i) images.hatchFirst[i] = -1;
    for (int i = 0; i < life.hatch.foodItemCount; ++i) {
        const FoodType& food = life.hatch.foodItems[static_cast<size_t>(i)];
        images.hatchFirst[i] =
            LoadHeadingPictures(images.hatch[i], food.images, food.imageAngles, food.imageCount);
    }
    LoadTiedFlyImages();
    for (int g = 0; g < life.groupCount; ++g) {
        const FishGroup& group = life.groups[static_cast<size_t>(g)];
        LoadHeadingPictures(images.swim[g], group.images, group.imageAngles, group.imageCount);
        LoadHeadingPictures(images.jump[g], group.jumpImages, group.jumpImageAngles, group.jumpImageCount);
    }

    // 14. Average colours of the fly box's flies and of the naturals.
    FillFlyBoxCells(GameTackle().flyBoxPage);
    const TacklePanel& cells = Panel();
    for (int i = 0; i < 6; ++i)
        images.flyBoxColour[i] = cells.cellImage[i] >= 0 ? AverageColour(cells.cellImage[i]) : 0;
    for (int i = 0; i < kMaxFoodItems; ++i)
        images.hatchColour[i] = images.hatchFirst[i] >= 0 ? AverageColour(images.hatchFirst[i]) : 0;

    // 15. The panel: buttons for this screen size, up, every page closed.
    TacklePanel& panel = Panel();
    panel.panelOpen = true;
    panel.flyBoxOpen = panel.dressingOpen = panel.leaderOpen = false;
    panel.shotOpen = panel.rodsOpen = panel.optionsOpen = false;
    panel.quitConfirm = false;
    LayOutPanelButtons();
    LoadPointer("images\\pointer.bmp");
    // The panel comes up with the site, so the pointer is the panel's: a
    // site changed with the arrow keys while the rod had it hands it back,
    // and a visit begun with the panel put away (its pointer kept to the
    // rod's area) gives it the whole screen.
    FreePointer();

    // 16. The fly's sinking, the difficulty, the ambience.
    const Tackle& tackle = GameTackle();
    Catch().flySinkSpeed = static_cast<float>(FlySinkSpeed(tackle));
    if (!panel.panelOpen) HideAllButtons();
    Catch().difficulty = DifficultyForSkill(settings.skill);
    if (host.stopForce) host.stopForce();
    const std::string loop = "sounds\\" + visit.site.soundLoop;
    PlayMusic(loop.c_str(), true, kSoundLoopVolume);

    // 17. A click that chose the outing must not reach the water.
    if (host.waitForButtonsUp) host.waitForButtonsUp();
    visit.setUpDone = true;
}
