/*
 * Drives a fishing session one frame at a time. Start prepares the program folder, platform, fake
 * clock, graphics, sound and settings, then walks to the requested site with key events. After
 * that the caller repeats Frame, which turns the game once and mixes the matching stretch of
 * sound. An observer puts the names of voice files that start into gHeard, and TakeHeard hands
 * them over. The folder and the heard names are process-wide, like the game's own state, so two
 * sessions cannot overlap.
 */
#include "bench_game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/fishing.h"
#include "app/frame.h"
#include "content/equipment.h"
#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/guide.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/presenter.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace play {

namespace {

std::unique_ptr<TempProgramFolder> gFolder;
std::vector<std::string> gHeard;

// The guide's voice channel: the file names it starts, "advice\NAME.wav".
void OnSoundStart(const char* file, int category) {
    if (category != 4 || file == nullptr) return;
    // Keeps what follows the last backslash and drops a lower-case ".wav": "advice\NAME.wav"
    // becomes "NAME". A name without a backslash is taken whole.
    const char* name = std::strrchr(file, '\\');
    name = name ? name + 1 : file;
    std::string s(name);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".wav") == 0) s.resize(s.size() - 4);
    gHeard.push_back(s);
}

}  // namespace

Game::~Game() {
    // started_ is set only once platform and input are up, so an earlier failure in Start skips
    // this teardown and a later one gets all of it.
    if (!started_) return;
    SetSoundStartObserverForTests(nullptr);
    ResetSoundForTests();
    ResetFishingScreen();
    ResetVisit();
    ClearScreens();
    // Graphics holds a pointer to back_, so it must let go here, before the members are destroyed.
    GraphicsReset();
    ReleaseInput();
    SetClockDriver(nullptr);
    gFolder.reset();
}

bool Game::Start(const GameOptions& o) {
    gFolder = std::make_unique<TempProgramFolder>();
    if (gFolder->path().empty()) return false;
    LinkPackInto(BROOKVANE_PACK_DIR, gFolder->path());
    SetProgramFolder(gFolder->path());
    if (!StartPlatform()) return false;
    // Events left in the queue from before would otherwise reach the game as the player's input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (InitializeInput(false) != 1) return false;
    started_ = true;
    UseFakeClock(o.clockStartMs);
    ResetFrameState();
    ::Frame().runPhase = 1;
    ClearScreens();
    Hooks() = FrameHooks{};
    GraphicsReset();
    if (!ResizeSurface(back_, o.screenWidth, o.screenHeight)) return false;
    GraphicsSetUp(&back_, nullptr);
    ResetSoundForTests();
    StartSoundForTests(22050);
    gHeard.clear();
    SetSoundStartObserverForTests(OnSoundStart);

    ResetSettingsState();
    Settings& settings = GameSettings();
    settings.playerName = "Bench Angler";
    settings.hasFished = 1;
    settings.advice = 1;
    settings.skill = o.skill;
    settings.screenWidth = o.screenWidth;
    settings.screenHeight = o.screenHeight;
    settings.fullscreen = 0;
    ResetVisit();
    ResetFishingScreen();
    ResetTackle();
    ResetTacklePanel();
    ResetCatchState();
    ResetGuide();
    ResetControls();
    ResetFightState();
    ConnectFishingScreen();
    if (!loadEquipment(kEquipmentFile, GameTackle())) return false;
    ::Frame().simulationSpeed = settings.speed;

    if (!LoadVisitOuting(o.outing, false)) return false;
    if (o.site < 0 || o.site >= CurrentVisit().outing.siteCount) return false;
    StartVisit();
    Frame();
    // Walking on to the site: the Right arrow, a frame down and a frame up.
    for (int walked = 0; walked < o.site; ++walked) {
        // Press and release get a frame each, so the game sees separate key strokes; site 2 takes
        // two strokes and four frames.
        PushKey(SDL_SCANCODE_RIGHT, true);
        Frame();
        PushKey(SDL_SCANCODE_RIGHT, false);
        Frame();
    }
    // Set-up may need more frames, but at most three are given before Start fails.
    for (int i = 0; i < 3 && !CurrentVisit().setUpDone; ++i) Frame();
    if (!CurrentVisit().setUpDone || CurrentVisit().siteIndex != o.site) return false;
    // Frame also counted the frames of the walk, and comments may have been heard on the way; both
    // start afresh at the chosen site.
    framesOnSite_ = 0;
    gHeard.clear();
    trace_ = std::getenv("BROOKVANE_PLAY_TRACE") != nullptr;
    TraceFish("stocked");
    return true;
}

void Game::Frame() {
    RunFrame();
    // At 22050 samples a second, 40 ms is 882 samples, doubled for two channels.
    static int16_t mix[2 * 882];
    MixInto(mix, 882);
    ++framesOnSite_;
    // 125 frames of 0.04 s make the five seconds between reports. The range check keeps FishAt
    // from being asked for a fish that is not there.
    if (trace_ && framesOnSite_ % 125 == 0 && Catch().hookedFish >= 0 && Catch().hookedFish < FishCount()) {
        const Fish& f = FishAt(Catch().hookedFish);
        std::printf(
            "%7.2f   [fight: line %.1f ft, tension %.2f lb, drag %.2f lb, fish at %.1f %.1f %.2f, strength "
            "%.2f]\n",
            MinutesOnSite(), Catch().lineOut, Catch().tension, Catch().drag, f.position.x, f.position.y,
            f.position.z, f.strength);
    }
}

void Game::Capture(const std::string& name) const {
    const char* folder = std::getenv("BROOKVANE_PLAY_CAPTURE");
    if (folder == nullptr || *folder == '\0') return;
    char minutes[16];
    // Padded to two digits before the point so that names sort by time: frame 5250 is 3.5 minutes
    // and gives "03.50_" before the name.
    std::snprintf(minutes, sizeof minutes, "%05.2f", MinutesOnSite());
    CaptureBackBuffer(std::string(folder) + "/" + minutes + "_" + name + ".bmp");
}

void Game::TraceFish(const char* when) const {
    if (!trace_) return;
    int down = 0, gone = 0;
    for (int i = 0; i < FishCount(); ++i) {
        const Fish& f = FishAt(i);
        // Tested first, so a fish beyond -50 counts as gone even when its activity is 0.
        if (f.position.y < -50.0)
            ++gone;
        else if (f.activity == 0)
            ++down;
    }
    std::printf("%7.2f   [%s: %d fish, %d put down, %d gone]\n", MinutesOnSite(), when, FishCount(), down,
                gone);
    for (int i = 0; i < FishCount() && std::string(when) == "stocked"; ++i) {
        const Fish& f = FishAt(i);
        std::printf("          [fish %d at %.1f %.1f %.2f heading %d group %d cruiser %d]\n", i, f.position.x,
                    f.position.y, f.position.z, f.heading, f.group, int(f.cruiser));
    }
}

int Game::Screen() const {
    return ::Frame().screenState;
}

bool Game::Fishing() const {
    return Screen() == kScreenFishing;
}

// The swap leaves gHeard empty, so a comment is returned only once.
std::vector<std::string> Game::TakeHeard() {
    std::vector<std::string> out;
    out.swap(gHeard);
    return out;
}

}  // namespace play
