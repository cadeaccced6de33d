// The file an export puts on the stick.

#include "warnings/store_reads.h"

#include "platform/stores/files.h"

ExportResult writeExport(const char* panelPath, const std::string& text, size_t lines) {
    ExportResult result;
    if (!writeFile(panelPath, text.data(), text.size())) return result;  // writeFailed
    result.outcome = ExportOutcome::written;
    result.lines = lines;
    return result;
}
