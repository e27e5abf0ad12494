#pragma once
// brookvane-tool stamp DIR: writes every validation code of a content folder.
//
// Every ".def" file of the folder's outings, sites, fish, food and flies gets
// a "VC=" first line (an existing number is kept; a file without one gets a
// number worked out from its path, so that stamping is repeatable), and
// every listing file gets the codes of the files it lists: RVC and CSRVC in
// outing.def after the site lines, FRVC and HRVC in outing.def and site.def,
// CRVC, DRVC and MRVC in site.def, and RVC after each IMAGE NAME of food.def
// and fly.def. Files are stamped leaves first, so that a code is written
// only after the file it belongs to is final. Lines that carry no code stay
// byte for byte, and a scrambled file is written back scrambled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kStampHelp =
    "usage: brookvane-tool stamp DIR\n"
    "\n"
    "Computes and writes every validation code of the content folder DIR (the\n"
    "folder that holds outings\\, fish\\, food\\ and flies\\):\n"
    "  VC=     first line of every .def file (an existing number is kept; a new\n"
    "          file gets a number derived from its path)\n"
    "  RVC     after each SITE FOLDER line of outing.def: the site's site.def code\n"
    "  CSRVC   after each CHALLENGE SITE FOLDER line: that site's site.def code\n"
    "  FRVC    outing.def and site.def: the code of their own fish.def\n"
    "  HRVC    outing.def and site.def: the code of their own hatches.def\n"
    "  CRVC    site.def: the code of the site's current.def\n"
    "  DRVC    site.def: the code of the site's depth.def\n"
    "  MRVC    site.def: the content code of the site's sitemap.dat\n"
    "  RVC     after each IMAGE NAME of food.def and fly.def: the picture's code\n"
    "Missing code lines are inserted after the line they belong to (or after the\n"
    "VC line); existing ones are updated. All other lines are kept byte for byte\n"
    "and scrambled files stay scrambled. Stamping twice changes nothing.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be stamped, 2 usage error.\n";

// The number a ".def" file without a "VC=" line is given: from its content
// path (case ignored), never 0.
int32_t FreshIdentityCode(std::string_view contentPath);

int RunStamp(const std::vector<std::string>& args);
