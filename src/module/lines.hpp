// The lines the module's entries write: words one space apart, each line
// flushed as soon as it is written, so that the page sees it at once.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace compound {

class Lines {
  public:
    explicit Lines(std::FILE* out) noexcept : out_(out) {}

    // Writes `words` one space apart and a newline, and flushes the line.
    // Once a line has failed, writes nothing more.
    void write(std::initializer_list<std::string_view> words) noexcept;

    // Whether every line so far was written.
    bool written() const noexcept { return written_; }

    // 0 if every line was written; otherwise 1, with "compound: cannot write
    // <what>" and the system's reason on standard error.
    int status(const char* what) const;

  private:
    std::FILE* out_;
    bool written_ = true;
};

} // namespace compound
