// Headlines, numbering and bookmarks.

#include "document/headlines.hpp"

#include <cstdarg>
#include <cstring>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/grafic.hpp"
#include "document/para.hpp"
#include "document/textblocks.hpp"
#include "host/layout.h"

namespace {

// Numbers headings, writes them with their bookmarks into a result document, and keeps a separate
// outline for other documents. The Write_Headline functions format a title and pass it to Write_,
// which advances the counters in g_head, builds the number, chooses the bookmark kind and writes
// either text paragraphs or, for format versions up to 334, a small drawing. Because g_head
// outlives a document, Close_Headline_Bookmarks ends one document and Init_Headline_Numbering
// prepares the next. The outline functions track their open levels in g_outline; both parts open a
// bookmark level with kind 16 and close one with kind 17.
struct Headline_State {
  int counters[6] = {};
  int digits[6] = {1, 1, 1, 1, 1, 1};
  double widths[6] = {0.28, 0.28, 0.28, 0.28, 0.28, 0.28};
  // Deepest level expected or met so far; it decides how many number columns stand left of the
  // title. Write_ raises it when a deeper heading arrives, which moves later titles to the right.
  int deepest = 3;
  int inline_numbers = 0;
  int no_numbers = 0;
  char number[64] = "???";
  int bookmark_depth = 2;
  int bookmark_levels = 3;
  // Level of the innermost bookmark opened with kind 16, or -1 while none is open; the number of
  // closing bookmarks is derived from it.
  int last_bookmark = -1;
  double base_left_para = 0.0;
  double base_left_grafic = 0.0;
  int output = 1;
};

Headline_State g_head;

int Clamp_Level(int level) { return level < 1 ? 1 : (level > 6 ? 6 : level); }

// Column width in cm for a counter: 0.28 for one digit, 0.48 for any other digit count.
double Width_Of(int digits) { return digits == 1 ? 0.28 : 0.48; }

enum class Bookmark { None, Auto, Given };

// A null format or a formatting error gives an empty title; longer text is cut at kTextMax
// characters.
std::string Title_(const char* format, va_list args) {
  char buffer[kTextMax + 1];
  if (!format) return {};
  int n = vsnprintf(buffer, sizeof buffer, format, args);
  return n < 0 ? std::string() : std::string(buffer);
}

void Write_(FILE* doc, int level, Bookmark mode, int given_kind, const std::string& title) {
  if (!doc || level < 0) return;
  // Level 0 is a heading outside the numbering: it touches no counter and gets no bookmark, and
  // the caller's paragraph style is put back afterwards.
  if (level == 0) {
    if (!g_head.output) return;
    UVD_setYPositionCM(doc, 1, 0.114f);
    int kept = Get_Para_Style();
    Set_Para_Style(4);
    Print_Para_Text(doc, "%s%s%s\n", "╬H"_cp, title.c_str(), "╬r"_cp);
    End_Para_Text(doc);
    Set_Para_Style(kept);
    return;
  }
  int kind = given_kind;
  if (mode == Bookmark::Auto) {
    // Only levels above the bookmark depth can hold children, hence the minus 1. With the start
    // values 2 and 3 the limit is 1: level 1 opens a bookmark level, and level 2 becomes an entry
    // of kind 0 inside it.
    int limit = g_head.bookmark_depth - 1;
    if (g_head.bookmark_levels < limit) limit = g_head.bookmark_levels;
    int L = level > 6 ? 6 : level;
    if (L >= 1 && L <= limit) {
      // Open levels at this depth and deeper are closed before the new one opens. After a level 3
      // bookmark, a level 1 heading closes 3 - 1 + 1 = 3 levels; a deeper heading closes none.
      int close = 0;
      if (g_head.last_bookmark == L) close = 1;
      else if (g_head.last_bookmark > L) close = g_head.last_bookmark - L + 1;
      for (int i = 0; i < close; ++i) UVD_setBookmark(doc, 17, nullptr);
      g_head.last_bookmark = L;
      kind = 16;
    } else {
      kind = 0;
    }
  }

  level = level > 6 ? 6 : level;
  if (g_head.deepest < level) g_head.deepest = level;
  if (g_head.deepest < 1) g_head.deepest = 1;
  // Counting happens even when numbers are hidden. From 2.3.1 a level 2 heading gives 2.4. and
  // clears the deeper counters; a level 3 heading directly after chapter 1 gives 1.0.1.
  g_head.counters[level - 1] += 1;
  for (int i = level; i < 6; ++i) g_head.counters[i] = 0;
  int style = level == 1 ? 5 : 4;
  if (level == 1) {
    g_head.base_left_para = 0.0;
    g_head.base_left_grafic = 0.0;
  }
  // Must follow the update of deepest, since the position depends on it.
  double T = Headline_Title_Position();
  std::string number;
  for (int i = 0; i < level; ++i) number += std::to_string(g_head.counters[i]) + ".";
  snprintf(g_head.number, sizeof g_head.number, "%s", number.c_str());

  const std::string at = "\xCE@";
  std::string text, mark;
  if (g_head.no_numbers) {
    text = mark = title;
  } else {
    text = at + number + (g_head.inline_numbers ? std::string(" ") : std::string("╬t"_cp)) + title;
    mark = at + number + " " + title;
  }
  bool bookmark = mode != Bookmark::None && level <= g_head.bookmark_depth;

  if (Get_UVD_Format_Version() > 334) {
    if (g_head.output) {
      UVD_setMarginsCM(doc, 1, static_cast<float>(g_head.base_left_para), Get_Right_Margin());
      UVD_setYPositionCM(doc, 1, 0.254f);
      UVD_reserveSpaceCM(doc, 3.0f);
    }
    if (bookmark) UVD_setBookmark(doc, kind, mark.c_str());
    if (g_head.output) {
      Set_Para_Style(style);
      if (T > 0) Set_Para_Tabs(0x11, nullptr, &T, 1);
      if (level == 1) {
        Print_Para_Text(doc, "%s\n", text.c_str());
        Add_Para_Space(0.1);
        End_Para_Text(doc);
        UVD_setYPositionCM(doc, 1, 0.1f);
      } else {
        Print_Para_Text(doc, "%s%s%s\n", "╬H"_cp, text.c_str(), "╬r"_cp);
        End_Para_Text(doc);
      }
      // Moves the following body text under the title; inline numbers leave no column to indent
      // past.
      double indent = g_head.inline_numbers ? 0.0 : T;
      Set_Left_Margin(doc, static_cast<float>(g_head.base_left_para + indent));
    }
  } else {
    Set_Left_Margin(doc, static_cast<float>(g_head.base_left_grafic));
    UVD_reserveSpaceCM(doc, 3.0f);
    double y = level == 1 ? 0.2 : 0.1;
    double height = level == 1 ? 0.8 : 0.7;
    bool bold = level == 2 || level == 3;
    File_Printf(doc, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n%d\n", -1);
    File_Printf(doc, " %lf %lf %lf %lf\n", 0.0, 17.0, 0.0, height);
    File_Printf(doc, " 7 %d\n", style);
    auto record = [&](double x, const std::string& t) {
      // Bold is imitated by printing the text four times: bit 0 of i shifts x by 0.01 and bit 1
      // shifts y by 0.01.
      int times = bold ? 4 : 1;
      for (int i = 0; i < times; ++i)
        File_Printf(doc, " 2 %lf %lf \xAE%s\xAF\n", x + ((i & 1) ? 0.01 : 0.0),
                    y + ((i & 2) ? 0.01 : 0.0), t.c_str());
    };
    if (g_head.no_numbers) {
      record(0.0, title);
    } else if (g_head.inline_numbers) {
      record(0.0, number + " " + title);
    } else {
      for (int i = 0; i < level; ++i)
        record(i * g_head.widths[i], std::to_string(g_head.counters[i]) + ".");
      record(T, title);
    }
    File_Printf(doc, " -1\n");
    if (bookmark) {
      UVD_setBookmark(doc, kind, mark.c_str());
      UVD_setBookmark(doc, 15, "");
    }
    UVD_setYPositionCM(doc, 1, -0.6f);
    bool indent = !g_head.inline_numbers && !g_head.no_numbers && g_head.base_left_grafic == 0.0;
    Set_Left_Margin(doc, static_cast<float>(indent ? T : 0.0));
  }
  if (level == 1) UVD_setYPositionCM(doc, 1, -0.19f);
}

}  // namespace

void Reset_Headline_State() { g_head = Headline_State{}; }

// Bit 0 of flags puts the number inline before the title, bit 1 hides numbers; with both set,
// hiding wins in Write_. Forgetting last_bookmark writes no closing bookmarks, so levels still
// open have to be closed before this call.
int Init_Headline_Numbering(int levels, int digits, int flags) {
  for (int& c : g_head.counters) c = 0;
  g_head.deepest = levels < 6 ? levels : 6;
  for (int i = 0; i < 6; ++i) {
    g_head.digits[i] = digits;
    g_head.widths[i] = Width_Of(digits);
  }
  g_head.last_bookmark = -1;
  g_head.inline_numbers = flags & 1;
  g_head.no_numbers = (flags >> 1) & 1;
  return flags & 1;
}

// Reads as many entries as the deepest level, at most 6, so the array must hold that many. Call it
// after Init_Headline_Numbering, which sets that depth and overwrites all digits.
void Set_Headline_Digits(const int* digits) {
  if (!digits) return;
  int n = g_head.deepest < 0 ? 0 : (g_head.deepest > 6 ? 6 : g_head.deepest);
  for (int i = 0; i < n; ++i) g_head.digits[i] = digits[i];
  for (int i = 0; i < 6; ++i) g_head.widths[i] = Width_Of(g_head.digits[i]);
}

int Get_Headline_Counter(int level) { return g_head.counters[Clamp_Level(level) - 1]; }
// Write_ increments before printing, so setting level 1 to 4 makes the next chapter 5.
void Set_Headline_Counter(int level, int n) { g_head.counters[Clamp_Level(level) - 1] = n; }
// Returns the clamped level, not the new count. Unlike a written heading it leaves deeper counters
// and the number text as they are.
int Next_Headline_Counter(int level) {
  level = Clamp_Level(level);
  g_head.counters[level - 1] += 1;
  return level;
}
void Headline_Numbers_Off() { g_head.no_numbers = 1; }
void Headline_Numbers_On() { g_head.no_numbers = 0; }
const char* Get_Headline_Number() { return g_head.no_numbers ? nullptr : g_head.number; }
void Set_Bookmark_Depth(int n) { g_head.bookmark_depth = n; }
void Set_Bookmark_Levels(int n) { g_head.bookmark_levels = n; }

// Sums the number columns and adds a gap. Three one-digit levels give 3 * 0.28 + 0.3 = 1.14 cm,
// four give 1.12 + 0.2 = 1.32 cm.
double Headline_Title_Position() {
  if (g_head.inline_numbers || g_head.no_numbers) return 0.0;
  int deepest = g_head.deepest < 1 ? 1 : (g_head.deepest > 6 ? 6 : g_head.deepest);
  double T = 0.0;
  for (int i = 0; i < deepest; ++i) T += g_head.widths[i];
  switch (deepest) {
    case 3: T += 0.3; break;
    case 4: T += 0.2; break;
    default: T += 0.35; break;
  }
  return T;
}

void Write_Headline(FILE* doc, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string title = Title_(format, args);
  va_end(args);
  Write_(doc, level, Bookmark::Auto, 0, title);
}

// The output flag is cleared for this one call and then restored. The counters advance as for any
// heading, so later numbers continue from it.
void Write_Headline_Bookmark_Only(FILE* doc, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string title = Title_(format, args);
  va_end(args);
  int kept = g_head.output;
  g_head.output = 0;
  Write_(doc, level, Bookmark::Auto, 0, title);
  g_head.output = kept;
}

void Write_Headline_Plain(FILE* doc, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string title = Title_(format, args);
  va_end(args);
  Write_(doc, level, Bookmark::None, 0, title);
}

// The caller's kind is passed on unchanged, still subject to the bookmark depth. No level is
// closed and last_bookmark stays as it was, so levels opened this way are not tracked here.
void Write_Headline_Kind(FILE* doc, int level, int kind, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string title = Title_(format, args);
  va_end(args);
  Write_(doc, level, Bookmark::Given, kind, title);
}

// Writes one closing bookmark per open level, none when last_bookmark is -1. The value itself is
// kept until Init_Headline_Numbering resets it.
void Close_Headline_Bookmarks(FILE* doc) {
  for (int i = 0; i < g_head.last_bookmark; ++i) UVD_setBookmark(doc, 17, nullptr);
}

namespace {

constexpr int kOutlineLevels = 3;
// The levels of the outline opened and not yet closed, in the document
// written last and up to its position then: a new document (another
// stream, or one that starts again) has none open.
struct Outline_State {
  const FILE* doc = nullptr;
  long position = -1;
  int open = 0;
} g_outline;

}  // namespace

void Start_Outline(FILE* doc) { g_outline = Outline_State{doc, doc ? std::ftell(doc) : -1, 0}; }

void Write_Outline_Entry(FILE* doc, int level, const char* format, ...) {
  if (!doc || !format) return;
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string title = text;
  // For a title of blanks only, the search finds nothing and the whole string is erased, which the
  // empty test then catches.
  title.erase(0, title.find_first_not_of(' '));
  title.erase(title.find_last_not_of(' ') + 1);
  if (title.empty()) return;
  const long here = std::ftell(doc);
  // A position before the end of the last entry means the stream was started again, so its old
  // levels no longer count as open.
  if (doc != g_outline.doc || here < g_outline.position) Start_Outline(doc);
  level = level < 1 ? 1 : level > kOutlineLevels ? kOutlineLevels : level;
  // With levels 1 and 2 open, a level 1 entry closes both, a level 2 entry closes one and a level
  // 3 entry closes none.
  for (; g_outline.open >= level; --g_outline.open) UVD_setBookmark(doc, 17, nullptr);
  if (level < kOutlineLevels) {
    UVD_setBookmark(doc, 16, title.c_str());
    g_outline.open = level;
  } else {
    UVD_setBookmark(doc, 0, title.c_str());
  }
  g_outline.position = std::ftell(doc);
}
