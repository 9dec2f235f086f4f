#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace orvella {

// The day-of-month pictures "ICON1" to "ICON31" of the tray and the application: a small
// calendar leaf with a red band at the top and the day number, drawn by our own code for
// each size a desktop asks for, so that every size is sharp.
class DayIcon {
public:
    // 16, 22, 24, 32 and 48 pixels.
    static const int kSizes[5];

    // The icon of day 1 to 31 with a picture for each size; a null icon for other days.
    static QIcon icon(int day);
    // The icon named "ICON" and the day; a null icon for any other name.
    static QIcon named(const QString& name);
    // One picture of `size` pixels square.
    static QImage image(int day, int size);
};

} // namespace orvella
