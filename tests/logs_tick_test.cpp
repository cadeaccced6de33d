// The data logs on the running display: what the 1 s tick writes to each log, the near-full
// question, the status chart with its scroll hold and sample time dialog, and the data
// logger setup dialog with its copy to the USB stick.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "link/command_frame.h"
#include "logging/data_logger_dialog.h"
#include "logging/display_settings.h"
#include "logging/long_term_log.h"
#include "logging/short_term_log.h"
#include "platform/stores/display_settings_store.h"
#include "platform/system/clock.h"
#include "shell/main_window.h"
#include "shell/sample_time_dialog.h"
#include "shell/status_chart_window.h"
#include "shell/ticks.h"
#include "tests/file_size_limit.h"
#include "tests/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The clock of the display: 15 Dec 2026 13:00:00, moved on by the test.
LocalTime clockNow;
LocalTime testClock() {
    return clockNow;
}

class LogsTickTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();
        clockNow = LocalTime{2026, 12, 15, 13, 0, 0};
        setClockSource(testClock);
    }
    void TearDown() override {
        setClockSource(nullptr);
        ShellTest::TearDown();
    }

    fs::path diskPath(const std::string& folder) const { return dir / "disk" / folder; }
    fs::path logFile() const { return diskPath("DataLog") / "LongTermDataLog.dat"; }
    fs::path stick() const { return dir / "usb"; }

    // One second: the clock moves on, then the 1 s tick runs.
    void second() {
        clockNow = fromEpochSeconds(toEpochSeconds(clockNow) + 1);
        fire(timerSeconds);
    }
    void unloading(bool on, uint8_t logger = 0x01) {
        frame({{field::operationFlags2, on ? 0x01 : 0x00}, {field::dataLoggerSetting, logger}});
    }

    // The records of every file of a disk folder, in name order: bytes [at, at + size).
    static std::vector<Bytes> records(const fs::path& folder, size_t size) {
        std::vector<fs::path> files;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder))
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<Bytes> out;
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            Bytes r(size);
            while (in.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(size)))
                out.push_back(r);
        }
        return out;
    }
    // The tick seconds (of this test's clock, counted from 13:00:00) the records were taken.
    static std::vector<int> recordSeconds(const std::vector<Bytes>& rs, size_t hourAt) {
        std::vector<int> out;
        for (const Bytes& r : rs)
            out.push_back((r[hourAt] - 13) * 3600 + r[hourAt + 1] * 60 + r[hourAt + 2]);
        return out;
    }

    void makeLog(uintmax_t size) {
        fs::create_directories(logFile().parent_path());
        std::ofstream(logFile(), std::ios::app).close();
        fs::resize_file(logFile(), size);
    }
    // A long-term log of `count` records, each different.
    Bytes writeLog(int count) {
        Bytes bytes;
        for (int n = 0; n < count; ++n) {
            LongTermRecord r;
            r.values.dryerGrainTemp = static_cast<uint16_t>(100 + n);
            r.values.moistureIn = static_cast<uint16_t>(200 + 7 * n);
            r.meterRollRpm = static_cast<uint16_t>(0x1200 + n);
            r.hour = static_cast<uint8_t>(n % 24);
            const auto e = encodeLongTermRecord(r);
            bytes.insert(bytes.end(), e.begin(), e.end());
        }
        fs::create_directories(logFile().parent_path());
        std::ofstream(logFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    static Bytes fileBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const ShownMessageBox& b : shownMessageBoxes())
            out.push_back(b.caption + ": " + b.text);
        return out;
    }
};

// --- The 1 s tick ----------------------------------------------------------------------------

// A minute and ten seconds with logging on, in which the dryer unloads except in seconds
// 31-40; the short-term log samples every minute. The long-term log takes the first
// second and every twelfth, but only when the dryer unloaded at the tick before; the graph
// log samples after 10 unloading seconds and then every 10th; the short-term log at once
// and after 60 unloading seconds. Stopped seconds do not count.
TEST_F(LogsTickTest, CountdownsOfTheTickOverASimulatedUnloadingMinute) {
    displaySettings.sampleMinutes = 1;
    for (int s = 1; s <= 71; ++s) {
        if (s == 1 || s == 31 || s == 41) unloading(s != 31);
        second();
    }
    EXPECT_EQ(recordSeconds(records(diskPath("DataLog"), kLongTermRecordBytes), 13),
              (std::vector<int>{13, 25, 49, 61}));
    EXPECT_EQ(recordSeconds(records(diskPath("GraphDataLog"), kGraphSampleBytes), 13),
              (std::vector<int>{11, 21, 41, 51, 61, 71}));
    EXPECT_EQ(recordSeconds(records(diskPath("ShortTermDataLog"), kGraphSampleBytes), 13),
              (std::vector<int>{1, 71}));
}

// A grain temperature selector that names no sensor repeats each log's previous value.
TEST_F(LogsTickTest, RecordsRepeatTheGrainTemperatureWhileNoSensorIsSelected) {
    frame({{field::operationFlags2, 0x01},
           {field::dataLoggerSetting, 0x01},
           {field::grainTempSelect, 0},
           {field::dryerGrainTemp[2], 105}});
    for (int s = 1; s <= 12; ++s)
        second();
    frame({{field::grainTempSelect, 7},
           {field::dryerGrainTemp[2], 120},
           {field::dryerGrainTemp[1], 121},
           {field::dryerGrainTemp[0], 122}});
    for (int s = 13; s <= 25; ++s)
        second();
    const auto grainTemps = [](const std::vector<Bytes>& rs) {
        std::vector<int> out;
        for (const Bytes& r : rs)
            out.push_back(r[0] << 8 | r[1]);
        return out;
    };
    EXPECT_EQ(grainTemps(records(diskPath("DataLog"), kLongTermRecordBytes)),
              (std::vector<int>{105, 105}));  // seconds 13 and 25
    EXPECT_EQ(grainTemps(records(diskPath("GraphDataLog"), kGraphSampleBytes)),
              (std::vector<int>{105, 105}));  // seconds 11 and 21
}

TEST_F(LogsTickTest, LoggingOffWritesNothingButRefreshesTheFillLevel) {
    makeLog(2621440);  // 50 %
    unloading(true, 0x00);
    for (int s = 0; s < 13; ++s)
        second();
    EXPECT_EQ(fs::file_size(logFile()), 2621440u);
    EXPECT_EQ(logUsedPercent, 50);
    fs::remove(logFile());
    for (int s = 0; s < 12; ++s)
        second();
    EXPECT_EQ(logUsedPercent, 0);
    EXPECT_TRUE(fs::exists(logFile()));  // opened again, empty
}

// --- The near-full question ------------------------------------------------------------------

TEST_F(LogsTickTest, NearFullQuestionOnlyAboveSeventyPercentWithLoggingOn) {
    const struct {
        uintmax_t size;
        uint8_t logger;
        size_t asked;
    } cases[] = {
        {3722444, 0x01, 0},  // 70 %
        {3722445, 0x00, 0},  // 71 %, logging off
        {3722445, 0x01, 1},
    };
    for (const auto& c : cases) {
        ticks = TickState{};
        shownMessageBoxes().clear();
        makeLog(c.size);
        unloading(false, c.logger);
        scriptMessageBoxAnswers({MbResult::no});
        second();
        EXPECT_EQ(shownMessageBoxes().size(), c.asked) << c.size << " " << int(c.logger);
        scriptMessageBoxAnswers({});
    }
    const ShownMessageBox& box = shownMessageBoxes().at(0);
    EXPECT_EQ(box.text,
              "Data Logger close to full.  Do you wish to open Data Logger \n Setup Window?");
    EXPECT_EQ(box.caption, "DATA LOG FILE SIZE WARNING");
    EXPECT_EQ(box.buttons, MbButtons::yesNo);
    EXPECT_EQ(box.icon, MbIcon::exclamation);
    EXPECT_EQ(findDialog(kDataLoggerDialogId), nullptr);  // No opens nothing
}

// Asked once per run whatever the answer; Yes opens the setup dialog over the setup screen.
TEST_F(LogsTickTest, NearFullQuestionIsAskedOncePerRun) {
    makeLog(4000000);
    unloading(true);
    for (MbResult answer : {MbResult::no, MbResult::yes}) {
        ticks = TickState{};  // a new run
        shownMessageBoxes().clear();
        scriptMessageBoxAnswers({answer});
        for (int s = 0; s < 40; ++s)
            second();
        EXPECT_EQ(shownMessageBoxes().size(), 1u);
        scriptMessageBoxAnswers({});
    }
    const Window dialog = findDialog(kDataLoggerDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowParent(dialog), screenWindow(Screen::setupSelection));
    EXPECT_EQ(controlText(dialog, kDataLoggerPercentId), "76 %");
}

// The question waits for the operator while the display's own timers run on Qt's clock:
// the tick that asked goes on every second (the link-lost countdown and the graph log's
// countdown run down) while the question is still open.
struct SeenAtTheEnd {
    bool questionOpen = false;
    int linkAliveSeconds = 0;
    int graphLogDelay = 0;
};
SeenAtTheEnd seenAtTheEnd;

TEST_F(LogsTickTest, AnUnansweredNearFullQuestionStopsNoTick) {
    makeLog(3932160);  // 75 %
    unloading(true);
    theDryer().linkAliveSeconds = 20;
    setManualTimers(false);
    setTimer(mainWindow(), timerFast, 175);
    setTimer(mainWindow(), timerSeconds, 1000);
    setTimer(mainWindow(), timerTenths, 100);
    // Looks every 100 ms; ends once two more seconds have ticked, or after 15 s.
    static int checks = 0;
    checks = 0;
    startTimer(
        100,
        [](void*) {
            seenAtTheEnd = {messageBoxOpen(), static_cast<int>(theDryer().linkAliveSeconds),
                            ticks.graphLogDelay};
            if ((seenAtTheEnd.linkAliveSeconds <= 17 && seenAtTheEnd.graphLogDelay <= 8) ||
                ++checks > 150)
                postQuit(0);
        },
        nullptr);
    EXPECT_EQ(runMessageLoop(), 0);
    setManualTimers(true);

    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "DATA LOG FILE SIZE WARNING");
    EXPECT_TRUE(seenAtTheEnd.questionOpen);
    // Asked at the first second; the ticks of seconds 2 and 3 ran while it was open.
    EXPECT_LE(seenAtTheEnd.linkAliveSeconds, 17);
    EXPECT_LE(seenAtTheEnd.graphLogDelay, 8);
}

// --- The status chart ------------------------------------------------------------------------

class StatusChartTest : public LogsTickTest {
protected:
    Window chart() { return screenWindow(Screen::averageValues); }
    // Short-term samples first..first+count-1, a minute apart from 00:07 on 3 March.
    void writeSamples(int count, int first = 0) {
        for (int n = first; n < first + count; ++n) {
            GraphSample g;
            g.values.dryerGrainTemp = static_cast<uint16_t>(100 + n);
            g.values.moistureIn = static_cast<uint16_t>(250 + n);
            g.values.moistureOut = 155;
            g.values.grainTempOut = 905;
            g.speed = 42;
            g.hour = 0, g.minute = static_cast<uint8_t>(7 + n), g.month = 3, g.day = 3;
            ASSERT_TRUE(appendShortTermSample(g, clockNow));
        }
    }
    // The grain temperature column of the painted rows: which samples are shown.
    std::vector<std::string> shownTemps() {
        invalidate(chart());
        processPending();
        std::vector<std::string> out;
        for (const DrawOp& op : lastPaint(chart()))
            if (op.kind == DrawOp::Kind::text && op.rect.left == 100 && op.rect.top >= 40)
                out.push_back(op.text.substr(0, 3));
        return out;
    }
    static std::vector<std::string> temps(int first, int last) {
        std::vector<std::string> out;
        for (int n = first; n <= last; ++n)
            out.push_back(std::to_string(100 + n));
        return out;
    }
    void scroll(ScrollCode code, int pos = 0) {
        MsgArg arg;
        arg.id = kChartScrollBarId;
        arg.code = static_cast<int>(code);
        arg.pos = pos;
        sendMessage(chart(), Msg::vScroll, arg);
        processPending();
    }
};

TEST_F(StatusChartTest, RowsAndScrollBarFollowTheSamples) {
    writeSamples(5);
    EXPECT_EQ(shownTemps(), temps(0, 4));
    EXPECT_FALSE(isControlVisible(chart(), kChartScrollBarId));
    const std::vector<std::string> texts = paintedTexts(chart());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "12:07AM 3/3"), texts.end());

    writeSamples(15, 5);  // 20 in all: the newest 8 shown, the bar at its end
    EXPECT_EQ(shownTemps(), temps(12, 19));
    EXPECT_TRUE(isControlVisible(chart(), kChartScrollBarId));
    const ScrollInfo bar = scrollInfo(chart(), kChartScrollBarId);
    EXPECT_EQ(bar.max, 20);
    EXPECT_EQ(bar.page, 8);
    EXPECT_EQ(bar.pos, 13);
}

TEST_F(StatusChartTest, AScrolledChartHoldsItsRowsForFifteenSeconds) {
    writeSamples(20);
    EXPECT_EQ(shownTemps(), temps(12, 19));
    scroll(ScrollCode::pageUp);  // 13 - 8
    EXPECT_EQ(shownTemps(), temps(4, 11));
    for (int s = 0; s < 14; ++s)
        second();
    EXPECT_EQ(shownTemps(), temps(4, 11));
    second();
    EXPECT_EQ(shownTemps(), temps(12, 19));

    // Scrolling back to the newest rows ends the hold at once: a new sample moves them on.
    scroll(ScrollCode::thumbPosition, 2);
    scroll(ScrollCode::pageDown);
    scroll(ScrollCode::pageDown);  // past the end: kept at the newest rows
    writeSamples(1, 20);
    EXPECT_EQ(shownTemps(), temps(13, 20));
    // Past the start: the oldest position, whose window ends 7 samples in.
    scroll(ScrollCode::pageUp);
    scroll(ScrollCode::pageUp);
    scroll(ScrollCode::lineUp);
    EXPECT_EQ(scrollInfo(chart(), kChartScrollBarId).pos, 0);
    EXPECT_EQ(shownTemps(), temps(0, 6));
}

// The 1 s tick repaints the chart only when what it shows has changed: a quiet second costs
// no folder scan and no paint, and the end of a hold brings the newest rows back by itself.
TEST_F(StatusChartTest, TheSecondTickRepaintsTheChartOnlyForAChange) {
    writeSamples(20);
    second();
    processPending();
    const int settled = paintCount(chart());
    second();
    processPending();
    EXPECT_EQ(paintCount(chart()), settled);

    scroll(ScrollCode::pageUp);
    for (int s = 0; s < 15; ++s) {
        second();
        processPending();
    }
    std::vector<std::string> shown;
    for (const DrawOp& op : lastPaint(chart()))
        if (op.kind == DrawOp::Kind::text && op.rect.left == 100 && op.rect.top >= 40)
            shown.push_back(op.text.substr(0, 3));
    EXPECT_EQ(shown, temps(12, 19));

    unloading(true);
    second();
    processPending();
    EXPECT_GT(paintCount(chart()), settled);
}

// Right of the headings: whether the dryer unloads, and then how full the long-term log is.
TEST_F(StatusChartTest, LogStateColumnShowsTheLongTermLog) {
    const auto logState = [this] {
        std::vector<std::string> out;
        for (const DrawOp& op : lastPaint(chart()))
            if (op.kind == DrawOp::Kind::text && op.rect.left == 363) out.push_back(op.text);
        return out;
    };
    unloading(false);
    second();
    EXPECT_EQ(logState(), std::vector<std::string>{"OFF"});
    makeLog(kLongTermLogLimit);
    unloading(true);
    scriptMessageBoxAnswers({MbResult::no});  // the near-full question
    for (int s = 0; s < 12; ++s)
        second();
    EXPECT_EQ(logState(), (std::vector<std::string>{"ON", "FULL"}));
    makeLog(kLongTermLogLimit - 16);
    for (int s = 0; s < 12; ++s)
        second();
    EXPECT_EQ(logState(), (std::vector<std::string>{"ON", "99%"}));
}

// --- The sample time dialog --------------------------------------------------------------------

TEST_F(StatusChartTest, AcceptedSampleTimeIsSavedAndSamplesAtOnce) {
    unloading(true);
    second();  // the first sample; the next is due in ten minutes
    press(chart(), kChartSampleTimeId);
    const Window dialog = findDialog(kSampleTimeDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(isChecked(dialog, 1226));
    press(dialog, 1225);  // 5 MINUTE
    for (const SampleTimeChoice& c : kSampleTimeChoices)
        EXPECT_EQ(isChecked(dialog, c.indicatorId), c.minutes == 5) << c.text;
    press(dialog, kSampleTimeAcceptId);
    EXPECT_EQ(findDialog(kSampleTimeDialogId), nullptr);
    EXPECT_EQ(controlText(chart(), kChartSampleTimeId), "SAMPLE TIME 5 Min");
    uint8_t stored = 0;
    EXPECT_TRUE(readSettingByte(kSampleTimeSetting, stored));
    EXPECT_EQ(stored, 5);

    for (int s = 0; s < 301; ++s)
        second();
    EXPECT_EQ(recordSeconds(records(diskPath("ShortTermDataLog"), kGraphSampleBytes), 13),
              (std::vector<int>{1, 2, 302}));
}

TEST_F(StatusChartTest, ClearTableAsksAndClosesEitherWay) {
    for (MbResult answer : {MbResult::no, MbResult::yes}) {
        writeSamples(3);
        const size_t before = shownTemps().size();
        press(chart(), kChartSampleTimeId);
        scriptMessageBoxAnswers({answer});
        press(findDialog(kSampleTimeDialogId), kSampleTimeClearId);
        EXPECT_EQ(findDialog(kSampleTimeDialogId), nullptr);
        EXPECT_EQ(shownTemps().size(), answer == MbResult::yes ? 0u : before);
    }
    EXPECT_EQ(boxTexts().back(),
              "DELETE SHORT TERM DATA-LOG FILES!: Are you sure you want to clear table?");
    EXPECT_TRUE(records(diskPath("ShortTermDataLog"), kGraphSampleBytes).empty());
}

// --- The data logger setup dialog ------------------------------------------------------------

class DataLoggerTest : public LogsTickTest {
protected:
    Window open() {
        screenOpeners.dataLoggerDialog(screenWindow(Screen::extendedSetup));
        processPending();
        return findDialog(kDataLoggerDialogId);
    }
    static Bytes nextItems() {
        CommandBuffer buf;
        if (!buildCommandFrame(theDryer(), buf)) return {};
        return Bytes(buf.bytes + 2, buf.bytes + buf.bytes[0] - 2);
    }
    std::vector<std::string> stickFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(stick()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// ON and OFF change bit 0 of the dryer's setting and keep its other bits; the indicators
// follow the dryer.
TEST_F(DataLoggerTest, OnAndOffSendOnlyTheLoggingBit) {
    const struct {
        uint8_t status;
        int button;
        uint8_t sent;
    } cases[] = {
        {0x06, kDataLoggerOnId, 0x07},
        {0x07, kDataLoggerOffId, 0x06},
        {0x00, kDataLoggerOnId, 0x01},
    };
    for (const auto& c : cases) {
        frame({{field::dataLoggerSetting, c.status}});
        const Window dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(isChecked(dialog, kDataLoggerOnIndicatorId), (c.status & 1) != 0);
        EXPECT_EQ(isChecked(dialog, kDataLoggerOffIndicatorId), (c.status & 1) == 0);
        press(dialog, c.button);
        EXPECT_EQ(nextItems(), (Bytes{1, 33, 1, c.sent})) << int(c.status);
        frame({{field::dataLoggerSetting, c.sent}});  // the dryer's echo
        EXPECT_EQ(nextItems(), Bytes{});
        EXPECT_EQ(isChecked(dialog, kDataLoggerOnIndicatorId), (c.sent & 1) != 0);
        press(dialog, kDataLoggerExitId);
        EXPECT_EQ(findDialog(kDataLoggerDialogId), nullptr);
    }
}

// The copy on the stick holds the log record for record under the time-stamped name, with
// the same records as CSV beside it; a second copy in the same second fails and leaves the
// first alone.
TEST_F(DataLoggerTest, CopyToTheStickReadsBackRecordForRecord) {
    const Bytes log = writeLog(300);
    fs::create_directories(stick());
    const Window dialog = open();
    scriptMessageBoxAnswers({MbResult::yes, MbResult::ok, MbResult::no});
    press(dialog, kDataLoggerCopyId);
    const std::string name = "LongTermDataLog26_12_15_13_00_00.DAT";
    const std::string csvName = "LongTermDataLog26_12_15_13_00_00.csv";
    EXPECT_EQ(stickFiles(), (std::vector<std::string>{name, csvName}));
    // The records' hours run 0..23 over and over; the last, at 11:00, is on the copy's day.
    std::ifstream csv(stick() / csvName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 301u);
    EXPECT_EQ(lines[0],
              "date,time,dryer_grain_temp_f,grain_temp_in_f,moisture_in_pct,grain_temp_out_f,"
              "moisture_out_pct,meter_roll_rpm,mc_printer_settings");
    EXPECT_EQ(lines[1], "2026-12-03,00:00:00,100,0.0,20.0,0.0,0.0,4608,0");
    EXPECT_EQ(lines[300], "2026-12-15,11:00:00,399,0.0,229.3,0.0,0.0,4907,0");
    const Bytes copy = fileBytes(stick() / name);
    ASSERT_EQ(copy.size(), 300 * kLongTermRecordBytes);
    for (size_t at = 0; at < copy.size(); at += kLongTermRecordBytes)
        ASSERT_EQ(decodeLongTermRecord(copy.data() + at), decodeLongTermRecord(log.data() + at))
            << at / kLongTermRecordBytes;
    EXPECT_EQ(fileBytes(logFile()), log);  // No: the log is kept

    scriptMessageBoxAnswers({MbResult::yes, MbResult::ok});
    press(dialog, kDataLoggerCopyId);
    EXPECT_EQ(fileBytes(stick() / name), log);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "DATA LOG FILE TO USB FLASH CARD: Copy dryer data log file to usb "
                              "flash drive as DryerDataLog.dat.",
                              "Successfully copied following file to USB Flash Drive.: " + name,
                              "DELETE?: Copy successful.  Delete old data log file?",
                              "DATA LOG FILE TO USB FLASH CARD: Copy dryer data log file to usb "
                              "flash drive as DryerDataLog.dat.",
                              "FAILED TO COPY: Could not copy file to flashdrive.",
                          }));
}

// A CSV file that cannot be written is a failed copy: no success, no offer to delete the log.
TEST_F(DataLoggerTest, CsvThatCannotBeWrittenIsAFailedCopy) {
    const Bytes log = writeLog(10);
    fs::create_directories(stick() / "LongTermDataLog26_12_15_13_00_00.csv");  // a folder
    const Window dialog = open();
    scriptMessageBoxAnswers({MbResult::yes, MbResult::ok, MbResult::yes});
    press(dialog, kDataLoggerCopyId);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{
                  "DATA LOG FILE TO USB FLASH CARD: Copy dryer data log file to usb flash drive "
                  "as DryerDataLog.dat.",
                  "FAILED TO COPY: Could not write LongTermDataLog26_12_15_13_00_00.csv to "
                  "flashdrive.",
              }));
    EXPECT_EQ(shownMessageBoxes().back().icon, MbIcon::stop);
    EXPECT_EQ(fileBytes(logFile()), log);
}

// Copy, then Yes to the delete question: the log is gone and the dialog shows 0 %.
TEST_F(DataLoggerTest, DeleteAfterCopyAndDeleteButton) {
    for (const int button : {kDataLoggerCopyId, kDataLoggerDeleteId}) {
        writeLog(200000);  // 61 %
        fs::create_directories(stick());
        ticks = TickState{};
        unloading(false);
        second();
        const Window dialog = open();
        EXPECT_EQ(controlText(dialog, kDataLoggerPercentId), "61 %");
        EXPECT_EQ(progressPos(dialog, kDataLoggerProgressId), 61);
        if (button == kDataLoggerCopyId)
            scriptMessageBoxAnswers({MbResult::yes, MbResult::ok, MbResult::yes});
        else
            scriptMessageBoxAnswers({MbResult::yes});
        press(dialog, button);
        processPending();
        EXPECT_FALSE(fs::exists(logFile()));
        EXPECT_EQ(controlText(dialog, kDataLoggerPercentId), "0 %");
        EXPECT_EQ(progressPos(dialog, kDataLoggerProgressId), 0);
        press(dialog, kDataLoggerExitId);
        fs::remove_all(stick());
    }
    EXPECT_EQ(boxTexts().back(), "DELETE?: Delete data log file?");
}

TEST_F(DataLoggerTest, WithoutAStickRetryAsksAgainAndCancelGivesUp) {
    writeLog(10);
    const Window dialog = open();
    scriptMessageBoxAnswers({MbResult::retry, MbResult::cancel});
    press(dialog, kDataLoggerCopyId);
    EXPECT_EQ(boxTexts(), std::vector<std::string>(2,
                                                   "USB FLASH CARD NOT PRESENT: Please instert "
                                                   "flash card into USB port."));
    EXPECT_EQ(shownMessageBoxes()[0].buttons, MbButtons::retryCancel);
    EXPECT_EQ(shownMessageBoxes()[0].icon, MbIcon::stop);
    EXPECT_FALSE(fs::exists(stick()));
}

// The stick goes away while the copy is under way: after the question, or in the middle
// of writing. The copy fails, nothing half-written stays on the stick under any name, and
// the log is kept.
TEST_F(DataLoggerTest, AStickPulledMidCopyLeavesNoHalfFile) {
    const Bytes log = writeLog(20000);  // 320000 bytes
    fs::create_directories(stick());
    const Window dialog = open();
    {
        const FileSizeLimit pulled(100000);
        scriptMessageBoxAnswers({MbResult::yes, MbResult::ok});
        press(dialog, kDataLoggerCopyId);
    }
    EXPECT_EQ(boxTexts().back(), "FAILED TO COPY: Could not copy file to flashdrive.");
    EXPECT_EQ(stickFiles(), std::vector<std::string>{});
    EXPECT_EQ(fileBytes(logFile()), log);

    // The folder vanishes while the question is open: the question is answered by posted
    // work, which also pulls the stick.
    static fs::path pulledStick;
    pulledStick = stick();
    shownMessageBoxes().clear();
    postToUiThread([] {
        fs::remove_all(pulledStick);
        answerMessageBox(MbResult::yes);
    });
    press(dialog, kDataLoggerCopyId);
    EXPECT_EQ(boxTexts().back(), "FAILED TO COPY: Could not copy file to flashdrive.");
    EXPECT_FALSE(fs::exists(stick()));
    EXPECT_EQ(fileBytes(logFile()), log);
}

}  // namespace
