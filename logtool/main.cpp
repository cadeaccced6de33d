// dryer-logs: the display's data logs as CSV and charts on any PC (see usage()).

#include <cstdio>
#include <cstring>
#include <string>

#include "logging/log_csv.h"
#include "logtool/log_input.h"
#include "logtool/log_plot.h"
#include "platform/panel/panel_access.h"
#include "platform/stores/files.h"

namespace {

// Printed in full both for --help (to standard output, status 0) and for any malformed command
// line (to standard error, status 2).
constexpr char kUsage[] =
    "usage: dryer-logs csv FILE [-o OUT.csv]\n"
    "       dryer-logs plot FILE -o OUT.png\n"
    "\n"
    "Reads a data log of the dryer display: the long-term log (LongTermDataLog.dat, or its\n"
    "copy on the USB stick LongTermDataLogyy_MM_dd_HH_mm_ss.DAT), a graph log file\n"
    "(GRAPH_DATA_LOG_24HR...) or a short-term log file (DATA_LOG_24HR...). A file under\n"
    "another name is told by its records.\n"
    "\n"
    "  csv   writes CSV to standard output, or to OUT.csv: a header line naming each column\n"
    "        with its unit (moisture_out_pct, grain_temp_in_f, ...), then one row per record.\n"
    "        A name with a time stamp gives the rows full dates: the stick copy's stamp is the\n"
    "        time of the copy, and the long-term records, which carry no date, are dated back\n"
    "        from it; without a stamp long-term rows have the time of day only.\n"
    "  plot  draws moisture in and out and the grain temperatures over the file's span as a\n"
    "        PNG picture.\n"
    "\n"
    "A cut last record is said on standard error and left out. A file that is no log, or a\n"
    "damaged one, is said on standard error with exit status 1; a wrong command line gives 2.\n";

// Returns `status` so that main can print the usage and exit in a single return.
int usage(FILE* to, int status) {
    std::fputs(kUsage, to);
    return status;
}

// Needs at least one row, since front() and back() are read; writePlot checks this first. The
// dated span is at most 38 characters for four-digit years, which fits in the 64-byte buffer, and
// snprintf cuts anything longer.
std::string title(const LogInput& input) {
    const LogTable& t = input.table;
    std::string text = input.fileName + ": " + logKindName(t.kind) + ", " +
                       std::to_string(t.rows.size()) + " records";
    char span[64];
    const LogRow &a = t.rows.front(), &b = t.rows.back();
    if (t.dated)
        std::snprintf(span, sizeof span, ", %04d-%02d-%02d %02d:%02d to %04d-%02d-%02d %02d:%02d",
                      a.year, a.month, a.day, a.hour, a.minute, b.year, b.month, b.day, b.hour,
                      b.minute);
    else
        std::snprintf(span, sizeof span, ", %02d:%02d to %02d:%02d", a.hour, a.minute, b.hour,
                      b.minute);
    return text + span;
}

// With -o, replaceHostFile returns null on success or the reason for failure, which is printed
// after the path. Without -o, the CSV goes to standard output, and the fflush result is checked
// too, because a write error can appear only when the buffer is flushed.
int writeCsv(const LogInput& input, const char* out) {
    const std::string csv = logCsv(input.table);
    if (out) {
        if (const char* why = replaceHostFile(out, csv.data(), csv.size())) {
            std::fprintf(stderr, "dryer-logs: %s %s\n", out, why);
            return 1;
        }
        return 0;
    }
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "dryer-logs: cannot write standard output\n");
        return 1;
    }
    return 0;
}

// An empty table is refused here, because both title() and plotLog need a row.
// startOffscreenDrawing must succeed before plotLog; if it fails, the status is 1 with no line
// printed here.
int writePlot(const LogInput& input, const char* out) {
    if (input.table.rows.empty()) {
        std::fprintf(stderr, "dryer-logs: %s holds no records to plot\n", input.fileName.c_str());
        return 1;
    }
    if (!startOffscreenDrawing("dryer-logs")) return 1;
    std::string error;
    if (!plotLog(input.table, title(input), out, error)) {
        std::fprintf(stderr, "dryer-logs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// --help or -h anywhere on the line wins, even after other arguments. The command must be argv[1],
// so parsing of the rest starts at 2. Only one -o (with a following value) and one file are
// allowed; a second of either, a trailing -o or any other dash argument gives status 2.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return usage(stdout, 0);
    const char* command = argc > 1 ? argv[1] : "";
    const bool csv = !std::strcmp(command, "csv"), plot = !std::strcmp(command, "plot");
    const char* file = nullptr;
    const char* out = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-o") && i + 1 < argc && !out)
            out = argv[++i];
        else if (argv[i][0] != '-' && !file)
            file = argv[i];
        else
            return usage(stderr, 2);
    }
    // -o is optional for csv but required for plot.
    if ((!csv && !plot) || !file || (plot && !out)) return usage(stderr, 2);

    LogInput input;
    const bool loaded = loadLogFile(file, input);
    // The warning (such as a cut last record) is printed whether or not loading succeeded.
    if (!input.warning.empty()) std::fprintf(stderr, "dryer-logs: %s\n", input.warning.c_str());
    if (!loaded) {
        std::fprintf(stderr, "dryer-logs: %s\n", input.error.c_str());
        return 1;
    }
    return csv ? writeCsv(input, out) : writePlot(input, out);
}
