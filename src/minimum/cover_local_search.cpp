#include "cover_local_search.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <utility>

namespace {

// The cover with, for each row, how many of its columns cover it and the sum of their indices
// (the only one's index where one covers it), and for each of its columns the rows that only
// it covers.
struct cover_state {
  const cover_matrix& m;
  std::vector<std::uint8_t> in;
  std::vector<index_t> times;
  std::vector<std::uint64_t> sum;
  std::vector<index_t> alone;  // per column of the cover: its rows covered by no other

  explicit cover_state(const cover_matrix& matrix)
      : m(matrix),
        in(matrix.col_rows.size(), 0),
        times(matrix.row_cols.size(), 0),
        sum(matrix.row_cols.size(), 0),
        alone(matrix.col_rows.size(), 0) {}

  void add(index_t c) {
    in[c] = 1;
    for (index_t r : m.col_rows[c]) {
      if (times[r] == 1) --alone[static_cast<index_t>(sum[r])];
      ++times[r];
      sum[r] += c;
      if (times[r] == 1) ++alone[c];
    }
  }
  void drop(index_t c) {
    in[c] = 0;
    for (index_t r : m.col_rows[c]) {
      if (times[r] == 1) --alone[c];
      --times[r];
      sum[r] -= c;
      if (times[r] == 1) ++alone[static_cast<index_t>(sum[r])];
    }
  }
  bool redundant(index_t c) const { return alone[c] == 0; }
};

}  // namespace

void improve_by_moves(const cover_matrix& m, search_stop& stop, incumbent& best) {
  if (best.cost == max_cost || best.cover.empty()) return;
  const auto cols = static_cast<index_t>(m.col_rows.size());
  cover_state s(m);
  std::uint64_t work = m.row_cols.size() + cols;
  for (index_t c : best.cover) {
    s.add(c);
    work += m.col_rows[c].size();
  }
  std::int64_t cost = best.cost;
  std::vector<index_t> hits(cols, 0), touched, candidates, dropped;
  index_t since_move = 0;  // columns tried since the last move
  for (index_t c = 0; since_move < cols; c = c + 1 == cols ? 0 : c + 1, ++since_move) {
    if ((since_move & 255) == 0) {
      stop.charge(work);
      work = 0;
      if (stop.should_stop()) break;
    }
    if (s.in[c]) continue;
    // The columns of the cover whose rows of their own all lie in c.
    work += m.col_rows[c].size();
    touched.clear();
    for (index_t r : m.col_rows[c]) {
      if (s.times[r] != 1) continue;
      const auto j = static_cast<index_t>(s.sum[r]);
      if (hits[j]++ == 0) touched.push_back(j);
    }
    candidates.clear();
    std::int64_t most = 0;
    for (index_t j : touched) {
      if (hits[j] == s.alone[j]) {
        candidates.push_back(j);
        most += m.cost[j];
      }
      hits[j] = 0;
    }
    if (most <= m.cost[c]) continue;
    // Drop them one at a time, the dearest first (then the first), while still redundant.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](index_t x, index_t y) { return m.cost[x] > m.cost[y]; });
    s.add(c);
    work += m.col_rows[c].size();
    std::int64_t saved = -m.cost[c];
    dropped.clear();
    for (index_t j : candidates) {
      if (!s.redundant(j)) continue;
      s.drop(j);
      work += m.col_rows[j].size();
      saved += m.cost[j];
      dropped.push_back(j);
    }
    if (saved > 0) {
      cost -= saved;
      since_move = 0;
      continue;
    }
    for (auto j = dropped.rbegin(); j != dropped.rend(); ++j) {
      s.add(*j);
      work += m.col_rows[*j].size();
    }
    s.drop(c);
    work += m.col_rows[c].size();
  }
  stop.charge(work);
  if (cost >= best.cost) return;
  std::vector<index_t> cover;
  for (index_t c = 0; c < cols; ++c) {
    if (s.in[c]) cover.push_back(c);
  }
  best.keep_if_cheaper(std::move(cover), cost);
}

namespace {

// The cover of the row-weighting search, with its columns ordered by what their going costs.
class weighted_cover {
 public:
  explicit weighted_cover(const cover_matrix& matrix)
      : m(matrix),
        in(matrix.col_rows.size(), 0),
        changed(matrix.col_rows.size(), 1),
        loss(matrix.col_rows.size(), 0),
        last(matrix.col_rows.size(), 0),
        times(matrix.row_cols.size(), 0),
        sum(matrix.row_cols.size(), 0),
        weight(matrix.row_cols.size(), 1),
        open_at(matrix.row_cols.size(), 0) {
    for (index_t r = 0; r < m.row_cols.size(); ++r) {
      open_at[r] = static_cast<index_t>(open.size());
      open.push_back(r);
    }
  }

  const cover_matrix& m;
  std::vector<std::uint8_t> in, changed;  // changed: a neighbour moved since the column went
  std::vector<std::uint64_t> loss;        // per column in: the weight of its rows alone
  std::vector<std::uint64_t> last;        // the step a column last moved
  std::vector<index_t> times;
  std::vector<std::uint64_t> sum, weight;
  std::vector<index_t> open, open_at;
  std::int64_t cost = 0;
  std::uint64_t work = 0;
  // The columns in: the least loss first, then the dearer, then the one that moved longest ago.
  using key = std::tuple<std::uint64_t, std::int64_t, std::uint64_t, index_t>;
  std::set<key> cover;

  key key_of(index_t c) const { return {loss[c], -m.cost[c], last[c], c}; }

  // The first column in the order but `tabu`; `none` when there is none.
  index_t lightest(index_t tabu, index_t none) const {
    for (const key& k : cover) {
      if (std::get<3>(k) != tabu) return std::get<3>(k);
    }
    return none;
  }

  void add(index_t c, std::uint64_t step) {
    in[c] = 1;
    cost += m.cost[c];
    last[c] = step;
    loss[c] = 0;
    for (index_t r : m.col_rows[c]) {
      if (times[r] == 0) {
        close_row(r);
        loss[c] += weight[r];
      } else if (times[r] == 1) {
        change_loss(static_cast<index_t>(sum[r]), -static_cast<std::int64_t>(weight[r]));
      }
      ++times[r];
      sum[r] += c;
    }
    cover.insert(key_of(c));
    work += set_step;
    touch_neighbours(c);
  }
  void drop(index_t c, std::uint64_t step) {
    cover.erase(key_of(c));
    work += set_step;
    in[c] = 0;
    cost -= m.cost[c];
    last[c] = step;
    for (index_t r : m.col_rows[c]) {
      --times[r];
      sum[r] -= c;
      if (times[r] == 0) {
        open_at[r] = static_cast<index_t>(open.size());
        open.push_back(r);
      } else if (times[r] == 1) {
        change_loss(static_cast<index_t>(sum[r]), static_cast<std::int64_t>(weight[r]));
      }
    }
    touch_neighbours(c);
    changed[c] = 0;
  }

 private:
  static constexpr std::uint64_t set_step = 60;  // about a step of the ordered set, measured

  void change_loss(index_t c, std::int64_t by) {
    cover.erase(key_of(c));
    loss[c] = static_cast<std::uint64_t>(static_cast<std::int64_t>(loss[c]) + by);
    cover.insert(key_of(c));
    work += 2 * set_step;
  }
  void close_row(index_t r) {
    const index_t moved = open.back();
    open[open_at[r]] = moved;
    open_at[moved] = open_at[r];
    open.pop_back();
  }
  void touch_neighbours(index_t c) {
    for (index_t r : m.col_rows[c]) {
      work += 2 + 2 * m.row_cols[r].size();
      for (index_t d : m.row_cols[r]) changed[d] = 1;
    }
  }
};

}  // namespace

void row_weighting_search(const cover_matrix& m, std::uint64_t steps, std::uint64_t most_work,
                          std::uint32_t seed, search_stop& stop, incumbent& best) {
  if (best.cost == max_cost || best.cover.empty()) return;
  std::uint64_t spent = 0;
  weighted_cover s(m);
  for (index_t c : best.cover) s.add(c, 0);
  std::mt19937 draw(seed);
  const auto none = static_cast<index_t>(m.col_rows.size());
  index_t tabu = none;
  std::uint64_t last_better = 0;
  for (std::uint64_t step = 1; step <= last_better + steps; ++step) {
    if ((step & 63) == 0) {
      stop.charge(s.work);
      spent += s.work;
      s.work = 0;
      if (stop.should_stop() || spent >= most_work) break;
    }
    if (s.open.empty()) {
      if (s.cost < best.cost) {
        std::vector<index_t> cover;
        for (const auto& k : s.cover) cover.push_back(std::get<3>(k));
        std::sort(cover.begin(), cover.end());
        s.work += 2 * cover.size();
        best.keep_if_cheaper(std::move(cover), s.cost);
        last_better = step;
      }
      if (s.cover.size() < 2) break;
      s.drop(s.lightest(tabu, none), step);
      continue;
    }
    if (s.cover.size() > 1) {
      const index_t c = s.lightest(tabu, none);
      if (c != none) s.drop(c, step);
    }
    const index_t r = s.open[draw() % s.open.size()];
    index_t pick = none;
    std::uint64_t most = 0;
    for (int pass = 0; pass < 2 && pick == none; ++pass) {
      for (index_t d : m.row_cols[r]) {
        if (s.in[d] || (pass == 0 && !s.changed[d])) continue;
        std::uint64_t gain = 0;
        for (index_t q : m.col_rows[d]) gain += s.times[q] == 0 ? s.weight[q] : 0;
        s.work += m.col_rows[d].size();
        if (pick == none || gain > most ||
            (gain == most && (m.cost[d] < m.cost[pick] ||
                              (m.cost[d] == m.cost[pick] && s.last[d] < s.last[pick])))) {
          pick = d;
          most = gain;
        }
      }
    }
    if (pick == none) break;  // a row no column covers
    s.add(pick, step);
    tabu = pick;
    for (index_t q : s.open) ++s.weight[q];
    s.work += s.open.size();
  }
  stop.charge(s.work);
}
