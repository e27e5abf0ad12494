#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    // An installed game: the launcher starts it in the player's own folder and
    // names the read-only content pack that lies under that folder.
    if (const char* pack = std::getenv("BROOKVANE_PACK_FOLDER"); pack && *pack && !SetPackFolder(pack)) {
        std::fprintf(stderr, "ombrix: no content pack at %s\n", pack);
        return 0;
    }
    return RunGame(argc, argv);
}
