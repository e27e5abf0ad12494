/*
 * Passes each spoken comment to one replaceable handler and reports whether it was played; one of
 * a numbered family is picked by building its name from the prefix and a random number.
 */
#include "fish/advice.h"

#include <cstdio>

#include "platform/random.h"

namespace {
SayHandler gSay = nullptr;
}  // namespace

void SetSayHandler(SayHandler handler) {
    gSay = handler;
}

SayHandler CurrentSayHandler() {
    return gSay;
}

bool Say(const char* adviceName, int chance, bool force) {
    return gSay && adviceName && gSay(adviceName, chance, force);
}

bool SayOneOf(const char* prefix, int count, int chance, bool force) {
    if (!prefix || count <= 0) return false;
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", prefix, Rand() % count + 1);
    return Say(name, chance, force);
}
