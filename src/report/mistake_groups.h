#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "folder_report.h"

// Collects, over a batch, which folders make the same mistake: the same failing minterms (the
// same covered zeros and uncovered ones), the same product covering the same zeros, or the
// same product that is not prime. Only the mistakes' texts are kept, not the reports.
class mistake_groups {
 public:
  void add(const folder_report& report);

  // One line per mistake shared by two folders or more, most shared first, e.g.
  // "12 submissions cover zero 5 with a'b: f1, f2, ...", folder lists and lines capped;
  // empty when no two folders share a mistake.
  std::string text() const;

 private:
  struct group {
    std::string text;                  // lists cut short
    std::vector<std::string> folders;  // in the order added
  };
  // The mistake with its whole lists -> its group. The key's first character orders the kinds:
  // failing minterms, then products covering zeros, then products not prime.
  std::map<std::string, group> groups_;
};
