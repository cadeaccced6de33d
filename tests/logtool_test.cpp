// dryer-logs: files from outside refused with one clear line, the command line, CSV and
// charts of logs written by dryer-log-day, and the chart's time axis.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "logtool/log_input.h"
#include "logtool/log_plot.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class LogToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "logtool_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    // Runs a program with arguments (quoted by the caller where needed); its exit status,
    // standard output and standard error.
    struct Run {
        int status = -1;
        std::string out, err;
    };
    Run run(const std::string& command) const {
        const std::string line =
            command + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int raw = std::system(line.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = fileText(dir / "out");
        r.err = fileText(dir / "err");
        return r;
    }
    Run logs(const std::string& arguments) const {
        return run(std::string(DRYER_LOGS) + " " + arguments);
    }
    // A stretch of drying by the simulated dryer, its long-term log copied to the stick's
    // name for a copy made at the end (2026-10-14 06:00 + hours).
    fs::path stickCopy(int hours, const std::string& stamp, int& records) const {
        const Run day =
            run(std::string(DRYER_LOG_DAY) + " '" + dir.string() + "' " + std::to_string(hours));
        EXPECT_EQ(day.status, 0) << day.err;
        records = std::stoi(day.out.substr(day.out.find("short-term samples, ") + 20));
        const fs::path copy = dir / ("LongTermDataLog" + stamp + ".DAT");
        fs::copy_file(dir / "DataLog" / "LongTermDataLog.dat", copy);
        return copy;
    }

    fs::path dir;
};

// Files from a stick or a PC are outside input: each kind of wrong file is refused with
// one line that says what is wrong, never read past its bound.
TEST_F(LogToolTest, WrongFilesAreRefusedWithTheirReason) {
    const std::string garbage(144, '\xff');
    write("harvest.dat", garbage);
    write("empty.dat", "");
    write("LongTermDataLog.dat", std::string(15, '\0') + '\x40');  // second 64
    fs::create_directory(dir / "folder.DAT");
    ASSERT_EQ(mkfifo((dir / "pipe.DAT").c_str(), 0600), 0);
    std::ofstream(dir / "huge.DAT").close();
    fs::resize_file(dir / "huge.DAT", kLogFileMaxBytes + 1);
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing.DAT", "does not exist"},
        {"folder.DAT", "is not a regular file"},
        {"pipe.DAT", "is not a regular file"},
        {"huge.DAT", "is too large"},
        {"harvest.dat",
         "is not a data log of the display (names begin LongTermDataLog, GRAPH_DATA_LOG_24HR "
         "or DATA_LOG_24HR)"},
        {"empty.dat",
         "is not a data log of the display (names begin LongTermDataLog, GRAPH_DATA_LOG_24HR "
         "or DATA_LOG_24HR)"},
        {"LongTermDataLog.dat",
         "is a damaged long-term log: record 1 has no valid time (00:00:64)"},
    };
    for (const auto& c : cases) {
        LogInput input;
        const std::string path = (dir / c.name).string();
        EXPECT_FALSE(loadLogFile(path, input)) << c.name;
        EXPECT_EQ(input.error, path + " " + c.error);
    }
    // The program says it in one line and ends with status 1.
    const Run r = logs("csv '" + (dir / "harvest.dat").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

TEST_F(LogToolTest, CommandLine) {
    const fs::path file = write("LongTermDataLog.dat", "");
    const std::string f = "'" + file.string() + "'";
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"--help", 0},
        {"csv " + f + " -h", 0},
        {"", 2},
        {"csv", 2},
        {"show " + f, 2},
        {"plot " + f, 2},
        {"csv " + f + " -o", 2},
        {"csv " + f + " " + f, 2},
        {"csv " + f + " --units=c", 2},
    };
    for (const auto& c : cases) {
        const Run r = logs(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_NE((c.status == 0 ? r.out : r.err).find("usage: dryer-logs csv FILE"),
                  std::string::npos)
            << c.arguments;
    }
}

// 30 hours of simulated drying copied at the end: every record a row with its full date,
// from the day before the copy to the copy's day; a cut last record is said and left out.
TEST_F(LogToolTest, CsvOfASimulatedStretchWithFullDates) {
    int records = 0;
    const fs::path copy = stickCopy(30, "26_10_15_12_00_00", records);
    ASSERT_GT(records, 8000);
    Run r = logs("csv '" + copy.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> rows = lines(r.out);
    ASSERT_EQ(rows.size(), records + 1u);
    EXPECT_EQ(rows[0],
              "date,time,dryer_grain_temp_f,grain_temp_in_f,moisture_in_pct,grain_temp_out_f,"
              "moisture_out_pct,meter_roll_rpm,mc_printer_settings");
    EXPECT_EQ(rows[1].substr(0, 19), "2026-10-14,06:01:00");
    EXPECT_EQ(rows.back().substr(0, 19), "2026-10-15,11:59:48");

    // The same file cut short by a few bytes, written to a file by -o.
    fs::resize_file(copy, fs::file_size(copy) - 3);
    const fs::path out = dir / "out.csv";
    r = logs("csv '" + copy.string() + "' -o '" + out.string() + "'");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "dryer-logs: " + copy.string() +
                         ": the last record is cut (13 of 16 bytes) and left out\n");
    rows.pop_back();
    EXPECT_EQ(lines(fileText(out)), rows);
}

// The chart is a PNG of the chart's size.
TEST_F(LogToolTest, PlotWritesAPng) {
    int records = 0;
    const fs::path copy = stickCopy(2, "26_10_14_08_00_00", records);
    const fs::path png = dir / "chart.png";
    const Run r = logs("plot '" + copy.string() + "' -o '" + png.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = fileText(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto word = [&](size_t at) {
        return (uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
               (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]);
    };
    EXPECT_EQ(word(16), unsigned(kPlotWidth));
    EXPECT_EQ(word(20), unsigned(kPlotHeight));

    write("LongTermDataLog.dat", "");
    EXPECT_EQ(
        logs("plot '" + (dir / "LongTermDataLog.dat").string() + "' -o '" + png.string() + "'")
            .status,
        1);
}

TEST(PlotTimeAxis, TicksAtWholeStepsNoMoreThanEight) {
    const struct {
        int64_t first, last, step;
        std::vector<int64_t> at;
    } cases[] = {
        {0, 300, 60, {0, 60, 120, 180, 240, 300}},
        {90, 7000, 1800, {1800, 3600, 5400}},
        {6 * 3600 + 60,
         36 * 3600,
         6 * 3600,
         {12 * 3600, 18 * 3600, 24 * 3600, 30 * 3600, 36 * 3600}},
        {0, 30 * 86400, 7 * 86400, {0, 7 * 86400, 14 * 86400, 21 * 86400, 28 * 86400}},
    };
    for (const auto& c : cases) {
        const TimeTicks t = timeTicks(c.first, c.last);
        EXPECT_EQ(t.step, c.step) << c.first << ".." << c.last;
        EXPECT_EQ(t.at, c.at) << c.first << ".." << c.last;
    }
}

}  // namespace
