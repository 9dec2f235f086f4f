// Grabs the web calendar dialog, the twelve-month view and the chart window at 1280x800, as a
// new user meets them, to PNG files, and writes a month page and a year of pages beside them:
//   output_view_shots <output folder>
// It runs offscreen on its own, from a made-up store of a year of tasks.
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "organise/HolidayLookup.h"
#include "organise/HolidayRules.h"
#include "output/TfrmChart.h"
#include "output/TfrmWebCal.h"
#include "output/TfrmYear.h"
#include "output/WebCalendar.h"
#include "output/YearViewHost.h"
#include "platform/QtDates.h"
#include "settings/OptionConversions.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

#include <iostream>

namespace {

using namespace orvella;

// The form is sized before it is shown so every shot starts at 1280x800. processEvents lets layout
// and painting finish before grab. The path printed is followed by the size the form really has.
void shoot(QWidget& form, const QString& folder, const QString& name) {
    form.resize(1280, 800);
    form.show();
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    form.grab().save(path);
    std::cout << path.toStdString() << " " << form.width() << "x" << form.height() << "\n";
}

// Gives each day of the year n = (date × 7) mod 4 tasks, so between 0 and 3. The hour is 7 + (date
// + i × 5) mod 13, which falls between 7 and 19, and is written in 12-hour form: 13 becomes "1:00
// PM" or "1:30 PM", and 12 keeps "PM". The category cycles through the 12 names, including the
// empty one. A task is done when (date + i) mod 3 is 0.
Table yearOfTasks(int year) {
    Table store = newStoreTable();
    const char* categories[] = {"Work",   "Home", "Errand", "Health", "Call",  "Study",
                                "Garden", "Club", "Travel", "Music",  "Bills", ""};
    // Data starts at row 1. Rows are appended only when the table runs out.
    int row = 1;
    for (int date = encodeDate(year, 1, 1); date <= encodeDate(year, 12, 31); ++date) {
        const int n = (date * 7) % 4;
        for (int i = 0; i < n; ++i) {
            if (row >= store.rowCount())
                store.appendRow();
            const int hour = 7 + (date + i * 5) % 13;
            // The second argument, 101 + i, differs for each task of the same day, so no two keys
            // on one day are equal.
            store.setCell(StoreCol::Key, row, makeStoreKey(date, 101 + i));
            store.setCell(StoreCol::Time, row,
                          std::to_string(hour > 12 ? hour - 12 : hour) + ((date + i) % 2 ? ":30" : ":00") +
                              (hour >= 12 ? " PM" : " AM"));
            store.setCell(StoreCol::Category, row, categories[(date + i * 3) % 12]);
            store.setCell(StoreCol::What, row,
                          i == 1 ? "Meeting notes at https://example.com/notes" : "Task");
            store.setCell(StoreCol::Done, row, (date + i) % 3 == 0 ? "Yes" : "No");
            store.setCell(StoreCol::Alarm, row, "No");
            ++row;
        }
    }
    return store;
}

// Paints a year-view day in this order of precedence: highlighted, then today, then holiday, then
// the day's task state. The first match wins.
class ShotHost : public YearViewHost {
public:
    ShotHost(const Table& store, const HolidayLookup& holidays, int today)
        : store_(store), holidays_(holidays), today_(today) {}
    CellPaint yearDayPaint(int date, bool highlighted) const override {
        if (highlighted)
            return {Qt::white, QColor(0, 120, 215)};
        if (date == today_)
            return {Qt::black, QColor(0, 255, 0)};
        if (holidays_.isHoliday(date))
            return {Qt::white, QColor(200, 0, 0)};
        // The task state is computed over all tasks. Only the values 2 and 1 get their own
        // colours; any other value gets the plain button colour.
        const int state = dateTaskState(store_, date, true, true, all_);
        if (state == 2)
            return {Qt::black, QColor(255, 220, 120)};
        if (state == 1)
            return {Qt::black, QColor(170, 210, 255)};
        return {Qt::black, QApplication::palette().color(QPalette::Button)};
    }
    // No month gets its own background, and the filter hooks do nothing, so the year view shows
    // every task.
    std::optional<QColor> yearMonthBackground(int, int) const override { return std::nullopt; }
    QString yearSelectDate(int date) override {
        return dateOfSerial(date).toString(QStringLiteral("dddd d MMMM yyyy"));
    }
    void yearShowFilter() override {}
    bool yearFilterActive() const override { return false; }
    bool yearWeekStartsSunday() const override { return true; }
    QFont yearCalendarFont() const override { return QApplication::font(); }

private:
    const Table& store_;
    const HolidayLookup& holidays_;
    int today_;
    AllTasksVisible all_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: output_view_shots <output folder>\n";
        return 2;
    }
    // The platform must be set before QApplication is built for the offscreen mode to apply, so no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const FormatSettings fs = FormatSettings::enUS();
    const int today = encodeDate(2026, 3, 12);
    // The fraction 0.4 of a day puts the clock at 9:36 on 12 March 2026, which is the day painted
    // as today.
    FixedClock clock(today + 0.4);
    const Table store = yearOfTasks(2026);
    Table holidays = newHolidayTable();
    // Row 1 of the holiday table makes 17 March a holiday, so ShotHost paints that day red.
    holidays.setCell(HolCol::Name, 1, "St Patrick's Day");
    holidays.setCell(HolCol::MonthNo, 1, "03");
    holidays.setCell(HolCol::Month, 1, "March");
    holidays.setCell(HolCol::Rule, 1, "17");
    const HolidayLookup lookup(holidays, 2026, 1, 12, fs);
    MemorySettingsBackend backend;
    Settings settings(backend);
    AllTasksVisible all;

    WebCalOptions o;
    o.withinDay = true;
    o.includeAlarm = true;
    o.includeDone = true;
    o.homePage = "https://home.example/";
    o.homeDesc = "My home page";
    // Writes month.htm and the year's pages into the output folder; 2026.htm is loaded from there
    // further down.
    const WebCalendar calendar(store, all, holidays, fs, clock, o);
    calendar.writeMonth(today, "Orvella", (folder + QStringLiteral("/month.htm")).toStdString());
    calendar.writeYear(2026, "Orvella", folder.toStdString());

    // The month page as Qt's rich text shows it (a stand-in for a browser where none is installed).
    QTextBrowser page;
    // The written pages are loaded back into a QTextBrowser so they can be grabbed like any other
    // widget.
    page.setSource(QUrl::fromLocalFile(folder + QStringLiteral("/month.htm")));
    shoot(page, folder, QStringLiteral("month_page"));
    page.setSource(QUrl::fromLocalFile(folder + QStringLiteral("/2026.htm")));
    shoot(page, folder, QStringLiteral("year_index_page"));

    // The dialog gets month.htm as its file. After the first shot, within-day and truncate are
    // turned on, and then tabs 1 to 3 are captured in turn.
    TfrmWebCal web(settings, store, all, holidays, fs, clock, today, true);
    web.edFile->setText(folder + QStringLiteral("/month.htm"));
    shoot(web, folder, QStringLiteral("webcal"));
    web.cbWithinDay->setChecked(true);
    web.rbTruncate->setChecked(true);
    web.pcOptions->setCurrentIndex(1);
    shoot(web, folder, QStringLiteral("webcal_calendar"));
    web.pcOptions->setCurrentIndex(2);
    shoot(web, folder, QStringLiteral("webcal_appearance"));
    web.pcOptions->setCurrentIndex(3);
    shoot(web, folder, QStringLiteral("webcal_home"));

    ShotHost host(store, lookup, today);
    TfrmYear year(host, settings, clock, today);
    shoot(year, folder, QStringLiteral("year"));
    // This grab bypasses shoot, which would resize the form back to 1280x800; it keeps the
    // squeezed 420x260 layout.
    year.resize(420, 260);
    QApplication::processEvents();
    year.grab().save(folder + QStringLiteral("/year_small.png"));

    OptionValues options;
    options.done = {0x000000, 0xE0A040};    // blue-ish
    options.notDone = {0x000000, 0x3070F0}; // orange-ish
    // The settings are written before the chart form is built, so it opens on the whole of 2026
    // with animation off.
    settings.write(keys::ChartStart, encodeDate(2026, 1, 1));
    settings.write(keys::ChartEnd, encodeDate(2026, 12, 31));
    settings.write(keys::Animate, false);
    DateRangeChoice choice;
    TfrmChart chart(settings, store, all, fs, clock, options, choice);
    const char* names[] = {"chart_week", "chart_hour", "chart_day", "chart_cat", "chart_list"};
    // Tab indices follow the order of names. Only the hour tab gets its slider set to 30 before
    // its shot.
    for (int i = 0; i < 5; ++i) {
        chart.pcChart->setCurrentIndex(i);
        if (i == 1)
            chart.tbHourDepth->setValue(30);
        shoot(chart, folder, QString::fromLatin1(names[i]));
    }
    // The hints are opened on the last tab shown and grabbed as a sixth chart shot.
    chart.btHintsClick();
    shoot(chart, folder, QStringLiteral("chart_hints"));
    return 0;
}
