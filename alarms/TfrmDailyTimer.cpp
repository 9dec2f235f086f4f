/*
 * Builds and runs the daily-alarms dialog. Under a title and headings, each alarm gets one grid
 * row: an enabled box, a time field with its picker button, a description, a sound button and
 * seven weekday boxes. The constructor builds the rows and fillRows copies records_ into them; the
 * sound file names are kept in sounds_, not in a widget. OK gathers the rows with rowsAsRecords
 * and lets checkDailyAlarms refuse them; only then are they stored in records_ and saved. FormShow
 * keeps the dialog on top and hides the sound buttons when env_.systemSound is set.
 */
#include "alarms/TfrmDailyTimer.h"

#include "alarms/AlarmText.h"
#include "data/Prompter.h"
#include "data/QtEditFormat.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmGetMp3.h"
#include "settings/TitleShadow.h"
#include "tasks/TfrmTimePopup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Sets the object name and returns the same widget, so creating and naming fit in one expression.
template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Fixed day names for object names such as "cb3Mon"; the visible letters and tooltips come from
// the system's day names instead.
const std::array<const char*, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// 12-hour with AM/PM when the system's short time format has an AM/PM marker.
QString timeDisplayFormat(const FormatSettings& fs) {
    // Only the text "AM" is looked for; any other short time format gets the 24-hour "HH:mm"
    // display.
    return fs.shortTimeFormat.find("AM") != std::string::npos ? QStringLiteral("h:mm AP")
                                                              : QStringLiteral("HH:mm");
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

TfrmDailyTimer::TfrmDailyTimer(const DailyAlarmRecords& records, const Environment& env, QWidget* parent)
    : QDialog(parent), env_(env), records_(records) {
    setObjectName(QStringLiteral("TfrmDailyTimer"));
    setWindowTitle(QStringLiteral("Daily alarms"));

    lblTitle = named(new QLabel(QStringLiteral("Orvella Daily Alarms"), this), QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    applyTitleShadow(*lblTitle, env_.shadows);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(heading(QStringLiteral("Enabled?"), this), 0, 0);
    // The headings span the columns below them: time over field and button (1 and 2), description
    // over field and sound button (3 and 4), and the days over columns 5 to 11.
    grid->addWidget(heading(QStringLiteral("Time of day"), this), 0, 1, 1, 2);
    grid->addWidget(heading(QStringLiteral("Description"), this), 0, 3, 1, 2);
    grid->addWidget(heading(QStringLiteral("Day of week"), this), 0, 5, 1, 7, Qt::AlignHCenter);
    for (int d = 0; d < 7; ++d) {
        // The first letter of the system's short day name, Sunday first.
        const QString letter = toQt(env_.formats.shortDayNames[static_cast<std::size_t>(d)]).left(1);
        // Row 1 holds the day letters, so the alarm rows start at grid row 2.
        grid->addWidget(heading(letter, this), 1, 5 + d, Qt::AlignHCenter);
    }

    for (int i = 0; i < kDailyAlarmCount; ++i) {
        const QString n = QString::number(i + 1);
        Row& row = rows_[static_cast<std::size_t>(i)];
        // The object names carry the 1-based number: cb1OK, dtTime1, btTime1, Edit1, BitBtn1, and
        // cb1Sun to cb1Sat.
        row.enabled = named(new QCheckBox(n, this), QStringLiteral("cb%1OK").arg(n));
        row.time = named(new QTimeEdit(this), QStringLiteral("dtTime%1").arg(n));
        row.time->setDisplayFormat(timeDisplayFormat(env_.formats));
        // The width fits "00:00 AM" plus 40 pixels, whichever display format is in use.
        row.time->setMinimumWidth(row.time->fontMetrics().horizontalAdvance(QStringLiteral("00:00 AM")) + 40);
        row.timeButton = named(new QToolButton(this), QStringLiteral("btTime%1").arg(n));
        row.timeButton->setText(QStringLiteral("..."));
        row.timeButton->setToolTip(QStringLiteral("Time Entry"));
        // Without focus, Tab moves from the time field straight on to the description.
        row.timeButton->setFocusPolicy(Qt::NoFocus);
        row.description = named(new QLineEdit(this), QStringLiteral("Edit%1").arg(n));
        // Typing stops at 80 characters, the same limit used when reading and saving.
        row.description->setMaxLength(static_cast<int>(kDailyDescriptionLength));
        row.description->setMinimumWidth(row.description->fontMetrics().averageCharWidth() * 40);
        row.sound = named(new QPushButton(QStringLiteral("Mp3"), this), QStringLiteral("BitBtn%1").arg(n));
        // The button is not auto-default, so Enter in a field still presses OK and not the sound
        // button.
        row.sound->setAutoDefault(false);
        const int r = i + 2;
        grid->addWidget(row.enabled, r, 0);
        grid->addWidget(row.time, r, 1);
        grid->addWidget(row.timeButton, r, 2);
        grid->addWidget(row.description, r, 3);
        grid->addWidget(row.sound, r, 4);
        for (int d = 0; d < 7; ++d) {
            QCheckBox* box =
                named(new QCheckBox(this),
                      QStringLiteral("cb%1%2").arg(n, QLatin1String(kDayNames[static_cast<std::size_t>(d)])));
            box->setToolTip(toQt(env_.formats.longDayNames[static_cast<std::size_t>(d)]));
            row.days[static_cast<std::size_t>(d)] = box;
            grid->addWidget(box, r, 5 + d, Qt::AlignHCenter);
        }
        // i is captured by value, so each button reports its own row.
        connect(row.sound, &QPushButton::clicked, this, [this, i] { BitBtnClick(i); });
        connect(row.timeButton, &QToolButton::clicked, this, [this, i] { btTimeClick(i); });
    }
    // Column 3, the description, takes any extra width.
    grid->setColumnStretch(3, 1);

    btOK = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);
    connect(btOK, &QPushButton::clicked, this, &TfrmDailyTimer::btOKClick);
    // Cancel leaves records_ and the settings as they were.
    connect(btCancel, &QPushButton::clicked, this, &TfrmDailyTimer::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    fillRows();
}

void TfrmDailyTimer::fillRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const DailyAlarm& record = records_[i];
        Row& row = rows_[i];
        row.enabled->setChecked(record.enabled);
        // Seconds are always set to 0. A record at 0:00 shows 00:00, which checkDailyAlarms
        // refuses on an enabled row.
        row.time->setTime(QTime(record.hour, record.minute, 0));
        row.description->setText(toQt(record.description));
        for (std::size_t d = 0; d < 7; ++d)
            row.days[d]->setChecked(record.days[d]);
        sounds_[i] = toQt(record.sound);
    }
    refreshSoundButtons();
}

void TfrmDailyTimer::refreshSoundButtons() {
    // A row with a sound shows the speaker icon and its file name as tooltip; a row without one
    // shows neither.
    const QIcon speaker = style()->standardIcon(QStyle::SP_MediaVolume);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        QPushButton* button = rows_[i].sound;
        const bool hasSound = !sounds_[i].isEmpty();
        button->setIcon(hasSound ? speaker : QIcon());
        button->setToolTip(hasSound ? sounds_[i] : QString());
    }
}

void TfrmDailyTimer::FormShow() {
    // Changing window flags hides a visible window, which is why btOKClick calls show() again
    // after clearing this flag.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    for (Row& row : rows_)
        row.sound->setVisible(!env_.systemSound);
}

DailyAlarmRecords TfrmDailyTimer::rowsAsRecords() const {
    DailyAlarmRecords records;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        DailyAlarm& record = records[i];
        record.enabled = row.enabled->isChecked();
        record.hour = row.time->time().hour();
        record.minute = row.time->time().minute();
        // Cut to the same limits ReadDailyAlarmSettings applies, so a saved record reads back
        // unchanged.
        record.description = firstCharacters(fromQt(row.description->text()), kDailyDescriptionLength);
        record.sound = firstCharacters(fromQt(sounds_[i]), kDailySoundLength);
        for (std::size_t d = 0; d < 7; ++d)
            record.days[d] = row.days[d]->isChecked();
    }
    return records;
}

void TfrmDailyTimer::btOKClick() {
    // The rows are checked before records_ changes, so a refused OK leaves records_ as it was.
    const DailyAlarmRecords records = rowsAsRecords();
    if (const std::optional<DailyAlarmProblem> problem = checkDailyAlarms(records)) {
        const Row& row = rows_[static_cast<std::size_t>(problem->row)];
        if (problem->field == DailyAlarmProblem::Field::Description)
            row.description->setFocus();
        else
            row.time->setFocus();
        // The message box must not end up behind the dialog.
        if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            const bool visible = isVisible();
            // From here on the dialog stays without the on-top flag; a visible dialog is shown
            // again because changing the flag hid it.
            setWindowFlag(Qt::WindowStaysOnTopHint, false);
            if (visible)
                show();
        }
        // The dialog stays open with focus on the field to correct.
        errorBox(problem->message);
        return;
    }
    records_ = records;
    SaveDailyAlarmSettings(env_.settings, records_, env_.formats);
    accept();
}

void TfrmDailyTimer::BitBtnClick(int row) {
    const std::size_t i = static_cast<std::size_t>(row);
    TfrmGetMp3 dialog(env_.player, sounds_[i],
                      QStringLiteral("A daily alarm can play a WAV file or a sound file such as an MP3 song. "
                                     "Without one it plays the general alarm sound."),
                      env_.shadows, this);
    if (dialogs().execModal(dialog) == QDialog::Accepted)
        sounds_[i] = dialog.fileName().left(static_cast<int>(kDailySoundLength));
    refreshSoundButtons();
}

void TfrmDailyTimer::btTimeClick(int row) {
    QTimeEdit* field = rows_[static_cast<std::size_t>(row)].time;
    TfrmTimePopup popup(env_.clock, env_.formats, this);
    popup.settime(field->time());
    if (dialogs().execModal(popup) != QDialog::Accepted)
        return;
    // The seconds are dropped, so the field holds whole minutes like the records do.
    field->setTime(QTime(popup.time().hour(), popup.time().minute(), 0));
    field->setFocus();
}

} // namespace orvella
