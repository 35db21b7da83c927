#include "solve/search.hpp"

#include <fast_float/fast_float.h>

namespace compound::search {
namespace {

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

} // namespace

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

std::optional<Mirror> mirror_of(bool negative, double money, double target)
{
    const std::optional<Target> reach =
        target_from(negative ? -money : money, negative ? -target : target);
    if (!reach) {
        return std::nullopt;
    }
    return Mirror{negative, *reach};
}

// The double a decimal text reads as, as the console program reads a field.
double read_as_field(std::string_view text)
{
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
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
    if (factor == 0 && !reach->reached_by(amount_of(0.0))) {
        return NoAnswer{"the factor is zero: every principal gives " +
                        (added ? printed(deposits) : std::string("0.00"))};
    }
    return cents_toward(*reach, reach->up != (factor > 0), infinity, amount_of, "principal");
}

} // namespace compound::search
