#pragma once
// Placeholder interface until the minimum search lands (replaced by the real header).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct cube {
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
};
struct boolean_function {
  unsigned variables = 0;
  std::vector<std::uint8_t> one;
  std::vector<std::uint8_t> dont_care;
};
std::vector<cube> prime_implicants(const boolean_function& f);
struct minimum_result {
  std::vector<cube> cover;
  std::size_t products = 0;
  std::size_t literals = 0;
  bool proven = false;
  std::size_t lower_bound = 0;
  std::vector<std::uint16_t> independent_ones;
  std::size_t primes = 0;
  std::size_t essential_primes = 0;
  bool timed_out = false;
};
struct search_progress {
  std::size_t best_products, best_literals, lower_bound;
  double seconds;
};
minimum_result find_minimum(const boolean_function& f,
                            std::chrono::steady_clock::time_point deadline,
                            const std::function<void(const search_progress&)>& progress = {});
