/*
 * Builds the toolbar icons of the output commands: each public function asks the desktop icon
 * theme for a named icon and, when the theme has none, paints its own picture instead. The
 * painting goes through drawn, which runs one Drawing on transparent pixmaps of five sizes and
 * collects them in one QIcon. Each picture scales through its size argument s rather than a
 * transform. The shared colours and the leaf helper give the pictures one style; leaf paints the
 * calendar page and hands back the free area under its band for the year grid.
 */
#include "output/OutputIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace orvella {

namespace {

using Drawing = std::function<void(QPainter& p, qreal s, qreal line)>;

// Each Drawing works in a square of side s with pen width line, which grows as size / 16 but never
// drops below one pixel: 16 gives 1, 22 gives 1.375, 32 gives 2 and 48 gives 3.
QIcon drawn(const Drawing& draw) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // Cleared to transparent so the corners the drawings leave unpainted show what lies behind
        // the icon.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, size, std::max<qreal>(1.0, size / 16.0));
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A null theme icon means the theme has no entry for the name; only then is the fallback painted.
QIcon themed(const char* name, const Drawing& fallback) {
    const QIcon theme = QIcon::fromTheme(QString::fromLatin1(name));
    return theme.isNull() ? drawn(fallback) : theme;
}

const QColor kInk(60, 66, 80);
const QColor kPaper(250, 250, 252);
const QColor kRed(200, 40, 40);

// A calendar leaf: a red band with two rings over a white page.
QRectF leaf(QPainter& p, qreal s, qreal line) {
    // Returns the page below the band, in the same coordinates, as the room the caller draws in.
    const QRectF page(s * 0.08, s * 0.12, s * 0.84, s * 0.80);
    p.setPen(QPen(kInk, line));
    p.setBrush(kPaper);
    p.drawRoundedRect(page, s * 0.06, s * 0.06);
    const QRectF band(page.left(), page.top(), page.width(), page.height() * 0.24);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // Inset by half a pen width at the top and sides so the red fill stays inside the page's
    // outline stroke.
    p.drawRect(band.adjusted(line / 2, line / 2, -line / 2, 0));
    p.setPen(QPen(kInk, line * 1.2, Qt::SolidLine, Qt::RoundCap));
    // The rings run from above the page top at 0.05 s down into the band at 0.20 s, drawn last so
    // they lie over both.
    p.drawLine(QPointF(s * 0.32, s * 0.05), QPointF(s * 0.32, s * 0.20));
    p.drawLine(QPointF(s * 0.68, s * 0.05), QPointF(s * 0.68, s * 0.20));
    return page.adjusted(0, band.height(), 0, 0);
}

void drawYear(QPainter& p, qreal s, qreal line) {
    const QRectF body = leaf(p, s, line);
    // Twelve small months, four across and three down.
    const qreal gap = std::max<qreal>(1.0, s / 24.0);
    // Inset by one and a half gaps from the body; at s = 32 the gap is 1.333, at s = 16 it is the
    // one-pixel floor.
    const QRectF grid = body.adjusted(gap * 1.5, gap * 1.5, -gap * 1.5, -gap * 1.5);
    // Four cells across share the width less the three gaps between them; three rows share the
    // height less two gaps.
    const qreal w = (grid.width() - 3 * gap) / 4;
    const qreal h = (grid.height() - 2 * gap) / 3;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        // The fifth month, the first cell of the second row, is green; the other eleven are
        // blue-grey.
        p.setBrush(i == 4 ? QColor(40, 180, 40) : QColor(110, 130, 170));
        // Cell i sits in column i % 4 and row i / 4, so i = 6 lands in column 2 of row 1.
        p.drawRect(QRectF(grid.left() + (i % 4) * (w + gap), grid.top() + (i / 4) * (h + gap), w, h));
    }
}

void drawWebPage(QPainter& p, qreal s, qreal line) {
    // A page with a globe on it.
    QPainterPath page;
    page.moveTo(s * 0.14, s * 0.06);
    page.lineTo(s * 0.62, s * 0.06);
    // The outline cuts the top-right corner off diagonally, from (0.62 s, 0.06 s) to (0.84 s, 0.28
    // s).
    page.lineTo(s * 0.84, s * 0.28);
    page.lineTo(s * 0.84, s * 0.94);
    page.lineTo(s * 0.14, s * 0.94);
    page.closeSubpath();
    p.setPen(QPen(kInk, line));
    p.setBrush(kPaper);
    p.drawPath(page);
    const QRectF globe(s * 0.30, s * 0.40, s * 0.52, s * 0.52);
    p.setBrush(QColor(60, 130, 210));
    p.setPen(QPen(QColor(20, 60, 120), line));
    p.drawEllipse(globe);
    p.setPen(QPen(QColor(230, 240, 255), line * 0.8));
    p.setBrush(Qt::NoBrush);
    // The inner ellipse, narrowed by 30% of the width on each side, draws a meridian; the two
    // lines add the equator and the vertical axis.
    p.drawEllipse(globe.adjusted(globe.width() * 0.3, 0, -globe.width() * 0.3, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
}

void drawCharts(QPainter& p, qreal s, qreal line) {
    // Three bars over an axis, in the colours of done and not-done tasks.
    p.setPen(Qt::NoPen);
    const qreal base = s * 0.88;
    const struct {
        qreal left, height;
        QColor colour;
    } bars[] = {{0.18, 0.42, QColor(64, 160, 224)},
                {0.42, 0.74, QColor(240, 112, 48)},
                {0.66, 0.56, QColor(64, 160, 224)}};
    for (const auto& b : bars) {
        p.setBrush(b.colour);
        // Each bar stands on base with its top at base less its height, so the tallest, 0.74 s
        // high, reaches up to 0.14 s.
        p.drawRect(QRectF(s * b.left, base - s * b.height, s * 0.18, s * b.height));
    }
    // The axes come after the bars so their lines lie over the bars' bottom edges.
    p.setPen(QPen(kInk, line * 1.2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(s * 0.10, s * 0.08), QPointF(s * 0.10, base));
    p.drawLine(QPointF(s * 0.10, base), QPointF(s * 0.92, base));
}

void drawPrinter(QPainter& p, qreal s, qreal line) {
    p.setPen(QPen(kInk, line));
    // The sheet going in, the printer's body, and the printed sheet coming out.
    p.setBrush(kPaper);
    p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.30));
    p.setBrush(QColor(150, 158, 172));
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.34, s * 0.84, s * 0.38), s * 0.06, s * 0.06);
    p.setBrush(kPaper);
    // Drawn after the body so this sheet covers the body's lower part.
    p.drawRect(QRectF(s * 0.24, s * 0.58, s * 0.52, s * 0.34));
    // A thinner pen for the printed lines, 70% of line but at least one pixel.
    p.setPen(QPen(kInk, std::max<qreal>(1.0, line * 0.7)));
    for (const qreal y : {0.70, 0.80})
        p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.68, s * y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 40));
    p.drawEllipse(QRectF(s * 0.76, s * 0.42, s * 0.08, s * 0.08));
}

} // namespace

QIcon printIcon() {
    return themed("document-print", drawPrinter);
}

QIcon webCalendarIcon() {
    return themed("text-html", drawWebPage);
}

QIcon yearCalendarIcon() {
    return themed("x-office-calendar", drawYear);
}

QIcon chartsIcon() {
    // Two theme names are tried in turn, "office-chart-bar" and then "view-statistics"; the bars
    // are painted only when both are missing.
    const QIcon bar = QIcon::fromTheme(QStringLiteral("office-chart-bar"));
    return bar.isNull() ? themed("view-statistics", drawCharts) : bar;
}

} // namespace orvella
