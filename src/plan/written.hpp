// The texts the page's library builds its lines from: amounts as the console
// program writes them, whole numbers in all their digits, the shortest decimal
// of a double, and the order of written amounts.
#pragma once

#include "core/format.hpp"

#include <array>
#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace compound {

// Writes `whole`, a finite double with no fraction (a term, say), in all its
// digits with no exponent, and returns the number of characters written.
std::size_t format_whole(double whole, std::span<char, longest_amount> text) noexcept;

// An amount or a whole number as written, in a buffer of its own.
struct Written {
    std::array<char, longest_amount> characters{};
    std::size_t length = 0;

    std::string_view view() const noexcept { return {characters.data(), length}; }
};

Written written_amount(double amount) noexcept;
Written written_whole(double whole) noexcept;

// The shortest decimal that reads back as `value` (a rate, say).
Written written_shortest(double value) noexcept;

// The same texts as strings, for the lines and messages built of several.
inline std::string printed(double amount)
{
    return std::string(written_amount(amount).view());
}

inline std::string printed_whole(double whole)
{
    return std::string(written_whole(whole).view());
}

// The same digits as a plain decimal, as people write amounts: "500000", not
// "5e+05", and "0.0001"; only beyond 10^21 or below 10^-6 in magnitude with
// an exponent ("1e+300"). It reads back as `value` just as the shortest does.
std::string plain_shortest(double value);

inline std::string shortest(double value)
{
    return std::string(written_shortest(value).view());
}

// The order of two written amounts as the exact decimals they show: "-inf"
// below and "inf" above every number, "-0.00" equal to "0.00"; unordered
// where either is "nan".
std::partial_ordering compare_written(std::string_view a, std::string_view b) noexcept;

} // namespace compound
