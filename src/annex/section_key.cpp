// Key search in older set records.

#include "annex/section_key.hpp"

#include <cstring>

namespace {

// Reads one line of at most size-1 characters into buf; the rest of a
// longer line is skipped so that the next read starts at a line start.
bool Read_Line_(std::FILE* f, char* buf, int size) {
  if (!std::fgets(buf, size, f)) return false;
  size_t len = std::strlen(buf);
  if (len > 0 && buf[len - 1] != '\n') {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  return true;
}

bool Begins_With(const char* line, const char* key) {
  return std::strncmp(line, key, std::strlen(key)) == 0;
}

}  // namespace

int Seek_Section_Key(std::FILE* f, const char* key, const char* end_key, int* number) {
  if (!f || !key) return 0;
  const long start = std::ftell(f);
  char line[300];
  while (Read_Line_(f, line, sizeof line)) {
    if (Begins_With(line, key)) {
      if (number) {
        int n = 0;
        if (std::sscanf(line + std::strlen(key), "%d", &n) == 1) *number = n;
      }
      return 1;
    }
    if (end_key && *end_key && Begins_With(line, end_key)) {
      std::fseek(f, start, SEEK_SET);
      return 2;
    }
  }
  std::clearerr(f);
  std::fseek(f, start, SEEK_SET);
  return 0;
}

bool Read_Annex_Int(std::FILE* f, int32_t* v) {
  int x = 0;
  if (std::fscanf(f, "%d", &x) != 1) return false;
  *v = x;
  return true;
}

bool Read_Annex_Double(std::FILE* f, double* v) { return std::fscanf(f, "%lf", v) == 1; }
