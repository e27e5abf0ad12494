#pragma once
// An angler who plays the fishing screen as a person does, with the mouse.
//
// What it knows is what the screen and the guide give a player: the rings
// on the water and the rises, the water's drift, where its own fly and line
// lie, the line out, the tension meter and the drag mark, the sampling
// net's natural and the fly cards of the open box, whether the guide is
// speaking and the words it says. It never looks at a fish, nor at the fly
// appraisal's figures.
//
// How it acts is how a hand moves a mouse: every stroke of the rod is a
// smooth accelerate-and-stop path of the pointer over a few tenths of a
// second, sent as relative motion at the mouse's rate; each stroke's speed
// varies by up to a fifth and the pause between the back and the forward
// stroke by up to 80 ms; a take is answered only after the person's
// reaction time. Line is stripped with the right button and reeled with the
// left, the panel opened and closed with Space, and the tackle chosen with
// clicks on the panel's buttons and the fly box's cells.
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "bench_game.h"
#include "sim/world.h"

namespace play {

struct SessionResult {
    double hookMinutes = -1.0;  // game minutes on the site to the first hook set, -1 none
    double landMinutes = -1.0;  // to the first fish landed, -1 none
    int casts = 0;
    int castsOut = 0;     // casts that laid the fly on the water at least half-way to the mark
    int takes = 0;        // takes of the fly seen
    int hooks = 0;        // hooks set
    int lost = 0;         // fish lost after the hook set
    int stillOn = 0;      // a fish still on the line when the time was up
    int breaks = 0;       // tippets broken (the fly lost with them)
    std::string fly;      // the first fly tied on
    int hookSize = 0;     // and its hook
    std::string natural;  // the natural the net brought up first
};

// What differs from one person to the next, drawn once per session.
struct Hand {
    double strokeSpeed = 1.0;    // the person's own pace; every stroke varies by +-20 % around it
    double pauseSeconds = 0.35;  // the pause at the back; every one varies by +-80 ms
    double backAngle = 135.0;    // elevation the back stroke stops at
    double forwardAngle = 45.0;  // and the forward stroke
    double aimError = 2.0;       // degrees, spread of the aim
    double reaction = 0.35;      // seconds, mean of the reaction to a take
};

class Person {
  public:
    Person(Game& game, int skill, uint32_t seed);

    // Fishes the site for up to `minutes` of game time, or until a fish is
    // landed.
    SessionResult Fish(double minutes);

  private:
    // One frame of the game and of the person's senses.
    void Frame();
    void Frames(int n);
    // The pointer along a human stroke to (x, y) in `seconds`; false when a
    // take interrupted it.
    bool Stroke(double x, double y, double seconds, bool interruptible = true);
    void PushPointerTo(double x, double y);
    double Jitter(double spread);  // uniform in -spread..spread
    double Uniform(double lo, double hi);

    // The panel and the fly box.
    void Key(int scancode);
    void ClickAt(int x, int y);
    bool ClickButton(int button);
    void HoverCell(int cell);
    bool WaitFor(bool (*ready)(), int frames);
    bool ChooseFly();
    bool OpenFlyBox();
    bool CloseFlyBox();
    bool OpenBox(int box);
    int NetNatural();  // the food-list entry the net brought up, -1 none
    bool TieOnBest(int naturalType);
    void ChooseHookSize(int natural);
    void PanelAway();

    // Casting and the drift.
    struct Target {
        double x = 0, y = 0;          // where the fly should come down
        double riseX = 0, riseY = 0;  // the spot it is to drift over
        bool rise = false;
    };
    Target PickTarget();
    void DriftAt(double x, double y, double& dx, double& dy) const;
    void SetLineFor(double distance);
    void Strip();
    void ReelFor(int frames);
    void Cast(const Target& target);
    void Drift(const Target& target);

    // A take, the strike and the fight.
    bool TakePending() const;
    bool ReactedToTake() const;
    bool HookUnset() const;
    void Strike();
    void Fight(long untilFrame);
    double SeenTension() const;  // the tension meter as the eye last took it in

    // Rises: the rings a fish makes, apart from the ones the line makes.
    void WatchRings();

    Game& game_;
    int skill_;
    std::mt19937 rand_;
    Hand hand_;
    SessionResult result_;

    // Senses.
    std::deque<std::string> heard_;  // the guide's last words, newest last
    long takeSeenFrame_ = -1;        // when the take showed on the screen
    long reactionFrames_ = 8;
    std::deque<double> tensionSeen_;
    struct Rise {
        double x, y;
        long frame;
    };
    std::deque<Rise> rises_;
    std::vector<int> ringLife_;
    static constexpr int kWatchedPoints = 12;
    std::array<Vec3, kWatchedPoints> watched_{};
    bool watchedValid_ = false;

    // What the net brought up, remembered for tying on another fly.
    int naturalType_ = -1;
    int natural_ = -1;

    // What the casts so far have taught.
    double lengthCorrection_ = 0.0;       // feet of line more than the distance aimed at
    int failStreak_ = 0;                  // casts in a row that did not go out
    double longestOut_ = 30.0;            // feet: the farthest the person trusts a cast to go
    double swingGain_ = 1.2;              // degrees of swing for a degree of aim
    double aimBias_ = 0.0;                // degrees
    double driftX_ = 0.0, driftY_ = 0.0;  // the fly's drift as seen, feet a frame
    int driftSeen_ = 0;                   // drifts watched
};

}  // namespace play
