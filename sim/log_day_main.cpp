// dryer-log-day FOLDER [HOURS]: writes the display's data logs of HOURS (24 unless given) of
// continuous-flow drying by the simulated dryer into FOLDER, which stands for the panel's
// disk ("\Hard Disk"); existing log files there are replaced.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/stores/files.h"
#include "sim/log_day.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: dryer-log-day FOLDER [HOURS]\n");
        return 2;
    }
    LogDayOptions options;
    if (argc == 3) {
        char* end = nullptr;
        const long hours = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || hours < 1 || hours > 24 * 366) {
            std::fprintf(stderr, "dryer-log-day: HOURS must be a whole number from 1 to 8784\n");
            return 2;
        }
        options.seconds = hours * 3600;
    }
    if (const char* problem = hostFolderProblem(argv[1])) {
        std::fprintf(stderr, "dryer-log-day: %s %s\n", argv[1], problem);
        return 1;
    }
    setDiskRoots(argv[1], "");
    const LogDaySummary s = writeLogDay(options);
    std::printf(
        "%lld unloading seconds: %d graph samples, %d short-term samples, "
        "%d long-term records\n",
        static_cast<long long>(s.unloadingSeconds), s.graphSamples, s.shortTermSamples,
        s.longTermRecords);
    return 0;
}
