// The fixed decimals against the C library's "%.*f", which the GNU C library
// writes exactly: a table of the edges (ties exact in binary, values just
// below a tie, amounts rounding up to the next power of ten, the ends of the
// doubles), then random doubles of every kind, amounts of money most of all.
// The random cases take a fixed seed; the fuzz target fuzz_format goes on
// from where they stop.
#include "core/format.hpp"
#include "plan/written.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

using compound::format_fixed;

// Formats into a buffer sized for the longest text any allowed number of decimals can give, so no
// case in these tests is refused for room.
std::string fixed(double value, int decimals)
{
    std::array<char, compound::longest_fixed(compound::most_decimals)> text{};
    const std::size_t length = format_fixed(value, decimals, text);
    // format_fixed returns how many characters it wrote, and the string is built from that count,
    // so the buffer needs no terminating null.
    return {text.data(), length};
}

// What the C library writes, with every NaN written "nan".
std::string printed(double value, int decimals)
{
    // format_fixed writes "nan" for a NaN of either sign (see NotNumbers), while the C library may
    // write the sign, so NaN is mapped here before any comparison.
    if (std::isnan(value)) {
        return "nan";
    }
    // Sized for the widest "%.*f" text these tests ask for: the largest double alone has 309
    // integer digits, before the sign, the point and the decimals.
    std::array<char, 400> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return {text.data(), static_cast<std::size_t>(length)};
}

struct Edge {
    double value;
    int decimals;
    const char* text;
};

// Each row gives a value, a number of decimals and the exact text expected; hexadecimal literals
// pin every bit of the double.
constexpr Edge edges[] = {
    {0x1.0000000000000p-3, 2, "0.12"},
    {0x1.8000000000000p-2, 2, "0.38"},
    {0x1.4000000000000p-1, 2, "0.62"},
    {0x1.47ae147ae147bp-8, 2, "0.01"},
    {0x1.eb851eb851eb8p-7, 2, "0.01"},
    {0x1.999999999999ap-6, 2, "0.03"},
    {0x1.0147ae147ae14p+0, 2, "1.00"},
    {0x1.5666666666666p+1, 2, "2.67"},
    {0x1.fd70a3d70a3d7p-1, 2, "0.99"},
    {0x1.3fd70a3d70a3dp+3, 2, "9.99"},
    {0x1.8ffae147ae148p+6, 2, "100.00"},
    {0x1.fd7dbf487fcb9p-1, 2, "1.00"},
    {0x1.3fdf3b645a1cbp+3, 2, "10.00"},
    {0x1.8ffef9db22d0ep+6, 2, "100.00"},
    {0x1.f3ff5f6fd21ffp+9, 2, "1000.00"},
    {0x1.2168000000000p+10, 2, "1157.62"},
    {0x1.2168000000001p+10, 2, "1157.63"},
    {-0x1.2168000000000p+10, 2, "-1157.62"},
    {0x1.0000000000000p-1, 0, "0"},
    {0x1.8000000000000p+0, 0, "2"},
    {0x1.4000000000000p+1, 0, "2"},
    {-0x1.0000000000000p-1, 0, "-0"},
    {-0x1.4000000000000p+1, 0, "-2"},
    {0x1.fffffffffffffp-2, 0, "0"},
    {0x1.0000000000001p+51, 0, "2251799813685248"},
    {0x1.0000000000003p+51, 0, "2251799813685250"},
    {0x1.0000000000001p+51, 2, "2251799813685248.50"},
    {0x1.0000000000000p+51, 1, "2251799813685248.0"},
    {0x1.0000000000002p+51, 1, "2251799813685249.0"},
    {0x1.fffffffffffffp+52, 2, "9007199254740991.00"},
    {0x1.0000000000000p+53, 2, "9007199254740992.00"},
    {0x1.0000000000001p+53, 2, "9007199254740994.00"},
    {0x1.0000000000000p+53, 0, "9007199254740992"},
    {0x1.0000000000000p+64, 0, "18446744073709551616"},
    {0x1.0f0cf064dd592p+73, 2, "10000000000000000000000.00"},
    {0x1.52d02c7e14af6p+76, 0, "99999999999999991611392"},
    {0x1.0000000000000p-11, 4, "0.0005"},
    {0x1.0000000000000p-12, 4, "0.0002"},
    {0x1.a36e2eb1c432dp-15, 4, "0.0001"},
    {0x1.3a92a30553261p-13, 4, "0.0001"},
    {0x1.0624dd2f1a9fcp-12, 4, "0.0003"},
    {0x1.d6f34547e6b75p+26, 4, "123456789.1235"},
    {0x1.6bcc41e900000p+46, 4, "100000000000000.0000"},
    {-0x1.6bcc41e8fffffp+46, 4, "-99999999999999.9844"},
    {0x1.999999999999ap-4, 9, "0.100000000"},
    {0x1.0000000000000p-30, 9, "0.000000001"},
    {0x0.0p+0, 2, "0.00"},
    {-0x0.0p+0, 2, "-0.00"},
    {-0x0.0p+0, 0, "-0"},
    {-0x1.0624dd2f1a9fcp-10, 2, "-0.00"},
    {-0x1.47ae147ae147bp-8, 2, "-0.01"},
    {-0x1.47ae14e8d4c71p-8, 2, "-0.01"},
    {0x0.0000000000001p-1022, 2, "0.00"},
    {-0x0.0000000000001p-1022, 2, "-0.00"},
    {0x1.0000000000000p-1022, 4, "0.0000"},
    {0x1.fffffffffffffp+1023, 2,
     "1797693134862315708145274237317043567980705675258449965989174768"
     "0315726078002853876058955863276687817154045895351438246423432132"
     "6889464182768467546703537516986049910576551282076245490090389328"
     "9440758685084551339423045832369032229481658085593321233482747978"
     "26204144723168738177180919299881250404026184124858368.00"},
    {-0x1.fffffffffffffp+1023, 0,
     "-179769313486231570814527423731704356798070567525844996598917476"
     "8031572607800285387605895586327668781715404589535143824642343213"
     "2688946418276846754670353751698604991057655128207624549009038932"
     "8944075868508455133942304583236903222948165808559332123348274797"
     "826204144723168738177180919299881250404026184124858368"},
    {0x1.fffffffffffffp+1023, 9,
     "1797693134862315708145274237317043567980705675258449965989174768"
     "0315726078002853876058955863276687817154045895351438246423432132"
     "6889464182768467546703537516986049910576551282076245490090389328"
     "9440758685084551339423045832369032229481658085593321233482747978"
     "26204144723168738177180919299881250404026184124858368.000000000"},
};

TEST(FormatFixed, Edges)
{
    for (const Edge& edge : edges) {
        EXPECT_EQ(fixed(edge.value, edge.decimals), edge.text)
            << std::hexfloat << edge.value << " to " << edge.decimals;
    }
}

TEST(FormatFixed, NotNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int decimals = 0; decimals <= compound::most_decimals; ++decimals) {
        EXPECT_EQ(fixed(inf, decimals), "inf");
        EXPECT_EQ(fixed(-inf, decimals), "-inf");
        EXPECT_EQ(fixed(nan, decimals), "nan");
        EXPECT_EQ(fixed(-nan, decimals), "nan");
        // Sign set, exponent all ones and a nonzero significand: a NaN with its sign bit set,
        // which must still be written "nan" for every number of decimals.
        EXPECT_EQ(fixed(std::bit_cast<double>(0xfff0'0000'0000'0001), decimals), "nan");
    }
}

TEST(FormatFixed, WritesNothingWhereItDoesNotFit)
{
    std::array<char, 8> text{};
    // "1157.62" is seven characters and fits the seven-character span exactly; the negative value
    // needs eight, so the next call writes nothing and returns 0 rather than a cut-off text.
    EXPECT_EQ(format_fixed(1157.625, 2, std::span(text).first(7)), 7U);
    EXPECT_EQ(format_fixed(-1157.625, 2, std::span(text).first(7)), 0U);
    EXPECT_EQ(format_fixed(-1157.625, 2, text), 8U);
    // A value near 1e300 needs over three hundred characters, far beyond eight, so nothing is
    // written.
    EXPECT_EQ(format_fixed(-1e300, 2, text), 0U);
    // "-inf" is four characters; three are not enough, so infinities follow the same
    // all-or-nothing rule as numbers.
    EXPECT_EQ(format_fixed(-std::numeric_limits<double>::infinity(), 2, std::span(text).first(3)),
              0U);
    // A number of decimals outside 0 to most_decimals is refused even when the buffer has room.
    EXPECT_EQ(format_fixed(1.0, -1, text), 0U);
    EXPECT_EQ(format_fixed(1.0, compound::most_decimals + 1, text), 0U);
}

TEST(FormatFixed, TheLongestFits)
{
    for (int decimals = 0; decimals <= compound::most_decimals; ++decimals) {
        // The negative largest double gives the longest text for each number of decimals: every
        // integer digit plus the sign, so longest_fixed must match it exactly.
        const double largest = -std::numeric_limits<double>::max();
        EXPECT_EQ(fixed(largest, decimals).size(), compound::longest_fixed(decimals));
    }
    // Amounts are written at two decimals, so a buffer of longest_amount holds any double written
    // as an amount.
    EXPECT_EQ(compound::longest_fixed(2), compound::longest_amount);
}

TEST(FormatFixed, AmountsAndWholeNumbers)
{
    std::array<char, compound::longest_amount> text{};
    // format_amount rounds to two decimals; a value one unit in the last place above the tie
    // rounds up to ...63, while the exact tie in the edge table gives ...62.
    const double amount = 0x1.2168000000001p+10; // 1000 * 1.05^3, just above 1157.625
    EXPECT_EQ(std::string(text.data(), compound::format_amount(amount, text)), "1157.63");
    EXPECT_EQ(std::string(compound::written_whole(0x1p60).view()), "1152921504606846976");
    // Negative zero keeps its sign, as "%.0f" writes it.
    EXPECT_EQ(std::string(compound::written_whole(-0.0).view()), "-0");
    // A negative value that rounds to zero still keeps its minus sign, matching the C library's
    // "-0.00".
    EXPECT_EQ(std::string(compound::written_amount(-0.004).view()), "-0.00");
}

#ifdef __GLIBC__
// Comparisons against snprintf run only under the GNU C library; elsewhere those tests skip rather
// than report differences that come from the library.
constexpr bool exact_c_library = true;
#else
constexpr bool exact_c_library = false;
#endif

// Checks every case against the C library; stops at the first few
// differences.
class Against {
  public:
    void check(double value, int decimals)
    {
        ++checked_;
        const std::string ours = fixed(value, decimals);
        const std::string theirs = printed(value, decimals);
        // The short-circuit counts a difference only when the texts differ, and only the first ten
        // are reported, so a broad failure does not flood the log; any reported difference still
        // fails the test.
        if (ours != theirs && ++differences_ <= 10) {
            ADD_FAILURE() << std::hexfloat << value << " to " << decimals << ": " << ours
                          << ", the C library " << theirs;
        }
    }
    // Reported at the end of each comparison test so a run shows how many cases it covered.
    long checked() const { return checked_; }

  private:
    long checked_ = 0;
    int differences_ = 0;
};

TEST(FormatFixed, EdgesAsTheCLibraryWritesThem)
{
    if (!exact_c_library) {
        GTEST_SKIP() << "the C library here is not known to be exact";
    }
    const double infinity = std::numeric_limits<double>::infinity();
    Against c_library;
    for (const Edge& edge : edges) {
        c_library.check(edge.value, edge.decimals);
    }
    // Around every power of two and every power of ten, both signs, every
    // number of decimals.
    for (int decimals = 0; decimals <= compound::most_decimals; ++decimals) {
        // From the smallest subnormal, 2^-1074, to 2^1023, every power of two a finite double
        // holds; at 2^-1074 the neighbour toward zero is zero itself.
        for (int power = -1074; power <= 1023; ++power) {
            const double two = std::ldexp(1.0, power);
            // The double just below, the power itself and the double just above: where the
            // exponent changes and where digit counts and rounding are most likely to go wrong.
            for (const double at : {std::nextafter(two, 0.0), two, std::nextafter(two, infinity)}) {
                c_library.check(at, decimals);
                c_library.check(-at, decimals);
            }
        }
        // Powers of ten up to 10^308 stay finite, and each neighbour tests a carry into one more
        // integer digit; only positive values are checked here.
        for (int power = -12; power <= 308; ++power) {
            const double ten = std::pow(10.0, power);
            for (const double at : {std::nextafter(ten, 0.0), ten, std::nextafter(ten, infinity)}) {
                c_library.check(at, decimals);
            }
        }
    }
    std::printf("edges: %ld cases\n", c_library.checked());
}

TEST(FormatFixed, RandomDoublesAsTheCLibraryWritesThem)
{
    if (!exact_c_library) {
        GTEST_SKIP() << "the C library here is not known to be exact";
    }
    // A fixed seed makes every case, and any failure, repeat exactly from run to run.
    std::mt19937_64 random(20261213);
    Against c_library;
    std::uniform_int_distribution<int> any_decimals(0, compound::most_decimals);
    std::uniform_int_distribution<int> few_decimals(0, 4);

    // Any bit pattern.
    constexpr long patterns = 300'000;
    for (long i = 0; i < patterns / 2; ++i) {
        // Raw 64-bit patterns reach every kind of double, including subnormals, infinities and
        // NaNs, at any number of decimals.
        c_library.check(std::bit_cast<double>(random()), any_decimals(random));
    }
    // Any bit pattern of a value below 2^64, where the digits are few.
    for (long i = 0; i < patterns; ++i) {
        // Keeping the biased exponent below 1087 (1023 + 64) holds the magnitude below 2^64; the
        // sign is then taken from one random bit.
        const std::uint64_t bits = random() % (std::uint64_t{1087} << 52);
        c_library.check(std::bit_cast<double>(bits | (random() & (std::uint64_t{1} << 63))),
                        any_decimals(random));
    }
    // Amounts of money: decimals with 0 to 6 digits after the point, up to
    // ten billion, read as the double nearest them (the quotient of two exact
    // doubles is the nearest double to it).
    constexpr long amounts = 2'000'000;
    std::uniform_int_distribution<int> fraction_digits(0, 6);
    std::uniform_int_distribution<int> magnitude(0, 16);
    for (long i = 0; i < amounts; ++i) {
        const int digits = fraction_digits(random);
        // Multiplication binds tighter than the shift, so the bound is 4 to the power of 0 to 16,
        // spreading magnitudes evenly on a log scale.
        const std::uint64_t below = std::uint64_t{1} << magnitude(random) * 2;
        const std::uint64_t whole = random() % (below * 1'000'000);
        const double amount =
            static_cast<double>(whole % (std::uint64_t{1} << 53)) / std::pow(10.0, digits);
        // Half the amounts are negated; every eighth case uses 0 to 4 decimals and the rest use 2,
        // the common case for money.
        c_library.check((random() & 1) != 0 ? -amount : amount,
                        i % 8 == 0 ? few_decimals(random) : 2);
    }
    // Ties exact in binary: odd multiples of a small power of one half.
    for (long i = 0; i < patterns; ++i) {
        // Setting the low bit makes an odd integer below 2^40; scaling it by 2^-k for k up to 15
        // gives values whose last binary digit can sit exactly on a decimal tie when fewer
        // decimals are asked for.
        const auto odd = static_cast<double>((random() % (std::uint64_t{1} << 40)) | 1);
        c_library.check(std::ldexp(odd, -static_cast<int>(random() % 16)), few_decimals(random));
    }
    std::printf("random: %ld cases\n", c_library.checked());
}

} // namespace
