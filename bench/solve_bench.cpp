// Time of the solver's answers against what each is bounded by, side by side
// in one run: a term against one console run of the answer's term, a term
// that is never reached against a run of the infinite term, a rate against
// one console run of its term (it takes up to 66 of them), and a principal
// against one factor; a plan's term with deposits against the plan of the
// answer's term (it is walked once), a plan's rate and a deposit against one
// plan (they take up to 66), a plan's principal against one plan. Each pair's
// ratio of medians is printed at the end.
#include "core/growth.hpp"
#include "medians.hpp"
#include "plan/plan.hpp"
#include "solve/solve.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Question {
    const char* name;
    char kind; // 'y' years, 'r' rate, 'm' money; a plan's: 'Y', 'R', 'M', 'D' deposit
    double money, years, rate, target;
    double reference_years; // the term of the console run it is held against
    int per_year = 1;
    double deposit = 0;
};

// The terms are held against the console's run at the answer (found by the
// solver once, before timing); the rest against the term given.
constexpr Question questions[] = {
    {"term:1000,?,0.05,2000", 'y', 1000, 0, 0.05, 2000, 0},
    {"term:1000,?,0.001,2716", 'y', 1000, 0, 0.001, 2716, 0},
    {"term:1000,?,1e-7,2718", 'y', 1000, 0, 1e-7, 2718, 0},
    {"term:1000,?,1e-12,1001", 'y', 1000, 0, 1e-12, 1001, 0},
    {"never:1000,?,-1e-5,-5", 'y', 1000, 0, -1e-5, -5, inf},
    {"never:1000,?,0,2000", 'y', 1000, 0, 0, 2000, inf},
    {"rate:1000,10,?,2000", 'r', 1000, 10, 0, 2000, 10},
    {"rate:1000,1e6,?,2000", 'r', 1000, 1e6, 0, 2000, 1e6},
    {"money:?,20,0.05,5000", 'm', 0, 20, 0.05, 5000, 20},
    {"money:?,1e6,1e-7,5000", 'm', 0, 1e6, 1e-7, 5000, 1e6},
    {"plan-term:1000,?,0.05,1e5,12,100", 'Y', 1000, 0, 0.05, 1e5, 0, 12, 100},
    {"plan-term:5e5,?,0.04,0,12,-3000", 'Y', 5e5, 0, 0.04, 0, 0, 12, -3000},
    {"plan-rate:0,30,?,1e5,12,100", 'R', 0, 30, 0, 1e5, 30, 12, 100},
    {"plan-money:?,30,0.05,1e6,12,100", 'M', 0, 30, 0.05, 1e6, 30, 12, 100},
    {"deposit:1000,30,0.05,1e6,12,?", 'D', 1000, 30, 0.05, 1e6, 30, 12, 0},
    {"deposit:1000,100,0.05,1e9,365,?", 'D', 1000, 100, 0.05, 1e9, 100, 365, 0},
};

compound::Field field_of(char kind)
{
    switch (kind) {
    case 'Y':
        return compound::Field::years;
    case 'R':
        return compound::Field::rate;
    case 'M':
        return compound::Field::money;
    default:
        return compound::Field::deposit;
    }
}

compound::Solution solve(const Question& q)
{
    if (q.kind >= 'A' && q.kind <= 'Z') {
        return compound::solve_plan({q.money, q.years, q.rate, q.deposit, q.target, q.per_year},
                                    field_of(q.kind));
    }
    switch (q.kind) {
    case 'y':
        return compound::solve_term(q.money, q.rate, q.target);
    case 'r':
        return compound::solve_rate(q.money, q.years, q.target);
    default:
        return compound::solve_plan({q.money, q.years, q.rate, 0, q.target}, compound::Field::money);
    }
}

void solving(benchmark::State& state, Question q)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.target);
        benchmark::DoNotOptimize(solve(q));
    }
}

// One evaluation of a plan: its amount after `periods` periods.
void plan_run(benchmark::State& state, compound::Plan plan, double periods)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(periods);
        benchmark::DoNotOptimize(compound::plan_amount(plan, periods));
    }
}

// One console run: the factor of the term at the question's rate (for a
// rate question, at the rate the solver answers).
void console_run(benchmark::State& state, double years, double rate)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(years);
        benchmark::DoNotOptimize(compound::growth(years, rate));
    }
}

// Reports each question's two medians side by side, and their ratio.
class RatioReporter : public MedianReporter {
  public:
    void Finalize() override
    {
        MedianReporter::Finalize();
        std::printf("\n%-28s %14s %14s %8s\n", "question", "solve", "reference", "ratio");
        for (const Question& q : questions) {
            const double solved = seconds(std::string("solve/") + q.name);
            const double reference = seconds(std::string("reference/") + q.name);
            if (solved > 0 && reference > 0) {
                std::printf("%-36s %11.3f us %11.3f us %8.2f\n", q.name, solved * 1e6,
                            reference * 1e6, solved / reference);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (const Question& q : questions) {
        const compound::Solution solution = solve(q);
        const auto* answer = std::get_if<compound::Answer>(&solution);
        std::printf("%s: %s\n", q.name,
                    answer != nullptr ? answer->text.c_str()
                                      : std::get<compound::NoAnswer>(solution).why.c_str());
        double years = q.reference_years;
        double rate = q.rate;
        if (q.kind == 'y' && years == 0 && answer != nullptr) {
            years = std::stod(answer->text);
        }
        if (q.kind == 'r' && answer != nullptr) {
            rate = std::stod(answer->text);
        }
        benchmark::RegisterBenchmark((std::string("solve/") + q.name).c_str(), solving, q)
            ->Unit(benchmark::kMicrosecond);
        if (q.kind >= 'A' && q.kind <= 'Z') {
            // A plan's answer against one plan at the answer.
            compound::Plan plan{q.money, compound::rate_per_period(q.rate, q.per_year), q.deposit};
            double periods = compound::periods_for(q.years, q.per_year);
            if (answer != nullptr && q.kind == 'Y') {
                periods = answer->periods ? answer->periods->count : std::stod(answer->text);
            } else if (answer != nullptr && q.kind == 'R') {
                plan.period_rate = compound::rate_per_period(std::stod(answer->text), q.per_year);
            } else if (answer != nullptr && q.kind == 'D') {
                plan.deposit = std::stod(answer->text);
            }
            benchmark::RegisterBenchmark((std::string("reference/") + q.name).c_str(), plan_run,
                                         plan, periods)
                ->Unit(benchmark::kMicrosecond);
            continue;
        }
        benchmark::RegisterBenchmark((std::string("reference/") + q.name).c_str(), console_run,
                                     years, rate)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
