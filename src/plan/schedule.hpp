// The schedule of a term: the amount after each of the periods that a table
// of it shows, formed in one pass over the periods.
//
// Promise: the amount written for period k is, byte for byte, what the console
// program writes for "money,k,rate", and the principal what it writes for
// "money,1,0": the pass carries the factor from one shown period to the next
// with grow, which gives the per-period product bit for bit.
#pragma once

#include <cstddef>
#include <span>

namespace compound {

constexpr std::size_t most_rows = 100;

// The periods that the table of a term of `n` periods shows, with `per_year`
// periods a year (1, 2, 4, 12, 52 or 365), in increasing order, for a whole,
// finite n >= 1; returns how many, at most 100.
//
// A round step is 1, 2 or 5 times a power of ten. With two year ends or more
// (n >= 2 * per_year), the rows are the end of the first year (period
// per_year), the end of every year that is a multiple of s, and the last
// period n, with s the smallest round step that keeps them to 100 rows. A
// shorter term shows its periods the same way, as if each were a year: every
// one up to 100; beyond, 1, the multiples of the smallest round step that
// keeps the rows to 100, and n. With one period a year both are the same
// rule. Periods are counted as the doubles they are: a year's end beyond
// 2^53 periods is the nearest double to the exact product, which the program
// reads back as it, and it is n's row where it is n.
std::size_t shown_periods(double n, int per_year, std::span<double, most_rows> periods) noexcept;

} // namespace compound
