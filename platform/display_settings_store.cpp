#include "platform/display_settings_store.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>

namespace {

std::mutex storeMutex;
std::string settingsFile;  // empty: the native store

// The store as it is now on disk. Values sit at the top level: the organisation and
// application names already make the native store the display's own.
std::unique_ptr<QSettings> openStore() {
    if (settingsFile.empty()) return std::make_unique<QSettings>("Arvell", "Silodyne");
    return std::make_unique<QSettings>(QString::fromStdString(settingsFile), QSettings::IniFormat);
}

}  // namespace

void setSettingsFile(const std::string& iniPath) {
    std::lock_guard<std::mutex> lock(storeMutex);
    settingsFile = iniPath;
}

bool readSettingByte(const std::string& name, uint8_t& value) {
    std::lock_guard<std::mutex> lock(storeMutex);
    const QVariant stored = openStore()->value(QString::fromStdString(name));
    if (stored.typeId() != QMetaType::QByteArray) return false;
    const QByteArray bytes = stored.toByteArray();
    if (bytes.size() != 1) return false;
    value = static_cast<uint8_t>(bytes[0]);
    return true;
}

bool writeSettingByte(const std::string& name, uint8_t value) {
    std::lock_guard<std::mutex> lock(storeMutex);
    const std::unique_ptr<QSettings> store = openStore();
    if (!store->isWritable()) return false;
    store->setValue(QString::fromStdString(name), QByteArray(1, static_cast<char>(value)));
    store->sync();
    return store->status() == QSettings::NoError;
}
