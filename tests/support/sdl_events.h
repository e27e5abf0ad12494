#pragma once
// Feeding the real input layer from tests: SDL events pushed under the
// dummy video driver, optionally timed on the fake clock.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/clock.h"

inline void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

inline void PushMouseButton(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = button;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

// A fake clock that also plays a timeline of key events: each event is
// pushed once the fake time reaches it, so busy waits see keys change.
class KeyTimeline {
  public:
    struct Step {
        uint32_t atMs;
        SDL_Scancode code;
        bool down;
    };
    explicit KeyTimeline(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        now_ = 0;
        SetClockDriver(&kDriver);
    }
    ~KeyTimeline() {
        SetClockDriver(nullptr);
        current_ = nullptr;
    }
    static uint32_t Now() { return now_; }

  private:
    static uint32_t Read() { return now_; }
    static void Sleep(uint32_t ms) {
        now_ += ms;
        if (!current_) return;
        auto& s = current_->steps_;
        while (current_->next_ < s.size() && s[current_->next_].atMs <= now_) {
            PushKey(s[current_->next_].code, s[current_->next_].down);
            ++current_->next_;
        }
    }
    static inline const ClockDriver kDriver = {Read, Sleep, Read};
    static inline KeyTimeline* current_ = nullptr;
    static inline uint32_t now_ = 0;
    std::vector<Step> steps_;
    size_t next_ = 0;
};
