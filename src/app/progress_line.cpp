#include "progress_line.h"

#include <cstdio>

#include "visible_text.h"

progress_line::progress_line(const std::string& folder) : folder_(visible_name(folder)) {}

progress_line::~progress_line() {
  if (shown_) std::fprintf(stderr, "\r\x1b[K");
}

void progress_line::operator()(const search_progress& p) {
  if (p.seconds < 1) return;
  shown_ = true;
  std::fprintf(stderr, "\r\x1b[K%s: minimum search %.0f s, best %zu products, at least %zu",
               folder_.c_str(), p.seconds, p.best_products, p.lower_bound);
  std::fflush(stderr);
}
