#pragma once

#include <QStyledItemDelegate>

namespace orvella {

// Draws a list line's TAB-separated fields in columns: the text after a TAB starts at the
// next of the delegate's stops (pixels from the line's start).
class TabColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TabColumnDelegate(QList<int> stops, QObject* parent = nullptr);
    void setStops(QList<int> stops) { stops_ = std::move(stops); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Where each field starts.
    QList<int> fieldStarts(const QStringList& fields, const QFontMetrics& fm) const;

    QList<int> stops_;
};

} // namespace orvella
