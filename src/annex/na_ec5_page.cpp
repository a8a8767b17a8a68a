// The EC5 page: pieces of the timber tables with number fields over them,
// and the clause table of the German annex's choices.

#include "annex/na_ec5_view.hpp"
#include "annex/na_page_rows.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"

namespace {

using namespace na_page;

// Lays the EC5 page out in a view area from top to bottom. Build_NA_EC5_Page passes a running y
// through the sections; a section appears when its rule flag is set and shows its contents when
// its fold state is open. Most sections are a strip of one picture with number fields, boxes or
// radio buttons placed over it, and the last one is a table of clauses. The controls get pointers
// straight into the block and into the statics here, so an edit needs no copying back, but the
// block has to outlive the page's items.
constexpr const char* kPicture = "NAD\\EC5TruvaNads.bmp";
constexpr int kPicture_X = 16;

// Top, bottom and width of each strip inside the picture, in pixels; piece n is entry n - 1. Piece
// 1 is 130 high. Strips may share rows: piece 8 ends at 944 while piece 9 starts at 940.
constexpr EC5_Picture_Piece kPieces[9] = {
    {0, 130, 368},   {142, 237, 368}, {244, 304, 368}, {310, 415, 368}, {418, 541, 368},
    {540, 697, 376}, {700, 829, 376}, {832, 944, 376}, {940, 1049, 376}};

// The user values of the picture items.
int g_piece_numbers[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Fold state of the sections (whole run): gamma_M, k_mod, k_def, limits,
// k_cr, k_shape, w_net,fin, NCI factor, clause table.
int g_open[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

// The block of the page built last. Set_EC5_Kcr_Variant writes to it, because the change callback
// is not handed a block.
NA_EC5_Block* g_block = nullptr;
// Static because the controls are given its address and not its value.
int g_fields = 1;
// Kept apart from g_fields since the k_cr fields over the picture also depend on the chosen rule.
int g_kcr_fields = 1;
// The check box works with 0 and 1 while kcr_rule holds 1 or 2, so the box gets this stand-alone
// state instead of the field itself.
int g_kcr_box = 0;

bool Flag_(int k) { return EC5_Rule_Flags[k] != 0; }

// Field rows inside the pieces, in pixels below a piece's top (the picture
// leaves these cells empty).
constexpr int kGamma_Rows[3] = {56, 76, 100};  // piece 5: sawn, glulam, accidental
constexpr int kFire_Row = 84;                   // piece 8
// Row d lies at 48 + 18 * d, so the fifth is at 120, still inside the 130 pixels of piece 1. A
// change to a strip's bounds has to keep its rows inside.
constexpr int kKmod_First_Row = 48;             // piece 1, rows 18 apart
constexpr int kIndex_B_Row = 64;                // piece 2: the check box
constexpr int kKdef_Row = 46;                   // piece 3
constexpr int kLimit_First_Row = 54;            // piece 4, rows 21 apart
constexpr int kKcr_Radio_Rows[2] = {40, 98};    // piece 6: EN rule, German rule
constexpr int kKcr_Field_Rows[2] = {60, 78};    // piece 6: sawn and glulam, other
constexpr int kWnet_Radio_Rows[2] = {64, 100};  // piece 7
constexpr int kKshape_Rows[2] = {62, 84};       // piece 9

// Takes the piece number counted from 1 and returns the y below the strip with a gap of 6: piece 5
// is 123 high, so y grows by 129.
int Picture_(int area, int y, int piece) {
  const EC5_Picture_Piece& p = kPieces[piece - 1];
  const int height = p.bottom - p.top;
  // The item carries a pointer to the piece number, which Draw_EC5_Picture reads when it is
  // called. It points into a static array because a local would be gone by then.
  SV_Add_User_Drawn(area, kPicture_X, y, kPicture_X + p.width, y + height,
                    &g_piece_numbers[piece - 1], Draw_EC5_Picture);
  return y + height + 6;
}

void Field_(int area, int x, int y, double* value, const char* format, int* active) {
  SV_Add_Edit_Double(area, x, y, value, format, 0, Page_Colours().black, active);
}

void Note_(int area, int* y, const char* text) {
  SV_Add_Text(area, 10, *y, text, 0x41006, Page_Colours().black, 0);
  *y += 8;
}

// The section bar; true when the section is open.  A closed one takes 25
// pixels.
bool Section_(int area, int* y, const char* title, int index) {
  const Colours& c = Page_Colours();
  SV_Add_Filled_Rect(area, 4, *y - 13, 382, *y + 6, c.heading);
  // The box gets no activity pointer, so g_fields does not govern folding. The fold state is read
  // here while building, so a changed one takes effect on the layout with the next build.
  SV_Add_Check_Box(area, 26, *y, title, kFont_Heading, c.black, &g_open[index], nullptr);
  *y += g_open[index] ? 14 : 25;
  return g_open[index] != 0;
}

// Height 0 returns y unchanged, so the next row lands on the same line. The clause table uses this
// to put "Tab. 2.3" beside its first factor.
int Clause_Row(int area, int y, int height, const char* chapter, const char* parameter,
                const char* explanation) {
  if (height > 0) return Row(area, y, height, chapter, parameter, explanation, kFont_Text, 10);
  Row(area, y, 0, chapter, parameter, explanation, kFont_Text, 10);
  return y;
}

// A chapter: its number in the chapter font and the explanation.
int Chapter_(int area, int y, const char* chapter, const char* explanation) {
  // Callers place the first row at the returned y less 5, which pulls it up to its chapter: from y
  // = 100 the chapter returns 123, the row starts at 118 and ends at 136.
  Row(area, y, 23, chapter, nullptr, explanation, kFont_Chapter, 10);
  return y + 23;
}

int Box_Row(int area, int y, const char* chapter, const char* label, int* state,
             const char* explanation) {
  Row(area, y, 18, chapter, nullptr, explanation, kFont_Text, 10);
  SV_Add_Check_Box(area, 62, y, label, kFont_Text, Page_Colours().black, state, &g_fields);
  return y + 18;
}

int Gamma_Row_(int area, int y, double* value, const char* explanation) {
  Row(area, y, 18, nullptr, nullptr, explanation, kFont_Text, 10);
  Symbol(area, 67, y, "└"_cp, "M");
  Field_(area, 136, y, value, "%5.2f", &g_fields);
  return y + 18;
}

// The box is bound to g_kcr_box, so this call is what carries its state on to kcr_rule.
void Kcr_Changed(int value, double*) { Set_EC5_Kcr_Variant(value); }

void Clause_Table(int area, int* y, NA_EC5_Block* b) {
  const int black = Page_Colours().black;
  Column_Heads(area, y, 10);
  *y = Chapter_(area, *y, "2.3.1.2", "Zuordnung von Einwirkungen zu");
  *y = Box_Row(area, *y - 5, "(2)P", "Tabelle NA.1 anwenden", &b->na1_actions,
                "Klassen der Lasteinwirkungsdauer");
  *y = Chapter_(area, *y, "2.4.1", "Teilsicherheitsbeiwerte");
  // Drawn without moving y, so the label shares its line with the first row of the loop below.
  Clause_Row(area, *y, 0, "Tab. 2.3", nullptr, nullptr);
  // Holds addresses, not values, since the rows are editable. The factors for sawn timber, glulam
  // and accidental cases are the same doubles as in the material section, so both places edit one
  // value.
  const struct {
    double* value;
    const char* name;
  } gammas[] = {{&b->gamma_M_sawn, "Vollholz"},
                {&b->gamma_M_glulam, "Brettschichtholz"},
                {&b->gamma_M_clt, "Brettsperrholz"},
                {&b->gamma_M_lvl, "LVL, Sperrholz, OSB"},
                {&b->gamma_M_particleboard, "Spanplatten"},
                {&b->gamma_M_hard_fibreboard, "Harte Faserplatten"},
                {&b->gamma_M_medium_fibreboard, "Mittelharte Faserplatten"},
                {&b->gamma_M_mdf, "MDF-Faserplatten"},
                {&b->gamma_M_soft_fibreboard, "Weiche Faserplatten"},
                {&b->gamma_M_connections, "Verbindungen"},
                {&b->gamma_M_nail_plates, "Nagelplatten"},
                {&b->gamma_M_accidental, "Außergewöhnliche Kombinationen"_cp}};
  for (const auto& g : gammas) *y = Gamma_Row_(area, *y, g.value, g.name);
  // The variant picks the clauses: nonzero gives the rows of the German annex, zero just the two
  // k_cr values.
  if (b->variant != 0) {
    *y = Gamma_Row_(area, *y, &b->gamma_M_steel_connections, "Stahl in Verbindungen");
    *y = Gamma_Row_(area, *y, &b->gamma_M_gypsum, "Gipskarton, etc.");
    *y = Chapter_(area, *y, "3.1.3", "Modifikationsbeiwerte");
    *y = Box_Row(area, *y - 5, nullptr, "Tabelle NA.4 anwenden", &b->na4_kmod, nullptr);
    *y = Chapter_(area, *y, "8.3.2", "fax, fhead für profilierte Nägel"_cp);
    *y = Box_Row(area, *y - 5, nullptr, "Tabelle NA.15 anwenden", &b->na15_profiled_nails, nullptr);
    *y = Chapter_(area, *y, "8.3.1.2", "Holz-Holz-Nagelverbindungen");
    *y = Box_Row(area, *y - 5, "(2)P", "NA.11 anwenden", &b->na11_nail_depth,
                  "Einschlagtiefen > 4 d");
    *y = Chapter_(area, *y, "6.1.7", "GZT: Schub");
    // The row is 18 high and starts 5 above y, which is why y moves on by only 13 afterwards.
    Row(area, *y - 5, 18, "(2)", nullptr, nullptr, kFont_Text, 10);
    SV_Add_Text(area, 62, *y - 5, "k", kFont_Text, black, 0);
    // Starts at the same x as the "k" before it; the leading blanks of the label leave room for
    // that letter, so the two read as one symbol.
    SV_Add_Check_Box(area, 62, *y - 5, "   cr nach NA-DE anwenden", kFont_Text, black, &g_kcr_box,
                     &g_fields);
    SV_Set_Change_Callback(area, Kcr_Changed);
    *y += 13;
    *y = Chapter_(area, *y, "8.5.3", "Gewindestangen zulassen");
    *y = Box_Row(area, *y - 5, "(2)", "Gewindestangen nach NA-DE", &b->threaded_rods_na, nullptr);
    *y = Chapter_(area, *y, "6.3.3", "Biegedrillknicknachweis");
    *y = Box_Row(area, *y - 5, "(7)", "Biegedrillknicken nach NA-DE", &b->ltb_na, nullptr);
    *y = Chapter_(area, *y, "8.2.4", "Verbindungsmittel");
    *y = Box_Row(area, *y - 5, "(1)", "Vereinfachtes Verfahren nach NA-DE",
                  &b->fasteners_simplified_na, nullptr);
    *y = Chapter_(area, *y, "9.2.4.2", "Wandscheiben Verfahren A");
    *y = Box_Row(area, *y - 5, nullptr, "NA.20 anwenden", &b->na20_wall_reduction,
                  "Abminderung d. Tragfähigkeit"_cp);
    *y = Box_Row(area, *y, nullptr, "NA.21 anwenden", &b->na21_sill_increase,
                  "Erhöhung d. Tragfähigkeit"_cp);
    *y = Box_Row(area, *y, nullptr, "NA.8.1.6 anwenden", &b->na816_tension_reduction,
                  "Zugverbindungen");
    *y = Box_Row(area, *y, nullptr, "NA.8.6 (NA.7) anwenden", &b->na7_bore_hole,
                  "Bohrloch Stahlteil");
  } else {
    *y = Chapter_(area, *y, "6.1.7", "GZT: Schub");
    const struct {
      const char* chapter;
      const char* name;
      double* value;
    } kcr[2] = {{"(2)", "Voll- und Brettschichtholz", &b->kcr_sawn},
                {nullptr, "Andere", &b->kcr_other}};
    for (const auto& k : kcr) {
      Row(area, *y - 5, 18, k.chapter, nullptr, k.name, kFont_Text, 10);
      Symbol(area, 67, *y - 5, "k", "cr");
      Field_(area, 136, *y - 5, k.value, "%5.2f", &g_fields);
      *y += 18;
    }
  }
}

}  // namespace

// A null out only tests the number. On false nothing is written to out.
bool Get_EC5_Picture_Piece(int piece, EC5_Picture_Piece* out) {
  if (piece < 1 || piece > 9) return false;
  if (out) *out = kPieces[piece - 1];
  return true;
}

void Draw_EC5_Picture(int x1, int y1, int, int, void* piece) {
  // A null pointer becomes piece 0, which the range check turns down, so nothing is drawn.
  const int n = piece ? *static_cast<const int*>(piece) : 0;
  EC5_Picture_Piece p{};
  if (!Get_EC5_Picture_Piece(n, &p)) return;
  // The target takes its size from the strip and not from the item's lower right corner, so the
  // picture is drawn unscaled.
  pxDrawPartialTransparentDIB(kPicture, 0, p.top, p.width, p.bottom, x1, y1, x1 + p.width,
                              y1 + (p.bottom - p.top), 201, -1, 255, 251, 240);
}

int Set_EC5_Kcr_Variant(int state) {
  // Any nonzero state means the German rule. The rule is returned even when no page has been built
  // and there is no block to store it in.
  const int rule = state != 0 ? 2 : 1;
  if (g_block) g_block->kcr_rule = rule;
  return rule;
}

void Build_NA_EC5_Page(int area, NA_EC5_Block* b, int editable) {
  if (!b) return;
  // The statics are set before any item is added, because the items receive their addresses and
  // the callback needs the block.
  g_block = b;
  g_fields = editable != 0 ? 1 : 0;
  // The k_cr values can be edited only on an editable page and under rule 1; the German rule uses
  // expressions in place of these two numbers.
  g_kcr_fields = Active_If(g_fields && b->kcr_rule == 1);
  g_kcr_box = b->kcr_rule == 2 ? 1 : 0;
  const Colours& c = Page_Colours();
  // Has to run before the first Flag_, which reads the array filled here.
  Set_EC5_Rule_Flags();
  SV_Clear_Items(area);

  int y = 20;
  if (Flag_(0)) {
    SV_Add_Text(area, 6, 20, "Parameter für alle vorq-Stabwerksprogramme"_cp, 0x21004, c.black, 0);
    y += 25;
  }
  // The flag is tested first, so a hidden rule draws no bar and takes no height. With rule 0 shown
  // y arrives as 45; an open bar moves it to 59, a closed one to 70.
  if (Flag_(1) && Section_(area, &y, "Materialsicherheitsbeiwerte", 0)) {
    // The top is kept because Picture_ moves y below the strip, while the field rows count from
    // the strip's top. With y = 59 the first field lies at 59 + 56 = 115 and the next strip starts
    // at 188.
    const int top = y;
    y = Picture_(area, y, 5);
    double* values[3] = {&b->gamma_M_sawn, &b->gamma_M_glulam, &b->gamma_M_accidental};
    for (int k = 0; k < 3; ++k) Field_(area, 201, top + kGamma_Rows[k], values[k], "%4.2f", &g_fields);
    const int fire = y;
    y = Picture_(area, y, 8);
    Field_(area, 201, fire + kFire_Row, &b->gamma_M_fi, "%4.2f", &g_fields);
    y += 20;
  }
  if (Flag_(2) && Section_(area, &y, "Modifikationsbeiwerte", 1)) {
    Note_(area, &y, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
    const int top = y;
    y = Picture_(area, y, 1);
    const int xs[3] = {94, 148, 202};
    for (int d = 0; d < 5; ++d)
      for (int s = 0; s < 3; ++s)
        Field_(area, xs[s], top + kKmod_First_Row + 18 * d, &b->kmod[d][s], "%4.2f", &g_fields);
    y += 6;
    Note_(area, &y, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
    const int index_b = y;
    y = Picture_(area, y, 2);
    SV_Add_Check_Box(area, 38, index_b + kIndex_B_Row, " ", kFont_Text, c.black, &b->na1_index_b,
                     &g_fields);
    y += 20;
  }
  if (Flag_(3) && Section_(area, &y, "Verformungsbeiwerte", 2)) {
    Note_(area, &y, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
    const int top = y;
    y = Picture_(area, y, 3);
    const int xs[3] = {92, 146, 200};
    for (int s = 0; s < 3; ++s) Field_(area, xs[s], top + kKdef_Row, &b->kdef[s], "%4.2f", &g_fields);
    y += 20;
  }
  if (Flag_(4) && Section_(area, &y, "Verformungsgrenzwerte", 3)) {
    Note_(area, &y, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:"_cp);
    const int top = y;
    y = Picture_(area, y, 4);
    // The left column holds the span, the right one the cantilever. The format shows whole
    // numbers, matching the way the block's writer stores the limits.
    for (int k = 0; k < 3; ++k) {
      Field_(area, 106, top + kLimit_First_Row + 21 * k, &b->w_limits[k][0], "%3.0f", &g_fields);
      Field_(area, 170, top + kLimit_First_Row + 21 * k, &b->w_limits[k][1], "%3.0f", &g_fields);
    }
    y += 20;
  }
  if (Flag_(5) && Section_(area, &y, "Tragfähigkeit: Rissfaktor"_cp, 4)) {
    const int top = y;
    y = Picture_(area, y, 6);
    // Both buttons share kcr_rule and differ in the value they stand for, 1 or 2, so choosing one
    // releases the other.
    SV_Add_Radio_Button(area, 114, top + kKcr_Radio_Rows[0], " ", kFont_Text, c.black, 1,
                        &b->kcr_rule, &g_fields);
    SV_Add_Radio_Button(area, 114, top + kKcr_Radio_Rows[1], " ", kFont_Text, c.black, 2,
                        &b->kcr_rule, &g_fields);
    Field_(area, 187, top + kKcr_Field_Rows[0], &b->kcr_sawn, "%4.2f", &g_kcr_fields);
    Field_(area, 187, top + kKcr_Field_Rows[1], &b->kcr_other, "%4.2f", &g_kcr_fields);
    y += 20;
  }
  // Rule numbers and fold numbers part here: rule 8 folds with 5, rule 6 with 6, rule 0 with 7 and
  // rule 7 with 8. Rules 1 to 5 use the fold one below their own number.
  if (Flag_(8) && Section_(area, &y, "Tragfähigkeit: Nachweis der Torsionsspannungen"_cp, 5)) {
    const int top = y;
    y = Picture_(area, y, 9);
    Field_(area, 290, top + kKshape_Rows[0], &b->kshape_coeff, "%4.2f", &g_fields);
    Field_(area, 290, top + kKshape_Rows[1], &b->kshape_max, "%4.2f", &g_fields);
    y += 20;
  }
  if (Flag_(6) && Section_(area, &y, "Gebrauchstauglichkeit: 3. Teilnachweis", 6)) {
    const int top = y;
    y = Picture_(area, y, 7);
    SV_Add_Radio_Button(area, 160, top + kWnet_Radio_Rows[0], " ", kFont_Text, c.black, 1,
                        &b->wnetfin_rule, &g_fields);
    SV_Add_Radio_Button(area, 160, top + kWnet_Radio_Rows[1], " ", kFont_Text, c.black, 2,
                        &b->wnetfin_rule, &g_fields);
    y += 20;
  }
  // Rule 0 governs this section as well as the title line at the top of the page.
  if (Flag_(0) && Section_(area, &y, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit",
                           7)) {
    y += 6;
    SV_Add_Text(area, 10, y, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)"_cp,
                kFont_Text, c.black, 0);
    y += 18;
    // The run of blanks leaves a gap in the text into which the field at x = 76 is placed.
    SV_Add_Text(area, 10, y, "Faktor                   (nur für Brettschichtholz)"_cp, kFont_Text,
                c.black, 0);
    Field_(area, 76, y, &b->nci_633_factor, "%4.2f", &g_fields);
    y += 30;
  }
  if (Flag_(7) && Section_(area, &y, "EN 1995-1-1 (Eurocode 5, Grundnorm)", 8)) {
    y += 6;
    Clause_Table(area, &y, b);
    y += 20;
  }
  SV_Finish(area);
}
