#include "module/entries.hpp"

#include "core/scan.hpp"
#include "plan/plan.hpp"
#include "plan/written.hpp"
#include "solve/solve.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace compound {

int write_solution(std::FILE* in, std::FILE* out)
{
    std::array<double, 6> fields{};
    std::array<bool, 6> asked{};
    if (!read_fields(in, fields, asked)) {
        return 1;
    }
    const auto [money, years, rate, target, per_year, deposit] = fields;
    const bool plan = !std::isnan(per_year) || !std::isnan(deposit) || asked[4] || asked[5];
    Solution solution = NoAnswer{"write ? in exactly one of money, years and rate"};
    if (!plan) {
        if (!asked[3] && std::count(asked.begin(), asked.end(), true) == 1) {
            solution = asked[0]   ? solve_money(years, rate, target)
                       : asked[1] ? solve_term(money, rate, target)
                                  : solve_rate(money, years, target);
        }
    } else if (!asked[5] && std::isnan(deposit)) {
        solution = NoAnswer{"a field is not a number"};
    } else if (Timing timing = Timing::end; !read_timing(in, timing)) {
        solution = NoAnswer{"a plan's timing is end or start"};
    } else if (asked[3] || asked[4] || std::count(asked.begin(), asked.end(), true) != 1) {
        solution = NoAnswer{"write ? in exactly one of money, years, rate and deposit"};
    } else if (!is_periods_a_year(per_year)) {
        solution = NoAnswer{"periods a year are 1, 2, 4, 12, 52 or 365"};
    } else {
        const PlanQuestion question{money, years, rate, deposit, target, static_cast<int>(per_year),
                                    timing};
        solution = solve_plan(question, asked[0]   ? Field::money
                                        : asked[1] ? Field::years
                                        : asked[2] ? Field::rate
                                                   : Field::deposit);
    }

    std::string text;
    if (const auto* none = std::get_if<NoAnswer>(&solution)) {
        text = "none " + none->why + "\n";
    } else {
        const Answer& answer = std::get<Answer>(solution);
        text = "answer " + answer.text + "\nat " + printed(answer.at) + "\n";
        if (answer.short_of) {
            text += "short " + printed(*answer.short_of) + "\n";
        }
        if (answer.periods) {
            text += "periods " + printed_whole(answer.periods->count) + " " +
                    printed_whole(answer.periods->years) + " " +
                    printed_whole(answer.periods->beyond) + "\n";
        }
        if (answer.percent) {
            text += "percent " + answer.percent->text + " " + printed(answer.percent->at) + " " +
                    printed(answer.percent->beyond) + "\n";
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
        std::perror("compound: cannot write the answer");
        return 1;
    }
    return 0;
}

} // namespace compound
