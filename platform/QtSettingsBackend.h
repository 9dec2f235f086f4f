#pragma once

#include "data/SettingsStore.h"

#include <QSettings>

#include <memory>

namespace orvella {

// The settings key over QSettings: the registry key "Software\Quillmark\Task" on Windows,
// ~/.config/Quillmark/Task.conf on Linux. Sections are groups; every value is a string.
// A settings file that is there but is no regular file (a folder, FIFO, device or socket, or
// a link to one) is neither read nor written: every value reads as its default and writes
// fail, so the program starts normally and leaves that file as it is.
class QtSettingsBackend final : public SettingsBackend {
public:
    QtSettingsBackend();
    // A settings file at an explicit path (INI format); for tests.
    explicit QtSettingsBackend(const QString& iniPath);

    std::optional<std::string> value(const std::string& section, const std::string& name) const override;
    bool setValue(const std::string& section, const std::string& name, const std::string& text) override;

    QString location() const { return location_; }

private:
    QString location_;
    // Null while the settings file is no regular file.
    std::unique_ptr<QSettings> settings_;
};

} // namespace orvella
