#include "plan/plan.hpp"

#include "core/growth.hpp"
#include "plan/written.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace compound {
namespace {

// The smallest whole double, at least 1, at least an exact value of which
// `nearest` is the double nearest and `error` has the sign of the exact value
// less nearest (only the sign is used): the exact value lies within half an
// ulp of nearest, on the side the sign gives.
//
// Below 1 (NaN too) that is 1. Below 2^52 the ulp of nearest is at most 1/2:
// a nearest with a fraction is at least one ulp from either whole number
// beside it, farther than the exact value can be, so the exact value has the
// same ceiling; a whole nearest is the ceiling unless the exact value lies
// above it (by at most 1/4), and then the ceiling is nearest + 1, at most
// 2^52. From 2^52 on every double is whole: nearest is the answer unless the
// exact value lies above it, and then the next double up is (the double below
// is farther away than the exact value from nearest). Infinity stays.
double whole_at_least(double nearest, double error) noexcept
{
    if (!(nearest >= 1)) {
        return 1;
    }
    if (nearest >= 0x1p52) {
        return error > 0 ? std::nextafter(nearest, infinity) : nearest;
    }
    const double ceiling = std::ceil(nearest);
    return ceiling == nearest && error > 0 ? ceiling + 1 : ceiling;
}

// The deposits' part after `periods` further periods, one period at a time.
//
// Each period applies the same map to the part alone; its course (course_of)
// is checked once a block of periods, off the chain of dependent operations,
// and a settled or alternating part decides every later period exactly, by
// its parity for the second.
template<Timing timing>
double deposits_after(double part, double a, double c, std::uint64_t periods) noexcept
{
    constexpr std::uint64_t block = 64;
    while (periods >= block) {
        for (std::uint64_t i = 2; i < block; ++i) {
            part = deposits_next(part, a, c, timing);
        }
        const double two_before = part;
        const double one_before = deposits_next(two_before, a, c, timing);
        part = deposits_next(one_before, a, c, timing);
        periods -= block;
        switch (course_of(two_before, one_before, part)) {
        case Course::settled:
            return part;
        case Course::alternating:
            return periods % 2 == 0 ? part : one_before;
        case Course::moving:
            break;
        }
    }
    for (; periods > 0; --periods) {
        part = deposits_next(part, a, c, timing);
    }
    return part;
}

bool has_deposit(const Plan& plan) noexcept
{
    return plan.deposit != 0;
}

} // namespace

bool is_periods_a_year(double per_year) noexcept
{
    constexpr std::array<double, 6> choices{1, 2, 4, 12, 52, 365};
    return std::find(choices.begin(), choices.end(), per_year) != choices.end();
}

// The exact product P = years * m is nearest + error, with nearest the
// rounded product and error = P - nearest exactly a double, so that
// std::fma(years, m, -nearest), which rounds P - nearest once, gives it
// unchanged. Why it is a double: write years = Y * 2^q with Y a whole number
// below 2^53 (2^q its ulp, at least 2^-1074). P = Y * m * 2^q is a multiple
// of 2^q, and so is nearest: P >= years as m >= 1, so nearest >= years, and
// its ulp is at least 2^q. So error is a multiple of 2^q, and it is at most
// half an ulp of nearest; as Y * m < 2^53 * 2^9 (m <= 365 < 2^9), nearest is
// below 2^62 * 2^q (or equal, rounded up) and its ulp at most 2^(q + 10). So
// error is a whole number of at most 10 bits times 2^q: a double, exactly.
// Where nearest is infinite (P beyond the largest double) the term is too.
double periods_for(double years, int per_year) noexcept
{
    const double m = per_year;
    const double nearest = years * m;
    if (std::isinf(nearest) && nearest > 0) {
        return infinity;
    }
    return whole_at_least(nearest, nearest >= 1 ? std::fma(years, m, -nearest) : 0.0);
}

double rate_per_period(double rate, int per_year) noexcept
{
    return rate / per_year;
}

// The exact quotient is nearest + remainder / m, where the remainder
// period - nearest * m of a correctly rounded quotient is exactly a double
// (period and m are whole and far from underflow), so std::fma gives it with
// a rounding that changes nothing; its sign is the sign of the quotient's
// rounding error.
double year_of(double period, int per_year) noexcept
{
    const double m = per_year;
    const double nearest = period / m;
    if (std::isinf(nearest) && nearest > 0) {
        return infinity;
    }
    return whole_at_least(nearest, nearest >= 1 ? std::fma(-nearest, m, period) : 0.0);
}

std::string console_input(const Plan& plan, double periods)
{
    return plain_shortest(plan.money) + "," +
           (std::isinf(periods) ? std::string("inf") : printed_whole(periods)) + "," +
           plain_shortest(plan.period_rate);
}

Reached advance(const Plan& plan, const Reached& from, double to) noexcept
{
    assert(!std::isnan(to));
    const double target = std::min(to, settled_term);
    if (from.period >= target) {
        return from;
    }
    const double a = 1.0 + plan.period_rate;
    const double c = plan.deposit;
    Reached reached = from;
    if (reached.period == 0) {
        // Period 1: the console's factor is the step itself.
        reached.period = 1;
        reached.factor = a;
        if (has_deposit(plan)) {
            reached.deposits = deposits_next(0.0, a, c, plan.timing);
        }
    }
    reached.factor = grow_from(reached.factor, a, reached.period, target);
    if (has_deposit(plan) && reached.period < target) {
        const auto start = static_cast<std::uint64_t>(reached.period); // at least 1
        const std::uint64_t periods = target == settled_term
                                          ? std::uint64_t{0} - start
                                          : static_cast<std::uint64_t>(target) - start;
        reached.deposits = plan.timing == Timing::end
                               ? deposits_after<Timing::end>(reached.deposits, a, c, periods)
                               : deposits_after<Timing::start>(reached.deposits, a, c, periods);
    }
    reached.period = target;
    return reached;
}

double amount_at(const Plan& plan, const Reached& reached) noexcept
{
    const double principal = plan.money * reached.factor;
    return has_deposit(plan) ? principal + reached.deposits : principal;
}

double plan_amount(const Plan& plan, double periods) noexcept
{
    return amount_at(plan, advance(plan, Reached{}, periods));
}

} // namespace compound
