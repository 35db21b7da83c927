// The searches the solver's questions share: what reaches a target, the
// doubles in order, one halving search for the first value that reaches, and
// the texts its answers are typed as. Every search asks the console program's
// own amounts, and is exact where the amounts move one way with the value
// searched, as each caller shows.
#pragma once

#include "plan/plan.hpp"
#include "plan/written.hpp"
#include "solve/answer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace compound::search {

// Whether an amount reaches the target: at least it when `up`, else at most.
// An amount that prints "nan" reaches nothing.
struct Target {
    Written to;
    bool up;

    bool reached_by(double amount) const noexcept
    {
        const std::partial_ordering order =
            compare_written(written_amount(amount).view(), to.view());
        return up ? order >= 0 : order <= 0;
    }
};

// The target, coming from `from`; none where either prints "nan".
std::optional<Target> target_from(double from, double target);

// A question as solved: where `negative`, its mirror, the principal and the
// target negated, and every amount (rounding is symmetric, so the mirror's
// amounts are the amounts negated, bit for bit but for zeros' signs, which
// print as the same amount). `target` is the mirror's, coming from its
// principal; `reached_by` takes an amount of the question as asked.
struct Mirror {
    bool negative;
    Target target;

    double mirrored(double amount) const noexcept { return negative ? -amount : amount; }
    bool reached_by(double amount) const noexcept { return target.reached_by(mirrored(amount)); }
};

// The mirror where `negative`, else the question itself; none where the
// principal or the target prints "nan".
std::optional<Mirror> mirror_of(bool negative, double money, double target);

// ---------------------------------------------------------------------------
// The one search.

// The first of low + 1, ..., high whose value reaches, for values that, once
// one reaches, all reach after it, where low's does not and high's does.
// Halving: `reaches` is asked of values between the last known short of the
// answer and the first known to reach, and when it says no, that value is the
// last known short, from which a walk of terms grows its next factor.
template<typename Reaches>
std::uint64_t first_reaching(std::uint64_t low, std::uint64_t high, Reaches reaches)
{
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (reaches(middle) ? high : low) = middle;
    }
    return high;
}

// The doubles in order, as keys: -inf lowest, inf highest, -0 just below 0.
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

inline std::uint64_t key_of(double x) noexcept
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return (bits & sign_bit) != 0 ? ~bits : bits | sign_bit;
}

inline double double_of(std::uint64_t key) noexcept
{
    return std::bit_cast<double>((key & sign_bit) != 0 ? key & ~sign_bit : ~key);
}

// ---------------------------------------------------------------------------
// Texts of answers.

// The double a decimal text reads as, as the console program reads a field.
double read_as_field(std::string_view text);

// k / 10^decimals, written with that many decimals.
std::string with_decimals(std::int64_t k, std::size_t decimals);

// The fewest cents whose two-decimal text reads as a double at least
// `principal` (above zero, infinity included), and one cent fewer, as texts.
// The decimals that read as it or above are those above the point halfway to
// the double below it, and that point itself where the tie goes to it: where
// its last bit is even, as that of infinity's stand-in, 2^1024, is.
struct Cents {
    std::string first;
    std::string before;
};

Cents cents_reading_at_least(double principal);

// ---------------------------------------------------------------------------
// The rate and the principal, whatever gives their amounts.

// The per cent of a rate: the first rate of four decimals, k / 10^4 as typed,
// that reaches, coming from the side that does not; found next to the nearest
// to `rate`, the exact answer, from the exact decimal value of that double.
// None beyond 10^14, where k would not be a 64-bit integer far from its
// limits, nor where the rate beyond it would be below `lowest`, a whole number.
template<typename Amount>
std::optional<Percent> percent_of(double rate, double lowest, const Mirror& mirror,
                                  Amount amount_at)
{
    const auto lowest_four = static_cast<std::int64_t>(lowest) * 10000;
    if (!(std::fabs(rate) < 1e14)) {
        return std::nullopt;
    }
    std::array<char, 32> text{};
    char* end = text.data() + format_fixed(rate, 4, text);
    end = std::remove(text.data(), end, '.');
    std::int64_t k = 0;
    std::from_chars(text.data(), end, k);

    const auto typed = [](std::int64_t four) { return read_as_field(with_decimals(four, 4)); };
    const auto reaches = [&](std::int64_t four) {
        return four >= lowest_four && mirror.reached_by(amount_at(typed(four)));
    };
    const std::int64_t toward_short = mirror.target.up ? -1 : 1;
    while (!reaches(k)) {
        k -= toward_short;
    }
    while (reaches(k + toward_short)) {
        k += toward_short;
    }
    if (k + toward_short < lowest_four) {
        return std::nullopt;
    }
    return Percent{with_decimals(k, 2), amount_at(typed(k)), amount_at(typed(k + toward_short)),
                   with_decimals(k + toward_short, 2)};
}

// The rate: the rates from `lowest` up to `highest` give amounts (`amount_at`,
// the question's own, which are the ones written, zeros with their signs)
// whose mirror's rise with them. The first rate that reaches (T >= P), or the
// last before the first that does not (T < P), is the boundary; from `lowest`
// coming up, nothing is short of it.
template<typename Amount>
Solution rate_between(double lowest, double highest, const Mirror& mirror, Amount amount_at)
{
    const bool up = mirror.target.up;
    const auto on_far_side = [&](std::uint64_t key) {
        return mirror.reached_by(amount_at(double_of(key))) == up;
    };
    const std::uint64_t low = key_of(lowest);
    const std::uint64_t high = key_of(highest);
    if (on_far_side(low)) {
        if (up) {
            return Answer{shortest(lowest), amount_at(lowest), {}, {}, {}};
        }
        return NoAnswer{"no rate at or above " + shortest(lowest) +
                        " brings the amount down to the target: at " + shortest(lowest) +
                        " it is " + printed(amount_at(lowest))};
    }
    if (!on_far_side(high)) {
        return NoAnswer{
            "no rate reaches the target: at " +
            (highest == infinity ? std::string("an infinite rate") : shortest(highest)) +
            " the amount is " + printed(amount_at(highest))};
    }
    const std::uint64_t first = first_reaching(low, high, on_far_side);
    // -0 and 0 give one amount; the answer is written 0.
    const double rate = double_of(up ? first : first - 1) + 0.0;
    const double short_of = double_of(up ? first - 1 : first);
    return Answer{shortest(rate),
                  amount_at(rate),
                  amount_at(short_of),
                  percent_of(rate, lowest, mirror, amount_at),
                  {}};
}

// The value in cents nearest zero whose amount reaches: `amount_of` gives the
// amount for a value, `reach` the target coming from the amount at 0.00, and
// the amounts move one way with the value, toward the target for values of
// the sign `negative` gives, up to `far` (above zero), the farthest value
// whose amount is a number. The answer is the first value in cents that
// reaches, exactly, even where neighbouring cents read as the same double;
// one cent nearer zero is short of it, and 0.00 has nothing short of it.
// None where `far` does not reach: `what` names the value.
template<typename Amount>
Solution cents_toward(const Target& reach, bool negative, double far, Amount amount_of,
                      const char* what)
{
    // The answer's amount, as the console program computes it from the
    // answer as typed.
    const auto answer_of = [&](const std::string& text) {
        return Answer{text, amount_of(read_as_field(text)), {}, {}, {}};
    };
    if (reach.reached_by(amount_of(0.0))) {
        return answer_of("0.00");
    }
    // The first double of that sign that reaches, then the fewest cents that
    // read as it or above.
    const auto reaches = [&](std::uint64_t key) {
        const double value = double_of(key);
        return reach.reached_by(amount_of(negative ? -value : value));
    };
    if (!reaches(key_of(far))) {
        return NoAnswer{std::string("no ") + what + " reaches the target"};
    }
    const Cents cents =
        cents_reading_at_least(double_of(first_reaching(key_of(0.0), key_of(far), reaches)));
    const std::string sign = negative ? "-" : "";
    Answer answer = answer_of(sign + cents.first);
    answer.short_of = answer_of(sign + cents.before).at;
    return answer;
}

// The principal: the amounts `factor` times the principal, plus the deposits'
// part `deposits` where there is one (`added`), move one way with the
// principal; its sign is the one that moves the amount toward the target.
Solution principal_for(double factor, double deposits, bool added, double target);

} // namespace compound::search
