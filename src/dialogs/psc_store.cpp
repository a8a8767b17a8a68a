// The named data-set store: index, file rewrite, load, and the dialog with
// its save, load and edit tabs.

#include "dialogs/psc_store.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"

namespace {

// A record is a line with this prefix and the key, two lines with kHeadPrefix holding the name and
// the time, and then the payload up to the next key line.
constexpr const char* kKeyPrefix = "##### ";
constexpr const char* kHeadPrefix = "~~~~~ ";
// Both prefixes have exactly this length; a change to one has to change the other and this number.
constexpr int kPrefixLength = 6;
constexpr int kLineMax = 500;  // 499 characters and the terminator
// The store holds a few kilobytes per data set: a larger file is no store
// of this program and is not read.
constexpr long kStoreMax = 16L * 1024 * 1024;

const char* const kWeekdays[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                  "Donnerstag", "Freitag", "Samstag"};

struct Store {
  // The list is in file order, and Rewrite_PSC_File depends on it: a record ends where the next
  // one in the list begins.
  PSC_Record* head = nullptr;
  PSC_Record* tail = nullptr;
  int count = 0;
  char file[261] = {};
  // Points into the list, so Free_PSC_Index clears it together with the records.
  PSC_Record* selected = nullptr;
  // Set to 1 while renames or deletions exist in the list but not yet in the file.
  int pending = 0;
  PSC_Callback read = nullptr;
  PSC_Callback write = nullptr;
  void* user = nullptr;
  // Survives the dialog, so the next one opens on the tab used last.
  int tab = 1;
  bool centre_known = false;
  int cx = 0, cy = 0;
  bool rename_centre_known = false;
  int rcx = 0, rcy = 0;
  // Pixels by which a low screen shortens the dialog; Fill_PSC_List moves the tab pictures up by
  // as much.
  int reduction = 0;
  // Why the file cannot be read or written ("" when it can): the name and
  // the cause, for the box that says so.
  char problem[400] = {};
} g;

// Reads one line (at most 499 characters); false at the end of the file.
// The line end ("\n" or "\r\n") is removed; the rest of a longer line is
// read as the next line.
bool Read_Text_Line(FILE* f, char* line) {
  if (!std::fgets(line, kLineMax, f)) return false;
  std::size_t n = std::strlen(line);
  if (n && line[n - 1] == '\n') line[--n] = 0;
  // Tested after the line feed is gone, so "\r\n" loses both characters and a bare "\n" just one.
  if (n && line[n - 1] == '\r') line[--n] = 0;
  return true;
}

bool Starts(const char* line, const char* prefix) {
  return std::strncmp(line, prefix, kPrefixLength) == 0;
}

void Saved_Text(PSC_Record* r) {
  std::time_t t = static_cast<std::time_t>(r->time);
  std::tm tm{};
  // A time that cannot be converted leaves the text empty; the record stays usable.
  if (!localtime_r(&t, &tm)) {
    r->saved[0] = 0;
    return;
  }
  char text[96];
  // Months count from 0 and years from 1900 in tm, hence the two additions. Minutes are padded, so
  // five past nine reads 9:05.
  std::snprintf(text, sizeof text, "gespeichert am %s, %d. %d. %d %d:%02d Uhr",
                kWeekdays[tm.tm_wday % 7], tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min);
  Copy_Cut_String(r->saved, text, sizeof r->saved);
}

bool Form_File_Name() {
  g.file[0] = 0;
  const char* dram = QMTGetEnv("DRAM");
  const char* program = CurOb_Programstring();
  if (!dram || !program || !*program) return false;
  int n = std::snprintf(g.file, sizeof g.file, "%s/%s.PSC", dram, program);
  // A name that would be cut is rejected, as it would point to a different file. The empty g.file
  // then makes rewriting and loading return 0.
  if (n < 0 || n >= static_cast<int>(sizeof g.file)) {
    g.file[0] = 0;
    return false;
  }
  return true;
}

void Set_Problem(const char* file, const char* cause) {
  std::snprintf(g.problem, sizeof g.problem, "%s: %s", file, cause);
}

// The store opened for reading as the program's data files are opened: a
// regular file, not a FIFO (its open would wait for a writer) nor a device
// (read without end), a folder or a link that leads nowhere, and of a
// bounded size. A missing file is null without a problem; any other
// failure is null with the problem noted. `size` receives the file's size.
FILE* Open_Store(long* size) {
  *size = 0;
  char cause[160] = "";
  FILE* f = Open_Regular_File(g.file, "rb", cause, sizeof cause);
  if (!f) {
    struct stat st {};
    // lstat looks at the name itself, so a link that leads nowhere counts as present and is
    // reported; only a name that does not exist passes as a missing store.
    if (lstat(g.file, &st) != 0 && errno == ENOENT) return nullptr;
    Set_Problem(g.file, cause);
    return nullptr;
  }
  struct stat st {};
  // The size is taken from the open stream, so it belongs to the very file that will be read, even
  // if the name is replaced meanwhile.
  if (fstat(fileno(f), &st) != 0) {
    // The cause is taken before the stream is closed, because closing may change errno.
    Set_Problem(g.file, Error_Cause(errno));
    std::fclose(f);
    return nullptr;
  }
  if (st.st_size > kStoreMax) {
    std::snprintf(cause, sizeof cause, "%s %ld Bytes", "größer als"_cp, kStoreMax);
    Set_Problem(g.file, cause);
    std::fclose(f);
    return nullptr;
  }
  *size = static_cast<long>(st.st_size);
  return f;
}

void Message_Lines(const char* const* lines, int n) {
  Init_Message();
  for (int i = 0; i < n; ++i) Fill_Message(lines[i]);
  Draw_Message();
}

// Skips one line of the source.
void Skip_Line(FILE* in) {
  char line[kLineMax];
  Read_Text_Line(in, line);
}

// Runs the write call-back into a scratch stream; null when a payload line
// begins with the record prefix (the store would no longer be readable).
FILE* Payload(bool* refused) {
  *refused = false;
  FILE* scratch = std::tmpfile();
  if (!scratch) return nullptr;
  // Without a call-back the payload is empty, which still makes a valid record.
  if (g.write) g.write(scratch, g.user);
  std::fflush(scratch);
  std::rewind(scratch);
  char line[kLineMax];
  bool at_line_start = true;
  while (std::fgets(line, sizeof line, scratch)) {
    if (at_line_start && Starts(line, kKeyPrefix)) {
      *refused = true;
      std::fclose(scratch);
      return nullptr;
    }
    std::size_t n = std::strlen(line);
    at_line_start = n > 0 && line[n - 1] == '\n';
  }
  // The check has read the stream to its end, so it is set back for the caller, who copies it and
  // closes it.
  std::rewind(scratch);
  return scratch;
}

// Looks for the nearest record the list displays. States: 1 belongs to the asked key, 2 is
// renamed, 0 belongs to another key and -1 is deleted.
PSC_Record* Shown_After(PSC_Record* r) {
  for (PSC_Record* p = r->next; p; p = p->next)
    if (p->state == 1 || p->state == 2) return p;
  return nullptr;
}
PSC_Record* Shown_Before(PSC_Record* r) {
  for (PSC_Record* p = r->previous; p; p = p->previous)
    if (p->state == 1 || p->state == 2) return p;
  return nullptr;
}

}  // namespace

// ---- index -------------------------------------------------------------------

void Free_PSC_Index() {
  PSC_Record* r = g.head;
  while (r) {
    // The link is read before the record is deleted.
    PSC_Record* next = r->next;
    delete r;
    r = next;
  }
  g.head = g.tail = nullptr;
  g.count = 0;
  // Would otherwise point to a deleted record.
  g.selected = nullptr;
}

int Read_PSC_Index(const char* key) {
  Free_PSC_Index();
  g.problem[0] = 0;
  if (!Form_File_Name()) return 0;
  long size = 0;
  FILE* f = Open_Store(&size);
  if (!f) return 0;
  char line[kLineMax];
  for (;;) {
    // What is appended while the index is read is not read.
    long position = std::ftell(f);
    if (position < 0 || position >= size) break;
    if (!Read_Text_Line(f, line)) break;
    // Payload lines are passed over here; the search goes on until the next key line.
    if (!Starts(line, kKeyPrefix)) continue;
    auto* r = new (std::nothrow) PSC_Record{};
    if (!r) break;
    // The offset is where the key line begins. Loading seeks to it, and rewriting uses it both as
    // this record's start and as the end of the one before.
    r->offset = position;
    Copy_Cut_String(r->key, line + kPrefixLength, sizeof r->key);
    // A key line without its head lines makes no record, and the scan goes on after the line just
    // read.
    if (!Read_Text_Line(f, line) || !Starts(line, kHeadPrefix)) {
      delete r;
      continue;
    }
    Copy_Cut_String(r->name, line + kPrefixLength, sizeof r->name);
    if (!Read_Text_Line(f, line) || !Starts(line, kHeadPrefix)) {
      delete r;
      continue;
    }
    // Text without leading digits gives 0.
    r->time = std::strtoul(line + kPrefixLength, nullptr, 10);
    // Records of other keys stay in the list with state 0: they are not displayed, but
    // Rewrite_PSC_File needs them to carry them over. A null key gives state 0 to all.
    r->state = key && std::strcmp(r->key, key) == 0 ? 1 : 0;
    Saved_Text(r);
    // Appending at the tail keeps the list in file order.
    r->previous = g.tail;
    if (g.tail)
      g.tail->next = r;
    else
      g.head = r;
    g.tail = r;
    ++g.count;
  }
  std::fclose(f);
  return g.count;
}

PSC_Record* PSC_First_Record() { return g.head; }
const char* PSC_File_Name() { return g.file; }
const char* PSC_File_Problem() { return g.problem; }
void PSC_Set_Callbacks(PSC_Callback read, PSC_Callback write, void* user) {
  // user is stored unseen and handed to both call-backs.
  g.read = read, g.write = write, g.user = user;
}
void PSC_Select(PSC_Record* record) { g.selected = record; }
PSC_Record* PSC_Selected() { return g.selected; }
int PSC_Change_Pending() { return g.pending; }

void PSC_Rename_Selected(const char* name) {
  if (!g.selected || !name) return;
  const char* trimmed = Trim_Blanks(name);
  // A name of blanks leaves the record as it was.
  if (!*trimmed) return;
  Copy_Cut_String(g.selected->name, trimmed, sizeof g.selected->name);
  // State 2 tells Rewrite_PSC_File to write new head lines; until then the new name exists in
  // memory only.
  g.selected->state = 2;
  g.pending = 1;
}

void PSC_Delete_Selected() {
  PSC_Record* r = g.selected;
  if (!r) return;
  // The record is marked and not unlinked: its offset still ends the record before it, which would
  // otherwise take over the deleted payload when the file is rewritten.
  r->state = -1;
  g.pending = 1;
  PSC_Record* next = Shown_After(r);
  // The selection goes to the next displayed record, else to the previous one, and is null when
  // none is left.
  g.selected = next ? next : Shown_Before(r);
}

// ---- file --------------------------------------------------------------------

int Rewrite_PSC_File(const char* key, const char* name) {
  // Returns 1 when the file is written, 0 on failure and -1 when the payload is refused. With a
  // null name no record is added and just pending changes are written.
  if (!g.file[0]) return 0;
  g.problem[0] = 0;
  // A name that stands for something other than a readable store is left
  // as it is: it is not replaced by a new file.
  long size = 0;
  FILE* in = Open_Store(&size);
  // No stream and no problem means that there is no store yet, and the function goes on to create
  // one.
  if (!in && g.problem[0]) return 0;
  FILE* scratch = nullptr;
  if (name) {
    bool refused = false;
    // The payload is produced before the new file is opened, so a refusal leaves nothing to clean
    // up on disk.
    scratch = Payload(&refused);
    if (!scratch) {
      if (in) std::fclose(in);
      if (!refused) Set_Problem("temporäre Datei"_cp, Error_Cause(errno));
      return refused ? -1 : 0;
    }
  }
  // Room for the 260 characters g.file can hold, the "~" and the terminator.
  char temp[262];
  // Beside the store and so in the same folder, which lets the final rename replace the old file
  // without copying.
  std::snprintf(temp, sizeof temp, "%s~", g.file);
  FILE* out = std::fopen(temp, "wb");
  if (!out) {
    Set_Problem(temp, Error_Cause(errno));
    if (scratch) std::fclose(scratch);
    if (in) std::fclose(in);
    return 0;
  }
  // Cleared so that a value found after the loop comes from the steps below; if none set it, EIO
  // is reported.
  errno = 0;
  bool ok = true;
  for (PSC_Record* r = g.head; r && ok; r = r->next) {
    if (r->state == -1) continue;
    if (!in) break;
    // The end is the next record's offset even when that one is deleted; -1 stands for the end of
    // the file. With offsets 0, 120 and 300 and the middle record deleted, bytes 0 to 120 and 300
    // to the end are copied.
    long end = r->next ? r->next->offset : -1;
    long from = r->offset;
    // A renamed record gets fresh head lines with its old time. The three old ones are skipped in
    // the source, and the copying starts at its payload.
    if (r->state == 2) {
      if (std::fseek(in, r->offset, SEEK_SET) != 0) {
        ok = false;
        break;
      }
      Skip_Line(in);
      Skip_Line(in);
      Skip_Line(in);
      from = std::ftell(in);
      std::fprintf(out, "##### %s\n~~~~~ %s\n~~~~~ %lu\n", r->key, r->name, r->time);
    }
    // Nothing lies between the head and the next record, so there is no payload to copy.
    if (end >= 0 && end <= from) continue;
    ok = Copy_Stream_Range(in, out, from, end);
  }
  if (ok && name) {
    // The new record goes to the end of the file with the present time, whatever it may replace.
    unsigned long now = static_cast<unsigned long>(std::time(nullptr));
    std::fprintf(out, "##### %s\n~~~~~ %s\n~~~~~ %lu\n", key ? key : "", Trim_Blanks(name), now);
    ok = Copy_Stream_Range(scratch, out, 0, -1);
    // Ends a payload that lacks a final line end; the next key line has to begin a line or it
    // would not be found.
    std::fputc('\n', out);
  }
  if (scratch) std::fclose(scratch);
  if (in) std::fclose(in);
  // The prints above are not checked singly, as the stream remembers an error. Closing is checked
  // too, because the last buffered bytes may fail only then.
  if (std::ferror(out)) ok = false;
  if (std::fclose(out) != 0) ok = false;
  if (!ok) Set_Problem(temp, Error_Cause(errno ? errno : EIO));
  // The new file replaces the old one in one step; on any failure the old
  // file stays as it was.
  if (ok && std::rename(temp, g.file) != 0) {
    Set_Problem(g.file, Error_Cause(errno));
    ok = false;
  }
  if (!ok) {
    // A half-written file must not stay behind beside the store.
    std::remove(temp);
    return 0;
  }
  // The list still holds the offsets of the old file, so the index has to be read again before the
  // next load or rewrite.
  g.pending = 0;
  return 1;
}

int Save_PSC_Record(const char* key, const char* name) {
  // Names are held to 48 characters and the terminator, and the comparison below uses the cut
  // form.
  char trimmed[49];
  Copy_Cut_String(trimmed, Trim_Blanks(name ? name : ""), sizeof trimmed);
  if (!trimmed[0]) {
    const char* lines[] = {"Bitte geben Sie einen lesbaren Namen",
                           "für das zu speichernde Lastschema ein."_cp};
    Message_Lines(lines, 2);
    return 0;
  }
  PSC_Record* replaced = nullptr;
  int replaced_state = 0;
  for (PSC_Record* r = g.head; r; r = r->next) {
    // Only a displayed record with the same name and key counts as existing. The same name under
    // another key is no conflict, and a pending new name already counts.
    if ((r->state == 1 || r->state == 2) && std::strcmp(r->name, trimmed) == 0 &&
        std::strcmp(r->key, key ? key : "") == 0) {
      Init_Message();
      Fill_Message("Der Datensatz mit der Bezeichnung");
      Fill_Message(name);
      Fill_Message("existiert bereits!");
      Fill_Message("Soll der Datensatz überschrieben werden?"_cp);
      // Declining returns before anything has been marked or written.
      if (!Answer_is_Yes(1)) return 0;
      replaced = r;
      replaced_state = r->state;
      // Marked as deleted, the old record is left out by the same rewrite that appends the new
      // one, so the file does not hold both or neither in between.
      r->state = -1;
      break;
    }
  }
  // The rewrite goes through the whole list, so renames and deletions still pending are written
  // along with the save.
  int written = Rewrite_PSC_File(key, trimmed);
  if (written == 1) return 1;
  // The file was not changed, so the old record gets its former state back and appears in the list
  // again.
  if (replaced) replaced->state = replaced_state;
  if (written < 0) {
    const char* lines[] = {"Der Datensatz kann nicht gespeichert werden:",
                           "eine Datenzeile beginnt mit \"##### \"."};
    Message_Lines(lines, 2);
  } else if (g.file[0]) {
    const char* lines[] = {"Der Datensatz konnte nicht gespeichert werden.",
                           "Die Datei ist unverändert."_cp, g.problem};
    Message_Lines(lines, g.problem[0] ? 3 : 2);
  }
  return 0;
}

int Load_PSC_Record() {
  if (!g.selected || !g.file[0]) return 0;
  long size = 0;
  FILE* f = Open_Store(&size);
  if (!f) return 0;
  if (std::fseek(f, g.selected->offset, SEEK_SET) != 0) {
    std::fclose(f);
    return 0;
  }
  // The head lines must still be those of the indexed record (key and
  // time; the name may be a pending rename): the file may have been cut or
  // written anew since the index was read. Otherwise nothing is read.
  const PSC_Record& r = *g.selected;
  // The buffer has the size of the record's key, so a long key is cut here as it was in the index
  // and still compares equal.
  char line[kLineMax], key[sizeof r.key];
  bool head = Read_Text_Line(f, line) && Starts(line, kKeyPrefix);
  if (head) {
    Copy_Cut_String(key, line + kPrefixLength, sizeof key);
    // Evaluation stops at the first mismatch. When the chain holds, the three head lines have been
    // read and the stream stands at the first payload line.
    head = std::strcmp(key, r.key) == 0 && Read_Text_Line(f, line) && Starts(line, kHeadPrefix) &&
           Read_Text_Line(f, line) && Starts(line, kHeadPrefix) &&
           std::strtoul(line + kPrefixLength, nullptr, 10) == r.time;
  }
  // The stream is not limited to this record: the call-back has to stop by itself at the next key
  // line or at the end of the file.
  if (head && g.read) g.read(f, g.user);
  std::fclose(f);
  return head ? 1 : 0;
}

int Load_Selected_PSC_Record() { return g.selected ? Load_PSC_Record() : 0; }

// ---- list --------------------------------------------------------------------

namespace {
bool g_list_colours = false;
int g_green = 0, g_grey = 0, g_black = 0;
int g_zone_value = 0;  // the hot zones store the record's number here
constexpr int kFolderImage = 1;
}  // namespace

void Fill_PSC_List(int area) {
  if (!SV_Area(area)) return;
  // The colours are looked up at the first filling and kept for later ones.
  if (!g_list_colours) {
    g_green = Nearest_Color_Index(160, 224, 128);
    g_grey = Nearest_Color_Index(130, 130, 130);
    g_black = Nearest_Color_Index(0, 0, 0);
    g_list_colours = true;
  }
  SV_Clear_Items(area);
  int d = g.reduction;
  int background = SV_Get_Background(area);
  if (g.tab == 1)
    SV_Add_Bitmap(area, "Save_PSC_Data.bmp", 280, 170 - d, 400, 342 - d, background);
  else if (g.tab == 2)
    SV_Add_Bitmap(area, "Load_PSC_Data.bmp", 250, 210 - d, 388, 382 - d, background);
  else
    SV_Add_Bitmap(area, "Work_PSC_Data.bmp", 245, 220 - d, 400, 382 - d, background);
  SV_Fix_Bitmap(area);
  // The records keep left of the tab's picture (from x 245 on the load
  // and edit tabs, 280 on the save tab): a row's band and zone end before it.
  const int row_right = (g.tab == 1 ? 280 : 245) - 6;
  // Records stand 31 pixels apart, at y 24, 55, 86 and so on; a row's band reaches from 11 above
  // to 15 below its y.
  int y = 24, number = 0;
  // Drops a click that belongs to the list being replaced.
  g_zone_value = 0;
  for (PSC_Record* r = g.head; r; r = r->next) {
    // Counts the records that are not displayed as well, because Take_Zone_Selection counts
    // through the whole list. States 0, 1, -1, 1 give zones numbered 2 and 4.
    ++number;
    if (r->state != 1 && r->state != 2) continue;
    bool selected = r == g.selected;
    if (selected) SV_Add_Filled_Rect(area, 9, y - 11, row_right, y + 15, g_green);
    SV_Add_Tree_Image(area, kFolderImage, 12, y - 11, 28, y + 3, g_black);
    SV_Add_Text(area, 32, y, r->name, 0x1003 | (selected ? kSV_Font_Bold : kSV_Font_Light),
                g_black, 0);
    // The zone covers the same rectangle as the selection band, so a click anywhere in the row
    // selects it.
    SV_Add_Hot_Zone(area, 9, y - 11, row_right, y + 15, number, &g_zone_value);
    SV_Add_Text(area, 32, y + 13, r->saved, 0x1006 | (selected ? 0 : kSV_Font_Light),
                selected ? g_black : g_grey, 0);
    y += 31;
  }
  SV_Finish(area);
}

namespace {
// After an event of the list: the record whose zone was clicked.
bool Take_Zone_Selection() {
  // Numbers start at 1, so 0 means that the event hit no record and the selection stays.
  if (g_zone_value <= 0) return false;
  int n = 0;
  for (PSC_Record* r = g.head; r; r = r->next)
    if (++n == g_zone_value) g.selected = r;
  // Reset so that one click is taken once.
  g_zone_value = 0;
  return true;
}
}  // namespace

// ---- dialog ------------------------------------------------------------------

namespace {

struct Dialog {
  // Both strings belong to the dialog's caller and are used until it returns.
  const char* key;
  const char* kind;
  int x1, y1, x2, y2;     // frame at the definition
  int dx = 0, dy = 0;     // displacement
  int area = -1;
  int save_button = 0, cancel = 0, ok = 0, load = 0, rename = 0, remove = 0;
  int escape_a = 0, escape_b = 0, name_field = 0;
  // The text field works on this buffer, so it always holds the name as typed, padded with blanks.
  char name[49] = {};
};

// Controls are created at the defined position, but drawing on an open sheet needs its present
// one, which includes the user's moves.
int X1(const Dialog& d) { return d.x1 + d.dx; }
int Y1(const Dialog& d) { return d.y1 + d.dy; }
int Y2(const Dialog& d) { return d.y2 + d.dy; }

// -1 and not 0 for a control that cannot be used now: 0 switches it off and clears its place,
// which Set_Up_Tab keeps for the controls of other tabs.
int State_If(bool on) { return on ? 1 : -1; }

void Set_Save_Button(const Dialog& d) {
  Change_Activity_PS(d.save_button, State_If(*Trim_Blanks(d.name) != 0));
}

void Set_Up_Tab(Dialog& d, int tab) {
  g.tab = tab;
  // The save tab starts without a selection; choosing a record there serves to take over its name.
  if (tab == 1) g.selected = nullptr;
  char label[200];
  std::snprintf(label, sizeof label, "aktuell gespeicherte %s", d.kind);
  Draw_Funny_Text_to_PS(X1(d) + 22, Y1(d) + 92, label, 0x1000, 2);
  // The list ends 41 pixels higher on the save tab, leaving room for the name field and its label.
  int bottom = tab == 1 ? Y2(d) - 104 : Y2(d) - 63;
  SV_Reshape(d.area, X1(d) + 23, Y1(d) + 103, X1(d) + 423 - PS_SLIDER_WIDTH, bottom);
  SV_Scroll_To_Fraction(d.area, 0, 0);
  SV_Clear_Focus(d.area);
  const bool selected = g.selected != nullptr;
  // The two escape areas cover the list at its two heights and report 2 and 3; with just one of
  // them on, the event tells the save tab from the others.
  const struct {
    int control, state;
  } states[] = {
      {d.escape_a, tab == 1 ? 1 : 0},
      {d.escape_b, tab == 1 ? 0 : 1},
      {d.name_field, tab == 1 ? 1 : 0},
      {d.save_button, tab == 1 ? State_If(*Trim_Blanks(d.name) != 0) : 0},
      {d.load, tab == 2 ? State_If(selected) : 0},
      {d.rename, tab == 3 ? State_If(selected) : 0},
      {d.remove, tab == 3 ? State_If(selected) : 0},
      {d.ok, tab == 3 ? State_If(g.pending != 0) : 0},
      {d.cancel, 1},
  };
  // The other tabs' controls go first: " speichern" and "  laden   "
  // stand in one place, and a control switched off clears its place.
  for (const auto& c : states)
    if (c.state == 0) Change_Activity_PS(c.control, 0);
  // Drawn after the other tabs' controls are switched off, since the clearing could wipe it.
  if (tab == 1) {
    std::snprintf(label, sizeof label, "Bezeichnung der zu speichernden %s", d.kind);
    Draw_Funny_Text_to_PS(X1(d) + 22, Y2(d) - 82, label, 0x1000, 2);
  }
  for (const auto& c : states)
    if (c.state != 0) Change_Activity_PS(c.control, c.state);
  Fill_PSC_List(d.area);
}

void Rename_Dialog(Dialog& d) {
  if (!g.selected) return;
  if (!g.rename_centre_known) {
    g.rcx = NPIXEL_X / 2, g.rcy = NPIXEL_Y / 2;
    g.rename_centre_known = true;
  }
  int x1 = g.rcx - 215, x2 = g.rcx + 215, y1 = g.rcy - 70, y2 = g.rcy + 70;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Datensatz umbenennen", 3, 1);
  Draw_Funny_Text_to_PS(x1 + 23, y1 + 60, "neuer Name für"_cp, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 119, y1 + 60, g.selected->name, 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 120, y1 + 60, g.selected->name, 0x1000, 2);
  char field[49];
  // Padded to the full 48 characters, the width of the text field.
  std::snprintf(field, sizeof field, "%-48.48s", g.selected->name);
  Add_Text_to_PS(x1 + 15, y1 + 69, 48, 1, 0, field);
  Add_Single_Button_to_PS(x1 + 17, y1 + 112, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 389, y1 + 112, 1, 2, nullptr, &PS_OK_RASTER, 0);
  int dx = 0, dy = 0;
  Activate_Prop_Sheet();
  // The layer keeps these two current while the sheet is moved, so they have to live until it is
  // undefined.
  Prop_Sheet_Displacement(&dx, &dy);
  int code = 0;
  do {
    code = Edit_Prop_Sheet();
  } while (code != 1 && code != 2);
  Undefine_Prop_Sheet();
  g.rcx += dx, g.rcy += dy;
  // A blank name counts as cancelling.
  if (code == 2 && *Trim_Blanks(field)) {
    PSC_Rename_Selected(field);
    Fill_PSC_List(d.area);
    // There is a pending change now, so the OK button of the main dialog can be used.
    Change_Activity_PS(d.ok, 1);
  }
}

}  // namespace

int PSC_Store_Dialog(const char* key, const char* kind_text, void* user, PSC_Callback read,
                     PSC_Callback write) {
  Dialog d;
  d.key = key ? key : "";
  d.kind = kind_text ? kind_text : "";
  if (!g.centre_known) {
    g.cx = NPIXEL_X / 2, g.cy = NPIXEL_Y / 2;
    g.centre_known = true;
  }
  int h = 561;
  g.reduction = 0;
  if (NPIXEL_Y <= 600) {
    // A height of 600 gives h = 560 and a reduction of 1, a height of 480 gives 440 and 121.
    h = NPIXEL_Y - 40;
    g.reduction = 561 - h;
  }
  d.x1 = g.cx - 232, d.x2 = g.cx + 231;
  d.y1 = g.cy - h / 2, d.y2 = d.y1 + h - 1;
  Check_Prop_Sheet_Frames(&d.x1, &d.y1, &d.x2, &d.y2);
  // Taken from the checked frame, so a correction at the screen edge is kept for the next opening.
  g.cx = d.x1 + 232, g.cy = d.y1 + h / 2;

  char title[200];
  std::snprintf(title, sizeof title, "%s speichern und laden", d.kind);
  int held = pxBuff(-1);
  Define_Prop_Sheet(d.x1, d.y1, d.x2, d.y2, 1, 0, title, 30, 1);
  const int x1 = d.x1, y1 = d.y1, y2 = d.y2;
  Draw_Funny_Text_to_PS(x1 + 21, y1 + 57, "speichern       laden        bearbeiten", 0x1000, 2);
  Draw_Funny_Text_to_PS(x1 + 22, y1 + 57, "speichern       laden        bearbeiten", 0x1000, 2);
  int reg = Add_Register_to_PS(x1 + 11, y1 + 42, x1 + 453, y2 - 10, y1 + 66);
  // The tabs report 10001 to 10003; less 10000 this is the tab number.
  Add_Member_to_Register(reg, x1 + 11, x1 + 85, 1, 10001);
  Add_Member_to_Register(reg, x1 + 86, x1 + 155, 1, 10002);
  Add_Member_to_Register(reg, x1 + 156, x1 + 240, 1, 10003);
  Set_Selected_Register_Member(g.tab);
  // Fills the name with 48 blanks, which Trim_Blanks later reads as no name.
  std::snprintf(d.name, sizeof d.name, "%-48.48s", " ");
  d.name_field = Add_Text_to_PS(x1 + 23, y2 - 75, 48, 0, 5, d.name);
  int line = y2 - 43;
  int black = Nearest_Color_Index(0, 0, 0);
  // The buttons are created switched off, and Set_Up_Tab then turns on those of the current tab.
  d.save_button = Add_Single_Button_to_PS(x1 + 334, line, 0, 11, " speichern", nullptr, 0);
  d.cancel = Add_Single_Button_to_PS(x1 + 24, line, 0, 1, nullptr, &PS_BREAK_RASTER, 0);
  d.ok = Add_Single_Button_to_PS(x1 + 410, line, 0, 4, nullptr, &PS_OK_RASTER, 0);
  d.load = Add_Single_Button_to_PS(x1 + 334, line, 0, 21, "  laden   ", nullptr, 0);
  d.rename = Add_Single_Button_to_PS(x1 + 304, line, 0, 23, "umbenennen", nullptr, 0);
  d.remove = Add_Single_Button_to_PS(x1 + 271, line, 0, 22, nullptr, &PS_REMOVE_RASTER, 0);
  for (int b : {d.save_button, d.load, d.rename})
    Set_TextStyle_of_Button_PS(b, 0, 1, black, GetQMTColor(-5));
  Set_Windows_Break_Button(1);
  d.escape_a = Add_Escape_Area_to_PS(x1 + 23, y1 + 103, x1 + 410, y2 - 104, 0, 2);
  d.escape_b = Add_Escape_Area_to_PS(x1 + 23, y1 + 103, x1 + 410, y2 - 63, 0, 3);
  d.area = Create_Scrollable_View(x1 + 23, y1 + 103, x1 + 423, y2 - 104, 0, 1);

  // The index is read at each opening, which also discards renames and deletions cancelled in an
  // earlier dialog.
  Read_PSC_Index(d.key);
  g.selected = nullptr;
  g.pending = 0;
  PSC_Set_Callbacks(read, write, user);
  msStCu(x1 + 33, y1 + 325);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();
  Activate_Prop_Sheet();
  pxBuff(held);
  Prop_Sheet_Displacement(&d.dx, &d.dy);
  // Comes after the displacement is connected and the index read, as it places by the one and
  // lists the other.
  Set_Up_Tab(d, g.tab);
  // A store that cannot be read leaves the list empty, and is said.
  if (g.problem[0])
    Message_Warning(-1, "%s %s", "Datei der gespeicherten Datensätze nicht lesbar:"_cp, g.problem);

  int result = 0;
  bool done = false;
  while (!done) {
    int code = Edit_Prop_Sheet();
    // Tabs report 10001 to 10003, the list 2 or 3, the name field 5, and the buttons 1 cancel, 4
    // OK, 11 save, 21 load, 22 delete and 23 rename.
    switch (code) {
      case 10001:
      case 10002:
      case 10003:
        if (code - 10000 != g.tab) Set_Up_Tab(d, code - 10000);
        break;
      case 2:
        if (SV_Handle_Event(d.area) && Take_Zone_Selection() && g.selected) {
          Fill_PSC_List(d.area);
          // Clicking a record on the save tab copies its name into the field, so that saving then
          // offers to overwrite it.
          std::snprintf(d.name, sizeof d.name, "%-48.48s", g.selected->name);
          Change_Activity_PS(d.name_field, 1);
          Set_Save_Button(d);
        }
        break;
      case 3:
        if (SV_Handle_Event(d.area)) {
          Take_Zone_Selection();
          if (g.tab == 2) {
            // The buttons follow the selection: load on tab 2, delete and rename on tab 3, where
            // OK depends on pending changes instead.
            Change_Activity_PS(d.load, State_If(g.selected != nullptr));
          } else {
            Change_Activity_PS(d.remove, State_If(g.selected != nullptr));
            Change_Activity_PS(d.rename, State_If(g.selected != nullptr));
            Change_Activity_PS(d.ok, State_If(g.pending != 0));
          }
          Fill_PSC_List(d.area);
        }
        break;
      case 5:
        Set_Save_Button(d);
        break;
      case 11:
        // A refused or failed save keeps the dialog open with the name still in its field.
        if (Save_PSC_Record(d.key, d.name)) done = true;
        break;
      case 21:
        if (g.selected) {
          if (Load_PSC_Record()) {
            // Loading is the one way to a result of 1; saving, editing and cancelling return 0.
            result = 1;
            done = true;
          } else {
            const char* lines[] = {"Der Datensatz konnte nicht geladen werden.",
                                   "Die Datei wurde inzwischen verändert."_cp};
            Message_Lines(lines, 2);
          }
        }
        break;
      case 22:
        if (g.selected) {
          // Only marks the record; the file changes when OK is pressed or a data set is saved.
          PSC_Delete_Selected();
          Fill_PSC_List(d.area);
          // Sets the buttons anew, since the selection may have become empty and OK is now usable.
          Set_Up_Tab(d, 3);
        }
        break;
      case 23:
        Rename_Dialog(d);
        break;
      case 4:
        // A null name writes the pending changes without adding a record.
        if (g.pending) Rewrite_PSC_File(d.key, nullptr);
        done = true;
        break;
      case 1:
        // Pending changes are not written: they exist just in the list, which the next opening
        // reads anew.
        done = true;
        break;
      default:
        break;
    }
    Prop_Sheet_Displacement(&d.dx, &d.dy);
  }
  SV_Release(d.area);
  Undefine_Prop_Sheet();
  // The user's moves are added to the centre, so the dialog reopens where it was left.
  g.cx += d.dx, g.cy += d.dy;
  return result;
}
