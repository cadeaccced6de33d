#include "platform/stores/display_settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/stores/settings_ini.h"

namespace {

// A settings file holds a few short lines; a larger one is not read.
constexpr size_t kMaxSettingsBytes = 1 << 20;

std::mutex storeMutex;
std::string settingsFile;    // empty: the user's own file
std::set<std::string> told;  // what was said on stderr about the current file

std::string storePath() {
    if (!settingsFile.empty()) return settingsFile;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Arvell/Silodyne.conf";
}

void tellOnce(const std::string& path, const std::string& what) {
    const std::string line = "display settings " + path + ": " + what;
    if (told.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

enum class FileState : uint8_t { missing, read, refused };

// The whole text of the file. The open neither follows a link nor waits (a FIFO), and
// anything but a regular file is refused.
FileState readStore(const std::string& path, std::string& text) {
    text.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileState::missing;
        tellOnce(path, errno == ELOOP ? "is a link and is not read"
                                      : std::string("cannot be read: ") + std::strerror(errno));
        return FileState::refused;
    }
    struct stat st;
    FileState state = FileState::read;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        tellOnce(path, "is not a regular file and is not read");
        state = FileState::refused;
    } else if (static_cast<uint64_t>(st.st_size) > kMaxSettingsBytes) {
        tellOnce(path, "is larger than a settings file can be and is not read");
        state = FileState::refused;
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || text.size() + static_cast<size_t>(n) > kMaxSettingsBytes) {
                if (n != 0) state = FileState::refused;
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return state;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Puts the new text in place in one step: a reader or a power cut sees the old file or
// the new one.
bool replaceStore(const std::string& path, const std::string& text) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    static std::atomic<unsigned> serial{0};
    const std::string temp =
        path + ".~" + std::to_string(getpid()) + "." + std::to_string(serial.fetch_add(1));
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    close(fd);
    if (!written || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

void setSettingsFile(const std::string& iniPath) {
    std::lock_guard<std::mutex> lock(storeMutex);
    settingsFile = iniPath;
    told.clear();
}

bool readSettingByte(const std::string& name, uint8_t& value) {
    std::lock_guard<std::mutex> lock(storeMutex);
    const std::string path = storePath();
    std::string text;
    if (readStore(path, text) != FileState::read) return false;
    switch (iniSettingByte(text, name, value)) {
        case IniByte::found:
            return true;
        case IniByte::unreadable:
            tellOnce(path, name + " is not a one-byte value; its default is used");
            return false;
        case IniByte::missing:
            return false;
    }
    return false;
}

bool writeSettingByte(const std::string& name, uint8_t value) {
    std::lock_guard<std::mutex> lock(storeMutex);
    const std::string path = storePath();
    std::string text;
    // Only a regular file (or none yet) is replaced; anything else is left as it is.
    if (readStore(path, text) == FileState::refused) return false;
    return replaceStore(path, withIniSettingByte(text, name, value));
}
