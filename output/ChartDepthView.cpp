/*
 * A chart view that adds a drawn depth, a perspective turn and mouse zoom and move to a QChart.
 * setDepth keeps the percentage and hides the chart's own background, so that the white fill, back
 * wall and ribbons painted by drawBackground stay visible behind the scene items. setTurn sets a
 * view transform around the scene's centre. The three mouse handlers share the pressed button, the
 * drag points and the rubber band.
 */
#include "output/ChartDepthView.h"

#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace orvella {

ChartDepthView::ChartDepthView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRenderHint(QPainter::Antialiasing);
    // The band has this view as its parent, so Qt deletes it together with the view.
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
}

void ChartDepthView::setDepth(int percent) {
    depth_ = percent;
    chart()->setBackgroundVisible(percent <= 0);
    scene()->update();
    viewport()->update();
}

void ChartDepthView::setTurn(int degrees, int zoomPercent) {
    turn_ = degrees;
    // At 360 or more the view returns to the identity transform, the flat chart, and the zoom
    // argument is not used.
    if (degrees >= 360) {
        resetTransform();
        return;
    }
    // Moving the centre to the origin, turning and scaling, then moving it back makes the turn and
    // the zoom happen about the scene's centre.
    const QPointF c = sceneRect().center();
    const double z = zoomPercent / 100.0;
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees, Qt::YAxis);
    t.rotate(degrees, Qt::XAxis);
    t.scale(z, z);
    t.translate(-c.x(), -c.y());
    setTransform(t);
}

void ChartDepthView::drawBackground(QPainter* painter, const QRectF& rect) {
    QChartView::drawBackground(painter, rect);
    if (depth_ <= 0)
        return;
    painter->fillRect(rect, Qt::white);
    const QRectF plot = chart()->plotArea();
    // The depth offset: a plot 400 pixels high at depth 100 gives 100 pixels, drawn to the right
    // and upward.
    const double d = plot.height() * depth_ / 400.0;
    // The back wall of the plot.
    painter->setPen(QPen(QColor(190, 190, 190)));
    painter->setBrush(QColor(245, 245, 245));
    painter->drawRect(chart()->mapToScene(plot.translated(d, -d)).boundingRect());
    for (QAbstractSeries* s : chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        if (!line || !line->isVisible())
            continue;
        const QList<QPointF> points = line->points();
        QColor side = line->color().lighter(130);
        side.setAlpha(170);
        painter->setPen(QPen(line->color().darker(120), 0.5));
        painter->setBrush(side);
        // Each segment between two neighbouring points becomes a quad joined to its shifted copy;
        // a series with fewer than two points draws nothing.
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            const QPointF a = chart()->mapToScene(chart()->mapToPosition(points[i], line));
            const QPointF b = chart()->mapToScene(chart()->mapToPosition(points[i + 1], line));
            const QPointF off(d, -d);
            painter->drawPolygon(QPolygonF{a, b, b + off, a + off});
        }
    }
}

void ChartDepthView::mousePressEvent(QMouseEvent* event) {
    // The button is stored so that moves and the release act only for a left or right drag.
    dragging_ = event->button();
    origin_ = last_ = event->pos();
    if (dragging_ == Qt::LeftButton) {
        band_->setGeometry(QRect(origin_, QSize()));
        band_->show();
    }
    event->accept();
}

void ChartDepthView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ == Qt::LeftButton) {
        band_->setGeometry(QRect(origin_, event->pos()).normalized());
    } else if (dragging_ == Qt::RightButton) {
        const QPoint delta = event->pos() - last_;
        chart()->scroll(-delta.x(), delta.y());
        // Updating last_ makes each move scroll only by the distance since the previous event.
        last_ = event->pos();
    }
    event->accept();
}

void ChartDepthView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ == Qt::LeftButton) {
        band_->hide();
        const QPoint end = event->pos();
        // Only a drag down and to the right zooms, and only one up and to the left resets; other
        // directions do nothing.
        if (end.x() > origin_.x() && end.y() > origin_.y()) {
            // The view rectangle is mapped to the scene, then to chart coordinates, before it is
            // passed to zoomIn.
            const QRectF scene = mapToScene(QRect(origin_, end)).boundingRect();
            chart()->zoomIn(chart()->mapFromScene(scene).boundingRect());
        } else if (end.x() < origin_.x() && end.y() < origin_.y()) {
            chart()->zoomReset();
        }
    }
    // Clearing the button keeps later moves without a press from acting.
    dragging_ = Qt::NoButton;
    event->accept();
}

} // namespace orvella
