// The plan entry's rows, each checked against the plan's own definition
// (plan.hpp): the periods the rows rule picks, each one's year, amount,
// total deposited (period * deposit) and interest ((amount - money) -
// deposited), each operation rounded once, as the console writes amounts.
#include "module/entries.hpp"
#include "module/written_by.hpp"
#include "plan/plan.hpp"
#include "plan/schedule.hpp"
#include "plan/written.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

struct Asked {
    double money, years, rate;
    int per_year;
    double deposit;
    compound::Timing timing;
};

// Each double is written with %.17g, enough digits to read back the same double, so the entry
// reads the very values the expected rows are computed from.
std::string input_of(const Asked& a)
{
    std::array<char, 200> text{};
    std::snprintf(text.data(), text.size(), "%.17g,%.17g,%.17g,%d,%.17g,%s", a.money, a.years,
                  a.rate, a.per_year, a.deposit,
                  a.timing == compound::Timing::end ? "end" : "start");
    return text.data();
}

std::string amount(double value)
{
    return compound::printed(value);
}

TEST(WritePlan, EveryRowIsThePlansDefinition)
{
    using compound::Timing;
    const Asked plans[] = {
        {1e17, 3, 0, 12, 3, Timing::end}, // interest regrouped would print otherwise
        {1e17, 20, 0.0001, 52, 7, Timing::start},
        {123456789012345.67, 30, 0.05, 12, 0.07, Timing::end},
        {1000, 10, 0.05, 12, 100, Timing::start},
        {500000, 40, 0.04, 12, -3000, Timing::end},
        {1000, 250, 0.03, 365, 1, Timing::end},
        {-2500.5, 1.5, -0.2, 4, 40, Timing::start},
        {1000, 1, 0.05, 365, 10, Timing::end},
    };
    // Counts rows where grouping the interest as at - (money + deposited) prints differently from
    // the defined order; the final check needs more than 10, so the table really tells the two
    // groupings apart.
    int regrouped = 0;
    for (const Asked& a : plans) {
        const std::string input = input_of(a);
        const compound::Plan plan{a.money, compound::rate_per_period(a.rate, a.per_year), a.deposit,
                                  a.timing};
        const double n = compound::periods_for(a.years, a.per_year);
        std::array<double, compound::most_rows> periods{};
        // shown_periods fills at most most_rows periods and returns how many it picked; only that
        // many rows are expected.
        const std::size_t rows = compound::shown_periods(n, a.per_year, periods);

        // Expected header: the console's input for the plan, the row count, then the principal
        // printed as an amount.
        std::string expected = "input " + compound::console_input(plan, n) + "\nrows " +
                               std::to_string(rows) + "\nprincipal " + amount(a.money) + "\n";
        for (std::size_t i = 0; i < rows; ++i) {
            const double k = periods[i];
            const double at = compound::plan_amount(plan, k);
            // Deposited is period times deposit, one rounded product.
            const double deposited = k * a.deposit;
            // Subtract the money first, then the deposits, each step rounded once; a different
            // grouping can change the printed cents.
            const double interest = (at - a.money) - deposited;
            expected += compound::printed_whole(k) + " " +
                        compound::printed_whole(compound::year_of(k, a.per_year)) + " " +
                        amount(at) + " " + amount(deposited) + " " + amount(interest) + "\n";
            regrouped += amount(at - (a.money + deposited)) != amount(interest) ? 1 : 0;
        }
        // written_by passes the input through temporary files and also checks that write_plan
        // returns status 0.
        EXPECT_EQ(written_by(compound::write_plan, input), expected) << input;
    }
    // The table tells the grouping apart.
    EXPECT_GT(regrouped, 10);
}

} // namespace
