#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

// A run that cannot get the memory it needs. The checker holds 4 bytes per product of
// "output.txt" from the start: in a 32-bit address space, a file of a few hundred million
// products (n = 0 makes every character one) does not fit.

// The line written to standard error then ("Error, too little memory for the implicants of
// output.txt"), without its line feed.
inline constexpr std::string_view out_of_memory_text =
    "Blad za malo pamieci na implikanty z output.txt!!!!!!!";
// The exit status of such a run; every other run exits with 0.
inline constexpr int out_of_memory_status = 1;

// Calls `run` and returns 0. If `run` runs out of memory (std::bad_alloc, or std::length_error
// from a table longer than the address space allows), flushes `console`, writes
// out_of_memory_text and a line feed to `errors` and returns out_of_memory_status instead.
int run_within_memory(const std::function<void()>& run, std::ostream& console,
                      std::ostream& errors);

// The same with the process's standard output and standard error, written through the C library,
// so that the tool sets up no C++ stream at start (that costs more than a small run's work).
int run_within_memory(const std::function<void()>& run);
