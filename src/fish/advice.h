#pragma once
// The guide's voice as the rest of the fishing screen calls it: a comment is
// asked for by its advice name with a chance in percent, or forced past the
// ADVICE setting. The guide decides whether it is heard; until it is
// connected (and in tests that record the calls) a handler stands in.

// True when the comment was played.
using SayHandler = bool (*)(const char* adviceName, int chance, bool force);
void SetSayHandler(SayHandler handler);
SayHandler CurrentSayHandler();

// The comment adviceName at chance percent; nothing without a handler.
bool Say(const char* adviceName, int chance, bool force = false);
// One of the family "<prefix>1" .. "<prefix><count>" chosen with rand % count.
bool SayOneOf(const char* prefix, int count, int chance, bool force = false);
