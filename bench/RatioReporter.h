#pragma once

// The console report of a benchmark program with, after the usual table, the lines its targets
// are stated in: one operation's time over its baseline's, or a time against a limit. With
// --benchmark_repetitions the median of each benchmark stands for it; else its one run.
//   RatioReporter reporter;
//   reporter.ratio("load / raw read, 100k", "BM_Load/100000", "BM_RawRead/100000", 4);
//   benchmark::RunSpecifiedBenchmarks(&reporter);
#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvella {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Which time a benchmark stands for: the wall-clock time, or the processor time (for a
    // target stated for one core on a shared machine). Both in the benchmark's own unit.
    enum class Measure { Real, Processor };

    explicit RatioReporter(Measure measure = Measure::Real) : measure_(measure) {}

    // A line "what: a / b (target <= target)", with "MISSED" when above it; a target of 0
    // prints the ratio alone. Skipped when either benchmark did not run.
    void ratio(std::string what, std::string a, std::string b, double target) {
        lines_.push_back([what = std::move(what), a = std::move(a), b = std::move(b),
                          target](const RatioReporter& r, std::ostream& out) {
            if (!r.has(a) || !r.has(b))
                return;
            const double value = r.time(a) / r.time(b);
            out << what << ": " << value;
            if (target > 0)
                out << " (target <= " << target << ")" << (value <= target ? "" : "  MISSED");
            out << "\n";
        });
    }

    // A line "what: time unit (target <= limit)", with "MISSED" when above it; a limit of 0
    // prints the time alone.
    void absolute(std::string what, std::string name, double limit, std::string unit = "ms") {
        lines_.push_back([what = std::move(what), name = std::move(name), limit,
                          unit = std::move(unit)](const RatioReporter& r, std::ostream& out) {
            if (!r.has(name))
                return;
            const double value = r.time(name);
            out << what << ": " << value << " " << unit;
            if (limit > 0)
                out << " (target <= " << limit << ")" << (value <= limit ? "" : "  MISSED");
            out << "\n";
        });
    }

    // Lines the program works out itself from the times.
    void lines(std::function<void(const RatioReporter&, std::ostream&)> print) {
        lines_.push_back(std::move(print));
    }

    bool has(const std::string& name) const { return times_.count(name) != 0; }
    double time(const std::string& name) const { return times_.at(name); }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            const double t = measure_ == Measure::Real ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            if (r.aggregate_name == "median")
                medians_[name] = t;
            else if (r.aggregate_name.empty())
                times_[name] = t;
        }
        for (const auto& [name, t] : medians_)
            times_[name] = t;
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout << "\n";
        for (const auto& print : lines_)
            print(*this, std::cout);
    }

private:
    Measure measure_;
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
    std::vector<std::function<void(const RatioReporter&, std::ostream&)>> lines_;
};

} // namespace orvella
