// Numbered export, filling from 54 values and the flange-width check of the
// bar design options.
#include "baropts/bar_options_export.hpp"

#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_normalise.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/desktop.h"
#include "host/graphics.h"

namespace {

// One line of the block: its groups of values, integers or reals.
struct Export_Line {
  // One flag serves the whole line, so integers and reals cannot be mixed in it. The values are
  // held as double either way, which represents each int32_t exactly.
  bool real;
  std::vector<std::vector<double>> groups;
};

// Each group opens with six blanks and separates its values with one. The integer groups {1, 2}
// and {3} therefore give six blanks, "1 2", six blanks, "3" and the line end.
void Write_Line(std::FILE* stream, const Export_Line& line) {
  for (const auto& group : line.groups) {
    std::fputs("      ", stream);
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) std::fputc(' ', stream);
      // Reals are written with the six decimals of %f, so smaller digits are lost: 0.0000004 comes
      // out as 0.000000.
      if (line.real)
        std::fprintf(stream, "%f", group[i]);
      else
        std::fprintf(stream, "%d", static_cast<int>(group[i]));
    }
  }
  std::fputc('\n', stream);
}

// Packs two fields into one number: kind 2 gives 2, or 12 when inside is nonzero. The two can be
// told apart again only while kind stays between 0 and 9.
int Restraint_Code(int kind, int inside) { return inside ? kind + 10 : kind; }

}  // namespace

void Bar_Options_Export_Numbered(std::FILE* stream, Bar_Options_Record* record, int member_kind,
                                 double width_start, double width_end, int reverse) {
  if (!stream || !record) return;
  Bar_Options_Record& r = *record;
  // The mapped number makes 115 take the same branch as 105 below.
  const int application = Bar_Options_Effective_Application(CurOb_Application_Number());
  // This works on the caller's record, not on a copy, and the values written below are read after
  // it.
  Bar_Options_Normalise(record, member_kind);

  // For the other applications the arguments replace the widths in the record. The end is kept as
  // a difference from the start, so widths 1.0 and 1.4 are stored as 1.0 and 0.4.
  if (application != 105) {
    r.Flange_Width_Start = width_start;
    r.Flange_Width_Delta = width_end - width_start;
  } else {
    const double s = r.Flange_Width_Start;
    // Taken before the start is overwritten below, because the delta only has a meaning together
    // with the old start.
    const double end = r.Flange_Width_Start + r.Flange_Width_Delta;
    // A width counts as usable from 0.1 upwards; start and end are judged separately.
    if (s >= 0.1) {
      // The start stands and only the end is filled in. Start 1.2 with delta -1.2 ends at 0, so an
      // argument width_end of 1.5 gives the delta 0.3.
      if (end < 0.1) r.Flange_Width_Delta = width_end - s;
    } else {
      r.Flange_Width_Start = width_start;
      // The delta is formed anew against the new start so that a usable end keeps its place. Start
      // 0 with delta 0.5 and width_start 0.8 gives the delta -0.3, and the end is still 0.5.
      r.Flange_Width_Delta = (end >= 0.1 ? end : width_end) - width_start;
    }
  }
  // Local copies, so that reversing does not reach the record; otherwise each reversed export
  // would flip the stored widths again.
  double s = r.Flange_Width_Start;
  double d = r.Flange_Width_Delta;
  // Start 1.0 with delta 0.4 becomes start 1.4 with delta -0.4. The start must be moved first,
  // while d still has its old sign.
  if (reverse) {
    s += d;
    d = -d;
  }
  // The initial mode 0 gives the short block. The same flag steers both the integers and the
  // reals, so the two parts always belong to the same form.
  const bool new_mode = Get_Bar_Options_Mode() >= 2;
  const double din_code = Restraint_Code(r.Din_Restraint_Kind, r.Din_Restraint_Inside);
  const double ec2_code = Restraint_Code(r.Ec2_Restraint_Kind, r.Ec2_Restraint_Inside);

  // The output carries no field names, so a value is known only by its position. Moving, adding or
  // dropping an entry shifts the values that follow it for whatever reads the block. The two lines
  // here hold 32 and 2 integers, the 34 of the short form.
  std::vector<Export_Line> ints = {
      {false,
       {{double(r.Design_Member), double(r.Rebar_Arrangement), double(r.Helix_Reinforcement),
         double(r.D88_Concrete_Class)},
        {double(r.D88_Rebar_Grade), double(r.D88_Stirrup_Grade), double(r.D88_Shear_Design),
         double(r.D88_Staggered_Reinf)},
        {double(r.D88_Full_Shear_Cover), double(r.D88_Shear_K_Factor),
         double(r.D88_Precast_Topping), double(r.D88_Min_Reinf_Bending), double(r.D88_Slab_Strip)},
        {double(r.D88_Crack_Check), double(r.D88_Fatigue_Check), double(r.D88_Environment_Row),
         double(r.D88_Bond), double(r.Din_Concrete_Pos)},
        {double(r.Din_Rebar_Pos), double(r.Din_Stirrup_Pos), double(r.Din_Shear_Design),
         double(r.Din_Min_Reinf), double(r.Din_Slab_Strip)},
        {double(r.Din_Crack_Check), double(r.Din_Fatigue_Check), double(r.Din_Stress_Check),
         double(r.Din_Crack_Width_Class), double(r.Din_Bond)},
        {double(r.D88_Restraint_Kind), din_code, double(r.Din_Load_Age_Days),
         double(r.Din_Avoid_Shear_Reinf)}}},
      {false, {{double(r.Din_Shear_Joint), double(r.Din_Joint_Surface)}}},
  };
  // The long form only appends: the first 34 integers keep their places, and these three lines add
  // 18, 8 and 10 to reach 70.
  if (new_mode) {
    ints.push_back(
        {false,
         {{double(r.D88_Crack_Load_Limit), double(r.Din_Crack_Load_Limit),
           double(r.Din_Utilisation_Check), double(r.Ec2_Concrete_Pos)},
          {double(r.Ec2_Rebar_Pos), double(r.Ec2_Stirrup_Pos), double(r.Ec2_Shear_Design),
           double(r.Ec2_Min_Reinf), double(r.Ec2_Slab_Strip)},
          {double(r.Ec2_Crack_Check), double(r.Ec2_Fatigue_Check), double(r.Ec2_Stress_Check),
           double(r.Ec2_Bond)},
          {ec2_code, double(r.Ec2_Load_Age_Days), double(r.Ec2_Avoid_Shear_Reinf),
           double(r.Ec2_Shear_Joint), double(r.Ec2_Joint_Surface)}}});
    // The reserved fields are written like the others, because they hold the places of the values
    // after them.
    ints.push_back({false,
                    {{double(r.Din_Strut_Simplified), double(r.Ec2_Strut_Simplified),
                      double(r.Din_Tension_Across_Joint), double(r.Ec2_Tension_Across_Joint)},
                     {double(r.Din_Short_Term_Load), double(r.Ec2_Short_Term_Load),
                      double(r.Reserved_Int_1), double(r.Reserved_Int_2)}}});
    ints.push_back({false,
                    {{double(r.Reserved_Int_3), double(r.Reserved_Int_4), double(r.Reserved_Int_5),
                      double(r.Reserved_Int_6)},
                     {double(r.Ec2_Crack_Load_Limit), double(r.Reserved_Int_7),
                      double(r.Din_Creep_Shrinkage), double(r.Ec2_Creep_Shrinkage)},
                     {double(r.Din_Slow_Hardening), double(r.Ec2_Slow_Hardening)}}});
  }
  // The flange widths come from the locals s and d, not from the record, so that they follow the
  // reversal. They lie apart: s is the sixth real, d the third value of the line that begins with
  // D88_Age_Coeff. These eight lines hold 49 reals.
  std::vector<Export_Line> reals = {
      {true,
       {{r.Axis_Dist_Top, r.Axis_Dist_Left, r.Axis_Dist_Bottom, r.Axis_Dist_Right,
         r.Cross_Reinf_Ratio, s, r.Base_Reinf_Top}}},
      {true,
       {{r.Base_Reinf_Top_Left, r.Base_Reinf_Bottom, r.Base_Reinf_Bottom_Left, r.Helix_Diameter,
         r.Helix_Bar_Diameter, r.Helix_Pitch, r.Helix_Buckling_Length}}},
      {true,
       {{r.D88_Bar_Dia_Top, r.D88_Bar_Dia_Top_2, r.D88_Bar_Dia_Bottom, r.D88_Bar_Dia_Bottom_2,
         r.D88_Crack_Width, r.D88_Stress_Range}}},
      {true,
       {{r.Din_Density, r.Din_Fatigue_dSigma_Rsk, r.Din_Stress_Limit_Concrete,
         r.Din_Stress_Limit_Steel, r.Din_Crack_Width}}},
      {true, {{r.Din_Bar_Dia_Top, r.Din_Bar_Dia_Top_2, r.Din_Bar_Dia_Bottom, r.Din_Bar_Dia_Bottom_2}}},
      {true,
       {{r.Din_Fck, r.Din_Alpha, r.Din_Eps_C2, r.Din_Eps_C2u, r.Din_Exponent_N},
        {r.Din_Rebar_Fyk, r.Din_Rebar_Ftk, r.Din_Rebar_Eps_Su, r.Din_Rebar_Es},
        {r.Din_Stirrup_Steel_Fyk, r.Din_Stirrup_Steel_Ftk, r.Din_Stirrup_Steel_Eps_Su,
         r.Din_Stirrup_Steel_Es}}},
      {true, {{r.D88_Age_Coeff, r.Din_Kzt, d, r.Din_Strut_Angle, r.Max_Reinf_Ratio, r.Din_Ecm}}},
      {true, {{r.Din_Stirrup_Angle}}},
  };
  if (new_mode) {
    // Twelve lines with 67 reals, which bring the total from 49 to 116.
    const std::vector<Export_Line> more = {
        {true,
         {{r.Ec2_Density, r.Ec2_Fatigue_dSigma_Rsk, r.Ec2_Stress_Limit_Concrete,
           r.Ec2_Stress_Limit_Steel, r.Ec2_Crack_Width}}},
        {true,
         {{r.Ec2_Bar_Dia_Top, r.Ec2_Bar_Dia_Top_2, r.Ec2_Bar_Dia_Bottom, r.Ec2_Bar_Dia_Bottom_2}}},
        {true,
         {{r.Ec2_Fck, r.Ec2_Alpha, r.Ec2_Eps_C2, r.Ec2_Eps_C2u, r.Ec2_Exponent_N},
          {r.Ec2_Rebar_Fyk, r.Ec2_Rebar_Ftk, r.Ec2_Rebar_Eps_Su, r.Ec2_Rebar_Es},
          {r.Ec2_Stirrup_Steel_Fyk, r.Ec2_Stirrup_Steel_Ftk, r.Ec2_Stirrup_Steel_Eps_Su,
           r.Ec2_Stirrup_Steel_Es}}},
        {true, {{r.Ec2_Kzt, r.Ec2_Strut_Angle, r.Ec2_Ecm, r.Ec2_Stirrup_Angle, r.Din_Kzt0}}},
        {true, {{r.Ec2_Kzt0, r.Base_Stirrups, r.Reserved_Double_1, r.Reserved_Double_2}}},
        {true,
         {{r.Reserved_Double_3, r.Reserved_Double_4, r.Reserved_Double_5, r.Reserved_Double_6},
          {r.Reserved_Double_7, r.Reserved_Double_8, r.Reserved_Double_9, r.Reserved_Double_10},
          {r.Reserved_Double_11, r.Reserved_Double_12, r.Reserved_Double_13,
           r.Reserved_Double_14}}},
        {true,
         {{r.Reserved_Double_15, r.Reserved_Double_16, r.Reserved_Double_17,
           r.Reserved_Double_18}}},
        {true,
         {{r.Din_Joint_Width, r.Ec2_Joint_Width, r.Reserved_Double_19, r.Ec2_Cover_Compression}}},
        {true,
         {{r.Din_Torsion_Wall, r.Ec2_Torsion_Wall, r.Reserved_Double_20, r.Din_Hoop_Factor,
           r.Ec2_Hoop_Factor}}},
        {true,
         {{r.Reserved_Double_21, r.Din_Cover_Compression, r.Din_Fatigue_dSigma_RskV,
           r.Ec2_Fatigue_dSigma_RskV}}},
        {true, {{r.Din_Creep_Coeff, r.Din_Shrink_Strain, r.Ec2_Creep_Coeff, r.Ec2_Shrink_Strain}}},
        {true, {{r.Din_Fctm, r.Ec2_Fctm, r.Reserved_Double_22}}},
    };
    // Appended at the end, so the 49 reals of the short form keep their positions in the long one
    // too.
    reals.insert(reals.end(), more.begin(), more.end());
  }
  // Counts values, not lines or groups. Since the header numbers are taken from the lines
  // themselves, they stay right when a line is changed.
  auto count = [](const std::vector<Export_Line>& lines) {
    std::size_t n = 0;
    for (const Export_Line& l : lines)
      for (const auto& g : l.groups) n += g.size();
    return n;
  };
  // The counts must precede the values, which is why all lines are collected before the first is
  // written.
  std::fprintf(stream, "   %zu %zu\n", count(ints), count(reals));
  // All integers go out before the first real, in the order of the two counts.
  for (const Export_Line& l : ints) Write_Line(stream, l);
  for (const Export_Line& l : reals) Write_Line(stream, l);
}

// Long runs of int and double arguments stand side by side, and the compiler does not notice two
// swapped ones. Callers must keep to the order exactly.
void Bar_Options_Set_Values(
    Bar_Options_Record* record, int design_member, int arrangement, int helix, int d88_concrete,
    int d88_rebar, int d88_stirrup, int d88_shear, int d88_staggered, int d88_full_shear,
    int d88_k_factor, int d88_precast, int d88_min_reinf, int d88_crack, int d88_fatigue,
    int d88_environment, int d88_bond, int din_concrete, int din_rebar, int din_stirrup,
    int din_shear, int din_min_reinf, int din_crack, int din_fatigue, int din_stress,
    int din_crack_class, int din_bond, double axis_top, double axis_left, double axis_bottom,
    double axis_right, double base_top, double base_top_left, double base_bottom,
    double base_bottom_left, double helix_diameter, double helix_bar_diameter, double helix_pitch,
    double helix_buckling_length, double d88_dia_top, double d88_dia_top_2, double d88_dia_bottom,
    double d88_dia_bottom_2, double d88_crack_width, double d88_stress_range, double din_density,
    double din_dsigma_rsk, double din_stress_concrete, double din_stress_steel,
    int32_t /*unused_1*/, int32_t /*unused_2*/, double din_dia_top, double din_dia_top_2,
    double din_dia_bottom, double din_dia_bottom_2) {
  if (!record) return;
  Bar_Options_Record& r = *record;
  // The values are stored as they come, without a check here. Fields that have no argument, such
  // as the Ec2_ options, keep what the record held up to the normalisation.
  r.Design_Member = design_member;
  r.Rebar_Arrangement = arrangement;
  r.Helix_Reinforcement = helix;
  r.D88_Concrete_Class = d88_concrete;
  r.D88_Rebar_Grade = d88_rebar;
  r.D88_Stirrup_Grade = d88_stirrup;
  r.D88_Shear_Design = d88_shear;
  r.D88_Staggered_Reinf = d88_staggered;
  r.D88_Full_Shear_Cover = d88_full_shear;
  r.D88_Shear_K_Factor = d88_k_factor;
  r.D88_Precast_Topping = d88_precast;
  r.D88_Min_Reinf_Bending = d88_min_reinf;
  r.D88_Crack_Check = d88_crack;
  r.D88_Fatigue_Check = d88_fatigue;
  r.D88_Environment_Row = d88_environment;
  r.D88_Bond = d88_bond;
  r.Din_Concrete_Pos = din_concrete;
  r.Din_Rebar_Pos = din_rebar;
  r.Din_Stirrup_Pos = din_stirrup;
  r.Din_Shear_Design = din_shear;
  r.Din_Min_Reinf = din_min_reinf;
  r.Din_Crack_Check = din_crack;
  r.Din_Fatigue_Check = din_fatigue;
  r.Din_Stress_Check = din_stress;
  // The class gives the width; the class field itself stays.
  switch (din_crack_class) {
    // Class 0 gives 0.4 and classes 3, 4 and 5 give 0.2, 0.15 and 0.1. Classes 1 and 2, like any
    // unknown number, fall to the default 0.3.
    case 0: r.Din_Crack_Width = 0.4; break;
    case 3: r.Din_Crack_Width = 0.2; break;
    case 4: r.Din_Crack_Width = 0.15; break;
    case 5: r.Din_Crack_Width = 0.1; break;
    default: r.Din_Crack_Width = 0.3; break;
  }
  r.Din_Bond = din_bond;
  // The axis distances run top, left, bottom, right, whereas the base reinforcement below pairs
  // each side with its left value: top, top left, bottom, bottom left.
  r.Axis_Dist_Top = axis_top;
  r.Axis_Dist_Left = axis_left;
  r.Axis_Dist_Bottom = axis_bottom;
  r.Axis_Dist_Right = axis_right;
  r.Base_Reinf_Top = base_top;
  r.Base_Reinf_Top_Left = base_top_left;
  r.Base_Reinf_Bottom = base_bottom;
  r.Base_Reinf_Bottom_Left = base_bottom_left;
  r.Helix_Diameter = helix_diameter;
  r.Helix_Bar_Diameter = helix_bar_diameter;
  r.Helix_Pitch = helix_pitch;
  r.Helix_Buckling_Length = helix_buckling_length;
  r.D88_Bar_Dia_Top = d88_dia_top;
  r.D88_Bar_Dia_Top_2 = d88_dia_top_2;
  r.D88_Bar_Dia_Bottom = d88_dia_bottom;
  r.D88_Bar_Dia_Bottom_2 = d88_dia_bottom_2;
  r.D88_Crack_Width = d88_crack_width;
  r.D88_Stress_Range = d88_stress_range;
  r.Din_Density = din_density;
  r.Din_Fatigue_dSigma_Rsk = din_dsigma_rsk;
  r.Din_Stress_Limit_Concrete = din_stress_concrete;
  r.Din_Stress_Limit_Steel = din_stress_steel;
  r.Din_Bar_Dia_Top = din_dia_top;
  r.Din_Bar_Dia_Top_2 = din_dia_top_2;
  r.Din_Bar_Dia_Bottom = din_dia_bottom;
  r.Din_Bar_Dia_Bottom_2 = din_dia_bottom_2;
  // A shear switch above 1 means shear design as a slab strip.
  if (d88_shear > 1) r.D88_Shear_Design = r.D88_Slab_Strip = 1;
  // Must follow the plain assignment above, which stored the raw switch: a value of 2 ends as
  // shear design 1 and slab strip 1. With 1 or less the slab strip field is not touched here.
  if (din_shear > 1) r.Din_Shear_Design = r.Din_Slab_Strip = 1;
  // Runs last so that it sees the complete set of values, including the derived crack width and
  // slab strips.
  Bar_Options_Normalise(record, -1);
}

// Only reads the record; the one thing changed for the caller is *y, which lets several checks
// write below one another.
int Check_Bar_Flange_Width(int line, const Bar_Options_Record* record, const double section[12],
                           int view, int* y) {
  if (!record || !section || !y) return 0;
  const int application = CurOb_Application_Number();
  double start, end;
  // The raw application number is used here, so both 105 and 115 have to be named.
  if (application == 105 || application == 115) {
    start = record->Flange_Width_Start;
    // The record stores the end as a difference, so it is rebuilt here: 1.0 with delta 0.4 gives
    // 1.4.
    end = record->Flange_Width_Start + record->Flange_Width_Delta;
  } else {
    start = section[4];
    end = section[10];
  }
  // The end values lie six places after those of the start: web width at 5 and 11, slab thickness
  // at 1 and 7.
  const double web_start = section[5], web_end = section[11];
  const double slab_start = section[1], slab_end = section[7];
  int result = 0;
  char text[96];
  // A width up to 0.01 counts as not given and is passed over. The 0.001 absorbs rounding: for a
  // web of 0.3 a width of 0.25 is reported, 0.2995 is not.
  const bool narrow = (start > 0.01 && start < web_start - 0.001) ||
                      (end > 0.01 && end < web_end - 0.001);
  if (narrow) {
    std::snprintf(text, sizeof text, "Linie %d: (Stab) effektive Plattenbreite < Stegbreite", line);
    SV_Add_Text(view, 10, *y, text, 0x11000, BLACK_CI, 0);
    *y += 15;
    // Only this finding is reported to the caller; the one below adds its line and leaves the
    // result alone.
    result = 1;
  }
  // Slab 0.2 and web 0.3 give the limit 0.9 plus the 0.001 tolerance, so 0.95 is reported and 0.9
  // is not. The test is independent of the one above: a start that is too narrow and an end that
  // is too wide give both lines.
  const bool wide = start > 3.0 * slab_start + web_start + 0.001 ||
                    end > 3.0 * slab_end + web_end + 0.001;
  if (wide) {
    std::snprintf(text, sizeof text,
                  "Linie %d: (Stab) eff. Plattenbreite > Stegbreite+3*Plattendicke", line);
    SV_Add_Text(view, 10, *y, text, 4098, BLACK_CI, 0);
    *y += 15;
  }
  return result;
}
