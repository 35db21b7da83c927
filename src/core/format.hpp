// The written form of an amount, the program's one output, and the fixed
// decimals the page and the solver write with it.
//
// Promise: the text is the value's exact binary value rounded to the number of
// decimals asked, to nearest, ties to even, as "%.2f" (or "%.*f") writes it on
// a correct C runtime, and the same on every platform; a negative value keeps
// its sign even where it rounds to zero ("-0.00"), every NaN is written "nan",
// the infinities "inf" and "-inf".
//
// Why our own: the C++ library's fixed-precision std::to_chars is exact, but
// libc++ builds it on tables of some 135 KB, more than half of the web page's
// module, and the page has no room for them; snprintf depends on the C
// runtime, and is not exact on every one the program is built for; fast_float,
// our one other dependency, only reads numbers. The digits here come from
// plain whole-number arithmetic, with no tables: a double is m * 2^e, so its
// value times 10^d is either the whole number m * 2^e * 10^d (e >= 0), or the
// quotient of m * 10^d by 2^-e, rounded by the bits shifted out (e < 0).
#pragma once

#include <cstddef>
#include <span>

namespace compound {

// The longest text of an amount: a sign, the 309 integer digits of the
// largest finite double, the point and two decimals.
constexpr std::size_t longest_amount = 1 + 309 + 1 + 2;

// The most decimals format_fixed writes.
constexpr int most_decimals = 9;

// The longest text format_fixed writes with `decimals` decimals.
constexpr std::size_t longest_fixed(int decimals) noexcept
{
    return 1 + 309 + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
}

// Writes `amount` into `text` and returns the number of characters written.
std::size_t format_amount(double amount, std::span<char, longest_amount> text) noexcept;

// Writes `value` with `decimals` decimals (0 to most_decimals; none and no
// point for 0) into `text`, as "%.*f" does, and returns the number of
// characters written. Writes nothing and returns 0 where `decimals` is out of
// range or the text would not fit in `text`.
std::size_t format_fixed(double value, int decimals, std::span<char> text) noexcept;

} // namespace compound
