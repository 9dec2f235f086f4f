/*
 * Converts the stored colour and font forms to Qt's types and back. A system colour looks its
 * index up in the application palette. Colours and fonts coming back from Qt are stored as plain
 * values, with font sizes passed through the store's range check both ways.
 */
#include "settings/OptionConversions.h"

#include "data/SettingsStore.h"
#include "platform/QtText.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace orvella {

namespace {

// The palette role that stands for a system colour number.
QPalette::ColorRole systemRole(unsigned index) {
    // System colour numbers not listed here fall back to the button colour.
    switch (index) {
    case 4:
    case 5:
        return QPalette::Base; // menu, window
    case 7:
    case 8:
        return QPalette::WindowText; // menu text, window text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Mid; // button shadow
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Button; // button face and the rest
    }
}

} // namespace

QColor toQColor(Colour colour) {
    // With the flag set, only the low byte is read, as the system colour number.
    if (colour & kSystemColourFlag)
        return QGuiApplication::palette().color(systemRole(colour & 0xFFu));
    // The bytes run red, green, blue from the lowest up. For example, 0x00563412 gives red 0x12,
    // green 0x34 and blue 0x56.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Colour fromQColor(const QColor& colour) {
    // Any other colour form is converted to RGB first. Alpha is dropped, and the system flag is
    // never set, so a palette colour is saved as a fixed RGB value.
    const QColor rgb = colour.toRgb();
    return static_cast<Colour>(rgb.red()) | (static_cast<Colour>(rgb.green()) << 8) |
           (static_cast<Colour>(rgb.blue()) << 16);
}

QFont toQFont(const FontSpec& stored) {
    QFont font(toQt(stored.face));
    font.setPointSize(fontSizeInRange(stored.size));
    font.setBold(stored.bold);
    font.setItalic(stored.italic);
    font.setUnderline(stored.underline);
    font.setStrikeOut(stored.strikeOut);
    return font;
}

FontSpec fromQFont(const QFont& font) {
    FontSpec stored;
    stored.face = fromQt(font.family());
    // A font sized in pixels has no point size, so the pixels are converted at 96 per inch. For
    // example, 16 px gives 12 points, and rounding takes 10.5 to 11.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    stored.size = fontSizeInRange(static_cast<int>(std::lround(points)));
    stored.bold = font.bold();
    stored.italic = font.italic();
    stored.underline = font.underline();
    stored.strikeOut = font.strikeOut();
    return stored;
}

} // namespace orvella
