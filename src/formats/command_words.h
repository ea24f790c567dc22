#pragma once

#include <optional>
#include <string>
#include <vector>

// The words of a command line, split as a POSIX shell splits them (blanks between words, single
// quotes, double quotes, backslashes) but never run through one: nothing is expanded, so the
// characters that would make a shell do something else (;, |, &, <, >, (, ), $, `, *, ?, [, a
// leading ~ or #) are refused unless quoted, rather than passed on with another meaning.
// Then the placeholders of each word: {folder} and {function} are replaced by their values as
// they stand, inside the one word, whatever they hold.

struct command_template {
  std::vector<std::string> words;  // as split, placeholders still in them
};

// The command's words, or nothing with the reason in `problem`.
std::optional<command_template> split_command(const std::string& text, std::string& problem);

// The words with {folder} and {function} replaced.
std::vector<std::string> command_words(const command_template& command, const std::string& folder,
                                       const std::string& function);
