/*
 * Reads the layer's settings from the environment into one shared Config, finds resource files by
 * the names the program uses, and writes output files so that a finished one replaces its
 * predecessor in one step. The settings are filled in on first use under a mutex, and both the
 * resource search and the output functions take their folders from them. An OutputFile goes
 * through Open, Write and Commit; an error on the way removes the temporary file and is recorded
 * for LastOutputFailure.
 */
#include "config.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "events.hpp"
#include "host/held_files.h"

namespace host {

namespace {

std::optional<Config> g_config;
std::mutex g_config_mutex;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

Config ReadEnvironment() {
  Config c;
  std::string mode = Env("HOST_MODE");
  if (mode == "window")
    c.mode = Mode::Window;
  else if (mode == "headless")
    c.mode = Mode::Headless;
  else
    c.mode = Env("DISPLAY").empty() ? Mode::Headless : Mode::Window;
  c.script = Env("HOST_SCRIPT");
  c.out_dir = Env("HOST_OUT");
  std::string screen = Env("HOST_SCREEN");
  int w = 0, h = 0;
  // Both numbers must be in range or both defaults stay: "1280x100" leaves 1024x768.
  if (!screen.empty() && std::sscanf(screen.c_str(), "%dx%d", &w, &h) == 2 && w >= 320 &&
      h >= 200 && w <= 8192 && h <= 8192) {
    c.width = w;
    c.height = h;
  }
  std::string dirs = Env("HOST_RESOURCES");
  std::size_t start = 0;
  // Empty pieces are dropped, so "a::b" gives "a" and "b". The last piece sets start behind the
  // end of the string, which ends the loop.
  while (start <= dirs.size() && !dirs.empty()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) c.resource_dirs.push_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  std::string app = Env("HOST_APP_NUMBER");
  if (!app.empty()) c.application_number = std::atoi(app.c_str());
  c.private_data_path = Env("HOST_PRIVATE_DATA");
  return c;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Finds `component` in `dir`, exactly or else ignoring case.
std::string FindEntry(const std::string& dir, const std::string& component) {
  std::string exact = dir + "/" + component;
  // An exact match wins. Otherwise the first entry in directory order that differs only in case is
  // taken, and that order is not sorted.
  if (Exists(exact)) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, component.c_str()) == 0) {
      found = dir + "/" + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// Goes down one component at a time, each of which must lie in a directory. It follows the one
// entry FindEntry chose and does not come back to try another spelling.
std::string ResolveIn(const std::string& base, const std::vector<std::string>& parts) {
  std::string cur = base.empty() ? "." : base;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!IsDirectory(cur)) return "";
    cur = FindEntry(cur, parts[i]);
    if (cur.empty()) return "";
  }
  return cur;
}

}  // namespace

const Config& GetConfig() {
  std::lock_guard lock(g_config_mutex);
  if (!g_config) g_config = ReadEnvironment();
  // The reference stays valid for the whole run, but ReloadConfig and SetConfig overwrite the
  // object behind it. Copy what has to outlast them.
  return *g_config;
}

void ReloadConfig() {
  std::lock_guard lock(g_config_mutex);
  g_config = ReadEnvironment();
}

void SetConfig(const Config& config) {
  std::lock_guard lock(g_config_mutex);
  g_config = config;
}

std::string ResolveResource(std::string_view name, std::string_view base) {
  std::string n(name);
  for (char& ch : n)
    if (ch == '\\') ch = '/';
  // Tested after the backslashes are turned, so "\x" counts as absolute too, and a drive prefix
  // such as "C:" is refused.
  if (n.empty() || n[0] == '/' || (n.size() > 1 && n[1] == ':')) return "";
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < n.size()) {
    std::size_t end = n.find('/', start);
    if (end == std::string::npos) end = n.size();
    std::string part = n.substr(start, end - start);
    if (part == "..") return "";
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty()) return "";
  // The result may be a directory as well as a file; callers that need a file have to check.
  if (!base.empty()) return ResolveIn(std::string(base), parts);
  for (const auto& dir : GetConfig().resource_dirs) {
    std::string p = ResolveIn(dir, parts);
    if (!p.empty()) return p;
  }
  return "";
}

std::string ProgramPath(const char* path) {
  std::string out;
  if (!path) return out;
  for (const char* p = path; *p; ++p) {
    char c = *p == '\\' ? '/' : *p;
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

bool OutputFolderUsable(std::string& why) {
  const std::string& dir = GetConfig().out_dir;
  if (dir.empty()) return true;
  int error = 0;
  // An existing path is no error here, but it could be a plain file, hence the directory test that
  // follows.
  if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) error = errno;
  else if (!IsDirectory(dir)) error = ENOTDIR;
  else if (access(dir.c_str(), W_OK | X_OK) != 0) error = errno;
  if (error == 0) return true;
  why = "HOST_OUT " + dir + ": " + std::strerror(error);
  return false;
}

namespace {
OutputFailure g_output_failure;
}  // namespace

bool OutputFile::Open(const std::string& path, const char* mode) {
  // Drops an unfinished file of an earlier Open, so one object can be used repeatedly.
  Abandon();
  path_ = path;
  error_ = 0;
  temp_ = path + ".XXXXXX";
  const int fd = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd < 0) {
    // Nothing was created. Cleared before Fail, whose Abandon would otherwise unlink the bare
    // pattern name.
    temp_.clear();
    return Fail(errno);
  }
  // Held until it is renamed: see RemoveAbandonedOutputs.
  (void)flock(fd, LOCK_EX);
  // The permissions a file created in the usual way gets.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
  // file gets 0644 instead of the 0600 of mkostemp.
  umask(mask);
  (void)fchmod(fd, 0666 & ~mask);
  stream_ = fdopen(fd, mode);
  if (!stream_) {
    const int error = errno;
    close(fd);
    return Fail(error);
  }
  return true;
}

bool OutputFile::Write(const void* data, std::size_t n) {
  if (!stream_ || error_) return false;
  // Cleared so that an old errno is not reported as the cause; if the library sets none, EIO
  // stands in.
  errno = 0;
  if (std::fwrite(data, 1, n, stream_) == n) return true;
  return Fail(errno ? errno : EIO);
}

bool OutputFile::Commit() {
  if (!stream_) return false;
  if (error_) return Fail(error_);
  int error = 0;
  errno = 0;
  // Also catches failed writes that were made through Stream() and not through Write.
  if (std::ferror(stream_)) error = errno ? errno : EIO;
  if (!error && std::fflush(stream_) != 0) error = errno ? errno : EIO;
  std::FILE* f = stream_;
  // Forgotten before fclose, which ends the stream even when it fails: Abandon must not close it
  // again.
  stream_ = nullptr;
  if (std::fclose(f) != 0 && !error) error = errno ? errno : EIO;
  if (!error && std::rename(temp_.c_str(), path_.c_str()) != 0) error = errno;
  if (error) return Fail(error);
  // The name no longer exists after the rename; clearing it leaves the destructor nothing to
  // unlink.
  temp_.clear();
  return true;
}

void OutputFile::Abandon() {
  // Removed while still held: no other run sees it let go before it is gone.
  if (!temp_.empty()) unlink(temp_.c_str());
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  temp_.clear();
}

int RemoveAbandonedOutputs() {
  const std::string& dir = GetConfig().out_dir;
  if (dir.empty()) return 0;
  DIR* d = opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = readdir(d)) {
    // "<name>.pdf.XXXXXX" and "<name>.png.XXXXXX": six letters or digits
    // behind a document or a snapshot.
    const std::string name = e->d_name;
    // The shortest name that fits is one character plus the endings, as in "a.pdf.Ab12Cd" with 12.
    // This also keeps both substr calls below in range.
    if (name.size() < 12) continue;
    const std::string base = name.substr(0, name.size() - 7);
    const std::string kind = base.substr(base.size() - 4);
    if ((kind == ".pdf" || kind == ".png") && IsTempNameOf(name.c_str(), base) &&
        RemoveIfAbandoned(dir + "/" + name, false))
      ++removed;
  }
  closedir(d);
  return removed;
}

bool OutputFile::Fail(int error) {
  error_ = error;
  // Recorded by the final path, not the temporary one. A later success does not clear the record.
  g_output_failure.path = path_;
  g_output_failure.error = error;
  Abandon();
  return false;
}

const OutputFailure& LastOutputFailure() { return g_output_failure; }

void EndForOutputFailure(const std::string& path, int error) {
  std::fprintf(stderr, "HOST_OUT %s: %s\n", path.c_str(), std::strerror(error ? error : EIO));
  ExitProcess(kOutputFolderExit);
}

// Only builds the path; the caller creates the file. The result of mkdir is ignored, so a folder
// that cannot be made shows when the file is opened.
std::string OutputPath(std::string_view file_name) {
  const std::string& dir = GetConfig().out_dir;
  if (dir.empty()) return "";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + std::string(file_name);
}

}  // namespace host
