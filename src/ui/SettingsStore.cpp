/*
 * Reads and writes text settings through QSettings: the platform's native store under fixed
 * organization and application names, or, when constructed with a file name, that INI file. Each
 * call opens its own QSettings and drops it at the end, so nothing is cached between calls.
 */
#include "SettingsStore.h"

#include "Error.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace qv {

namespace {

constexpr const char* kOrganization = "Ostrel";
constexpr const char* kApplication = "BLRX10";

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::string iniFile) : iniFile_(std::move(iniFile)) {}

static std::unique_ptr<QSettings> Open(const std::string& iniFile) {
    // An empty file name selects the native store.
    if (iniFile.empty())
        return std::make_unique<QSettings>(kOrganization, kApplication);
    return std::make_unique<QSettings>(ToQString(iniFile), QSettings::IniFormat);
}

std::optional<std::string> SettingsStore::ReadString(std::string_view name) const {
    std::unique_ptr<QSettings> s = Open(iniFile_);
    const QString key = ToQString(name);
    if (!s->contains(key))
        return std::nullopt;
    const QVariant v = s->value(key);
    // A value stored as any other type raises Error instead of being converted.
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        throw Error("The setting \"" + std::string(name) + "\" is not stored as a text.");
    return v.toString().toStdString();
}

void SettingsStore::WriteString(std::string_view name, std::string_view value) {
    std::unique_ptr<QSettings> s = Open(iniFile_);
    s->setValue(ToQString(name), ToQString(value));
    // sync writes at once, so status reports a failed write here rather than later.
    s->sync();
    if (s->status() != QSettings::NoError)
        throw Error("The settings could not be saved in \"" + s->fileName().toStdString() +
                    "\"; the program goes on with them unsaved.");
}

} // namespace qv
