// Paths of the national-annex files.

#include "annex/na_paths.hpp"

#include <cstdarg>
#include <cstdio>

#include "common/host_calls.hpp"

// Fetches folders from the environment and builds paths below them, answering with null or false
// where no usable path can be had.
const char* NA_Folder(const char* variable) {
  const char* value = Host_Get_Env(variable);
  return value && *value ? value : nullptr;
}

bool NA_Format_Path(char* buffer, std::size_t size, const char* format, ...) {
  if (!buffer || size == 0) return false;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text needs, so n equal to size already means a lost
  // character. Emptying the buffer keeps a cut path from being opened.
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}
