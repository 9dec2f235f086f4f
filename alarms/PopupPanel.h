#pragma once

#include "alarms/PopupSummary.h"
#include "data/OptionTypes.h"

#include <QFrame>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace orvella {

// The pop-up summary `pnlPop`: the date and how far it lies from today over a list with
// tab stops of the day's tasks. The list has the window-text colour on the button face,
// or the holiday colours on a holiday.
class PopupPanel : public QFrame {
    Q_OBJECT

public:
    explicit PopupPanel(QWidget* parent = nullptr);

    // Fills the panel; true when the list holds more than one line and the panel is worth
    // showing.
    bool fill(const PopupHeading& heading, const std::vector<std::string>& lines,
              std::optional<ColourPair> holidayColours);

    QStringList lines() const;
    QString dateText() const;
    QString whenText() const;

private:
    QLabel* lblPopDate = nullptr;
    QLabel* lblPopWhen = nullptr;
    QListWidget* lbPopup = nullptr;
};

} // namespace orvella
