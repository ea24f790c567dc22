#include "cover_check.h"

#include <optional>

#include "cover_marking.h"

verdict check_cover(std::uint64_t variables, const cover_masks& cover,
                    const function_table& function) {
  if (too_many_variables(variables)) return {verdict_kind::too_many_variables, std::nullopt};
  const auto n = static_cast<unsigned>(variables);
  mark_covered(cover.pos, cover.abs, cover.count, n, function.covered);
  return decide_verdict(function.one, function.dont_care, function.covered, power2(n),
                        function.one_beyond_table);
}
