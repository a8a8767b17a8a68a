// A file that replaces its target only once it is completely written.
#include "common/replacing_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "common/text/error_causes.hpp"
#include "host/held_files.h"
#include "host/regular_file.h"

namespace {
File_Step_Hook g_step_hook = nullptr;
File_Fault_Hook g_fault_hook = nullptr;

// The temporary files this run is writing: a run that ends through exit()
// before their commit (the host's end for an output it cannot write, a
// close request) removes them, so that none is left beside the position.
std::vector<std::string>& Open_Temps() {
  // Never destroyed: the removal at exit needs it after the statics' end.
  static auto* const temps = new std::vector<std::string>;
  return *temps;
}
void Remove_Open_Temps() {
  for (const std::string& temp : Open_Temps()) unlink(temp.c_str());
  Open_Temps().clear();
}
void Note_Open_Temp(const std::string& temp) {
  static const bool registered = std::atexit(Remove_Open_Temps) == 0;
  (void)registered;
  Open_Temps().push_back(temp);
}
void Forget_Open_Temp(const std::string& temp) {
  std::vector<std::string>& temps = Open_Temps();
  for (std::size_t i = 0; i < temps.size(); ++i)
    if (temps[i] == temp) {
      temps.erase(temps.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}
}  // namespace

// What the stream of a replacing file writes through.
struct Replacing_Stream {
  int fd = -1;
  int error = 0;  // errno of the first write that failed
  std::string path;  // the temporary file, as the fault hook is told
};

namespace {

// The stream's own calls (fopencookie): the write keeps the cause of its
// failure for the commit to name.
ssize_t Stream_Read(void* cookie, char* buffer, std::size_t size) {
  auto* s = static_cast<Replacing_Stream*>(cookie);
  for (;;) {
    const ssize_t n = read(s->fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

ssize_t Stream_Write(void* cookie, const char* buffer, std::size_t size) {
  auto* s = static_cast<Replacing_Stream*>(cookie);
  std::size_t done = 0;
  while (done < size) {
    if (const int fault = g_fault_hook ? g_fault_hook("write", s->path.c_str()) : 0) {
      if (!s->error) s->error = fault;
      break;
    }
    const ssize_t n = write(s->fd, buffer + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Fewer bytes than asked sets the stream's error flag.
    if (!s->error) s->error = n < 0 && errno ? errno : EIO;
    break;
  }
  return static_cast<ssize_t>(done);
}

int Stream_Seek(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<Replacing_Stream*>(cookie);
  const off_t at = lseek(s->fd, static_cast<off_t>(*offset), whence);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

int Stream_Close(void* cookie) {
  auto* s = static_cast<Replacing_Stream*>(cookie);
  const int closed = close(s->fd);
  delete s;
  return closed == 0 ? 0 : EOF;
}

}  // namespace

File_Step_Hook Set_File_Step_Hook(File_Step_Hook hook) {
  const File_Step_Hook old = g_step_hook;
  g_step_hook = hook;
  return old;
}

void Announce_File_Step(const char* step, const char* path) {
  if (g_step_hook) g_step_hook(step, path ? path : "");
}

File_Fault_Hook Set_File_Fault_Hook(File_Fault_Hook hook) {
  const File_Fault_Hook old = g_fault_hook;
  g_fault_hook = hook;
  return old;
}

int File_Step_Fault(const char* step, const char* path) {
  // Writes and looks change no file's place: they are no steps of their own.
  bool announced = true;
  for (const char* look : {"write", "read", "open", "lstat", "stat"})
    if (std::strcmp(step, look) == 0) announced = false;
  if (announced) Announce_File_Step(step, path);
  return g_fault_hook ? g_fault_hook(step, path ? path : "") : 0;
}

int Look_At_Name(const char* path, struct stat* named) {
  if (!path || !*path) return ENOENT;
  if (const int fault = File_Step_Fault("lstat", path)) return fault;
  return lstat(path, named) == 0 ? 0 : errno ? errno : EIO;
}

int Look_Through_Name(const char* path, struct stat* named) {
  if (!path || !*path) return ENOENT;
  if (const int fault = File_Step_Fault("stat", path)) return fault;
  return stat(path, named) == 0 ? 0 : errno ? errno : EIO;
}

std::FILE* Open_File_To_Read(const char* path, const char* mode, char* cause, std::size_t size) {
  if (const int fault = File_Step_Fault("open", path)) {
    if (cause && size > 0) std::snprintf(cause, size, "%s", Error_Cause(fault));
    return nullptr;
  }
  return Open_Regular_File(path, mode, cause, size);
}

bool Replacing_File_Open(Replacing_File* file, const char* target) {
  if (!file) return false;
  *file = Replacing_File{};
  if (!target || !*target) {
    file->error = EINVAL;
    return false;
  }
  file->target = target;
  file->temp = file->target + kTempMark + "XXXXXX";
  if (const int fault = File_Step_Fault("create", file->temp.c_str())) {
    file->error = fault;
    file->temp.clear();
    return false;
  }
  // The old target's permissions; a look that fails is no answer that it
  // has none (a link that leads nowhere, or round in a loop, has none).
  struct stat old {};
  const int looked = Look_Through_Name(target, &old);
  if (looked != 0 && looked != ENOENT && looked != ELOOP) {
    file->error = looked;
    file->temp.clear();
    return false;
  }
  const int fd = mkostemp(file->temp.data(), O_CLOEXEC);
  if (fd < 0) {
    file->error = errno;
    file->temp.clear();
    return false;
  }
  // Held until the rename (or the end of this run): see Remove_Abandoned_Temps.
  (void)flock(fd, LOCK_EX);
  Note_Open_Temp(file->temp);
  mode_t mode;
  if (looked == 0) {
    mode = (old.st_mode & 07777) | S_IRUSR | S_IWUSR;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd, mode) != 0) file->mode_error = errno;
  auto* state = new Replacing_Stream{fd, 0, file->temp};
  static const cookie_io_functions_t kCalls = {Stream_Read, Stream_Write, Stream_Seek,
                                               Stream_Close};
  file->stream = fopencookie(state, "w+", kCalls);
  if (!file->stream) {
    file->error = errno ? errno : ENOMEM;
    delete state;
    close(fd);
    unlink(file->temp.c_str());
    Forget_Open_Temp(file->temp);
    file->temp.clear();
    return false;
  }
  file->state = state;
  return true;
}

int Replacing_File_Write_Error(const Replacing_File* file) {
  return file && file->stream && file->state ? file->state->error : 0;
}

bool Replacing_File_Finish(Replacing_File* file) {
  if (!file || !file->stream || !file->state) return false;
  std::FILE* f = file->stream;
  // The error flag holds a write that failed earlier; its stream kept the
  // cause.
  int error = 0;
  if (std::ferror(f)) error = file->state->error ? file->state->error : EIO;
  errno = 0;
  if (!error && std::fflush(f) != 0)
    error = file->state->error ? file->state->error : errno ? errno : EIO;
  if (!error) error = File_Step_Fault("sync", file->temp.c_str());
  if (!error && fsync(file->state->fd) != 0 && errno != EINVAL) error = errno;
  if (!error) return true;
  file->error = error;
  Replacing_File_Abandon(file);
  return false;
}

bool Replacing_File_Rename(Replacing_File* file) {
  if (!file || !file->stream) return false;
  int error = File_Step_Fault("rename", file->target.c_str());
  if (!error && std::rename(file->temp.c_str(), file->target.c_str()) != 0) error = errno;
  if (error) {
    file->error = error;
    Replacing_File_Abandon(file);
    return false;
  }
  Forget_Open_Temp(file->temp);
  // Written out and synced already: the close lets the lock go.
  Announce_File_Step("close", file->target.c_str());
  std::fclose(file->stream);
  file->stream = nullptr;
  file->state = nullptr;
  file->temp.clear();
  return true;
}

bool Replacing_File_Read_Back(const Replacing_File* file, std::string* bytes, int* error) {
  bytes->clear();
  if (!file || !file->stream || !file->state) {
    *error = EBADF;
    return false;
  }
  if (std::fflush(file->stream) != 0) {
    *error = file->state->error ? file->state->error : errno ? errno : EIO;
    return false;
  }
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    if (const int fault = File_Step_Fault("read", file->temp.c_str())) {
      *error = fault;
      return false;
    }
    const ssize_t n = pread(file->state->fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      return false;
    }
    if (n == 0) return true;
    bytes->append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

bool Replacing_File_Commit(Replacing_File* file) {
  return Replacing_File_Finish(file) && Replacing_File_Rename(file);
}

void Replacing_File_Abandon(Replacing_File* file) {
  if (!file) return;
  // Removed while still held, so that no clean-up of another run sees it
  // let go before it is gone; one that cannot be removed is let go with
  // the close, and the next start removes it.
  if (!file->temp.empty()) {
    if (File_Step_Fault("remove", file->temp.c_str()) == 0) unlink(file->temp.c_str());
    Forget_Open_Temp(file->temp);
  }
  if (file->stream) std::fclose(file->stream);
  file->stream = nullptr;
  file->state = nullptr;
  file->temp.clear();
}

namespace {

// The journal as this version writes it (names within the journal's own
// folder) and as the version before wrote it (names as its run was given
// them, each old file aside as its name + "." and six letters or digits).
constexpr const char* kJournalHead = "Ersetzung der Dateien 2";
constexpr const char* kOldJournalHead = "Ersetzung der Dateien 1";

struct Journal_Entry {
  std::string target;  // its path, as the run or the recovery names it
  std::string name;  // its name within the journal's folder
  std::string tag;  // the six letters or digits of the old file's place aside, "" for none
  std::string aside;  // that place's path
  bool has_new = false;
  bool aside_done = false;  // moved aside by this run
  bool renamed = false;  // the new file in place
};

// The folder of `path` as a prefix of its names: "" or up to its last "/".
std::string Folder_Prefix(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool Is_Tag(const std::string& tag) {
  if (tag.size() != 6) return false;
  for (const char c : tag)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Six letters or digits that name no file beside the target yet: 0, or
// the errno of a look at a name that failed (EEXIST: none was free).
// Nothing is made there: the aside step's own link or rename takes the
// name only where it is still free.
int Pick_Aside_Tag(Journal_Entry* e) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 fallback(static_cast<unsigned>(std::time(nullptr)) ^
                               static_cast<unsigned>(getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char bytes[6];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
      for (unsigned char& b : bytes) b = static_cast<unsigned char>(fallback());
    std::string tag;
    for (const unsigned char b : bytes) tag += kChars[b % 62];
    const std::string aside = e->target + kAsideMark + tag;
    struct stat named {};
    const int looked = Look_At_Name(aside.c_str(), &named);
    if (looked == 0) continue;
    if (looked != ENOENT) return looked;
    e->tag = tag;
    e->aside = aside;
    return 0;
  }
  return EEXIST;
}

std::string Journal_Text(const std::vector<Journal_Entry>& entries) {
  std::string body;
  int count = 0;
  for (const Journal_Entry& e : entries) {
    if (e.tag.empty() && !e.has_new) continue;  // neither an old file nor a new one
    ++count;
    body += (e.tag.empty() ? "-" : e.tag) + " " + std::to_string(e.name.size()) + "\n" + e.name +
            "\n";
  }
  return std::string(kJournalHead) + "\n" + std::to_string(count) + "\n" + body;
}

// The entries of a journal's text as written (name and tag); false for a
// text of another form.  *old: the version before wrote it.
bool Parse_Journal(const std::string& text, std::vector<Journal_Entry>* entries, bool* old) {
  std::size_t at = 0;
  const auto line = [&](std::string* out) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    *out = text.substr(at, end - at);
    at = end + 1;
    return true;
  };
  std::string head, count;
  if (!line(&head) || (head != kJournalHead && head != kOldJournalHead) || !line(&count) ||
      count.empty() || count.size() > 2 ||
      count.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *old = head == kOldJournalHead;
  const int n = std::stoi(count);
  for (int i = 0; i < n; ++i) {
    std::string l;
    if (!line(&l)) return false;
    const std::size_t blank = l.find(' ');
    if (blank == std::string::npos) return false;
    Journal_Entry e;
    e.has_new = true;  // a target without an old file had a new one
    e.tag = l.substr(0, blank);
    if (e.tag == "-") e.tag.clear();
    else if (e.tag.size() != 6) return false;
    const std::string digits = l.substr(blank + 1);
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const std::size_t size = std::stoul(digits);
    if (size == 0 || size > text.size() - at || at + size >= text.size() || text[at + size] != '\n')
      return false;
    e.name = text.substr(at, size);
    at += size + 1;
    entries->push_back(e);
  }
  return at == text.size();
}

// The folder's entries written out: a rename or removal is done for good.
void Sync_Folder_Of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

int Rename_No_Replace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: the name was free a moment ago, and
  // the position's lock keeps other runs away.
  struct stat named {};
  const int looked = Look_At_Name(to, &named);
  if (looked == 0) return EEXIST;
  if (looked != ENOENT) return looked;
  return std::rename(from, to) == 0 ? 0 : errno;
}

// The old set back: a new file that had no old one goes, each old file
// aside takes its place again.  A run puts back only what it set aside and
// removes only the new files it put in place (this_run); a recovery, which
// cannot know how far the run came, what stands at the journal's names (a
// regular file, checked before).  A look at a name that fails is no answer
// that nothing stands there: that file stays as it is, and fails the
// put-back.  0, or the errno of the first that could not (its file in
// *file); what was done in *done.
int Put_Back(std::vector<Journal_Entry>& entries, bool this_run, std::string* file,
             Set_Recovery* done) {
  int failed = 0;
  const auto fail = [&](int error, const std::string& name) {
    if (error && !failed) {
      failed = error;
      *file = name;
    }
  };
  for (Journal_Entry& e : entries) {
    struct stat named {};
    if (!e.tag.empty()) {
      if (this_run && !e.aside_done) continue;
      const int looked = Look_At_Name(e.aside.c_str(), &named);
      if (looked == ENOENT) continue;
      if (looked) {
        fail(looked, e.target);
        continue;
      }
      int error = File_Step_Fault("restore", e.target.c_str());
      // A second name of the old file that is still in place goes; a rename
      // between two names of one file would leave both.
      struct stat target {};
      const int target_looked = error ? 0 : Look_At_Name(e.target.c_str(), &target);
      if (target_looked != 0 && target_looked != ENOENT) error = target_looked;
      const bool same = !error && target_looked == 0 && target.st_dev == named.st_dev &&
                        target.st_ino == named.st_ino;
      if (!error && same && unlink(e.aside.c_str()) != 0) error = errno;
      if (!error && !same && std::rename(e.aside.c_str(), e.target.c_str()) != 0) error = errno;
      if (!error && !same && done) done->put_back.push_back(e.target);
      if (!error) e.aside_done = false;
      fail(error, e.target);
    } else if (e.has_new) {
      if (this_run && !e.renamed) continue;
      if (!this_run) {
        const int looked = Look_At_Name(e.target.c_str(), &named);
        if (looked == ENOENT) continue;
        if (looked) {
          fail(looked, e.target);
          continue;
        }
      }
      int error = File_Step_Fault("restore", e.target.c_str());
      if (!error && unlink(e.target.c_str()) != 0 && errno != ENOENT) error = errno;
      if (!error && done) done->removed.push_back(e.target);
      if (!error) e.renamed = false;
      fail(error, e.target);
    }
  }
  return failed;
}

// Removes the journal: the set's commit (or the end of its recovery).
int Remove_Journal(const char* journal) {
  int error = File_Step_Fault("remove", journal);
  if (!error && unlink(journal) != 0 && errno != ENOENT) error = errno;
  if (!error) Sync_Folder_Of(journal);
  return error;
}

// The set's failure: the old set back, the journal gone where it is.
bool Fail_Set(const char* journal, std::vector<Journal_Entry>& entries,
              const std::vector<Set_Member>& set, bool journal_written, const std::string& file,
              int error, Set_Failure* failure) {
  for (const Set_Member& m : set)
    if (m.file) Replacing_File_Abandon(m.file);
  Set_Failure f;
  f.file = file;
  f.error = error;
  if (journal_written) {
    std::string unrestored;
    if (Put_Back(entries, true, &unrestored, nullptr) != 0 || Remove_Journal(journal) != 0)
      f.restored = false;
  }
  if (failure) *failure = f;
  return false;
}

}  // namespace

bool Replace_Set(const char* journal, const std::vector<Set_Member>& set, Set_Failure* failure) {
  if (failure) *failure = Set_Failure{};
  std::vector<Journal_Entry> entries;
  const std::string folder = journal ? Folder_Prefix(journal) : "";
  for (const Set_Member& m : set) {
    Journal_Entry e;
    e.target = m.target;
    e.has_new = m.file != nullptr;
    // The journal names its set within its own folder.
    if (Folder_Prefix(e.target) != folder || e.target.size() <= folder.size())
      return Fail_Set(journal, entries, set, false, e.target, EINVAL, failure);
    e.name = e.target.substr(folder.size());
    // An old file there goes aside; a look that fails tells neither that
    // one is there nor that none is, and nothing has moved yet.
    struct stat named {};
    int error = Look_At_Name(e.target.c_str(), &named);
    if (error == 0) error = Pick_Aside_Tag(&e);
    else if (error == ENOENT) error = 0;
    if (error) return Fail_Set(journal, entries, set, false, e.target, error, failure);
    entries.push_back(e);
  }
  Replacing_File file;
  if (!Replacing_File_Open(&file, journal))
    return Fail_Set(journal, entries, set, false, journal, file.error, failure);
  const std::string text = Journal_Text(entries);
  std::fwrite(text.data(), 1, text.size(), file.stream);
  if (!Replacing_File_Commit(&file))
    return Fail_Set(journal, entries, set, false, journal, file.error, failure);
  Sync_Folder_Of(journal);
  for (Journal_Entry& e : entries) {
    if (e.tag.empty()) continue;
    // An old file that a new one replaces keeps its place (a second name
    // aside, so that a failed rename leaves it where it was); one that goes
    // moves aside.  Where the file system has no second names, both move.
    int error = File_Step_Fault("aside", e.target.c_str());
    if (!error && e.has_new && link(e.target.c_str(), e.aside.c_str()) == 0) {
      e.aside_done = true;
      continue;
    }
    if (!error) error = Rename_No_Replace(e.target.c_str(), e.aside.c_str());
    if (error) return Fail_Set(journal, entries, set, true, e.target, error, failure);
    e.aside_done = true;
  }
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (!set[i].file) continue;
    if (!Replacing_File_Rename(set[i].file))
      return Fail_Set(journal, entries, set, true, set[i].target, set[i].file->error, failure);
    entries[i].renamed = true;
  }
  Sync_Folder_Of(journal);
  if (const int error = Remove_Journal(journal))
    return Fail_Set(journal, entries, set, true, journal, error, failure);
  // Committed: an old file that cannot be removed stays aside, under its
  // name of the program's own, for the next start to remove.
  for (const Journal_Entry& e : entries) {
    if (e.tag.empty()) continue;
    if (File_Step_Fault("remove", e.aside.c_str()) == 0) unlink(e.aside.c_str());
  }
  return true;
}

namespace {

// Refuses the journal for `why`, naming `named`: nothing has moved.
int Refuse_Journal(const char* journal, Set_Refusal why, const std::string& named, int error,
                   Set_Failure* failure) {
  if (failure) {
    failure->file = journal;
    failure->error = error;
    failure->restored = false;
    failure->refusal = why;
    failure->named = named;
  }
  return -1;
}

// The journal's text, read without waiting for a writer (a FIFO in its
// place) and only from a regular file; 0 or the errno of its read (a name
// that is no regular file: ENOTSUP, before anything is read).
int Read_Journal(const char* journal, std::string* text) {
  if (const int fault = File_Step_Fault("open", journal)) return fault;
  const int fd = open(journal, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? ENOTSUP : errno;
  struct stat held {};
  int error = File_Step_Fault("stat", journal);
  if (!error) error = fstat(fd, &held) != 0 ? errno : !S_ISREG(held.st_mode) ? ENOTSUP : 0;
  char buffer[4096];
  while (!error) {
    if ((error = File_Step_Fault("read", journal))) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text->append(buffer, static_cast<std::size_t>(n));
    if (text->size() > (1u << 16)) break;  // no journal of this program
  }
  close(fd);
  return error;
}

}  // namespace

int Recover_Replaced_Set(const char* journal, const std::vector<std::string>& members,
                         Set_Failure* failure, Set_Recovery* done) {
  if (failure) *failure = Set_Failure{};
  if (done) *done = Set_Recovery{};
  struct stat named {};
  if (!journal) return 0;
  // A look that fails is no answer that no save stopped before its end:
  // the old files it set aside stay where they are.
  if (const int looked = Look_At_Name(journal, &named))
    return looked == ENOENT
               ? 0
               : Refuse_Journal(journal, Set_Refusal::Journal_Unseen, journal, looked, failure);
  if (!S_ISREG(named.st_mode))
    return Refuse_Journal(journal, Set_Refusal::Journal_Not_A_File, journal, ENOTSUP, failure);
  std::string text;
  if (const int error = Read_Journal(journal, &text))
    return error == ENOTSUP
               ? Refuse_Journal(journal, Set_Refusal::Journal_Not_A_File, journal, error, failure)
               : Refuse_Journal(journal, Set_Refusal::None, journal, error, failure);
  std::vector<Journal_Entry> entries;
  bool old = false;
  if (!Parse_Journal(text, &entries, &old))
    return Refuse_Journal(journal, Set_Refusal::Not_A_Journal, journal, EBADMSG, failure);
  // What it names are the members of its set in its own folder, each named
  // once: a journal is read from the position's folder, where it may have
  // come with a copy of the folder or from elsewhere, so that what it names
  // is never taken on trust.  (The version before named them as its run was
  // given them; their names within the folder hold.)
  const std::string folder = Folder_Prefix(journal);
  std::vector<std::string> names;
  for (const std::string& m : members)
    if (Folder_Prefix(m) == folder && m.size() > folder.size()) names.push_back(m.substr(folder.size()));
  std::vector<std::string> seen;
  for (Journal_Entry& e : entries) {
    const std::string given = e.name;
    if (old) {
      const std::size_t slash = e.name.find_last_of('/');
      if (slash != std::string::npos) e.name = e.name.substr(slash + 1);
    }
    const bool member = std::find(names.begin(), names.end(), e.name) != names.end();
    if (!member || std::find(seen.begin(), seen.end(), e.name) != seen.end() ||
        (!e.tag.empty() && !Is_Tag(e.tag)))
      return Refuse_Journal(journal, Set_Refusal::Foreign_Name, given, EBADMSG, failure);
    seen.push_back(e.name);
    e.target = folder + e.name;
    if (!e.tag.empty()) e.aside = e.target + (old ? std::string(".") : kAsideMark) + e.tag;
  }
  // Only regular files come back and only regular files go: whatever else
  // stands at a name of the journal (a link, a FIFO, a folder) was not put
  // there by a save.
  for (const Journal_Entry& e : entries) {
    const std::string& at = e.tag.empty() ? e.target : e.aside;
    const int looked = Look_At_Name(at.c_str(), &named);
    if (looked == 0 && !S_ISREG(named.st_mode))
      return Refuse_Journal(journal, e.tag.empty() ? Set_Refusal::Target_Not_A_File
                                                   : Set_Refusal::Aside_Not_A_File,
                            at, ENOTSUP, failure);
    if (looked != 0 && looked != ENOENT) {
      // Nothing has moved: the file whose look failed, and the cause.
      if (failure) {
        *failure = Set_Failure{};
        failure->file = e.target;
        failure->error = looked;
        failure->restored = false;
      }
      return -1;
    }
  }
  Set_Failure f;
  f.restored = false;
  std::string file;
  int error = Put_Back(entries, false, &file, done);
  if (error) f.file = file;
  if (!error) {
    error = Remove_Journal(journal);
    if (error) f.file = journal;
  }
  if (error) {
    f.error = error;
    if (failure) *failure = f;
    return -1;
  }
  return 1;
}

namespace {

// "target" -> its folder ("." without one) and its last component.
void Split_Target(const std::string& target, std::string* folder, std::string* name) {
  const std::size_t slash = target.find_last_of('/');
  if (slash == std::string::npos) {
    *folder = ".";
    *name = target;
  } else {
    *folder = slash == 0 ? "/" : target.substr(0, slash);
    *name = target.substr(slash + 1);
  }
}

// Whether `name` is base + mark + six letters or digits.
bool Is_Marked_Name(const char* name, const std::string& base, const char* mark) {
  const std::size_t n = std::strlen(name), m = std::strlen(mark);
  return n == base.size() + m + 6 && base.compare(0, base.size(), name, base.size()) == 0 &&
         std::strncmp(name + base.size(), mark, m) == 0 && Is_Tag(name + base.size() + m);
}

}  // namespace

bool Is_Temp_Name_Of(const char* name, const std::string& base) {
  return name && Is_Marked_Name(name, base, kTempMark);
}

bool Is_Aside_Name_Of(const char* name, const std::string& base) {
  return name && Is_Marked_Name(name, base, kAsideMark);
}

int Remove_Abandoned_Temps(const char* target, bool held_folders) {
  if (!target || !*target) return 0;
  std::string folder, stem;
  Split_Target(target, &folder, &stem);
  if (stem.empty()) return 0;
  DIR* d = opendir(folder.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = readdir(d)) {
    const std::string path = folder + "/" + e->d_name;
    // (RemoveIfAbandoned takes a regular file, or a folder where asked,
    // and never a link.)
    if (Is_Temp_Name_Of(e->d_name, stem)) {
      if (host::RemoveIfAbandoned(path, held_folders)) ++removed;
    } else if (Is_Aside_Name_Of(e->d_name, stem)) {
      // An old file left aside after its save's commit.
      if (host::RemoveIfAbandoned(path, false)) ++removed;
    }
  }
  closedir(d);
  return removed;
}

std::string Make_Held_Folder(const char* target, int* held) {
  if (held) *held = -1;
  if (!target || !*target || !held) return "";
  std::string folder = std::string(target) + kTempMark + "XXXXXX";
  if (!mkdtemp(folder.data())) return "";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || flock(fd, LOCK_EX) != 0) {
    if (fd >= 0) close(fd);
    rmdir(folder.c_str());
    return "";
  }
  *held = fd;
  return folder;
}

void Release_Held_Folder(const std::string& folder, int* held) {
  if (!held || *held < 0) return;
  host::EmptyFolder(*held);
  rmdir(folder.c_str());
  close(*held);
  *held = -1;
}

namespace {

// The mode of a new lock file: readable by all, writable by whoever may
// make files in its folder (the owner, and the group or all of a shared
// folder), whatever the creator's umask, so that every run of every user
// who works there can hold it.
mode_t Lock_Mode(const char* path) {
  std::string folder, name;
  Split_Target(path, &folder, &name);
  struct stat st {};
  const mode_t writers = stat(folder.c_str(), &st) == 0 ? (st.st_mode & 0222) : 0;
  return 0644 | writers;
}

}  // namespace

int Hold_Lock_File(const char* path) {
  if (!path || !*path) {
    errno = EINVAL;
    return -2;
  }
  // Neither a link nor a FIFO is opened as the lock (O_NOFOLLOW; O_NONBLOCK
  // opens a FIFO at once, and it is then refused).  A user who may not
  // write the file still holds it through a descriptor for reading: flock
  // asks no more.  The file may be removed by the run that held it between
  // the open and the lock: the lock then holds a file without a name, and
  // the open is done again.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = open(path, O_RDWR | kFlags);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(path, O_RDONLY | kFlags);
    if (fd < 0 && errno == ENOENT) {
      fd = open(path, O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
      if (fd < 0 && errno == EEXIST) continue;  // another run made it just now
      if (fd >= 0) (void)fchmod(fd, Lock_Mode(path));
    }
    if (fd < 0) {
      struct stat named {};
      const int error = errno;
      // A link (O_NOFOLLOW), a folder (no descriptor for writing) or a
      // socket bears the name.
      if (lstat(path, &named) == 0 && !S_ISREG(named.st_mode)) return -3;
      errno = error;
      return -2;
    }
    struct stat held {}, named {};
    if (fstat(fd, &held) != 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return -2;
    }
    if (!S_ISREG(held.st_mode)) {
      close(fd);
      return -3;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return error == EWOULDBLOCK ? -1 : -2;
    }
    if (lstat(path, &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
  errno = EAGAIN;
  return -2;
}

void Release_Lock_File(const char* path, int fd) {
  if (fd < 0) return;
  if (path && *path) unlink(path);
  close(fd);
}

bool Copy_Stream_Range(std::FILE* in, std::FILE* out, long from, long to) {
  if (std::fseek(in, from, SEEK_SET) != 0) return false;
  char buffer[4096];
  long left = to < 0 ? -1 : to - from;
  while (left != 0) {
    std::size_t want = sizeof buffer;
    if (left > 0 && static_cast<long>(want) > left) want = static_cast<std::size_t>(left);
    std::size_t got = std::fread(buffer, 1, want, in);
    if (got == 0) break;
    if (std::fwrite(buffer, 1, got, out) != got) return false;
    if (left > 0) left -= static_cast<long>(got);
  }
  return !std::ferror(in);
}
