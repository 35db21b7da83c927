#include "plan/written.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

struct PlainRow {
    double value;
    const char* text;
};

// Exact texts either side of where the exponent comes in, and the digits
// moved both ways about the point.
TEST(PlainShortest, WritesAmountsAsPeopleDo)
{
    const PlainRow rows[] = {
        {500000, "500000"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {123.456, "123.456"},
        {0.5, "0.5"},
        {-1234.5, "-1234.5"},
        {0.004166666666666667, "0.004166666666666667"},
        {0.000001, "0.000001"},
        {1e-7, "1e-07"},
        {-0.0, "-0"},
        {0.0, "0"},
        {0x1p-1074, "5e-324"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(compound::plain_shortest(row.value), row.text) << row.text;
    }
}

// Whatever the double, the plain text reads back as it, bit for bit; it has
// no exponent from 10^-6 to 10^21, and one below 10^-7 and from 10^21 on.
TEST(PlainShortest, ReadsBackAsTheSameDouble)
{
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = compound::plain_shortest(value);
        const double back = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
        const double magnitude = std::fabs(value);
        const bool exponent = text.find('e') != std::string::npos;
        if (magnitude >= 1e-6 && magnitude < 1e21) {
            ASSERT_FALSE(exponent) << text;
        }
        if ((magnitude != 0 && magnitude < 1e-7) || (magnitude >= 1e21 && !std::isinf(value))) {
            ASSERT_TRUE(exponent) << text;
        }
    }
}

} // namespace
