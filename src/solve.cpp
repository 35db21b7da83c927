// The solver. Every amount here is the console program's own: the principal
// times growth(), or a factor carried forward with grow(), which give the
// per-period product bit for bit. What makes each search exact is order: for
// a principal above zero the amount never moves back as the term grows (at
// a rate at or above -1), as the rate grows from -1, or as the principal
// grows, and rounding each product and printing keep that order. So each
// question has a first value that reaches, and a search over the values the
// program can read finds it by asking the program itself.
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
#include <vector>

namespace compound {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool same_bits(double x, double y) noexcept
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// ---------------------------------------------------------------------------
// Amounts as printed, ordered as the exact decimals they show.

std::string printed(double amount)
{
    std::array<char, longest_amount> text{};
    return {text.data(), format_amount(amount, text)};
}

// A printed amount: its rank (-2 for -inf, -1 below zero, 0 for zero, 1
// above, 2 for inf) and, for a nonzero number, its digits without the point
// or leading zeros, which order it among those of its sign.
struct Shown {
    int rank = 0;
    std::string digits;
};

std::optional<Shown> shown(double amount)
{
    const std::string text = printed(amount);
    if (text == "nan") {
        return std::nullopt;
    }
    if (text == "inf" || text == "-inf") {
        return Shown{text[0] == '-' ? -2 : 2, {}};
    }
    const bool negative = text[0] == '-';
    std::string digits;
    for (const char c : std::string_view(text).substr(negative ? 1 : 0)) {
        if (c != '.' && !(digits.empty() && c == '0')) {
            digits += c;
        }
    }
    if (digits.empty()) {
        return Shown{0, {}};
    }
    return Shown{negative ? -1 : 1, digits};
}

// Below zero, equal, or above zero as a is below, equal to or above b.
int compare(const Shown& a, const Shown& b)
{
    if (a.rank != b.rank) {
        return a.rank < b.rank ? -1 : 1;
    }
    if (a.rank != 1 && a.rank != -1) {
        return 0;
    }
    int order = a.digits.size() != b.digits.size() ? (a.digits.size() < b.digits.size() ? -1 : 1)
                                                   : a.digits.compare(b.digits);
    order = (order > 0) - (order < 0);
    return a.rank < 0 ? -order : order;
}

// Whether an amount reaches the target: at least it when `up`, else at most.
struct Target {
    Shown shown;
    bool up;

    bool reached_by(double amount) const
    {
        const std::optional<Shown> as_printed = compound::shown(amount);
        if (!as_printed) {
            return false;
        }
        const int order = compare(*as_printed, shown);
        return up ? order >= 0 : order <= 0;
    }
};

// The target, coming from the principal printed as `principal`; no target
// for one that prints "nan".
std::optional<Target> target_from(double principal, double target)
{
    const std::optional<Shown> to = shown(target);
    const std::optional<Shown> from = shown(principal);
    if (!to || !from) {
        return std::nullopt;
    }
    return Target{*to, compare(*to, *from) >= 0};
}

// The double a decimal text reads as, as the console program reads a field.
double read_as_field(std::string_view text)
{
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The shortest decimal that reads back as `value`.
std::string shortest(double value)
{
    std::array<char, 32> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

// A whole double in all its digits.
std::string whole_digits(double whole)
{
    std::array<char, longest_amount> text{};
    return {text.data(), format_whole(whole, text)};
}

// `digits` with a point before the last `decimals` of them, as many zeros
// put in front as that needs, and a minus sign where `negative`.
std::string with_point(std::string digits, std::size_t decimals, bool negative)
{
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}

Solution none(std::string why)
{
    Solution solution;
    solution.none = std::move(why);
    return solution;
}

// ---------------------------------------------------------------------------
// The term. The candidates are the terms the program reads as distinct
// doubles: every whole number up to 2^53, then every double up to 2^64, from
// which on every term gives the same, settled factor (growth.hpp). Candidate
// i is the term i + 1 up to 2^53, and the doubles beyond follow in order.

constexpr double exact_terms = 0x1p53;
constexpr std::uint64_t exact_count = std::uint64_t{1} << 53;
const std::uint64_t bits_of_exact_terms = std::bit_cast<std::uint64_t>(exact_terms);

double term_at(std::uint64_t i) noexcept
{
    return i < exact_count ? static_cast<double>(i + 1)
                           : std::bit_cast<double>(bits_of_exact_terms + (i - (exact_count - 1)));
}

std::uint64_t index_of(double term) noexcept
{
    return term <= exact_terms
               ? static_cast<std::uint64_t>(term) - 1
               : exact_count - 1 + (std::bit_cast<std::uint64_t>(term) - bits_of_exact_terms);
}

// Which candidates a search walks: all of them, or, where the sign of the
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

// The outcome of one walk: the first term that reaches, with the last term
// before it that the walk took and its factor; or why none does.
struct Reached {
    double term = 0;
    double factor = 0;
    double before = 0; // 0 where the walk took no term before it
    double factor_before = 0;
    std::string none;
};

// The first term of `walk` whose amount reaches `target`: the factor grown
// forward, each stretch twice the one before, from the last term taken, until
// one reaches; then halved within the last stretch, always from its lower
// end. The periods grown come to at most about three times the answer's.
Reached walk_terms(Walk walk, double money, double step, const Target& target)
{
    const auto term = [walk](std::uint64_t j) { return term_at(candidate_of(walk, j)); };
    const std::uint64_t last = last_of(walk);
    std::uint64_t low = 0;
    double low_factor = grow_from(step, step, 1, term(0));
    if (target.reached_by(money * low_factor)) {
        return {term(0), low_factor, 0, 0, {}};
    }
    // Every amount of a walk has the sign of its first (a factor that decays
    // ends on a zero of that sign), so a target beyond zero is out of reach.
    const bool negative = std::signbit(low_factor);
    if (!negative && !target.up && target.shown.rank < 0) {
        return {0, 0, 0, 0, "the amount never falls below zero"};
    }
    if (negative && target.up && target.shown.rank > 0) {
        return {0, 0, 0, 0, "the amount never rises above zero"};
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
        if (same_bits(high_factor, low_factor) || (high == last && walk != Walk::odd)) {
            return {0, 0, 0, 0, "the amount settles at " + printed(money * high_factor)};
        }
        if (high == last) {
            return {0, 0, 0, 0,
                    "the odd terms end at " + whole_digits(term(last)) + ", which gives " +
                        printed(money * high_factor)};
        }
        const bool rising = std::fabs(high_factor) > std::fabs(low_factor);
        if (rising == negative ? target.up : !target.up) {
            return {0, 0, 0, 0, "the amount moves away from the target"};
        }
        low = high;
        low_factor = high_factor;
    }
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        const double middle_factor = grow_from(low_factor, step, term(low), term(middle));
        if (target.reached_by(money * middle_factor)) {
            high = middle;
            high_factor = middle_factor;
        } else {
            low = middle;
            low_factor = middle_factor;
        }
    }
    return {term(high), high_factor, term(low), low_factor, {}};
}

// ---------------------------------------------------------------------------
// The rate. The rates at or above -1 are searched in the order of the
// doubles: a key for each that counts the doubles from -1 up, -0 and 0 one.

const std::uint64_t bits_of_one = std::bit_cast<std::uint64_t>(1.0);

std::uint64_t key_of(double rate) noexcept
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(rate));
    return rate < 0 ? bits_of_one - bits : bits_of_one + bits;
}

double rate_of(std::uint64_t key) noexcept
{
    return key < bits_of_one ? -std::bit_cast<double>(bits_of_one - key)
                             : std::bit_cast<double>(key - bits_of_one);
}

// The rate k / 10^4 as typed with four decimals, and k / 10^2 as a per cent
// with two.
std::string four_decimals(std::int64_t k)
{
    return with_point(std::to_string(k < 0 ? -k : k), 4, k < 0);
}

// The four-decimal rate nearest to `rate`, as k for k / 10^4, from the
// exact decimal value of the double; none beyond 10^14, where k would not be
// a 64-bit integer far from its limits.
std::optional<std::int64_t> four_decimal_nearest(double rate)
{
    if (!(std::fabs(rate) < 1e14)) {
        return std::nullopt;
    }
    std::array<char, 32> text{};
    char* const end =
        std::to_chars(text.data(), text.data() + text.size(), rate, std::chars_format::fixed, 4)
            .ptr;
    std::string digits(text.data(), end);
    digits.erase(digits.find('.'), 1);
    std::int64_t k = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), k);
    return k;
}

std::string per_cent(std::int64_t k)
{
    return with_point(std::to_string(k < 0 ? -k : k), 2, k < 0);
}

// ---------------------------------------------------------------------------
// The principal, in cents: a whole number of any size, in decimal digits.

// value * 2^power, in decimal digits.
std::string times_power_of_two(std::uint64_t value, int power)
{
    constexpr std::uint32_t base = 1000000000;
    std::vector<std::uint32_t> limbs; // least significant first
    for (; value > 0; value /= base) {
        limbs.push_back(static_cast<std::uint32_t>(value % base));
    }
    for (; power > 0; power -= std::min(power, 29)) {
        const int shift = std::min(power, 29);
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t wide = (static_cast<std::uint64_t>(limb) << shift) + carry;
            limb = static_cast<std::uint32_t>(wide % base);
            carry = wide / base;
        }
        for (; carry > 0; carry /= base) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base));
        }
    }
    if (limbs.empty()) {
        return "0";
    }
    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits.append(9 - part.size(), '0').append(part);
    }
    return digits;
}

// The decimal digits of one less than `digits`, a whole number above zero.
std::string one_less(std::string digits)
{
    std::size_t i = digits.size();
    while (digits[--i] == '0') {
        digits[i] = '9';
    }
    --digits[i];
    if (digits.size() > 1 && digits[0] == '0') {
        digits.erase(0, 1);
    }
    return digits;
}

// The decimal digits of one more than `digits`, a whole number.
std::string one_more(std::string digits)
{
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') {
        digits[--i] = '0';
    }
    if (i == 0) {
        return "1" + digits;
    }
    ++digits[i - 1];
    return digits;
}

// The fewest cents whose amount with two decimals reads as a double of at
// least `principal`, a double above zero: the decimals that read as it or
// above are those above the point halfway to the double below it, and that
// point itself where the tie goes to it (its last bit is even).
std::string cents_reading_at_least(double principal)
{
    const auto bits = std::bit_cast<std::uint64_t>(principal);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const auto biased = static_cast<int>(bits >> 52);
    // principal = significand * 2^power, the double below it (significand -
    // 1) * 2^power, except at a power of two, where the doubles below are
    // half as far apart; the halfway point is odd * 2^(power - 1 or 2).
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int power = (biased == 0 ? 1 : biased) - 1075;
    const bool power_of_two = fraction == 0 && biased > 1;
    const std::uint64_t odd = power_of_two ? 4 * significand - 1 : 2 * significand - 1;
    const int halfway_power = power_of_two ? power - 2 : power - 1;
    const bool tie_reads_up = significand % 2 == 0;
    // cents = 100 * halfway, or the whole number above it; 100 * odd < 2^63.
    const std::uint64_t hundred_times = 100 * odd;
    if (halfway_power >= 0) {
        const std::string exact = times_power_of_two(hundred_times, halfway_power);
        return tie_reads_up ? exact : one_more(exact);
    }
    if (-halfway_power >= 64) {
        return "1";
    }
    const std::uint64_t whole = hundred_times >> -halfway_power;
    const bool exact = (whole << -halfway_power) == hundred_times;
    const std::uint64_t cents = exact && tie_reads_up ? whole : whole + 1;
    return std::to_string(std::max<std::uint64_t>(cents, 1));
}

// A principal and a target as solved: a negative principal as its mirror,
// both negated; or why there is no answer. `given` is the other field given,
// the rate of a term, which must be a number.
struct Mirror {
    double money = 0;
    std::optional<Target> reach;
    std::string none;
};

Mirror mirror_of(double money, double given, double target)
{
    if (std::isnan(money) || std::isnan(given)) {
        return {0, std::nullopt, "a field is not a number"};
    }
    if (money == 0) {
        return {0, std::nullopt, "the principal is zero"};
    }
    const double mirrored = std::fabs(money);
    const std::optional<Target> reach = target_from(mirrored, money < 0 ? -target : target);
    if (!reach) {
        return {0, std::nullopt, "the target is not a number"};
    }
    return {mirrored, reach, {}};
}

} // namespace

// ---------------------------------------------------------------------------

Solution solve_term(double money, double rate, double target)
{
    const Mirror mirror = mirror_of(money, rate, target);
    if (!mirror.reach) {
        return none(mirror.none);
    }
    const double mirrored = mirror.money;
    const std::optional<Target>& reach = mirror.reach;
    const double step = 1.0 + rate;
    Reached found;
    if (step < 0) {
        // The sign alternates: odd and even terms each move one way.
        const Reached odd = walk_terms(Walk::odd, mirrored, step, *reach);
        const Reached even = walk_terms(Walk::even, mirrored, step, *reach);
        if (odd.term == 0 && even.term == 0) {
            return none(
                "the sign alternates, and neither odd nor even terms reach the target (odd: " +
                odd.none + "; even: " + even.none + ")");
        }
        found = odd.term == 0 || (even.term != 0 && even.term < odd.term) ? even : odd;
    } else {
        found = walk_terms(Walk::all, mirrored, step, *reach);
        if (found.term == 0) {
            return none(found.none);
        }
    }
    Solution solution;
    solution.answer = whole_digits(found.term);
    solution.at = money * found.factor;
    if (found.term == 1) {
        solution.short_of = money * growth(1, 0); // the principal, in place of a step short
    } else {
        // The term before it, from the last term the walk took below it.
        const double before = term_at(index_of(found.term) - 1);
        const double factor = found.before != 0
                                  ? grow_from(found.factor_before, step, found.before, before)
                                  : grow_from(step, step, 1, before);
        solution.short_of = money * factor;
    }
    return solution;
}

Solution solve_rate(double money, double years, double target)
{
    // A term of NaN is one period, as the console program reads it.
    const Mirror mirror = mirror_of(money, 0, target);
    if (!mirror.reach) {
        return none(mirror.none);
    }
    const double mirrored = mirror.money;
    const std::optional<Target>& reach = mirror.reach;
    // Amounts of the mirrored principal; the principal's own are their
    // negation where it is negative, as rounding is symmetric.
    const auto amount_at = [&](double rate) { return mirrored * growth(years, rate); };
    const auto signed_amount = [&](double amount) { return money < 0 ? -amount : amount; };

    // Halving the keys between one that does not reach and one that does:
    // at most 64 amounts, as there are fewer than 2^64 keys.
    std::uint64_t low = key_of(-1.0);
    std::uint64_t high = key_of(infinity);
    double low_amount = amount_at(-1.0);
    double high_amount = amount_at(infinity);
    const bool low_reaches = reach->reached_by(low_amount);
    if (reach->up && low_reaches) {
        Solution solution;
        solution.answer = shortest(-1.0);
        solution.at = signed_amount(low_amount);
        return solution; // nothing at or above -1 is below it, to be one step short
    }
    if (!reach->up && !low_reaches) {
        return none("no rate at or above -1 brings the amount down to the target: at -1 it is " +
                    printed(signed_amount(low_amount)));
    }
    if (reach->reached_by(high_amount) != reach->up) {
        return none("no rate reaches the target: at an infinite rate the amount is " +
                    printed(signed_amount(high_amount)));
    }
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        const double amount = amount_at(rate_of(middle));
        if (reach->reached_by(amount) == reach->up) {
            high = middle;
            high_amount = amount;
        } else {
            low = middle;
            low_amount = amount;
        }
    }
    Solution solution;
    solution.answer = shortest(rate_of(reach->up ? high : low));
    solution.at = signed_amount(reach->up ? high_amount : low_amount);
    solution.short_of = signed_amount(reach->up ? low_amount : high_amount);

    // The rate of four decimals, k / 10^4 as typed: the first, coming from
    // the side that does not reach, that does; next to the exact answer, so
    // found in a few amounts.
    const std::optional<std::int64_t> nearest =
        four_decimal_nearest(rate_of(reach->up ? high : low));
    if (!nearest) {
        return solution; // a rate beyond 10^14: no per cent is given
    }
    std::vector<std::pair<std::int64_t, double>> known;
    const auto four_amount = [&](std::int64_t k) {
        for (const auto& [at, amount] : known) {
            if (at == k) {
                return amount;
            }
        }
        known.emplace_back(k, amount_at(read_as_field(four_decimals(k))));
        return known.back().second;
    };
    const auto four_reaches = [&](std::int64_t k) {
        return k >= -10000 && reach->reached_by(four_amount(k));
    };
    const std::int64_t toward_short = reach->up ? -1 : 1;
    std::int64_t k = *nearest;
    while (!four_reaches(k)) {
        k -= toward_short;
    }
    while (four_reaches(k + toward_short)) {
        k += toward_short;
    }
    if (k + toward_short >= -10000) {
        solution.percent = per_cent(k);
        solution.percent_at = signed_amount(four_amount(k));
        solution.percent_beyond = signed_amount(four_amount(k + toward_short));
    }
    return solution;
}

Solution solve_money(double years, double rate, double target)
{
    if (std::isnan(rate)) {
        return none("a field is not a number");
    }
    const double factor = growth(years, rate);
    if (std::isnan(factor)) {
        return none("the factor is not a number: the amount has no final value");
    }
    const std::optional<Shown> to = shown(target);
    if (!to) {
        return none("the target is not a number");
    }
    const Target reach{*to, to->rank >= 0};
    if (factor == 0) {
        if (reach.reached_by(0.0)) {
            Solution solution;
            solution.answer = "0.00";
            solution.at = 0.0 * factor;
            return solution;
        }
        return none("the factor is zero: every principal gives 0.00");
    }
    // The principal's sign that moves the amount toward the target.
    const bool negative = reach.up != (factor > 0);
    const auto amount_of = [&](double principal) {
        return (negative ? -principal : principal) * factor;
    };
    if (reach.reached_by(amount_of(0.0))) {
        Solution solution;
        solution.answer = "0.00";
        solution.at = amount_of(0.0);
        return solution;
    }
    // The first double that reaches, by halving its bits (those of the doubles
    // from 0 up to infinity are in order); then the fewest cents that read as
    // it or above.
    std::uint64_t low = 0;
    std::uint64_t high = std::bit_cast<std::uint64_t>(infinity);
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (reach.reached_by(amount_of(std::bit_cast<double>(middle))) ? high : low) = middle;
    }
    const std::string cents = cents_reading_at_least(std::bit_cast<double>(high));
    Solution solution;
    solution.answer = with_point(cents, 2, negative);
    solution.at = amount_of(read_as_field(with_point(cents, 2, false)));
    solution.short_of = amount_of(read_as_field(with_point(one_less(cents), 2, false)));
    return solution;
}

int write_solution(std::FILE* in, std::FILE* out)
{
    std::array<double, 4> fields{};
    std::array<bool, 4> asked{};
    if (!read_fields(in, fields, asked)) {
        return 1;
    }
    const auto [money, years, rate, target] = fields;
    Solution solution;
    if (asked[3] || std::count(asked.begin(), asked.end(), true) != 1) {
        solution = none("write ? in exactly one of money, years and rate");
    } else if (asked[0]) {
        solution = solve_money(years, rate, target);
    } else if (asked[1]) {
        solution = solve_term(money, rate, target);
    } else {
        solution = solve_rate(money, years, target);
    }

    std::string text;
    if (solution.answer.empty()) {
        text = "none " + solution.none + "\n";
    } else {
        text = "answer " + solution.answer + "\nat " + printed(solution.at) + "\n";
        if (solution.short_of) {
            text += "short " + printed(*solution.short_of) + "\n";
        }
        if (!solution.percent.empty()) {
            text += "percent " + solution.percent + " " + printed(solution.percent_at) + " " +
                    printed(solution.percent_beyond) + "\n";
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
        std::perror("compound: cannot write the answer");
        return 1;
    }
    return 0;
}

} // namespace compound
