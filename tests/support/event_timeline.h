#pragma once
// A fake clock that plays a timeline of SDL events (keys, window focus,
// the close button): each event is pushed once the fake time reaches it, so
// the waits inside a frame see them as a person's input. Time starts at 0
// when the timeline is made and moves only by the game's own sleeps.
//
// A wait that is still waiting at the deadline ends the frame it holds by
// an exception (WaitOutlived), so a test of a wait that never ends fails
// instead of hanging.
#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/clock.h"
#include "platform/window.h"
#include "support/sdl_events.h"

struct WaitOutlived : std::runtime_error {
    WaitOutlived() : std::runtime_error("a wait outlived the timeline's deadline") {}
};

class EventTimeline {
  public:
    explicit EventTimeline(uint32_t deadlineMs = 20000) : deadline_(deadlineMs) {
        current_ = this;
        now_ = 0;
        SetClockDriver(&kDriver);
    }
    ~EventTimeline() {
        SetClockDriver(nullptr);
        current_ = nullptr;
    }
    EventTimeline(const EventTimeline&) = delete;
    EventTimeline& operator=(const EventTimeline&) = delete;

    static uint32_t Now() { return now_; }

    // Events, in the order of their times (equal times keep their order).
    EventTimeline& Key(uint32_t atMs, SDL_Scancode code, bool down) {
        return Add(atMs, Kind::Key, code, down, 0);
    }
    // Down and up at the same moment: no frame and no wait step between.
    EventTimeline& Tap(uint32_t atMs, SDL_Scancode code) {
        Key(atMs, code, true);
        return Key(atMs, code, false);
    }
    EventTimeline& Window(uint32_t atMs, SDL_WindowEventID event) {
        return Add(atMs, Kind::Window, SDL_SCANCODE_UNKNOWN, false, event);
    }
    EventTimeline& Close(uint32_t atMs) { return Window(atMs, SDL_WINDOWEVENT_CLOSE); }

  private:
    enum class Kind { Key, Window };
    struct Step {
        uint32_t atMs;
        Kind kind;
        SDL_Scancode code;
        bool down;
        SDL_WindowEventID window;
    };
    EventTimeline& Add(uint32_t atMs, Kind kind, SDL_Scancode code, bool down, int window) {
        steps_.push_back({atMs, kind, code, down, static_cast<SDL_WindowEventID>(window)});
        return *this;
    }
    static void PushWindow(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        e.window.windowID = GameWindow() ? SDL_GetWindowID(GameWindow()) : 0;
        SDL_PushEvent(&e);
    }
    static uint32_t Read() { return now_; }
    static void Sleep(uint32_t ms) {
        now_ += ms;
        if (!current_) return;
        EventTimeline& t = *current_;
        while (t.next_ < t.steps_.size() && t.steps_[t.next_].atMs <= now_) {
            const Step& s = t.steps_[t.next_++];
            if (s.kind == Kind::Key)
                PushKey(s.code, s.down);
            else
                PushWindow(s.window);
        }
        if (now_ > t.deadline_) throw WaitOutlived();
    }
    static inline const ClockDriver kDriver = {Read, Sleep, Read};
    static inline EventTimeline* current_ = nullptr;
    static inline uint32_t now_ = 0;
    std::vector<Step> steps_;
    size_t next_ = 0;
    uint32_t deadline_;
};
