// Fuzzing of the solver: random questions, each field written in one of the
// forms the reader takes, "?" in one of the first three, and a target near an
// amount the console program prints; every answer checked by its definition
// (tests/solve/solve_check.hpp): it reaches, one step short does not, each
// amount is the console's own, and a "none" holds by what it says of the
// amounts, or at the far ends. Plans' questions with debts and targets at the
// principal among them.
#include "module/entries.hpp"
#include "solve/solve.hpp"
#include "solve/solve_check.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using solve_check::Asked;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

double special(FuzzedDataProvider& input)
{
    constexpr std::array<double, 7> values{0.0, -0.0, inf, -inf, nan, 1, -1};
    return values[input.ConsumeIntegralInRange<std::size_t>(0, values.size() - 1)];
}

// A principal or a target: cents of every size, any double, or a special one.
double amount(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return special(input);
    case 1:
        return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    case 2: // up to 2^53 cents and beyond
        return std::ldexp(static_cast<double>(input.ConsumeIntegral<std::int32_t>()),
                          input.ConsumeIntegralInRange(-40, 80));
    default:
        return static_cast<double>(
                   input.ConsumeIntegralInRange<std::int64_t>(-100'000'000, 100'000'000)) /
               100;
    }
}

// A term short enough that each amount takes at most some 10^4 periods.
double years(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: { // each of them one period
        constexpr std::array<double, 5> one_period{nan, -inf, 0.0, -3.0, 1.0};
        return one_period[input.ConsumeIntegralInRange<std::size_t>(0, one_period.size() - 1)];
    }
    case 1:
        return input.ConsumeFloatingPointInRange(-2.0, 10'000.0);
    default:
        return static_cast<double>(input.ConsumeIntegralInRange(1, 100));
    }
}

// A rate whose factor settles or overflows within some 10^6 periods (at least
// 10^-3 from zero, -1 - 10^-3 and beyond it), or moves by long runs (2^-44
// and nearer zero, where a binade takes at most some hundreds of runs).
double rate(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return special(input);
    case 1: {
        const double tiny = std::ldexp(input.ConsumeFloatingPointInRange(1.0, 2.0),
                                       -input.ConsumeIntegralInRange(44, 60));
        return input.ConsumeBool() ? tiny : -tiny;
    }
    case 2: { // below -1: the sign alternates
        const int k = input.ConsumeIntegralInRange(1, 3000);
        return -1 - static_cast<double>(k == 1000 ? 1001 : k) / 1000;
    }
    default: {
        const double r = static_cast<double>(input.ConsumeIntegralInRange(-999, 3000)) / 1000;
        return r == 0 ? 0.001 : r;
    }
    }
}

// One of the forms the reader takes for `value`.
std::string text_of(FuzzedDataProvider& input, double value)
{
    std::array<char, 64> text{};
    const char* format = "%.17g";
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        format = "%a";
        break;
    case 1:
        format = " \n\t%+.17G";
        break;
    case 2:
        format = "%.17e";
        break;
    default:
        break;
    }
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

void fail(const std::string& input, const std::string& lines, const std::string& defect)
{
    std::fprintf(stderr, "input %s\n%s%s\n", input.c_str(), lines.c_str(), defect.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    solve_check::Question q{amount(input), years(input), rate(input), 0, Asked::money};
    // Half the questions are plans': periods a year, a deposit, a timing, and
    // terms of at most 30 years, so that each amount takes some 10^4 periods.
    const bool plan = input.ConsumeBool();
    if (plan) {
        constexpr std::array<int, 6> per_year{1, 2, 4, 12, 52, 365};
        q.per_year = per_year[input.ConsumeIntegralInRange<std::size_t>(0, per_year.size() - 1)];
        q.deposit = input.ConsumeBool() ? 0 : amount(input);
        q.timing = input.ConsumeBool() ? compound::Timing::end : compound::Timing::start;
        q.years = std::fmod(q.years, 30);
        q.asked = static_cast<Asked>(input.ConsumeIntegralInRange(0, 3));
        // A term with a deposit is walked period by period: its targets are
        // amounts of the first periods, and its rate not so near zero that
        // it never gets there.
        if (q.asked == Asked::years && q.deposit != 0 && std::fabs(q.rate) < 1e-3) {
            q.rate = 0.01;
        }
    } else {
        q.asked = static_cast<Asked>(input.ConsumeIntegralInRange(0, 2));
    }
    // The target: an amount the program prints for some value of the field
    // asked for, a few cents or last bits either side of it; or any amount.
    const bool walked = q.asked == Asked::years && q.deposit != 0;
    if (walked || input.ConsumeBool()) {
        double value = 0;
        switch (q.asked) {
        case Asked::money:
        case Asked::deposit:
            value = amount(input);
            break;
        case Asked::years:
            value =
                plan ? static_cast<double>(input.ConsumeIntegralInRange(1, 2000)) : years(input);
            break;
        case Asked::rate:
            value = rate(input);
            break;
        }
        const double printed = solve_check::field(solve_check::amount_of(q, value));
        const auto cents = static_cast<double>(input.ConsumeIntegralInRange(-2, 2));
        q.target = input.ConsumeBool() ? printed + cents / 100
                                       : std::nextafter(printed, cents < 0 ? -inf : inf);
    } else {
        q.target = amount(input);
    }
    // Plans' debts, and targets at the principal, which a negative principal,
    // solved as its mirror, reaches by amounts at most it.
    if (plan && input.ConsumeBool()) {
        const bool debt = input.ConsumeBool();
        q.money = debt ? -std::fabs(q.money) : q.money;
        q.target = input.ConsumeBool() ? q.money : q.target;
    }

    const auto field = [&](Asked asked, double value) {
        return q.asked == asked ? std::string(input.ConsumeBool() ? " ?" : "?")
                                : text_of(input, value);
    };
    std::string text = field(Asked::money, q.money) + "," + field(Asked::years, q.years) + "," +
                       field(Asked::rate, q.rate) + "," + text_of(input, q.target);
    if (plan) {
        text += "," + std::to_string(q.per_year) + "," + field(Asked::deposit, q.deposit) +
                (q.timing == compound::Timing::end ? ",end" : ", start");
    }

    // Each question written out, to find the one a run took too long over.
    if (std::getenv("SOLVE_FUZZ_SHOW") != nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&written, &length);
    if (compound::write_solution(in, out) != 0) {
        fail(text, "", "the solver failed");
    }
    std::fclose(in);
    std::fclose(out);
    const std::string lines(written, length);
    std::free(written);
    const std::string defect = solve_check::defect(q, lines);
    if (!defect.empty()) {
        fail(text, lines, defect);
    }
    return 0;
}
