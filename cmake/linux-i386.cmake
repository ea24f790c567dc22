# 32-bit Linux (i386) with the build machine's gcc and -m32 (Debian: g++-multilib). The same
# code as the 32-bit Windows deliverable, with 32-bit size_t, long and pointers, on a platform
# whose programs qemu-user runs here (Debian: qemu-user), so the whole test suite can run:
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake
#   cmake --build build-i386 -j2 && ctest --test-dir build-i386 --output-on-failure
# Tests run under qemu-i386 unless CMAKE_CROSSCOMPILING_EMULATOR names another emulator (or
# none, given as an empty value, on a machine that runs 32-bit programs natively).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# SSE2 doubles, not the x87's: the minimum search then rounds as on 64-bit platforms.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
endif()
