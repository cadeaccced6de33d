#include "logging/log_files.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/stores/files.h"

namespace {

// The time stamp of a log file's name, which the search pattern guarantees is there.
std::string stampOf(const std::string& path, const LogFolder& log) {
    const size_t at = path.find_last_of('\\') + 1 + std::strlen(log.prefix);
    return path.size() >= at + kLogStampChars ? path.substr(at, kLogStampChars) : std::string();
}

// The name of a new file: after the clock, unless that would not sort after the newest file
// (the clock was set back, or two files start in one second); then one second after the
// newest, so that the order of the names stays the order in which the files were started.
std::string newFileName(const LogFolder& log, const std::vector<LogFile>& files,
                        const LocalTime& now) {
    const std::string byClock = timeStampedName(log.prefix, now);
    if (files.empty()) return byClock;
    const std::string newest = stampOf(files.back().path, log);
    std::tm t;
    if (stampOf(byClock, log) > newest || !readStamp(newest, t)) return byClock;
    const std::time_t next = timegm(&t) + 1;
    std::tm after;
    gmtime_r(&next, &after);
    return timeStampedName(log.prefix, fromTm(after));
}

}  // namespace

bool readStamp(std::string_view stamp, std::tm& t) {
    if (stamp.size() < kLogStampChars) return false;
    int fields[6];
    for (int i = 0; i < 6; ++i) {
        const char high = stamp[i * 3], low = stamp[i * 3 + 1];
        if (high < '0' || high > '9' || low < '0' || low > '9') return false;
        fields[i] = (high - '0') * 10 + (low - '0');
    }
    t = {};
    t.tm_year = 100 + fields[0];
    t.tm_mon = fields[1] - 1;
    t.tm_mday = fields[2];
    t.tm_hour = fields[3];
    t.tm_min = fields[4];
    t.tm_sec = fields[5];
    return true;
}

std::vector<LogFile> scanLogFiles(const LogFolder& log) {
    const std::string folder = std::string(log.folder) + "\\";
    std::vector<LogFile> files;
    for (const FoundFile& f : findFiles(folder + log.prefix + "??_??_??_??_??_??.DAT")) {
        LogFile file{folder + f.name, f.size, f.created};
        if (fileSize(file.path) < 0) continue;  // a folder
        files.push_back(file);
    }
    // By the stamps in the names, which new files always continue (newFileName): creation
    // times follow the clock, so setting it back would put a new file before the old ones.
    std::stable_sort(files.begin(), files.end(), [&log](const LogFile& a, const LogFile& b) {
        return stampOf(a.path, log) < stampOf(b.path, log);
    });
    return files;
}

std::string timeStampedName(const char* prefix, const LocalTime& t) {
    return prefix + formatDate(t, "yy'_'MM'_'dd'_'") + formatTime(t, "HH'_'mm'_'ss") + ".DAT";
}

bool appendRotated(const LogFolder& log, RotationRule rule, const LocalTime& now,
                   const uint8_t* record, size_t recordSize) {
    const std::vector<LogFile> files = scanLogFiles(log);
    const RotationPlan plan = rule(files);
    if (!plan.write) return false;
    for (int i = 0; i < plan.removeCount && i < static_cast<int>(files.size()); ++i)
        deleteFile(files[i].path);
    std::string path;
    if (plan.appendTo >= 0 && plan.appendTo < static_cast<int>(files.size())) {
        path = files[plan.appendTo].path;
    } else {
        if (!createDirectory(log.folder)) return false;
        path = std::string(log.folder) + "\\" + newFileName(log, files, now);
    }
    return appendRecords(path, record, 1, recordSize) == 1;
}

std::vector<LogFile> newestPair(std::vector<LogFile> files) {
    if (files.size() > 2) files.erase(files.begin(), files.end() - 2);
    return files;
}

uint64_t sequenceBytes(const std::vector<LogFile>& files, size_t recordSize) {
    uint64_t total = 0;
    for (const LogFile& f : files)
        total += wholeRecordBytes(f.size, recordSize);
    return total;
}

size_t readSequence(const std::vector<LogFile>& files, size_t recordSize, uint64_t offset,
                    size_t count, uint8_t* out) {
    size_t done = 0;
    uint64_t fileStart = 0;
    std::vector<uint8_t> bytes;
    for (const LogFile& f : files) {
        if (done == count) break;
        const uint64_t length = wholeRecordBytes(f.size, recordSize);
        const uint64_t from = offset + done;
        if (from < fileStart + length) {
            const uint64_t at = from - fileStart;
            const size_t want = static_cast<size_t>(std::min<uint64_t>(count - done, length - at));
            if (!readFileRange(f.path, at, want, bytes)) break;
            if (!bytes.empty()) std::memcpy(out + done, bytes.data(), bytes.size());
            done += bytes.size();
            if (bytes.size() < want) break;
        }
        fileStart += length;
    }
    return done;
}
