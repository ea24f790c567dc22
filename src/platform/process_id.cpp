#include "process_id.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

unsigned long process_id() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}
