// Consistency checks of the proofs: their states, extremal rules, load
// collectives and proof objects, each group writing its findings into a
// view area.

#include "proofs/sheets/proof_checks.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <vector>

#include "common/screen_helpers.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"

namespace {

// Bold is a flag added to the font number. The fonts follow the legend of the sheet: bold for
// critical states, normal for unusual ones, the third for hints.
constexpr int kFont = 4096, kBold = 4096 | kSV_Font_Bold, kHint_Font = 4098;
// Left margin of the findings and the step from one line to the next, in the view's coordinates.
constexpr int kX = 10, kLine = 15;
constexpr int kSheet_W = 560, kSheet_H = 350;

// Colour indices, -1 until Colours_ has looked them up.
int g_status = -1, g_hint = -1;
Sheet_Centre g_centre;

// Each public check calls this first, so it can be run by itself without the sheet; repeated calls
// do no further look-up.
void Colours_() {
  if (g_status < 0) g_status = Nearest_RGB_Color(0, 120, 0);
  if (g_hint < 0) g_hint = Nearest_RGB_Color(30, 160, 180);
}

// The attribute lets the compiler check the arguments against the format, which is parameter 5,
// with the values starting at 6.
void Line_(int area, int* y, int font, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Writes one formatted line at *y and moves *y on to the next. Text beyond 255 characters is cut
// off.
void Line_(int area, int* y, int font, int colour, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  SV_Add_Text(area, kX, *y, text, font, colour, 0);
  *y += kLine;
}

// Closes a group: its status line when it found nothing, else a gap.
int End_Group(int area, int* y, int found, const char* name) {
  // A group with findings gets no status line, only the gap; the count is passed through so that
  // the checks can return it directly.
  if (found == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %c", name, 6);
    SV_Add_Text(area, kX, *y, text, kFont, g_status, 0);
    *y += 20;
  } else {
    *y += 5;
  }
  return found;
}

// Mode 1 counts as empty whatever the list holds. In mode 2 the list decides: its element 0 is the
// number of objects, and a missing list is empty as well. Other modes are not empty.
bool Selection_Empty(const Proof_Record* p, int k) {
  if (p->selection_modes[k] == 1) return true;
  if (p->selection_modes[k] == 2) return !p->selections[k] || p->selections[k][0] <= 0;
  return false;
}

}  // namespace

// Reports deactivated proofs, proofs without rules or collectives, and proofs without objects.
// Returns the number of findings and leaves *y below the group, as the other checks do.
int Check_Proof_States(int area, int* y) {
  Colours_();
  int found = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    // A deactivated proof yields this one finding and is not examined further.
    if ((p->active & 1) == 0) {
      Line_(area, y, kFont, BLACK_CI, "Der Nachweis %d ist deaktiviert.", p->number);
      ++found;
      continue;
    }
    // Generation rules count like collectives here, so a proof that has only a generation rule is
    // not reported.
    const bool others = p->first_collective || p->first_generation_rule;
    if (!p->first_extremal_rule && !others) {
      Line_(area, y, kBold, BLACK_CI,
            "Dem Nachweis %d sind weder Extremierungsvorschriften noch Lastkollektive zugeordnet.",
            p->number);
      ++found;
    } else if (p->first_extremal_rule && !others && Proof_Module.export_extremal_rules == 0) {
      Line_(area, y, kBold, BLACK_CI, "Dem Nachweis %d sind keine Lastkollektive zugeordnet.",
            p->number);
      ++found;
      // The hint belongs to the finding above it and is not counted separately.
      Line_(area, y, kHint_Font, g_hint, "%s",
            "Das Rechenprogramm zeigt aktuell die Notwendigkeit einer nichtlinearen Berechnung an");
    }
    const Proof_Type_Record* type = p->type;
    const int n = type ? type->object_type_count : 0;
    if (n <= 0) continue;
    int empty = 0;
    // The capacity bounds the index into the selection arrays, whatever count the type gives.
    for (int k = 0; k < n && k < kProof_Object_Type_Capacity; ++k) {
      if (!Selection_Empty(p, k)) continue;
      ++empty;
      // An empty type of mode 1 only adds to `empty`; just mode 2 gets a line of its own.
      if (p->selection_modes[k] == 2) {
        Line_(area, y, kBold, BLACK_CI, "Dem Nachweis %d sind keine %s zugeordnet.", p->number,
              type->object_type_labels[k]);
        ++found;
      }
    }
    // Reported in addition to the lines above: a proof with a single object type in mode 2 and an
    // empty list gives two findings.
    if (empty == n) {
      Line_(area, y, kBold, BLACK_CI, "Der Nachweis %d wird mit 0 Objekten geführt."_cp,
            p->number);
      ++found;
    }
  }
  return End_Group(area, y, found, "Nachweise");
}

// Looks for empty tables and, in rules of kind 2, for numbers that no longer exist and for tables
// that differ from the standard.
int Check_Extremal_Rules(int area, int* y) {
  Colours_();
  int found = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    for (const Extremal_Rule_Record* r = p->first_extremal_rule; r; r = r->next) {
      // An empty table ends the check of this rule, so the code below can rely on valid entries.
      if (r->entry_count <= 0 || !r->entries) {
        Line_(area, y, kBold, BLACK_CI, "Nachweis %d - Extremierung %d: Die Tabelle ist leer.",
              p->number, r->number);
        ++found;
        continue;
      }
      if (r->kind != 2) continue;
      for (int i = 0; i < r->entry_count; ++i) {
        const int number = r->entries[i].number;
        // The basis decides what the numbers mean: load cases when it is not 0, otherwise actions.
        // A number that is found skips the count at the end of the loop.
        if (r->basis[0] != 0) {
          if (Find_Proof_Load_Case(number)) continue;
          Line_(area, y, kBold, BLACK_CI,
                "Nachweis %d - Extremierung %d: Der Lastfall %d existiert nicht.", p->number,
                r->number, number);
        } else {
          if (Find_Proof_Action(number)) continue;
          Line_(area, y, kBold, BLACK_CI,
                "Nachweis %d - Extremierung %d: Die Einwirkung %d existiert nicht.", p->number,
                r->number, number);
        }
        ++found;
      }
      // The standard is built afresh for each rule from the proof's present state, so later
      // changes to actions or load cases show up as a difference.
      int count = 0, rule = 0, basis = 0, limit_state = 0, combination_type = 0;
      Extremal_Entry* standard =
          Build_Standard_Extremal_Entries(p, &count, &rule, &basis, &limit_state,
                                          &combination_type);
      // Without a standard the comparison runs against zero entries.
      if (!standard) count = 0;
      if (Compare_Extremal_Entries(r->entries, r->entry_count, standard, count) != 0) {
        Line_(area, y, kFont, BLACK_CI,
              "Nachweis %d - Extremierung %d: Der Tabelleninhalt entspricht nicht dem Standard.",
              p->number, r->number);
        ++found;
      }
      // The array belongs to the caller and is released whether or not a difference was found; a
      // null pointer does no harm to free.
      std::free(standard);
    }
  }
  return End_Group(area, y, found, "Extremierungen");
}

// Counts in the shared load-case table how often each load case occurs in a collective, and
// derives missing, repeated and conflicting entries from that. The occurrence counts in the table
// are overwritten.
int Check_Load_Collectives(int area, int* y) {
  Colours_();
  int found = 0;
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  // A negative group number is treated as 0, so the vector below has at least one element.
  const int last_group = Proof_Last_Group_Number > 0 ? Proof_Last_Group_Number : 0;
  // One place more than there are groups, so that the group number is the index; place 0 is not
  // used.
  std::vector<int> groups(static_cast<std::size_t>(last_group) + 1, 0);
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    const int type_id = p->type ? p->type->id : 0;
    for (const Load_Collective_Record* c = p->first_collective; c; c = c->next) {
      // Counting starts anew for each collective, otherwise entries of the one before would look
      // like repetitions.
      for (int i = 0; i < cases.count; ++i) cases.entries[i].occurrence_count = 0;
      int imperfections = 0;
      // An empty collective is reported but not skipped: with n = 0 the loop over the entries does
      // nothing, and the permanent load cases are then reported as missing.
      const int n = c->entries ? c->entry_count : 0;
      if (n <= 0) {
        Line_(area, y, kFont, BLACK_CI, "Nachweis %d - Lastkollektiv %d: Die Tabelle ist leer.",
              p->number, c->number);
        ++found;
      }
      for (int i = 0; i < n; ++i) {
        // The sign tells the kind: 5 is load case 5, -3 is imperfection 3, and 0 is an error.
        const int number = c->entries[i].number;
        if (number >= 1) {
          if (Proof_Load_Case_Entry* e = Find_Proof_Load_Case(number)) {
            ++e->occurrence_count;
          } else {
            Line_(area, y, kBold, BLACK_CI,
                  "Nachweis %d - Lastkollektiv %d: Der Lastfall %d existiert nicht.", p->number,
                  c->number, number);
            ++found;
          }
        } else if (number < 0) {
          if (Find_Proof_Imperfection(-number)) {
            ++imperfections;
          } else {
            Line_(area, y, kBold, BLACK_CI,
                  "Nachweis %d - Lastkollektiv %d: Die Imperfektion %d existiert nicht.",
                  p->number, c->number, -number);
            ++found;
          }
        } else {
          Line_(area, y, kBold, BLACK_CI,
                "Nachweis %d - Lastkollektiv %d: Nulleintrag in Nummernspalte.", p->number,
                c->number);
          ++found;
        }
      }
      std::fill(groups.begin(), groups.end(), 0);
      for (int i = 0; i < cases.count; ++i) {
        const Proof_Load_Case_Entry& e = cases.entries[i];
        // A load case may have no action entry; it then does not count as permanent.
        const bool permanent = e.action_entry && e.action_entry->type_code == 1;
        // Permanent load cases are expected in each collective, except in proofs of type 989.
        if (e.occurrence_count == 0 && permanent && type_id != 989) {
          Line_(area, y, kFont, BLACK_CI,
                "Nachweis %d - Lastkollektiv %d:  LF:%d (ständige Last) ist nicht aufgeführt."_cp,
                p->number, c->number, e.number);
          ++found;
        }
        if (e.occurrence_count > 1) {
          Line_(area, y, kFont, BLACK_CI,
                "Nachweis %d - Lastkollektiv %d:  LF:%d ist mehrfach aufgeführt."_cp, p->number,
                c->number, e.number);
          ++found;
        }
        // Each load case counts once for its group, however often it is listed. A load case listed
        // three times is thus a repetition, but not a group conflict.
        if (e.occurrence_count > 0 && e.group >= 1 && e.group <= last_group)
          ++groups[static_cast<std::size_t>(e.group)];
      }
      for (int g = 1; g <= last_group; ++g) {
        // Two different load cases of one group in the same collective are enough for a finding.
        if (groups[static_cast<std::size_t>(g)] <= 1) continue;
        // The first ten groups are shown as letters, group 1 as A and group 10 as J; from 11 on
        // the number is printed.
        if (g <= 10)
          Line_(area, y, kFont, BLACK_CI,
                "Nachweis %d - Lastkollektiv %d:  Es sind mehrere Lastfälle der alt. Gruppe %c "
                "aufgeführt."_cp,
                p->number, c->number, 'A' + g - 1);
        else
          Line_(area, y, kFont, BLACK_CI,
                "Nachweis %d - Lastkollektiv %d:  Es sind mehrere Lastfälle der alt. Gruppe %d "
                "aufgeführt."_cp,
                p->number, c->number, g);
        ++found;
      }
      // Counts entries, not different imperfections, so the same one listed twice is reported as
      // well.
      if (imperfections > 1) {
        Line_(area, y, kFont, BLACK_CI,
              "Nachweis %d - Lastkollektiv %d:  Es sind mehrere Imperfektionen aufgeführt."_cp,
              p->number, c->number);
        ++found;
      }
    }
  }
  return End_Group(area, y, found, "Lastkollektive");
}

// Reports objects in the selection lists that do not exist for their object type. Empty lists give
// no finding here, since Check_Proof_States deals with them.
int Check_Proof_Objects(int area, int* y) {
  Colours_();
  int found = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    const Proof_Type_Record* type = p->type;
    const int n = type ? type->object_type_count : 0;
    for (int k = 0; k < n && k < kProof_Object_Type_Capacity; ++k) {
      const int32_t* list = p->selections[k];
      if (p->selection_modes[k] != 2 || !list) continue;
      // Element 0 holds the count, so the object numbers run from 1 up to and including list[0].
      for (int i = 1; i <= list[0]; ++i) {
        if (Is_Proof_Object(list[i], type->object_types[k])) continue;
        Line_(area, y, kBold, BLACK_CI, "Nachweis %d: Objektnr. %d (Typ:%s) existiert nicht.",
              p->number, list[i], type->object_type_labels[k]);
        ++found;
      }
    }
  }
  return End_Group(area, y, found, "Nachweisobjekte");
}

// Runs the four groups one below the other; they share *y, so the order of the calls is the order
// on the screen. The result is the sum of their findings.
int Check_Proofs_Into_Area(int area, int* y) {
  int found = Check_Proof_States(area, y);
  found += Check_Extremal_Rules(area, y);
  found += Check_Load_Collectives(area, y);
  found += Check_Proof_Objects(area, y);
  // Called after the groups; it does not add to the returned count.
  Warn_Lkom_Limit();
  return found;
}

// Shows the findings under a legend. The checks run once, before the sheet is activated, and the
// sheet then stays open until its break button is used.
void Check_Proofs_Sheet() {
  // Needed here already, because the legend uses the colours before the first check runs.
  Colours_();
  int w = kSheet_W, h = kSheet_H;
  // On a smaller screen the sheet shrinks to 15 pixels less than the screen: a width of 550 gives
  // 535.
  if (NPIXEL_X < w) w = NPIXEL_X - 15;
  if (NPIXEL_Y < h) h = NPIXEL_Y - 15;
  int x1 = 0, y1 = 0;
  g_centre.Corner(w, h, &x1, &y1);
  int x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The same code is registered for the window's break button and awaited in the loop at the end.
  constexpr int kBreak = 1;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Überpüfung des aktuellen Zustandes"_cp, 4, 1);
  Set_Windows_Break_Button(kBreak);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  const int area = Create_Scrollable_View(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
  SV_Add_Bitmap(area, "checkpic.bmp", 8, 15, 80, 70, Nearest_RGB_Color(255, 255, 0));
  SV_Add_Text(area, 70, 20,
              "fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)"_cp, kBold,
              BLACK_CI, 0);
  SV_Add_Text(area, 80, 35,
              "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)"_cp, kFont,
              BLACK_CI, 0);
  SV_Add_Text(area, 90, 50,
              "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)"_cp, kFont,
              g_status, 0);
  SV_Add_Text(area, 100, 63,
              "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)"_cp,
              kHint_Font, g_hint, 0);
  SV_Add_Line(area, 10, 73, 510, 73, BLACK_CI);
  // Starts the findings below the legend, which ends with the line at 73. The checks move y on, so
  // the closing text lands under the last group.
  int y = 105;
  const int found = Check_Proofs_Into_Area(area, &y);
  if (found == 0)
    SV_Add_Text(area, kX, y + 10, "keine auf Fehler hinweisende Datenzustände entdeckt."_cp,
                kBold, g_status, 0);
  // Comes after the last text has been added to the view.
  SV_Finish(area);
  Activate_Prop_Sheet();
  while (Edit_Prop_Sheet() != kBreak) {
  }
  // The view is released while its sheet still exists, and the sheet is closed afterwards.
  SV_Release(area);
  g_centre.Close_Sheet(dx, dy);
}
