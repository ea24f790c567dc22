#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "implicant_file.h"
#include "measurement.h"
#include "run_files.h"
#include "verdict.h"

// The minterm numbers 0 .. 2^n - 1 of a run, read as a table whose entry m is m itself. The
// entries are computed when read: stored, they would take 128 KiB of fresh memory at n = 16, 32
// pages, and on a virtual machine touching a fresh page costs 10 to 16 microseconds.
class minterm_numbers {
 public:
  std::uint16_t operator[](std::uint32_t m) const { return static_cast<std::uint16_t>(m); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint16_t back() const { return static_cast<std::uint16_t>(size_ - 1); }

 private:
  friend class test;
  std::size_t size_ = 0;
};

// The checker's console layer: it holds the tables, runs the decoders of both files and the
// check, and writes the tool's console lines and its coverage table. A run constructs it from
// the implicant file ("output.txt") and the function file ("input.txt") and calls read_impl,
// read_min, check and print once each, in that order (run_checker does exactly that). The
// implicant file is read once, by the constructor, which decodes it and counts its lines in
// the same pass.
class test {
 public:
  // Sizes and clears the tables, decodes the implicant file into impl_pos and impl_abs while
  // counting its lines, counts the function file's lines and writes the line-count line.
  test(text_source output_file, text_source input_file, console_target console);
  test(const test&) = delete;
  test& operator=(const test&) = delete;

  // Writes the implicants' progress line and makes num_impl the count of decoded implicants.
  void read_impl();
  // Sets min_one and min_dc from the function file.
  void read_min();
  // The covering rule: implicant i covers minterm m. Requires i < num_impl, m < num_min.
  bool compare(std::size_t i, std::uint32_t m) const;
  // Marks min_cov, decides the verdict and writes exactly one verdict line.
  void check();
  // The verdict of check().
  const verdict& result() const { return verdict_; }
  // Lists the implicants on the console and writes the coverage table.
  void print(const table_target& table_file);

  // A first implicant line of 51 characters or more: no table is built and nothing decoded.
  bool too_many_variables() const { return too_many_variables_; }

  // The tables, public for reading; only the operations above write them.
  std::vector<std::uint16_t> impl_pos;  // per implicant: bit set where the variable is plain
  std::vector<std::uint16_t> impl_abs;  // per implicant: bit set where the variable is absent
  minterm_numbers min_val;              // per minterm m: m itself
  std::vector<std::uint8_t> min_cov;    // per minterm: 1 when some implicant covers it
  std::vector<std::uint8_t> min_dc;     // per minterm: 1 when listed as a don't-care
  std::vector<std::uint8_t> min_one;    // per minterm: 1 when listed as a one
  std::size_t num_impl = 0;             // implicants decoded, set by read_impl
  std::uint32_t num_min = 0;            // table size 2^n

 private:
  void reserve_implicants(std::optional<std::uint64_t> characters);
  void record_minterm(std::uint16_t number, bool dont_care);

  text_source output_file_;
  text_source input_file_;
  console_target console_;
  std::uint64_t variables_in_file_ = 0;  // as the first implicant line gives it
  unsigned variables_ = 0;               // the same when it is at most max_variables
  bool too_many_variables_ = false;
  // A one listed at a number >= 2^n: no implicant can cover it, so the cover is wrong.
  bool one_beyond_table_ = false;
  verdict verdict_;
};

// A whole run in its fixed order: construction, read_impl, read_min, check and print. Returns
// the checker, whose tables and verdict stay readable.
std::unique_ptr<test> run_checker(text_source output_file, text_source input_file,
                                  console_target console, const table_target& table_file);
