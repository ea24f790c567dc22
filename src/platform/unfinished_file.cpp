#include "unfinished_file.h"

#include <csignal>
#include <cstring>
#include <initializer_list>

#ifndef _WIN32
#include <unistd.h>
#endif

#ifdef _WIN32

void remove_unfinished_on_signals() {}
void watch_unfinished(const char*) {}
void unwatch_unfinished() {}

#else

namespace {

char unfinished[4096];
volatile std::sig_atomic_t unfinished_set = 0;

extern "C" void remove_unfinished_and_end(int signal_number) {
  if (unfinished_set) unlink(unfinished);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal_number, &plain, nullptr);
  raise(signal_number);
}

}  // namespace

void remove_unfinished_on_signals() {
  static const bool installed = [] {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction current {};
      if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        continue;
      }
      struct sigaction handler {};
      handler.sa_handler = remove_unfinished_and_end;
      sigemptyset(&handler.sa_mask);
      sigaction(signal_number, &handler, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    return true;
  }();
  static_cast<void>(installed);
}

void watch_unfinished(const char* path) {
  unfinished_set = 0;
  const std::size_t length = path ? std::strlen(path) : 0;
  if (length == 0 || length >= sizeof unfinished) return;
  std::memcpy(unfinished, path, length + 1);
  unfinished_set = 1;
}

void unwatch_unfinished() { unfinished_set = 0; }

#endif
