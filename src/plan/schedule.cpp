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
    char* end = std::to_chars(text.data(), last, whole).ptr;
    if (end != last) {
        *end++ = 'e';
        end = std::to_chars(end, last, power).ptr;
    }
    double value = 0;
    fast_float::from_chars(text.data(), end, value, fast_float::chars_format::scientific);
    return value;
}

} // namespace

std::size_t shown_periods(double n, std::span<double, most_rows> periods) noexcept
{
    assert(n >= 1 && std::isfinite(n) && n == std::floor(n));
    if (n <= static_cast<double>(most_rows)) {
        const auto count = static_cast<std::size_t>(n);
        for (std::size_t i = 0; i < count; ++i) {
            periods[i] = static_cast<double>(i + 1);
        }
        return count;
    }

    // Beyond, the rows are 1, the multiples of the step up to n, and n, so at
    // most 98 multiples. The step c * 10^j is found on the exact digits of n:
    // floor(n / (c * 10^j)) is floor(floor(n / 10^j) / c), and floor(n / 10^j)
    // is n's digits without their last j. With more than three left, that is
    // at least 1000, too many multiples for any c.
    constexpr std::uint64_t most_multiples = most_rows - 2;
    const Written digits = written_whole(n);
    const std::size_t length = digits.length;
    for (std::size_t power = length - std::min<std::size_t>(length, 3);; ++power) {
        std::uint64_t leading = 0;
        for (std::size_t i = 0; i + power < length; ++i) {
            leading = leading * 10 + static_cast<std::uint64_t>(digits.characters[i] - '0');
        }
        for (const std::uint64_t c : {1, 2, 5}) {
            const std::uint64_t multiples = leading / c;
            if (multiples > most_multiples) {
                continue;
            }
            std::size_t count = 0;
            periods[count++] = 1;
            for (std::uint64_t i = 1; i <= multiples; ++i) {
                periods[count++] = nearest_double(i * c, power);
            }
            if (periods[count - 1] != n) {
                periods[count++] = n;
            }
            return count;
        }
    }
}

} // namespace compound
