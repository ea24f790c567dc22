#include "test.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "cover_marking.h"
#include "decimal.h"

namespace {

constexpr std::string_view line_count_text = "liczba linijek pliku wyjscioweg:";
constexpr std::string_view line_count_input_text = " Dla poorwnania plik wejsciowy:";
constexpr std::string_view reading_implicants_text = "Wczytuje implikanty............\n";
constexpr std::string_view reading_minterms_text = "Wczytuje mintermy..............\n";
constexpr std::string_view covered_zero_text = "Blad sa pokryte zera!!!!!!!\n";
constexpr std::string_view uncovered_one_text = "Blad sa niepokryte jedynki!!!!!!!\n";
constexpr std::string_view success_text = "Gratulacje program dziala poprawnie!!!!!!!\n";
constexpr std::string_view too_many_variables_text = "Blad za duzo zmiennych!!!!!!!\n";

constexpr std::size_t output_chunk = 64 * 1024;

void write(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// What one variable group contributes, by its variable character v and whether its complement
// mark is an apostrophe: bit 0 set for an uncomplemented variable (a letter without
// apostrophe), bit 16 set for an absent one (a blank). Anything else is read as complemented.
// Bit 16 keeps the absent bits apart from the others while a record's groups are shifted in.
struct group_contributions {
  std::uint32_t of[256][2] = {};
  constexpr group_contributions() {
    for (int v = 0; v < 256; ++v) {
      of[v][0] = is_lletter(v) ? 1u : v == ' ' ? 1u << 16 : 0u;
      of[v][1] = v == ' ' ? 1u << 16 : 0u;
    }
  }
};
constexpr group_contributions contributions;

// Decodes the 3N characters of a record that lies whole in the reader's buffer (its line end is
// not looked at). N is a template argument so that the loop over the groups unrolls: a full
// 16-variable file has a million groups.
template <unsigned N>
void decode_implicant(const char* record, std::uint16_t& pos, std::uint16_t& abs) {
  std::uint32_t bits = 0;  // pos in bits 0-15, abs in bits 16-31
  for (unsigned k = 0; k < N; ++k) {
    const auto variable = static_cast<unsigned char>(record[3 * k + 1]);
    const bool apostrophe = record[3 * k + 2] == '\'';
    bits = bits << 1 | contributions.of[variable][apostrophe];
  }
  pos = static_cast<std::uint16_t>(bits & 0xFFFFu);
  abs = static_cast<std::uint16_t>(bits >> 16);
}

// What one character of a minterm number adds after the number so far is multiplied by 10:
// code - 48, where a code from 128 up counts as code - 256. For digits that is their value.
// Modulo 2^32, like the number itself until it is reduced modulo 2^16.
std::uint32_t digit_value(int code) {
  return static_cast<std::uint32_t>(code >= 128 ? code - 256 : code) - 48;
}
std::uint32_t digit_value(char c) { return digit_value(static_cast<unsigned char>(c)); }

using record_decoder = void (*)(const char*, std::uint16_t&, std::uint16_t&);

template <unsigned... N>
constexpr std::array<record_decoder, sizeof...(N)> make_decoders(
    std::integer_sequence<unsigned, N...>) {
  return {&decode_implicant<N>...};
}

// decoders[n] decodes a record of n variables.
constexpr auto decoders = make_decoders(std::make_integer_sequence<unsigned, max_variables + 1>());

}  // namespace

// Each file is measured once: the files do not change during a run.
test::test(text_source output_file, text_source input_file, std::ostream& console)
    : output_file_(std::move(output_file)), input_file_(std::move(input_file)), console_(console) {
  const std::uint64_t variables = num_of_var(output_file_.open());
  const file_size output_size = measure(output_file_.open());
  too_many_variables_ = variables > max_variables;
  if (!too_many_variables_) {
    variables_ = static_cast<unsigned>(variables);
    // Room for every record, so the tables never grow by copying: a file of millions of short
    // records must not need twice their memory.
    const std::uint64_t records = (output_size.characters + 3 * variables_) / (3 * variables_ + 1);
    const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(records, SIZE_MAX / 4));
    impl_pos.reserve(room);
    impl_abs.reserve(room);
    num_min = power2(variables_);
    min_val.resize(num_min);
    std::iota(min_val.begin(), min_val.end(), std::uint16_t{0});
    min_cov.assign(num_min, 0);
    min_dc.assign(num_min, 0);
    min_one.assign(num_min, 0);
  }

  char digits[max_decimal_digits];
  std::string line(line_count_text);
  line.append(digits, write_decimal(digits, output_size.line_feeds));
  line += line_count_input_text;
  line.append(digits, write_decimal(digits, num_of_lines_in(input_file_.open())));
  line += '\n';
  write(console_, line);
}

// Records are taken by position, 3n + 1 characters each, without looking for line feeds, so a
// short line shifts every later record. A record starts wherever at least one character is
// left; every record is kept, including those past the file's last line feed.
void test::read_impl() {
  write(console_, reading_implicants_text);
  if (too_many_variables_) return;

  text_reader file = output_file_.open();
  const std::size_t record_size = 3 * std::size_t{variables_} + 1;
  const record_decoder decode = decoders[variables_];
  char record[3 * max_variables + 1];
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    if (ready.size() >= record_size) {
      decode(ready.data(), pos, abs);
      file.skip(record_size);
    } else {
      // The record crosses a chunk boundary or the end of the file. Past the end it reads as
      // end-of-file characters, which are neither letters, nor blanks, nor apostrophes: NUL
      // stands in for them.
      for (std::size_t k = 0; k < record_size; ++k) {
        const int c = file.get();
        record[k] = c == text_reader::end_of_file ? '\0' : static_cast<char>(c);
      }
      decode(record, pos, abs);
    }
    impl_pos.push_back(pos);
    impl_abs.push_back(abs);
  }
  num_impl = impl_pos.size();
}

// Every character up to the line feed updates the number to (number * 10 + code - 48) modulo
// 65,536, codes from 128 up counting as code - 256; digits thus read as decimal. A number that
// the end of the file cuts off still counts.
void test::read_min() {
  write(console_, reading_minterms_text);
  if (too_many_variables_) return;

  text_reader file = input_file_.open();
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    const bool dont_care = ready[0] == 'x';
    std::uint32_t number = 0;  // modulo 2^32 until the end: 2^16 divides 2^32
    if (const void* line_feed = std::memchr(ready.data(), '\n', ready.size())) {
      // The whole line is in the buffer: fold it there.
      const auto* end = static_cast<const char*>(line_feed);
      const char* c = ready.data() + dont_care;
      // Four characters at a time: their part does not wait for the number so far, which
      // speeds up long lines of junk.
      for (; end - c >= 4; c += 4) {
        number = number * 10000 +
                 ((digit_value(c[0]) * 10 + digit_value(c[1])) * 10 + digit_value(c[2])) * 10 +
                 digit_value(c[3]);
      }
      for (; c != end; ++c) number = number * 10 + digit_value(*c);
      file.skip(static_cast<std::size_t>(end - ready.data()) + 1);
    } else {  // the line crosses a chunk boundary or the end of the file
      if (dont_care) file.get();
      for (int c = file.get(); c != '\n' && c != text_reader::end_of_file; c = file.get()) {
        number = number * 10 + digit_value(c);
      }
    }
    record_minterm(static_cast<std::uint16_t>(number & 0xFFFFu), dont_care);
  }
}

void test::record_minterm(std::uint16_t number, bool dont_care) {
  if (number < num_min) {
    (dont_care ? min_dc : min_one)[number] = 1;
  } else if (!dont_care) {
    one_beyond_table_ = true;  // a don't-care out there constrains nothing
  }
}

bool test::compare(std::size_t i, std::uint32_t m) const {
  return static_cast<std::uint16_t>(min_val[m] & ~impl_abs[i]) == impl_pos[i];
}

void test::check() {
  if (too_many_variables_) {
    write(console_, too_many_variables_text);
    return;
  }
  mark_covered(impl_pos.data(), impl_abs.data(), num_impl, variables_, min_cov.data());

  // The lowest failing entry decides, whichever way it fails.
  for (std::uint32_t m = 0; m < num_min; ++m) {
    if (min_cov[m] && !min_one[m] && !min_dc[m]) {
      write(console_, covered_zero_text);
      return;
    }
    if (min_one[m] && !min_cov[m]) {
      write(console_, uncovered_one_text);
      return;
    }
  }
  // A one beyond the table fails after every table entry.
  write(console_, one_beyond_table_ ? uncovered_one_text : success_text);
}

void test::print(const table_target& table_file) {
  // Both outputs are formatted into a buffer and written a chunk at a time.
  constexpr std::size_t longest_line = max_decimal_digits + 2 * 6 + 1;
  constexpr std::size_t slack = longest_line + decimal_counter::overshoot;
  const auto buffer = std::make_unique<char[]>(output_chunk + slack);
  char* const chunk_end = buffer.get() + output_chunk;
  char* out = buffer.get();
  const auto flush = [&](auto&& write_chunk) {
    write_chunk(std::string_view(buffer.get(), static_cast<std::size_t>(out - buffer.get())));
    out = buffer.get();
  };
  const auto to_console = [&](std::string_view text) { write(console_, text); };

  decimal_counter index;
  for (std::size_t i = 0; i < num_impl; ++i, index.increment()) {
    out = index.write(out);
    *out++ = ' ';
    out = write_decimal(out, impl_pos[i]);
    *out++ = ' ';
    out = write_decimal(out, impl_abs[i]);
    *out++ = '\n';
    if (out >= chunk_end) flush(to_console);
  }
  flush(to_console);

  // One line per minterm: the number, then its don't-care, one and covered flags. The file is
  // opened after the listing and closed when the writer goes.
  table_writer table = table_file.open();
  const auto to_table = [&](std::string_view text) { table.write(text); };
  decimal_counter number;
  for (std::uint32_t m = 0; m < num_min; ++m, number.increment()) {
    out = number.write(out);
    out[0] = ' ';
    out[1] = static_cast<char>('0' + min_dc[m]);
    out[2] = ' ';
    out[3] = static_cast<char>('0' + min_one[m]);
    out[4] = ' ';
    out[5] = static_cast<char>('0' + min_cov[m]);
    out[6] = '\n';
    out += 7;
    if (out >= chunk_end) flush(to_table);
  }
  flush(to_table);
}
