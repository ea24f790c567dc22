// Fuzz target for the PLA reader: any bytes either read as a PLA file or give a pla_error whose
// message names the file. What is read must agree with a row-by-row evaluation of the types'
// rules (for up to 10 inputs), and the function and cover written back as PLA text must read
// back the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pla_check.h"
#include "pla_file.h"
#include "pla_text.h"

namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::vector<std::uint32_t> where(const std::vector<std::uint8_t>& flags) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t m = 0; m < flags.size(); ++m) {
    if (flags[m]) out.push_back(m);
  }
  return out;
}

// The type rules applied row by row and minterm by minterm; false when on- and off-set meet.
bool evaluate(const pla_file& pla, std::size_t output, boolean_function& f) {
  const std::uint32_t size = std::uint32_t{1} << pla.inputs;
  std::vector<std::uint8_t> on(size), dc(size), off(size);
  const bool d = pla.type == pla_type::fd || pla.type == pla_type::fdr;
  const bool r = pla.type == pla_type::fr || pla.type == pla_type::fdr;
  for (const pla_row& row : pla.rows) {
    const char c = row.outputs[output];
    for (std::uint32_t m = 0; m < size; ++m) {
      if ((m & ~std::uint32_t{row.input.abs}) != row.input.pos) continue;
      if (c == '1') on[m] = 1;
      if (d && (c == '-' || c == '2')) dc[m] = 1;
      if (r && c == '0') off[m] = 1;
    }
  }
  f = {pla.inputs, std::vector<std::uint8_t>(size), std::vector<std::uint8_t>(size)};
  for (std::uint32_t m = 0; m < size; ++m) {
    if (on[m] && off[m]) return false;
    f.dont_care[m] = dc[m] || (r && !on[m] && !off[m]);
    f.one[m] = on[m] && !f.dont_care[m];
  }
  return true;
}

void check_output(const pla_file& pla, std::size_t output) {
  boolean_function expected;
  const bool consistent = pla.inputs <= 10 && evaluate(pla, output, expected);
  try {
    const boolean_function f = pla_function(pla, output);
    require(pla.inputs > 10 || consistent, "on- and off-set meet without an error");
    if (consistent) require(f.one == expected.one && f.dont_care == expected.dont_care, "tables");
    for (std::size_t m = 0; m < f.one.size(); ++m) require(!(f.one[m] && f.dont_care[m]), "both");
    const boolean_function back = pla_function(
        read_pla(pla_text_of_function(f.variables, where(f.one), where(f.dont_care), "f"), "b"), 0);
    require(back.one == f.one && back.dont_care == f.dont_care, "function round trip");
  } catch (const pla_error& e) {
    require(pla.inputs > 10 || !consistent, "an error on a consistent file");
    require(std::string_view(e.what()).rfind("f.pla line ", 0) == 0, "conflict names a line");
  }
  const pla_cover cover = pla_cover_of(pla, output);
  require(cover.cubes.size() == cover.lines.size(), "a line per cube");
  const pla_cover back =
      pla_cover_of(read_pla(pla_text_of_cover(cover.variables, cover.cubes, "c"), "b"), 0);
  require(back.cubes.size() == cover.cubes.size(), "cover round trip");
  for (std::size_t i = 0; i < cover.cubes.size(); ++i) {
    require(back.cubes[i].pos == cover.cubes[i].pos && back.cubes[i].abs == cover.cubes[i].abs,
            "cube round trip");
    require((cover.cubes[i].pos & cover.cubes[i].abs) == 0, "pos and abs disjoint");
  }
}

// The file as the cover of itself, by cube algebra: its on-set rows cover exactly the on-set,
// so every output is correct (or left open by a small budget), unless on- and off-set meet.
void check_against_itself(const pla_file& pla) {
  pla_check_budget budget;
  budget.verdict = 200000;
  budget.judgements = 200000;
  try {
    const pla_check check = check_pla_cover(pla, pla, std::nullopt, budget);
    require(check.outputs.size() == pla.outputs, "every output checked");
    for (const pla_output_check& out : check.outputs) {
      require(out.verdict == pla_verdict::success || out.verdict == pla_verdict::undetermined,
              "a file covers itself");
    }
    // As a PLA, each of its rows is an implicant of the outputs it drives, and its judgements
    // agree with each output's: a row redundant for all of them together is so for each.
    require(check.whole.has_value() == (pla.outputs > 1), "a multi-output file judged whole");
    if (check.whole) {
      for (const pla_row_check& row : check.whole->rows) {
        require(row.implicant != row_judgement::no, "an on-set row is an implicant");
        require(row.redundant != row_judgement::yes || row.need_not_drive.empty(),
                "a redundant row drives no output it need not");
        require(row.need_not_drive.size() < row.drives.size() || row.redundant != row_judgement::no,
                "a row needed nowhere is redundant");
      }
      require(check.whole->products <= check.whole->rows.size(), "distinct products counted");
    }
  } catch (const pla_error& e) {
    require(std::string_view(e.what()).rfind("f.pla line ", 0) == 0, "conflict names a line");
    require(pla.type == pla_type::fr || pla.type == pla_type::fdr, "conflicts need an off-set");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pla_file pla;
  try {
    pla = read_pla(text, "f.pla");
  } catch (const pla_error& e) {
    require(std::string_view(e.what()).rfind("f.pla", 0) == 0, "an error names the file");
    return 0;
  }
  require(pla.outputs >= 1 && pla.cubes.size() == pla.rows.size(), "counts");
  require(pla.input_names.empty() || pla.input_names.size() == pla.inputs, "input names");
  require(pla.output_names.empty() || pla.output_names.size() == pla.outputs, "output names");
  for (const std::string& warning : pla.warnings) {
    require(warning.rfind("f.pla", 0) == 0, "a warning names the file");
  }
  for (std::size_t output = 0; output < pla.outputs && output < 4 && pla.inputs <= 16; ++output) {
    check_output(pla, output);
  }
  check_against_itself(pla);
  return 0;
}
