// Text blocks, page geometry and one-line texts.

#include "document/textblocks.hpp"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/grafic.hpp"
#include "document/para.hpp"
#include "document/table_internal.hpp"
#include "host/layout.h"

namespace {

Text_Layout_State Initial_() { return {17.0, 0.0f, 0.0f, 7, 0, 1, 1}; }

Text_Layout_State g_text = Initial_();
bool g_slot_used[10] = {};

constexpr char kMark = '\xCE';

bool Para_Form() { return Get_UVD_Format_Version() > 334; }

void Apply_Margins(FILE* doc) {
  UVD_setMarginsCM(doc, 1, g_text.left_margin, g_text.right_margin);
}

// Formats into at most kTextMax characters.
std::string Format_(const char* format, va_list args) {
  char buffer[kTextMax + 1];
  if (!format) return {};
  int n = vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return {};
  return buffer;
}

std::string Trim_Fractions(const std::string& in) {
  std::string out;
  size_t i = 0;
  while (i < in.size()) {
    char c = in[i];
    if (c == '.' && i > 0 && std::isdigit(static_cast<unsigned char>(in[i - 1])) &&
        i + 1 < in.size() && std::isdigit(static_cast<unsigned char>(in[i + 1]))) {
      size_t j = i + 1;
      while (j < in.size() && std::isdigit(static_cast<unsigned char>(in[j]))) ++j;
      std::string digits = in.substr(i + 1, j - i - 1);
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      if (!digits.empty()) out += "." + digits;
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

void Text_Para(FILE* doc, int style, const std::string& text) {
  Set_Para_Style(style);
  Print_Para_Text(doc, "%s", text.c_str());
  if (text.empty() || text.back() != '\n') Print_Para_Text(doc, "\n");
  End_Para_Text(doc);
}

std::string With_Newline(const std::string& text) {
  if (!text.empty() && text.back() == '\n') return text;
  return text + "\n";
}

void Write_Prepared_Text(FILE* doc, std::string text) {
  if (!doc || !g_text.text_output) return;
  if (g_text.trim_zeros) text = Trim_Fractions(text);
  std::vector<char> buffer(text.size() * 5 + 64);
  std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
  Replace_Keep_Markup(buffer.data(), "\xFD", "╬/2╬r"_cp, static_cast<int>(buffer.size()));
  Replace_Keep_Markup(buffer.data(), "\xFA", "╬/3╬r"_cp, static_cast<int>(buffer.size()));
  text = buffer.data();
  if (Para_Form()) {
    Text_Para(doc, g_text.text_style, text);
    return;
  }
  bool underline = text.find("╬_"_cp) != std::string::npos;
  File_Printf(doc, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
  File_Printf(doc, " %s", With_Newline(text).c_str());
  if (underline) File_Printf(doc, " \n");
  File_Printf(doc, "#END_OF_TEXT\n");
  if (underline) UVD_setYPositionCM(doc, 1, -0.38f);
  UVD_setYPositionCM(doc, 1, -0.60113335f);
}

void Write_Line_(FILE* doc, const std::string& text) {
  if (!doc || !g_text.one_line_output) return;
  if (Para_Form()) {
    Text_Para(doc, 3, text);
    return;
  }
  File_Printf(doc, "#SHOWTABLE\n 0 0 1\n");
  File_Printf(doc, " %s", With_Newline(text).c_str());
  File_Printf(doc, " 0 0 0 0\n");
  UVD_setYPositionCM(doc, 1, -0.85f);
}

}  // namespace

const Text_Layout_State& Get_Text_Layout_State() { return g_text; }
void Reset_Text_Layout_State() {
  g_text = Initial_();
  Clear_UVD_YPositions();
}
void Set_Text_Output(int on) { g_text.text_output = on; }
void Set_One_Line_Output(int on) { g_text.one_line_output = on; }

double Get_Page_Width() { return g_text.page_width; }
void Set_Page_Width(double width) { g_text.page_width = width; }
void Set_Left_Margin(FILE* doc, float cm) {
  g_text.left_margin = cm;
  Apply_Margins(doc);
}
void Set_Right_Margin(FILE* doc, float cm) {
  g_text.right_margin = cm;
  Apply_Margins(doc);
}
float Get_Left_Margin() { return g_text.left_margin; }
float Get_Right_Margin() { return g_text.right_margin; }
void Set_Text_Style(int n) { g_text.text_style = n; }
int Get_Text_Style() { return g_text.text_style; }
void Set_Trim_Zeros(int on) { g_text.trim_zeros = on; }
int Get_Trim_Zeros() { return g_text.trim_zeros; }

int Chars_Per_Line(int style) {
  static const int kChars[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
  int chars = (style >= 0 && style <= 10) ? kChars[style] : 96;
  if (g_text.page_width == 0.0) return chars;
  double v = chars * (g_text.page_width - g_text.left_margin) / g_text.page_width;
  return static_cast<int>(std::round(v));
}

int Current_Chars_Per_Line() { return Chars_Per_Line(g_text.text_style); }

int Trimmed_Length(const char* text) {
  if (!text) return 0;
  int n = static_cast<int>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

void Skip_UVD_Lines(FILE* doc, double n) {
  if (doc) UVD_setYPositionCM(doc, 1, static_cast<float>(n * 0.38));
}
void Reserve_UVD_Lines(FILE* doc, int n) {
  if (doc) UVD_reserveSpaceCM(doc, static_cast<float>(n * 0.38));
}
void Reserve_UVD_Small_Lines(FILE* doc, int n) {
  if (doc) UVD_reserveSpaceCM(doc, static_cast<float>(n * 0.286));
}
void Move_UVD_YPosition(FILE* doc, double cm) {
  if (doc) UVD_setYPositionCM(doc, 1, static_cast<float>(cm));
}
void Continue_UVD_Below(FILE* doc) {
  if (doc) UVD_setYPositionCM(doc, 4, 0.0f);
}

int Keep_UVD_YPosition(FILE* doc) {
  if (!doc) return -1;
  for (int slot = 0; slot < 10; ++slot) {
    if (!g_slot_used[slot]) {
      g_slot_used[slot] = true;
      UVD_storeYPosition(doc, slot);
      return slot;
    }
  }
  Trace_Printf("Fehler in 'iuvdwrt': Kein Positionierungsindex mehr frei!\n");
  fflush(nullptr);
  return -1;
}

void Return_UVD_YPosition(FILE* doc, int slot) {
  if (!doc || slot < 0 || slot > 9 || !g_slot_used[slot]) return;
  UVD_restoreYPosition(doc, slot);
  g_slot_used[slot] = false;
}

void Return_UVD_YPosition_Keep(FILE* doc, int slot) {
  if (!doc || slot < 0 || slot > 9 || !g_slot_used[slot]) return;
  UVD_restoreYPosition(doc, slot);
}

void Free_UVD_YPosition(int slot) {
  if (slot >= 0 && slot <= 9) g_slot_used[slot] = false;
}

void Clear_UVD_YPositions() {
  for (bool& used : g_slot_used) used = false;
}

void Write_UVD_Text(FILE* doc, const char* format, ...) {
  if (!doc) return;
  va_list args;
  va_start(args, format);
  std::string text = Format_(format, args);
  va_end(args);
  Write_Prepared_Text(doc, text);
}

void Write_UVD_Text_Line(FILE* doc, const char* format, ...) {
  if (!doc) return;
  va_list args;
  va_start(args, format);
  std::string text = Format_(format, args);
  va_end(args);
  Write_Line_(doc, text);
}

void Write_UVD_Text_Line_Forced(FILE* doc, const char* format, ...) {
  if (!doc) return;
  va_list args;
  va_start(args, format);
  std::string text = Format_(format, args);
  va_end(args);
  int kept = g_text.one_line_output;
  g_text.one_line_output = 1;
  Write_Line_(doc, text);
  g_text.one_line_output = kept;
}

void Write_UVD_Title_Line(FILE* doc, const char* format, ...) {
  if (!doc) return;
  va_list args;
  va_start(args, format);
  std::string text = Format_(format, args);
  va_end(args);
  if (Para_Form()) {
    Text_Para(doc, 5, text);
    return;
  }
  File_Printf(doc, "#SHOWTABLE\n 1 0 0\n");
  File_Printf(doc, " %s", With_Newline(text).c_str());
  File_Printf(doc, " 0 0 0 0\n");
  UVD_setYPositionCM(doc, 1, -0.9f);
}

void Write_UVD_Tab_Text(FILE* doc, double position, const char* text) {
  if (!doc) return;
  Set_Para_Style(g_text.text_style);
  Set_Para_Tabs(0x32, nullptr, &position, 1);
  std::string t = text ? text : "";
  if (t.size() > kTextMax) t.resize(kTextMax);
  Print_Para_Text(doc, "%s", t.c_str());
  Clear_Para_Tabs();
  End_Para_Text(doc);
}

void Print_UVD_Tab_Text(FILE* doc, double position, const char* format, ...) {
  if (!doc) return;
  va_list args;
  va_start(args, format);
  std::string text = Format_(format, args);
  va_end(args);
  Write_UVD_Tab_Text(doc, position, text.c_str());
}

void Write_UVD_Marked_Text(FILE* doc, const char* text, int no_mark) {
  if (!doc) return;
  Write_UVD_Text(doc, "%s", text ? text : "");
  if (no_mark) return;
  UVD_setYPositionCM(doc, 1, -0.38f);
  float kept = g_text.left_margin;
  g_text.left_margin = static_cast<float>(g_text.page_width);
  Apply_Margins(doc);
  Write_UVD_Text(doc, "%s", "╬b!!"_cp);
  g_text.left_margin = kept;
  Apply_Margins(doc);
}

void Write_UVD_Version_Text(FILE* doc, const char* program, const char* version) {
  if (!doc) return;
  char text[256];
  if (version && *version) {
    snprintf(text, sizeof text, "%s", version);
  } else {
    char name[100];
    snprintf(name, sizeof name, "%s", program ? program : "");
    for (char* p = name; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    snprintf(text, sizeof text, "%s Version: ???", name);
  }
  if (!*text) return;
  float kept = g_text.left_margin;
  g_text.left_margin = static_cast<float>(g_text.page_width + 1.0 + kept -
                                          0.13333 * static_cast<double>(std::strlen(text)));
  Apply_Margins(doc);
  Write_UVD_Text_Line(doc, "%s", text);
  g_text.left_margin = kept;
  Apply_Margins(doc);
}

int Markup_Is_Open(const char* text, char code, int position) {
  if (!text) return 0;
  int len = static_cast<int>(std::strlen(text));
  if (position > len) position = len;
  int last_code = -1, last_reset = -1;
  for (int i = 0; i + 1 < position; ++i) {
    if (text[i] != kMark) continue;
    if (text[i + 1] == code) last_code = i;
    if (text[i + 1] == 'r') last_reset = i;
  }
  if (last_code < 0) return 0;
  return last_code > last_reset ? 1 : 0;
}

int Is_Subscript_Open(const char* t, int p) { return Markup_Is_Open(t, '\\', p); }
int Is_Superscript_Open(const char* t, int p) { return Markup_Is_Open(t, '/', p); }
int Is_Underline_Open(const char* t, int p) { return Markup_Is_Open(t, '_', p); }
int Is_Bold_Open(const char* t, int p) { return Markup_Is_Open(t, 'b', p); }
int Is_Style_S_Open(const char* t, int p) { return Markup_Is_Open(t, 's', p); }

void Replace_Keep_Markup(char* text, const char* find, const char* replacement, int size) {
  if (!text || !find || !*find || size < 1) return;
  const char* rep = replacement ? replacement : "";
  std::string in = text;
  std::string out;
  size_t flen = std::strlen(find);
  size_t i = 0;
  while (i < in.size()) {
    if (in.compare(i, flen, find) == 0) {
      out += rep;
      static const char kCodes[] = {'\\', '/', '_', 'u', 'b', 's'};
      for (char c : kCodes) {
        if (Markup_Is_Open(in.c_str(), c, static_cast<int>(i))) {
          out += kMark;
          out += c;
        }
      }
      i += flen;
    } else {
      out += in[i++];
    }
  }
  Table_Copy_Bounded(out, text, size);
}
