// Which products of a cover are essential primes (the only prime through one of their ones),
// under every order of the variables, so that no variable's place is left out of the check.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "report_of.h"

namespace {

// A product over three variables, first variable first: '1' plain, '0' complemented, '-' absent.
using product = std::array<char, 3>;

struct essential_case {
  const char* name;
  std::vector<product> cover;
  std::vector<std::uint32_t> dont_cares;  // in the first order
  std::vector<bool> essential;            // per product
};

// The product with its variables moved: variable k goes to place order[k].
product moved(const product& p, const std::array<std::size_t, 3>& order) {
  product q{};
  for (std::size_t k = 0; k < 3; ++k) q[order[k]] = p[k];
  return q;
}

std::uint32_t moved(std::uint32_t m, const std::array<std::size_t, 3>& order) {
  std::uint32_t out = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    if ((m >> (2 - k)) & 1) out |= 1u << (2 - order[k]);
  }
  return out;
}

bool covers(const product& p, std::uint32_t m) {
  for (std::size_t k = 0; k < 3; ++k) {
    const char bit = ((m >> (2 - k)) & 1) ? '1' : '0';
    if (p[k] != '-' && p[k] != bit) {
      return false;
    }
  }
  return true;
}

// output.txt's line of a product: three characters per variable (a blank, the letter or a
// blank, an apostrophe or a blank).
std::string line_of(const product& p) {
  std::string line;
  for (std::size_t k = 0; k < 3; ++k) {
    const char c = p[k];
    line += ' ';
    line += c == '-' ? ' ' : static_cast<char>('a' + k);
    line += c == '0' ? '\'' : ' ';
  }
  return line + "\n";
}

TEST(EssentialPrimes, UnderEveryOrderOfTheVariables) {
  const std::vector<essential_case> cases = {
      // The cyclic cover a'b' + bc' + ac: every one lies in two primes, none is essential.
      {"cyclic", {{'0', '0', '-'}, {'-', '1', '0'}, {'1', '-', '1'}}, {}, {false, false, false}},
      // a'b' + b'c with 7 a don't-care: 0 lies in a'b' alone, 5 in b'c and in ac.
      {"worked", {{'0', '0', '-'}, {'-', '0', '1'}}, {7}, {true, false}},
  };
  std::array<std::size_t, 3> order = {0, 1, 2};
  do {
    for (const essential_case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " order " + std::to_string(order[0]) +
                   std::to_string(order[1]) + std::to_string(order[2]));
      std::string output_txt, input_txt;
      std::vector<product> cover;
      for (const product& p : c.cover) {
        cover.push_back(moved(p, order));
        output_txt += line_of(cover.back());
      }
      for (std::uint32_t m = 0; m < 8; ++m) {
        if (std::any_of(cover.begin(), cover.end(),
                        [&](const product& p) { return covers(p, m); })) {
          input_txt += std::to_string(m) + "\n";
        }
      }
      for (const std::uint32_t m : c.dont_cares)
        input_txt += "x" + std::to_string(moved(m, order)) + "\n";
      const folder_report report = report_of("f", output_txt, input_txt);
      ASSERT_EQ(report.products.size(), c.essential.size());
      for (std::size_t i = 0; i < c.essential.size(); ++i) {
        const product_report p = report.products[i];
        EXPECT_TRUE(p.prime) << "product " << i;
        EXPECT_EQ(p.essential, c.essential[i]) << "product " << i;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
