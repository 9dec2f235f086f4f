/*
 * Lets the style paint the item's background with the text removed, then draws the TAB-split
 * fields itself at the positions fieldStarts works out from the stops. sizeHint measures with the
 * same positions, so the hinted width matches what paint draws. setStops takes effect on the next
 * paint or size query.
 */
#include "organise/TabColumnDelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace orvella {

namespace {
constexpr int kTextMargin = 3;
constexpr int kGap = 8;
} // namespace

TabColumnDelegate::TabColumnDelegate(QList<int> stops, QObject* parent)
    : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

QList<int> TabColumnDelegate::fieldStarts(const QStringList& fields, const QFontMetrics& fm) const {
    QList<int> starts;
    int x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            // A field starts at the first stop at least kGap pixels past the previous field's end,
            // or just kGap after that end when no such stop exists. Example: with stops {60, 120}
            // and a first field 70 pixels wide, 60 < 78, so the second field starts at 120.
            int next = x + kGap;
            for (int stop : stops_)
                if (stop >= x + kGap) {
                    next = stop;
                    break;
                }
            x = next;
        }
        starts.append(x);
        x += fm.horizontalAdvance(fields[i]);
    }
    return starts;
}

void TabColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList fields = opt.text.split(QLatin1Char('\t'));
    // With the text cleared, the style draws only selection and background, so the fields are not
    // painted twice.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const QFontMetrics fm(opt.font);
    const QList<int> starts = fieldStarts(fields, fm);
    const QRect area = opt.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    for (int i = 0; i < fields.size(); ++i) {
        // Each field's rectangle reaches to the cell's right edge, with zero width once its start
        // lies past it.
        const QRect r(area.left() + starts[i], area.top(), std::max(0, area.width() - starts[i]),
                      area.height());
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fields[i]);
    }
    painter->restore();
}

QSize TabColumnDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList fields = opt.text.split(QLatin1Char('\t'));
    const QFontMetrics fm(opt.font);
    const QList<int> starts = fieldStarts(fields, fm);
    // Splitting an empty text still yields one empty field, so the empty check only guards back().
    const int width = starts.isEmpty() ? 0 : starts.back() + fm.horizontalAdvance(fields.back());
    return {width + 2 * kTextMargin,
            std::max(fm.height() + 2, QStyledItemDelegate::sizeHint(option, index).height())};
}

} // namespace orvella
