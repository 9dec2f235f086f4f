/*
 * Gives title labels an unblurred grey drop shadow whose offset is the depth, and reads that depth
 * back from the label's effect. applyTitleShadow picks the depth and the text colour from the
 * shadows setting. titleCaptionHeight sizes a caption from its font.
 */
#include "settings/TitleShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

#include <cstdlib>

namespace orvella {

void setTitleShadowDepth(QLabel& label, int depth) {
    // A depth of zero or less removes the effect, so titleShadowDepth then reads 0.
    if (depth <= 0) {
        label.setGraphicsEffect(nullptr);
        return;
    }
    // An existing drop shadow is reused, so repeated calls only move its offset.
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(label.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect(&label);
        effect->setBlurRadius(0);
        effect->setColor(QColor(128, 128, 128));
        label.setGraphicsEffect(effect);
    }
    effect->setOffset(depth, depth);
}

void applyTitleShadow(QLabel& label, bool shadows) {
    setTitleShadowDepth(label, shadows ? 4 : 1);
    QPalette pal = label.palette();
    pal.setColor(QPalette::WindowText, shadows ? QColor(0, 0, 255) : QColor(0, 0, 128));
    label.setPalette(pal);
}

int titleShadowDepth(const QLabel& label) {
    const auto* effect = qobject_cast<const QGraphicsDropShadowEffect*>(label.graphicsEffect());
    return effect ? static_cast<int>(effect->xOffset()) : 0;
}

int titleCaptionHeight(int points, double dpi, bool shadows) {
    // The pixel height truncates before the 8 is added: 10 points at 96 dpi gives 13.33, so 13,
    // then 21, or 24 with shadows.
    const int height = std::abs(static_cast<int>(points * dpi / 72.0) + 8);
    return shadows ? height + 3 : height;
}

} // namespace orvella
