// Log files read back as rows and CSV: which log a name is, the dates a stamp gives, cut
// and damaged records, and the CSV of files the display's own writers made.

#include "logging/log_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "logging/graph_log.h"
#include "logging/log_csv.h"
#include "logging/long_term_log.h"
#include "logging/short_term_log.h"
#include "tests/log_disk_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Only a time of day, the one part of a long-term record these tests vary.
struct Clock {
    int hour, minute, second;
};

// Builds a long-term file from records whose values are all default and whose times are given,
// appending each 16-byte encoding in order.
Bytes longTermBytes(const std::vector<Clock>& times) {
    Bytes bytes;
    for (const Clock& t : times) {
        LongTermRecord r;
        r.hour = static_cast<uint8_t>(t.hour);
        r.minute = static_cast<uint8_t>(t.minute);
        r.second = static_cast<uint8_t>(t.second);
        const auto b = encodeLongTermRecord(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

// The hour is fixed at 12, which is why the damaged-date messages below show 12:00:00.
Bytes sampleBytes(const std::vector<std::pair<int, int>>& monthDays) {
    Bytes bytes;
    for (const auto& [month, day] : monthDays) {
        GraphSample s;
        s.hour = 12;
        s.month = static_cast<uint8_t>(month);
        s.day = static_cast<uint8_t>(day);
        const auto b = encodeGraphSample(s);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

// Rows without a year print as 0000-MM-DD.
std::vector<std::string> dates(const LogTable& table) {
    std::vector<std::string> out;
    for (const LogRow& r : table.rows) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", r.year, r.month, r.day);
        out.push_back(text);
    }
    return out;
}

// Matching ignores letter case, and a name without a stamp is still known. The stamp's two-digit
// year gives 2026 for 26 and 2007 for 07. The longer GRAPH_DATA_LOG_24HR prefix means graph, while
// DATA_LOG_24HR alone means short-term.
TEST(LogFileName, TellsTheLogAndItsStamp) {
    const struct {
        const char* name;
        bool known;
        LogKind kind;
        bool stamped;
        LocalTime stamp;
    } cases[] = {
        {"LongTermDataLog26_10_15_12_00_00.DAT",
         true,
         LogKind::longTerm,
         true,
         {2026, 10, 15, 12, 0, 0}},
        {"longtermdatalog26_10_15_12_00_00.dat",
         true,
         LogKind::longTerm,
         true,
         {2026, 10, 15, 12, 0, 0}},
        {"LongTermDataLog.dat", true, LogKind::longTerm, false, {}},
        {"GRAPH_DATA_LOG_24HR07_03_05_14_22_09.DAT",
         true,
         LogKind::graph,
         true,
         {2007, 3, 5, 14, 22, 9}},
        {"DATA_LOG_24HR26_12_31_23_59_59.DAT",
         true,
         LogKind::shortTerm,
         true,
         {2026, 12, 31, 23, 59, 59}},
        // A stamp that is no real date and time, or not in the display's form, is none.
        {"LongTermDataLog26_02_30_12_00_00.DAT", true, LogKind::longTerm, false, {}},
        {"LongTermDataLog26_10_15_24_00_00.DAT", true, LogKind::longTerm, false, {}},
        {"LongTermDataLog26-10-15-12-00-00.DAT", true, LogKind::longTerm, false, {}},
        {"LongTermDataLog26_10_1", true, LogKind::longTerm, false, {}},
        {"harvest.dat", false, LogKind::longTerm, false, {}},
        {"", false, LogKind::longTerm, false, {}},
    };
    for (const auto& c : cases) {
        const LogFileName n = parseLogFileName(c.name);
        EXPECT_EQ(n.known, c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(n.kind, c.kind) << c.name;
        }
        // The kind is checked only for known names and the stamp only where one is expected;
        // stamps are compared as epoch seconds.
        EXPECT_EQ(n.stamped, c.stamped) << c.name;
        if (c.stamped) {
            EXPECT_EQ(toEpochSeconds(n.stamp), toEpochSeconds(c.stamp)) << c.name;
        }
    }
}

// The long-term records carry no date: the last is dated on the stamp's day, or the day
// before when it is later than the stamp; every step back over midnight is a day back.
TEST(LogTableDates, LongTermRecordsAreDatedBackFromTheStamp) {
    // Trace of "two midnights": the stamp is 08:00, and the last record, 07:00, is not later, so
    // it falls on 10-15. The 01:00 record stays on 10-15. The 03:00 record is later than 01:00, so
    // it goes back over one midnight to 10-14, and the equal 03:00 stays there. The 22:00 record
    // is later than 03:00, so it goes back again to 10-13.
    const struct {
        const char* name;
        LocalTime stamp;
        std::vector<Clock> times;
        std::vector<std::string> dates;
    } cases[] = {
        {"all on the stamp's day",
         {2026, 10, 15, 12, 0, 0},
         {{6, 0, 0}, {11, 59, 48}},
         {"2026-10-15", "2026-10-15"}},
        {"last record at the stamp's time", {2026, 10, 15, 12, 0, 0}, {{12, 0, 0}}, {"2026-10-15"}},
        {"last record later than the stamp",
         {2026, 10, 15, 12, 0, 0},
         {{20, 0, 0}, {22, 0, 0}},
         {"2026-10-14", "2026-10-14"}},
        {"one midnight",
         {2026, 10, 15, 12, 0, 0},
         {{23, 59, 48}, {0, 0, 0}, {0, 0, 12}},
         {"2026-10-14", "2026-10-15", "2026-10-15"}},
        {"two midnights and equal times",
         {2026, 10, 15, 8, 0, 0},
         {{22, 0, 0}, {3, 0, 0}, {3, 0, 0}, {1, 0, 0}, {7, 0, 0}},
         {"2026-10-13", "2026-10-14", "2026-10-14", "2026-10-15", "2026-10-15"}},
        {"back over the end of a month and a leap day",
         {2028, 3, 1, 0, 30, 0},
         {{23, 0, 0}, {23, 0, 0}, {1, 0, 0}},
         {"2028-02-28", "2028-02-28", "2028-02-29"}},
        {"back over new year",
         {2027, 1, 1, 6, 0, 0},
         {{23, 0, 0}, {5, 0, 0}},
         {"2026-12-31", "2027-01-01"}},
    };
    for (const auto& c : cases) {
        LogTable table;
        std::string problem;
        ASSERT_TRUE(
            readLogTable(LogKind::longTerm, longTermBytes(c.times), &c.stamp, table, problem))
            << c.name << ": " << problem;
        EXPECT_TRUE(table.dated) << c.name;
        // In the leap-day case the last record, 01:00, is later than the 00:30 stamp, so it falls
        // on the day before, 2028-02-29. The 23:00 records before it cross one more midnight to
        // 02-28.
        EXPECT_EQ(dates(table), c.dates) << c.name;
    }
}

// Graph and short-term samples keep their own month and day; the stamp (the file's start)
// gives the year, which goes on across new year.
TEST(LogTableDates, SamplesTakeTheirYearFromTheStamp) {
    // Trace of the short-term case: the stamp's year 2026 fits 12-31. Then 1-1 comes back from
    // December, so the year steps to 2027, and 1-2 keeps that year.
    const struct {
        LogKind kind;
        LocalTime stamp;
        std::vector<std::pair<int, int>> monthDays;
        std::vector<std::string> dates;
    } cases[] = {
        {LogKind::graph,
         {2026, 10, 14, 6, 1, 9},
         {{10, 14}, {10, 14}, {10, 16}},
         {"2026-10-14", "2026-10-14", "2026-10-16"}},
        {LogKind::shortTerm,
         {2026, 12, 31, 20, 0, 0},
         {{12, 31}, {1, 1}, {1, 2}},
         {"2026-12-31", "2027-01-01", "2027-01-02"}},
        // The clock set back a little before the file's start keeps the year.
        {LogKind::graph, {2027, 1, 1, 0, 0, 5}, {{12, 31}, {1, 1}}, {"2026-12-31", "2027-01-01"}},
    };
    for (const auto& c : cases) {
        LogTable table;
        std::string problem;
        ASSERT_TRUE(readLogTable(c.kind, sampleBytes(c.monthDays), &c.stamp, table, problem));
        EXPECT_EQ(dates(table), c.dates);
    }
}

TEST(LogTableDates, WithoutAStampRowsHaveNoYear) {
    LogTable table;
    std::string problem;
    // The 23:00 then 01:00 pair crosses a midnight, but with no stamp no day can be given, so the
    // rows keep year 0.
    ASSERT_TRUE(readLogTable(LogKind::longTerm, longTermBytes({{23, 0, 0}, {1, 0, 0}}), nullptr,
                             table, problem));
    EXPECT_FALSE(table.dated);
    EXPECT_EQ(table.rows[1].year, 0);
    // The long-term CSV has a time column and no date. Temperatures in and out and both moistures
    // print in tenths; the dryer grain temperature and the rpm print as whole numbers.
    EXPECT_EQ(logCsv(table),
              "time,dryer_grain_temp_f,grain_temp_in_f,moisture_in_pct,grain_temp_out_f,"
              "moisture_out_pct,meter_roll_rpm,mc_printer_settings\n"
              "23:00:00,0,0.0,0.0,0.0,0.0,0,0\n"
              "01:00:00,0,0.0,0.0,0.0,0.0,0,0\n");
    // Samples keep the month and day they carry.
    ASSERT_TRUE(readLogTable(LogKind::graph, sampleBytes({{10, 14}}), nullptr, table, problem));
    // An undated sample table has a month_day column where a dated one has a full date.
    EXPECT_EQ(logCsv(table),
              "month_day,time,dryer_grain_temp_f,grain_temp_in_f,moisture_in_pct,grain_temp_out_f,"
              "moisture_out_pct,meter_roll_speed_pct\n"
              "10-14,12:00:00,0,0.0,0.0,0.0,0.0,0\n");
}

// A cut last record is left out and counted; a record the display cannot have written makes
// the file damaged, with the record named.
TEST(LogTableRecords, CutAndDamagedRecords) {
    // Two whole 16-byte records plus 5 stray bytes: the read still succeeds, with 2 rows and 5 cut
    // bytes.
    Bytes cut = longTermBytes({{1, 0, 0}, {2, 0, 0}});
    cut.insert(cut.end(), 5, 0x11);
    LogTable table;
    std::string problem;
    ASSERT_TRUE(readLogTable(LogKind::longTerm, cut, nullptr, table, problem));
    EXPECT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.cutBytes, 5u);

    // Record numbers count from 1. Long-term records show their time, and samples show their time
    // and then month/day. 2/30 fails although 30 is a valid day number elsewhere. In the graph
    // case 10/14 passes and record 2 fails.
    const struct {
        LogKind kind;
        Bytes bytes;
        std::string problem;
    } damaged[] = {
        {LogKind::longTerm, longTermBytes({{1, 0, 0}, {25, 0, 7}}),
         "record 2 has no valid time (25:00:07)"},
        {LogKind::longTerm, longTermBytes({{1, 60, 0}}), "record 1 has no valid time (01:60:00)"},
        {LogKind::graph, sampleBytes({{10, 14}, {13, 1}}),
         "record 2 has no valid date (12:00:00 13/1)"},
        {LogKind::shortTerm, sampleBytes({{2, 30}}), "record 1 has no valid date (12:00:00 2/30)"},
        {LogKind::graph, sampleBytes({{0, 0}}), "record 1 has no valid date (12:00:00 0/0)"},
    };
    // The same table and problem are reused, so each failed read must itself write the expected
    // text into problem.
    for (const auto& c : damaged) {
        EXPECT_FALSE(readLogTable(c.kind, c.bytes, nullptr, table, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

// A file its name does not tell is taken by the layout all its records fit.
TEST(LogTableRecords, KindGuessedFromTheRecords) {
    // 9 × 16 and 8 × 18 both come to 144 bytes, so the length fits either layout and only the
    // records' contents can tell them apart.
    const Bytes nine = longTermBytes(std::vector<Clock>(9, {7, 30, 0}));  // 144 bytes = 8 samples
    const Bytes eight = sampleBytes(std::vector<std::pair<int, int>>(8, {10, 14}));
    const struct {
        const char* name;
        Bytes bytes;
        bool told;
        LogKind kind;
    } cases[] = {
        {"long-term records", nine, true, LogKind::longTerm},
        {"graph samples", eight, true, LogKind::graph},
        {"empty", {}, false, LogKind::longTerm},
        {"shorter than a record", Bytes(10, 0), false, LogKind::longTerm},
        {"no layout fits", Bytes(144, 0xff), false, LogKind::longTerm},
    };
    for (const auto& c : cases) {
        // Preset to a kind that no case expects, so a pass shows that guessLogKind wrote the
        // result; when nothing is told, the kind is not checked.
        LogKind kind = LogKind::shortTerm;
        EXPECT_EQ(guessLogKind(c.bytes, kind), c.told) << c.name;
        if (c.told) {
            EXPECT_EQ(kind, c.kind) << c.name;
        }
    }
}

// The display's own writers make the files; their CSV has a column per value, in its unit.
class LogCsvTest : public LogDiskTest {
protected:
    // The five values in CSV column order: 118, then 62.3, 21.5, 113.4 and 15.6 once divided by
    // ten.
    static ProcessValues values() { return {118, 623, 215, 1134, 156}; }
    Bytes onlyFile(const std::string& folder) const {
        // Takes the folder's first entry, so each folder must hold exactly one file.
        const auto entry = *fs::directory_iterator(disk / folder);
        std::ifstream in(entry.path(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string csvOf(const std::string& folder, LogKind kind) const {
        const auto entry = *fs::directory_iterator(disk / folder);
        const LogFileName name = parseLogFileName(entry.path().filename().string());
        LogTable table;
        std::string problem;
        // A name that gives no stamp is read without one.
        EXPECT_TRUE(readLogTable(kind, onlyFile(folder), name.stamped ? &name.stamp : nullptr,
                                 table, problem))
            << problem;
        return logCsv(table);
    }
};

TEST_F(LogCsvTest, EachLogWrittenByTheDisplayReadsBackAsCsv) {
    // Rpm 41 and printer settings 0x25, which the CSV shows as 37. The second record, at 00:00:00,
    // follows 23:59:48 across midnight.
    LongTermRecord record{values(), 41, 0x25, 23, 59, 48};
    int percent = 0;
    ASSERT_EQ(appendLongTermRecord(record, true, percent), LongTermAppend::written);
    record.hour = 0, record.minute = 0, record.second = 0;
    ASSERT_EQ(appendLongTermRecord(record, true, percent), LongTermAppend::written);
    EXPECT_EQ(csvOf("DataLog", LogKind::longTerm),
              "time,dryer_grain_temp_f,grain_temp_in_f,moisture_in_pct,grain_temp_out_f,"
              "moisture_out_pct,meter_roll_rpm,mc_printer_settings\n"
              "23:59:48,118,62.3,21.5,113.4,15.6,41,37\n"
              "00:00:00,118,62.3,21.5,113.4,15.6,41,37\n");

    // Speed 87 at 13:00:09 on month 12, day 15. The 2026 in the CSV date comes from the stamp in
    // the file's name.
    const GraphSample sample{values(), 87, 13, 0, 9, 12, 15};
    const std::string sampleCsv =
        "date,time,dryer_grain_temp_f,grain_temp_in_f,moisture_in_pct,grain_temp_out_f,"
        "moisture_out_pct,meter_roll_speed_pct\n"
        "2026-12-15,13:00:09,118,62.3,21.5,113.4,15.6,87\n";
    // Graph and short-term samples go to separate folders yet read back as the same CSV, because
    // both use the same sample layout.
    ASSERT_TRUE(appendGraphSample(sample, now));
    EXPECT_EQ(csvOf("GraphDataLog", LogKind::graph), sampleCsv);
    ASSERT_TRUE(appendShortTermSample(sample, now));
    EXPECT_EQ(csvOf("ShortTermDataLog", LogKind::shortTerm), sampleCsv);
}

}  // namespace
