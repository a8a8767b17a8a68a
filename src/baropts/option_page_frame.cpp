// Option-page frame of the bar design options and the general page.
#include <cstdio>

#include "baropts/option_pages.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"

// Shared frame geometry. General_Page copies its position and width from here when it is
// constructed, so the width and origin setters below must have run before a page is built.
Bar_Options_Page_Layout_State Bar_Options_Page_Layout;
Bar_Options_Page_Style_State Bar_Options_Page_Style;
// Active flags that are handed to the controls by address. Many controls share the same two
// variables, so both must keep their values.
int Always_Active = 1;
int Never_Active = 0;

// Bar_Options_Page_General calls this before it adds controls, because Text, Small and Bold take
// their fonts from this state at the moment they are called.
void Set_Bar_Options_Page_Style() {
  Bar_Options_Page_Style_State& s = Bar_Options_Page_Style;
  s.title_tint = Nearest_RGB_Color(26, 187, 196);
  s.heading_tint = Nearest_RGB_Color(203, 248, 235);
  s.subheading_tint = Nearest_RGB_Color(216, 236, 183);
  s.panel_tint = Nearest_RGB_Color(234, 244, 215);
  // The bold font is the number of the normal font with the bold flag ORed in, so another normal
  // font has to be entered in both lines.
  s.bold_font = 4096 | kSV_Font_Bold;
  s.normal_font = 4096;
  s.small_font = 4098;
}

// Width 600 gives half_width 300 and column_x 295. General_Page adds the 5 back, so its picture
// column runs from left + 300 to left + 595.
void Set_Bar_Options_Page_Width(int width) {
  if (width > 450) Bar_Options_Page_Layout.page_width = width;
  Bar_Options_Page_Layout.half_width = width / 2;
  Bar_Options_Page_Layout.column_x = width / 2 - 5;
}

void Set_Bar_Options_Page_Origin(int left, int top) {
  Bar_Options_Page_Layout.left = left;
  Bar_Options_Page_Layout.top = top;
}

// ---- clamps --------------------------------------------------------------------

double* Clamp_Non_Negative(double* v) {
  // The clamps change the value in place and return the pointer they were given. A null pointer is
  // passed through untouched, and a NaN stays as it is because the comparisons fail.
  if (v && *v < 0.0) *v = 0.0;
  return v;
}
double* Clamp_Unit_Interval(double* v) {
  if (v) {
    if (*v < 0.0) *v = 0.0;
    if (*v > 1.0) *v = 1.0;
  }
  return v;
}
// Zero is not a possible result here: 0.0 and 0.05 both become 0.1, while 1.3 becomes 1.0.
double* Clamp_Tenth_To_One(double* v) {
  if (v) {
    if (*v < 0.1) *v = 0.1;
    if (*v > 1.0) *v = 1.0;
  }
  return v;
}
double* Clamp_Non_Positive(double* v) {
  if (v && *v > 0.0) *v = 0.0;
  return v;
}
// Adapters that give the clamps the signature of a change callback. The int argument is ignored
// and the returned pointer dropped, since the number is already corrected in place.
void Clamp_Non_Negative_Callback(int, double* number) { Clamp_Non_Negative(number); }
void Clamp_Unit_Interval_Callback(int, double* number) { Clamp_Unit_Interval(number); }
void Clamp_Tenth_To_One_Callback(int, double* number) { Clamp_Tenth_To_One(number); }
void Clamp_Non_Positive_Callback(int, double* number) { Clamp_Non_Positive(number); }

// ---- icon button -----------------------------------------------------------------

namespace {

// A dotted square frame with an arrow pointing left, 19 x 19, one bit a pixel.
const unsigned char kIconBits[19 * 3] = {
    0xAA, 0xAA, 0xA0, 0x00, 0x00, 0x00, 0x80, 0x00, 0x20, 0x00, 0x00, 0x00, 0x80, 0x00, 0x20,
    0x00, 0x40, 0x00, 0x80, 0xC0, 0x20, 0x01, 0xC0, 0x00, 0x83, 0xFE, 0x20, 0x07, 0xFE, 0x00,
    0x83, 0xFE, 0x20, 0x01, 0xC0, 0x00, 0x80, 0xC0, 0x20, 0x00, 0x40, 0x00, 0x80, 0x00, 0x20,
    0x00, 0x00, 0x00, 0x80, 0x00, 0x20, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xA0,
};
// Width, height, bytes per row, bits. A row of 19 pixels needs 3 bytes, which leaves 5 padding
// bits, so the third figure must change with the width.
const Raster kIcon = {19, 19, 3, kIconBits};

}  // namespace

// The point (x, y) is the lower left corner: the button reaches up to y - 18 and right to x + 18,
// matching the 19 pixels of the icon. The white rectangle is added first so that it lies behind
// the black raster, and the hot zone covers the same square.
void SV_Add_Icon_Button(int area, int x, int y, int value, int* target) {
  SV_Add_Filled_Rect(area, x, y - 18, x + 18, y, WHITE_CI);
  SV_Add_Raster(area, x, y - 18, &kIcon, BLACK_CI);
  SV_Add_Hot_Zone(area, x, y - 18, x + 18, y, value, target);
  SV_Set_Zone_Cursor(area, 18);
}

// ---- general page ------------------------------------------------------------------

namespace {

// A negative font or colour stands for the default. The normal font is looked up in the body, so
// it follows the style that is set when the call is made.
void Text(int a, int x, int y, const char* text, int font = -1, int colour = -1) {
  SV_Add_Text(a, x, y, text, font < 0 ? Bar_Options_Page_Style.normal_font : font,
              colour < 0 ? BLACK_CI : colour, 0);
}
// Besides small notes, this draws subscripts: callers place them 2 pixels below the row of the
// letter they belong to, as with "s" after "vorh. A".
void Small(int a, int x, int y, const char* text, int colour = -1) {
  Text(a, x, y, text, Bar_Options_Page_Style.small_font, colour);
}
void Bold(int a, int x, int y, const char* text) {
  Text(a, x, y, text, Bar_Options_Page_Style.bold_font);
}
// The value and the active flag go over as addresses. The callers pass members of the global
// working copy or global flags, not locals, which would be gone once the page function returns.
void Field(int a, int x, int y, double* value, const char* format, int* active = &Always_Active) {
  SV_Add_Edit_Double(a, x, y, value, format, Bar_Options_Page_Style.normal_font, BLACK_CI, active);
}

// The position of an entry is the value of Rebar_Arrangement, 0 for symmetrical and 1 for the
// one-sided choice. The texts are padded with blanks to 18 characters.
const SV_Choice_Entry kArrangementTension[2] = {{0, "symmetr. Bewehrung"},
                                                {0, "Zugbewehrung      "}};
const SV_Choice_Entry kArrangementOuter[2] = {{0, "symmetr. Bewehrung"},
                                              {0, "Außenbewehrung    "_cp}};

// The general page of one member kind: its area, the working copy and the
// page's frame, with the page's blocks from top to bottom.
struct General_Page {
  int area;
  int kind;
  // Application number, with 114 and 115 already reduced to 104 and 105 by
  // Bar_Options_Page_General. The tests below rely on that and do not look for the higher numbers.
  int A;
  // The caller initialises just area, kind and A; the members from here on take their default
  // initialisers in order of declaration. L must therefore stay above x, y0 and W, and these above
  // x1 and x2.
  const Bar_Options_Page_Style_State& st = Bar_Options_Page_Style;
  const Bar_Options_Page_Layout_State& L = Bar_Options_Page_Layout;
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  int x = L.left, y0 = L.top, W = L.page_width;
  // Selects the choice that couples four base reinforcement values. Kinds 4 and 5 are excluded
  // because they have one value, or an outer and an inner one.
  bool four_sides = (A == 105 || A == 242) && kind != 4 && kind != 5;
  int x1 = x + L.column_x + 5, x2 = x + W - 5;
  // Set by the caller between Ratio_And_Arrangement and Axis_Distances. It switches the wall page
  // to separate vertical and horizontal columns.
  bool wall_helix = false;

  // The design switch; false when the member is not designed (the page
  // ends there).  y1 is the row below it.
  bool Design_Switch(int* y1_out) {
    int y1 = y0 + 25;
    // These two applications show no switch: design is forced on, and the page starts at y0 itself
    // instead of 25 below it.
    if (A == 58 || A == 56) {
      w.Design_Member = 1;
      y1 = y0;
    } else if (A == 80) {
      SV_Add_Filled_Rect(area, x - 5, y0 - 12, x + W, y0 + 4, st.heading_tint);
      Bold(area, x, y0, "Die Position soll bemessen werden");
      w.Design_Member = 1;
    } else {
      SV_Add_Filled_Rect(area, x - 5, y0 - 12, x + W, y0 + 4, st.heading_tint);
      SV_Add_Check_Box(area, x + 20, y0, "Der Stab soll bemessen werden", st.bold_font, BLACK_CI,
                       &w.Design_Member, &Always_Active);
      // The area is finished here because the caller returns at once on false. y1_out is left
      // unset in that case and must not be read.
      if (w.Design_Member == 0) {
        SV_Finish(area);
        return false;
      }
    }
    *y1_out = y1;
    return true;
  }

  // Maximum ratio, arrangement of the reinforcement and the cross
  // reinforcement of walls; returns the row below them.
  int Ratio_And_Arrangement(int y1) {
    // Row below the arrangement block. With y1 = 65 it becomes 159 for the four-sided choice, 132
    // for the two-entry list and 86 for kind 4, which has no arrangement to choose.
    int y3 = 0;
    char label[64];
    std::snprintf(label, sizeof label, "maximaler Bewehrungsgrad: max %s", "\xCB");
    Text(area, x, y1, label);
    Field(area, x + 210, y1, &w.Max_Reinf_Ratio, "%5.1f");
    Text(area, x + 265, y1, "%");
    const int y2 = y1 + 21;

    if (four_sides) {
      // Copies the entered values to the coupled ones. Base_Reinf_Top and Base_Reinf_Bottom are
      // the right-hand fields here. Arrangement 0 spreads the top left value to the other three, 1
      // makes left and right equal, 2 makes top and bottom equal, and 3 leaves the four
      // independent. With arrangement 1, top left 4.0 and bottom left 6.0 give 4.0 on the top
      // right and 6.0 on the bottom right.
      switch (w.Rebar_Arrangement) {
        case 0:
          w.Base_Reinf_Top = w.Base_Reinf_Bottom_Left = w.Base_Reinf_Bottom = w.Base_Reinf_Top_Left;
          break;
        case 1:
          w.Base_Reinf_Top = w.Base_Reinf_Top_Left;
          w.Base_Reinf_Bottom = w.Base_Reinf_Bottom_Left;
          break;
        case 2:
          w.Base_Reinf_Bottom_Left = w.Base_Reinf_Top_Left;
          w.Base_Reinf_Bottom = w.Base_Reinf_Top;
          break;
        default:
          break;
      }
      Text(area, x, y2, "Bewehrungsanordnung");
      const int cells = kind == 3 ? 4 : 2;
      // The working copy may hold a choice that this kind does not offer. A 3 is valid for kind 3
      // with its four cells, but goes back to 0 where there are two.
      if (w.Rebar_Arrangement < 0 || w.Rebar_Arrangement >= cells) w.Rebar_Arrangement = 0;
      SV_Add_Bitmap_Choice(area, x, y1 + 29, "tools\\stbemop_sym.bmp", 119, 39, cells, 0,
                           &w.Rebar_Arrangement, &Always_Active);
      y3 = y1 + 94;
    } else if (kind != 4) {
      Text(area, x, y2, "Bewehrungsanordnung");
      if (w.Rebar_Arrangement < 0 || w.Rebar_Arrangement > 1) w.Rebar_Arrangement = 0;
      SV_Add_Choice_List(area, x + 8, y1 + 42, kind == 5 ? kArrangementOuter : kArrangementTension,
                         st.normal_font, 15, 2, &w.Rebar_Arrangement, &Always_Active);
      y3 = y1 + 67;
    } else {
      y3 = y2;
    }

    if (A == 56) {
      SV_Add_Check_Box(area, x + 20, y3, "Querbewehrung (horizontal)", st.normal_font, BLACK_CI,
                       &w.Helix_Reinforcement, &Always_Active);
      // The ratio row is laid out only if the flag is set while the page is built. It adds 21 to
      // the row, and 25 follow in either case: from y3 = 167 the next block starts at 213 with the
      // row and at 192 without.
      if (w.Helix_Reinforcement) {
        Text(area, x + 20, y3 + 21, "A   =");
        Small(area, x + 30, y3 + 23, "sh");
        Field(area, x + 60, y3 + 21, &w.Cross_Reinf_Ratio, "%5.2f", &w.Helix_Reinforcement);
        Text(area, x + 117, y3 + 21, "* A");
        Small(area, x + 137, y3 + 23, "sv");
        y3 += 21;
      }
      y3 += 25;
    }
    return y3;
  }

  // Returns the row of the last axis distance.
  int Axis_Distances(int y) {
    int yL = 0;
    // The kind is tested before the application number, so kinds 4 and 5 keep their own layout
    // under 105 and 242 too. Each branch leaves its lowest field row in yL, from which the base
    // reinforcement block is measured.
    if (kind == 4) {
      Text(area, x, y, "Achsabstand in cm");
      Text(area, x, y + 20, "ra");
      Field(area, x + 65, y + 20, &w.Axis_Dist_Top, "%5.1f");
      yL = y + 20;
    } else {
      Bold(area, x, y, "Achsabstände in cm"_cp);
      // The outer distance is kept in Axis_Dist_Top and the inner one in Axis_Dist_Bottom, the
      // same members that hold top and bottom for other kinds.
      if (kind == 5 || (A == 56 && !wall_helix)) {
        Text(area, x, y + 20, "außen"_cp);
        Text(area, x, y + 41, "innen");
        Text(area, x + 43, y + 20, "ra");
        Text(area, x + 43, y + 41, "ri");
        Field(area, x + 70, y + 20, &w.Axis_Dist_Top, "%5.1f");
        Field(area, x + 70, y + 41, &w.Axis_Dist_Bottom, "%5.1f");
        yL = y + 41;
      } else if (wall_helix) {
        // With cross reinforcement the left and right members are reused: Axis_Dist_Left is the
        // horizontal outer distance and Axis_Dist_Right the horizontal inner one.
        Text(area, x + 50, y + 18, "vertikal  horizontal");
        Text(area, x, y + 39, "außen"_cp);
        Text(area, x, y + 60, "innen");
        Field(area, x + 50, y + 39, &w.Axis_Dist_Top, "%5.2f");
        Field(area, x + 107, y + 39, &w.Axis_Dist_Left, "%5.2f");
        Field(area, x + 50, y + 60, &w.Axis_Dist_Bottom, "%5.2f");
        Field(area, x + 107, y + 60, &w.Axis_Dist_Right, "%5.2f");
        yL = y + 60;
      } else if (A == 105 || A == 242) {
        Text(area, x + 65, y + 16, "ro");
        Field(area, x + 50, y + 34, &w.Axis_Dist_Top, "%5.1f");
        Text(area, x + 23, y + 41, "rl");
        Text(area, x + 108, y + 41, "rr");
        Field(area, x + 7, y + 59, &w.Axis_Dist_Left, "%5.1f");
        Field(area, x + 93, y + 59, &w.Axis_Dist_Right, "%5.1f");
        Text(area, x + 65, y + 66, "ru");
        Field(area, x + 50, y + 84, &w.Axis_Dist_Bottom, "%5.1f");
        yL = y + 84;
      } else {
        Text(area, x, y + 20, "oben");
        Text(area, x, y + 41, "unten");
        Text(area, x + 43, y + 20, "ro");
        Text(area, x + 43, y + 41, "ru");
        Field(area, x + 70, y + 20, &w.Axis_Dist_Top, "%5.1f");
        Field(area, x + 70, y + 41, &w.Axis_Dist_Bottom, "%5.1f");
        yL = y + 41;
      }
    }

    return yL;
  }

  // Returns the row of the last base reinforcement field.
  int Base_Reinforcement(int yL) {
    int yB = 0;
    // The rows start 45 below yL because the caller puts the heading at yL + 25. The branches must
    // follow the same cases as Axis_Distances.
    if (kind == 4) {
      Text(area, x, yL + 45, "vorh. A");
      Small(area, x + 40, yL + 47, "s");
      Field(area, x + 65, yL + 45, &w.Base_Reinf_Top, "%5.2f");
      yB = yL + 45;
    } else if (kind == 5 || A == 56) {
      Text(area, x, yL + 45, "außen"_cp);
      Text(area, x, yL + 66, "innen");
      Field(area, x + 70, yL + 45, &w.Base_Reinf_Top, "%5.2f");
      Field(area, x + 70, yL + 66, &w.Base_Reinf_Bottom, "%5.2f");
      yB = yL + 66;
    } else if (A == 105 || A == 242) {
      // A field is active only where the arrangement leaves its value free; the others show what
      // Ratio_And_Arrangement copied into them. A change to the coupling there has to be repeated
      // in these conditions.
      const int arr = w.Rebar_Arrangement;
      Text(area, x + 55, yL + 43, "links        rechts");
      Text(area, x, yL + 64, "oben");
      Text(area, x, yL + 85, "unten");
      Field(area, x + 50, yL + 64, &w.Base_Reinf_Top_Left, "%5.2f");
      Field(area, x + 107, yL + 64, &w.Base_Reinf_Top, "%5.2f",
            (arr == 2 || arr == 3) ? &Always_Active : &Never_Active);
      Field(area, x + 50, yL + 85, &w.Base_Reinf_Bottom_Left, "%5.2f",
            (arr == 1 || arr == 3) ? &Always_Active : &Never_Active);
      Field(area, x + 107, yL + 85, &w.Base_Reinf_Bottom, "%5.2f",
            arr == 3 ? &Always_Active : &Never_Active);
      yB = yL + 85;
    } else {
      Text(area, x, yL + 45, "oben");
      Text(area, x, yL + 66, "unten");
      Field(area, x + 70, yL + 45, &w.Base_Reinf_Top, "%5.2f");
      Field(area, x + 70, yL + 66, &w.Base_Reinf_Bottom, "%5.2f");
      yB = yL + 66;
    }

    return yB;
  }

  // Returns yB unchanged when the block is not shown, so the next block moves up; otherwise yB
  // grows by 47.
  int Base_Stirrups(int yB) {
  if (Get_Bar_Options_Stirrup_Switch() && (A == 104 || A == 105)) {
    Text(area, x, yB + 26, "Bügelbewehrung"_cp);
    Small(area, x + 100, yB + 26, "nicht DIN 1045 (7.88)", BLUE_CI);
    Text(area, x, yB + 47, "a");
    Small(area, x + 8, yB + 49, "sq0");
    Field(area, x + 40, yB + 47, &w.Base_Stirrups, "%5.2f");
    // The call names the area but no field, so it has to stay right behind the field it is meant
    // for. A negative entry becomes 0.
    SV_Set_Change_Callback(area, Clamp_Non_Negative_Callback);
    Text(area, x + 95, yB + 47, "cm²/m"_cp);
    yB += 47;
  }
    return yB;
  }

  // Returns the row below the block.
  int Flange_Width(int yB) {
    int running = yB + 25;
  if (A == 105 && (kind == 1 || kind == 2)) {
    Bold(area, x, yB + 25, "mitwirkende Plattenbreite");
    Small(area, x, yB + 38, "(hier: nur für Bemessung)"_cp);
    SV_Add_Check_Box(area, x + 20, yB + 57, "gevoutet", st.normal_font, BLACK_CI,
                     &w.Flange_Haunched, &Always_Active);
    // Without a haunch one width is entered and copied to the end of the member while the page is
    // built. With a haunch both ends have their own field, one row more: yB = 300 returns 401 or
    // 422.
    if (!w.Flange_Haunched) {
      Text(area, x, yB + 76, "b                      cm");
      Small(area, x + 8, yB + 78, "eff");
      Field(area, x + 40, yB + 76, &w.Flange_Width_Start, "%5.1f");
      w.Flange_Width_End = w.Flange_Width_Start;
      running = yB + 76 + 25;
    } else {
      Text(area, x, yB + 76, "b                                   cm");
      Small(area, x + 8, yB + 78, "eff, Stabanfang");
      Field(area, x + 92, yB + 76, &w.Flange_Width_Start, "%5.1f");
      Text(area, x, yB + 97, "b                                   cm");
      Small(area, x + 8, yB + 99, "eff, Stabende");
      Field(area, x + 92, yB + 97, &w.Flange_Width_End, "%5.1f");
      running = yB + 97 + 25;
    }
  }

    return running;
  }

  int Spiral_Reinforcement(int running) {
  // Application 56 is left out because it uses the same Helix_Reinforcement flag for its
  // horizontal cross reinforcement.
  if (kind == 4 && A != 56 && A != 58) {
    const int yS = running;
    SV_Add_Check_Box(area, x + 20, yS, "Wendelbewehrung", st.normal_font, BLACK_CI,
                     &w.Helix_Reinforcement, &Always_Active);
    Text(area, x + 15, yS + 16, "(nur wirksam bei der Biege-");
    Text(area, x + 15, yS + 32, " bemessung nach DIN 1045 (7.88))");
    running = yS + 32 + 25;
    if (w.Helix_Reinforcement) {
      // The dy offsets count from the check box row yS, in steps of 21. A further row also needs
      // the 120 in the returned row raised.
      const struct {
        const char* label;
        double* value;
        const char* unit;
        int dy;
      } rows[] = {{"dw", &w.Helix_Diameter, "cm", 57},
                  {"dsw", &w.Helix_Bar_Diameter, "mm", 78},
                  {"sw", &w.Helix_Pitch, "cm", 99},
                  {"sk", &w.Helix_Buckling_Length, "m", 120}};
      for (const auto& r : rows) {
        Text(area, x, yS + r.dy, r.label);
        Field(area, x + 65, yS + r.dy, r.value, "%5.1f");
        Text(area, x + 120, yS + r.dy, r.unit);
      }
      running = yS + 120 + 25;
    }
  }

    return running;
  }

  // The picture of the member kind, and the end of the page.
  void Picture(int running) {
  // Applications 58 and 80 have a fixed picture that does not depend on the kind or on the length
  // of the left column. Each branch finishes the area itself.
  if (A == 58) {
    const int ya = y0 + 20;
    SV_Add_Bitmap(area, "tools\\stbemop_Treppe.bmp", x1, ya - 38, x2, ya + 142, WHITE_CI);
    SV_Finish(area);
    return;
  }
  if (A == 80) {
    SV_Add_Bitmap(area, "tools\\stbemop_Winkl.bmp", x1, 80, x2, 240, WHITE_CI);
    SV_Finish(area);
    return;
  }
  // Application 56 falls through with the area still open; its caller adds the wall picture and
  // finishes it.
  if (A != 56) {
    // The picture reaches at least down to 342 and grows with a longer left column: running = 445
    // puts its lower edge at 440.
    const int yP = running < 347 ? 347 : running;
    const char* picture = nullptr;
    int top = 90;
    switch (kind) {
      case 1:
        picture = A == 242   ? "tools\\stbemop_PBu2x.bmp"
                  : A == 105 ? "tools\\stbemop_PBuFW.bmp"
                             : "tools\\stbemop_PBu1x.bmp";
        break;
      case 2:
        picture = A == 105 ? "tools\\stbemop_PBoFW.bmp" : "tools\\stbemop_PBo1x.bmp";
        break;
      case 3:
        picture = (A == 105 || A == 242) ? "tools\\stbemop_R2x.bmp" : "tools\\stbemop_R1x.bmp";
        break;
      case 4:
        picture = w.Helix_Reinforcement ? "tools\\stbemop_Kw.bmp" : "tools\\stbemop_Kv.bmp";
        top = w.Helix_Reinforcement ? 75 : 80;
        break;
      case 5:
        picture = "tools\\stbemop_Kr.bmp";
        top = 80;
        break;
      case 6:
        picture = A == 242 ? "tools\\stbemop_DT2x.bmp" : "tools\\stbemop_DT1x.bmp";
        break;
      default:
        break;
    }
    // An unlisted kind leaves the pointer null and gets no picture, but the area must still be
    // finished.
    if (picture) SV_Add_Bitmap(area, picture, x1, top, x2, yP - 5, WHITE_CI);
    SV_Finish(area);
    return;
  }
  }
};

}  // namespace

void Bar_Options_Page_General(int area, int kind) {
  int A = CurOb_Application_Number();
  // 114 and 115 share the pages of 104 and 105. The mapping has to come before A is handed to
  // General_Page.
  if (A == 114 || A == 115) A -= 10;
  // These applications have no general page; the return comes before the style or the area is
  // touched.
  if (A == 33 || A == 35 || A == 84) return;

  Set_Bar_Options_Page_Style();
  // For application 58 the items already in the area are kept and the page is added to them.
  if (A != 58) SV_Clear_Items(area);
  General_Page page{area, kind, A};
  const Bar_Options_Page_Style_State& st = page.st;
  Bar_Options_Sheet_Values& w = page.w;
  const int x = page.x, x1 = page.x1, x2 = page.x2;

  int y1 = 0;
  if (!page.Design_Switch(&y1)) return;
  // Application 58 skips ratio and arrangement, so its axis distances start 20 below the top.
  const int y3 = A == 58 ? page.y0 + 20 : page.Ratio_And_Arrangement(y1);
  page.wall_helix = A == 56 && w.Helix_Reinforcement;
  const int yL = page.Axis_Distances(y3);

  // Base reinforcement.
  const char* heading =
      (A == 56 || A == 58) ? "Grundbewehrung in cm²/m"_cp : "Grundbewehrung in cm²"_cp;
  Text(area, x, yL + 25, heading, kind == 4 ? st.normal_font : st.bold_font);
  // Here the horizontal values sit in the left-hand members: Base_Reinf_Top_Left is horizontal
  // outside and Base_Reinf_Bottom_Left horizontal inside.
  if (page.wall_helix) {
    Text(area, x + 50, yL + 43, "vertikal  horizontal");
    Text(area, x, yL + 64, "außen"_cp);
    Text(area, x, yL + 85, "innen");
    Field(area, x + 50, yL + 64, &w.Base_Reinf_Top, "%5.2f");
    Field(area, x + 107, yL + 64, &w.Base_Reinf_Top_Left, "%5.2f");
    Field(area, x + 50, yL + 85, &w.Base_Reinf_Bottom, "%5.2f");
    Field(area, x + 107, yL + 85, &w.Base_Reinf_Bottom_Left, "%5.2f");
  } else {
    int yB = page.Base_Reinforcement(yL);
    yB = page.Base_Stirrups(yB);
    int running = page.Flange_Width(yB);
    running = page.Spiral_Reinforcement(running);
    page.Picture(running);
    // For other applications Picture has already finished the area, so only walls may go on to the
    // lines below.
    if (A != 56) return;
  }

  // Walls.
  SV_Add_Bitmap(area, w.Helix_Reinforcement ? "tools\\stbemop_Wand2.bmp" : "tools\\stbemop_Wand.bmp",
                x1, 40, x2, 220, WHITE_CI);
  SV_Finish(area);
}
