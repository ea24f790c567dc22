/* The I/O floor of a checker run: reads "output.txt" and "input.txt" with read(2) in 64 KiB
 * chunks and writes as many bytes to standard output and "test.txt" as the checker writes,
 * with write(2), doing nothing else. Plain C, so that no C++ runtime is loaded at start.
 * Usage: io_floor CONSOLE_BYTES TABLE_BYTES */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { chunk = 64 * 1024 };
static char buffer[chunk];

static void read_whole(const char* path) {
  const int file = open(path, O_RDONLY);
  if (file < 0) return;
  while (read(file, buffer, chunk) > 0) {
  }
  close(file);
}

static void write_bytes(int file, unsigned long long count) {
  while (count > 0) {
    const size_t part = count < chunk ? (size_t)count : chunk;
    const ssize_t written = write(file, buffer, part);
    if (written <= 0) return;
    count -= (unsigned long long)written;
  }
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  read_whole("output.txt");
  read_whole("input.txt");
  memset(buffer, '1', chunk);
  write_bytes(STDOUT_FILENO, strtoull(argv[1], NULL, 10));
  const int table = open("test.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (table >= 0) {
    write_bytes(table, strtoull(argv[2], NULL, 10));
    close(table);
  }
  return 0;
}
