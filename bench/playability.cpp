// How easily fish are hooked on the default pack: for every outing, 20
// seeded five-minute sessions by a scripted beginner with the fly that
// matches the first site's main hatch, and by a scripted expert with a fly
// that matches nothing there. The angler casts 25 to 40 ft at random
// angles, lets the fly drift, and raises the rod when a fish takes. Prints
// the number of sessions in which a fish was hooked and the median time to
// the first hook. Sessions run in parallel child processes.
//
//   build/bench/bench/playability [RUNS]
//   build/bench/bench/playability RUN OUTING SKILL   (one session, in this process)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/equipment.h"
#include "content/flies.h"
#include "content/outings.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/appraisal.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/panel.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "sim/rod_input.h"

namespace {

constexpr int kFramesPerMinute = 1500;
constexpr int kSessionFrames = 5 * kFramesPerMinute;
constexpr int kNoHook = 255;  // exit status of a session without a hook

int gScreen = 0;
uint32_t gKeys = 0;
double gClock = 0.0;
uint16_t gRodColour = 0x8410;
Surface gBack;

// The outing's strongest natural: the food-list entry with the most items on the water.
const FoodType* MainHatch(const Hatch& hatch) {
    const FoodType* best = nullptr;
    for (int k = 0; k < hatch.foodItemCount; ++k) {
        const FoodType& food = hatch.foodItems[static_cast<size_t>(k)];
        if (!best || food.hatchIntensity > best->hatchIntensity) best = &food;
    }
    return best;
}

bool TypeInHatch(const Hatch& hatch, int type) {
    for (int k = 0; k < hatch.foodItemCount; ++k)
        if (hatch.foodItems[static_cast<size_t>(k)].type == type) return true;
    return false;
}

void TieOn(const std::string& folder, int hookSize) {
    Tackle& t = GameTackle();
    loadFly(t.tiedFly, folder);
    t.flySlot = 0;
    t.flyFolder = folder;
    t.flyName = t.tiedFly.name;
    t.flySinkRate = t.tiedFly.sinkRate;
    t.flyLoaded = true;
    t.hookSize = std::clamp(hookSize, t.tiedFly.smallestHookNumber, t.tiedFly.largestHookNumber);
    LoadTiedFlyImages();
    Catch().flySinkSpeed = static_cast<float>(FlySinkSpeed(t));
}

// The fly each angler ties on, on the visit's site. The beginner's is the
// stock fly that best matches the main hatch (type, size and colour), on a
// hook one or two sizes smaller than the natural (the even one); the
// expert's is of a food type that no hatch of the site has and no fish
// there cares for, on its largest hook.
bool ChooseFly(bool matching, std::string& folder, int& hookSize) {
    const Hatch& hatch = CurrentVisit().site.life.hatch;
    buildFlyCatalogue(kFlyFilterStock);
    const FoodType* main = MainHatch(hatch);
    if (!main) return false;
    const int mainIndex = static_cast<int>(main - hatch.foodItems.data());
    int best = -1;
    for (int i = 0; i < flyCatalogueCount(); ++i) {
        FlyPattern fly;
        if (!loadFly(fly, flyCatalogueFolder(i))) continue;
        if (fly.type < 0 || fly.type >= kFoodTypeCount) continue;
        if (matching) {
            if (fly.type != main->type) continue;
            TieOn(fly.folder, (NaturalSize(main->length) + 2) / 2 * 2);
            HatchMatchResult match;
            HatchMatch(mainIndex, -1, 0, match);
            if (match.value <= best) continue;
            best = match.value;
            folder = fly.folder;
            hookSize = GameTackle().hookSize;
        } else if (!TypeInHatch(hatch, fly.type) &&
                   hatch.strongestInterest[static_cast<size_t>(fly.type)] == 0) {
            folder = fly.folder;
            hookSize = fly.smallestHookNumber;
            return true;
        }
    }
    return matching && best >= 0;
}

int RowFor(double elevation) {
    return static_cast<int>(elevation * 4);
}

// One frame with the pointer at (x, y) on the fake clock.
void Frame(int x, int y) {
    SetPointer(x, y);
    RodInput();
    FishingFrame();
    gClock += 0.04;
    FakeClockAdvance(40);
}

// One session; the result is the frame of the first hook set, or -1.
// The visit of the outing's first site at the skill, the rod in hand.
bool PrepareVisit(const std::string& outing, int skill) {
    ResetCatchState();
    ResetFish();
    ResetTackle();
    ResetTacklePanel();
    ResizeSurface(gBack, 640, 480);
    GraphicsSetUp(&gBack, nullptr);
    SetProgramFolder(BROOKVANE_PACK_DIR);
    GameSettings().hasFished = 1;
    GameSettings().skill = skill;
    EquipmentHooks hooks;
    hooks.prepareFlyPictures = [](const FlyPattern& fly) { GameTackle().tiedFly = fly; };
    hooks.setTippet = SetTippet;
    SetEquipmentHooks(hooks);
    loadEquipment(kEquipmentFile, GameTackle());
    SetFishingHost(FishingHost{&gScreen, &gKeys, &gClock, &gRodColour});
    if (!LoadVisitOuting(outing, false)) return false;
    StartVisit();
    FishingFrame();
    if (!CurrentVisit().setUpDone) return false;
    Panel().panelOpen = false;
    ArrangePanel();
    SetRodControl(true);
    SetTippet(5);
    return true;
}

// One session; the result is the frame of the first hook set, -1 none, -2
// when the visit could not be made.
int Session(const std::string& outing, int skill, uint32_t seed, const std::string& folder, int hookSize) {
    UseFakeClock(seed * 7919u);
    if (!PrepareVisit(outing, skill)) return -2;
    TieOn(folder, hookSize);

    Lcg angler;  // the angler's own choices, apart from the game's generator
    angler.seed(seed);
    int frame = 0;
    const auto hooked = [] { return Catch().hookedFish >= 0; };
    while (frame < kSessionFrames) {
        Catch().lineOut = 25.0 + angler.next() % 1500 / 100.0;
        const int x = angler.next() % (kRodAreaWidth + 1);  // the rod swung up to 20 degrees either way
        for (int i = 0; i <= 6; ++i, ++frame) Frame(x, RowFor(60 + 15 * i));
        for (int i = 0; i < 10; ++i, ++frame) Frame(x, RowFor(150));
        for (int i = 0; i <= 8; ++i, ++frame) Frame(x, RowFor(150 - 15 * i));
        for (int i = 0; i < 230 && !hooked(); ++i, ++frame) Frame(x, RowFor(15 - i / 20.0));
        // A take: the rod comes up until the hook is set or the fish is gone.
        for (int i = 0; i < 40 && hooked() && !Catch().fishOn; ++i, ++frame) Frame(x, RowFor(10 + 3 * i));
        if (hooked() && Catch().fishOn) return frame;
        Catch().hookedFish = -1;
    }
    return -1;
}

struct Row {
    std::string outing;
    int skill;
    std::string fly;  // the fly tied on and its hook
    int hook;
    std::vector<int> frames;  // per run: frame of the hook, -1 none
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (argc > 3) {  // one session in this process: outing, skill
        SetProgramFolder(BROOKVANE_PACK_DIR);
        UseFakeClock(1);
        std::string folder;
        int hook = 0;
        const int skill = std::atoi(argv[3]);
        if (!PrepareVisit(argv[2], skill) || !ChooseFly(skill == 0, folder, hook)) return 2;
        std::printf("%s #%d: %d\n", folder.c_str(), hook,
                    Session(argv[2], skill, 1000u + runs, folder, hook));
        return 0;
    }
    SetProgramFolder(BROOKVANE_PACK_DIR);
    std::vector<std::string> outings;
    for (const std::string& name : ListFolder("outings\\*", ListKind::Folders)) outings.push_back(name);

    std::vector<Row> rows;
    UseFakeClock(1);
    for (const std::string& o : outings) {
        for (int skill : {0, 2}) {
            std::string folder;
            int hook = 0;
            if (!PrepareVisit(o, skill) || !ChooseFly(skill == 0, folder, hook)) continue;
            rows.push_back({o, skill, folder, hook, std::vector<int>(static_cast<size_t>(runs), -1)});
        }
    }

    // Every session in its own process, as many at a time as there are processors.
    struct Job {
        size_t row;
        int run;
    };
    std::vector<Job> jobs;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int run = 0; run < runs; ++run) jobs.push_back({r, run});
    const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<std::pair<pid_t, Job>> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<long>(running.size()) < cores) {
            const Job job = jobs[next++];
            const pid_t pid = fork();
            if (pid == 0) {
                const Row& row = rows[job.row];
                const int frame = Session(row.outing, row.skill, 1000u + job.run, row.fly, row.hook);
                // Minutes in steps of 0.05 fit the exit status.
                _exit(frame < 0 ? kNoHook : std::min(254, frame * 20 / kFramesPerMinute));
            }
            running.push_back({pid, job});
        }
        int status = 0;
        const pid_t done = wait(&status);
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->first != done) continue;
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kNoHook;
            rows[it->second.row].frames[static_cast<size_t>(it->second.run)] = code == kNoHook ? -1 : code;
            running.erase(it);
            break;
        }
    }

    std::printf("%-20s %-9s %-24s %8s %14s\n", "outing", "angler", "fly", "hooked", "median (min)");
    for (const Row& row : rows) {
        std::vector<int> times;
        for (int t : row.frames)
            if (t >= 0) times.push_back(t);
        std::sort(times.begin(), times.end());
        char median[32] = "-";
        if (!times.empty()) std::snprintf(median, sizeof median, "%.2f", times[times.size() / 2] / 20.0);
        std::printf("%-20s %-9s %-24s %5zu/%-2d %14s\n", row.outing.c_str(),
                    row.skill == 0 ? "beginner" : "expert",
                    (row.fly + " #" + std::to_string(row.hook)).c_str(), times.size(), runs, median);
    }
    return 0;
}
