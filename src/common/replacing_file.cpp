// A file that replaces its target only once it is completely written.
#include "common/replacing_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool Replacing_File_Open(Replacing_File* file, const char* target) {
  if (!file) return false;
  *file = Replacing_File{};
  if (!target || !*target) {
    file->error = EINVAL;
    return false;
  }
  file->target = target;
  file->temp = file->target + ".XXXXXX";
  const int fd = mkstemp(file->temp.data());
  if (fd < 0) {
    file->error = errno;
    file->temp.clear();
    return false;
  }
  struct stat old {};
  mode_t mode;
  if (stat(target, &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  (void)fchmod(fd, mode);
  file->stream = fdopen(fd, "w");
  if (!file->stream) {
    file->error = errno;
    close(fd);
    unlink(file->temp.c_str());
    file->temp.clear();
    return false;
  }
  return true;
}

bool Replacing_File_Commit(Replacing_File* file) {
  if (!file || !file->stream) return false;
  std::FILE* f = file->stream;
  file->stream = nullptr;
  // The error flag holds a write that failed earlier; the errno of that
  // write is the best cause there is.
  const int earlier = errno;
  int error = 0;
  if (std::ferror(f)) error = earlier ? earlier : EIO;
  errno = 0;
  if (!error && std::fflush(f) != 0) error = errno ? errno : EIO;
  if (!error && fsync(fileno(f)) != 0 && errno != EINVAL) error = errno;
  errno = 0;
  if (std::fclose(f) != 0 && !error) error = errno ? errno : EIO;
  if (!error && std::rename(file->temp.c_str(), file->target.c_str()) != 0) error = errno;
  if (error) {
    unlink(file->temp.c_str());
    file->error = error;
    return false;
  }
  file->temp.clear();
  return true;
}

void Replacing_File_Abandon(Replacing_File* file) {
  if (!file) return;
  if (file->stream) std::fclose(file->stream);
  file->stream = nullptr;
  if (!file->temp.empty()) unlink(file->temp.c_str());
  file->temp.clear();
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
