#include "platform/stores/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/stores/write_reports.h"

namespace {

constexpr const char* kRootNames[2] = {"Hard Disk", "Hard Disk2"};

std::mutex rootsMutex;
std::string roots[2];
std::atomic<StickFolder> stickFolder{StickFolder::mountPoint};

// Whether an opened folder is the top of a mounted file system: its parent lies on another
// device. A folder bind-mounted onto itself (a service's sandbox) stays on the device of its
// parent, so it does not count.
bool isMountTop(int dirFd) {
    struct stat self, parent;
    if (fstat(dirFd, &self) != 0 || fstatat(dirFd, "..", &parent, 0) != 0) return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

// A descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_;
};

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool hasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// '*' any run of characters, '?' exactly one, letters compared without case. "*.*" matches
// every name, dotted or not, as on the panel.
bool wildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*") return true;
    size_t p = 0, n = 0;
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

struct PanelPath {
    int root = -1;
    std::vector<std::string> names;  // below the root
};

// Splits a panel path into its root and the names below it. '\' and '/' both separate
// names and empty names are skipped, as on the panel. Refused: no leading separator (a
// relative or drive path), an unknown root, a name made only of dots ("." and ".." climb,
// and the panel strips trailing dots so "..." would too), a NUL byte, and wildcards before
// the last name.
bool parsePanelPath(const std::string& path, PanelPath& out) {
    if (path.empty() || (path[0] != '\\' && path[0] != '/')) return false;
    if (path.find('\0') != std::string::npos) return false;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (parts.empty()) return false;
    out.root = -1;
    for (int r = 0; r < 2; ++r) {
        if (equalNoCase(parts[0], kRootNames[r])) out.root = r;
    }
    if (out.root < 0) return false;
    out.names.assign(parts.begin() + 1, parts.end());
    for (size_t i = 0; i < out.names.size(); ++i) {
        const std::string& name = out.names[i];
        if (name.find_first_not_of('.') == std::string::npos) return false;
        if (i + 1 < out.names.size() && hasWildcard(name)) return false;
    }
    return true;
}

bool statAt(int dir, const std::string& name, struct stat& st) {
    return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The entry of `dir` that `name` means: the exact name when it exists, otherwise the first
// (in name order) that differs only in letter case, otherwise `name` itself.
std::string matchName(int dir, const std::string& name) {
    struct stat st;
    if (dir < 0 || hasWildcard(name) || statAt(dir, name, st)) return name;
    const int scanFd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scanFd < 0) return name;
    DIR* d = fdopendir(scanFd);
    if (!d) {
        close(scanFd);
        return name;
    }
    std::string best;
    while (const dirent* e = readdir(d)) {
        const std::string entry = e->d_name;
        if (equalNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    closedir(d);
    return best.empty() ? name : best;
}

// Where a panel path lies. Folders on the way are opened one by one without following
// symbolic links, so a link inside a root cannot lead out of it.
struct Location {
    int root = -1;
    bool isRoot = false;  // the path names a root itself
    Fd dir;               // the root itself when isRoot, else the folder holding `leaf`; may be
                          // invalid when a folder on the way is missing
    std::string leaf;     // the last name as found on disk, or as given when absent
    std::string host;     // the host path
};

bool locate(const std::string& panelPath, Location& loc) {
    PanelPath pp;
    if (!parsePanelPath(panelPath, pp)) return false;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(rootsMutex);
        root = roots[pp.root];
    }
    if (root.empty()) return false;
    loc.root = pp.root;
    loc.isRoot = pp.names.empty();
    loc.host = root;
    Fd dir(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // An empty mount folder is no stick: nothing is found or written there, so the panel's
    // own disk under it is never taken for the stick.
    if (pp.root == 1 && dir.valid() && stickFolder.load() == StickFolder::mountPoint &&
        !isMountTop(dir.get()))
        dir = Fd();
    for (size_t i = 0; i < pp.names.size(); ++i) {
        const std::string name = matchName(dir.get(), pp.names[i]);
        loc.host += "/" + name;
        if (i + 1 == pp.names.size()) {
            loc.leaf = name;
        } else if (dir.valid()) {
            dir = Fd(
                openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
    }
    loc.dir = std::move(dir);
    return true;
}

// A file or folder below a root whose folder was reached: the only kind of location the
// operations below act on.
bool locateEntry(const std::string& panelPath, Location& loc) {
    return locate(panelPath, loc) && !loc.isRoot && loc.dir.valid() && !hasWildcard(loc.leaf);
}

// Opens the entry without following a link; O_NONBLOCK keeps a FIFO from stalling the open,
// and anything but a regular file is refused.
Fd openRegular(const Location& loc, int flags, mode_t mode = 0) {
    Fd fd(
        openat(loc.dir.get(), loc.leaf.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    struct stat st;
    if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
    return fd;
}

// Reads up to `count` bytes from `offset` into `bytes` (fewer at the end of the file); false,
// with nothing kept, when a read fails.
bool readAt(int fd, uint64_t offset, size_t count, std::vector<uint8_t>& bytes) {
    bytes.resize(count);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// Writes what it can and says how much that was; stops at the first failure.
size_t writeSome(int fd, const void* bytes, size_t count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

bool writeAll(int fd, const void* bytes, size_t count) {
    return writeSome(fd, bytes, count) == count;
}

// Creates a new, hidden file beside `leaf` in `dir` and returns its name in `tempName`.
Fd createTemp(int dir, const std::string& leaf, std::string& tempName) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = ".~" + leaf + "." + std::to_string(getpid()) + "." +
                   std::to_string(serial.fetch_add(1));
        Fd fd(openat(dir, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0644));
        if (fd.valid() || errno != EEXIST) return fd;
    }
    return Fd();
}

// Puts a finished temporary file in place under `leaf`. Without `replace` an existing
// entry is never touched: rename-noreplace where the file system has it, a hard link
// otherwise (both fail atomically when the name is taken). The temporary name is gone
// afterwards either way.
bool publish(int dir, const std::string& tempName, const std::string& leaf, bool replace) {
    bool placed = false;
    bool tempLeft = true;
    if (replace) {
        placed = renameat(dir, tempName.c_str(), dir, leaf.c_str()) == 0;
        tempLeft = !placed;
    } else if (renameat2(dir, tempName.c_str(), dir, leaf.c_str(), RENAME_NOREPLACE) == 0) {
        placed = true;
        tempLeft = false;
    } else if (errno == EINVAL || errno == ENOSYS) {
        placed = linkat(dir, tempName.c_str(), dir, leaf.c_str(), 0) == 0;
    }
    if (tempLeft) unlinkat(dir, tempName.c_str(), 0);
    if (placed) fsync(dir);
    return placed;
}

// Writes a complete new file next to `leaf` and puts it in place: readers and a power cut
// see the old state or the whole new file, never a part.
bool writeWhole(const Location& loc, bool replace, int sourceFd, const void* bytes, size_t count) {
    std::string tempName;
    Fd out = createTemp(loc.dir.get(), loc.leaf, tempName);
    if (!out.valid()) return false;
    bool ok = true;
    if (sourceFd >= 0) {
        uint8_t buffer[64 * 1024];
        for (;;) {
            const ssize_t n = read(sourceFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            if (!writeAll(out.get(), buffer, static_cast<size_t>(n))) {
                ok = false;
                break;
            }
        }
    } else {
        ok = writeAll(out.get(), bytes, count);
    }
    ok = ok && fsync(out.get()) == 0;
    out = Fd();
    if (!ok) {
        unlinkat(loc.dir.get(), tempName.c_str(), 0);
        return false;
    }
    return publish(loc.dir.get(), tempName, loc.leaf, replace);
}

bool foundAt(int dir, const std::string& name, const std::string& shownName, FoundFile& out) {
    struct statx sx;
    const int flags = name.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
    if (statx(dir, name.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    if (!S_ISREG(sx.stx_mode) && !S_ISDIR(sx.stx_mode)) return false;
    out.name = shownName;
    out.size = S_ISREG(sx.stx_mode) ? sx.stx_size : 0;
    out.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    return true;
}

}  // namespace

void setDiskRoots(const std::string& disk, const std::string& usb) {
    const std::string given[2] = {disk, usb};
    std::lock_guard<std::mutex> lock(rootsMutex);
    for (int r = 0; r < 2; ++r) {
        std::error_code ec;
        roots[r] = given[r].empty()
                       ? std::string()
                       : std::filesystem::absolute(given[r], ec).lexically_normal().string();
        while (roots[r].size() > 1 && roots[r].back() == '/')
            roots[r].pop_back();
    }
}

void setStickFolder(StickFolder kind) {
    stickFolder.store(kind);
}

const char* hostFolderProblem(const std::string& hostFolder) {
    struct stat st;
    if (stat(hostFolder.c_str(), &st) != 0) return "does not exist";
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    if (faccessat(AT_FDCWD, hostFolder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "cannot be written";
    return nullptr;
}

const char* replaceHostFile(const std::string& hostFile, const void* bytes, size_t count) {
    const std::filesystem::path path(hostFile);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    Location loc;
    loc.leaf = path.filename().string();
    loc.dir = Fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!loc.dir.valid() || loc.leaf.empty()) return "cannot be written";
    struct stat st;
    if (statAt(loc.dir.get(), loc.leaf, st) && !S_ISREG(st.st_mode)) return "is not a regular file";
    return writeWhole(loc, true, -1, bytes, count) ? nullptr : "cannot be written";
}

std::string hostPath(const std::string& panelPath) {
    Location loc;
    return locate(panelPath, loc) ? loc.host : std::string();
}

std::vector<FoundFile> findFiles(const std::string& panelPattern) {
    std::vector<FoundFile> found;
    Location loc;
    if (!locate(panelPattern, loc) || !loc.dir.valid()) return found;
    FoundFile f;
    if (loc.isRoot) {
        if (foundAt(loc.dir.get(), "", kRootNames[loc.root], f)) found.push_back(f);
        return found;
    }
    if (!hasWildcard(loc.leaf)) {
        if (foundAt(loc.dir.get(), loc.leaf, loc.leaf, f)) found.push_back(f);
        return found;
    }
    const int scanFd = openat(loc.dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = scanFd >= 0 ? fdopendir(scanFd) : nullptr;
    if (!d) {
        if (scanFd >= 0) close(scanFd);
        return found;
    }
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !wildcardMatch(loc.leaf, name)) continue;
        if (foundAt(loc.dir.get(), name, name, f)) found.push_back(f);
    }
    closedir(d);
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

bool usbStickPresent() {
    return !findFiles("\\Hard Disk2").empty();
}

bool createDirectory(const std::string& panelPath) {
    Location loc;
    if (!locate(panelPath, loc) || !loc.dir.valid()) return false;
    if (loc.isRoot) return true;
    if (hasWildcard(loc.leaf)) return false;
    if (mkdirat(loc.dir.get(), loc.leaf.c_str(), 0755) == 0) return true;
    struct stat st;
    return errno == EEXIST && statAt(loc.dir.get(), loc.leaf, st) && S_ISDIR(st.st_mode);
}

bool fileExists(const std::string& panelPath) {
    Location loc;
    if (!locate(panelPath, loc) || !loc.dir.valid()) return false;
    if (loc.isRoot) return true;
    struct stat st;
    return !hasWildcard(loc.leaf) && statAt(loc.dir.get(), loc.leaf, st) &&
           (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

bool copyFileNoOverwrite(const std::string& from, const std::string& to) {
    Location source, target;
    if (!locateEntry(from, source) || !locateEntry(to, target)) return false;
    struct stat st;
    if (statAt(target.dir.get(), target.leaf, st)) return false;
    Fd in = openRegular(source, O_RDONLY);
    if (!in.valid()) return false;
    return writeWhole(target, false, in.get(), nullptr, 0);
}

bool deleteFile(const std::string& panelPath) {
    Location loc;
    return locateEntry(panelPath, loc) && unlinkat(loc.dir.get(), loc.leaf.c_str(), 0) == 0;
}

bool readFile(const std::string& panelPath, std::vector<uint8_t>& bytes, size_t maxBytes) {
    return readFileRange(panelPath, 0, maxBytes, bytes);
}

bool appendToFile(const std::string& panelPath, const void* bytes, size_t count) {
    Location loc;
    if (!locateEntry(panelPath, loc)) return false;
    Fd fd = openRegular(loc, O_WRONLY | O_APPEND | O_CREAT, 0644);
    return fd.valid() && writeAll(fd.get(), bytes, count) && fsync(fd.get()) == 0;
}

bool writeFile(const std::string& panelPath, const void* bytes, size_t count) {
    Location loc;
    if (!locateEntry(panelPath, loc)) return false;
    struct stat st;
    if (statAt(loc.dir.get(), loc.leaf, st) && S_ISDIR(st.st_mode)) return false;
    return writeWhole(loc, true, -1, bytes, count);
}

int64_t fileSize(const std::string& panelPath) {
    Location loc;
    struct stat st;
    if (!locateEntry(panelPath, loc) || !statAt(loc.dir.get(), loc.leaf, st) ||
        !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

bool readFileRange(const std::string& panelPath, uint64_t offset, size_t count,
                   std::vector<uint8_t>& bytes) {
    bytes.clear();
    Location loc;
    if (!locateEntry(panelPath, loc)) return false;
    Fd fd = openRegular(loc, O_RDONLY);
    struct stat st;
    if (!fd.valid() || fstat(fd.get(), &st) != 0) return false;
    const auto size = static_cast<uint64_t>(st.st_size);
    if (offset >= size) return true;
    return readAt(fd.get(), offset, static_cast<size_t>(std::min<uint64_t>(count, size - offset)),
                  bytes);
}

const char* readHostFile(const std::string& hostFile, size_t maxBytes,
                         std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Not blocking: a FIFO or device given for a file is refused, not waited on.
    Fd fd(open(hostFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd.valid()) return errno == ENOENT ? "does not exist" : "cannot be read";
    if (fstat(fd.get(), &st) != 0) return "cannot be read";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return "is too large";
    return readAt(fd.get(), 0, static_cast<size_t>(st.st_size), bytes) ? nullptr : "cannot be read";
}

namespace {

size_t appendWholeRecords(const std::string& panelPath, const void* records, size_t count,
                          size_t recordSize) {
    Location loc;
    if (!locateEntry(panelPath, loc)) return 0;
    Fd fd = openRegular(loc, O_WRONLY | O_CREAT, 0644);
    struct stat st;
    if (!fd.valid() || fstat(fd.get(), &st) != 0) return 0;
    // Records start at whole multiples of the record size.
    const off_t start =
        st.st_size - static_cast<off_t>(static_cast<uint64_t>(st.st_size) % recordSize);
    if (start != st.st_size && ftruncate(fd.get(), start) != 0) return 0;
    if (lseek(fd.get(), start, SEEK_SET) != start) return 0;
    const size_t written = writeSome(fd.get(), records, count * recordSize);
    const size_t whole = written / recordSize;
    if (written % recordSize != 0 &&
        ftruncate(fd.get(), start + static_cast<off_t>(whole * recordSize)) != 0)
        return 0;
    return fsync(fd.get()) == 0 ? whole : 0;
}

}  // namespace

size_t appendRecords(const std::string& panelPath, const void* records, size_t count,
                     size_t recordSize) {
    if (recordSize == 0 || count == 0) return 0;
    errno = 0;
    const size_t whole = appendWholeRecords(panelPath, records, count, recordSize);
    const int error = errno;
    const std::string folder = panelPath.substr(0, panelPath.find_last_of('\\'));
    reportStoreWrite("the log folder " + hostPath(folder.empty() ? "\\" : folder), whole == count,
                     whole == count || error == 0 ? "" : std::strerror(error));
    return whole;
}
