// Eurocode 2 page of the bar design options: context, title, materials,
// creep and shrinkage, exposure classes, bending and shear design. The
// sections of the serviceability and fire checks follow in
// option_page_ec2_service.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "annex/designation.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/creep_rows.hpp"
#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/option_pages_code.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/design_codes.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "material/material_values.hpp"

namespace ec2_page {

using din_page::Gap_Offset;

namespace {
// A negative colour means no particular wish and becomes black, so callers that want the default
// can pass -1.
int Colour_Or(int colour) { return colour < 0 ? BLACK_CI : colour; }
}  // namespace

// Text, Small and Bold differ in the font alone. They draw at the y given and do not move c.y;
// advancing the row is left to the caller.
void Text(const Context& c, int x, int y, const char* text, int colour) {
  SV_Add_Text(c.area, x, y, text, Bar_Options_Page_Style.normal_font, Colour_Or(colour), 0);
}
void Small(const Context& c, int x, int y, const char* text, int colour) {
  SV_Add_Text(c.area, x, y, text, Bar_Options_Page_Style.small_font, Colour_Or(colour), 0);
}
void Bold(const Context& c, int x, int y, const char* text, int colour) {
  SV_Add_Text(c.area, x, y, text, Bar_Options_Page_Style.bold_font, Colour_Or(colour), 0);
}
// A symbol with its index: the index stands where the main text leaves its
// first gap of blanks, or after the text (measured in the page's font, so
// that it keeps to its symbol in any face).
void Sub(const Context& c, int x, int y, const char* main, const char* sub, int) {
  // The last parameter has no name and no effect: offsets passed by callers, such as 7 or 35, do
  // not shift the index, which is placed by Gap_Offset.
  Text(c, x, y, main);
  Small(c, x + Gap_Offset(main, 0), y + 2, sub);
}
// active is the address of a flag, and null stands for an open field. value is bound by address as
// well, which is how the fields of this page point straight into the working copy.
void Field(const Context& c, int x, int y, double* value, const char* format, int* active) {
  SV_Add_Edit_Double(c.area, x, y, value, format, Bar_Options_Page_Style.normal_font, BLACK_CI,
                     active ? active : &Always_Active);
}
// Tints the right-hand panel for rows that put a button or a check box there. Rows with a Note do
// not need it, since Note draws its own band.
void Note_Band(const Context& c, int y, int lines) {
  const int x1 = c.x0 + c.N - 5, x2 = c.x0 + c.W;
  if (lines > 1)
    SV_Add_Filled_Rect(c.area, x1, y - 17, x2, y + 7, Bar_Options_Page_Style.panel_tint);
  else
    SV_Add_Filled_Rect(c.area, x1, y - 13, x2, y + 5, Bar_Options_Page_Style.panel_tint);
}
void Note(const Context& c, int y, const char* line1, const char* line2, int colour, int shift) {
  // A line longer than the panel leaves room for starts further left, so
  // that the page's right edge (and the view's slider) cuts none of it.
  const int font = Bar_Options_Page_Style.small_font;
  // With W = 400, N = 230, no shift and a widest line of 200, x is the smaller of 230 and 197 from
  // c.x0, so 197. The band then starts at 192 and the text ends 3 short of the right edge.
  int widest = Get_Text_Width_In_Font(line1, font);
  if (line2) widest = std::max(widest, Get_Text_Width_In_Font(line2, font));
  const int x = std::min(c.x0 + c.N - shift, c.x0 + c.W - 3 - widest);
  if (line2) {
    SV_Add_Filled_Rect(c.area, x - 5, y - 17, c.x0 + c.W, y + 7,
                       Bar_Options_Page_Style.panel_tint);
    Small(c, x, y - 9, line1, colour);
    Small(c, x, y + 3, line2, colour);
  } else {
    SV_Add_Filled_Rect(c.area, x - 5, y - 13, c.x0 + c.W, y + 5,
                       Bar_Options_Page_Style.panel_tint);
    Small(c, x, y, line1, colour);
  }
}
// With a check pointer the heading itself is the switch of its section, as for the shear design;
// without one it is plain bold text. The caller moves the cursor afterwards.
void Heading(const Context& c, int y, const char* name, int* check) {
  SV_Add_Filled_Rect(c.area, c.x0 - 5, y - 12, c.x0 + c.W, y + 4,
                     Bar_Options_Page_Style.heading_tint);
  if (check)
    SV_Add_Check_Box(c.area, c.x0 + 20, y, name, Bar_Options_Page_Style.bold_font, BLACK_CI, check,
                     &Always_Active);
  else
    Bold(c, c.x0, y, name);
}
void Group_Label(const Context& c, int y, const char* line1, const char* line2,
                 const char* line3, bool bold) {
  // Bold and Text have the same signature, so one pointer serves for both. Default arguments do
  // not work through a pointer, hence the explicit -1 for the colour.
  auto put = bold ? Bold : Text;
  put(c, c.x0, y, line1, -1);
  if (line2) put(c, c.x0, y + 12, line2, -1);
  if (line3) put(c, c.x0, y + 24, line3, -1);
}

}  // namespace ec2_page

namespace {

using namespace ec2_page;

// Class lists of the exposure rows, each text in a buffer of its own.
constexpr int kClassCount = 11;
constexpr int kWCount = 5;
// The stored exposure values are positions in these tables, so moving an entry would change the
// meaning of stored settings.
constexpr const char* kCorrosionTexts[kClassCount] = {"X0 ", "XC1", "XC2", "XC3", "XC4", "XD1",
                                                      "XD2", "XD3", "XS1", "XS2", "XS3"};
// Filled up to eleven entries so that it can share kClassCount with the corrosion list.
constexpr const char* kAttackTexts[kClassCount] = {"XF1", "XF2", "XF3", "XF4", "XA1", "XA2",
                                                   "XA3", "???", "???", "???", "---"};
constexpr const char* kWTexts[kWCount] = {"WO ", "WF ", "WA ", "WS ", "---"};
// Five bytes hold the three characters of a class and the terminating zero with one to spare. The
// choice entries point into these buffers, so the buffers must live as long as the lists and
// cannot be local to Fill_Lists.
char g_corrosion_text[kClassCount][5];
char g_attack_text[kClassCount][5];
char g_w_text[kWCount][5];
SV_Choice_Entry g_corrosion[kClassCount];
SV_Choice_Entry g_attack[kClassCount];
SV_Choice_Entry g_w[kWCount];

// Stirrup diameters of the base shear reinforcement; the 13th entry is
// filled but not offered.
constexpr int kDiaCount = 12;
// Same order as kDiaCm: one position selects the text in millimetres here and the diameter in
// centimetres there, for example 5 for 12 and 1.2. The extra last text has no diameter behind it.
constexpr const char* kDiaTexts[kDiaCount + 1] = {" 6", " 7", " 8", " 9", "10", "12", "14",
                                                  "16", "20", "25", "28", "32", " 0"};
constexpr double kDiaCm[kDiaCount] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 2.8, 3.2};
SV_Choice_Entry g_dia[kDiaCount + 1];

// Grade lists as choice entries.
SV_Choice_Entry g_concrete[kConcrete_List_Capacity];
SV_Choice_Entry g_rebar[kRebar_List_Capacity];
SV_Choice_Entry g_stirrup[kStirrup_List_Capacity];
// Number of valid entries, set when a list is copied: concrete by the page function, bars by
// Rebar_Block, stirrups by Shear_Section. A list used before its copy would show the state of the
// previous build.
int g_concrete_count = 0, g_rebar_count = 0, g_stirrup_count = 0;

// Ec2_Min_Reinf is the position in this list and also the index of the clause notes in
// Bending_Section, so texts and notes must keep the same order. Application 80 uses the second set
// with the same positions.
const SV_Choice_Entry kMinReinfKinds[4] = {{0, "    keine    "},
                                           {0, "Träger/Stütze"_cp},
                                           {0, "    Träger   "_cp},
                                           {0, "    Stütze   "_cp}};
const SV_Choice_Entry kMinReinfKinds80[4] = {
    {0, "    keine    "}, {0, "Platte/Wand  "}, {0, "    Platte   "}, {0, "    Wand     "}};
const SV_Choice_Entry kJointSurfaces[4] = {
    {0, "verzahnt  "}, {0, "rau       "}, {0, "glatt     "}, {0, "sehr glatt"}};

// Icon buttons: the click target and the tokens of the two buttons.
int g_click_target = 0;
// Token of the button drawn last, 0 as long as there is none. Concrete_Block compares the click
// target with it at the next build.
int g_token_ecm = 0;
int g_token_fctm = 0;
// The tokens must differ from each other and from 0, the value that means no click.
constexpr int kTokenEcm = 1;
constexpr int kTokenFctm = 2;

void Fill_Class_List(SV_Choice_Entry* list, char (*buffers)[5], const char* const* texts,
                     int count) {
  for (int i = 0; i < count; ++i) {
    // Bounded by the buffer size, so a longer text would be cut after four characters and not run
    // into the next buffer.
    std::snprintf(buffers[i], sizeof buffers[i], "%s", texts[i]);
    list[i] = {0, buffers[i]};
  }
}

// Runs near the start of the page function, before a section hands out these lists. The diameter
// texts are used in place, while the class texts go through their buffers.
void Fill_Lists() {
  Fill_Class_List(g_corrosion, g_corrosion_text, kCorrosionTexts, kClassCount);
  Fill_Class_List(g_attack, g_attack_text, kAttackTexts, kClassCount);
  Fill_Class_List(g_w, g_w_text, kWTexts, kWCount);
  for (int i = 0; i < kDiaCount; ++i) g_dia[i] = {BLUE_CI, kDiaTexts[i]};
  g_dia[kDiaCount] = {RED_CI, kDiaTexts[kDiaCount]};
}

int Copy_Grade_List(const Grade_Choice_Item* from, int count, SV_Choice_Entry* to, int capacity) {
  // A null list or a negative count gives an empty list, and a longer one is cut at the capacity.
  // Callers have to go on with the returned count, not with that of the source. The entries take
  // over the text pointers, so the source texts must stay valid as long as the copy is in use.
  if (!from || count < 0) count = 0;
  if (count > capacity) count = capacity;
  for (int i = 0; i < count; ++i) to[i] = {from[i].colour, from[i].text};
  return count;
}

// Keeps a list position inside the list and off a separator line.
int Off_Separator(int position, const SV_Choice_Entry* list, int count) {
  // An empty list yields 0. Otherwise the position is first pulled into the range and then moved
  // back over separator lines: 25 in a list of 20 becomes 19, and 18 if entry 19 begins with the
  // dashes. The search ends at 0 even if that entry is a separator itself.
  if (count <= 0) return 0;
  if (position < 0) position = 0;
  if (position >= count) position = count - 1;
  while (position > 0 && list[position].text && std::strncmp(list[position].text, " ---", 4) == 0)
    --position;
  return position;
}

// The view functions take the address of a flag, so a condition is turned into one of two shared
// variables. The result is fixed until the page is built again.
int* Active(bool on) { return on ? &Always_Active : &Never_Active; }

// ---- concrete -----------------------------------------------------------

void Concrete_Block(Context& c) {
  // Grade, density and, for a free grade, the values of the material law. Which rows appear
  // depends on the kind that Concrete_List_Properties reports for the position, so the position
  // has to be settled first.
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0;
  // As on the DIN page: the flag counts only where the host names a
  // concrete, and is kept either way.
  const bool by_material = w.Ec2_Concrete_From_Material != 0 && w.Material_Concrete_Known;
  // The host's concrete overrides the stored position, and the list below is locked to match.
  if (by_material) w.Ec2_Concrete_Pos = w.Material_Concrete_Pos;
  // Two passes: the first goes by the list code, the second by the entries as copied for display,
  // which also bounds the position by g_concrete_count.
  w.Ec2_Concrete_Pos = Off_Separator(Concrete_List_Skip_Separator(w.Ec2_Concrete_Pos, c.G),
                                     g_concrete, g_concrete_count);
  Bold(c, x0, c.y, "Betongüte"_cp);
  SV_Add_Choice_List(c.area, x0 + 90, c.y, g_concrete, Bar_Options_Page_Style.normal_font, 10,
                     g_concrete_count, &w.Ec2_Concrete_Pos, Active(c.A != 80 && !by_material));
  c.y += 21;

  // kind starts at -1, so that a lookup which sets nothing ends at the tests below without further
  // rows.
  int kind = -1;
  double modulus = 0, poisson = 0, factor = 0;
  Concrete_List_Properties(c.bridge ? 21 : 4, w.Ec2_Concrete_Pos, w.Ec2_Density, &kind, &modulus,
                           &poisson, &factor);
  // Kind 0 has a fixed density and therefore no row for it.
  if (kind == 0) {
    w.Ec2_Density = 2200.0;
    return;
  }
  if (kind != 1 && kind != 2) return;
  // Kind 1 takes its density from the host when the concrete comes from there, and is held between
  // 800 and 2000: 750 becomes 800, 2300 becomes 2000. Kind 2 is not bounded here.
  if (kind == 1) {
    if (by_material) w.Ec2_Density = w.Material_Concrete_Density;
    if (w.Ec2_Density < 800.0) w.Ec2_Density = 800.0;
    if (w.Ec2_Density > 2000.0) w.Ec2_Density = 2000.0;
  }
  Text(c, x0, c.y, "Rohdichte");
  // For kind 1 the field is locked while the host supplies the value, for kind 2 in application
  // 80.
  Field(c, x0 + 90, c.y, &w.Ec2_Density, "    %4.0f",
        Active(kind == 1 ? !by_material : c.A != 80));
  Text(c, x0 + 168, c.y, "kg/m·"_cp);
  c.y += 21;
  // What follows belongs to kind 2, the free class; application 80 does not show its values.
  if (kind != 2 || c.A == 80) return;

  // Free class: its values beside the picture of the stress-strain law.
  c.y += 21;
  // Kept for the picture, which is added last but stands beside the rows of the loop.
  const int top = c.y;
  const int note_x = x0 + c.N;
  struct Row {
    const char* main;
    const char* sub;
    int dx;
    double* value;
    const char* format;
    const char* unit;
  };
  const Row rows[] = {{"f", "ck", 7, &w.Ec2_Fck, "   %5.1f", "MN/m²"_cp},
                      {"¥"_cp, "c2", 7, &w.Ec2_Eps_C2, "   %5.3f", "ë"_cp},
                      {"¥"_cp, "c2u", 7, &w.Ec2_Eps_C2u, "   %5.3f", "ë"_cp},
                      {"n", "c", 7, &w.Ec2_Exponent_N, "   %5.2f", nullptr}};
  for (const Row& r : rows) {
    Sub(c, x0, c.y, r.main, r.sub, r.dx);
    Text(c, x0 + 72, c.y, "-");
    Field(c, x0 + 90, c.y, r.value, r.format);
    // A null unit, as for the exponent, leaves the unit column empty.
    if (r.unit) Text(c, x0 + 168, c.y, r.unit);
    c.y += 21;
  }
  // Ecm and, in new mode, fctm with their "berechnen" buttons.
  const double fck = w.Ec2_Fck;
  // A click is worked off at the following build, when the target matches the token of the button
  // drawn before. The test against 0 is needed because both start at 0 and would match on the
  // first build. Computing ahead of the field lets it show the new value. Resetting both prevents
  // a second calculation, so a value typed in afterwards is not overwritten.
  if (g_click_target != 0 && g_click_target == g_token_ecm) {
    w.Ec2_Ecm = Concrete_Ecm(4, 30, fck, w.Ec2_Density, nullptr);
    g_click_target = g_token_ecm = 0;
  }
  // Same scheme for fctm. Its token stays 0 until its button has been drawn, which takes the newer
  // mode; before that the branch is not entered.
  if (g_click_target != 0 && g_click_target == g_token_fctm) {
    w.Ec2_Fctm = Concrete_Fctm(4, 30, fck, w.Ec2_Density, 0.0);
    g_click_target = g_token_fctm = 0;
  }
  Note_Band(c, c.y, 1);
  g_token_ecm = kTokenEcm;
  // The button gets its token and the address of the shared click target, which ties it to the
  // tests above.
  SV_Add_Icon_Button(c.area, note_x, c.y + 4, g_token_ecm, &g_click_target);
  Sub(c, note_x + 25, c.y, "E", "cm", 8);
  Text(c, note_x + 50, c.y, "berechnen");
  Sub(c, x0, c.y, "E", "cm", 8);
  Field(c, x0 + 90, c.y, &w.Ec2_Ecm, "%8.1f");
  Text(c, x0 + 168, c.y, "MN/m²"_cp);
  c.y += 21;
  if (c.newer) {
    Note_Band(c, c.y, 1);
    g_token_fctm = kTokenFctm;
    SV_Add_Icon_Button(c.area, note_x, c.y + 4, g_token_fctm, &g_click_target);
    Sub(c, note_x + 25, c.y, "f", "ctm", 7);
    // A blank's width after the subscript, which reaches past note_x + 50.
    const int sub_end = note_x + 25 + Gap_Offset("f", 0) +
                        Get_Text_Width_In_Font("ctm", Bar_Options_Page_Style.small_font);
    Text(c, std::max(note_x + 50, sub_end + 4), c.y, "berechnen");
    Sub(c, x0, c.y, "f", "ctm", 7);
    Field(c, x0 + 90, c.y, &w.Ec2_Fctm, "%8.2f");
    Text(c, x0 + 168, c.y, "MN/m²"_cp);
    c.y += 21;
  }
  // The picture spans the four rows of the loop: 4 * 21 = 84 high, beginning 17 above the first
  // baseline.
  SV_Add_Bitmap(c.area, "tools\\bemop_fcd.bmp", note_x, top - 17, x0 + c.W - 5, top + 4 * 21 - 17,
                WHITE_CI);
}

// ---- creep and shrinkage ----------------------------------------------------

void Creep_Group(Context& c) {
  // Creep coefficient and shrinkage strain can be typed in or computed. The compute boxes stand in
  // the right-hand panel of the value's own row, while the input rows of the calculation follow at
  // the end of the group.
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0;
  c.y += 4;
  // Application 80 gets plain text in place of the box and so cannot switch the group here; its
  // two value fields are locked as well.
  if (c.A == 80)
    Text(c, x0, c.y, "Kriechen und Schwinden");
  else
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "Kriechen und Schwinden",
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Creep_Shrinkage,
                     &Always_Active);
  if (w.Ec2_Creep_Shrinkage) {
    if (c.A != 80)
      Text(c, x0 + 165, c.y,
           (c.A == 33 || c.A == 220) ? "(nur für Knicknachweise und Nachweise im GZG)"_cp
                                     : "(nur für Nachweise im GZG)"_cp);
    c.y += 21;
    Sub(c, x0, c.y, "┌(ý,t   )"_cp, "0k", 35);
    // A computed value is shown but not open for input: ticking the box on the right hands the
    // variable over to the calculation below.
    Field(c, x0 + 90, c.y, &w.Ec2_Creep_Coeff, "   %5.3f",
          Active(c.A != 80 && !w.Ec2_Compute_Creep));
    SV_Set_Change_Callback(c.area, Clamp_Non_Negative_Callback);
    Note_Band(c, c.y, 1);
    SV_Add_Check_Box(c.area, x0 + c.N + 25, c.y, "┌(ý,t   ) berechnen"_cp,
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Compute_Creep,
                     &Always_Active);
    Small(c, x0 + c.N + 25 + Gap_Offset("┌(ý,t   ) berechnen"_cp, 0), c.y + 2, "0k");
    c.y += 21;
    if (c.A == 33 || c.A == 94) {
      Text(c, x0, c.y, "für Knicknachweise:"_cp);
      c.y += 21;
      Text(c, x0, c.y, "M       /M");
      Small(c, x0 + Gap_Offset("M       /M", 0), c.y + 2, "1perm");
      Small(c, x0 + Gap_Offset("M       /M", 1), c.y + 2, "1Ed");
      Field(c, x0 + 90, c.y, &w.Ec2_M1perm_Ratio, "  %6.3f");
      c.y += 21;
      Sub(c, x0, c.y, "┌    ="_cp, "eff", 8);
      Sub(c, x0 + 45, c.y, "┌(ý,t   )"_cp, "0k", 35);
      Text(c, x0 + 105, c.y, "M       /M     =");
      Small(c, x0 + 105 + Gap_Offset("M       /M     =", 0), c.y + 2, "1perm");
      Small(c, x0 + 105 + Gap_Offset("M       /M     =", 1), c.y + 2, "1Ed");
      char value[32];
      // Effective creep coefficient, the product of the final value and the moment ratio: 2.5 and
      // 0.6 print as 1.500. It is displayed here and not stored.
      std::snprintf(value, sizeof value, "%.3lf", w.Ec2_Creep_Coeff * w.Ec2_M1perm_Ratio);
      Bold(c, x0 + 208, c.y, value);
      c.y += 21;
    }
    Sub(c, x0, c.y, "¥"_cp, "cs,ý"_cp, 7);
    Field(c, x0 + 90, c.y, &w.Ec2_Shrink_Strain, "  %6.3f",
          Active(c.A != 80 && !w.Ec2_Compute_Shrinkage));
    // Shrinkage is a shortening and is entered as a negative strain, so the limit is the reverse
    // of the one for creep.
    SV_Set_Change_Callback(c.area, Clamp_Non_Positive_Callback);
    Text(c, x0 + 168, c.y, "ë"_cp);
    Note_Band(c, c.y, 1);
    SV_Add_Check_Box(c.area, x0 + c.N + 25, c.y, "¥      berechnen"_cp,
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Compute_Shrinkage,
                     &Always_Active);
    Small(c, x0 + c.N + 25 + Gap_Offset("¥      berechnen"_cp, 0), c.y + 2, "cs,ý"_cp);
    c.y += 21;

    // The list returns the strength as a negative stress; the minus sign makes it positive for the
    // formulas that follow.
    const double fck = -Concrete_List_Strength(w.Ec2_Concrete_Pos, w.Ec2_Fck, c.G);
    const double fcm = Concrete_Fcm(4, fck, w.Ec2_Density);
    // The computed result replaces the stored value. The input rows move c.y through its address,
    // so creep has to be called before shrinkage to stand above it.
    if (w.Ec2_Compute_Creep)
      w.Ec2_Creep_Coeff =
          Creep_Input_Rows(c.area, c.W - 20, x0 + 20, &c.y, fcm, BAR_SWITCH_EN_1992_1_1);
    // The last argument tells the shrinkage rows whether creep is being computed as well.
    if (w.Ec2_Compute_Shrinkage)
      w.Ec2_Shrink_Strain = Shrinkage_Input_Rows(c.area, c.W - 20, x0 + 20, &c.y, fcm, fck,
                                                 BAR_SWITCH_EN_1992_1_1, w.Ec2_Compute_Creep);
  } else {
    c.y += 21;
  }
  c.y += 8;
}

// ---- longitudinal reinforcement -------------------------------------------

void Rebar_Block(Context& c, int grade_note) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0;
  const int free = Rebar_List_Free_Index(c.G, c.lattice);
  // The free-index query may rebuild the list: take the entries afterwards.
  int count = 0;
  const Grade_Choice_Item* list = Build_Rebar_List(c.G, &count, c.lattice);
  g_rebar_count = Copy_Grade_List(list, count, g_rebar, kRebar_List_Capacity);
  w.Ec2_Rebar_Pos = Off_Separator(Rebar_List_Skip_Separator(w.Ec2_Rebar_Pos, c.G), g_rebar,
                                  g_rebar_count);
  // A negative index means that the list has no free grade, and then no position counts as free.
  const bool is_free = free >= 0 && w.Ec2_Rebar_Pos == free;
  if (is_free) c.y += 7;
  Group_Label(c, c.y, "Längs-"_cp, "bewehrung", nullptr, true);
  SV_Add_Choice_List(c.area, x0 + 90, c.y, g_rebar, Bar_Options_Page_Style.normal_font, 10,
                     g_rebar_count, &w.Ec2_Rebar_Pos, Active(c.A != 80));
  // Position 2 is annotated with the grade it equals: B500B for bridges with list code 4, B500A
  // for application 94.
  if (grade_note && w.Ec2_Rebar_Pos == 2) Note(c, c.y, c.G == 4 ? "= B500B" : "= B500A");
  c.y += 33;
  // The rows below are the values of a free grade. Application 80 leaves them out, as its grade
  // list is locked.
  if (!is_free || c.A == 80) return;
  const int top = c.y;
  struct Row {
    const char* main;
    const char* sub;
    double* value;
    const char* format;
    const char* unit;
  };
  const Row rows[] = {{"f", "yk", &w.Ec2_Rebar_Fyk, "   %5.1f", "MN/m²"_cp},
                      {"f", "tk", &w.Ec2_Rebar_Ftk, "   %5.1f", "MN/m²"_cp},
                      {"¥"_cp, "su", &w.Ec2_Rebar_Eps_Su, "   %5.2f", "ë"_cp},
                      {"E", "s", &w.Ec2_Rebar_Es, "%8.1f", "MN/m²"_cp}};
  for (const Row& r : rows) {
    Sub(c, x0, c.y, r.main, r.sub, 7);
    Field(c, x0 + 90, c.y, r.value, r.format);
    Text(c, x0 + 168, c.y, r.unit);
    c.y += 21;
  }
  // Added after the loop because the lower edge comes from the cursor; a further row would stretch
  // the picture along with it.
  SV_Add_Bitmap(c.area, "tools\\bemop_fyk.bmp", x0 + c.N, top - 17, x0 + c.W - 5, c.y - 17,
                WHITE_CI);
}

// ---- exposure classes -------------------------------------------------------

void Exposure_Group(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0;
  SV_Add_Filled_Rect(c.area, x0 - 5, c.y - 13, x0 + c.W, c.y + 5,
                     Bar_Options_Page_Style.panel_tint);
  SV_Add_Check_Box(c.area, x0 + 20, c.y, "Expositionsklasse", Bar_Options_Page_Style.normal_font,
                   BLACK_CI, &w.Ec2_Exposure_Given, &Always_Active);
  Small(c, x0 + c.N, c.y, "ohne Einfluss auf die Bemessung");
  c.y += 21;
  if (w.Ec2_Exposure_Given) {
    // Each value is a position in the list of its own row. The first two lists have eleven entries
    // and the third has five, so list and count must stay paired.
    const struct {
      const char* label;
      const SV_Choice_Entry* list;
      int count;
      int* value;
    } rows[] = {{"für Bewehrungskorrosion"_cp, g_corrosion, kClassCount, &w.Ec2_Exposure_XC},
                {"für Betonangriff"_cp, g_attack, kClassCount, &w.Ec2_Exposure_XF},
                {"für Betonkorrosion"_cp, g_w, kWCount, &w.Ec2_Exposure_W}};
    for (const auto& r : rows) {
      Text(c, x0 + 20, c.y, r.label);
      SV_Add_Choice_List(c.area, x0 + 180, c.y, r.list, Bar_Options_Page_Style.normal_font, 3,
                         r.count, r.value, &Always_Active);
      c.y += 21;
    }
  }
  c.y += 4;
}

// ---- bending design -----------------------------------------------------------

void Bending_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.A;
  // Application 84 has no bending section. Minimum reinforcement is cleared for it unless plain
  // concrete is set, in which case the value stays as it is.
  if (A == 84) {
    if (!w.Ec2_Plain_Concrete) w.Ec2_Min_Reinf = 0;
    return;
  }
  Heading(c, c.y, "Biegebemessung");
  c.y += 25;
  // Plain concrete leaves the heading without rows; c.y has already been moved below it.
  if (w.Ec2_Plain_Concrete) return;

  const char* box = nullptr;
  const char* box_note = nullptr;
  // Decides the form of the input. Where a text is set, Ec2_Min_Reinf is bound to a check box,
  // otherwise it is the position in a list of four.
  switch (A) {
    case 58: box = "für Platten"_cp; box_note = "gemäß EC 2, 9.2.1.1"_cp; break;
    case 32: box = "für Träger/Platten"_cp; box_note = "gemäß EC 2, 9.2.1.1"_cp; break;
    case 104: box = "für Träger"_cp; box_note = "gemäß EC 2, 9.2.1.1"_cp; break;
    case 56: box = "für Wände"_cp; box_note = "gemäß EC 2, 9.6.2"_cp; break;
    case 33:
    case 94: box = "für Stützen"_cp; box_note = "gemäß EC 2, 9.5.2"_cp; break;
    default: break;
  }
  Group_Label(c, c.y, "Mindest-", "bewehrung");
  if (box) {
    SV_Add_Check_Box(c.area, x0 + 103, c.y + 6, box, Bar_Options_Page_Style.normal_font, BLACK_CI,
                     &w.Ec2_Min_Reinf, &Always_Active);
    if (w.Ec2_Min_Reinf) Note(c, c.y + 6, box_note);
  } else {
    // The value is about to serve as an index into the notes, so anything outside 0 to 3 falls
    // back to 0, no minimum reinforcement.
    if (w.Ec2_Min_Reinf < 0 || w.Ec2_Min_Reinf > 3) w.Ec2_Min_Reinf = 0;
    SV_Add_Choice_List(c.area, x0 + 90, c.y + 6, A == 80 ? kMinReinfKinds80 : kMinReinfKinds,
                       Bar_Options_Page_Style.normal_font, 13, 4, &w.Ec2_Min_Reinf,
                       &Always_Active);
    static const char* const notes[4] = {nullptr, "gemäß EC 2, 9.2.1.1 und 9.5.2"_cp,
                                         "gemäß EC 2, 9.2.1.1"_cp, "gemäß EC 2, 9.5.2"_cp};
    static const char* const notes80[4] = {nullptr, "gemäß EC 2, 9.2.1.1 und 9.6.2"_cp,
                                           "gemäß EC 2, 9.2.1.1"_cp, "gemäß EC 2, 9.6.2"_cp};
    // Entry 0 of the notes is null and has to be kept out by the test, because Note measures the
    // width of its first line.
    if (w.Ec2_Min_Reinf > 0) Note(c, c.y + 6, (A == 80 ? notes80 : notes)[w.Ec2_Min_Reinf]);
  }
  c.y += 33;

  // These settings belong to application 32 alone. A clause note shows up when its box is ticked,
  // so the page names the rules that are in force.
  if (A == 32) {
    Text(c, x0 + 20, c.y, "Mindestmoment");
    c.y += 21;
    SV_Add_Check_Box(c.area, x0 + 40, c.y, "am Auflageranschnitt",
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Min_Moment_Face,
                     &Always_Active);
    if (w.Ec2_Min_Moment_Face) Note(c, c.y, "gemäß EC 2, 5.3.2.2(3)"_cp);
    c.y += 21;
    SV_Add_Check_Box(c.area, x0 + 40, c.y, "am frei drehbaren Endauflager",
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Min_Moment_Free_End,
                     &Always_Active);
    if (w.Ec2_Min_Moment_Free_End) Note(c, c.y, "gemäß EC 2, 9.2.1.2(1)"_cp);
    c.y += 21;
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "max. Druckzonenverhältnis"_cp,
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Max_Compression_Zone,
                     &Always_Active);
    if (w.Ec2_Max_Compression_Zone) Note(c, c.y, "gemäß EC 2, 5.6.3(2)"_cp);
    c.y += 21;
  }
  if (A == 32 || A == 33) {
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "Querschnittsausnutzung (Sicherheitsnachweis)",
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Utilisation_Check,
                     &Always_Active);
    c.y += 21;
  }
  if (A == 94) {
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "Knicknachweis", Bar_Options_Page_Style.normal_font,
                     BLACK_CI, &w.Ec2_Buckling_Check, &Always_Active);
    Note(c, c.y, "mit dem Modellstützenverfahren"_cp);
    c.y += 21;
  }
  c.y += 4;
}

// ---- shear design --------------------------------------------------------------

void Cover_Row(Context& c, int active) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  // Draws the row but leaves c.y alone; both callers add 21 themselves.
  Sub(c, c.x0 + 103, c.y, "mit c", "v,D", 36);
  Field(c, c.x0 + 170, c.y, &w.Ec2_Cover_Compression, " %3.1f", Active(active));
  Text(c, c.x0 + 212, c.y, "cm");
}

// The lever arm group has three forms. Applications 56, 58 and 32 choose the mode by radio button
// and return early. In the newer mode six others see the rules as plain text with a reference to
// the check options, and enter the cover. The rest get no group.
void Lever_Arm(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.A, nf = Bar_Options_Page_Style.normal_font;
  if (A == 56 || A == 58 || A == 32) {
    Group_Label(c, c.y, "innerer", "Hebelarm");
    // The stored modes are 0, 1 and 2 in page order. Modes 1 and 2 involve the cover, which is why
    // the cover field further down is open for modes above 0.
    SV_Add_Radio_Button(c.area, x0 + 103, c.y, "z aus Biegebemessung", nf, BLACK_CI, 0,
                        &w.Ec2_Lever_Arm_Mode, &Always_Active);
    c.y += 15;
    SV_Add_Radio_Button(c.area, x0 + 103, c.y, "z = 0.9 d ¾ d - 2 c"_cp, nf, BLACK_CI, 1,
                        &w.Ec2_Lever_Arm_Mode, &Always_Active);
    Small(c, x0 + 103 + Gap_Offset("z = 0.9 d ¾ d - 2 c"_cp, 0), c.y + 2, "v,D");
    c.y += 15;
    SV_Add_Radio_Button(c.area, x0 + 103, c.y, "z aus Biegebemessung ¾ d - 2 c"_cp, nf, BLACK_CI,
                        2, &w.Ec2_Lever_Arm_Mode, &Always_Active);
    Small(c, x0 + 103 + Gap_Offset("z aus Biegebemessung ¾ d - 2 c"_cp, 0), c.y + 2, "v,D");
    c.y += 21;
    // Application 32 explains the cover in words and has no field for it here.
    if (A == 32) {
      Sub(c, x0 + 103, c.y, "mit c", "v,D", 36);
      Text(c, x0 + 170, c.y, "Betondeckung auf der Druckseite");
      c.y += 21;
      SV_Add_Check_Box(c.area, x0 + 20, c.y, "auflagernahe Einzellasten", nf, BLACK_CI,
                       &w.Ec2_Loads_Near_Support, &Always_Active);
      if (w.Ec2_Loads_Near_Support) Note(c, c.y, "gemäß EC 2, 6.2.2(6)"_cp);
      c.y += 21;
    } else {
      Cover_Row(c, w.Ec2_Lever_Arm_Mode > 0);
      c.y += 21;
      SV_Add_Check_Box(c.area, x0 + 20, c.y, "OHNE min V", nf, BLACK_CI, &w.Ec2_Without_Min_VRdct,
                       &Always_Active);
      Small(c, x0 + 20 + Gap_Offset("OHNE min V", 0), c.y + 2, "Rdct");
      // The box is worded negatively, so the clause note goes with the clear state, in which the
      // minimum value is applied.
      if (!w.Ec2_Without_Min_VRdct) Note(c, c.y, "gemäß EC 2, 6.2.2(1)"_cp);
      c.y += 21;
    }
    return;
  }
  // form2 lists the same three rules as the radio buttons above, form3 two rules that apply per
  // direction.
  const bool form2 = c.newer && (A == 103 || A == 104 || A == 220);
  const bool form3 = c.newer && (A == 105 || A == 242 || A == 33);
  if (!form2 && !form3) return;
  Group_Label(c, c.y, "innerer", "Hebelarm");
  Small(c, x0, c.y + 26, "s. Nachweisoptionen");
  if (form2) {
    Text(c, x0 + 103, c.y, "z aus Biegebemessung");
    c.y += 15;
    Text(c, x0 + 103, c.y, "z = 0.9 d ¾ d - 2 c"_cp);
    Small(c, x0 + 103 + Gap_Offset("z = 0.9 d ¾ d - 2 c"_cp, 0), c.y + 2, "v,D");
    c.y += 15;
    Text(c, x0 + 103, c.y, "z aus Biegebemessung ¾ d - 2 c"_cp);
    Small(c, x0 + 103 + Gap_Offset("z aus Biegebemessung ¾ d - 2 c"_cp, 0), c.y + 2, "v,D");
  } else {
    Text(c, x0 + 103, c.y, "z = 0.9 d (je Richtung)");
    c.y += 15;
    Text(c, x0 + 103, c.y, "z = 0.9 d - 2 c");
    Small(c, x0 + 103 + Gap_Offset("z = 0.9 d - 2 c", 0), c.y + 2, "v,D");
  }
  c.y += 21;
  // These two forms need a cover above 0; a value of 0 is replaced by 3.0 cm before the field is
  // shown.
  if (w.Ec2_Cover_Compression < 0.01) w.Ec2_Cover_Compression = 3.0;
  Note(c, c.y, "Betondeckung zur Druckbew. (c    > 0)");
  // The gap is measured in the small font because Note writes in it; measured in the normal font
  // the index would miss its blanks. The position counts on the note starting at c.x0 + c.N, that
  // is, on the line fitting into its panel.
  Small(c,
        c.x0 + c.N +
            Gap_Offset("Betondeckung zur Druckbew. (c    > 0)", 0, Bar_Options_Page_Style.small_font),
        c.y + 2, "v,D");
  Cover_Row(c, 1);
  c.y += 21;
}

// Lays out the shear design from the stirrup grade to torsion. Which rows appear depends on the
// application, the kind and the switches set so far, and Lever_Arm continues on the same cursor.
// With the box in the heading clear, or with plain concrete, the heading is all that is drawn.
// Application 94 has no shear section.
void Shear_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.A, nf = Bar_Options_Page_Style.normal_font;
  if (A == 94) return;
  Heading(c, c.y, "Schubbemessung", &w.Ec2_Shear_Design);
  c.y += 25;
  if (!w.Ec2_Shear_Design || w.Ec2_Plain_Concrete) return;

  // Application 32 gets no stirrup grade list here, so its stored position is not corrected
  // either.
  if (A != 32) {
    int count = 0;
    const Grade_Choice_Item* list = Build_Stirrup_List(c.G, &count, c.lattice);
    g_stirrup_count = Copy_Grade_List(list, count, g_stirrup, kStirrup_List_Capacity);
    w.Ec2_Stirrup_Pos = Off_Separator(w.Ec2_Stirrup_Pos, g_stirrup, g_stirrup_count);
    Group_Label(c, c.y, "Schub-", "bewehrung", nullptr, true);
    SV_Add_Choice_List(c.area, x0 + 90, c.y + 6, g_stirrup, nf, 10, g_stirrup_count,
                       &w.Ec2_Stirrup_Pos, Active(A != 80));
    c.y += 33;
  }
  if (A == 33) {
    const bool by_bars = w.Ec2_Base_Reinf_By_Bars != 0;
    // Base reinforcement given by diameter and spacing is converted at each build, so that the
    // locked area field shows the result.
    if (by_bars) {
      int pos = w.Ec2_Base_Stirrup_Dia_Pos;
      // An invalid position falls back to the first diameter and is stored, so kDiaCm is read
      // inside its twelve entries.
      if (pos < 0 || pos >= kDiaCount) pos = w.Ec2_Base_Stirrup_Dia_Pos = 0;
      const double d = kDiaCm[pos];
      // Two legs of the bar per spacing, in cm²/m.
      const double spacing = w.Ec2_Base_Stirrup_Spacing;
      // Two legs have the area 2 * pi * d² / 4 = pi * d² / 2, and spacing * 0.01 turns centimetres
      // into metres. A bar of 0.8 cm at 20 cm gives 1.005 / 0.2 = 5.03 cm²/m. A spacing of
      // practically 0 gives 0 instead of a division by zero.
      w.Ec2_Shear_Base_Reinf =
          spacing <= 0.001 ? 0.0 : d * d * std::numbers::pi / 2.0 / (spacing * 0.01);
    }
    Group_Label(c, c.y, "Grund-", "bewehrung", nullptr, true);
    // Value 0 selects the typed area, 1 diameter and spacing. The half that is not chosen is
    // locked and its texts turn grey.
    SV_Add_Radio_Button(c.area, x0 + 103, c.y + 6, "", nf, BLACK_CI, 0, &w.Ec2_Base_Reinf_By_Bars,
                        &Always_Active);
    SV_Add_Edit_Double(c.area, x0 + 108 + 12, c.y + 6, &w.Ec2_Shear_Base_Reinf, "%6.2f", nf,
                       by_bars ? DGREY_CI : BLACK_CI, Active(!by_bars));
    Text(c, x0 + 180, c.y + 6, "cm²/m"_cp, by_bars ? DGREY_CI : BLACK_CI);
    SV_Add_Radio_Button(c.area, x0 + 250, c.y + 6, "     ", nf, BLACK_CI, 1,
                        &w.Ec2_Base_Reinf_By_Bars, &Always_Active);
    Text(c, x0 + 268, c.y + 6, "î"_cp, by_bars ? BLACK_CI : DGREY_CI);
    SV_Add_Choice_List(c.area, x0 + 278, c.y + 6, g_dia, nf, 2, kDiaCount,
                       &w.Ec2_Base_Stirrup_Dia_Pos, Active(by_bars));
    Text(c, x0 + 305, c.y + 6, "/", by_bars ? BLACK_CI : DGREY_CI);
    SV_Add_Edit_Double(c.area, x0 + 315, c.y + 6, &w.Ec2_Base_Stirrup_Spacing, "%4.0f", nf,
                       by_bars ? BLACK_CI : DGREY_CI, Active(by_bars));
    Text(c, x0 + 355, c.y + 6, "cm", by_bars ? BLACK_CI : DGREY_CI);
    c.y += 33;
  }

  // Ec2_Slab_Strip has two meanings: with c.lattice it is the design as a slab strip, without it
  // the omission of minimum reinforcement. strip_offered records that the first meaning was on the
  // page, so that the test for avoid below does not take one for the other.
  bool strip_offered = false;
  if (c.lattice && A != 32) {
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "Bemessung als Plattenstreifen", nf, BLACK_CI,
                     &w.Ec2_Slab_Strip, &Always_Active);
    if (w.Ec2_Slab_Strip) Note(c, c.y, "gemäß EC 2, 9.3.2(2)"_cp);
    strip_offered = true;
    c.y += 21;
  } else if (!c.lattice && A != 32 && A != 56 && A != 58) {
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "OHNE Mindestbewehrung", nf, BLACK_CI,
                     &w.Ec2_Slab_Strip, &Always_Active);
    // The note belongs to the clear box, the state in which the minimum reinforcement applies.
    if (!w.Ec2_Slab_Strip)
      Note(c, c.y, A == 80 ? "gemäß EC 2, 9.3.2(2)"_cp : "gemäß EC 2, 9.2.2(5)"_cp);
    c.y += 21;
  }
  // Guards against the second meaning of the flag: without c.lattice a set flag says nothing about
  // a strip.
  const bool strip_set = c.lattice && w.Ec2_Slab_Strip;
  // Application 80 gets the box in any case, 32 for kind 7 or a strip, the others if the strip box
  // was offered above and is ticked. So application 220 with kind 3, the newer mode and the strip
  // ticked gets it, while application 33 does not.
  const bool avoid = A == 80 || (A == 32 ? (c.kind == 7 || strip_set)
                                         : (strip_offered && w.Ec2_Slab_Strip));
  if (avoid) {
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "Schubbewehrung vermeiden", nf, BLACK_CI,
                     &w.Ec2_Avoid_Shear_Reinf, &Always_Active);
    // The warning stands in red because the choice raises the longitudinal reinforcement.
    if (w.Ec2_Avoid_Shear_Reinf)
      Note(c, c.y, "Erhöhung der Längsbewehrung !!"_cp, nullptr, c.red);
    c.y += 21;
  }

  // Continues on the same cursor; for some applications it adds nothing and c.y stays where it is.
  Lever_Arm(c);

  // Strut angle.
  Group_Label(c, c.y, "Druck-", "streben-", "winkel");
  SV_Add_Check_Box(c.area, x0 + 103, c.y, "minimiert", nf, BLACK_CI, &w.Ec2_Strut_Angle_Minimised,
                   &Always_Active);
  // The simplified variant refines the minimised angle and is shown together with it; application
  // 32 does not offer it.
  if (A != 32 && w.Ec2_Strut_Angle_Minimised)
    SV_Add_Check_Box(c.area, x0 + 203, c.y, "vereinfacht", nf, BLACK_CI, &w.Ec2_Strut_Simplified,
                     &Always_Active);
  c.y += 21;
  // A minimised angle is not an input, so the field is open while that box is clear.
  Field(c, x0 + 90, c.y, &w.Ec2_Strut_Angle, "  %6.2f", Active(!w.Ec2_Strut_Angle_Minimised));
  Text(c, x0 + 168, c.y, "°"_cp);
  c.y += 25;

  // The inclination of the reinforcement is asked for application 80 and for slab strips;
  // elsewhere the stored value is not touched here.
  if (A == 80 || strip_set) {
    Group_Label(c, c.y, "Bewehrungs-", "winkel");
    Field(c, x0 + 90, c.y + 6, &w.Ec2_Stirrup_Angle, "  %6.2f");
    Text(c, x0 + 168, c.y + 6, "°"_cp);
    c.y += 33;
  }
  // Cases with a composite joint: application 32 with whatever kind, 104 with kinds 1 and 2, 220
  // with kinds 1 to 3, and these in the newer mode alone. Application 104 with kind 3, for
  // instance, gets no joint.
  const bool joint_group =
      c.newer && (A == 32 || (A == 220 && c.kind == 3) ||
                  ((A == 104 || A == 220) && (c.kind == 1 || c.kind == 2)));
  if (joint_group || strip_set) {
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "Verbundfuge", nf, BLACK_CI, &w.Ec2_Shear_Joint,
                     &Always_Active);
    c.y += 21;
    if (w.Ec2_Shear_Joint) {
      // A position outside the four surfaces falls back to 0, the first entry, before the list is
      // shown.
      if (w.Ec2_Joint_Surface < 0 || w.Ec2_Joint_Surface > 3) w.Ec2_Joint_Surface = 0;
      Group_Label(c, c.y, "Ober-", "fläche"_cp);
      SV_Add_Choice_List(c.area, x0 + 90, c.y + 6, kJointSurfaces, nf, 10, 4,
                         &w.Ec2_Joint_Surface, &Always_Active);
      if (A != 32)
        SV_Add_Check_Box(c.area, x0 + 243, c.y + 6, "Zug senkrecht zur Fuge", nf, BLACK_CI,
                         &w.Ec2_Tension_Across_Joint, &Always_Active);
      c.y += 33;
      if (joint_group) {
        Group_Label(c, c.y, "Fugen-", "breite");
        // 0 is a valid entry and stands for the web width, as the note tells the user.
        Field(c, x0 + 90, c.y + 6, &w.Ec2_Joint_Width, "  %6.1f");
        Text(c, x0 + 168, c.y + 6, "cm");
        Note(c, c.y + 6, "(= 0: Stegbreite)");
        c.y += 33;
        if (A == 32) {
          Group_Label(c, c.y, "Lage der", "Fuge");
          // Measured from the top, for an upstand beam from the bottom; 0 puts the joint into the
          // tension zone.
          Field(c, x0 + 90, c.y + 6, &w.Ec2_Joint_Position, "  %6.1f");
          Text(c, x0 + 168, c.y + 6, "cm");
          Note(c, c.y + 6, "von oben, Überzug: von unten"_cp, "(= 0: im Zugbereich)");
          c.y += 33;
        }
      }
    }
  }
  if (A == 32) {
    SV_Add_Line(c.area, x0, c.y - 14, x0 + c.W - 60, c.y - 14, BLACK_CI);
    SV_Add_Check_Box(c.area, x0 + 20, c.y, "gestaffelte Bügelbewehrung"_cp, nf, BLACK_CI,
                     &w.Ec2_Staggered_Stirrups, &Always_Active);
    if (w.Ec2_Staggered_Stirrups) Note(c, c.y, "gemäß EC 2, 9.3.2(3)"_cp);
    c.y += 21;
    if (c.kind == 1 || c.kind == 2) {
      Bold(c, x0, c.y, "Plattenbalken / Überzug"_cp);
      c.y += 21;
      Text(c, x0, c.y, "Anteil der in die Flansche");
      Text(c, x0, c.y + 12, "ausgelagerten Bewehrung");
      Field(c, x0 + 200, c.y + 6, &w.Ec2_Flange_Reinf_Share, "%4.1f");
      Text(c, x0 + 245, c.y + 6, "% je Flanschseite");
      c.y += 33;
      // The sentence leaves a run of blanks into which the next call sets its one bold word. That
      // offset of 100 is fixed, so it has to be adjusted when the wording changes.
      Text(c, x0, c.y, "(Anschluss wird           nachgewiesen)");
      Bold(c, x0 + 100, c.y, "nicht");
      c.y += 21;
    }
  }
  // Asked for kinds 4 and 5 in the newer mode. For application 33 a note adds that the factor
  // applies to circular sections.
  if (c.newer && (c.kind == 4 || c.kind == 5)) {
    Group_Label(c, c.y, "Wirksamkeits-", "faktor");
    Field(c, x0 + 90, c.y + 6, &w.Ec2_Hoop_Factor, "    %4.2f");
    if (A == 33) Note(c, c.y + 6, "gilt nur für Kreisquerschnitte"_cp);
    c.y += 33;
  }
  if (c.newer && (A == 33 || A == 104 || A == 105 || A == 242)) {
    Bold(c, x0, c.y, "Torsion:");
    c.y += 21;
    Group_Label(c, c.y, "effektive", "Wanddicke");
    // 0 leaves the wall thickness to the clause named in the note, so an empty setting needs no
    // default.
    Field(c, x0 + 90, c.y + 6, &w.Ec2_Torsion_Wall, "  %6.2f");
    Text(c, x0 + 168, c.y + 6, "cm");
    Note(c, c.y + 6, "(= 0: gemäß EC 2, 6.3.2(1))"_cp);
    c.y += 33;
  }
  c.y += 4;
}

}  // namespace

// Builds the Eurocode 2 page: it fills the context, clears the area, draws the title and then the
// sections from top to bottom. The context travels by reference, since its cursor c.y carries the
// position from section to section, and the inputs are bound to the working copy. Corrected
// positions and derived values are written to that copy while building, so a build changes data as
// well as the display. Checks_Sections takes over after the shear design.
void Bar_Options_Page_EC2(int area, int member_kind) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  Context c;
  c.area = area;
  c.kind = member_kind;
  const int app = CurOb_Application_Number();
  // Taken from the raw number, because the mapping below hides the difference: 114 becomes 104 and
  // 115 becomes 105, and from then on c.bridge tells them from the plain ones.
  c.bridge = app == 114 || app == 115;
  // Related applications share one layout. The sections test c.A, so 35 gets the rows of 33.
  c.A = app == 114 ? 104 : app == 115 ? 105 : app == 35 ? 33 : app;
  c.newer = Get_Bar_Options_Mode() >= 2;

  // Context, class lists, switches and look.
  Fill_Lists();
  // Code of the grade lists. A list and the lookups by position must use the same code, or a
  // position would point to another grade. Application 114, for instance, has been mapped to 104
  // and gets 4 as a bridge, while 32 gets 2 and 94 gets 7.
  c.G = (c.A == 32 || c.A == 56) ? 2 : c.A == 94 ? 7 : c.bridge ? 4 : 1;
  // Set for application 32, and for 220 with kind 3, in the newer mode. It is passed on to the bar
  // and stirrup lists and governs the slab strip rows.
  c.lattice = c.newer && (c.A == 32 || (c.A == 220 && c.kind == 3));
  c.crack_group = !(c.A == 242 && !c.newer);
  // Applications 32, 58 and 94 show no concrete and bar blocks on this page; their density is set
  // to a fixed value further down.
  const bool materials = c.A != 32 && c.A != 58 && c.A != 94;
  const bool grade_note = c.A == 94 || c.bridge;
  // Comes before the first drawing call, as the helpers take their fonts and tints from
  // Bar_Options_Page_Style.
  Set_Bar_Options_Page_Style();
  c.red = Nearest_RGB_Color(255, 0, 0);
  const Bar_Options_Page_Layout_State& L = Bar_Options_Page_Layout;
  // The layout is copied into the context, so the moving cursor leaves the shared layout state
  // unchanged.
  c.x0 = L.left;
  c.y = L.top;
  c.W = L.page_width;
  c.N = L.half_width;

  // Application 58 keeps the items already in the area and adds to them. For the others the
  // clearing has to come before the next test, so that a member without design leaves an empty
  // page and not the old one.
  if (c.A != 58) SV_Clear_Items(area);
  if (!w.Design_Member) return;

  // Title.
  if (c.A != 94) {
    SV_Add_Filled_Rect(area, c.x0 - 5, c.y - 12, c.x0 + c.W, c.y + 4,
                       Bar_Options_Page_Style.title_tint);
    char title[96];
    // Bounded by the buffer, so a long designation would be cut off.
    std::snprintf(title, sizeof title, "Nachweise nach %s",
                  Code_Designation(c.bridge ? kCode_EN_1992_2 : kCode_EN_1992_1_1, 0, 1));
    Bold(c, c.x0, c.y, title, WHITE_CI);
    c.y += 25;
  }

  // Grade lists, positions off separators.
  int count = 0;
  // Concrete_Block needs these entries and their count to correct the position, so the list is
  // copied before the sections run.
  const Grade_Choice_Item* concrete = Build_Concrete_List(c.G, &count);
  g_concrete_count = Copy_Grade_List(concrete, count, g_concrete, kConcrete_List_Capacity);
  // Done here for both positions, so that they are also corrected in applications that do not show
  // the material blocks.
  w.Ec2_Concrete_Pos = Concrete_List_Skip_Separator(w.Ec2_Concrete_Pos, c.G);
  w.Ec2_Rebar_Pos = Rebar_List_Skip_Separator(w.Ec2_Rebar_Pos, c.G);

  // Concrete class of the host's material data.
  if (w.Material_Concrete_Known) {
    // The box is offered when the host names a concrete; Concrete_Block makes the same test before
    // it honours the flag.
    SV_Add_Check_Box(area, c.x0 + 20, c.y, "Betongüte entspr. Materialdaten"_cp,
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Ec2_Concrete_From_Material,
                     &Always_Active);
    c.y += 21;
  }

  // Materials, creep and shrinkage, exposure classes.
  if (materials)
    Concrete_Block(c);
  else
    w.Ec2_Density = 2200.0;
  // Has to follow Concrete_Block, because its strengths are computed from the concrete position
  // and the density settled there.
  if (Get_Bar_Options_Creep_Group() && c.newer) Creep_Group(c);
  if (materials) Rebar_Block(c, grade_note);
  if (Get_Bar_Options_Exposure_Group()) Exposure_Group(c);

  // Bending and shear design.
  Bending_Section(c);
  Shear_Section(c);

  // Fire, serviceability and the end of the page.
  Checks_Sections(c);
}
