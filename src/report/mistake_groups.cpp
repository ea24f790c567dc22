#include "mistake_groups.h"

#include <algorithm>
#include <cstdint>

#include "product_text.h"
#include "standing.h"

namespace {

constexpr std::size_t folders_shown = 10;
constexpr std::size_t groups_shown = 20;
constexpr std::size_t numbers_shown = 8;

// "the zeros at minterms 3 5 and 9 more": "minterm" after the kind, so that "one 0" is never
// read as "one zero".
std::string numbers(const char* kind, const std::vector<std::uint32_t>& list) {
  std::string out = list.size() == 1 ? std::string("the ") + kind + " at minterm"
                                     : std::string("the ") + kind + "s at minterms";
  for (std::size_t i = 0; i < list.size() && i < numbers_shown; ++i) {
    out += " " + std::to_string(list[i]);
  }
  if (list.size() > numbers_shown) {
    out += " and " + std::to_string(list.size() - numbers_shown) + " more";
  }
  return out;
}

// A list's length and FNV-1a hash: equal lists give equal fingerprints, and different lists
// practically never do.
std::string fingerprint(const std::vector<std::uint32_t>& list) {
  std::uint64_t hash = 14695981039346656037u;
  for (const std::uint32_t number : list) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
      hash = (hash ^ ((number >> shift) & 0xFFu)) * 1099511628211u;
    }
  }
  return std::to_string(list.size()) + ":" + std::to_string(hash);
}

std::vector<std::uint32_t> covered_zero_minterms(const folder_report& report) {
  std::vector<std::uint32_t> zeros;
  for (const covered_zero& z : report.covered_zeros) zeros.push_back(z.minterm);
  return zeros;
}

// The failing minterms as a sentence's predicate: "cover the zero at minterm 5 and leave the
// ones at minterms 0 1 uncovered".
std::string failing_minterms(const folder_report& report, const std::vector<std::uint32_t>& zeros) {
  std::string out;
  if (!zeros.empty()) out = "cover " + numbers("zero", zeros);
  if (!report.uncovered_ones.empty()) {
    out += (out.empty() ? "leave " : " and leave ") + numbers("one", report.uncovered_ones) +
           " uncovered";
  }
  if (!report.ones_beyond_table.empty()) {
    out += (out.empty() ? "list " : " and list ") + numbers("one", report.ones_beyond_table) +
           " beyond the table";
  }
  return out;
}

// "have no output.txt (nor output.pla)", "have an empty output.txt".
std::string cover_missing_text(const folder_report& report) {
  switch (report.cover_state) {
    case file_state::missing:
      return "have no output.txt (nor output.pla)";
    case file_state::empty:
      return "have an empty " + report.cover_file;
    case file_state::given:
      break;
  }
  return "have an " + report.cover_file + " that lists no product";
}

}  // namespace

void mistake_groups::add(const folder_report& report, answer shown) {
  const standing state = standing_of(report);
  if (state == standing::unreadable || state == standing::unchecked) return;
  if (state == standing::no_function || state == standing::no_cover ||
      (state == standing::wrong && cover_has_no_product(report))) {
    // Said as such, not as ones that an empty cover leaves uncovered.
    std::string text = cover_missing_text(report);
    group& kept = groups_.emplace(key{kind::no_cover, text}, group{kind::no_cover, text, "", {}})
                      .first->second;
    kept.folders.push_back(report.folder);
    return;
  }
  const auto n = static_cast<unsigned>(report.variables);
  std::map<key, group> mistakes;  // a folder counts once per mistake
  if (report.result.is_error()) {
    const std::vector<std::uint32_t> zeros = covered_zero_minterms(report);
    group g{kind::failing_minterms, failing_minterms(report, zeros), "", {}};
    std::string text = g.text + "|" + fingerprint(zeros) + "|" +
                       fingerprint(report.uncovered_ones) + "|" +
                       fingerprint(report.ones_beyond_table);
    if (report.uncovered_ones.empty() && report.ones_beyond_table.empty()) {
      g.zeros = fingerprint(zeros);
    }
    mistakes.emplace(key{kind::failing_minterms, std::move(text)}, std::move(g));
  }
  for (const product_report& p : report.products) {
    const std::string product = product_words(p.pos, p.abs, n);
    if (!p.implicant) {
      group g{kind::product_covering_zeros,
              "cover " + numbers("zero", p.covered_zeros) + " with " + product,
              fingerprint(p.covered_zeros),
              {}};
      key k{kind::product_covering_zeros, g.text + "|" + g.zeros};
      mistakes.emplace(std::move(k), std::move(g));
    } else if (!p.prime && !report.pla_cover) {
      // A row of a multi-output cover is prime or not for its outputs together, not output 0's.
      group g{kind::product_not_prime,
              "use the product " + product + ", which is not prime" +
                  (shown == answer::shown
                       ? " (it expands to " +
                             product_words(p.expands_to->pos, p.expands_to->abs, n) + ")"
                       : std::string()),
              "",
              {}};
      key k{kind::product_not_prime, g.text};
      mistakes.emplace(std::move(k), std::move(g));
    }
  }
  for (auto& [k, g] : mistakes) {
    group& kept = groups_.emplace(k, std::move(g)).first->second;
    kept.folders.push_back(report.folder);
  }
}

std::string mistake_groups::text() const {
  // Covered zeros that some product covers in exactly the same folders are said once, with it.
  std::multimap<std::string, const group*> by_product;
  for (const auto& [k, g] : groups_) {
    if (g.kind == kind::product_covering_zeros && g.folders.size() >= 2)
      by_product.emplace(g.zeros, &g);
  }
  std::vector<const group*> shared;
  for (const auto& entry : groups_) {
    const group& g = entry.second;
    if (g.folders.size() < 2) continue;
    if (g.kind == kind::failing_minterms && !g.zeros.empty()) {
      const auto same = by_product.equal_range(g.zeros);
      if (std::any_of(same.first, same.second,
                      [&](const auto& product) { return product.second->folders == g.folders; })) {
        continue;
      }
    }
    shared.push_back(&g);
  }
  if (shared.empty()) return "";
  std::stable_sort(shared.begin(), shared.end(), [](const group* a, const group* b) {
    return a->folders.size() > b->folders.size();
  });
  std::string out = "== the same mistake in several submissions\n";
  for (std::size_t i = 0; i < shared.size() && i < groups_shown; ++i) {
    const group& g = *shared[i];
    std::string line = std::to_string(g.folders.size()) + " submissions " + g.text + ":";
    for (std::size_t f = 0; f < g.folders.size() && f < folders_shown; ++f) {
      line += (f ? ", " : " ") + g.folders[f];
    }
    if (g.folders.size() > folders_shown) {
      line += " and " + std::to_string(g.folders.size() - folders_shown) + " more";
    }
    out += line + "\n";
  }
  if (shared.size() > groups_shown) {
    out += "and " + std::to_string(shared.size() - groups_shown) + " more shared mistakes\n";
  }
  return out;
}
