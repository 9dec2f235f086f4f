/*
 * Draws the day-of-month icons with QPainter. image renders one square picture: a rounded white
 * leaf with a red band across the top, binding rings from 32 pixels up, and the day number in the
 * largest bold font that fits below the band. icon gathers one picture per size in kSizes, and
 * named turns a name such as "ICON7" into that day's icon.
 */
#include "alarms/DayIcon.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace orvella {

const int DayIcon::kSizes[5] = {16, 22, 24, 32, 48};

QImage DayIcon::image(int day, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Days outside 1..31 and sizes under 8 come back as a fully transparent picture of the asked
    // size.
    if (day < 1 || day > 31 || size < 8)
        return image;

    QPainter p(&image);
    // The leaf fills the square but for a one-pixel edge (two from 32 pixels on), on whole
    // pixels so that its border stays sharp.
    const int edge = size >= 32 ? 2 : 1;
    const QRect leaf(edge, edge, size - 2 * edge, size - 2 * edge);
    // The band is about 9/32 of the size, rounded, and never under 3 pixels: 16 gives (144+16)/32
    // = 5, and 48 gives 448/32 = 14.
    const int band = std::max(3, (size * 9 + 16) / 32);
    const qreal radius = size >= 32 ? size / 12.0 : 1.5;

    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    // The half-pixel inset centres the 1-pixel pen on whole pixels, so the drawn border is not
    // smeared over two pixel rows.
    outline.addRoundedRect(QRectF(leaf).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(outline, QColor(255, 255, 255));
    p.save();
    // Clipping to the outline keeps the band's square corners inside the leaf's rounded top.
    p.setClipPath(outline);
    p.fillRect(QRect(leaf.left(), leaf.top(), leaf.width(), band), QColor(200, 30, 30));
    p.restore();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.drawPath(outline);

    // Binding rings on the larger sizes.
    if (size >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 245));
        const int ring = size / 12;
        for (int x : {leaf.left() + leaf.width() / 3, leaf.left() + 2 * leaf.width() / 3})
            p.drawEllipse(QPoint(x, leaf.top() + band / 2), ring, ring);
    }

    // The day number: the largest bold face whose digits fit the body of the leaf.
    const QString text = QString::number(day);
    const QRect body(leaf.left() + 1, leaf.top() + band + 1, leaf.width() - 2, leaf.height() - band - 2);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    // The size starts two pixels above the body height and shrinks until the tight ink box fits.
    // If nothing fits above 4 pixels, the loop ends with 4.
    int pixels = body.height() + 2;
    QRect ink;
    for (; pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        ink = QFontMetrics(font).tightBoundingRect(text);
        if (ink.width() <= body.width() && ink.height() <= body.height())
            break;
    }
    font.setPixelSize(pixels);
    ink = QFontMetrics(font).tightBoundingRect(text);
    p.setFont(font);
    p.setPen(QColor(20, 20, 20));
    // tightBoundingRect is measured from the baseline origin, with top negative above it.
    // Subtracting ink.left() and ink.top() therefore centres the visible ink, not the text box,
    // and gives drawText its baseline point.
    const int x = body.left() + (body.width() - ink.width()) / 2 - ink.left();
    const int y = body.top() + (body.height() - ink.height() + 1) / 2 - ink.top();
    p.drawText(x, y, text);
    p.end();
    return image;
}

QIcon DayIcon::icon(int day) {
    if (day < 1 || day > 31)
        return {};
    QIcon icon;
    for (int size : kSizes)
        icon.addPixmap(QPixmap::fromImage(image(day, size)));
    return icon;
}

QIcon DayIcon::named(const QString& name) {
    if (!name.startsWith(QLatin1String("ICON")))
        return {};
    bool ok = false;
    const int day = name.mid(4).toInt(&ok);
    // The round trip refuses names that toInt would still read, such as "ICON07", so only the
    // exact forms "ICON1" to "ICON31" map to icons.
    if (!ok || name.mid(4) != QString::number(day))
        return {};
    return icon(day);
}

} // namespace orvella
