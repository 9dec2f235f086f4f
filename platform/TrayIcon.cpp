/*
 * Shows the program's icon in the desktop's notification area and moves the program into and out
 * of it. Clicks on the icon come out as the clicked and doubleClicked signals. hideProgram and
 * windowMinimized set hidden_ and emit appMinimize, and showProgram clears hidden_. When there is
 * no notification area, hiding minimises the main window instead, with minimizing_ set so that a
 * windowMinimized call made in the meantime returns at once.
 */
#include "platform/TrayIcon.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace orvella {

TrayIcon::TrayIcon(QWidget* mainWindow)
    : QObject(mainWindow), window_(mainWindow), icon_(new QSystemTrayIcon(this)) {
    // Only a single click (Trigger) and a double click are passed on; other activation reasons,
    // such as the context-menu request, are dropped.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
        else if (reason == QSystemTrayIcon::DoubleClick)
            emit doubleClicked();
    });
    icon_->setToolTip(QStringLiteral("Right click to open"));
    // The icon is shown only when a notification area exists; without one it stays hidden and
    // hiding falls back to minimising.
    if (available())
        icon_->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setIcon(const QIcon& icon) {
    icon_->setIcon(icon);
}

void TrayIcon::setHint(const QString& hint) {
    icon_->setToolTip(hint);
}

QString TrayIcon::hint() const {
    return icon_->toolTip();
}

void TrayIcon::setMenu(QMenu* menu) {
    icon_->setContextMenu(menu);
}

void TrayIcon::showProgram() {
    hidden_ = false;
    // showNormal undoes a minimise, while show alone would leave a minimised window minimised.
    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    window_->raise();
    window_->activateWindow();
}

void TrayIcon::hideProgram() {
    hidden_ = true;
    if (available()) {
        // Every visible top-level widget that the filter accepts is hidden, so dialogs go with the
        // main window while menus and the icon's own widget stay.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && hidesWithProgram(*w))
                w->hide();
    } else {
        // A windowMinimized call made during showMinimized returns at once, so this minimise is
        // not handled a second time.
        minimizing_ = true;
        window_->showMinimized();
        minimizing_ = false;
    }
    emit appMinimize();
}

bool TrayIcon::hidesWithProgram(const QWidget& window) {
    // Only the program's own windows and dialogs: never a menu, a tooltip or the widget that
    // draws the notification-area icon itself (it bypasses the window manager), or the icon
    // would be gone with no way back.
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    if (window.windowFlags().testFlag(Qt::BypassWindowManagerHint) || window.inherits("QSystemTrayIconSys"))
        return false;
    return !qobject_cast<const QMenu*>(&window);
}

void TrayIcon::windowMinimized() {
    // Set only inside hideProgram's own minimise.
    if (minimizing_)
        return;
    if (available()) {
        hideProgram();
        return;
    }
    // Without a notification area the window stays minimised and the program is only marked
    // hidden.
    hidden_ = true;
    emit appMinimize();
}

} // namespace orvella
