// What one of the program's entries writes for a standard input, for the
// unit tests: the input through a temporary file, the output read back whole.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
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

// The status an entry returns for `input` when no output can be written: to a
// device that is always full. Nothing where there is no such device.
inline std::optional<int> status_writing_to_full(int (*entry)(std::FILE*, std::FILE*),
                                                 const std::string& input)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        return std::nullopt;
    }
    std::FILE* in = std::tmpfile();
    EXPECT_NE(in, nullptr);
    std::fputs(input.c_str(), in);
    std::rewind(in);
    const int status = entry(in, full);
    std::fclose(in);
    std::fclose(full);
    return status;
}
