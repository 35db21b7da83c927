#include "module/entries.hpp"

#include "core/growth.hpp"
#include "core/scan.hpp"
#include "plan/plan.hpp"
#include "plan/schedule.hpp"
#include "plan/written.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace compound {
namespace {

bool write_line(std::FILE* out, const std::string& line) noexcept
{
    return std::fwrite(line.data(), 1, line.size(), out) == line.size() &&
           std::fputc('\n', out) != EOF && std::fflush(out) == 0;
}

} // namespace

bool read_timing(std::FILE* in, Timing& timing)
{
    timing = Timing::end;
    int c = std::getc(in);
    for (; c != EOF && std::isspace(c) != 0; c = std::getc(in)) {
    }
    if (c == EOF) {
        return true;
    }
    if (c != ',') {
        return false;
    }
    std::string word;
    for (c = std::getc(in); c != EOF && std::isspace(c) != 0; c = std::getc(in)) {
    }
    for (; c != EOF && std::isalpha(c) != 0; c = std::getc(in)) {
        word.push_back(static_cast<char>(c));
    }
    for (; c != EOF && std::isspace(c) != 0; c = std::getc(in)) {
    }
    if (c != EOF || (word != "end" && word != "start")) {
        return false;
    }
    timing = word == "end" ? Timing::end : Timing::start;
    return true;
}

int write_plan(std::FILE* in, std::FILE* out)
{
    std::array<double, 5> fields{};
    if (!read_fields(in, fields)) {
        return 1;
    }
    const auto [money, years, rate, per_year_read, deposit] = fields;

    // A field that could not be read leaves the deposit NaN, and with it
    // every amount: the plan's frequency and timing change no digit then.
    Timing timing = Timing::end;
    const bool timed = read_timing(in, timing);
    if (std::ferror(in) != 0) {
        std::perror("compound: cannot read the input");
        return 1;
    }
    double per_year = per_year_read;
    if (std::isnan(deposit) && std::isnan(per_year)) {
        per_year = 1;
    }
    if (!is_periods_a_year(per_year) || (!timed && !std::isnan(deposit))) {
        std::fputs("compound: a plan is money,years,rate,per-year,deposit[,end|,start] with "
                   "per-year 1, 2, 4, 12, 52 or 365\n",
                   stderr);
        return 1;
    }
    const int m = static_cast<int>(per_year);
    const Plan plan{money, rate_per_period(rate, m), deposit, timed ? timing : Timing::end};
    const double n = periods_for(years, m);

    std::array<double, most_rows> periods{};
    const std::size_t rows = std::isinf(n) ? 0 : shown_periods(n, periods);

    bool written = write_line(out, "input " + console_input(plan, n)) &&
                   write_line(out, "rows " + printed_whole(static_cast<double>(rows)));
    if (rows > 0) {
        written = written && write_line(out, "principal " + printed(money * growth(1, 0)));
    }
    Reached reached;
    for (std::size_t i = 0; i < rows && written; ++i) {
        const double k = periods[i];
        reached = advance(plan, reached, k);
        const double amount = amount_at(plan, reached);
        const double deposited = k * deposit;
        const double interest = amount - money - deposited;
        written = write_line(out, printed_whole(k) + " " + printed_whole(year_of(k, m)) + " " +
                                      printed(amount) + " " + printed(deposited) + " " +
                                      printed(interest));
    }
    if (!written || std::fflush(out) != 0) {
        std::perror("compound: cannot write the plan");
        return 1;
    }
    return 0;
}

} // namespace compound
