#pragma once
// The game for the playability bench: the program's own frame (the screen
// state machine with the fishing loop and the fishing-screen controls) on
// the fake clock, fed only with SDL input events, drawing into an
// in-memory back buffer, with the sound mixed by hand 40 ms a frame so the
// guide's voice takes as long as it does in play. Nothing waits on real
// time: a frame runs as fast as the machine allows.
//
// One session per process: the game's modules keep their state in
// process-wide records, so the bench forks a child for every session.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace play {

// One 0.04 s frame of fishing.
inline constexpr double kFrameSeconds = 0.04;
inline constexpr int kFramesPerMinute = 1500;

struct GameOptions {
    std::string outing;  // folder under outings\ of the default pack
    int site = 0;        // index of the site in the outing
    int skill = 0;       // 0 beginner, 1 experienced, 2 expert
    uint32_t clockStartMs = 1000;
    int screenWidth = 640;
    int screenHeight = 480;
};

class Game {
  public:
    Game() = default;
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // A program folder linking the pack, the platform, the settings of a
    // player who has fished before with the guide's advice on, the outing
    // chosen and its first site begun; then the Right arrow, as a player
    // walks on, until the site is the one asked for. False when the outing
    // or the site does not load.
    bool Start(const GameOptions& options);

    // One turn of the frame, then 40 ms of sound.
    void Frame();
    // Frames of play since the chosen site was set up.
    long FramesOnSite() const { return framesOnSite_; }
    double MinutesOnSite() const { return framesOnSite_ / double(kFramesPerMinute); }

    int Screen() const;
    bool Fishing() const;

    // The guide's comments heard since the last call, by advice name.
    std::vector<std::string> TakeHeard();

    // With BROOKVANE_PLAY_TRACE set, what the angler cannot know is written
    // beside its own trace, in brackets: the fish as stocked and how they
    // fared, and the state of a fight every five seconds.
    void TraceFish(const char* when) const;
    // With BROOKVANE_PLAY_CAPTURE naming a folder, the frame as last drawn
    // is written there as <name>.bmp (what the angler was looking at).
    void Capture(const std::string& name) const;

  private:
    std::string folder_;
    Surface back_;
    long framesOnSite_ = 0;
    bool started_ = false;
    bool trace_ = false;
};

}  // namespace play
