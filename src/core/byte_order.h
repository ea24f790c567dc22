#pragma once

// Whether a multi-byte load puts the first byte lowest, for the few places that load several
// characters at once. Every target of this project is little-endian; a big-endian one still
// gets the right bytes, through the slower paths.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
inline constexpr bool little_endian = false;
#else
inline constexpr bool little_endian = true;
#endif
