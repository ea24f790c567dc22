#include "pla_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pla_file.h"

namespace {

// Row text of n inputs from a few fixed literals, every other input absent.
std::string row_of(unsigned n, const std::vector<std::pair<unsigned, char>>& literals) {
  std::string row(n, '-');
  for (const auto& [j, value] : literals) row[j] = value;
  return row;
}

pla_check check(const std::string& function, const std::string& cover,
                std::optional<std::size_t> output = std::nullopt) {
  return check_pla_cover(read_pla(function, "f.pla"), read_pla(cover, "c.pla"), output);
}

// 24 inputs, three outputs; the cover loses the one row of output 2 that covers 1-...: only
// output 2 fails, with the input vector, the function row (line 6) that holds it.
TEST(PlaCheck, OnlyOutputTwoFails) {
  const std::string header = ".i 24\n.o 3\n.ob x y z\n";
  const std::string a = row_of(24, {{0, '1'}}), b = row_of(24, {{0, '0'}, {23, '1'}});
  const std::string function = header + a + " 110\n" + b + " 011\n" + a + " 001\n";
  const std::string cover = header + a + " 110\n" + b + " 011\n";
  const pla_check result = check(function, cover);
  ASSERT_EQ(result.outputs.size(), 3u);
  EXPECT_EQ(result.outputs[0].verdict, pla_verdict::success);
  EXPECT_EQ(result.outputs[1].verdict, pla_verdict::success);
  const pla_output_check& z = result.outputs[2];
  EXPECT_EQ(z.index, 2u);
  EXPECT_EQ(z.name, "z");
  EXPECT_EQ(z.verdict, pla_verdict::uncovered_one);
  ASSERT_TRUE(z.uncovered_one);
  EXPECT_EQ(z.uncovered_one->minterm, "1" + std::string(23, '0'));
  EXPECT_EQ(z.uncovered_one->function_line, 6u);
  EXPECT_FALSE(z.covered_zero);
  // --output 2 alone, and a single-output cover standing for output 2.
  EXPECT_EQ(check(function, cover, 2).outputs.size(), 1u);
  const pla_check single = check(function, ".i 24\n.o 1\n" + b + " 1\n", 2);
  ASSERT_EQ(single.outputs.size(), 1u);
  EXPECT_EQ(single.outputs[0].verdict, pla_verdict::uncovered_one);
  // A single-output function against this three-output cover: the cover's output 0.
  const pla_check one = check(".i 24\n" + a + " 1\n", cover);
  ASSERT_EQ(one.outputs.size(), 1u);
  EXPECT_EQ(one.outputs[0].verdict, pla_verdict::success);
}

// What each type makes of the same rows, on 20 inputs: the verdict, the witness and its lines.
TEST(PlaCheck, Types) {
  const unsigned n = 20;
  const std::string x1 = row_of(n, {{0, '1'}}), x0 = row_of(n, {{0, '0'}}),
                    x1y1 = row_of(n, {{0, '1'}, {1, '1'}}), all = row_of(n, {});
  struct Case {
    const char* name;
    std::string function, cover;
    pla_verdict verdict;
    std::string witness;
    std::uint64_t function_line, cover_line;
  };
  const std::string head = ".i 20\n.o 1\n.type ";
  const std::string zero_x0 = "0" + std::string(n - 1, '0');
  const Case cases[] = {
      // f: what is not on is off, so the cover's x0 half covers zeros.
      {"F", head + "f\n" + x1 + " 1\n" + x0 + " 0\n", all + " 1\n", pla_verdict::covered_zero,
       zero_x0, 0, 1},
      // fd: the x0 half is a don't-care: all is fine; without x1y1 an on row is not covered.
      {"Fd", head + "fd\n" + x1 + " 1\n" + x0 + " -\n", all + " 1\n", pla_verdict::success, "", 0,
       0},
      {"FdUncovered", head + "fd\n" + x1 + " 1\n" + x0 + " -\n", x1y1 + " 1\n",
       pla_verdict::uncovered_one, "10" + std::string(n - 2, '0'), 4, 0},
      // fr: only the off row's vectors are zeros; the rest is free.
      {"Fr", head + "fr\n" + x1y1 + " 1\n" + x0 + " 0\n", x1 + " 1\n", pla_verdict::success, "", 0,
       0},
      {"FrCoversOff", head + "fr\n" + x1y1 + " 1\n" + x0 + " 0\n", all + " 1\n",
       pla_verdict::covered_zero, zero_x0, 5, 1},
      // fdr: a don't-care row inside the off row frees its vectors.
      {"Fdr", head + "fdr\n" + x1y1 + " 1\n" + x0 + " 0\n" + x0 + " -\n", all + " 1\n",
       pla_verdict::success, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pla_check result = check(c.function, ".i 20\n.o 1\n" + c.cover);
    ASSERT_EQ(result.outputs.size(), 1u);
    const pla_output_check& out = result.outputs[0];
    EXPECT_EQ(out.verdict, c.verdict);
    const std::optional<pla_witness>& w =
        c.verdict == pla_verdict::uncovered_one ? out.uncovered_one : out.covered_zero;
    if (c.verdict == pla_verdict::success) {
      EXPECT_FALSE(out.uncovered_one);
      EXPECT_FALSE(out.covered_zero);
      continue;
    }
    ASSERT_TRUE(w);
    EXPECT_EQ(w->minterm, c.witness);
    EXPECT_EQ(w->function_line, c.function_line);
    EXPECT_EQ(w->cover_line, c.cover_line == 0 ? 0 : c.cover_line + 2);
  }
}

TEST(PlaCheck, BadInputNamesFileAndLine) {
  const std::string f = ".i 20\n.o 2\n" + std::string(20, '-') + " 11\n";
  struct Case {
    std::string function, cover, error;
  };
  const Case cases[] = {
      {f, ".i 21\n.o 2\n", "c.pla line 1: 21 inputs, but the function (f.pla) has 20"},
      {f, ".i 20\n.o 3\n",
       "c.pla line 2: 3 outputs, but the function (f.pla) has 2; a cover has as many outputs as "
       "the function, or one"},
      {".i 20\n.type fr\n" + std::string(20, '-') + " 1\n1" + std::string(19, '-') + " 0\n",
       ".i 20\n",
       "f.pla line 4: input 10000000000000000000 of output 0 is put into the off-set, but line 3 "
       "put it into the on-set"},
  };
  for (const Case& c : cases) {
    try {
      check(c.function, c.cover);
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const pla_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(PlaFile, TitleLineBeforeInputCount) {
  const pla_file pla = read_pla("test2\n.i 2\n.o 1\n11 1\n", "t.pla");
  EXPECT_EQ(pla.rows.size(), 1u);
  ASSERT_EQ(pla.warnings.size(), 1u);
  EXPECT_EQ(pla.warnings[0], "t.pla line 1: a title line before .i; it is read as a comment");
  // A row first is still no title: it would be lost.
  EXPECT_THROW(read_pla("11 1\n.i 2\n", "t.pla"), pla_error);
  // Wide files read; the tables refuse them by file and line.
  const pla_file wide = read_pla("# wide\n.i 100\n" + std::string(100, '1') + " 1\n", "w.pla");
  EXPECT_EQ(wide.cubes.size(), 1u);
  try {
    pla_function(wide, 0);
    ADD_FAILURE();
  } catch (const pla_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "w.pla line 2: 100 inputs; a table of minterms holds at most 16");
  }
}

// Within 16 inputs an output that the cube algebra's budget leaves open is decided on its table,
// with the same witnesses as the cube algebra gives when it has the work it needs.
TEST(PlaCheck, OpenOutputsDecidedOnTheirTables) {
  std::mt19937 random(16);
  const char* types[] = {"f", "fd", "fr", "fdr"};
  for (int round = 0; round < 200; ++round) {
    const auto n = static_cast<unsigned>(1 + random() % 10);
    const auto row = [&] {
      std::string r(n, '-');
      for (char& c : r) {
        if (random() % 10 >= 6) c = random() % 2 ? '1' : '0';
      }
      return r;
    };
    std::string function = ".i " + std::to_string(n) + "\n.o 2\n.type " + types[round % 4] + "\n";
    for (int i = 0, rows = 1 + static_cast<int>(random() % 10); i < rows; ++i) {
      function += row() + " " + "1-~"[random() % 3] + "10-"[random() % 3] + "\n";
    }
    std::string cover = ".i " + std::to_string(n) + "\n.o 2\n";
    for (int i = 0, rows = static_cast<int>(random() % 8); i < rows; ++i) {
      cover += row() + " " + "10"[random() % 2] + "10"[random() % 2] + "\n";
    }
    const pla_file f = read_pla(function, "f.pla"), c = read_pla(cover, "c.pla");
    pla_check worked, starved;
    try {
      worked = check_pla_cover(f, c, std::nullopt);
      starved = check_pla_cover(f, c, std::nullopt, pla_check_budget{0, 0});
    } catch (const pla_error&) {
      continue;  // a vector in both the on-set and the off-set
    }
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(function + "--\n" + cover + "output " + std::to_string(k));
      const pla_output_check &a = worked.outputs[k], &b = starved.outputs[k];
      ASSERT_NE(a.verdict, pla_verdict::undetermined);
      EXPECT_EQ(b.verdict, a.verdict);
      for (const auto& [x, y] : {std::pair(&a.uncovered_one, &b.uncovered_one),
                                 std::pair(&a.covered_zero, &b.covered_zero)}) {
        ASSERT_EQ(x->has_value(), y->has_value());
        if (!x->has_value()) continue;
        EXPECT_EQ((*x)->minterm, (*y)->minterm);
        EXPECT_EQ((*x)->function_line, (*y)->function_line);
        EXPECT_EQ((*x)->cover_line, (*y)->cover_line);
      }
    }
  }
}

// The cube algebra against the tables on random functions and covers: the verdict, each kind's
// lowest failing vector and every row's judgements agree.
TEST(PlaCheck, AgreesWithTheTables) {
  std::mt19937 random(2024);
  const char* types[] = {"f", "fd", "fr", "fdr"};
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const auto n = static_cast<unsigned>(1 + random() % 12);
    const auto row = [&](int absent_in_ten) {
      std::string r(n, '-');
      for (char& c : r) {
        if (static_cast<int>(random() % 10) >= absent_in_ten) c = random() % 2 ? '1' : '0';
      }
      return r;
    };
    const std::string type = types[round % 4];
    std::string function = ".i " + std::to_string(n) + "\n.o 2\n.type " + type + "\n";
    const int rows = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < rows; ++i) {
      function += row(6) + " " + "10-~"[random() % 4] + "10-~"[random() % 4] + "\n";
    }
    std::string cover = ".i " + std::to_string(n) + "\n.o 2\n";
    for (int i = 0, size = static_cast<int>(random() % 8); i < size; ++i) {
      cover += row(7) + " " + "10"[random() % 2] + "10"[random() % 2] + "\n";
    }
    const pla_file f = read_pla(function, "f.pla"), c = read_pla(cover, "c.pla");
    bool table_error = false;
    try {
      pla_function(f, 0);
      pla_function(f, 1);
    } catch (const pla_error&) {
      table_error = true;
    }
    if (table_error) {
      EXPECT_THROW(check_pla_cover(f, c, std::nullopt), pla_error);
      continue;
    }
    const pla_check result = check_pla_cover(f, c, std::nullopt);
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(function + "--\n" + cover + "output " + std::to_string(k));
      const boolean_function table = pla_function(f, k);
      const pla_cover cubes = pla_cover_of(c, k);
      const std::uint32_t size = 1u << n;
      const auto is_zero = [&](std::uint32_t m) { return !table.one[m] && !table.dont_care[m]; };
      const auto text = [&](std::uint32_t m) {
        std::string t(n, '0');
        for (unsigned j = 0; j < n; ++j) t[j] = (m >> (n - 1 - j)) & 1 ? '1' : '0';
        return t;
      };
      std::optional<std::uint32_t> one, zero;
      for (std::uint32_t m = 0; m < size; ++m) {
        bool covered = false;
        for (const cube& q : cubes.cubes) covered = covered || covers(q, m);
        if (!one && table.one[m] && !covered) one = m;
        if (!zero && is_zero(m) && covered) zero = m;
      }
      const pla_output_check& out = result.outputs[k];
      EXPECT_EQ(out.uncovered_one.has_value(), one.has_value());
      if (one && out.uncovered_one) {
        EXPECT_EQ(out.uncovered_one->minterm, text(*one));
      }
      EXPECT_EQ(out.covered_zero.has_value(), zero.has_value());
      if (zero && out.covered_zero) {
        EXPECT_EQ(out.covered_zero->minterm, text(*zero));
      }
      const pla_verdict expected = !one && !zero                    ? pla_verdict::success
                                   : one && (!zero || *one < *zero) ? pla_verdict::uncovered_one
                                                                    : pla_verdict::covered_zero;
      EXPECT_EQ(out.verdict, expected);
      // Each row: covers no zero; no literal removable; its ones covered by the others.
      const auto implicant = [&](const cube& q) {
        for (std::uint32_t m = 0; m < size; ++m) {
          if (covers(q, m) && is_zero(m)) return false;
        }
        return true;
      };
      ASSERT_EQ(out.rows.size(), cubes.cubes.size());
      for (std::size_t i = 0; i < cubes.cubes.size(); ++i) {
        const cube q = cubes.cubes[i];
        bool prime = implicant(q);
        for (unsigned b = 0; b < n && prime; ++b) {
          if ((q.abs >> b) & 1) continue;
          const cube raised{static_cast<std::uint16_t>(q.pos & ~(1u << b)),
                            static_cast<std::uint16_t>(q.abs | (1u << b))};
          prime = !implicant(raised);
        }
        bool redundant = true;
        for (std::uint32_t m = 0; m < size && redundant; ++m) {
          if (!covers(q, m) || !table.one[m]) continue;
          bool other = false;
          for (std::size_t j = 0; j < cubes.cubes.size(); ++j) {
            other = other || (j != i && covers(cubes.cubes[j], m));
          }
          redundant = other;
        }
        const auto as = [](bool b) { return b ? row_judgement::yes : row_judgement::no; };
        EXPECT_EQ(out.rows[i].implicant, as(implicant(q))) << "row " << i;
        EXPECT_EQ(out.rows[i].prime, as(prime)) << "row " << i;
        EXPECT_EQ(out.rows[i].redundant, as(redundant)) << "row " << i;
        EXPECT_EQ(out.rows[i].line, cubes.lines[i]);
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 400);
}

}  // namespace

namespace {

// The lines of a multi-output cover's rows for which `wanted` holds.
template <class Wanted>
std::vector<std::uint64_t> rows_where(const pla_cover_judgement& whole, Wanted wanted) {
  std::vector<std::uint64_t> lines;
  for (const pla_row_check& row : whole.rows) {
    if (wanted(row)) lines.push_back(row.line);
  }
  return lines;
}

}  // namespace

// A multi-output cover judged as a PLA: x = a, y = ab. Row 1 (ab, both outputs) is not prime
// for x alone and x is covered without it, yet as a PLA row it is prime (y needs b) and not
// redundant: it need not drive x. Rows 2 and 3 (a, x only) are each redundant, but not both:
// one of them can go.
TEST(PlaCheck, RowsJudgedForTheOutputsTheyDrive) {
  const std::string function = ".i 2\n.o 2\n1- 10\n11 01\n";
  const std::string cover = ".i 2\n.o 2\n11 11\n1- 10\n1- 10\n";
  const pla_check result = check(function, cover);
  ASSERT_TRUE(result.whole);
  const pla_cover_judgement& whole = *result.whole;
  EXPECT_EQ(whole.products, 2u);  // ab, and a written twice
  EXPECT_EQ(whole.literals, 3u);
  ASSERT_EQ(whole.rows.size(), 3u);
  const pla_row_check& shared = whole.rows[0];
  EXPECT_EQ(shared.row, 1u);
  EXPECT_EQ(shared.line, 3u);
  EXPECT_EQ(shared.drives, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(shared.implicant, row_judgement::yes);
  EXPECT_EQ(shared.prime, row_judgement::yes);
  EXPECT_EQ(shared.redundant, row_judgement::no);
  EXPECT_EQ(shared.need_not_drive, (std::vector<std::size_t>{0}));
  // Output x alone calls the shared row not prime: that is the judgement a PLA does not make.
  EXPECT_EQ(result.outputs[0].rows[0].prime, row_judgement::no);
  const auto redundant = [](const pla_row_check& r) { return r.redundant == row_judgement::yes; };
  EXPECT_EQ(rows_where(whole, redundant), (std::vector<std::uint64_t>{4, 5}));
  EXPECT_EQ(whole.removable_together, (std::vector<std::uint64_t>{4}));

  // A row that covers a zero of one output it drives is no implicant, so not prime; a literal
  // that both outputs let go makes a row not prime.
  const pla_check loose = check(".i 2\n.o 2\n1- 11\n", ".i 2\n.o 2\n10 11\n11 11\n-1 01\n");
  ASSERT_TRUE(loose.whole);
  const auto not_prime = [](const pla_row_check& r) { return r.prime == row_judgement::no; };
  EXPECT_EQ(rows_where(*loose.whole, not_prime), (std::vector<std::uint64_t>{3, 4, 5}));
  EXPECT_EQ(loose.whole->rows[2].implicant, row_judgement::no);

  // One output asked for, or a single-output cover: no judgement of the whole.
  EXPECT_FALSE(check(function, cover, 1).whole);
  EXPECT_FALSE(check(function, ".i 2\n.o 1\n1- 1\n").whole);
}

// With no work allowed, no row's shared judgement is guessed.
TEST(PlaCheck, RowsLeftOpenPastTheBudget) {
  const std::string function = ".i 3\n.o 2\n1-- 10\n11- 01\n";
  const pla_check starved = check_pla_cover(read_pla(function, "f.pla"),
                                            read_pla(".i 3\n.o 2\n11- 11\n1-- 10\n", "c.pla"),
                                            std::nullopt, pla_check_budget{0, 0});
  ASSERT_TRUE(starved.whole);
  for (const pla_row_check& row : starved.whole->rows) {
    EXPECT_NE(row.prime, row_judgement::no) << row.line;
    EXPECT_NE(row.redundant, row_judgement::yes) << row.line;
  }
}

// The PLA row judgements against the tables on random three-output functions and covers of all
// four types: implicant, prime, redundant for the outputs a row drives together, and the outputs
// it need not drive.
TEST(PlaCheck, RowsAgreeWithTheTables) {
  std::mt19937 random(77);
  const char* types[] = {"f", "fd", "fr", "fdr"};
  constexpr std::size_t outputs = 3;
  int judged = 0;
  for (int round = 0; round < 300; ++round) {
    const auto n = static_cast<unsigned>(1 + random() % 7);
    const auto row = [&](int absent_in_ten) {
      std::string r(n, '-');
      for (char& c : r) {
        if (static_cast<int>(random() % 10) >= absent_in_ten) c = random() % 2 ? '1' : '0';
      }
      return r;
    };
    std::string function = ".i " + std::to_string(n) + "\n.o 3\n.type " + types[round % 4] + "\n";
    for (int i = 0, rows = 1 + static_cast<int>(random() % 10); i < rows; ++i) {
      function += row(5) + " ";
      for (std::size_t k = 0; k < outputs; ++k) function += "110-~"[random() % 5];
      function += "\n";
    }
    std::string cover = ".i " + std::to_string(n) + "\n.o 3\n";
    for (int i = 0, rows = 1 + static_cast<int>(random() % 7); i < rows; ++i) {
      cover += row(5) + " ";
      for (std::size_t k = 0; k < outputs; ++k) cover += "110"[random() % 3];
      cover += "\n";
    }
    const pla_file f = read_pla(function, "f.pla"), c = read_pla(cover, "c.pla");
    std::vector<boolean_function> tables;
    try {
      for (std::size_t k = 0; k < outputs; ++k) tables.push_back(pla_function(f, k));
    } catch (const pla_error&) {
      continue;  // on- and off-set meet: an error, tested above
    }
    const pla_check result = check_pla_cover(f, c, std::nullopt);
    ASSERT_TRUE(result.whole);
    SCOPED_TRACE(function + "--\n" + cover);
    const auto implicant = [&](const cube& q, std::size_t k) {
      bool inside = true;
      for_each_minterm(q.pos, q.abs, [&](std::uint32_t m) {
        inside = inside && (tables[k].one[m] || tables[k].dont_care[m]);
      });
      return inside;
    };
    // Output k's ones in row r are covered by its other rows (none of `gone`).
    const auto others_cover = [&](std::size_t r, std::size_t k,
                                  const std::vector<std::size_t>& gone) {
      bool covered = true;
      for_each_minterm(c.rows[r].input.pos, c.rows[r].input.abs, [&](std::uint32_t m) {
        if (!tables[k].one[m]) return;
        bool by_other = false;
        for (std::size_t o = 0; o < c.rows.size(); ++o) {
          if (o == r || c.rows[o].outputs[k] != '1' || !covers(c.rows[o].input, m)) continue;
          by_other = by_other || std::find(gone.begin(), gone.end(), o) == gone.end();
        }
        covered = covered && by_other;
      });
      return covered;
    };
    std::size_t at = 0;
    std::vector<std::size_t> gone;
    std::vector<std::uint64_t> together;
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      std::vector<std::size_t> drives;
      for (std::size_t k = 0; k < outputs; ++k) {
        if (c.rows[r].outputs[k] == '1') drives.push_back(k);
      }
      if (drives.empty()) continue;
      ASSERT_LT(at, result.whole->rows.size());
      const pla_row_check& got = result.whole->rows[at++];
      EXPECT_EQ(got.line, c.rows[r].line);
      EXPECT_EQ(got.drives, drives);
      const cube q = c.rows[r].input;
      bool is_implicant = true, is_redundant = true;
      std::vector<std::size_t> need_not;
      for (const std::size_t k : drives) {
        is_implicant = is_implicant && implicant(q, k);
        const bool spare = others_cover(r, k, {});
        is_redundant = is_redundant && spare;
        if (spare) need_not.push_back(k);
      }
      bool prime = is_implicant;
      for (unsigned j = 0; j < n && prime; ++j) {
        const auto bit = static_cast<std::uint16_t>(1u << j);
        if (q.abs & bit) continue;
        const cube raised{static_cast<std::uint16_t>(q.pos & ~bit),
                          static_cast<std::uint16_t>(q.abs | bit)};
        bool all = true;
        for (const std::size_t k : drives) all = all && implicant(raised, k);
        prime = !all;
      }
      EXPECT_EQ(got.implicant, is_implicant ? row_judgement::yes : row_judgement::no) << r;
      EXPECT_EQ(got.prime, prime ? row_judgement::yes : row_judgement::no) << r;
      EXPECT_EQ(got.redundant, is_redundant ? row_judgement::yes : row_judgement::no) << r;
      EXPECT_EQ(got.need_not_drive, is_redundant ? std::vector<std::size_t>{} : need_not) << r;
      if (is_redundant) {
        bool leaves = true;
        for (const std::size_t k : drives) leaves = leaves && others_cover(r, k, gone);
        if (leaves) {
          gone.push_back(r);
          together.push_back(c.rows[r].line);
        }
      }
      ++judged;
    }
    EXPECT_EQ(result.whole->removable_together, together);
  }
  EXPECT_GT(judged, 300);
}
