// The questions people ask after "what does it grow to": how many periods
// until the amount reaches a target, what rate it needs, what principal.
//
// Promise: each answer is the value that, typed into its field and run
// through the console program, gives an amount that reaches the target,
// while the next value short of it does not. Amounts are compared as the
// program prints them, two decimals taken as exact decimals, with inf above
// and -inf below every number; nan reaches nothing.
//
// Coming from the principal P (as the program prints "money,1,0"), an amount
// reaches the target T when it is at least T if T >= P, and at most T if
// T < P. A negative principal is solved as its mirror: the principal and the
// target negated, the same term or rate, every amount negated.
#pragma once

#include "plan/plan.hpp"
#include "solve/answer.hpp"

namespace compound {

// The term: the smallest whole number of periods, n >= 1, whose amount
// reaches the target; above 2^53, the smallest of the terms the program reads
// as distinct doubles. At a rate below -1 the amount changes sign every
// period: odd and even periods are searched apart, and the smaller n given.
// An answer of one period has the principal in place of a step short. With a
// principal of zero every amount is 0.00 (or no number, at an infinite
// factor), so a target of 0.00 is reached in one period and no other ever.
Solution solve_term(double money, double rate, double target);

// The rate: with T >= P the smallest rate at or above -1 whose amount reaches
// the target, with T < P the largest; the step short of it is the
// neighbouring double, below or above, and -1 itself has none. The per cent is
// the smallest (for T < P the largest) rate of four decimals that reaches, as
// typed; none for a rate beyond 10^14, or where the rate beyond it is below -1.
Solution solve_rate(double money, double years, double target);

// A question about a savings plan (plan.hpp): money, years and the yearly
// rate as typed, `per_year` periods a year, a deposit each period, and the
// target. The field asked for is not read.
struct PlanQuestion {
    double money = 0;
    double years = 0;
    double yearly_rate = 0;
    double deposit = 0;
    double target = 0;
    int per_year = 1;
    Timing timing = Timing::end;
};

enum class Field { money, years, rate, deposit };

// The questions of a plan, each the exact boundary of the printed amounts, as
// above. With one period a year and no deposit, the console's questions above.
//
// The term: the smallest number of periods that reaches, given as the years
// that the plan turns into exactly that many periods. With a deposit the
// amounts need not move one way, so the periods are walked one by one from the
// first (a negative principal's as its mirror), and the walk ends without an
// answer where the plan has settled or alternates between two amounts, where
// every later amount is proven to move away from the target, or after 2^32
// periods. Its reason says what the amounts do for good: they settle at an
// amount, or two in turn; they move away from the target; they rise or fall
// until they overflow (and are then no number); or no term up to 2^32
// periods reaches.
// The rate: the yearly rate, as above, searched from -1 per period, where the
// principal and the deposit share their sign (the amount then rises with the
// rate, or, both negative, falls); otherwise no rate is searched.
// The principal: the amount with two decimals nearest zero whose amount, the
// deposits' part in it, reaches the target, here at least T for T >= 0 (0.00
// and -0.00 included) and at most T for T < 0. The step short of it is one
// cent nearer zero. The answer is the first value in cents that reaches,
// exactly, even where neighbouring cents read as the same double.
// The deposit: the deposit in cents nearest zero whose amount reaches the
// target, coming from the amount with no deposit; one cent nearer zero is
// short of it. None is searched at a rate below -1 per period, where the
// deposits' part swings with the parity of the periods.
Solution solve_plan(const PlanQuestion& question, Field asked);

// A term of `periods` periods, a whole number, with `per_year` a year: the
// whole years in it and the periods beyond them, exactly up to 2^53 years.
Periods in_years(double periods, int per_year) noexcept;

} // namespace compound
