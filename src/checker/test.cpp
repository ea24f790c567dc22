#include "test.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "cover_check.h"
#include "cube.h"
#include "decimal.h"
#include "function_file.h"

namespace {

constexpr std::string_view line_count_text = "liczba linijek pliku wyjscioweg:";
constexpr std::string_view line_count_input_text = " Dla poorwnania plik wejsciowy:";
constexpr std::string_view reading_implicants_text = "Wczytuje implikanty............\n";
constexpr std::string_view reading_minterms_text = "Wczytuje mintermy..............\n";
constexpr std::size_t output_chunk = 64 * 1024;

}  // namespace

// The implicant file is read once: the reader that decodes it counts its line feeds on the way,
// and its first line, which fixes the variable count, is looked at in the reader's first chunk
// before decoding starts. Decoding writes nothing, so the line-count line still comes first.
test::test(text_source output_file, text_source input_file, console_target console)
    : output_file_(std::move(output_file)), input_file_(std::move(input_file)), console_(console) {
  text_reader output = output_file_.open();
  const std::string_view start = output.buffered();
  const std::optional<std::uint64_t> start_variables = num_of_var_in_start(start);
  // The first chunk does not settle it only when the first line is short and has no line feed
  // in that chunk: a file without line feeds, or a chunk cut short.
  const std::uint64_t variables =
      start_variables ? *start_variables : num_of_var(output_file_.open());
  variables_in_file_ = variables;
  too_many_variables_ = ::too_many_variables(variables);
  std::uint64_t output_line_feeds = 0;
  if (too_many_variables_) {
    output_line_feeds = measure(std::move(output)).line_feeds;
  } else {
    variables_ = static_cast<unsigned>(variables);
    // A file that fits in the first chunk shows all its characters at once.
    reserve_implicants(output.nothing_beyond_buffer() ? std::optional<std::uint64_t>(start.size())
                                                      : std::nullopt);
    output_line_feeds =
        read_implicant_file(std::move(output), variables_, [this](const implicant_record& record) {
          impl_pos.push_back(record.pos);
          impl_abs.push_back(record.abs);
        });
    // Taken after decoding, so that the tables can take the memory the reader's buffer had.
    num_min = power2(variables_);
    min_val.size_ = num_min;
    min_cov.assign(num_min, 0);
    min_dc.assign(num_min, 0);
    min_one.assign(num_min, 0);
  }

  char digits[max_decimal_digits];
  std::string line(line_count_text);
  line.append(digits, write_decimal(digits, output_line_feeds));
  line += line_count_input_text;
  line.append(digits, write_decimal(digits, num_of_lines_in(input_file_.open())));
  line += '\n';
  console_.write(line);
}

// Room for every record before decoding, so that the tables never grow by copying: a file of
// millions of short records must not need twice their memory. A record is 3n + 1 characters,
// the last one possibly cut short. The room comes from the file's size in bytes, known without
// reading the file; it is exact for LF line ends and an upper bound otherwise (CR LF arrives as
// one character, a Ctrl-Z ends the text), and untouched room costs address space, not memory.
// When the size cannot be had, or its room cannot, the characters are counted and exactly their
// room is taken; if even that fails, the run is out of memory, as it would be without the bound.
// `characters`, when given, is the exact count (a file read whole): its room is taken directly.
void test::reserve_implicants(std::optional<std::uint64_t> characters) {
  const auto room_for = [this](std::uint64_t count) {
    const std::uint64_t records = (count + 3 * variables_) / (3 * variables_ + 1);
    return static_cast<std::size_t>(std::min<std::uint64_t>(records, SIZE_MAX / 4));
  };
  const auto reserve = [this](std::size_t room) {
    try {
      impl_pos.reserve(room);
      impl_abs.reserve(room);
    } catch (...) {
      std::vector<std::uint16_t>().swap(impl_pos);  // gives back what the first one took
      std::vector<std::uint16_t>().swap(impl_abs);
      throw;
    }
  };
  if (characters) {
    reserve(room_for(*characters));
    return;
  }
  if (const std::optional<std::uint64_t> bytes = output_file_.byte_size()) {
    try {
      reserve(room_for(*bytes));
      return;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
  }
  reserve(room_for(measure(output_file_.open()).characters));
}

void test::read_impl() {
  console_.write(reading_implicants_text);
  num_impl = impl_pos.size();  // decoded by the constructor
}

void test::read_min() {
  console_.write(reading_minterms_text);
  if (too_many_variables_) return;
  read_function_file(input_file_.open(), [this](const minterm_line& line) {
    record_minterm(line.number, line.dont_care);
  });
}

void test::record_minterm(std::uint16_t number, bool dont_care) {
  if (enter_minterm(min_one.data(), min_dc.data(), num_min, number, dont_care)) {
    one_beyond_table_ = true;
  }
}

bool test::compare(std::size_t i, std::uint32_t m) const {
  return covers(impl_pos[i], impl_abs[i], min_val[m]);
}

void test::check() {
  verdict_ = check_cover(variables_in_file_, {impl_pos.data(), impl_abs.data(), num_impl},
                         {min_one.data(), min_dc.data(), min_cov.data(), one_beyond_table_});
  std::string line(verdict_text(verdict_.kind));
  line += '\n';
  console_.write(line);
}

namespace {

// table_line_end[dc | one << 1 | covered << 2]: what follows the number on a table line (seven
// characters, padded to eight for a fixed-size copy).
struct table_line_ends {
  char of[8][8] = {};
  constexpr table_line_ends() {
    for (int flags = 0; flags < 8; ++flags) {
      const char text[8] = {' ',  static_cast<char>('0' + (flags & 1)),
                            ' ',  static_cast<char>('0' + (flags >> 1 & 1)),
                            ' ',  static_cast<char>('0' + (flags >> 2)),
                            '\n', '\0'};
      for (int k = 0; k < 8; ++k) of[flags][k] = text[k];
    }
  }
};
constexpr table_line_ends table_line_end;

}  // namespace

void test::print(const table_target& table_file) {
  // Both outputs are formatted into a buffer and written a chunk at a time. Numbers and line
  // ends are copied 8 bytes at a time, so the buffer has room past the last line.
  constexpr std::size_t longest_line = max_decimal_digits + 2 * 6 + 1;
  constexpr std::size_t slack = 10 * longest_line + 8;  // table lines go ten at a time
  const std::unique_ptr<char[]> buffer(new char[output_chunk + slack]);  // left uninitialised
  char* const chunk_end = buffer.get() + output_chunk;
  char* out = buffer.get();
  const auto flush = [&](auto&& write_chunk) {
    write_chunk(std::string_view(buffer.get(), static_cast<std::size_t>(out - buffer.get())));
    out = buffer.get();
  };
  const auto to_console = [&](std::string_view text) { console_.write(text); };

  // The tables are read through local pointers: writes through `out` (a char pointer) could
  // alias the vectors' members, which would be reloaded after every store.
  const std::uint16_t* const pos = impl_pos.data();
  const std::uint16_t* const abs = impl_abs.data();
  decimal_counter index;
  const std::size_t implicants = num_impl;
  for (std::size_t i = 0; i < implicants; ++i, index.increment()) {
    out = index.write(out);
    *out++ = ' ';
    out = write_small_decimal(out, pos[i]);
    *out++ = ' ';
    out = write_small_decimal(out, abs[i]);
    *out++ = '\n';
    if (out >= chunk_end) flush(to_console);
  }
  flush(to_console);

  // One line per minterm: the number, then its don't-care, one and covered flags (each 0 or 1).
  // The file is opened after the listing and put in place at the end.
  table_writer table = table_file.open();
  const auto to_table = [&](std::string_view text) { table.write(text); };
  const std::uint8_t* const dc = min_dc.data();
  const std::uint8_t* const one = min_one.data();
  const std::uint8_t* const cov = min_cov.data();
  const std::uint32_t minterms = num_min;
  // Ten lines at a time: their numbers share every digit but the last (none for 0 to 9).
  decimal_counter tens;
  char shared[max_decimal_digits + decimal_counter::overshoot] = {};
  std::size_t shared_size = 0;
  for (std::uint32_t m = 0; m < minterms;) {
    const std::uint32_t block_end = std::min(minterms, m + 10);
    for (char last = '0'; m < block_end; ++m, ++last) {
      std::memcpy(out, shared, 8);  // at most 4 shared digits below 2^16
      out += shared_size;
      *out++ = last;
      const unsigned flags = unsigned{dc[m]} | unsigned{one[m]} << 1 | unsigned{cov[m]} << 2;
      std::memcpy(out, table_line_end.of[flags], 8);
      out += 7;
    }
    if (out >= chunk_end) flush(to_table);
    tens.increment();
    shared_size = static_cast<std::size_t>(tens.write(shared) - shared);
  }
  flush(to_table);
  table.finish();
}

std::unique_ptr<test> run_checker(text_source output_file, text_source input_file,
                                  console_target console, const table_target& table_file) {
  auto checker = std::make_unique<test>(std::move(output_file), std::move(input_file), console);
  checker->read_impl();
  checker->read_min();
  checker->check();
  checker->print(table_file);
  return checker;
}
