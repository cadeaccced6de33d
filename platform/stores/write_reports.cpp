/*
 * Keeps a locked set of failing store names, so a line is printed only when a store flips between
 * failing and written.
 */
#include "platform/stores/write_reports.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace {

std::mutex reportLock;
std::set<std::string> failing;  // stores whose last write failed

}  // namespace

void reportStoreWrite(const std::string& store, bool written, const std::string& why) {
    std::lock_guard<std::mutex> lock(reportLock);
    if (written) {
        // A success for a store that is not in the set changes nothing and prints nothing.
        if (failing.erase(store) == 0) return;
        std::fprintf(stderr, "dryer-display: %s is written again\n", store.c_str());
        return;
    }
    if (!failing.insert(store).second) return;
    std::fprintf(stderr,
                 "dryer-display: %s cannot be written%s%s%s; records are lost until it can\n",
                 store.c_str(), why.empty() ? "" : " (", why.c_str(), why.empty() ? "" : ")");
}
