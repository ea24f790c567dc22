#include "pause.h"

#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
// Waits for one key press without needing Enter, and restores the terminal afterwards.
void wait_for_key() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    char key = 0;
    const ssize_t taken = read(STDIN_FILENO, &key, 1);  // any outcome ends the wait
    static_cast<void>(taken);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
}
#endif

}  // namespace

void pause_console() {
  std::fflush(stdout);
#ifdef _WIN32
  (void)std::system("PAUSE");
#else
  if (!isatty(STDIN_FILENO)) return;
  std::fputs("Press any key to close . . .", stdout);
  std::fflush(stdout);
  wait_for_key();
  std::fputs("\n", stdout);
  std::fflush(stdout);
#endif
}
