#include "module/entries.hpp"
#include "core/format.hpp"
#include "core/growth.hpp"
#include "core/per_period.h"
#include "plan/plan.hpp"
#include "core/scan.hpp"
#include "plan/schedule.hpp"
#include "module/written_by.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using compound::Plan;
using compound::Timing;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The deposits' part after k periods the plain way, one period at a time.
double plain_deposits(const Plan& plan, std::uint64_t k)
{
    const double a = 1 + plan.period_rate;
    double part = 0;
    for (std::uint64_t i = 0; i < k; ++i) {
        part = plan.timing == Timing::end ? part * a + plan.deposit : (part + plan.deposit) * a;
    }
    return part;
}

// The amount after k periods the plain way: the console's factor multiplied
// period by period, plus the deposits' part where there is a deposit.
double plain_amount(const Plan& plan, std::uint64_t k)
{
    const double a = 1 + plan.period_rate;
    const double principal = plan.money * per_period(a, a, k - 1);
    return plan.deposit == 0 ? principal : principal + plain_deposits(plan, k);
}

std::string amount(double value)
{
    std::array<char, compound::longest_amount> text{};
    return {text.data(), compound::format_amount(value, text)};
}

// Every period up to 300, and on to 1000 by odd steps, walked from the last
// period reached as the solver walks, against the plain loop, bit for bit.
TEST(Plan, EveryPeriodIsThePlainLoop)
{
    const Plan plans[] = {
        {1000, 0.05 / 12, 100, Timing::end},  {1000, 0.05 / 12, 100, Timing::start},
        {1000, 0.05 / 12, -400, Timing::end}, {-250.5, -0.3, 7, Timing::start},
        {1000, -2, 100, Timing::end},         {1000, -2.5, 100, Timing::start},
        {0, 1e-12, 100, Timing::end},         {1e300, 1.5, 1e300, Timing::end},
        {1000, 0, 0.01, Timing::start},       {-0.0, 0.05, 0, Timing::end},
        {1000, -1, 5, Timing::end},           {1000, 0.05, nan, Timing::start},
        {1000, -1.99, 100, Timing::end}, // alternates about its limit, nearing it slowly
    };
    for (const Plan& plan : plans) {
        compound::Reached reached;
        for (std::uint64_t k = 1; k <= 1000; k += k < 300 ? 1 : 37) {
            reached = compound::advance(plan, reached, static_cast<double>(k));
            ASSERT_EQ(reached.period, static_cast<double>(k));
            const double expected = plain_amount(plan, k);
            ASSERT_TRUE(same_factor(expected, compound::amount_at(plan, reached)))
                << plan.money << "," << plan.period_rate << "," << plan.deposit << " at " << k;
            ASSERT_TRUE(same_factor(expected, compound::plan_amount(plan, static_cast<double>(k))));
        }
    }
}

// With no deposit, the console's amount bit for bit, its -0.00 included.
TEST(Plan, WithoutDepositIsTheConsole)
{
    const std::array<double, 3> terms[] = {
        {-1000, 1e30, -1},
        {1000, 2147483647, 1e-12},
        {-0.0, 7, 0.05},
        {1000, 0x1p64, -3},
    };
    for (const auto& [money, periods, rate] : terms) {
        const double amount = compound::plan_amount({money, rate, 0, Timing::start}, periods);
        EXPECT_TRUE(same_factor(money * compound::growth(periods, rate), amount)) << periods;
    }
    EXPECT_EQ(amount(compound::plan_amount({-1000, -1, 0, Timing::end}, 3)), "-0.00");
}

// Long terms whose deposits' part settles, or alternates at a rate below -1,
// within the periods the plain loop can take: the term's parity decides.
TEST(Plan, LongTermsKeepWhereTheDepositsSettle)
{
    struct Settling {
        Plan plan;
        std::uint64_t settled_by;
    };
    const Settling plans[] = {
        {{1000, -0.5, 100, Timing::end}, 200},   {{1000, -2, 100, Timing::end}, 200},
        {{1000, -2, 100, Timing::start}, 200},   {{1000, -1.5, -3, Timing::start}, 200},
        {{1000, 0.05, 100, Timing::end}, 20000}, {{1000, -0.9, 100, Timing::start}, 200},
    };
    for (const auto& [plan, settled_by] : plans) {
        for (const double k : {1e15, 1e15 + 1, 0x1p64, 1e300}) {
            const auto parity = static_cast<std::uint64_t>(std::fmod(k, 2));
            const double deposits = plain_deposits(plan, settled_by + parity);
            const double expected = plan.money * compound::growth(k, plan.period_rate) + deposits;
            EXPECT_TRUE(same_factor(expected, compound::plan_amount(plan, k)))
                << plan.period_rate << "," << plan.deposit << " at " << k;
        }
        // The plain loop has settled by then: two periods on it is where it was.
        EXPECT_TRUE(
            same_factor(plain_deposits(plan, settled_by), plain_deposits(plan, settled_by + 2)));
    }
}

struct Example {
    double money, years, rate;
    int per_year;
    double deposit;
    Timing timing;
    const char* input;
    const char* amount;
};

// The console's input of the principal's part, which the console turns into
// the plan's amount without deposit; and amounts worked out apart from this
// program (monthly saving, and rate 0: 1000 + 10 * 100).
TEST(Plan, MonthlyAndYearlyExamples)
{
    const Example examples[] = {
        {1000, 10, 0.05, 12, 0, Timing::end, "1000,120,0.004166666666666667", "1647.01"},
        {1000, 10, 0.05, 12, 100, Timing::end, "1000,120,0.004166666666666667", "17175.24"},
        {1000, 10, 0.05, 12, 100, Timing::start, "1000,120,0.004166666666666667", "17239.94"},
        {1000, 10, 0, 1, 100, Timing::end, "1000,10,0", "2000.00"},
        {1000, 0.1, 0.05, 12, 0, Timing::end, "1000,2,0.004166666666666667", "1008.35"},
        {0.1, 3e20, -0.07, 365, 0, Timing::end,
         "0.1,109500000000000009437184,-0.00019178082191780824", "0.00"},
    };
    for (const Example& e : examples) {
        const Plan plan{e.money, compound::rate_per_period(e.rate, e.per_year), e.deposit,
                        e.timing};
        const double periods = compound::periods_for(e.years, e.per_year);
        const std::string input = compound::console_input(plan, periods);
        EXPECT_EQ(input, e.input);
        EXPECT_EQ(amount(compound::plan_amount(plan, periods)), e.amount) << input;

        // The input read back as the console reads it gives the principal's part.
        std::FILE* in = std::tmpfile();
        ASSERT_NE(in, nullptr);
        std::fputs(input.c_str(), in);
        std::rewind(in);
        std::array<double, 3> fields{};
        ASSERT_TRUE(compound::read_fields(in, fields));
        std::fclose(in);
        const double console = fields[0] * compound::growth(fields[1], fields[2]);
        EXPECT_TRUE(
            same_factor(console, compound::plan_amount({plan.money, plan.period_rate, 0}, periods)))
            << input;
    }
}

// At 10^-12 a period, the closed form P(1+r)^n + c((1+r)^n - 1)/r is 10.67
// too high after 1,200 deposits of 100; the loop gives the amount that the
// sum of a^j (a = 1 + r, the same double), taken by its binomial series in
// long double, gives.
TEST(Plan, TinyRateWhereTheClosedFormIsOff)
{
    const Plan plan{1000, 1e-12, 100, Timing::end};
    constexpr int n = 1200;
    EXPECT_EQ(amount(compound::plan_amount(plan, n)), "121000.00");

    const long double x = static_cast<long double>(1 + plan.period_rate) - 1;
    long double sum = 0;
    long double term = n; // C(n, i + 1) x^i
    for (int i = 0; i < 10; ++i) {
        sum += term;
        term = term * (n - i - 1) / (i + 2) * x;
    }
    std::array<char, 64> series{};
    std::snprintf(series.data(), series.size(), "%.2Lf",
                  1000 * std::pow(1 + x, static_cast<long double>(n)) + 100 * sum);
    EXPECT_STREQ(series.data(), "121000.00");

    const double r = plan.period_rate;
    const double closed = 1000 * std::pow(1 + r, n) + 100 * (std::pow(1 + r, n) - 1) / r;
    EXPECT_GE(std::fabs(closed - compound::plan_amount(plan, n)), 0.01);
}

struct Term {
    double years;
    int per_year;
    double periods;
};

// The product years * m taken exactly: 0.4166666666666667 * 12 rounds to 5,
// but the double read for 5/12 is above it, so the term has 6 periods; the
// double 1/365 is above it too, and 1/12 below.
// Beyond 2^53 the smallest double at least the product, worked out in exact
// rational arithmetic apart from this program.
// A value's course from three periods in a row, by its definition: settled
// where the last two are the same, alternating where the last is the one two
// periods back; a NaN is the same as any NaN and never as a number. Where a
// plan stands, both its parts at once.
TEST(Course, IsTheRepeatOfThreePeriods)
{
    using compound::Course;
    const double other_nan = -std::numeric_limits<double>::signaling_NaN();
    const struct {
        double two_before, one_before, now;
        Course course;
    } rows[] = {
        {1, 2, 3, Course::moving},
        {1, 2, 2, Course::settled},
        {2, 2, 2, Course::settled},
        {1, 2, 1, Course::alternating},
        {0.0, 1, -0.0, Course::moving}, // zeros apart by their sign
        {-0.0, 1, -0.0, Course::alternating},
        {1, 2, nan, Course::moving},
        {nan, 2, 1, Course::moving},
        {1, nan, 2, Course::moving},
        {1, 2, inf, Course::moving},
        {nan, 2, nan, Course::alternating},
        {1, nan, other_nan, Course::settled},
        {nan, nan, nan, Course::settled},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(compound::course_of(row.two_before, row.one_before, row.now), row.course)
            << row.two_before << " " << row.one_before << " " << row.now;
        // A plan whose factor stays and whose part takes those values.
        const compound::Reached two{1, 3, row.two_before};
        const compound::Reached one{2, 3, row.one_before};
        const compound::Reached now{3, 3, row.now};
        EXPECT_EQ(compound::course_of(two, one, now), row.course);
        // Both parts must repeat: a factor still moving keeps the plan moving.
        const compound::Reached moved{3, 4, row.now};
        EXPECT_EQ(compound::course_of(two, one, moved), Course::moving);
    }
}

TEST(PeriodsFor, TakesTheProductExactly)
{
    const Term terms[] = {
        {0.1, 12, 2},
        {10, 12, 120},
        {0.4166666666666667, 12, 6},
        {0.08333333333333334, 12, 2},
        {0.08333333333333333, 12, 1},
        {10.416666666666666, 12, 125},
        {0x1.5555555555555p+48, 12, 4503599627370496},
        {0x1.5555555555556p+48, 12, 4503599627370497},
        {9007199254740994, 12, 108086391056891936},
        {9007199254740998, 12, 108086391056891984},
        {3e20, 365, 109500000000000009437184.0},
        {1e20, 52, 5200000000000000000000.0},
        {1.0 / 12, 12, 1},
        {1.0 / 365, 365, 2},
        {nan, 12, 1},
        {-inf, 365, 1},
        {-5, 4, 1},
        {0, 2, 1},
        {inf, 52, inf},
        {0x1.fffffffffffffp+1023, 2, inf},
    };
    for (const auto& [years, per_year, periods] : terms) {
        EXPECT_EQ(compound::periods_for(years, per_year), periods) << years << " * " << per_year;
    }
    for (const double years : {nan, -inf, 0.5, 1.0, 1.0000001, 2.5, 1e16 + 2, 0x1p64, inf}) {
        EXPECT_EQ(compound::periods_for(years, 1), compound::periods_of(years)) << years;
    }
}

// The year a period falls in, the quotient's ceiling taken exactly.
TEST(YearOf, IsTheCeilingOfTheExactQuotient)
{
    const Term years[] = {
        {1, 12, 1},
        {12, 12, 1},
        {13, 12, 2},
        {120, 12, 10},
        {366, 365, 2},
        {108086391056891984, 12, 9007199254741000},
        {1e30, 52, 19230769230769232843183751168.0},
    };
    for (const auto& [period, per_year, year] : years) {
        EXPECT_EQ(compound::year_of(period, per_year), year) << period << " / " << per_year;
    }
}

std::string plan_of(const std::string& input, int status = 0)
{
    return written_by(compound::write_plan, input, status);
}

// Small plans worked out apart from this program, one operation at a time.
TEST(WritePlan, WritesTheRowsAsTheyCome)
{
    const std::array<std::string, 2> plans[] = {
        {"1000,0.25,0.05,12,100,start",
         "input 1000,3,0.004166666666666667\nrows 3\nprincipal 1000.00\n"
         "1 1 1104.58 100.00 4.58\n2 1 1209.60 200.00 9.60\n"
         "3 1 1315.06 300.00 15.06\n"},
        {"1000,0.25,0.05,12,-400", "input 1000,3,0.004166666666666667\nrows 3\nprincipal 1000.00\n"
                                   "1 1 604.17 -400.00 4.17\n2 1 206.68 -800.00 6.68\n"
                                   "3 1 -192.45 -1200.00 7.55\n"},
        {"1000, 2, 0, 2, 100 , end\n", "input 1000,4,0\nrows 2\nprincipal 1000.00\n"
                                       "2 1 1200.00 200.00 0.00\n4 2 1400.00 400.00 0.00\n"},
        {"1000,inf,0.05,12,100,end", "input 1000,inf,0.004166666666666667\nrows inf\n"},
        {"nan,10,0.05,12,100,end", "input nan,120,0.004166666666666667\nrows 10\nprincipal nan\n"
                                   "12 1 nan 1200.00 nan\n24 2 nan 2400.00 nan\n"
                                   "36 3 nan 3600.00 nan\n48 4 nan 4800.00 nan\n"
                                   "60 5 nan 6000.00 nan\n72 6 nan 7200.00 nan\n"
                                   "84 7 nan 8400.00 nan\n96 8 nan 9600.00 nan\n"
                                   "108 9 nan 10800.00 nan\n120 10 nan 12000.00 nan\n"},
    };
    for (const auto& [input, lines] : plans) {
        EXPECT_EQ(plan_of(input), lines) << input;
    }
}

// With no deposit and one period a year, each row's amount is the schedule's.
TEST(WritePlan, OnePeriodAYearWithoutDepositIsTheSchedule)
{
    for (const std::string account :
         {"1000,3,0.05", "-1000,-inf,-1", "1000,2147483647,1e-12", "1000,1e30,-2",
          "1,18446744073709551616,-3", "1000,inf,0.05"}) {
        std::istringstream plan(plan_of(account + ",1,0"));
        std::string line;
        std::getline(plan, line); // the input
        std::string rows;
        while (std::getline(plan, line)) {
            std::istringstream fields(line);
            std::string period, year, amount;
            fields >> period;
            if (period != "rows" && period != "principal") {
                fields >> year;
                EXPECT_EQ(year, period);
            }
            fields >> amount;
            rows += period + " " + amount + "\n";
        }
        EXPECT_EQ(rows, written_by(compound::write_schedule, account)) << account;
    }
}

#if defined(__GLIBC__)
// A stream that gives `text`, then fails on the next read.
std::FILE* failing_after(const char* text)
{
    struct Source {
        std::string text;
        bool given = false;
    };
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
        auto* source = static_cast<Source*>(cookie);
        if (source->given || size < source->text.size()) {
            errno = EIO;
            return -1;
        }
        source->given = true;
        source->text.copy(buffer, source->text.size());
        return static_cast<ssize_t>(source->text.size());
    };
    io.close = [](void* cookie) {
        delete static_cast<Source*>(cookie);
        return 0;
    };
    return fopencookie(new Source{text}, "r", io);
}
#endif

// A stream that cannot be written, or read, is reported with status 1.
TEST(WritePlan, FailsOnAStreamItCannotUse)
{
    if (const auto status = status_writing_to_full(compound::write_plan, "1000,10,0.05,12,100")) {
        EXPECT_EQ(*status, 1);
    }

    std::FILE* folder = std::fopen(".", "r"); // opens on Linux, and fails on reading
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    if (folder != nullptr) {
        EXPECT_EQ(compound::write_plan(folder, out), 1);
        std::fclose(folder);
    }
#if defined(__GLIBC__)
    // The fields read whole, and the stream failing only after them, where
    // the timing is read: in the white space that may end a plan, and after
    // the comma that must lead to a timing.
    for (const char* text : {"1000,10,0.05,12,100 ", "1000,10,0.05,12,100,"}) {
        std::FILE* failing = failing_after(text);
        ASSERT_NE(failing, nullptr);
        EXPECT_EQ(compound::write_plan(failing, out), 1) << text;
        std::fclose(failing);
    }
#endif
    std::fclose(out);
}

} // namespace
