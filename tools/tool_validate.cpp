#include "tool_validate.h"

#include <cstdio>

#include "content/catalogue.h"
#include "content/content_errors.h"
#include "content/flies.h"
#include "content/outings.h"
#include "content/species.h"
#include "platform/files.h"
#include "tool_common.h"

std::string ValidateProgramFolder() {
    // The game's order at start: the error text is cleared once, the reading
    // of the settings rebuilds the outing, food and species catalogues and the
    // flies, and the content check then validates every outing. Messages of
    // the catalogue builds stay in the text, as they do in the game's.
    ContentErrors::clear();
    resetSpeciesAndFoodCatalogues();
    resetFlies();
    ResetOutingsState();
    // A new player's fly filter: all flies.
    rebuildContentCatalogues(kFlyFilterAll);
    return validateAllOutings();
}

int RunValidate(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(std::string(kValidateHelp).c_str(), stdout);
        return kExitOk;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fputs(std::string(kValidateHelp).c_str(), stderr);
        return kExitUsage;
    }
    SetProgramFolder(args[0]);
    if (!FolderExists(".")) {
        ReportError("validate: " + args[0] + " is not a folder");
        SetProgramFolder(".");
        return kExitUsage;
    }
    const std::string text = ValidateProgramFolder();
    SetProgramFolder(".");
    if (!WriteStdout(text)) return kExitFailed;
    return text.empty() ? kExitOk : kExitFailed;
}
