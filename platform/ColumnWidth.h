#pragma once

#include <QStringList>

class QTableView;

namespace orvella {

// The width of a fixed column of a grid. `designPixels` is its width for an 8-point face of
// about 5 pixels a character on a 96 dots-per-inch screen; the grid's own font scales it by its
// average character width (which already follows the screen's dots per inch). The column is
// never narrower than its heading or than the widest of `samples` (its typical content).
int fixedColumnWidth(const QTableView& view, int column, int designPixels, const QStringList& samples);

} // namespace orvella
