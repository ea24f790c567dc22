# 32-bit Windows, the deliverable.
set(mingw_arch i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
# SSE2 doubles, as on 64-bit: the minimum search's Lagrangian bounds then round exactly as
# there, so both builds take the same path and give the same result.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
