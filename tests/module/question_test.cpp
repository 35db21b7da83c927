// The page's questions as the plan and solve entries read them: each field
// once, a number exactly as the console program reads one, and a question
// that cannot be asked answered by one error line naming its field.
#include "core/scan.hpp"
#include "module/entries.hpp"
#include "module/written_by.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the console's reader makes of `text` as a whole field: whether it
// reads one number there and then finds nothing but white space, and the
// number's bits.
struct ConsoleRead {
    bool number = false;
    std::uint64_t bits = 0;
};

ConsoleRead console_read(const std::string& text)
{
    std::FILE* in = std::tmpfile();
    EXPECT_NE(in, nullptr);
    std::fputs(text.c_str(), in);
    std::rewind(in);
    double value = 0;
    ConsoleRead read;
    if (compound::scan_numbers(in, {&value, 1}) == 1) {
        int c = std::getc(in);
        while (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            c = std::getc(in);
        }
        read = {c == EOF, std::bit_cast<std::uint64_t>(value)};
    }
    std::fclose(in);
    return read;
}

// Every form of number the console takes, and the near misses, each with
// white space about it or not: the field is a number exactly where the
// console's reader reads it whole, with the same bits.
TEST(ReadNumber, IsTheConsolesReadingOfAWholeField)
{
    // The forms, apart by '|'.
    std::string forms =
        "1000|-0|+.5|5.|.|-|+|1e|1e+|1e+5|1e+x|1E-3|0x1.8p1|0X.8P+1|0x|0x.|0xp1|0x1p|"
        "inf|-INFINITY|infin|infx|nan|-NaN|nanx|n|i|1x|1 2|1.2.3|?||1e400|-1e-400|"
        "4.9406564584124654e-324|2.4703282292062328e-324|abc|\x01|1\x01|"
        "0.1000000000000000055511151231257827021181583404541015625";
    std::vector<std::string> texts;
    for (std::size_t bar = 0; bar != std::string::npos; forms.erase(0, bar + 1)) {
        bar = forms.find('|');
        texts.push_back(forms.substr(0, bar));
    }
    texts.push_back("9007199254740993." + std::string(900, '0') + "1");
    const std::string spaces[][2] = {{"", ""}, {" \t", ""}, {"", " \n"}, {"\v ", "\r\f "}};
    int numbers = 0;
    for (const std::string& text : texts) {
        for (const auto& [before, after] : spaces) {
            const std::string field = before + text + after;
            const ConsoleRead console = console_read(field);
            double value = 0;
            const bool number = compound::read_number(field, value);
            EXPECT_EQ(number, console.number) << '"' << field << '"';
            if (number && console.number) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(value), console.bits) << field;
                ++numbers;
            }
        }
    }
    EXPECT_GT(numbers, 4 * 20);
}

struct Faulty {
    int (*entry)(std::FILE*, std::FILE*);
    const char* input;
    const char* line;
};

constexpr auto solve = compound::write_solution;
constexpr auto plan = compound::write_plan;

// A question that cannot be asked: its one line, naming the field, and
// status 2. Fields are taken in their order, then where "?" stands.
TEST(Question, ThatCannotBeAskedNamesItsField)
{
    const Faulty faulty[] = {
        {solve, "1000,1,0.05,1000",
         "question write ? in exactly one of money, years, rate and deposit"},
        {solve, "?,?,0.05,1000",
         "question write ? in exactly one of money, years, rate and deposit"},
        {solve, "1000,1,0.05,?",
         "question write ? in exactly one of money, years, rate and deposit"},
        {solve, "1000,?,0.05,2000,12,?",
         "question write ? in exactly one of money, years, rate and deposit"},
        {solve, "1000,10,0.05,2000,?",
         "question write ? in exactly one of money, years, rate and deposit"},
        {solve, "1000,?,0.05", "target is empty"},
        {solve, ",?,0.05,2000", "money is empty"},
        {solve, "1000,?, \t,2000", "rate is empty"},
        {solve, "abc,?,0.05,2000", "money is not a number: abc"},
        {solve, "1000,?,0.05xyz,2000", "rate is not a number: 0.05xyz"},
        {solve, "1000, ? ,0.05, 20 00 ", "target is not a number: 20 00"},
        {solve, "1000,??,0.05,2000", "years is not a number: ??"},
        {solve, "1000,?,0.05,2000,12,x", "deposit is not a number: x"},
        {solve, "1000,?,0.05,2000,12,abc,later", "deposit is not a number: abc"},
        {solve, "1000,?,0.05,2000,3,100", "per-year the choices are 1, 2, 4, 12, 52 and 365"},
        {solve, "1000,?,0.05,2000,nan", "per-year the choices are 1, 2, 4, 12, 52 and 365"},
        {solve, "1000,?,0.05,2000,12,100,later", "timing is end or start"},
        {solve, "1000,?,0.05,2000,12,100,?", "timing is end or start"},
        {solve, "1000,?,0.05,2000,12,100,end,1", "timing is end or start"},
        {plan, "", "money is empty"},
        {plan, "abc,10,0.05,12,100,end", "money is not a number: abc"},
        {plan, "1000,?,0.05,12,100", "years is not a number: ?"},
        {plan, "1000,10,,12,100", "rate is empty"},
        {plan, "1000,10,0.05,7,100", "per-year the choices are 1, 2, 4, 12, 52 and 365"},
        {plan, "1000,10,0.05,12,1oo", "deposit is not a number: 1oo"},
        {plan, "1000,10,0.05,12,100,middle", "timing is end or start"},
        {plan, "1000,10,0.05,12,100,end,1", "timing is end or start"},
    };
    for (const Faulty& f : faulty) {
        EXPECT_EQ(written_by(f.entry, f.input, 2), "error " + std::string(f.line) + "\n")
            << f.input;
    }
}

// Inputs that are the same question, read alike: an absent per-year is 1,
// an absent deposit or one of zero none, an absent timing end, white space
// about a field nothing, and a number any form the console reads.
TEST(Question, AbsentFieldsAreThePlansDefaults)
{
    struct Alike {
        int (*entry)(std::FILE*, std::FILE*);
        std::vector<std::string> inputs;
    };
    const Alike groups[] = {
        {solve, {"1000,?,0.05,2000,,100", "1000,?,0.05,2000,1,100,end"}},
        {solve,
         {"1000,?,0.05,2000", "1000,?,0.05,2000,,,", " 1000 , ? , 0.05 , 2000 , 1 , , end \n",
          "1000,?,0.05,2000,1,-0"}},
        {solve, {"1000,10,0.05,2000,,?", "1000,10,0.05,2000,1,?,end"}},
        {solve, {"1000,?,0.05,2000,12,100,start", "1000,?,0.05,2000,12,100,\tstart\n"}},
        {solve, {"?,10,0.05,20000,12,100", "?,1e1,0x1.999999999999ap-5,2e4,12,1e2"}},
        {plan, {"1000,10,0.05,,100", "1000,10,0.05,1,100,end"}},
        {plan,
         {"1000,10,0.05,12,", "1000,10,0.05,12,0", "1000,10,0.05,12", "1000,10,0.05,12,-0,end"}},
        {plan, {"1000,10,0.05", "1000,10,0.05,1,0,end"}},
        {plan, {"0x3e8,1e1,5e-2,12,1e2", " 1000 ,10, 0.05\t,12,100 , end "}},
    };
    for (const auto& [entry, inputs] : groups) {
        const std::string lines = written_by(entry, inputs.front());
        EXPECT_NE(lines.rfind("error", 0), 0u) << inputs.front();
        for (const std::string& input : inputs) {
            EXPECT_EQ(written_by(entry, input), lines) << input << " and " << inputs.front();
        }
    }
    // An empty per-year leaves a plan a plan: its deposit counts.
    EXPECT_EQ(written_by(solve, "1000,?,0.05,2000,,100"), "answer 6\nat 2020.29\nshort 1828.84\n");
    EXPECT_EQ(written_by(solve, "1000,?,0.05,2000"), "answer 15\nat 2078.93\nshort 1979.93\n");
}

// An input that cannot be read: status 1, and nothing written.
TEST(Question, ThatCannotBeReadFails)
{
    for (const auto entry : {solve, plan, compound::write_schedule}) {
        std::FILE* folder = std::fopen(".", "r"); // opens on Linux, and fails on reading
        if (folder == nullptr) {
            GTEST_SKIP() << "no folder opens as a stream here";
        }
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(entry(folder, out), 1);
        EXPECT_EQ(std::ftell(out), 0);
        std::fclose(folder);
        std::fclose(out);
    }
}

// An error line that cannot be written: status 1.
TEST(Question, WhoseErrorCannotBeWrittenFails)
{
    for (const auto& [entry, input] :
         {std::pair{solve, "1000,1,0.05,1000"}, std::pair{plan, "1000,10,0.05,7,100"}}) {
        if (const auto status = status_writing_to_full(entry, input)) {
            EXPECT_EQ(*status, 1) << input;
        }
    }
}

} // namespace
