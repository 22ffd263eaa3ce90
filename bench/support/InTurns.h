#pragma once

// What the ratio benchmarks share: timing a measured step and the bare world's step in turns, and keeping
// the counters of the runs whose figures the program prints under its table.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Runs `measured` and `bare` in turns, each timed on its own, so that a busy machine slows both alike.
// Writes the mean of each in microseconds (`<measuredName>_us`, `bare_us`) and `ratio`, measured over bare.
template <class Measured, class Bare>
void TimeInTurns(benchmark::State& state, const std::string& measuredName, Measured&& measured, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    Clock::duration measuredTotal{}, bareTotal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        measured();
        const auto middle = Clock::now();
        bare();
        const auto end = Clock::now();
        measuredTotal += middle - start;
        bareTotal += end - middle;
    }
    const double steps = static_cast<double>(state.iterations());
    const double measuredUs = std::chrono::duration<double, std::micro>(measuredTotal).count() / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTotal).count() / steps;
    state.counters[measuredName + "_us"] = measuredUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = measuredUs / bareUs;
}

// The console table as usual, keeping every timed run's counters by benchmark name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) _counters[run.benchmark_name()] = run.counters;
        ConsoleReporter::ReportRuns(runs);
    }

    // The named counter of the first kept run whose name starts with `prefix`; 0 when none ran.
    double Counter(std::string_view prefix, const std::string& counter) const {
        for (const auto& [name, counters] : _counters) {
            if (name.rfind(prefix, 0) != 0) continue;
            const auto found = counters.find(counter);
            return found == counters.end() ? 0.0 : static_cast<double>(found->second);
        }
        return 0.0;
    }

private:
    std::map<std::string, benchmark::UserCounters> _counters;
};

}  // namespace bench
