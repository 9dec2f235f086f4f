/*
 * Sends every open request to the installed opener when one is set, and otherwise to a built-in
 * opener that passes the address to QDesktopServices.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace orvella {

namespace {

class SystemUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

SystemUrlOpener systemOpener;
UrlOpener* installed = nullptr;

} // namespace

UrlOpener& urlOpener() {
    return installed != nullptr ? *installed : systemOpener;
}

// The caller keeps ownership of `opener`; the returned previous opener lets a test put it back
// afterwards.
UrlOpener* installUrlOpener(UrlOpener* opener) {
    UrlOpener* previous = installed;
    installed = opener;
    return previous;
}

} // namespace orvella
