/*
 * Shared set-up for list dialogs: widths scale with the widget's font, and list buttons never act
 * as the dialog's default.
 */
#include "organise/ListGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <cmath>

namespace orvella {

int scaledWidth(const QWidget& view, int designPixels) {
    // Example: with an average character width of 7 pixels, 100 design pixels give round(100 × 7 /
    // 5) = 140.
    return static_cast<int>(std::lround(designPixels * view.fontMetrics().averageCharWidth() / 5.0));
}

QPushButton* listButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps the button from becoming the default that Enter presses.
    b->setAutoDefault(false);
    return b;
}

void setUpListGrid(QTableView& grid) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.verticalHeader()->hide();
    grid.horizontalHeader()->setStretchLastSection(true);
}

} // namespace orvella
