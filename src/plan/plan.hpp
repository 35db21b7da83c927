// Savings plans: compounding several times a year, and a deposit (or, negative,
// a withdrawal) every period, at its end or its start.
//
// Promise: a plan's principal part is the console program's own calculation
// on "money,<periods>,<rate per period>", digit for digit; the deposits' part
// is a per-period loop of rounded operations on doubles, with no closed form;
// with no deposit the amount is the console program's, bit for bit.
//
// Definition. With c the deposit, a = 1 + rate per period rounded once, and
// every operation one rounded operation on doubles, the amount after k
// periods is money * F_k + D_k, where F_k is the console's factor for k
// periods and
//   D_0 = 0;  at the end of each period:   D_k = D_(k-1) * a + c
//             at the start of each period: D_k = (D_(k-1) + c) * a
// With a deposit of zero the amount is money * F_k alone, with no addition
// (so -0.00 stays -0.00).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace compound {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

// The periods a year a plan may compound: 1, 2, 4, 12, 52 or 365.
bool is_periods_a_year(double per_year) noexcept;

// The number of periods of a term of `years` with `per_year` periods a year
// (a positive whole number up to 365): the smallest whole number at least the
// exact product years * per_year, not the rounded one. A term the program
// takes as one period (NaN, or a product at or below 1) is one period; an
// infinite term, or a product beyond the largest double, is infinite. Beyond
// 2^53 it is the smallest double at least the product, which the console
// reads back as that many periods. With one period a year, periods_of(years).
double periods_for(double years, int per_year) noexcept;

// The rate per period: rate / per_year, one rounded division.
double rate_per_period(double rate, int per_year) noexcept;

// The smallest whole number at least period / per_year, exactly: the year a
// period falls in. Beyond 2^53, the smallest double at least that.
double year_of(double period, int per_year) noexcept;

enum class Timing { end, start };

// One period of the deposits' part, D_k from D_(k-1) with a = 1 + rate per
// period: two rounded operations, the deposit added after the period's
// interest at its end, before it at its start.
inline double deposits_next(double part, double a, double deposit, Timing timing) noexcept
{
    return timing == Timing::end ? part * a + deposit : (part + deposit) * a;
}

// A plan, per period: the principal, the rate per period, and the deposit
// made each period (negative: a withdrawal; zero: none).
struct Plan {
    double money = 0;
    double period_rate = 0;
    double deposit = 0;
    Timing timing = Timing::end;
};

// The console's input of a plan's principal part with `periods` periods:
// "money,<periods>,<rate>", money and rate as the shortest decimals that read
// back as them, written plainly where people would ("500000", not "5e+05"),
// periods in all digits ("inf" for an infinite term).
std::string console_input(const Plan& plan, double periods);

// Where a plan stands after a period: F_k and D_k after period k. The
// default is the start, period 0, with F_0 = 1 and D_0 = 0.
struct Reached {
    double period = 0;
    double factor = 1;
    double deposits = 0;
};

// The period after `now`, with a = 1 + rate per period: F_(k+1) = F_k * a,
// one rounded product (from F_0 = 1 that is a itself, as the console's factor
// for one period is), and D_(k+1) by deposits_next.
inline Reached next_period(const Reached& now, double a, double deposit, Timing timing) noexcept
{
    return {now.period + 1, now.factor * a, deposits_next(now.deposits, a, deposit, timing)};
}

// Whether a later period leaves a value of the plan where an earlier one
// left it: the same bits, or a NaN for a NaN (a NaN stays a NaN, whichever
// one it carries). A NaN is never the same as a number.
inline bool same_value(double x, double y) noexcept
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y) ||
           (std::isnan(x) && std::isnan(y));
}

// How a value that one map takes from each period to the next goes on, seen
// at three periods in a row. The map is the same every period, so once a
// period leaves the value where the one before left it, every later period
// does (settled); once it is back where it was two periods before, it takes
// those two values in turn for good (alternating).
enum class Course { moving, settled, alternating };

inline Course course_of(double two_before, double one_before, double now) noexcept
{
    if (same_value(now, one_before)) {
        return Course::settled;
    }
    return same_value(now, two_before) ? Course::alternating : Course::moving;
}

// The same for where a plan stands, its factor and deposits' part together,
// which next_period takes from each period to the next as one map: settled
// where both are as a period before, alternating where both are as two
// periods before.
inline Course course_of(const Reached& two_before, const Reached& one_before,
                        const Reached& now) noexcept
{
    if (same_value(now.factor, one_before.factor) &&
        same_value(now.deposits, one_before.deposits)) {
        return Course::settled;
    }
    return same_value(now.factor, two_before.factor) &&
                   same_value(now.deposits, two_before.deposits)
               ? Course::alternating
               : Course::moving;
}

// The plan after period `to`, a whole number at least `from.period`, from
// `from`: the factor by grow_from, bit for bit the console's; the deposits'
// part period by period (not at all with no deposit). A term beyond 2^64
// periods, an infinite one too, is taken as 2^64, as the factor takes it;
// every finite term that long is an even number of periods. Periods are
// skipped only once the deposits' part has been seen to settle, or to
// alternate between two values, which decides every later period exactly,
// the alternating ones by their parity; so a term beyond 2^64 comes back only
// where that happened first. A deposits' part that keeps changing costs one
// period's time each period. (At a rate of -1 or above the part moves one way,
// so it settles within 2^64 periods, at the latest on an infinity.)
Reached advance(const Plan& plan, const Reached& from, double to) noexcept;

// The amount where the plan stands: money * F_k + D_k, or money * F_k alone
// with no deposit.
double amount_at(const Plan& plan, const Reached& reached) noexcept;

// The amount after `periods` periods, a whole number >= 1.
double plan_amount(const Plan& plan, double periods) noexcept;


} // namespace compound
