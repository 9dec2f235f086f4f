#include "platform/QtSettingsBackend.h"

#include "platform/QtText.h"

#include <QFile>
#include <QStandardPaths>

#ifndef _WIN32
#include <cerrno>
#include <sys/stat.h>
#endif

namespace orvella {

namespace {

QString keyOf(const std::string& section, const std::string& name) {
    return section.empty() ? toQt(name) : toQt(section) + QLatin1Char('/') + toQt(name);
}

// Whether the settings file at `path` may be read and written: it is a regular file (a link
// to one is followed) or not there yet. Writing replaces the file, so a device node written
// through would become a regular file; reading a FIFO would wait for ever.
bool usableSettingsFile(const QString& path) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
#else
    (void)path; // the registry on Windows
    return true;
#endif
}

} // namespace

QtSettingsBackend::QtSettingsBackend() {
#ifndef _WIN32
    location_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/Quillmark/Task.conf");
    if (!usableSettingsFile(location_))
        return;
#endif
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Quillmark"), QStringLiteral("Task"));
    location_ = settings_->fileName();
}

QtSettingsBackend::QtSettingsBackend(const QString& iniPath) : location_(iniPath) {
    if (usableSettingsFile(iniPath))
        settings_ = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

std::optional<std::string> QtSettingsBackend::value(const std::string& section,
                                                    const std::string& name) const {
    if (!settings_)
        return std::nullopt;
    const QVariant v = settings_->value(keyOf(section, name));
    if (!v.isValid())
        return std::nullopt;
    if (!v.canConvert<QString>())
        return std::string();
    return fromQt(v.toString());
}

bool QtSettingsBackend::setValue(const std::string& section, const std::string& name,
                                 const std::string& text) {
    // The file may have been replaced since it was read: check again before each write.
    if (!settings_ || !usableSettingsFile(location_))
        return false;
    settings_->setValue(keyOf(section, name), toQt(text));
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace orvella
