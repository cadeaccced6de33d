#pragma once
// What the operator is told about a store file of the panel's disk that was damaged: the
// suffix of the name it is kept under, and one message box once it has been set aside.

#include <mutex>
#include <string>

#include "platform/stores/sqlite_file.h"

// ".damaged-YYYYMMDD-HHMMSS" of the panel's local time now.
std::string damagedSuffixNow();

// One store's notice: `what` names it in the text ("shutdown history"), `caption` heads the box.
struct SetAsideNotice {
    const char* what;
    const char* caption;
    std::mutex lock;   // the writer thread sets the name, the user-interface thread tells it
    std::string name;  // the file set aside, until the operator has been told
};

// After an open: when the file was set aside, tells the operator once on the user-interface
// thread. Any thread; `notice` must live as long as the program.
void noteSetAside(SetAsideNotice& notice, const StoreOpenResult& result);
