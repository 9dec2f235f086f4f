#pragma once

#include "alarms/DailyAlarms.h"
#include "data/Clock.h"
#include "data/FormatSettings.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

namespace orvella {

class Settings;
class SoundPlayer;

// The dialog "Daily alarms": ten rows of an enabled box, a time of day (the button beside
// it opens the time entry dialog), a description, the row's sound button "Mp3" and the
// seven weekday boxes. OK checks the rows, writes the records to the settings and closes.
class TfrmDailyTimer : public QDialog {
    Q_OBJECT

public:
    struct Environment {
        const FormatSettings& formats;
        const Clock& clock;
        Settings& settings;
        SoundPlayer& player;
        bool shadows = true;      // the main window's "Shadows"
        bool systemSound = false; // "Use system sound?": no "Mp3" buttons
    };

    TfrmDailyTimer(const DailyAlarmRecords& records, const Environment& env, QWidget* parent = nullptr);

    // The records as the rows hold them (valid after OK).
    const DailyAlarmRecords& records() const { return records_; }
    // The rows as records, as OK would take them.
    DailyAlarmRecords rowsAsRecords() const;

    void FormShow();
    void btOKClick();
    void BitBtnClick(int row);
    void btTimeClick(int row);

private:
    struct Row {
        QCheckBox* enabled = nullptr;
        QTimeEdit* time = nullptr;
        QToolButton* timeButton = nullptr;
        QLineEdit* description = nullptr;
        QPushButton* sound = nullptr;
        std::array<QCheckBox*, 7> days{};
    };

    void fillRows();
    void refreshSoundButtons();

    Environment env_;
    DailyAlarmRecords records_;
    std::array<QString, kDailyAlarmCount> sounds_;
    std::array<Row, kDailyAlarmCount> rows_;
    QLabel* lblTitle = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace orvella
