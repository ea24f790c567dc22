/*
 * Runs a callback and turns its memory failures into a message and a status; other exceptions pass
 * to the caller.
 */
#include "out_of_memory.h"

#include <new>
#include <ostream>
#include <stdexcept>

int run_within_memory(const std::function<void()>& run, std::ostream& console,
                      std::ostream& errors) {
  try {
    run();
    return 0;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  console.flush();
  errors << out_of_memory_text << '\n';
  errors.flush();
  return out_of_memory_status;
}
