#include "json_report.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "explanation.h"
#include "json_writer.h"
#include "pla_text.h"
#include "product_text.h"

namespace {

// With answer::hidden a product that is not prime gives neither its removable literals nor its
// expansion: null, not an empty list, which would say that none can go.
void write_product(json_writer& w, const product_report& p, unsigned n, answer shown) {
  w.begin_object();
  w.key("index");
  w.number(p.index);
  w.key("pos");
  w.number(p.pos);
  w.key("abs");
  w.number(p.abs);
  w.key("line");
  w.number(p.line);
  w.key("text");
  w.string(product_text(p.pos, p.abs, n));
  w.key("literals");
  w.number(p.literals);
  w.key("covered_zeros");
  w.numbers(p.covered_zeros);
  w.key("implicant");
  w.boolean(p.implicant);
  w.key("removable");
  if (shown == answer::shown) {
    w.strings(literal_texts(p.removable, p.pos, n));
  } else {
    w.null();
  }
  w.key("prime");
  w.boolean(p.prime);
  w.key("expands_to");
  if (p.expands_to && shown == answer::shown) {
    w.string(product_text(p.expands_to->pos, p.expands_to->abs, n));
  } else {
    w.null();
  }
  w.key("redundant");
  w.boolean(p.redundant);
  w.key("duplicate_of");
  if (p.duplicate_of) {
    w.number(*p.duplicate_of);
  } else {
    w.null();
  }
  w.key("essential");
  w.boolean(p.essential);
  w.end_object();
}

// Products to be placed per block of covered zeros (8 bytes each).
constexpr std::size_t placed_per_block = std::size_t{1} << 20;

// Every covered zero with every product that covers it. The report keeps the first few
// products per zero; a zero with more is answered by walking the products, for a block of
// zeros at a time whose products fit in a buffer of placed_per_block (a zero with more than
// that alone, each product written as it is found), so that memory stays bounded however many
// products cover the zeros.
void write_covered_zeros(json_writer& w, const folder_report& report) {
  const std::vector<covered_zero>& zeros = report.covered_zeros;
  const product_list& products = report.products;
  w.begin_array();
  if (zeros.empty()) {
    w.end_array();
    return;
  }
  const std::vector<std::size_t> count = products.zero_coverer_counts();
  const auto write_zero = [&](std::uint32_t minterm, const std::size_t* first, std::size_t size) {
    w.begin_object();
    w.key("minterm");
    w.number(minterm);
    w.key("products");
    w.begin_array();
    for (std::size_t k = 0; k < size; ++k) w.number(first[k]);
    w.end_array();
    w.end_object();
  };
  std::vector<std::size_t> placed;
  std::vector<std::uint32_t> covered;
  for (std::size_t first = 0; first < zeros.size();) {
    const covered_zero& z = zeros[first];
    if (z.products.size() == count[z.minterm]) {  // all of them kept
      write_zero(z.minterm, z.products.data(), z.products.size());
      ++first;
      continue;
    }
    std::size_t last = first;
    std::size_t total = count[z.minterm];
    while (last + 1 < zeros.size() && total + count[zeros[last + 1].minterm] <= placed_per_block) {
      total += count[zeros[++last].minterm];
    }
    const std::uint32_t from = z.minterm, to = zeros[last].minterm + 1;
    if (last == first && total > placed_per_block) {
      w.begin_object();
      w.key("minterm");
      w.number(from);
      w.key("products");
      w.begin_array();
      for (std::size_t i = 0; i < products.size(); ++i) {
        covered.clear();
        products.covered_zeros(i, from, to, covered);
        if (!covered.empty()) w.number(i);
      }
      w.end_array();
      w.end_object();
      ++first;
      continue;
    }
    // Each zero's products go to its own stretch of `placed`, in index order.
    std::vector<std::size_t> next(last - first + 1);
    for (std::size_t k = 1; k < next.size(); ++k) {
      next[k] = next[k - 1] + count[zeros[first + k - 1].minterm];
    }
    placed.resize(total);
    std::vector<std::uint32_t> zero_at(to - from);  // a zero's place in the block, by minterm
    for (std::size_t k = first; k <= last; ++k) {
      zero_at[zeros[k].minterm - from] = static_cast<std::uint32_t>(k - first);
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
      covered.clear();
      products.covered_zeros(i, from, to, covered);
      for (const std::uint32_t m : covered) placed[next[zero_at[m - from]]++] = i;
    }
    for (std::size_t k = first, start = 0; k <= last; ++k) {
      const std::size_t size = count[zeros[k].minterm];
      write_zero(zeros[k].minterm, placed.data() + start, size);
      start += size;
    }
    first = last + 1;
  }
  w.end_array();
}

// The minimum as one small object, built whole: a few numbers and a cover of at most a few
// thousand products. With answer::hidden its cover is null: the counts stay.
// A multi-output minimum's cover is its PLA rows ("01-1 10"), its products its rows.
nlohmann::ordered_json minimum_object(const minimum_report& m, unsigned n, answer shown,
                                      const std::vector<std::string>& drives = {}) {
  nlohmann::ordered_json out;
  out["products"] = m.products;
  out["literals"] = m.literals;
  out["proven"] = m.proven;
  out["lower_bound"] = m.lower_bound;
  if (shown == answer::shown) {
    out["cover"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < m.cover.size(); ++i) {
      const cube& c = m.cover[i];
      if (i < drives.size()) {
        out["cover"].push_back(pla_row_text(c, drives[i], n));
      } else {
        out["cover"].push_back(product_text(c.pos, c.abs, n));
      }
    }
  } else {
    out["cover"] = nullptr;
  }
  out["independent_ones"] = m.independent_ones;
  out["primes"] = m.primes;
  out["essential_primes"] = m.essential_primes;
  out["timed_out"] = m.timed_out();  // the clock cut the search: another machine may differ
  static const char* const ends[] = {"finished", "budget", "time_limit"};
  out["stopped_by"] = ends[static_cast<int>(m.stopped_by)];
  return out;
}

void write_lines(json_writer& w, const std::vector<std::uint64_t>& lines) { w.numbers(lines); }

// One output as the cube algebra checked it; the rows by their lines in the cover file.
void write_output(json_writer& w, const pla_output_check& out) {
  w.begin_object();
  w.key("index");
  w.number(out.index);
  w.key("name");
  if (out.name) {
    w.string(*out.name);
  } else {
    w.null();
  }
  w.key("verdict");
  w.string(pla_verdict_key(out.verdict));
  w.key("uncovered_one");
  if (out.uncovered_one) {
    w.begin_object();
    w.key("minterm");
    w.string(out.uncovered_one->minterm);
    w.key("function_line");
    w.number(out.uncovered_one->function_line);
    w.end_object();
  } else {
    w.null();
  }
  w.key("covered_zero");
  if (out.covered_zero) {
    w.begin_object();
    w.key("minterm");
    w.string(out.covered_zero->minterm);
    w.key("cover_line");
    w.number(out.covered_zero->cover_line);
    w.key("function_line");  // the off-set row, for types fr and fdr
    if (out.covered_zero->function_line != 0) {
      w.number(out.covered_zero->function_line);
    } else {
      w.null();
    }
    w.end_object();
  } else {
    w.null();
  }
  w.key("products");
  w.number(out.rows.size());
  w.key("literals");
  w.number(out.literals);
  std::vector<std::uint64_t> lines[4];  // not implicant, not prime, redundant, undetermined
  for (const pla_row_judgement& row : out.rows) {
    if (row.implicant == row_judgement::no) lines[0].push_back(row.line);
    if (row.implicant == row_judgement::yes && row.prime == row_judgement::no) {
      lines[1].push_back(row.line);
    }
    if (row.redundant == row_judgement::yes) lines[2].push_back(row.line);
    if (row.implicant == row_judgement::unknown || row.prime == row_judgement::unknown ||
        row.redundant == row_judgement::unknown) {
      lines[3].push_back(row.line);
    }
  }
  const char* const keys[] = {"not_implicant", "not_prime", "redundant", "undetermined"};
  for (int k = 0; k < 4; ++k) {
    w.key(keys[k]);
    write_lines(w, lines[k]);
  }
  w.end_object();
}

// A multi-output cover as a PLA: its cost and its rows judged for the outputs they drive, by
// their lines in the cover file.
nlohmann::ordered_json pla_object(const folder_report& report) {
  const pla_cover_judgement& cover = *report.pla_cover;
  nlohmann::ordered_json out;
  out["rows"] = cover.products;
  out["literals"] = cover.literals;
  std::vector<std::uint64_t> lines[4];  // not implicant, not prime, redundant, undetermined
  nlohmann::ordered_json need_not = nlohmann::ordered_json::array();
  for (const pla_row_check& row : cover.rows) {
    if (row.implicant == row_judgement::no) lines[0].push_back(row.line);
    if (row.implicant == row_judgement::yes && row.prime == row_judgement::no) {
      lines[1].push_back(row.line);
    }
    if (row.redundant == row_judgement::yes) lines[2].push_back(row.line);
    if (row.implicant == row_judgement::unknown || row.prime == row_judgement::unknown ||
        row.redundant == row_judgement::unknown) {
      lines[3].push_back(row.line);
    }
    for (const std::size_t k : row.need_not_drive) {
      need_not.push_back({{"line", row.line}, {"output", k}});
    }
  }
  out["not_implicant"] = lines[0];
  out["not_prime"] = lines[1];
  out["redundant"] = lines[2];
  out["removable_together"] = cover.removable_together;
  out["need_not_drive"] = std::move(need_not);
  out["undetermined"] = lines[3];
  if (report.minimum_not_searched.empty()) {
    out["minimum_not_searched"] = nullptr;
  } else {
    out["minimum_not_searched"] = report.minimum_not_searched;
  }
  return out;
}

// output.txt as a person reads it (folder_report::intended): its verdict, size and whether it
// is correct and minimal (null: no proven minimum to hold it against). Only folders that have
// it.
void write_intended(json_writer& w, const folder_report& intended) {
  w.key("intended");
  w.begin_object();
  w.key("verdict");
  w.string(words_of(intended.result.kind).key);
  w.key("variables");
  w.number(intended.variables);
  w.key("products");
  w.number(intended.products.size());
  w.key("literals");
  w.number(intended.literals);
  const bool correct = intended.result.kind == verdict_kind::success;
  w.key("correct");
  w.boolean(correct);
  w.key("minimal");
  const minimum_report* m = intended.minimum ? &*intended.minimum : nullptr;
  const bool smallest =
      m && intended.products.size() <= m->products && intended.literals <= m->literals;
  if (!correct || (m && !smallest)) {
    w.boolean(false);
  } else if (m && m->proven) {
    w.boolean(true);
  } else {
    w.null();  // no minimum, or one not proven that the cover matches
  }
  w.end_object();
}

}  // namespace

void write_json_line(std::ostream& out, const folder_report& report, answer shown) {
  json_writer w(out);
  w.begin_object();
  w.key("folder");
  w.string(report.folder);
  if (report.folder_error) {
    w.key("error");
    w.string(*report.folder_error);
    w.end_object();
    return;
  }
  w.key("variables");
  w.number(report.variables);
  w.key("verdict");
  w.string(words_of(report.result.kind).key);
  w.key("checker_verdict");
  w.string(verdict_text(report.result.kind));
  w.key("lowest_failing_minterm");
  if (report.result.lowest_failing) {
    w.number(*report.result.lowest_failing);
  } else {
    w.null();
  }
  w.key("ones");
  w.numbers(report.ones);
  w.key("dont_cares");
  w.numbers(report.dont_cares);
  w.key("ones_beyond_table");
  w.numbers(report.ones_beyond_table);
  w.key("products");
  w.begin_array();
  const auto n = static_cast<unsigned>(report.variables);
  for (std::size_t i = 0; i < report.products.size(); ++i) {
    write_product(w, report.products[i], n, shown);
  }
  w.end_array();
  w.key("removable_together");
  if (report.removable) {
    w.numbers(report.removable->together);
  } else {
    w.null();
  }
  w.key("literals");
  w.number(report.literals);
  w.key("covered_zeros");
  write_covered_zeros(w, report);
  w.key("uncovered_ones");
  w.numbers(report.uncovered_ones);
  w.key("minimum");
  if (report.minimum) {
    w.value(minimum_object(*report.minimum, n, shown, report.minimum_drives));
  } else {
    w.null();
  }
  if (!report.outputs.empty()) {
    w.key("outputs");
    w.begin_array();
    for (const pla_output_check& checked : report.outputs) write_output(w, checked);
    w.end_array();
  }
  if (report.pla_cover) {
    w.key("pla");
    w.value(pla_object(report));
  }
  w.key("warnings");
  w.strings(report.warnings);
  if (!report.notes.empty()) {
    w.key("notes");
    w.strings(report.notes);
  }
  if (report.intended) write_intended(w, *report.intended);
  w.end_object();
}

std::string json_line(const folder_report& report, answer shown) {
  std::ostringstream out;
  write_json_line(out, report, shown);
  return out.str();
}
