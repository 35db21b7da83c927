#include "plan/written.hpp"

#include <charconv>
#include <cmath>

namespace compound {

std::size_t format_whole(double whole, std::span<char, longest_amount> text) noexcept
{
    return format_fixed(whole, 0, text);
}

Written written_amount(double amount) noexcept
{
    Written text;
    text.length = format_amount(amount, text.characters);
    return text;
}

Written written_whole(double whole) noexcept
{
    Written text;
    text.length = format_whole(whole, text.characters);
    return text;
}

Written written_shortest(double value) noexcept
{
    Written text;
    const std::to_chars_result written = std::to_chars(
        text.characters.data(), text.characters.data() + text.characters.size(), value);
    text.length = static_cast<std::size_t>(written.ptr - text.characters.data());
    return text;
}

std::partial_ordering compare_written(std::string_view a, std::string_view b) noexcept
{
    // Where each stands: -2 for -inf, -1 below zero, 0 at zero, 1 above, 2 for
    // inf; and the digits of a number's magnitude.
    struct Place {
        int rank;
        std::string_view magnitude;
    };
    const auto place = [](std::string_view text) {
        const bool negative = text.starts_with('-');
        const std::string_view magnitude = text.substr(negative ? 1 : 0);
        const int sign = negative ? -1 : 1;
        if (magnitude == "inf") {
            return Place{2 * sign, {}};
        }
        const bool zero = magnitude.find_first_not_of("0.") == std::string_view::npos;
        return Place{zero ? 0 : sign, magnitude};
    };
    if (a == "nan" || b == "nan") {
        return std::partial_ordering::unordered;
    }
    const Place x = place(a);
    const Place y = place(b);
    if (x.rank != y.rank || x.rank % 2 == 0) {
        return x.rank <=> y.rank;
    }
    // Two decimals each and no leading zeros: the longer is the larger, and
    // of two as long, the first digit apart decides.
    const std::strong_ordering magnitude = x.magnitude.size() != y.magnitude.size()
                                               ? x.magnitude.size() <=> y.magnitude.size()
                                               : x.magnitude <=> y.magnitude;
    return x.rank > 0 ? magnitude : 0 <=> magnitude;
}

} // namespace compound
