// Picture records, graphic heads and picture information.

#include "document/pictures.hpp"

#include <cstdarg>
#include <cstring>
#include <string>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/workfiles.hpp"
#include "host/desktop.h"

// Writes graphic heads and picture records into a document, and obtains a picture's type and sizes
// through a helper program. Get_Picture_Info runs the tool with a temporary file name, then
// Read_Picture_Info parses that file in the layout Write_Picture_Info produces. Null formats fall
// back to the defaults here. The document writers return 0 or -1, whereas the picture information
// functions return 1 or 0. A failed write leaves the part already written in place.
const Grafic_Format Default_Grafic_Format = {
    0, nullptr, nullptr, 1, 0.0, 10.0, 0.0, 5.0, 50.0, {0.0, 0.0, 0.0, 0.0}, nullptr};
const Picture_Format Default_Picture_Format = {0, 300, {1.0, 1.0}, {10.0, 10.0}};
const Picture_Info Default_Picture_Info = {"???", 0, 0, 300, {0.0, 0.0}};

namespace {

constexpr const char* kInfoMarker = "UVD_GRAPHIC_Picture_Info";
// Both delimiters lie outside ASCII, so a name may contain ordinary quotation marks.
constexpr int kOpenQuote = 0xAE, kCloseQuote = 0xAF;

// Formats and prints through the stdio table's fprintf; false on failure.
bool Put_(FILE* stream, const char* format, ...) STAIRS_PRINTF(2, 3);
bool Put_(FILE* stream, const char* format, ...) {
  if (!stream) return false;
  char text[256];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Text that does not fit is refused, not cut, so each piece must stay below 256 characters.
  if (n < 0 || n >= static_cast<int>(sizeof text)) return false;
  const QMT_STDIO_TABLE* table = QMT_STDIO_FCT ? QMT_STDIO_FCT : QMTDefaultStdioTable();
  return table->fprintf(stream, "%s", text) >= 0;
}

// The name between the record's quotes.
bool Put_Quoted(FILE* stream, const char* text) {
  const QMT_STDIO_TABLE* table = QMT_STDIO_FCT ? QMT_STDIO_FCT : QMTDefaultStdioTable();
  // File names go straight to the table because a path may exceed the limit of Put_.
  return table->fprintf(stream, "%c%s%c", kOpenQuote, text ? text : "", kCloseQuote) >= 0;
}

bool Title_(FILE* doc, Grafic_Title_Fn writer, void* argument) {
  // With no writer the title still takes up its place in the head as a line of zeros.
  if (!writer) return Put_(doc, "0 0 0\n");
  return writer(doc, argument) != 0;
}

// The extension of the last path component from its last ".", or "".
const char* Extension_(const char* file) {
  const char* base = file;
  for (const char* p = file; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  // The search starts at the last path component, so a dot in a folder name does not count:
  // "a.b/pic" gives "" and "x.tar.gz" gives ".gz".
  const char* dot = std::strrchr(base, '.');
  return dot ? dot : "";
}

// "{", the bytes as hexadecimal digits (64 bytes a line), "}".
bool Put_Bytes(FILE* doc, FILE* in) {
  static const char kDigits[] = "0123456789abcdef";
  if (!Put_(doc, "{")) return false;
  unsigned char bytes[64];
  // Room for two digits per byte, a newline and the terminator: 130 characters for 64 bytes,
  // within the limit of Put_.
  char line[2 * sizeof bytes + 2];
  for (;;) {
    size_t got = std::fread(bytes, 1, sizeof bytes, in);
    for (size_t i = 0; i < got; ++i) {
      line[2 * i] = kDigits[bytes[i] >> 4];
      line[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    size_t len = 2 * got;
    // Only a full chunk ends its line. For 70 bytes there are 128 digits and a newline, then 12
    // digits with the closing brace right behind them.
    if (got == sizeof bytes) line[len++] = '\n';
    line[len] = '\0';
    if (len > 0 && !Put_(doc, "%s", line)) return false;
    if (got < sizeof bytes) break;
  }
  // A short read ends the loop at end of file and on an error alike, so the error has to be told
  // apart here.
  if (std::ferror(in)) return false;
  return Put_(doc, "}\n");
}

}  // namespace

int Write_Grafic_Head(FILE* doc, const Grafic_Format* format) {
  if (!doc) return -1;
  const Grafic_Format& f = format ? *format : Default_Grafic_Format;
  if (!Put_(doc, "\n\n#SHOWGRAFIC\n")) return -1;
  if (!Title_(doc, f.first_title, f.writer_argument)) return -1;
  if (!Title_(doc, f.second_title, f.writer_argument)) return -1;
  // The flag word and its -999 lead the mode line only when a flag is set; otherwise that line
  // holds the mode alone.
  if (f.flags != 0 && !Put_(doc, "-999 %d ", static_cast<int>(f.flags))) return -1;
  if (!Put_(doc, "%d\n", f.mode)) return -1;
  if ((f.flags & 0x10000) && !Put_(doc, "%.6g %.6g %.6g %.6g\n", f.further[0], f.further[1],
                                   f.further[2], f.further[3]))
    return -1;
  if (!Put_(doc, "%.6g %.6g %.6g %.6g\n", f.x1, f.x2, f.y1, f.y2)) return -1;
  // The extra value belongs to mode 3 alone and comes after the ranges.
  if (f.mode == 3 && !Put_(doc, "%.6g\n", f.extra)) return -1;
  return 0;
}

int Write_Grafic_End(FILE* doc) {
  if (!doc) return -1;
  return Put_(doc, "0\n\n") ? 0 : -1;
}

int Write_Picture_Record(FILE* doc, double x, double y, const char* file,
                         const Picture_Format* format) {
  if (!doc || !file) return -1;
  const Picture_Format& f = format ? *format : Default_Picture_Format;
  if (!Put_(doc, "75 %d %.6g %.6g", static_cast<int>(f.flags), x, y)) return -1;
  // The flags decide which groups follow, in this fixed order: 0x11 adds the resolution and
  // pair_a, and any of 0x2, 0x4 or 0x8 adds pair_b.
  if ((f.flags & 0x30) && !Put_(doc, " %d", f.resolution)) return -1;
  if ((f.flags & 0x1) && !Put_(doc, " %.6g %.6g", f.pair_a[0], f.pair_a[1])) return -1;
  if ((f.flags & 0xE) && !Put_(doc, " %.6g %.6g", f.pair_b[0], f.pair_b[1])) return -1;
  const bool embed = (f.flags & 0x1000) != 0;
  // An embedded picture gives only its extension, since its bytes follow in the document and the
  // path is not needed.
  if (!Put_(doc, " ") || !Put_Quoted(doc, embed ? Extension_(file) : file) || !Put_(doc, "\n"))
    return -1;
  if (!embed) return 0;
  FILE* in = std::fopen(file, "rb");
  // The record's first line is already written by now, so a picture that cannot be opened leaves
  // it without data.
  if (!in) return -1;
  bool ok = Put_Bytes(doc, in);
  std::fclose(in);
  return ok ? 0 : -1;
}

int Write_Picture_Info(FILE* stream, const Picture_Info* info) {
  if (!stream) return 0;
  const Picture_Info& p = info ? *info : Default_Picture_Info;
  // The lines must keep the order in which Read_Picture_Info takes them. The precision bounds the
  // name even if it has no terminator.
  bool ok = std::fprintf(stream, "%s\n", kInfoMarker) >= 0 &&
            std::fprintf(stream, "%c%.*s%c\n", kOpenQuote, static_cast<int>(sizeof p.type_name),
                         p.type_name, kCloseQuote) >= 0 &&
            std::fprintf(stream, "%d %d\n", p.width, p.height) >= 0 &&
            std::fprintf(stream, "%d\n", p.resolution) >= 0 &&
            std::fprintf(stream, "%.4f %.4f\n", p.size[0], p.size[1]) >= 0;
  return ok ? 1 : 0;
}

int Read_Picture_Info(FILE* stream, Picture_Info* info) {
  if (!info) return 0;
  *info = Default_Picture_Info;
  if (!stream) return 0;
  char word[100];
  // The marker rejects an empty or foreign file before any field is read. A failure further down
  // leaves info partly filled, so callers must check the result.
  if (std::fscanf(stream, "%99s", word) != 1 || std::strcmp(word, kInfoMarker) != 0) return 0;
  if (Read_Delimited_String(stream, info->type_name, sizeof info->type_name, kOpenQuote,
                            kCloseQuote) < 1)
    return 0;
  if (std::fscanf(stream, " %d%d", &info->width, &info->height) != 2) return 0;
  if (std::fscanf(stream, " %d", &info->resolution) != 1) return 0;
  if (std::fscanf(stream, " %lf%lf", &info->size[0], &info->size[1]) != 2) return 0;
  return 1;
}

int Get_Picture_Info(const char* file, Picture_Info* info) {
  if (!info) return 0;
  *info = Default_Picture_Info;
  if (!file) return 0;
  char temp[kBaseNameMax + 1];
  if (!Make_Temp_File_Name(temp)) return 0;
  const char* exec = QMTGetEnv("EXEC");
  if (exec && *exec) {
    std::string tool = std::string(exec) + "\\" + kPicture_Info_Tool;
    // The argument list needs writable characters, and both strings must live until the call
    // returns.
    std::string picture = file;
    char* argv[] = {tool.data(), picture.data(), temp, nullptr};
    QMTSpawnv(0, tool.c_str(), argv);
  }
  int result = 0;
  // The tool's own result is not looked at; what it left in the temporary file decides. Without
  // EXEC nothing is run and the same path ends in 0.
  if (FILE* in = std::fopen(temp, "r")) {
    result = Read_Picture_Info(in, info);
    std::fclose(in);
  }
  // The temporary file is removed whether or not reading succeeded.
  QMTRemoveFile(temp, 0);
  return result;
}
