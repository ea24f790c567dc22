#pragma once

#include <string>
#include <string_view>

// A run's scratch folder: new, empty and the owner's alone, in the system's temporary folder,
// and removed with all it holds once the run is over.

// Makes one; empty, with the reason in `problem`, when it cannot.
std::string new_scratch_folder(std::string& problem);

// Writes `text` as the new file `name` of the folder; false when it cannot.
bool write_new_file(const std::string& folder, const std::string& name, std::string_view text);

// Removes the folder and everything in it (links removed, never followed; folders the program
// made unreadable opened up first). False when something stays.
bool remove_scratch_folder(const std::string& folder);
