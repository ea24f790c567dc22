#include "cause_list.h"

#include <utility>

#include "message_words.h"

std::string cause_warning(const std::string& file, const cause_places& at, const std::string& alone,
                          const std::string& many) {
  if (at.count == 1) return alone;
  return file + (at.lines.empty() ? "" : " " + places(at.lines, at.distinct_lines)) + ": " +
         std::to_string(at.count) + " " + many;
}

cause_list::~cause_list() {
  for (const cause& c : causes_) {
    out_.push_back(cause_warning(file_, c.places, c.first.alone, c.first.many));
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
    if (c.kind == kind) return c.places.count;
  }
  return 0;
}

void cause_list::rephrase(std::string_view kind, first_case texts) {
  for (cause& c : causes_) {
    if (c.kind == kind) c.first = std::move(texts);
  }
}
