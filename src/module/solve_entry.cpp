/*
 * Reads a question from `in` with its fields in a fixed order and one of them asked, then solves
 * it and writes the result to `out`. Unreadable input returns 1. A question with a fault writes
 * that fault instead. Otherwise the fields become a PlanQuestion, solve_plan answers for the asked
 * field, and write_answer turns the solution into lines.
 */
#include "module/entries.hpp"

#include "module/lines.hpp"
#include "module/question.hpp"
#include "plan/written.hpp"
#include "solve/solve.hpp"

#include <array>

namespace compound {
namespace {

// The same order is passed to both read_question and fault_of, so reading and checking agree on
// where each field stands.
constexpr std::array order{Name::money,    Name::years,   Name::rate,  Name::target,
                           Name::per_year, Name::deposit, Name::timing};

// The field asked for, of a question with exactly one.
Field asked_of(const Question& question) noexcept
{
    // Only money, years and rate are checked; a question asking none of them falls through to
    // Field::deposit.
    constexpr std::array<std::pair<Name, Field>, 3> fields{
        {{Name::money, Field::money}, {Name::years, Field::years}, {Name::rate, Field::rate}}};
    for (const auto& [name, field] : fields) {
        if (question[name].holds == Holds::asked) {
            return field;
        }
    }
    return Field::deposit;
}

void write_answer(Lines& lines, const Solution& solution)
{
    // No answer gives a single "none" line with its reason, and nothing else is written.
    if (const auto* none = std::get_if<NoAnswer>(&solution)) {
        lines.write({"none", none->why});
        return;
    }
    const Answer& answer = std::get<Answer>(solution);
    lines.write({"answer", answer.text});
    lines.write({"at", written_amount(answer.at).view()});
    // The short, periods and percent lines are each written only when present, always in this
    // order after "answer" and "at".
    if (answer.short_of) {
        lines.write({"short", written_amount(*answer.short_of).view()});
    }
    if (const auto& periods = answer.periods) {
        lines.write({"periods", written_whole(periods->count).view(),
                     written_whole(periods->years).view(), written_whole(periods->beyond).view()});
    }
    if (const auto& percent = answer.percent) {
        lines.write({"percent", percent->text, written_amount(percent->at).view(),
                     written_amount(percent->beyond).view(), percent->beyond_text});
    }
}

} // namespace

int write_solution(std::FILE* in, std::FILE* out)
{
    const std::optional<Question> question = read_question(in, order, Asking::yes);
    if (!question) {
        return 1;
    }
    if (const std::optional<Fault> fault = fault_of(*question, order, Asking::yes)) {
        return write_fault(out, *fault);
    }
    const Question& q = *question;
    const PlanQuestion plan{q.value(Name::money),
                            q.value(Name::years),
                            q.value(Name::rate),
                            q.value(Name::deposit),
                            q.value(Name::target),
                            static_cast<int>(q.value(Name::per_year)),
                            q.timing};
    Lines lines(out);
    write_answer(lines, solve_plan(plan, asked_of(q)));
    // The exit code comes from Lines once every line is written.
    return lines.status("the answer");
}

} // namespace compound
