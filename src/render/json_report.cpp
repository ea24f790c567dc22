#include "json_report.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "explanation.h"
#include "product_text.h"

namespace {

// Writes compact JSON (no blanks, keys in the order written) through a buffer of its own. Strings
// that need escaping go through the JSON library one at a time, so that they come out exactly as
// its dump writes them: control characters escaped, and bytes that are not UTF-8 (folder names
// and warnings quote the files' raw bytes) replaced by U+FFFD instead of stopping the run.
class json_writer {
 public:
  explicit json_writer(std::ostream& out) : out_(out) { buffer_.reserve(buffer_size + 256); }
  json_writer(const json_writer&) = delete;
  json_writer& operator=(const json_writer&) = delete;
  ~json_writer() { flush(); }

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(const char* name) {
    separate();
    buffer_ += '"';
    buffer_ += name;
    buffer_ += "\":";
    after_key_ = true;
  }
  void number(std::uint64_t value) {
    separate();
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
    spill();
  }
  void boolean(bool value) {
    separate();
    buffer_ += value ? "true" : "false";
  }
  void null() {
    separate();
    buffer_ += "null";
  }
  void string(std::string_view text) {
    separate();
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
      return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
      buffer_ += '"';
      buffer_ += text;
      buffer_ += '"';
    } else {
      buffer_ += nlohmann::json(std::string(text))
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    spill();
  }
  template <class Numbers>
  void numbers(const Numbers& list) {
    begin_array();
    for (const auto value : list) number(value);
    end_array();
  }
  void strings(const std::vector<std::string>& list) {
    begin_array();
    for (const std::string& text : list) string(text);
    end_array();
  }

  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr std::size_t buffer_size = 1 << 16;

  void separate() {
    if (after_key_) {
      after_key_ = false;
    } else if (!first_.empty()) {
      if (!first_.back()) buffer_ += ',';
      first_.back() = false;
    }
  }
  void open(char bracket) {
    separate();
    buffer_ += bracket;
    first_.push_back(true);
  }
  void close(char bracket) {
    buffer_ += bracket;
    first_.pop_back();
    spill();
  }
  void spill() {
    if (buffer_.size() >= buffer_size) flush();
  }

  std::ostream& out_;
  std::string buffer_;
  std::vector<bool> first_;  // per open object or array: nothing in it yet
  bool after_key_ = false;
};

void write_product(json_writer& w, const product_report& p, unsigned n) {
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
  w.strings(literal_texts(p.removable, p.pos, n));
  w.key("prime");
  w.boolean(p.prime);
  w.key("expands_to");
  if (p.expands_to) {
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

void write_minimum(json_writer& w, const minimum_report& m, unsigned n) {
  w.begin_object();
  w.key("products");
  w.number(m.products);
  w.key("literals");
  w.number(m.literals);
  w.key("proven");
  w.boolean(m.proven);
  w.key("lower_bound");
  w.number(m.lower_bound);
  w.key("cover");
  w.begin_array();
  for (const cube& c : m.cover) w.string(product_text(c.pos, c.abs, n));
  w.end_array();
  w.key("independent_ones");
  w.numbers(m.independent_ones);
  w.key("primes");
  w.number(m.primes);
  w.key("essential_primes");
  w.number(m.essential_primes);
  w.key("timed_out");
  w.boolean(m.timed_out());  // the clock cut the search: another machine may differ
  w.key("stopped_by");
  static const char* const ends[] = {"finished", "budget", "time_limit"};
  w.string(ends[static_cast<int>(m.stopped_by)]);
  w.end_object();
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

void write_json_line(std::ostream& out, const folder_report& report) {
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
    write_product(w, report.products[i], n);
  }
  w.end_array();
  w.key("literals");
  w.number(report.literals);
  w.key("covered_zeros");
  write_covered_zeros(w, report);
  w.key("uncovered_ones");
  w.numbers(report.uncovered_ones);
  w.key("minimum");
  if (report.minimum) {
    write_minimum(w, *report.minimum, n);
  } else {
    w.null();
  }
  if (!report.outputs.empty()) {
    w.key("outputs");
    w.begin_array();
    for (const pla_output_check& checked : report.outputs) write_output(w, checked);
    w.end_array();
  }
  w.key("warnings");
  w.strings(report.warnings);
  if (report.intended) write_intended(w, *report.intended);
  w.end_object();
}

std::string json_line(const folder_report& report) {
  std::ostringstream out;
  write_json_line(out, report);
  return out.str();
}
