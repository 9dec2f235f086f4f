#pragma once

#include <QIcon>

namespace orvella {

// The toolbar pictures of the output commands: the desktop's icon theme where it has one
// for the command, else our own drawing at 16, 22, 24, 32 and 48 pixels.
QIcon printIcon();        // "document-print"
QIcon webCalendarIcon();  // "text-html"
QIcon yearCalendarIcon(); // "x-office-calendar"
QIcon chartsIcon();       // "office-chart-bar"

} // namespace orvella
