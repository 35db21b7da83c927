#include "format.hpp"
#include "growth.hpp"
#include "per_period.h"
#include "solve.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::string printed(double amount)
{
    std::array<char, compound::longest_amount> text{};
    return {text.data(), compound::format_amount(amount, text)};
}

// What the console program computes for "money,n,rate": the plain loop of
// period by period for the terms it can run here, else the fast factor.
double console(double money, double years, double rate)
{
    const double n = compound::periods_of(years);
    const double step = 1.0 + rate;
    return money * (n <= 1e6 ? per_period(step, step, static_cast<std::uint64_t>(n) - 1)
                             : compound::growth(years, rate));
}

double read(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// The printed amount as a number of cents, with infinities beyond every
// number: exact for the amounts of these tests below 2^64 cents, and near
// enough to order the rest, none of which lies near its target.
long double cents(double amount)
{
    const std::string text = printed(amount);
    if (text == "inf" || text == "-inf") {
        return text[0] == '-' ? -HUGE_VALL : HUGE_VALL;
    }
    std::string digits;
    for (const char c : text) {
        if (c != '.') {
            digits += c;
        }
    }
    return std::strtold(digits.c_str(), nullptr);
}

// Whether `amount` reaches `target` coming from `from`: at least it if the
// target is at or above `from`, else at most; nan reaches nothing.
bool reaches(double amount, double target, double from)
{
    if (std::isnan(amount)) {
        return false;
    }
    return cents(target) >= cents(from) ? cents(amount) >= cents(target)
                                        : cents(amount) <= cents(target);
}

struct Row {
    const char* what;
    double money, years, rate, target; // NaN in the field solved for, or not a number
    const char* answer; // "*" where only the definition is checked, nullptr where there is none
};

// The answer, checked by its definition: the console program's amount at it
// reaches the target, one step short does not, and the solver's amounts are
// the console's.
void check(const Row& row, const compound::Solution& solution)
{
    SCOPED_TRACE(row.what);
    if (row.answer == nullptr) {
        EXPECT_EQ(solution.answer, "");
        EXPECT_NE(solution.none, "");
        return;
    }
    ASSERT_NE(solution.answer, "") << solution.none;
    if (std::string(row.answer) != "*") {
        EXPECT_EQ(solution.answer, row.answer);
    }
    ASSERT_TRUE(solution.short_of.has_value());
    if (std::isnan(row.years)) {
        const double n = read(solution.answer);
        const double before = n <= 0x1p53 ? n - 1 : std::nextafter(n, 0.0);
        const double at = console(row.money, n, row.rate);
        const double short_of = n == 1 ? row.money : console(row.money, before, row.rate);
        EXPECT_EQ(printed(solution.at), printed(at));
        EXPECT_EQ(printed(*solution.short_of), printed(short_of));
        const double mirror = row.money < 0 ? -1 : 1;
        EXPECT_TRUE(reaches(mirror * at, mirror * row.target, mirror * row.money));
        if (n > 1) {
            EXPECT_FALSE(reaches(mirror * short_of, mirror * row.target, mirror * row.money));
        }
    } else if (std::isnan(row.rate)) {
        // A negative principal is solved as its mirror, whose amounts rise
        // with the rate.
        const double rate = read(solution.answer);
        const double mirror = row.money < 0 ? -1 : 1;
        const bool up = cents(mirror * row.target) >= cents(mirror * row.money);
        const double at = console(row.money, row.years, rate);
        const double short_of =
            console(row.money, row.years, std::nextafter(rate, up ? -inf : inf));
        EXPECT_EQ(printed(solution.at), printed(at));
        EXPECT_EQ(printed(*solution.short_of), printed(short_of));
        EXPECT_TRUE(reaches(at, row.target, row.money));
        EXPECT_FALSE(reaches(short_of, row.target, row.money));
        // The per cent: its rate of four decimals, typed, reaches; 0.0001
        // beyond it does not.
        ASSERT_NE(solution.percent, "");
        std::string digits = solution.percent;
        digits.erase(digits.find('.'), 1);
        const long long k = std::stoll(digits);
        const double typed = read(std::to_string(k) + "e-4");
        const double beyond = read(std::to_string(up ? k - 1 : k + 1) + "e-4");
        EXPECT_EQ(printed(solution.percent_at), printed(console(row.money, row.years, typed)));
        EXPECT_EQ(printed(solution.percent_beyond), printed(console(row.money, row.years, beyond)));
        EXPECT_TRUE(reaches(solution.percent_at, row.target, row.money));
        EXPECT_FALSE(reaches(solution.percent_beyond, row.target, row.money));
    } else {
        // The principal: one cent nearer zero is short of it.
        const double principal = read(solution.answer);
        const long long in_cents = std::llround(principal * 100);
        const double nearer = read(std::to_string(in_cents - (in_cents > 0 ? 1 : -1)) + "e-2");
        const double at = console(principal, row.years, row.rate);
        const double short_of = console(nearer, row.years, row.rate);
        EXPECT_EQ(printed(solution.at), printed(at));
        EXPECT_EQ(printed(*solution.short_of), printed(short_of));
        EXPECT_TRUE(reaches(at, row.target, 0));
        EXPECT_FALSE(reaches(short_of, row.target, 0));
    }
}

compound::Solution solve(const Row& row)
{
    if (std::isnan(row.years)) {
        return compound::solve_term(row.money, row.rate, row.target);
    }
    if (std::isnan(row.rate)) {
        return compound::solve_rate(row.money, row.years, row.target);
    }
    return compound::solve_money(row.years, row.rate, row.target);
}

TEST(Solve, TheTermIsTheFirstThatReaches)
{
    const Row rows[] = {
        {"1000,?,0.05,2000: 1979.93 after 14, 2078.93 after 15", 1000, nan, 0.05, 2000, "15"},
        {"100,?,0.02,200: 199.99 after 35, 203.99 after 36", 100, nan, 0.02, 200, "36"},
        {"reached in one period", 1000, nan, 0.05, 1050, "1"},
        {"a shrinking target", 1000, nan, -0.05, 500, "14"},
        {"a negative principal, its mirror", -1000, nan, 0.05, -2000, "15"},
        {"a negative principal, shrinking", -1000, nan, -0.05, -500, "14"},
        {"billions of periods at a tiny rate", 1000, nan, 1e-12, 1001, "*"},
        {"an infinite target: the period it overflows", 1000, nan, 0.05, inf, "*"},
        {"below -1, even periods grow", 1000, nan, -3, 5000, "4"},
        {"below -1, odd periods fall", 1000, nan, -3, -5000, "3"},
        {"between -2 and -1, an odd period before an even one", 1000, nan, -1.5, 300, "1"},
    };
    for (const Row& row : rows) {
        check(row, solve(row));
    }
}

TEST(Solve, TheRateIsTheFirstDoubleThatReaches)
{
    const Row rows[] = {
        {"1000,10,?,2000: 2000.00, the double below 1999.99; 7.18% 2000.50, 7.17% 1998.63", 1000,
         10, nan, 2000, "0.07177319459262621"},
        {"a shrinking target, the largest rate", 1000, 10, nan, 500, "*"},
        {"a negative principal", -1000, 10, nan, -2000, "0.07177319459262621"},
        {"one period", 1000, 1, nan, 1234.56, "*"},
        {"a rate near 10^12, its per cent of 14 digits", 1, 1, nan, 1e12, "*"},
    };
    for (const Row& row : rows) {
        check(row, solve(row));
    }
    const compound::Solution pinned = compound::solve_rate(1000, 10, 2000);
    EXPECT_EQ(pinned.percent, "7.18");
    EXPECT_EQ(printed(pinned.percent_at), "2000.50");
    EXPECT_EQ(printed(pinned.percent_beyond), "1998.63");
}

TEST(Solve, ThePrincipalIsTheFirstInCents)
{
    const Row rows[] = {
        {"?,20,0.05,5000: 5000.01; 1884.44 gives 4999.98", nan, 20, 0.05, 5000, "1884.45"},
        {"a negative target", nan, 1, 0.05, -100, "-95.24"},
        {"a factor below zero, a principal of the other sign", nan, 3, -3, 1000, "-125.00"},
        {"short terms at no growth", nan, 1, 0, 0.01, "0.01"},
    };
    for (const Row& row : rows) {
        check(row, solve(row));
    }
}

// Beyond 2^53 cents, neighbouring cents read as one double: the answer is the
// first cent that reads as the first double that reaches, which "%.2f" of
// that double does not show. 1e20 is the double 100000000000000000000, whose
// neighbours are 16384 apart; decimals from halfway below read as it.
TEST(Solve, ThePrincipalBeyondTwoToThe53CentsIsTheFirstCent)
{
    const compound::Solution solution = compound::solve_money(1, 0, 1e20);
    EXPECT_EQ(solution.answer, "99999999999999991808.00");
    EXPECT_EQ(read(solution.answer), 1e20);
    EXPECT_LT(read("99999999999999991807.99"), 1e20);
    EXPECT_EQ(printed(solution.at), "100000000000000000000.00");
    ASSERT_TRUE(solution.short_of.has_value());
    EXPECT_EQ(printed(*solution.short_of), "99999999999999983616.00");
}

TEST(Solve, SaysWhyThereIsNoAnswer)
{
    const Row rows[] = {
        {"a rate of 0 stays at 1000.00", 1000, nan, 0, 2000, nullptr},
        {"a rate that rounds away stays", 1000, nan, 1e-17, 2000, nullptr},
        {"growing away from a lower target", 1000, nan, 0.05, 500, nullptr},
        {"a principal of zero", 0, nan, 0.05, 2000, nullptr},
        {"a principal of zero, the rate", 0, 10, nan, 2000, nullptr},
        {"a principal that is not a number", nan, nan, 0.05, 2000, nullptr},
        {"a rate that is not a number", 1000, nan, nan, 2000, nullptr},
        {"a target that is not a number", 1000, nan, 0.05, nan, nullptr},
        {"no rate at or above -1 gives less than zero", 1000, 10, nan, -5, nullptr},
        {"a factor of zero", nan, 3, -1, 5, nullptr},
        {"an infinite term that alternates", nan, inf, -3, 5, nullptr},
        {"below -1 at -2 stays at plus and minus 1000", 1000, nan, -2, 5000, nullptr},
    };
    for (const Row& row : rows) {
        check(row, solve(row));
    }
    EXPECT_EQ(compound::solve_term(1000, 0, 2000).none, "the amount settles at 1000.00");
    // Amounts keep their sign: a target beyond zero is out of reach at once,
    // not after the factor has decayed through some 10^8 periods.
    EXPECT_EQ(compound::solve_term(1000, -1e-6, -1).none, "the amount never falls below zero");
    EXPECT_EQ(compound::solve_term(1000, -0.5, -1).none, "the amount never falls below zero");
    EXPECT_EQ(compound::solve_term(1000, -1.5, 5000).none,
              "the sign alternates, and neither odd nor even terms reach the target (odd: the "
              "amount never rises above zero; even: the amount moves away from the target)");
}

std::string solved(const std::string& input)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fputs(input.c_str(), in);
    std::rewind(in);
    EXPECT_EQ(compound::write_solution(in, out), 0);
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(in);
    std::fclose(out);
    return text;
}

TEST(WriteSolution, ReadsOneAskedFieldAndWritesItsLines)
{
    EXPECT_EQ(
        solved("1000,10,?,2000"),
        "answer 0.07177319459262621\nat 2000.00\nshort 1999.99\npercent 7.18 2000.50 1998.63\n");
    EXPECT_EQ(solved("1000, ?, 0.05,\n2000\n"), "answer 15\nat 2078.93\nshort 1979.93\n");
    EXPECT_EQ(solved("?,20,0.05,5000"), "answer 1884.45\nat 5000.01\nshort 4999.98\n");
    EXPECT_EQ(solved("1000,1,0.05,1000"), "none write ? in exactly one of money, years and rate\n");
    EXPECT_EQ(solved("?,?,0.05,1000"), "none write ? in exactly one of money, years and rate\n");
    EXPECT_EQ(solved("1000,1,0.05,?"), "none write ? in exactly one of money, years and rate\n");
    EXPECT_EQ(solved("1000,?,0.05"), "none the target is not a number\n");
    // A term given as the console reads it: NaN and terms of 1 or less are
    // one period.
    EXPECT_EQ(solved("?,nan,0.05,1050"), solved("?,1,0.05,1050"));
    EXPECT_EQ(solved("?,-3,0.05,1050"), solved("?,1,0.05,1050"));
    EXPECT_EQ(solved("1000,?,0,2000"), "none the amount settles at 1000.00\n");
}

} // namespace
