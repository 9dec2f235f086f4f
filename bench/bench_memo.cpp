// Showing a note in a notes box and painting it: a 300 KB and a 1 MB note on one unbroken line
// beside an ordinary 1 KB note, in the same run. "WordWrap" shows the 300 KB line as the box
// did before over-long words were wrapped anywhere (one iteration: it takes seconds).
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_memo
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_memo
#include "platform/MemoText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>

namespace {

using namespace orvella;

std::string ordinaryNote(std::size_t size) {
    std::string note;
    for (int i = 0; note.size() < size; ++i)
        note += (i % 12 == 11) ? "and the end of a line\r\n" : "word ";
    return note;
}

// Sets the note, shows its end and paints the box.
void showAndPaint(benchmark::State& state, const std::string& note, bool wrapAnywhereWhenLong) {
    QPlainTextEdit box;
    box.resize(400, 200);
    box.show();
    for (auto _ : state) {
        if (wrapAnywhereWhenLong)
            setMemoText(box, note);
        else
            box.setPlainText(QString::fromStdString(note));
        box.moveCursor(QTextCursor::End);
        const QImage shot = box.grab().toImage();
        benchmark::DoNotOptimize(shot.constBits());
        // The next setting starts from an empty box.
        box.clear();
    }
}

void BM_Baseline_Ordinary1KB(benchmark::State& state) {
    showAndPaint(state, ordinaryNote(1024), true);
}
void BM_OneLine300KB(benchmark::State& state) {
    showAndPaint(state, std::string(300 * 1024, 'x'), true);
}
void BM_OneLine1MB(benchmark::State& state) {
    showAndPaint(state, std::string(1024 * 1024, 'x'), true);
}
void BM_OneLine300KB_WordWrap(benchmark::State& state) {
    showAndPaint(state, std::string(300 * 1024, 'x'), false);
}

BENCHMARK(BM_Baseline_Ordinary1KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLine300KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLine1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLine300KB_WordWrap)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
