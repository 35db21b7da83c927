// Differential fuzzing of the fixed decimals against the C library's "%.*f",
// which the GNU C library writes exactly: any double, amounts of money (a
// decimal of up to six digits after the point, read as the nearest double),
// and ties exact in binary, each to any number of decimals the formatter
// takes. Any difference stops it.
#include "core/format.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double some_value(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    case 1: { // the quotient of two exact doubles is the double nearest it
        const auto whole =
            input.ConsumeIntegralInRange<std::uint64_t>(0, (std::uint64_t{1} << 53) - 1);
        const double amount =
            static_cast<double>(whole) / std::pow(10.0, input.ConsumeIntegralInRange(0, 6));
        return input.ConsumeBool() ? -amount : amount;
    }
    default: { // an odd multiple of a power of one half
        const auto odd =
            input.ConsumeIntegralInRange<std::uint64_t>(0, (std::uint64_t{1} << 52) - 1);
        return std::ldexp(static_cast<double>(odd * 2 + 1), -input.ConsumeIntegralInRange(1, 40));
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int decimals = input.ConsumeIntegralInRange(0, compound::most_decimals);
    const double value = some_value(input);

    std::array<char, compound::longest_fixed(compound::most_decimals)> ours{};
    const std::size_t length = compound::format_fixed(value, decimals, ours);
    std::array<char, 400> theirs{};
    if (std::isnan(value)) {
        std::strcpy(theirs.data(), "nan"); // every NaN is written "nan"
    } else {
        std::snprintf(theirs.data(), theirs.size(), "%.*f", decimals, value);
    }
    if (length != std::strlen(theirs.data()) ||
        std::memcmp(ours.data(), theirs.data(), length) != 0) {
        std::fprintf(stderr, "%a to %d: %.*s, the C library %s\n", value, decimals,
                     static_cast<int>(length), ours.data(), theirs.data());
        std::abort();
    }
    return 0;
}
