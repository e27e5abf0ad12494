#pragma once
// brookvane-tool validate DIR: the game's own content check on a program
// folder. It builds the catalogues as the game does at start (outings, food,
// fish species, flies), runs the validation of every outing and prints the
// content-error text exactly as the game writes it to content_errors.txt.
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kValidateHelp =
    "usage: brookvane-tool validate DIR\n"
    "\n"
    "Loads the content of the program folder DIR with the game's own loaders\n"
    "(the outing catalogue, food, fish species and flies), validates every outing\n"
    "with all its sites (and the challenge of an outing that lists challenge\n"
    "sites), and prints the content-error text exactly as the game writes\n"
    "content_errors.txt, byte for byte; nothing is printed when the content is\n"
    "clean.\n"
    "\n"
    "Exit status: 0 no errors, 1 errors were found, 2 usage error.\n";

// The content-error text of one validation of the program folder already
// set (empty when clean), starting from an empty text.
std::string ValidateProgramFolder();

int RunValidate(const std::vector<std::string>& args);
