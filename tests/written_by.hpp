// What one of the program's entries writes for a standard input, for the
// unit tests: the input through a temporary file, the output read back whole.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// What an entry writes for `input`; it must return `status`.
inline std::string written_by(int (*entry)(std::FILE*, std::FILE*), const std::string& input,
                              int status = 0)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    EXPECT_NE(in, nullptr);
    EXPECT_NE(out, nullptr);
    std::fputs(input.c_str(), in);
    std::rewind(in);
    EXPECT_EQ(entry(in, out), status) << input;
    std::rewind(out);
    std::string text;
    for (int c = std::getc(out); c != EOF; c = std::getc(out)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(in);
    std::fclose(out);
    return text;
}
