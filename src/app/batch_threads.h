#pragma once

#include <cstddef>  // first: it tells which thread library the standard library has
#include <functional>
#include <vector>

#if defined(_WIN32) && !defined(_GLIBCXX_HAS_GTHREADS)
// mingw-w64's win32 thread model: no std::thread or std::mutex; the Win32 API serves instead.
#define CHECKER_WIN32_THREADS 1
#else
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

// The few threading pieces that the batch needs, the same on every build: a lock, a wake-up
// for threads waiting under it, and threads that run one piece of work each.

class batch_mutex {
 public:
  batch_mutex() = default;
  batch_mutex(const batch_mutex&) = delete;
  batch_mutex& operator=(const batch_mutex&) = delete;
  void lock();
  void unlock();

 private:
  friend class batch_condition;
#ifdef CHECKER_WIN32_THREADS
  void* lock_ = nullptr;  // an SRWLOCK, a pointer in size; all bits zero is its initial state
#else
  std::mutex mutex_;
#endif
};

class batch_condition {
 public:
  batch_condition() = default;
  batch_condition(const batch_condition&) = delete;
  batch_condition& operator=(const batch_condition&) = delete;
  // Waits, with `mutex` (locked by the caller) released meanwhile, until woken; may wake early.
  void wait(batch_mutex& mutex);
  void notify_all();

 private:
#ifdef CHECKER_WIN32_THREADS
  void* condition_ = nullptr;  // a CONDITION_VARIABLE, a pointer in size, zero to start with
#else
  std::condition_variable condition_;
#endif
};

// Threads that run one piece of work each, all waited for when the group ends.
class thread_group {
 public:
  thread_group() = default;
  thread_group(const thread_group&) = delete;
  thread_group& operator=(const thread_group&) = delete;
  ~thread_group() { join(); }

  // Runs `work` (which must not throw) on up to `count` new threads; returns how many started.
  std::size_t start(std::size_t count, std::function<void()> work);
  // Waits until every thread has ended.
  void join();

 private:
  std::function<void()> work_;
#ifdef CHECKER_WIN32_THREADS
  std::vector<void*> threads_;  // HANDLEs
#else
  std::vector<std::thread> threads_;
#endif
};

// The processor cores this process can use (at least 1).
unsigned available_cores();
