/*
 * Tests the display settings store, which reads and writes single-byte values either in an INI
 * file chosen with setSettingsFile or, when the path is empty, in the native store. A global
 * TestFolder redirects the user configuration folder before any test runs, and the fixture
 * recreates the folder before each test, then switches back to the native store and deletes the
 * folder afterwards. The tests cover which stored types count as a byte, round trips in both
 * stores, parsing of hand-edited text, rewrites that keep other lines intact, refusal to write
 * through anything but a regular file, and a store whose folder cannot exist.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/stores/display_settings_store.h"
#include "tests/hostile_files.h"

namespace {

namespace fs = std::filesystem;

// A private folder for the run, removed at exit; the user's own configuration folder is
// pointed there before anything reads it, so the native store under test is not the real one.
struct TestFolder {
    // This runs during static initialisation, before the test framework starts, so a failure can
    // only abort.
    TestFolder() {
        std::string pattern = (fs::temp_directory_path() / "settings_test.XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
        // The variable is overwritten (last argument 1) while globals are built, so the native
        // store resolves inside the private folder.
        setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    }
    ~TestFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing at program exit.
        fs::remove_all(path, ec);
    }
    fs::path path;
};
const TestFolder testFolderHolder;
const fs::path& testFolder = testFolderHolder.path;

class SettingsStoreTest : public ::testing::Test {
protected:
    // TearDown deletes the folder, including the redirected configuration folder, so each test
    // starts with empty stores.
    void SetUp() override { fs::create_directories(testFolder); }
    void TearDown() override {
        // Switching back to the native store keeps the next test from pointing at a file that has
        // just been deleted.
        setSettingsFile("");
        fs::remove_all(testFolder);
    }
};

TEST_F(SettingsStoreTest, OnlyOneByteBinaryValuesAreRead) {
    const std::string ini = (testFolder / "display.ini").string();
    {
        // Closing the scope destroys the QSettings object, which writes its values to disk before
        // the store reads them.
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
        // 0xAA marks the byte as untouched; every case that is not found must leave it unchanged.
        uint8_t value = 0xAA;
        EXPECT_EQ(readSettingByte(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST_F(SettingsStoreTest, WrittenBytesReadBackFromAFileOrTheNativeStore) {
    // The sub folder does not exist yet, so the first write must create it.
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

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the file as raw bytes so that comparisons catch any change of line endings or spacing.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SettingsStoreTest, HandEditedValuesAreReadAsPlainBytes) {
    const std::string ini = (testFolder / "display.ini").string();
    setSettingsFile(ini);
    // The cases show that keys before any section header count as top level, that quotes, spaces
    // and CRLF are accepted, and that \x7 and \xff are parsed. They also show that a value past
    // 0xFF, two bytes, a Variant, an unknown escape, or a key only under another section is
    // refused.
    const struct {
        const char* text;
        bool found;
        uint8_t value;
    } cases[] = {
        {"[General]\nV=@ByteArray(\\x7)\n", true, 7},
        {"[General]\r\n  V = \"@ByteArray(=)\"\r\n", true, '='},
        {"V=@ByteArray(\\0)\n[Other]\nV=@ByteArray(\\x1)\n", true, 0},
        {"[General]\nV=@ByteArray(\\xff)\n", true, 0xFF},
        {"[Other]\nV=@ByteArray(\\x1)\n", false, 0xAA},  // not the top-level section
        {"[General]\nV=@ByteArray(\\x100)\n", false, 0xAA},
        {"[General]\nV=@ByteArray(ab)\n", false, 0xAA},
        {"[General]\nV=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x1)\n", false, 0xAA},
        {"[General]\nV=@ByteArray(\\q)\n", false, 0xAA},
    };
    for (const auto& c : cases) {
        // The file is rewritten without calling setSettingsFile again, so each read must pick up
        // the file's current contents.
        std::ofstream(ini, std::ios::binary) << c.text;
        uint8_t value = 0xAA;
        EXPECT_EQ(readSettingByte("V", value), c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(SettingsStoreTest, WritingKeepsEveryOtherLineAndReplacesOnlyARegularFile) {
    const fs::path ini = testFolder / "display.ini";
    const std::string nested = nestedVariantLine("SCREEN_VIEW_SELECTION", 2000);
    const std::string before =
        "; kept\n[General]\n" + nested + "\nGRAPH_TRACES_ON_OFF=@ByteArray(\\x1)\n[Other]\nX=1\n";
    std::ofstream(ini, std::ios::binary) << before;
    setSettingsFile(ini.string());
    ASSERT_TRUE(writeSettingByte("GRAPH_TRACES_ON_OFF", 0x3F));
    ASSERT_TRUE(writeSettingByte("GRAPH_HORIZONTAL_SCALE", 2));
    // The new key goes directly below the [General] header and the existing key is replaced in
    // place with a lowercase escape; the comment line, the nested line and the [Other] section
    // come back unchanged.
    EXPECT_EQ(readText(ini), "; kept\n[General]\nGRAPH_HORIZONTAL_SCALE=@ByteArray(\\x2)\n" +
                                 nested +
                                 "\nGRAPH_TRACES_ON_OFF=@ByteArray(\\x3f)\n[Other]\nX=1\n");
    uint8_t value = 0;
    EXPECT_TRUE(readSettingByte("GRAPH_TRACES_ON_OFF", value));
    EXPECT_EQ(value, 0x3F);

    // Anything but a regular file stays as it is, and nothing is written through a link.
    const fs::path elsewhere = testFolder / "elsewhere.ini";
    std::ofstream(elsewhere) << "[General]\n";
    const struct {
        const char* what;
        bool (*make)(const fs::path&);
    } refused[] = {
        {"FIFO", makeFifo},
        {"directory", [](const fs::path& p) { return fs::create_directory(p); }},
        {"link",
         [](const fs::path& p) {
             // testFolder is a namespace-scope reference rather than a capture, so this lambda can
             // convert to the function pointer the table holds.
             fs::create_symlink(testFolder / "elsewhere.ini", p);
             return true;
         }},
    };
    for (const auto& r : refused) {
        // Clears whatever the previous case left, since remove_all also removes a directory.
        fs::remove_all(ini);
        ASSERT_TRUE(r.make(ini)) << r.what;
        // symlink_status reports the link itself rather than the file it points to.
        const fs::file_type type = fs::symlink_status(ini).type();
        EXPECT_FALSE(writeSettingByte("GRAPH_TRACES_ON_OFF", 1)) << r.what;
        // Each refused write must also leave the path's type as it was, so it must not be replaced
        // by a regular file.
        EXPECT_EQ(fs::symlink_status(ini).type(), type) << r.what;
    }
    // The link's target must not have been written through.
    EXPECT_EQ(readText(elsewhere), "[General]\n");
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenReportsIt) {
    // A regular file where the folder should be: no one, not even root, can create the file.
    std::ofstream(testFolder / "not-a-folder") << "x";
    setSettingsFile((testFolder / "not-a-folder" / "display.ini").string());
    EXPECT_FALSE(writeSettingByte("SCREEN_VIEW_SELECTION", 1));
    uint8_t value = 0;
    // Nothing was ever created at that path, so the read finds no value.
    EXPECT_FALSE(readSettingByte("SCREEN_VIEW_SELECTION", value));
}

}  // namespace
