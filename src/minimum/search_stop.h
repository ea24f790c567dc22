// When the search stops. Its main limit is a budget of work, counted in the search's own
// steps (cubes of the lattice, entries of the matrix, nodes) in every phase from the primes
// on, so that where it stops, and so the cover and bound it reaches, is the same on every
// machine under any load. The clock is only a safety cap; the end records which came first.
// A phase of the search may also end after a number of nodes, and the next phase go on.
//
// Invariant: the stopping decisions depend on integers only (work units and nodes), except
// the deadline, whose firing is recorded as search_end::time_limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "minimum.h"

class search_stop {
 public:
  search_stop(std::chrono::steady_clock::time_point deadline, std::uint64_t budget)
      : deadline_(deadline), budget_(budget) {}

  // Work done since the last call, in units (about one entry of the matrix touched, or one
  // cube of the lattice).
  void charge(std::uint64_t units) { spent_ += units; }
  std::uint64_t spent() const { return spent_; }
  std::uint64_t left() const { return budget_ > spent_ ? budget_ - spent_ : 0; }
  // Leaves `units` of the budget for work still owed after the stop (a last quick cover).
  void hold_back(std::uint64_t units) { budget_ = budget_ > units ? budget_ - units : 0; }
  // False, and stopped by the budget, when `units` more would pass it.
  bool can_afford(std::uint64_t units) {
    if (!should_stop() && (units > budget_ || spent_ > budget_ - units)) {
      end_ = search_end::budget;
      stopped_ = true;
    }
    return !stopped_;
  }
  void set_deadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

  // True once the search must stop; asked often, by every step.
  bool should_stop() {
    if (stopped_) return true;
    if (spent_ > budget_) {
      end_ = search_end::budget;
      stopped_ = true;
    } else if (std::chrono::steady_clock::now() > deadline_) {
      end_ = search_end::time_limit;
      stopped_ = true;
    } else if (nodes_ > phase_end_) {
      stopped_ = true;
    }
    return stopped_;
  }
  bool stopped() const { return stopped_; }
  // Stopped for good, by the budget or the clock (not by the end of a phase).
  bool cut_short() const { return end_ != search_end::finished; }
  search_end end() const { return end_; }

  void count_node() {
    ++nodes_;
    ++spent_;
  }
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
  std::uint64_t budget_;
  std::uint64_t spent_ = 0;
  std::size_t nodes_ = 0;
  std::size_t phase_end_ = std::numeric_limits<std::size_t>::max();
  bool stopped_ = false;
  search_end end_ = search_end::finished;
};
