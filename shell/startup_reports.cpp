/*
 * Writes one line to stderr for each input the display cannot use. Each function only prints, and
 * the program carries on. The screenshot report keeps the previous outcome in a static string, so
 * a repeating failure is printed only once.
 */
#include "shell/startup_reports.h"

#include <cstdio>
#include <cstring>

#include "platform/stores/files.h"

void reportDiskFolder(const std::string& disk) {
    // A null result means there is nothing to report; otherwise the returned text is printed after
    // the path.
    if (const char* problem = hostFolderProblem(disk))
        std::fprintf(stderr,
                     "dryer-display: --disk %s %s; nothing is stored on the disk until it can be "
                     "written\n",
                     disk.c_str(), problem);
}

// `error` is an errno value, which strerror turns into text; it is read only when `opened` is
// false.
void reportLinkPort(const std::string& device, bool opened, int error) {
    if (opened)
        std::fprintf(stderr, "dryer-display: the link port %s is now open\n", device.c_str());
    else
        std::fprintf(stderr,
                     "dryer-display: the link port %s cannot be opened (%s); the display shows "
                     "the link as lost and keeps trying\n",
                     device.c_str(), std::strerror(error));
}

void reportScreenshot(const std::string& path, const std::string& problem) {
    static std::string lastProblem;
    if (!problem.empty() && problem != lastProblem)
        std::fprintf(stderr, "dryer-display: --screenshot %s %s\n", path.c_str(), problem.c_str());
    // This is stored on every call, including success (""). Outcomes "a", "a", "", "a" therefore
    // print "a" twice.
    lastProblem = problem;
}
