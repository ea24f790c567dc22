#pragma once

#include <optional>
#include <string>
#include <vector>

// Where a student's program runs: inside bubblewrap (new user, pid, network, mount and IPC
// namespaces; the system read-only, the student's folder read-only, the scratch folder the only
// writable place; nothing else of the machine visible) or, where it cannot, under the limits
// alone. Every form says which in one line.

enum class isolation_mode { automatic, required, none };

struct run_isolation {
  std::string bwrap;  // bubblewrap's path; empty: not isolated
  std::string line;   // what the forms say
  std::string key;    // "bubblewrap" or "none", for JSON
};

// Chooses the isolation: bubblewrap when it is installed and works here (tried once with a
// program of the system), else none; `required` without it is an error (the reason returned).
std::optional<std::string> choose_isolation(isolation_mode mode, const std::string& search_path,
                                            run_isolation& chosen);

// Whether `path` (absolute, canonical) is there inside the isolation: always without it; inside
// bubblewrap only the system's folders and the student's `folder` are.
bool visible_inside(const run_isolation& isolation, const std::string& path,
                    const std::string& folder);

// PATH as the program sees it: without isolation as it stands, inside bubblewrap only its
// folders that are there.
std::string search_path_inside(const run_isolation& isolation, const std::string& search_path);

// The words to run: `words` (words[0] a path) as they stand, or inside bubblewrap with
// `folder` visible read-only and `scratch` writable and the working folder.
std::vector<std::string> isolated_words(const run_isolation& isolation,
                                        const std::vector<std::string>& words,
                                        const std::string& folder, const std::string& scratch);
