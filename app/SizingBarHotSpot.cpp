/*
 * A tool button that sits in the middle of the first handle of a two-panel splitter and collapses
 * one chosen panel to zero, then restores it. The constructor connects the click to toggleFold and
 * the splitter's moves to updateArrow, and filters the handle's events so the button is placed
 * again whenever the handle is resized or shown. Folding saves the panel's size in unfoldedSize_
 * so the next click can restore it. The arrow is always worked out from folded(), which reads the
 * splitter's current sizes, so a fold made by dragging the bar shows correctly too.
 */
#include "app/SizingBarHotSpot.h"

#include <QEvent>
#include <QSplitter>

#include <algorithm>

namespace orvella {

namespace {
// The button's length along the bar in pixels; place() shortens it to the bar's own length on a
// shorter bar.
constexpr int kHotSpotLength = 36;
} // namespace

SizingBarHotSpot::SizingBarHotSpot(QSplitter* splitter, int panel, const QString& name)
    : QToolButton(splitter->handle(1)), splitter_(splitter), panel_(panel) {
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The button has no layout to size it, so the handle's resize and show events drive place().
    parentWidget()->installEventFilter(this);
    connect(this, &QToolButton::clicked, this, &SizingBarHotSpot::toggleFold);
    connect(splitter_, &QSplitter::splitterMoved, this, &SizingBarHotSpot::updateArrow);
    place();
    updateArrow();
}

bool SizingBarHotSpot::folded() const {
    // QList::value gives 0 for an index past the end, so a splitter with fewer panels than panel_
    // also counts as folded.
    return splitter_->sizes().value(panel_) == 0;
}

void SizingBarHotSpot::toggleFold() {
    QList<int> sizes = splitter_->sizes();
    // Only a splitter of exactly two panels is handled; with any other count the click does
    // nothing.
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int other = 1 - panel_;
    if (sizes[panel_] == 0) {
        // The saved size is used only if it is positive and smaller than the total, otherwise a
        // third of the total. Example: total 600 with nothing saved gives 200 and 400; saved 250
        // gives 250 and 350.
        const int size = unfoldedSize_ > 0 && unfoldedSize_ < total ? unfoldedSize_ : total / 3;
        sizes[panel_] = size;
        sizes[other] = total - size;
    } else {
        // A panel folded by dragging never reaches this branch, so unfoldedSize_ keeps the size
        // from the last click-fold.
        unfoldedSize_ = sizes[panel_];
        sizes[panel_] = 0;
        sizes[other] = total;
    }
    splitter_->setSizes(sizes);
    updateArrow();
}

bool SizingBarHotSpot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        place();
        updateArrow();
    }
    return QToolButton::eventFilter(watched, event);
}

void SizingBarHotSpot::place() {
    const QWidget* bar = parentWidget();
    if (splitter_->orientation() == Qt::Horizontal) {
        const int length = std::min(kHotSpotLength, bar->height());
        // A horizontal splitter has an upright handle: the button spans its width and is centred
        // by height. Example: bar 400 high gives length 36 at top 182.
        setGeometry(0, (bar->height() - length) / 2, bar->width(), length);
    } else {
        const int length = std::min(kHotSpotLength, bar->width());
        setGeometry((bar->width() - length) / 2, 0, length, bar->height());
    }
}

void SizingBarHotSpot::updateArrow() {
    // The bar moves towards the panel that folds, and back from it.
    const bool towardsFirst = (panel_ == 0) != folded();
    if (splitter_->orientation() == Qt::Horizontal)
        setArrowType(towardsFirst ? Qt::LeftArrow : Qt::RightArrow);
    else
        setArrowType(towardsFirst ? Qt::UpArrow : Qt::DownArrow);
}

} // namespace orvella
