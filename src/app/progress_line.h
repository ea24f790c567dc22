#pragma once

#include <string>

#include "minimum.h"

// Shows the minimum search's progress on standard error once it has run for a second, on one
// line that is cleared when the search ends.
class progress_line {
 public:
  explicit progress_line(const std::string& folder);
  progress_line(const progress_line&) = delete;
  progress_line& operator=(const progress_line&) = delete;
  ~progress_line();

  void operator()(const search_progress& p);

 private:
  std::string folder_;
  bool shown_ = false;
};
