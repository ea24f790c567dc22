#include "minimum.h"
std::vector<cube> prime_implicants(const boolean_function&) { return {}; }
minimum_result find_minimum(const boolean_function& f, std::chrono::steady_clock::time_point,
                            const std::function<void(const search_progress&)>&) {
  minimum_result r;
  for (std::size_t m = 0; m < f.one.size(); ++m) {
    if (f.one[m]) {
      r.cover.push_back({static_cast<std::uint16_t>(m), 0});
      r.literals += f.variables;
    }
  }
  r.products = r.cover.size();
  r.lower_bound = r.products ? 1 : 0;
  r.proven = r.products == 0;
  return r;
}
