#include "module/entries.hpp"

#include "core/growth.hpp"
#include "core/scan.hpp"
#include "module/lines.hpp"
#include "plan/schedule.hpp"
#include "plan/written.hpp"

#include <array>
#include <cmath>

namespace compound {

int write_schedule(std::FILE* in, std::FILE* out)
{
    std::array<double, 3> fields{};
    if (!read_fields(in, fields)) {
        return 1;
    }
    const auto [money, years, rate] = fields;

    const double n = periods_of(years);
    std::array<double, most_rows> periods{};
    const std::size_t rows = std::isinf(n) ? 0 : shown_periods(n, 1, periods);

    // An infinite term has no last period, and so no rows: "rows inf".
    Lines lines(out);
    lines.write({"rows", std::isinf(n) ? std::string_view("inf")
                                       : written_whole(static_cast<double>(rows)).view()});
    if (rows > 0) {
        // The principal as the console writes "money,1,0": a factor of exactly 1.
        lines.write({"principal", written_amount(money).view()});
    }

    // One pass: each row's factor grows from the row before's.
    const double step = 1.0 + rate;
    double factor = step;
    double reached = 1;
    for (std::size_t i = 0; i < rows && lines.written(); ++i) {
        factor = grow_from(factor, step, reached, periods[i]);
        reached = periods[i];
        lines.write({written_whole(reached).view(), written_amount(money * factor).view()});
    }
    return lines.status("the schedule");
}

} // namespace compound
