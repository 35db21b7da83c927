// The solver. Every amount here is the console program's own: the principal
// times growth(), or a factor carried forward with grow_from(), which give the
// per-period product bit for bit. What makes each search exact is order: for
// a principal above zero the amount never moves back as the term grows (at
// a rate at or above -1), as the rate grows from -1, or as the principal
// grows, and rounding each product and printing keep that order. So each
// question has a first value that reaches, and one halving search over the
// values the program can read, in order, finds it by asking the program itself.
#include "solve.hpp"

#include "format.hpp"
#include "growth.hpp"
#include "scan.hpp"

#include <fast_float/fast_float.h>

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

constexpr double infinity = std::numeric_limits<double>::infinity();

std::string printed(double amount)
{
    return std::string(written_amount(amount).view());
}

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
std::optional<Target> target_from(double from, double target)
{
    const Written to = written_amount(target);
    const std::partial_ordering order = compare_written(to.view(), written_amount(from).view());
    if (order == std::partial_ordering::unordered) {
        return std::nullopt;
    }
    return Target{to, order >= 0};
}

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

std::uint64_t key_of(double x) noexcept
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return (bits & sign_bit) != 0 ? ~bits : bits | sign_bit;
}

double double_of(std::uint64_t key) noexcept
{
    return std::bit_cast<double>((key & sign_bit) != 0 ? key & ~sign_bit : ~key);
}

// ---------------------------------------------------------------------------
// Texts of answers.

// The double a decimal text reads as, as the console program reads a field.
double read_as_field(std::string_view text)
{
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string shortest(double value)
{
    return std::string(written_shortest(value).view());
}

// k / 10^decimals, written with that many decimals.
std::string with_decimals(std::int64_t k, std::size_t decimals)
{
    std::array<char, 24> text{};
    char* const end = std::to_chars(text.data(), text.data() + text.size(), k < 0 ? 0 - k : k).ptr;
    std::string digits(text.data(), end);
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - decimals, 1, '.');
    return k < 0 ? "-" + digits : digits;
}

// The decimal digits of a + b, whole numbers in decimal digits.
std::string sum_of(std::string_view a, std::string_view b)
{
    std::string digits(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto digit = [i](std::string_view x) {
            return i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        };
        const int d = digit(a) + digit(b) + carry;
        carry = d / 10;
        digits[digits.size() - 1 - i] = static_cast<char>('0' + d % 10);
    }
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
}

// The decimal digits of one less than `digits`, a whole number above zero.
std::string one_less(std::string digits)
{
    std::size_t i = digits.size();
    while (digits[--i] == '0') {
        digits[i] = '9';
    }
    --digits[i];
    return digits.size() > 1 && digits[0] == '0' ? digits.substr(1) : digits;
}

// The fewest cents whose two-decimal text reads as a double at least
// `principal` (above zero, infinity included), and one cent fewer, as texts.
// The decimals that read as it or above are those above the point halfway to
// the double below it, and that point itself where the tie goes to it: where
// its last bit is even, as that of infinity's stand-in, 2^1024, is.
struct Cents {
    std::string first;
    std::string before;
};

Cents cents_reading_at_least(double principal)
{
    if (principal <= 0.01) {
        return {"0.01", "0.00"}; // "0.01" reads as 0.01 itself, "0.00" as zero
    }
    const double below = std::nextafter(principal, 0.0);
    // Half the gap to the double below, exactly: their difference is exact,
    // and halving it keeps it, as it is a power of two of at least 2^-61 here.
    const double half_gap = std::isinf(principal) ? std::ldexp(1.0, 970) : (principal - below) / 2;
    const bool tie_reads_up = (std::bit_cast<std::uint64_t>(principal) & 1) == 0;
    if (half_gap >= 1) {
        // Halfway is a whole number: it, with .00 where the tie reads up, else .01.
        const std::string halfway =
            sum_of(written_whole(below).view(), written_whole(half_gap).view());
        if (tie_reads_up) {
            return {halfway + ".00", one_less(halfway) + ".99"};
        }
        return {halfway + ".01", halfway + ".00"};
    }
    // In units of the half gap, 2^-s for s from 1 to 61: halfway is
    // 2 * below / gap + 1, below 2^55, and 100 times it below 2^62.
    const auto scale = static_cast<std::uint64_t>(1 / half_gap);
    const std::uint64_t hundred_halfway = 100 * (static_cast<std::uint64_t>(below / half_gap) + 1);
    const bool whole = hundred_halfway % scale == 0;
    const std::uint64_t cents = hundred_halfway / scale + (whole && tie_reads_up ? 0 : 1);
    // Above 0.01, the first cent is at least 0.02.
    return {with_decimals(static_cast<std::int64_t>(cents), 2),
            with_decimals(static_cast<std::int64_t>(cents - 1), 2)};
}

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

// The first term of `walk` whose amount reaches `target`: the factor grown
// forward, each stretch twice the one before, from the last term taken, until
// one reaches; then halved within the last stretch, always from its lower
// end. The periods grown come to at most about three times the answer's.
std::variant<FirstTerm, NoAnswer> walk_terms(Walk walk, double money, double step,
                                             const Target& target)
{
    const auto term = [walk](std::uint64_t j) { return term_at(candidate_of(walk, j)); };
    const std::uint64_t last = last_of(walk);
    std::uint64_t low = 0;
    double low_factor = grow_from(step, step, 1, term(0));
    if (target.reached_by(money * low_factor)) {
        return FirstTerm{term(0), low_factor, std::nullopt};
    }
    // Every amount of a walk has the sign of its first (a factor that decays
    // ends on a zero of that sign), so a target beyond zero is out of reach.
    const bool negative = std::signbit(low_factor);
    const std::partial_ordering to_zero = compare_written(target.to.view(), "0.00");
    if (!negative && !target.up && to_zero < 0) {
        return NoAnswer{"the amount never falls below zero"};
    }
    if (negative && target.up && to_zero > 0) {
        return NoAnswer{"the amount never rises above zero"};
    }
    std::uint64_t high = 0;
    double high_factor = 0;
    for (std::uint64_t stretch = 1;; stretch *= 2) {
        high = last - low > stretch ? low + stretch : last;
        high_factor = grow_from(low_factor, step, term(low), term(high));
        if (target.reached_by(money * high_factor)) {
            break;
        }
        // The factor moves one way only, so once a stretch leaves it where it
        // was, it stays there; and where it moves away, it never comes back.
        if (high_factor == low_factor || (high == last && walk != Walk::odd)) {
            return NoAnswer{"the amount settles at " + printed(money * high_factor)};
        }
        if (high == last) {
            return NoAnswer{"the odd terms end at " +
                            std::string(written_whole(term(last)).view()) + ", which gives " +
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
        const bool reached = target.reached_by(money * factor);
        (reached ? high_factor : low_factor) = factor;
        if (!reached) {
            low = middle;
        }
        return reached;
    });
    return FirstTerm{term(first), high_factor, std::pair(term(low), low_factor)};
}

// A principal and a target as solved: a negative principal as its mirror,
// both negated.
struct Mirror {
    double money;
    Target target;
};

std::variant<Mirror, NoAnswer> mirror_of(double money, double given, double target)
{
    if (std::isnan(money) || std::isnan(given)) {
        return NoAnswer{"a field is not a number"};
    }
    if (money == 0) {
        return NoAnswer{"the principal is zero"};
    }
    const double mirrored = std::fabs(money);
    const std::optional<Target> reach = target_from(mirrored, money < 0 ? -target : target);
    if (!reach) {
        return NoAnswer{"the target is not a number"};
    }
    return Mirror{mirrored, *reach};
}

// The per cent of a rate: the first rate of four decimals, k / 10^4 as typed,
// that reaches, coming from the side that does not; found next to the nearest
// to `rate`, the exact answer, from the exact decimal value of that double.
// None beyond 10^14, where k would not be a 64-bit integer far from its
// limits, nor where the rate beyond it would be below `lowest`, a whole number.
template<typename Mirrored, typename Amount>
std::optional<Percent> percent_of(double rate, double lowest, const Target& reach,
                                  Mirrored mirrored_at, Amount amount_at)
{
    const auto lowest_four = static_cast<std::int64_t>(lowest) * 10000;
    if (!(std::fabs(rate) < 1e14)) {
        return std::nullopt;
    }
    std::array<char, 32> text{};
    char* end =
        std::to_chars(text.data(), text.data() + text.size(), rate, std::chars_format::fixed, 4)
            .ptr;
    end = std::remove(text.data(), end, '.');
    std::int64_t k = 0;
    std::from_chars(text.data(), end, k);

    const auto typed = [](std::int64_t four) { return read_as_field(with_decimals(four, 4)); };
    const auto reaches = [&](std::int64_t four) {
        return four >= lowest_four && reach.reached_by(mirrored_at(typed(four)));
    };
    const std::int64_t toward_short = reach.up ? -1 : 1;
    while (!reaches(k)) {
        k -= toward_short;
    }
    while (reaches(k + toward_short)) {
        k += toward_short;
    }
    if (k + toward_short < lowest_four) {
        return std::nullopt;
    }
    return Percent{with_decimals(k, 2), amount_at(typed(k)), amount_at(typed(k + toward_short))};
}

} // namespace

// ---------------------------------------------------------------------------

Solution solve_term(double money, double rate, double target)
{
    const auto mirrored = mirror_of(money, rate, target);
    if (const auto* none = std::get_if<NoAnswer>(&mirrored)) {
        return *none;
    }
    const Mirror& mirror = std::get<Mirror>(mirrored);
    const double step = 1.0 + rate;
    FirstTerm found;
    if (step < 0) {
        // The sign alternates: odd and even terms each move one way.
        const auto odd = walk_terms(Walk::odd, mirror.money, step, mirror.target);
        const auto even = walk_terms(Walk::even, mirror.money, step, mirror.target);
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
        const auto all = walk_terms(Walk::all, mirror.money, step, mirror.target);
        if (const auto* none = std::get_if<NoAnswer>(&all)) {
            return *none;
        }
        found = std::get<FirstTerm>(all);
    }
    Answer answer{std::string(written_whole(found.term).view()), money * found.factor, {}, {}, {}};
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

namespace {

// The rate: the rates from `lowest` up to `highest` give amounts that rise
// with them (`mirrored_at`, the mirror's amounts, the principal's own
// negated where it is negative, as rounding is symmetric; `amount_at`, its
// own, which are the ones written, zeros with their signs). The first rate
// that reaches (T >= P), or the last before the first that does not (T < P),
// is the boundary; from `lowest` coming up, nothing is short of it.
template<typename Mirrored, typename Amount>
Solution rate_between(double lowest, double highest, const Target& reach, Mirrored mirrored_at,
                      Amount amount_at)
{
    const auto on_far_side = [&](std::uint64_t key) {
        return reach.reached_by(mirrored_at(double_of(key))) == reach.up;
    };
    const std::uint64_t low = key_of(lowest);
    const std::uint64_t high = key_of(highest);
    if (on_far_side(low)) {
        if (reach.up) {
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
    const double rate = double_of(reach.up ? first : first - 1) + 0.0;
    const double short_of = double_of(reach.up ? first - 1 : first);
    return Answer{shortest(rate),
                  amount_at(rate),
                  amount_at(short_of),
                  percent_of(rate, lowest, reach, mirrored_at, amount_at),
                  {}};
}

// The principal: the amounts `factor` times the principal, plus the deposits'
// part `deposits` where there is one (`added`), move one way with the
// principal; its sign is the one that moves the amount toward the target.
Solution principal_for(double factor, double deposits, bool added, double target)
{
    const std::optional<Target> reach = target_from(0, target);
    if (!reach) {
        return NoAnswer{"the target is not a number"};
    }
    const auto amount_of = [&](double principal) {
        return added ? principal * factor + deposits : principal * factor;
    };
    // The answer's amount, as the console program computes it from the
    // answer as typed.
    const auto answer_of = [&](const std::string& text) {
        return Answer{text, amount_of(read_as_field(text)), {}, {}, {}};
    };
    if (reach->reached_by(amount_of(0.0))) {
        return answer_of("0.00");
    }
    if (factor == 0) {
        return NoAnswer{"the factor is zero: every principal gives " +
                        (added ? printed(deposits) : std::string("0.00"))};
    }
    // The first double of that sign that reaches, then the fewest cents that
    // read as it or above.
    const bool negative = reach->up != (factor > 0);
    const auto reaches = [&](std::uint64_t key) {
        const double principal = double_of(key);
        return reach->reached_by(amount_of(negative ? -principal : principal));
    };
    if (!reaches(key_of(infinity))) {
        return NoAnswer{"no principal reaches the target"};
    }
    const Cents cents =
        cents_reading_at_least(double_of(first_reaching(key_of(0.0), key_of(infinity), reaches)));
    const std::string sign = negative ? "-" : "";
    Answer answer = answer_of(sign + cents.first);
    answer.short_of = answer_of(sign + cents.before).at;
    return answer;
}

} // namespace

Solution solve_rate(double money, double years, double target)
{
    // A term of NaN is one period, as the console program reads it.
    const auto mirrored = mirror_of(money, 0, target);
    if (const auto* none = std::get_if<NoAnswer>(&mirrored)) {
        return *none;
    }
    const Mirror& mirror = std::get<Mirror>(mirrored);
    return rate_between(
        -1.0, infinity, mirror.target,
        [&](double rate) { return mirror.money * growth(years, rate); },
        [&](double rate) { return money * growth(years, rate); });
}

Solution solve_money(double years, double rate, double target)
{
    if (std::isnan(rate)) {
        return NoAnswer{"a field is not a number"};
    }
    const double factor = growth(years, rate);
    if (std::isnan(factor)) {
        return NoAnswer{"the factor is not a number: the amount has no final value"};
    }
    return principal_for(factor, 0, false, target);
}

// ---------------------------------------------------------------------------
// Savings plans.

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
    const bool at_end = plan.timing == Timing::end;
    double factor = 1;
    double deposits = 0;
    double before = plan.money * growth(1, 0); // the principal, short of period 1
    std::array<State, 2> earlier{};            // one and two periods back
    for (double k = 1; k <= longest_walk; ++k) {
        factor = k == 1 ? a : factor * a;
        deposits = at_end ? deposits * a + c : (deposits + c) * a;
        const double amount = plan.money * factor + deposits;
        if (reaches(amount)) {
            Answer answer{std::string(written_whole(k).view()), amount, before, {}, {}};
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
    const auto mirrored_at = [&](double rate) {
        Plan at = mirror;
        at.rate = rate_per_period(rate, q.per_year);
        return plan_amount(at, n);
    };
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
    const Plan plan{q.money, 0, q.deposit, q.timing};
    const auto amount_at = [&](double rate) {
        Plan at = plan;
        at.rate = rate_per_period(rate, q.per_year);
        return plan_amount(at, n);
    };
    return rate_between(lowest, highest, *reach, mirrored_at, amount_at);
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
            return NoAnswer{"the answer, " + std::string(written_whole(periods).view()) +
                            " periods, is no number of years typed: the years about it give " +
                            std::string(written_whole(periods_for(typed, m)).view())};
        }
        answer->text = shortest(typed);
        answer->periods = Periods{periods, years, beyond};
    }
    return solution;
}

int write_solution(std::FILE* in, std::FILE* out)
{
    std::array<double, 6> fields{};
    std::array<bool, 6> asked{};
    if (!read_fields(in, fields, asked)) {
        return 1;
    }
    const auto [money, years, rate, target, per_year, deposit] = fields;
    const bool plan = !std::isnan(per_year) || !std::isnan(deposit) || asked[4] || asked[5];
    Solution solution = NoAnswer{"write ? in exactly one of money, years and rate"};
    if (!plan) {
        if (!asked[3] && std::count(asked.begin(), asked.end(), true) == 1) {
            solution = asked[0]   ? solve_money(years, rate, target)
                       : asked[1] ? solve_term(money, rate, target)
                                  : solve_rate(money, years, target);
        }
    } else if (!asked[5] && std::isnan(deposit)) {
        solution = NoAnswer{"a field is not a number"};
    } else if (Timing timing = Timing::end; !read_timing(in, timing)) {
        solution = NoAnswer{"a plan's timing is end or start"};
    } else if (asked[3] || asked[4] || std::count(asked.begin(), asked.end(), true) != 1) {
        solution = NoAnswer{"write ? in exactly one of money, years, rate and deposit"};
    } else if (!is_periods_a_year(per_year)) {
        solution = NoAnswer{"periods a year are 1, 2, 4, 12, 52 or 365"};
    } else {
        const PlanQuestion question{money, years, rate, deposit, target, static_cast<int>(per_year),
                                    timing};
        solution = solve_plan(question, asked[0]   ? Field::money
                                        : asked[1] ? Field::years
                                        : asked[2] ? Field::rate
                                                   : Field::deposit);
    }

    std::string text;
    if (const auto* none = std::get_if<NoAnswer>(&solution)) {
        text = "none " + none->why + "\n";
    } else {
        const Answer& answer = std::get<Answer>(solution);
        text = "answer " + answer.text + "\nat " + printed(answer.at) + "\n";
        if (answer.short_of) {
            text += "short " + printed(*answer.short_of) + "\n";
        }
        if (answer.periods) {
            text += "periods " + std::string(written_whole(answer.periods->count).view()) + " " +
                    std::string(written_whole(answer.periods->years).view()) + " " +
                    std::string(written_whole(answer.periods->beyond).view()) + "\n";
        }
        if (answer.percent) {
            text += "percent " + answer.percent->text + " " + printed(answer.percent->at) + " " +
                    printed(answer.percent->beyond) + "\n";
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
        std::perror("compound: cannot write the answer");
        return 1;
    }
    return 0;
}

} // namespace compound
