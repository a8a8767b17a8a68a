#include "common/replacing_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
int g_fault_errno = EIO;
bool g_removes_fail = false;  // every removal after the fault fails as well
int Fail_At(const char* step, const char*) {
  if (--g_faults_left == 0) return g_fault_errno;
  return g_removes_fail && g_faults_left < 0 && std::string(step) == "remove" ? g_fault_errno : 0;
}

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
      if (fs::file_size(e.path()) == 0 && Is_Temp_Name_Of(name.c_str(), name.substr(0, 11)))
        continue;
      state.emplace_back(name, File_Text(e.path()));
    }
    std::sort(state.begin(), state.end());
    return state;
  }
  // The new set: the input, the basis and the document renewed, the error
  // list gone.  true when it took its place; `set_faults` is the fault hook
  // while the set goes into place (after its files are written), *out
  // what its failure said.
  bool Replace(File_Fault_Hook set_faults = nullptr, Set_Failure* out = nullptr) {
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
    const File_Fault_Hook before = set_faults ? Set_File_Fault_Hook(set_faults) : nullptr;
    const bool replaced = Replace_Set(journal.c_str(), set, &failure);
    if (set_faults) Set_File_Fault_Hook(before);
    if (out) *out = failure;
    return replaced;
  }
};

TEST_F(ReplacingSetTest, EachFaultOrEndBeforeTheCommitLeavesTheOldSetWhole) {
  Old_Set();
  const auto old_state = State();
  ASSERT_TRUE(Replace());
  const auto new_state = State();
  ASSERT_EQ(new_state.size(), 3u);  // INP, UVB, UVD: the error list went
  // A fault at each point, with each cause, alone and with every removal
  // after it failed too: the old set or the new one, the journal gone, once
  // the next start (the recovery and the removal of what is left) has run.
  const auto next_start = [this] {
    Set_Failure failure;
    EXPECT_GE(Recover_Replaced_Set(journal.c_str(), targets, &failure), 0) << failure.file;
    for (const std::string& target : targets) Remove_Abandoned_Temps(target.c_str());
    Remove_Abandoned_Temps(journal.c_str());
  };
  int faults = 0;
  std::map<std::string, int> endings;
  for (const int cause : {EIO, ENOSPC, EACCES})
    for (const bool removes_fail : {false, true})
      for (int point = 1;; ++point) {
        SCOPED_TRACE(std::to_string(point) + " " + std::to_string(cause) + " " +
                     std::to_string(removes_fail));
        ASSERT_LT(point, 60);
        Old_Set();
        g_faults_left = point;
        g_fault_errno = cause;
        g_removes_fail = removes_fail;
        Set_File_Fault_Hook(Fail_At);
        const bool replaced = Replace();
        Set_File_Fault_Hook(nullptr);
        if (g_faults_left > 0) {  // no point left to fail
          EXPECT_TRUE(replaced);
          EXPECT_EQ(State(), new_state);
          break;
        }
        ++faults;
        next_start();
        const auto now = State();
        if (!replaced) EXPECT_EQ(now, old_state);
        else EXPECT_EQ(now, new_state);  // a removal after the commit
        ++endings[replaced ? "new set" : "old set"];
      }
  std::printf("set fault points tried: %d (old set %d, new set %d)\n", faults,
              endings["old set"], endings["new set"]);
  EXPECT_GT(faults, 60);
  EXPECT_GT(endings["new set"], 5);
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
    const int recovered = Recover_Replaced_Set(journal.c_str(), targets, &failure);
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


namespace {

// The journal "Ersetzung der Dateien 2" of the given entries (tag or "-",
// name), as a save writes it.
std::string Journal_Of(const std::vector<std::pair<std::string, std::string>>& entries,
                       const char* head = "Ersetzung der Dateien 2") {
  std::string text = std::string(head) + "\n" + std::to_string(entries.size()) + "\n";
  for (const auto& [tag, name] : entries)
    text += tag + " " + std::to_string(name.size()) + "\n" + name + "\n";
  return text;
}

// Every name of a folder and what it is: a file's bytes, a link's target,
// "<fifo>" or "<folder>".
std::vector<std::pair<std::string, std::string>> Everything_In(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> state;
  for (const auto& e : fs::directory_iterator(dir)) {
    const fs::file_status st = fs::symlink_status(e.path());
    std::string what = fs::is_symlink(st)   ? "-> " + fs::read_symlink(e.path()).string()
                       : fs::is_fifo(st)    ? "<fifo>"
                       : fs::is_directory(st) ? "<folder>"
                                            : File_Text(e.path());
    state.emplace_back(e.path().filename(), what);
  }
  std::sort(state.begin(), state.end());
  return state;
}

}  // namespace

// A journal names only the four files of its set, and sets aside only
// regular files: one that names anything else (another file of the
// position, another position, another folder, a name twice), or finds a
// link, a FIFO or a folder where a save leaves a regular file, or is no
// regular file itself, is refused, says which name and why, and moves or
// removes nothing; the start does not wait at a FIFO.
TEST_F(ReplacingSetTest, ACraftedJournalIsRefusedAndEveryFileStaysAsItWas) {
  const std::string inp = "TRP1_01.INP", uvd = "TRP1_01.UVD";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;  // tag, name
    std::function<void()> plant;  // what stands beside the set besides
    Set_Refusal refusal;
    std::string named;
  } cases[] = {
      {"the position text", {{"-", "TRP1_01.TXT"}}, {}, Set_Refusal::Foreign_Name, "TRP1_01.TXT"},
      {"the position's lock", {{"-", "TRP1_01.LCK"}}, {}, Set_Refusal::Foreign_Name,
       "TRP1_01.LCK"},
      {"the position text with a planted file aside",
       {{"eeeeee", "TRP1_01.TXT"}},
       [this] { std::ofstream(dir / "TRP1_01.TXT.~alt~eeeeee") << "planted\n"; },
       Set_Refusal::Foreign_Name, "TRP1_01.TXT"},
      {"the journal itself", {{"-", "TRP1_01.SAV"}}, {}, Set_Refusal::Foreign_Name, "TRP1_01.SAV"},
      {"another position", {{"-", "TRP2_01.INP"}}, {}, Set_Refusal::Foreign_Name, "TRP2_01.INP"},
      {"another process number", {{"-", "TRP1_02.INP"}}, {}, Set_Refusal::Foreign_Name,
       "TRP1_02.INP"},
      {"a folder below", {{"-", "other/TRP1_01.INP"}}, {}, Set_Refusal::Foreign_Name,
       "other/TRP1_01.INP"},
      {"the folder above", {{"-", "../TRP1_01.INP"}}, {}, Set_Refusal::Foreign_Name,
       "../TRP1_01.INP"},
      {"an absolute path", {{"-", (dir / inp).string()}}, {}, Set_Refusal::Foreign_Name,
       (dir / inp).string()},
      {"a name aside that leaves the folder", {{"a/../b", inp}}, {}, Set_Refusal::Foreign_Name,
       inp},
      {"a member twice", {{"-", uvd}, {"-", uvd}}, {}, Set_Refusal::Foreign_Name, uvd},
      {"a link aside",
       {{"Lnk123", inp}},
       [this] { fs::create_symlink(dir / "TRP1_01.TXT", dir / "TRP1_01.INP.~alt~Lnk123"); },
       Set_Refusal::Aside_Not_A_File, (dir / "TRP1_01.INP.~alt~Lnk123").string()},
      {"a FIFO aside",
       {{"Fifo12", inp}},
       [this] { mkfifo((dir / "TRP1_01.INP.~alt~Fifo12").c_str(), 0600); },
       Set_Refusal::Aside_Not_A_File, (dir / "TRP1_01.INP.~alt~Fifo12").string()},
      {"a folder aside",
       {{"Fold12", inp}},
       [this] { fs::create_directory(dir / "TRP1_01.INP.~alt~Fold12"); },
       Set_Refusal::Aside_Not_A_File, (dir / "TRP1_01.INP.~alt~Fold12").string()},
      {"a FIFO as a new file", {{"-", "TRP1_01.ERR"}},
       [this] {
         fs::remove(dir / "TRP1_01.ERR");
         mkfifo((dir / "TRP1_01.ERR").c_str(), 0600);
       },
       Set_Refusal::Target_Not_A_File,
       (dir / "TRP1_01.ERR").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Old_Set();
    fs::create_directories(dir / "other");
    std::ofstream(dir / "other" / inp) << "other folder\n";
    std::ofstream(dir / "TRP1_01.TXT") << "POS. 12A: Treppe Haus Nord\n";
    std::ofstream(dir / "TRP1_01.LCK") << "";
    std::ofstream(dir / "TRP2_01.INP") << "another position\n";
    std::ofstream(dir / "TRP1_02.INP") << "another process\n";
    std::ofstream(dir / "TRP1_01.INP.~alt~eeeeee") << "aside of the input\n";
    if (c.plant) c.plant();
    std::ofstream(journal) << Journal_Of(c.entries);
    const auto before = Everything_In(dir);
    const auto other = Everything_In(dir / "other");
    Set_Failure failure;
    EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), targets, &failure), -1);
    EXPECT_EQ(failure.file, journal);
    EXPECT_EQ(failure.refusal, c.refusal);
    EXPECT_EQ(failure.named, c.named);
    EXPECT_EQ(Everything_In(dir), before);
    EXPECT_EQ(Everything_In(dir / "other"), other);
  }
  // The journal's own name a FIFO (its open does not wait for a writer), a
  // link to a sound journal, a folder; and a text of another form.
  const std::string sound = (dir / "sound").string();
  const struct {
    const char* what;
    std::function<void()> make;
    Set_Refusal refusal;
  } journals[] = {
      {"a FIFO", [&] { mkfifo(journal.c_str(), 0600); }, Set_Refusal::Journal_Not_A_File},
      {"a link",
       [&] {
         std::ofstream(sound) << Journal_Of({{"-", uvd}});
         fs::create_symlink(sound, journal);
       },
       Set_Refusal::Journal_Not_A_File},
      {"a folder", [&] { fs::create_directory(journal); }, Set_Refusal::Journal_Not_A_File},
      {"another text", [&] { std::ofstream(journal) << "something else\n"; },
       Set_Refusal::Not_A_Journal},
      {"a cut journal",
       [&] { std::ofstream(journal) << Journal_Of({{"-", uvd}}).substr(0, 30); },
       Set_Refusal::Not_A_Journal},
  };
  for (const auto& j : journals) {
    SCOPED_TRACE(j.what);
    Old_Set();
    std::ofstream(dir / uvd) << "new document\n";
    j.make();
    const auto before = Everything_In(dir);
    Set_Failure failure;
    EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), targets, &failure), -1);
    EXPECT_EQ(failure.refusal, j.refusal);
    EXPECT_EQ(failure.file, journal);
    EXPECT_EQ(Everything_In(dir), before);
  }
}

// A journal whose old files are all missing (the run ended before it set
// one aside) changes nothing and says so; a journal without any removes
// itself and nothing else.
TEST_F(ReplacingSetTest, AJournalWithNothingToPutBackSaysItDidNothing) {
  Old_Set();
  std::ofstream(journal) << Journal_Of({{"abc123", "TRP1_01.INP"}, {"xyz789", "TRP1_01.UVD"}});
  const auto before = State();
  Set_Failure failure;
  Set_Recovery done;
  EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), targets, &failure, &done), 1);
  EXPECT_TRUE(done.put_back.empty());
  EXPECT_TRUE(done.removed.empty());
  EXPECT_FALSE(fs::exists(journal));
  auto after = before;
  after.erase(std::remove_if(after.begin(), after.end(),
                             [](const auto& e) { return e.first == "TRP1_01.SAV"; }),
              after.end());
  EXPECT_EQ(State(), after);
}

// A position copied (or moved) after a killed save: its journal names the
// set within its own folder, so the copy recovers as the original does;
// neither touches the other's files.  A journal of the version before
// (full paths of the original folder, old files aside as name + "." and
// six) recovers alike by its targets' names.
TEST_F(ReplacingSetTest, ACopiedFolderRecoversAsTheOriginalWould) {
  Old_Set();
  const auto old_state = State();
  // Killed after the old files went aside and the input was renamed.
  const pid_t child = fork();
  if (child == 0) {
    Set_File_Step_Hook([](const char* step, const char* path) {
      if (std::string(step) == "close" && std::string(path).find(".INP") != std::string::npos)
        _exit(77);
    });
    _exit(Replace() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 77);
  ASSERT_TRUE(fs::exists(journal));
  ASSERT_NE(State(), old_state);
  const fs::path copy = dir.string() + "_copy";
  fs::remove_all(copy);
  fs::copy(dir, copy, fs::copy_options::recursive);  // second names become copies
  const auto original = Everything_In(dir);
  std::vector<std::string> copy_targets;
  for (const std::string& t : targets) copy_targets.push_back((copy / fs::path(t).filename()).string());
  Set_Failure failure;
  Set_Recovery done;
  EXPECT_EQ(Recover_Replaced_Set((copy / "TRP1_01.SAV").c_str(), copy_targets, &failure, &done), 1)
      << failure.file << " " << static_cast<int>(failure.refusal);
  EXPECT_FALSE(done.put_back.empty());
  for (const std::string& t : copy_targets) Remove_Abandoned_Temps(t.c_str());
  Remove_Abandoned_Temps((copy / "TRP1_01.SAV").c_str());
  EXPECT_EQ(Everything_In(dir), original);
  EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), targets, &failure), 1);
  for (const std::string& t : targets) Remove_Abandoned_Temps(t.c_str());
  Remove_Abandoned_Temps(journal.c_str());
  EXPECT_EQ(State(), old_state);
  EXPECT_EQ(Everything_In(copy), old_state);

  // The version before: its journal names the original folder's paths.
  Old_Set();
  fs::remove_all(copy);
  fs::create_directories(copy);
  std::ofstream(copy / "TRP1_01.INP") << "new 0\n";
  std::ofstream(copy / "TRP1_01.INP.aB3dE9") << "old 0\n";
  std::ofstream(copy / "TRP1_01.UVB") << "new 1\n";
  std::ofstream(copy / "TRP1_01.ERR.Qw12Er") << "old 2\n";
  std::ofstream(copy / "TRP1_01.UVD.backup") << "the user's copy\n";
  std::ofstream(copy / "TRP1_01.UVD") << "old 3\n";
  std::ofstream(copy / "TRP1_01.SAV")
      << Journal_Of({{"aB3dE9", targets[0]}, {"-", targets[1]}, {"Qw12Er", targets[2]}},
                    "Ersetzung der Dateien 1");
  EXPECT_EQ(Recover_Replaced_Set((copy / "TRP1_01.SAV").c_str(), copy_targets, &failure, &done), 1)
      << failure.file << " " << static_cast<int>(failure.refusal);
  EXPECT_EQ(done.put_back, (std::vector<std::string>{copy_targets[0], copy_targets[2]}));
  EXPECT_EQ(done.removed, (std::vector<std::string>{copy_targets[1]}));
  const std::vector<std::pair<std::string, std::string>> recovered = {
      {"TRP1_01.ERR", "old 2\n"}, {"TRP1_01.INP", "old 0\n"},
      {"TRP1_01.UVD", "old 3\n"}, {"TRP1_01.UVD.backup", "the user's copy\n"}};
  EXPECT_EQ(Everything_In(copy), recovered);
  EXPECT_EQ(State(), old_state);  // the original folder untouched
  fs::remove_all(copy);
}

// A name aside that is taken between its choice and the aside step (by
// anything: a file another program made there) fails the save; the run
// puts back only what it set aside itself, never that file.
TEST_F(ReplacingSetTest, AFileAtANameAsideIsNeverPutInPlaceOfTheOldOne) {
  Old_Set();
  const auto old_state = State();
  static std::string s_journal;
  s_journal = journal;
  Set_File_Step_Hook([](const char* step, const char* path) {
    if (std::string(step) != "aside" || std::string(path).find(".UVD") == std::string::npos) return;
    // The tag the journal gives the document: an empty file of mode 0600 there.
    std::ifstream in(s_journal);
    std::string line, previous;
    while (std::getline(in, line)) {
      if (line.find("TRP1_01.UVD") != std::string::npos) break;
      previous = line;
    }
    const std::string aside = std::string(path) + ".~alt~" + previous.substr(0, 6);
    const int fd = open(aside.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd >= 0) close(fd);
  });
  EXPECT_FALSE(Replace());
  Set_File_Step_Hook(nullptr);
  EXPECT_FALSE(fs::exists(journal));
  // The old set, and beside it the file at the name aside, as it was made.
  const auto now = Everything_In(dir);
  std::vector<std::pair<std::string, std::string>> expected = old_state;
  std::vector<std::pair<std::string, std::string>> rest;
  for (const auto& e : now)
    if (std::find(expected.begin(), expected.end(), e) == expected.end()) rest.push_back(e);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_TRUE(Is_Aside_Name_Of(rest[0].first.c_str(), "TRP1_01.UVD")) << rest[0].first;
  EXPECT_EQ(rest[0].second, "");
  EXPECT_EQ(fs::file_size(targets[3]), std::string("old 3\n").size());
}

// The clean-up after a run removes the program's own names alone: copies
// of the user's beside the set, of every shape, old and with content, stay,
// and so do the user's folders and links at the program's own name shapes.
TEST_F(ReplacingSetTest, TheCleanUpRemovesOnlyTheProgramsOwnNames) {
  Old_Set();
  const char* users[] = {
      "TRP1_01.INP.backup", "TRP1_01.UVD.kopie1", "TRP1_01.ERR.Backup", "TRP1_01.UVB.alt001",
      "TRP1_01.SAV.abc123", "TRP1_01.INP.bak", "TRP1_01.INP.backup1", "TRP1_01.INP.~neu~",
      "TRP1_01.INP.~neu~abc12", "TRP1_01.INP.~neu~abc1234", "TRP1_01.INP.~NEU~abc123",
      "TRP1_01.INP.~alt~ab-123", "TRP1_01.inp.~neu~abc123", "TRP1_01.INP~neu~abc123",
      "TRP1_01.INP.neu~abc123", "TRP1_01.INP.~alt~",
  };
  const char* own[] = {"TRP1_01.INP.~neu~Ab3dE9", "TRP1_01.UVD.~alt~Xy12Zq",
                       "TRP1_01.SAV.~neu~000000", "TRP1_01.ERR.~alt~zzzzzz"};
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : users) {
    std::ofstream(dir / name) << "kept: " << name << "\n";
    fs::last_write_time(dir / name, an_hour_ago);
  }
  for (const char* name : own) {
    std::ofstream(dir / name) << "left by a run\n";
    fs::last_write_time(dir / name, an_hour_ago);
  }
  // The user's folders and links at the program's name shapes: the
  // program makes no folder beside the position, and a link is no file of
  // its own.
  const char* shaped[] = {"TRP1_01.INP.~neu~dir123", "TRP1_01.UVD.~alt~dir456",
                          "TRP1_01.SAV.~neu~dir789"};
  for (const char* name : shaped) {
    fs::create_directories(dir / name / "inner");
    std::ofstream(dir / name / "notes.txt") << "the user's notes\n";
    std::ofstream(dir / name / "inner" / "deep.txt") << "deeper\n";
    fs::last_write_time(dir / name, an_hour_ago);
  }
  std::ofstream(dir / "elsewhere.txt") << "linked to\n";
  const char* links[] = {"TRP1_01.UVB.~alt~Lk0001", "TRP1_01.ERR.~neu~Lk0002"};
  for (const char* name : links) fs::create_symlink(dir / "elsewhere.txt", dir / name);
  fs::create_symlink(dir / "gone.txt", dir / "TRP1_01.INP.~alt~Lk0003");  // leads nowhere
  for (const std::string& t : targets) Remove_Abandoned_Temps(t.c_str());
  Remove_Abandoned_Temps(journal.c_str());
  for (const char* name : users) EXPECT_EQ(File_Text(dir / name), std::string("kept: ") + name + "\n");
  for (const char* name : own) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : shaped) {
    EXPECT_EQ(File_Text(dir / name / "notes.txt"), "the user's notes\n") << name;
    EXPECT_EQ(File_Text(dir / name / "inner" / "deep.txt"), "deeper\n") << name;
  }
  for (const char* name : links) EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  EXPECT_TRUE(fs::is_symlink(dir / "TRP1_01.INP.~alt~Lk0003"));
  EXPECT_EQ(File_Text(dir / "elsewhere.txt"), "linked to\n");
  EXPECT_EQ(File_Text(targets[0]), "old 0\n");
  // In TEMP, where the session's held folders stand, one no run holds goes
  // with its files; one held stays.
  const std::string stem = (dir / "temp" / "TRP1_01.UVD").string();
  fs::create_directories(dir / "temp");
  int held = -1;
  const std::string living = Make_Held_Folder(stem.c_str(), &held);
  ASSERT_FALSE(living.empty());
  std::ofstream(living + "/TRP1_01.UVD") << "being viewed\n";
  const fs::path left = stem + ".~neu~Left01";
  fs::create_directories(left);
  std::ofstream(left / "TRP1_01.UVD") << "left by a killed run\n";
  fs::last_write_time(left, an_hour_ago);
  EXPECT_EQ(Remove_Abandoned_Temps(stem.c_str(), true), 1);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(File_Text(living + "/TRP1_01.UVD"), "being viewed\n");
  Release_Held_Folder(living, &held);
  EXPECT_FALSE(fs::exists(living));
}

// A recovery whose read of the journal or whose put-back fails keeps the
// journal and names the file and the cause; the next one, without the
// fault, puts the old set back.
TEST_F(ReplacingSetTest, ARecoveryThatFailsKeepsItsJournalForTheNext) {
  for (const char* step : {"read", "restore", "remove"}) {
    SCOPED_TRACE(step);
    Old_Set();
    const auto old_state = State();
    std::ofstream(targets[0] + ".~alt~Ab3dE9") << "old 0\n";
    std::ofstream(targets[0]) << "new 0\n";
    std::ofstream(journal) << Journal_Of({{"Ab3dE9", "TRP1_01.INP"}});
    static const char* s_step;
    s_step = step;
    Set_File_Fault_Hook([](const char* at, const char*) {
      return std::string(at) == s_step ? ENOSPC : 0;
    });
    Set_Failure failure;
    EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), targets, &failure), -1);
    Set_File_Fault_Hook(nullptr);
    EXPECT_EQ(failure.error, ENOSPC);
    EXPECT_EQ(failure.refusal, Set_Refusal::None);
    EXPECT_EQ(failure.file, std::string(step) == "restore" ? targets[0] : journal);
    EXPECT_TRUE(fs::exists(journal));
    if (std::string(step) != "remove") {
      EXPECT_EQ(File_Text(targets[0]), "new 0\n");
    }
    EXPECT_EQ(Recover_Replaced_Set(journal.c_str(), targets, &failure), 1);
    EXPECT_EQ(State(), old_state);
  }
}

namespace {

// A fault hook that fails the n-th look (lstat, stat, open, read) with
// g_look_errno and lets every other step run; each look is noted in
// g_looks ("step path").
int g_looks_left = 0;
int g_look_errno = EIO;
std::vector<std::string> g_looks;
int Fail_Look(const char* step, const char* path) {
  const std::string what = step;
  if (what != "lstat" && what != "stat" && what != "open" && what != "read") return 0;
  g_looks.push_back(what + " " + path);
  return --g_looks_left == 0 ? g_look_errno : 0;
}

}  // namespace

// A look at a name that fails is no answer that nothing stands there.
// Every look of a save of the set, and of the recovery after a save killed
// once its new input was in place (the journal standing, the old input and
// error list aside), failed in turn with each cause: the save fails before
// anything moves and names the file and the cause; the recovery keeps its
// journal and every old file (aside or back in place), and names the file
// and the cause; the next start without the fault puts the old set back.
TEST_F(ReplacingSetTest, AFailedLookIsAFailureNeverAnAbsence) {
  Old_Set();
  const auto old_state = State();
  const auto next_start = [this] {
    Set_Failure failure;
    EXPECT_GE(Recover_Replaced_Set(journal.c_str(), targets, &failure), 0) << failure.file;
    for (const std::string& target : targets) Remove_Abandoned_Temps(target.c_str());
    Remove_Abandoned_Temps(journal.c_str());
  };
  const auto named = [this](const std::string& file) {
    return file == journal || std::find(targets.begin(), targets.end(), file) != targets.end();
  };
  std::map<std::string, int> tried;
  for (const int cause : {EIO, EACCES, ENOSPC}) {
    SCOPED_TRACE(cause);
    // The save.
    for (int look = 1;; ++look) {
      SCOPED_TRACE(look);
      ASSERT_LT(look, 40);
      Old_Set();
      g_looks.clear();
      g_looks_left = look;
      g_look_errno = cause;
      Set_Failure failure;
      const bool replaced = Replace(Fail_Look, &failure);
      if (g_looks_left > 0) {
        EXPECT_TRUE(replaced);
        break;
      }
      ++tried["save: " + g_looks.back().substr(0, g_looks.back().find(' '))];
      EXPECT_FALSE(replaced) << g_looks.back();
      EXPECT_EQ(failure.error, cause) << g_looks.back();
      EXPECT_TRUE(named(failure.file)) << failure.file;
      EXPECT_TRUE(failure.restored);
      EXPECT_FALSE(fs::exists(journal));
      next_start();
      EXPECT_EQ(State(), old_state) << g_looks.back();
    }
    // The recovery after the killed save.
    for (int look = 1;; ++look) {
      SCOPED_TRACE(look);
      ASSERT_LT(look, 40);
      Old_Set();
      const pid_t child = fork();
      if (child == 0) {
        Set_File_Step_Hook([](const char* step, const char* path) {
          if (std::string(step) == "close" && std::string(path).find(".INP") != std::string::npos)
            _exit(77);
        });
        _exit(Replace() ? 0 : 1);
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 77);
      ASSERT_EQ(File_Text(targets[0]), "new 0\n");
      g_looks.clear();
      g_looks_left = look;
      g_look_errno = cause;
      Set_File_Fault_Hook(Fail_Look);
      Set_Failure failure;
      const int recovered = Recover_Replaced_Set(journal.c_str(), targets, &failure);
      Set_File_Fault_Hook(nullptr);
      if (g_looks_left > 0) {
        EXPECT_EQ(recovered, 1);
        next_start();
        EXPECT_EQ(State(), old_state);
        break;
      }
      const std::string at = g_looks.back();
      ++tried["recovery: " + at.substr(0, at.find(' '))];
      EXPECT_EQ(recovered, -1) << at;
      EXPECT_EQ(failure.error, cause) << at;
      EXPECT_TRUE(named(failure.file)) << failure.file;
      EXPECT_EQ(failure.refusal, at == "lstat " + journal ? Set_Refusal::Journal_Unseen
                                                          : Set_Refusal::None)
          << at;
      EXPECT_TRUE(fs::exists(journal)) << at;
      // Every old file is still there, aside or in its place.
      std::string all;
      for (const auto& e : fs::directory_iterator(dir))
        if (fs::is_regular_file(e.path())) all += File_Text(e.path());
      for (const char* old : {"old 0\n", "old 2\n", "old 3\n"})
        EXPECT_NE(all.find(old), std::string::npos) << at << ": " << old;
      next_start();
      EXPECT_EQ(State(), old_state) << at;
    }
  }
  for (const auto& [what, count] : tried) std::printf("  %3d  looks failed at %s\n", count, what.c_str());
  EXPECT_GT(tried["save: lstat"], 0);
  EXPECT_GT(tried["recovery: read"], 0);
}
