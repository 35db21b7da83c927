// The web page's entries into the module, beside the console program: each
// reads one question from `in` and writes its lines to `out`.
#pragma once

#include "plan/plan.hpp"

#include <cstdio>

namespace compound {

// Reads "money,years,rate" from `in` as the console program does and writes
// the schedule to `out`, a line at a time, each flushed as soon as the pass
// reaches it:
//
//   rows <count>            rows to come; 0 for a term with no last period
//   principal <amount>      as the console program writes "money,1,0"
//   <period> <amount>       as it writes "money,<period>,rate", once per row
//
// Periods are whole numbers in decimal. Returns 0, or 1 if the input cannot be
// read or the schedule cannot be written, with a message on standard error.
int write_schedule(std::FILE* in, std::FILE* out);

// Reads a plan's timing after its last field: nothing but white space (end),
// or a comma and the word "end" or "start", with white space either side of
// the word. False for anything else.
bool read_timing(std::FILE* in, Timing& timing);

// Reads "money,years,rate,per-year,deposit[,end|,start]" from `in`, the first
// five fields as the console program reads fields, and writes to `out`, a line
// at a time, each flushed as soon as the pass reaches it:
//
//   input <money>,<periods>,<rate per period>
//                     the console's input of the principal's part
//   rows <count>      rows to come; 0 for a term with no last period
//   principal <amount>            as the console writes "money,1,0"
//   <period> <year> <amount> <deposited> <interest>    once per row
//
// for the periods that shown_periods() picks, with deposited = period *
// deposit and interest = (amount - money) - deposited, each operation rounded
// once, and every amount written as the console writes one. An empty deposit
// field reads as NaN, as the console reads one: the page writes 0 for none.
// Where a field could not be read, it and every field after it are NaN and
// every amount is nan whatever the plan: then a per-year of NaN is taken as
// 1, and a timing that cannot be read as end. Returns 0, or 1 with a message on
// standard error if the input cannot be read or is no plan (periods a year
// not one of the six, a timing other than end or start), or if the lines
// cannot be written.
int write_plan(std::FILE* in, std::FILE* out);

// Reads "money,years,rate,target" from `in`, each field as the console
// program reads one, with "?" in exactly one of the first three, and writes
// to `out` one line each:
//
//   answer <text>        a term in all its digits, a rate as the shortest
//                        decimal that reads back as it, a principal in cents
//   at <amount>          the amount at the answer, as the console writes it
//   short <amount>       the amount one step short of it, where there is one
//   percent <x.xx> <amount> <amount>
//                        a rate only: the per cent, its amount, and the
//                        amount 0.0001 beyond it
//   periods <n> <years> <beyond>
//                        a term of several periods a year: its periods, as
//                        whole years and periods beyond them
//
// The input may go on as a plan's: ",per-year,deposit" and a timing as the
// plan reads them (plan.hpp), with "?" in exactly one of money, years, rate
// and deposit.
//
// or the one line "none <why>". Returns 0, or 1 if the input cannot be read
// or the answer cannot be written, with a message on standard error.
int write_solution(std::FILE* in, std::FILE* out);

} // namespace compound
