/*
 * Tests TrayIcon's rules for hiding the program. The static hidesWithProgram decides, widget by
 * widget, which top-level windows go away when the program hides. hideProgram and showProgram fall
 * back to minimising and restoring when no notification area is available.
 */
#include "platform/TrayIcon.h"

#include <QDialog>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace orvella {
namespace {

TEST(TrayIcon, HidingTakesTheProgramsWindowsButNeverTheIconsOwnWidget) {
    struct Case {
        const char* name;
        std::unique_ptr<QWidget> widget;
        bool hides;
    };
    // The menu, the tooltip and the icon's own frameless window must stay, so hiding never removes
    // what the user needs to bring the program back.
    Case cases[] = {
        {"main window", std::make_unique<QWidget>(), true},
        {"dialog", std::make_unique<QDialog>(), true},
        // The XEmbed icon's widget: a frameless window that bypasses the window manager.
        {"tray icon widget",
         std::make_unique<QWidget>(nullptr,
                                   Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
         false},
        {"menu", std::make_unique<QMenu>(), false},
        {"tooltip", std::make_unique<QWidget>(nullptr, Qt::ToolTip), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrayIcon::hidesWithProgram(*c.widget), c.hides);
    }
}

TEST(TrayIcon, WithoutANotificationAreaHidingMinimisesAndShowingRestores) {
    QWidget window;
    window.show();
    TrayIcon tray(&window);
    // With a notification area present, hiding goes to the tray instead of minimising, so this
    // fallback could not be observed.
    if (tray.available())
        GTEST_SKIP() << "a notification area is present";
    tray.hideProgram();
    EXPECT_TRUE(tray.programHidden());
    EXPECT_TRUE(window.isMinimized());
    tray.showProgram();
    EXPECT_FALSE(tray.programHidden());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace orvella
