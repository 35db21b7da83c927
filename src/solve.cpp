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

// The shortest decimal that reads back as `value`.
std::string shortest(double value)
{
    std::array<char, 32> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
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
struct Reached {
    double term = 0;
    double factor = 0;
    std::optional<std::pair<double, double>> short_of;
};

// The first term of `walk` whose amount reaches `target`: the factor grown
// forward, each stretch twice the one before, from the last term taken, until
// one reaches; then halved within the last stretch, always from its lower
// end. The periods grown come to at most about three times the answer's.
std::variant<Reached, NoAnswer> walk_terms(Walk walk, double money, double step,
                                           const Target& target)
{
    const auto term = [walk](std::uint64_t j) { return term_at(candidate_of(walk, j)); };
    const std::uint64_t last = last_of(walk);
    std::uint64_t low = 0;
    double low_factor = grow_from(step, step, 1, term(0));
    if (target.reached_by(money * low_factor)) {
        return Reached{term(0), low_factor, std::nullopt};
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
    return Reached{term(first), high_factor, std::pair(term(low), low_factor)};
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
// limits, nor where the rate beyond it would be below -1.
template<typename Amount>
std::optional<Percent> percent_of(double rate, const Target& reach, Amount mirrored_at,
                                  bool negative)
{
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

    const auto amount_of = [&](std::int64_t four) {
        return mirrored_at(read_as_field(with_decimals(four, 4)));
    };
    const auto reaches = [&](std::int64_t four) {
        return four >= -10000 && reach.reached_by(amount_of(four));
    };
    const std::int64_t toward_short = reach.up ? -1 : 1;
    while (!reaches(k)) {
        k -= toward_short;
    }
    while (reaches(k + toward_short)) {
        k += toward_short;
    }
    if (k + toward_short < -10000) {
        return std::nullopt;
    }
    const double sign = negative ? -1 : 1;
    return Percent{with_decimals(k, 2), sign * amount_of(k), sign * amount_of(k + toward_short)};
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
    Reached found;
    if (step < 0) {
        // The sign alternates: odd and even terms each move one way.
        const auto odd = walk_terms(Walk::odd, mirror.money, step, mirror.target);
        const auto even = walk_terms(Walk::even, mirror.money, step, mirror.target);
        const auto* odd_found = std::get_if<Reached>(&odd);
        const auto* even_found = std::get_if<Reached>(&even);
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
        found = std::get<Reached>(all);
    }
    Answer answer{std::string(written_whole(found.term).view()), money * found.factor, {}, {}};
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
    const auto mirrored = mirror_of(money, 0, target);
    if (const auto* none = std::get_if<NoAnswer>(&mirrored)) {
        return *none;
    }
    const Mirror& mirror = std::get<Mirror>(mirrored);
    const Target& reach = mirror.target;
    // The principal's own amounts are the mirror's negated where it is
    // negative, as rounding is symmetric.
    const auto mirrored_at = [&](double rate) { return mirror.money * growth(years, rate); };
    const auto amount_at = [&](double rate) {
        return money < 0 ? -mirrored_at(rate) : mirrored_at(rate);
    };
    // Rates from -1 up: the amount rises, so the first that reaches (T >= P)
    // or the first that does not (T < P) is a boundary.
    const auto on_far_side = [&](std::uint64_t key) {
        return reach.reached_by(mirrored_at(double_of(key))) == reach.up;
    };
    const std::uint64_t low = key_of(-1.0);
    const std::uint64_t high = key_of(infinity);
    if (on_far_side(low)) {
        if (reach.up) {
            // Nothing at or above -1 is below it, to be one step short.
            return Answer{shortest(-1.0), amount_at(-1.0), {}, {}};
        }
        return NoAnswer{
            "no rate at or above -1 brings the amount down to the target: at -1 it is " +
            printed(amount_at(-1.0))};
    }
    if (!on_far_side(high)) {
        return NoAnswer{"no rate reaches the target: at an infinite rate the amount is " +
                        printed(amount_at(infinity))};
    }
    const std::uint64_t first = first_reaching(low, high, on_far_side);
    // -0 and 0 give one amount; the answer is written 0.
    const double rate = double_of(reach.up ? first : first - 1) + 0.0;
    const double short_of = double_of(reach.up ? first - 1 : first);
    return Answer{shortest(rate), amount_at(rate), amount_at(short_of),
                  percent_of(rate, reach, mirrored_at, money < 0)};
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
    const std::optional<Target> reach = target_from(0, target);
    if (!reach) {
        return NoAnswer{"the target is not a number"};
    }
    // The answer's amount, as the console program computes it from the
    // answer as typed.
    const auto answer_of = [factor](const std::string& text) {
        return Answer{text, read_as_field(text) * factor, {}, {}};
    };
    if (reach->reached_by(0.0 * factor)) {
        return answer_of("0.00");
    }
    if (factor == 0) {
        return NoAnswer{"the factor is zero: every principal gives 0.00"};
    }
    // The principal's sign that moves the amount toward the target; the
    // first double of that sign that reaches, then the fewest cents that read
    // as it or above.
    const bool negative = reach->up != (factor > 0);
    const auto reaches = [&](std::uint64_t key) {
        const double principal = double_of(key);
        return reach->reached_by((negative ? -principal : principal) * factor);
    };
    const Cents cents =
        cents_reading_at_least(double_of(first_reaching(key_of(0.0), key_of(infinity), reaches)));
    const std::string sign = negative ? "-" : "";
    Answer answer = answer_of(sign + cents.first);
    answer.short_of = answer_of(sign + cents.before).at;
    return answer;
}

int write_solution(std::FILE* in, std::FILE* out)
{
    std::array<double, 4> fields{};
    std::array<bool, 4> asked{};
    if (!read_fields(in, fields, asked)) {
        return 1;
    }
    const auto [money, years, rate, target] = fields;
    Solution solution = NoAnswer{"write ? in exactly one of money, years and rate"};
    if (!asked[3] && std::count(asked.begin(), asked.end(), true) == 1) {
        solution = asked[0]   ? solve_money(years, rate, target)
                   : asked[1] ? solve_term(money, rate, target)
                              : solve_rate(money, years, target);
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
