#pragma once
// brookvane-tool scramble / unscramble: turns definition files into the
// scrambled form the game reads (byte rotation with a fresh header) and back
// into plain text, in place or to standard output.
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kScrambleHelp =
    "usage: brookvane-tool scramble [-o OUT | -o - | --stdout] FILE...\n"
    "\n"
    "Scrambles each plain definition file in place, so that players cannot read\n"
    "or edit it: a fresh \"%<seed>\" header, then every line in byte rotation, as\n"
    "the game writes scrambled files. A file that is already scrambled is left as\n"
    "it is. With -o - or --stdout the result goes to standard output and the file\n"
    "is not changed; with -o OUT (one FILE only) it goes to OUT.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";

inline constexpr std::string_view kUnscrambleHelp =
    "usage: brookvane-tool unscramble [-o OUT | -o - | --stdout] FILE...\n"
    "\n"
    "Turns each scrambled definition file (\"%\" or \"@\" header) back into plain\n"
    "text in place, as the game reads it. A plain file is left as it is. With\n"
    "-o - or --stdout the text goes to standard output and the file is not\n"
    "changed; with -o OUT (one FILE only) it goes to OUT.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";

int RunScramble(const std::vector<std::string>& args);
int RunUnscramble(const std::vector<std::string>& args);
