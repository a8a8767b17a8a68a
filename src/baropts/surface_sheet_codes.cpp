// The Eurocode 2 and DIN 1045-1 (DIN-Fb 102) pages of the surface design
// options: one builder for both sets, the differences by set.
#include <cstdio>

#include "annex/designation.hpp"
#include "baropts/creep_rows.hpp"
#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/surface_sheet.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "material/material_values.hpp"

namespace {

// Builds the design-code page of the surface options for either parallel set of the working copy.
// Set_View holds pointers to the fields of one set, and Page walks down the view with the cursor
// y, adding the rows of each block. Fields are bound to the working copy by address, and a build
// also writes to it: it clamps values, serves the compute switches and clears options that are not
// offered. The sheet runs the build again after each change, so rows that depend on a switch
// appear or vanish then.
Surface_Options_Sheet_Values& w = Surface_Options_Sheet_Copy;
const Bar_Options_Page_Style_State& st = Bar_Options_Page_Style;
// Constant active flags. The view takes such flags by address, so they need static storage; a Page
// is a temporary that is gone after the build.
int g_on = 1, g_off = 0;

// The record fields of one set that the page binds.
struct Set_View {
  bool ec2;
  Surface_Sheet_Set* p;
  // These point into the record held by the working copy, so a change on the page is visible to
  // the next build without any copying.
  int32_t *concrete, *rebar, *stirrup, *from_material, *creep, *shear, *no_min_shear,
      *strut_simplified, *joint, *joint_surface, *joint_tension, *crack, *crack_limit, *bond,
      *restraint_inside, *short_term, *slow, *fatigue, *stress, *watertight, *plain;
  double *density, *fck, *alpha, *n, *ecm, *fctm, *fyk, *ftk, *eps_su, *es, *transverse, *phi,
      *eps_cs, *strut, *reinf_angle, *cover, *sigma_rd, *wk, *wk_top, *kzt, *kzt0,
      *dia[4],  // z- (top) directions 1 and 2, then z+ (bottom)
      *d_rsk, *d_rskv, *min_xd;
};
// P is the field prefix of the set, E tells whether it is the EC 2 set, PAGE names its page forms.
// The initialiser is positional: a member added to Set_View needs its address at the same place
// here, and two swapped fields of the same type would compile without complaint.
#define SET_VIEW(P, E, PAGE)                                                                     \
  Set_View {                                                                                     \
    E, &PAGE, &w.r.P##_Concrete_Pos, &w.r.P##_Rebar_Pos, &w.r.P##_Stirrup_Pos,                  \
        &w.r.P##_Concrete_From_Material, &w.r.P##_Creep_Shrinkage, &w.r.P##_Shear_Design,       \
        &w.r.P##_No_Min_Shear_Reinf, &w.r.P##_Strut_Simplified, &w.r.P##_Shear_Joint,           \
        &w.r.P##_Joint_Surface, &w.r.P##_Tension_Across_Joint, &w.r.P##_Crack_Check,            \
        &w.r.P##_Crack_Load_Limit, &w.r.P##_Bond, &w.r.P##_Restraint_Inside,                    \
        &w.r.P##_Short_Term_Load, &w.r.P##_Slow_Hardening, &w.r.P##_Fatigue_Check,              \
        &w.r.P##_Stress_Check, &w.r.P##_Watertight_Check, &w.r.P##_Plain_Concrete,              \
        &w.r.P##_Density, &w.r.P##_Fck, &w.r.P##_Alpha, &w.r.P##_Exponent_N, &w.r.P##_Ecm,      \
        &w.r.P##_Fctm, &w.r.P##_Rebar_Fyk, &w.r.P##_Rebar_Ftk, &w.r.P##_Rebar_Eps_Su,           \
        &w.r.P##_Rebar_Es, &w.r.P##_Transverse_Factor, &w.r.P##_Creep_Coeff,                    \
        &w.r.P##_Shrink_Strain, &w.r.P##_Strut_Angle, &w.r.P##_Reinf_Angle,                     \
        &w.r.P##_Cover_Compression, &w.r.P##_Sigma_Rd_Max_Factor, &w.r.P##_Crack_Width,         \
        &w.r.P##_Crack_Width_Top, &w.r.P##_Kzt, &w.r.P##_Kzt0,                                  \
        {&w.r.P##_Bar_Dia_Top_1, &w.r.P##_Bar_Dia_Top_2, &w.r.P##_Bar_Dia_Bottom_1,             \
         &w.r.P##_Bar_Dia_Bottom_2},                                                            \
        &w.r.P##_Fatigue_dSigma_Rsk, &w.r.P##_Fatigue_dSigma_RskV, &w.r.P##_Min_Depth_XD        \
  }

// A grade list converted to the entry type of the choice control. From() limits the count to 0 to
// 64: -1 gives an empty list and 70 gives the first 64 entries.
struct Choices {
  SV_Choice_Entry e[64];
  int n = 0;
  void From(const Grade_Choice_Item* items, int count) {
    n = count < 0 ? 0 : count > 64 ? 64 : count;
    for (int i = 0; i < n; ++i) e[i] = {items[i].colour, items[i].text};
  }
};
// Index 0 is the DIN set, 1 the EC 2 set. The storage is static because the choice lists on the
// view refer to these entries.
Choices g_concrete[2], g_rebar[2], g_stirrup[2];

// State of one build. The callers supply just v and s; the remaining members take their initial
// values from the working copy and from Surface_Sheet. code reads s, so s has to be declared
// before it.
struct Page {
  int v;
  Set_View s;
  // Bridges arrive here as 104 or 105. Where they differ from other positions, the code asks
  // w.bridge as well.
  int a = w.effective;
  int W = Surface_Sheet.page_width;
  int note = Surface_Sheet.column_start + 12;
  int box = Surface_Sheet.column_box + 12;
  int code = s.ec2 ? 4 : 1;
  int L = w.list_code;
  int y = 20;
  int grey = Nearest_RGB_Color(190, 190, 190);
  int shift = 0;  // pixels the right column moves left (crack block)

  // A negative font or colour selects the normal font or black.
  void Text(int x, int yy, const char* t, int font = -1, int colour = -1) const {
    SV_Add_Text(v, x, yy, t, font < 0 ? st.normal_font : font, colour < 0 ? BLACK_CI : colour, 0);
  }
  // A label with its subscript in its first double blank, or after it.
  void Sub(int x, int yy, const char* main, const char* sub, int colour = -1) const {
    Text(x, yy, main, -1, colour);
    Text(x + din_page::Gap_Offset(main, 0), yy + 2, sub, st.small_font, colour);
  }
  void Field(int x, int yy, double* value, const char* format, int* active = &g_on) const {
    SV_Add_Edit_Double(v, x, yy, value, format, st.normal_font, BLACK_CI, active);
  }
  void Check(int x, int yy, const char* label, int* state, bool bold = false,
             int* active = &g_on) const {
    SV_Add_Check_Box(v, x, yy, label, bold ? st.bold_font : st.normal_font, BLACK_CI, state,
                     active);
  }
  // Covers 16 pixels around the text line at y. It is added before the text that stands on it.
  void Band(int colour) const {
    SV_Add_Filled_Rect(v, 7, y - 12, W + 12, y + 4, colour);
  }
  // Moves down 30 pixels and adds a heading. With a state the heading is a check box that switches
  // the block, and the caller tests the same state before adding rows; with null it is plain text.
  void Section(const char* title, int* state) {
    y += 30;
    Band(st.heading_tint);
    if (state)
      Check(32, y, title, state, true);
    else
      Text(12, y, title, st.bold_font);
  }
  // A label with its subscript and a word after both.
  void Tail_Word(int x, int yy, const char* main, const char* sub, const char* word) const {
    // The word starts after the label, the width of the subscript in the small font and 3 more
    // pixels.
    const int dx = din_page::Gap_Offset(main, 0);
    Sub(x, yy, main, sub);
    Text(x + dx + din_page::Gap_Offset(sub, 0, st.small_font) + 3, yy, word);
  }
  // An explanation box of up to three lines in the right column, moved left
  // by `shift` pixels.
  void Note(int yy, const char* text, const char* second = nullptr, const char* third = nullptr) const {
    // Lines are 12 pixels apart, so the box ends 4, 16 or 28 pixels below the first one. The shift
    // moves text and left edge while the right edge stays, so a positive shift widens the box.
    const int bottom = yy + (third ? 28 : second ? 16 : 4);
    SV_Add_Filled_Rect(v, box - shift, yy - 12, W + 7, bottom, st.panel_tint);
    Text(note - shift, yy, text, st.small_font);
    if (second) Text(note - shift, yy + 12, second, st.small_font);
    if (third) Text(note - shift, yy + 24, third, st.small_font);
  }
  const char* Din(const char* din, const char* fb) const { return w.bridge ? fb : din; }

  // Adds the rows for concrete, creep, reinforcement and exposure. It also settles the list
  // positions and the density, which later blocks and the material formulas read, so it has to run
  // before them.
  void Materials() {
    int n = 0;
    const int i = s.ec2 ? 1 : 0;
    {
      const Grade_Choice_Item* items = Build_Concrete_List(L, &n);
      g_concrete[i].From(items, n);
    }
    {
      const Grade_Choice_Item* items = Build_Rebar_List(L, &n, 0);
      g_rebar[i].From(items, n);
    }
    *s.concrete = Concrete_List_Skip_Separator(*s.concrete, L);
    *s.rebar = Rebar_List_Skip_Separator(*s.rebar, L);
    // Without a class supplied by the host the check box is not offered. The flag is then cleared,
    // which keeps the concrete list editable.
    if (w.host_class_flag) {
      y += 22;
      Check(32, y, "Betongüte entspr. Materialdaten"_cp, s.from_material);
    } else {
      *s.from_material = 0;
    }
    // Application 94 has no choice of concrete or reinforcing steel on this page, hence the fixed
    // density.
    if (a == 94) {
      *s.density = 2200.0;
    } else {
      y += 26;
      Text(12, y, "Betongüte"_cp, st.bold_font);
      // Taken over again at each build, so the class follows the host while the box is ticked. The
      // list is inactive during that time.
      if (*s.from_material) *s.concrete = w.host_class;
      SV_Add_Choice_List(v, 102, y, g_concrete[i].e, st.normal_font, 10, g_concrete[i].n,
                         s.concrete, *s.from_material ? &g_off : &g_on);
      int kind = 0;
      // Yields the kind that decides the rows below: 0 has a fixed density, 1 a density within
      // limits, 2 opens the fields of a free concrete.
      Concrete_List_Properties(s.ec2 ? (w.bridge ? 21 : 4) : (w.bridge ? 2 : 1), *s.concrete,
                               *s.density, &kind, nullptr, nullptr, nullptr);
      if (kind == 0) *s.density = 2200.0;
      // The limits apply to the host's density as well. Changing from a class of kind 0 leaves
      // 2200 in the field, which becomes 2000 here; an entry of 700 becomes 800.
      if (kind == 1) {
        if (*s.from_material) *s.density = w.host_density;
        if (*s.density < 800.0) *s.density = 800.0;
        if (*s.density > 2000.0) *s.density = 2000.0;
      }
      if (kind == 1 || kind == 2) {
        y += 22;
        Text(12, y, "Rohdichte");
        Field(102, y, s.density, "%6.0f", kind == 1 && *s.from_material ? &g_off : &g_on);
        Text(160, y, "kg/m\xFA");
      }
      if (!s.ec2) {
        y += 22;
        Sub(12, y, "\xE0", "");
        Field(102, y, s.alpha, "%5.2f");
        if (kind != 2) Note(y, "Abminderungsbeiwert");
      }
      if (kind == 2) {
        y += 22;
        Sub(12, y, "f", "ck");
        // The minus sign is a label of its own. The two strains below are held as positive numbers
        // in the page forms.
        Text(84, y, "-");
        Field(102, y, s.fck, "%5.1f");
        Text(160, y, "MN/m²"_cp);
        y += 22;
        Sub(12, y, "\xBE", "c2");
        Text(84, y, "-");
        Field(102, y, &s.p->eps_c2, "%5.2f");
        Text(160, y, "\x89");
        y += 22;
        Sub(12, y, "\xBE", "c2u");
        Text(84, y, "-");
        Field(102, y, &s.p->eps_c2u, "%5.2f");
        Text(160, y, "\x89");
        y += 22;
        Sub(12, y, "n", "c");
        Field(102, y, s.n, "%5.2f");
        y += 26;
        // The icon button sets this flag, and the build that follows serves it. Clearing it makes
        // the calculation happen once; otherwise each later build would overwrite a modulus typed
        // by hand. 30 is the class index of a free concrete in the material formulas.
        if (s.p->ecm_button) {
          *s.ecm = Concrete_Ecm(code, 30, *s.fck, *s.density, nullptr);
          s.p->ecm_button = 0;
        }
        SV_Add_Filled_Rect(v, box, y - 14, W + 7, y + 6, st.panel_tint);
        SV_Add_Icon_Button(v, box + 4, y + 4, 1, &s.p->ecm_button);
        Tail_Word(box + 28, y, "E", "cm", "berechnen");
        Sub(12, y, "E", "cm");
        Field(102, y, s.ecm, "%7.0f");
        Text(170, y, "MN/m²"_cp);
        // The law stands at the foot of its place (210 to 15 pixels above
        // the row), beside the rows of the free concrete: the host draws a
        // picture from the top of its place, so the top is moved down by
        // the place's height less the picture's (84 pixels).
        SV_Add_Bitmap(v, "tools\\bemop_fcd.bmp", box + 17, y - 15 - 84, W + 7, y - 15, WHITE_CI);
        if (Get_Surface_Options_Mode() >= 2) {
          y += 26;
          // Works like the modulus button above, but the present value is handed to the formula as
          // well.
          if (s.p->fctm_button) {
            *s.fctm = Concrete_Fctm(code, 30, *s.fck, *s.density, *s.fctm);
            s.p->fctm_button = 0;
          }
          SV_Add_Filled_Rect(v, box, y - 14, W + 7, y + 6, st.panel_tint);
          SV_Add_Icon_Button(v, box + 4, y + 4, 1, &s.p->fctm_button);
          Tail_Word(box + 28, y, "f", "ctm", "berechnen");
          Sub(12, y, "f", "ctm");
          Field(102, y, s.fctm, "%5.2f");
          Text(160, y, "MN/m²"_cp);
        }
      }
    }
    // Called outside the branch above, so that application 94 gets the creep rows too.
    Creep();
    if (a != 94) {
      y += 30;
      // Compared after the separator has been skipped, so that the position names a real entry of
      // the list.
      const bool free_steel = *s.rebar == Rebar_List_Free_Index(L, 0);
      if (free_steel) y += 7;
      Text(12, y - 6, "Längs-"_cp, st.bold_font);
      Text(12, y + 6, "bewehrung", st.bold_font);
      SV_Add_Choice_List(v, 102, y, g_rebar[i].e, st.normal_font, 10, g_rebar[i].n, s.rebar,
                         &g_on);
      if (*s.rebar == 2 && (L == 4 || L == 7)) Note(y, L == 4 ? "= BSt 500 B" : "= BSt 500 A");
      if (free_steel) {
        // The picture of the steel law runs from the list row down to the last of the four rows,
        // 88 pixels further down.
        const int top = y;
        const struct { const char* m; const char* sub; double* value; const char* unit; } rows[] = {
            {"f", "yk", s.fyk, "MN/m²"_cp}, {"f", "tk", s.ftk, "MN/m²"_cp},
            {"\xBE", "su", s.eps_su, "\x89"}, {"E", "s", s.es, "MN/m²"_cp}};
        for (const auto& r : rows) {
          y += 22;
          Sub(12, y, r.m, r.sub);
          Field(102, y, r.value, "%7.1f");
          Text(170, y, r.unit);
        }
        SV_Add_Bitmap(v, "tools\\bemop_fyk.bmp", box + 17, top, W + 7, y, WHITE_CI);
      }
    }
    if (Get_Surface_Options_Exposure_Group()) {
      y += 30;
      SV_Add_Filled_Rect(v, 7, y - 12, W + 12, y + 4, st.panel_tint);
      Check(32, y, "Expositionsklasse", &s.p->exposure_on);
      Text(note, y, "ohne Einfluss auf die Bemessung", st.small_font);
      if (s.p->exposure_on) {
        // Static because the lists are bound to them beyond this build. Only the second list
        // differs between the sets, so it alone exists twice.
        static SV_Choice_Entry corrosion[11], attack[2][11], concrete[5];
        static const char* const kXc[] = {"X0 ", "XC1", "XC2", "XC3", "XC4", "XD1",
                                          "XD2", "XD3", "XS1", "XS2", "XS3"};
        static const char* const kXf[] = {"XF1", "XF2", "XF3", "XF4", "XA1", "XA2",
                                          "XA3", "???", "???", "???", "---"};
        static const char* const kXm[] = {"XM1", "XM2", "XM3"};
        static const char* const kW[] = {"WO ", "WF ", "WA ", "WS ", "---"};
        for (int k = 0; k < 11; ++k) {
          corrosion[k] = {0, kXc[k]};
          // The DIN set shows XM1 to XM3 at the positions 7 to 9. Both sets keep eleven entries,
          // so position 10 means "---" in either of them and a stored position needs no
          // conversion.
          attack[i][k] = {0, (!s.ec2 && k >= 7 && k <= 9) ? kXm[k - 7] : kXf[k]};
        }
        for (int k = 0; k < 5; ++k) concrete[k] = {0, kW[k]};
        const struct { const char* t; SV_Choice_Entry* e; int n; } rows[] = {
            {"für Bewehrungskorrosion"_cp, corrosion, 11},
            {"für Betonangriff"_cp, attack[i], 11},
            {"für Betonkorrosion"_cp, concrete, 5}};
        for (int k = 0; k < 3; ++k) {
          y += 22;
          Text(32, y, rows[k].t);
          SV_Add_Choice_List(v, 192, y, rows[k].e, st.normal_font, 4, rows[k].n,
                             &s.p->exposure[k], &g_on);
        }
      }
    }
  }

  // Adds the creep and shrinkage rows if the group is offered and the mode is at least 2. Each of
  // the two values is either typed in or calculated from further input rows; the calculated one is
  // written to the same bound value.
  void Creep() {
    if (!Get_Surface_Options_Creep_Group() || Get_Surface_Options_Mode() < 2) return;
    // This application has no concrete row above, so the block brings its own heading.
    if (a == 94) {
      y += 30;
      Band(st.heading_tint);
      Text(12, y, "Allgemeines", st.bold_font);
    }
    y += 26;
    Check(32, y, "Kriechen und Schwinden", s.creep);
    if (!*s.creep) return;
    Text(220, y, "(nur für Nachweise im GZG)"_cp, st.small_font);
    double fck = 0.0, fcm = 0.0;
    // The strengths are needed for a calculation alone. With both switches off they stay 0 and are
    // not used.
    if (s.p->compute_creep || s.p->compute_shrinkage) {
      fck = -Concrete_List_Strength(*s.concrete, *s.fck, L);
      fcm = Concrete_Fcm(code, fck, *s.density);
    }
    y += 24;
    Sub(32, y, "\xDA(\xEC,t   )", "0k");
    Field(102, y, s.phi, "%5.2f", s.p->compute_creep ? &g_off : &g_on);
    SV_Add_Filled_Rect(v, box, y - 12, W + 7, y + 4, st.panel_tint);
    Check(note, y, "\xDA(\xEC,t   ) berechnen", &s.p->compute_creep);
    Text(note + din_page::Gap_Offset("\xDA(\xEC,t   ) berechnen", 0), y + 2, "0k", st.small_font);
    // Creep_Input_Rows adds its rows, moves y past them and returns the coefficient. While the
    // switch is on, each build replaces the stored value, which is why the field above is
    // inactive. The switches are off after a load, so a stored coefficient is shown as it was
    // saved.
    if (s.p->compute_creep) *s.phi = Creep_Input_Rows(v, W - 20, 32, &y, fcm, 4);
    y += 24;
    Sub(32, y, "\xBE", "cs,\xEC");
    Field(102, y, s.eps_cs, "%6.3f", s.p->compute_shrinkage ? &g_off : &g_on);
    Text(160, y, "\x89");
    SV_Add_Filled_Rect(v, box, y - 12, W + 7, y + 4, st.panel_tint);
    Check(note, y, "\xBE      berechnen", &s.p->compute_shrinkage);
    Text(note + din_page::Gap_Offset("\xBE      berechnen", 0), y + 2, "cs,\xEC", st.small_font);
    // The last argument tells the shrinkage rows whether the creep rows have been added above
    // them.
    if (s.p->compute_shrinkage)
      *s.eps_cs = Shrinkage_Input_Rows(v, W - 20, 32, &y, fcm, fck, s.ec2 ? 4 : 1,
                                       s.p->compute_creep);
  }

  // Plain concrete loses the rows for minimum reinforcement but keeps the transverse
  // reinforcement. The minimum is chosen by a check box for walls (103, 94) or slabs (104), and by
  // a list of kinds for the other applications.
  void Bending() {
    Section("Biegebemessung", nullptr);
    if (!*s.plain) {
      y += 26;
      Text(12, y - 6, "Mindest-");
      Text(12, y + 6, "bewehrung");
      bool wall_row = false;
      if (a == 103 || a == 94) {
        Check(102, y, "für Wände"_cp, &s.p->min_reinf_on);
        if (a == 103) Note(y, s.ec2 ? "gemäß EC 2, 9.6.2"_cp : "gemäß DIN 1045-1, 13.7.1"_cp);
        // The direction row is offered for walls with minimum reinforcement, except on the DIN
        // page of application 94.
        wall_row = s.p->min_reinf_on && (s.ec2 || a != 94);
      } else if (a == 104) {
        Check(102, y, "für Platten"_cp, &s.p->min_reinf_on);
        Note(y, s.ec2 ? "gemäß EC 2, 9.3.1.1"_cp
                      : Din("gemäß DIN 1045-1, 13.1.1"_cp, "gemäß DIN-Fb 102, 5.4.2.1.1"_cp));
      } else {
        static const SV_Choice_Entry kKinds[] = {
            {0, "    keine  "}, {0, "Platte/Wand"}, {0, "    Platte "}, {0, "    Wand   "}};
        SV_Add_Choice_List(v, 102, y, kKinds, st.normal_font, 11, 4, &s.p->min_reinf_kind, &g_on);
        // In the list form the switch follows the list: kind 0 turns it off, 1 to 3 turn it on. It
        // has to be set before the direction row, which uses it as its active flag.
        s.p->min_reinf_on = s.p->min_reinf_kind > 0;
        static const char* const kEc2[] = {nullptr, "gemäß EC 2, 9.3.1.1 und 9.6.2"_cp,
                                           "gemäß EC 2, 9.3.1.1"_cp, "gemäß EC 2, 9.6.2"_cp};
        static const char* const kDin[] = {nullptr, "gemäß DIN 1045-1, 13.1.1 und 13.7.1"_cp,
                                           "gemäß DIN 1045-1, 13.1.1"_cp,
                                           "gemäß DIN 1045-1, 13.7.1"_cp};
        static const char* const kFb[] = {nullptr, "gemäß DIN-Fb 102, 5.4.2.1.1/5.4.7.2(1)*P"_cp,
                                          "gemäß DIN-Fb 102, 5.4.2.1.1"_cp,
                                          "gemäß DIN-Fb 102, 5.4.7.2(1)*P"_cp};
        const int k = s.p->min_reinf_kind;
        // The range test keeps position 0, which has no text, and any position outside the tables
        // away from the lookup.
        if (k >= 1 && k <= 3) Note(y, s.ec2 ? kEc2[k] : w.bridge ? kFb[k] : kDin[k]);
        // Kinds 1 and 3 include a wall, so they need a direction. This holds for 105 and its
        // bridge form, not for 121.
        wall_row = a == 105 && (k == 1 || k == 3);
      }
      if (wall_row) {
        static const SV_Choice_Entry kDir[] = {
            {0, "-1- und -2-"}, {0, "      -1-  "}, {0, "      -2-  "}};
        y += 22;
        Text(102, y, "für"_cp);
        SV_Add_Choice_List(v, 130, y, kDir, st.normal_font, 11, 3, &s.p->wall_direction,
                           &s.p->min_reinf_on);
        Note(y, "Bewehrungsrichtung");
      }
    }
    y += 24;
    Check(32, y, "Querbewehrung", &s.p->transverse_on);
    if (s.p->transverse_on) {
      Field(180, y, s.transverse, "%4.2f", &s.p->transverse_on);
      Text(230, y, "* A");
      Text(252, y + 2, "s,Hauptbewehrung", st.small_font);
    }
  }

  void Shear() {
    // For these applications the same switch stands for the principal compressive stress check,
    // with one factor as its input. The rows for stirrups and struts do not apply.
    if (a == 103 || a == 94) {
      Section("Hauptdruckspannungsnachweis", s.shear);
      if (*s.shear) {
        y += 24;
        Sub(32, y, "\xCC         =", "Rd,max");
        Field(102, y, s.sigma_rd, "%5.2f");
        Sub(160, y, "* f", "cd");
      }
      return;
    }
    Section("Schubbemessung", s.shear);
    // With plain concrete the heading and its switch remain, but no rows follow.
    if (!*s.shear || *s.plain) return;
    const int i = s.ec2 ? 1 : 0;
    int n = 0;
    {
      const Grade_Choice_Item* items = Build_Stirrup_List(L, &n, 0);
      g_stirrup[i].From(items, n);
    }
    *s.stirrup = Rebar_List_Skip_Separator(*s.stirrup, L);
    y += 26;
    Text(12, y - 6, "Schub-", st.bold_font);
    Text(12, y + 6, "bewehrung", st.bold_font);
    SV_Add_Choice_List(v, 102, y, g_stirrup[i].e, st.normal_font, 10, g_stirrup[i].n, s.stirrup,
                       &g_on);
    y += 24;
    Check(32, y, "OHNE Mindestbewehrung", s.no_min_shear);
    if (!*s.no_min_shear)
      Note(y, s.ec2 ? "gemäß EC 2, 9.3.2(2)"_cp
                    : Din("gemäß DIN 1045-1, 13.3.3(2)"_cp, "gemäß DIN-Fb 102, 5.4.3.3(2)*P"_cp));
    if (Get_Surface_Options_Mode() >= 2) {
      // The cover has to be greater than 0, as the explanation below says. A missing value is
      // replaced by 2.0 cm at the build, before the field is added.
      if (*s.cover < 0.01) *s.cover = 2.0;
      y += 26;
      Text(12, y + 2, "innerer");
      Text(12, y + 14, "Hebelarm");
      Text(102, y, "z aus Biegebemessung");
      // The shift is subtracted, so -10 moves the box 10 pixels to the right. It is reset at once
      // because later notes use it too.
      shift = -10;  // clear of the long text beside it
      Note(y, "s. Nachweisoptionen");
      shift = 0;
      y += 15;
      Sub(102, y, "z = 0.9 d ¾ d - 2 c"_cp, "v,D");
      y += 15;
      Sub(102, y, "z aus Biegebemessung ¾ d - 2 c"_cp, "v,D");
      y += 21;
      Sub(102, y, "mit c", "v,D");
      Field(160, y, s.cover, " %3.1f");
      Text(205, y, "cm");
      Note(y, "Betondeckung zur Druckbew. (c    > 0)");
      Text(note + din_page::Gap_Offset("Betondeckung zur Druckbew. (c    > 0)", 0, st.small_font),
           y + 2, "v,D", st.small_font);
    }
    y += 26;
    Text(12, y - 12, "Druck-");
    Text(12, y, "streben-");
    Text(12, y + 12, "winkel");
    Check(102, y, "minimiert", &s.p->strut_minimised);
    if (s.p->strut_minimised) Check(200, y, "vereinfacht", s.strut_simplified);
    y += 22;
    // A minimised strut angle is found by the design, so the entered angle stays visible but
    // cannot be changed.
    Field(102, y, s.strut, "%5.1f", s.p->strut_minimised ? &g_off : &g_on);
    Text(160, y, "\xF8");
    if (w.newer) {
      y += 26;
      Text(12, y - 6, "Bewehrungs-");
      Text(12, y + 6, "winkel");
      Field(102, y, s.reinf_angle, "%5.1f");
      Text(160, y, "\xF8");
      y += 24;
      Check(32, y, "Verbundfuge", s.joint);
      if (*s.joint) {
        static const SV_Choice_Entry kSurface[] = {
            {0, "verzahnt  "}, {0, "rau       "}, {0, "glatt     "}, {0, "sehr glatt"}};
        y += 24;
        Text(12, y - 6, "Ober-");
        Text(12, y + 6, "fläche"_cp);
        SV_Add_Choice_List(v, 102, y, kSurface, st.normal_font, 10, 4, s.joint_surface, &g_on);
        Check(220, y, "Zug senkrecht zur Fuge", s.joint_tension);
      }
    }
  }

  void Crack() {
    Section("Rissnachweis", s.crack);
    if (!*s.crack) return;
    // The row for limiting the crack width appears on the EC 2 page in any mode. The DIN page has
    // it from mode 2 on, and not for bridges.
    const bool limit_row = s.ec2 || (Get_Surface_Options_Mode() >= 2 && !w.bridge);
    if (a == 94) {
      y += 10;
      // The diameter fields sit on the picture, above its bar rows.
      const int px = s.ec2 ? 37 : 12;
      SV_Add_Bitmap(v, "tools\\fwbemop_Riss1.bmp", px, y, 237, y + 120, SV_Get_Background(v));
      // This application offers one pair of diameters. It is copied to the second face below, so
      // both faces carry the same values.
      Field(px + 23, y + 40, s.dia[0], "%3.0f");
      Field(px + 123, y + 40, s.dia[1], "%3.0f");
      *s.dia[2] = *s.dia[0];
      *s.dia[3] = *s.dia[1];
      y += 140;
      Sub(12, y, "Rissbreite w", "k");
      Field(102, y, s.wk, "%5.2f");
      // The call names no field, so it has to follow directly after the field whose input it
      // checks.
      SV_Set_Change_Callback(v, Clamp_Tenth_To_One_Callback);
      Text(160, y, "mm");
    } else {
      y += 24;
      Text(12, y, "î der rissverteilenden Längsbewehrung:"_cp);
      Text(37, y + 18, " -1-       -2-");
      // Application 121 names its two faces n- and n+ instead of z- and z+.
      const char* faces[2] = {a == 121 ? "n-" : "z-", a == 121 ? "n+" : "z+"};
      for (int f = 0; f < 2; ++f) {
        // The first step is longer because the line with the direction names lies in between. Face
        // f uses dia[2f] and dia[2f + 1], so the first row binds 0 and 1 and the second 2 and 3.
        y += f == 0 ? 38 : 20;
        Text(12, y, faces[f]);
        Field(37, y, s.dia[2 * f], "%3.0f");
        Field(87, y, s.dia[2 * f + 1], "%3.0f");
        Text(137, y, "mm");
      }
      // With the extended options each face has its own crack width. Without them a single width
      // is shown, labelled without a face, and the top value is left as it is.
      if (Get_Extended_Options_Switch()) {
        y += 24;
        Sub(12, y, "Rissbreite w", "k,z-");
        Field(130, y, s.wk_top, "%5.2f");
        SV_Set_Change_Callback(v, Clamp_Tenth_To_One_Callback);
        Text(185, y, "mm");
        Note(y, "wk < 0.30 mm: häufige oder seltene Ewk"_cp, "wk ‗ 0.30 mm: quasi-ständige Ewk"_cp);
        y += 12;
      }
      y += 22;
      Sub(12, y, "Rissbreite w", Get_Extended_Options_Switch() ? "k,z+" : "k");
      Field(130, y, s.wk, "%5.2f");
      SV_Set_Change_Callback(v, Clamp_Tenth_To_One_Callback);
      Text(185, y, "mm");
      if (Get_Extended_Options_Switch()) {
        y += 22;
        Check(32, y, "kurzfristige Lasteinwirkung", s.short_term);
        Note(y, "Dauerstandeffekt");
      }
      static const SV_Choice_Entry kBond[] = {{0, "   gut  "}, {0, "schlecht"}};
      y += 22;
      Text(12, y, "Verbund");
      SV_Add_Choice_List(v, 102, y, kBond, st.normal_font, 6, 2, s.bond, &g_on);
    }
    y += 24;
    if (limit_row) {
      Check(32, y, "Begrenzung der Rissbreite (aus Lastbeanspruchung)", s.crack_limit);
      if (*s.crack_limit) {
        if (a == 94) {
          *s.kzt0 = 1.0;
        } else {
          y += 22;
          Sub(32, y, "Beiwert k", "zt0");
          Field(130, y, s.kzt0, "%5.2f");
          SV_Set_Change_Callback(v, Clamp_Non_Negative_Callback);
          // With restraint reinforcement switched on, k_zt0 may not fall below k_zt: an entry of
          // 0.50 with k_zt = 0.65 becomes 0.65. A later change of k_zt triggers a build and so
          // passes through here again.
          if (s.p->restraint_on && *s.kzt0 < *s.kzt) *s.kzt0 = *s.kzt;
          // The long explanations take 20 pixels more of the right column
          // for the rest of the crack block.
          shift = 20;
          Note(y, "zur Berücksichtigung des Betonalters (kzt0 ‗ kzt)"_cp,
               "bei Verkehrslastaufbringung (=1.0: 28 Tage)");
          y += 12;
        }
      }
      y += 24;
    } else {
      *s.kzt0 = 1.0;
    }
    Check(32, y, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)", &s.p->restraint_on);
    // The remaining rows describe the restraint in detail. Application 94 has the switch alone.
    if (!s.p->restraint_on || a == 94) return;
    y += 22;
    Sub(32, y, "Beiwert k", "zt");
    Field(130, y, s.kzt, "%5.2f");
    // The second line of the explanation is broken in two to fit the column.
    Note(y, "zur Berücksichtigung des Betonalters"_cp, "(¸0.65: frühes Betonalter,"_cp,
         "Abfluss der Hydratationswärme)"_cp);
    y += 50;
    Text(32, y - 6, "Erstriss-");
    Text(32, y + 6, "bildung");
    // Both buttons write to one variable, 1 for central and 2 for bending restraint.
    SV_Add_Radio_Button(v, 102, y, "unter zentr. Zwang", st.normal_font, BLACK_CI, 1,
                        &s.p->restraint_kind, &g_on);
    SV_Add_Radio_Button(v, 102, y + 18, "unter Biegezwang", st.normal_font, BLACK_CI, 2,
                        &s.p->restraint_kind, &g_on);
    y += 44;
    Text(32, y - 6, "Indu-");
    Text(32, y + 6, "zierung");
    // The stored value is 0 for "innerhalb" and 1 for "außerhalb", the opposite of what the field
    // name suggests.
    SV_Add_Radio_Button(v, 102, y, "innerhalb", st.normal_font, BLACK_CI, 0, s.restraint_inside,
                        &g_on);
    Note(y, "Beiwert k zur Berücksichtigung von"_cp, "nichtlinear verteilten Betonzugspannungen");
    SV_Add_Radio_Button(v, 102, y + 30, "außerhalb"_cp, st.normal_font, BLACK_CI, 1,
                        s.restraint_inside, &g_on);
    Note(y + 30, "(außerhalb induz., z.B. Stützensenkung: k=1.0)"_cp);
    y += 30;
    // Application 103 gets this far as well but is not offered the option.
    if (a == 104 || a == 105 || a == 121) {
      y += 24;
      Check(32, y, "langsam erhärtender Beton"_cp, s.slow);
      Note(y, "Reduktion der Mindestbewehrung");
    }
  }

  void Checks() {
    // The crack block may have left a shift of 20, and it returns from several places, so the
    // reset belongs here.
    shift = 0;
    // Options whose headings are not offered are switched off in the record values, so that none
    // stays active unseen. On the EC 2 page the stress check remains available.
    if (a == 94) {
      *s.fatigue = 0;
      if (!s.ec2) *s.stress = 0;
    } else {
      Section("Ermüdungsnachweis"_cp, s.fatigue);
      if (*s.fatigue) {
        y += 24;
        // γ is the byte 0xC0 of the symbol font.
        Sub(32, y, w.bridge ? "\xA3\xCC    /\xC0" : "\xA3\xCC", "Rsk");
        if (w.bridge)
          Text(32 + din_page::Gap_Offset("\xA3\xCC    /\xC0", 1), y + 2, "s", st.small_font);
        Field(102, y, s.d_rsk, "%5.1f");
        Text(160, y, "N/mm²"_cp);
        Note(y, w.bridge ? "bezogene Spannungsschwingbreite der" : "Spannungsschwingbreite der",
             w.bridge && !s.ec2 ? "Längsbewehrung (s. Anhang 106)"_cp : "Längsbewehrung"_cp);
        // The stress range of the shear reinforcement is asked for with the extended options, and
        // only while the range above is greater than 0.01.
        if (Get_Extended_Options_Switch() && *s.d_rsk > 0.01) {
          y += 30;
          Sub(32, y, "\xA3\xCC", "RskV");
          Field(102, y, s.d_rskv, "%5.1f");
          Text(160, y, "N/mm²"_cp);
          Note(y, "Spannungsschwingbreite der", "Querkraftbewehrung");
        }
        y += 30;
        Sub(32, y, "t", "0");
        Field(102, y, &s.p->t0, "%5.0f");
        Text(160, y, "d");
        Note(y, "Zeitpunkt der Erstbelastung des", "Betons");
        y += 12;
      }
    }
    if (s.ec2 || a != 94) {
      Section("Spannungsnachweis", s.stress);
      if (*s.stress) {
        Surface_Sheet_Set& p = *s.p;
        // Both strengths come from the chosen list positions or the free values, so a change of
        // class reaches the stresses below at the next build.
        const double fc = Concrete_List_Strength(*s.concrete, *s.fck, L);
        const double fy = Rebar_List_Fyk(*s.rebar, *s.fyk, L);
        // One of factor and stress is the input, the other is derived at each build. In mode 1 a
        // factor of 0.80 with f_yk = 500 gives 400 N/mm²; in mode 2 a stress of 300 gives 0.60.
        // With a strength of about 0 the old factor is kept, which avoids the division.
        if (p.stress_mode == 1) {
          p.stress_concrete = p.factor_concrete * fc;
          p.stress_steel = p.factor_steel * fy;
        } else {
          p.factor_concrete = Surface_Sheet_Stress_Factor(p.stress_concrete, fc, p.factor_concrete);
          p.factor_steel = Surface_Sheet_Stress_Factor(p.stress_steel, fy, p.factor_steel);
        }
        // Bound as active flags, so they have to outlive the build. They are set anew each time,
        // and the two pages can share them because one page at a time fills the view.
        static int factor_active, value_active;
        factor_active = p.stress_mode == 1;
        value_active = p.stress_mode == 2;
        y += 24;
        Text(32, y, "Vorgabe:");
        SV_Add_Radio_Button(v, 112, y, "Faktor", st.normal_font, BLACK_CI, 1, &p.stress_mode, &g_on);
        SV_Add_Radio_Button(v, 192, y, "zul \xCC", st.normal_font, BLACK_CI, 2, &p.stress_mode,
                            &g_on);
        const struct { const char* sub; const char* f; double* factor; double* value; } rows[] = {
            {"c", "ck", &p.factor_concrete, &p.stress_concrete},
            {"s", "yk", &p.factor_steel, &p.stress_steel}};
        for (const auto& r : rows) {
          y += 22;
          Sub(32, y, "zul \xCC   =", r.sub);
          Field(102, y, r.factor, "%4.2f", &factor_active);
          Sub(150, y, "* f   =", r.f);
          Field(210, y, r.value, "%6.1f", &value_active);
          Text(270, y, "N/mm²"_cp);
        }
      }
    }
    // The DIN page leaves the check out for 121, the EC 2 page offers it there. Where it is not
    // offered, its flag is cleared below.
    const bool tight = Get_Surface_Options_Mode() >= 2 && a != 103 && a != 94 && !w.bridge &&
                       (s.ec2 || a != 121);
    if (tight) {
      Section("Dichtigkeitsnachweis", s.watertight);
      if (*s.watertight) {
        y += 24;
        Sub(32, y, "min x", "D");
        Field(102, y, s.min_xd, "%5.0f");
        Text(160, y, "mm");
        Note(y, "minimale Druckzonendicke");
      }
    } else {
      *s.watertight = 0;
    }
    if (s.ec2) {
      // This option exists in the EC 2 set alone, so it is bound directly instead of through
      // Set_View. When the conditions fail, the flag is cleared.
      if (a == 104 && Get_Surface_Options_Mode() >= 2 && Get_Surface_Options_Deflection_Switch()) {
        Section("Ausnutzung aus Durchbiegung Z2 berechnen", &w.r.Ec2_Deflection_Z2);
        if (w.r.Ec2_Deflection_Z2) {
          y += 24;
          Sub(32, y, "w", "req");
          Field(102, y, &w.r.Ec2_Deflection_Limit, "%5.1f");
          Text(160, y, "mm");
          Note(y, "zulässige Durchbiegung"_cp);
        }
      } else {
        w.r.Ec2_Deflection_Z2 = 0;
      }
    }
  }

  // Rebuilds the whole page from an empty view. The style is set first because the blocks read
  // fonts and tints from it. The order of the blocks is also the order on the page, since they
  // share the cursor y.
  void Build() {
    Set_Bar_Options_Page_Style();
    SV_Clear_Items(v);
    if (!w.r.Design_Switch) return;
    if (a != 94) {
      Band(st.title_tint);
      char head[96];
      std::snprintf(head, sizeof head, "Nachweise nach %s",
                    Code_Designation(s.ec2 ? (w.bridge ? 21 : 4) : (w.bridge ? 2 : 1), 0, 1));
      Text(12, y, head, st.bold_font, WHITE_CI);
    }
    Materials();
    Bending();
    Shear();
    Crack();
    Checks();
    // This comes after all blocks, so that values clamped or calculated during this build are
    // carried over too.
    if (!s.ec2 && a == 94) {
      // The EC 2 set follows the DIN set for this application.
      Surface_Options_Code_Switch_DIN_EC2(SURF_SET_DIN, SURF_SET_EC2);
      w.r.Ec2_Alpha = 0.0;
      Surface_Options_Code_Switch(SURF_SET_DIN, SURF_SET_EC2);
    }
    SV_Finish(v);
  }
};

}  // namespace

// The Page exists for this one call. Whatever the view has to reach later lies in the working copy
// or in static storage.
void Surface_Options_Page_EC2(int view) {
  Page{view, SET_VIEW(Ec2, true, w.ec2)}.Build();
}

// Serves DIN 1045-1 and, for bridges, DIN-Fb 102; both use the same DIN set, and w.bridge selects
// the texts and code numbers.
void Surface_Options_Page_DIN(int view) {
  Page{view, SET_VIEW(Din, false, w.din)}.Build();
}
