#pragma once

#include <QUrl>

namespace orvella {

// Opens web addresses, "mailto:" addresses and files with the system's default handler. The
// program opens every address through the installed opener, so tests record them instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no handler could be started.
    virtual bool open(const QUrl& url) = 0;
};

// The opener in use; the system's handler until another is installed.
UrlOpener& urlOpener();
// Installs `opener` (not owned) and returns the one it replaces; nullptr restores the system's.
UrlOpener* installUrlOpener(UrlOpener* opener);

} // namespace orvella
