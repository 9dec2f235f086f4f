#pragma once

class QPushButton;
class QTableView;
class QWidget;

namespace orvella {

// The parts the holiday and abbreviation dialogs build alike: a read-only grid of whole rows,
// one selected at a time, and buttons that Enter does not press.

// A width designed for an 8-point face of 5 pixels a character, in `view`'s own font.
int scaledWidth(const QWidget& view, int designPixels);

// A list button named `name` showing `text`.
QPushButton* listButton(QWidget* parent, const char* name, const char* text);

// Selects whole rows, one at a time, edits nothing in place, shows no row numbers and
// stretches the last column over the rest of the width.
void setUpListGrid(QTableView& grid);

} // namespace orvella
