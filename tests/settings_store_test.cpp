#include <gtest/gtest.h>
#include <stdlib.h>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display_settings_store.h"

namespace {

namespace fs = std::filesystem;

// A private folder for the run, removed at exit; the user's own configuration folder is
// pointed there before anything reads it, so the native store under test is not the real one.
struct TestFolder {
    TestFolder() {
        std::string pattern = (fs::temp_directory_path() / "settings_test.XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
        setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    }
    ~TestFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};
const TestFolder testFolderHolder;
const fs::path& testFolder = testFolderHolder.path;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(testFolder); }
    void TearDown() override {
        setSettingsFile("");
        fs::remove_all(testFolder);
    }
};

TEST_F(SettingsStoreTest, OnlyOneByteBinaryValuesAreRead) {
    const std::string ini = (testFolder / "display.ini").string();
    {
        QSettings raw(QString::fromStdString(ini), QSettings::IniFormat);
        raw.setValue("ONE", QByteArray(1, '\x07'));
        raw.setValue("TWO", QByteArray("\x01\x02", 2));
        raw.setValue("EMPTY", QByteArray());
        raw.setValue("TEXT", QString("5"));
        raw.setValue("NUMBER", 5);
    }
    setSettingsFile(ini);
    // A value that is not read leaves the caller's byte as it was.
    const struct {
        const char* name;
        bool found;
        uint8_t value;
    } cases[] = {
        {"ONE", true, 7},      {"TWO", false, 0xAA},    {"EMPTY", false, 0xAA},
        {"TEXT", false, 0xAA}, {"NUMBER", false, 0xAA}, {"MISSING", false, 0xAA},
    };
    for (const auto& c : cases) {
        uint8_t value = 0xAA;
        EXPECT_EQ(readSettingByte(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST_F(SettingsStoreTest, WrittenBytesReadBackFromAFileOrTheNativeStore) {
    const std::string ini = (testFolder / "sub" / "display.ini").string();
    for (const std::string& file : {ini, std::string()}) {
        SCOPED_TRACE(file.empty() ? "native store" : file);
        setSettingsFile(file);
        for (uint8_t v : {uint8_t{0}, uint8_t{3}, uint8_t{0x80}, uint8_t{0xFF}}) {
            ASSERT_TRUE(writeSettingByte("GRAPH_TRACES_ON_OFF", v));
            uint8_t back = 0x55;
            ASSERT_TRUE(readSettingByte("GRAPH_TRACES_ON_OFF", back));
            EXPECT_EQ(back, v);
        }
    }
    // Each store holds its values at the top level of its own file.
    const fs::path native = testFolder / "config" / "Arvell" / "Silodyne.conf";
    for (const fs::path& file : {fs::path(ini), native}) {
        QSettings raw(QString::fromStdString(file.string()), QSettings::IniFormat);
        EXPECT_EQ(raw.value("GRAPH_TRACES_ON_OFF").toByteArray(), QByteArray(1, '\xFF')) << file;
    }
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenReportsIt) {
    // A regular file where the folder should be: no one, not even root, can create the file.
    std::ofstream(testFolder / "not-a-folder") << "x";
    setSettingsFile((testFolder / "not-a-folder" / "display.ini").string());
    EXPECT_FALSE(writeSettingByte("SCREEN_VIEW_SELECTION", 1));
    uint8_t value = 0;
    EXPECT_FALSE(readSettingByte("SCREEN_VIEW_SELECTION", value));
}

}  // namespace
