// Wind and snow tables of the actions block.

#include "annex/na_ec1_tables.hpp"

#include <cmath>
#include <cstring>

#include "annex/na_paths.hpp"
#include "annex/na_set.hpp"
#include "common/memory.hpp"
#include "common/regular_file.hpp"

namespace {

// Keeps the wind and snow tables of an actions block: reads their layout, fills in the values of a
// named set, writes user sets back, and compares and copies blocks. The layout has to be loaded
// first, since it creates the tables and fixes their sizes; values for an empty slot are skipped.
// Find_EC1_Values looks for a set's section and Read_EC1_Values reads its body, in the format that
// Save_User_EC1_Values and Write_EC1_Values produce. Files count tables from 1 to 10, the slots
// from 0 to 9.
constexpr const char* kUserStatus = "benutzerdefiniert, editierbar";

// One line of at most size-1 characters without its line end; the rest of
// a longer line is skipped.  False at the end of the file.
bool Line_(std::FILE* f, char* buf, int size) {
  if (!std::fgets(buf, size, f)) return false;
  size_t len = std::strlen(buf);
  if (len > 0 && buf[len - 1] == '\n') {
    buf[--len] = '\0';
  } else {
    // Also reached by a last line without a line end, where fgetc returns EOF at once.
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  if (len > 0 && buf[len - 1] == '\r') buf[--len] = '\0';
  return true;
}

char* Dup_(const char* text) { return MEM_STRDUP(text ? text : ""); }

// Copies before it frees, so the old text survives a failed allocation and the new text may even
// be the old one.
void Set_Text_(char** slot, const char* text) {
  char* copy = Dup_(text);
  if (!copy) return;
  MEM_FREE(*slot);
  *slot = copy;
}

void Free_Table(Wind_Snow_Table* t) {
  if (!t) return;
  MEM_FREE(t->title);
  MEM_FREE(t->subtitle);
  MEM_FREE(t->status);
  MEM_FREE(t->word);
  MEM_FREE(t->values);
  MEM_FREE(t);
}

// Relies on zeroed memory: if a text cannot be allocated, Free_Table finds null in the members not
// yet set. Size and values stay empty until the layout is read.
Wind_Snow_Table* New_Table() {
  auto* t = static_cast<Wind_Snow_Table*>(MEM_CALLOC(1, sizeof(Wind_Snow_Table)));
  if (!t) return nullptr;
  t->title = Dup_("");
  t->subtitle = Dup_("");
  t->status = Dup_("");
  t->word = Dup_("");
  if (!t->title || !t->subtitle || !t->status || !t->word) {
    Free_Table(t);
    return nullptr;
  }
  return t;
}

// Only the mark and the status go; the array keeps its size, so a later section can fill it again
// without a new allocation.
void Drop_Values(Wind_Snow_Table* t) {
  if (!t) return;
  Set_Text_(&t->status, "");
  t->has_values = 0;
}

bool Begins_(const char* line, const char* key) {
  return std::strncmp(line, key, std::strlen(key)) == 0;
}

// 0 for a table whose layout broke off before its array was allocated, which keeps the loops over
// values from running.
int Value_Count(const Wind_Snow_Table* t) { return t->values ? t->columns * t->rows : 0; }

}  // namespace

void Free_Wind_Snow_Tables(NA_EC1_Block* b) {
  if (!b) return;
  for (Wind_Snow_Table*& t : b->tables) {
    Free_Table(t);
    t = nullptr;
  }
}

int Load_Wind_Snow_Layout_File(const char* path, NA_EC1_Block* b) {
  if (!path || !b) return 0;
  // Opened before anything is freed, so a missing file leaves the block as it was.
  std::FILE* f = Open_Data_File(path, "Wind- und Schneelasttabellen");
  if (!f) return 0;
  Free_Wind_Snow_Tables(b);
  for (int32_t& s : b->selection) s = 0;

  int count = 0;
  char line[200];
  while (Line_(f, line, sizeof line)) {
    if (!Begins_(line, "#TAB")) continue;
    int n = 0;
    if (std::sscanf(line + 4, "%d", &n) != 1 || n < 1 || n > kWind_Snow_Slots) continue;
    Wind_Snow_Table* t = New_Table();
    if (!t) break;
    Free_Table(b->tables[n - 1]);  // a slot named twice keeps the later table
    b->tables[n - 1] = t;
    // Leaving the loop from here on keeps the unfinished table in its slot, with no values and not
    // counted.
    if (!Line_(f, line, sizeof line)) break;
    Set_Text_(&t->title, line);
    if (!Line_(f, line, sizeof line)) break;
    Set_Text_(&t->subtitle, line);
    int x2 = 0, y2 = 0, columns = 0, rows = 0;
    char word[64] = "";
    if (std::fscanf(f, "%d%d%d%d", &t->x, &t->y, &t->a, &t->b) != 4) break;
    if (std::fscanf(f, "%d%d%d%d", &x2, &y2, &t->c, &t->d) != 4) break;
    if (std::fscanf(f, "%d%d%63s", &columns, &rows, word) != 3) break;
    // The file gives two corners, the table keeps a size: x 10 and x2 210 make a width of 200.
    t->width = x2 - t->x;
    t->height = y2 - t->y;
    Set_Text_(&t->word, word);
    // Dividing instead of multiplying avoids an overflow: with 3 columns, 10000 / 3 allows at most
    // 3333 rows, that is 9999 values.
    if (columns < 1 || rows < 1 || columns > kWind_Snow_Max_Values ||
        rows > kWind_Snow_Max_Values / columns) {
      // A table without a usable size is no table.
      Free_Table(t);
      b->tables[n - 1] = nullptr;
      continue;
    }
    t->values = static_cast<double*>(
        MEM_CALLOC(static_cast<size_t>(columns) * static_cast<size_t>(rows), sizeof(double)));
    if (!t->values) break;
    t->columns = columns;
    t->rows = rows;
    ++count;
  }
  std::fclose(f);
  return count;
}

int Load_Wind_Snow_Layout(NA_EC1_Block* b) {
  const char* data = NA_Folder("DATA");
  char path[1024];
  if (!data || !NA_Format_Path(path, sizeof path, "%s/NAD/WUSL-Tabs.def", data)) return 0;
  return Load_Wind_Snow_Layout_File(path, b);
}

void Read_EC1_Values(std::FILE* f, NA_EC1_Block* b) {
  if (!f || !b) return;
  char line[300];
  for (;;) {
    // Remembered before each line, so that a header read by mistake can be given back.
    const long start = std::ftell(f);
    if (!Line_(f, line, sizeof line)) break;
    if (Begins_(line, "#NAD")) {
      // The next section's header belongs to the caller.
      std::fseek(f, start, SEEK_SET);
      break;
    }
    if (Begins_(line, "~DATA")) {
      int unused = 0, s1 = 0, s2 = 0;
      if (std::fscanf(f, "%d%d%d", &unused, &s1, &s2) == 3) {
        b->switch_1 = s1;
        b->switch_2 = s2;
      }
      continue;
    }
    if (!Begins_(line, "~TAB")) continue;
    int n = 0;
    if (std::sscanf(line + 4, "%d", &n) != 1) continue;
    // Checked before the range test below, which would reject 99: this number marks the list of
    // selections, not a table.
    if (n == 99) {
      int k = 0, unused = 0;
      if (std::fscanf(f, "%d%d", &k, &unused) != 2) continue;
      // Surplus numbers stay in the stream and are skipped as ordinary lines; with fewer than ten,
      // the remaining selections keep their values.
      if (k > kWind_Snow_Slots) k = kWind_Snow_Slots;
      for (int i = 0; i < k; ++i) {
        int s = 0;
        if (std::fscanf(f, "%d", &s) != 1) break;
        b->selection[i] = s;
      }
      continue;
    }
    if (n < 1 || n > kWind_Snow_Slots) continue;
    Wind_Snow_Table* t = b->tables[n - 1];
    if (!t) continue;  // its lines are skipped one by one
    if (!Line_(f, line, sizeof line)) break;
    Set_Text_(&t->status, line);
    const int count = Value_Count(t);
    // Stops at the first text that is not a number, such as the next ~TAB, which stays in the
    // stream for Line_.
    for (int i = 0; i < count; ++i)
      if (std::fscanf(f, "%lf", &t->values[i]) != 1) break;
    t->has_values = 1;
  }
  // Reading the last section sets the end-of-file flag; the caller gets the stream back without
  // it.
  std::clearerr(f);
}

void Find_EC1_Values(const char* path, const char* name, NA_EC1_Block* b) {
  if (!path || !name || !b) return;
  std::FILE* f = Open_Data_File(path, "Wind- und Schneelastwerte");
  if (!f) return;
  char line[300];
  while (Line_(f, line, sizeof line)) {
    if (!Begins_(line, "#NAD")) continue;
    if (!Line_(f, line, sizeof line)) break;
    // The whole name: a longer name that begins with it is another set.
    if (std::strcmp(line, name) != 0) continue;
    int variant = 0;
    if (std::fscanf(f, "%d", &variant) == 1) b->variant = variant;
    // Stops in front of the next #NAD line, so the loop here sees that header itself. If the name
    // occurs twice, the later section overwrites the earlier one; tables a section does not
    // mention keep their contents.
    Read_EC1_Values(f, b);
  }
  std::fclose(f);
}

// Needs the layout in place, or only switches, selections and variant can be taken from the
// section.
void Init_NA_EC1_Block(NA_EC1_Block* b) {
  if (!b) return;
  b->switch_1 = 2;
  b->switch_2 = 2;
  Load_EC1_Values(0, "EC-Standardparameter", b);
}

void Load_EC1_Values(int file_number, const char* name, NA_EC1_Block* b) {
  char path[1024];
  if (file_number != 0) {
    const char* dram = NA_Folder("DRAM");
    if (!dram || !NA_Format_Path(path, sizeof path, "%s/WUSL-NADs.def", dram)) return;
  } else {
    const char* data = NA_Folder("DATA");
    if (!data || !NA_Format_Path(path, sizeof path, "%s/NAD/WUSL-Tabs.val", data)) return;
  }
  Find_EC1_Values(path, name, b);
}

void Set_EC1_Variant(NA_EC1_Block* b, int extra_flag) {
  if (!b) return;
  b->variant = extra_flag != 0 ? 2 : 1;
  // Index 8 is table 9 and index 7 is table 8. Setting the other variant later does not bring the
  // values back; they have to be read again.
  Drop_Values(b->tables[extra_flag != 0 ? 8 : 7]);
}

// Must match Read_EC1_Values: the leading 1 after ~DATA and the 0 after the count are read and
// ignored there, and the status line is written even when empty because the reader expects one.
// Tables without values are left out.
void Write_EC1_Values(std::FILE* f, const NA_EC1_Block* b) {
  if (!f || !b) return;
  std::fprintf(f, "~DATA\n%d %d %d\n\n", 1, static_cast<int>(b->switch_1),
               static_cast<int>(b->switch_2));
  for (int n = 1; n <= kWind_Snow_Slots; ++n) {
    const Wind_Snow_Table* t = b->tables[n - 1];
    if (!t || !t->has_values) continue;
    std::fprintf(f, "~TAB%d\n%s\n", n, t->status ? t->status : "");
    if (t->values)
      for (int r = 0; r < t->rows; ++r) {
        for (int k = 0; k < t->columns; ++k) std::fprintf(f, " %6.3f", t->values[r * t->columns + k]);
        std::fputc('\n', f);
      }
    std::fputc('\n', f);
  }
  std::fprintf(f, "~TAB99\n %d 0", kWind_Snow_Slots);
  for (int32_t s : b->selection) std::fprintf(f, " %d", static_cast<int>(s));
  std::fputs("\n\n", f);
}

int Save_User_EC1_Values(int append, const char* name, const NA_EC1_Block* b) {
  const char* dram = NA_Folder("DRAM");
  char path[1024];
  if (!dram || !name || !b || !NA_Format_Path(path, sizeof path, "%s/WUSL-NADs.def", dram))
    return -1;
  // Without append the whole file is replaced, including the sections of other sets.
  std::FILE* f = std::fopen(path, append ? "a" : "w");
  if (!f) return -1;
  std::fprintf(f, "#NAD\n%s\n%d\n\n", name, static_cast<int>(b->variant));
  Write_EC1_Values(f, b);
  const bool failed = std::ferror(f) != 0;
  // fclose stands first so that it runs even after a write error, and its own result counts
  // because it writes out the buffered rest.
  return (std::fclose(f) != 0 || failed) ? -1 : 0;
}

int Compare_NA_EC1_Blocks(const NA_EC1_Block* a, const NA_EC1_Block* b) {
  if (!a || !b) return 1;
  for (int n = 0; n < kWind_Snow_Slots; ++n) {
    const Wind_Snow_Table* x = a->tables[n];
    const Wind_Snow_Table* y = b->tables[n];
    // A table present in only one block does not count as a difference.
    if (!x || !y) continue;
    if (x->has_values != y->has_values) return 1;
    if (!x->has_values) continue;
    const int cx = Value_Count(x), cy = Value_Count(y);
    if (cx != cy) return 1;
    for (int i = 0; i < cx; ++i)
      if (!(std::fabs(x->values[i] - y->values[i]) <= 0.0001)) return 1;
  }
  if (a->switch_1 != b->switch_1 || a->switch_2 != b->switch_2) return 1;
  for (int i = 0; i < kWind_Snow_Slots; ++i)
    if (a->selection[i] != b->selection[i]) return 1;
  return 0;
}

void Copy_NA_EC1_Block(NA_EC1_Block* target, const NA_EC1_Block* source) {
  if (!target || !source || target == source) return;
  for (int n = 0; n < kWind_Snow_Slots; ++n) {
    Wind_Snow_Table* t = target->tables[n];
    const Wind_Snow_Table* s = source->tables[n];
    if (!t) continue;
    // The sizes must agree because memcpy takes the target's count. A target table without a
    // matching source loses its mark but keeps its status text.
    if (s && s->has_values && s->columns == t->columns && s->rows == t->rows && s->values &&
        t->values) {
      Set_Text_(&t->status, kUserStatus);
      std::memcpy(t->values, s->values, sizeof(double) * static_cast<size_t>(Value_Count(t)));
      t->has_values = 1;
    } else {
      t->has_values = 0;
    }
  }
  target->switch_1 = source->switch_1;
  target->switch_2 = source->switch_2;
  for (int i = 0; i < kWind_Snow_Slots; ++i) target->selection[i] = source->selection[i];
}

// The active block needs its layout loaded beforehand; the other tables keep what they held.
void Load_EC1_Values_DIN_1055() { Load_EC1_Values(0, "DIN 1055-(4+5)", Get_NA_EC1_Block()); }
