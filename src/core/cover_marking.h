#pragma once

#include <cstddef>
#include <cstdint>

// Sets covered[m] = 1 for every minterm m < 2^n that at least one cube covers, by the covering
// rule (m & ~abs[i]) == pos[i] on 16-bit values; other entries are left as they are. n <= 16.
//
// Testing every cube against every minterm costs cubes x 2^n (4.3 billion tests for 65,535
// cubes over 16 variables). This instead spends time on what the cubes cover: cubes that agree
// on the variables above the low six are merged into one 64-bit pattern over the low six, and
// each merged cube then reaches every 64-minterm word that its free high variables allow, by
// walking them or, for many wide cubes, by walking the lower five of them and spreading all
// cubes down the upper five one variable at a time, over a table of 3^5 * 2^5 words. Over 16
// variables that is at most 32 word operations per cube plus 5 * 3^5 * 2^5.
void mark_covered(const std::uint16_t* pos, const std::uint16_t* abs, std::size_t cubes, unsigned n,
                  std::uint8_t* covered);
