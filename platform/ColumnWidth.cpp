#include "platform/ColumnWidth.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace orvella {

namespace {
constexpr double kDesignCharPixels = 5.0;
} // namespace

int fixedColumnWidth(const QTableView& view, int column, int designPixels, const QStringList& samples) {
    const QFontMetrics fm(view.font());
    int width = static_cast<int>(std::lround(designPixels * fm.averageCharWidth() / kDesignCharPixels));
    // A cell's text keeps the focus frame's margin and a pixel on either side, plus the grid line.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    for (const QString& sample : samples)
        width = std::max(width, fm.horizontalAdvance(sample) + margin);
    if (const QHeaderView* header = view.horizontalHeader(); header && !header->isHidden())
        width = std::max(width, header->sectionSizeHint(column));
    return width;
}

} // namespace orvella
