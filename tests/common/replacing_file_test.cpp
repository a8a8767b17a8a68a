#include "common/replacing_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/text_files.hpp"

namespace fs = std::filesystem;
using test_support::File_Text;

namespace {

struct ReplacingFileTest : ::testing::Test {
  fs::path dir;
  std::string target;
  void SetUp() override {
    dir = fs::path(STAIRS_BINARY_DIR) / ("common_replacing_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    target = (dir / "TRP1_01.UVD").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    return names;
  }
};

// The descriptor this process has open on `path`; -1 when none.
int Descriptor_Of(const std::string& path) {
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(e.path(), ec) == path) return std::stoi(e.path().filename());
  }
  return -1;
}

TEST_F(ReplacingFileTest, WrittenReadBackAndCommittedWithTheOldPermissions) {
  std::ofstream(target) << "old\n";
  fs::permissions(target, fs::perms(0640));
  Replacing_File file;
  ASSERT_TRUE(Replacing_File_Open(&file, target.c_str()));
  std::fputs("head\n", file.stream);
  const long body = std::ftell(file.stream);
  std::fputs("body\n", file.stream);
  // Read back, as an error list is, and written on at its end.
  ASSERT_EQ(std::fseek(file.stream, body, SEEK_SET), 0);
  char line[16] = "";
  ASSERT_NE(std::fgets(line, sizeof line, file.stream), nullptr);
  EXPECT_STREQ(line, "body\n");
  ASSERT_EQ(std::fseek(file.stream, 0, SEEK_END), 0);
  std::fputs("end\n", file.stream);
  EXPECT_EQ(File_Text(target), "old\n");
  ASSERT_TRUE(Replacing_File_Commit(&file));
  EXPECT_EQ(File_Text(target), "head\nbody\nend\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(Names(), std::vector<std::string>{"TRP1_01.UVD"});
}

TEST_F(ReplacingFileTest, AFailedWriteIsNamedByItsOwnCauseWhateverFollows) {
  std::ofstream(target) << "old\n";
  Replacing_File file;
  ASSERT_TRUE(Replacing_File_Open(&file, target.c_str()));
  // The temporary file's descriptor turned into a full device: every write
  // of the stream fails with ENOSPC.
  const int fd = Descriptor_Of(file.temp);
  ASSERT_GE(fd, 0);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ASSERT_EQ(dup2(full, fd), fd);
  close(full);
  const std::string text(100000, 'x');
  std::fputs(text.c_str(), file.stream);
  EXPECT_EQ(Replacing_File_Write_Error(&file), ENOSPC);
  EXPECT_TRUE(std::ferror(file.stream));
  // A later call leaves another cause in errno.
  EXPECT_EQ(access((dir / "missing").c_str(), F_OK), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(Replacing_File_Finish(&file));
  EXPECT_EQ(file.error, ENOSPC);
  EXPECT_EQ(file.stream, nullptr);
  EXPECT_EQ(File_Text(target), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"TRP1_01.UVD"});
}

TEST_F(ReplacingFileTest, ALinkInATargetsPlaceIsReplacedOrRemovedNeverWhatItPointsTo) {
  const std::string text = "old document\n";
  const std::string elsewhere = (dir / "elsewhere").string(), errors = (dir / "TRP1_01.ERR").string();
  std::ofstream(elsewhere) << text;
  fs::create_symlink(elsewhere, target);
  fs::create_symlink(elsewhere, errors);
  Replacing_File file;
  ASSERT_TRUE(Replacing_File_Open(&file, target.c_str()));
  std::fputs("new document\n", file.stream);
  ASSERT_TRUE(Replacing_File_Finish(&file));
  Set_Failure failure;
  ASSERT_TRUE(Replace_Set((dir / "TRP1_01.SAV").c_str(), {{target, &file}, {errors, nullptr}},
                          &failure));
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(File_Text(target), "new document\n");
  EXPECT_EQ(File_Text(elsewhere), text);
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"TRP1_01.UVD", "elsewhere"}));
}

}  // namespace

namespace {

// The set of the tests: three targets, two renewed and one that goes; a
// fourth that has no old file gets a new one.
struct Set_Case {
  std::vector<std::string> targets;
  std::vector<std::pair<std::string, std::string>> old_files, new_files;
};

// A step hook that ends the run before its n-th step, and a fault hook
// that fails the n-th point.
int g_steps_left = 0;
void Kill_Before(const char*, const char*) {
  if (--g_steps_left == 0) _exit(77);
}
int g_faults_left = 0;
int Fail_At(const char*, const char*) { return --g_faults_left == 0 ? EIO : 0; }

}  // namespace

struct ReplacingSetTest : ReplacingFileTest {
  std::string journal;
  std::vector<std::string> targets;
  void SetUp() override {
    ReplacingFileTest::SetUp();
    journal = (dir / "TRP1_01.SAV").string();
    for (const char* name : {"TRP1_01.INP", "TRP1_01.UVB", "TRP1_01.ERR", "TRP1_01.UVD"})
      targets.push_back((dir / name).string());
  }
  // The old files: all but the basis.
  void Old_Set() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (i != 1) std::ofstream(targets[i]) << "old " << i << "\n";
  }
  std::vector<std::pair<std::string, std::string>> State() const {
    std::vector<std::pair<std::string, std::string>> state;
    for (const auto& e : fs::directory_iterator(dir)) {
      // (An empty temporary file of the last seconds stays for its writer.)
      const std::string name = e.path().filename();
      if (fs::file_size(e.path()) == 0 && name.size() == std::string("TRP1_01.UVD.abcdef").size())
        continue;
      state.emplace_back(name, File_Text(e.path()));
    }
    std::sort(state.begin(), state.end());
    return state;
  }
  // The new set: the input, the basis and the document renewed, the error
  // list gone.  true when it took its place.
  bool Replace() {
    std::vector<Replacing_File> files(3);
    std::vector<Set_Member> set;
    const std::size_t renewed[] = {0, 1, 3};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string& target = targets[renewed[k]];
      bool written = Replacing_File_Open(&files[k], target.c_str());
      if (written) {
        std::fputs(("new " + std::to_string(renewed[k]) + "\n").c_str(), files[k].stream);
        written = Replacing_File_Finish(&files[k]);
      }
      if (!written) {
        for (Replacing_File& f : files) Replacing_File_Abandon(&f);
        return false;
      }
    }
    set = {{targets[0], &files[0]}, {targets[1], &files[1]}, {targets[2], nullptr},
           {targets[3], &files[2]}};
    Set_Failure failure;
    return Replace_Set(journal.c_str(), set, &failure);
  }
};

TEST_F(ReplacingSetTest, EachFaultOrEndBeforeTheCommitLeavesTheOldSetWhole) {
  Old_Set();
  const auto old_state = State();
  ASSERT_TRUE(Replace());
  const auto new_state = State();
  ASSERT_EQ(new_state.size(), 3u);  // INP, UVB, UVD: the error list went
  // A fault at each point: the old set, the journal gone.
  int faults = 0;
  for (int point = 1;; ++point) {
    SCOPED_TRACE(point);
    ASSERT_LT(point, 60);
    Old_Set();
    g_faults_left = point;
    Set_File_Fault_Hook(Fail_At);
    const bool replaced = Replace();
    Set_File_Fault_Hook(nullptr);
    if (replaced) {
      EXPECT_EQ(State(), new_state);
      break;
    }
    ++faults;
    EXPECT_EQ(State(), old_state);
  }
  EXPECT_GT(faults, 10);
  // The run ends before each step; the recovery of the next start.
  int ends = 0, old_sets = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    ASSERT_LT(step, 60);
    Old_Set();
    const pid_t child = fork();
    if (child == 0) {
      g_steps_left = step;
      Set_File_Step_Hook(Kill_Before);
      _exit(Replace() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) {
      EXPECT_EQ(State(), new_state);
      break;
    }
    ASSERT_EQ(WEXITSTATUS(status), 77);
    ++ends;
    Set_Failure failure;
    const int recovered = Recover_Replaced_Set(journal.c_str(), &failure);
    ASSERT_GE(recovered, 0) << failure.file << ": " << failure.error;
    // What is left beside the set are temporary files of no living run.
    for (const std::string& target : targets) Remove_Abandoned_Temps(target.c_str());
    Remove_Abandoned_Temps(journal.c_str());
    const auto now = State();
    if (now == old_state) ++old_sets;
    else EXPECT_EQ(now, new_state);
  }
  EXPECT_GT(ends, 10);
  EXPECT_GT(old_sets, 5);
}

// A journal names only files of its own set: one that names another file
// (elsewhere, of another position, or with a name aside that leaves the
// folder) is refused as unreadable and moves or removes nothing.
TEST_F(ReplacingSetTest, AJournalNamingFilesOutsideItsSetMovesNothing) {
  const fs::path dir = fs::path(journal).parent_path();
  fs::create_directories(dir / "other");
  const struct {
    const char* what;
    std::string target, tag;
  } cases[] = {
      {"a file of another folder", (dir / "other" / "TRP1_01.INP").string(), "-"},
      {"a file of another position", (dir / "TRP2_01.INP").string(), "-"},
      {"a folder below the set's", (dir / "TRP1_01.x" / "INP").string(), "-"},
      {"a name aside that leaves the folder", (dir / "TRP1_01.INP").string(), "a/../b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(fs::path(c.target).parent_path());
    std::ofstream(c.target) << "keep\n";
    std::ofstream(c.target + "." + c.tag) << "aside\n";
    std::ofstream(journal) << "Ersetzung der Dateien 1\n1\n"
                           << c.tag << " " << c.target.size() << "\n" << c.target << "\n";
    Set_Failure failure;
    EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), &failure), -1);
    EXPECT_EQ(failure.file, journal);
    EXPECT_EQ(failure.error, EBADMSG);
    EXPECT_TRUE(fs::exists(journal));
    std::ifstream in(c.target);
    std::string held;
    std::getline(in, held);
    EXPECT_EQ(held, "keep");
    fs::remove(journal);
  }
}

TEST_F(ReplacingSetTest, AJournalThatCannotBeReadKeepsItsPlaceAndSaysWhy) {
  Old_Set();
  std::ofstream(journal) << "something else\n";
  Set_Failure failure;
  EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), &failure), -1);
  EXPECT_EQ(failure.file, journal);
  EXPECT_EQ(failure.error, EBADMSG);
  EXPECT_TRUE(fs::exists(journal));
  fs::remove(journal);
  EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), &failure), 0);
}
