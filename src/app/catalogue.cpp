/*
 * Hands the content loaders to the other modules as callbacks, so loading runs when start-up or a
 * settings read calls for it, and keeps the one scenic picture list they share.
 */
#include "app/catalogue.h"

#include "app/frame.h"
#include "app/startup.h"
#include "content/catalogue.h"
#include "content/flies.h"
#include "content/outings.h"
#include "content/settings.h"
#include "content/species.h"
#include "platform/input.h"

namespace {

struct CatalogueState {
    ScenicPictures scenic;
} gCatalogue;

}  // namespace

void RebuildFlyList(int flyFilter) {
    freeFlyCatalogue();
    buildFlyCatalogue(flyFilter);
}

void RebuildCatalogues() {
    rebuildContentCatalogues(GameSettings().flyFilter);
}

void LoadStartupCatalogue(int flyFilter) {
    buildFlyCatalogue(flyFilter);
    loadScenicPictures(gCatalogue.scenic);
}

const ScenicPictures& GameScenicPictures() {
    // The options screen is given this object's address, so it must stay in place for the whole
    // run.
    return gCatalogue.scenic;
}

std::string ValidateAllContent() {
    return validateAllOutings();
}

void ConnectContent() {
    // Starts from the hooks already set, so the other entries survive the write back.
    SettingsHooks settings = CurrentSettingsHooks();
    settings.rebuildCatalogues = RebuildCatalogues;
    settings.rebuildFlyBox = RebuildFlyList;
    SetSettingsHooks(settings);

    OutingsHooks outings;
    outings.anyKeyHeld = [] { return PollKeyboard() != 0; };
    SetOutingsHooks(outings);

    Hooks().buildSpeciesCatalogue = buildSpeciesCatalogue;
    StartupHooks& start = StartHooks();
    // The filter is looked up when start-up runs this, because settings are still unread while
    // connecting.
    start.loadCatalogue = [] { LoadStartupCatalogue(GameSettings().flyFilter); };
    start.validateAllContent = ValidateAllContent;
}
