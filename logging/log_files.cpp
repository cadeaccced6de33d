#include "logging/log_files.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

std::vector<LogFile> scanLogFiles(const LogFolder& log) {
    const std::string folder = std::string(log.folder) + "\\";
    std::vector<LogFile> files;
    for (const FoundFile& f : findFiles(folder + log.prefix + "??_??_??_??_??_??.DAT")) {
        LogFile file{folder + f.name, f.size, f.created};
        if (fileSize(file.path) < 0) continue;  // a folder
        files.push_back(file);
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const LogFile& a, const LogFile& b) { return a.created < b.created; });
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
        path = std::string(log.folder) + "\\" + timeStampedName(log.prefix, now);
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
