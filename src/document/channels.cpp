// Line channels and the channel box.

#include "document/channels.hpp"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/columns.hpp"
#include "document/grafic.hpp"
#include "document/para.hpp"
#include "document/primitives.hpp"
#include "document/textblocks.hpp"
#include "host/layout.h"

namespace {

// Collects formatted lines in numbered channels and later writes a channel as plain text, in
// columns or inside a frame. Opening a channel marks it active and resets its counts; collecting
// appends lines and tracks the widest; writing prints them and closes the channel, so a second
// write does nothing until it is reopened. Blank and text lines share one array in order of
// arrival, and the sum of the two counts is the next free slot. The column positions are shared by
// all channels, so the latest column opening decides them for every one.
struct Line_Channel {
  int active;
  int mode;
  int blank_lines;
  int text_lines;
  int widest;
  char lines[kChannelLines][kChannelLineSize];
};

Line_Channel* g_channels = nullptr;  // created on the first opening
double g_first_position = 0.0;
double g_second_position = 0.0;
double g_third_position = 0.0;

bool Valid_(int k) { return k >= 0 && k < kChannelCount; }

// An empty line counts as blank; no more than the first 99 bytes are looked at.
bool Is_Blank(const char* line) {
  size_t n = std::strlen(line);
  if (n > 99) n = 99;
  for (size_t i = 0; i < n; ++i)
    if (line[i] != ' ') return false;
  return true;
}

void Open_(int k) {
  if (!Valid_(k)) return;
  if (!g_channels) {
    g_channels = static_cast<Line_Channel*>(
        Mem_Realloc_Counted(nullptr, sizeof(Line_Channel) * kChannelCount, 1));
    // Open_ leaves mode alone on later openings; it returns to 1 only after a column write.
    for (int i = 0; i < kChannelCount; ++i) g_channels[i].mode = 1;
  }
  Line_Channel& c = g_channels[k];
  c.active = 1;
  c.blank_lines = 0;
  c.text_lines = 0;
  c.widest = 0;
}

// Gives null for a bad index, before the first opening and for a closed channel; callers then do
// nothing or return their fallback.
Line_Channel* Active_(int k) {
  if (!g_channels || !Valid_(k) || !g_channels[k].active) return nullptr;
  return &g_channels[k];
}

void Write_Box(FILE* doc, int k, double width, bool small) {
  Line_Channel* c = Active_(k);
  if (!c) return;
  // Without a document the channel is still closed, so its lines are dropped and not kept for a
  // later write.
  if (!doc) {
    c->active = 0;
    return;
  }
  // Must be taken before the text is written, because Write_Channel_Text sets mode back to 1 and
  // the height depends on the mode.
  double h = Channel_Box_Height(k, small ? 1 : 0);
  // A negative width asks for a fit at 0.18 cm per character: a widest line of 50 gives 9 cm.
  if (width < 0) width = c->widest * 0.18;
  UVD_reserveSpaceCM(doc, static_cast<float>(h + 0.5));
  // The position is kept before the frame is drawn and restored afterwards, so that the text
  // starts at the top of the frame and not below it.
  int slot = Keep_UVD_YPosition(doc);
  Open_UVD_Grafic_Uniform(doc, 0.0, 0.0, width, h, 1.0, 0.0, nullptr);
  Plot_Rectangle(0.0, 0.0, width, h);
  File_Printf(doc, " -1\n");
  if (slot >= 0) Return_UVD_YPosition(doc, slot);
  UVD_setYPositionCM(doc, 1, 0.19f);
  float left = Get_Left_Margin();
  Set_Left_Margin(doc, left + 0.3f);
  if (small) {
    // The one-line setting is put back after the text, as is the left margin further down, so
    // neither change reaches what the caller writes next.
    int kept = Get_Text_Layout_State().one_line_output;
    Set_One_Line_Output(1);
    Write_Channel_Text(k, 4, doc);
    Set_One_Line_Output(kept);
  } else {
    Write_Channel_Text(k, 0, doc);
  }
  Set_Left_Margin(doc, left);
}

}  // namespace

void Open_Line_Channel(int k) { Open_(k); }

void Open_Line_Channel_2(int k, double a, double b) {
  // Checked here as well as in Open_, because the channel array is indexed directly below.
  if (!Valid_(k)) return;
  Open_(k);
  g_first_position = a;
  g_second_position = b;
  g_channels[k].mode = 2;
}

void Open_Line_Channel_3(int k, double a, double b, double c) {
  if (!Valid_(k)) return;
  Open_(k);
  g_first_position = a;
  g_second_position = b;
  g_third_position = c;
  g_channels[k].mode = 3;
}

int Is_Channel_Open(int k) { return Active_(k) ? 1 : 0; }

void Collect_Channel_Line(int k, const char* format, ...) {
  Line_Channel* c = Active_(k);
  if (!c || !format) return;
  int count = c->blank_lines + c->text_lines;
  // A full channel drops further lines without notice.
  if (count >= kChannelLines) return;
  char* slot = c->lines[count];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(slot, kChannelLineSize, format, args);
  va_end(args);
  // Longer text is cut to 299 bytes; a formatting failure leaves an empty line, which then counts
  // as blank.
  if (n < 0) slot[0] = '\0';
  if (Is_Blank(slot)) {
    c->blank_lines += 1;
    return;
  }
  c->text_lines += 1;
  int length = MT_String_Length(slot);
  if (c->mode == 2) {
    // Text lines fill the columns in turn, so every second one ends a row, and only that one
    // decides the width: length 12 at second position 30 gives 42. Blank lines are not counted and
    // do not shift the columns.
    if (c->text_lines % 2 == 0) {
      int w = static_cast<int>(std::round(length + g_second_position));
      if (w > c->widest) c->widest = w;
    }
  } else if (c->mode == 3) {
    if (c->text_lines % 3 == 0) {
      int w = static_cast<int>(std::round(length + g_third_position));
      if (w > c->widest) c->widest = w;
    }
  } else if (length > c->widest) {
    c->widest = length;
  }
}

const char* Get_Channel_Line(int k, int i) {
  Line_Channel* c = Active_(k);
  if (!c || i < 0 || i >= kChannelLines || i >= c->blank_lines + c->text_lines) return "?????";
  return c->lines[i];
}

// Still answers after the channel was written, since the counts are reset only on opening.
int Channel_Line_Count(int k) {
  if (!g_channels || !Valid_(k)) return 0;
  return g_channels[k].blank_lines + g_channels[k].text_lines;
}

void Write_Channel_Text(int k, int style, FILE* doc) {
  Line_Channel* c = Active_(k);
  if (!c) return;
  if (!doc) {
    c->active = 0;
    return;
  }
  int count = c->blank_lines + c->text_lines;
  if (c->mode == 2 || c->mode == 3) {
    if (c->mode == 2)
      Begin_UVD_Columns_2(g_first_position, g_second_position);
    else
      Begin_UVD_Columns(g_first_position, g_second_position, g_third_position);
    for (int i = 0; i < count; ++i) {
      if (Is_Blank(c->lines[i]))
        Add_Para_Space(0.19);
      else
        Print_UVD_Column(doc, "%s", c->lines[i]);
    }
    End_UVD_Columns(doc);
    c->mode = 1;
  } else if (style == 4) {
    for (int i = 0; i < count; ++i) {
      const char* line = c->lines[i];
      // This style writes no table block and skips lines that start with a plus sign.
      if (Is_Blank(line))
        File_Printf(doc, " \n");
      else if (line[0] != '+')
        Write_UVD_Text_Line(doc, "%s", line);
    }
  } else {
    File_Printf(doc, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
    for (int i = 0; i < count; ++i) {
      const char* line = c->lines[i];
      if (Is_Blank(line)) {
        File_Printf(doc, " \n");
        continue;
      }
      // A leading plus marks a continuation: the sign is removed and the line is indented without
      // a bullet, number or arrow.
      bool plus = line[0] == '+';
      const char* text = plus ? line + 1 : line;
      switch (style) {
        case 1:
          if (plus) File_Printf(doc, "   %s\n", text);
          else File_Printf(doc, " %s %s\n", "╬/o╬r"_cp, text);
          break;
        case 2:
          // The number is the index in the channel, from 0, so blank and continuation lines use up
          // numbers too.
          if (plus) File_Printf(doc, "    %s\n", text);
          else File_Printf(doc, " %2d %s\n", i, text);
          break;
        case 3:
          if (plus) File_Printf(doc, "     %s !\n", text);
          else File_Printf(doc, " >>> %s !\n", text);
          break;
        default:
          File_Printf(doc, " %s\n", text);
          break;
      }
    }
    File_Printf(doc, "#END_OF_TEXT\n");
  }
  c->active = 0;
}

double Channel_Box_Height(int k, int small) {
  if (!g_channels || !Valid_(k)) return 0.0;
  const Line_Channel& c = g_channels[k];
  double line = small ? 0.286 : 0.38;
  // Held as doubles so that a partly filled row adds its share. In mode 1, three text lines and
  // one blank give 3.8 * 0.38 + 0.38 = 1.824 cm.
  double t = c.text_lines, e = c.blank_lines;
  switch (c.mode) {
    case 2: return (t * 0.5 + 0.8) * line + e * 0.19;
    case 3: return (t / 3.0 + 0.8) * line + e * 0.19;
    case 1: return (t + 0.8) * line + e * 0.38;
    default: return (t + 0.8) * line + e * 0.19;
  }
}

void Write_Channel_Box(FILE* doc, int k, double width) { Write_Box(doc, k, width, false); }

void Write_Channel_Box_Small(FILE* doc, int k, double width) { Write_Box(doc, k, width, true); }

void Write_Message_List_To_Document(FILE* doc) {
  Open_Line_Channel(4);
  int index = Get_Current_List_Index();
  int count = Get_Message_List_Count(index);
  for (int i = 0; i < count; ++i) {
    const char* line = Get_Message_List_Line(index, i);
    if (!line) continue;
    std::string text = line;
    // The last byte of each message is dropped, whatever it is.
    if (!text.empty()) text.pop_back();
    Collect_Channel_Line(4, "%s%s", "╬b"_cp, text.c_str());
  }
  Write_Channel_Box(doc, 4, -1.0);
}
