#include "process_id.h"

#include <gtest/gtest.h>

TEST(ProcessId, IsNonZeroAndStable) {
  EXPECT_NE(process_id(), 0u);
  EXPECT_EQ(process_id(), process_id());
}
