// The data files' opening: a regular file, or a box that says why not.
#include "common/regular_file.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "common/messages.hpp"

std::FILE* Open_Data_File(const char* path, const char* what, std::string* cause_out) {
  if (cause_out) cause_out->clear();
  if (!path || !*path) return nullptr;
  char cause[160] = "";
  std::FILE* f = Open_Regular_File(path, "r", cause, sizeof cause);
  if (f) return f;
  // Only a name that is there is said: most of these files are optional.
  struct stat st {};
  if (lstat(path, &st) != 0 && errno == ENOENT) return nullptr;
  Say_Data_File_Unreadable(path, what, cause);
  if (cause_out) *cause_out = *cause ? cause : "unbekannt";
  return nullptr;
}

std::FILE* Open_Data_File(const char* path, const char* what) {
  return Open_Data_File(path, what, nullptr);
}

void Say_Data_File_Unreadable(const char* path, const char* what, const char* cause) {
  Message_Warning(-1, "%s %s nicht lesbar: %s", what ? what : "Datei", path ? path : "",
                  cause ? cause : "");
}
