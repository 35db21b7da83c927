// Time of a savings plan's amount, per period: the deposits' loop (with the
// principal's factor), against one console run's factor of the same term,
// growth(), for 10^6 and 10^8 periods. At 10^-7 a period the factor takes the
// plain chain of products; at 10^-9 it takes its runs of equal steps. Neither
// term settles or overflows, so the deposits' loop runs every period.
#include "core/growth.hpp"
#include "medians.hpp"
#include "plan/plan.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Term {
    const char* name;
    double periods;
    double rate; // per period
};

constexpr Term terms[] = {
    {"periods:1e6/rate:1e-7", 1e6, 1e-7},
    {"periods:1e8/rate:1e-7", 1e8, 1e-7},
    {"periods:1e6/rate:1e-9", 1e6, 1e-9},
    {"periods:1e8/rate:1e-9", 1e8, 1e-9},
};

void plan_with_deposits(benchmark::State& state, Term term, compound::Timing timing)
{
    compound::Plan plan{1000, term.rate, 100, timing};
    for (auto _ : state) {
        benchmark::DoNotOptimize(plan);
        benchmark::DoNotOptimize(compound::plan_amount(plan, term.periods));
    }
}

void console_factor(benchmark::State& state, Term term)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(term);
        benchmark::DoNotOptimize(compound::growth(term.periods, term.rate));
    }
}

// Reports, for each term, the time per period of the plan at the end and at
// the start of each period and of the console's factor, and their ratios.
class RatioReporter : public MedianReporter {
  public:
    void Finalize() override
    {
        MedianReporter::Finalize();
        std::printf("\nns per period (medians)    plan, end  plan, start  console factor  "
                    "ratio end  ratio start\n");
        for (const Term& term : terms) {
            const std::string name = term.name;
            const double end = seconds("plan/end/" + name);
            const double start = seconds("plan/start/" + name);
            const double console = seconds("console/" + name);
            if (end > 0 && start > 0 && console > 0) {
                const double ns = 1e9 / term.periods;
                std::printf("%-24s %10.3f %12.3f %15.3f %10.1f %12.1f\n", term.name, end * ns,
                            start * ns, console * ns, end / console, start / console);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (const Term& term : terms) {
        const std::string name = term.name;
        benchmark::RegisterBenchmark(("plan/end/" + name).c_str(), plan_with_deposits, term,
                                     compound::Timing::end)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("plan/start/" + name).c_str(), plan_with_deposits, term,
                                     compound::Timing::start)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("console/" + name).c_str(), console_factor, term)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
