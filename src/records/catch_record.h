#pragma once
// A landed fish as the fight hands it to the records: what was caught, how
// long it was and with what tackle. The records register the receiver; with
// none registered the catch is not recorded (tests, tools).
#include <string>

struct LandedFish {
    std::string speciesFolder;
    std::string speciesName;
    int wholeInches = 0;
    int hundredths = 0;  // 0..99
    std::string flyName;
    std::string flyFolder;
    int hookSize = 0;
    int tippetX = 0;
    std::string outingFolder;
    std::string outingName;
    int siteIndex = 0;
    int rodLength = 0;  // inches
    int skill = 0;
    int rodWeight = 0;
    int splitShot = 0;
    int indicatorDistance = 0;
    int group = 0;  // the fish's group at the site
};

using CatchReceiver = void (*)(const LandedFish& fish);
void SetCatchReceiver(CatchReceiver receiver);
// Passes the catch on; false when nobody receives it.
bool HandOverCatch(const LandedFish& fish);
