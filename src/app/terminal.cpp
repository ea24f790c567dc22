#include "terminal.h"

#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

bool stream_is_terminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

bool colour_wanted(std::FILE* stream) {
#ifdef _WIN32
  (void)stream;
  return false;  // the classic console shows escapes as text
#else
  const char* term = std::getenv("TERM");
  return stream_is_terminal(stream) && std::getenv("NO_COLOR") == nullptr && term != nullptr &&
         std::strcmp(term, "dumb") != 0;
#endif
}
