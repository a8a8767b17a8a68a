/*
 * Writes and reads values as text, with version numbers deciding which fields a file holds.
 * Write_Data_Version and Read_Data_Version come first, because they set the streams in S that the
 * later calls use. While reading, Read_Struct_Version or Push_Struct_Version puts a version on the
 * stack and End_Struct_Read takes it off. A field newer than the top entry takes its default and
 * leaves the stream for the next field.
 */
#include "common/data_stream.hpp"

#include <cstdint>
#include <cstring>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/numeric.hpp"

namespace {

// The streams are borrowed: they are opened and closed by the caller. Only reading needs the
// version stack; the writing side keeps no nesting.
struct Data_Version_Stack {
  FILE* write = nullptr;
  FILE* read = nullptr;
  double version[kData_Version_Depth] = {};
  int top = 0;
};
Data_Version_Stack S;

constexpr unsigned char kMask = 0x8C;
// Stands in the file for an empty text. Without it only blanks would be written, and the reader
// would take the next word in its place. Files hold these bytes, so they must stay as they are.
constexpr char kEmpty_Marker[] = "\x21\xA7\x24\x25\x26\x2F\x28\x29\x3D\x3F";
constexpr int kWord = kData_Word_Bytes - 1;

const char* Newer_Data_Message() { return "Alte Programmversion -> kann Daten nicht lesen!"; }

bool Known(char letter) {
  return letter == 'c' || letter == 'd' || letter == 'i' || letter == 's' || letter == 't';
}

int Round_Int(double v) { return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5); }

// Stops before the first byte above 32 that does not open a comment and pushes it back, so that
// the following read gets it.
void Skip_Comments(FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c <= 32) continue;
    if (c == '#') {
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
      continue;
    }
    std::ungetc(c, f);
    return;
  }
}

bool Is_Space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A word as "%s" reads it, keeping at most kWord bytes (buffer may be null:
// the word is dropped). False when there is none.
bool Read_Word(FILE* f, char* buffer) {
  int c;
  while ((c = std::fgetc(f)) != EOF && Is_Space(c)) {
  }
  if (c == EOF) {
    if (buffer) buffer[0] = '\0';
    return false;
  }
  // The loop runs on after the buffer is full: a word of 300 bytes keeps 255, and the other 45 are
  // read and dropped.
  int kept = 0;
  do {
    if (buffer && kept < kWord) buffer[kept++] = static_cast<char>(c);
  } while ((c = std::fgetc(f)) != EOF && !Is_Space(c));
  if (c != EOF) std::ungetc(c, f);
  if (buffer) buffer[kept] = '\0';
  return true;
}

void Unmask_Word(char* text) {
  Unmask_Data_Text(text);
  if (std::strcmp(text, kEmpty_Marker) == 0) text[0] = '\0';
}

// A field since 1.2 is read from a structure of version 1.2 or later and takes its default at 1.1.
bool Field_Is_Read(double since) { return !(since > S.version[S.top]); }

// Compares the rounded difference instead of the raw numbers, so that a tiny deviation in a stored
// version does not turn a present field into a missing one.
bool Rounded_Read(double since) { return Round_Decimals(S.version[S.top] - since, 2) >= 0.0; }

int Ok(int printed) { return printed < 0 ? 1 : 0; }

// Measures by seeking to the end and back. The result is -1 when the stream cannot be positioned,
// which Read_Data_Text_Since takes as unknown and not as an error.
long Bytes_Left(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}

// With a null value the data is still consumed but stored nowhere; Skip_Data_Value relies on this
// to stay in step.
int Read_Value(FILE* f, void* value, char letter) {
  switch (letter) {
    case 'c': {
      const int c = std::fgetc(f);
      if (c == EOF) return 1;
      if (value) *static_cast<char*>(value) = static_cast<char>(c);
      return 0;
    }
    case 'd': {
      double d;
      if (std::fscanf(f, "%lf", &d) != 1) return 1;
      if (value) *static_cast<double*>(value) = d;
      return 0;
    }
    case 'i': {
      std::int32_t i;
      if (std::fscanf(f, "%d", &i) != 1) return 1;
      if (value) *static_cast<std::int32_t*>(value) = i;
      return 0;
    }
    default: {  // 's', 't'
      char* buffer = static_cast<char*>(value);
      if (!Read_Word(f, buffer)) return 1;
      if (letter == 't' && buffer) Unmask_Word(buffer);
      return 0;
    }
  }
}

}  // namespace

// ---- versions ------------------------------------------------------------------

int Write_Data_Version(FILE* stream, double version) {
  S.write = stream;
  if (!stream) return 1;
  return Ok(std::fprintf(stream, " %lf  # Datenversionsnummer\n", version));
}

int Read_Data_Version(FILE* stream, double program_version) {
  S.read = stream;
  // Drops entries that an earlier, broken-off read may have left on the stack.
  S.top = 0;
  S.version[0] = 0.0;
  if (!stream) return 1;
  Skip_Comments(stream);
  if (std::fscanf(stream, "%lf", &S.version[0]) != 1) return 1;
  if (S.version[0] == -1.0) return -1;
  if (S.version[0] > program_version) {
    Message_Out_Mode(0, "%s", Newer_Data_Message());
    return 2;
  }
  return 0;
}

int Write_Struct_Key(const char* name) {
  if (!S.write || !name) return 1;
  return Ok(std::fprintf(S.write, "# %s\n", name));
}

int Write_Struct_Version(double version) {
  if (!S.write) return 1;
  return Ok(std::fprintf(S.write, " %lf # Strukturversionsnummer\n", version));
}

// Nothing marks the end of a structure in the file, so there is nothing to write.
void End_Struct_Write() {}

int Read_Struct_Version(double program_version) {
  // The entries run from 0 to 19. With top at 19 the test is 20 >= 20 and the call is refused, so
  // 19 structures can be nested.
  if (!S.read || S.top + 1 >= kData_Version_Depth) return 1;
  // Pushed before the number is read, so the entry remains when the number is missing or too new.
  // The caller then still has to pop it with End_Struct_Read, unlike after a refusal by the test
  // above.
  S.version[++S.top] = 0.0;
  Skip_Comments(S.read);
  if (std::fscanf(S.read, "%lf", &S.version[S.top]) != 1) return 1;
  if (S.version[S.top] > program_version) {
    Message_Out_Mode(0, "%s", Newer_Data_Message());
    return 2;
  }
  return 0;
}

int Push_Struct_Version(double version) {
  if (S.top + 1 >= kData_Version_Depth) return 1;
  S.version[++S.top] = version;
  return 0;
}

void End_Struct_Read() {
  if (S.top > 0) --S.top;
}

double Current_Struct_Version() { return S.version[S.top]; }
void Set_Current_Struct_Version(double version) { S.version[S.top] = version; }
FILE* Data_Read_Stream() { return S.read; }
FILE* Data_Write_Stream() { return S.write; }
long Tell_Data_Position() { return S.read ? std::ftell(S.read) : -1; }
int Seek_Data_Position(long offset) { return S.read ? std::fseek(S.read, offset, SEEK_SET) : -1; }

// ---- values --------------------------------------------------------------------

int Write_Data_Value(const void* value, char letter) {
  if (!S.write || !value || !Known(letter)) return 1;
  switch (letter) {
    case 'c': return Ok(std::fprintf(S.write, " %c ", *static_cast<const char*>(value)));
    case 'd': return Ok(std::fprintf(S.write, " %e ", *static_cast<const double*>(value)));
    case 'i': return Ok(std::fprintf(S.write, " %d ", *static_cast<const std::int32_t*>(value)));
    // Written unchanged, so the word must be neither empty nor contain blanks; letter 't' is for
    // such texts.
    case 's': return Ok(std::fprintf(S.write, " %s ", static_cast<const char*>(value)));
    default: {
      const char* text = static_cast<const char*>(value);
      if (!*text) return Ok(std::fprintf(S.write, " %s ", kEmpty_Marker));
      // Masks a copy, so the caller's text stays as it is; longer texts are cut to 255 bytes.
      char masked[kData_Word_Bytes];
      std::size_t n = 0;
      for (; text[n] && n < static_cast<std::size_t>(kWord); ++n)
        masked[n] = text[n] == ' ' ? static_cast<char>(kMask) : text[n];
      masked[n] = '\0';
      return Ok(std::fprintf(S.write, " %s ", masked));
    }
  }
}

int Write_Data_Placeholder(char letter) {
  if (!S.write || !Known(letter)) return 1;
  switch (letter) {
    case 'c': return Ok(std::fprintf(S.write, " %c ", '*'));
    case 'd': return Ok(std::fprintf(S.write, " %e ", -1.0));
    case 'i': return Ok(std::fprintf(S.write, " %d ", 0));
    default: return Ok(std::fprintf(S.write, " %s ", "***"));
  }
}

int Write_Data_Line_End() { return S.write ? Ok(std::fprintf(S.write, "\n")) : 1; }

int Read_Data_Value(void* value, char letter, double since, double def) {
  if (!Known(letter) || !value || !S.read) return 1;
  Skip_Comments(S.read);
  // A missing field consumes no value; the comments skipped above would be skipped by the next
  // read anyway.
  if (!Field_Is_Read(since)) {
    switch (letter) {
      case 'c': *static_cast<char*>(value) = 0; break;
      case 'd': *static_cast<double*>(value) = def; break;
      case 'i': *static_cast<std::int32_t*>(value) = Round_Int(def); break;
      default: static_cast<char*>(value)[0] = '\0'; break;
    }
    return 0;
  }
  return Read_Value(S.read, value, letter);
}

// A failure looks the same as a stored 1; where the difference matters, Read_Data_Value reports it
// separately.
int Read_Data_Int() {
  if (!S.read) return 1;
  Skip_Comments(S.read);
  int v;
  return std::fscanf(S.read, "%d", &v) == 1 ? v : 1;
}

int Read_Data_Int_Since(double since, double def) {
  return Field_Is_Read(since) ? Read_Data_Int() : Round_Int(def);
}

int Skip_Data_Value(char letter, double since) {
  if (!Known(letter) || !S.read) return 1;
  if (!Field_Is_Read(since)) return 0;
  Skip_Comments(S.read);
  return Read_Value(S.read, nullptr, letter);
}

// Compares the current version with itself, so the value counts as present and is skipped.
int Skip_Data_Value_Current(char letter) { return Skip_Data_Value(letter, Current_Struct_Version()); }

int Read_Data_Word_Since(char* buffer, double since, const char* default_text) {
  if (!buffer) return 1;
  if (Rounded_Read(since)) {
    if (!S.read) return 1;
    Skip_Comments(S.read);
    if (!Read_Word(S.read, buffer)) return 1;
    Unmask_Word(buffer);
    return 0;
  }
  std::snprintf(buffer, kData_Word_Bytes, "%s", default_text ? default_text : "");
  return 0;
}

// The leading length lets blanks and line ends survive: "ab c" is written as " 4 ab c" and a
// newline. A null text is written with length 0.
int Write_Data_Text(const char* text) {
  if (!S.write) return 1;
  const std::size_t n = text ? std::strlen(text) : 0;
  if (std::fprintf(S.write, " %d ", static_cast<int>(n)) < 0) return 1;
  if (n && std::fwrite(text, 1, n, S.write) != n) return 1;
  return Ok(std::fprintf(S.write, "\n"));
}

int Read_Data_Text_Since(char** text, double since, const char* default_text) {
  if (!text) return 1;
  // Released before anything can fail, so no path leaves the old text behind. The pointer must
  // therefore be null or counted memory on entry.
  Mem_Free_Null(text);
  if (!Rounded_Read(since)) {
    if (default_text) *text = Mem_Strdup_Counted(default_text);
    return 0;
  }
  if (!S.read) return 1;
  Skip_Comments(S.read);
  int length = 0;
  if (std::fscanf(S.read, "%d", &length) != 1) return 1;
  // A text of length 0 succeeds and leaves *text null, not an empty string.
  if (length <= 0) return 0;
  // A damaged length must not decide how much memory is taken.
  const long left = Bytes_Left(S.read);
  // The separator and the text must both still be there: length 4 needs 5 bytes.
  if (left >= 0 && static_cast<long>(length) + 1 > left) return 1;
  auto* buffer = static_cast<char*>(Mem_Realloc_Counted(nullptr, static_cast<std::size_t>(length) + 1, 1));
  std::fgetc(S.read);  // the separator after the number
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(length), S.read);
  buffer[got] = '\0';
  if (got != static_cast<std::size_t>(length)) {
    Mem_Free_Null(&buffer);
    return 1;
  }
  *text = buffer;
  return 0;
}

int Mask_Data_Text(char* text) {
  if (!text) return 0;
  if (!*text) std::strcpy(text, " ");
  int n = 0;
  for (; text[n]; ++n)
    if (text[n] == ' ') text[n] = static_cast<char>(kMask);
  return n;
}

// Undoes Mask_Data_Text, including its single blank for an empty text. The result is the length
// before that blank is removed, so it is 1 in this case.
int Unmask_Data_Text(char* text) {
  if (!text) return 0;
  int n = 0;
  for (; text[n]; ++n)
    if (static_cast<unsigned char>(text[n]) == kMask) text[n] = ' ';
  if (n == 1 && text[0] == ' ') text[0] = '\0';
  return n;
}
