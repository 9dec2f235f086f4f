#pragma once

#include <QChartView>

class QRubberBand;

namespace orvella {

// A chart view that gives the flat chart its third dimension: the lines of its line series
// drawn as ribbons extruded to a depth (a percentage), the chart turned in perspective while
// it animates, and the zoom and move gestures of the hints panel: a left drag from upper left
// to lower right zooms to the dragged rectangle, one from lower right to upper left resets the
// zoom, and a right drag moves the chart.
class ChartDepthView : public QChartView {
    Q_OBJECT

public:
    explicit ChartDepthView(QChart* chart, QWidget* parent = nullptr);

    int depth() const { return depth_; }
    void setDepth(int percent);
    // Rotation and elevation in degrees (270 to 360) and zoom in per cent; 360 is flat.
    void setTurn(int degrees, int zoomPercent);
    int turn() const { return turn_; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int depth_ = 0;
    int turn_ = 360;
    QPoint origin_;
    QPoint last_;
    Qt::MouseButton dragging_ = Qt::NoButton;
    QRubberBand* band_ = nullptr;
};

} // namespace orvella
