// Notices of store files set aside.

#include "warnings/store_notices.h"

#include <cstdio>

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"
#include "platform/system/clock.h"

namespace {

void tell(SetAsideNotice* const& notice) {
    std::string name;
    {
        std::lock_guard<std::mutex> lock(notice->lock);
        // Taking the name out under the lock empties it, so a second posted tell for the same
        // notice finds nothing and shows no box.
        name.swap(notice->name);
    }
    if (name.empty()) return;
    const std::string what = notice->what;
    messageBox(nullptr,
               "The " + what + " could not be read. The damaged file was kept as \"\\Hard Disk\\" +
                   name + "\" and a new, empty " + what + " was started.",
               notice->caption, MbButtons::ok, MbIcon::exclamation);
}

}  // namespace

std::string damagedSuffixNow() {
    const LocalTime t = localTime();
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".damaged-%04d%02d%02d-%02d%02d%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    return suffix;
}

void noteSetAside(SetAsideNotice& notice, const StoreOpenResult& result) {
    if (result.setAsidePath.empty()) return;
    {
        std::lock_guard<std::mutex> lock(notice.lock);
        // Only the part after the last '/' is kept; a path without '/' is kept whole, since npos +
        // 1 wraps to 0.
        notice.name = result.setAsidePath.substr(result.setAsidePath.find_last_of('/') + 1);
    }
    // The notice goes by address to the user-interface thread, so it has to outlive the posted
    // call.
    postToUiThread<SetAsideNotice*>(tell, &notice);
}
