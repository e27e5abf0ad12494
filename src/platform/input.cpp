// Placeholder until the input layer lands.
#include "platform/input_events.h"
bool InputQueueEvent(const union SDL_Event&) { return false; }
void InputFocusChanged(bool) {}
