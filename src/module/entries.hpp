// The web page's entries into the module, beside the console program: each
// reads one question from `in` and writes its lines to `out`.
#pragma once

#include <cstdio>

namespace compound {

// Reads "money,years,rate" from `in` as the console program does and writes
// the schedule to `out`, a line at a time, each flushed as soon as the pass
// reaches it:
//
//   rows <count>            rows to come; "rows inf" for an infinite term,
//                           which has no last period and no rows
//   principal <amount>      as the console program writes "money,1,0"
//   <period> <amount>       as it writes "money,<period>,rate", once per row
//
// Periods are whole numbers in decimal. Returns 0, or 1 if the input cannot be
// read or the schedule cannot be written, with a message on standard error.
int write_schedule(std::FILE* in, std::FILE* out);

// The plan and solve entries read their input once into a question
// (question.hpp): every field a number, absent, asked ("?", the solver's
// alone) or unreadable, a number read exactly as the console reads a field.
// A question that cannot be asked writes one line and returns 2:
//
//   error <field> <words>
//
// with <field> one of money, years, rate, target, per-year, deposit, timing,
// or question (for "?" anywhere but in exactly one of money, years, rate and
// deposit): "error deposit is not a number: abc", "error rate is empty",
// "error per-year the choices are 1, 2, 4, 12, 52 and 365", "error timing is
// end or start". Every line is flushed as it is written; an input that cannot
// be read, or a line that cannot be written, returns 1 with a message on
// standard error.

// Reads "money,years,rate,per-year,deposit[,timing]" and writes, a line at a
// time:
//
//   input <money>,<periods>,<rate per period>
//                     the console's input of the principal's part
//   rows <count>      rows to come; "rows inf" for an infinite term, which
//                     has no last period and no rows
//   principal <amount>            as the console writes "money,1,0"
//   <period> <year> <amount> <deposited> <interest>    once per row
//
// for the periods that shown_periods() picks for the plan's periods a year,
// with deposited = period * deposit and interest = (amount - money) -
// deposited, each operation rounded once, every amount written as the console
// writes one. An absent per-year is 1, an absent deposit none (0), an absent
// timing end; money, years and rate are needed. Returns 0, 1 or 2 as above.
int write_plan(std::FILE* in, std::FILE* out);

// Reads "money,years,rate,target[,per-year[,deposit[,timing]]]", "?" in
// exactly one of money, years, rate and deposit, and writes one line each:
//
//   answer <text>        a term in all its digits, a rate as the shortest
//                        decimal that reads back as it, a principal in cents
//   at <amount>          the amount at the answer, as the console writes it
//   short <amount>       the amount one step short of it, where there is one
//   periods <n> <years> <beyond>
//                        a term of several periods a year: its periods, as
//                        whole years and periods beyond them
//   percent <x.xx> <amount> <amount> <y.yy>
//                        a rate only: the per cent, its amount, the amount
//                        0.01 per cent beyond it, on the side short of the
//                        target, and that per cent
//
// or the one line "none <why>". Every question is a plan's (solve_plan), with
// the plan's defaults for what is absent: with one period a year and no
// deposit, it is the console's question. Returns 0, 1 or 2 as above.
int write_solution(std::FILE* in, std::FILE* out);

} // namespace compound
