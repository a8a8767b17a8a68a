// The finish sheet of the document module and the texts of a document head.

#include "stairs/dialogs/doc_finish.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/material_set.hpp"
#include "material/material_values.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

constexpr int kAreaEvent = 20;
constexpr int kFreeSteelGrade = 13;
constexpr int kExposureClasses = 12;

// Outlives the single call so that the sheet reopens where the user left it. The radio buttons
// also write through a pointer to choice.
struct Finish_State {
  bool placed = false;
  int cx = 0, cy = 0;
  int choice = 1;
};
Finish_State g_finish;

// Appends the formatted text to the buffer of kMaterial_Text_Size bytes.
void Append_(char* buffer, const char* format, ...) STAIRS_PRINTF(2, 3);
// Writing starts at the current terminator, so the buffer must hold a valid string before the
// first call. Text that does not fit is cut, and a full buffer stays unchanged.
void Append_(char* buffer, const char* format, ...) {
  const size_t used = std::strlen(buffer);
  if (used + 1 >= kMaterial_Text_Size) return;
  va_list args;
  va_start(args, format);
  vsnprintf(buffer + used, kMaterial_Text_Size - used, format, args);
  va_end(args);
}

}  // namespace

// Returns the radio choice after OK (1 from the save button, 0 from the other) and -1 after break,
// so a caller must tell 0 from -1.
int Show_Finish_Dialog() {
  if (!g_finish.placed) {
    g_finish.cx = NPIXEL_X / 2;
    g_finish.cy = NPIXEL_Y / 2;
    g_finish.placed = true;
  }
  const int W = std::min(NPIXEL_X, 280);
  int area_w = W - 40, area_h = 70, sheet_h = 155, slider = 0;
  // The full sheet of 155 plus a margin of 20 needs a height of 175. Below that the view shrinks
  // and scrolls: a height of 150 gives a view of 45 in a sheet of 130. The width given up equals
  // the slider's 17, so the sheet stays equally wide.
  if (NPIXEL_Y <= 174) {
    area_w = W - 57;
    slider = 17;
    area_h = NPIXEL_Y - 105;
    sheet_h = NPIXEL_Y - 20;
  }
  const int sheet_w = area_w + slider + 20;
  int x1 = g_finish.cx - sheet_w / 2, y1 = g_finish.cy - sheet_h / 2;
  int x2 = x1 + sheet_w - 1, y2 = y1 + sheet_h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The frame check receives the corners by pointer, so the centre is taken again from the
  // rectangle really used.
  g_finish.cx = (x1 + x2) / 2;
  g_finish.cy = (y1 + y2) / 2;

  // The value returned here goes back to pxBuff once the sheet is active; the two calls belong
  // together.
  const int buffered = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "BEARBEITUNG BEENDEN", 10, 1);
  // The codes 1 for break and 2 for OK are the ones the event loop compares.
  Add_Single_Button_to_PS(x1 + 30, y2 - 28, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  const int ok = Add_Single_Button_to_PS(x2 - 50, y2 - 28, 1, 2, nullptr, &PS_OK_RASTER, 0);
  Add_Help_to_PS(static_cast<int>((x1 + x2) * 0.5 - 10), y2 - 28, 1, 7, 0, "FINISH_ZQL_000");
  Move_Mouse_Cursor_to_Button_of_PS(ok, PS_OK_RASTER.width / 2, PS_OK_RASTER.height / 2);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();
  const int vx1 = x1 + 10, vy1 = y1 + 40, vx2 = vx1 + area_w + slider, vy2 = vy1 + area_h;
  const int escape = Add_Escape_Area_to_PS(vx1, vy1, vx2, vy2, 1, kAreaEvent);
  Set_Escape_Area_to_MouseMoveEvent(escape, 1);
  const int area = Create_Scrollable_View(vx1, vy1, vx2, vy2, 0, slider ? 1 : 0);
  // Only the position is remembered; each opening starts again with saving preselected.
  g_finish.choice = 1;
  Activate_Prop_Sheet();
  pxBuff(buffered);
  // These are handed over before the loop but read after it, so they must stay in scope while the
  // sheet is open.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);

  int result = -1;
  for (;;) {
    // The items are rebuilt before each wait for an event; without clearing, every pass would add
    // another set.
    SV_Clear_Items(area);
    SV_Add_Text(area, 20, 20, "Bearbeitungszustand"_cp, Dialog_Style.bold, BLACK_CI, 0);
    SV_Add_Radio_Button(area, 40, 38, "speichern und beenden"_cp, Dialog_Style.normal, BLACK_CI,
                        1, &g_finish.choice, nullptr);
    SV_Add_Radio_Button(area, 40, 56, "beenden ohne zu speichern"_cp, Dialog_Style.normal,
                        BLACK_CI, 0, &g_finish.choice, nullptr);
    SV_Finish(area);
    const int code = Edit_Prop_Sheet();
    if (code == 2) {
      result = g_finish.choice;
      break;
    }
    if (code == 1) break;
    if (code == kAreaEvent) SV_Handle_Event(area);
  }
  // Reached after OK and break alike, so a cancelled sheet also keeps its new place.
  g_finish.cx += dx;
  g_finish.cy += dy;
  SV_Release(area);
  Undefine_Prop_Sheet();
  return result;
}

// Also drops the remembered centre, so the next opening uses the middle of the screen.
void Reset_Finish_Dialog() { g_finish = Finish_State{}; }

Document_Head_Frame* Init_Document_Head_Frame(Document_Head_Frame* frame) {
  if (!frame) return frame;
  *frame = Document_Head_Frame{};
  // These two fields need values other than those of the plain reset, so they must be set after
  // it.
  frame->logo_number = -1;
  frame->write_listing = 1;
  return frame;
}

// A null output pointer skips that text; the others must offer kMaterial_Text_Size bytes, since
// Append_ assumes that size.
void Format_Material_Texts(int, const Material_Set* set, int two_steels, int alpha, int safety,
                           char* concrete, char* steel_1, char* steel_2, char* safety_text,
                           char* exposure) {
  // Emptying comes before the test of set, so callers get empty strings even without a material
  // set.
  for (char* b : {concrete, steel_1, steel_2, safety_text, exposure})
    if (b) b[0] = '\0';
  if (!set) return;
  const bool newer = set->newer_code != 0;
  const Concrete_Entry* c = set->n_concrete > 0 ? set->concrete : nullptr;
  const Rebar_Entry* s1 = set->n_rebar > 0 ? set->rebar : nullptr;
  const Rebar_Entry* s2 = set->n_rebar > 1 ? set->rebar + 1 : nullptr;

  if (concrete && c) {
    const int k = c->class_index;
    // The range test guards the table index and must stay ahead of the lookup. A lightweight class
    // with no table name falls through to the entry's own name.
    if (newer && k >= 5 && k <= 17 && c->lightweight &&
        kConcreteClassTable[k - kFirstTableClass].lightweight_name) {
      Append_(concrete, "%s%s", kConcreteClassTable[k - kFirstTableClass].lightweight_name,
              " (Leichtbeton)"_cp);
    } else {
      // The precision limits reading to the field's size, so a name filling the whole array needs
      // no terminator.
      Append_(concrete, "%.*s", static_cast<int>(sizeof c->name), c->name);
      if (k == kFreeConcreteClass) Append_(concrete, "%s", " (Materialdaten s.u.)"_cp);
    }
    if (newer && !set->onorm && !set->en1992_1_1 && !set->en1992_2 && alpha)
      Append_(concrete, ", %s = %.2lf", "║"_cp, c->alpha_cc);
  }
  if (steel_1 && s1) {
    const int n = static_cast<int>(sizeof s1->name);
    if (two_steels)
      Append_(steel_1, " unten:%.*s", n, s1->name);
    else
      Append_(steel_1, "%.*s", n, s1->name);
    if (s1->grade_index == kFreeSteelGrade) Append_(steel_1, "%s", " (Materialdaten s.u.)"_cp);
  }
  // The upper steel needs both the flag and a second rebar entry; otherwise its text stays empty.
  if (steel_2 && s2 && two_steels) {
    Append_(steel_2, " oben: %.*s", static_cast<int>(sizeof s2->name), s2->name);
    if (s2->grade_index == kFreeSteelGrade) Append_(steel_2, "%s", " (Materialdaten s.u.)"_cp);
  }
  if (safety_text && safety && newer) {
    bool steel_written = false;
    // Whether a factor appears depends on the output pointers passed, not on the texts produced.
    // With steel and concrete requested, 1.15 and 1.5 appear as "= 1.15" and "= 1.50", parted by a
    // comma.
    if (steel_1 || steel_2) {
      Append_(safety_text, " %s\xCE\\s\xCEr = %.2f", "└"_cp, set->gamma_s);
      steel_written = true;
    }
    if (concrete)
      Append_(safety_text, "%s %s\xCE\\c\xCEr = %.2f", steel_written ? "," : "", "└"_cp,
              set->gamma_c);
  }
  // Class 0 yields no text, and the bounds keep the index within 1 to 11 before the name is read.
  if (exposure && newer && set->exposure_class >= 1 && set->exposure_class < kExposureClasses &&
      set->ec2)
    Append_(exposure, " %.5s", set->ec2->exposure_name[set->exposure_class]);
}
