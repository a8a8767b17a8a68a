// The design-options sheet of surface positions, its selection sheet and
// the named data sets of the working copy.
#include <algorithm>
#include <cstring>

#include "baropts/surface_sheet.hpp"
#include "common/screen_helpers.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/psc_store.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "material/surface_options_text.hpp"

// Runs the modal property sheet for the design options of a surface position. The record is loaded
// into the working copy, the builder of the chosen tab fills a scrollable view, and the copy goes
// back into the record when the user confirms. The record's group mask selects what is stored, so
// it is set first: to 0, or to the mask composed on the selection sheet. Named data sets pass
// between stream and working copy through a temporary record. Surface_Sheet carries title, window
// centre, tab and scroll position from one opening to the next.
Surface_Sheet_State Surface_Sheet;

namespace {

constexpr const char* kStoreKey = "RUZUD_DATA";

// Loading a set changes the working copy behind the bound fields, so the caller has to rebuild the
// visible page when this returns nonzero.
int Store() {
  return PSC_Store_Dialog(kStoreKey, "Bemessungsangaben für Flächenpositionen"_cp, nullptr,
                          Read_Surface_Options_Set, Write_Surface_Options_Set);
}

}  // namespace

// A title of up to 79 characters fits the buffer with its terminator. Null or a longer text is
// ignored and the previous title stays; nothing is truncated.
void Set_Surface_Options_Title(const char* text) {
  if (!text || std::strlen(text) > 79) return;
  std::memcpy(Surface_Sheet.title, text, std::strlen(text) + 1);
}

// The explanation column starts at half the width, its tinted box 5 pixels further left: 500 gives
// 250 and 245. The pages read these values when they are built.
void Set_Surface_Options_Page_Width(int width) {
  if (width > 450) Surface_Sheet.page_width = width;
  Surface_Sheet.column_start = width / 2;
  Surface_Sheet.column_box = width / 2 - 5;
}

// The set goes into a record owned by this function, which is freed once the working copy has been
// loaded. The record being edited on the sheet is not touched until the user confirms.
void Read_Surface_Options_Set(std::FILE* stream, void*) {
  if (!stream) return;
  int number = 0;
  Surface_Options_Record* record = Read_Surface_Options(&number, stream);
  if (!record) {
    // A damaged set leaves the working copy as it is.
    PrintMessage("%s", "Der Datensatz ist beschädigt und wurde nicht geladen.\n"
                       "Die Eingaben bleiben unverändert."_cp);
    return;
  }
  Surface_Options_To_Sheet(record);
  Surface_Options_Free(record);
}

void Write_Surface_Options_Set(std::FILE* stream, void*) {
  if (!stream) return;
  Surface_Options_Record* record = Surface_Options_New();
  if (!record) return;
  Surface_Options_Defaults(Surface_Options_Template(), record);
  // The store below reads this mask as its selector, and 0 stands for the groups of the existing
  // pages. A mask left over from the defaults could restrict what is written.
  record->Group_Mask = 0;
  Sheet_To_Surface_Options(record);
  Write_Surface_Options(record, 0, stream);
  Surface_Options_Free(record);
}

int Surface_Options_Store_Dialog() { return Store(); }

// ---- selection sheet ------------------------------------------------------------

namespace {

// One heading of the group mask with its contiguous range of item bits, both ends included. The
// table drives the composing of the mask and the opening state of the boxes. An item outside the
// range needs its own branch in both functions.
struct Group_Heading {
  int bit;
  int first, last;  // item bits
  bool all_when_bare;  // a bare heading takes all its items
};
// Items of "DIN 1045-1" and "EC 2" beyond their ranges: 22 and 23, 26.
constexpr Group_Heading kHeadings[] = {
    {1, 2, 4, true}, {5, 6, 9, true}, {10, 11, 15, false}, {16, 17, 21, false}};

bool Bit(int mask, int b) { return (mask >> b) & 1; }

}  // namespace

// Bit 0 is set in advance, so a composed mask is never 0, the value that stands for the default
// groups. Items under an unticked heading are dropped. Boxes 1 and 3 give 1 + 2 + 8 = 11; box 5
// alone takes its items 6 to 9 as well and gives 993; box 10 alone stays bare and gives 1025.
int Surface_Sheet_Selection_Mask(const int* box, int start) {
  int mask = 1;
  for (const Group_Heading& h : kHeadings) {
    if (!box[h.bit]) continue;
    mask |= 1 << h.bit;
    bool any = false;
    for (int b = h.first; b <= h.last; ++b)
      if (box[b]) mask |= 1 << b, any = true;
    if (h.bit == 10 && box[22]) mask |= 1 << 22;
    if (h.bit == 16) {
      if (box[23]) mask |= 1 << 23;
      if (box[26]) mask |= 1 << 26;
    }
    if (!any && h.all_when_bare)
      for (int b = h.first; b <= h.last; ++b) mask |= 1 << b;
    // Bits 24 and 25 have no check box. They are carried over from the starting mask, provided
    // that their heading is still ticked.
    if (h.bit == 10 && Bit(start, 24)) mask |= 1 << 24;
    if (h.bit == 16 && Bit(start, 25)) mask |= 1 << 25;
  }
  return mask;
}

// A starting mask of 0 ticks everything except 24 and 25. Otherwise the bits are taken over, and a
// heading without any item bit opens with its items ticked: 1025 shows 11 to 15, and 22 too unless
// the application is 94 or 103.
void Surface_Sheet_Selection_Start(int start, int application, int* box) {
  for (int b = 0; b < 32; ++b) box[b] = start == 0 ? (b != 24 && b != 25) : Bit(start, b);
  if (start == 0) return;
  const bool watertight = application != 103 && application != 94;
  for (const Group_Heading& h : kHeadings) {
    if (!box[h.bit]) continue;
    bool any = false;
    for (int b = h.first; b <= h.last; ++b) any = any || box[b];
    if (h.bit == 10) any = any || box[22];
    if (h.bit == 16) any = any || box[23] || box[26];
    if (any) continue;
    for (int b = h.first; b <= h.last; ++b) box[b] = 1;
    if (h.bit == 10 && watertight) box[22] = 1;
    if (h.bit == 16 && watertight) box[23] = 1;
  }
}

namespace {

// The selection sheet at the mouse; 1 with the composed mask in *mask.
int Selection_Sheet(int start, int* mask) {
  const int a = CurOb_Application_Number();
  const bool ec2 = (Get_Surface_Options_Page_Mask() & 16) != 0;
  const bool newer = Get_Surface_Options_Mode() >= 2;
  const bool bridge = a == 114 || a == 115;
  const int mx = M_XPOS, my = M_YPOS;
  int x1 = mx - 165, x2 = mx + 64;
  int y1 = ec2 ? my - 340 : my - 275, y2 = ec2 ? my + 140 : my + 75;
  // The corners are passed by address and may come back moved, so the buttons and the view are
  // placed from them only after this call.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Animate_Zoom_Rectangle(mx - 10, my - 10, mx + 10, my + 10, x1, y1, x2, y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Auswahl", 20, 1);
  Add_Single_Button_to_PS(x2 - 43, y2 - 27, 1, 1, nullptr, &PS_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 17, y2 - 27, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Escape_Area_to_PS(x1 + 5, y1 + 35, x2 - 5, y2 - 35, 1, 3);
  const int view = Create_Scrollable_View(x1 + 5, y1 + 35, x2 - 5, y2 - 35, 0, 0);
  // The check boxes are bound to these entries by address. Nothing survives from an earlier
  // opening, because all 32 entries are refilled on the next line.
  static int box[32];
  Surface_Sheet_Selection_Start(start, a, box);
  const int bold = 4096 | kSV_Font_Bold, normal = 4096;
  SV_Add_Filled_Rect(view, 0, 0, 41, ec2 ? 410 : 280, Nearest_RGB_Color(176, 255, 216));
  const int ty = ec2 ? 314 : 254;
  SV_Add_Rotated_Text(view, 17, ty, "selektiv bestätigen: Nur die hier ausge-"_cp, normal, BLACK_CI, 90);
  SV_Add_Rotated_Text(view, 32, ty, "wählten Eigenschaften werden übernomen"_cp, normal, BLACK_CI, 90);
  struct Item { int bit; const char* text; bool shown; };
  const bool tight = newer && a != 94 && a != 103 && a != 121;
  // The bit numbers index box[] directly and are the bit positions of the group mask, so they have
  // to agree with kHeadings.
  const struct { int bit; const char* text; bool shown; std::initializer_list<Item> items; } groups[] = {
      {1, "Allgemeines", true,
       {{2, "allgemeine Angaben", true}, {3, "Achsabstände"_cp, true}, {4, "Grundbewehrung", true}}},
      {5, "DIN 1045", true,
       {{6, "Biegebemessung", true}, {7, "Schubbemessung", true}, {8, "Rissnachweis", true},
        {9, "Schwingnachweis", true}}},
      {10, bridge ? "DIN-Fb 102" : "DIN 1045-1", true,
       {{11, "Biegebemessung", true}, {12, "Schubbemessung", true}, {13, "Ermüdungsnachweis"_cp, true},
        {14, "Rissnachweis", true}, {15, "Spannungsnachweis", true}, {22, "Dichtigkeitsnachweis", tight}}},
      {16, "EC 2", ec2,
       {{17, "Biegebemessung", true}, {18, "Schubbemessung", true}, {19, "Ermüdungsnachweis"_cp, true},
        {20, "Rissnachweis", true}, {21, "Spannungsnachweis", true},
        {23, "Dichtigkeitsnachweis", tight}, {26, "Durchbiegung Z2", newer && a == 104}}},
  };
  int y = 20;
  for (const auto& g : groups) {
    if (!g.shown) continue;
    SV_Add_Check_Box(view, 70, y, g.text, bold, BLACK_CI, &box[g.bit], nullptr);
    for (const Item& i : g.items) {
      // A row left out here has no control, but its box keeps the starting value and still enters
      // the mask.
      if (!i.shown) continue;
      y += 16;
      // The heading's box serves as the active flag of its items. Unticking the heading leaves the
      // item boxes as they are; the mask ignores them.
      SV_Add_Check_Box(view, 80, y, i.text, normal, BLACK_CI, &box[i.bit], &box[g.bit]);
    }
    y += 20;
  }
  SV_Finish(view);
  Activate_Prop_Sheet();
  int result = 0;
  for (;;) {
    const int e = Edit_Prop_Sheet();
    if (e == 3) {
      if (SV_Handle_Event(view)) SV_Finish(view);
    } else if (e == 1 || e == 2) {
      result = e == 1;
      break;
    }
  }
  SV_Release(view);
  Undefine_Prop_Sheet();
  // The boxes outlive the released view, so the mask can be composed here. After a cancel *mask is
  // left unwritten.
  if (result) *mask = Surface_Sheet_Selection_Mask(box, start);
  return result;
}

using Page_Builder = void (*)(int);

}  // namespace

int Surface_Options_Sheet(Surface_Options_Record* record) {
  if (!record) return 0;
  Surface_Sheet_State& s = Surface_Sheet;
  // The first opening is centred on the screen. Later ones reuse the stored centre, which leave()
  // updates.
  if (!s.centre_set) {
    s.centre_x = NPIXEL_X / 2;
    s.centre_y = NPIXEL_Y / 2;
    s.centre_set = 1;
  }
  const int h = std::min(NPIXEL_Y - 30, 600);
  int x1 = s.centre_x - 260, x2 = s.centre_x + 259;
  int y1 = s.centre_y - h / 2, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The centre is taken again from the checked corners, so that a moved frame is also the one
  // remembered.
  s.centre_x = x1 + 260;
  s.centre_y = y1 + h / 2;
  // The state returned here is handed back to pxBuff once the sheet and the symbol have been
  // drawn.
  const int buffered = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, s.title, 150, 1);
  Surface_Options_To_Sheet(record);
  Init_Grade_List_Colours();
  const int by = y2 - 27;
  Add_Single_Button_to_PS(x1 + 15, by, 1, 2, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 220, by, 1, 4, nullptr, &PS_COPY_RASTER, 0);
  Add_Help_to_PS(x1 + 262, by, 1, 0, 0, "_POSITION_BEMEOPS");
  Add_Single_Button_to_PS(x1 + 450, by, 1, 6, nullptr, &PS_PARTIAL_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 479, by, 1, 1, nullptr, &PS_OK_RASTER, 0);
  static const unsigned char kBlank[1] = {0};
  static const Raster kMaterialButton = {58, 21, 0, kBlank};
  const int material = Add_Single_Button_to_PS(x1 + 453, y1 + 43, 1, 3, nullptr, &kMaterialButton, 0);
  Prepare_Button(material, 1, "Angaben bestätigen und zum\nMaterialeigenschaftsblatt\nwechseln"_cp);

  const int a = CurOb_Application_Number();
  const int pages = Get_Surface_Options_Page_Mask();
  const struct { int bit; const char* name; int width; Page_Builder build; } kPages[] = {
      {1, "Allgemein", 72, Surface_Options_Page_General},
      {2, "DIN 1045", 66, Surface_Options_Page_DIN1045},
      {4, (a == 114 || a == 115) ? "DIN-Fb 102" : "DIN 1045-1", 78, Surface_Options_Page_DIN},
      {16, "Eurocode 2", 78, Surface_Options_Page_EC2}};
  // Tab labels first: the register is drawn over the sheet's texts.
  Page_Builder builders[4] = {};
  // One entry more than there are tabs, since each tab ends where the next begins. For the pages
  // 1, 4 and 16 the borders lie at x1 + 12, 84, 162 and 240.
  int tab_x[5] = {};
  int members = 0, tx = x1 + 12;
  for (const auto& p : kPages) {
    if (!(pages & p.bit)) continue;
    Draw_Funny_Text_to_PS(tx + 8, y1 + 62, p.name, 4096, 2);
    tab_x[members] = tx;
    builders[members++] = p.build;
    tx += p.width;
    tab_x[members] = tx;
  }
  const int reg = Add_Register_to_PS(x1 + 10, y1 + 42, x2 - 10, y2 - 42, y1 + 70);
  for (int m = 0; m < members; ++m)
    Add_Member_to_Register(reg, tab_x[m], tab_x[m + 1] - 1, 1, 10001 + m);
  // Tabs are counted by their position among the offered pages, not by page bit. The remembered
  // tab may therefore not exist for the present page mask.
  if (s.current_page > members || s.current_page < 1) s.current_page = 1;
  if (members > 0) Set_Selected_Register_Member(s.current_page);
  const int escape = Add_Escape_Area_to_PS(x1 + 16, y1 + 76, x2 - 27, y2 - 48, 1, 100);
  Set_Escape_Area_to_MouseMoveEvent(escape, 1);
  const int view = Create_Scrollable_View(x1 + 16, y1 + 76, x2 - 16, y2 - 48, 0, 1);
  // Places the mouse 8 pixels inside the corner of the cancel button.
  M_XPOS = x1 + 23;
  M_YPOS = y2 - 19;
  Activate_Prop_Sheet();
  // The register paints the tab row, also when a tab is chosen: the symbol
  // of the material button goes over it each time, under the button's frame.
  const auto symbol = [&] {
    pxDrawTransparentDIB("gtoamatr.bmp", x1 + 453, y1 + 43, x1 + 524, y1 + 73, 0, 0, 192, 192, 192);
    Snap_Colored_Layout_of_Single_Button(material);
  };
  symbol();
  pxBuff(buffered);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);

  // Rebuilds the page of the current tab. The remembered scroll position is applied once, on the
  // first page built: the view is scrolled by a large negative amount to reach its start, then by
  // the stored offset, because SV_Scroll_By works with relative distances. Clearing the offset
  // keeps it from being applied to the next tab.
  const auto build = [&](bool restore_origin) {
    Page_Builder b = members > 0 ? builders[s.current_page - 1] : nullptr;
    if (!b) {
      SV_Clear_Items(view);
      SV_Finish(view);
      return;
    }
    b(view);
    if (restore_origin && (s.origin_x > 0 || s.origin_y > 0)) {
      int ox = -100000, oy = -100000;
      SV_Scroll_By(view, &ox, &oy);
      ox = s.origin_x;
      oy = s.origin_y;
      SV_Scroll_By(view, &ox, &oy);
      s.origin_x = s.origin_y = 0;
      SV_Finish(view);
    }
  };
  // The scroll position has to be read before the view is released. Cancelling comes through here
  // too, so position and tab are remembered in that case as well.
  const auto leave = [&] {
    SV_Inquire_Origin(view, &s.origin_x, &s.origin_y);
    s.centre_x += dx;
    s.centre_y += dy;
    SV_Release(view);
    Undefine_Prop_Sheet();
  };

  // No tab has the number -1, so the first pass builds a page. Afterwards a tab event merely
  // changes current_page, and the next pass builds.
  int built = -1, result = 0;
  for (;;) {
    if (built != s.current_page) {
      Change_Activity_PS(escape, 1);
      SV_Set_Activity(view, 1);
      Change_Activity_PS(material, 1);
      build(true);
      symbol();
      built = s.current_page;
    }
    const int e = Edit_Prop_Sheet();
    if (e > 10000 && e <= 10000 + members) {
      s.current_page = e - 10000;
    } else if (e == 100) {
      // A reported change rebuilds the whole page, because rows, active flags and computed values
      // depend on the bound values.
      if (builders[s.current_page - 1] && SV_Handle_Event(view)) build(false);
    } else if (e == 4) {
      if (Store()) build(false);
    } else if (e == 6) {
      int mask = 0;
      // Cancelling the selection returns to the open sheet with the record unchanged.
      if (Selection_Sheet(record->Group_Mask, &mask)) {
        record->Group_Mask = mask;
        leave();
        Sheet_To_Surface_Options(record);
        result = 1;
        break;
      }
    } else if (e == 1 || e == 3) {
      // Full confirmation stores the default groups, whatever mask the record came with.
      record->Group_Mask = 0;
      leave();
      Sheet_To_Surface_Options(record);
      result = e == 1 ? 1 : 2;
      break;
    } else if (e == 2) {
      leave();
      result = 0;
      break;
    }
  }
  return result;
}
