/*
 * Keeps one terminal line up to date for several searches running at once. Each progress_line uses
 * its own address as its id, and its calls reach the shared board, which changes its list and
 * draws under one mutex. The destructor takes the entry off the board, so no separate end call is
 * needed, but the board must outlive its reporters.
 */
#include "progress_line.h"

#include <algorithm>
#include <cstdio>

#include "visible_text.h"

void progress_board::update(const void* id, const std::string& folder, const search_progress& p) {
  if (p.seconds < 1) return;
  char figures[160];
  std::snprintf(figures, sizeof figures, ": minimum search %.0f s, best %zu products, at least %zu",
                p.seconds, p.best_products, p.lower_bound);
  mutex_.lock();
  auto search = std::find_if(searches_.begin(), searches_.end(),
                             [&](const auto& s) { return s.first == id; });
  if (search == searches_.end()) search = searches_.insert(searches_.end(), {id, {}});
  search->second = folder + figures;
  draw();
  mutex_.unlock();
}

void progress_board::finished(const void* id) {
  mutex_.lock();
  const auto search = std::find_if(searches_.begin(), searches_.end(),
                                   [&](const auto& s) { return s.first == id; });
  if (search != searches_.end()) {
    searches_.erase(search);
    // If print() has cleared the line, it is not redrawn here but by the next update().
    if (searches_.empty()) {
      clear();
    } else if (shown_) {
      draw();
    }
  }
  mutex_.unlock();
}

void progress_board::clear() {
  if (!shown_) return;
  std::fprintf(stderr, "\r\x1b[K");
  std::fflush(stderr);
  shown_ = false;
}

void progress_board::draw() {
  std::string line = searches_.front().second;
  // With three searches listed, the first is shown followed by "(2 more)".
  if (searches_.size() > 1) line += " (" + std::to_string(searches_.size() - 1) + " more)";
  std::fprintf(stderr, "\r\x1b[K%s", line.c_str());
  std::fflush(stderr);
  shown_ = true;
}

progress_line::progress_line(progress_board& board, const std::string& folder)
    : board_(board), folder_(visible_name(folder)) {}

progress_line::~progress_line() { board_.finished(this); }

void progress_line::operator()(const search_progress& p) { board_.update(this, folder_, p); }
