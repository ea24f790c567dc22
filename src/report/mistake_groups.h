#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "explanation.h"
#include "folder_report.h"

// Collects, over a batch, which folders make the same mistake: no cover at all (output.txt
// missing or empty), the same failing minterms (the same covered zeros and uncovered ones), the
// same product covering the same zeros, or the same product that is not prime. Only the mistakes'
// texts are kept, not the reports.
class mistake_groups {
 public:
  // With answer::hidden, a product that is not prime is named without the prime it expands to.
  void add(const folder_report& report, answer shown = answer::shown);

  // One line per mistake shared by two folders or more, most shared first, e.g.
  // "12 submissions cover the zero at minterm 5 with a'b: f1, f2, ...", folder lists and lines
  // capped;
  // empty when no two folders share a mistake.
  std::string text() const;

 private:
  // In the order that lines of equal counts are shown.
  enum class kind { no_cover, failing_minterms, product_covering_zeros, product_not_prime };
  struct group {
    mistake_groups::kind kind = kind::failing_minterms;
    std::string text;   // lists cut short
    std::string zeros;  // the covered zeros' fingerprint, when they are the whole mistake
    std::vector<std::string> folders;  // in the order added
  };
  // Kind, then text and fingerprints of the whole lists -> the group; the kind orders the lines
  // of equal counts. Fingerprints rather than lists keep a batch's memory small.
  using key = std::pair<kind, std::string>;
  std::map<key, group> groups_;
};
