// Printing 10,000 rows to PDF: the whole print beside the longest stretch between two
// progress steps, which is how long the window can go without handling its events.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_print
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_print --benchmark_repetitions=3
#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "output/PageSettings.h"
#include "output/PrintJob.h"
#include "output/PrintTable.h"
#include "output/TablePrinter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using namespace orvella;

// Builds a table of `rows` task rows below a heading row copied from a fresh PrintTable; the
// date's day runs 1 to 28 and back (r = 27 gives "5/28/2026", r = 28 gives "5/1/2026"), and every
// tenth row has a two-line What.
Table printTableOf(int rows) {
    const PrintTable headings;
    Table t(PrintCol::Count, rows + 1);
    for (int c = 0; c < PrintCol::Count; ++c)
        t.setCell(c, 0, headings.cell(c, 0));
    for (int r = 1; r <= rows; ++r) {
        t.setCell(PrintCol::Date, r, "5/" + std::to_string(1 + r % 28) + "/2026");
        t.setCell(PrintCol::Time, r, "9:30 AM");
        t.setCell(PrintCol::Category, r, r % 2 ? "Work" : "Home");
        t.setCell(PrintCol::What, r,
                  r % 10 ? "Call Bob about the plan for the review meeting" : "First line\r\nSecond line");
        t.setCell(PrintCol::Done, r, r % 3 ? "No" : "Yes");
        t.setCell(PrintCol::Alarm, r, "No");
    }
    return t;
}

void BM_Print10000Rows(benchmark::State& state) {
    const Table table = printTableOf(static_cast<int>(state.range(0)));
    const FormatSettings formats = FormatSettings::enUS();
    // The fixed clock makes each iteration print with the same time.
    const FixedClock clock(encodeDate(2026, 5, 12) + 0.5);
    PrintJob job;
    job.table = table;
    job.page = printTablePage();
    job.page.title = "All tasks";
    job.columnWidths = kPrintTableWidths;
    job.strikeOut = true;
    job.doneCol = PrintCol::Done;
    // Each iteration writes over the same PDF in the temp folder; it is removed once, after the
    // loop.
    const QString pdf = QDir::temp().filePath(QStringLiteral("orvella-bench-print.pdf"));
    double longestGap = 0;
    int pages = 0;
    for (auto _ : state) {
        TablePrinter printer(job, formats, clock);
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        printer.setUpPrinter(device);
        // Started just before printing, so the first gap also counts the time until the first
        // progress step.
        QElapsedTimer sinceStep;
        sinceStep.start();
        // Each progress step records the time since the previous one in milliseconds, keeps the
        // largest over all iterations, restarts the timer, and always returns true.
        printer.print(device, [&](int) {
            longestGap = std::max(longestGap, static_cast<double>(sinceStep.nsecsElapsed()) / 1e6);
            sinceStep.restart();
            return true;
        });
        // The page count of the last iteration is the one reported.
        pages = printer.pageCount();
    }
    QFile::remove(pdf);
    state.counters["pages"] = pages;
    state.counters["longest_gap_ms"] = longestGap;
}
// One iteration only: a single print of 10,000 rows.
BENCHMARK(BM_Print10000Rows)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
