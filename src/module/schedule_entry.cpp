#include "module/entries.hpp"

#include "core/growth.hpp"
#include "core/scan.hpp"
#include "plan/schedule.hpp"
#include "plan/written.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace compound {
namespace {

// A whole double has at most 309 decimal digits, fewer than the longest amount.
constexpr std::size_t longest_period = 309;
static_assert(longest_period <= longest_amount);

// Writes one line, `head` and `tail` apart by a space, and flushes it.
bool write_line(std::FILE* out, std::string_view head, std::string_view tail) noexcept
{
    std::array<char, longest_period + 1 + longest_amount + 1> line{};
    char* end = std::copy(head.begin(), head.end(), line.data());
    *end++ = ' ';
    end = std::copy(tail.begin(), tail.end(), end);
    *end++ = '\n';
    const auto length = static_cast<std::size_t>(end - line.data());
    return std::fwrite(line.data(), 1, length, out) == length && std::fflush(out) == 0;
}

} // namespace

int write_schedule(std::FILE* in, std::FILE* out)
{
    std::array<double, 3> fields{};
    if (!read_fields(in, fields)) {
        return 1;
    }
    const auto [money, years, rate] = fields;

    const double n = periods_of(years);
    std::array<double, most_rows> periods{};
    const std::size_t rows = std::isinf(n) ? 0 : shown_periods(n, periods);

    bool written = write_line(out, "rows", written_whole(static_cast<double>(rows)).view());
    if (rows > 0) {
        written =
            written && write_line(out, "principal", written_amount(money * growth(1, 0)).view());
    }

    // One pass: each row's factor grows from the row before's.
    const double step = 1.0 + rate;
    double factor = step;
    double reached = 1;
    for (std::size_t i = 0; i < rows && written; ++i) {
        factor = grow_from(factor, step, reached, periods[i]);
        reached = periods[i];
        written =
            write_line(out, written_whole(reached).view(), written_amount(money * factor).view());
    }
    if (!written || std::fflush(out) != 0) {
        std::perror("compound: cannot write the schedule");
        return 1;
    }
    return 0;
}

} // namespace compound
