// The solver of the console program's questions, and its entry; a plan's
// questions are in solve_plan.cpp, the searches they share in search.hpp.
// Every amount here is the console program's own: the principal
// times growth(), or a factor carried forward with grow_from(), which give the
// per-period product bit for bit. What makes each search exact is order: for
// a principal above zero the amount never moves back as the term grows (at
// a rate at or above -1), as the rate grows from -1, or as the principal
// grows, and rounding each product and printing keep that order. So each
// question has a first value that reaches, and one halving search over the
// values the program can read, in order, finds it by asking the program itself.
#include "solve/solve.hpp"

#include "core/growth.hpp"
#include "plan/written.hpp"
#include "solve/search.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace compound {
namespace {

using search::double_of;
using search::first_reaching;
using search::key_of;
using search::Target;

// ---------------------------------------------------------------------------
// The term. The candidates are the terms the program reads as distinct
// doubles: every whole number up to 2^53, then every double up to 2^64, from
// which on every term gives the same, settled factor (growth.hpp). Candidate
// i is the term i + 1 up to 2^53, and the doubles beyond follow in order.

constexpr std::uint64_t exact_count = std::uint64_t{1} << 53;
const std::uint64_t key_of_exact_terms = key_of(0x1p53);

double term_at(std::uint64_t i) noexcept
{
    return i < exact_count ? static_cast<double>(i + 1)
                           : double_of(key_of_exact_terms + (i - (exact_count - 1)));
}

std::uint64_t index_of(double term) noexcept
{
    return term <= 0x1p53 ? static_cast<std::uint64_t>(term) - 1
                          : exact_count - 1 + (key_of(term) - key_of_exact_terms);
}

// Which candidates a walk takes: all of them, or, where the sign of the
// amount alternates, the odd terms (1, 3, ... up to 2^53 - 1) or the even
// ones (2, 4, ... up to 2^53, then every double beyond, all even).
enum class Walk { all, odd, even };

std::uint64_t candidate_of(Walk walk, std::uint64_t j) noexcept
{
    constexpr std::uint64_t half = exact_count / 2;
    switch (walk) {
    case Walk::odd:
        return 2 * j;
    case Walk::even:
        return j < half ? 2 * j + 1 : j + half;
    case Walk::all:
        break;
    }
    return j;
}

// The walk's last candidate: the settled term, or the last odd term.
std::uint64_t last_of(Walk walk) noexcept
{
    const std::uint64_t last = index_of(settled_term);
    constexpr std::uint64_t half = exact_count / 2;
    switch (walk) {
    case Walk::odd:
        return half - 1;
    case Walk::even:
        return last - half;
    case Walk::all:
        break;
    }
    return last;
}

// The first term of a walk that reaches, and its factor; and the last term
// the walk took short of it, where it took one, and that term's factor.
struct FirstTerm {
    double term = 0;
    double factor = 0;
    std::optional<std::pair<double, double>> short_of;
};

// The first term of `walk` whose amount reaches the target of `mirror`: the
// factor grown forward, each stretch twice the one before, from the last term
// taken, until one reaches; then halved within the last stretch, always from
// its lower end. The periods grown come to at most about three times the
// answer's. The search runs on the mirror's amounts; its reasons speak of the
// amounts of `money` as asked.
std::variant<FirstTerm, NoAnswer> walk_terms(Walk walk, double money, double step,
                                             const search::Mirror& mirror)
{
    const Target& target = mirror.target;
    const double mirrored = mirror.mirrored(money);
    const auto term = [walk](std::uint64_t j) { return term_at(candidate_of(walk, j)); };
    const std::uint64_t last = last_of(walk);
    std::uint64_t low = 0;
    double low_factor = grow_from(step, step, 1, term(0));
    if (target.reached_by(mirrored * low_factor)) {
        return FirstTerm{term(0), low_factor, std::nullopt};
    }
    // Every amount of a walk has the sign of its first (a factor that decays
    // ends on a zero of that sign), so a target beyond zero is out of reach.
    const bool negative = std::signbit(low_factor);
    const std::partial_ordering to_zero = compare_written(target.to.view(), "0.00");
    const char* const below = "the amount never falls below zero";
    const char* const above = "the amount never rises above zero";
    if (!negative && !target.up && to_zero < 0) {
        return NoAnswer{mirror.negative ? above : below};
    }
    if (negative && target.up && to_zero > 0) {
        return NoAnswer{mirror.negative ? below : above};
    }
    std::uint64_t high = 0;
    double high_factor = 0;
    for (std::uint64_t stretch = 1;; stretch *= 2) {
        high = last - low > stretch ? low + stretch : last;
        high_factor = grow_from(low_factor, step, term(low), term(high));
        if (target.reached_by(mirrored * high_factor)) {
            break;
        }
        // The factor moves one way only, so once a stretch leaves it where it
        // was, it stays there; and where it moves away, it never comes back.
        if (high_factor == low_factor || (high == last && walk != Walk::odd)) {
            return NoAnswer{"the amount settles at " + printed(money * high_factor)};
        }
        if (high == last) {
            return NoAnswer{"the odd terms end at " + printed_whole(term(last)) + ", which gives " +
                            printed(money * high_factor)};
        }
        const bool rising = std::fabs(high_factor) > std::fabs(low_factor);
        if (rising == negative ? target.up : !target.up) {
            return NoAnswer{"the amount moves away from the target"};
        }
        low = high;
        low_factor = high_factor;
    }
    const std::uint64_t first = first_reaching(low, high, [&](std::uint64_t middle) {
        const double factor = grow_from(low_factor, step, term(low), term(middle));
        const bool reached = target.reached_by(mirrored * factor);
        (reached ? high_factor : low_factor) = factor;
        if (!reached) {
            low = middle;
        }
        return reached;
    });
    return FirstTerm{term(first), high_factor, std::pair(term(low), low_factor)};
}

} // namespace

// ---------------------------------------------------------------------------

Solution solve_term(double money, double rate, double target)
{
    if (std::isnan(money) || std::isnan(rate)) {
        return NoAnswer{"a field is not a number"};
    }
    if (money == 0) {
        // Every amount is zero times a factor: 0.00, which prints the same
        // with either sign, from the first period on, as long as the factor
        // is finite; zero times an infinite factor is no number. So a target
        // of 0.00 is reached in one period, and every other never.
        const double first = money * (1.0 + rate);
        const std::optional<Target> reach = search::target_from(money, target);
        if (reach && reach->reached_by(first)) {
            return Answer{"1", first, money * growth(1, 0), {}, {}};
        }
        return NoAnswer{std::isinf(rate) ? "the principal is zero and the factor infinite: the "
                                           "amount is no number"
                                         : "the principal is zero"};
    }
    const std::optional<search::Mirror> mirror = search::mirror_of(money < 0, money, target);
    if (!mirror) {
        return NoAnswer{"the target is not a number"};
    }
    const double step = 1.0 + rate;
    FirstTerm found;
    if (step < 0) {
        // The sign alternates: odd and even terms each move one way.
        const auto odd = walk_terms(Walk::odd, money, step, *mirror);
        const auto even = walk_terms(Walk::even, money, step, *mirror);
        const auto* odd_found = std::get_if<FirstTerm>(&odd);
        const auto* even_found = std::get_if<FirstTerm>(&even);
        if (odd_found == nullptr && even_found == nullptr) {
            return NoAnswer{
                "the sign alternates, and neither odd nor even terms reach the target (odd: " +
                std::get<NoAnswer>(odd).why + "; even: " + std::get<NoAnswer>(even).why + ")"};
        }
        found =
            odd_found == nullptr || (even_found != nullptr && even_found->term < odd_found->term)
                ? *even_found
                : *odd_found;
    } else {
        const auto all = walk_terms(Walk::all, money, step, *mirror);
        if (const auto* none = std::get_if<NoAnswer>(&all)) {
            return *none;
        }
        found = std::get<FirstTerm>(all);
    }
    Answer answer{printed_whole(found.term), money * found.factor, {}, {}, {}};
    if (found.term == 1) {
        answer.short_of = money * growth(1, 0); // the principal, in place of a step short
    } else {
        // The term before it, from the last term the walk took short of it.
        const double before = term_at(index_of(found.term) - 1);
        const auto [from, factor] = found.short_of.value_or(std::pair(1.0, step));
        answer.short_of = money * grow_from(factor, step, from, before);
    }
    return answer;
}

Solution solve_rate(double money, double years, double target)
{
    // A term of NaN is one period, as the console program reads it.
    if (std::isnan(money)) {
        return NoAnswer{"a field is not a number"};
    }
    if (money == 0) {
        // Every amount is zero times a factor: at a rate of -1 the factor is
        // zero, and the amount 0.00, which only a target of 0.00 takes.
        const double lowest = money * growth(years, -1.0);
        const std::optional<Target> reach = search::target_from(money, target);
        if (reach && reach->reached_by(lowest)) {
            return Answer{"-1", lowest, {}, {}, {}};
        }
        return NoAnswer{"the principal is zero"};
    }
    const std::optional<search::Mirror> mirror = search::mirror_of(money < 0, money, target);
    if (!mirror) {
        return NoAnswer{"the target is not a number"};
    }
    const auto amount_at = [&](double rate) { return money * growth(years, rate); };
    return search::rate_between(-1.0, infinity, *mirror, amount_at);
}

} // namespace compound
