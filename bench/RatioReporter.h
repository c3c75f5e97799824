#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace morvane::bench {

// Prints the usual console table and, at the end, the ratio of named pairs of benchmarks of the
// same run ("speed-up" or "slow-down"), from their mean real time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string label;
        std::string numerator;   // benchmark name (the last of its arguments, or "name/arguments") whose time
                                 // is divided...
        std::string denominator; // ...by this one's
    };

    explicit RatioReporter(std::vector<Pair> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            m_seconds[run.run_name.function_name] = seconds; // the last run of the name
            if (!run.run_name.args.empty())
                m_seconds[run.run_name.function_name + "/" + run.run_name.args] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Pair& pair : m_pairs) {
            const auto numerator = m_seconds.find(pair.numerator);
            const auto denominator = m_seconds.find(pair.denominator);
            if (numerator == m_seconds.end() || denominator == m_seconds.end() || denominator->second <= 0)
                continue;
            GetOutputStream() << pair.label << ": " << numerator->second / denominator->second << "\n";
        }
    }

private:
    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_seconds;
};

// Runs the registered benchmarks with the ratio reporter.
inline int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace morvane::bench
