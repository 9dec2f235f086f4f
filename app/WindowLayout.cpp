/*
 * Reads and writes the main window's saved size, position and splitter positions under one of two
 * settings sections, and computes the window's minimum width. readWindowLayout yields nothing
 * until a layout is marked done. Otherwise it clamps each stored value against the screen and the
 * desktop, so a layout saved on another display cannot place the window outside the current one.
 * writeWindowLayout stores the same fields that are read back and marks the section done.
 */
#include "app/WindowLayout.h"

#include <algorithm>

namespace orvella {

std::string layoutSection(bool fromMenu) {
    return fromMenu ? "MemorizeMe" : "Memorize";
}

std::optional<WindowLayout> readWindowLayout(const Settings& settings, bool fromMenu,
                                             const ScreenFacts& screen) {
    const std::string section = layoutSection(fromMenu);
    // Done defaults to true for the section not chosen from the menu, so that section returns a
    // layout built from defaults before anything was written. The menu section returns nothing
    // until it is written.
    if (!settings.readBoolean(section, "Done", !fromMenu))
        return std::nullopt;
    // Every stored value is clamped before any sum is formed from it: the window fits the
    // desktop (or the screen) and is at least kMinWindowSide square, the sizing bars stay
    // inside the window.
    const int screenWidth = std::max(screen.screenWidth, kMinWindowSide);
    const int screenHeight = std::max(screen.screenHeight, kMinWindowSide);
    // If either desktop dimension is 0 or less, the screen at origin 0,0 stands in for the
    // desktop.
    const bool desktopKnown = screen.desktopWidth > 0 && screen.desktopHeight > 0;
    const int deskLeft = desktopKnown ? screen.desktopLeft : 0;
    const int deskTop = desktopKnown ? screen.desktopTop : 0;
    const int deskWidth = std::max(desktopKnown ? screen.desktopWidth : screenWidth, kMinWindowSide);
    const int deskHeight = std::max(desktopKnown ? screen.desktopHeight : screenHeight, kMinWindowSide);
    WindowLayout l;
    l.maximized = settings.readBoolean(section, "Maximized", false);
    // A maximized window takes the screen size; top and left keep their WindowLayout defaults.
    if (l.maximized) {
        l.height = screenHeight;
        l.width = screenWidth;
    } else {
        l.height = std::clamp(settings.readInteger(section, "Height", screenHeight - 60), kMinWindowSide,
                              std::min(deskHeight, screenHeight));
        l.width = std::clamp(settings.readInteger(section, "Width", screenWidth - 60), kMinWindowSide,
                             std::min(deskWidth, screenWidth));
        // The clamp bounds are ordered because height never exceeds deskHeight. For example, with
        // a desktop top of 0 and height of 1040, a window 1000 high and a stored top of 200 gives
        // 40.
        l.top = std::clamp(settings.readInteger(section, "Top", (screenHeight - l.height) / 2), deskTop,
                           deskTop + deskHeight - l.height);
        l.left = std::clamp(settings.readInteger(section, "Left", (screenWidth - l.width) / 2), deskLeft,
                            deskLeft + deskWidth - l.width);
    }
    // The default is 8/21 of the width, so a 1050-wide window puts the first split at 400.
    l.split1Pos = std::clamp(settings.readInteger(section, "Split1Pos", l.width * 8 / 21), 0, l.width);
    l.split2Pos = std::clamp(settings.readInteger(section, "Split2Pos", l.height / 4), 0, l.height);
    const int clientHeight = std::max(l.height - std::clamp(screen.frameHeight, 0, l.height), 0);
    // split2Pos is at most height, so the upper bound is never negative. The default is one sixth
    // of the height left after the frame.
    l.splitDay =
        std::clamp(settings.readInteger(section, "SplitDay", clientHeight / 6), 0, l.height - l.split2Pos);
    return l;
}

void writeWindowLayout(Settings& settings, bool fromMenu, const WindowLayout& layout) {
    const std::string section = layoutSection(fromMenu);
    settings.writeBoolean(section, "Done", true);
    settings.writeInteger(section, "Top", layout.top);
    settings.writeInteger(section, "Left", layout.left);
    settings.writeInteger(section, "Height", layout.height);
    settings.writeInteger(section, "Width", layout.width);
    settings.writeInteger(section, "Split1Pos", layout.split1Pos);
    settings.writeInteger(section, "Split2Pos", layout.split2Pos);
    settings.writeInteger(section, "SplitDay", layout.splitDay);
    settings.writeBoolean(section, "Maximized", false);
}

// 395 pixels at 96 dpi, scaled and rounded, plus the frame side clamped to 0..200. For example,
// 144 dpi gives 592.5, rounded to 593, and a frame side of 8 makes 601.
int minimumWindowWidth(double dpi, int frameSide) {
    constexpr double kMinimumWidth = 395; // at 96 dots per inch
    const double scaled = kMinimumWidth * std::clamp(dpi, 24.0, 960.0) / 96.0;
    return static_cast<int>(scaled + 0.5) + std::clamp(frameSide, 0, 200);
}

} // namespace orvella
