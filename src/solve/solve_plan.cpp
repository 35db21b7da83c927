// The questions of a savings plan (plan.hpp): the console program's questions
// with several periods a year and a deposit each period, and the deposit.
#include "core/growth.hpp"
#include "plan/plan.hpp"
#include "solve/search.hpp"
#include "solve/solve.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace compound {

using namespace search;

namespace {

constexpr double longest_walk = 0x1p32;

// The double where amounts start to reach the target: for `up` the least
// double that prints at or above it, else the greatest that prints at or
// below it; printing keeps the order of doubles, so a comparison with it is
// a comparison of the printed amounts.
double threshold_of(const Target& reach)
{
    const std::uint64_t low = key_of(-infinity);
    const std::uint64_t high = key_of(infinity);
    if (reach.up) {
        // -inf reaches only a target of -inf; inf reaches every other.
        if (reach.reached_by(-infinity)) {
            return -infinity;
        }
        return double_of(first_reaching(
            low, high, [&](std::uint64_t key) { return reach.reached_by(double_of(key)); }));
    }
    // -inf reaches every target coming down; inf none but inf, above every principal.
    return double_of(
        first_reaching(low, high,
                       [&](std::uint64_t key) { return !reach.reached_by(double_of(key)); }) -
        1);
}

// The years to type for a term of `n` periods with `m` a year: a double that
// the plan turns into exactly n periods, the one nearest n / m where one does.
// Not every term has one: from 2^44 years on, the doubles are farther apart
// than 1/365.
double years_for(double n, int m)
{
    double years = n / m;
    for (int tries = 0; tries < 8 && periods_for(years, m) != n; ++tries) {
        years = std::nextafter(years, periods_for(years, m) < n ? infinity : 0.0);
    }
    return years;
}

// Where a plan stands after a period, bit for bit.
struct State {
    double factor = 0;
    double deposits = 0;

    bool same_as(const State& other) const noexcept
    {
        return std::bit_cast<std::uint64_t>(factor) == std::bit_cast<std::uint64_t>(other.factor) &&
               std::bit_cast<std::uint64_t>(deposits) ==
                   std::bit_cast<std::uint64_t>(other.deposits);
    }
};

// The term with a deposit, period by period from the first, each period's
// amount compared with the threshold: the console's factor (one rounded
// product a period) and the deposits' part as plan.hpp defines them.
//
// No answer where the walk proves none: the factor and the deposits' part
// both as they were a period before (every later period repeats it) or two
// periods before (every later period alternates between the two); or, at a
// rate of 0 or more per period with principal and deposit of one sign (or
// zero), an amount moving away from the target, as both parts then move one
// way for good: a product by a >= 1 never moves a part toward zero, adding
// a deposit of its sign neither, and rounding keeps that order. Else none up
// to 2^32 periods.
Solution walk_plan(const Plan& plan, double target)
{
    const std::optional<Target> reach = target_from(plan.money, target);
    if (!reach || std::isnan(plan.money) || std::isnan(plan.rate)) {
        return NoAnswer{"a field is not a number"};
    }
    const double a = 1.0 + plan.rate;
    const bool rising = a >= 1 && plan.money >= 0 && plan.deposit >= 0;
    const bool falling = a >= 1 && plan.money <= 0 && plan.deposit <= 0;
    // Rising, the amounts stay at or above the principal, and a target
    // coming down is below it; falling, at or below it, so a target above it
    // is never reached (one that prints as the principal may be).
    const bool above =
        compare_written(written_amount(target).view(), written_amount(plan.money).view()) > 0;
    if ((rising && !reach->up) || (falling && above)) {
        return NoAnswer{"the amount moves away from the target"};
    }
    const double threshold = threshold_of(*reach);
    const auto reaches = [&](double amount) {
        return reach->up ? amount >= threshold : amount <= threshold;
    };
    const double c = plan.deposit;
    double factor = 1;
    double deposits = 0;
    double before = plan.money * growth(1, 0); // the principal, short of period 1
    std::array<State, 2> earlier{};            // one and two periods back
    for (double k = 1; k <= longest_walk; ++k) {
        factor = k == 1 ? a : factor * a;
        deposits = deposits_next(deposits, a, c, plan.timing);
        const double amount = plan.money * factor + deposits;
        if (reaches(amount)) {
            Answer answer{printed_whole(k), amount, before, {}, {}};
            return answer;
        }
        const State now{factor, deposits};
        if (k > 2 && (now.same_as(earlier[0]) || now.same_as(earlier[1]))) {
            return NoAnswer{"the amount settles at " + printed(amount) +
                            (before != amount ? " and " + printed(before) + " in turn" : "")};
        }
        earlier = {now, earlier[0]};
        before = amount;
    }
    return NoAnswer{"no term up to 4294967296 periods reaches the target"};
}

// The deposit: the amounts move one way with it at a rate of -1 or more per
// period, coming from the amount with no deposit; its sign is the one that
// moves the amount toward the target.
Solution deposit_for(const Plan& plan, double n, double target)
{
    if (std::isnan(plan.money) || std::isnan(plan.rate)) {
        return NoAnswer{"a field is not a number"};
    }
    if (std::isinf(n)) {
        return NoAnswer{"an infinite term has no last period"};
    }
    if (plan.rate < -1) {
        return NoAnswer{"at a rate below -1 per period the deposits' part swings with the parity "
                        "of the periods, so no deposit is searched"};
    }
    const double none = plan.money * growth(n, plan.rate);
    const std::optional<Target> reach = target_from(none, target);
    if (!reach) {
        return NoAnswer{"the target is not a number"};
    }
    const auto amount_of = [&](double deposit) {
        Plan with = plan;
        with.deposit = deposit;
        return plan_amount(with, n);
    };
    const auto answer_of = [&](const std::string& text) {
        return Answer{text, amount_of(read_as_field(text)), {}, {}, {}};
    };
    if (reach->reached_by(none)) {
        return answer_of("0.00");
    }
    const bool negative = !reach->up;
    const auto reaches = [&](std::uint64_t key) {
        const double deposit = double_of(key);
        return reach->reached_by(amount_of(negative ? -deposit : deposit));
    };
    // An infinite deposit makes the part NaN at a rate of -1 per period
    // (infinity times zero): the largest finite one is the far end.
    const std::uint64_t largest = key_of(std::numeric_limits<double>::max());
    if (!reaches(largest)) {
        return NoAnswer{"no deposit reaches the target"};
    }
    const Cents cents =
        cents_reading_at_least(double_of(first_reaching(key_of(0.0), largest, reaches)));
    const std::string sign = negative ? "-" : "";
    Answer answer = answer_of(sign + cents.first);
    answer.short_of = answer_of(sign + cents.before).at;
    return answer;
}

// The plan's rate: from -1 per period up, to the largest finite rate with a
// deposit at the end of each period, where the principal and the deposit
// share their sign, as the mirror of a negative
// one; with a principal of zero, up to the rates whose factor is finite, as
// beyond them the principal's part is NaN.
Solution rate_for_plan(const PlanQuestion& q, double n)
{
    if (std::isnan(q.money) || std::isnan(q.deposit)) {
        return NoAnswer{"a field is not a number"};
    }
    if ((q.money > 0 && q.deposit < 0) || (q.money < 0 && q.deposit > 0)) {
        return NoAnswer{"the principal and the deposits pull apart, so the amount need not move "
                        "one way with the rate, and no rate is searched"};
    }
    if (q.money == 0 && q.deposit == 0) {
        return NoAnswer{"the principal is zero"};
    }
    if (std::isinf(n) && q.deposit != 0) {
        return NoAnswer{"an infinite term has no last period"};
    }
    const bool negative = q.money < 0 || (q.money == 0 && q.deposit < 0);
    const Plan mirror{std::fabs(q.money), 0, negative ? -q.deposit : q.deposit, q.timing};
    const std::optional<Target> reach = target_from(mirror.money, negative ? -q.target : q.target);
    if (!reach) {
        return NoAnswer{"the target is not a number"};
    }
    // At an infinite rate a deposit at the end of the first period makes the
    // part 0 * inf + c: NaN.
    const double lowest = -q.per_year;
    double highest =
        q.deposit == 0 || q.timing == Timing::start ? infinity : std::numeric_limits<double>::max();
    if (q.money == 0) {
        const auto overflows = [&](std::uint64_t key) {
            return std::isinf(growth(n, rate_per_period(double_of(key), q.per_year)));
        };
        highest = double_of(first_reaching(key_of(lowest), key_of(infinity), overflows) - 1);
    }
    // The amount of a plan like `base` at a yearly rate.
    const auto at_rate = [&q, n](const Plan& base) {
        return [&q, n, base](double rate) {
            Plan at = base;
            at.rate = rate_per_period(rate, q.per_year);
            return plan_amount(at, n);
        };
    };
    return rate_between(lowest, highest, *reach, at_rate(mirror),
                        at_rate(Plan{q.money, 0, q.deposit, q.timing}));
}

} // namespace

Solution solve_plan(const PlanQuestion& q, Field asked)
{
    const int m = q.per_year;
    const double n = periods_for(q.years, m);
    const Plan plan{q.money, rate_per_period(q.rate, m), q.deposit, q.timing};
    switch (asked) {
    case Field::money: {
        if (std::isnan(q.rate) || std::isnan(q.deposit)) {
            return NoAnswer{"a field is not a number"};
        }
        if (std::isinf(n) && q.deposit != 0) {
            return NoAnswer{"an infinite term has no last period"};
        }
        const double factor = growth(n, plan.rate);
        if (std::isnan(factor)) {
            return NoAnswer{"the factor is not a number: the amount has no final value"};
        }
        Plan deposits = plan;
        deposits.money = 0;
        const double part = q.deposit != 0 ? advance(deposits, Reached{}, n).deposits : 0.0;
        return principal_for(factor, part, q.deposit != 0, q.target);
    }
    case Field::rate:
        if (m == 1 && q.deposit == 0) {
            return solve_rate(q.money, q.years, q.target);
        }
        return rate_for_plan(q, n);
    case Field::deposit:
        return deposit_for(plan, n, q.target);
    case Field::years:
        break;
    }
    Solution solution =
        q.deposit == 0 ? solve_term(q.money, plan.rate, q.target) : walk_plan(plan, q.target);
    auto* answer = std::get_if<Answer>(&solution);
    if (answer != nullptr && m != 1) {
        const double periods = read_as_field(answer->text);
        // Whole years and the periods beyond them, exactly up to 2^53 years:
        // the quotient floored, one less where it rounded up to a whole
        // number, as periods - years * m, exact in one rounding, shows.
        double years = std::floor(periods / m);
        years -= std::fma(-years, m, periods) < 0 ? 1 : 0;
        const double beyond = std::fmod(periods, m);
        const double typed = years_for(periods, m);
        if (periods_for(typed, m) != periods) {
            return NoAnswer{"the answer, " + printed_whole(periods) +
                            " periods, is no number of years typed: the years about it give " +
                            printed_whole(periods_for(typed, m))};
        }
        answer->text = shortest(typed);
        answer->periods = Periods{periods, years, beyond};
    }
    return solution;
}

} // namespace compound
