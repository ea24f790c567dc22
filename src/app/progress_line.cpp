#include "progress_line.h"

#include <cstdio>

#include "visible_text.h"

void progress_board::update(const std::string& folder, const search_progress& p) {
  if (p.seconds < 1) return;
  mutex_.lock();
  shown_ = true;
  shown_folder_ = folder;
  std::fprintf(stderr, "\r\x1b[K%s: minimum search %.0f s, best %zu products, at least %zu",
               folder.c_str(), p.seconds, p.best_products, p.lower_bound);
  std::fflush(stderr);
  mutex_.unlock();
}

void progress_board::finished(const std::string& folder) {
  mutex_.lock();
  if (shown_ && shown_folder_ == folder) clear();
  mutex_.unlock();
}

void progress_board::clear() {
  if (!shown_) return;
  std::fprintf(stderr, "\r\x1b[K");
  std::fflush(stderr);
  shown_ = false;
}

progress_line::progress_line(progress_board& board, const std::string& folder)
    : board_(board), folder_(visible_name(folder)) {}

progress_line::~progress_line() { board_.finished(folder_); }

void progress_line::operator()(const search_progress& p) { board_.update(folder_, p); }
