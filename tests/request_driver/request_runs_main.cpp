// Plays N seeded random runs through the request model and the real display and reports
// the runs per second and every divergence class met, with the first seed that showed it
// and, with --minimal, that run cut down to the steps that still show it.
//
//     request-runs [N] [--first SEED] [--steps K] [--minimal] [--all] [--cold]
//
// --all lists the classes the known-divergence list tolerates too; --cold runs the display's
// start-up for every run instead of putting the running display back. Exit code 1 when a
// divergence outside that list was met.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/panel/panel_access.h"
#include "tests/request_driver/known_divergences.h"
#include "tests/request_driver/run_player.h"

using namespace request_driver;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    uint64_t runs = 1000000, first = 1;
    int steps = 80;
    bool minimal = false, all = false, cold = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--first") && i + 1 < argc) {
            first = std::strtoull(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc) {
            steps = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--minimal")) {
            minimal = true;
        } else if (!std::strcmp(argv[i], "--all")) {
            all = true;
        } else if (!std::strcmp(argv[i], "--cold")) {
            cold = true;
        } else if (argv[i][0] != '-') {
            runs = std::strtoull(argv[i], nullptr, 10);
        } else {
            std::fprintf(stderr,
                         "usage: request-runs [N] [--first SEED] [--steps K] "
                         "[--minimal] [--all] [--cold]\n");
            return 2;
        }
    }
    int qtArgc = 1;
    PanelOptions options;
    options.manualTimers = true;
    options.showOnScreen = false;
    if (!startPanel(qtArgc, argv, options)) return 1;

    struct Seen {
        uint64_t count = 0, seed = 0;
        const char* tolerated = nullptr;
    };
    std::map<std::string, Seen> classes;
    RealDisplay display(
        std::filesystem::temp_directory_path() / ("request-runs-" + std::to_string(getpid())),
        cold);
    uint64_t unknown = 0, diverged = 0;
    const auto began = std::chrono::steady_clock::now();
    auto lastReport = began;
    for (uint64_t n = 0; n < runs; ++n) {
        const uint64_t seed = first + n;
        const request_model::Run run = request_model::generateRun(seed, steps);
        const auto d = playAgainstModel(display, run, passOverKnown);
        if (d) {
            ++diverged;
            Seen& s = classes[divergenceClass(run, *d)];
            if (s.count++ == 0) {
                s.seed = seed;
                s.tolerated = knownDivergence(run, *d);
                if (!s.tolerated) ++unknown;
                if (!s.tolerated || all) {
                    std::printf(
                        "--- %s%s\n", divergenceClass(run, *d).c_str(),
                        s.tolerated ? (std::string(" [known: ") + s.tolerated + "]").c_str() : "");
                    const request_model::Run shown =
                        minimal ? minimalRun(display, run, passOverKnown) : run;
                    const auto again = playAgainstModel(display, shown, passOverKnown);
                    std::printf("%s", report(seed, shown, again ? *again : *d).c_str());
                    std::fflush(stdout);
                }
            }
        }
        const auto t = std::chrono::steady_clock::now();
        if (t - lastReport > std::chrono::seconds(60)) {
            lastReport = t;
            const double secs = std::chrono::duration<double>(t - began).count();
            std::fprintf(stderr, "%llu runs, %.1f runs/s, %llu diverged\n",
                         static_cast<unsigned long long>(n + 1), (n + 1) / secs,
                         static_cast<unsigned long long>(diverged));
        }
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("\n%llu runs of %d steps in %.1f s: %.1f runs/s; %llu diverged, %zu classes\n",
                static_cast<unsigned long long>(runs), steps, secs, runs / secs,
                static_cast<unsigned long long>(diverged), classes.size());
    for (const auto& [name, s] : classes)
        std::printf("%8llu  first seed %llu  %s%s\n", static_cast<unsigned long long>(s.count),
                    static_cast<unsigned long long>(s.seed), name.c_str(),
                    s.tolerated ? (std::string(" [known: ") + s.tolerated + "]").c_str() : "");
    return unknown ? 1 : 0;
}
