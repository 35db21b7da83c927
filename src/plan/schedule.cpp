#include "plan/schedule.hpp"

#include "core/growth.hpp"
#include "plan/written.hpp"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace compound {
namespace {

// A whole double has at most 309 decimal digits, fewer than the longest amount.
constexpr std::size_t longest_period = 309;
static_assert(longest_period <= longest_amount);

// The double nearest to whole * 10^power, ties to even, read as the decimal
// "<whole>e<power>".
double nearest_double(std::uint64_t whole, std::size_t power) noexcept
{
    std::array<char, 20 + 1 + 20> text{};
    char* const last = text.data() + text.size();
    // Room for the 20 digits of each number and the 'e' between them: the
    // test never fails, but without it GCC cannot see that the 'e' fits.
    char* end = std::to_chars(text.data(), last, whole).ptr;
    if (end != last) {
        *end++ = 'e';
        end = std::to_chars(end, last, power).ptr;
    }
    double value = 0;
    fast_float::from_chars(text.data(), end, value, fast_float::chars_format::scientific);
    return value;
}

// A whole number in decimal digits, most significant first, no leading zero.
struct Decimal {
    std::array<char, longest_period> digits{};
    std::size_t length = 0;
};

// The whole part of `digits` / `divisor`, by long division of the digits.
Decimal quotient(std::string_view digits, std::uint64_t divisor) noexcept
{
    Decimal whole;
    std::uint64_t rest = 0;
    for (const char digit : digits) {
        rest = rest * 10 + static_cast<std::uint64_t>(digit - '0');
        if (whole.length > 0 || rest >= divisor) {
            whole.digits[whole.length++] = static_cast<char>('0' + rest / divisor);
        }
        rest %= divisor;
    }
    return whole;
}

} // namespace

std::size_t shown_periods(double n, int per_year, std::span<double, most_rows> periods) noexcept
{
    assert(n >= 1 && std::isfinite(n) && n == std::floor(n) && per_year >= 1);
    // The rows count years of `unit` periods: the whole years of the term,
    // or, short of two, its periods, each taken as a year.
    const Written digits = written_whole(n);
    auto unit = static_cast<std::uint64_t>(per_year);
    Decimal years = quotient(digits.view(), unit);
    if (years.length == 0 || (years.length == 1 && years.digits[0] < '2')) {
        unit = 1;
        years = quotient(digits.view(), unit);
    }

    // The step c * 10^j is found on the exact digits of the years: floor(years
    // / (c * 10^j)) is floor(floor(years / 10^j) / c), and floor(years / 10^j)
    // is their digits without the last j. With more than three left, that is
    // at least 1000, too many multiples for any c.
    const std::size_t length = years.length;
    for (std::size_t power = length - std::min<std::size_t>(length, 3);; ++power) {
        std::uint64_t leading = 0;
        for (std::size_t i = 0; i + power < length; ++i) {
            leading = leading * 10 + static_cast<std::uint64_t>(years.digits[i] - '0');
        }
        for (const std::uint64_t c : {1, 2, 5}) {
            // The first year's end, unless every year is a multiple; the
            // multiples; and n, unless the last multiple's end is n.
            const bool every_year = c == 1 && power == 0;
            const std::uint64_t multiples = leading / c;
            const double last = nearest_double(multiples * c * unit, power);
            const std::uint64_t rows = (every_year ? 0 : 1) + multiples + (last == n ? 0 : 1);
            if (rows > most_rows) {
                continue;
            }
            std::size_t count = 0;
            if (!every_year) {
                periods[count++] = static_cast<double>(unit);
            }
            for (std::uint64_t i = 1; i <= multiples; ++i) {
                periods[count++] = nearest_double(i * c * unit, power);
            }
            if (last != n) {
                periods[count++] = n;
            }
            return count;
        }
    }
}

} // namespace compound
