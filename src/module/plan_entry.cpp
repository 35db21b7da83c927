/*
 * Answers the page's plan question: it reads the six fields once and writes an error line if any
 * is at fault. Otherwise it builds a Plan and writes its console input, the row count, the
 * principal and one line per shown period. The rows advance a single Reached state in period
 * order, so each amount builds on the one before.
 */
#include "module/entries.hpp"

#include "module/lines.hpp"
#include "module/question.hpp"
#include "plan/plan.hpp"
#include "plan/schedule.hpp"
#include "plan/written.hpp"

#include <array>
#include <cmath>

namespace compound {
namespace {

// The fields in input order; the last, timing, takes the rest of the input, commas included.
constexpr std::array order{Name::money,    Name::years,   Name::rate,
                           Name::per_year, Name::deposit, Name::timing};

} // namespace

int write_plan(std::FILE* in, std::FILE* out)
{
    const std::optional<Question> question = read_question(in, order, Asking::no);
    if (!question) {
        return 1;
    }
    if (const std::optional<Fault> fault = fault_of(*question, order, Asking::no)) {
        return write_fault(out, *fault);
    }
    const Question& q = *question;
    const double money = q.value(Name::money);
    const double deposit = q.value(Name::deposit);
    // The cast is exact, since fault_of accepts only 1, 2, 4, 12, 52 or 365, and an absent
    // per-year is 1.
    const int m = static_cast<int>(q.value(Name::per_year));
    const Plan plan{money, rate_per_period(q.value(Name::rate), m), deposit, q.timing};
    const double n = periods_for(q.value(Name::years), m);

    Lines lines(out);
    lines.write({"input", console_input(plan, n)});
    if (std::isinf(n)) {
        lines.write({"rows", "inf"});
        return lines.status("the plan");
    }
    std::array<double, most_rows> periods{};
    const std::size_t rows = shown_periods(n, m, periods);
    lines.write({"rows", written_whole(static_cast<double>(rows)).view()});
    // The principal as the console writes "money,1,0": a factor of exactly 1.
    lines.write({"principal", written_amount(money).view()});
    Reached reached;
    // Stops at the first failed line, since Lines writes nothing more once one has failed.
    for (std::size_t i = 0; i < rows && lines.written(); ++i) {
        const double k = periods[i];
        reached = advance(plan, reached, k);
        const double amount = amount_at(plan, reached);
        const double deposited = k * deposit;
        const double interest = (amount - money) - deposited;
        lines.write({written_whole(k).view(), written_whole(year_of(k, m)).view(),
                     written_amount(amount).view(), written_amount(deposited).view(),
                     written_amount(interest).view()});
    }
    return lines.status("the plan");
}

} // namespace compound
