#pragma once

#include <string>
#include <utility>
#include <vector>

#include "batch_threads.h"
#include "minimum.h"

// The minimum search's progress on standard error (a terminal), on one line that is cleared when
// the search ends. Folders analysed at once share the line: it shows the search that started
// first and how many others run beside it. Everything the batch writes goes through `print`,
// so that no report lands on a half line.
class progress_board {
 public:
  progress_board() = default;
  progress_board(const progress_board&) = delete;
  progress_board& operator=(const progress_board&) = delete;

  // From any thread: the search of `folder` (one per `id`) has run p.seconds; it is shown from
  // a second on.
  void update(const void* id, const std::string& folder, const search_progress& p);
  // From any thread: the search of `id` has ended.
  void finished(const void* id);
  // Runs `print` with the line cleared and no progress drawn meanwhile.
  template <class Print>
  void print(Print&& print) {
    mutex_.lock();
    clear();
    print();
    mutex_.unlock();
  }

 private:
  void clear();  // with mutex_ held
  void draw();   // with mutex_ held
  batch_mutex mutex_;
  bool shown_ = false;
  std::vector<std::pair<const void*, std::string>> searches_;  // in the order they were shown
};

// One folder's reporter to the board, handed to the analysis.
class progress_line {
 public:
  progress_line(progress_board& board, const std::string& folder);
  progress_line(const progress_line&) = delete;
  progress_line& operator=(const progress_line&) = delete;
  ~progress_line();

  void operator()(const search_progress& p);

 private:
  progress_board& board_;
  std::string folder_;  // as shown: escaped
};
