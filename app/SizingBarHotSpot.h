#pragma once

#include <QToolButton>

class QSplitter;

namespace orvella {

// The hot spot of a sizing bar: a small button in the middle of the bar of a splitter of two
// panels that folds one panel away with a click and brings it back, at the size it had, with
// the next. Its arrow points the way the bar will move.
class SizingBarHotSpot : public QToolButton {
    Q_OBJECT

public:
    // `panel` (0 or 1) is the splitter's panel that folds away.
    SizingBarHotSpot(QSplitter* splitter, int panel, const QString& name);

    bool folded() const;
    void toggleFold();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void updateArrow();

    QSplitter* splitter_;
    int panel_;
    int unfoldedSize_ = 0;
};

} // namespace orvella
