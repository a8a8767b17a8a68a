// The active national annex in input files and the older EC2-annex
// interface.

#include "annex/na_input.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "annex/na_paths.hpp"
#include "annex/na_selection.hpp"
#include "annex/na_set.hpp"
#include "common/memory.hpp"
#include "common/regular_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/graphics.h"

namespace {

// Reads and writes the name of the active annex in input files, and keeps a separate linked list
// of older annex records. That list starts with a standard entry, is filled once from a definition
// file and can gain a local record from an input file; one entry is the selected one. The
// functions at the end serve the older EC2 interface, partly by passing calls on to the current
// annex functions.
constexpr const char* kStandardName = "EC-Standardparameter";
constexpr const char* kGermanName = "Deutschland";

// Doubly linked list that owns its entries. The selected pointer refers to one of them, so it must
// be moved before that entry is freed.
struct Legacy_List {
  NA_Legacy_Entry* head;
  NA_Legacy_Entry* tail;
  int count;
  NA_Legacy_Entry* selected;
  bool loaded;
};
Legacy_List g_legacy{};

// Default partial factors (unfavourable, favourable) by situation group.
const double kDefaultPairs[4][7][2] = {
    {{1.35, 1.0}, {1.5, 0.0}, {1.35, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}},
    {{1.0, 1.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {1.0, 1.0}, {0.0, 0.0}},
    {{1.0, 1.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {1.0, 1.0}},
    {{1.0, 1.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}},
};
const double kDefaultPsi[12][3] = {
    {0.7, 0.5, 0.3}, {0.7, 0.7, 0.6}, {1.0, 0.9, 0.8}, {0.7, 0.7, 0.6},
    {0.7, 0.5, 0.3}, {0.0, 0.0, 0.0}, {0.5, 0.2, 0.0}, {0.7, 0.5, 0.2},
    {0.6, 0.2, 0.0}, {0.6, 0.5, 0.0}, {1.0, 1.0, 1.0}, {0.8, 0.7, 0.5},
};
// The combination factors start behind the partial factors: 4 groups * 7 pairs * 2 values = 56.
// With 12 * 3 values the last index is 91.
constexpr int kPsiOffset = 56;

void Set_Name_(NA_Legacy_Entry* e, const char* name) {
  Copy_Cut_String(e->name, name, sizeof e->name);
}

void Reset_Blocks(NA_Legacy_Entry* e) {
  Init_NA_EC2_Block(&e->ec2);
  Init_NA_EC3_Block(&e->ec3);
  Init_NA_EC5_Block(&e->ec5);
}

// The load factors of an older record; what does not read keeps its value.
void Read_Load_Factors(std::FILE* f, double* v) {
  int n = 0;
  if (std::fscanf(f, "%d", &n) != 1) return;
  // A positive n announces all four groups, 56 numbers; otherwise only the 14 of the first group
  // follow and the other groups keep their values. The combination factors go to index 56 in both
  // cases.
  const int pairs = n > 0 ? 28 : 7;
  for (int i = 0; i < 2 * pairs; ++i)
    if (std::fscanf(f, "%lf", &v[i]) != 1) return;
  for (int i = 0; i < 36; ++i)
    if (std::fscanf(f, "%lf", &v[kPsiOffset + i]) != 1) return;
}

// The older bodies of the three blocks, then the optional load factors.
void Read_Bodies(std::FILE* f, NA_Legacy_Entry* e) {
  // The three bodies are read one after another from the current stream position, so their order
  // is part of the file format.
  Read_NA_EC2_Block(f, &e->ec2);
  Read_NA_EC3_Block(f, &e->ec3, 0);
  Read_NA_EC5_Block(f, &e->ec5, 0);
  char word[64];
  if (std::fscanf(f, "%63s", word) == 1 && std::strcmp(word, "Lastfaktoren") == 0)
    Read_Load_Factors(f, e->load_factors);
}

// Takes the entry out of the chain but neither frees it nor touches the selection; both are left
// to the caller.
void Unlink_(NA_Legacy_Entry* e) {
  if (e->previous) e->previous->next = e->next;
  else g_legacy.head = e->next;
  if (e->next) e->next->previous = e->previous;
  else g_legacy.tail = e->previous;
  --g_legacy.count;
}

// Two records match when blocks and load factors agree, or when both have the variant flag set in
// the same block. In the second case differing numbers do not matter.
bool Equal_(const NA_Legacy_Entry* a, const NA_Legacy_Entry* b) {
  bool same = Compare_NA_EC2_Block(&a->ec2, &b->ec2) == 0 &&
              Compare_NA_EC3_Block(&a->ec3, &b->ec3) == 0 &&
              Compare_NA_EC5_Block(&a->ec5, &b->ec5) == 0;
  for (int i = 0; same && i < kNA_Legacy_Load_Factors; ++i)
    if (std::fabs(a->load_factors[i] - b->load_factors[i]) > 0.0001) same = false;
  if (same) return true;
  return (a->ec2.variant && b->ec2.variant) || (a->ec3.variant && b->ec3.variant) ||
         (a->ec5.variant && b->ec5.variant);
}

}  // namespace

void Init_Legacy_Load_Factors(double* v) {
  if (!v) return;
  for (int g = 0; g < 4; ++g)
    for (int k = 0; k < 7; ++k) {
      // Pairs lie side by side within a group: group 0, pair 1 fills v[2] with 1.5 and v[3] with
      // 0.0, and group 1 begins at v[14].
      v[14 * g + 2 * k] = kDefaultPairs[g][k][0];
      v[14 * g + 2 * k + 1] = kDefaultPairs[g][k][1];
    }
  for (int c = 0; c < 12; ++c)
    for (int j = 0; j < 3; ++j) v[kPsiOffset + 3 * c + j] = kDefaultPsi[c][j];
}

NA_Legacy_Entry* New_Legacy_NA_Entry() {
  // Zeroed memory leaves the next pointer null, which the append at the tail relies on.
  auto* e = static_cast<NA_Legacy_Entry*>(MEM_CALLOC(1, sizeof(NA_Legacy_Entry)));
  if (!e) return nullptr;
  e->previous = g_legacy.tail;
  if (g_legacy.tail) g_legacy.tail->next = e;
  else g_legacy.head = e;
  g_legacy.tail = e;
  ++g_legacy.count;
  e->flag_code = 19;
  e->origin = 1;
  Set_Name_(e, kStandardName);
  Reset_Blocks(e);
  Init_Legacy_Load_Factors(e->load_factors);
  return e;
}

void Load_Legacy_NA_List() {
  if (g_legacy.loaded) return;
  // The standard entry is made before the file is read, so a missing file still leaves something
  // to select. Origin 0 sets it apart from file records (1) and input-file records (2).
  if (NA_Legacy_Entry* standard = New_Legacy_NA_Entry()) standard->origin = 0;

  const char* dram = std::getenv("DRAM");
  char path[1024];
  std::FILE* f = nullptr;
  if (dram && *dram && NA_Format_Path(path, sizeof path, "%s/NADs-EC2.DEF", dram))
    f = Open_Data_File(path, "Nationale Anhänge (alte Datei)"_cp);
  if (f) {
    char line[201];
    while (std::fgets(line, sizeof line, f)) {
      const size_t len = std::strlen(line);
      // A line longer than the buffer is skipped to its end, so that its remainder is not tested
      // as a line of its own.
      if (len > 0 && line[len - 1] != '\n') Skip_Rest_Of_Line(f);
      if (std::strncmp(line, "#NAD", 4) != 0) continue;
      NA_Legacy_Entry* e = New_Legacy_NA_Entry();
      if (!e) break;
      e->origin = 1;
      int flag = 0;
      if (std::fscanf(f, " %d", &flag) == 1) e->flag_code = flag;
      // The name as the file holds it, cut to the record's field.
      char name[100];
      Read_Quoted_String(f, name);
      Set_Name_(e, name);
      Reset_Blocks(e);
      Read_Bodies(f, e);
    }
    std::fclose(f);
  }

  // The first entry with flag code 18 becomes the selection; without one it is the head of the
  // list.
  g_legacy.selected = g_legacy.head;
  for (NA_Legacy_Entry* e = g_legacy.head; e; e = e->next)
    if (e->flag_code == 18) {
      g_legacy.selected = e;
      break;
    }
  // Set even when no file was found, so the search is not repeated until the list is reset.
  g_legacy.loaded = true;
}

void Read_Legacy_NA_Block(std::FILE* f) {
  NA_Legacy_Entry* e = New_Legacy_NA_Entry();
  if (!e) return;
  e->flag_code = 17;
  e->origin = 2;
  Set_Name_(e, "lokale Definitionen");
  Reset_Blocks(e);
  Read_Bodies(f, e);
  g_legacy.selected = e;
  // The new record is compared with each entry before it. On a match it is dropped and the earlier
  // entry selected, so reading the same input again does not lengthen the list.
  for (NA_Legacy_Entry* earlier = g_legacy.head; earlier && earlier != e; earlier = earlier->next)
    if (Equal_(earlier, e)) {
      Unlink_(e);
      MEM_FREE(e);
      g_legacy.selected = earlier;
      return;
    }
}

int Get_Legacy_NA_Count() { return g_legacy.count; }
const NA_Legacy_Entry* Get_Legacy_NA_Selected() { return g_legacy.selected; }

void Reset_Legacy_NA_List() {
  for (NA_Legacy_Entry* e = g_legacy.head; e;) {
    NA_Legacy_Entry* next = e->next;
    MEM_FREE(e);
    e = next;
  }
  // Clearing the whole structure also resets the loaded flag, so the next load reads the file
  // again.
  g_legacy = Legacy_List{};
}

void Read_Active_NA_Name(std::FILE* f) {
  char name[100];
  // A null stream, a missing keyword, a failed read and an empty name all lead to the German annex
  // below.
  if (f && Find_Keyword_Line("ACTIV_NADNAME", f, nullptr) && Read_Quoted_String(f, name) >= 0 &&
      name[0] != '\0') {
    Set_Active_NA_By_Name(name);
    return;
  }
  Build_NA_List();
  Set_Active_NA_Name(kGermanName);
  Activate_NA();
}

int Write_Active_NA_Name(std::FILE* f) {
  if (!f) return -1;
  const char* active = Get_Active_NA_Name();  // brings the module up with "Deutschland"
  std::fprintf(f, "\n\nACTIV_NADNAME\n");
  // The two escapes are the angle quotation marks of code page 850 around the name. The result is
  // the character count of this line, or negative on failure.
  return std::fprintf(f, "\xAE%s\xAF\n", active);
}

void Init_NA_EC2_Interface() {}
void Open_NA_EC2_Selection() { NA_Selection_Sheet(); }
int Write_NA_EC2_Name(std::FILE* f) { return Write_Active_NA_Name(f); }
int Prepare_NA_EC2() { return 0; }
int Draw_NA_EC2_Flag(int x, int y) { return Draw_NA_Flag(x, y); }

int Read_Legacy_NA_EC2(std::FILE* f) {
  // Loaded before the keyword search, so the list exists even when the input holds no older record
  // and 0 is returned.
  Load_Legacy_NA_List();
  if (!f || !Find_Keyword_Line("ACTIV_NAD_EC2", f, nullptr)) return 0;
  Read_Legacy_NA_Block(f);
  return 1;
}

const char* Get_Legacy_NA_EC2_Name() {
  Load_Legacy_NA_List();
  // The pointer leads into the list entry and ends with Reset_Legacy_NA_List. The substitute text
  // appears when nothing is selected.
  return g_legacy.selected ? g_legacy.selected->name : "*** unbekannt ***";
}

void Draw_Legacy_NA_Flag(int x1, int y1, int x2, int y2, int mode, int flag_code) {
  // The picture lies in the data folder; codes outside the strip's twenty
  // cells take the cell of the input-file records.
  const char* data = QMTGetEnv("DATA");
  if (!data || !*data) return;
  char file[1024];
  if (!NA_Format_Path(file, sizeof file, "%s\\NAD\\EuroFlags.bmp", data)) return;
  // Cells are 19 pixels high and stacked: code 18 starts at row 342, and 323 is the start of cell
  // 17.
  const int row = flag_code >= 0 && flag_code <= 19 ? 19 * flag_code : 323;
  pxDrawPartialTransparentDIB(file, 0, row, 26, 19, x1, y1, x2, y2, mode, -1, 255, 251, 240);
}
