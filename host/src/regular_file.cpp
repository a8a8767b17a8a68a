// Files that are read only when they are regular files.
#include "host/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"

namespace {

// What a name stands for that is not a regular file.
const char* Kind_Of(mode_t mode) {
  if (S_ISFIFO(mode)) return "keine Datei, sondern eine benannte Pipe (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "keine Datei, sondern ein Gerät"_cp;
  if (S_ISDIR(mode)) return "keine Datei, sondern ein Ordner";
  if (S_ISSOCK(mode)) return "keine Datei, sondern ein Socket";
  if (S_ISLNK(mode)) return "keine Datei, sondern ein symbolischer Verweis";
  return "keine gewöhnliche Datei"_cp;
}

void Say(char* cause, std::size_t size, const char* text) {
  if (cause && size > 0) std::snprintf(cause, size, "%s", text);
}

}  // namespace

std::FILE* Open_Regular_File(const char* path, const char* mode, char* cause, std::size_t size) {
  Say(cause, size, "");
  if (!path || !*path || !mode) {
    Say(cause, size, Error_Cause(EINVAL));
    return nullptr;
  }
  // Without waiting: a FIFO's open returns at once, and is then refused.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Say(cause, size, Error_Cause(errno));
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    Say(cause, size, Error_Cause(errno));
    close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    Say(cause, size, Kind_Of(st.st_mode));
    close(fd);
    return nullptr;
  }
  // A regular file is read as usual, with blocking reads.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, mode);
  if (!f) {
    Say(cause, size, Error_Cause(errno));
    close(fd);
  }
  return f;
}

const char* Not_Regular_File_Cause(const char* path) {
  struct stat st {};
  if (!path || lstat(path, &st) != 0) return "keine gewöhnliche Datei"_cp;
  return Kind_Of(st.st_mode);
}

bool Read_Regular_File(const char* path, std::size_t limit, std::string* bytes, char* cause,
                       std::size_t size) {
  if (bytes) bytes->clear();
  std::FILE* f = Open_Regular_File(path, "rb", cause, size);
  if (!f) return false;
  std::string read;
  char buf[4096];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    if (n == 0) break;
    if (read.size() + n > limit) {
      // Bounded: a file that grows while it is read ends here as well.
      if (cause && size > 0)
        std::snprintf(cause, size, "%s %zu Bytes", "größer als"_cp, limit);
      ok = false;
      break;
    }
    read.append(buf, n);
  }
  if (ok && std::ferror(f)) {
    Say(cause, size, Error_Cause(EIO));
    ok = false;
  }
  std::fclose(f);
  if (ok && bytes) *bytes = std::move(read);
  return ok;
}
