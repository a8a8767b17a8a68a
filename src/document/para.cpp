// Paragraph text writer.

#include "document/para.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/desktop.h"

// Writes paragraph text as blocks of format records and text runs, with one shared state, g_para,
// tracking the open block. Setters change only the current format; Print_Para_Text compares it
// with the written one and emits a separator and a new record when they differ, then the text.
// End_Para_Text closes the block and restores the defaults. The Write_Para functions that take a
// separator or a format bypass the block state, so their callers must keep the record order
// themselves. Tab stops live outside the format, and a version counter reports their changes.
const Para_Format Default_Para_Format = {
    0, nullptr, nullptr, 4, 0.0, 0.0, 2, 2, 0.0, 0.0, 2, 2, 1.0, 0, 0, nullptr, nullptr};

namespace {

Para_Text_State g_para = {};

// Formats and prints through the stdio table's fprintf; false on failure.
bool Put_(FILE* stream, const char* format, ...) STAIRS_PRINTF(2, 3);
bool Put_(FILE* stream, const char* format, ...) {
  if (!stream) return false;
  char small[256];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass for long text needs its own copy.
  va_copy(copy, args);
  int n = vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string big;
  const char* text = small;
  if (n < 0) {
    va_end(copy);
    return false;
  }
  // n excludes the terminator, so a text of 256 characters no longer fits and gets a buffer of
  // 257.
  if (n >= static_cast<int>(sizeof small)) {
    big.resize(static_cast<size_t>(n) + 1);
    vsnprintf(big.data(), big.size(), format, copy);
    text = big.c_str();
  }
  va_end(copy);
  const QMT_STDIO_TABLE* table = QMT_STDIO_FCT ? QMT_STDIO_FCT : QMTDefaultStdioTable();
  // The finished text goes through "%s" so that a percent sign in it is not read as a format
  // again.
  return table->fprintf(stream, "%s", text) >= 0;
}

void Set_Up_() {
  // Later calls do nothing, which lets every setter call this first without losing earlier
  // settings.
  if (g_para.block_state != 0) return;
  g_para.current = Default_Para_Format;
  g_para.written = Default_Para_Format;
  g_para.tab_count = 0;
  g_para.tab_version = 0;
  g_para.written_tab_version = 0;
  g_para.block_state = 1;
}

bool Same_Format(const Para_Format& a, const Para_Format& b) {
  // Lengths are compared exactly. Tab positions and whatever writer_argument points to are not
  // seen here; tab_version covers the tabs.
  return a.flags == b.flags && a.first_writer == b.first_writer &&
         a.second_writer == b.second_writer && a.style == b.style &&
         a.space_before == b.space_before && a.further_length == b.further_length &&
         a.space_units == b.space_units && a.further_units == b.further_units &&
         a.first_length == b.first_length && a.second_length == b.second_length &&
         a.first_units == b.first_units && a.second_units == b.second_units &&
         a.line_factor == b.line_factor && a.first_int == b.first_int &&
         a.second_int == b.second_int && a.tab_writer == b.tab_writer &&
         a.writer_argument == b.writer_argument;
}

unsigned Derived_Flags(const Para_Format& f) {
  // These bits announce optional parts of the record, so they are rebuilt from the fields and
  // cannot disagree with what follows. Other bits pass through. A space of 6 and a line factor of
  // 1.5 on otherwise default fields give 0x410.
  unsigned flags = f.flags & ~(0x1u | 0x2u | 0x10u | 0x20u | 0x40u | 0x200u | 0x400u | 0x800u);
  if (f.first_writer) flags |= 0x1;
  if (f.second_writer) flags |= 0x2;
  if (f.space_before != 0.0) flags |= 0x10;
  if (f.first_length != 0.0 || f.second_length != 0.0) flags |= 0x20;
  if (f.tab_writer) flags |= 0x40;
  if (f.first_int != 0 || f.second_int != 0) flags |= 0x200;
  if (f.line_factor != 1.0) flags |= 0x400;
  if (f.further_length != 0.0) flags |= 0x800;
  return flags;
}

// The format record, with the keyword when asked; no "-1".
int Write_Record_(FILE* stream, const Para_Format& f, bool keyword) {
  if (keyword && !Put_(stream, "\n#SHOWPARA\n")) return -1;
  unsigned flags = Derived_Flags(f);
  if (!Put_(stream, "0x%x\n", flags)) return -1;
  // The writer callbacks return zero for failure, the reverse of this function's own 0 for
  // success.
  if ((flags & 0x1) && !f.first_writer(stream, f.writer_argument)) return -1;
  if ((flags & 0x2) && !f.second_writer(stream, f.writer_argument)) return -1;
  if (!Put_(stream, "%d\n", f.style)) return -1;
  if ((flags & 0x10) &&
      !Put_(stream, "%d %.6g\n", Para_Unit_Code(f.space_units), f.space_before))
    return -1;
  if ((flags & 0x20) &&
      !Put_(stream, "%d %.6g %d %.6g\n", Para_Unit_Code(f.first_units), f.first_length,
            Para_Unit_Code(f.second_units), f.second_length))
    return -1;
  if ((flags & 0x40) && !f.tab_writer(stream, f.writer_argument)) return -1;
  if ((flags & 0x400) && !Put_(stream, "%.6g\n", f.line_factor)) return -1;
  if ((flags & 0x800) &&
      !Put_(stream, "%d %.6g\n", Para_Unit_Code(f.further_units), f.further_length))
    return -1;
  // The optional parts follow a fixed order that is not the order of their bits: 0x200 comes last,
  // after 0x800.
  if ((flags & 0x200) && !Put_(stream, "%d %d\n", f.first_int, f.second_int)) return -1;
  return 0;
}

void Reset_Current() {
  g_para.current = Default_Para_Format;
  g_para.tab_count = 0;
  // Raising the version makes the next print in an open block start a new run even if the format
  // was already the default.
  g_para.tab_version += 1;
}

void Tabs_Changed() {
  g_para.tab_version += 1;
  // The tab writer stays set when the stops are cleared, so the next record carries an explicit
  // empty list instead of no tab part.
  g_para.current.tab_writer = Write_Para_Tabs;
}

}  // namespace

const Para_Text_State& Get_Para_Text_State() { return g_para; }

void Reset_Para_Writer_State() { g_para = Para_Text_State{}; }

int Para_Unit_Code(int unit_bits) {
  if (unit_bits & 0x2) return 2;
  if (unit_bits & 0x1) return 1;
  return 4;
}

int Write_Para_Record(FILE* stream, const Para_Format* format) {
  if (!stream) return -1;
  // The list is left open: the closing "-1" has to come from Write_Para_List_End.
  return Write_Record_(stream, format ? *format : Default_Para_Format, true);
}

int Print_Para_Text(FILE* stream, const char* format, ...) {
  if (!stream || !format) return -1;
  char text[kParaTextMax + 1];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Text over the limit is refused whole, before anything is written or the block state changes.
  if (n < 0 || n > kParaTextMax) return -1;

  if (g_para.block_state == 0) Set_Up_();
  switch (g_para.block_state) {
    case 1:
      if (Write_Record_(stream, g_para.current, true) != 0) return -1;
      if (!Put_(stream, "-1\n")) return -1;
      g_para.block_state = 2;
      // The space belongs to this one record. It must be cleared before the copy into written, or
      // the next print would see a difference and start a needless run.
      g_para.current.space_before = 0.0;
      g_para.tab_version = 0;
      g_para.written_tab_version = 0;
      g_para.written = g_para.current;
      break;
    case 2:
    case 3:
      if (!Same_Format(g_para.current, g_para.written) ||
          g_para.tab_version != g_para.written_tab_version) {
        // A run that stops in mid-line needs its line ended first, because the keyword must start
        // a line of its own.
        if (g_para.block_state == 3) {
          if (!Put_(stream, "\n")) return -1;
          g_para.block_state = 2;
        }
        // Within a block the space moves from the format record to the separator. After
        // Add_Para_Space(6) the separator reads 0x1004 with the line "2 6", and the record that
        // follows has no 0x10 part.
        double space = g_para.current.space_before;
        g_para.current.space_before = 0.0;
        // Bit 0x4 tells that another record follows; the separator written by End_Para_Text lacks
        // it.
        unsigned sep = 0x4;
        // Bit 0x100 is set only if the run being closed and the one being opened both carry 0x80.
        if ((g_para.current.flags & 0x80) && (g_para.written.flags & 0x80)) sep |= 0x100;
        if (g_para.written.flags & 0x2000) sep |= 0x2000;
        if (!Put_(stream, "#END_OF_TEXT\n")) return -1;
        if (space == 0.0) {
          if (!Put_(stream, "0x%x\n", sep)) return -1;
        } else {
          if (!Put_(stream, "0x%x\n%d %.6g\n", sep | 0x1000, 2, space)) return -1;
        }
        if (Write_Record_(stream, g_para.current, false) != 0) return -1;
        if (!Put_(stream, "-1\n")) return -1;
        g_para.written = g_para.current;
        g_para.written_tab_version = g_para.tab_version;
      }
      break;
    default:
      return -1;
  }

  const char* p = text;
  while (*p) {
    const char* nl = p;
    while (*nl && *nl != '\n') ++nl;
    if (nl > p || *nl == '\n') {
      // Each text line starts with a blank, so none can begin with "#" like the keyword lines.
      // "ab\n\ncd" becomes " ab", " " and " cd", and state 3 lets the next call continue the last
      // line without another blank.
      if (g_para.block_state != 3) {
        if (!Put_(stream, " ")) return -1;
        g_para.block_state = 3;
      }
      if (nl > p && !Put_(stream, "%.*s", static_cast<int>(nl - p), p)) return -1;
    }
    if (*nl == '\n') {
      if (!Put_(stream, "\n")) return -1;
      g_para.block_state = 2;
      p = nl + 1;
    } else {
      p = nl;
    }
  }
  return 0;
}

int End_Para_Text(FILE* stream) {
  if (g_para.block_state == 0) {
    Set_Up_();
    g_para.tab_version = 1;
    return -1;
  }
  // With no stream an open block is abandoned without its end record; the settings are still
  // reset.
  if (g_para.block_state == 1 || !stream) {
    Reset_Current();
    g_para.block_state = 1;
    return -1;
  }
  int result = 0;
  // Breaking out of this single pass, rather than returning, makes sure the reset below runs after
  // a failed write too.
  do {
    if (g_para.block_state == 3 && !Put_(stream, "\n")) { result = -1; break; }
    if (!Put_(stream, "#END_OF_TEXT\n")) { result = -1; break; }
    unsigned sep = 0;
    if ((g_para.current.flags & 0x80) && (g_para.written.flags & 0x80)) sep |= 0x100;
    if (g_para.written.flags & 0x2000) sep |= 0x2000;
    double space = g_para.current.space_before;
    if (space != 0.0) {
      // Space still pending at the end is written with the closing separator, not carried into the
      // next block.
      if (!Put_(stream, "0x%x\n%d %.6g\n", sep | 0x1000, 2, space)) { result = -1; break; }
    } else if (!Put_(stream, "0x%x\n", sep)) {
      result = -1;
      break;
    }
    if (!Put_(stream, "%d\n", -1)) result = -1;
  } while (false);
  Reset_Current();
  g_para.block_state = 1;
  return result;
}

void Reset_Para_Format() {
  if (g_para.block_state == 0) {
    Set_Up_();
    g_para.tab_version = 1;
    return;
  }
  // An open block stays open; only the format of the text still to come changes.
  Reset_Current();
}

// Set_Up_ has to run before the assignment, because a later set-up would put the defaults back
// over it.
void Set_Para_Style(int n) { Set_Up_(); g_para.current.style = n; }
int Get_Para_Style() { Set_Up_(); return g_para.current.style; }
// Spaces add up until a record or separator uses them: 3 and then 4 give 7.
void Add_Para_Space(double d) { Set_Up_(); g_para.current.space_before += d; }
// This marks the run already written, so the next print sees a difference and closes it with
// 0x2000. Opening a block overwrites written, so the mark counts only while a block is open.
void Set_Para_End_Flag() { Set_Up_(); g_para.written.flags |= 0x2000; }
unsigned Set_Para_Flags(unsigned f) {
  Set_Up_();
  // Only bits 0x8, 0x80 and 0x100 are taken from f, and they replace the old ones: 0x80 with f
  // 0x109 becomes 0x108.
  g_para.current.flags = (g_para.current.flags & ~0x188u) + (f & 0x188u);
  return g_para.current.flags;
}
void Set_Para_Length(double d) { Set_Up_(); g_para.current.further_length = d; }
double Get_Para_Length() { Set_Up_(); return g_para.current.further_length; }
void Set_Para_Line_Factor(double x) { Set_Up_(); g_para.current.line_factor = x; }
double Get_Para_Line_Factor() { Set_Up_(); return g_para.current.line_factor; }
void Set_Para_First_Length(double d) { Set_Up_(); g_para.current.first_length = d; }
double Get_Para_First_Length() { Set_Up_(); return g_para.current.first_length; }
void Set_Para_Second_Length(double d) { Set_Up_(); g_para.current.second_length = d; }
double Get_Para_Second_Length() { Set_Up_(); return g_para.current.second_length; }

void Set_Para_Tabs(int type, const int* types, const double* positions, int n) {
  if (n > 0 && positions) {
    // Stops beyond kParaMaxTabs are dropped without an error.
    int count = n < kParaMaxTabs ? n : kParaMaxTabs;
    g_para.tab_count = count;
    for (int i = 0; i < count; ++i) {
      g_para.tab_positions[i] = positions[i];
      g_para.tab_types[i] = types ? types[i] : type;
    }
    Tabs_Changed();
    return;
  }
  // Clearing stops that are already absent leaves the version alone and so causes no new run.
  if (g_para.tab_count != 0) {
    g_para.tab_count = 0;
    Tabs_Changed();
  }
}

void Set_Para_Tab_Interval(int type, double d) {
  if (d > 0) {
    // The count -1 marks regular stops, with slot 0 holding the distance and its type.
    g_para.tab_count = -1;
    g_para.tab_positions[0] = d;
    g_para.tab_types[0] = type;
    Tabs_Changed();
    return;
  }
  if (g_para.tab_count != 0) {
    g_para.tab_count = 0;
    Tabs_Changed();
  }
}

void Clear_Para_Tabs() {
  if (g_para.tab_count != 0) {
    g_para.tab_count = 0;
    Tabs_Changed();
  }
}

// Serves as the tab_writer callback: it reads the stops from g_para, ignores its argument and
// returns nonzero on success.
int Write_Para_Tabs(FILE* stream, void*) {
  if (!stream) return 0;
  if (g_para.tab_count == -1)
    return Write_Para_Tab_Interval(stream, g_para.tab_types[0], g_para.tab_positions[0]);
  return Write_Para_Tab_List(stream, 0, g_para.tab_types, g_para.tab_positions,
                             g_para.tab_count);
}

int Write_Para_Tab_List(FILE* stream, int type, const int* types, const double* positions,
                        int n) {
  if (!stream) return 0;
  int count = n > 0 ? n : 0;
  if (!Put_(stream, "0x%x %d\n", 0u, count)) return 0;
  for (int i = 0; i < count && positions; ++i) {
    int t = types ? types[i] : type;
    if (!Put_(stream, "%d %.6g\n", Para_Unit_Code(t), positions[i])) return 0;
  }
  return 1;
}

int Write_Para_Tab_Interval(FILE* stream, int type, double d) {
  if (!stream) return 0;
  // The leading 0x2 marks regular stops, where a list starts with 0x0 and its count.
  if (!Put_(stream, "0x%x\n%d %.6g\n", 2u, Para_Unit_Code(type), d)) return 0;
  return 1;
}

int Write_Para_Separator_And_Record(FILE* stream, const Para_Separator* separator,
                                    const Para_Format* format) {
  if (!stream) return -1;
  if (!separator) {
    if (!Put_(stream, "0x4\n")) return -1;
  } else if (separator->space == 0.0) {
    // Bit 0x1000 is cleared here and set below so that it matches the presence of a space line:
    // flags 0x100 with a space of 3 give 0x1104.
    if (!Put_(stream, "0x%x\n", (separator->flags & ~0x1000u) | 0x4u)) return -1;
  } else if (!Put_(stream, "0x%x\n%d %.6g\n", separator->flags | 0x1004u,
                   Para_Unit_Code(separator->space_units), separator->space)) {
    return -1;
  }
  return Write_Record_(stream, format ? *format : Default_Para_Format, false);
}

int Write_Para_End_Record(FILE* stream, const Para_Separator* separator) {
  if (!stream) return -1;
  if (!separator) {
    if (!Put_(stream, "0x0\n")) return -1;
  } else if (separator->space != 0.0) {
    if (!Put_(stream, "0x%x\n%d %.6g\n", (separator->flags & ~0x4u) | 0x1000u,
              Para_Unit_Code(separator->space_units), separator->space))
      return -1;
  } else if (!Put_(stream, "0x%x\n", separator->flags & ~0x1004u)) {
    return -1;
  }
  return Put_(stream, "-1\n") ? 0 : -1;
}

int Write_Para_List_End(FILE* stream) { return Put_(stream, "-1\n") ? 0 : -1; }
int Write_Para_End_Of_Text(FILE* stream) { return Put_(stream, "#END_OF_TEXT\n") ? 0 : -1; }
