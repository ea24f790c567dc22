#include "mistake_groups.h"

#include <algorithm>
#include <cstdint>

#include "product_text.h"

namespace {

constexpr std::size_t folders_shown = 10;
constexpr std::size_t groups_shown = 20;
constexpr std::size_t numbers_shown = 8;

// "zeros 3 5", whole for a key and cut short for the text.
std::string numbers(const char* one, const char* many, const std::vector<std::uint32_t>& list,
                    std::size_t cap) {
  std::string out = list.size() == 1 ? one : many;
  for (std::size_t i = 0; i < list.size() && i < cap; ++i) out += " " + std::to_string(list[i]);
  if (list.size() > cap) out += " and " + std::to_string(list.size() - cap) + " more";
  return out;
}

// The failing minterms as a sentence's predicate: "cover zero 5 and leave ones 0 1 uncovered".
std::string failing_minterms(const folder_report& report, std::size_t cap) {
  std::vector<std::uint32_t> zeros;
  for (const covered_zero& z : report.covered_zeros) zeros.push_back(z.minterm);
  std::string out;
  if (!zeros.empty()) out = numbers("cover zero", "cover zeros", zeros, cap);
  if (!report.uncovered_ones.empty()) {
    out += (out.empty() ? "" : " and ") +
           numbers("leave one", "leave ones", report.uncovered_ones, cap) + " uncovered";
  }
  if (!report.ones_beyond_table.empty()) {
    out += (out.empty() ? "" : " and ") +
           numbers("list one", "list ones", report.ones_beyond_table, cap) + " beyond the table";
  }
  return out;
}

}  // namespace

void mistake_groups::add(const folder_report& report) {
  if (report.folder_error || report.result.kind == verdict_kind::too_many_variables) return;
  const auto n = static_cast<unsigned>(report.variables);
  std::map<std::string, std::string> mistakes;  // key -> text; a folder counts once per mistake
  if (report.result.is_error()) {
    mistakes.emplace("1" + failing_minterms(report, SIZE_MAX),
                     failing_minterms(report, numbers_shown));
  }
  for (const product_report& p : report.products) {
    const std::string product = product_text(p.pos, p.abs, n);
    if (!p.implicant) {
      const auto zeros = [&](std::size_t cap) {
        return numbers("cover zero", "cover zeros", p.covered_zeros, cap) + " with " + product;
      };
      mistakes.emplace("2" + zeros(SIZE_MAX), zeros(numbers_shown));
    } else if (!p.prime) {
      const std::string text = "use the product " + product +
                               ", which is not prime (it expands to " +
                               product_text(p.expands_to->pos, p.expands_to->abs, n) + ")";
      mistakes.emplace("3" + text, text);
    }
  }
  for (const auto& [key, text] : mistakes) {
    group& g = groups_[key];
    g.text = text;
    g.folders.push_back(report.folder);
  }
}

std::string mistake_groups::text() const {
  std::vector<const group*> shared;
  for (const auto& [key, g] : groups_) {
    if (g.folders.size() < 2) continue;
    // "cover zero 5" says less than "cover zero 5 with a'b" when the same folders share both.
    if (key[0] == '1') {
      const std::string prefix = "2" + key.substr(1) + " with ";
      bool said_better = false;
      for (auto it = groups_.lower_bound(prefix);
           it != groups_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        said_better = said_better || it->second.folders == g.folders;
      }
      if (said_better) continue;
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
