// The minimum cover of the ones by prime implicants: unate covering with reductions and
// branch and bound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

#include "minimum.h"

namespace {

using steady = std::chrono::steady_clock;
using index_t = std::uint32_t;

// Lists of indices, all in one array: list i is items[start[i]] up to items[start[i + 1]].
// Hundreds of thousands of short lists cost one allocation, not one each.
struct index_lists {
  struct list {
    const index_t* first;
    const index_t* last;
    const index_t* begin() const { return first; }
    const index_t* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    index_t operator[](std::size_t i) const { return first[i]; }
  };

  std::vector<std::size_t> start{0};
  std::vector<index_t> items;

  std::size_t size() const { return start.size() - 1; }
  list operator[](std::size_t i) const {
    return {items.data() + start[i], items.data() + start[i + 1]};
  }
  void end_list() { start.push_back(items.size()); }
};

// Rows are the ones, columns the primes; a column covers the rows of the ones in its prime.
struct cover_matrix {
  index_lists row_cols;  // sorted
  index_lists col_rows;  // sorted
  std::vector<std::int64_t> cost;
};

bool sorted_contains(index_lists::list v, index_t x) {
  return std::binary_search(v.begin(), v.end(), x);
}

// The covering search on one matrix. Rows and columns are switched off and back on through a
// trail, so that every branch undoes exactly what it did.
class cover_search {
 public:
  cover_search(const cover_matrix& m, steady::time_point start, steady::time_point deadline,
               std::int64_t product_cost,
               const std::function<void(const search_progress&)>& progress)
      : m_(m),
        start_(start),
        deadline_(deadline),
        product_cost_(product_cost),
        progress_(progress),
        row_alive_(m.row_cols.size(), 1),
        col_alive_(m.col_rows.size(), 1),
        row_count_(m.row_cols.size()),
        col_count_(m.col_rows.size()),
        slack_(m.col_rows.size()),
        slack_stamp_(m.col_rows.size(), 0),
        u_(m.row_cols.size(), 0),
        red_(m.col_rows.size(), 0) {
    for (index_t r = 0; r < row_count_.size(); ++r) {
      row_count_[r] = static_cast<index_t>(m.row_cols[r].size());
    }
    for (index_t c = 0; c < col_count_.size(); ++c) {
      col_count_[c] = static_cast<index_t>(m.col_rows[c].size());
    }
    alive_rows_ = row_count_.size();
    if (!m.cost.empty()) {
      min_col_cost_ = *std::min_element(m.cost.begin(), m.cost.end());
      max_col_cost_ = *std::max_element(m.cost.begin(), m.cost.end());
    }
  }

  // Runs the whole search, until done or the deadline.
  void run() {
    const bool reduced = reduce();
    // Reductions keep some optimum, so the bound holds even if they were cut short.
    root_bound_ = cost_ + rounded(static_cast<double>(bound(true)));
    if (timed_out_) {
      quick_cover();  // the greedy cover would run past the deadline on a large problem
    } else {
      greedy_complete(false);
    }
    if (!reduced || timed_out_ || root_bound_ >= best_cost_) return;
    const double bound = lagrange(root_iterations_, 2.0, root_patience_, 10);
    root_bound_ = std::max(root_bound_, cost_ + rounded(bound));
    root_iterations_ = 300;  // later runs at the root start from good multipliers
    if (timed_out_ || root_bound_ >= best_cost_) return;
    if (alive_rows_ > plain_rows) {
      // Dives with smaller and smaller batches. A fixed number: the cover found must not depend
      // on the clock when the search ends before the deadline.
      for (std::size_t share = 10; share <= 40 && !stopped_; share *= 2) dive(share);
    }
    // A plain search first, for a good cover; on a large problem it has all the time. Its end
    // is counted in nodes, not seconds, for the same reason.
    if (alive_rows_ <= plain_rows) phase_nodes_ = nodes_ + plain_nodes;
    branch(0);
    if (!stopped_) return;  // finished: the best cover is a minimum
    if (timed_out_) return;
    stopped_ = false;
    phase_nodes_ = std::numeric_limits<std::size_t>::max();
    // Then products first: passes that only look for a cover of `products` products, from the
    // lower bound up. A pass that finds one goes on to the fewest literals and ends the search;
    // one that finds none proves one more product is needed.
    for (;;) {
      const std::int64_t products = std::max(root_bound_ / product_cost_, proven_products_);
      limit_ = products < best_cost_ / product_cost_ ? (products + 1) * product_cost_ : max_cost;
      branch(0);
      if (timed_out_ || limit_ == max_cost || best_cost_ < limit_) return;
      proven_products_ = products + 1;
      report(true);
    }
  }

  // A proven lower bound on the number of products.
  std::size_t products_bound() const {
    return static_cast<std::size_t>(std::max(root_bound_ / product_cost_, proven_products_));
  }

  bool timed_out() const { return timed_out_; }
  const std::vector<index_t>& best() const { return best_; }
  std::size_t nodes() const { return nodes_; }

 private:
  enum op_kind : std::uint8_t { kill_row, kill_col, choose };

  bool out_of_time() {
    if (stopped_) return true;
    if (steady::now() > deadline_) {
      timed_out_ = stopped_ = true;
    } else if (nodes_ > phase_nodes_) {
      stopped_ = true;
    }
    return stopped_;
  }

  void remove_row(index_t r) {
    row_alive_[r] = 0;
    --alive_rows_;
    for (index_t c : m_.row_cols[r]) {
      if (col_alive_[c]) --col_count_[c];
    }
    trail_.push_back({kill_row, r});
  }

  void remove_col(index_t c) {
    col_alive_[c] = 0;
    for (index_t r : m_.col_rows[c]) {
      if (row_alive_[r]) --row_count_[r];
    }
    trail_.push_back({kill_col, c});
  }

  void select(index_t c) {
    for (index_t r : m_.col_rows[c]) {
      if (row_alive_[r]) remove_row(r);
    }
    remove_col(c);
    chosen_.push_back(c);
    cost_ += m_.cost[c];
    trail_.push_back({choose, c});
  }

  void undo(std::size_t mark) {
    while (trail_.size() > mark) {
      const auto [kind, i] = trail_.back();
      trail_.pop_back();
      if (kind == kill_row) {
        row_alive_[i] = 1;
        ++alive_rows_;
        for (index_t c : m_.row_cols[i]) {
          if (col_alive_[c]) ++col_count_[c];
        }
      } else if (kind == kill_col) {
        col_alive_[i] = 1;
        for (index_t r : m_.col_rows[i]) {
          if (row_alive_[r]) ++row_count_[r];
        }
      } else {
        chosen_.pop_back();
        cost_ -= m_.cost[i];
      }
    }
  }

  // Essential columns, dominated columns and dominated rows until none is left. False when a
  // row can no longer be covered, the bound is reached, or time is up.
  bool reduce() {
    for (bool changed = true; changed;) {
      changed = false;
      for (index_t r = 0; r < row_alive_.size(); ++r) {
        if (!row_alive_[r]) continue;
        if (row_count_[r] == 0) return false;
        if (row_count_[r] == 1) {
          for (index_t c : m_.row_cols[r]) {
            if (col_alive_[c]) {
              select(c);
              break;
            }
          }
          changed = true;
        }
      }
      if (cost_ >= ceiling()) return false;
      if (alive_rows_ == 0) return true;
      if (out_of_time()) return false;
      if (remove_dominated_columns()) changed = true;
      if (out_of_time()) return false;
      if (remove_dominated_rows()) changed = true;
      if (out_of_time()) return false;
    }
    return true;
  }

  // Column c goes if another column covers all its remaining rows at no higher cost.
  bool remove_dominated_columns() {
    bool removed = false;
    for (index_t c = 0; c < col_alive_.size(); ++c) {
      if (!col_alive_[c]) continue;
      if ((c & 1023) == 0 && out_of_time()) return removed;
      if (col_count_[c] == 0) {
        remove_col(c);
        removed = true;
        continue;
      }
      // Candidates: the columns of c's row with the fewest columns.
      index_t pivot = 0;
      index_t pivot_count = std::numeric_limits<index_t>::max();
      for (index_t r : m_.col_rows[c]) {
        if (row_alive_[r] && row_count_[r] < pivot_count) {
          pivot = r;
          pivot_count = row_count_[r];
        }
      }
      for (index_t d : m_.row_cols[pivot]) {
        if (d == c || !col_alive_[d] || m_.cost[d] > m_.cost[c] || col_count_[d] < col_count_[c]) {
          continue;
        }
        if (rows_within(c, d)) {
          remove_col(c);
          removed = true;
          break;
        }
      }
    }
    return removed;
  }

  bool rows_within(index_t c, index_t d) const {
    for (index_t r : m_.col_rows[c]) {
      if (row_alive_[r] && !sorted_contains(m_.col_rows[d], r)) return false;
    }
    return true;
  }

  // Row s goes if another row r has all its columns among s's: covering r covers s.
  bool remove_dominated_rows() {
    bool removed = false;
    for (index_t r = 0; r < row_alive_.size(); ++r) {
      if (!row_alive_[r]) continue;
      if ((r & 1023) == 0 && out_of_time()) return removed;
      index_t pivot = 0;
      index_t pivot_count = std::numeric_limits<index_t>::max();
      for (index_t c : m_.row_cols[r]) {
        if (col_alive_[c] && col_count_[c] < pivot_count) {
          pivot = c;
          pivot_count = col_count_[c];
        }
      }
      for (index_t s : m_.col_rows[pivot]) {
        if (s == r || !row_alive_[s] || row_count_[s] < row_count_[r]) continue;
        if (cols_within(r, s)) {
          remove_row(s);
          removed = true;
        }
      }
    }
    return removed;
  }

  bool cols_within(index_t r, index_t s) const {
    for (index_t c : m_.row_cols[r]) {
      if (col_alive_[c] && !sorted_contains(m_.row_cols[s], c)) return false;
    }
    return true;
  }

  std::vector<index_t> alive_rows_by_count() const {
    std::vector<index_t> rows;
    rows.reserve(alive_rows_);
    for (index_t r = 0; r < row_alive_.size(); ++r) {
      if (row_alive_[r]) rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [&](index_t a, index_t b) { return row_count_[a] < row_count_[b]; });
    return rows;
  }

  // A lower bound on the cost still needed: a feasible solution of the dual of the covering
  // LP, raised row by row (rows with few columns first, so that it includes a greedy set of
  // rows sharing no column).
  std::int64_t bound(bool seed_multipliers) {
    ++stamp_;
    std::int64_t total = 0;
    for (index_t r : alive_rows_by_count()) {
      std::int64_t y = std::numeric_limits<std::int64_t>::max();
      for (index_t c : m_.row_cols[r]) {
        if (!col_alive_[c]) continue;
        if (slack_stamp_[c] != stamp_) {
          slack_stamp_[c] = stamp_;
          slack_[c] = m_.cost[c];
        }
        y = std::min(y, slack_[c]);
      }
      if (seed_multipliers) u_[r] = y > 0 ? static_cast<double>(y) : 0.0;
      if (y <= 0) continue;
      total += y;
      for (index_t c : m_.row_cols[r]) {
        if (col_alive_[c]) slack_[c] -= y;
      }
    }
    return total;
  }

  // Completes the current partial cover greedily (most new rows per cost), drops redundant
  // columns, and keeps the result if it beats the best.
  // With `lagrangian`, starts from the columns of negative reduced cost.
  void greedy_complete(bool lagrangian) {
    std::vector<index_t> need(m_.row_cols.size(), 0);  // 1: row still to cover
    for (index_t r = 0; r < need.size(); ++r) need[r] = row_alive_[r];
    std::vector<index_t> picked = chosen_;
    if (lagrangian) {
      for (index_t c : cols_) {
        if (!col_alive_[c] || red_[c] >= 0) continue;
        picked.push_back(c);
        for (index_t r : m_.col_rows[c]) need[r] = 0;
      }
    }
    std::vector<index_t> gain(m_.col_rows.size(), 0);
    using entry = std::pair<std::pair<std::int64_t, std::int64_t>, index_t>;
    std::priority_queue<entry> queue;
    auto key = [&](index_t c) {
      // Gain per cost, compared exactly as gain * scale / cost; ties to cheaper, lower index.
      return std::make_pair(static_cast<std::int64_t>(gain[c]) * product_cost_ * 64 / m_.cost[c],
                            -m_.cost[c]);
    };
    for (index_t c = 0; c < gain.size(); ++c) {
      if (!col_alive_[c]) continue;
      for (index_t r : m_.col_rows[c]) gain[c] += need[r];
      if (gain[c] > 0) queue.push({key(c), c});
    }
    while (!queue.empty()) {
      const entry top = queue.top();
      queue.pop();
      const index_t c = top.second;
      if (gain[c] == 0) continue;
      if (top.first != key(c)) {
        queue.push({key(c), c});
        continue;
      }
      picked.push_back(c);
      for (index_t r : m_.col_rows[c]) {
        if (!need[r]) continue;
        need[r] = 0;
        for (index_t d : m_.row_cols[r]) {
          if (gain[d] > 0) --gain[d];
        }
      }
    }
    for (index_t r = 0; r < need.size(); ++r) {
      if (need[r]) return;  // a row no column covers
    }
    // Redundant columns: every row also covered by another picked column. Costly ones first.
    std::vector<index_t> times(m_.row_cols.size(), 0);
    for (index_t c : picked) {
      for (index_t r : m_.col_rows[c]) ++times[r];
    }
    // Only columns added here may go: the node's own stay, so that covers of independent
    // groups can be joined.
    std::vector<index_t> order(picked.size() - chosen_.size());
    std::iota(order.begin(), order.end(), static_cast<index_t>(chosen_.size()));
    std::stable_sort(order.begin(), order.end(), [&](index_t a, index_t b) {
      const index_t ca = picked[a], cb = picked[b];
      if (m_.cost[ca] != m_.cost[cb]) return m_.cost[ca] > m_.cost[cb];
      return lagrangian && col_alive_[ca] && col_alive_[cb] && red_[ca] > red_[cb];
    });
    std::vector<std::uint8_t> keep(picked.size(), 1);
    for (index_t i : order) {
      const index_t c = picked[i];
      bool redundant = true;
      for (index_t r : m_.col_rows[c]) {
        if (times[r] < 2) {
          redundant = false;
          break;
        }
      }
      if (!redundant) continue;
      keep[i] = 0;
      for (index_t r : m_.col_rows[c]) --times[r];
    }
    std::vector<index_t> result;
    std::int64_t total = 0;
    for (index_t i = 0; i < picked.size(); ++i) {
      if (keep[i]) {
        result.push_back(picked[i]);
        total += m_.cost[picked[i]];
      }
    }
    keep_if_cheaper(std::move(result), total);
  }

  // A cover in one pass, for when there is no time for the greedy one: each row not yet
  // covered takes its column with the most rows not yet covered.
  void quick_cover() {
    std::vector<std::uint8_t> covered(m_.row_cols.size(), 0);
    std::vector<index_t> picked = chosen_;
    std::int64_t total = cost_;
    for (index_t r = 0; r < covered.size(); ++r) {
      if (!row_alive_[r] || covered[r]) continue;
      index_t widest = 0;
      index_t most = 0;
      for (index_t c : m_.row_cols[r]) {
        if (!col_alive_[c]) continue;
        index_t fresh = 0;
        for (index_t s : m_.col_rows[c]) fresh += row_alive_[s] && !covered[s];
        if (fresh > most) {
          widest = c;
          most = fresh;
        }
      }
      if (most == 0) return;  // a row no column covers
      picked.push_back(widest);
      total += m_.cost[widest];
      for (index_t s : m_.col_rows[widest]) covered[s] = 1;
    }
    keep_if_cheaper(std::move(picked), total);
  }

  // A complete cover becomes the best if it costs less.
  void keep_if_cheaper(std::vector<index_t> cover, std::int64_t cost) {
    if (cost >= best_cost_) return;
    best_cost_ = cost;
    best_ = std::move(cover);
    report(true);
  }

  void report(bool always) {
    if (!progress_ || best_cost_ == max_cost || apart_ > 0) return;
    const double seconds = std::chrono::duration<double>(steady::now() - start_).count();
    if (!always && seconds < last_report_ + 0.5) return;
    last_report_ = seconds;
    const auto products = best_cost_ / product_cost_;
    progress_({static_cast<std::size_t>(products),
               static_cast<std::size_t>(best_cost_ - products * product_cost_), products_bound(),
               seconds});
  }

  // The cost still needed by any cover of the remaining rows, given a real lower bound on it:
  // whole units, and at least as many columns as the bound needs at the dearest column.
  std::int64_t rounded(double bound) const {
    if (bound <= 0) return 0;
    const double safe = bound * (1 - 1e-10) - 1e-6;  // rounding errors of the sums
    const auto whole = static_cast<std::int64_t>(std::ceil(safe));
    const auto columns =
        static_cast<std::int64_t>(std::ceil(safe / static_cast<double>(max_col_cost_)));
    return std::max(whole, columns * min_col_cost_);
  }

  // The cost a cover must stay below to matter: the best so far, or the pass's limit.
  std::int64_t ceiling() const { return std::min(best_cost_, limit_); }

  bool cut(double bound) const { return cost_ + rounded(bound) >= ceiling(); }

  // Lagrangian relaxation of the remaining rows, by subgradient steps from the current
  // multipliers. Leaves the best multipliers in u_, their reduced costs in red_, and the alive
  // rows and columns in rows_ and cols_; returns the best bound.
  // At the root (`heuristic_every` > 0) it runs on past the cut, for the bound it reports.
  double lagrange(int max_iterations, double step_factor, int patience, int heuristic_every) {
    rows_.clear();
    cols_.clear();
    for (index_t r = 0; r < row_alive_.size(); ++r) {
      if (row_alive_[r]) {
        row_local_[r] = static_cast<index_t>(rows_.size());
        rows_.push_back(r);
      }
    }
    // A compact copy of the remaining matrix, so that the iterations touch nothing else.
    entry_start_.clear();
    entries_.clear();
    for (index_t c = 0; c < col_alive_.size(); ++c) {
      if (!col_alive_[c]) continue;
      cols_.push_back(c);
      entry_start_.push_back(static_cast<index_t>(entries_.size()));
      for (index_t r : m_.col_rows[c]) {
        if (row_alive_[r]) entries_.push_back(row_local_[r]);
      }
    }
    entry_start_.push_back(static_cast<index_t>(entries_.size()));
    const std::size_t rows = rows_.size(), cols = cols_.size();
    std::vector<double> u(rows), best_u(rows), reduced(cols);
    std::vector<index_t> times(rows);
    for (std::size_t i = 0; i < rows; ++i) u[i] = u_[rows_[i]];
    best_u = u;
    auto reduce_costs = [&](const std::vector<double>& multipliers) {
      for (std::size_t j = 0; j < cols; ++j) {
        double value = static_cast<double>(m_.cost[cols_[j]]);
        for (index_t e = entry_start_[j]; e < entry_start_[j + 1]; ++e) {
          value -= multipliers[entries_[e]];
        }
        reduced[j] = value;
      }
    };
    double best = -1;
    int stale = 0;
    for (int iteration = 0; iteration < max_iterations; ++iteration) {
      if (out_of_time()) break;
      double value = 0;
      for (std::size_t i = 0; i < rows; ++i) value += u[i];
      std::fill(times.begin(), times.end(), 0);
      reduce_costs(u);
      for (std::size_t j = 0; j < cols; ++j) {
        if (reduced[j] >= 0) continue;
        value += reduced[j];
        for (index_t e = entry_start_[j]; e < entry_start_[j + 1]; ++e) ++times[entries_[e]];
      }
      if (value > best) {
        stale = value > best + 1e-6 * std::abs(best) ? 0 : stale + 1;
        best = value;
        best_u = u;
      } else {
        ++stale;
      }
      if (stale >= patience) {
        step_factor /= 2;
        stale = 0;
        if (step_factor < 1e-3) break;
      }
      if (heuristic_every == 0 && cut(best)) break;
      if (heuristic_every > 0 && iteration % heuristic_every == 0) {
        for (std::size_t j = 0; j < cols; ++j) red_[cols_[j]] = reduced[j];
        greedy_complete(true);
      }
      double norm = 0;
      for (std::size_t i = 0; i < rows; ++i) {
        const double g = 1.0 - times[i];
        norm += g * g;
      }
      if (norm == 0) break;  // the relaxed solution covers every row once: it is optimal
      // Steps aim at the best cover at the root, at the cut deeper down.
      const std::int64_t aim = heuristic_every > 0 ? best_cost_ : ceiling();
      const double target = aim == max_cost ? value * 1.1 + 1 : static_cast<double>(aim - cost_);
      const double step = step_factor * std::max(target - value, 1e-3 * std::abs(value)) / norm;
      for (std::size_t i = 0; i < rows; ++i) {
        u[i] = std::max(0.0, u[i] + step * (1.0 - times[i]));
      }
    }
    reduce_costs(best_u);
    for (std::size_t i = 0; i < rows; ++i) u_[rows_[i]] = best_u[i];
    for (std::size_t j = 0; j < cols; ++j) red_[cols_[j]] = reduced[j];
    return best;
  }

  // A quick way to a good cover of a large problem: fixes a batch of the columns of most
  // negative reduced cost at a time (1/share of them), with a short subgradient run between.
  void dive(std::size_t share) {
    const std::size_t mark = trail_.size();
    while (!stopped_ && reduce()) {
      if (alive_rows_ == 0) {
        keep_if_cheaper(chosen_, cost_);
        break;
      }
      lagrange(30, 0.5, 5, 0);
      greedy_complete(true);
      std::vector<std::pair<double, index_t>> order;
      for (index_t c : cols_) {
        if (col_alive_[c] && red_[c] < 0) order.push_back({red_[c], c});
      }
      if (order.empty()) {
        for (index_t c : cols_) {
          if (col_alive_[c]) order.push_back({red_[c], c});
        }
      }
      std::stable_sort(order.begin(), order.end());
      const std::size_t batch = std::max<std::size_t>(1, order.size() / share);
      for (std::size_t i = 0; i < batch && i < order.size(); ++i) {
        if (col_alive_[order[i].second]) select(order[i].second);
      }
    }
    undo(mark);
  }

  // Groups of the remaining rows that share no column, smallest first.
  std::vector<std::vector<index_t>> groups() {
    ++stamp_;
    std::vector<std::vector<index_t>> result;
    for (index_t start = 0; start < row_alive_.size(); ++start) {
      if (!row_alive_[start] || row_seen_[start] == stamp_) continue;
      std::vector<index_t> group{start};
      row_seen_[start] = stamp_;
      for (std::size_t next = 0; next < group.size(); ++next) {
        for (index_t c : m_.row_cols[group[next]]) {
          if (!col_alive_[c] || slack_stamp_[c] == stamp_) continue;
          slack_stamp_[c] = stamp_;
          for (index_t r : m_.col_rows[c]) {
            if (row_alive_[r] && row_seen_[r] != stamp_) {
              row_seen_[r] = stamp_;
              group.push_back(r);
            }
          }
        }
      }
      result.push_back(std::move(group));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return result;
  }

  // Covers independent groups of rows one at a time, each by its own search with the budget
  // the others leave it. Records the union if it beats the ceiling.
  void solve_apart(const std::vector<std::vector<index_t>>& parts, int depth) {
    // The node's Lagrangian bound splits into one bound per group.
    std::vector<double> lower(parts.size(), 0);
    for (index_t g = 0; g < parts.size(); ++g) {
      for (index_t r : parts[g]) {
        row_group_[r] = g;
        lower[g] += u_[r];
      }
    }
    for (index_t c = 0; c < col_alive_.size(); ++c) {
      if (!col_alive_[c] || red_[c] >= 0) continue;
      for (index_t r : m_.col_rows[c]) {
        if (row_alive_[r]) {
          lower[row_group_[r]] += red_[c];
          break;
        }
      }
    }
    std::vector<std::int64_t> floor_lower(parts.size());
    std::int64_t rest = 0;
    for (index_t g = 0; g < parts.size(); ++g) {
      const double safe = lower[g] * (1 - 1e-10) - 1e-6;
      floor_lower[g] = safe > 0 ? static_cast<std::int64_t>(std::floor(safe)) : 0;
      rest += floor_lower[g];
    }
    const std::int64_t top = ceiling();
    const std::vector<index_t> saved_best = best_;
    const std::int64_t saved_best_cost = best_cost_;
    const std::int64_t saved_limit = limit_;
    std::vector<index_t> picked;
    std::int64_t total = cost_;
    bool found = true;
    ++apart_;
    for (index_t g = 0; g < parts.size() && found; ++g) {
      rest -= floor_lower[g];
      const std::int64_t budget = top - total - rest;  // the group must cost less
      if (floor_lower[g] >= budget) {
        found = false;
        break;
      }
      const std::size_t mark = trail_.size();
      for (index_t h = 0; h < parts.size(); ++h) {
        if (h == g) continue;
        for (index_t r : parts[h]) {
          if (row_alive_[r]) remove_row(r);
        }
      }
      best_.clear();
      best_cost_ = cost_ + budget;
      limit_ = max_cost;
      branch(depth + 1);
      undo(mark);
      if (stopped_ || best_cost_ >= cost_ + budget) {
        found = false;
        break;
      }
      total += best_cost_ - cost_;
      picked.insert(picked.end(), best_.begin() + static_cast<std::ptrdiff_t>(chosen_.size()),
                    best_.end());
    }
    --apart_;
    best_ = saved_best;
    best_cost_ = saved_best_cost;
    limit_ = saved_limit;
    if (found && total < top) {
      std::vector<index_t> cover = chosen_;
      cover.insert(cover.end(), picked.begin(), picked.end());
      keep_if_cheaper(std::move(cover), total);
    }
  }

  // One node: reduce, bound, fix columns by reduced cost, and branch on the row with the
  // fewest columns.
  void branch(int depth) {
    ++nodes_;
    if ((nodes_ & 63) == 0) report(false);
    if (out_of_time()) return;
    const std::size_t mark = trail_.size();
    for (int round = 0;; ++round) {
      if (!reduce()) {
        undo(mark);
        return;
      }
      if (alive_rows_ == 0) {
        keep_if_cheaper(chosen_, cost_);
        undo(mark);
        return;
      }
      if (cut(static_cast<double>(bound(false)))) {
        undo(mark);
        return;
      }
      const double bound = depth == 0 && round == 0
                               ? lagrange(root_iterations_, 2.0, root_patience_, 10)
                               : lagrange(node_iterations_, 0.5, node_patience_, 0);
      if (depth == 0 && round == 0) root_bound_ = std::max(root_bound_, cost_ + rounded(bound));
      if (stopped_ || cut(bound)) {
        undo(mark);
        return;
      }
      greedy_complete(true);
      // A column whose reduced cost lifts the bound to the best cover cannot be in a better
      // one; one whose removal would lift it must be.
      // Both tests are against the bound of the problem as it was before any selection here.
      const std::int64_t base = cost_;
      auto cut_from_base = [&](double b) { return base + rounded(b) >= ceiling(); };
      bool fixed = false;
      for (index_t c : cols_) {
        if (col_alive_[c] && red_[c] >= 0 && cut_from_base(bound + red_[c])) {
          remove_col(c);
          fixed = true;
        }
      }
      for (index_t c : cols_) {
        if (col_alive_[c] && red_[c] < 0 && cut_from_base(bound - red_[c])) {
          select(c);
          fixed = true;
        }
      }
      if (!fixed || round >= 3) break;
    }
    if (cut(static_cast<double>(bound(false)))) {
      undo(mark);
      return;
    }
    // Independent groups multiply the branches of a single search: solve them apart.
    if (alive_rows_ > 1) {
      const std::vector<std::vector<index_t>> parts = groups();
      if (parts.size() > 1) {
        solve_apart(parts, depth);
        undo(mark);
        return;
      }
    }
    index_t row = 0;
    index_t fewest = std::numeric_limits<index_t>::max();
    for (index_t r = 0; r < row_alive_.size(); ++r) {
      if (row_alive_[r] && row_count_[r] < fewest) {
        row = r;
        fewest = row_count_[r];
      }
    }
    if (fewest == 0) {
      undo(mark);
      return;
    }
    std::vector<std::pair<double, index_t>> columns;
    for (index_t c : m_.row_cols[row]) {
      if (col_alive_[c]) columns.push_back({red_[c], c});
    }
    std::stable_sort(columns.begin(), columns.end());
    for (const auto& column : columns) {
      const index_t c = column.second;
      const std::size_t before = trail_.size();
      select(c);
      branch(depth + 1);
      undo(before);
      if (stopped_) break;
      // Later branches leave this column out: its covers have all been seen.
      remove_col(c);
    }
    undo(mark);
  }

  static constexpr std::int64_t max_cost = std::numeric_limits<std::int64_t>::max();
  // Above this many rows the passes by products rarely finish: the plain search goes on.
  static constexpr std::size_t plain_rows = 1500;
  // Nodes of the plain search before the passes by products, on smaller problems.
  static constexpr std::size_t plain_nodes = 1000;

  const cover_matrix& m_;
  steady::time_point start_, deadline_;
  std::int64_t product_cost_;
  const std::function<void(const search_progress&)>& progress_;
  std::vector<std::uint8_t> row_alive_, col_alive_;
  std::vector<index_t> row_count_, col_count_;
  std::size_t alive_rows_ = 0;
  std::vector<std::pair<op_kind, index_t>> trail_;
  std::vector<index_t> chosen_;
  std::int64_t cost_ = 0;
  std::vector<std::int64_t> slack_;
  std::vector<std::uint32_t> slack_stamp_;
  std::uint32_t stamp_ = 0;
  std::vector<index_t> best_;
  std::int64_t best_cost_ = max_cost;
  std::int64_t root_bound_ = 0;
  std::int64_t limit_ = max_cost;
  std::int64_t proven_products_ = 0;
  int root_iterations_ = 3000;
  int root_patience_ = 30;
  // Better converged bounds at the nodes pay for themselves in fewer nodes.
  int node_iterations_ = 150;
  int node_patience_ = 10;
  int apart_ = 0;  // searches of independent groups under way
  std::vector<index_t> row_group_ = std::vector<index_t>(m_.row_cols.size(), 0);
  std::vector<index_t> row_local_ = std::vector<index_t>(m_.row_cols.size(), 0);
  std::vector<std::uint32_t> row_seen_ = std::vector<std::uint32_t>(m_.row_cols.size(), 0);
  std::int64_t min_col_cost_ = 1, max_col_cost_ = 1;
  std::vector<double> u_, red_;  // Lagrange multipliers per row, reduced costs per column
  std::vector<index_t> entry_start_, entries_;
  std::vector<index_t> rows_, cols_;
  std::size_t nodes_ = 0;
  bool timed_out_ = false;
  bool stopped_ = false;  // the deadline or the end of a phase cut the search
  std::size_t phase_nodes_ = std::numeric_limits<std::size_t>::max();  // end of a phase
  double last_report_ = 0;
};

// Without primes: each one not yet covered grows into an implicant, one variable at a time.
std::vector<cube> grown_cover(const boolean_function& f) {
  const unsigned n = f.variables;
  const std::uint32_t minterms = std::uint32_t{1} << n;
  std::vector<std::uint8_t> covered(minterms, 0);
  std::vector<cube> result;
  for (std::uint32_t m = 0; m < minterms; ++m) {
    if (!f.one[m] || covered[m]) continue;
    cube c{static_cast<std::uint16_t>(m), 0};
    for (unsigned k = n; k-- > 0;) {
      const std::uint32_t bit = std::uint32_t{1} << k;
      // The half across variable k: the same free variables, bit k flipped.
      const std::uint32_t other = (c.pos ^ bit) & ~std::uint32_t{c.abs};
      bool inside = true;
      for (std::uint32_t free = c.abs;; free = (free - 1) & c.abs) {
        const std::uint32_t x = other | free;
        if (!f.one[x] && !f.dont_care[x]) {
          inside = false;
          break;
        }
        if (free == 0) break;
      }
      if (inside) {
        c.abs = static_cast<std::uint16_t>(c.abs | bit);
        c.pos = static_cast<std::uint16_t>(c.pos & ~bit);
      }
    }
    for (std::uint32_t free = c.abs;; free = (free - 1) & c.abs) {
      covered[c.pos | free] = 1;
      if (free == 0) break;
    }
    result.push_back(c);
  }
  return result;
}

// The covering matrix of the primes over the ones. False once `deadline` has passed.
bool build_matrix(const std::vector<cube>& primes, const std::vector<index_t>& row_of,
                  std::size_t rows, unsigned n, std::int64_t product_cost,
                  steady::time_point deadline, cover_matrix& matrix) {
  constexpr index_t none = std::numeric_limits<index_t>::max();
  matrix.cost.resize(primes.size());
  matrix.col_rows.start.reserve(primes.size() + 1);
  std::vector<index_t> row_size(rows, 0);
  for (index_t c = 0; c < primes.size(); ++c) {
    if ((c & 4095) == 4095 && steady::now() > deadline) return false;
    const cube& p = primes[c];
    matrix.cost[c] = product_cost + static_cast<std::int64_t>(literals(p, n));
    // The minterms come in decreasing order, and so do their rows: reversed, they are sorted.
    const std::size_t first = matrix.col_rows.items.size();
    for (std::uint32_t free = p.abs;; free = (free - 1) & p.abs) {
      const index_t r = row_of[p.pos | free];
      if (r != none) {
        matrix.col_rows.items.push_back(r);
        ++row_size[r];
      }
      if (free == 0) break;
    }
    std::reverse(matrix.col_rows.items.begin() + static_cast<std::ptrdiff_t>(first),
                 matrix.col_rows.items.end());
    matrix.col_rows.end_list();
  }
  // Each row's columns, in column order, placed by a running count.
  index_lists& row_cols = matrix.row_cols;
  row_cols.start.resize(rows + 1);
  for (index_t r = 0; r < rows; ++r) row_cols.start[r + 1] = row_cols.start[r] + row_size[r];
  row_cols.items.resize(row_cols.start[rows]);
  std::vector<std::size_t> next(row_cols.start.begin(), row_cols.start.end() - 1);
  for (index_t c = 0; c < primes.size(); ++c) {
    if ((c & 4095) == 4095 && steady::now() > deadline) return false;
    for (index_t r : matrix.col_rows[c]) row_cols.items[next[r]++] = c;
  }
  return true;
}

void set_cover(minimum_result& result, std::vector<cube> cover, unsigned n) {
  std::sort(cover.begin(), cover.end());
  result.products = cover.size();
  result.literals = 0;
  for (const cube& c : cover) result.literals += literals(c, n);
  result.cover = std::move(cover);
}

}  // namespace

minimum_result find_minimum(const boolean_function& f, steady::time_point deadline,
                            const std::function<void(const search_progress&)>& progress) {
  const steady::time_point start = steady::now();
  const unsigned n = f.variables;
  const std::uint32_t minterms = std::uint32_t{1} << n;
  minimum_result result;
  std::vector<std::uint16_t> ones;
  std::vector<index_t> row_of(minterms, std::numeric_limits<index_t>::max());
  for (std::uint32_t m = 0; m < minterms; ++m) {
    if (f.one[m]) {
      row_of[m] = static_cast<index_t>(ones.size());
      ones.push_back(static_cast<std::uint16_t>(m));
    }
  }
  if (ones.empty()) {
    result.proven = true;
    return result;
  }
  std::vector<cube> primes;
  if (!prime_implicants(f, deadline, primes)) {
    result.timed_out = true;
    result.lower_bound = 1;
    set_cover(result, grown_cover(f), n);
    return result;
  }
  result.primes = primes.size();

  // A product costs more than all the literals of any cover together: products come first.
  const std::int64_t product_cost = 16 * static_cast<std::int64_t>(ones.size()) + 17;
  cover_matrix matrix;
  if (!build_matrix(primes, row_of, ones.size(), n, product_cost, deadline, matrix)) {
    result.timed_out = true;
    result.lower_bound = 1;
    set_cover(result, grown_cover(f), n);
    return result;
  }
  std::vector<std::uint8_t> essential(primes.size(), 0);
  for (index_t r = 0; r < ones.size(); ++r) {
    if (matrix.row_cols[r].size() == 1) essential[matrix.row_cols[r][0]] = 1;
  }
  result.essential_primes =
      static_cast<std::size_t>(std::count(essential.begin(), essential.end(), 1));

  // Independent ones, greedily: ones in few primes first; each pick blocks every one sharing a
  // prime with it. A prime with a picked one is never scanned again, so this is linear.
  {
    std::vector<index_t> order(ones.size());
    std::iota(order.begin(), order.end(), index_t{0});
    std::stable_sort(order.begin(), order.end(), [&](index_t a, index_t b) {
      return matrix.row_cols[a].size() < matrix.row_cols[b].size();
    });
    std::vector<std::uint8_t> blocked(ones.size(), 0);
    for (index_t r : order) {
      if (blocked[r]) continue;
      result.independent_ones.push_back(ones[r]);
      for (index_t c : matrix.row_cols[r]) {
        for (index_t s : matrix.col_rows[c]) blocked[s] = 1;
      }
    }
    std::sort(result.independent_ones.begin(), result.independent_ones.end());
  }

  // The search stops early enough for the greedy cover it may still owe after its reductions,
  // about 40 ns per entry of the matrix.
  const auto greedy_time =
      std::chrono::nanoseconds(40 * static_cast<std::int64_t>(matrix.col_rows.items.size()));
  cover_search search(matrix, start, deadline - greedy_time, product_cost, progress);
  search.run();
  std::vector<cube> cover;
  for (index_t c : search.best()) cover.push_back(primes[c]);
  set_cover(result, std::move(cover), n);
  result.nodes = search.nodes();
  result.timed_out = search.timed_out();
  result.proven = !result.timed_out;
  const std::size_t bound = search.products_bound();
  result.lower_bound =
      result.proven ? result.products : std::max(bound, result.independent_ones.size());
  return result;
}
