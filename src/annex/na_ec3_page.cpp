// The EC3 page: EN 1993-1-1 with EN 1993-1-2, then EN 1993-1-8, -1-5,
// -1-9 and -6, each section foldable, each rule as the program shows it.

#include "annex/na_ec3_view.hpp"
#include "annex/na_page_rows.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"

namespace {

using namespace na_page;

// Fold state of the sections, kept for the whole run.
int g_open_1_1 = 1;
// A 0 leaves just the section's bar on the page. The sections for 1-1 and 1-8 start open and the
// others start folded. Section_Bar gets the address of the word, so these are namespace variables
// and not locals of the builders.
int g_open_1_2 = 0;
int g_open_1_5 = 0;
int g_open_1_8 = 1;
int g_open_1_9 = 0;
int g_open_6 = 0;

// Activity words the fields refer to; set at every build.
int g_fields = 1;      // the page is editable
// The three words below narrow g_fields by the choices in the record. They are separate variables
// because each edit field or button is handed the address of the word that governs it.
int g_f_field = 1;     // f given directly
int g_kc_radios = 1;   // k_c chosen (f not given)
int g_kc_field = 1;    // k_c given directly

// Reads the shared switch array, so it is meaningful only after Set_EC3_Rule_Flags has run. Both
// halves of the page call that before their first row.
bool Flag_(int k) { return EC3_Rule_Flags[k] != 0; }

// Rows of the first half start their bands 10 pixels above the row, 8 for
// rows of the text font; those of the second half 10 pixels above.
int g_above_text = 8;

// Callers either assign the result to y or ignore it, place more items on the same row and then
// add the height themselves. Doing both would advance the row twice.
int Text_Row(int area, int y, int height, const char* chapter, const char* parameter,
              const char* explanation) {
  return Row(area, y, height, chapter, parameter, explanation, kFont_Text, g_above_text);
}

// A chapter row: its number in the chapter font, its explanation (one or
// two lines, 11 pixels apart) in the text font.
int Chapter_(int area, int y, int height, const char* chapter, const char* line1,
             const char* line2 = nullptr) {
  Row(area, y, height, chapter, nullptr, nullptr, kFont_Chapter, 10);
  if (line1) SV_Add_Text(area, 206, y, line1, kFont_Text, Page_Colours().black, 0);
  if (line2) SV_Add_Text(area, 206, y + 11, line2, kFont_Text, Page_Colours().black, 0);
  return y + height;
}

// gamma with its index, the number field at x 136 and the explanation.
int Gamma_Row_(int area, int y, const char* index, double* value, const char* explanation,
               int above) {
  Row(area, y, 18, nullptr, nullptr, explanation, kFont_Text, above);
  Symbol(area, 67, y, "└"_cp, index);
  SV_Add_Edit_Double(area, 136, y, value, "%5.2f", 0, Page_Colours().black, &g_fields);
  return y + 18;
}

// The bar is drawn before the fold test, so a folded section can still be opened again. When open,
// the rows below the column heads take 23 + 18 pixels, plus a gap of 30 before the next bar.
void Fire_Section_(int area, int* y, NA_EC3_1_Record* r) {
  Section_Bar(area, y, "EN 1993-1-2 (Eurocode 3, Brandfall)", &g_open_1_2, nullptr);
  if (!g_open_1_2) return;
  Column_Heads(area, y, 10);
  *y = Chapter_(area, *y, 23, "2.3", "Mechanisches Verhalten");
  Gamma_Row_(area, *y, "M,fi", &r->gamma_M_fi, "Materialsicherheit (Brandfall)", 10);
  // Height 0 adds the clause number to the row just drawn without opening another one. The same
  // device is used wherever a clause number stands beside a parameter.
  Row(area, *y, 0, "(1)", nullptr, nullptr, kFont_Chapter, 10);
  *y += 18;
  *y += 30;
}

// Serves the persistent and the accidental factors alike and leaves y below the last row. M0 and
// M1 take 36 pixels; rule 1 adds 18 for M2, and rule 2 another 36 for the connection wording,
// giving 90 at most.
void Situation_Rows(int area, int* y, double* m0, double* m1, double* m2) {
  *y = Gamma_Row_(area, *y, "M0", m0, "Querschnittsversagen", g_above_text);
  *y = Gamma_Row_(area, *y, "M1", m1, "Stabilitätsversagen"_cp, g_above_text);
  if (Flag_(1)) {
    *y = Gamma_Row_(area, *y, "M2", m2, "Bruchversagen infolge Zug", g_above_text);
    // The wording continues the M2 explanation, so it is nested under rule 1 and cannot appear
    // without the M2 row.
    if (Flag_(2) && m2 != nullptr) {
      *y = Text_Row(area, *y, 18, nullptr, nullptr, "Beanspruchbarkeit von Schraube,");
      *y = Text_Row(area, *y, 18, nullptr, nullptr, "Schweißnaht, Blech auf Lochleibung"_cp);
    }
  }
}

// Lays out the rows in fixed steps and binds the controls to the record. The activity words must
// already be set for this record, because f and k_c exclude each other: the fields of the path not
// chosen stay visible but inactive.
void Buckling_Rows(int area, int* y, NA_EC3_1_Record* r) {
  const int black = Page_Colours().black;
  *y = Chapter_(area, *y, 23, "6.3.2.2", "Biegedrillknicken");
  Text_Row(area, *y, 18, nullptr, "Faktor f zur Modifizierung", "Allgemeiner Fall");
  Row(area, *y, 0, "(2)", nullptr, nullptr, kFont_Chapter, 10);
  *y += 18;
  Text_Row(area, *y, 18, nullptr, nullptr, nullptr);
  // The blanks inside the label leave room for the subscript, which is drawn as a separate text.
  // Its x is the box's 62 plus the width of the label's start plus 1, and it sits 2 pixels lower.
  // Changing the label's beginning means changing the measured string too.
  SV_Add_Check_Box(area, 62, *y, "von ╝      ansetzen"_cp, kFont_Text, black, &r->ltb_apply_f,
                   &g_fields);
  SV_Add_Text(area, 62 + Text_Width("von ╝"_cp, kFont_Text) + 1, *y + 2, "LT", kFont_Text, black,
              0);
  *y += 18;

  *y = Chapter_(area, *y, 23, "6.3.2.3", "Biegedrillknicken gewalzter oder",
                "gleichartig geschweißter Querschnitte"_cp);
  *y += 11;
  Text_Row(area, *y, 18, nullptr, nullptr, "Schlankheitsgrad Gl. (6.57)");
  Row(area, *y, 0, "(1)", nullptr, nullptr, kFont_Chapter, 10);
  Symbol(area, 67, *y, "┼"_cp, "LT,0");
  SV_Add_Edit_Double(area, 136, *y, &r->lambda_LT0, "%5.2f", 0, black, &g_fields);
  *y += 18;
  Text_Row(area, *y, 18, nullptr, nullptr, "Korrekturfaktor Gl. (6.57)");
  Symbol(area, 67, *y, "╗"_cp, nullptr);
  SV_Add_Edit_Double(area, 136, *y, &r->beta, "%5.2f", 0, black, &g_fields);
  *y += 18;

  Text_Row(area, *y, 18, nullptr, nullptr, "Abminderungsfaktor ╝"_cp);
  Row(area, *y, 0, "(2)", nullptr, nullptr, kFont_Chapter, 10);
  // The subscript's place is measured from the same string the row was drawn with, starting at x
  // 206, the explanation column. Both strings have to stay identical.
  SV_Add_Text(area, 206 + Text_Width("Abminderungsfaktor ╝"_cp, kFont_Text) + 1, *y + 2, "LT",
              kFont_Text, black, 0);
  SV_Add_Check_Box(area, 62, *y, "Faktor f vorgeben", kFont_Text, black, &r->f_given, &g_fields);
  *y += 18;
  Text_Row(area, *y, 18, nullptr, "f", nullptr);
  // Active only while f is given directly, unlike the check box above it, which stays usable on an
  // editable page so that the choice can be reversed.
  SV_Add_Edit_Double(area, 136, *y, &r->f_value, "%5.3f", 0, black, &g_f_field);
  *y += 18;

  Text_Row(area, *y, 18, nullptr, nullptr, "Abminderungsfaktor ╝"_cp);
  Row(area, *y, 0, "(2)", nullptr, nullptr, kFont_Chapter, 10);
  SV_Add_Text(area, 206 + Text_Width("Abminderungsfaktor ╝"_cp, kFont_Text) + 1, *y + 2, "LT",
              kFont_Text, black, 0);
  // The two buttons share kc_from_table: this one stands for 1, the one below for 0. Both depend
  // on g_kc_radios, since k_c is of no use once f is given.
  SV_Add_Radio_Button(area, 62, *y, "aus Tabelle 6.6", kFont_Text, black, 1, &r->kc_from_table,
                      &g_kc_radios);
  *y += 18;
  Text_Row(area, *y, 18, nullptr, nullptr, "Korrekturbeiwert k");
  SV_Add_Text(area, 206 + Text_Width("Korrekturbeiwert k", kFont_Text) + 1, *y + 2, "c",
              kFont_Text, black, 0);
  SV_Add_Radio_Button(area, 62, *y, "k   vorgeben", kFont_Text, black, 0, &r->kc_from_table,
                      &g_kc_radios);
  // The subscript is plain text and has no activity word of its own. Its colour is therefore
  // chosen here, light grey when the radio buttons are inactive, to match the label it belongs to.
  const int subscript = g_kc_radios ? black : Nearest_RGB_Color(192, 192, 192);
  SV_Add_Text(area, 62 + Text_Width("k", kFont_Text) + 1, *y + 2, "c", kFont_Text, subscript, 0);
  *y += 18;
  Text_Row(area, *y, 18, nullptr, nullptr, nullptr);
  SV_Add_Text(area, 67, *y, "k", kFont_Chapter, black, 0);
  SV_Add_Text(area, 75, *y + 2, "c", kFont_Text, black, 0);
  SV_Add_Edit_Double(area, 136, *y, &r->kc_value, "%5.3f", 0, black, &g_kc_field);
  *y += 18;
}

}  // namespace

// Switches and activity words are settled before any row is added, because the rows read both. The
// function can be called without the other half, as it depends on nothing that half prepares.
void Add_EC3_1_Page_Rows(int area, int* y, NA_EC3_1_Record* r, int editable) {
  Set_EC3_Rule_Flags();
  g_fields = editable != 0 ? 1 : 0;
  // With editable 1, f_given 0 and kc_from_table 1, the condition for f fails, the one for the k_c
  // buttons holds and the one for the k_c value fails. An f_given other than 0 or 1 meets none of
  // the three.
  g_f_field = Active_If(g_fields && r->f_given == 1);
  g_kc_radios = Active_If(g_fields && r->f_given == 0);
  g_kc_field = Active_If(g_fields && r->f_given == 0 && r->kc_from_table == 0);

  Section_Bar(area, y, "EN 1993-1-1 (Eurocode 3, Grundnorm)", &g_open_1_1, nullptr);
  if (g_open_1_1) {
    Column_Heads(area, y, 10);
    *y = Chapter_(area, *y, 23, "6.1", "Allgemeines");
    // Without rule 0 the chapter heading 6.1 still appears, but no factors follow, not even the
    // accidental ones, whose test is nested here.
    if (Flag_(0)) {
      // The label for the persistent and transient situation is split over two rows and is dropped
      // when rule 2 is on.
      Text_Row(area, *y, 18, nullptr, Flag_(2) ? nullptr : "ständige und vorüber-"_cp,
                "Teilsicherheitsbeiwerte für"_cp);
      Row(area, *y, 0, "(1)", nullptr, nullptr, kFont_Chapter, 10);
      *y += 18;
      *y = Text_Row(area, *y, 18, nullptr, Flag_(2) ? nullptr : "gehende Situation", "Baustahl");
      Situation_Rows(area, y, &r->gamma_M0, &r->gamma_M1, &r->gamma_M2);
      if (Flag_(4)) {
        *y = Text_Row(area, *y, 18, nullptr, "außergewöhnliche"_cp, nullptr);
        *y = Text_Row(area, *y, 18, nullptr, "Situation", nullptr);
        // The wording for connections belongs to the persistent rows only.
        const int connections = EC3_Rule_Flags[2];
        EC3_Rule_Flags[2] = 0;
        Situation_Rows(area, y, &r->gamma_M0_acc, &r->gamma_M1_acc, &r->gamma_M2_acc);
        // The array is shared with the printout and the other half of the page, so the switch must
        // get its earlier value back once the accidental rows are done.
        EC3_Rule_Flags[2] = connections;
      }
    }
    // Buckling belongs to the EN 1993-1-1 section and folds with it, while the fire section below
    // has its own bar and remains reachable when this one is folded.
    if (Flag_(5)) Buckling_Rows(area, y, r);
    *y += 30;
  }
  if (Flag_(9)) Fire_Section_(area, y, r);
}

// Sets the switches and g_fields again, so this half also works when called alone. The words for f
// and k_c are left as they are, because no row here uses them.
void Add_EC3_8_Page_Rows(int area, int* y, NA_EC3_8_Record* r, int editable) {
  Set_EC3_Rule_Flags();
  g_fields = editable != 0 ? 1 : 0;
  const int black = Page_Colours().black;

  // All three rules are required: with rules 0, 1 and 2 alone, not even the section bar is drawn.
  if (Flag_(0) && Flag_(2) && Flag_(3)) {
    Section_Bar(area, y, "EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, &g_open_1_8, nullptr);
    if (g_open_1_8) {
      Column_Heads(area, y, 10);
      *y = Chapter_(area, *y, 23, "2.2", "Allgemeine Anforderungen");
      Row(area, *y, 18, nullptr, nullptr, "Teilsicherheitsbeiwerte für"_cp, kFont_Text, 10);
      Row(area, *y, 0, "(2)", nullptr, nullptr, kFont_Chapter, 10);
      *y += 18;
      *y = Row(area, *y, 18, nullptr, nullptr, "Anschlüsse"_cp, kFont_Text, 10);
      *y = Gamma_Row_(area, *y, "M3", &r->gamma_M3, "Gleitfestigkeit (Kat.C, GZT)", 10);
      *y = Gamma_Row_(area, *y, "M3,ser", &r->gamma_M3_ser, "Gleitfestigkeit (Kat.B, GZG)", 10);
      *y = Gamma_Row_(area, *y, "M4", &r->gamma_M4, "Injektionsschrauben", 10);
      *y = Gamma_Row_(area, *y, "M6,ser", &r->gamma_M6_ser, "Bolzen (GZG)", 10);
      *y = Gamma_Row_(area, *y, "M7", &r->gamma_M7, "Vorspannung hochfester Schrauben", 10);
      *y = Gamma_Row_(area, *y, "M5", &r->gamma_M5, "Hohlprofile in Fachwerken", 10);
      *y += 30;
    }
  }
  if (Flag_(6)) {
    Section_Bar(area, y, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)", &g_open_1_5, nullptr);
    if (g_open_1_5) {
      Column_Heads(area, y, 10);
      *y = Chapter_(area, *y, 23, "3.3", "Schubverzerrungen");
      Row(area, *y, 18, nullptr, "Anmerk.", "Anmerkungen", kFont_Text, 10);
      Row(area, *y, 0, "(1)", nullptr, nullptr, kFont_Chapter, 10);
      // The button values are the note numbers themselves, 2 and 3, so the record holds what the
      // printout later shows as the note.
      SV_Add_Radio_Button(area, 142, *y, "2", kFont_Text, black, 2, &r->shear_lag_note, &g_fields);
      SV_Add_Radio_Button(area, 182, *y, "3", kFont_Text, black, 3, &r->shear_lag_note, &g_fields);
      *y += 18;
      *y = Chapter_(area, *y, 23, "5.1", "Schubbeulen");
      Row(area, *y, 18, nullptr, nullptr, "Beiwert", kFont_Text, 10);
      Row(area, *y, 0, "(2)", nullptr, nullptr, kFont_Chapter, 10);
      Symbol(area, 67, *y, "┴"_cp, nullptr);
      SV_Add_Edit_Double(area, 136, *y, &r->eta, "%5.2f", 0, black, &g_fields);
      *y += 18 + 30;
    }
  }
  if (Flag_(7)) {
    Section_Bar(area, y, "EN 1993-1-9 (Eurocode 3, Ermüdung)"_cp, &g_open_1_9, nullptr);
    if (g_open_1_9) {
      Column_Heads(area, y, 10);
      *y = Chapter_(area, *y, 23, "3", "Bemessungskonzepte");
      // The blanks in this label and the next place the words above the two number columns at x 67
      // and x 136.
      Row(area, *y, 18, nullptr, "     Schadensfolgen       ", "Teilsicherheitsbeiwerte für"_cp,
          kFont_Text, 10);
      Row(area, *y, 0, "(7)", nullptr, nullptr, kFont_Chapter, 10);
      *y += 18;
      *y = Row(area, *y, 18, nullptr, "  niedrig             hoch", "die Ermüdungsfestigkeit"_cp,
               kFont_Text, 10);
      // Drawn once at x 37, left of both columns, on the row where the loop below starts.
      Symbol(area, 37, *y, "└"_cp, "Mf");
      // The table holds addresses of record fields, so the edit fields work on the record itself
      // and do not depend on this local array, which is gone when the block ends.
      const struct {
        double* low;
        double* high;
        const char* text;
      } rows[2] = {{&r->gamma_Mf_dt_low, &r->gamma_Mf_dt_high, "Schadenstoleranz"},
                   {&r->gamma_Mf_sl_low, &r->gamma_Mf_sl_high, "Versagen ohne Vorankündigung"_cp}};
      for (const auto& row : rows) {
        Row(area, *y, 18, nullptr, nullptr, row.text, kFont_Text, 10);
        SV_Add_Edit_Double(area, 67, *y, row.low, "%5.2f", 0, black, &g_fields);
        SV_Add_Edit_Double(area, 136, *y, row.high, "%5.2f", 0, black, &g_fields);
        *y += 18;
      }
      *y += 30;
    }
  }
  if (Flag_(8)) {
    Section_Bar(area, y, "EN 1993-6 (Eurocode 3, Kranbahnen)", &g_open_6, nullptr);
    if (g_open_6) {
      Column_Heads(area, y, 10);
      *y = Chapter_(area, *y, 23, "7.5", "Elastisches Verhalten");
      Gamma_Row_(area, *y, "M,ser", &r->gamma_M_ser, "Materialsicherheit (GZG)", 10);
      Row(area, *y, 0, "(1)", nullptr, nullptr, kFont_Chapter, 10);
      *y += 18;
      *y += 30;
    }
  }
}

// A null block returns before the clearing, so the items already in the area stay. Otherwise the
// old items go first, both halves share one running y, starting at 20, and SV_Finish comes after
// the last item. Folded or hidden sections simply let the next one move up.
void Build_NA_EC3_Page(int area, NA_EC3_Block* block, int editable) {
  if (!block) return;
  SV_Clear_Items(area);
  int y = 20;
  Add_EC3_1_Page_Rows(area, &y, &block->ec3_1, editable);
  Add_EC3_8_Page_Rows(area, &y, &block->ec3_8, editable);
  SV_Finish(area);
}
