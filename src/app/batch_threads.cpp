/*
 * Implements the lock, the wake-up and the thread group twice, on Win32 calls or on the standard
 * library, as CHECKER_WIN32_THREADS selects. A waiter enters wait with the mutex locked and has it
 * locked again on return, so it can recheck its condition at once. All threads of a group run the
 * one callable kept in the group, which must therefore stay in place until join returns.
 */
#include "batch_threads.h"

#include <utility>
#include <vector>

#ifdef CHECKER_WIN32_THREADS
#include <windows.h>
#else
#include <system_error>
#endif

#ifdef CHECKER_WIN32_THREADS

// The casts below treat the pointer members as these Win32 objects; were the objects larger, the
// calls would write past the members.
static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*),
              "the Win32 lock and condition variable are kept in a pointer's room");

void batch_mutex::lock() { AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_)); }
void batch_mutex::unlock() { ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_)); }

void batch_condition::wait(batch_mutex& mutex) {
  // The final 0 says that the lock is held in exclusive mode, matching lock().
  SleepConditionVariableSRW(reinterpret_cast<PCONDITION_VARIABLE>(&condition_),
                            reinterpret_cast<PSRWLOCK>(&mutex.lock_), INFINITE, 0);
}
void batch_condition::notify_all() {
  WakeAllConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&condition_));
}

namespace {

DWORD WINAPI run_work(LPVOID work) {
  (*static_cast<std::function<void()>*>(work))();
  return 0;
}

}  // namespace

std::size_t thread_group::start(std::size_t count, std::function<void()> work) {
  work_ = std::move(work);
  for (std::size_t i = 0; i < count; ++i) {
    // The thread gets the address of the member, since the parameter is gone once start returns.
    HANDLE thread = CreateThread(nullptr, 0, run_work, &work_, 0, nullptr);
    if (thread == nullptr) break;
    threads_.push_back(thread);
  }
  return threads_.size();
}

void thread_group::join() {
  for (void* thread : threads_) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  // Emptying the list lets the destructor's join follow an explicit one without touching closed
  // handles.
  threads_.clear();
}

unsigned available_cores() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return system.dwNumberOfProcessors > 0 ? static_cast<unsigned>(system.dwNumberOfProcessors) : 1u;
}

#else

void batch_mutex::lock() { mutex_.lock(); }
void batch_mutex::unlock() { mutex_.unlock(); }

void batch_condition::wait(batch_mutex& mutex) {
  // Adopting takes over the caller's lock; locking the same std::mutex again here would be
  // undefined behaviour.
  std::unique_lock<std::mutex> held(mutex.mutex_, std::adopt_lock);
  condition_.wait(held);
  held.release();  // the caller still holds it
}
void batch_condition::notify_all() { condition_.notify_all(); }

std::size_t thread_group::start(std::size_t count, std::function<void()> work) {
  work_ = std::move(work);
  for (std::size_t i = 0; i < count; ++i) {
    try {
      // std::ref makes the threads share work_ instead of each copying it.
      threads_.emplace_back(std::ref(work_));
    } catch (const std::system_error&) {
      break;  // the system has no more threads to give
    }
  }
  return threads_.size();
}

void thread_group::join() {
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

unsigned available_cores() {
  // The standard lets this return 0 when the count is unknown.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1u;
}

#endif
