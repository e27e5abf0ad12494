// brookvane-tool: the content tool for authors of outings, fish, food and
// flies. It links the game's own content code, so the codes it writes and
// the checks it runs are the game's.
//
//   brookvane-tool stamp DIR
//   brookvane-tool scramble [-o OUT | -o - | --stdout] FILE...
//   brookvane-tool unscramble [-o OUT | -o - | --stdout] FILE...
//   brookvane-tool validate DIR
//   brookvane-tool sitemap to-images|from-images ...
//   brookvane-tool scorecode CODE...
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tool_common.h"
#include "tool_scorecode.h"
#include "tool_scramble.h"
#include "tool_sitemap.h"
#include "tool_stamp.h"
#include "tool_validate.h"

namespace {

struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(const std::vector<std::string>& args);
};

constexpr Subcommand kSubcommands[] = {
    {"stamp", "write every validation code of a content folder", RunStamp},
    {"scramble", "scramble definition files (in place or to standard output)", RunScramble},
    {"unscramble", "turn scrambled definition files back into plain text", RunUnscramble},
    {"validate", "check a program folder with the game's loaders; print content_errors.txt", RunValidate},
    {"sitemap", "convert a sitemap.dat to and from three greyscale pictures", RunSitemap},
    {"scorecode", "check score codes and print what they carry", RunScorecode},
};

std::string Usage() {
    std::string text =
        "usage: brookvane-tool COMMAND [ARGS...]\n"
        "       brookvane-tool COMMAND --help\n"
        "\n"
        "The content tool of Brookvane. Commands:\n";
    for (const Subcommand& sub : kSubcommands) {
        std::string name(sub.name);
        name.resize(12, ' ');
        text += "  " + name + std::string(sub.summary) + "\n";
    }
    text += "\nExit status: 0 done, 1 failure or content errors, 2 usage error.\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(Usage().c_str(), stderr);
        return kExitUsage;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        if (command == "help" && args.size() == 2) {
            for (const Subcommand& sub : kSubcommands)
                if (sub.name == args[1]) return sub.run({"--help"});
        }
        std::fputs(Usage().c_str(), stdout);
        return kExitOk;
    }
    for (const Subcommand& sub : kSubcommands)
        if (sub.name == command) return sub.run(std::vector<std::string>(args.begin() + 1, args.end()));
    ReportError("unknown command '" + command + "'");
    std::fputs(Usage().c_str(), stderr);
    return kExitUsage;
}
