/*
 * Builds covers without proving anything about their cost. Three of the routines work on a search
 * node: they start from its chosen columns, add alive ones until the alive rows are covered, and
 * offer the result to the incumbent, which keeps it only if cheaper. Rounding the relaxation first
 * selects near-whole columns and then hands over to the greedy completion. The others work on a
 * whole matrix or directly on a boolean function. The matrix routines charge their work to the
 * shared stop but do not ask it whether to end, so a caller short of time must choose the cheaper
 * one beforehand.
 */
#include "cover_heuristics.h"

#include <algorithm>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

namespace {

// A step of the greedy cover's queue costs about its depth.
std::uint64_t queue_step_work(const cover_matrix& m) {
  // Two units plus two per halving of the column count: 1000 columns halve 9 times before reaching
  // 1, so a step costs 20.
  std::uint64_t step = 2;
  for (std::size_t size = m.col_rows.size(); size > 1; size /= 2) step += 2;
  return step;
}

}  // namespace

std::uint64_t greedy_work_estimate(const cover_matrix& m) {
  return m.row_cols.size() + m.col_rows.size() + 2 * m.col_rows.items.size() +
         4 * queue_step_work(m) * m.col_rows.size();
}

// Walks the rows in order and gives each one still uncovered its column with the most rows, the
// cheaper of equals. Width counts all rows of a column, covered or not, which saves recounting but
// can pick overlapping columns. A row without columns is skipped, so the result covers only the
// rows that can be covered.
std::vector<index_t> widest_prime_cover(const cover_matrix& m, search_stop& stop) {
  std::vector<std::uint8_t> covered(m.row_cols.size(), 0);
  std::vector<index_t> picked;
  std::uint64_t work = m.row_cols.size();
  for (index_t r = 0; r < covered.size(); ++r) {
    if (covered[r] || m.row_cols[r].size() == 0) continue;
    index_t widest = m.row_cols[r][0];
    for (index_t c : m.row_cols[r]) {
      const std::size_t rows = m.col_rows[c].size(), most = m.col_rows[widest].size();
      if (rows > most || (rows == most && m.cost[c] < m.cost[widest])) widest = c;
    }
    work += m.row_cols[r].size() + m.col_rows[widest].size();
    picked.push_back(widest);
    for (index_t s : m.col_rows[widest]) covered[s] = 1;
  }
  stop.charge(work);
  return picked;
}

void greedy_complete(const active_matrix& a, const lagrangian_bound* reduced,
                     std::int64_t product_cost, search_stop& stop, incumbent& best) {
  const cover_matrix& m = a.matrix;
  // The work done, counted as it goes; a step of the queue costs about its depth.
  std::uint64_t work = m.row_cols.size() + m.col_rows.size();
  const std::uint64_t queue_step = queue_step_work(m);
  std::vector<index_t> need(m.row_cols.size(), 0);  // 1: row still to cover
  for (index_t r = 0; r < need.size(); ++r) need[r] = a.row_alive[r];
  std::vector<index_t> picked = a.chosen;
  // Columns of negative reduced cost go in together, even where they overlap; the redundancy step
  // below trims the excess. The queue then only has to cover the rows they leave.
  if (reduced) {
    for (index_t c : reduced->cols) {
      if (!a.col_alive[c] || reduced->red[c] >= 0) continue;
      picked.push_back(c);
      for (index_t r : m.col_rows[c]) need[r] = 0;
    }
  }
  std::vector<index_t> gain(m.col_rows.size(), 0);
  using entry = std::pair<std::pair<std::int64_t, std::int64_t>, index_t>;
  std::priority_queue<entry> queue;
  auto key = [&](index_t c) {
    // Gain per cost, compared exactly as gain * scale / cost; ties to cheaper, lower index.
    return std::make_pair(static_cast<std::int64_t>(gain[c]) * product_cost * 64 / m.cost[c],
                          -m.cost[c]);
  };
  for (index_t c = 0; c < gain.size(); ++c) {
    if (!a.col_alive[c]) continue;
    work += m.col_rows[c].size();
    for (index_t r : m.col_rows[c]) gain[c] += need[r];
    if (gain[c] > 0) queue.push({key(c), c});
  }
  work += queue_step * queue.size();
  while (!queue.empty()) {
    const entry top = queue.top();
    queue.pop();
    work += 2 * queue_step;
    const index_t c = top.second;
    if (gain[c] == 0) continue;
    // Gains only fall, so a queued key is never below the column's current one. A stale entry on
    // top goes back with its new key, and an entry that is still current beats all the others. A
    // column queued at gain 5 and now at 3 thus waits its turn again, without the queue being
    // updated at every change.
    if (top.first != key(c)) {
      queue.push({key(c), c});
      continue;
    }
    picked.push_back(c);
    for (index_t r : m.col_rows[c]) {
      if (!need[r]) continue;
      need[r] = 0;
      work += m.row_cols[r].size();
      for (index_t d : m.row_cols[r]) {
        // The test also keeps columns that are not alive, whose gain was left at 0, from dropping
        // below it.
        if (gain[d] > 0) --gain[d];
      }
    }
  }
  stop.charge(work);
  for (index_t r = 0; r < need.size(); ++r) {
    if (need[r]) return;  // a row no column covers
  }
  // Redundant columns: every row also covered by another picked column. Costly ones first.
  std::vector<index_t> times(m.row_cols.size(), 0);
  // Counts over every row of the matrix, not just the alive ones, and includes the node's own
  // columns, so a column goes only if each row it has stays covered.
  for (index_t c : picked) {
    for (index_t r : m.col_rows[c]) ++times[r];
  }
  // Only columns added here may go: the node's own stay.
  std::vector<index_t> order(picked.size() - a.chosen.size());
  std::iota(order.begin(), order.end(), static_cast<index_t>(a.chosen.size()));
  std::stable_sort(order.begin(), order.end(), [&](index_t i, index_t j) {
    const index_t ca = picked[i], cb = picked[j];
    if (m.cost[ca] != m.cost[cb]) return m.cost[ca] > m.cost[cb];
    return reduced && a.col_alive[ca] && a.col_alive[cb] && reduced->red[ca] > reduced->red[cb];
  });
  std::vector<std::uint8_t> keep(picked.size(), 1);
  for (index_t i : order) {
    const index_t c = picked[i];
    bool redundant = true;
    for (index_t r : m.col_rows[c]) {
      if (times[r] < 2) {
        redundant = false;
        break;
      }
    }
    if (!redundant) continue;
    keep[i] = 0;
    // Lowering the counts at once keeps two columns from excusing each other: if both cover the
    // same two rows, each count is 2, dropping the first makes it 1, and the second stays.
    for (index_t r : m.col_rows[c]) --times[r];
  }
  std::vector<index_t> result;
  std::int64_t total = 0;
  for (index_t i = 0; i < picked.size(); ++i) {
    if (keep[i]) {
      result.push_back(picked[i]);
      total += m.cost[picked[i]];
    }
  }
  best.keep_if_cheaper(std::move(result), total);
}

// Takes the alive rows in order and covers each open one with the alive column that reaches the
// most open rows. It needs no queue and drops no redundant columns afterwards, so it does less
// work than the greedy completion, usually for a dearer cover.
void quick_cover(const active_matrix& a, search_stop& stop, incumbent& best) {
  const cover_matrix& m = a.matrix;
  std::uint64_t work = m.row_cols.size();
  std::vector<std::uint8_t> covered(m.row_cols.size(), 0);
  std::vector<index_t> picked = a.chosen;
  std::int64_t total = a.cost;
  for (index_t r = 0; r < covered.size(); ++r) {
    if (!a.row_alive[r] || covered[r]) continue;
    index_t widest = 0;
    index_t most = 0;
    for (index_t c : m.row_cols[r]) {
      if (!a.col_alive[c]) continue;
      index_t fresh = 0;
      work += m.col_rows[c].size();
      for (index_t s : m.col_rows[c]) fresh += a.row_alive[s] && !covered[s];
      if (fresh > most) {
        widest = c;
        most = fresh;
      }
    }
    if (most == 0) {
      stop.charge(work);
      return;  // a row no column covers
    }
    picked.push_back(widest);
    total += m.cost[widest];
    for (index_t s : m.col_rows[widest]) covered[s] = 1;
  }
  stop.charge(work);
  best.keep_if_cheaper(std::move(picked), total);
}

void round_relaxation(active_matrix& a, const std::vector<double>& fraction,
                      std::int64_t product_cost, search_stop& stop, incumbent& best) {
  const std::size_t mark = a.mark();
  stop.charge(a.col_alive.size());
  for (index_t c = 0; c < a.col_alive.size(); ++c) {
    // Earlier selects in this loop may have covered a column's last alive rows; the count test
    // then skips it, as it would only add cost.
    if (a.col_alive[c] && fraction[c] >= 1 - 1e-6 && a.col_count[c] > 0) a.select(c);
  }
  // The columns selected above now count as the node's own, so the redundancy step keeps them. The
  // undo afterwards gives the caller its matrix back.
  greedy_complete(a, nullptr, product_cost, stop, best);
  a.undo(mark);
}

// Grows each minterm of value one not yet covered into a cube by freeing variables from the
// highest down. One pass is enough for a cube that cannot grow further: a variable refused once
// stays refused, since a larger cube asks more of its other half. With two variables and ones at
// 0, 1 and 3, minterm 0 grows to {0, 1} and minterm 3 to {1, 3}.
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
      const bool inside = for_each_minterm(
          other, c.abs, [&](std::uint32_t x) { return f.one[x] != 0 || f.dont_care[x] != 0; });
      if (inside) {
        c.abs = static_cast<std::uint16_t>(c.abs | bit);
        // A freed variable's bit is cleared in pos, so pos stays the cube's lowest minterm.
        c.pos = static_cast<std::uint16_t>(c.pos & ~bit);
      }
    }
    for_each_minterm(c.pos, c.abs, [&](std::uint32_t x) { covered[x] = 1; });
    result.push_back(c);
  }
  return result;
}
