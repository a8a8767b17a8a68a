// Pages and printouts of the masonry and aluminium parameters.

#include <cstdio>

#include "annex/na_ec69_view.hpp"
#include "annex/designation.hpp"
#include "annex/na_page_rows.hpp"
#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/layout.h"

namespace {

using namespace na_page;

// Lays out the masonry and aluminium parameters of one annex block as a page of texts and edit
// fields, and prints the values of the active block as tables. For each code, page and printout
// ask the same switch function, so both pick the same factors. The page builders hand the
// addresses of the block's values to the edit fields, while the printouts fetch the active block
// themselves. The layout rests on pixel positions, so a row left out has to move whatever follows
// it.
constexpr int kEC6_Code_Index = 6;
constexpr int kEC9_Code_Index = 9;

// Non-zero while the EC6 page is unfolded. It has static storage because the check box receives
// its address, which must stay valid after the builder has returned.
int g_ec6_open = 1;
// Edit flag shared by the EC6 number fields; each build of the page sets it to 1 or 0 from its
// editable argument.
int g_ec6_fields = 1;
int g_ec9_fields = 1;

// The trailing 5 is the same band offset as in the EC9 rows. The result of Row is passed on so
// that the builder can advance y with it.
int EC6_Row(int area, int y, int height, const char* chapter, const char* parameter,
             const char* explanation, int font) {
  return Row(area, y, height, chapter, parameter, explanation, font, 5);
}

}  // namespace

EC6_Rule_Switches Get_EC6_Rule_Switches() {
  // The scan comes first because the next test decides between rule words and application number.
  // Without rule words application 94 gives {1, 1} and application 95 gives {1, 0}.
  Scan_App_NA_Masks();
  if (App_Has_NA_Masks())
    return {Rule_Shown(kEC6_Code_Index, 0) ? 1 : 0, Rule_Shown(kEC6_Code_Index, 1) ? 1 : 0};
  const int app = Get_Current_App_Number();
  return {1, app == 100 || app == 94 ? 1 : 0};
}

// Rebuilds the item list from scratch at each call. Once SV_Clear_Items has run, each way out
// passes through SV_Finish, and a new early return has to do the same.
void Build_NA_EC6_Page(int area, NA_EC6_Block* b, int editable) {
  if (!b) return;
  const EC6_Rule_Switches rules = Get_EC6_Rule_Switches();
  const Colours& c = Page_Colours();
  g_ec6_fields = editable != 0 ? 1 : 0;
  SV_Clear_Items(area);
  SV_Add_Filled_Rect(area, 4, 7, 382, 26, c.heading);
  SV_Add_Check_Box(area, 26, 20, "EN 1996-1-1 (Eurocode 6)", kFont_Heading, c.black, &g_ec6_open,
                   nullptr);
  // The folded page keeps its heading band and the check box, so the user can unfold it again.
  if (!g_ec6_open) {
    SV_Finish(area);
    return;
  }
  EC6_Row(area, 39, 11, nullptr, nullptr, nullptr, kFont_Text);
  EC6_Row(area, 50, 30, "Kapitel", "Parameter", "Erläuterung"_cp, kFont_Heading);
  SV_Add_Line(area, 4, 56, 382, 56, c.black);
  // With the section switched off the column heads stay on the page and only the factors are left
  // out.
  if (!rules.section) {
    SV_Finish(area);
    return;
  }
  EC6_Row(area, 80, 23, "2.4.3", nullptr, nullptr, kFont_Chapter);
  SV_Add_Text(area, 206, 75, "Materialsicherheitsbeiwerte", kFont_Text, c.black, 0);
  SV_Add_Text(area, 206, 86, "im Grenzzustand der Tragfähigkeit"_cp, kFont_Text, c.black, 0);
  EC6_Row(area, 103, 24, "(1)", nullptr, nullptr, kFont_Chapter);
  SV_Add_Text(area, 127, 103, "└"_cp, kFont_Chapter, c.black, 0);
  SV_Add_Text(area, 135, 105, "M", kFont_Text, c.black, 0);
  SV_Add_Text(area, 206, 109, "Bemessungssituation:", kFont_Text, c.black, 0);
  SV_Add_Line(area, 67, 110, 186, 110, c.line);
  int y = 127;
  // Each entry ties a block member to its label, so the order here is the order on the page. The
  // first situation is shown whatever the second switch says.
  const struct {
    double* value;
    const char* text;
    bool shown;
  } rows[3] = {{&b->gamma_M, "ständig und vorübergehend"_cp, true},
               {&b->gamma_M_acc, "außergewöhnlich"_cp, rules.further_situations != 0},
               {&b->gamma_M_seismic, "Erdbeben", rules.further_situations != 0}};
  // A hidden row takes no space because y grows only for rows shown. With three rows the fields
  // lie at 127, 145 and 163 and y ends at 181; with one row it ends at 145.
  for (const auto& r : rows) {
    if (!r.shown) continue;
    EC6_Row(area, y, 18, nullptr, nullptr, r.text, kFont_Text);
    SV_Add_Edit_Double(area, 106, y, r.value, "%5.2f", 0, c.black, &g_ec6_fields);
    y += 18;
  }
  // An empty row of 7 pixels separates the two clauses: y goes from 181 to 188, or from 145 to 152
  // when only one factor is shown.
  y = EC6_Row(area, y, 7, nullptr, nullptr, nullptr, kFont_Text);
  EC6_Row(area, y, 23, "2.4.4", nullptr, nullptr, kFont_Chapter);
  // The label takes two lines, set 5 pixels above and 6 below the row position, so that they frame
  // the height of the edit field.
  SV_Add_Text(area, 206, y - 5, "Materialsicherheitsbeiwert", kFont_Text, c.black, 0);
  SV_Add_Text(area, 206, y + 6, "im Grenzzustand der Gebrauchstaugl.", kFont_Text, c.black, 0);
  SV_Add_Edit_Double(area, 106, y, &b->gamma_M_sls, "%5.2f", 0, c.black, &g_ec6_fields);
  y += 23;
  EC6_Row(area, y, 7, nullptr, nullptr, nullptr, kFont_Text);
  SV_Finish(area);
}

// The fold state of the page is not consulted here: a folded page still prints its factors.
void Print_NA_EC6_Parameters(std::FILE* f) {
  if (!f) return;
  const NA_EC6_Block* b = Get_NA_EC6_Block();
  if (!b) return;
  const EC6_Rule_Switches rules = Get_EC6_Rule_Switches();
  UVD_setFlags(f, 896);
  UVD_reserveSpaceCM(f, 6.0f);
  na_print::Annex_Heading(f, "Ausgewählte Bemessungsparameter des nationalen Anhangs"_cp);
  UVD_setYPositionCM(f, 1, -0.5f);
  na_print::Code_Title(f, 22, false);
  UVD_setMarginsCM(f, 1, 0.0f, 0.0f);
  na_print::Clause_Table_Head(f);
  // Only the rows depend on the switch. End_Table stands outside the condition, so the table
  // opened above is closed in either case.
  if (rules.section) {
    std::fputs(" 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n"_cp,
               f);
    std::fputs("                                            im Grenzzustand der Tragfähigkeit für "
               "die\n"_cp, f);
    // The width of five, left-aligned, keeps the following text in its column: 1.5 is printed as
    // 1.50 and one blank.
    std::fprintf(f, "              └╬\\M╬r = %-5.2lf                    - ständige und "
                    "vorübergehende Bemessungssituation\n"_cp,
                 b->gamma_M);
    if (rules.further_situations) {
      std::fprintf(f, "              └╬\\M╬r = %-5.2lf                    - außergewöhnliche "
                      "Bemessungssituation\n"_cp,
                   b->gamma_M_acc);
      std::fprintf(f, "              └╬\\M╬r = %-5.2lf                    - "
                      "Erdbeben-Bemessungssituation\n"_cp,
                   b->gamma_M_seismic);
    }
    std::fprintf(f, " 2.4.4        └╬\\M╬r = %-5.2lf                    im Grenzzustand der "
                    "Gebrauchstauglichkeit\n"_cp,
                 b->gamma_M_sls);
  }
  na_print::End_Table(f);
}

// ---- EC9 ---------------------------------------------------------------------

namespace {

// Entry i describes value[i] of the block, for i from 0 to 2.
const char* const kEC9_Section_Texts[3] = {"Querschnittsversagen", "Stabilitätsversagen"_cp,
                                           "Bruchversagen infolge Zug"};
// Entry i belongs to value[3 + i]: "Mp" names value[3] and "Mp,ser" value[8]. This list, the texts
// below and the block's layout must keep the same order.
const char* const kEC9_Connection_Indices[6] = {"Mp", "Mw", "Ms,ser", "Ms,ult", "Ma", "Mp,ser"};
const char* const kEC9_Connection_Texts[6] = {
    "Bolzenverbindungen",       "Schweißverbindungen"_cp,        "Gleitwiderstand im GZ d. Gebrauchst.",
    "Gleitwiderstand im GZ d. Tragf.", "Geklebte Verbindungen", "Bolzen im GZ d. Gebrauchst."};

// Overlays one empty band row with symbol, index, edit field and text. The index sits 8 pixels to
// the right of the symbol and 2 below it, so that it reads as a subscript.
void EC9_Factor_Row(int area, int y, const char* index, double* value, const char* text) {
  const Colours& c = Page_Colours();
  Add_NA_EC9_Page_Row(area, y, 18, nullptr, nullptr, nullptr, kFont_Text);
  SV_Add_Text(area, 67, y, "└"_cp, kFont_Chapter, c.black, 0);
  SV_Add_Text(area, 75, y + 2, index, kFont_Text, c.black, 0);
  SV_Add_Edit_Double(area, 136, y, value, "%5.2f", 0, c.black, &g_ec9_fields);
  SV_Add_Text(area, 206, y, text, kFont_Text, c.black, 0);
}

}  // namespace

EC9_Rule_Switches Get_EC9_Rule_Switches() {
  Scan_App_NA_Masks();
  // Without rule words nothing is hidden, whatever the application; the EC6 switches differ here.
  if (!App_Has_NA_Masks()) return {1, 1, 1};
  return {Rule_Shown(kEC9_Code_Index, 0) ? 1 : 0, Rule_Shown(kEC9_Code_Index, 1) ? 1 : 0,
          Rule_Shown(kEC9_Code_Index, 2) ? 1 : 0};
}

int Add_NA_EC9_Page_Row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font) {
  return Row(area, y, height, chapter, parameter, explanation, font, 5);
}

void Build_NA_EC9_Page(int area, NA_EC9_Block* b, int editable) {
  if (!b) return;
  const EC9_Rule_Switches rules = Get_EC9_Rule_Switches();
  const Colours& c = Page_Colours();
  g_ec9_fields = editable != 0 ? 1 : 0;
  SV_Clear_Items(area);
  Add_NA_EC9_Page_Row(area, 24, 6, nullptr, nullptr, nullptr, kFont_Text);
  Add_NA_EC9_Page_Row(area, 30, 30, "Kapitel", "Parameter", "Erläuterung"_cp, kFont_Heading);
  SV_Add_Line(area, 4, 36, 382, 36, c.black);
  Add_NA_EC9_Page_Row(area, 60, 23, "6.1.3", nullptr, nullptr, kFont_Chapter);
  SV_Add_Text(area, 206, 60, "Teilsicherheitsbeiwerte", kFont_Text, c.black, 0);
  // Top of everything from clause 6.2 downwards. Without factor rows it stays at the end of the
  // 6.1.3 row, 60 + 23 = 83.
  int y0 = 83;
  if (rules.factors) {
    Add_NA_EC9_Page_Row(area, 83, 18, "(1)", nullptr, nullptr, kFont_Chapter);
    SV_Add_Text(area, 206, 78, "Teilsicherheitsbeiwerte für"_cp, kFont_Text, c.black, 0);
    SV_Add_Text(area, 206, 89, "Querschnitte / Bauteile", kFont_Text, c.black, 0);
    // gamma_M2 is the last of the three values, so hiding it just shortens the loop and leaves the
    // other indices alone.
    const int count = rules.gamma_M2 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      char index[8];
      std::snprintf(index, sizeof index, "M%d", i);
      EC9_Factor_Row(area, 112 + 18 * i, index, &b->value[i], kEC9_Section_Texts[i]);
    }
    // The factor rows start at 112 in steps of 18, and y0 lies one further step below their end:
    // 112 + 3 * 18 + 18 = 184, or 166 with two rows. A change of row height or count has to be
    // carried over to both numbers.
    y0 = rules.gamma_M2 ? 184 : 166;
  }
  Add_NA_EC9_Page_Row(area, y0, 23, "6.2", nullptr, nullptr, kFont_Chapter);
  SV_Add_Text(area, 206, y0, "Beanspruchbarkeit der Querschnitte", kFont_Text, c.black, 0);
  Add_NA_EC9_Page_Row(area, y0 + 23, 18, "(5)", nullptr, nullptr, kFont_Chapter);
  SV_Add_Text(area, 206, y0 + 23, "Konstante C, Gleichnung 6.15", kFont_Text, c.black, 0);
  SV_Add_Text(area, 67, y0 + 23, "C", kFont_Chapter, c.black, 0);
  // C follows the nine partial factors in the block as value[9]. No switch hides it.
  SV_Add_Edit_Double(area, 136, y0 + 23, &b->value[9], "%5.2f", 0, c.black, &g_ec9_fields);
  // The connection switch alone shows nothing; the factor switch must be on as well. With y0 = 184
  // the six rows lie at 300 to 390.
  if (rules.factors && rules.connections) {
    Add_NA_EC9_Page_Row(area, y0 + 41, 23, "8", nullptr, nullptr, kFont_Chapter);
    SV_Add_Text(area, 206, y0 + 41, "Bemessung von Anschlüssen"_cp, kFont_Text, c.black, 0);
    Add_NA_EC9_Page_Row(area, y0 + 64, 23, "8.1.1", nullptr, nullptr, kFont_Chapter);
    SV_Add_Text(area, 206, y0 + 64, "Einführung"_cp, kFont_Text, c.black, 0);
    Add_NA_EC9_Page_Row(area, y0 + 87, 18, "(2)", nullptr, nullptr, kFont_Chapter);
    SV_Add_Text(area, 206, y0 + 82, "Teilsicherheitsbeiwerte für"_cp, kFont_Text, c.black, 0);
    SV_Add_Text(area, 206, y0 + 93, "Anschlüsse"_cp, kFont_Text, c.black, 0);
    for (int i = 0; i < 6; ++i)
      EC9_Factor_Row(area, y0 + 116 + 18 * i, kEC9_Connection_Indices[i], &b->value[3 + i],
                      kEC9_Connection_Texts[i]);
  }
  SV_Finish(area);
}

// Writes the code's designation as a small table of its own, closes it, and then opens the clause
// table for the values.
void Print_NA_EC9_Factors(std::FILE* f) {
  if (!f) return;
  const NA_EC9_Block* b = Get_NA_EC9_Block();
  if (!b) return;
  const EC9_Rule_Switches rules = Get_EC9_Rule_Switches();
  // 0x380 is the same value as the 896 of the masonry printout.
  UVD_setFlags(f, 0x380);
  UVD_reserveSpaceCM(f, 6.0f);
  std::fprintf(f, "#SHOWTABLE\n0 0 1\n %s\n0 0 -1 -1\n", Code_Designation(29, 0, 0));
  na_print::End_Table(f);
  UVD_setYPositionCM(f, 1, -0.5f);
  na_print::Clause_Table_Head(f);
  if (rules.factors) {
    std::fputs(" 6.1.3(1)     Teilsicherheitsbeiwerte für   Querschnitte / Bauteile \n"_cp, f);
    const int count = rules.gamma_M2 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      char index[8];
      std::snprintf(index, sizeof index, "M%d", i);
      na_print::Value_Line(f, na_print::Gamma(index).text, b->value[i], kEC9_Section_Texts[i]);
    }
  }
  std::fputs(" 6.2.1(5)     Beanspruchbark. d. Querschn.\n", f);
  // The format pads the symbol to seven characters and would also cut it there, which keeps the
  // equals sign in its column.
  std::fprintf(f, "              %-7.7s = %-5.2lf               %-40s\n", "C", b->value[9],
               "Konstante, ANMERKUNG 2");
  // Same condition as on the page, so the connection factors appear in both or in neither.
  if (rules.factors && rules.connections) {
    std::fputs(" 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n"_cp, f);
    for (int i = 0; i < 6; ++i)
      na_print::Value_Line(f, na_print::Gamma(kEC9_Connection_Indices[i]).text, b->value[3 + i],
                           kEC9_Connection_Texts[i]);
  }
  std::fputs("\n", f);
  na_print::End_Table(f);
}
