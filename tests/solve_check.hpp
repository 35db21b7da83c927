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

#include "format.hpp"
#include "growth.hpp"
#include "per_period.h"

#include <fast_float/fast_float.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace solve_check {

enum class Asked { money, years, rate };

struct Question {
    double money, years, rate, target; // the field asked for is not read
    Asked asked;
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

    // A negative principal is solved as its mirror, every amount negated.
    const bool mirror = q.asked != Asked::money && std::signbit(q.money);
    const auto as_solved = [mirror](double amount) { return printed(mirror ? -amount : amount); };
    const std::string target = as_solved(q.target);
    const std::string from = q.asked == Asked::money ? "0.00" : as_solved(q.money);
    const auto amount = [&](double value) {
        switch (q.asked) {
        case Asked::money:
            return console(value, q.years, q.rate);
        case Asked::years:
            return console(q.money, value, q.rate);
        case Asked::rate:
            break;
        }
        return console(q.money, q.years, value);
    };
    const auto reached = [&](double value) {
        const std::string text = amount(value);
        return reaches(mirror ? printed(-field(text)) : text, target, from);
    };

    if (line.count("none") != 0) {
        if (line.size() != 1) {
            return "none beside an answer";
        }
        const bool given_nan = std::isnan(q.target) ||
                               (q.asked != Asked::money && std::isnan(q.money)) ||
                               (q.asked == Asked::rate ? false : std::isnan(q.rate));
        if (given_nan || (q.asked != Asked::money && q.money == 0)) {
            return {};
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
            ends = {-1, inf, -1, inf};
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
    const double value = field(answer);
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
        // Coming up to the target from below, -1 has no rate short of it.
        const bool up = order(target, from) >= 0;
        if (!(up && value == -1)) {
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
    // the side that does not reach, does not.
    if (line.count("percent") == 0) {
        const bool without = std::fabs(value) >= 1e14 || value < -0.99995;
        return without ? std::string() : "a rate without its per cent";
    }
    const std::string& percent = line.at("percent");
    const std::size_t first = percent.find(' ');
    const std::size_t second = percent.find(' ', first + 1);
    std::string four = percent.substr(0, first);
    const std::size_t point = four.find('.');
    if (point == std::string::npos || four.size() - point != 3) {
        return "a per cent without two decimals";
    }
    four.erase(point, 1);
    const std::int64_t k = std::stoll(four);
    const bool up = order(target, from) >= 0;
    const double typed = field(std::to_string(k) + "e-4");
    const double beyond = field(std::to_string(up ? k - 1 : k + 1) + "e-4");
    if (percent.substr(first + 1, second - first - 1) != amount(typed) ||
        percent.substr(second + 1) != amount(beyond)) {
        return "the per cent's amounts are not the console's: " + percent;
    }
    if (!reached(typed) || reached(beyond)) {
        return "the per cent " + percent + " is not the first of four decimals that reaches";
    }
    return {};
}

} // namespace solve_check
