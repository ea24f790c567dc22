// The I/O floor of a checker run: reads "output.txt" and "input.txt" whole and writes as many
// bytes to "test.txt" and to standard output as the checker writes, doing nothing else.
// Usage: io_floor CONSOLE_BYTES TABLE_BYTES
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void read_whole(const char* path, std::vector<char>& buffer) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return;
  while (std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) {
  }
  std::fclose(file);
}

void write_bytes(std::FILE* file, unsigned long long count, const std::vector<char>& buffer) {
  while (count > 0) {
    const std::size_t part =
        count < buffer.size() ? static_cast<std::size_t>(count) : buffer.size();
    std::fwrite(buffer.data(), 1, part, file);
    count -= part;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::vector<char> buffer(64 * 1024, '0');
  read_whole("output.txt", buffer);
  read_whole("input.txt", buffer);
  std::vector<char> text(64 * 1024, '1');
  write_bytes(stdout, std::strtoull(argv[1], nullptr, 10), text);
  if (std::FILE* table = std::fopen("test.txt", "w")) {
    write_bytes(table, std::strtoull(argv[2], nullptr, 10), text);
    std::fclose(table);
  }
  return 0;
}
