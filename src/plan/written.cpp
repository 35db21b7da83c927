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

std::string plain_shortest(double value)
{
    // The shortest digits in scientific form, "-d.ddde+XX", moved about the
    // point: the digits are the same, so the value read back is too.
    std::array<char, 32> text{};
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    const std::string_view scientific(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::size_t e = scientific.find('e');
    if (e == std::string_view::npos) {
        return std::string(scientific); // inf, nan
    }
    int exponent = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    if (exponent < -6 || exponent >= 21) {
        return std::string(scientific);
    }
    const bool negative = scientific.starts_with('-');
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    // The point goes after digit exponent + 1, with zeros added either side.
    const int point = exponent + 1;
    std::string plain;
    if (point <= 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        plain = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(point)) + "." +
                digits.substr(static_cast<std::size_t>(point));
    }
    return negative ? "-" + plain : plain;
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
