#pragma once
// The guide: a spoken comment for the player's casting, fly choice,
// presentation, strikes and fights, each heard at most once per run, and
// the per-frame engine that watches the cast and the drift and teaches the
// basics on a first visit.

#include "content/advice_names.h"

// The advice table in its order; the name is also the voice file
// "advice\<name>.wav".
const char* AdviceName(int id);
// The id of a name, -1 when there is none.
int AdviceIdOf(const char* name);

// Plays comment id at chance percent (see the rules in guide.cpp) and shows
// its words as a subtitle; true when it was heard or shown, which marks it
// as said. With no sound (the "soundoff" word, no device) a comment shown
// as a subtitle counts as said, and the guide waits for its words to leave
// the screen as it waits for the voice; with subtitles off as well nothing
// is said.
bool SayId(int id, int chance, bool force);
// The guide's handler for Say (advice.h): by name.
bool GuideSay(const char* adviceName, int chance, bool force);
// Installs GuideSay as the Say handler and reads the texts of the
// subtitles (fish/subtitles.h).
void ConnectGuide();

bool AdviceSaid(int id);
double GuideSilence();  // seconds since the guide last spoke or its words left the screen

// The advice engine, once per fishing frame before the controls. Its own
// comments go through Say (advice.h); one the handler reports as played
// counts as said, so the lessons of a first visit follow each other.
void UpdateAdvice();
// The engine's watch over the casting back to the start of a visit (the
// said flags stay): called when a visit is set up.
void ResetAdviceForVisit();

// The said flags as at the start of the program, the silence and the
// engine's values back to their start (tests).
void ResetGuide();
