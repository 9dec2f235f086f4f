// Painting the four month calendars with a 300-holiday list beside painting them without
// holidays, in the same run; the ratios at the end are what the target is stated in.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_holidays
//   build-bench/bench/bench_holidays --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/CalendarRules.h"
#include "data/DateTime.h"
#include "data/TaskStore.h"
#include "organise/HolidayImport.h"
#include "organise/HolidayLookup.h"
#include "organise/HolidayRules.h"
#include "organise/HolidayTable.h"
#include "platform/MonthCalendar.h"
#include "platform/QtDates.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <random>

namespace {

using namespace orvella;

const FormatSettings kFormats = FormatSettings::enUS();

// A store with a few tasks on most days of the years shown.
Table makeStore() {
    std::mt19937 random(20261212u);
    Table store = newStoreTable();
    const int first = encodeDate(2024, 1, 1);
    for (int day = first; day < first + 3 * 365; ++day)
        for (int seq = 101; seq < 101 + static_cast<int>(random() % 4); ++seq) {
            const int r = store.appendRow();
            store.setCell(StoreCol::Key, r, makeStoreKey(day, seq));
            store.setCell(StoreCol::Time, r, "9:00 AM");
            store.setCell(StoreCol::What, r, "task");
            store.setCell(StoreCol::Done, r, random() % 3 ? "No" : "Yes");
            store.setCell(StoreCol::Alarm, r, "No");
        }
    return store;
}

// 300 holidays: every country's built-in entries and the lunar ones, as imported.
Table makeHolidays(int count) {
    Table holidays = newHolidayTable();
    std::vector<ImportEntry> entries;
    for (int country = 0; country < kHolidayCountries; ++country)
        for (ImportEntry& e : countryHolidays(country, 2026))
            entries.push_back(std::move(e));
    entries.resize(static_cast<std::size_t>(count));
    importHolidays(holidays, entries, kFormats);
    if (count == 0)
        holidays = newHolidayTable();
    return holidays;
}

// The four calendars and the main window's per-cell colour work.
class Calendars {
public:
    Calendars(const Table& store, const Table& holidays) : store_(store), holidays_(holidays) {
        options_.doneColor = options_.notDoneColor = options_.holidayColor = true;
        options_.holiday = {0x000000, 0x00FFFF};
        for (auto& grid : grids_) {
            grid = std::make_unique<CalendarGrid>();
            grid->resize(220, 160);
            grid->setDrawCell([this](const QDate& date, const QRect&, bool selected, bool inMonth) {
                return drawCell(date, selected, inMonth);
            });
        }
    }

    // Shows the four months from `year`/`month` on.
    void showMonths(int year, int month) {
        for (int i = 0; i < 4; ++i) {
            const QDate first = QDate(year, month, 1).addMonths(i);
            grids_[static_cast<std::size_t>(i)]->setCurrentPage(first.year(), first.month());
            grids_[static_cast<std::size_t>(i)]->setSelectedDate(first.addDays(9));
        }
        // The holidays are worked out once for the months shown.
        if (holidays_.rowCount() > 1)
            lookup_ = HolidayLookup(holidays_, year, month, 4, kFormats);
    }

    void paint(QImage& image) {
        QPainter painter(&image);
        for (auto& grid : grids_)
            grid->render(&painter);
    }

private:
    std::optional<CellPaint> drawCell(const QDate& date, bool selected, bool inMonth) const {
        if (!inMonth)
            return std::nullopt;
        const int serial = serialOf(date);
        DayCellFacts facts;
        facts.selected = selected;
        facts.holiday = lookup_.isHoliday(serial);
        facts.taskColour = dayTaskColour(store_, serial, options_, all_);
        const DayCellColours c = dayCellColours(facts, options_);
        return CellPaint{QColor::fromRgb(c.text.value), QColor::fromRgb(c.background.value)};
    }

    const Table& store_;
    const Table& holidays_;
    OptionValues options_;
    AllTasksVisible all_;
    HolidayLookup lookup_;
    std::array<std::unique_ptr<CalendarGrid>, 4> grids_;
};

const Table& store() {
    static const Table s = makeStore();
    return s;
}

// The same four months painted again (a repaint after a click or a change of the day).
void BM_PaintFourCalendars(benchmark::State& state) {
    const Table holidays = makeHolidays(static_cast<int>(state.range(0)));
    Calendars calendars(store(), holidays);
    calendars.showMonths(2025, 11);
    QImage image(220, 160, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        calendars.paint(image);
}

// Each paint shows the next four months (paging through the year): the lookup is built anew.
void BM_PaintFourCalendarsPaging(benchmark::State& state) {
    const Table holidays = makeHolidays(static_cast<int>(state.range(0)));
    Calendars calendars(store(), holidays);
    QImage image(220, 160, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        calendars.showMonths(2024 + step / 12 % 2, step % 12 + 1);
        calendars.paint(image);
        ++step;
    }
}

// The holiday answers of the 168 cells alone: the list asked row by row for each cell, or the
// lookup built for the four months and asked.
void BM_HolidayCells168RowByRow(benchmark::State& state) {
    const Table holidays = makeHolidays(300);
    const int first = encodeDate(2025, 11, 1);
    for (auto _ : state)
        for (int cell = 0; cell < 168; ++cell)
            benchmark::DoNotOptimize(holidayName(holidays, first + cell, kFormats));
}

void BM_HolidayCells168Lookup(benchmark::State& state) {
    const Table holidays = makeHolidays(300);
    const int first = encodeDate(2025, 11, 1);
    for (auto _ : state) {
        const HolidayLookup lookup(holidays, 2025, 11, 4, kFormats);
        for (int cell = 0; cell < 168; ++cell)
            benchmark::DoNotOptimize(lookup.name(first + cell));
    }
}

BENCHMARK(BM_PaintFourCalendars)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFourCalendarsPaging)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolidayCells168RowByRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolidayCells168Lookup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.ratio("paint four calendars, 300 holidays / none", "BM_PaintFourCalendars/300",
                   "BM_PaintFourCalendars/0", 1.5);
    reporter.ratio("paint four new months, 300 holidays / none", "BM_PaintFourCalendarsPaging/300",
                   "BM_PaintFourCalendarsPaging/0", 1.5);
    reporter.ratio("168 cells: row by row / lookup", "BM_HolidayCells168RowByRow", "BM_HolidayCells168Lookup",
                   0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
