#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cube.h"
#include "file_bytes.h"
#include "pla_file.h"

// One submission as the app found it, and the decoding of the PLA files among its files. The
// app finds a folder's files and opens each once; everything that knows a file's format lives
// here and in the readers below it.

// The function file that --function names for every folder, opened and decoded once.
struct shared_function {
  std::string name;  // empty: each folder has its own
  file_bytes bytes;
  std::shared_ptr<const pla_file> pla_read;  // when it is a PLA file
  std::optional<boolean_function> pla;       // its table, when it has at most 16 inputs
  std::vector<std::string> warnings;         // from reading it as a PLA file
};

// A submission's files as found: the cover as output.txt or output.pla, the function as
// input.txt or input.pla or the shared function. A file that is absent has no bytes.
struct submission {
  std::string folder;
  std::optional<file_bytes> output_txt, output_pla, input_txt, input_pla;
  const shared_function* shared = nullptr;  // outlives the submission; null: none
  // The output of PLA files that is read: the tables take output 0 when none is named, the cube
  // algebra every output.
  std::optional<std::size_t> output;
  // An output.pla lies beside output.txt: output.txt is the cover, and output.pla is not read.
  bool output_pla_unread = false;
};

// Parts of a submission already decoded from PLA files; each one present takes the place of
// its text file, whose bytes are then not read.
struct decoded_parts {
  std::optional<pla_cover> cover;  // instead of output.txt
  std::string cover_name = "output.pla";
  std::optional<boolean_function> function;  // instead of input.txt
  std::string function_name = "input.pla";
  std::vector<std::string> warnings;  // from reading the PLA files; the report's first ones
  // Both files as read from PLA text: the cover is then checked against the function by cube
  // algebra, every output unless `output` names one. Beyond 16 inputs only so (cover and function
  // above stay empty).
  std::shared_ptr<const pla_file> function_pla, cover_pla;
  std::optional<std::size_t> output;
};

// The file `name` inside `folder`, as it is opened and shown: one separator between them, also
// for a folder given with one at its end ("class/joe/", as a shell completes it).
std::string path_in_folder(const std::string& folder, const std::string& name);

// True when the text has a line of a PLA file's header (.i, .o, .p, .ilb, .ob, .type) or its
// end (.e): a list of minterms never starts a line with a dot.
bool looks_like_pla(std::string_view text);

// Decodes the shared function file `name` (its bytes in `shared.bytes`) as a PLA file when it
// is one, known by its name or, whatever its name, by its lines. Returns why it cannot be used,
// if it cannot.
std::optional<std::string> decode_shared_function(const std::string& name,
                                                  std::optional<std::size_t> output,
                                                  shared_function& shared);

// Decodes the submission's PLA files and takes the shared function's. Throws pla_error, also
// for a file too wide for the tables (over 16 inputs) that has no PLA file to be checked
// against.
decoded_parts decode_pla_parts(const submission& s);
