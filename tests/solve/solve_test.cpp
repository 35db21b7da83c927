#include "module/entries.hpp"
#include "core/format.hpp"
#include "plan/written.hpp"
#include "core/growth.hpp"
#include "solve/solve.hpp"
#include "solve/solve_check.hpp"
#include "module/written_by.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

using solve_check::Asked;
using solve_check::Question;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A decimal that reads back as `x`.
std::string decimal(double x)
{
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.17g", x);
    return {text.data(), static_cast<std::size_t>(length)};
}

// The solver's standard input for a question.
std::string input_of(const Question& q)
{
    const auto given = [&](Asked field, double value) {
        return q.asked == field ? std::string("?") : decimal(value);
    };
    std::string input = given(Asked::money, q.money) + "," + given(Asked::years, q.years) + "," +
                        given(Asked::rate, q.rate) + "," + decimal(q.target);
    if (q.plan()) {
        input += "," + std::to_string(q.per_year) + "," + given(Asked::deposit, q.deposit) +
                 (q.timing == compound::Timing::end ? ",end" : ",start");
    }
    return input;
}

std::string solved(const std::string& input)
{
    return written_by(compound::write_solution, input);
}

std::string why_none(const compound::Solution& solution)
{
    const auto* none = std::get_if<compound::NoAnswer>(&solution);
    return none != nullptr ? none->why : "an answer";
}

struct Row {
    const char* what;
    Question question;
    const char* answer; // the answer line's text; "*" where the definition alone is checked,
                        // nullptr where there is none
};

// Each row's lines hold by the definition, and its answer is the one given.
void check(const Row& row)
{
    const std::string input = input_of(row.question);
    const std::string lines = solved(input);
    SCOPED_TRACE(std::string(row.what) + ": " + input + "\n" + lines);
    EXPECT_EQ(solve_check::defect(row.question, lines), "");
    if (row.answer == nullptr) {
        EXPECT_EQ(lines.rfind("none ", 0), 0u);
    } else if (std::string(row.answer) != "*") {
        EXPECT_EQ(lines.substr(0, lines.find('\n')), "answer " + std::string(row.answer));
    } else {
        EXPECT_EQ(lines.rfind("answer ", 0), 0u);
    }
}

TEST(Solve, TheTermIsTheFirstThatReaches)
{
    const Row rows[] = {
        {"1979.93 after 14, 2078.93 after 15", {1000, nan, 0.05, 2000, Asked::years}, "15"},
        {"199.99 after 35, 203.99 after 36", {100, nan, 0.02, 200, Asked::years}, "36"},
        {"reached in one period", {1000, nan, 0.05, 1050, Asked::years}, "1"},
        {"a shrinking target", {1000, nan, -0.05, 500, Asked::years}, "14"},
        {"a negative principal, its mirror", {-1000, nan, 0.05, -2000, Asked::years}, "15"},
        {"a negative principal, shrinking", {-1000, nan, -0.05, -500, Asked::years}, "14"},
        {"billions of periods at a tiny rate", {1000, nan, 1e-12, 1001, Asked::years}, "*"},
        {"beyond 2^53 periods: the step is the double below",
         {1000, nan, 0x1p-52, 8000, Asked::years},
         "*"},
        {"an infinite target: the period it overflows", {1000, nan, 0.05, inf, Asked::years}, "*"},
        {"minus infinity, the mirror's overflow", {-1000, nan, 0.05, -inf, Asked::years}, "*"},
        {"below -1, even periods grow", {1000, nan, -3, 5000, Asked::years}, "4"},
        {"below -1, odd periods fall", {1000, nan, -3, -5000, Asked::years}, "3"},
        {"below -1, odd periods fall to minus infinity", {1000, nan, -3, -inf, Asked::years}, "*"},
        {"below -1, even periods beyond 2^53", {1000, nan, -2 - 0x1p-51, 1e6, Asked::years}, "*"},
        {"between -2 and -1, an odd period before an even one",
         {1000, nan, -1.5, 300, Asked::years},
         "1"},
    };
    for (const Row& row : rows) {
        check(row);
    }
}

// Odd terms stop below 2^53, where the doubles become even; the walk says
// where, and what the last odd term gives.
TEST(Solve, TheOddTermsEndBelowTwoToThe53)
{
    const double rate = -2 - 0x1p-51;
    const std::string why = why_none(compound::solve_term(1000, rate, -1e6));
    const std::string last = solve_check::console(1000, 0x1p53 - 1, rate);
    EXPECT_NE(why.find("odd: the odd terms end at 9007199254740991, which gives " + last + ";"),
              std::string::npos)
        << why;
}

TEST(Solve, TheRateIsTheFirstDoubleThatReaches)
{
    const Row rows[] = {
        {"2000.00, the double below 1999.99; 7.18% 2000.50, 7.17% 1998.63",
         {1000, 10, nan, 2000, Asked::rate},
         "0.07177319459262621"},
        {"a shrinking target, the largest rate", {1000, 10, nan, 500, Asked::rate}, "*"},
        {"a negative principal", {-1000, 10, nan, -2000, Asked::rate}, "0.07177319459262621"},
        {"one period", {1000, 1, nan, 1234.56, Asked::rate}, "*"},
        {"a rate near 10^12, its per cent of 14 digits", {1, 1, nan, 1e12, Asked::rate}, "*"},
        {"an infinite target", {1000, 3, nan, inf, Asked::rate}, "*"},
        {"reached at -1: nothing short of it", {0.001, 3, nan, 0, Asked::rate}, "-1"},
        {"0.00 from above", {1000, 3, nan, -0.0, Asked::rate}, "*"},
    };
    for (const Row& row : rows) {
        check(row);
    }
}

TEST(Solve, ThePrincipalIsTheFirstInCents)
{
    const Row rows[] = {
        {"5000.01; 1884.44 gives 4999.98", {nan, 20, 0.05, 5000, Asked::money}, "1884.45"},
        {"a negative target", {nan, 1, 0.05, -100, Asked::money}, "-95.24"},
        {"a factor below zero, a principal of the other sign",
         {nan, 3, -3, 1000, Asked::money},
         "-125.00"},
        {"short terms at no growth", {nan, 1, 0, 0.01, Asked::money}, "0.01"},
        {"a target of 0.00 is met by 0.00", {nan, 10, 0.05, 0, Asked::money}, "0.00"},
        {"0.00 at a factor below zero", {nan, 3, -3, 0, Asked::money}, "0.00"},
        {"minus infinity at a factor below zero", {nan, 3, -3, -inf, Asked::money}, "*"},
        {"infinity", {nan, 3, 0.05, inf, Asked::money}, "*"},
        // Halfway from the largest double to 2^1024 reads as infinity.
        {"infinity at a factor of 1",
         {nan, 1, 0, inf, Asked::money},
         "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
         "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
         "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
         "365510704342711559699508093042880177904174497792.00"},
        // 2^46 is the first double that prints 70368744177664.00; the doubles
        // below it are half as far apart as those above.
        {"a power of two below 2^53 cents", {nan, 1, 0, 0x1p46, Asked::money}, "70368744177664.00"},
        {"a power of two beyond 2^53 cents",
         {nan, 1, 0, 0x1p60, Asked::money},
         "1152921504606846912.00"},
        {"a tiny principal", {nan, 1, 1e300, 5, Asked::money}, "0.01"},
        {"a principal below a cent", {nan, 1, 127, 1, Asked::money}, "0.01"},
    };
    for (const Row& row : rows) {
        check(row);
    }
}

// Beyond 2^53 cents, neighbouring cents read as one double: the answer is the
// first cent that reads as the first double that reaches, which "%.2f" of that
// double does not show. Halfway to the double below reads as a double whose
// last bit is even, and not as one whose last bit is odd.
TEST(Solve, ThePrincipalBeyondTwoToThe53CentsIsTheFirstCent)
{
    const Row rows[] = {
        // 1e20's neighbours are 16384 apart, its last bit even: halfway reads as it.
        {"1e20", {nan, 1, 0, 1e20, Asked::money}, "99999999999999991808.00"},
        // 2^53 + 2 has an odd last bit: one cent above halfway.
        {"an odd last bit, just beyond 2^53",
         {nan, 1, 0, 0x1p53 + 2, Asked::money},
         "9007199254740993.01"},
        // 9007199254740999 is halfway below 2^53 + 8 (even): the cent before
        // it ends in 8.99.
        {"an even last bit, halfway ending in 9",
         {nan, 1, 0, 0x1p53 + 8, Asked::money},
         "9007199254740999.00"},
        {"an odd last bit, halfway ending in 9",
         {nan, 1, 0, 0x1p53 + 18, Asked::money},
         "9007199254741009.01"},
        {"a negative target beyond 2^53 cents",
         {nan, 1, 0, -1e20, Asked::money},
         "-99999999999999991808.00"},
        {"the largest double", {nan, 1, 0, std::numeric_limits<double>::max(), Asked::money}, "*"},
    };
    for (const Row& row : rows) {
        check(row);
    }
    EXPECT_EQ(solved("?,1,0,1e20"), "answer 99999999999999991808.00\nat 100000000000000000000.00\n"
                                    "short 99999999999999983616.00\n");
}

TEST(Solve, SaysWhyThereIsNoAnswer)
{
    const Row rows[] = {
        {"a rate of 0 stays at 1000.00", {1000, nan, 0, 2000, Asked::years}, nullptr},
        {"a rate that rounds away stays", {1000, nan, 1e-17, 2000, Asked::years}, nullptr},
        {"growing away from a lower target", {1000, nan, 0.05, 500, Asked::years}, nullptr},
        {"a principal of zero", {0, nan, 0.05, 2000, Asked::years}, nullptr},
        {"a principal of zero, the rate", {0, 10, nan, 2000, Asked::rate}, nullptr},
        {"a principal that is not a number", {nan, nan, 0.05, 2000, Asked::years}, nullptr},
        {"a rate that is not a number", {1000, nan, nan, 2000, Asked::years}, nullptr},
        {"a target that is not a number", {1000, nan, 0.05, nan, Asked::years}, nullptr},
        {"no rate at or above -1 gives less than zero", {1000, 10, nan, -5, Asked::rate}, nullptr},
        {"a factor of zero", {nan, 3, -1, 5, Asked::money}, nullptr},
        {"an infinite term that alternates", {nan, inf, -3, 5, Asked::money}, nullptr},
        {"below -1 at -2 stays at plus and minus 1000",
         {1000, nan, -2, 5000, Asked::years},
         nullptr},
        {"minus infinity is below every amount", {1000, nan, 0.05, -inf, Asked::years}, nullptr},
        {"nothing rises above infinity's mirror", {-1000, nan, -0.05, inf, Asked::years}, nullptr},
    };
    for (const Row& row : rows) {
        check(row);
    }
    EXPECT_EQ(why_none(compound::solve_term(1000, 0, 2000)), "the amount settles at 1000.00");
    EXPECT_EQ(why_none(compound::solve_term(0, 0.05, 2000)), "the principal is zero");
    // Amounts keep their sign: a target beyond zero is out of reach at once,
    // not after the factor has decayed through some 10^8 periods.
    EXPECT_EQ(why_none(compound::solve_term(1000, -1e-6, -1)), "the amount never falls below zero");
    EXPECT_EQ(why_none(compound::solve_term(1000, -0.5, -1)), "the amount never falls below zero");
    EXPECT_EQ(why_none(compound::solve_term(1000, -1.5, 5000)),
              "the sign alternates, and neither odd nor even terms reach the target (odd: the "
              "amount never rises above zero; even: the amount moves away from the target)");
}

// Questions drawn at random, each with a target near an amount the console
// prints for some value of the field asked for: a cent either side of it or
// on it. Every answer holds by the definition.
TEST(Solve, RandomQuestionsHoldByTheDefinition)
{
    std::mt19937_64 bits(20261213);
    const auto uniform = [&bits](double low, double high) {
        return low + (high - low) * static_cast<double>(bits() >> 11) * 0x1p-53;
    };
    int answered = 0;
    for (int i = 0; i < 600; ++i) {
        const auto asked = static_cast<Asked>(i % 3);
        // Principals of every size, to 2^53 cents and beyond.
        const double money =
            std::round(std::exp2(uniform(-8, 70)) * 100) / 100 * (bits() % 5 == 0 ? -1 : 1);
        const double years = std::floor(uniform(1, 60));
        const double rate = std::round(uniform(-0.2, 0.3) * 1e4) / 1e4;
        const double at = std::round(uniform(1, 60));
        const double amount =
            solve_check::field(solve_check::console(money, asked == Asked::years ? at : years,
                                                    asked == Asked::rate ? uniform(-1, 1) : rate));
        const double target = amount + static_cast<double>(static_cast<int>(bits() % 3) - 1) *
                                           std::max(0.01, std::fabs(amount) * 0x1p-52);
        const Question q{money, years, rate, target, asked};
        const std::string input = input_of(q);
        const std::string lines = solved(input);
        ASSERT_EQ(solve_check::defect(q, lines), "") << input << "\n" << lines;
        answered += lines.rfind("answer ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(answered, 400);
}

// Plans: several periods a year and a deposit each period, every kind of
// question checked by the definition against the plain per-period loop.
TEST(Solve, PlansAnswerEveryKindByTheDefinition)
{
    using compound::Timing;
    const Row rows[] = {
        {"monthly, no deposit: 167 periods",
         {1000, nan, 0.05, 2000, Asked::years, 12},
         "13.916666666666666"},
        {"monthly deposits of 100", {1000, nan, 0.05, 2000, Asked::years, 12, 100}, "*"},
        {"at the start of each month",
         {1000, nan, 0.05, 2000, Asked::years, 12, 100, Timing::start},
         "*"},
        {"how long 500000 lasts, 3000 a month at 4%",
         {500000, nan, 0.04, 0, Asked::years, 12, -3000},
         "20.333333333333332"},
        {"a yearly deposit at no interest", {1000, nan, 0, 2000, Asked::years, 1, 100}, "10"},
        {"falling to a lower target, a negative rate against deposits",
         {1000, nan, -0.05, 900, Asked::years, 12, 1},
         "2.833333333333333"},
        // 1099.9950000000001 is the first double that prints as 1100.00.
        {"an amount at exactly the first double that prints as the target",
         {1099.9950000000001 - 0.5, nan, 0, 1100, Asked::years, 12, 0.5},
         "0.08333333333333333"},
        {"withdrawals that never end the principal",
         {1000, nan, 0.05, 0, Asked::years, 12, -1},
         nullptr},
        {"deposits away from a lower target", {1000, nan, 0.05, 100, Asked::years, 12, 1}, nullptr},
        {"a rate with monthly deposits", {1000, 10, nan, 20000, Asked::rate, 12, 100}, "*"},
        {"a rate from nothing but deposits", {0, 10, nan, 20000, Asked::rate, 12, 100}, "*"},
        {"a rate for a negative plan", {-1000, 10, nan, -20000, Asked::rate, 12, -100}, "*"},
        {"principal and deposits apart: no rate searched",
         {1000, 10, nan, 20000, Asked::rate, 12, -100},
         nullptr},
        {"the principal with deposits", {nan, 10, 0.05, 20000, Asked::money, 12, 100}, "*"},
        {"deposits already reach: 0.00", {nan, 10, 0.05, 100, Asked::money, 12, 100}, "0.00"},
        {"the deposit to reach 20000", {1000, 10, 0.05, 20000, Asked::deposit, 12}, "118.20"},
        {"at the start of each month",
         {1000, 10, 0.05, 20000, Asked::deposit, 12, 0, Timing::start},
         "117.71"},
        {"a withdrawal down to 100", {1000, 10, 0.05, 100, Asked::deposit}, "-121.56"},
        {"no deposit needed", {1000, 1, 0.05, 1050, Asked::deposit}, "0.00"},
        {"a rate below -1 per period: no deposit searched",
         {1000, 10, -3, 5000, Asked::deposit},
         nullptr},
        {"at -1 per period only the last deposit is left",
         {1000, 10, -1, 50, Asked::deposit},
         "50.00"},
        {"deposits paying off a debt", {-1000, nan, 0.05, 0, Asked::years, 12, 100}, "*"},
        {"a debt that shrinks as withdrawals settle",
         {-1000, nan, -0.5, -100, Asked::years, 12, -1},
         "*"},
        {"a debt that grows by withdrawals",
         {-1000, nan, 0.05, -2000, Asked::years, 12, -100},
         "*"},
        {"minus infinity reaches minus infinity",
         {-inf, nan, 0.05, -inf, Asked::years, 12, 100},
         "0.08333333333333333"},
        {"a rate from nothing but withdrawals", {0, 10, nan, -20000, Asked::rate, 12, -100}, "*"},
        {"a rate from deposits below a cent", {0, 10, nan, 100, Asked::rate, 12, 0.5}, "*"},
        {"a negative principal's rate, monthly",
         {-1000, 10, nan, -2000, Asked::rate, 12},
         "0.06951504136569532"},
        {"a plan's target that is not a number",
         {1000, 10, nan, nan, Asked::rate, 12, 100},
         nullptr},
        {"weekly, a tiny rate", {100, 20, 1e-9, 1e6, Asked::deposit, 52}, "*"},
        {"daily, a rate per period below -1, the amount settles",
         {1000, nan, -400, 1e6, Asked::years, 365, 5},
         nullptr},
        {"daily, the sign swings and grows", {1000, nan, -800, 1e6, Asked::years, 365, 5}, "*"},
        {"the principal over an infinite term with no deposit",
         {nan, inf, 0, 1000, Asked::money, 12},
         "1000.00"},
        {"falling, a target that prints as the principal is reached",
         {-1000, nan, 0, -1000, Asked::years, 12, -0.001},
         "0.08333333333333333"},
        // A negative principal is solved as its mirror with deposits too: a
        // target that prints as the principal is reached by amounts at most it.
        {"a debt's own amount, withdrawals at a rate",
         {-100, nan, 0.05, -100, Asked::years, 12, -0.001},
         "0.08333333333333333"},
        {"a debt's own amount, at a tiny rate",
         {-59140.16, nan, 1.81e-10, -59140.16, Asked::years, 12, -31.023},
         "0.08333333333333333"},
        {"a debt's own amount, paid down: the amounts rise away from it",
         {-2.31, nan, -0.0471, -2.31, Asked::years, 2, 0.52, Timing::start},
         nullptr},
        // From 0.00 every term gives 0.00: a target of 0.00 is reached at once.
        {"0.00 from 0.00, a term", {0, nan, 0.05, 0, Asked::years}, "1"},
        {"0.00 from 0.00, a term monthly", {0, nan, 0.05, 0, Asked::years, 12}, "*"},
        {"-0.00 from 0.00, below -1", {0, nan, -3, -0.0, Asked::years}, "1"},
        {"0.00 from 0.00, the rate", {0, 10, nan, 0, Asked::rate}, "-1"},
        {"0.00 from 0.00, the rate monthly", {0, 10, nan, 0, Asked::rate, 12}, "-12"},
        {"0.01 from 0.00 is never reached", {0, nan, 0.05, 0.01, Asked::years}, nullptr},
        // The far end of a plan's rate: an infinite target is reached below an
        // infinite rate, where a deposit at a period's end makes the part NaN.
        {"infinity at the largest rate", {1000, 10, nan, inf, Asked::rate, 12, 100}, "*"},
        {"minus infinity, the mirror's", {-1000, 10, nan, -inf, Asked::rate, 12, -100}, "*"},
    };
    for (const Row& row : rows) {
        check(row);
    }
}

// Where a plan's question is not searched, or proven to have no answer at
// once, it says why.
TEST(Solve, PlansSayWhyThereIsNoAnswer)
{
    const std::pair<const char*, const char*> questions[] = {
        {"1000,?,0.05,100,12,1", "the amount moves away from the target"},
        {"0,?,0.05,-100,12,100", "the amount moves away from the target"},
        {"-1000,?,0.05,0,12,-1", "the amount moves away from the target"},
        {"0,?,0.05,100,12,-100", "the amount moves away from the target"},
        {"0,10,?,100,12,0", "the principal is zero"},
        {"1000,10,-3,5000,1,?",
         "at a rate below -1 per period the deposits' part swings with the parity of the "
         "periods, so no deposit is searched"},
        {"1000,inf,0.05,5000,12,?", "an infinite term has no last period"},
        {"1000,?,-2,1000000,1,3000", "the amount settles at 2000.00 and 1000.00 in turn"},
        {"1000,?,-400,1000000,365,5", "the amount settles at 4.56"},
        {"1000,?,0,500,12,100", "the amount moves away from the target"},
        // No principal: no interest on it for the deposits to be less or more than.
        {"0,?,0.05,-1e308,12,-1e-10", "the amount falls for good, until it overflows"},
        // Two doubles in turn that print alike are one amount to a saver.
        {"-769041.74,?,-1.896,-769041.74,1,-1,start", "the amount settles at 0.47"},
        {"0.5,10,?,100,12,-1",
         "the principal and the deposits pull apart, so the amount need not move one way with "
         "the rate, and no rate is searched"},
        {"1000,inf,?,5000,12,100", "an infinite term has no last period"},
        {"?,inf,0.05,5000,12,-100", "an infinite term has no last period"},
        {"?,inf,0.05,5000,12,100", "an infinite term has no last period"},
        {"nan,10,?,20000,12,100", "a field is not a number"},
        {"1000,10,?,20000,12,nan", "a field is not a number"},
        {"?,3,-1,5", "the factor is zero: every principal gives 0.00"},
        // 34767789123300232 periods is no multiple of 12 the years' doubles
        // reach: those beside 2897315760275019.33 give ...228 and ...236.
        {"500000,?,0.04,0,12,-1000",
         "the amount rises for good, until it overflows: withdrawals of 1000.00 are less than "
         "the interest"},
        {"500000,?,0.04,1000000,12,-3000",
         "the amount falls for good, until it overflows: withdrawals of 3000.00 are more than "
         "the interest"},
        {"-500000,?,0.04,0,12,1000",
         "the amount falls for good, until it overflows: deposits of 1000.00 are less than the "
         "interest"},
        {"-500000,?,0.04,-1000000,12,3000",
         "the amount rises for good, until it overflows: deposits of 3000.00 are more than the "
         "interest"},
        {"1000,?,-0.5,-3000,12,-100", "the amount settles at -2400.00"},
        {"-2.31,?,-0.0471,-2.31,2,0.52,start", "the amount settles at 21.56"},
        {"1000,?,-24,0,12,inf", "the amount rises for good, until it overflows"},
        {"0,?,0.05,1", "the principal is zero"},
        {"0,?,inf,0", "the principal is zero and the factor infinite: the amount is no number"},
        // A negative principal's reasons speak of its own amounts.
        {"-1000,?,0,-2000", "the amount settles at -1000.00"},
        {"-1000,?,-1e-5,5", "the amount never rises above zero"},
        {"-1000,?,-2,-5000",
         "the sign alternates, and neither odd nor even terms reach the target (odd: the amount "
         "never falls below zero; even: the amount settles at -1000.00)"},
        {"-1,?,-8.8831979293196489e-16,0,12,0,start",
         "the answer, 34767789123300232 periods, is no number of years typed: the years about "
         "it give 34767789123300236"},
    };
    for (const auto& [input, why] : questions) {
        EXPECT_EQ(solved(input), "none " + std::string(why) + "\n") << input;
    }
}

// A term's whole years and the periods beyond them, against whole numbers:
// terms beyond 2^53 periods too, where the quotient rounds up to a whole
// number of years one more than there are.
TEST(Solve, TermsInYearsAreTheWholeQuotient)
{
    std::mt19937_64 bits(20261213);
    constexpr std::array<int, 6> per_year{1, 2, 4, 12, 52, 365};
    int rounded_up = 0;
    for (int i = 0; i < 20000; ++i) {
        const int m = per_year[bits() % per_year.size()];
        // Whole numbers of every size up to 2^63, and those just short of a
        // whole number of years.
        const auto whole = static_cast<std::uint64_t>(std::ldexp(1.0, static_cast<int>(bits() % 63)));
        std::uint64_t n = whole + bits() % whole;
        if (i % 2 == 0) {
            n = n / m * m - bits() % 8;
        }
        const double periods = static_cast<double>(n);
        const auto exact = static_cast<std::uint64_t>(periods); // the periods as a double holds them
        if (exact == 0 || exact / m >= (std::uint64_t{1} << 53)) {
            continue;
        }
        const compound::Periods in = compound::in_years(periods, m);
        ASSERT_EQ(in.years, static_cast<double>(exact / m)) << exact << " " << m;
        ASSERT_EQ(in.beyond, static_cast<double>(exact % m)) << exact << " " << m;
        ASSERT_EQ(in.count, periods);
        rounded_up += std::floor(periods / m) != in.years ? 1 : 0;
    }
    EXPECT_GT(rounded_up, 100); // the quotient rounded up, and the years are one fewer
}

TEST(Solve, RandomPlansHoldByTheDefinition)
{
    std::mt19937_64 bits(1213);
    const auto uniform = [&bits](double low, double high) {
        return low + (high - low) * static_cast<double>(bits() >> 11) * 0x1p-53;
    };
    constexpr std::array<int, 6> per_year{1, 2, 4, 12, 52, 365};
    int answered = 0;
    for (int i = 0; i < 300; ++i) {
        Question q{std::round(uniform(-50, 5000) * 100) / 100,
                   std::floor(uniform(1, 12)),
                   std::round(uniform(-0.1, 0.2) * 1e4) / 1e4,
                   0,
                   static_cast<Asked>(i % 4),
                   per_year[bits() % per_year.size()],
                   std::round(uniform(-30, 200)) * (bits() % 4 == 0 ? 0 : 1),
                   bits() % 2 == 0 ? compound::Timing::end : compound::Timing::start};
        const double at = solve_check::field(solve_check::plan_console(
            q.money, compound::periods_for(std::floor(uniform(1, 12)), q.per_year),
            compound::rate_per_period(q.rate, q.per_year), q.deposit, q.timing));
        q.target = std::round(at * uniform(0.5, 2) * 100) / 100;
        const std::string input = input_of(q);
        const std::string lines = solved(input);
        ASSERT_EQ(solve_check::defect(q, lines), "") << input << "\n" << lines;
        answered += lines.rfind("answer ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(answered, 150);
}

TEST(WriteSolution, ReadsOneAskedFieldAndWritesItsLines)
{
    EXPECT_EQ(
        solved("1000,10,?,2000"),
        "answer 0.07177319459262621\nat 2000.00\nshort 1999.99\npercent 7.18 2000.50 1998.63 7.17\n");
    // A negative principal's mirror reaches coming up too: 7.17% is short of it.
    EXPECT_EQ(solved("-1000,10,?,-2000"), "answer 0.07177319459262621\nat -2000.00\nshort "
                                          "-1999.99\npercent 7.18 -2000.50 -1998.63 7.17\n");
    EXPECT_EQ(solved("1000, ?, 0.05,\n2000\n"), "answer 15\nat 2078.93\nshort 1979.93\n");
    EXPECT_EQ(solved("?,20,0.05,5000"), "answer 1884.45\nat 5000.01\nshort 4999.98\n");
    EXPECT_EQ(solved("?,3,-3,0"), "answer 0.00\nat -0.00\n");
    // A term given as the console reads it: NaN and terms of 1 or less are
    // one period.
    EXPECT_EQ(solved("?,nan,0.05,1050"), solved("?,1,0.05,1050"));
    EXPECT_EQ(solved("?,-3,0.05,1050"), solved("?,1,0.05,1050"));
    EXPECT_EQ(solved("1000,?,0,2000"), "none the amount settles at 1000.00\n");
    // A plan's input: one period a year and no deposit is the console's question.
    EXPECT_EQ(solved("1000,?,0.05,2000,1,0,end"), solved("1000,?,0.05,2000"));
    EXPECT_EQ(solved("?,20,0.05,5000,1,0"), solved("?,20,0.05,5000"));
    EXPECT_EQ(solved("1000,10,?,2000,1,0,start"), solved("1000,10,?,2000"));
    EXPECT_EQ(solved("1000,?,0.05,2000,12,100"),
              "answer 0.8333333333333333\nat 2061.42\nshort 1953.28\nperiods 10 0 10\n");
}

// An answer that cannot be written is a failure, with a message.
TEST(WriteSolution, FailsWhenTheAnswerCannotBeWritten)
{
    for (const char* input : {"1000,?,0.05,2000", "1000,?,0,2000"}) {
        const auto status = status_writing_to_full(compound::write_solution, input);
        if (!status) {
            GTEST_SKIP() << "no /dev/full here";
        }
        EXPECT_EQ(*status, 1) << input;
    }
}

} // namespace
