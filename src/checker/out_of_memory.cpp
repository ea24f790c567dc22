#include "out_of_memory.h"

#include <cstdio>
#include <new>
#include <ostream>
#include <stdexcept>

namespace {

// Calls `run`; true when it ran out of memory.
bool ran_out_of_memory(const std::function<void()>& run) {
  try {
    run();
    return false;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return true;
}

}  // namespace

int run_within_memory(const std::function<void()>& run, std::ostream& console,
                      std::ostream& errors) {
  if (!ran_out_of_memory(run)) return 0;
  console.flush();
  errors << out_of_memory_text << '\n';
  errors.flush();
  return out_of_memory_status;
}

int run_within_memory(const std::function<void()>& run) {
  if (!ran_out_of_memory(run)) return 0;
  std::fflush(stdout);
  std::fwrite(out_of_memory_text.data(), 1, out_of_memory_text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  return out_of_memory_status;
}
