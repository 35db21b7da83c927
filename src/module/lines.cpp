/*
 * Writes each line word by word and flushes it, tracking one flag that any failed write clears for
 * good.
 */
#include "module/lines.hpp"

#include <string>

namespace compound {

void Lines::write(std::initializer_list<std::string_view> words) noexcept
{
    char separator = '\0';
    for (const std::string_view word : words) {
        written_ = written_ && (separator == '\0' || std::fputc(separator, out_) != EOF) &&
                   std::fwrite(word.data(), 1, word.size(), out_) == word.size();
        separator = ' ';
    }
    // Short-circuiting skips the newline and flush after a failed word, so that line and later
    // ones stay failed.
    written_ = written_ && std::fputc('\n', out_) != EOF && std::fflush(out_) == 0;
}

int Lines::status(const char* what) const
{
    if (written_) {
        return 0;
    }
    std::perror(("compound: cannot write " + std::string(what)).c_str());
    return 1;
}

} // namespace compound
