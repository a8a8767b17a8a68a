// The EC2 parameter page.

#include "annex/ec2_page.hpp"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "annex/ec2_rule_switches.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"

namespace {

// The same font codes go to the drawing calls and to Width, so text placed behind a measured
// symbol lines up only if both use the same one.
constexpr int kFont_Heading = 0x11000;
constexpr int kFont_Text = 0x1000;
constexpr int kFont_Small = 0x1002;

// Fold state of the three sections and the activity words (whole run).
int g_open_1_1 = 1;
int g_open_1_2 = 0;
int g_open_2 = 1;
// The fold boxes have an activity word of their own, because g_editable is 0 on a read-only page
// and its sections must still open and close.
int g_boxes = 1;
// EC2_NA_Page sets this to 0 or 1. It is the default activity word of fields and radio buttons,
// which take its address, so it must not become a local variable.
int g_editable = 1;
// Nothing in this file sets it to 1. It goes to the radio buttons of rows that only mirror a
// choice made in another row, and it is not const because the buttons take a plain int pointer.
int g_never = 0;

// Colour indices, looked up afresh at each call of EC2_NA_Page. Draw_NA_Row reads them too, so a
// call of it before the first page would draw with index 0 throughout.
struct Colours {
  int row = 0, bar = 0, line = 0, black = 0, white = 0;
};
Colours g_colours;

using Lines = std::initializer_list<const char*>;

// How a German set shows an option group.
enum class German { Same, Lambda, Function, Function_X };

// Draws the rows of one parameter block from top to bottom. The member y is the text line of the
// next row; the row methods draw there and then move y down by the row's height, while Text, Field
// and Symbol take explicit positions and leave y alone. A caller that adds something to a finished
// row must therefore save y before drawing it. Fields receive addresses inside the block, not
// values.
class Page {
 public:
  // Any variant other than 0 counts as a German set. This is read once here, so a Page must be
  // built after the variant is set.
  Page(int area, NA_EC2_Block* b) : area_(area), b_(b), german_(b->variant != 0) {}

  NA_EC2_Block* b() const { return b_; }
  // The paragraph in the chapter column of the next option rows.
  const char* Option_Paragraph = nullptr;
  bool german() const { return german_; }
  int y = 0;

  // A negative colour stands for black, whose index is known only at run time.
  void Text(int x, int y0, const char* text, int font = kFont_Small, int colour = -1) {
    SV_Add_Text(area_, x, y0, text, font, colour < 0 ? g_colours.black : colour, 0);
  }
  void Texts(int x, int y0, Lines lines) {
    int k = 0;
    for (const char* line : lines) Text(x, y0 + 11 * k++, line);
  }
  // Each line takes 11 and the row 7 more: one line gives 18, two give 29 and three give 40. An
  // empty list would give 7 and is raised to the least height, so a row without explanation still
  // has room for its field.
  static int Height(Lines lines, int least) {
    const int h = 11 * static_cast<int>(lines.size()) + 7;
    return h > least ? h : least;
  }
  void Field(int x, int y0, double* value, const char* format, int* active = &g_editable) {
    SV_Add_Edit_Double(area_, x, y0, value, format, 0, g_colours.black, active);
  }
  // Letter in the text font, index (led by blanks) two pixels lower.
  void Symbol(int x, int y0, const char* letter, const char* index) {
    if (letter && *letter) Text(x, y0, letter, kFont_Text);
    if (index && *index) Text(x, y0 + 2, index, kFont_Small);
  }
  // Pop_RFont takes the font to measure with and comes first; Push_RFont ends the pair. The width
  // has to be taken between the two calls.
  int Width(const char* text, int font) {
    Pop_RFont(font);
    const int w = pxQTxX(text, -1, nullptr);
    Push_RFont();
    return w;
  }

  // A clause with its explanation.
  void Heading(const char* clause, Lines lines) {
    // A heading is 2 lower than a note with as many lines: two lines give 29 - 2 = 27. A single
    // line is first raised to 23 and gives 21.
    const int h = Height(lines, 23) - 2;
    Draw_NA_Row(area_, y, h, clause, nullptr, nullptr, kFont_Text);
    Texts(206, y, lines);
    y += h;
  }
  // A paragraph with its explanation only.
  void Note(const char* paragraph, Lines lines) {
    const int h = Height(lines, 18);
    Draw_NA_Row(area_, y, h, paragraph, nullptr, nullptr, kFont_Text);
    Texts(206, y, lines);
    y += h;
  }
  // An empty strip that closes a group of rows; with height 7 it moves y down by 7 and paints only
  // the column backgrounds.
  void Band(int height) { y = Draw_NA_Row(area_, y, height, nullptr, nullptr, nullptr, kFont_Text); }
  // A value: paragraph, symbol, explanation and the number field.
  void Value(const char* paragraph, const char* letter, const char* index, Lines lines,
             double* value, const char* format, int x = 136, int* active = &g_editable) {
    // A null value draws the row without a field, which leaves room for a text in its place. The
    // field's x is 136 by default; rows that continue with the divisor of Per_Gamma_C pass 121,
    // since that text starts at 167.
    const int h = Height(lines, 18);
    Draw_NA_Row(area_, y, h, paragraph, nullptr, nullptr, kFont_Text);
    Symbol(67, y, letter, index);
    Texts(206, y, lines);
    if (value) Field(x, y, value, format, active);
    y += h;
  }
  // "/gamma_c" behind a field at x 121.
  void Per_Gamma_C(int y0) {
    Text(167, y0, "/└"_cp, kFont_Text);
    Text(179, y0 + 2, "c");
  }

  // Two radio buttons choose between the constant (1) and the function of
  // the Eurocode with the factor x (2); the picture shows the function.
  void Option(const char* symbol, const char* index, int32_t* opt, double* value,
              const char* value_format, const char* x_format, const char* picture,
              German rule = German::Same, int* radios = &g_editable, bool per_gamma_c = false,
              const char* eta = nullptr) {
    // The row has two text lines, y0 for the constant and y1 for the function, inside a fixed
    // height of 45. Which fields and texts appear is decided from *opt as it stands while the page
    // is being built.
    const int y0 = y, y1 = y + 17;
    Draw_NA_Row(area_, y0, 45, nullptr, nullptr, nullptr, kFont_Text);
    // The symbol's leading blanks keep it clear of the radio button, and its trailing blanks are
    // cut here so that the index can follow the letter directly. For an "A" with three blanks
    // before and five behind, the width of "   A" is measured and the index starts one unit after
    // it. The buffer holds 15 characters, and the loop stops at n = 0 if the symbol is all blanks.
    char letter[16] = {};
    std::snprintf(letter, sizeof letter, "%s", symbol);
    for (int n = static_cast<int>(std::strlen(letter)); n > 0 && letter[n - 1] == ' ';) letter[--n] = 0;
    const int after = 55 + Width(letter, kFont_Text) + 1;
    Symbol(55, y0, symbol, nullptr);
    Text(after, y0 + 2, index);
    // The rule matters only for a German set; with any other set all four values of German look
    // the same. Lambda replaces the whole choice by a reference to the annex. Function and
    // Function_X do so only for choice 2, and differ only in whether the "x" of the second line
    // stays visible with choice 1.
    const bool de = german_ && rule != German::Same;
    if (de && rule == German::Lambda) {
      Text(95, y0, "s. NA-DE", kFont_Text);
    } else {
      // The cast relies on int having 32 bits, as the block stores its choices as int32_t and the
      // buttons work on int.
      int* own = reinterpret_cast<int*>(opt);
      SV_Add_Radio_Button(area_, 55, y0, "    ", kFont_Text, g_colours.black, 1, own, radios);
      SV_Add_Radio_Button(area_, 55, y1, "    ", kFont_Text, g_colours.black, 2, own, radios);
      // For a German set the function comes from the annex, so there is no factor x to enter: the
      // symbol is repeated on the second line with the reference, and no field is drawn.
      if (*opt == 2 && de) {
        Text(95, y0, "(Fkt. wird ignoriert)");
        Symbol(55, y1, symbol, nullptr);
        Text(after, y1 + 2, index);
        Text(95, y1, "s. NA-DE", kFont_Text);
      } else if (*opt == 2) {
        Text(95, y0, "= Funktion von x", kFont_Text);
        Text(55, y1, "   mit x =", kFont_Text);
        // The factor x lives in the same double as the constant, so the number means one or the
        // other according to *opt. Only the format changes: the minimum shear value shows 0.035 as
        // "0.0350" when it is x and as "0.035" when it is the constant.
        Field(121, y1, value, x_format);
        if (per_gamma_c) Per_Gamma_C(y1);
      } else {
        // Every choice other than 2 lands here, so a block whose choice is still 0 shows the
        // constant although neither button matches.
        Field(121, y0, value, value_format);
        if (per_gamma_c) Per_Gamma_C(y0);
        // Only whether eta is null counts; the symbol drawn is fixed. It starts at x 167 like the
        // divisor of Per_Gamma_C, so a row can have one or the other but not both.
        if (eta) Symbol(167, y0, " ┴"_cp, "     1");
        if (!(de && rule == German::Function)) Text(55, y1, "   x    ", kFont_Text);
        Text(95, y1, "(Funktion wird ignoriert)");
      }
    }
    // The picture reaches from 12 above the first text line to 33 below it, which is exactly the
    // row's 45. A null picture leaves the explanation column empty.
    if (picture) SV_Add_Bitmap(area_, picture, 206, y0 - 12, 382, y0 + 33, g_colours.white);
    if (Option_Paragraph) Text(10, y0, Option_Paragraph, kFont_Text);
    // The paragraph serves one row only. Without this reset the next option row would repeat it.
    Option_Paragraph = nullptr;
    y += 45;
  }

  // The partial factors of 2.4.2.4 (buildings or bridges).
  void Partial_Factors(double* gc, double* gs, const char* line2) {
    // Both arrays need four elements, in the order of the situations below; with rule 1 off only
    // element 0 of each is shown.
    Heading("2.4.2.4", {"Teilsicherheitsbeiwerte für"_cp, line2});
    Draw_NA_Row(area_, y, 40, "(1)", nullptr, nullptr, kFont_Text);
    Symbol(97, y, "└"_cp, nullptr);
    Text(105, y + 2, "c");
    Symbol(156, y, "└"_cp, nullptr);
    Text(164, y + 2, "s");
    Texts(206, y, {"im Grenzzustand der Tragfähigkeit"_cp, "Bemessungssituation:"_cp});
    SV_Add_Line(area_, 67, y + 6, 186, y + 6, g_colours.line);
    // Only 22 of the 40 painted are used up, so the first situation's name stands directly under
    // the two explanation lines, as a third line of the same text.
    y += 22;
    const char* const situations[4] = {"ständig und vorübergehend"_cp, "Ermüdung"_cp, "Erdbeben",
                                       "außergewöhnlich"_cp};
    for (int k = 0; k < (EC2_Rule_Shown(1) ? 4 : 1); ++k) {
      Draw_NA_Row(area_, y, 18, nullptr, nullptr, situations[k], kFont_Small);
      Field(76, y, &gc[k], "%5.2f");
      Field(136, y, &gs[k], "%5.2f");
      y += 18;
    }
    Band(7);
  }

 private:
  int area_;
  NA_EC2_Block* b_;
  bool german_;
};

// Bar and fold box of a section; true when it is open (then y stands at
// its first group).
bool Section_(int area, Page& p, const char* title, int* open) {
  // The bar lies 17 to 36 below y. With y at -10 for the first section it covers 7 to 26. A closed
  // section moves y on by 30, to 20, and the next bar then covers 37 to 56; an open one moves it
  // by 90, past the column titles.
  SV_Add_Filled_Rect(area, 4, p.y + 17, 382, p.y + 36, g_colours.bar);
  // The check box works directly on the fold word, which is a file variable, so a section stays
  // open or closed when the page is built again for another block.
  SV_Add_Check_Box(area, 26, p.y + 30, title, kFont_Heading, g_colours.black, open, &g_boxes);
  if (!*open) {
    p.y += 30;
    return false;
  }
  // This filler and the title row join without a gap: the filler ends at 60, and the title row's
  // background begins at 60 - 5 = 55 and ends at 90, where the first group starts.
  Draw_NA_Row(area, p.y + 49, 11, nullptr, nullptr, nullptr, kFont_Text);
  Draw_NA_Row(area, p.y + 60, 30, "Kapitel", "Parameter", "Erläuterung"_cp, kFont_Heading);
  SV_Add_Line(area, 4, p.y + 66, 382, p.y + 66, g_colours.black);
  p.y += 90;
  return true;
}

// The lower and upper limit of the strut angle's cot, one row each.
void Strut_Angle_Limits(int area, Page& p, double* lower, double* upper) {
  const struct {
    const char* label;
    const char* symbol;
    double* value;
  } limits[2] = {{"untere Grenze", "min  cot ░"_cp, lower}, {"obere Grenze", "max cot ░"_cp, upper}};
  // The caller passes the limits as cotangents, lower one first. Nothing here compares the two, so
  // a lower limit above the upper one is shown as it is.
  for (const auto& l : limits) {
    Draw_NA_Row(area, p.y, 18, nullptr, nullptr, l.label, kFont_Small);
    p.Text(63, p.y, l.symbol, kFont_Text);
    p.Field(142, p.y, l.value, "%5.2f");
    p.y += 18;
  }
}

// The twelve exposure classes share one explanation column with three texts: the table's own at
// top, the note for read-only pages at top + 30, and the one of paragraph (6) beside the third
// class, at top + 22 + 2 * 18 = top + 58. Changing a row height here moves the classes but not the
// note.
void Cover_(int area, Page& p) {
  NA_EC2_Block* b = p.b();
  p.Heading("4.4.1.2", {"Mindestbetondeckung"});
  const int top = p.y;
  Draw_NA_Row(area, top, 18, "(5)", nullptr, nullptr, kFont_Text);
  p.Text(59, top, "Exp.", kFont_Text);
  p.Symbol(94, top, "C", nullptr);
  p.Text(102, top + 2, "min,dur");
  p.Symbol(150, top, "úc"_cp, nullptr);
  p.Text(165, top + 2, "dur,└"_cp);
  p.Texts(206, top, {"Mindestbetondeckung in Abhängig-"_cp, "keit von der Expositionsklasse [cm]"});
  SV_Add_Line(area, 59, top + 6, 197, top + 6, g_colours.line);
  p.y += 22;
  for (int k = 0; k < 12; ++k) {
    Draw_NA_Row(area, p.y, 18, nullptr, nullptr, nullptr, kFont_Text);
    p.Text(59, p.y, b->exposure_name[k][4] == '\0' ? b->exposure_name[k] : "???", kFont_Small);
    p.Field(94, p.y, &b->c_min_dur[k], "%5.2f");
    p.Field(150, p.y, &b->dc_dur_gamma[k], "%5.2f");
    if (k == 2) {
      p.Text(10, p.y, "(6)", kFont_Text);
      p.Texts(206, p.y, {"Mindestbetondeckung: additives", "Sicherheitselement [cm]"});
    }
    p.y += 18;
  }
  p.Band(7);
  p.Value("(7)", "ú"_cp, "     dur,st", {"Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]"},
          &b->dc_dur_st, "%5.2f");
  p.Value("(8)", "ú"_cp, "     dur,add", {"Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]"_cp},
          &b->dc_dur_add, "%5.2f");
  p.Heading("4.4.1.3", {"Vorhaltemaß"_cp});
  p.Value("(1)P", "ú"_cp, "     dev", {"Vorhaltemaß für die"_cp, "Betondeckung [cm]"}, &b->dc_dev,
          "%5.2f");
  // The reference to the table of class S4 appears only on a page that cannot be edited. It is
  // positioned from top, because y has already moved past the whole group.
  if (g_editable == 0) {
    p.Texts(206, top + 30, {"für die Anforderungsklasse S4"_cp, "(vgl. Tabelle 4.4N)"});
  }
}

// Draws the groups of the buildings part in a fixed order, each behind its rule switch. A
// switched-off group takes no space, because y moves only when something is drawn. Several groups
// need two switches: rule 10 covers all of the shear groups, and a second one selects the single
// group.
void Buildings(int area, Page& p) {
  NA_EC2_Block* b = p.b();
  const bool german = p.german();
  if (EC2_Rule_Shown(0)) {
    p.Partial_Factors(b->gamma_c, b->gamma_s, "Beton und Betonstahl");
    Draw_NA_Row(area, p.y, 22, "(2)", nullptr, nullptr, kFont_Text);
    p.Texts(206, p.y, {"im Grenzzustand der", "Gebrauchstauglichkeit"});
    p.Field(76, p.y, &b->gamma_c_sls, "%5.2f");
    p.Field(136, p.y, &b->gamma_s_sls, "%5.2f");
    p.y += 22;
    p.Band(7);
  }
  // Rule 30 gates the groups that Bridges_ also has with values of its own: 3.1.6, the resistance
  // values of 6.2.2, 6.2.3, 6.8.7 and 9.5.2. The outer test on rules 2 and 3 prevents a heading
  // with no row below it.
  if (EC2_Rule_Shown(30) && (EC2_Rule_Shown(2) || EC2_Rule_Shown(3))) {
    p.Heading("3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    if (EC2_Rule_Shown(2))
      p.Value("(1)P", "Ó"_cp, "   cc", {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit"},
              &b->alpha_cc, "%5.2f");
    if (EC2_Rule_Shown(3))
      p.Value("(2)P", "Ó"_cp, "   ct", {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit"},
              &b->alpha_ct, "%5.2f");
  }
  if (EC2_Rule_Shown(4)) {
    p.Heading("11.3.5", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    p.Value("(1)", "Ó"_cp, "   lcc",
            {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit bei", "Leichtbeton"},
            &b->alpha_lcc, "%5.2f");
    p.Value("(2)", "Ó"_cp, "   lct",
            {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit bei", "Leichtbeton"},
            &b->alpha_lct, "%5.2f");
  }
  if (EC2_Rule_Shown(5)) {
    p.Heading("12.3.1", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    p.Value("(1)", "Ó"_cp, "   cc,pl",
            {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit bei", "unbewehrtem Beton"},
            &b->alpha_cc_pl, "%5.2f");
    p.Value(nullptr, "Ó"_cp, "   ct,pl",
            {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit bei", "unbewehrtem Beton"},
            &b->alpha_ct_pl, "%5.2f");
  }
  if (EC2_Rule_Shown(6)) Cover_(area, p);
  if (EC2_Rule_Shown(32)) {
    p.Heading("5.2", {"Imperfektionen"});
    const int y0 = p.y;
    // The block holds the reciprocal: 200 in the field reads as 1/200. The field moves from 136 to
    // 141 to make room for the "1/" before it.
    p.Value("(5)", "░"_cp, "   0", {"Grundwert der Schiefstellung"}, &b->theta0_inv, "%5.0f", 141);
    p.Text(121, y0, "1/", kFont_Text);
  }
  if (EC2_Rule_Shown(7)) {
    p.Heading("5.5", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung"});
    // The factor with index n is element n - 1 of k_red. The rows are not in index order, since
    // the plain values 1, 3, 5 and 6 come first and the two with a choice, 2 and 4, follow.
    p.Value("(4)", "k", "   1", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung: Beiwerte"},
            &b->k_red[0], "%5.2f");
    p.Value(nullptr, "k", "   3", {"zur Ermittlung des erlaubten", "Umlagerungsverhältnisses"_cp},
            &b->k_red[2], "%5.2f");
    p.Value(nullptr, "k", "   5", {}, &b->k_red[4], "%5.2f");
    p.Value(nullptr, "k", "   6", {}, &b->k_red[5], "%5.2f");
    p.Option("   k", "2", &b->opt_k2, &b->k_red[1], "%5.2f", "%5.2f", "NAD\\NAD_Func1.bmp");
    p.Option("   k", "4", &b->opt_k4, &b->k_red[3], "%5.2f", "%5.2f", "NAD\\NAD_Func1.bmp");
  }
  if (EC2_Rule_Shown(8)) {
    p.Heading("5.8.3.1", {"Grenzwerte der Schlankheit für"_cp, "Einzeldruckglieder"});
    // Option has no paragraph argument, so the number is left here for the next option row, which
    // uses it up.
    p.Option_Paragraph = "(1)";
    p.Option("   ┼"_cp, "lim", &b->opt_lambda_lim, &b->lambda_lim, "%5.2f", "%5.2f",
             "NAD\\NAD_Func8.bmp", German::Lambda);
  }
  if (EC2_Rule_Shown(9)) {
    p.Heading("5.8.6", {"Allgemeines Verfahren zur Ermittlung", "der Knicksicherheit (Th.II.O. im Zust.2)"});
    p.Value("(3)", "└"_cp, "   cE", {"Sicherheitsbeiwert für den E-Modul"_cp, "zur Berechnung von Formänderungen"_cp},
            &b->gamma_ce, "%5.2f");
  }
  if (EC2_Rule_Shown(10)) {
    p.Heading("6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    // Without rule 30 only the strength reduction factor of paragraph (6) remains of this group.
    if (EC2_Rule_Shown(30)) {
      const int y0 = p.y;
      p.Value("(1)", "C", "   Rd,c", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"},
              &b->c_rdc, "%5.2f", 121);
      p.Per_Gamma_C(y0);
      p.Option("   Ã     "_cp, "min", &b->opt_v_min, &b->v_min, "%5.3f", "%6.4f",
               "NAD\\NAD_Func2a.bmp", German::Same, &g_editable, true);
      p.Value(nullptr, "k", "   1", {}, &b->k1_shear, "%5.2f");
    }
    p.Note("(6)", {"Festigkeitsabminderungsbeiwert", "für Querkraft"_cp});
    p.Option("   Ã     "_cp, "", &b->opt_nu_shear, &b->nu_shear, "%5.3f", "%5.3f",
             "NAD\\NAD_Func2b.bmp");
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(11)) {
    p.Heading("6.3.2(4)", {"Festigkeitsabminderungsbeiwert", "für Torsion"_cp});
    // Torsion has its own number but shares the choice with the shear row above. Its buttons
    // therefore use g_never: they show the choice, and it is changed in the shear row. The number
    // itself stays editable along with the page.
    p.Option("   Ã     "_cp, "", &b->opt_nu_shear, &b->nu_torsion, "%5.3f", "%5.3f",
             "NAD\\NAD_Func2b.bmp", German::Same, &g_never);
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(14)) {
    p.Heading("11.6.1", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    const int y0 = p.y;
    p.Value("(1)", "C", "   lRd,c", {"Beiwerte zur Ermittlung des Quer-", "kraftwiderstandes bei Leichtbeton"},
            &b->c_lrdc, "%5.2f", 121);
    p.Per_Gamma_C(y0);
    p.Option("   Ã     "_cp, "l,min", &b->opt_v_lmin, &b->v_lmin, "%5.3f", "%6.4f",
             "NAD\\NAD_Func2c.bmp", German::Same, &g_editable, true);
    p.Value(nullptr, "k", "   l1", {}, &b->k_l1, "%5.2f");
    p.Note("(2)", {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft"_cp});
    p.Option("   Ã     "_cp, "l", &b->opt_nu_l, &b->nu_l, "%5.3f", "%5.3f", "NAD\\NAD_Func2d.bmp",
             German::Same, &g_editable, false, "eta");
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(12)) {
    p.Note(nullptr, {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion"_cp});
    // As with normal concrete, the choice belongs to the shear row for lightweight concrete and is
    // only shown here, while the torsion value is a separate field.
    p.Option("   Ã     "_cp, "l", &b->opt_nu_l, &b->nu_l_torsion, "%5.3f", "%5.3f",
             "NAD\\NAD_Func2d.bmp", German::Same, &g_never, false, "eta");
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(13)) {
    p.Heading("12.6.3", {"Querkraftbemesung, Bauteile aus", "unbewehrtem Beton"});
    const int y0 = p.y;
    // A German set passes null, so no field covers the place where the reference to the annex is
    // written. The symbol and the explanation stay.
    p.Value("(2)", "k", "   p", {"Beiwert für die Bemessungs-"_cp, "spannung"},
            german ? nullptr : &b->k_p, "%5.2f", 121);
    if (german) p.Text(87, y0, "s. NA-DE", kFont_Text);
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(30)) {
    p.Heading("6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    p.Note("(2)", {"Grenzen für die Druckstrebenneigung"_cp});
    Strut_Angle_Limits(area, p, &b->cot_theta_min, &b->cot_theta_max);
    p.Note("(3)", {"Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"_cp});
    p.Value(nullptr, "Ó"_cp, "   cw", {"Beiwert zur Berücksichtigung des"_cp, "Spannungszustands im Druckgurt"},
            &b->alpha_cw, "%5.2f");
    p.Note(nullptr, {"Festigkeitsabminderungsbeiwert für"_cp, "unter Querkraft gerissenem Beton"});
    p.Option("   Ã     "_cp, "1", &b->opt_nu1, &b->nu1, "%5.3f", "%5.3f", "NAD\\NAD_Func7a.bmp");
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(14)) {
    p.Heading("11.6.2", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    p.Note("(1)", {"Festigkeitsabminderungsbeiwert für"_cp, "unter Querkraft geriss. Leichtbeton"});
    p.Option("   Ã     "_cp, "1l", &b->opt_nu1_l, &b->nu1_l, "%5.3f", "%5.3f", "NAD\\NAD_Func7b.bmp",
             German::Same, &g_editable, false, "eta");
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(15)) {
    p.Heading("6.2.4", {"Schubkräfte zwischen Balkensteg"_cp, "und Gurten (Plattenbalken, Doppel-T)"});
    p.Value("(4)", "cot ░"_cp, "         fz", {"Druckstrebenneigung für Zuggurte"_cp}, &b->cot_theta_fz, "%5.2f");
    p.Value(nullptr, "cot ░"_cp, "         fd", {"Druckstrebenneigung für Druckgurte"_cp}, &b->cot_theta_fd,
            "%5.2f");
    p.Value("(6)", "k", nullptr, {"Beiwert für die aufnehmbare Zug-"_cp, "spannung ohne Anschlussbewehrung"},
            &b->k_flange, "%5.2f");
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(16)) {
    p.Heading("6.2.5", {"Schubkraftübertragung in Fugen"_cp});
    Draw_NA_Row(area, p.y, 40, "(1)", nullptr, nullptr, kFont_Text);
    // Three lines need a height of 40, which is the fixed height of this row; a fourth line would
    // run into the first surface category.
    p.Texts(206, p.y, {"Rauhigkeitsbeiwerte c, ã und Ã"_cp, "in Abhängigkeit von der"_cp, "Oberflächenkategorie"_cp});
    p.Text(67, p.y, "c", kFont_Text);
    p.Text(115, p.y, "ã"_cp, kFont_Text);
    p.Text(163, p.y, "Ã"_cp, kFont_Text);
    SV_Add_Line(area, 62, p.y + 6, 197, p.y + 6, g_colours.line);
    p.y += 40;
    for (int k = 0; k < 4; ++k) {
      Draw_NA_Row(area, p.y, 18, nullptr, nullptr, nullptr, kFont_Text);
      p.Field(62, p.y, &b->c_rough[k], "%4.2f");
      p.Field(110, p.y, &b->mu_rough[k], "%4.2f");
      p.Field(158, p.y, &b->nu_rough[k], "%4.2f");
      // The same test as for the exposure classes, here for names of up to ten characters.
      p.Text(206, p.y, b->roughness_name[k][10] == '\0' ? b->roughness_name[k] : "???");
      p.y += 18;
    }
  }
  if (EC2_Rule_Shown(17)) {
    p.Heading("6.8.4", {"Nachweis gegen Ermüdung für"_cp, "Beton- und Spannstahl"});
    p.Value("(1)", "└"_cp, "   F,fat", {"Sicherheitsbeiwert für die"_cp, "Einwirkungen"}, &b->gamma_f_fat,
            "%5.2f");
    if (EC2_Rule_Shown(30)) {
      p.Heading("6.8.7", {"Nachweis gegen Ermüdung des"_cp, "Betons unter Druck- oder", "Querkraftbeanspruchung"});
      p.Value("(1)", "k", "   1", {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"}, &b->k1_fat,
              "%5.2f");
    }
  }
  if (EC2_Rule_Shown(18)) {
    p.Heading("7.3.4", {"Berechnung der Rissbreite"});
    p.Note("(3)", {"Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem", "Rissbild"});
    p.Value(nullptr, "k", "   3", {}, &b->k3_crack, "%5.2f");
    p.Value(nullptr, "k", "   4", {}, &b->k4_crack, "%5.3f");
  }
  if (EC2_Rule_Shown(19)) {
    p.Heading("7.4.2", {"Begrenzung der Verformungen", "ohne direkte Berechnung"});
    // The explanation is written first and y is then set back, so that the five systems stand
    // beside it rather than below. On a read-only page the table reference goes under the three
    // lines, at y0 + 40, and must be placed before y is set back.
    const int y0 = p.y;
    p.Note("(2)", {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des"_cp, "statischen Systems"});
    if (g_editable == 0) p.Texts(206, p.y, {"(vgl. Tabelle 7.4N)"});
    p.y = y0;
    const char* const systems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke", "Kragträger"_cp};
    for (int k = 0; k < 5; ++k) {
      Draw_NA_Row(area, p.y, 18, nullptr, nullptr, nullptr, kFont_Text);
      p.Text(67, p.y, "K", kFont_Text);
      p.Text(76, p.y, systems[k]);
      p.Field(141, p.y, &b->k_defl[k], "%5.2f");
      p.y += 18;
    }
  }
  if (EC2_Rule_Shown(20)) {
    p.Heading("8.2", {"Stababstände von Betonstählen"_cp});
    p.Value("(2)", "k", "   1", {"Beiwert für den lichten Abstand zw."_cp, "parellelen Einzelstählen od. Stahllagen"_cp},
            &b->k1_spacing, "%5.2f");
  }
  if (EC2_Rule_Shown(21)) {
    p.Heading("9.2.1.1", {"Mindestbewehrung für Balken [cm²]"_cp});
    p.Option_Paragraph = "(1)";
    // With a German set and the constant chosen, the "x" of the second line is left out; with
    // choice 2 the annex reference replaces the field.
    p.Option("   A     ", "s,min", &b->opt_as_min_beam, &b->as_min_beam, "%5.2f", "%5.2f",
             "NAD\\NAD_Func5.bmp", German::Function);
  }
  if (EC2_Rule_Shown(22)) {
    p.Heading("9.2.1.2", {"Mindeststützmomente"_cp, "an gelenkigen Endauflagern"});
    p.Value("(1)", "╗"_cp, "   1", {"Anteil des größten Feldmoments"_cp, "am Stützmoment"_cp}, &b->beta1, "%5.3f");
  }
  if (EC2_Rule_Shown(23)) {
    p.Heading("9.2.1.4", {"Verankerung der unteren", "Bewehrung an Endauflagern"});
    p.Value("(1)", "╗"_cp, "   2", {"Mindestanteil der Feldbewehrung", "an der unteren Bewehrung"}, &b->beta2,
            "%5.3f");
  }
  if (EC2_Rule_Shown(24)) {
    p.Heading("9.2.2", {"Querkraftbewehrung"});
    p.Note("(5)", {"Mindestbewehrungsgrad der", "Querkraftbewehrung"});
    p.Option("   ╦     "_cp, "w,min", &b->opt_rho_w_min, &b->rho_w_min, "%5.3f", "%5.3f",
             "NAD\\NAD_Func6.bmp", German::Function);
  }
  if (EC2_Rule_Shown(25) && EC2_Rule_Shown(30)) {
    p.Heading("9.5.2", {"Mindestbewehrung für Stützen [cm²]"_cp});
    p.Option_Paragraph = "(2)";
    p.Option("   A     ", "s,min", &b->opt_as_min_col, &b->as_min_col, "%5.2f", "%5.3f",
             "NAD\\NAD_Func3a.bmp");
    const int y0 = p.y;
    // The index is not passed to Value, because its place depends on the measured width of "   min
    // A". It is added afterwards on the saved line y0, together with the factor's unit, the
    // concrete area, behind the field.
    p.Value(nullptr, "   min A", nullptr, {}, &b->as_min_col_low, "%5.3f");
    p.Text(67 + p.Width("   min A", kFont_Text) + 2, y0 + 2, "s,min");
    p.Text(180, y0, "A", kFont_Text);
    p.Text(188, y0 + 2, "c");
  }
  if (EC2_Rule_Shown(26)) {
    p.Heading("9.6.2", {"Vertikale Mindestbewehrung", "für Wände [cm²]"_cp});
    p.Option_Paragraph = "(1)";
    // The one row with Function_X: a German set sees the annex reference for choice 2, but keeps
    // the "x" of the second line when the constant is chosen.
    p.Option("   A     ", "s,vmin", &b->opt_as_vmin_wall, &b->as_vmin_wall, "%5.2f", "%5.3f",
             "NAD\\NAD_Func3b.bmp", German::Function_X);
  }
}

// The fire_fields word governs only the two factors of 6.4.2 at the end; everything before them
// follows g_editable.
void Fire_(int area, Page& p, int* fire_fields) {
  NA_EC2_Block* b = p.b();
  const int black = g_colours.black;
  p.Heading("3.2.3", {"Betonstahl"});
  Draw_NA_Row(area, p.y, 18, "(5)", nullptr, "Betonstahl-Klasse", kFont_Small);
  p.Text(67, p.y, "Klasse");
  int* rebar = reinterpret_cast<int*>(&b->rebar_class_fire);
  // These two buttons store 0 for N and 1 for X, unlike the option rows, which store 1 and 2.
  SV_Add_Radio_Button(area, 132, p.y, "N", kFont_Text, black, 0, rebar, &g_editable);
  SV_Add_Radio_Button(area, 182, p.y, "X", kFont_Text, black, 1, rebar, &g_editable);
  p.y += 18;

  p.Heading("3.3.3", {"thermische Leitfähigkeit des Betons"_cp});
  {
    const int y0 = p.y, y1 = p.y + 17;
    Draw_NA_Row(area, y0, 45, "(1)", nullptr, nullptr, kFont_Text);
    // Laid out like an option row but drawn by hand, because here the first choice is a limit
    // curve without a number: only choice 2 has a field, the factor x. Any other choice value
    // shows the text for the limit.
    int* opt = reinterpret_cast<int*>(&b->opt_conductivity);
    SV_Add_Radio_Button(area, 55, y0, "    ", kFont_Text, black, 1, opt, &g_editable);
    SV_Add_Radio_Button(area, 55, y1, "    ", kFont_Text, black, 2, opt, &g_editable);
    p.Symbol(55, y0, "   ┼     "_cp, nullptr);
    p.Text(55 + p.Width("   ┼"_cp, kFont_Text) + 2, y0 + 2, "c");
    if (b->opt_conductivity == 2) {
      p.Text(95, y0, "= Funkt. von x", kFont_Text);
      p.Text(55, y1, "   mit x =", kFont_Text);
      p.Field(121, y1, &b->conductivity_x, "%5.3f");
    } else {
      p.Text(95, y0, "=  Grenzwert", kFont_Text);
      p.Text(55, y1, "   x    ", kFont_Text);
      p.Text(95, y1, "(Funktion wird ignoriert)");
    }
    SV_Add_Bitmap(area, "NAD\\NAD_Func4.bmp", 206, y0 - 12, 382, y0 + 33, g_colours.white);
    p.y += 45;
  }

  p.Heading("6.1", {"Hochfester Beton"});
  Draw_NA_Row(area, p.y, 18, "(5)", nullptr, "Beton-Klasse für hochfesten Beton"_cp, kFont_Small);
  p.Text(62, p.y, "Klasse");
  int* hsc = reinterpret_cast<int*>(&b->hsc_class_fire);
  // The button for class k stores k itself and stands at 97 + 30 * k, that is at 127, 157 and 187.
  for (int k = 1; k <= 3; ++k) {
    const char label[2] = {static_cast<char>('0' + k), 0};
    SV_Add_Radio_Button(area, 97 + 30 * k, p.y, label, kFont_Text, black, k, hsc, &g_editable);
  }
  p.y += 18;

  if (EC2_Rule_Shown(28)) {
    p.Heading("6.4.2.1", {"Stützen und Wände"_cp});
    p.Value("(3)", "   k     ", nullptr, {"Beiwert für die Querschnittsreduktion"_cp, "bei hochfestem Beton"},
            &b->k_fire_col, "%5.3f", 136, fire_fields);
  }
  if (EC2_Rule_Shown(29)) {
    p.Heading("6.4.2.2", {"Balken und Platten"});
    p.Value("(2)", "   k     ", "       m", {"Beiwert für die Momententragfähigkeit"_cp, "bei hochfestem Beton"},
            &b->k_m_fire, "%5.3f", 136, fire_fields);
  }
}

// Repeats much of Buildings with separate fields of the block, those ending in _br, so a value
// entered for bridges leaves the one for buildings unchanged. The rule numbers are the same in
// both, so switching off rule 10, for example, removes the shear groups from both sections.
void Bridges_(int area, Page& p) {
  NA_EC2_Block* b = p.b();
  if (EC2_Rule_Shown(0)) {
    p.Partial_Factors(b->gamma_c_br, b->gamma_s_br, "Beton und Betonstahl nach Tab. 2.1DE");
    p.Heading("5.10.9", {"Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit", "und der Ermüdung"_cp});
    Draw_NA_Row(area, p.y, 22, "(1)P", nullptr, nullptr, kFont_Text);
    p.Symbol(97, p.y, "r", nullptr);
    p.Text(105, p.y + 2, "sup");
    p.Symbol(156, p.y, "r", nullptr);
    p.Text(164, p.y + 2, "inf");
    SV_Add_Line(area, 67, p.y + 6, 186, p.y + 6, g_colours.line);
    p.y += 22;
    // Element 0 of r_sup and r_inf is for immediate bond or none, element 1 for subsequent bond;
    // the second row needs rule 1.
    for (int k = 0; k < (EC2_Rule_Shown(1) ? 2 : 1); ++k) {
      Draw_NA_Row(area, p.y, 18, nullptr, nullptr,
                  k == 0 ? "sofortiger oder ohne Verbund" : "Nachträglicher Verbund"_cp, kFont_Small);
      p.Field(76, p.y, &b->r_sup[k], "%5.2f");
      p.Field(136, p.y, &b->r_inf[k], "%5.2f");
      p.y += 18;
    }
    p.Band(7);
  }
  if (EC2_Rule_Shown(2) || EC2_Rule_Shown(3)) {
    p.Heading("3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    if (EC2_Rule_Shown(2))
      p.Value("(101)P", "Ó"_cp, "   cc", {"Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit"},
              &b->alpha_cc_br, "%5.2f");
    if (EC2_Rule_Shown(3))
      p.Value("(102)P", "Ó"_cp, "   ct", {"Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit"},
              &b->alpha_ct_br, "%5.2f");
  }
  if (EC2_Rule_Shown(10)) {
    p.Heading("6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    const int y0 = p.y;
    p.Value("(101)", "C", "   Rd,c", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, &b->c_rdc_br,
            "%5.2f", 121);
    p.Per_Gamma_C(y0);
    p.Option("   Ã     "_cp, "min", &b->opt_v_min_br, &b->v_min_br, "%5.3f", "%6.4f",
             "NAD\\NAD_Func2a.bmp", German::Same, &g_editable, true);
    p.Value(nullptr, "k", "   1", {}, &b->k1_shear_br, "%5.2f");
    p.Heading("6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    p.Note("(2)", {"Grenzen für die Druckstrebenneigung"_cp});
    Strut_Angle_Limits(area, p, &b->cot_theta_min_br, &b->cot_theta_max_br);
    p.Note("(103)", {"Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"_cp});
    p.Value(nullptr, "Ó"_cp, "   cw", {}, &b->alpha_cw_br, "%5.2f");
    // No picture is passed, so the explanation column of this row stays empty.
    p.Option("   Ã     "_cp, "1", &b->opt_nu1_br, &b->nu1_br, "%5.3f", "%5.3f", nullptr);
  }
  if (EC2_Rule_Shown(17)) {
    p.Heading("6.8.7", {"Nachweis gegen Ermüdung des"_cp, "Betons unter Druck- oder", "Querkraftbeanspruchung"});
    p.Value("(101)", "k", "   1", {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"},
            &b->k1_fat_br, "%5.2f");
  }
  if (EC2_Rule_Shown(2)) {
    p.Heading("7.2", {"Begrenzung der Spannungen"});
    // The lists must be written directly in this initialiser: their arrays then live as long as
    // rows does. Lists assigned later, or returned by a helper function, would point to arrays
    // that no longer exist.
    const struct {
      const char* paragraph;
      const char* index;
      Lines lines;
    } rows[5] = {{"(102)", "   1", {"Faktor für zulässige"_cp, "Betondruckspannung"}},
                 {"(3)", "   2", {"Faktor fü Betondruckspannung"_cp, "(lineares Kriechen)"}},
                 {"(5)", "   3", {"Faktor fü Stahlspannung"_cp}},
                 {"(5)", "   4", {"Faktor fü Stahlspannung"_cp, "(infolge indirekter Einwirkung)"}},
                 {"(5)", "   5", {"Faktor fü Spannstahlspannung"_cp}}};
    // Row k belongs to element k, so the factors 1 to 5 lie in k_stress_br[0] to [4], and the
    // order of the rows above must not change on its own.
    for (int k = 0; k < 5; ++k)
      p.Value(rows[k].paragraph, "k", rows[k].index, rows[k].lines, &b->k_stress_br[k], "%5.2f");
  }
  if (EC2_Rule_Shown(25)) {
    p.Heading("9.5.2", {"Mindestbewehrung für Stützen [cm²]"_cp});
    p.Option_Paragraph = "(2)";
    p.Option("   A     ", "s,min", &b->opt_as_min_col_br, &b->as_min_col_br, "%5.2f", "%5.3f",
             "NAD\\NAD_Func3a.bmp");
    const int y0 = p.y;
    p.Value(nullptr, "   min A", nullptr, {}, &b->as_min_col_low_br, "%5.3f");
    p.Text(67 + p.Width("   min A", kFont_Text) + 2, y0 + 2, "s,min");
    p.Text(180, y0, "A", kFont_Text);
    p.Text(188, y0 + 2, "c");
  }
}

}  // namespace

// Paints the chapter and explanation columns, leaves the middle one (56 to 200) unpainted, and
// returns the y of the next row. The backgrounds begin 5 above the text line, so rows overlap and
// leave no gap: a row at 100 with height 18 covers 95 to 118, and the next begins at 113. Height 0
// writes the texts without any background, and null or empty texts are skipped.
int Draw_NA_Row(int area, int y, int height, const char* chapter, const char* parameter,
                const char* explanation, int font) {
  if (height != 0) {
    SV_Add_Filled_Rect(area, 4, y - 5, 56, y + height, g_colours.row);
    SV_Add_Filled_Rect(area, 200, y - 5, 382, y + height, g_colours.row);
  }
  if (chapter && *chapter) SV_Add_Text(area, 10, y, chapter, font, g_colours.black, 0);
  if (parameter && *parameter) SV_Add_Text(area, 67, y, parameter, font, g_colours.black, 0);
  if (explanation && *explanation) SV_Add_Text(area, 206, y, explanation, font, g_colours.black, 0);
  return y + height;
}

// Builds the whole page anew from the block. The order matters: the rule flags and colours are set
// before anything is drawn, the old items are cleared before new ones are added, and SV_Finish
// comes last. A null block returns at once and leaves the area as it was. The fields work on the
// block's own memory, so the block has to outlive the page's use.
void EC2_NA_Page(int area, NA_EC2_Block* block, int editable) {
  if (!block) return;
  Set_EC2_Rule_Flags();
  g_colours.row = Nearest_RGB_Color(234, 255, 251);
  g_colours.bar = Nearest_RGB_Color(205, 254, 244);
  g_colours.line = Nearest_RGB_Color(130, 130, 130);
  g_colours.white = Nearest_RGB_Color(255, 255, 255);
  g_colours.black = BLACK_CI;
  // Reduced to 0 or 1, so that every non-zero argument gives the same activity word.
  g_editable = editable != 0 ? 1 : 0;
  // A German set keeps the factors of EN 1992-1-2 6.4.2 at 1.0.
  static int fire_fields = 1;
  // Static because the two fields receive its address, which must stay valid after this function
  // returns. It is set at each call, and a German set gives 0 even on an editable page.
  fire_fields = block->variant != 0 ? 0 : g_editable;
  // This writes to the caller's block, even when the page is read-only or the fire section is
  // folded or hidden; a previous value of the two factors is lost.
  if (block->variant != 0) block->k_fire_col = block->k_m_fire = 1.0;

  SV_Clear_Items(area);
  Page p(area, block);
  p.y = -10;
  if (Section_(area, p, "EN 1992-1-1 (Eurocode 2, Hochbau)", &g_open_1_1)) {
    Buildings(area, p);
    p.y += 10;
  }
  // The rule is tested first, so a hidden section draws no bar and leaves y where it is. The extra
  // 10 is added only after an open section.
  if (EC2_Rule_Shown(27) && Section_(area, p, "EN 1992-1-2 (Eurocode 2, Brandfall)", &g_open_1_2)) {
    Fire_(area, p, &fire_fields);
    p.y += 10;
  }
  if (EC2_Rule_Shown(31) && Section_(area, p, "EN 1992-2 (Eurocode 2, Betonbrücken)"_cp, &g_open_2)) {
    Bridges_(area, p);
    p.y += 10;
  }
  SV_Finish(area);
}
