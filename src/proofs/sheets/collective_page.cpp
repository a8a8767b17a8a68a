// The load-collective page of the proof-management sheet: number, name, the
// table of load cases with psi, gamma and factor in its four editing modes,
// stepping, duplicating, the overview and the program-assisted table.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "loads/editor/load_host.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_sheet_args.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"

// Shows one load collective on a page of the proof sheet and carries edits back into its record.
// The sheet elements work on the buffers in g_page: Show_Collective_Page and Fill_Table copy the
// record into them, Collective_Page_Event and Read_Collective_Table copy them back.
// Define_Collective_Page has to run first, because it stores the element handles the others use.
// Current_Collective names the record being edited; while it is null, events and table reads do
// nothing. The mode, 0 to 3, selects one of four tables over the same values and decides which
// column is recalculated after an edit.
int Collective_Table_Mode = 0;

namespace {

// The values 33 to 41 have to stay contiguous, since Button_ turns them into indices of e_buttons.
enum : int { EV_NUMBER = 31, EV_NAME = 32, EV_NEXT = 33, EV_PREVIOUS = 34, EV_DUPLICATE = 35,
             EV_OVERVIEW = 36, EV_MODE_0 = 37, EV_FILL = 38, EV_MODE_1 = 39, EV_MODE_2 = 40,
             EV_MODE_3 = 41, EV_TABLE = 42 };

constexpr int kCapacity = 400;
constexpr int kTable_Top = 90;
constexpr int kVisible_Rows = 12;

// The sheet elements get the addresses of these buffers, so the one static instance must stay in
// place as long as they exist.
struct Page {
  double number = 0;
  char name[31] = {};
  int rows = 0;
  double values[4][kCapacity] = {};  // number, psi, gamma, factor
  int e_number = 0, e_name = 0;
  int e_tables[4] = {};               // one per mode, the same values
  int e_buttons[9] = {};              // events 33 .. 41
  int ox = 0, oy = 0;
  bool open = false;
};
Page g_page;

// Valid only for events 33 to 41: EV_MODE_3 gives 41 - 33 = 8, the last slot.
int& Button_(int event) { return g_page.e_buttons[event - EV_NEXT]; }

// The buttons in the order of their faces on the picture "nchwlkom.bmp"
// (two columns, top to bottom), with their tooltips.
constexpr int kPicture_X = 236, kPicture_Y = 78;
struct Button_Face {
  int event;
  const char* tip;
};
// The index fixes the place on the picture: k % 2 is the column, k / 2 the row. EV_FILL at index 4
// lands in column 0, row 2, where Show_Collective_Page draws its frame; reordering would part
// buttons, faces and frame.
const Button_Face kButtons[9] = {
    {EV_PREVIOUS, "vorangegangenes\nLastkollektiv\nbearbeiten"},
    {EV_NEXT, "nächstes\nLastkollektiv\nbearbeiten"_cp},
    {EV_DUPLICATE, "Lastkollektiv duplizieren"},
    {EV_OVERVIEW, "Übersicht über alle\nLastkollektive zum\naktuellen Nachweis"_cp},
    {EV_FILL, "Tabelleninhalt (neu) erzeugen"},
    {EV_MODE_0, "Tabelle nicht bearbeiten"},
    {EV_MODE_1, "\xB8/\xC0-Spalten bearbeiten"},
    {EV_MODE_2, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf \xB8)"},
    {EV_MODE_3, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf \xC0)"},
};

// Copies at most kCapacity entries; a longer collective shows its first 400.
void Fill_Table(const Load_Collective_Record* c) {
  Page& p = g_page;
  p.rows = std::min(c->entry_count, kCapacity);
  for (int i = 0; i < p.rows; ++i) {
    const Collective_Entry& e = c->entries[i];
    p.values[0][i] = e.number;
    p.values[1][i] = e.psi;
    p.values[2][i] = e.gamma;
    p.values[3][i] = e.factor;
  }
}

// The table of the mode is the one shown; the mode buttons follow.
void Show_Mode() {
  Page& p = g_page;
  const int mode = std::clamp(Collective_Table_Mode, 0, 3);
  // The four tables lie on the same spot, so exactly one may be active.
  for (int m = 0; m < 4; ++m) Change_Activity_PS(p.e_tables[m], m == mode ? 1 : 0);
  Re_Check_Tabel(p.e_tables[mode]);
  // The current mode's button gets -1, the state the step buttons get when there is no neighbour.
  Change_Activity_PS(Button_(EV_MODE_0), mode == 0 ? -1 : 1);
  Change_Activity_PS(Button_(EV_MODE_1), mode == 1 ? -1 : 1);
  Change_Activity_PS(Button_(EV_MODE_2), mode == 2 ? -1 : 1);
  Change_Activity_PS(Button_(EV_MODE_3), mode == 3 ? -1 : 1);
}

// Starts from 0, so an empty list gives 0 and the next number becomes 1.
int Max_Number(const Proof_Record* proof) {
  int n = 0;
  for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next) n = std::max(n, c->number);
  return n;
}

// The selection is remembered before the rebuild, and tree_item is read after it, so that an item
// assigned by the rebuild is the one shown.
void Rebuild_And_Show(Load_Collective_Record* c) {
  Remember_Proof_Selection(c->proof ? c->proof->number : -1, -1, c->number, -1);
  Rebuild_Proof_Tree();
  Show_Proof_Tree_Item(c->tree_item);
}

void Duplicate_(Load_Collective_Record* c) {
  Proof_Record* proof = c->proof;
  if (!proof) return;
  // Taken before the new record exists: collectives 1, 2 and 5 give 6.
  const int number = Max_Number(proof) + 1;
  // The rows are allocated before the record, so running out of memory leaves the proof without a
  // half-filled collective.
  auto* entries = c->entry_count > 0 ? static_cast<Collective_Entry*>(std::malloc(
                                           sizeof(Collective_Entry) * static_cast<std::size_t>(c->entry_count)))
                                     : nullptr;
  if (c->entry_count > 0 && !entries) return;
  Load_Collective_Record* d = New_Load_Collective(proof);
  if (!d) {
    std::free(entries);
    return;
  }
  ++proof->collective_count;
  char name[40];
  std::snprintf(name, sizeof name, "Lastkollektiv %d", number);
  // Pads with blanks to 30 characters and cuts there, which with the terminator fills the 31-byte
  // field. Output elsewhere therefore goes through Trim_Blanks.
  std::snprintf(d->name, sizeof d->name, "%-30.30s", name);
  d->number = number;
  // Both values of each setting are copied: the generating dialog opens with the first and takes
  // limit state and combination type from the second on reset.
  for (int h = 0; h < 2; ++h) {
    d->combination_rule[h] = c->combination_rule[h];
    d->variant[h] = c->variant[h];
    d->limit_state[h] = c->limit_state[h];
    d->combination_type[h] = c->combination_type[h];
    d->collective_class[h] = c->collective_class[h];
  }
  // The duplicate owns its own array, so editing or freeing the rows of one leaves the other
  // intact.
  if (entries) std::memcpy(entries, c->entries, sizeof(Collective_Entry) * static_cast<std::size_t>(c->entry_count));
  d->entries = entries;
  d->entry_count = c->entry_count;
  Rebuild_And_Show(d);
  Show_Collective_Page(d);
}

}  // namespace

// Restores factor = psi * gamma after an edit. Mode 1 computes the factor: 0.8 * 1.5 = 1.2. Mode 2
// keeps gamma, so factor 1.2 with gamma 1.5 gives psi 0.8; mode 3 keeps psi and adjusts gamma. A
// zero divisor is first replaced by 1, which puts the whole factor into the other coefficient.
// Mode 0 changes nothing.
void Complete_Collective_Entry(int mode, Collective_Entry& e) {
  switch (mode) {
    case 1: e.factor = e.psi * e.gamma; break;
    case 2:
      if (e.gamma == 0.0) e.gamma = 1.0;
      e.psi = e.factor / e.gamma;
      break;
    case 3:
      if (e.psi == 0.0) e.psi = 1.0;
      e.gamma = e.factor / e.psi;
      break;
    default: break;
  }
}

// Gives 1 only for default rule 4 with fewer than two non-permanent actions; a null proof or type
// gives 0.
int New_Collective_Variant(const Proof_Record* proof) {
  if (!proof || !proof->type || proof->type->default_combination_rule != 4) return 0;
  return Proof_Non_Permanent_Actions < 2 ? 1 : 0;
}

void Define_Collective_Page(int x, int y) {
  Page& p = g_page;
  p.ox = x, p.oy = y;
  p.e_number = Add_Float_to_PS(x + 10, y + 30, 4, "%3.0f", 0, EV_NUMBER, &p.number);
  p.e_name = Add_Text_to_PS(x + 68, y + 30, 30, 0, EV_NAME, p.name);
  // One table per mode over the same values: the states of its columns.
  static const int kStates[4][4] = {{-1, -1, -1, -1}, {1, 1, 1, -3}, {1, -3, -1, 1}, {1, -1, -3, 1}};
  static const char* const kFormats[4] = {"%3.0f", "%5.3f", "%5.3f", "%5.3f"};
  // All four tables share p.values and p.rows and report the same EV_TABLE, so the reader has to
  // find the edited one through the mode.
  for (int m = 0; m < 4; ++m) {
    PS_Table_Column cols[4];
    for (int c = 0; c < 4; ++c)
      cols[c] = PS_Table_Column{nullptr, c == 0 ? 4 : 6, PS_TABLE_DOUBLE, kFormats[c], p.values[c],
                                nullptr, 0, kStates[m][c]};
    p.e_tables[m] = Add_Tabel_to_PS(x + 6, y + kTable_Top, 0, EV_TABLE, 4, cols, &p.rows, kCapacity,
                                    kVisible_Rows, 1.0);
  }
  for (int k = 0; k < 9; ++k) {
    const int h = Add_Single_Button_to_PS(x + kPicture_X + 6 + 46 * (k % 2),
                                          y + kPicture_Y + 6 + 34 * (k / 2), 0, kButtons[k].event,
                                          nullptr, &PS_BLANK_RASTER, 0);
    Reset_Button_Frame(h);
    Button_(kButtons[k].event) = h;
  }
  if (Proof_Sheet_Is_Open()) Clear_Proof_Page();
  Current_Collective = nullptr;
}

void Close_Collective_Page() {
  Page& p = g_page;
  Change_Activity_PS(p.e_number, 0);
  Change_Activity_PS(p.e_name, 0);
  for (int t : p.e_tables) Change_Activity_PS(t, 0);
  for (int b : p.e_buttons) Change_Activity_PS(b, 0);
  if (p.open) Clear_Proof_Page();
  p.open = false;
  Current_Collective = nullptr;
}

// Also serves to refresh the page after its record changed, since it refills the buffers and sets
// the step buttons from the current neighbours. With the sheet closed only the drawing is skipped.
// A null record leaves the page as it was.
void Show_Collective_Page(Load_Collective_Record* c) {
  if (!c) return;
  Close_Proof_Page();
  Close_Extremal_Rule_Page();
  Close_Generation_Rule_Page();
  Page& p = g_page;
  p.number = c->number;
  std::snprintf(p.name, sizeof p.name, "%s", c->name);
  Fill_Table(c);
  if (Proof_Sheet_Is_Open()) {
    p.open = true;
    Clear_Proof_Page();
    int x1, y1, x2, y2;
    Proof_Page_Area(&x1, &y1, &x2, &y2);
    pxDrawTransparentDIB("nchwlkom.bmp", x1 + kPicture_X, y1 + kPicture_Y, x1 + kPicture_X + 95,
                         y1 + kPicture_Y + 175, 0, 0, -1, -1, -1);
    for (const Button_Face& b : kButtons) Face_From_Picture(Button_(b.event), b.tip);
    Page_Text(10, 20, "Lastkollektiv   (Nummer und Bezeichnung)", 0x1000, BLACK_CI);
    Page_Text(11, 20, "Lastkollektiv", 0x1000, BLACK_CI);
    Page_Line(8, 56, 332, 56, BLACK_CI);
    Page_Text(10, 72, "zum Nachweis:", 0x1000, BLACK_CI);
    if (c->proof) Page_Bold_Text(100, 72, Trim_Blanks(c->proof->name), 0x1000, BLACK_CI);
    Page_Text(8, kTable_Top - 4, "Lastf.", 0x1002, BLACK_CI);
    Page_Text(64, kTable_Top - 4, "\xB8", 0x1000, BLACK_CI);
    Page_Text(114, kTable_Top - 4, "\xC0", 0x1000, BLACK_CI);
    Page_Text(122, kTable_Top - 1, "F", 0x1002, BLACK_CI);
    Page_Text(172, kTable_Top - 4, "Faktor", 0x1002, BLACK_CI);
    // A frame around "Tabelleninhalt (neu) erzeugen".
    const int fx = kPicture_X + 4, fy = kPicture_Y + 4 + 34 * 2;
    Page_Line(fx, fy, fx + 39, fy, BLACK_CI);
    Page_Line(fx, fy + 28, fx + 39, fy + 28, BLACK_CI);
    Page_Line(fx, fy, fx, fy + 28, BLACK_CI);
    Page_Line(fx + 39, fy, fx + 39, fy + 28, BLACK_CI);
    // Two single-pixel boxes form the multiplication dot between psi and gamma, so each visible
    // row reads as a product with its result.
    for (int r = 0; r < kVisible_Rows; ++r) {
      const int ry = kTable_Top + 30 + 20 * r;
      Page_Box(106, ry, 106, ry, GetQMTColor(-3));
      Page_Box(107, ry + 1, 107, ry + 1, GetQMTColor(-2));
      Page_Bold_Text(156, ry + 4, "=", 0x1000, BLACK_CI);
    }
  }
  Change_Activity_PS(p.e_number, 1);
  Change_Activity_PS(p.e_name, 1);
  Change_Activity_PS(Button_(EV_NEXT), c->next ? 1 : -1);
  Change_Activity_PS(Button_(EV_PREVIOUS), c->previous ? 1 : -1);
  Change_Activity_PS(Button_(EV_DUPLICATE), 1);
  Change_Activity_PS(Button_(EV_OVERVIEW), 1);
  Change_Activity_PS(Button_(EV_FILL), 1);
  Show_Mode();
  Current_Collective = c;
  Remember_Proof_Selection(c->proof ? c->proof->number : -1, -1, c->number, -1);
  Set_Proof_Delete_Allowed((Proof_Sheet_Option_Bits() & kProof_Sheet_New_Collective) != 0);
}

// Builds a new entry array from the edited buffers and swaps it in. The old array is freed only
// after the loop, because its flags are still needed there.
void Read_Collective_Table() {
  Load_Collective_Record* c = Current_Collective;
  if (!c) return;
  Page& p = g_page;
  const int mode = std::clamp(Collective_Table_Mode, 0, 3);
  const int table = p.e_tables[mode];
  const int scroll = Get_Tabel_Scroll(table);
  const int n = std::clamp(p.rows, 0, kCapacity);
  Collective_Entry* old = c->entries;
  const int old_count = c->entry_count;
  Collective_Entry* e = n > 0 ? static_cast<Collective_Entry*>(
                                    std::calloc(static_cast<std::size_t>(n), sizeof(Collective_Entry)))
                              : nullptr;
  if (n > 0 && !e) return;  // the collective keeps its entries
  for (int i = 0; i < n; ++i) {
    Collective_Entry& r = e[i];
    // Cuts towards zero, so 3.9 becomes 3 and a negative imperfection number keeps its sign.
    r.number = static_cast<int32_t>(std::trunc(p.values[0][i]));
    r.psi = p.values[1][i];
    r.gamma = p.values[2][i];
    r.factor = p.values[3][i];
    // The table shows no flag: a load case the collective held keeps its
    // own, a new one acts unfavourably.
    r.unfavourable = 1;
    // Matches by number, not by row, so a flag follows its load case when rows shift. With
    // duplicates the first match counts.
    for (int k = 0; k < old_count; ++k)
      if (old[k].number == r.number) {
        r.unfavourable = old[k].unfavourable;
        break;
      }
    Complete_Collective_Entry(mode, r);
  }
  std::free(old);
  c->entries = e;
  c->entry_count = n;
  // Brings the truncated numbers and recalculated coefficients back into the buffers; the scroll
  // position saved above is then restored.
  Fill_Table(c);
  Re_Check_Tabel(table);
  Set_Tabel_Scroll(table, scroll);
}

void Step_Collective(int direction) {
  Load_Collective_Record* c = Current_Collective;
  if (!c) return;
  Load_Collective_Record* to = direction ? c->next : c->previous;
  if (!to) return;
  Show_Proof_Tree_Item(to->tree_item);
  Show_Collective_Page(to);
}

void Collective_Page_Event(int event) {
  Load_Collective_Record* c = Current_Collective;
  if (!c) return;
  Page& p = g_page;
  switch (event) {
    case EV_NUMBER:
    case EV_NAME: {
      if (event == EV_NUMBER) {
        const int n = static_cast<int>(std::trunc(p.number));
        if (n == c->number) break;
        c->number = n;
      } else {
        // An unchanged name ends here, which spares the sorting and the tree rebuild.
        if (std::strcmp(p.name, c->name) == 0) break;
        Replace_Apostrophes(p.name);
        static_assert(sizeof c->name == sizeof p.name, "the field holds every name");
        Copy_Cut_String(c->name, p.name, sizeof c->name);
      }
      Clear_Proof_Tree(0);
      // A new number can change the neighbours, hence the sorting before the tree is rebuilt and
      // the page, with its step buttons, is shown again.
      if (c->proof) Sort_Collectives_By_Number(&c->proof->first_collective, &c->proof->last_collective);
      Rebuild_And_Show(c);
      Show_Collective_Page(c);
      break;
    }
    case EV_NEXT: Step_Collective(1); break;
    case EV_PREVIOUS: Step_Collective(0); break;
    case EV_DUPLICATE: Duplicate_(c); break;
    case EV_OVERVIEW:
      if (Get_Proof_Sheet_Dialogs().collective_overview) Get_Proof_Sheet_Dialogs().collective_overview(c->proof);
      break;
    case EV_FILL:
      if (c->proof && Get_Proof_Sheet_Dialogs().collective_table_sheet)
        Get_Proof_Sheet_Dialogs().collective_table_sheet(c->proof->type, c);
      // The dialog may have replaced the entries, so the buffers are refilled before another table
      // edit could write old rows back.
      Show_Collective_Page(c);
      break;
    case EV_MODE_0: Collective_Table_Mode = 0; Show_Mode(); break;
    case EV_MODE_1: Collective_Table_Mode = 1; Show_Mode(); break;
    case EV_MODE_2: Collective_Table_Mode = 2; Show_Mode(); break;
    case EV_MODE_3: Collective_Table_Mode = 3; Show_Mode(); break;
    case EV_TABLE: Read_Collective_Table(); break;
    default: break;
  }
}
