#include "cause_list.h"

#include <utility>

#include "message_words.h"

cause_list::~cause_list() {
  for (const cause& c : causes_) {
    if (c.count == 1) {
      out_.push_back(c.first.alone);
    } else {
      out_.push_back(file_ + (c.lines.empty() ? "" : " " + places(c.lines, c.distinct_lines)) +
                     ": " + std::to_string(c.count) + " " + c.first.many);
    }
  }
}

cause_list::cause& cause_list::find(std::string_view kind) {
  for (cause& c : causes_) {
    if (c.kind == kind) return c;
  }
  causes_.emplace_back();
  causes_.back().kind = std::string(kind);
  return causes_.back();
}

std::size_t cause_list::count(std::string_view kind) const {
  for (const cause& c : causes_) {
    if (c.kind == kind) return c.count;
  }
  return 0;
}

void cause_list::rephrase(std::string_view kind, first_case texts) {
  for (cause& c : causes_) {
    if (c.kind == kind) c.first = std::move(texts);
  }
}
