// The construction-rules dialog and the sheet frame that the staircase's
// dialogs share.

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/user_comment_dialog.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "stairs/dialogs/dialogs.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"

// ---- shared sheet frame ------------------------------------------------------

namespace {

// A frame of at most max_w wide: on a screen at least tall_from high the
// view is fixed, else the sheet takes the screen height less 20 with a
// slider.
void Size_Dialog_Frame(int screen_w, int screen_h, int max_w, int tall_from, int tall_view_h,
                       int tall_height, Stairs_Dialog_Frame* frame) {
  // For the rules dialog on a 1920 x 1080 screen, base is 540, the view 500 x 500 and the sheet
  // 520 x 585. On 800 x 600 the view becomes 483 x 495 and the sheet 580 high.
  const int base = std::min(screen_w, max_w);
  int height = 0;
  if (screen_h >= tall_from) {
    frame->view_w = base - 40;
    frame->view_h = tall_view_h;
    frame->slider = 0;
    height = tall_height;
  } else {
    frame->view_w = base - 57;
    // Both branches keep the sheet 85 points taller than the view: 40 above it, as placed by
    // Open_Stairs_Dialog, and 45 below for the buttons. The pairs 500/585 and 445/530 of the
    // callers follow the same sum, so change view and sheet height together.
    frame->view_h = screen_h - 105;
    frame->slider = PS_SLIDER_WIDTH;
    height = screen_h - 20;
  }
  frame->x1 = frame->y1 = 0;
  // The corners are inclusive, hence the -1. The extra 20 are the margins of 10 on either side of
  // the view and its slider.
  frame->x2 = frame->view_w + frame->slider + 20 - 1;
  frame->y2 = height - 1;
}

}  // namespace

void Stairs_Rules_Frame_Size(int screen_w, int screen_h, Stairs_Dialog_Frame* frame) {
  Size_Dialog_Frame(screen_w, screen_h, 540, 605, 500, 585, frame);
}

void Stairs_Print_Frame_Size(int screen_w, int screen_h, Stairs_Dialog_Frame* frame) {
  Size_Dialog_Frame(screen_w, screen_h, 620, 550, 445, 530, frame);
  // The list grows with the switches that are on and outgrows the fixed
  // view: the view keeps a slider inside the same sheet, inactive while
  // the list fits.
  if (!frame->slider) {
    // The view gives up exactly the width that the slider gains, so x2, already worked out,
    // remains right.
    frame->view_w -= PS_SLIDER_WIDTH;
    frame->slider = PS_SLIDER_WIDTH;
  }
}

// Expects a frame sized by one of the two size functions, with its corner at 0. On return the
// frame holds the real screen corners and the handle of the new view. Each call needs a matching
// Close_Stairs_Dialog.
void Open_Stairs_Dialog(Stairs_Dialog_Centre* centre, Stairs_Dialog_Frame* frame,
                        const char* title, const char* help_topic) {
  // First opening since the program started: use the middle of the screen.
  if (!centre->set) {
    centre->x = NPIXEL_X / 2;
    centre->y = NPIXEL_Y / 2;
    centre->set = 1;
  }
  const int w = frame->x2 - frame->x1 + 1;
  const int h = frame->y2 - frame->y1 + 1;
  // A sheet 520 wide with its centre at 960 runs from 700 to 1219.
  int x1 = centre->x - w / 2, y1 = centre->y - h / 2;
  int x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The check above may have moved the corners, so the centre is taken again from the result.
  // Otherwise the displacement added on closing would start from a place where the sheet never
  // was.
  centre->x = x1 + w / 2;
  centre->y = y1 + h / 2;
  frame->x1 = x1, frame->y1 = y1, frame->x2 = x2, frame->y2 = y2;

  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title, 40, 1);
  const int brk = Add_Single_Button_to_PS(x1 + 30, y2 - 28, 1, STAIRS_DIALOG_BREAK, nullptr,
                                          &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 50, y2 - 28, 1, STAIRS_DIALOG_OK, nullptr, &PS_OK_RASTER, 0);
  // Places the help button midway between the positions of the other two.
  Add_Help_to_PS((x1 + 30 + x2 - 50) / 2, y2 - 28, 1, STAIRS_DIALOG_HELP, 0, help_topic);
  Move_Mouse_Cursor_to_Button_of_PS(brk, PS_BREAK_RASTER.width / 2, PS_BREAK_RASTER.height / 2);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();

  const int vx1 = x1 + 10, vy1 = y1 + 40;
  const int vx2 = vx1 + frame->view_w + frame->slider - 1, vy2 = vy1 + frame->view_h - 1;
  // Covers the view together with its slider. Events inside it make Edit_Prop_Sheet return
  // STAIRS_DIALOG_VIEW, which the dialog loops answer with SV_Handle_Event.
  const int esc = Add_Escape_Area_to_PS(vx1, vy1, vx2, vy2, 1, STAIRS_DIALOG_VIEW);
  Set_Escape_Area_to_MouseMoveEvent(esc, 1);
  frame->area = Create_Scrollable_View(vx1, vy1, vx2, vy2, 0, frame->slider ? 1 : 0);
  // The displacement starts at zero; Close_Stairs_Dialog reads it back into the same two fields.
  frame->dx = frame->dy = 0;
  Prop_Sheet_Displacement(&frame->dx, &frame->dy);
  Activate_Prop_Sheet();
}

// Adds the distance the user dragged the sheet to the remembered centre. The displacement must be
// read before Undefine_Prop_Sheet removes the sheet.
void Close_Stairs_Dialog(Stairs_Dialog_Centre* centre, Stairs_Dialog_Frame* frame) {
  SV_Release(frame->area);
  // Marks the handle as released, so that the frame no longer names a view.
  frame->area = -1;
  Inquire_Prop_Sheet_Displacement(&frame->dx, &frame->dy);
  centre->x += frame->dx;
  centre->y += frame->dy;
  Undefine_Prop_Sheet();
}

// ---- construction rules --------------------------------------------------------

Step_Rules_Copy Step_Rules_Edit;

namespace {

Stairs_Dialog_Centre g_rules_centre = {0, 0, 0};

// Activity of the limit fields of the three rows and of the three rules
// (bound by the view items while the dialog is open).
int g_tread_active = 0, g_riser_active = 0;
int g_rule_active[3] = {0, 0, 0};

// The dialog's copy of the record's switch that skips the data check:
// stored on OK with the rule block, dropped by the break.
int g_suppress_data_check = 0;

// Writes the edited rules to the record. Limits and target values are stored just while their
// switch is on, so the record keeps its former numbers for a rule that is off.
// Check_Step_Rule_Limits must run first, as no range is checked here.
void Store_Copies(Stairs_Record* r) {
  const Step_Rules_Copy& c = Step_Rules_Edit;
  r->adjust_tread = c.adjust_tread;
  if (c.adjust_tread == 1) {
    r->tread_max = c.tread_max;
    r->tread_min = c.tread_min;
  }
  r->adjust_riser = c.adjust_riser;
  if (c.adjust_riser == 1) {
    r->riser_min = c.riser_min;
    r->riser_max = c.riser_max;
  }
  r->adjust_step_count = c.adjust_step_count;
  r->rule_2s_plus_a = c.rule_2s_plus_a;
  r->rule_a_minus_s = c.rule_a_minus_s;
  r->rule_a_plus_s = c.rule_a_plus_s;
  // Without at least one walking rule the main switch means nothing, so the record gets 0 even if
  // its box is ticked.
  if (c.rule_2s_plus_a == 1 || c.rule_a_minus_s == 1 || c.rule_a_plus_s == 1) {
    r->compatibility_rules = c.compatibility_rules;
    if (c.compatibility_rules == 1) {
      if (c.rule_2s_plus_a == 1) r->rule_2s_plus_a_value = c.rule_2s_plus_a_value;
      if (c.rule_a_minus_s == 1) r->rule_a_minus_s_value = c.rule_a_minus_s_value;
      if (c.rule_a_plus_s == 1) r->rule_a_plus_s_value = c.rule_a_plus_s_value;
      r->rule_tolerance = c.rule_tolerance;
    }
  } else {
    r->compatibility_rules = 0;
  }
  r->step_rules_on = c.step_rules_on;
  r->suppress_data_check = g_suppress_data_check;
}

void Double_Line(int a, int y, int width) {
  SV_Add_Line(a, 0, y, width, y, BLACK_CI);
  SV_Add_Line(a, 0, y + 1, width, y + 1, BLACK_CI);
}

// A limit row: the two fields with their units and the relation text
// "≤  letter  ≤" between them.
void Limit_Row(int a, int y, double* lo, double* hi, char letter, int* active) {
  // The colour is read from *active now, while the fields keep the pointer; the caller must
  // therefore set the flag before this call.
  const int font = Dialog_Style.normal;
  const int colour = *active ? BLACK_CI : DGREY_CI;
  char relation[16];
  // The blank after the first code also ends the hex escape, which would otherwise swallow a
  // following hex digit.
  std::snprintf(relation, sizeof relation, "\xF3  %c  \xF3", letter);  // 0xF3: ≤
  // Negative limits are raised by the limit check; none goes beyond what
  // the input file holds.
  SV_Add_Edit_Double(a, 260, y, lo, "%5.1f", font, colour, active);
  // Names no field, so it has to follow directly after the field it limits.
  SV_Set_Value_Range(a, -kStairsMaxStep, kStairsMaxStep);
  SV_Add_Text(a, 315, y, "cm", font, DGREY_CI, 0);
  SV_Add_Text(a, 340, y, relation, font, colour, 0);
  SV_Add_Edit_Double(a, 395, y, hi, "%5.1f", font, colour, active);
  SV_Set_Value_Range(a, -kStairsMaxStep, kStairsMaxStep);
  SV_Add_Text(a, 450, y, "cm", font, DGREY_CI, 0);
}

// A walking rule: check box, formula "… ≈", target value and unit.
void Rule_Row(int a, int y, const char* label, const char* formula, int* on, double* value,
              int* active) {
  const int font = Dialog_Style.normal;
  *active = *on == 1;
  // The tick box stays black and usable when the rule is off; the formula and the target value
  // turn grey.
  const int colour = *active ? BLACK_CI : DGREY_CI;
  SV_Add_Check_Box(a, 50, y, label, font, BLACK_CI, on, nullptr);
  SV_Add_Text(a, 215, y, formula, font, colour, 0);
  // The sign ends a blank clear of the field's frame (7 points left of 280).
  SV_Add_Text(a, 280 - 7 - 5, y, "\xF7", font, colour, 1);  // 0xF7: ≈
  SV_Add_Edit_Double(a, 280, y, value, "%5.1f", font, colour, active);
  SV_Set_Value_Range(a, -kStairsMaxLength, kStairsMaxLength);
  SV_Add_Text(a, 335, y, "cm", font, DGREY_CI, 0);
}

// Blue explanatory lines from x 30: the texts form one paragraph, wrapped
// at blanks to the view's width; *y moves below it.
void Note(int a, int* y, int width, std::initializer_list<const char*> texts) {
  // Joins the pieces with single blanks, so the texts passed in need none at their ends.
  std::string paragraph;
  for (const char* t : texts) {
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += t;
  }
  // Leaves 30 points on the left and 8 on the right of the view's width.
  Add_Wrapped_Text(a, 30, width - 30 - 8, y, paragraph.c_str(), Dialog_Style.normal, BLUE_CI, 16);
}

// Rebuilds the view from the edit copy, top to bottom with a running y. Sections open and close
// with their switches, so the rows below shift on each rebuild.
void Build_Rules_View(int a, int width) {
  Step_Rules_Copy& c = Step_Rules_Edit;
  const int normal = Dialog_Style.normal, bold = Dialog_Style.bold;
  const int step = 22;
  SV_Clear_Items(a);
  int y = 20;
  SV_Add_Check_Box(a, 30, y, "Regeln für Stufenabmessungen"_cp, bold, BLACK_CI, &c.step_rules_on,
                   nullptr);
  y += step;
  if (c.step_rules_on == 1) {
    if (c.adjust_tread == 1 || c.adjust_riser == 1 || c.adjust_step_count == 1) {
      Note(a, &y, width,
           {"Eine Änderung der Auftrittsbreite, Stufenhöhe, Anzahl Stufen, Treppenlauflänge"_cp,
            "bewirkt bei Aktivierung einer der u.a. Bedingungen eine Änderung der abhängigen Parameter."_cp});
      const char* lead = "Die abhängigen Größen sind im Hauptfenster "_cp;
      SV_Add_Text(a, 30, y, lead, normal, BLUE_CI, 0);
      // The coloured word sits inside a sentence, so each following piece is placed by the
      // measured width of the one before it.
      int x = 30 + Get_Text_Width_In_Font(lead, normal) + 4;
      SV_Add_Text(a, x, y, "grün"_cp, normal, GREEN_CI, 0);
      // The same word again, one point to the right, makes it look bold.
      SV_Add_Text(a, x + 1, y, "grün"_cp, normal, GREEN_CI, 0);
      x += Get_Text_Width_In_Font("grün"_cp, normal) + 6;
      SV_Add_Text(a, x, y, "dargstellt.", normal, BLUE_CI, 0);
      y += step;
    }
    // Refreshed before Limit_Row, which takes its colours from this flag.
    g_tread_active = c.adjust_tread == 1;
    SV_Add_Check_Box(a, 50, y, "Auftrittbreite anpassen", normal, BLACK_CI, &c.adjust_tread,
                     nullptr);
    Limit_Row(a, y, &c.tread_min, &c.tread_max, 'a', &g_tread_active);
    y += step;
    g_riser_active = c.adjust_riser == 1;
    SV_Add_Check_Box(a, 50, y, "Stufenhöhe anpassen"_cp, normal, BLACK_CI, &c.adjust_riser, nullptr);
    Limit_Row(a, y, &c.riser_min, &c.riser_max, 's', &g_riser_active);
    y += step;
    SV_Add_Check_Box(a, 50, y, "Anzahl Treppenstufen anpassen", normal, BLACK_CI,
                     &c.adjust_step_count, nullptr);
    y += step;
    if (c.adjust_tread == 1 && c.adjust_riser == 1 && c.adjust_step_count == 1) {
      Note(a, &y, width,
           {"Achtung: Auftrittsbreite und Stufenhöhe beeinflussen die Anzahl an Stufen gleichermaßen."_cp,
            "Dies kann zu Kollisionen bei der Berechnung der Stufenanzahl führen."_cp});
      // Adds the 6 points by which the row step of 22 exceeds the line step of 16 used by Note.
      y += step - 16;
    }
  }
  // y already stands on the next row, so the line is drawn 12 points back up, between the two
  // sections.
  Double_Line(a, y - 12, width);
  y += 10;
  SV_Add_Check_Box(a, 30, y, "Verträglichkeitsbedingungen"_cp, bold, BLACK_CI,
                   &c.compatibility_rules, nullptr);
  y += step;
  if (c.compatibility_rules == 1) {
    Note(a, &y, width,
         {"Auftrittsbreite und Stufenhöhe sind aus Gründen der sicheren und bequemen Begehbarkeit"_cp,
          "Regeln unterworfen, die bei Änderung eines der Parameter am Bildschirm angezeigt werden."_cp});
    y += step - 16;
    Rule_Row(a, y, "Schrittmaßregel"_cp, "2 s + a", &c.rule_2s_plus_a, &c.rule_2s_plus_a_value,
             &g_rule_active[0]);
    y += step;
    Rule_Row(a, y, "bequeme Begehbarkeit", "a - s", &c.rule_a_minus_s, &c.rule_a_minus_s_value,
             &g_rule_active[1]);
    y += step;
    Rule_Row(a, y, "sichere Begehbarkeit", "a + s", &c.rule_a_plus_s, &c.rule_a_plus_s_value,
             &g_rule_active[2]);
    y += step;
    // The tolerance is shared by the three rules, so one active rule is enough to show it.
    // Store_Copies uses the same condition.
    if (c.rule_2s_plus_a == 1 || c.rule_a_minus_s == 1 || c.rule_a_plus_s == 1) {
      SV_Add_Text(a, 50, y, "Toleranzwert", normal, BLACK_CI, 0);
      SV_Add_Edit_Double(a, 280, y, &c.rule_tolerance, "%5.1f", normal, BLACK_CI, nullptr);
      SV_Set_Value_Range(a, 0, kStairsMaxLength);
      SV_Add_Text(a, 335, y, "cm", normal, DGREY_CI, 0);
      y += step;
    }
  }
  Double_Line(a, y - 12, width);
  y += 10;
  SV_Add_Check_Box(a, 30, y, "Datenüberprüfung unterdrücken"_cp, bold, BLACK_CI,
                   &g_suppress_data_check, nullptr);
  SV_Finish(a);
}

// A null second text gives a message of one line.
void Show_Lines(const char* first, const char* second) {
  Init_Message();
  Fill_Message(first);
  if (second) Fill_Message(second);
  Draw_Message();
}

}  // namespace

// Puts the limits in order, then tests them against the smallest usable sizes. With disable 0,
// during editing, it just warns; with 1, on OK, it also switches off the adjustment concerned.
void Check_Step_Rule_Limits(int disable) {
  Step_Rules_Copy& c = Step_Rules_Edit;
  // The minimum is raised first, since the maximum is then measured against it: -2 and -5 both end
  // at 0. In the opposite order the maximum could end below the minimum.
  if (c.tread_min < 0) c.tread_min = 0;
  if (c.tread_max < c.tread_min) c.tread_max = c.tread_min;
  if (c.riser_min < 0) c.riser_min = 0;
  if (c.riser_max < c.riser_min) c.riser_max = c.riser_min;
  if (c.adjust_tread == 1 && c.tread_max < 5) {
    Show_Lines("*** maximale Auftrittsbreite < 5 cm ***",
               disable == 1
                   ? "Die Funktion zur automatischen Einstellung der Auftrittsbreite wird deaktiviert!"
                   : nullptr);
    // Once switched off, the adjustment is stored as 0 and Store_Copies leaves the record's old
    // tread limits alone.
    if (disable == 1) c.adjust_tread = 0;
  }
  if (c.adjust_riser == 1 && c.riser_min < 3) {
    Show_Lines("*** minimale Stufenhöhe < 3 cm ***"_cp,
               disable == 1
                   ? "Die Funktion zur automatischen Einstellung der Stufenhöhe wird deaktiviert!"_cp
                   : nullptr);
    if (disable == 1) c.adjust_riser = 0;
  }
}

// Returns 1 after OK and 0 on break or for a null record. Editing works on Step_Rules_Edit and
// g_suppress_data_check, so the record changes on OK alone.
int Step_Rules_Dialog(Stairs_Record* record) {
  if (!record) return 0;
  Stairs_Dialog_Frame frame{};
  Stairs_Rules_Frame_Size(NPIXEL_X, NPIXEL_Y, &frame);
  Open_Stairs_Dialog(&g_rules_centre, &frame, "KONSTRUKTIONSREGELN FÜR TREPPEN"_cp,
                     "zql046_regeln");
  Load_Step_Rules(*record, &Step_Rules_Edit);
  g_suppress_data_check = record->suppress_data_check;
  int result = 0;
  bool rebuild = true;
  for (;;) {
    if (rebuild) Build_Rules_View(frame.area, frame.view_w);
    rebuild = true;
    const int code = Edit_Prop_Sheet();
    if (code == STAIRS_DIALOG_VIEW) {
      rebuild = SV_Handle_Event(frame.area) != 0;
      // Runs before the next rebuild, so corrected limits show up in the fields at once.
      if (rebuild) Check_Step_Rule_Limits(0);
    } else if (code == STAIRS_DIALOG_BREAK) {
      result = 0;
      break;
    } else if (code == STAIRS_DIALOG_OK) {
      // Must come before the store, so that corrected limits and switched-off adjustments are what
      // reaches the record.
      Check_Step_Rule_Limits(1);
      Store_Copies(record);
      result = 1;
      break;
    }
  }
  Close_Stairs_Dialog(&g_rules_centre, &frame);
  return result;
}
