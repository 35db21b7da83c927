#include "core/format.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace compound {

namespace {

constexpr std::array<std::uint32_t, most_decimals + 1> powers_of_ten = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// For each number of decimals d, the largest significand whose product with
// 10^d still fits in 64 bits.
constexpr std::array<std::uint64_t, most_decimals + 1> fits_scaled = [] {
    std::array<std::uint64_t, most_decimals + 1> largest{};
    for (std::size_t d = 0; d < largest.size(); ++d) {
        largest[d] = UINT64_MAX / powers_of_ten[d];
    }
    return largest;
}();

// A whole number in 32-bit limbs, least significant first, with no zero limb
// on top (zero has none). It holds the largest finite double times 10^9, below
// 2^1024 * 2^30, and a limb more that a shift to the left makes room for.
class Whole {
  public:
    explicit Whole(std::uint64_t value) noexcept
    {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = 2;
        trim();
    }

    bool zero() const noexcept { return size_ == 0; }

    void multiply(std::uint32_t factor) noexcept
    {
        std::uint32_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = static_cast<std::uint32_t>(product >> 32);
        }
        if (carry != 0) {
            limbs_[size_++] = carry;
        }
    }

    // Multiplies by 2^bits.
    void shift_left(int bits) noexcept
    {
        if (size_ == 0) {
            return;
        }
        const int limbs = bits / 32;
        const int part = bits % 32;
        // From the top down, each limb lands at or above where it was read,
        // on a place already read.
        limbs_[size_ + limbs] = part == 0 ? 0 : limbs_[size_ - 1] >> (32 - part);
        for (int i = size_ - 1; i > 0; --i) {
            limbs_[i + limbs] =
                (limbs_[i] << part) | (part == 0 ? 0 : limbs_[i - 1] >> (32 - part));
        }
        limbs_[limbs] = limbs_[0] << part;
        for (int i = 0; i < limbs; ++i) {
            limbs_[i] = 0;
        }
        size_ += limbs + 1;
        trim();
    }

    // Divides by 2^bits (at least 1), rounding to nearest, ties to even: up
    // where the first bit shifted out is set and either another one below it
    // is, or the quotient is odd.
    void shift_right_rounded(int bits) noexcept
    {
        const bool half = bit(bits - 1);
        const bool above_half = half && any_below(bits - 1);
        const int limbs = bits / 32;
        const int part = bits % 32;
        if (limbs >= size_) {
            size_ = 0;
        } else {
            // From the bottom up, each limb lands at or below where it was read.
            const int kept = size_ - limbs;
            for (int i = 0; i < kept; ++i) {
                const std::uint32_t above =
                    part == 0 || i + 1 >= kept ? 0 : limbs_[i + limbs + 1] << (32 - part);
                limbs_[i] = (limbs_[i + limbs] >> part) | above;
            }
            size_ = kept;
            trim();
        }
        if (half && (above_half || (size_ > 0 && (limbs_[0] & 1) != 0))) {
            add_one();
        }
    }

    // Divides by `divisor` (not 0) and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) noexcept
    {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t dividend = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

  private:
    bool bit(int at) const noexcept
    {
        const int limb = at / 32;
        return limb < size_ && ((limbs_[limb] >> (at % 32)) & 1) != 0;
    }

    // Whether any bit below bit `at` is set.
    bool any_below(int at) const noexcept
    {
        const int limb = at / 32;
        for (int i = 0; i < limb && i < size_; ++i) {
            if (limbs_[i] != 0) {
                return true;
            }
        }
        return limb < size_ && (limbs_[limb] & ((std::uint32_t{1} << (at % 32)) - 1)) != 0;
    }

    void add_one() noexcept
    {
        int i = 0;
        while (i < size_ && ++limbs_[i] == 0) {
            ++i;
        }
        if (i == size_) {
            limbs_[size_++] = 1;
        }
    }

    void trim() noexcept
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::array<std::uint32_t, (1024 + 30) / 32 + 2> limbs_{};
    int size_ = 0;
};

// Writes the decimal digits of `n` right to left, ending before `end`, and
// returns the first; none for 0.
char* digits_before(char* end, std::uint64_t n) noexcept
{
    while (n != 0) {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return end;
}

char* digits_before(char* end, Whole& n) noexcept
{
    while (!n.zero()) {
        std::uint32_t nine = n.divide(1'000'000'000);
        if (n.zero()) {
            return digits_before(end, nine);
        }
        for (int i = 0; i < 9; ++i) {
            *--end = static_cast<char>('0' + nine % 10);
            nine /= 10;
        }
    }
    return end;
}

std::size_t copied(std::string_view written, std::span<char> text) noexcept
{
    if (written.size() > text.size()) {
        return 0;
    }
    std::memcpy(text.data(), written.data(), written.size());
    return written.size();
}

} // namespace

std::size_t format_fixed(double value, int decimals, std::span<char> text) noexcept
{
    if (decimals < 0 || decimals > most_decimals) {
        return 0;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased_exponent == 0x7ff) {
        // Every NaN is written "nan": its sign carries no meaning, and which
        // one a product gives differs between processors.
        return copied(fraction != 0 ? "nan" : negative ? "-inf" : "inf", text);
    }
    // |value| = significand * 2^exponent.
    const std::uint64_t significand =
        biased_exponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased_exponent == 0 ? 1 : biased_exponent) - 1075;
    const std::uint32_t scale = powers_of_ten[static_cast<std::size_t>(decimals)];

    // The digits of |value| * 10^decimals rounded to a whole number, right
    // to left from the end of `digits`.
    std::array<char, longest_fixed(most_decimals)> digits;
    char* const end = digits.data() + digits.size();
    char* first = nullptr;
    if (exponent < 0 && exponent > -64 &&
        significand <= fits_scaled[static_cast<std::size_t>(decimals)]) {
        // Every amount of money: the quotient of significand * 10^decimals by
        // 2^-exponent in 64 bits, and the rest against half the divisor.
        const std::uint64_t scaled = significand * scale;
        const int shift = -exponent;
        std::uint64_t quotient = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (quotient & 1) != 0)) {
            ++quotient;
        }
        first = digits_before(end, quotient);
    } else {
        Whole whole(significand);
        if (exponent >= 0) {
            whole.shift_left(exponent);
            whole.multiply(scale);
        } else {
            whole.multiply(scale);
            whole.shift_right_rounded(-exponent);
        }
        first = digits_before(end, whole);
    }
    // At least one digit before the point.
    while (end - first < decimals + 1) {
        *--first = '0';
    }

    const auto whole_digits = static_cast<std::size_t>(end - first - decimals);
    const std::size_t length = (negative ? 1 : 0) + whole_digits +
                               (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    if (length > text.size()) {
        return 0;
    }
    char* out = text.data();
    if (negative) {
        *out++ = '-';
    }
    std::memcpy(out, first, whole_digits);
    out += whole_digits;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, first + whole_digits, static_cast<std::size_t>(decimals));
    }
    return length;
}

std::size_t format_amount(double amount, std::span<char, longest_amount> text) noexcept
{
    return format_fixed(amount, 2, text);
}

} // namespace compound
