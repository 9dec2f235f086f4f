// Enciphering and deciphering through the RC6 streams, beside a plain copy of the same bytes
// in the same run; throughput is what the target is stated in (at least 50 MB/s on one core).
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_cipher
//   build-bench/bench/bench_cipher --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "safety/TDecryptionStream.h"
#include "safety/TEncryptionStream.h"
#include "safety/TMemoryStream.h"
#include "safety/TRC6.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

using namespace orvella;

// 4 << 20 is 4,194,304 bytes. main reports rates in decimal megabytes of this size, 4.194304 MB.
constexpr std::size_t kBytes = 4 << 20;
// Every benchmark builds its cipher from this same text, so BM_Decrypt reads back what the same
// key enciphered.
const std::string kKeyText = "Orvella keeps it safe!!";

const std::string& plaintext() {
    // Built once from seed 15. ' ' + random() % 95 keeps each byte in the printable range 32 to
    // 126.
    static const std::string text = [] {
        std::mt19937 random(15);
        std::string t(kBytes, '\0');
        for (char& c : t)
            c = static_cast<char>(' ' + random() % 95);
        return t;
    }();
    return text;
}

void BM_Memcpy(benchmark::State& state) {
    const std::string& in = plaintext();
    std::string out(in.size(), '\0');
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        // Makes the copy's writes count as seen, so the loop cannot be optimised away.
        benchmark::ClobberMemory();
    }
    // Gives the table its bytes-per-second column. The ratio lines in main work from the times
    // instead.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void BM_Encrypt(benchmark::State& state) {
    const std::string& in = plaintext();
    TRC6 cipher(kKeyText);
    for (auto _ : state) {
        // A fresh output each pass. finish() runs inside the timing, so the closing work of the
        // stream is measured too.
        TMemoryStream out;
        TEncryptionStream stream(&out, Ownership::Borrowed, Ownership::Borrowed, &cipher);
        stream.writeBuffer(in.data(), in.size());
        stream.finish();
        benchmark::DoNotOptimize(out.bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void BM_Decrypt(benchmark::State& state) {
    TRC6 cipher(kKeyText);
    TMemoryStream sealed;
    {
        TEncryptionStream stream(&sealed, Ownership::Borrowed, Ownership::Borrowed, &cipher);
        stream.writeBuffer(plaintext().data(), plaintext().size());
        stream.finish();
    }
    std::string out(sealed.bytes().size(), '\0');
    for (auto _ : state) {
        // A new input over the sealed bytes each pass, so every read starts from the beginning.
        TMemoryStream in(sealed.bytes());
        TDecryptionStream stream(&in, Ownership::Borrowed, Ownership::Borrowed, &cipher);
        stream.readBuffer(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    // After the loop, checks that the last deciphering gave back the plaintext.
    if (out != plaintext())
        state.SkipWithError("deciphering did not give the plaintext back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Processor time: the target is for one core, and the machine is shared.
    RatioReporter reporter(RatioReporter::Measure::Processor);
    // Printed at Finalize, after all runs. For example, a 40 ms time gives 4.194304 / 0.040 ≈
    // 104.9 MB/s.
    reporter.lines([](const RatioReporter& r, std::ostream& out) {
        const double megabytes = static_cast<double>(kBytes) / 1e6;
        for (const char* name : {"BM_Encrypt", "BM_Decrypt"}) {
            // A name left out by a filter simply gives no line.
            if (!r.has(name) || !r.has("BM_Memcpy"))
                continue;
            // The benchmarks report milliseconds.
            const double rate = megabytes / (r.time(name) / 1e3);
            out << name << ": " << rate << " MB/s of processor time (target >= 50)"
                << (rate >= 50 ? "" : "  MISSED") << "; memcpy " << megabytes / (r.time("BM_Memcpy") / 1e3)
                << " MB/s; time / memcpy " << r.time(name) / r.time("BM_Memcpy") << "\n";
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
