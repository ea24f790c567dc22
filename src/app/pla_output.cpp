#include "pla_output.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "pla_text.h"
#include "replaced_file.h"
#include "standing.h"

namespace fs = std::filesystem;

namespace {

fs::path canonical_of(const std::string& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(path), error);
  if (error) canonical = fs::absolute(path).lexically_normal();
  // "a/b/" and "a/b" are one folder: the empty last element goes, so that both compare equal.
  if (!canonical.has_filename() && canonical.has_relative_path()) {
    canonical = canonical.parent_path();
  }
  return canonical;
}

// The new file goes beside the old one and is renamed over it (replaced_file.h), so that a
// link found there (put there by someone else, to a file of theirs or of the user's) is
// replaced, never written through.
std::optional<std::string> write_file(const fs::path& path, const std::string& text) {
  return write_replacing(path.string(), text);
}

}  // namespace

std::vector<std::string> pla_output_folders(const std::string& dir,
                                            const std::vector<std::string>& folders,
                                            std::string& problem) {
  std::vector<std::string> out;
  std::set<std::string> taken;
  for (const std::string& folder : folders) {
    if (folders.size() == 1) {
      out.push_back(dir);
      break;
    }
    std::string name = canonical_of(folder).filename().string();
    if (name.empty()) name = "folder";
    std::string unique = name;
    for (int k = 2; !taken.insert(unique).second; ++k) unique = name + "-" + std::to_string(k);
    out.push_back((fs::path(dir) / unique).string());
  }
  // Each output folder is looked up among the submission folders, then each of its ancestors
  // in turn: n log n in the folder count, where a comparison of every pair would be quadratic.
  std::map<fs::path, const std::string*> submissions;
  for (const std::string& folder : folders) submissions.emplace(canonical_of(folder), &folder);
  for (const std::string& place : out) {
    for (fs::path at = canonical_of(place);; at = at.parent_path()) {
      const auto found = submissions.find(at);
      if (found != submissions.end()) {
        problem = "--write-pla " + dir + ": the files would go into the submission folder " +
                  *found->second + "; choose a folder outside it";
        return {};
      }
      if (!at.has_relative_path()) break;  // the root
    }
  }
  return out;
}

std::optional<std::string> write_pla_files(const std::string& out, const folder_report& report,
                                           answer shown) {
  // A PLA file of no inputs (".i 0") is one that espresso cannot read: a cover of no variables,
  // or none at all, gives no files.
  if (report.folder_error || report.beyond_tables ||
      report.result.kind == verdict_kind::too_many_variables || !variables_known(report) ||
      report.variables == 0) {
    return std::nullopt;
  }
  std::error_code error;
  fs::create_directories(out, error);
  if (error) return out + ": cannot be created (" + error.message() + ")";
  const auto n = static_cast<unsigned>(report.variables);
  std::string about = "the function of " + report.folder + " as checker-report read it";
  if (!report.ones_beyond_table.empty()) {
    about += "\nleft out, beyond the table of " + std::to_string(std::uint64_t{1} << n) +
             " minterms: the ones";
    for (const std::uint32_t m : report.ones_beyond_table) about += " " + std::to_string(m);
  }
  std::vector<cube> cover;
  for (const product_report& p : report.products) cover.push_back({p.pos, p.abs});
  // A multi-output cover's files are written whole, every output, beside its minimum.
  const bool whole = report.pla_cover && report.function_pla && report.cover_pla;
  const std::string function_text =
      whole ? pla_text_of_file(*report.function_pla, report.function_pla->type,
                               "the function of " + report.folder + ", every output, as read")
            : pla_text_of_function(n, report.ones, report.dont_cares, about);
  if (auto failed = write_file(fs::path(out) / "function.pla", function_text)) return failed;
  const std::string cover_text =
      whole ? pla_text_of_file(*report.cover_pla, pla_type::f,
                               "the cover of " + report.folder + ", every output")
            : pla_text_of_cover(n, cover, "the cover of " + report.folder);
  if (auto failed = write_file(fs::path(out) / "cover.pla", cover_text)) return failed;
  if (report.minimum && shown == answer::shown) {
    const std::string what = report.minimum->proven ? "a minimum cover" : "the best cover found";
    if (report.pla_cover) {
      // The minimum of every output together: one multi-output file.
      std::vector<std::string> names;
      for (const pla_output_check& o : report.outputs) {
        if (o.name) names.push_back(*o.name);
      }
      if (names.size() != report.outputs.size()) names.clear();
      return write_file(fs::path(out) / "minimum.pla",
                        pla_text_of_rows(n, report.minimum->cover, report.minimum_drives, names,
                                         what + " of every output of the function of " +
                                             report.folder + " (rows, then input literals)"));
    }
    return write_file(
        fs::path(out) / "minimum.pla",
        pla_text_of_cover(n, report.minimum->cover, what + " of the function of " + report.folder));
  }
  return std::nullopt;
}
