// What the solver answers: a value with the amounts either side of its
// boundary, or the reason no value reaches the target.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace compound {

// The rate of four decimals that reaches first, as a per cent with two, its
// amount, and the per cent 0.01 beyond it, toward the side that does not
// reach (below it where the amounts reach coming up), with its amount.
struct Percent {
    std::string text;
    double at = 0;
    double beyond = 0;
    std::string beyond_text;
};

// A term of several periods a year: its periods, and those as whole years
// and the periods beyond them.
struct Periods {
    double count = 0;
    double years = 0;
    double beyond = 0;
};

// An answer, with the amounts either side of its boundary.
struct Answer {
    std::string text;               // as typed into its field
    double at = 0;                  // the amount at the answer
    std::optional<double> short_of; // the amount one step short of it, where there is one
    std::optional<Percent> percent; // a rate's, where it has one
    std::optional<Periods> periods; // a term's, with several periods a year
};

// Where nothing reaches the target, why not.
struct NoAnswer {
    std::string why;
};

using Solution = std::variant<Answer, NoAnswer>;

} // namespace compound
