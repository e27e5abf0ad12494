#pragma once
// Inside the platform layer only: where the event pump hands the input
// layer the keyboard and mouse events, and how it learns of focus changes.
union SDL_Event;

// True when the event was keyboard, mouse or joystick input.
bool InputQueueEvent(const SDL_Event& event);
void InputFocusChanged(bool focused);
