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
namespace {

using search::double_of;
using search::first_reaching;
using search::key_of;
using search::Target;

// The longest term walked period by period.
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

// A term found in periods, given as the years that the plan turns into
// exactly that many periods, with its whole years and the periods beyond
// them; with one period a year, the periods as they are.
Solution term_in_years(Solution solution, int m)
{
    auto* answer = std::get_if<Answer>(&solution);
    if (answer == nullptr || m == 1) {
        return solution;
    }
    const double periods = search::read_as_field(answer->text);
    const double typed = years_for(periods, m);
    if (periods_for(typed, m) != periods) {
        return NoAnswer{"the answer, " + printed_whole(periods) +
                        " periods, is no number of years typed: the years about it give " +
                        printed_whole(periods_for(typed, m))};
    }
    answer->text = shortest(typed);
    answer->periods = in_years(periods, m);
    return solution;
}

// The way a plan's amounts go up to period `last`, walked again from the
// start: whether every amount that is a number, from the principal on, rose
// (or stayed) from the last one that was, or fell (or stayed). Walked again
// only where the walk ends on amounts that are no number, so that the walk
// itself carries nothing more each period.
struct Way {
    bool rose = true;
    bool fell = true;
};

Way way_to(const Plan& plan, double last)
{
    const double a = 1.0 + plan.period_rate;
    Way way;
    double number = plan.money * growth(1, 0);
    for (Reached now; now.period < last;) {
        now = next_period(now, a, plan.deposit, plan.timing);
        const double amount = plan.money * now.factor + now.deposits;
        if (!std::isnan(amount)) {
            way.rose = way.rose && amount >= number;
            way.fell = way.fell && amount <= number;
            number = amount;
        }
    }
    return way;
}

// What the amounts do for good from where the walk of terms stops with no
// term before it reaching: `now` is the amount there and `before` the one a
// period earlier, the two every later period gives in turn (the same where
// they settled), at period `k`. Two doubles in turn that print alike are one
// amount to the saver, and are said as one.
//
// An amount is no number only after one of its parts has overflowed (the
// fields are numbers, and a finite deposit takes the deposits' part to NaN
// only from an infinity): amounts that moved one way up to it moved away from
// the target until they overflowed. The two in turn are both numbers or both
// not: where a period multiplies by 0 or more they settled as one; by less, a
// part once infinite stays so, and both parts change sign every period, so
// both periods meet the same signs. With a principal and a deposit of
// opposite signs at a positive rate, amounts that moved away from zero did so
// as the deposits were less than the interest, and toward it as they were more.
std::string reason_walked(const Plan& plan, double k, double now, double before)
{
    if (!std::isnan(now) && !std::isnan(before)) {
        const std::string at = printed(now);
        const std::string then = printed(before);
        return "the amount settles at " + at + (then != at ? " and " + then + " in turn" : "");
    }
    const Way way = way_to(plan, k);
    if (!way.rose && !way.fell) {
        return "the amount overflows, and is no number for good";
    }
    std::string why = std::string("the amount ") + (way.rose ? "rises" : "falls") +
                      " for good, until it overflows";
    const double c = plan.deposit;
    if (plan.period_rate > 0 && plan.money != 0 && (c < 0) != (plan.money < 0)) {
        const bool away_from_zero = way.rose == (plan.money > 0);
        why += std::string(": ") + (c < 0 ? "withdrawals of " : "deposits of ") +
               printed(std::fabs(c)) + (away_from_zero ? " are less" : " are more") +
               " than the interest";
    }
    return why;
}

// The term with a deposit, period by period from the first over next_period,
// each period's amount compared with the threshold; a negative principal as
// its mirror (solve.hpp), so that a target printing as the principal is
// reached by amounts at most it.
//
// No answer where the walk proves none:
// - at once where every amount moves away from the target: at a rate of 0 or
//   more per period, with the mirror's principal and deposit of one sign (or
//   zero), both parts move one way for good: a product by a >= 1 never moves
//   a part toward zero, adding a deposit of its sign neither, and rounding
//   keeps that order;
// - where the plan has settled or alternates (course_of): every later period
//   gives the amount of one of the last two, by parity, and neither reached;
// - else after 2^32 periods.
Solution walk_plan(const Plan& plan, double target)
{
    const std::optional<search::Mirror> mirror =
        search::mirror_of(plan.money < 0, plan.money, target);
    if (!mirror || std::isnan(plan.money) || std::isnan(plan.period_rate)) {
        return NoAnswer{"a field is not a number"};
    }
    const double a = 1.0 + plan.period_rate;
    const double money = mirror->mirrored(plan.money);
    const double deposit = mirror->mirrored(plan.deposit);
    const bool rising = a >= 1 && money >= 0 && deposit >= 0;
    const bool falling = a >= 1 && money <= 0 && deposit <= 0;
    // Rising, the mirror's amounts stay at or above its principal, and a
    // target coming down is below it; falling, at or below it, so a target
    // above it is never reached (one that prints as the principal may be).
    const bool above = compare_written(mirror->target.to.view(), written_amount(money).view()) > 0;
    if ((rising && !mirror->target.up) || (falling && above)) {
        return NoAnswer{"the amount moves away from the target"};
    }
    // The threshold of the amounts as asked: the mirror's negated.
    const bool up = mirror->target.up != mirror->negative;
    const double threshold = mirror->mirrored(threshold_of(mirror->target));
    const double c = plan.deposit;
    Reached two_before;
    Reached one_before;
    Reached now; // period 0, the start
    double before = plan.money * growth(1, 0); // the principal, short of period 1
    while (now.period < longest_walk) {
        two_before = one_before;
        one_before = now;
        now = next_period(now, a, c, plan.timing);
        const double amount = plan.money * now.factor + now.deposits;
        if (up ? amount >= threshold : amount <= threshold) {
            return Answer{printed_whole(now.period), amount, before, {}, {}};
        }
        // From period 3 on, both periods compared with are periods walked.
        const Course course =
            now.period > 2 ? course_of(two_before, one_before, now) : Course::moving;
        // Settled, the period before stood where this one does, so its
        // amount is this one.
        if (course != Course::moving) {
            return NoAnswer{reason_walked(plan, now.period, amount, before)};
        }
        before = amount;
    }
    return NoAnswer{"no term up to " + printed_whole(longest_walk) + " periods reaches the target"};
}

// The deposit: the amounts move one way with it at a rate of -1 or more per
// period, coming from the amount with no deposit; its sign is the one that
// moves the amount toward the target.
Solution deposit_for(const Plan& plan, double n, double target)
{
    if (std::isnan(plan.money) || std::isnan(plan.period_rate)) {
        return NoAnswer{"a field is not a number"};
    }
    if (std::isinf(n)) {
        return NoAnswer{"an infinite term has no last period"};
    }
    if (plan.period_rate < -1) {
        return NoAnswer{"at a rate below -1 per period the deposits' part swings with the parity "
                        "of the periods, so no deposit is searched"};
    }
    const double without = plan.money * growth(n, plan.period_rate);
    const std::optional<Target> reach = search::target_from(without, target);
    if (!reach) {
        return NoAnswer{"the target is not a number"};
    }
    const auto amount_of = [&](double deposit) {
        Plan with = plan;
        with.deposit = deposit;
        return plan_amount(with, n);
    };
    // An infinite deposit makes the part NaN at a rate of -1 per period
    // (infinity times zero): the largest finite one is the far end.
    return search::cents_toward(*reach, !reach->up, std::numeric_limits<double>::max(), amount_of,
                                "deposit");
}

// The plan's rate: from -1 per period up, to the largest finite rate with a
// deposit at the end of each period, where the principal and the deposit
// share their sign, as the mirror of a negative one; with a principal of
// zero, up to the rates whose factor is finite, as beyond them the
// principal's part is NaN.
Solution rate_for_plan(const PlanQuestion& q, double n)
{
    if (std::isnan(q.money) || std::isnan(q.deposit)) {
        return NoAnswer{"a field is not a number"};
    }
    if ((q.money > 0 && q.deposit < 0) || (q.money < 0 && q.deposit > 0)) {
        return NoAnswer{"the principal and the deposits pull apart, so the amount need not move "
                        "one way with the rate, and no rate is searched"};
    }
    const double lowest = -q.per_year;
    const auto amount_at = [&q, n](double rate) {
        return plan_amount({q.money, rate_per_period(rate, q.per_year), q.deposit, q.timing}, n);
    };
    if (q.money == 0 && q.deposit == 0) {
        // Every amount is zero times a factor: at -1 per period the factor
        // is zero, and the amount 0.00, which only a target of 0.00 takes.
        const std::optional<Target> reach = search::target_from(q.money, q.target);
        if (reach && reach->reached_by(amount_at(lowest))) {
            return Answer{shortest(lowest), amount_at(lowest), {}, {}, {}};
        }
        return NoAnswer{"the principal is zero"};
    }
    if (std::isinf(n) && q.deposit != 0) {
        return NoAnswer{"an infinite term has no last period"};
    }
    const std::optional<search::Mirror> mirror =
        search::mirror_of(q.money < 0 || (q.money == 0 && q.deposit < 0), q.money, q.target);
    if (!mirror) {
        return NoAnswer{"the target is not a number"};
    }
    // At an infinite rate a deposit at the end of the first period makes the
    // part 0 * inf + c: NaN.
    double highest =
        q.deposit == 0 || q.timing == Timing::start ? infinity : std::numeric_limits<double>::max();
    if (q.money == 0) {
        const auto overflows = [&](std::uint64_t key) {
            return std::isinf(growth(n, rate_per_period(double_of(key), q.per_year)));
        };
        highest = double_of(first_reaching(key_of(lowest), key_of(infinity), overflows) - 1);
    }
    return search::rate_between(lowest, highest, *mirror, amount_at);
}

} // namespace

Periods in_years(double periods, int per_year) noexcept
{
    const double m = per_year;
    // The quotient floored, one less where it rounded up to a whole number,
    // as periods - years * m, exact in one rounding, shows: exact up to 2^53
    // years.
    double years = std::floor(periods / m);
    years -= std::fma(-years, m, periods) < 0 ? 1 : 0;
    return Periods{periods, years, std::fmod(periods, m)};
}

Solution solve_plan(const PlanQuestion& q, Field asked)
{
    const int m = q.per_year;
    const double n = periods_for(q.years, m);
    const Plan plan{q.money, rate_per_period(q.yearly_rate, m), q.deposit, q.timing};
    switch (asked) {
    case Field::money: {
        if (std::isnan(q.yearly_rate) || std::isnan(q.deposit)) {
            return NoAnswer{"a field is not a number"};
        }
        if (std::isinf(n) && q.deposit != 0) {
            return NoAnswer{"an infinite term has no last period"};
        }
        const double factor = growth(n, plan.period_rate);
        if (std::isnan(factor)) {
            return NoAnswer{"the factor is not a number: the amount has no final value"};
        }
        Plan deposits = plan;
        deposits.money = 0;
        const double part = q.deposit != 0 ? advance(deposits, Reached{}, n).deposits : 0.0;
        return search::principal_for(factor, part, q.deposit != 0, q.target);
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
    return term_in_years(q.deposit == 0 ? solve_term(q.money, plan.period_rate, q.target)
                                        : walk_plan(plan, q.target),
                         m);
}

} // namespace compound
