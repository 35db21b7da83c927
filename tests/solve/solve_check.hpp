// The solver's answers checked by their definition, for the unit tests and the
// fuzz target alike: the answer typed into its field gives, through the
// console program's own calculation, an amount that reaches the target; one
// step short of it does not; and every amount written is the console's own
// for the value it stands beside. A "none" is checked at the far ends: where
// the amounts move one way only, nothing reaches if neither end does.
//
// Nothing here comes from the solver: amounts are the plain per-period loop
// for short terms and growth() beyond, printed amounts are ordered from their
// text, and a cent nearer zero is taken off the answer's digits.
#pragma once

#include "core/format.hpp"
#include "plan/written.hpp"
#include "core/growth.hpp"
#include "core/per_period.h"
#include "plan/plan.hpp"

#include <fast_float/fast_float.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace solve_check {

enum class Asked { money, years, rate, deposit };

// A question, with the plan's periods a year, deposit and timing; the field
// asked for is not read.
struct Question {
    double money, years, rate, target;
    Asked asked;
    int per_year = 1;
    double deposit = 0;
    compound::Timing timing = compound::Timing::end;

    bool plan() const { return per_year != 1 || deposit != 0 || asked == Asked::deposit; }
};

constexpr double inf = std::numeric_limits<double>::infinity();

// What the console program prints for "money,years,rate".
inline std::string console(double money, double years, double rate)
{
    const double n = compound::periods_of(years);
    const double step = 1.0 + rate;
    const double factor = n <= 1e5 ? per_period(step, step, static_cast<std::uint64_t>(n) - 1)
                                   : compound::growth(years, rate);
    std::array<char, compound::longest_amount> text{};
    return {text.data(), compound::format_amount(money * factor, text)};
}

inline std::string printed(double amount)
{
    return console(amount, 1, 0);
}

inline std::string printed_whole(double whole)
{
    return std::string(compound::written_whole(whole).view());
}

// A plan's amount after `n` periods at `rate` per period: the console's factor
// and the deposits' part, period by period for the terms it can run here.
inline std::string plan_console(double money, double n, double rate, double deposit,
                                compound::Timing timing)
{
    const double a = 1.0 + rate;
    double amount = 0;
    if (n > 1e5) {
        amount = compound::plan_amount({money, rate, deposit, timing}, n);
    } else {
        double factor = a;
        double part = timing == compound::Timing::end ? 0.0 * a + deposit : (0.0 + deposit) * a;
        for (double k = 2; k <= n; ++k) {
            factor *= a;
            part = timing == compound::Timing::end ? part * a + deposit : (part + deposit) * a;
        }
        amount = deposit == 0 ? money * factor : money * factor + part;
    }
    return printed(amount);
}

// A field's text as the console program reads it.
inline double field(std::string_view text)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// -1, 0 or 1 as printed amount a is below, equal to or above b, as the
// decimals they show, -inf and inf beyond every number; nullopt for nan.
inline std::optional<int> order(std::string_view a, std::string_view b)
{
    struct Ranked {
        int rank; // -2 -inf, -1 below zero, 0 zero, 1 above, 2 inf
        std::string_view digits;
    };
    const auto ranked = [](std::string_view text) -> std::optional<Ranked> {
        if (text == "nan") {
            return std::nullopt;
        }
        const bool negative = text.front() == '-';
        const std::string_view digits = text.substr(negative ? 1 : 0);
        if (digits == "inf") {
            return Ranked{negative ? -2 : 2, {}};
        }
        const bool zero = digits.find_first_not_of("0.") == std::string_view::npos;
        return Ranked{zero ? 0 : negative ? -1 : 1, digits};
    };
    const auto x = ranked(a);
    const auto y = ranked(b);
    if (!x || !y) {
        return std::nullopt;
    }
    if (x->rank != y->rank) {
        return x->rank < y->rank ? -1 : 1;
    }
    if (x->rank == 0 || x->rank == 2 || x->rank == -2) {
        return 0;
    }
    // Two decimals each: the longer is the larger, else the first digit apart.
    int magnitude = x->digits.size() != y->digits.size()
                        ? (x->digits.size() < y->digits.size() ? -1 : 1)
                        : x->digits.compare(y->digits);
    magnitude = (magnitude > 0) - (magnitude < 0);
    return x->rank < 0 ? -magnitude : magnitude;
}

// Whether `amount` reaches `target` coming from `from`: at least it when the
// target is at or above `from`, else at most it.
inline bool reaches(std::string_view amount, std::string_view target, std::string_view from)
{
    const std::optional<int> up = order(target, from);
    const std::optional<int> to = order(amount, target);
    return up && to && (*up >= 0 ? *to >= 0 : *to <= 0);
}

// Two decimals, one cent nearer zero: "12.30" gives "12.29", "-0.01" gives
// "-0.00", "1000.00" gives "999.99".
inline std::string cent_nearer_zero(std::string text)
{
    std::size_t i = text.size();
    while (i-- > 0) {
        if (text[i] == '.') {
            continue;
        }
        if (text[i] != '0') {
            --text[i];
            break;
        }
        text[i] = '9';
    }
    const std::size_t first = text.front() == '-' ? 1 : 0;
    if (text[first] == '0' && text[first + 1] != '.') {
        text.erase(first, 1);
    }
    return text;
}

// The value one step short of a term: the term before it, which beyond 2^53
// is the double below.
inline double term_before(double n)
{
    return n <= 0x1p53 ? n - 1 : std::nextafter(n, 0.0);
}

// The amount for a value of the field asked for; for a plan's term, in periods.
inline std::string amount_of(const Question& q, double value)
{
    const auto given = [&](Asked field, double v) { return q.asked == field ? value : v; };
    if (!q.plan()) {
        return console(given(Asked::money, q.money), given(Asked::years, q.years),
                       given(Asked::rate, q.rate));
    }
    const double periods =
        q.asked == Asked::years ? value : compound::periods_for(q.years, q.per_year);
    return plan_console(given(Asked::money, q.money), periods,
                        compound::rate_per_period(given(Asked::rate, q.rate), q.per_year),
                        given(Asked::deposit, q.deposit), q.timing);
}

// A plan walked here by the plain per-period loop, as far as `budget`
// periods, until an amount reaches or the plan stands where it stood one or
// two periods before: its factor and deposits' part the same bits (any NaN
// for any NaN), from which on every period repeats the one or two before it.
struct Walked {
    double reached = 0;    // the first period that reaches, or 0
    double repeated = 0;   // the period at which the plan repeats, or 0
    std::string now;       // the amount there, and the one a period before
    std::string before;
    bool rose = true;      // every amount that is a number, from the principal, rose
    bool fell = true;      // or fell
    double first_none = 0; // the first period whose amount is no number
};

template<typename Reaches>
Walked walk(const Question& q, double budget, Reaches reaches)
{
    const double a = 1.0 + compound::rate_per_period(q.rate, q.per_year);
    const double c = q.deposit;
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y) ||
               (std::isnan(x) && std::isnan(y));
    };
    std::array<double, 3> factor{1, 1, 1};
    std::array<double, 3> part{0, 0, 0};
    Walked walked;
    double number = q.money;
    double before = q.money;
    for (double k = 1; k <= budget; ++k) {
        factor = {factor[1], factor[2], factor[2] * a};
        part = {part[1], part[2],
                q.timing == compound::Timing::end ? part[2] * a + c : (part[2] + c) * a};
        const double amount = q.money * factor[2] + part[2];
        if (reaches(amount)) {
            walked.reached = k;
            return walked;
        }
        if (std::isnan(amount)) {
            walked.first_none = walked.first_none == 0 ? k : walked.first_none;
        } else {
            walked.rose = walked.rose && amount >= number;
            walked.fell = walked.fell && amount <= number;
            number = amount;
        }
        const bool settled = same(factor[2], factor[1]) && same(part[2], part[1]);
        if (k >= 3 && (settled || (same(factor[2], factor[0]) && same(part[2], part[0])))) {
            walked.repeated = k;
            walked.now = printed(amount);
            walked.before = printed(settled ? amount : before);
            return walked;
        }
        before = amount;
    }
    return walked;
}

// Whether a plan's term with a deposit has no answer, as `why` says; empty if
// so. The walk here must show it: no period up to where the plan repeats
// reaches, and the amounts do what the reason says.
template<typename Reaches, typename Reached>
std::string walked_none(const Question& q, const std::string& why, Reaches reaches,
                        Reached reached)
{
    const Walked walked = walk(q, 0x1p22, reaches);
    if (walked.reached != 0) {
        return "none, though period " + std::to_string(walked.reached) + " reaches";
    }
    if (why == "the amount moves away from the target") {
        // As far as the walk went: every amount moves one way, away.
        // A target reached by amounts at least it: coming up to it, or, for a
        // negative principal's mirror, coming down to its negation.
        const int up = order(printed(q.target), printed(q.money)).value_or(0);
        const bool at_least = q.money < 0 ? up > 0 : up >= 0;
        const Walked away = walk(q, 2000, [](double) { return false; });
        return (at_least ? away.fell : away.rose) ? std::string()
                                                  : "the amount does not move away";
    }
    if (why == "no term up to 4294967296 periods reaches the target") {
        return walked.repeated == 0 && !reached(0x1p32) ? std::string()
                                                        : "the walk could have ended: " + why;
    }
    Walked at = walked;
    if (walked.repeated == 0) {
        // Beyond the periods walked here, the plan where the solver's walk
        // ends at the latest: 2^32 periods, and the period before.
        const auto far = [&q](double n) {
            return plan_console(q.money, n, compound::rate_per_period(q.rate, q.per_year),
                                q.deposit, q.timing);
        };
        at.now = far(0x1p32);
        at.before = far(0x1p32 - 1);
    }
    const std::string settles = "the amount settles at " + at.now;
    if (why == settles && at.now == at.before) {
        return {};
    }
    if (walked.repeated != 0 && why == settles + " and " + at.before + " in turn" &&
        at.now != at.before) {
        return {};
    }
    if (walked.repeated == 0 && at.now != at.before &&
        (why == settles + " and " + at.before + " in turn" ||
         why == "the amount settles at " + at.before + " and " + at.now + " in turn")) {
        return {};
    }
    if (at.now == "nan" && at.before == "nan") {
        const std::string kind = walked.rose   ? "the amount rises for good, until it overflows"
                                 : walked.fell ? "the amount falls for good, until it overflows"
                                               : "the amount overflows, and is no number "
                                                 "for good";
        // Beyond the periods walked here, where the first amount that is no
        // number was not seen, only the way the amounts went so far.
        if (why == kind || why.starts_with(kind + ": ") ||
            (walked.repeated == 0 && walked.first_none == 0 && why.starts_with("the amount ") &&
             why.find(" for good, until it overflows") != std::string::npos)) {
            return {};
        }
    }
    return "the walk repeats at period " + std::to_string(walked.repeated) + " between " +
           at.now + " and " + at.before + ", which " + why + " does not say";
}

// What is wrong with `lines`, the solver's output for `q`; empty if nothing.
inline std::string defect(const Question& q, std::string_view lines)
{
    std::map<std::string, std::string, std::less<>> line;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        if (end == std::string_view::npos) {
            return "a line without its end";
        }
        const std::string_view one = lines.substr(0, end);
        const std::size_t space = one.find(' ');
        if (space == std::string_view::npos ||
            !line.emplace(one.substr(0, space), one.substr(space + 1)).second) {
            return "a line without a head, or twice: " + std::string(one);
        }
        lines.remove_prefix(end + 1);
    }

    const int m = q.per_year;
    const auto amount = [&q](double value) { return amount_of(q, value); };
    // A negative principal is solved as its mirror, every amount negated;
    // as is a plan's rate with a principal of zero and a negative deposit.
    const bool mirror =
        (q.asked == Asked::years && q.money < 0) ||
        (q.asked == Asked::rate && (q.money < 0 || (q.money == 0 && q.deposit < 0)));
    const auto as_solved = [mirror](double amount) { return printed(mirror ? -amount : amount); };
    const std::string target = as_solved(q.target);
    const std::string from = q.asked == Asked::money     ? "0.00"
                             : q.asked == Asked::deposit ? amount(0)
                                                         : as_solved(q.money);
    const auto reached = [&](double value) {
        const std::string text = amount(value);
        return reaches(mirror ? printed(-field(text)) : text, target, from);
    };
    const auto amount_reaches = [&](double amount) {
        return reaches(as_solved(amount), target, from);
    };
    const double lowest_rate = q.plan() ? -m : -1;

    if (line.count("none") != 0) {
        if (line.size() != 1) {
            return "none beside an answer";
        }
        const bool given_nan = std::isnan(q.target) ||
                               (q.asked != Asked::money && std::isnan(q.money)) ||
                               (q.asked != Asked::rate && std::isnan(q.rate)) ||
                               (q.asked != Asked::deposit && std::isnan(q.deposit));
        const std::string& why = line.at("none");
        // A field or the target not a number: no amount reaches it, or none is
        // a number.
        if (given_nan) {
            return {};
        }
        // Where the solver searches nothing, as its header says: the fact it
        // gives holds.
        if (q.asked != Asked::years && q.deposit != 0 &&
            std::isinf(compound::periods_for(q.years, m))) {
            return why == "an infinite term has no last period" ? std::string() : "infinite: " + why;
        }
        if (q.asked == Asked::rate && q.deposit != 0 &&
            ((q.money > 0 && q.deposit < 0) || (q.money < 0 && q.deposit > 0))) {
            return why.starts_with("the principal and the deposits pull apart")
                       ? std::string()
                       : "apart: " + why;
        }
        if (q.asked == Asked::deposit && compound::rate_per_period(q.rate, m) < -1) {
            // The deposits' part swings with the parity of the periods: each
            // period's change has the other sign from the one before.
            const double a = 1 + compound::rate_per_period(q.rate, m);
            std::array<double, 4> part{0, 0, 0, 0}; // a deposit of 1, its first periods
            for (std::size_t k = 1; k < part.size(); ++k) {
                part[k] = q.timing == compound::Timing::end ? part[k - 1] * a + 1
                                                            : (part[k - 1] + 1) * a;
            }
            // (At an infinite rate the part is no number: no deposit reaches.)
            const bool swings = (part[2] - part[1]) * (part[3] - part[2]) < 0 ||
                                std::isnan(part[1] + part[2] + part[3]);
            return swings && why.starts_with("at a rate below -1 per period the deposits' part "
                                              "swings")
                       ? std::string()
                       : "no swing: " + why;
        }
        // A term beyond 2^44 years may have no years that give it exactly.
        if (q.asked == Asked::years && m != 1 && why.starts_with("the answer, ") &&
            compound::periods_for(0x1p44, m) <
                field(why.substr(std::string("the answer, ").size()))) {
            return {};
        }
        if (q.asked == Asked::years && q.deposit != 0) {
            return walked_none(q, why, amount_reaches, reached);
        }
        // A term without a deposit that settles: its amount where the factor
        // no longer changes, at 2^64 periods (for odd terms, the last, 2^53 - 1).
        if (q.asked == Asked::years) {
            for (const auto& [said, term] : {std::pair("odd: the amount settles at ", 0x1p53 - 1),
                                              std::pair("even: the amount settles at ", 0x1p64),
                                              std::pair("the amount settles at ", 0x1p64)}) {
                const std::size_t at = why.find(said);
                const bool whole = std::string_view(said).starts_with("the") ? at == 0 : true;
                if (at == std::string::npos || !whole) {
                    continue;
                }
                const std::string settled = amount(term);
                if (why.compare(at + std::string_view(said).size(), settled.size(), settled) != 0) {
                    return "the amount at " + printed_whole(term) + " periods is " + settled +
                           ", not as " + why + " says";
                }
            }
        }
        // The far ends of the values the field can take.
        std::array<double, 4> ends{};
        switch (q.asked) {
        case Asked::money:
            ends = {0, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 0};
            break;
        case Asked::years:
            ends = {1, 2, 0x1p53 - 1, compound::settled_term};
            break;
        case Asked::rate:
            ends = {lowest_rate, std::numeric_limits<double>::max(), lowest_rate, inf};
            break;
        case Asked::deposit:
            ends = {0, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 0};
            break;
        }
        for (const double end : ends) {
            if (reached(end)) {
                return "none, though " + amount(end) + " reaches";
            }
        }
        return {};
    }

    if (line.count("answer") == 0 || line.count("at") == 0) {
        return "neither an answer with its amount nor none";
    }
    const std::string& answer = line.at("answer");
    double value = field(answer);
    // A term of several periods a year is given as years: its periods follow.
    if (q.asked == Asked::years && m != 1) {
        value = compound::periods_for(value, m);
        // Whole years and the periods beyond: below 2^49 periods the
        // quotient is at least 1/365 from the next whole number up, farther
        // than its rounding, so its floor is exact; beyond, only the periods
        // are checked.
        const double years = std::floor(value / m);
        const std::string count(compound::written_whole(value).view());
        const std::string periods = count + " " +
                                    std::string(compound::written_whole(years).view()) + " " +
                                    std::string(compound::written_whole(value - years * m).view());
        if (line.count("periods") == 0 ||
            (value < 0x1p49 ? line.at("periods") != periods
                            : !line.at("periods").starts_with(count + " "))) {
            return "a term without its periods " + periods;
        }
    } else if (line.count("periods") != 0) {
        return "periods beside an answer that is no term of several periods a year";
    }
    if (line.at("at") != amount(value)) {
        return "at " + line.at("at") + ", the console's " + amount(value);
    }
    if (!reached(value)) {
        return "the answer " + answer + " does not reach";
    }

    // One step short, or none where the answer is the first value there is.
    std::optional<double> short_of;
    std::string short_text;
    switch (q.asked) {
    case Asked::money:
    case Asked::deposit:
        if (answer != "0.00") {
            short_text = cent_nearer_zero(answer);
            short_of = field(short_text);
        }
        break;
    case Asked::years:
        if (value == 1) {
            if (line.count("short") == 0 || line.at("short") != printed(q.money)) {
                return "one period without the principal in place of a step short";
            }
            return {};
        }
        // With a deposit, no period before the answer reaches.
        for (double k = 1; q.deposit != 0 && k < std::min(value, 2000.0); ++k) {
            if (reached(k)) {
                return "period " + std::to_string(k) + " reaches before " + answer;
            }
        }
        // Odd and even terms each move one way: nothing before the answer
        // reaches when neither the terms just before it nor the first do.
        for (const double before : {1.0, 2.0, term_before(term_before(value))}) {
            if (before >= 1 && before < value && reached(before)) {
                return "the term " + std::to_string(before) + " reaches before " + answer;
            }
        }
        short_of = term_before(value);
        break;
    case Asked::rate: {
        // Coming up to the target from below, the lowest rate (-1 per period)
        // has no rate short of it.
        const bool up = order(target, from) >= 0;
        if (!(up && value == lowest_rate)) {
            short_of = std::nextafter(value, up ? -inf : inf);
        }
        break;
    }
    }
    if (short_of.has_value() != (line.count("short") != 0)) {
        return "a short line where there is no step short, or none where there is";
    }
    if (short_of) {
        if (line.at("short") != amount(*short_of)) {
            return "short " + line.at("short") + ", the console's " + amount(*short_of);
        }
        if (reached(*short_of)) {
            return "one step short of " + answer + " reaches too";
        }
    }

    if (q.asked != Asked::rate) {
        return line.count("percent") == 0 ? std::string() : "a per cent not for a rate";
    }
    // The per cent: its rate of four decimals reaches, 0.0001 beyond it, toward
    // the side that does not reach, does not; the line names both.
    if (line.count("percent") == 0) {
        const bool without = std::fabs(value) >= 1e14 || value < lowest_rate + 0.00005;
        return without ? std::string() : "a rate without its per cent";
    }
    const std::string& percent = line.at("percent");
    const std::size_t first = percent.find(' ');
    const std::size_t second = percent.find(' ', first + 1);
    const std::size_t third = percent.find(' ', second + 1);
    std::string four = percent.substr(0, first);
    const std::size_t point = four.find('.');
    if (point == std::string::npos || four.size() - point != 3) {
        return "a per cent without two decimals";
    }
    four.erase(point, 1);
    const std::int64_t k = std::stoll(four);
    const bool up = order(target, from) >= 0;
    const double typed = field(std::to_string(k) + "e-4");
    const std::int64_t next = up ? k - 1 : k + 1;
    const double beyond = field(std::to_string(next) + "e-4");
    if (percent.substr(first + 1, second - first - 1) != amount(typed) ||
        percent.substr(second + 1, third - second - 1) != amount(beyond)) {
        return "the per cent's amounts are not the console's: " + percent;
    }
    std::string digits = std::to_string(next < 0 ? -next : next);
    digits.insert(0, digits.size() < 3 ? 3 - digits.size() : 0, '0');
    digits.insert(digits.size() - 2, ".");
    if (third == std::string::npos || percent.substr(third + 1) != (next < 0 ? "-" : "") + digits) {
        return "the per cent beyond is not named: " + percent;
    }
    if (!reached(typed) || reached(beyond)) {
        return "the per cent " + percent + " is not the first of four decimals that reaches";
    }
    return {};
}

} // namespace solve_check
