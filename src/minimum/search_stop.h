// When the search stops: at the deadline (the clock cut it), or at the end of a phase counted
// in nodes. Once stopped, every step of the search returns as soon as it asks.
#pragma once

#include <chrono>
#include <cstddef>
#include <limits>

class search_stop {
 public:
  explicit search_stop(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}

  // True once the search must stop; asked often, by every step.
  bool should_stop() {
    if (stopped_) return true;
    if (std::chrono::steady_clock::now() > deadline_) {
      timed_out_ = stopped_ = true;
    } else if (nodes_ > phase_end_) {
      stopped_ = true;
    }
    return stopped_;
  }
  bool stopped() const { return stopped_; }
  bool timed_out() const { return timed_out_; }

  void count_node() { ++nodes_; }
  std::size_t nodes() const { return nodes_; }
  // The current phase ends after `more` further nodes.
  void end_phase_after(std::size_t more) { phase_end_ = nodes_ + more; }
  // A phase that ended by its node count gives way to the next one, without an end.
  void next_phase() {
    stopped_ = false;
    phase_end_ = std::numeric_limits<std::size_t>::max();
  }

 private:
  std::chrono::steady_clock::time_point deadline_;
  std::size_t nodes_ = 0;
  std::size_t phase_end_ = std::numeric_limits<std::size_t>::max();
  bool stopped_ = false;
  bool timed_out_ = false;
};
