// How often a person fishing the default pack hooks and lands a fish. On
// every site of every outing, at Beginner and at Experienced, anglers who
// hold the mouse as people do (bench/person.h) fish sessions of up to ten
// minutes of game time on the program's own frame, fed with mouse and key
// events. Each session is a different person (their pace, pause, aim and
// reaction) and a different day on the water (the game's clock). Printed:
// per outing and site and skill the share of sessions with a fish hooked
// within 5 minutes and one landed within 10, the totals per outing, and
// the goals with whether each is met. Sessions run in parallel child
// processes; nothing waits on real time.
//
//   build/bench/bench/playability [SESSIONS] [-j JOBS] [--only OUTING[/SITE]] [--markdown]
//   build/bench/bench/playability OUTING SITE SKILL SEED   (one session, traced)
//
// The one traced session prints what the angler does and hears, and in
// brackets what it cannot know (the fish as stocked, a fight's state);
// with BROOKVANE_PLAY_CAPTURE=<folder> it also saves the frames it looked
// at when it netted the hatch, made its first casts, saw a take and landed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_game.h"
#include "content/outings.h"
#include "person.h"
#include "platform/files.h"

namespace {

constexpr double kSessionMinutes = 10.0;
constexpr double kHookMinutes = 5.0;
constexpr double kLandMinutes = 10.0;
constexpr int kSkills[] = {0, 1};
const char* const kSkillNames[] = {"Beginner", "Experienced", "Expert"};

struct Goal {
    int skill;
    double hooked, landed;  // shares per outing
};
constexpr Goal kGoals[] = {{0, 0.80, 0.60}, {1, 0.50, 0.35}};
// No outing below this share of the best outing's figure.
constexpr double kWorstOfBest = 0.5;

struct PackSite {
    std::string outing, outingName, folder;
    int index;
};

struct Cell {
    int sessions = 0, hooked = 0, landed = 0;
    std::vector<double> hookMinutes;
    long casts = 0, castsOut = 0, takes = 0, hooks = 0, lost = 0, stillOn = 0;
    double minutes = 0.0;  // fished
    void Add(const Cell& o) {
        sessions += o.sessions;
        hooked += o.hooked;
        landed += o.landed;
        hookMinutes.insert(hookMinutes.end(), o.hookMinutes.begin(), o.hookMinutes.end());
        casts += o.casts;
        castsOut += o.castsOut;
        takes += o.takes;
        hooks += o.hooks;
        lost += o.lost;
        stillOn += o.stillOn;
        minutes += o.minutes;
    }
};

double Share(int n, int of) {
    return of > 0 ? double(n) / of : 0.0;
}

// A share as a percentage with one standard error of it over the sessions.
std::string Percent(int n, int of) {
    char buf[32];
    const double p = Share(n, of);
    std::snprintf(buf, sizeof buf, "%3.0f%% ±%2.0f", 100.0 * p,
                  of > 0 ? 100.0 * std::sqrt(p * (1 - p) / of) : 0.0);
    return buf;
}

std::string Median(std::vector<double> v) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", v[v.size() / 2]);
    return buf;
}

uint32_t SeedOf(int session) {
    return 1000u + uint32_t(session);
}

// One session in this process; the result as one line of text.
std::string RunSession(const PackSite& site, int skill, int session, bool trace) {
    if (trace) setenv("BROOKVANE_PLAY_TRACE", "1", 1);
    play::GameOptions o;
    o.outing = site.outing;
    o.site = site.index;
    o.skill = skill;
    o.clockStartMs = 1000u + 7919u * uint32_t(session);
    play::Game game;
    if (!game.Start(o)) return "fail";
    play::Person person(game, skill, SeedOf(session));
    const play::SessionResult r = person.Fish(kSessionMinutes);
    game.TraceFish("at the end");
    char line[512];
    std::snprintf(line, sizeof line, "%.3f %.3f %d %d %d %d %d %d %d %.3f %s %d %s", r.hookMinutes,
                  r.landMinutes, r.casts, r.castsOut, r.takes, r.hooks, r.lost, r.stillOn, r.breaks,
                  game.MinutesOnSite(), r.fly.empty() ? "-" : r.fly.c_str(), r.hookSize,
                  r.natural.empty() ? "-" : r.natural.c_str());
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int sessions = 30;
    long jobs = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<std::string> args;
    std::string only;       // an outing, or outing/site
    bool markdown = false;  // the shares once more as a Markdown table
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-j") == 0 && i + 1 < argc)
            jobs = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--markdown") == 0)
            markdown = true;
        else
            args.push_back(argv[i]);
    }

    SetProgramFolder(BROOKVANE_PACK_DIR);
    std::vector<PackSite> sites;
    for (const std::string& folder : ListFolder("outings\\*", ListKind::Folders)) {
        Outing outing;
        if (!loadOuting(outing, folder, false, false)) continue;
        for (int s = 0; s < outing.siteCount; ++s) {
            const std::string& site = outing.sites[size_t(s)];
            if (!only.empty() && only != folder && only != folder + "/" + site) continue;
            sites.push_back({folder, outing.name, site, s});
        }
    }

    if (args.size() == 4) {  // one session, traced
        const PackSite site{args[0], args[0], "", std::atoi(args[1].c_str())};
        std::printf("%s\n",
                    RunSession(site, std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), true).c_str());
        return 0;
    }
    if (!args.empty()) sessions = std::max(1, std::atoi(args[0].c_str()));

    struct Job {
        size_t site;
        int skill, session;
        std::string result;
    };
    std::vector<Job> all;
    for (size_t s = 0; s < sites.size(); ++s)
        for (int skill : kSkills)
            for (int k = 0; k < sessions; ++k) all.push_back({s, skill, k, ""});

    const auto started = std::chrono::steady_clock::now();
    struct Running {
        pid_t pid;
        int fd;
        size_t job;
    };
    std::vector<Running> running;
    size_t next = 0;
    while (next < all.size() || !running.empty()) {
        while (next < all.size() && long(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) return 1;
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const Job& job = all[next];
                const std::string line = RunSession(sites[job.site], job.skill, job.session, false) + "\n";
                if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            running.push_back({pid, fds[0], next++});
        }
        int status = 0;
        const pid_t done = wait(&status);
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->pid != done) continue;
            char buf[512];
            const ssize_t n = read(it->fd, buf, sizeof buf - 1);
            all[it->job].result = n > 0 ? std::string(buf, size_t(n)) : "fail";
            close(it->fd);
            running.erase(it);
            break;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The figures: per site and skill, then per outing.
    std::vector<Cell> cells(sites.size() * 2);
    int failed = 0;
    for (const Job& job : all) {
        double hook = -1, land = -1, fished = 0;
        int casts = 0, castsOut = 0, takes = 0, hooks = 0, lost = 0, stillOn = 0, breaks = 0;
        if (std::sscanf(job.result.c_str(), "%lf %lf %d %d %d %d %d %d %d %lf", &hook, &land, &casts,
                        &castsOut, &takes, &hooks, &lost, &stillOn, &breaks, &fished) != 10) {
            ++failed;
            continue;
        }
        Cell& c = cells[job.site * 2 + size_t(job.skill)];
        ++c.sessions;
        if (hook >= 0 && hook <= kHookMinutes) ++c.hooked;
        if (land >= 0 && land <= kLandMinutes) ++c.landed;
        if (hook >= 0) c.hookMinutes.push_back(hook);
        c.casts += casts;
        c.castsOut += castsOut;
        c.takes += takes;
        c.hooks += hooks;
        c.lost += lost;
        c.stillOn += stillOn;
        c.minutes += fished;
    }

    std::printf(
        "Playability of the default pack: %d sessions of up to %.0f minutes of game time per site and "
        "skill,\n",
        sessions, kSessionMinutes);
    std::printf(
        "each a different angler on a different day. Shares with one standard error over the sessions.\n");
    std::printf(
        "hook: median minutes to the first hook set; casts out: casts that laid the fly on the water at\n");
    std::printf(
        "least half-way to the mark; lost: fish lost after the hook set, and still on: fish still on the\n");
    std::printf("line when the time was up, both per hook set.\n\n");
    std::printf("%-23s %-12s %12s %12s %5s %9s %9s %5s %8s\n", "outing / site", "skill", "hooked <=5m",
                "landed <=10m", "hook", "casts/min", "casts out", "lost", "still on");
    auto row = [](const std::string& label, int skill, const Cell& c) {
        std::printf(
            "%-23s %-12s %12s %12s %5s %9.1f %8.0f%% %4.0f%% %7.0f%%\n", label.c_str(), kSkillNames[skill],
            Percent(c.hooked, c.sessions).c_str(), Percent(c.landed, c.sessions).c_str(),
            Median(c.hookMinutes).c_str(), c.minutes > 0 ? c.casts / c.minutes : 0.0,
            c.casts > 0 ? 100.0 * c.castsOut / c.casts : 0.0, c.hooks > 0 ? 100.0 * c.lost / c.hooks : 0.0,
            c.hooks > 0 ? 100.0 * c.stillOn / c.hooks : 0.0);
    };
    std::vector<std::string> outings;
    for (const PackSite& s : sites)
        if (std::find(outings.begin(), outings.end(), s.outing) == outings.end()) outings.push_back(s.outing);
    std::vector<Cell> totals(outings.size() * 2);
    for (size_t o = 0; o < outings.size(); ++o) {
        for (int skill : kSkills) {
            Cell& total = totals[o * 2 + size_t(skill)];
            for (size_t s = 0; s < sites.size(); ++s) {
                if (sites[s].outing != outings[o]) continue;
                const Cell& c = cells[s * 2 + size_t(skill)];
                total.Add(c);
                row("  " + sites[s].folder, skill, c);
            }
            row(outings[o] + " total", skill, total);
        }
        std::printf("\n");
    }

    if (markdown) {
        std::printf(
            "| Outing / site | Beginner: hooked in 5 min | landed in 10 min | Experienced: hooked in 5 min | "
            "landed in 10 min |\n|---|---|---|---|---|\n");
        auto md = [](const std::string& label, const Cell& b, const Cell& e, bool bold) {
            const char* m = bold ? "**" : "";
            auto Percent = [](int n, int of) {
                std::string p = ::Percent(n, of);
                p.erase(0, p.find_first_not_of(' '));
                return p;
            };
            std::printf("| %s%s%s | %s%s%s | %s%s%s | %s%s%s | %s%s%s |\n", m, label.c_str(), m, m,
                        Percent(b.hooked, b.sessions).c_str(), m, m, Percent(b.landed, b.sessions).c_str(), m,
                        m, Percent(e.hooked, e.sessions).c_str(), m, m, Percent(e.landed, e.sessions).c_str(),
                        m);
        };
        for (size_t o = 0; o < outings.size(); ++o) {
            for (size_t s = 0; s < sites.size(); ++s)
                if (sites[s].outing == outings[o]) md(sites[s].folder, cells[s * 2], cells[s * 2 + 1], false);
            md(outings[o], totals[o * 2], totals[o * 2 + 1], true);
        }
        std::printf("\n");
    }

    std::printf("Goals:\n");
    bool allMet = true;
    auto report = [&](bool met, const std::string& what) {
        allMet = allMet && met;
        std::printf("  %-8s %s\n", met ? "met" : "NOT MET", what.c_str());
    };
    for (const Goal& g : kGoals) {
        for (size_t o = 0; o < outings.size(); ++o) {
            const Cell& t = totals[o * 2 + size_t(g.skill)];
            char what[200];
            std::snprintf(what, sizeof what, "%s on %s: hooked within 5 min in at least %.0f%% (%.0f%%)",
                          kSkillNames[g.skill], outings[o].c_str(), 100 * g.hooked,
                          100 * Share(t.hooked, t.sessions));
            report(Share(t.hooked, t.sessions) >= g.hooked, what);
            std::snprintf(what, sizeof what, "%s on %s: landed within 10 min in at least %.0f%% (%.0f%%)",
                          kSkillNames[g.skill], outings[o].c_str(), 100 * g.landed,
                          100 * Share(t.landed, t.sessions));
            report(Share(t.landed, t.sessions) >= g.landed, what);
        }
        for (int figure = 0; figure < 2; ++figure) {
            double best = 0.0, worst = 1.0;
            for (size_t o = 0; o < outings.size(); ++o) {
                const Cell& t = totals[o * 2 + size_t(g.skill)];
                const double v = Share(figure == 0 ? t.hooked : t.landed, t.sessions);
                best = std::max(best, v);
                worst = std::min(worst, v);
            }
            char what[200];
            std::snprintf(what, sizeof what,
                          "%s, %s: no outing below half of the best (worst %.0f%%, best %.0f%%)",
                          kSkillNames[g.skill], figure == 0 ? "hooked" : "landed", 100 * worst, 100 * best);
            report(worst >= kWorstOfBest * best, what);
        }
    }
    std::printf("\n%zu sessions in %.0f s on %ld processes%s\n", all.size(), wall, jobs,
                failed ? (", " + std::to_string(failed) + " failed to start").c_str() : "");
    (void)allMet;
    return failed ? 1 : 0;
}
