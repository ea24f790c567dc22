#include "command_words.h"

#include <cstring>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Characters a shell gives a meaning of its own when they are not quoted.
bool shell_special(char c) { return std::strchr(";|&<>()$`*?[", c) != nullptr && c != '\0'; }

// Every {...} of a word is a known placeholder; else the reason.
std::optional<std::string> placeholder_problem(const std::string& word) {
  for (std::size_t open = word.find('{'); open != std::string::npos;
       open = word.find('{', open + 1)) {
    const std::size_t close = word.find('}', open);
    if (close == std::string::npos) break;
    const std::string name = word.substr(open, close - open + 1);
    if (name == "{folder}" || name == "{function}") {
      open = close;
      continue;
    }
    if (name.find('{', 1) != std::string::npos) continue;  // "{{folder}": the inner one counts
    return "unknown placeholder " + name + " (known: {folder}, {function})";
  }
  return std::nullopt;
}

}  // namespace

std::optional<command_template> split_command(const std::string& text, std::string& problem) {
  command_template command;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_blank(c)) {
      if (in_word) command.words.push_back(word);
      word.clear();
      in_word = false;
    } else if (c == '\\') {
      if (i + 1 == text.size()) {
        problem = "the command ends in a backslash";
        return std::nullopt;
      }
      if (text[i + 1] != '\n') {  // backslash and line feed: the line goes on
        word += text[i + 1];
        in_word = true;
      }
      ++i;
    } else if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      if (end == std::string::npos) {
        problem = "a single quote is not closed";
        return std::nullopt;
      }
      word += text.substr(i + 1, end - i - 1);
      in_word = true;
      i = end;
    } else if (c == '"') {
      std::size_t j = i + 1;
      for (; j < text.size() && text[j] != '"'; ++j) {
        if (text[j] == '\\' && j + 1 < text.size() && std::strchr("$`\"\\\n", text[j + 1])) {
          if (text[j + 1] != '\n') word += text[j + 1];
          ++j;
        } else if (text[j] == '$' || text[j] == '`') {
          problem = std::string("'") + text[j] +
                    "' inside double quotes would be expanded by a shell; the command is not "
                    "run through one: write it inside single quotes";
          return std::nullopt;
        } else {
          word += text[j];
        }
      }
      if (j == text.size()) {
        problem = "a double quote is not closed";
        return std::nullopt;
      }
      in_word = true;
      i = j;
    } else if (shell_special(c) || (!in_word && (c == '~' || c == '#'))) {
      problem = std::string("'") + c +
                "' has a meaning of its own to a shell and the command is not run through one: "
                "quote it to pass it on as it stands";
      return std::nullopt;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) command.words.push_back(word);
  if (command.words.empty()) {
    problem = "the command is empty";
    return std::nullopt;
  }
  for (const std::string& w : command.words) {
    if (const auto bad = placeholder_problem(w)) {
      problem = *bad;
      return std::nullopt;
    }
  }
  return command;
}

std::vector<std::string> command_words(const command_template& command, const std::string& folder,
                                       const std::string& function) {
  std::vector<std::string> words;
  for (const std::string& w : command.words) {
    std::string out;
    for (std::size_t i = 0; i < w.size();) {
      if (w.compare(i, 8, "{folder}") == 0) {
        out += folder;
        i += 8;
      } else if (w.compare(i, 10, "{function}") == 0) {
        out += function;
        i += 10;
      } else {
        out += w[i++];
      }
    }
    words.push_back(out);
  }
  return words;
}
