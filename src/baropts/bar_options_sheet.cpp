// The stand-alone option sheet of one bar member and its template store.
#include "baropts/bar_options_sheet.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "baropts/bar_options_text.hpp"
#include "baropts/option_page_din.hpp"
#include "baropts/option_page_din1045.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/option_pages_code.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/screen_helpers.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/psc_store.hpp"
#include "dialogs/view_area.hpp"
#include "host/help.h"
#include "host/winlib.h"
#include "material/grade_lists.hpp"

namespace {

constexpr int kEventOk = 1;
constexpr int kEventCancel = 2;
constexpr int kEventMaterial = 3;
constexpr int kEventCopy = 4;
constexpr int kEventPartialOk = 6;
constexpr int kEventHelp = 7;
constexpr int kEventArea = 100;
constexpr int kEventTabBase = 10000;

constexpr const char* kStoreKey = "STBEM_DATA";

struct Sheet_State {
  bool centre_set = false;
  int cx = 0, cy = 0;
  int tab = 1;             // 1-based, the last selected tab
  int ox = -1, oy = -1;    // scroll origin at the last closing
  char title[80] = "Stabbezogene Bemessungsoptionen";
};
Sheet_State g_state;

using Page_Builder = void (*)(int area, int kind);
struct Tab {
  int event;
  Page_Builder build;
};

// Bits of the group mask per box.
constexpr int kGeneralBit = 1, kD88Bit = 5, kDinBit = 10, kEc2Bit = 16;
constexpr int kCarriedBits[4] = {22, 24, 23, 25};

int32_t Bit(int n) { return static_cast<int32_t>(1u << n); }

// Blank face of the material-sheet button (58 x 21 with its frame); the
// picture drawn under it becomes its face.
const unsigned char kBlankBits[7 * 17] = {};
const Raster kBlankButton{54, 17, 7, kBlankBits};

// ---- selective confirmation --------------------------------------------

struct Selection_Sheet {
  Bar_Options_Selection s;
  int active[4] = {};  // the item boxes of a group are active while it is on
};

void Build_Selection(int area, Selection_Sheet& sheet, bool with_ec2, bool bridge) {
  SV_Clear_Items(area);
  Bar_Options_Selection& s = sheet.s;
  const int strip = Nearest_RGB_Color(176, 255, 216);
  const int height = with_ec2 ? 380 : 280;
  SV_Add_Filled_Rect(area, 0, 0, 41, height, strip);
  const int text_y = with_ec2 ? 314 : 254;
  SV_Add_Rotated_Text(area, 17, text_y, "selektiv bestätigen: Nur die hier ausge-"_cp, 4096,
                      BLACK_CI, 90);
  SV_Add_Rotated_Text(area, 32, text_y, "wählten Eigenschaften werden übernomen"_cp, 4096,
                      BLACK_CI, 90);
  const int bold = 0x11000, normal = 4096;
  auto group = [&](int y, const char* label, int* box, int* items, const char* const* names,
                   int count, int* active) {
    SV_Add_Check_Box(area, 70, y, label, bold, BLACK_CI, box, &Always_Active);
    *active = *box ? 1 : 0;
    for (int i = 0; i < count; ++i)
      SV_Add_Check_Box(area, 80, y + 16 * (i + 1), names[i], normal, BLACK_CI, &items[i], active);
  };
  static const char* const kGeneral[] = {"allgemeine Angaben", "Achsabstände"_cp,
                                         "Grundbewehrung"};
  static const char* const kD88[] = {"Biegebemessung", "Schubbemessung", "Rissnachweis",
                                     "Schwingnachweis"};
  static const char* const kChecks[] = {"Biegebemessung", "Schubbemessung",
                                        "Ermüdungsnachweis"_cp, "Rissnachweis",
                                        "Spannungsnachweis"};
  group(20, "Allgemeines", &s.general, s.general_items, kGeneral, 3, &sheet.active[0]);
  group(88, "DIN 1045", &s.d88, s.d88_items, kD88, 4, &sheet.active[1]);
  group(172, bridge ? "DIN-Fb 102" : "DIN 1045-1", &s.din, s.din_items, kChecks, 5,
        &sheet.active[2]);
  if (with_ec2) group(272, "EC 2", &s.ec2, s.ec2_items, kChecks, 5, &sheet.active[3]);
  SV_Finish(area);
}

// Runs the small sheet; true with *mask on its OK.
bool Selective_Confirmation(int32_t record_mask, bool bridge, int32_t* mask) {
  const bool with_ec2 = (Get_Bar_Options_Page_Mask() & 16) != 0;
  const int h = with_ec2 ? 434 : 334;
  int x1 = M_XPOS - 165, x2 = M_XPOS + 64;
  int y1 = M_YPOS - (with_ec2 ? 317 : 267), y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Animate_Zoom_Rectangle(M_XPOS - 10, M_YPOS - 10, M_XPOS + 10, M_YPOS + 10, x1, y1, x2, y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Auswahl", 0, 1);
  Add_Single_Button_to_PS(x2 - 43, y2 - 27, 1, kEventOk, nullptr, &PS_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 17, y2 - 27, 1, kEventCancel, nullptr, &PS_BREAK_RASTER, 0);
  Add_Escape_Area_to_PS(x1 + 5, y1 + 35, x2 - 5, y2 - 35, 1, 3);
  const int area = Create_Scrollable_View(x1 + 5, y1 + 35, x2 - 5, y2 - 35, 0, 0);
  Activate_Prop_Sheet();
  Selection_Sheet sheet;
  sheet.s = Bar_Options_Selection_From_Mask(record_mask);
  bool ok = false;
  for (bool rebuild = true;;) {
    if (rebuild) Build_Selection(area, sheet, with_ec2, bridge);
    rebuild = false;
    const int code = Edit_Prop_Sheet();
    if (code == 3) {
      rebuild = SV_Handle_Event(area) != 0;
    } else if (code == kEventOk) {
      if (!with_ec2) sheet.s.ec2 = 0;
      *mask = Bar_Options_Selection_Mask(sheet.s);
      ok = true;
      break;
    } else if (code == kEventCancel) {
      break;
    }
  }
  SV_Release(area);
  Undefine_Prop_Sheet();
  return ok;
}

// ---- the sheet ---------------------------------------------------------------

struct Open_Sheet {
  int left = 0, top = 0, right = 0, bottom = 0;
  int view = -1, escape = -1, material = -1;
  int dx = 0, dy = 0;
  std::vector<Tab> tabs;
};

void Close(Open_Sheet& o) {
  SV_Inquire_Origin(o.view, &g_state.ox, &g_state.oy);
  Inquire_Prop_Sheet_Displacement(&o.dx, &o.dy);
  g_state.cx += o.dx;
  g_state.cy += o.dy;
  SV_Release(o.view);
  Undefine_Prop_Sheet();
}

void Draw_Page(Open_Sheet& o, int kind) {
  Change_Activity_PS(o.escape, 1);
  SV_Set_Activity(o.view, 1);
  SV_Clear_Items(o.view);
  const Tab& t = o.tabs[static_cast<std::size_t>(g_state.tab - 1)];
  if (t.build)
    t.build(o.view, kind);
  else
    SV_Finish(o.view);
  if (g_state.ox > 0 || g_state.oy > 0) {
    int dx = std::max(g_state.ox, 0), dy = std::max(g_state.oy, 0);
    SV_Scroll_By(o.view, &dx, &dy);
    g_state.ox = g_state.oy = 0;
  }
  // The register's repaint covers the button in the tab row: show it again.
  if (o.material >= 0) {
    Change_Activity_PS(o.material, 0);
    Change_Activity_PS(o.material, 1);
  }
}

}  // namespace

Bar_Options_Selection Bar_Options_Selection_From_Mask(int32_t m) {
  Bar_Options_Selection s;
  auto on = [&](int bit) { return m == 0 || (m & Bit(bit)) != 0 ? 1 : 0; };
  s.general = on(kGeneralBit);
  s.d88 = on(kD88Bit);
  s.din = on(kDinBit);
  s.ec2 = on(kEc2Bit);
  for (int i = 0; i < 3; ++i) s.general_items[i] = on(kGeneralBit + 1 + i);
  for (int i = 0; i < 4; ++i) s.d88_items[i] = on(kD88Bit + 1 + i);
  for (int i = 0; i < 5; ++i) s.din_items[i] = on(kDinBit + 1 + i);
  for (int i = 0; i < 5; ++i) s.ec2_items[i] = on(kEc2Bit + 1 + i);
  for (int i = 0; i < 4; ++i) s.carried[i] = on(kCarriedBits[i]);
  auto expand = [](int box, int* items, int count) {
    if (!box) return false;
    for (int i = 0; i < count; ++i)
      if (items[i]) return false;
    for (int i = 0; i < count; ++i) items[i] = 1;
    return true;
  };
  expand(s.general, s.general_items, 3);
  expand(s.d88, s.d88_items, 4);
  if (expand(s.din, s.din_items, 5)) s.carried[0] = s.carried[1] = 1;
  if (expand(s.ec2, s.ec2_items, 5)) s.carried[2] = s.carried[3] = 1;
  return s;
}

int32_t Bar_Options_Selection_Mask(const Bar_Options_Selection& s) {
  int32_t mask = Bit(0);
  auto items = [&](int base, const int* ticked, int count, bool all_when_none) {
    mask |= Bit(base);
    bool any = false;
    for (int i = 0; i < count; ++i)
      if (ticked[i]) {
        mask |= Bit(base + 1 + i);
        any = true;
      }
    if (!any && all_when_none)
      for (int i = 0; i < count; ++i) mask |= Bit(base + 1 + i);
  };
  if (s.general) items(kGeneralBit, s.general_items, 3, true);
  if (s.d88) items(kD88Bit, s.d88_items, 4, true);
  if (s.din) {
    items(kDinBit, s.din_items, 5, false);
    if (s.carried[0]) mask |= Bit(22);
    if (s.carried[1]) mask |= Bit(24);
  }
  if (s.ec2) {
    items(kEc2Bit, s.ec2_items, 5, false);
    if (s.carried[2]) mask |= Bit(23);
    if (s.carried[3]) mask |= Bit(25);
  }
  return mask;
}

void Set_Bar_Options_Sheet_Title(const char* text) {
  if (!text || std::strlen(text) > sizeof g_state.title - 1) return;
  std::snprintf(g_state.title, sizeof g_state.title, "%s", text);
}

void Bar_Options_Load_Callback(std::FILE* stream, void* kind) {
  if (!stream) return;
  const int member = kind ? *static_cast<const int*>(kind) : -1;
  int number = 0;
  Bar_Options_Record* record = Read_Bar_Options(&number, stream);
  if (!record) return;
  Bar_Options_To_Sheet(record, member);
  Bar_Options_Free(record);
}

void Bar_Options_Save_Callback(std::FILE* stream, void* kind) {
  if (!stream) return;
  const int member = kind ? *static_cast<const int*>(kind) : -1;
  Bar_Options_Record* record = Bar_Options_New();
  if (!record) return;
  Sheet_To_Bar_Options(record, member);
  Write_Bar_Options(record, 0, stream);
  Bar_Options_Free(record);
}

int Bar_Options_Store_Dialog(int kind) {
  return PSC_Store_Dialog(kStoreKey, "Bemessungsangaben für Stäbe"_cp, &kind,
                          Bar_Options_Load_Callback, Bar_Options_Save_Callback);
}

namespace {

// The sheet's values as they would be stored, against the codes' ranges of
// the stress and kzt factors and the strut angles: a value beyond them is
// named and the sheet stays open.
bool Sheet_Values_Accepted(const Bar_Options_Record* record, int kind) {
  Bar_Options_Record* trial = Bar_Options_New();
  if (!trial) return true;
  Bar_Options_Record source = *record;
  Copy_Bar_Options(&source, trial, 0);
  Sheet_To_Bar_Options(trial, kind);
  char why[320];
  const bool accepted = Bar_Options_Design_Factors_In_Range(trial, why, sizeof why);
  Bar_Options_Free(trial);
  if (!accepted) PrintMessage("%s\n%s", why, "Die Eingabe wird nicht übernommen."_cp);
  return accepted;
}

}  // namespace

int Bar_Options_Sheet(Bar_Options_Record* record, int kind) {
  if (!record) return 0;
  const int A = CurOb_Application_Number();
  const bool bridge = A == 114 || A == 115;
  const bool material_button =
      A == 103 || A == 104 || A == 105 || A == 114 || A == 115 || A == 220;
  if (!g_state.centre_set) {
    g_state.cx = NPIXEL_X / 2;
    g_state.cy = NPIXEL_Y / 2;
    g_state.centre_set = true;
  }
  Open_Sheet o;
  const int h = std::min(NPIXEL_Y - 30, 600);
  o.left = g_state.cx - 260;
  o.right = g_state.cx + 259;
  o.top = g_state.cy - h / 2;
  o.bottom = o.top + h - 1;
  Check_Prop_Sheet_Frames(&o.left, &o.top, &o.right, &o.bottom);
  g_state.cx = o.left + 260;
  g_state.cy = o.top + h / 2;
  const int left = o.left, top = o.top, right = o.right, bottom = o.bottom;

  const int held = pxBuff(-1);
  Define_Prop_Sheet(left, top, right, bottom, 1, 0, g_state.title, 0, 1);
  Bar_Options_To_Sheet(record, kind);
  Init_Grade_List_Colours();

  Add_Single_Button_to_PS(left + 15, bottom - 27, 1, kEventCancel, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(left + 220, bottom - 27, 1, kEventCopy, nullptr, &PS_COPY_RASTER, 0);
  Add_Single_Button_to_PS(left + 450, bottom - 27, A != 80 ? 1 : 0, kEventPartialOk, nullptr,
                          &PS_PARTIAL_OK_RASTER, 0);
  Add_Single_Button_to_PS(left + 479, bottom - 27, 1, kEventOk, nullptr, &PS_OK_RASTER, 0);
  // Help: the own file of application 80 comes from the object's private folder.
  const char* topic = "_BEAM_1_BEMEOPS";
  const int E = Bar_Options_Effective_Application(A);
  if ((E == 105 || E == 242 || E == 33 || E == 84) && kind != 4 && kind != 5)
    topic = "_BEAM_2_BEMEOPS";
  bool help = true;
  if (A == 80) {
    topic = "_BEAM_1_BEMEOPS";
    const char* path = CurOb_Privat_Datapath();
    if (path && *path)
      Append_Helpfile((std::string(path) + "\\ZQL_046.hlp").c_str());
    else
      help = false;
  }
  if (help) Add_Help_to_PS(left + 262, bottom - 27, 1, kEventHelp, 0, topic);

  // Register tabs by the page mask.
  struct Tab_Def {
    int bit;
    const char* label;
    int width;
    Page_Builder build;
  } const defs[] = {{1, "Allgemein", 72, Bar_Options_Page_General},
                    {2, "DIN 1045", 66, Bar_Options_Page_DIN1045},
                    {4, bridge ? "DIN-Fb 102" : "DIN 1045-1", 78, Bar_Options_Page_DIN},
                    {16, "Eurocode 2", 78, Bar_Options_Page_EC2}};
  const int pages = Get_Bar_Options_Page_Mask();
  const int reg = Add_Register_to_PS(left + 10, top + 42, right - 10, bottom - 42, top + 70);
  int x = left + 10;
  for (const Tab_Def& d : defs) {
    if ((pages & d.bit) == 0) continue;
    const int event = kEventTabBase + static_cast<int>(o.tabs.size()) + 1;
    Add_Member_to_Register(reg, x, x + d.width - 1, 1, event);
    o.tabs.push_back({event, d.build});
    x += d.width + 1;
  }
  // The labels over the tab row; the selection of a tab draws them again.
  x = left + 10;
  for (const Tab_Def& d : defs) {
    if ((pages & d.bit) == 0) continue;
    Draw_Funny_Text_to_PS(x + 7, top + 59, d.label, 4096, 2);
    x += d.width + 1;
  }
  // The material-sheet button stands in the tab row, over the register.
  if (material_button) {
    o.material = Add_Single_Button_to_PS(left + 447, top + 42, 1, kEventMaterial, nullptr,
                                         &kBlankButton, 0);
    Set_Comment_to_Button_PS(o.material,
                             "Angaben bestätigen und zum\nMaterialeigenschaftsblatt\nwechseln"_cp);
  }
  if (o.tabs.empty()) o.tabs.push_back({kEventTabBase + 1, nullptr});
  if (g_state.tab < 1 || g_state.tab > static_cast<int>(o.tabs.size())) g_state.tab = 1;

  o.escape = Add_Escape_Area_to_PS(left + 16, top + 76, right - 27, bottom - 48, 1, kEventArea);
  Set_Escape_Area_to_MouseMoveEvent(o.escape, 1);
  o.view = Create_Scrollable_View(left + 16, top + 76, right - 16, bottom - 48, 0, 1);
  Prop_Sheet_Displacement(&o.dx, &o.dy);
  Activate_Prop_Sheet();
  Set_Selected_Register_Member(g_state.tab);
  if (o.material >= 0) {
    pxDrawTransparentDIB("tools\\gtoamatr2.bmp", left + 449, top + 43, left + 520, top + 73, 0, 0,
                         192, 192, 192);
    Snap_Colored_Layout_of_Single_Button(o.material);
  }
  pxBuff(held);
  msStCu(left + 23, bottom - 19);

  for (bool redraw = true;;) {
    if (redraw) Draw_Page(o, kind);
    redraw = false;
    const int code = Edit_Prop_Sheet();
    if (code > kEventTabBase && code <= kEventTabBase + static_cast<int>(o.tabs.size())) {
      g_state.tab = code - kEventTabBase;
      redraw = true;
    } else if (code == kEventArea) {
      redraw = SV_Handle_Event(o.view) != 0;
    } else if (code == kEventCopy) {
      redraw = Bar_Options_Store_Dialog(kind) != 0;
    } else if (code == kEventOk || code == kEventMaterial) {
      if (!Sheet_Values_Accepted(record, kind)) continue;
      Close(o);
      Sheet_To_Bar_Options(record, kind);
      record->Group_Mask = 0;
      return code == kEventOk ? 1 : 2;
    } else if (code == kEventCancel) {
      Close(o);
      return 0;
    } else if (code == kEventPartialOk) {
      int32_t mask = 0;
      if (Selective_Confirmation(record->Group_Mask, bridge, &mask) &&
          Sheet_Values_Accepted(record, kind)) {
        Close(o);
        Sheet_To_Bar_Options(record, kind);
        record->Group_Mask = mask;
        return 1;
      }
    }
  }
}

int Bar_Options_Sheet_Tab() { return g_state.tab; }

void Reset_Bar_Options_Sheet() { g_state = Sheet_State{}; }
