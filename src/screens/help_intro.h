#pragma once
// The help pages and the intro.
//
// Help: eight full-screen pages, the contents page with a button for each
// of the others and a row of contents, next, previous and done buttons on
// the rest. The help opens on the page last shown; done goes back to the
// screen that opened it (the help return screen of the screen host).
//
// Intro: the opening sequence with its own music, shown once after
// start-up. A mayfly drifts in and is taken, then the angler's fly is, the
// trout leaps and the title stays up until a key or click or 5 s pass; the
// sequence can be skipped. Either way the splash page follows, with the
// menus' music when MUSIC is on.

// Button numbers: 1 to 8 open that page; done, next and previous have
// their own numbers.
enum : int { kHelpDoneButton = 0, kHelpContentsButton = 1, kHelpNextButton = 9, kHelpPreviousButton = 10 };

// The state machine's routines.
void HelpInput();
void HelpDraw();
void IntroInput();
void IntroDraw();

// Opens the help from a screen that is to get it back afterwards.
void OpenHelp(int returnScreen);
// The page the help shows (1..8), or -1 before it first opened.
int CurrentHelpPage();

// How Shift+Escape during the intro ends the program (the app's quit).
void SetIntroQuit(void (*quit)());

// What the intro has reached, for tests and the debug overlay.
constexpr int kIntroDrops = 200;
struct IntroDrop {
    double x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
};
struct IntroState {
    int frame = 0;  // frames of the current phase
    int cycle = 0;  // frames since the start; drives the swimming loop
    int phase = 1;  // 1: the mayfly, 2: the fly, the take and the leap
    bool frozen = false;
    bool splashStarted = false;
    int fishX = 100;  // the trout's anchor, design pixels
    int fishY = 400;
    double driftA = 320.0;  // the two mayflies drifting along the bottom
    double driftB = 820.0;
    IntroDrop drops[kIntroDrops];
    int fade = 0;     // the splash's opacity; 0 once it has gone
    int pose = 0;     // the trout's pose last drawn (7 the leap, 8 the final picture)
    int flyingX = 0;  // where the mayfly or the fly flies in
};
const IntroState& CurrentIntro();

// The help on no page, the intro at its start, no quit routine (tests).
void ResetHelpIntroState();
