// Input rows of the creep coefficient and the shrinkage strain.
#include "baropts/creep_rows.hpp"

#include "baropts/option_pages.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "material/creep_shrinkage.hpp"

// Builds the input rows for the creep coefficient and the shrinkage strain and computes the result
// in the same call. The edit controls are bound straight to the fields of this one global, so an
// entry made for creep also applies to shrinkage. After placing its rows, a builder sets the creep
// code and passes the current inputs to the material function, so an edited input reaches the
// result at the next build of the page.
Creep_Shrink_Inputs_State Creep_Shrink_Inputs;

namespace {

constexpr double kHorizon = 25550.0;  // 70 years
constexpr int kRowColour = 0;         // row text colour index

const SV_Choice_Entry kCreepCementList[6] = {{0, "32.5 N"}, {0, "32.5 R"}, {0, "42.5 N"},
                                             {0, "42.5 R"}, {0, "52.5 N"}, {0, "52.5 R"}};
const SV_Choice_Entry kShrinkCementList[6] = {{0, "32.5 N"}, {0, "32.5 R"}, {0, "42.5 N"},
                                              {0, "42.5 R"}, {0, "52.5 N"}, {0, "52.5 R"}};

void Text(int a, int x, int y, const char* text) {
  SV_Add_Text(a, x, y, text, Bar_Options_Page_Style.normal_font, kRowColour, 0);
}
void Small(int a, int x, int y, const char* text) {
  SV_Add_Text(a, x, y, text, Bar_Options_Page_Style.small_font, kRowColour, 0);
}
void Field(int a, int x, int y, double* value, const char* format) {
  SV_Add_Edit_Double(a, x, y, value, format, Bar_Options_Page_Style.normal_font, kRowColour,
                     &Always_Active);
}

// Runs during the build, before the material functions read the humidity: an entry of 35 becomes
// 40, one of 120 becomes 100.
void Clamp_Humidity() {
  double& h = Creep_Shrink_Inputs.humidity;
  if (h < 40.0) h = 40.0;
  if (h > 100.0) h = 100.0;
}

// The rows both builders share: cement class, humidity, h0 (with its formula).
void Common_Rows(int area, int width, int x, int y, int panel_bottom, const char* humidity_label,
                 const char* humidity_format, const SV_Choice_Entry* cement_list) {
  Creep_Shrink_Inputs_State& in = Creep_Shrink_Inputs;
  Set_Bar_Options_Page_Style();
  SV_Add_Filled_Rect(area, x - 3, y + 12, x + width, y + panel_bottom,
                     Bar_Options_Page_Style.panel_tint);
  Text(area, x, y + 25, "Zementfestigkeitsklasse");
  SV_Add_Choice_List(area, x + 168, y + 25, cement_list, Bar_Options_Page_Style.normal_font, 5, 6,
                     &in.cement_class, &Always_Active);
  Text(area, x, y + 46, humidity_label);
  Field(area, x + 168, y + 46, &in.humidity, humidity_format);
  Clamp_Humidity();
  Text(area, x, y + 67, "wirksame Bauteildicke h");
  Small(area, x + 140, y + 69, "0");
  Field(area, x + 168, y + 67, &in.h0, "%6.1f");
  Text(area, x + 230, y + 67, "cm");
  const int half = Bar_Options_Page_Layout.half_width;
  // The formula needs a half width above 280, so that it starts more than 260 right of x and
  // clears the unit drawn at x + 230.
  if (half - 20 > 260) {
    const int fx = x + half - 20;
    Text(area, fx, y + 67, "h  = 2 A  / u");
    Small(area, fx + 8, y + 69, "0");
    Small(area, fx + 48, y + 69, "c");
  }
}

}  // namespace

double Creep_Input_Rows(int area, int width, int x, int* y, double fcm, int code) {
  Creep_Shrink_Inputs_State& in = Creep_Shrink_Inputs;
  // Without a position pointer the rows start at 0 and the caller learns nothing of the height
  // used.
  const int y0 = y ? *y : 0;
  Common_Rows(area, width, x, y0, 97, "relative Luftfeuchte 40% ¾            %  ¾ 100%"_cp,
              "%3.0f", kCreepCementList);
  Text(area, x, y0 + 88, "Belastungsbeginn t");
  Small(area, x + 113, y0 + 90, "0k");
  Field(area, x + 168, y0 + 88, &in.t0, "%3.0f");
  Text(area, x + 205, y0 + 88, "d");
  if (y) *y = y0 + 92;
  Set_Creep_Code(code);
  // h0 is entered in cm and the factor 10 turns it into mm: the default 15 cm goes in as 150.
  return Creep_Coefficient_EC2(in.humidity, in.cement_class, 10.0 * in.h0, in.t0, kHorizon, fcm,
                               nullptr);
}

double Shrinkage_Input_Rows(int area, int width, int x, int* y, double fcm, double fck, int code,
                            int skip_rows) {
  Creep_Shrink_Inputs_State& in = Creep_Shrink_Inputs;
  // Skipping leaves y as it is and also skips the humidity limits in Common_Rows, so the creep
  // rows must have run earlier in the same build.
  if (!skip_rows) {
    const int y0 = y ? *y : 0;
    Common_Rows(area, width, x, y0, 73, "relative Luftfeuchte 40% ¾          %  ¾ 100%"_cp, "%2.0f",
                kShrinkCementList);
    if (y) *y = y0 + 71;
  }
  Set_Creep_Code(code);
  return Shrinkage_Strain_EC2(in.humidity, in.cement_class, 10.0 * in.h0, 0.0, kHorizon, fcm, fck,
                              nullptr);
}
