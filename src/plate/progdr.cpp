/*
 * Serves callers that pass arguments by address and text as blank-padded buffers with a separate
 * length. The wrappers turn such text into C strings for the system calls and pad the results with
 * blanks again. The page header is composed in a static frame of fixed-width rows, which is
 * blanked on first use and kept between calls; the date and digit routines fill in its numbers
 * before the rows are printed.
 */
#include "plate/progdr.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::FILE* Unit_Stream(std::int32_t unit) { return unit == 0 ? stderr : stdout; }

// The command line of the process (argument 0 first).
std::vector<std::string> Command_Arguments() {
  std::vector<std::string> args;
  if (std::FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
    std::string cur;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
      if (c == '\0') {
        args.push_back(cur);
        cur.clear();
      } else {
        cur.push_back(static_cast<char>(c));
      }
    }
    // Catches a last argument that has no closing zero byte.
    if (!cur.empty()) args.push_back(cur);
    std::fclose(f);
  }
  return args;
}

// Columns count from 1. Nothing is checked here, so col - 1 + n must stay within the 72 characters
// of the row.
void Put(char* row, int col, const char* text, int n) {
  std::memcpy(row + col - 1, text, static_cast<std::size_t>(n));
}

// The character arrays carry no closing zero, so they must be printed or copied with an explicit
// length.
struct Header_Frame {
  char rows[6][72];
  char project[48];
  char fields[2][8];
  char position[60];
  bool ready = false;
};
Header_Frame g_header;

}  // namespace

// Peels off digits from the highest place down, so the power of ten must match the final digit
// count. With width -4, 12 becomes "0012" and then two blanks and "12"; a positive width keeps the
// zeros.
void Int_To_Digits(const std::int32_t* value, char* buffer, const std::int32_t* width,
                   int buffer_length) {
  const std::int32_t w = *width;
  int n = w < 0 ? -w : w;
  if (n > 5) n = 5;
  if (n > buffer_length) n = buffer_length;
  if (n <= 0) return;
  long long rest = *value;
  long long power = 1;
  for (int i = 1; i < n; ++i) power *= 10;
  for (int i = 1; i <= n; ++i) {
    const long long d = rest / power;
    rest -= d * power;
    const long long code = 48 + d;
    // A value too large for the width leaves its excess in the first quotient: 3000 in two places
    // gives 300, code 348, and so '*'.
    buffer[i - 1] = (code > 255 || code < 0) ? '*' : static_cast<char>(code);
    power /= 10;
  }
  if (w <= -2) {
    // Stops before the last digit, so that zero still prints as a single 0.
    const int last = -w - 1 < n - 1 ? -w - 1 : n - 1;
    for (int i = 1; i <= last && buffer[i - 1] == '0'; ++i) buffer[i - 1] = ' ';
  }
}

void Solver_Debug_Flag(std::int32_t* flag) { *flag = 0; }

std::int32_t Ref_Get_Argument(const std::int16_t* number, char* buffer, std::int16_t* length,
                              int buffer_length) {
  if (*number < 0) {
    *length = -1;
    return -1;
  }
  // Number 0 reports an empty argument and leaves the buffer untouched, as do the failures for a
  // negative or too large number.
  if (*number == 0) {
    *length = 0;
    return 0;
  }
  const auto args = Command_Arguments();
  if (static_cast<std::size_t>(*number) >= args.size()) {
    *length = -1;
    return -1;
  }
  const std::string& a = args[static_cast<std::size_t>(*number)];
  const int n = static_cast<int>(a.size());
  // An argument that is too long is still delivered in part, but answered with -1: "plate.dat" in
  // 5 characters gives "plate" and -1, in 12 characters three trailing blanks and 9.
  const int copy = n < buffer_length ? n : buffer_length;
  if (copy > 0) std::memcpy(buffer, a.data(), static_cast<std::size_t>(copy));
  for (int i = copy; i < buffer_length; ++i) buffer[i] = ' ';
  if (n > buffer_length || n > INT16_MAX) {
    *length = -1;
    return -1;
  }
  *length = static_cast<std::int16_t>(n);
  return n;
}

std::int32_t Ref_Trimmed_Length(const char* buffer, int buffer_length) {
  int n = buffer_length;
  while (n > 0 && buffer[n - 1] == ' ') --n;
  // Zero for a buffer that is all blanks or empty; only blanks are trimmed, not tabs or zero
  // bytes.
  return n;
}

std::int32_t Ref_Get_Environment(const char* name, char* value, int name_length,
                                 int value_length) {
  // The name arrives padded with blanks and without a closing zero, while getenv needs the bare
  // name as a C string.
  const std::string key(name, static_cast<std::size_t>(Ref_Trimmed_Length(name, name_length)));
  const char* v = std::getenv(key.c_str());
  int n = 0;
  if (v) {
    n = static_cast<int>(std::strlen(v));
    if (n > value_length) n = value_length;
    std::memcpy(value, v, static_cast<std::size_t>(n));
  }
  // An unset variable leaves n at 0, so the whole buffer turns blank and the answer is 0, the same
  // as for an empty value.
  for (int i = n; i < value_length; ++i) value[i] = ' ';
  return Ref_Trimmed_Length(value, value_length);
}

// Local time, not UTC. The tm structure counts years from 1900 and months from 0, hence the two
// offsets.
void Ref_Get_Date(std::int16_t* year, std::int16_t* month, std::int16_t* day) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  *year = static_cast<std::int16_t>(tm.tm_year + 1900);
  *month = static_cast<std::int16_t>(tm.tm_mon + 1);
  *day = static_cast<std::int16_t>(tm.tm_mday);
}

std::int32_t Ref_Flush_Unit(const std::int32_t* unit) {
  std::fflush(Unit_Stream(*unit));
  return 0;
}

void Ref_Put_Chars(const char* source, char* target, const std::int32_t* position,
                   const std::int32_t* count, int source_length, int target_length) {
  const std::int32_t p = *position, n = *count;
  if (n <= 0 || p < 1) return;
  // Copies never reach beyond either buffer.
  std::int64_t m = n;
  if (m > source_length) m = source_length;
  // Position 9 in a target of 10 leaves room for 2 characters. A position past the end makes m
  // zero or negative, and nothing is copied.
  if (p - 1 + m > target_length) m = target_length - (p - 1);
  // memmove, because source and target may overlap.
  if (m > 0) std::memmove(target + p - 1, source, static_cast<std::size_t>(m));
}

void Page_Header_Hook(const std::int32_t*, const std::int32_t*, const std::int32_t*,
                      const std::int32_t*, const std::int32_t*) {}

void Print_Page_Header(const std::int32_t* unit, const std::int32_t* unit_system,
                       const std::int32_t* sheet, const std::int32_t* page,
                       std::int32_t* line_counter) {
  Header_Frame& h = g_header;
  if (!h.ready) {
    std::memset(h.rows, ' ', sizeof h.rows);
    std::memset(h.project, ' ', sizeof h.project);
    std::memset(h.fields, ' ', sizeof h.fields);
    std::memset(h.position, ' ', sizeof h.position);
    h.ready = true;
  }
  std::int16_t year, month, day;
  Ref_Get_Date(&year, &month, &day);
  char date[8];
  // The dots at offsets 2 and 5 survive as separators: day 5, month 3 and year 7 give " 5. 3. 7".
  std::memcpy(date, "........", 8);
  const std::int32_t w2 = -2;
  std::int32_t v = day;
  Int_To_Digits(&v, date, &w2, 2);
  v = month;
  Int_To_Digits(&v, date + 3, &w2, 2);
  v = year % 100;
  Int_To_Digits(&v, date + 6, &w2, 2);
  Put(h.rows[2], 50, date, 8);
  static const char banner[46] = "Plattenberechnung                            ";
  // Must precede the two fields, since its blanks run to column 45 and would wipe out columns 31
  // to 45.
  Put(h.rows[3], 1, banner, 45);
  Put(h.rows[3], 31, h.fields[0], 8);
  Put(h.rows[3], 39, h.fields[1], 8);
  static const char* const units[] = {"           ", " (kN,m,sec)", " (N,cm,sec)", "(kN,cm,sec)",
                                      " (MN,m,sec)", " (N,mm,sec)", " (MN,m,sec)", "  ( MN,m ) "};
  // A number outside 0 to 7 keeps the unit text of the previous header, as the rows are not
  // blanked again.
  if (*unit_system >= 0 && *unit_system <= 7) Put(h.rows[3], 47, units[*unit_system], 11);
  Put(h.rows[4], 1, "Pos. Nr: ", 9);
  Put(h.rows[4], 22, "Blatt", 5);
  Put(h.rows[4], 37, "Seite", 5);
  const std::int32_t w4 = -4;
  // A sheet or page of zero or less likewise leaves its four columns as they were.
  if (*sheet > 0) Int_To_Digits(sheet, h.rows[4] + 27, &w4, 4);
  if (*page > 0) Int_To_Digits(page, h.rows[4] + 47, &w4, 4);
  Put(h.rows[5], 1, "Pos.Bez: ", 9);
  Put(h.rows[5], 12, h.position, 60);
  char project[59];
  std::memset(project, ' ', sizeof project);
  // The project line stays blank when the name starts with two blanks or '@'. Otherwise 10 + 8 + 1
  // + 40 characters fill its 59 places.
  if (!((h.project[0] == ' ' && h.project[1] == ' ') || h.project[0] == '@')) {
    std::memcpy(project, " Projekt: ", 10);
    std::memcpy(project + 10, h.project, 8);
    project[18] = ' ';
    std::memcpy(project + 19, h.project + 8, 40);
  }
  std::FILE* out = Unit_Stream(*unit);
  // The first character of each line is printer carriage control: '1' starts a new page, a blank
  // advances one line. The project line brings its own leading blank.
  std::fprintf(out, "1%.72s\n", h.rows[0]);
  for (int r = 1; r <= 3; ++r) std::fprintf(out, " %.72s\n", h.rows[r]);
  std::fprintf(out, "%.59s\n", project);
  std::fprintf(out, " %.72s\n %.72s\n", h.rows[4], h.rows[5]);
  // The hook takes its arguments by address, so the constants need named objects.
  const std::int32_t c32 = 32, c205 = 205, c72 = 72, c1 = 1;
  Page_Header_Hook(unit, &c32, &c205, &c72, &c1);
  Page_Header_Hook(unit, &c32, &c32, &c72, &c1);
  *line_counter = 9;
}
