/*
 * Checks how run_within_memory turns the outcome of a run into an exit status and text. A run that
 * returns gives 0 and no text, running out of memory gives 1 and a message on the error stream
 * only, and any other exception reaches the caller.
 */
#include "out_of_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(OutOfMemory, EndsTheRunWithAMessageOnStandardError) {
  struct Case {
    const char* name;
    std::function<void()> run;
    int status;
    std::string errors;
  };
  const std::string message = std::string(out_of_memory_text) + "\n";
  // Reserving more than max_size() throws std::length_error, not std::bad_alloc, so both kinds
  // must end in the same message.
  const Case cases[] = {
      {"RunThatFits", [] {}, 0, ""},
      {"AllocationFails", [] { throw std::bad_alloc(); }, 1, message},
      {"TableLongerThanTheAddressSpace",
       [] { std::vector<std::uint16_t>().reserve(std::vector<std::uint16_t>().max_size() + 1); }, 1,
       message},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream console;
    std::ostringstream errors;
    EXPECT_EQ(run_within_memory(c.run, console, errors), c.status);
    EXPECT_EQ(errors.str(), c.errors);
    EXPECT_EQ(console.str(), "");
  }
}

TEST(OutOfMemory, OtherFailuresPassThrough) {
  std::ostringstream console;
  std::ostringstream errors;
  EXPECT_THROW(run_within_memory([] { throw std::runtime_error("other"); }, console, errors),
               std::runtime_error);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
