#pragma once

// GoogleTest on mingw-w64's win32 thread model: the standard library there has no std::mutex
// or std::condition_variable, which GoogleTest's Notification is built on. This header, put
// before everything else when GoogleTest is cross-compiled, supplies Notification from a Win32
// event instead (GTEST_HAS_NOTIFICATION_ tells GoogleTest not to define its own).
#if defined(_WIN32) && !defined(_GLIBCXX_HAS_GTHREADS)
#include <windows.h>

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace internal
}  // namespace testing
#endif
