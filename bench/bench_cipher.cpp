// Enciphering and deciphering through the RC6 streams, beside a plain copy of the same bytes
// in the same run; throughput is what the target is stated in (at least 50 MB/s on one core).
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_cipher
//   build-bench/bench/bench_cipher --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "safety/TDecryptionStream.h"
#include "safety/TEncryptionStream.h"
#include "safety/TMemoryStream.h"
#include "safety/TRC6.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

using namespace orvella;

constexpr std::size_t kBytes = 4 << 20;
const std::string kKeyText = "Orvella keeps it safe!!";

const std::string& plaintext() {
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
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void BM_Encrypt(benchmark::State& state) {
    const std::string& in = plaintext();
    TRC6 cipher(kKeyText);
    for (auto _ : state) {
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
        TMemoryStream in(sealed.bytes());
        TDecryptionStream stream(&in, Ownership::Borrowed, Ownership::Borrowed, &cipher);
        stream.readBuffer(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    if (out != plaintext())
        state.SkipWithError("deciphering did not give the plaintext back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMillisecond);

// Collects the processor times so that the throughputs and ratios can be printed after the table.
class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            // Processor time: the target is for one core, and the machine is shared.
            const double seconds = r.cpu_accumulated_time / static_cast<double>(r.iterations);
            if (r.aggregate_name == "median")
                medians_[name] = seconds;
            else if (r.aggregate_name.empty() && !medians_.count(name))
                seconds_[name] = seconds;
        }
        for (const auto& [name, s] : medians_)
            seconds_[name] = s;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout << "\n";
        const double megabytes = static_cast<double>(kBytes) / 1e6;
        for (const char* name : {"BM_Encrypt", "BM_Decrypt"}) {
            if (!seconds_.count(name) || !seconds_.count("BM_Memcpy"))
                continue;
            const double rate = megabytes / seconds_[name];
            std::cout << name << ": " << rate << " MB/s of processor time (target >= 50)"
                      << (rate >= 50 ? "" : "  MISSED") << "; memcpy " << megabytes / seconds_["BM_Memcpy"]
                      << " MB/s; time / memcpy " << seconds_[name] / seconds_["BM_Memcpy"] << "\n";
        }
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
