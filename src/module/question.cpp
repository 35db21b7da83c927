/*
 * Turns the page's whole input into a Question and judges it. read_question reads all the input,
 * splits it at commas in the given order, and classifies each field through given, which also sets
 * the shared timing. fault_of walks the same order for the first bad field, then checks the
 * question marks. value supplies the defaults for absent per-year and deposit.
 */
#include "module/question.hpp"

#include "core/scan.hpp"
#include "module/lines.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compound {
namespace {

// A field's text, read once.
Given given(std::string_view typed, Name name, Asking asking, Timing& timing)
{
    Given field;
    field.text = std::string(without_space(typed));
    if (field.text.empty()) {
        return field;
    }
    // An unreadable timing still sets start here, but fault_of reports it before any timing is
    // used.
    if (name == Name::timing) {
        const bool end = field.text == "end";
        field.holds = end || field.text == "start" ? Holds::number : Holds::unreadable;
        timing = end ? Timing::end : Timing::start;
    } else if (asking == Asking::yes && field.text == "?") {
        field.holds = Holds::asked;
    } else {
        field.holds = read_number(field.text, field.number) ? Holds::number : Holds::unreadable;
    }
    return field;
}

constexpr const char* choices = "the choices are 1, 2, 4, 12, 52 and 365";

bool askable(Name name) noexcept
{
    return name == Name::money || name == Name::years || name == Name::rate ||
           name == Name::deposit;
}

} // namespace

std::string_view name_of(Name name) noexcept
{
    constexpr std::array<std::string_view, 8> names{"money",    "years",   "rate",   "target",
                                                    "per-year", "deposit", "timing", "question"};
    // Indexed by the enum's value, so this order must match the declaration order of Name.
    return names[static_cast<std::size_t>(name)];
}

double Question::value(Name name) const noexcept
{
    const Given& field = (*this)[name];
    if (field.holds == Holds::number) {
        // Folds a deposit of -0 into +0, so either sign of zero means no deposit.
        return name == Name::deposit && field.number == 0 ? 0.0 : field.number;
    }
    if (field.holds == Holds::absent && name == Name::per_year) {
        return 1;
    }
    if (field.holds == Holds::absent && name == Name::deposit) {
        return 0;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

std::optional<Question> read_question(std::FILE* in, std::span<const Name> order, Asking asking)
{
    std::string input;
    // Reads every byte to EOF before splitting, so the last field can take the rest of the input.
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
        input.push_back(static_cast<char>(c));
    }
    if (std::ferror(in) != 0) {
        std::perror("compound: cannot read the input");
        return std::nullopt;
    }
    Question question;
    std::string_view rest = input;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Only fields before the last look for a comma, so with six fields "1,2,3,4,5,end,x" gives
        // timing the text "end,x", which is unreadable.
        const std::size_t comma = i + 1 < order.size() ? rest.find(',') : std::string_view::npos;
        const std::string_view typed = rest.substr(0, comma);
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        question.fields[static_cast<std::size_t>(order[i])] =
            given(typed, order[i], asking, question.timing);
        // Input with fewer commas than fields stops here, leaving the later fields absent.
        if (comma == std::string_view::npos) {
            break;
        }
    }
    return question;
}

std::optional<Fault> fault_of(const Question& question, std::span<const Name> order, Asking asking)
{
    for (const Name name : order) {
        const Given& field = question[name];
        const bool per_year = name == Name::per_year;
        switch (field.holds) {
        case Holds::absent:
            // An absent field is a fault only where value gives no default (NaN); timing always
            // defaults to end.
            if (name != Name::timing && std::isnan(question.value(name))) {
                return Fault{name, "is empty"};
            }
            break;
        case Holds::asked:
            break;
        case Holds::unreadable:
            if (name == Name::timing) {
                return Fault{name, "is end or start"};
            }
            return Fault{name, per_year ? std::string(choices) : "is not a number: " + field.text};
        case Holds::number:
            if (per_year && !is_periods_a_year(field.number)) {
                return Fault{name, choices};
            }
            break;
        }
    }
    if (asking == Asking::yes) {
        const auto asked = [&](Name name) { return question[name].holds == Holds::asked; };
        const auto count = std::count_if(order.begin(), order.end(), asked);
        // "?" in both money and rate counts 2; "?" in target alone counts 1 but is not askable;
        // both give the question fault.
        if (count != 1 || !std::all_of(order.begin(), order.end(),
                                       [&](Name name) { return !asked(name) || askable(name); })) {
            return Fault{Name::question,
                         "write ? in exactly one of money, years, rate and deposit"};
        }
    }
    return std::nullopt;
}

int write_fault(std::FILE* out, const Fault& fault)
{
    Lines lines(out);
    lines.write({"error", name_of(fault.field), fault.words});
    // A written fault line returns 2; a failed write returns status's 1 with its message.
    return lines.written() ? 2 : lines.status("the error");
}

} // namespace compound
