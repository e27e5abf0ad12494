#include "app/fishing.h"

#include "app/catalogue.h"
#include "app/frame.h"
#include "app/startup.h"
#include "content/equipment.h"
#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fishing_screen.h"
#include "fish/guide.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/window.h"
#include "records/challenge_state.h"
#include "screens/catch_result.h"
#include "screens/challenge_result.h"
#include "screens/help_intro.h"
#include "screens/menus.h"
#include "screens/options_screen.h"
#include "screens/records_screen.h"
#include "screens/screens.h"
#include "screens/sign_in.h"
#include "screens/tying_screen.h"

namespace {

constexpr uint32_t kButtonsUpWaitMs = 5000;

// A button still held after the click that chose the outing; a button that
// never comes up does not hold the game for more than a few seconds.
void WaitForMouseButtonsUp() {
    const uint32_t start = TickCount();
    for (;;) {
        PumpPlatformEvents();
        ReadMouse();
        if (!ButtonHeld() || TickCount() - start > kButtonsUpWaitMs) break;
        SleepMs(1);
    }
    ClearClicks();
}

}  // namespace

void ConnectFishingScreen() {
    FrameState& frame = Frame();
    SetFishingHost(FishingHost{&frame.screenState, &frame.keys, &frame.gameClock, &frame.rodColour,
                               &frame.noKeyHeld, &frame.simulationSpeed});

    VisitHost visit;
    visit.waitForKeyOrClick = WaitForKeyOrClick;
    visit.writeSettings = WriteSettings;
    visit.stopForce = StopForce;
    visit.waitForButtonsUp = WaitForMouseButtonsUp;
    visit.resetDisplay = ResetGameDisplay;
    visit.resetScreens = ResetScreens;
    visit.restartInput = RestartGameInput;
    visit.openHelp = [] { OpenHelp(kScreenFishing); };
    SetVisitHost(visit);

    EquipmentHooks equipment;
    equipment.lineColourFromFile = [] { return Frame().lineColourSet; };
    equipment.setLineColour = [](uint16_t colour) { GameTackle().lineColour = colour; };
    equipment.setTippet = SetTippet;
    equipment.setFlySinkSpeed = [](double speed) { Catch().flySinkSpeed = static_cast<float>(speed); };
    equipment.prepareFlyPictures = [](const FlyPattern& fly) { GameTackle().tiedFly = fly; };
    SetEquipmentHooks(equipment);
    StartHooks().readEquipment = [] { loadEquipment(kEquipmentFile, GameTackle()); };
    // A line colour from "linecolor.txt" stays whatever line is chosen.
    StartHooks().lineColourRead = [] {
        Tackle& tackle = GameTackle();
        tackle.lineColourFromFile = Frame().lineColourSet;
        if (tackle.lineColourFromFile) tackle.lineColour = Frame().lineColour;
    };

    FishingScreenHooks hooks;
    hooks.fishingLoop = FishingFrame;
    hooks.fishingControls = [] {
        // A challenge's time is the game clock of its visit, which has just
        // taken its step (or stood still for the give-up question).
        if (CurrentVisit().challengeMode) Challenge().elapsedSeconds = Frame().gameClock;
        FishingControls();
    };
    hooks.paused = FishingPaused;
    hooks.clearPause = ClearFishingPause;
    hooks.quitConfirm = [] { return Panel().quitConfirm; };
    hooks.resetTakesInCycle = [] { Catch().takesInCycle = 0; };
    RegisterFishingScreen(hooks);
    ConnectGuide();
    // Once the pictures are all let go (a display whose surfaces were
    // restored, or quitting), every screen, the visit's set-up included,
    // builds itself again on its next frame instead of drawing nothing.
    Hooks().markVisitPicturesUnloaded = ResetScreens;

    // The pages a catch and a challenge lead to, and the records.
    ScreenHost screens;
    screens.screenState = &frame.screenState;
    screens.recordsReturnScreen = &frame.recordsReturnScreen;
    screens.helpReturnScreen = &frame.helpReturnScreen;
    screens.keys = &frame.keys;
    screens.gameClock = &frame.gameClock;
    screens.waitForKeyOrClick = WaitForKeyOrClick;
    SetScreenHost(screens);
    ConnectRecordPages();
    RegisterScreen(kScreenCatchResult, CatchResultInput, CatchResultDraw);
    RegisterScreen(kScreenRecords, RecordsInput, RecordsDraw);
    RegisterScreen(kScreenChallengeResult, ChallengeResultInput, ChallengeResultDraw);
    SetOptionsPictures(&GameScenicPictures());
    RegisterScreen(kScreenOptions, OptionsInput, OptionsDraw);

    // The main menu and the way to the water.
    MenuHooks menus;
    menus.quit = QuitGame;
    menus.resetGameClock = [] {
        Frame().gameClock = 0.0;
        Frame().takeCycle = 0.0;
    };
    menus.scenicPicture = []() -> std::string {
        const ScenicPictures& pictures = GameScenicPictures();
        return pictures.count == 0 ? std::string()
                                   : pictures.names[static_cast<size_t>(Rand()) % pictures.count];
    };
    SetMenuHooks(menus);
    RegisterScreen(kScreenMainMenu, MainMenuInput, MainMenuDraw);
    RegisterScreen(kScreenOutingSelect, OutingSelectInput, OutingSelectDraw);
    RegisterScreen(kScreenSpeciesPick, SpeciesPickInput, SpeciesPickDraw);
    RegisterScreen(kScreenChallengeIntro, ChallengeIntroInput, ChallengeIntroDraw);
    RegisterScreen(kScreenFlyTying, FlyTyingInput, FlyTyingDraw);

    // The help pages and the intro.
    SetIntroQuit(QuitGame);
    RegisterScreen(kScreenHelp, HelpInput, HelpDraw);
    RegisterScreen(kScreenIntro, IntroInput, IntroDraw);

    // Signing in, which leads to the main menu.
    SetSignInMenuDraw(MainMenuDraw);
    RegisterScreen(kScreenSignIn, SignInInput, SignInDraw);
}
