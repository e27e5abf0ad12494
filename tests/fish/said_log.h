#pragma once
// The guide's comments as the tests hear them: SetSayHandler(RecordSay)
// keeps every call of Say with its chance and force flag.
#include <algorithm>
#include <string>
#include <vector>

namespace fishtest {

struct Said {
    std::string name;
    int chance;
    bool force;
};

inline std::vector<Said> gSaid;

inline bool RecordSay(const char* name, int chance, bool force) {
    gSaid.push_back({name, chance, force});
    return true;
}

// Comments whose name begins with prefix.
inline int SaidCount(const std::string& prefix) {
    return static_cast<int>(std::count_if(gSaid.begin(), gSaid.end(),
                                          [&](const Said& s) { return s.name.rfind(prefix, 0) == 0; }));
}

// The chance the comment was asked for with, -1 when it was not.
inline int ChanceOf(const std::string& name) {
    for (const Said& s : gSaid)
        if (s.name == name) return s.chance;
    return -1;
}

}  // namespace fishtest
