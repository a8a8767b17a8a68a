// Desktop services: environment, processes, files, clipboard, the frame,
// the stream-function table and the current object.

#include "host/desktop.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "sdl_calls.hpp"

extern char** environ;

namespace {

// Static initialisation runs on the program's thread.
const std::thread::id g_program_thread = std::this_thread::get_id();

std::string Quoted(const std::string& cp850_text) {
  std::string quoted(1, '"');
  quoted.append(cp850::ToUtf8(cp850_text)).push_back('"');
  return quoted;
}

bool EndsWithNoCase(const std::string& s, const char* tail) {
  std::size_t n = std::strlen(tail);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

// Cuts the text to size - 1 bytes and always terminates it: "HELLO" into a buffer of 4 becomes
// "HEL".
void CopyBounded(char* buffer, int size, const std::string& text) {
  if (!buffer || size <= 0) return;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// ---------------------------------------------------------------------------
// Processes started by the layer.

struct Child {
  pid_t pid;
  int mode;
};
std::vector<Child> g_children;
std::mutex g_children_mutex;

// True when the child has ended (and is reaped).
bool Ended(pid_t pid) {
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  // waitpid gives 0 only while the child still runs. An error such as "no such child" counts as
  // ended, so the entry does not stay for good.
  return r != 0;  // ended, or not our child any more
}

// Takes g_children_mutex itself, which is not recursive: call it before locking. Mode 2 children
// are left alone, so their pid cannot be given to another process before CheckQMTProcess has seen
// the end.
void ReapDetached() {
  std::lock_guard lock(g_children_mutex);
  g_children.erase(std::remove_if(g_children.begin(), g_children.end(),
                                  [](const Child& c) { return c.mode == 1 && Ended(c.pid); }),
                   g_children.end());
}

// The executable inside EXEC that `path` names, or "" when refused.
std::string ResolveExecutable(const char* path) {
  const char* exec = std::getenv("EXEC");
  if (!exec || !*exec || !path || !*path) return "";
  std::string folder = host::ProgramPath(exec);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string p = host::ProgramPath(path);
  // The folder part must match exactly, case included; only the part behind it is matched loosely.
  // With EXEC "/opt/app", "/opt/apple/x" is refused because no slash follows the prefix.
  if (p.size() <= folder.size() + 1 || p.compare(0, folder.size(), folder) != 0 ||
      p[folder.size()] != '/')
    return "";
  std::string rel = p.substr(folder.size() + 1);
  std::string found = host::ResolveResource(rel, folder);
  // A name with ".exe" is tried as written first and then without the ending, so "tool.EXE" also
  // finds "tool".
  if (found.empty() && EndsWithNoCase(rel, ".exe"))
    found = host::ResolveResource(rel.substr(0, rel.size() - 4), folder);
  if (found.empty()) return "";
  struct stat st {};
  if (stat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(found.c_str(), X_OK) != 0)
    return "";
  return found;
}

// Blocks until the child ends. A child killed by a signal gives 128 plus its number, so 9 becomes
// 137; -1 means that the status could not be had.
int WaitFor(pid_t pid) {
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// ---------------------------------------------------------------------------
// Clipboard held by the layer (headless, or before the window is up).
std::string g_clipboard;

// ---------------------------------------------------------------------------
// Frame size limits.
int g_min_w = 0, g_min_h = 0, g_max_w = 0, g_max_h = 0;

// ---------------------------------------------------------------------------
// Stream functions.
const QMT_STDIO_TABLE kLibraryStdio = {
    QMT_STDIO_COUNT, std::fopen,  std::fclose,  std::fread,  std::fwrite, std::ferror, std::fscanf,
    std::fprintf,    std::fseek,  std::ftell,   std::fsetpos, std::fgetpos, std::fgets, std::fgetc,
    std::fputs,      std::fputc,  std::ungetc,  std::sscanf, std::sprintf,
};

bool Complete(const QMT_STDIO_TABLE* t) {
  // The count is tested first, so the pointers of a shorter table are not read. A longer table is
  // accepted.
  return t->count >= QMT_STDIO_COUNT && t->fopen && t->fclose && t->fread && t->fwrite &&
         t->ferror && t->fscanf && t->fprintf && t->fseek && t->ftell && t->fsetpos &&
         t->fgetpos && t->fgets && t->fgetc && t->fputs && t->fputc && t->ungetc && t->sscanf &&
         t->sprintf;
}

// ---------------------------------------------------------------------------
// Current object: one stable buffer per name.
struct ObjectText {
  char text[1024] = {};
};

// The fallback applies only when the variable is not set; one that is set but empty gives null.
// Each caller has its own static slot, so the pointer stays good, while the next call of the same
// function rewrites the text. Longer values are cut to 1023 bytes.
char* ObjectValue(ObjectText& slot, const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  if (!v) v = fallback;
  if (!v || !*v) return nullptr;
  std::snprintf(slot.text, sizeof slot.text, "%s", v);
  return slot.text;
}

}  // namespace

const QMT_STDIO_TABLE* QMT_STDIO_FCT = &kLibraryStdio;

// ---------------------------------------------------------------------------
// Environment.

char* QMTGetEnv(const char* name) {
  if (!name || !*name) return nullptr;
  return std::getenv(name);
}

int QMTGetUserString(const char* name, char* buffer, int size) {
  // Emptied first, so the caller has a valid string even when nothing is found.
  if (buffer && size > 0) buffer[0] = '\0';
  if (!name || !*name) return 0;
  std::string variable = std::string("QMT_USER_") + name;
  const char* v = std::getenv(variable.c_str());
  if (!v) return 0;
  CopyBounded(buffer, size, v);
  // 1 means that the variable exists, even if its value was cut: name "LANG" reads QMT_USER_LANG.
  return 1;
}

void QMTSleep(int ms) {
  if (ms <= 0) return;
  // Only the program's thread in headless mode goes through host::SleepMs; all others really
  // sleep.
  if (std::this_thread::get_id() != g_program_thread || !host::IsHeadless()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  host::SleepMs(ms);
}

long long QMTGetClockMs(void) { return host::NowMs(); }

// ---------------------------------------------------------------------------
// Processes.

int QMTFindExecutable(const char* path) { return ResolveExecutable(path).empty() ? 0 : 1; }

// Returns the exit status for mode 0, 0 for mode 1 and the pid as a handle for mode 2, or -1 when
// nothing was started. A mode outside 0 to 2 is turned down without a transcript line.
int QMTSpawnv(int mode, const char* path, char* const argv[]) {
  ReapDetached();
  if (mode < 0 || mode > 2) return -1;
  std::string exe = ResolveExecutable(path);
  std::string line = "process start " + Quoted(path ? path : "");
  if (argv)
    for (int i = 1; argv[0] && argv[i]; ++i) line.append(" ").append(Quoted(argv[i]));
  line += " mode " + std::to_string(mode);
  if (exe.empty()) {
    host::TranscriptLine("process refused " + Quoted(path ? path : ""));
    std::fprintf(stderr, "host: QMTSpawnv refused %s (not an executable inside EXEC)\n",
                 path ? path : "(null)");
    return -1;
  }
  host::TranscriptLine(line);
  // Without arguments the child still gets an argv[0], namely the path as the program wrote it.
  char* fallback[2] = {const_cast<char*>(path), nullptr};
  char* const* args = (argv && argv[0]) ? argv : fallback;
  // Writes out what is buffered in this process, so that it comes before the child's output where
  // both share a file or terminal.
  std::fflush(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, args, environ);
  // posix_spawn returns the error number itself; errno is not used for it.
  if (rc != 0) {
    host::TranscriptLine("process failed " + std::string(std::strerror(rc)));
    return -1;
  }
  if (mode == 0) {
    int status = WaitFor(pid);
    host::TranscriptLine("process exit " + std::to_string(status));
    return status;
  }
  std::lock_guard lock(g_children_mutex);
  g_children.push_back({pid, mode});
  return mode == 2 ? static_cast<int>(pid) : 0;
}

// Like QMTSpawnv in mode 0, but with the child's output in a file. Always waits for the end and
// returns the exit status, or -1 when the child was refused or not started.
int QMTSpawnvToFile(const char* path, char* const argv[], const char* output_file) {
  ReapDetached();
  std::string exe = ResolveExecutable(path);
  std::string out = host::ProgramPath(output_file);
  if (exe.empty() || out.empty()) {
    host::TranscriptLine("process refused " + Quoted(path ? path : ""));
    return -1;
  }
  std::string line = "process start " + Quoted(path);
  if (argv)
    for (int i = 1; argv[0] && argv[i]; ++i) line.append(" ").append(Quoted(argv[i]));
  host::TranscriptLine(line + " output " + Quoted(out));
  char* fallback[2] = {const_cast<char*>(path), nullptr};
  char* const* args = (argv && argv[0]) ? argv : fallback;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  // These actions run in the child in this order: the file is opened as descriptor 1, then 2 is
  // made a copy of it, so both streams share one write position. The other order would leave
  // stderr on the old output.
  int rc = posix_spawn_file_actions_addopen(&actions, 1, out.c_str(),
                                            O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::fflush(nullptr);
  pid_t pid = 0;
  if (rc == 0) rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, args, environ);
  // Reached on success and failure alike, since every step above only goes on while rc is 0.
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    host::TranscriptLine("process failed " + std::string(std::strerror(rc)));
    return -1;
  }
  int status = WaitFor(pid);
  host::TranscriptLine("process exit " + std::to_string(status));
  return status;
}

int CheckQMTProcess(int handle, void* buffer) {
  (void)buffer;
  std::lock_guard lock(g_children_mutex);
  auto it = std::find_if(g_children.begin(), g_children.end(),
                         [&](const Child& c) { return c.mode == 2 && c.pid == handle; });
  // An unknown handle reports 1 just like an ended process, so asking again after the end gives
  // the same answer.
  if (it == g_children.end()) return 1;
  if (!Ended(it->pid)) return 0;
  g_children.erase(it);
  return 1;
}

int FindQMTWindow(const char* title, int length) {
  (void)title;
  (void)length;
  // Clears ended children first; otherwise one that has finished would still count as open. The
  // title plays no part: any running mode 1 child gives 1.
  ReapDetached();
  std::lock_guard lock(g_children_mutex);
  return std::any_of(g_children.begin(), g_children.end(),
                     [](const Child& c) { return c.mode == 1; })
             ? 1
             : 0;
}

void ShowQMTProcessWindow(int handle, int how) {
  host::TranscriptLine("process show " + std::to_string(handle) + " " + std::to_string(how));
}

// ---------------------------------------------------------------------------
// The frame.

void QMTSetFrameTitle(const char* title) {
  std::string utf8 = cp850::ToUtf8(title ? title : "");
  host::TranscriptLine("frame title \"" + utf8 + "\"");
  host::SetWindowTitle(utf8);
}

// The limits are only stored here, for QMTGetMinMaxSize to hand back.
void QMTSetMinMaxSize(int min_w, int min_h, int max_w, int max_h) {
  g_min_w = min_w;
  g_min_h = min_h;
  g_max_w = max_w;
  g_max_h = max_h;
}

void QMTGetMinMaxSize(int* min_w, int* min_h, int* max_w, int* max_h) {
  if (min_w) *min_w = g_min_w;
  if (min_h) *min_h = g_min_h;
  if (max_w) *max_w = g_max_w;
  if (max_h) *max_h = g_max_h;
}

// ---------------------------------------------------------------------------
// Files.

int QMTCopyFile(const char* source, const char* target, int flag) {
  if (!source || !*source || !target || !*target) return 0;
  std::string from = host::ProgramPath(source), to = host::ProgramPath(target);
  struct stat st {};
  // lstat does not follow links, so a link that points nowhere also counts as an existing target.
  if (flag && lstat(to.c_str(), &st) == 0) return 0;
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return 0;
  struct stat src {};
  // Asked of the open descriptor, so the answer is about the very file that is read.
  if (fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
    close(in);
    return 0;
  }
  std::string tmp = to + ".copyXXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  int out = mkstemp(name.data());
  if (out < 0) {
    close(in);
    return 0;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    // write may take fewer bytes than offered; the loop goes on behind the part already written.
    for (ssize_t done = 0; done < n && ok;) {
      ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else done += w;
    }
    if (!ok) break;
  }
  close(in);
  (void)fchmod(out, src.st_mode & 0777);
  // A write error may show up only when closing, so it must be checked before the target is
  // touched.
  if (close(out) != 0) ok = false;
  if (ok) {
    if (flag) {
      // link fails when the target appeared meanwhile: nothing is overwritten.
      ok = link(name.data(), to.c_str()) == 0;
      // After link the file has two names; only the temporary one is taken away.
      unlink(name.data());
    } else {
      ok = rename(name.data(), to.c_str()) == 0;
    }
  }
  if (!ok) unlink(name.data());
  return ok ? 1 : 0;
}

int QMTRemoveFile(const char* name, int flag) {
  (void)flag;
  if (!name || !*name) return 0;
  return unlink(host::ProgramPath(name).c_str()) == 0 ? 1 : 0;
}

// Directory search.

namespace {

// Fills the record only when the entry fits. Entries whose name is too long for the record, or
// that stat cannot reach, are passed over.
bool Matches(DOSFindRecord* r, const dirent* e) {
  const char* n = e->d_name;
  if (std::strlen(n) >= sizeof r->name) return false;
  std::string full = std::string(r->folder) + "/" + n;
  struct stat st {};
  if (stat(full.c_str(), &st) != 0) return false;
  bool is_dir = S_ISDIR(st.st_mode);
  if (r->want_directories) {
    if (!is_dir || std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) return false;
  } else if (!S_ISREG(st.st_mode)) {
    return false;
  }
  // Case is ignored, so "*.TXT" finds "a.txt". "*" also takes names that begin with a dot.
  if (fnmatch(r->pattern, n, FNM_CASEFOLD) != 0) return false;
  std::snprintf(r->name, sizeof r->name, "%s", n);
  r->size = static_cast<long long>(st.st_size);
  r->is_directory = is_dir ? 1 : 0;
  return true;
}

int FindFirst(const char* pattern, DOSFindRecord* r, bool directories) {
  if (!r) return 0;
  // Overwrites the directory handle too, so a record still in use has to go through DOSFindClose
  // before a new search. After an early return the handle is null and closing does nothing.
  std::memset(r, 0, sizeof *r);
  r->want_directories = directories ? 1 : 0;
  if (!pattern || !*pattern) return 0;
  std::string p = host::ProgramPath(pattern);
  std::size_t cut = p.rfind('/');
  // "DATA\*.PIC" splits into folder "DATA" and pattern "*.PIC"; without a slash the current folder
  // is searched.
  std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : p.substr(0, cut));
  std::string name = cut == std::string::npos ? p : p.substr(cut + 1);
  // fnmatch would demand a dot for "*.*", but here it has to match names without one as well.
  if (name == "*.*") name = "*";
  if (name.empty() || folder.size() >= sizeof r->folder || name.size() >= sizeof r->pattern)
    return 0;
  std::snprintf(r->folder, sizeof r->folder, "%s", folder.c_str());
  std::snprintf(r->pattern, sizeof r->pattern, "%s", name.c_str());
  DIR* d = opendir(r->folder);
  if (!d) return 0;
  r->dir = d;
  return DOSFindNext(r);
}

}  // namespace

int DOSFindFirstFile(const char* pattern, DOSFindRecord* record) {
  return FindFirst(pattern, record, false);
}

int DOSFindFirstDirectory(const char* pattern, DOSFindRecord* record) {
  return FindFirst(pattern, record, true);
}

int DOSFindNext(DOSFindRecord* record) {
  if (!record || !record->dir) return 0;
  DIR* d = static_cast<DIR*>(record->dir);
  while (dirent* e = readdir(d))
    if (Matches(record, e)) return 1;
  // The directory stays open at the end of the search, also when the first search found nothing:
  // the caller still has to call DOSFindClose.
  record->name[0] = '\0';
  return 0;
}

void DOSFindClose(DOSFindRecord* record) {
  if (!record || !record->dir) return;
  closedir(static_cast<DIR*>(record->dir));
  record->dir = nullptr;
}

// ---------------------------------------------------------------------------
// Clipboard.

int QMTGetClipboardText(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The layer's own text is the default; the system clipboard replaces it only when video is up
  // and it holds text.
  std::string text = g_clipboard;
  const host::internal::SdlCalls* sdl = host::IsHeadless() ? nullptr : host::internal::LoadedSdl();
  if (sdl && sdl->WasInit(SDL_INIT_VIDEO) && sdl->HasClipboardText()) {
    char* utf8 = sdl->GetClipboardText();
    if (utf8) {
      text = cp850::FromUtf8(utf8);
      sdl->free(utf8);
    }
  }
  CopyBounded(buffer, size, text);
  // The length after cutting, not that of the whole clipboard text.
  return static_cast<int>(std::strlen(buffer));
}

void QMTSetClipboardText(const char* text) {
  g_clipboard = text ? text : "";
  const host::internal::SdlCalls* sdl = host::IsHeadless() ? nullptr : host::internal::LoadedSdl();
  if (sdl && sdl->WasInit(SDL_INIT_VIDEO)) sdl->SetClipboardText(cp850::ToUtf8(g_clipboard).c_str());
}

// ---------------------------------------------------------------------------
// Stream functions.

void QMTSetStdioFctPtr(const QMT_STDIO_TABLE* table) {
  // Only the pointer is kept, so the table must live as long as it is in use. An incomplete table
  // is ignored and the previous one stays.
  if (table && Complete(table)) QMT_STDIO_FCT = table;
}

const QMT_STDIO_TABLE* QMTDefaultStdioTable(void) { return &kLibraryStdio; }

// ---------------------------------------------------------------------------
// Current object.

int CurOb_Application_Number(void) { return host::GetConfig().application_number; }

int CurOb_Object_Id(void) {
  const char* v = std::getenv("HOST_OBJECT_ID");
  // Not set or empty gives 1; text that is no number gives 0 through atoi.
  return v && *v ? std::atoi(v) : 1;
}

char* CurOb_Basicname(void) {
  static ObjectText slot;
  return ObjectValue(slot, "HOST_BASICNAME", "TRP1");
}

char* CurOb_Filername(void) {
  static ObjectText slot;
  return ObjectValue(slot, "HOST_FILERNAME", "TRP1");
}

char* CurOb_Suffixname(void) {
  static ObjectText slot;
  // Without a fallback, the result is null when the variable is not set.
  return ObjectValue(slot, "HOST_SUFFIXNAME", nullptr);
}

char* CurOb_Programname(void) {
  static ObjectText slot;
  return ObjectValue(slot, "HOST_PROGRAMNAME", "OLBRET");
}

char* CurOb_Programstring(void) {
  static ObjectText slot;
  return ObjectValue(slot, "HOST_PROGRAMSTRING", "OLBRET");
}

char* CurOb_Versionstring(void) {
  static ObjectText slot;
  return ObjectValue(slot, "HOST_VERSIONSTRING", "1.0");
}

char* CurOb_Privat_Datapath(void) {
  static ObjectText slot;
  // Taken from the configuration, not straight from the environment, so it follows SetConfig and
  // ReloadConfig.
  const std::string& p = host::GetConfig().private_data_path;
  if (p.empty()) return nullptr;
  std::snprintf(slot.text, sizeof slot.text, "%s", p.c_str());
  return slot.text;
}
