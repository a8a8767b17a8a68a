// A file that replaces its target only once it is completely written.
#include "common/replacing_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/held_files.h"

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
  // Writes and reads change no file's place: they are no steps of their own.
  if (std::strcmp(step, "write") != 0 && std::strcmp(step, "read") != 0)
    Announce_File_Step(step, path);
  return g_fault_hook ? g_fault_hook(step, path ? path : "") : 0;
}

bool Replacing_File_Open(Replacing_File* file, const char* target) {
  if (!file) return false;
  *file = Replacing_File{};
  if (!target || !*target) {
    file->error = EINVAL;
    return false;
  }
  file->target = target;
  file->temp = file->target + ".XXXXXX";
  if (const int fault = File_Step_Fault("create", file->temp.c_str())) {
    file->error = fault;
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
  struct stat old {};
  mode_t mode;
  if (stat(target, &old) == 0) {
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
  // let go before it is gone.
  if (!file->temp.empty()) {
    Announce_File_Step("remove", file->temp.c_str());
    unlink(file->temp.c_str());
    Forget_Open_Temp(file->temp);
  }
  if (file->stream) std::fclose(file->stream);
  file->stream = nullptr;
  file->state = nullptr;
  file->temp.clear();
}

namespace {

constexpr const char* kJournalHead = "Ersetzung der Dateien 1";

struct Journal_Entry {
  std::string target;
  std::string tag;  // the six letters of the old file's place aside, "" for none
  bool has_new = false;
  bool aside = false;  // moved aside by this run
  bool renamed = false;  // the new file in place
};

std::string Aside_Of(const Journal_Entry& e) { return e.target + "." + e.tag; }

// Six letters or digits that name no file beside the target yet.
bool Pick_Aside_Tag(Journal_Entry* e) {
  std::string name = e->target + ".XXXXXX";
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  unlink(name.c_str());
  e->tag = name.substr(name.size() - 6);
  return true;
}

std::string Journal_Text(const std::vector<Journal_Entry>& entries) {
  std::string body;
  int count = 0;
  for (const Journal_Entry& e : entries) {
    if (e.tag.empty() && !e.has_new) continue;  // neither an old file nor a new one
    ++count;
    body += (e.tag.empty() ? "-" : e.tag) + " " + std::to_string(e.target.size()) + "\n" +
            e.target + "\n";
  }
  return std::string(kJournalHead) + "\n" + std::to_string(count) + "\n" + body;
}

bool Parse_Journal(const std::string& text, std::vector<Journal_Entry>* entries) {
  std::size_t at = 0;
  const auto line = [&](std::string* out) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    *out = text.substr(at, end - at);
    at = end + 1;
    return true;
  };
  std::string head, count;
  if (!line(&head) || head != kJournalHead || !line(&count) || count.empty() ||
      count.size() > 2 || count.find_first_not_of("0123456789") != std::string::npos)
    return false;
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
    e.target = text.substr(at, size);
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
  if (lstat(to, &named) == 0) return EEXIST;
  return std::rename(from, to) == 0 ? 0 : errno;
}

// The old set back: a new file that had no old one goes, each old file
// aside takes its place again.  0, or the errno of the first that could
// not (its file in *file).
int Put_Back(std::vector<Journal_Entry>& entries, std::string* file) {
  int failed = 0;
  for (Journal_Entry& e : entries) {
    struct stat named {};
    const std::string aside = e.tag.empty() ? "" : Aside_Of(e);
    if (!aside.empty() && lstat(aside.c_str(), &named) == 0) {
      int error = File_Step_Fault("restore", e.target.c_str());
      // A second name of the old file that is still in place goes; a rename
      // between two names of one file would leave both.
      struct stat target {};
      const bool same = lstat(e.target.c_str(), &target) == 0 && target.st_dev == named.st_dev &&
                        target.st_ino == named.st_ino;
      if (!error && same && unlink(aside.c_str()) != 0) error = errno;
      if (!error && !same && std::rename(aside.c_str(), e.target.c_str()) != 0) error = errno;
      if (error && !failed) {
        failed = error;
        *file = e.target;
      }
    } else if (e.tag.empty() && e.has_new && lstat(e.target.c_str(), &named) == 0) {
      int error = File_Step_Fault("restore", e.target.c_str());
      if (!error && unlink(e.target.c_str()) != 0 && errno != ENOENT) error = errno;
      if (error && !failed) {
        failed = error;
        *file = e.target;
      }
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
    if (Put_Back(entries, &unrestored) != 0 || Remove_Journal(journal) != 0)
      f.restored = false;
  }
  if (failure) *failure = f;
  return false;
}

}  // namespace

bool Replace_Set(const char* journal, const std::vector<Set_Member>& set, Set_Failure* failure) {
  if (failure) *failure = Set_Failure{};
  std::vector<Journal_Entry> entries;
  for (const Set_Member& m : set) {
    Journal_Entry e;
    e.target = m.target;
    e.has_new = m.file != nullptr;
    struct stat named {};
    if (lstat(e.target.c_str(), &named) == 0 && !Pick_Aside_Tag(&e))
      return Fail_Set(journal, entries, set, false, e.target, errno ? errno : EIO, failure);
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
    const std::string aside = Aside_Of(e);
    if (!error && e.has_new && link(e.target.c_str(), aside.c_str()) == 0) {
      e.aside = true;
      continue;
    }
    if (!error) error = Rename_No_Replace(e.target.c_str(), aside.c_str());
    if (error) return Fail_Set(journal, entries, set, true, e.target, error, failure);
    e.aside = true;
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
  for (const Journal_Entry& e : entries) {
    if (e.tag.empty()) continue;
    const std::string aside = Aside_Of(e);
    Announce_File_Step("remove", aside.c_str());
    unlink(aside.c_str());
  }
  return true;
}

namespace {

// The entries a journal may name: files of its own set, beside it and named
// as it is up to its ending (TRP1_01.SAV: TRP1_01.INP, TRP1_01.UVD, ...),
// each with six letters or digits of its name aside.  A journal is read
// from the position's folder, so what it names is never taken on trust:
// another path would have the recovery rename or remove a file of another.
bool Entries_Of_Journal(const char* journal, const std::vector<Journal_Entry>& entries) {
  const std::string own = journal;
  const std::size_t slash = own.find_last_of('/');
  const std::size_t dot = own.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  const std::string stem = own.substr(0, dot + 1);  // folder and name up to the ending
  for (const Journal_Entry& e : entries) {
    if (e.target.size() <= stem.size() || e.target.compare(0, stem.size(), stem) != 0 ||
        e.target.find('/', stem.size()) != std::string::npos)
      return false;
    for (const char c : e.tag)
      if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

int Recover_Replaced_Set(const char* journal, Set_Failure* failure) {
  if (failure) *failure = Set_Failure{};
  struct stat named {};
  if (!journal || lstat(journal, &named) != 0) return 0;
  Set_Failure f;
  f.restored = false;
  std::string text;
  int error = File_Step_Fault("read", journal);
  std::FILE* in = error ? nullptr : std::fopen(journal, "rb");
  if (!error && !in) error = errno;
  if (in) {
    char buffer[4096];
    std::size_t got;
    while (text.size() < (1u << 20) && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
      text.append(buffer, got);
    if (std::ferror(in)) error = errno ? errno : EIO;
    std::fclose(in);
  }
  std::vector<Journal_Entry> entries;
  if (!error && (!Parse_Journal(text, &entries) || !Entries_Of_Journal(journal, entries)))
    error = EBADMSG;
  if (!error) {
    std::string file;
    error = Put_Back(entries, &file);
    if (error) f.file = file;
  }
  if (!error) {
    error = Remove_Journal(journal);
    if (error) f.file = journal;
  }
  if (error) {
    if (f.file.empty()) f.file = journal;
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

}  // namespace

int Remove_Abandoned_Temps(const char* target) {
  if (!target || !*target) return 0;
  std::string folder, stem;
  Split_Target(target, &folder, &stem);
  if (stem.empty()) return 0;
  DIR* d = opendir(folder.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = readdir(d))
    if (host::IsTempNameOf(e->d_name, stem) &&
        host::RemoveIfAbandoned(folder + "/" + e->d_name, true))
      ++removed;
  closedir(d);
  return removed;
}

std::string Make_Held_Folder(const char* target, int* held) {
  if (held) *held = -1;
  if (!target || !*target || !held) return "";
  std::string folder = std::string(target) + ".XXXXXX";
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
