// Test helper: appends shutdown records to a history file in a loop and prints the number
// of each record once its append has returned, until it is killed.
//   history-writer FILE FIRST
// Record n has the text "REC n", the node "MAIN I/O" and the file time n.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/stores/history_store.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    HistoryOpenResult result;
    HistoryStore* store = openHistoryStore(argv[1], ".aside", result);
    if (!store || result.outcome == HistoryOpenOutcome::setAside) return 1;
    for (long n = std::atol(argv[2]);; ++n) {
        if (!appendShutdown(store, {"REC " + std::to_string(n), "MAIN I/O", n})) return 1;
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}
