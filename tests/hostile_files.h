#pragma once
// Files that a display must not trust: a FIFO (an open that waits for a writer), a device
// that never ends, and a settings value holding a deeply nested serialized variant. A
// watchdog frees a user-interface thread caught in such an open or read, so that a test
// fails instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

// A settings line whose value is a variant list nested `depth` deep around an integer, as
// the settings library streams it (format of Qt 4.0) and escapes it: 16 characters a level.
inline std::string nestedVariantLine(const std::string& name, int depth) {
    std::string value = "@Variant(";
    for (int i = 0; i < depth; ++i)
        value += "\\0\\0\\0\\t\\0\\0\\0\\x1";  // a list of one
    value += "\\0\\0\\0\\x2\\0\\0\\0\\x5";     // the int 5
    return name + "=" + value + ")";
}

// A character device that reads zeros without end, made where a file is expected. False
// when this process may not make device nodes.
inline bool makeEndlessDevice(const std::filesystem::path& p) {
    return mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
}

inline bool makeFifo(const std::filesystem::path& p) {
    return mkfifo(p.c_str(), 0644) == 0;
}

// What stands where a regular file is expected: a symbolic link (to `linkTarget`), a FIFO or
// a folder. False when it cannot be made.
enum class NotAFile : uint8_t { link, fifo, folder };
inline bool plantNotAFile(NotAFile kind, const std::filesystem::path& p,
                          const std::filesystem::path& linkTarget = {}) {
    std::error_code ec;
    switch (kind) {
        case NotAFile::link:
            std::filesystem::create_symlink(linkTarget, p, ec);
            return !ec;
        case NotAFile::fifo:
            return makeFifo(p);
        case NotAFile::folder:
            return std::filesystem::create_directory(p, ec);
    }
    return false;
}

// Watches one step of a test at a time. A step that has not ended after a few seconds is
// caught on a FIFO or device: the watchdog counts it and puts an empty regular file in
// place of `path` after giving a writer to a waiting FIFO open, so the step can end.
class HangWatchdog {
public:
    explicit HangWatchdog(std::filesystem::path path) : path_(std::move(path)) {
        thread_ = std::thread([this] { watch(); });
    }
    ~HangWatchdog() {
        stop_ = true;
        thread_.join();
    }
    template <typename Step>
    void step(Step s) {
        started_ = std::chrono::steady_clock::now().time_since_epoch().count();
        s();
        started_ = 0;
    }
    int hangs() const { return hangs_; }

private:
    void watch() {
        using namespace std::chrono;
        while (!stop_) {
            std::this_thread::sleep_for(milliseconds(50));
            const auto started = started_.load();
            if (started == 0 || steady_clock::now().time_since_epoch().count() - started <
                                    duration_cast<steady_clock::duration>(seconds(3)).count()) {
                continue;
            }
            ++hangs_;
            // A reader waiting in open() on a FIFO gets a writer, then EOF when it closes.
            const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            const std::string temp = path_.string() + ".freed";
            std::FILE* empty = std::fopen(temp.c_str(), "w");
            if (empty) std::fclose(empty);
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
            std::filesystem::rename(temp, path_, ec);
            if (writer >= 0) close(writer);
            started_ = steady_clock::now().time_since_epoch().count();
        }
    }
    std::filesystem::path path_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> started_{0};
    std::atomic<int> hangs_{0};
    std::thread thread_;
};
