#include "test.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>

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

constexpr std::size_t listing_chunk = 64 * 1024;

void write(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int code_of(char c) { return static_cast<unsigned char>(c); }
int code_of(int c) { return c; }

// Decodes one record of 3n characters (its line end is not looked at). `Char` is char for a
// record that lies in the reader's buffer, int for one gathered byte by byte up to the end
// of the file (end_of_file is neither a letter, nor a blank, nor an apostrophe).
template <class Char>
void decode_implicant(const Char* record, unsigned n, std::uint16_t& pos, std::uint16_t& abs) {
  pos = 0;
  abs = 0;
  for (unsigned k = 0; k < n; ++k) {
    const int variable = code_of(record[3 * k + 1]);
    const int mark = code_of(record[3 * k + 2]);
    const auto bit = static_cast<std::uint16_t>(1u << (n - 1 - k));
    if (is_lletter(variable)) {
      if (mark != '\'') pos |= bit;
    } else if (variable == ' ') {
      abs |= bit;
    }
  }
}

}  // namespace

std::uint32_t power2(std::uint32_t k) { return k < 32 ? std::uint32_t{1} << k : 0; }

bool is_lletter(int c) { return c >= 'a' && c <= 'z'; }

std::uint64_t num_of_var(text_reader file) {
  std::uint64_t characters = 0;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    const auto* line_feed = static_cast<const char*>(std::memchr(ready.data(), '\n', ready.size()));
    if (line_feed) return (characters + static_cast<std::uint64_t>(line_feed - ready.data())) / 3;
    characters += ready.size();
    file.skip(ready.size());
  }
  return characters / 3;
}

std::uint64_t num_of_lines(text_reader file) {
  std::uint64_t line_feeds = 0;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    line_feeds += static_cast<std::uint64_t>(std::count(ready.begin(), ready.end(), '\n'));
    file.skip(ready.size());
  }
  return line_feeds;
}

// Each file is measured once: the files do not change during a run.
test::test(text_source output_file, text_source input_file, std::ostream& console)
    : output_file_(std::move(output_file)), input_file_(std::move(input_file)), console_(console) {
  const std::uint64_t variables = num_of_var(output_file_.open());
  const std::uint64_t output_lines = num_of_lines(output_file_.open());
  too_many_variables_ = variables > max_variables;
  if (!too_many_variables_) {
    variables_ = static_cast<unsigned>(variables);
    impl_pos.reserve(output_lines);
    impl_abs.reserve(output_lines);
    num_min = power2(variables_);
    min_val.resize(num_min);
    std::iota(min_val.begin(), min_val.end(), std::uint16_t{0});
    min_cov.assign(num_min, 0);
    min_dc.assign(num_min, 0);
    min_one.assign(num_min, 0);
  }

  std::string line(line_count_text);
  append_decimal(line, output_lines);
  line += line_count_input_text;
  append_decimal(line, num_of_lines(input_file_.open()));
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
  std::uint16_t pos = 0;
  std::uint16_t abs = 0;
  for (std::string_view ready = file.buffered(); !ready.empty(); ready = file.buffered()) {
    if (ready.size() >= record_size) {
      decode_implicant(ready.data(), variables_, pos, abs);
      file.skip(record_size);
    } else {  // the record crosses a chunk boundary or the end of the file
      int record[3 * max_variables + 1];
      for (std::size_t k = 0; k < record_size; ++k) record[k] = file.get();
      decode_implicant(record, variables_, pos, abs);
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
  while (file.peek() != text_reader::end_of_file) {
    const bool dont_care = file.peek() == 'x';
    if (dont_care) file.get();
    std::uint32_t number = 0;
    for (int c = file.get(); c != '\n' && c != text_reader::end_of_file; c = file.get()) {
      const int code = c >= 128 ? c - 256 : c;
      number = (number * 10 + static_cast<std::uint32_t>(code) - 48) & 0xFFFFu;
    }
    record_minterm(static_cast<std::uint16_t>(number), dont_care);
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
  std::string text;
  text.reserve(listing_chunk + 64);
  for (std::size_t i = 0; i < num_impl; ++i) {
    append_decimal(text, i);
    text += ' ';
    append_decimal(text, impl_pos[i]);
    text += ' ';
    append_decimal(text, impl_abs[i]);
    text += '\n';
    if (text.size() >= listing_chunk) {
      write(console_, text);
      text.clear();
    }
  }
  write(console_, text);

  // One line per minterm: the number, then its don't-care, one and covered flags.
  text.clear();
  text.reserve(std::size_t{num_min} * 14);
  for (std::uint32_t m = 0; m < num_min; ++m) {
    append_decimal(text, m);
    const char flags[] = {
        ' ', static_cast<char>('0' + min_dc[m]),  ' ', static_cast<char>('0' + min_one[m]),
        ' ', static_cast<char>('0' + min_cov[m]), '\n'};
    text.append(flags, sizeof flags);
  }
  table_file.write(text);
}
