// compound: reads "money,years,rate" from standard input and writes the amount
// that money grows to when rate is compounded once per year of the term, with
// exactly two decimals and no line terminator.
//
// Exit status: 0 once the result is delivered, whatever the input; 1 if the
// input cannot be read or the result cannot be written, with a message on
// standard error.
#include "core/format.hpp"
#include "core/growth.hpp"
#include "core/scan.hpp"

#include <array>
#include <cstdio>

int main()
{
    // A field the read does not convert is NaN, so malformed input prints "nan".
    std::array<double, 3> fields{};
    if (!compound::read_fields(stdin, fields)) {
        return 1;
    }
    const auto [money, years, rate] = fields;

    const double result = money * compound::growth(years, rate);

    std::array<char, compound::longest_amount> text{};
    const std::size_t length = compound::format_amount(result, text);

    // The result is delivered only once standard output is closed without error.
    if (std::fwrite(text.data(), 1, length, stdout) != length || std::fclose(stdout) != 0) {
        std::perror("compound: cannot write the result");
        return 1;
    }
    return 0;
}
