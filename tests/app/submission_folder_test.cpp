// A submission's file is opened once and read through that open file: whatever is put in its
// place afterwards (a named pipe, a link to a device or to another folder, a file cut short or
// grown) is never read, and no reading waits or fails. POSIX only: FIFOs and links as used
// here are POSIX's.

#include "submission_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every byte a reader gives, under the text-mode rules.
std::string read_all(const file_bytes& bytes) {
  std::string out;
  text_reader reader = bytes.reader();
  for (int c = reader.get(); c != text_reader::end_of_file; c = reader.get()) {
    out += static_cast<char>(c);
  }
  return out;
}

class SubmissionFolder : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("checker-submission-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "s1");
    fs::create_directories(root_ / "s10");
    write_file(root_ / "s10" / "input.txt", "sibling's line\n");
    ASSERT_FALSE(folder_problem((root_ / "s1").string(), home_));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  file_read open(const std::string& name) {
    return open_submission_file((root_ / "s1").string(), home_, name);
  }

  fs::path root_;
  std::string home_;
};

// What was opened is what every reading sees, whatever takes the name's place meanwhile.
TEST_F(SubmissionFolder, ReadsWhatWasOpenedWhateverTakesItsPlace) {
  const std::string text = std::string(200000, 'x') + "\n0\n1\n";
  const fs::path input = root_ / "s1" / "input.txt";
  const auto swaps = {+[](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                      +[](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                      +[](const fs::path& p) { fs::create_symlink("../s10/input.txt", p); },
                      +[](const fs::path& p) { write_file(p, "other\n"); }};
  for (const auto swap : swaps) {
    write_file(input, text);
    const file_read opened = open("input.txt");
    ASSERT_TRUE(opened.bytes && !opened.error);
    EXPECT_EQ(read_all(*opened.bytes), text);
    fs::remove(input);
    swap(input);
    EXPECT_EQ(read_all(*opened.bytes), text);  // a second pass, through the same open file
    fs::remove(input);
  }
}

// A file cut short while open reads as shorter; one that grows adds nothing to a reading.
TEST_F(SubmissionFolder, ReadingsStopAtTheSizeFirstSeen) {
  const fs::path input = root_ / "s1" / "input.txt";
  write_file(input, std::string(300000, 'a'));
  const file_read opened = open("input.txt");
  ASSERT_TRUE(opened.bytes);
  EXPECT_EQ(read_all(*opened.bytes).size(), 300000u);
  EXPECT_FALSE(opened.opened->file().came_short());
  fs::resize_file(input, 1000);
  EXPECT_EQ(read_all(*opened.bytes), std::string(1000, 'a'));
  EXPECT_TRUE(opened.opened->file().came_short());  // the folder is then not graded
  EXPECT_EQ(opened.bytes->held().view(), std::string(1000, 'a'));
  std::ofstream(input, std::ios::binary | std::ios::app) << std::string(500000, 'b');
  EXPECT_EQ(read_all(*opened.bytes).size(), 300000u);
}

// The folder's own files and links inside it are opened; a link to the sibling folder s10,
// whose name starts with s1, is not, nor are pipes and devices.
TEST_F(SubmissionFolder, OnlyRegularFilesInsideTheFolder) {
  const fs::path s1 = root_ / "s1";
  write_file(s1 / "cover", "0\n");
  fs::create_symlink("cover", s1 / "output.txt");
  fs::create_symlink("../s10/input.txt", s1 / "input.txt");
  ASSERT_EQ(mkfifo((s1 / "input.pla").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", s1 / "output.pla");

  const file_read inside = open("output.txt");
  ASSERT_TRUE(inside.bytes);
  EXPECT_EQ(read_all(*inside.bytes), "0\n");
  const std::string folder = s1.string();
  EXPECT_EQ(open("input.txt").error,
            folder + "/input.txt: a link that leads out of the submission folder; not followed");
  EXPECT_EQ(open("input.pla").error,
            folder + "/input.pla: a named pipe, not a regular file; only regular files are read");
  EXPECT_EQ(open("output.pla").error,
            folder + "/output.pla: a link that leads out of the submission folder; not followed");
  const file_read missing = open("nothing.txt");
  EXPECT_FALSE(missing.bytes || missing.error);
}

// A link swapped in between the opening and the checks on the open file: caught whether it leads
// out of the folder or to another file inside it.
TEST_F(SubmissionFolder, LinkSwappedInAfterTheOpeningIsCaught) {
  const fs::path s1 = root_ / "s1";
  write_file(s1 / "other.txt", "1\n");
  static fs::path swap_to;
  after_opening = [](const std::string& path) {
    fs::remove(path);
    fs::create_symlink(swap_to, path);
  };
  const std::string folder = s1.string();
  const std::pair<fs::path, std::string> cases[] = {
      {"../s10/input.txt", ": a link that leads out of the submission folder; not followed"},
      {"other.txt", ": changed while it was being opened; not read"}};
  for (const auto& [target, why] : cases) {
    write_file(s1 / "input.txt", "0\n");
    swap_to = target;
    EXPECT_EQ(open("input.txt").error, folder + "/input.txt" + why);
    fs::remove(s1 / "input.txt");
  }
  after_opening = nullptr;
}

// A submission folder that is a link: followed and named when it stays inside the folder it is
// listed in; refused when it leads out, unless links are to be followed.
TEST_F(SubmissionFolder, FolderThatIsALinkIsNamedOrRefused) {
  const fs::path outside = root_.string() + "-outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, root_ / "away");
  fs::create_directory_symlink("s1", root_ / "near");
  const std::string away = (root_ / "away").string(), near = (root_ / "near").string();
  const std::string out_canonical = fs::canonical(outside).string();
  std::string note;
  EXPECT_FALSE(folder_link((root_ / "s1").string(), false, note));
  EXPECT_EQ(note, "");
  EXPECT_FALSE(folder_link(near + "/", false, note));
  EXPECT_EQ(note, near + " is a link to " + fs::canonical(root_ / "s1").string());
  EXPECT_EQ(folder_link(away + "/", false, note),
            away + "/: a link to " + out_canonical + ", out of the folder " + root_.string() +
                " it is listed in; not followed (--follow-links follows it)");
  EXPECT_FALSE(folder_link(away, true, note));
  EXPECT_EQ(note, away + " is a link to " + out_canonical);
  fs::remove_all(outside);
}

}  // namespace
