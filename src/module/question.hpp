// The one reading of the page's questions, for the plan and solve entries:
// the whole input, comma-separated fields in a given order, each field read
// once into what it holds.
//
// A field is absent when empty or only white space; a number when it holds
// one number exactly as the console program reads a field (the same reader),
// with nothing else but white space; asked when it holds "?" (where the entry
// asks questions); anything else is unreadable. The timing is "end" or
// "start" instead of a number. The last field of the order takes the rest of
// the input, commas and all.
#pragma once

#include "plan/plan.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace compound {

// The fields of a question; `question` names the question as a whole.
enum class Name { money, years, rate, target, per_year, deposit, timing, question };

// The name the error lines give: "money", "per-year", ...
std::string_view name_of(Name name) noexcept;

enum class Holds { absent, number, asked, unreadable };

struct Given {
    Holds holds = Holds::absent;
    double number = 0; // a number's value
    std::string text;  // as typed, without the white space about it
};

struct Question {
    std::array<Given, 7> fields{}; // by Name, the question's own left out
    Timing timing = Timing::end;   // a timing field's, given or not

    const Given& operator[](Name name) const noexcept
    {
        return fields[static_cast<std::size_t>(name)];
    }

    // A field's number, or where it is absent the plan's default: one period
    // a year, no deposit (a deposit of zero is none, either sign); NaN for
    // any other field. A field asked for is NaN: it is not read.
    double value(Name name) const noexcept;
};

enum class Asking { no, yes };

// Reads the whole of `in` as the fields of `order`. A field left out at the
// end is absent. Nothing, with a message on standard error, if the input
// cannot be read.
std::optional<Question> read_question(std::FILE* in, std::span<const Name> order, Asking asking);

// Why a question cannot be asked: the field at fault and the words that say
// what is wrong with it.
struct Fault {
    Name field;
    std::string words;
};

// The first field of `order` that the question cannot take: unreadable,
// absent where it has no default (money, years, rate, target), a per-year not
// one of the six; then, where the entry asks, "?" anywhere but in exactly
// one of money, years, rate and deposit.
std::optional<Fault> fault_of(const Question& question, std::span<const Name> order, Asking asking);

// Writes the fault's one line, "error <field> <words>", flushed; returns 2,
// or 1 with a message on standard error if it cannot be written.
int write_fault(std::FILE* out, const Fault& fault);

} // namespace compound
