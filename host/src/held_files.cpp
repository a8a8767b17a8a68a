// Temporary files that their writers hold until they are renamed.
#include "host/held_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>

namespace host {

namespace {

// Seconds a writer may take from creating its temporary file to holding it.
constexpr long kCreationGrace = 5;

// Calls f with the name of every entry directly inside the open folder but
// "." and ".."; false when the folder cannot be read.
template <class F>
bool ForEachEntry(int dir_fd, F&& f) {
  const int fd = dup(dir_fd);
  if (fd < 0) return false;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return false;
  }
  rewinddir(d);  // the copy shares its place with the folder's other readers
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) f(e->d_name);
  closedir(d);
  return true;
}

bool FolderIsEmpty(int dir_fd) {
  bool empty = true;
  const bool read = ForEachEntry(dir_fd, [&](const char*) { empty = false; });
  return read && empty;
}

}  // namespace

bool IsTempNameOf(const char* name, const std::string& base) {
  const std::size_t n = std::strlen(name);
  if (n != base.size() + 7 || base.compare(0, base.size(), name, base.size()) != 0) return false;
  if (name[base.size()] != '.') return false;
  for (std::size_t i = base.size() + 1; i < n; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool EmptyFolder(int dir_fd) {
  bool only_files = true;
  const bool read = ForEachEntry(dir_fd, [&](const char* name) {
    struct stat st {};
    if (fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
      unlinkat(dir_fd, name, 0);
    else
      only_files = false;
  });
  return read && only_files;
}

bool RemoveIfAbandoned(const std::string& path, bool folders) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held {}, named {};
  // A living writer holds it; so does another run that is removing it. The
  // name must still be the file that was opened.
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
                    lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                    held.st_ino == named.st_ino;
  const bool is_folder = S_ISDIR(held.st_mode);
  if (free && (S_ISREG(held.st_mode) || (folders && is_folder))) {
    const bool empty = is_folder ? FolderIsEmpty(fd) : held.st_size == 0;
    const long age = static_cast<long>(std::time(nullptr)) -
                     static_cast<long>(held.st_mtime > held.st_ctime ? held.st_mtime
                                                                      : held.st_ctime);
    if (!(empty && age < kCreationGrace)) {
      if (is_folder)
        removed = EmptyFolder(fd) && rmdir(path.c_str()) == 0;
      else
        removed = unlink(path.c_str()) == 0;
    }
  }
  close(fd);
  return removed;
}

}  // namespace host
