// Saved load structures: the index of "Einwirk.def", saving, loading,
// renaming and deleting entries through a complete temporary file, and the
// dialog "Import / Export".

#include "loads/editor/load_structures.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/replacing_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "host/treeview.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_model.hpp"

namespace {

// Works from a small in-memory index of names, versions and byte offsets, filled by scanning the
// file for lines that start with "#". Saving, renaming and deleting hand a fill function to
// Rewrite, which lets it copy the parts to keep into the temporary file and then swaps the result
// in; the index is read again afterwards because offsets may have moved. Loading seeks to an
// indexed offset and lets the block reader refill the load model. The dialog turns its events into
// these steps. It shares the index with them through g, which also keeps the last tab and the
// dialog's place on the screen.
constexpr const char* kFile = "Einwirk.def";
constexpr const char* kTemporary = "Einwirk.de#";
// The guillemets of code page 850, one byte each, so that Parse_Header can find the ends of the
// name by comparing single characters.
constexpr char kOpen_Quote = '\xAE';
constexpr char kClose_Quote = '\xAF';
constexpr int kLine_Max = 510;

// Lives as long as the program: the tab and the centre outlast one showing of the dialog, while
// the entries are replaced by each scan. Only the first count entries are valid; what stands
// behind them may be left from an earlier scan.
struct Index {
  Saved_Structure_Entry entries[kSaved_Structures_Max] = {};
  int count = 0;
  int tab = 1;             // 1 save, 2 load, 3 rename, 4 delete
  int cx = -1, cy = -1;    // the dialog's centre
};
Index g;

// The file and its temporary copy in the folder of "DRAM"; false without it.
bool Paths(std::string* file, std::string* temporary) {
  // An unset variable and an empty one count the same. Without this check an empty value would
  // lead to files directly under "/".
  const char* folder = QMTGetEnv("DRAM");
  if (!folder || !*folder) return false;
  *file = std::string(folder) + "/" + kFile;
  // Callers that just read the file pass null here.
  if (temporary) *temporary = std::string(folder) + "/" + kTemporary;
  return true;
}

void Message(const char* const* lines, int n, const char* title = nullptr) {
  Init_Message();
  if (title) Set_Message_Title(title);
  for (int i = 0; i < n; ++i) Fill_Message(lines[i]);
  Draw_Message();
}

void Unchanged_Message() {
  const char* lines[] = {"Die gespeicherten Laststrukturen konnten nicht",
                         "geändert werden. Die Datei Einwirk.def ist unverändert."_cp};
  Message(lines, 2, "Fehler");
}

// Reads to the end of the current line.
void Skip_Line(std::FILE* in) {
  // An int, not a char, because EOF has to stay distinct from the byte 0xFF.
  int c;
  while ((c = std::fgetc(in)) != EOF && c != '\n') {
  }
}

// The offset of the "#" of the next header line behind the line at `from`;
// -1 when none follows.
long Next_Entry_Start(std::FILE* in, long from) {
  // `from` lies inside a header line, so the rest of that line is skipped before the search; the
  // next character read is then the first of a line.
  if (std::fseek(in, from, SEEK_SET) != 0) return -1;
  Skip_Line(in);
  bool line_start = true;
  for (int c; (c = std::fgetc(in)) != EOF;) {
    // The "#" has just been read, so the file position is one behind it. A "#" in the middle of a
    // line belongs to the body and does not count.
    if (line_start && c == '#') return std::ftell(in) - 1;
    line_start = c == '\n';
  }
  return -1;
}

// Writes the new file completely as the temporary copy and puts it in the
// place of the old one in one step; on any failure the old file stays.
template <class Fill>
bool Rewrite(Fill&& fill) {
  std::string file, temporary;
  if (!Paths(&file, &temporary)) return false;
  // Binary mode keeps the byte offsets of the index true, as no line ends are translated.
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  // The fill function gets the path of the old file, opens and closes that file itself, and
  // returns false to give the change up.
  bool ok = fill(file, out);
  // Catches failed writes whose results the fill function did not look at, such as those of
  // fprintf.
  if (std::ferror(out)) ok = false;
  // Closing writes out the last buffered bytes, so a full disk may show up only here. It has to
  // come before the rename.
  if (std::fclose(out) != 0) ok = false;
  if (!ok || std::rename(temporary.c_str(), file.c_str()) != 0) {
    // Reached both when filling and when renaming failed; no half-written copy is left behind.
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Parses the rest of a header line; false when it ends the scan.
bool Parse_Header(const char* line, Saved_Structure_Entry* e) {
  char* end = nullptr;
  // With "3 7 «Wind»" number becomes 3, version 7 and the name Wind. A line without a leading
  // number is refused.
  long number = std::strtol(line, &end, 10);
  if (end == line) return false;
  const char* p = end;
  long version = std::strtol(p, &end, 10);
  // Without a second number strtol leaves end at p, so p stays behind the first number: "3 «Wind»"
  // gives version 1 and the name is still found.
  if (end == p) version = 1;
  else p = end;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != kOpen_Quote) return false;
  ++p;
  std::size_t n = 0;
  while (p[n] && p[n] != kClose_Quote) ++n;
  // An empty name is refused. A missing closing quote is accepted, and the name then runs to the
  // end of the line.
  if (n == 0) return false;
  // A longer name is cut to 31 characters, which leaves room for the terminating zero.
  if (n > static_cast<std::size_t>(kSaved_Structure_Name_Length))
    n = kSaved_Structure_Name_Length;
  e->number = static_cast<int32_t>(number);
  e->version = static_cast<int32_t>(version);
  std::memcpy(e->name, p, n);
  e->name[n] = '\0';
  return true;
}

int Question(const char* const* lines, int n, const char* title = nullptr) {
  Init_Message();
  if (title) Set_Message_Title(title);
  Set_Message_Symbol(MESSAGE_SYMBOL_QUESTION, 1, 0, 0);
  for (int i = 0; i < n; ++i) Fill_Message(lines[i]);
  return Answer_is_Yes(0);
}

// Types 1 and 2 need their bit in flags, other types pass in any case. With flags 2 a record of
// type 1 is refused, while types 2 and 5 stay.
bool Allowed(const Imperfection_Record* m, int flags) {
  int bit = m->type == 1 ? 1 : m->type == 2 ? 2 : 0;
  return bit == 0 || (flags & bit) != 0;
}

}  // namespace

int Read_Saved_Structures_Index() {
  // Emptied first, so that a missing folder or file gives an empty index and not the entries of
  // the last scan.
  g.count = 0;
  std::string file;
  if (!Paths(&file, nullptr)) return 0;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return 0;
  bool line_start = true;
  for (int c; (c = std::fgetc(in)) != EOF;) {
    // Characters are passed over until a "#" stands at the start of a line; the first character of
    // the file counts as such a start.
    if (!line_start || c != '#') {
      line_start = c == '\n';
      continue;
    }
    // The "#" has been read already, so this is the offset just behind it. Renaming and deleting
    // rely on that: the "#" itself is at position - 1.
    long position = std::ftell(in);
    char line[kLine_Max + 1];
    std::size_t n = 0;
    // A line longer than the buffer is still read to its end and the surplus dropped, so the scan
    // goes on at the start of a line.
    while ((c = std::fgetc(in)) != EOF && c != '\n')
      if (n < kLine_Max) line[n++] = static_cast<char>(c);
    line[n] = '\0';
    line_start = true;
    Saved_Structure_Entry e{};
    // The offset is stored in 32 bits, so one that does not fit ends the scan, as does an
    // unreadable header. The entries found before it stay in the index.
    if (position < 0 || position > INT32_MAX || !Parse_Header(line, &e)) break;
    e.position = static_cast<int32_t>(position);
    g.entries[g.count++] = e;
    if (g.count == kSaved_Structures_Max) break;
  }
  std::fclose(in);
  return g.count;
}

int Saved_Structures_Count() { return g.count; }

// The pointer leads into the index itself, and the next scan may put another entry there. Copy
// what is needed beyond a scan.
const Saved_Structure_Entry* Saved_Structure_At(int index) {
  return index >= 0 && index < g.count ? &g.entries[index] : nullptr;
}

int Save_Load_Structure(const char* name) {
  char trimmed[kSaved_Structure_Name_Length + 1];
  // A null name is treated as empty. The buffer takes 31 characters and the zero, the same limit
  // Parse_Header applies on reading.
  Copy_Cut_String(trimmed, Trim_Blanks(name ? name : ""), sizeof trimmed);
  if (!trimmed[0]) {
    const char* lines[] = {"Bitte wählen Sie eine lesbare Bezeichnung."_cp};
    Message(lines, 1);
    return 0;
  }
  std::string file;
  if (!Paths(&file, nullptr)) return 0;
  // Scanned afresh, so the number is the count of entries now in the file: the first gets 0, the
  // fourth 3. After a deletion a number can occur twice, so entries are found by position and not
  // by number.
  int number = Read_Saved_Structures_Index();
  bool ok = Rewrite([&](const std::string& old, std::FILE* out) {
    // A file that cannot be opened is no failure here, since the first save has to create it.
    // Renaming and deleting do need the old file.
    if (std::FILE* in = std::fopen(old.c_str(), "rb")) {
      bool copied = Copy_Stream_Range(in, out, 0, -1);
      std::fclose(in);
      if (!copied) return false;
    }
    // The leading line break makes sure that the "#" starts a line even if the old file does not
    // end with one.
    std::fprintf(out, "\n#%d %d %c%s%c\n", number, kSaved_Structure_Version, kOpen_Quote, trimmed,
                 kClose_Quote);
    // The headerless setting lasts beyond this call, so it is put back right after writing;
    // otherwise later blocks would be handled as saved structures too.
    Set_Load_Blocks_Headerless(1, kSaved_Structure_Version);
    Write_EINWIRK_Block(out);
    Set_Load_Blocks_Headerless(0, kLoad_Block_Version);
    return true;
  });
  if (!ok) {
    Unchanged_Message();
    return 0;
  }
  Read_Saved_Structures_Index();
  return 1;
}

int Load_Saved_Structure(int index) {
  const Saved_Structure_Entry* e = Saved_Structure_At(index);
  std::string file;
  if (!e || !Paths(&file, nullptr)) return 0;
  // Asked before anything is touched; a "no" returns 0 and keeps the current model.
  if (Load_Model.actions.count > 0 || Load_Model.load_cases.count > 0) {
    const char* lines[] = {"Es sind bereits Einwirkungen und/oder Lastfälle"_cp,
                           "definiert! Das gespeicherte Belastungsschema",
                           "wird die aktuellen Definitionen überschreiben!"_cp,
                           "",
                           "Wenn bereits Lastbilder definiert sind, werden",
                           "diese entweder gelöscht oder falsch zugeordnet."_cp,
                           "",
                           "Wollen Sie das wirklich?"};
    if (!Question(lines, 8, "Warnung")) return 0;
  }
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return 0;
  // Opening and seeking come before Free_Load_Model, so a failure in either leaves the current
  // model as it is.
  if (std::fseek(in, e->position, SEEK_SET) != 0) {
    std::fclose(in);
    return 0;
  }
  Skip_Line(in);
  Free_Load_Model();
  // The body is read with the version from its own header line and not with the current one, so
  // entries saved under another version are read by their own rules.
  Set_Load_Blocks_Headerless(1, e->version);
  Read_EINWIRK_Block(in);
  Set_Load_Blocks_Headerless(0, kLoad_Block_Version);
  std::fclose(in);
  int flags = Get_Imperfection_Flags();
  for (Imperfection_Record* m = Load_Model.imperfections.head; m;) {
    // Taken before the deletion, because m can no longer be followed afterwards.
    Imperfection_Record* next = m->next;
    if (!Allowed(m, flags)) Delete_Imperfection(m);
    m = next;
  }
  return 1;
}

int Rename_Saved_Structure(int index, const char* name) {
  char trimmed[kSaved_Structure_Name_Length + 1];
  Copy_Cut_String(trimmed, Trim_Blanks(name ? name : ""), sizeof trimmed);
  const Saved_Structure_Entry* e = Saved_Structure_At(index);
  if (!e || !trimmed[0]) return 0;
  // A copy, so that the steps below do not depend on the index.
  const Saved_Structure_Entry entry = *e;
  bool ok = Rewrite([&](const std::string& old, std::FILE* out) {
    std::FILE* in = std::fopen(old.c_str(), "rb");
    if (!in) return false;
    // Copies up to and including the "#"; the new header line continues directly behind it. An
    // entry that had no version gets its 1 written out here.
    bool copied = Copy_Stream_Range(in, out, 0, entry.position);
    std::fprintf(out, "%d %d %c%s%c\n", entry.number, entry.version, kOpen_Quote, trimmed,
                 kClose_Quote);
    if (copied && std::fseek(in, entry.position, SEEK_SET) == 0) {
      // Passes over the old header line, so the second copy begins with the unchanged body.
      Skip_Line(in);
      copied = Copy_Stream_Range(in, out, std::ftell(in), -1);
    } else {
      copied = false;
    }
    std::fclose(in);
    return copied;
  });
  if (!ok) Unchanged_Message();
  // The entries behind it have moved with the longer or shorter name.
  Read_Saved_Structures_Index();
  return ok ? 1 : 0;
}

int Delete_Saved_Structure(int index) {
  const Saved_Structure_Entry* e = Saved_Structure_At(index);
  if (!e) return 0;
  const char* lines[] = {"Eintrag wirklich löschen?"_cp};
  if (!Question(lines, 1)) return 0;
  // Both offsets are taken now, before the file is rewritten and the index scanned again.
  const long start = e->position - 1;  // its "#"
  const long position = e->position;
  bool ok = Rewrite([&](const std::string& old, std::FILE* out) {
    std::FILE* in = std::fopen(old.c_str(), "rb");
    if (!in) return false;
    // With the "#" as the very first byte there is nothing in front to copy.
    bool copied = start <= 0 || Copy_Stream_Range(in, out, 0, start);
    // Cuts from "#" to "#". In "\n#0 7 «A»\n...\n\n#1 7 «B»\n" start is 1: the first line break is
    // kept and copying resumes at "#1", so the blank line in front of the deleted entry now
    // precedes the next one. Behind the last entry nothing follows and the result is -1.
    long next = Next_Entry_Start(in, position);
    if (copied && next >= 0) copied = Copy_Stream_Range(in, out, next, -1);
    std::fclose(in);
    return copied;
  });
  if (!ok) Unchanged_Message();
  Read_Saved_Structures_Index();
  return ok ? 1 : 0;
}

// The dialog ----------------------------------------------------------------------

namespace {

constexpr int kW = 380, kH = 340;
constexpr int kTab_Events = 100;  // tabs 101..104
// The tens digit is the tab to which the control belongs: 11 and 12 save, 21 and 22 load, 31 and
// 32 rename, 41 and 42 delete. The tab events from 101 on stay clear of these.
enum : int {
  kEvent_Close = 1,
  kEvent_Save_Name = 11,
  kEvent_Save = 12,
  kEvent_Load_List = 21,
  kEvent_Load = 22,
  kEvent_Rename_List = 31,
  kEvent_Rename_Name = 32,
  kEvent_Delete_List = 41,
  kEvent_Delete = 42,
};

// The corners are those at the time of definition; dx and dy say how far the sheet has been moved
// since, and direct drawing has to add them. The three lists share one selection, so an entry
// chosen on one tab is also the chosen one on the others. The name buffers hold the 28 characters
// of their input fields and the zero.
struct Dialog {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int dx = 0, dy = 0;
  int save_name = 0, save = 0;
  int lists[3] = {};  // load, rename, delete
  int load = 0, rename_name = 0, remove = 0;
  int selection = 0;
  char name[29] = {};
  char new_name[29] = {};
};

// For controls of the current tab that need an entry: -1 while the index is empty. Controls of
// other tabs get 0 instead.
int State_If(bool on) { return on ? 1 : -1; }

// A line of the page; the word, when one is given, drawn emphasised.
void Page_Line(const Dialog& d, int x, int y, const char* text, const char* word = nullptr) {
  int held = pxBuff(-1);
  Pop_RFont(0x1000);
  int sx = d.x1 + d.dx + x, sy = d.y1 + d.dy + y;
  pxFgc(BLACK_CI);
  pxText(sx, sy, text, static_cast<int>(std::strlen(text)));
  if (word) {
    if (const char* at = std::strstr(text, word)) {
      std::string before(text, static_cast<std::size_t>(at - text));
      // Measured in font 0x1000, the one set above, so that the blue word lands exactly on its
      // black copy.
      int wx = sx + Get_Text_Width_In_Font(before.c_str(), 0x1000);
      int n = static_cast<int>(std::strlen(word));
      pxFgc(BLUE_CI);
      pxText(wx, sy, word, n);
      // Drawn a second time one pixel to the right, which makes the word look bold.
      pxText(wx + 1, sy, word, n);
    }
  }
  Push_RFont();
  pxBuff(held);
}

void Fill_Lists(Dialog& d) {
  for (int list : d.lists) {
    Truncate_Stringlist_of_PS(list, 0, kSaved_Structures_Max);
    for (int i = 0; i < g.count; ++i) Fill_Stringlist_of_PS(list, BLACK_CI, g.entries[i].name);
  }
  // After deleting the last of three entries, selection 2 becomes 1. With no entries it becomes -1
  // and the next line raises it to 0, for which Saved_Structure_At gives null.
  if (d.selection >= g.count) d.selection = g.count - 1;
  if (d.selection < 0) d.selection = 0;
}

void Preset_New_Name(Dialog& d) {
  const Saved_Structure_Entry* e = Saved_Structure_At(d.selection);
  // Pads or cuts to exactly 28 characters, the width of the field; with no entry the field is
  // filled with blanks.
  std::snprintf(d.new_name, sizeof d.new_name, "%-28.28s", e ? e->name : "");
  // On other tabs the field has to stay at 0, so it is switched off and on again only here.
  if (g.tab == 3) {
    Change_Activity_PS(d.rename_name, 0);
    Change_Activity_PS(d.rename_name, State_If(g.count > 0));
  }
}

// Shows the controls and the explanation of the tab.
void Set_Up_Tab(Dialog& d, int tab) {
  // Set first, because Preset_New_Name at the end reads g.tab. It is also the tab with which the
  // dialog opens next time.
  g.tab = tab;
  bool any = g.count > 0;
  Change_Activity_PS(d.save_name, tab == 1 ? 1 : 0);
  Change_Activity_PS(d.save, tab == 1 ? 1 : 0);
  Change_Activity_PS(d.lists[0], tab == 2 ? State_If(any) : 0);
  Change_Activity_PS(d.load, tab == 2 ? State_If(any) : 0);
  Change_Activity_PS(d.lists[1], tab == 3 ? State_If(any) : 0);
  Change_Activity_PS(d.rename_name, tab == 3 ? State_If(any) : 0);
  Change_Activity_PS(d.lists[2], tab == 4 ? State_If(any) : 0);
  Change_Activity_PS(d.remove, tab == 4 ? State_If(any) : 0);
  int held = pxBuff(-1);
  pxFgc(MENUE_CI);
  // Clears the area of the explanation, since the texts are drawn straight onto the sheet and
  // would otherwise overlay those of the previous tab.
  pxRect(d.x1 + d.dx + 14, d.y1 + d.dy + 98, d.x2 + d.dx - 14, d.y1 + d.dy + 146);
  switch (tab) {
    case 1:
      Page_Line(d, 24, 112, "Sie können die aktuellen Defintionen"_cp);
      Page_Line(d, 24, 126, "von Einwirkungen und Lastfällen"_cp);
      Page_Line(d, 24, 140, "schreibtischbezogen speichern.", "speichern");
      Page_Line(d, 24, 178, "Bezeichnung");
      break;
    case 2:
      Page_Line(d, 24, 112, "Sie können bereits gespeicherte"_cp);
      Page_Line(d, 24, 126, "Defintionen laden. Hierdurch werden"_cp, "laden");
      Page_Line(d, 24, 140, "die aktuellen Definitionen überschrieben."_cp);
      break;
    case 3:
      Page_Line(d, 24, 112, "Sie können bereits gespeicherte"_cp);
      Page_Line(d, 24, 126, "Defintionen umbenennen.", "umbenennen");
      Page_Line(d, 24, 146, "Auswahl");
      Page_Line(d, 24, 272, "aktuelle Bezeichnung");
      break;
    default:
      Page_Line(d, 24, 112, "Sie können gespeicherte Definitionen"_cp);
      Page_Line(d, 24, 126, "löschen, wenn Sie sie nicht mehr benötigen."_cp, "löschen"_cp);
      break;
  }
  pxBuff(held);
  if (tab == 3) Preset_New_Name(d);
}

// After a change of the file: the lists again, the controls of the tab.
void Refresh(Dialog& d) {
  // The lists come first: they correct the selection, from which Set_Up_Tab then presets the new
  // name.
  Fill_Lists(d);
  Set_Up_Tab(d, g.tab);
}

void Rebuild_Editor_Tree() {
  if (!Load_Editor_Is_Open()) return;
  int held = pxBuff(-1);
  Clear_Load_Model_Tree(0);
  // Building follows the order of the list, so sorting has to come before it. Clearing and
  // building both leave the drawing to the one call below.
  Sort_Actions_By_Number();
  Build_Load_Model_Tree(0);
  redrawTreeView(Load_Model_Tree());
  pxBuff(held);
  Show_Start_Info_Page();
}

}  // namespace

void Saved_Structures_Dialog() {
  if (g.cx < 0) g.cx = NPIXEL_X / 2, g.cy = NPIXEL_Y / 2;
  // The sheet is given the addresses of the selection and the name buffers, so this object must
  // live until Undefine_Prop_Sheet.
  Dialog d;
  d.x1 = g.cx - kW / 2, d.y1 = g.cy - kH / 2;
  d.x2 = d.x1 + kW - 1, d.y2 = d.y1 + kH - 1;
  Check_Prop_Sheet_Frames(&d.x1, &d.y1, &d.x2, &d.y2);
  // Taken after the frame check, which may change the corners. The controls below are placed from
  // these values.
  const int x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2;
  Read_Saved_Structures_Index();

  int held = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Import / Export", 30, 1);
  Prop_Sheet_Displacement(&d.dx, &d.dy);
  int reg = Add_Register_to_PS(x1 + 10, y1 + 70, x2 - 10, y2 - 10, y1 + 92);
  static const struct {
    int from, to;
    const char* label;
  } kTabs[] = {{10, 89, "sichern"}, {90, 159, "laden"}, {160, 259, "umbenennen"},
               {260, 339, "löschen"_cp}};
  for (int t = 0; t < 4; ++t) {
    // The events follow the tab numbers: t = 0 gives 101, which the loop below turns back into tab
    // 1.
    int m = Add_Member_to_Register(reg, x1 + kTabs[t].from, x1 + kTabs[t].to, 1,
                                   kTab_Events + t + 1);
    Set_Comment_to_Button_PS(m, kTabs[t].label);
    Draw_Funny_Text_to_PS(x1 + kTabs[t].from + 10, y1 + 86, kTabs[t].label, 0x1000, 2);
  }
  Set_Selected_Register_Member(g.tab);
  std::snprintf(d.name, sizeof d.name, "%-28.28s", "");
  d.save_name = Add_Text_to_PS(x1 + 24, y1 + 184, 28, 0, kEvent_Save_Name, d.name);
  // The buttons for saving, loading and deleting share this place; Set_Up_Tab activates at most
  // the one of the current tab.
  d.save = Add_Single_Button_to_PS(x2 - 60, y2 - 46, 0, kEvent_Save, nullptr, &PS_OK_RASTER, 0);
  d.lists[0] = Add_Stringlist_to_PS(x1 + 24, y1 + 156, 0, kEvent_Load_List, 31, 2, 8, &d.selection);
  d.load = Add_Single_Button_to_PS(x2 - 60, y2 - 46, 0, kEvent_Load, nullptr, &PS_OK_RASTER, 0);
  d.lists[1] = Add_Stringlist_to_PS(x1 + 24, y1 + 152, 0, kEvent_Rename_List, 31, 2, 6,
                                    &d.selection);
  d.rename_name = Add_Text_to_PS(x1 + 24, y1 + 278, 28, 0, kEvent_Rename_Name, d.new_name);
  d.lists[2] = Add_Stringlist_to_PS(x1 + 24, y1 + 142, 0, kEvent_Delete_List, 31, 2, 8,
                                    &d.selection);
  d.remove = Add_Single_Button_to_PS(x2 - 60, y2 - 46, 0, kEvent_Delete, nullptr,
                                     &PS_REMOVE_RASTER, 0);
  Set_Windows_Break_Button(kEvent_Close);
  Activate_Prop_Sheet();
  pxDrawTransparentDIB("copysave.bmp", x1 + 10 + d.dx, y1 + 26 + d.dy, x2 - 10 + d.dx,
                       y1 + 65 + d.dy, 0, 0, 255, 0, 255);
  Fill_Lists(d);
  Set_Up_Tab(d, g.tab);
  pxBuff(held);

  bool loaded = false;
  for (bool done = false; !done;) {
    int ev = Edit_Prop_Sheet();
    // Read after every event, because the sheet may have been moved and the next texts must follow
    // it.
    Prop_Sheet_Displacement(&d.dx, &d.dy);
    switch (ev) {
      case kTab_Events + 1:
      case kTab_Events + 2:
      case kTab_Events + 3:
      case kTab_Events + 4:
        Set_Up_Tab(d, ev - kTab_Events);
        break;
      case kEvent_Save:
        // A successful save closes the dialog; after a refused or failed one it stays open for
        // another try.
        if (Save_Load_Structure(d.name)) done = true;
        break;
      case kEvent_Load:
        if (Load_Saved_Structure(d.selection)) loaded = done = true;
        break;
      case kEvent_Rename_List:
        // A different entry was chosen, so the field must show that entry's name.
        Preset_New_Name(d);
        break;
      case kEvent_Rename_Name:
        // A blank field is passed over without a message. After a successful rename the lists are
        // filled again, as they still show the old name.
        if (*Trim_Blanks(d.new_name) && Rename_Saved_Structure(d.selection, d.new_name))
          Refresh(d);
        break;
      case kEvent_Delete:
        if (Delete_Saved_Structure(d.selection)) Refresh(d);
        break;
      case kEvent_Close: done = true; break;
      default: break;
    }
  }
  // The centre includes the displacement, so the dialog opens next time where the user left it.
  g.cx = (x1 + x2) / 2 + d.dx, g.cy = (y1 + y2) / 2 + d.dy;
  Undefine_Prop_Sheet();
  // Done after the dialog's sheet is gone, and only if the load model was really replaced.
  if (loaded) Rebuild_Editor_Tree();
}
