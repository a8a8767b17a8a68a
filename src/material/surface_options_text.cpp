// Text form of the surface design options: writer (version 40), reader
// (versions 0 to 40), both driven by the line table below, and the export
// form.
#include "common/stream_tokens.hpp"
#include "material/surface_options_text.hpp"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"

namespace {

// Picks the storage kind from the declared type of the field, so the reader and writer use the
// right width. Whatever is not double counts as an int and is accessed as int32_t, so a field of
// another width needs its own kind here before it can join a table.
#define SURF_KIND(field) \
  (std::is_same_v<decltype(Surface_Options_Record::field), double> ? SURF_TEXT_DOUBLE : SURF_TEXT_INT)
// A value: the field and the version that introduced it; D33 and D38 mark
// the versions at which its token is read and dropped.
#define TV(field, since) {#field, offsetof(Surface_Options_Record, field), SURF_KIND(field), since, 0}
#define TD(field, since, drop) \
  {#field, offsetof(Surface_Options_Record, field), SURF_KIND(field), since, drop}
// Placeholders: written as 0, read and dropped.
#define TPI(since) {nullptr, 0, SURF_TEXT_INT, since, 0}
// The null name is what marks a placeholder. The offset 0 beside it must never be used, since it
// would point at the start of the record.
#define TPD(since) {nullptr, 0, SURF_TEXT_DOUBLE, since, 0}
// Drop marks are tested as bits, not compared as version numbers, so one value can carry both, as
// Reserved_Double_1 in kLine15 does.
constexpr int D33 = SURF_DROP_AT_33;
constexpr int D38 = SURF_DROP_AT_38;

// The order of entries is the order of tokens in the file, and the version decides how many of
// them are there. A version 0 file holds the first 14 of these values, version 5 holds 16 and
// version 8 or later all 17.
constexpr Surface_Options_Text_Value kLine1[] = {
    TV(Rebar_Arrangement, 0),   TV(Design_Switch, 0),       TV(Net_Type, 0),
    TV(Axis_Dist_Top_1, 0),     TV(Axis_Dist_Top_2, 0),     TV(Axis_Dist_Bottom_1, 0),
    TV(Axis_Dist_Bottom_2, 0),  TV(Angle_Alpha, 0),         TV(Base_Reinf_Top_1, 0),
    TV(Base_Reinf_Top_2, 0),    TV(Base_Reinf_Bottom_1, 0), TV(Base_Reinf_Bottom_2, 0),
    TV(Centre_X0, 0),           TV(Centre_Y0, 0),           TV(Angle_Beta, 4),
    TV(Transform_Method, 5),    TV(Max_Reinf_Ratio, 8),
};
constexpr Surface_Options_Text_Value kLine2[] = {
    TV(D88_Concrete_Class, 0),     TV(D88_Rebar_Grade, 0),     TV(D88_Shear_Grade, 0),
    TV(D88_Shear_Design, 0),       TV(D88_Staggered_Reinf, 0), TV(D88_Full_Shear_Cover, 0),
    TV(D88_Shear_K_Factor, 0),     TV(D88_Shear_Rows_Enabled, 1), TV(D88_Precast_Topping, 1),
    TV(D88_Min_Reinf_Bending, 3),  TV(D88_Transverse_Factor, 7),
};
// A later value may stand in the middle of a line. A version 5 file goes straight from
// D88_Restraint_Kind to D88_Bar_Dia_Top_1, because D88_Required_Reinf_Rule is skipped below
// version 17 without taking a token.
constexpr Surface_Options_Text_Value kLine3[] = {
    TV(D88_Crack_Check, 0),        TV(D88_Fatigue_Check, 0),  TV(D88_Crack_Width_Class, 0),
    TV(D88_Bond, 0),               TV(D88_Restraint_Kind, 0), TV(D88_Required_Reinf_Rule, 17),
    TV(D88_Bar_Dia_Top_1, 0),      TV(D88_Bar_Dia_Top_2, 0),  TV(D88_Bar_Dia_Bottom_1, 0),
    TV(D88_Bar_Dia_Bottom_2, 0),   TV(D88_Crack_Width, 0),    TV(D88_Stress_Range, 0),
    TV(D88_Kzt, 5),
};
// The material lines of a set: concrete and steel positions with the
// density, the free-material values with the plate options, the modulus
// and the shear options.
#define SET_LINE_A(P, since)                                                           \
  TV(P##Concrete_Pos, since), TV(P##Rebar_Pos, since), TV(P##Stirrup_Pos, since),      \
      TV(P##Shear_Design, since), TV(P##Density, since)
constexpr Surface_Options_Text_Value kLine4[] = {SET_LINE_A(Din_, 0)};
constexpr Surface_Options_Text_Value kLine9[] = {SET_LINE_A(Ec2_, 17)};
// The version parameters are named after the DIN versions and follow the position in the line, not
// their size, hence the call with 2, 3, 10, 7, 5, 6. Swapping two of them shifts the tokens of
// files between those versions.
#define SET_LINE_B(P, v2, v3, v10, v7, v5, v6)                                                 \
  TV(P##Fck, v2), TV(P##Alpha, v2), TV(P##Eps_C2, v2), TV(P##Eps_C2u, v2),                    \
      TV(P##Exponent_N, v2), TV(P##Rebar_Fyk, v2), TV(P##Rebar_Ftk, v2),                      \
      TV(P##Rebar_Eps_Su, v2), TV(P##Rebar_Es, v2), TV(P##Stirrup_Steel_Fyk, v2),             \
      TV(P##Stirrup_Steel_Ftk, v2), TV(P##Stirrup_Steel_Eps_Su, v2), TV(P##Stirrup_Steel_Es, v2), \
      TV(P##Min_Reinf, v3), TV(P##Wall_Direction, v10), TV(P##Transverse_Factor, v7),         \
      TV(P##No_Min_Shear_Reinf, v5), TV(P##Strut_Angle, v6)
constexpr Surface_Options_Text_Value kLine5[] = {SET_LINE_B(Din_, 2, 3, 10, 7, 5, 6)};
// The EC 2 values of this line arrived together, so one version stands for every group that the
// DIN set gained step by step.
constexpr Surface_Options_Text_Value kLine10[] = {SET_LINE_B(Ec2_, 17, 17, 17, 17, 17, 17)};
#define SET_LINE_C(P, v9, v11, v13, v16)                                                   \
  TV(P##Ecm, v9), TV(P##Avoid_Shear_Reinf, v11), TV(P##Concrete_From_Material, v13),       \
      TV(P##Reinf_Angle, v16), TV(P##Shear_Joint, v16), TV(P##Joint_Surface, v16)
constexpr Surface_Options_Text_Value kLine6[] = {SET_LINE_C(Din_, 9, 11, 13, 16)};
constexpr Surface_Options_Text_Value kLine11[] = {SET_LINE_C(Ec2_, 17, 17, 17, 17)};
constexpr Surface_Options_Text_Value kLine7[] = {
    TV(Din_Cover_Compression, 19), TV(Din_Creep_Shrinkage, 19),
    TV(Din_Creep_Coeff, 19),       TV(Din_Shrink_Strain, 19),
};
// The placeholder and Din_Fatigue_dSigma_RskV came with version 20 but stand before older values.
// In a version 19 file the token after Din_Bar_Dia_Bottom_2 is Din_Kzt. The placeholder must stay,
// or the tokens behind it are read one place off.
constexpr Surface_Options_Text_Value kLine8[] = {
    TV(Din_Crack_Check, 0),            TV(Din_Fatigue_Check, 0),
    TV(Din_Stress_Check, 0),           TV(Din_Restraint_Kind, 0),
    TV(Din_Crack_Width_Class, 0),      TV(Din_Bond, 0),
    TV(Din_Fatigue_dSigma_Rsk, 0),     TV(Din_Stress_Limit_Concrete, 0),
    TV(Din_Stress_Limit_Steel, 0),     TV(Din_Crack_Width, 0),
    TV(Din_Bar_Dia_Top_1, 0),          TV(Din_Bar_Dia_Top_2, 0),
    TV(Din_Bar_Dia_Bottom_1, 0),       TV(Din_Bar_Dia_Bottom_2, 0),
    TPI(20),                           TV(Din_Fatigue_dSigma_RskV, 20),
    TV(Din_Kzt, 5),                    TV(Din_Load_Age_Days, 5),
    TV(Din_Restraint_Inside, 14),      TV(Din_Stress_Limit_Mode, 15),
    TV(Din_Crack_Load_Limit, 17),      TV(Din_Watertight_Check, 21),
    TV(Din_Min_Depth_XD, 21),
};
// One value shorter than the DIN counterpart in kLine7: Ec2_Cover_Compression only came with
// version 30 and stands in kLine26.
constexpr Surface_Options_Text_Value kLine12[] = {
    TV(Ec2_Creep_Shrinkage, 19), TV(Ec2_Creep_Coeff, 19), TV(Ec2_Shrink_Strain, 19),
};
// Not a copy of the DIN line: there is no crack width class here, and the watertight check with
// its depth value follows in kLine27. The two lines therefore cannot share a macro as the material
// lines do.
constexpr Surface_Options_Text_Value kLine13[] = {
    TV(Ec2_Crack_Check, 17),           TV(Ec2_Fatigue_Check, 17),
    TV(Ec2_Stress_Check, 17),          TV(Ec2_Restraint_Kind, 17),
    TV(Ec2_Bond, 17),                  TV(Ec2_Fatigue_dSigma_Rsk, 17),
    TV(Ec2_Stress_Limit_Concrete, 17), TV(Ec2_Stress_Limit_Steel, 17),
    TV(Ec2_Crack_Width, 17),           TV(Ec2_Bar_Dia_Top_1, 17),
    TV(Ec2_Bar_Dia_Top_2, 17),         TV(Ec2_Bar_Dia_Bottom_1, 17),
    TV(Ec2_Bar_Dia_Bottom_2, 17),      TPI(20),
    TV(Ec2_Fatigue_dSigma_RskV, 20),   TV(Ec2_Kzt, 17),
    TV(Ec2_Load_Age_Days, 17),         TV(Ec2_Restraint_Inside, 17),
    TV(Ec2_Stress_Limit_Mode, 17),     TV(Ec2_Crack_Load_Limit, 17),
};
// Lines 14 to 17 came with version 17; version 33 wrote them in a form
// that is read and dropped.
constexpr Surface_Options_Text_Value kLine14[] = {
    TD(Din_Strut_Simplified, 17, D33),     TD(Ec2_Strut_Simplified, 17, D33),
    TD(Din_Tension_Across_Joint, 17, D33), TD(Ec2_Tension_Across_Joint, 17, D33),
};
// The third entry is a double placeholder written out in full. It needs no drop mark, because a
// value without a name is never stored. Reserved_Double_1 is dropped at version 33 and at version
// 38.
constexpr Surface_Options_Text_Value kLine15[] = {
    TD(Din_Kzt0, 17, D33),           TD(Ec2_Kzt0, 17, D33),
    {nullptr, 0, SURF_TEXT_DOUBLE, 17, 0},
    TD(Reserved_Double_1, 17, D33 | D38), TD(Reserved_Double_2, 17, D33),
    TD(Ec2_Deflection_Limit, 17, D33),    TD(Reserved_Double_3, 17, D33),
    TD(Reserved_Double_4, 17, D33),       TD(Reserved_Double_5, 17, D33),
    TD(Reserved_Double_6, 17, D33),       TD(Reserved_Double_7, 17, D33),
    TD(Reserved_Double_8, 17, D33),       TD(Din_Short_Term_Load, 17, D33),
    TD(Ec2_Short_Term_Load, 17, D33),     TD(Reserved_Double_9, 17, D33),
    TD(Ec2_Deflection_Z2, 17, D33),       TD(Reserved_Double_10, 17, D33),
};
constexpr Surface_Options_Text_Value kLine16[] = {
    TD(Reserved_Double_11, 17, D33), TD(Reserved_Int_1, 17, D33),
    TD(Reserved_Double_12, 17, D33), TD(Reserved_Int_2, 17, D33),
    TD(Reserved_Int_3, 17, D33),
};
constexpr Surface_Options_Text_Value kLine17[] = {
    TD(Reserved_Int_4, 17, D33),     TD(Reserved_Int_5, 17, D33),
    TD(Reserved_Int_6, 17, D33),     TD(Reserved_Double_13, 17, D33),
    TD(Reserved_Double_14, 17, D33), TD(Reserved_Double_15, 17, D33),
    TD(Reserved_Double_16, 17, D33), TD(Reserved_Double_17, 17, D33),
    TD(Reserved_Double_18, 17, D33), TD(Reserved_Int_7, 17, D33),
    TD(Reserved_Int_8, 17, D33),
};
constexpr Surface_Options_Text_Value kLine18[] = {
    TV(Din_Further_Option, 18), TV(Ec2_Further_Option, 18), TPD(18),
};
constexpr Surface_Options_Text_Value kLine19[] = {
    TV(Din_Fctm, 22), TV(Ec2_Fctm, 22), TD(Reserved_Double_19, 22, D33),
};
constexpr Surface_Options_Text_Value kLine20[] = {
    TV(Din_Unit_Factor, 23), TV(Ec2_Unit_Factor, 23),
};
constexpr Surface_Options_Text_Value kLine21[] = {
    TV(Din_Exposure_XC, 24), TV(Din_Exposure_XF, 24), TV(Din_Exposure_W, 24),
    TV(Ec2_Exposure_XC, 24), TV(Ec2_Exposure_XF, 24), TV(Ec2_Exposure_W, 24),
};
constexpr Surface_Options_Text_Value kLine22[] = {
    TV(Din_Carried_1, 24), TV(Din_Carried_2, 24), TV(Din_Carried_4, 24),
    TV(Ec2_Carried_1, 24), TV(Ec2_Carried_2, 24), TV(Ec2_Carried_4, 24),
};
constexpr Surface_Options_Text_Value kLine23[] = {
    TV(Din_Plain_Concrete, 25), TV(Ec2_Plain_Concrete, 25),
};
constexpr Surface_Options_Text_Value kLine24[] = {
    TV(Din_Shear_Value_1, 27), TV(Din_Shear_Value_2, 27),   TV(Ec2_Shear_Value_1, 27),
    TV(Ec2_Shear_Value_2, 27), TD(Reserved_Int_9, 27, D33), TV(Din_Crack_Code_1, 27),
    TV(Ec2_Crack_Code_1, 27),  TD(Reserved_Int_10, 27, D33), TV(Din_Crack_Code_2, 27),
    TV(Ec2_Crack_Code_2, 27),
};
// Reading a value here does not mean it is kept. Apply_Version_Fixups replaces both top crack
// widths below version 40 and clears Base_Stirrups up to version 37, yet the tokens must still be
// consumed to reach the following ones.
constexpr Surface_Options_Text_Value kLine25[] = {
    TV(Din_Crack_Width_Top, 27), TV(Ec2_Crack_Width_Top, 27), TD(Reserved_Double_21, 27, D33),
    TV(Base_Stirrups, 27),       TV(Din_Bending_Value, 27),
};
constexpr Surface_Options_Text_Value kLine26[] = {
    TV(Din_Sigma_Rd_Max_Factor, 28), TV(Ec2_Sigma_Rd_Max_Factor, 28),
    TV(Din_Slow_Hardening, 29),      TV(Ec2_Slow_Hardening, 29),
    TV(Ec2_Cover_Compression, 30),
};
constexpr Surface_Options_Text_Value kLine27[] = {
    TV(Ec2_Watertight_Check, 31), TV(Ec2_Min_Depth_XD, 31),
};
constexpr Surface_Options_Text_Value kLine28[] = {
    TV(Din_Stress_Factor_Concrete, 32), TV(Din_Stress_Factor_Steel, 32),
    TV(Ec2_Stress_Factor_Concrete, 32), TV(Ec2_Stress_Factor_Steel, 32),
};
// Entered by hand because SURF_KIND can only yield double or int. The long kind changes the print
// format alone; the reader takes the token as an int32_t, and Apply_Version_Fixups then sets the
// field to 0.
constexpr Surface_Options_Text_Value kLine29[] = {
    {"Group_Mask", offsetof(Surface_Options_Record, Group_Mask), SURF_TEXT_LONG, 12, 0},
};

constexpr const char* kIndent = "    ";
// The count comes from sizeof, so the argument has to be the array itself; a pointer would give a
// wrong count without an error.
#define LINE(indent, values) \
  {indent, values, static_cast<int>(sizeof(values) / sizeof(values[0]))}
// Both directions walk this table, so its order is the file format. A new value needs a since
// above the current version and a raised SURFACE_OPTIONS_TEXT_VERSION; otherwise files already
// written with the current number would be read with one token too many.
constexpr Surface_Options_Text_Line kLines[] = {
    LINE("", kLine1),       LINE(kIndent, kLine2),  LINE(kIndent, kLine3),  LINE(kIndent, kLine4),
    LINE(kIndent, kLine5),  LINE(kIndent, kLine6),  LINE(kIndent, kLine7),  LINE(kIndent, kLine8),
    LINE(kIndent, kLine9),  LINE(kIndent, kLine10), LINE(kIndent, kLine11), LINE(kIndent, kLine12),
    LINE(kIndent, kLine13), LINE(kIndent, kLine14), LINE(kIndent, kLine15), LINE(kIndent, kLine16),
    LINE(kIndent, kLine17), LINE("", kLine18),      LINE("", kLine19),      LINE("", kLine20),
    LINE("", kLine21),      LINE("", kLine22),      LINE("", kLine23),      LINE("", kLine24),
    LINE("", kLine25),      LINE("", kLine26),      LINE("", kLine27),      LINE("", kLine28),
    LINE("", kLine29),
};
constexpr int kLineCount = static_cast<int>(sizeof(kLines) / sizeof(kLines[0]));
// Catches a line added to or lost from the table, but not a change of the values within a line.
static_assert(kLineCount == 29, "lines 1 to 29");

// T has to match the type of the field at the offset. The kind of the table entry ensures this as
// long as the callers pick T by kind.
template <class T>
T* At(Surface_Options_Record* record, std::size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(record) + offset);
}

// Reads one value; keep = false converts the token and drops it.
bool Read_Value(std::FILE* stream, const Surface_Options_Text_Value& v, bool keep,
                Surface_Options_Record* record) {
  // Only double is told apart; the int and long kinds share the int32_t path below, as both are
  // stored in 32 bits.
  if (v.kind == SURF_TEXT_DOUBLE) {
    double x = 0;
    if (!Stream_Read_Double(stream, &x)) return false;
    // The name test protects the start of the record: a placeholder has offset 0 and would
    // otherwise overwrite what lies there.
    if (keep && v.name) *At<double>(record, v.offset) = x;
    return true;
  }
  int32_t x = 0;
  if (!Stream_Read_Int(stream, &x)) return false;
  if (keep && v.name) *At<int32_t>(record, v.offset) = x;
  return true;
}

void Write_Value(std::FILE* stream, const Surface_Options_Text_Value& v,
                 Surface_Options_Record* record) {
  switch (v.kind) {
    case SURF_TEXT_INT:
      std::fprintf(stream, "%d", v.name ? static_cast<int>(*At<int32_t>(record, v.offset)) : 0);
      break;
    case SURF_TEXT_LONG:
      std::fprintf(stream, "%ld", v.name ? static_cast<long>(*At<int32_t>(record, v.offset)) : 0L);
      break;
    default:
      // Doubles are written with six decimals, so a value does not come back with more than that:
      // 0.1234567 is written as 0.123457.
      std::fprintf(stream, "%lf", v.name ? *At<double>(record, v.offset) : 0.0);
      break;
  }
}

// Files written before the lists of the applications with B550 and B600
// gained those grades: the separator, B550 and B600 stand behind the third
// entry of the longitudinal list of list code 1 and of the stirrup lists
// of list codes 1, 4 and 7; positions from there on move by the three
// entries. The other lists gained nothing.
void Shift_Steel_Positions(Surface_Options_Record* r) {
  // The list code depends on the application running now, not on anything in the file: 7 for 94, 4
  // for 114 and 115, and 1 for the rest.
  const int application = CurOb_Application_Number();
  int list_code = 1;
  if (application == 114 || application == 115) list_code = 4;
  if (application == 94) list_code = 7;
  constexpr int kInsertion = 3;
  constexpr int kInserted = 3;
  // Positions 0 to 2 and negative ones stay, 3 becomes 6 and 5 becomes 8. The upper bound keeps
  // the addition from overflowing on a huge number in the file.
  auto shift = [](int32_t* p) {
    if (*p >= kInsertion && *p <= INT32_MAX - kInserted) *p += kInserted;
  };
  if (list_code == 1) {
    shift(&r->Din_Rebar_Pos);
    shift(&r->Ec2_Rebar_Pos);
  }
  // Under list codes 4 and 7 only the stirrup positions move; their longitudinal lists gained
  // nothing.
  if (list_code == 1 || list_code == 4 || list_code == 7) {
    shift(&r->Din_Stirrup_Pos);
    shift(&r->Ec2_Stirrup_Pos);
  }
}

// Runs after the last token is stored and before the normalisation. It overrides what was read, so
// a field set here without a version test never takes its value from a file, not even from one of
// the current version.
void Apply_Version_Fixups(Surface_Options_Record* r, int version) {
  r->Din_Crack_Width_Class = -1;
  r->Din_Avoid_Shear_Reinf = 0;
  r->Ec2_Avoid_Shear_Reinf = 0;
  r->Group_Mask = 0;
  // The limits differ on purpose of the format: a version 34 file loses its strut values here but
  // keeps the Kzt0 values it carries, which are reset only up to version 33.
  if (version < 35) {
    r->Din_Strut_Simplified = 0;
    r->Ec2_Strut_Simplified = 0;
  }
  if (version <= 33) {
    r->Din_Kzt0 = 1.0;
    r->Ec2_Kzt0 = 1.0;
  }
  // Older files count as having one crack width for both faces. A version 39 file with
  // Din_Crack_Width 0.2 and a top value of 0.3 ends up with 0.2 in both fields.
  if (version < 40) {
    r->Din_Crack_Width_Top = r->Din_Crack_Width;
    r->Ec2_Crack_Width_Top = r->Ec2_Crack_Width;
  }
  // The token of this field was dropped at version 38, so without this line the field would keep
  // whatever the new record started with.
  if (version == 38) r->Reserved_Double_1 = 0.0;
  if (version <= 33) {
// The field list is included with these two macros defined, which turns each entry into a test of
// its own name. Reserved fields are thus cleared without being listed here, and a new one in the
// list is covered at once.
#define SURF_OPTION_INT(name, value, groups) \
  if (std::string_view(#name).starts_with("Reserved_")) r->name = 0;
#define SURF_OPTION_DBL(name, value, groups) \
  if (std::string_view(#name).starts_with("Reserved_")) r->name = 0.0;
#include "material/surface_options_fields.def"
#undef SURF_OPTION_INT
#undef SURF_OPTION_DBL
  }
  // The shift must happen once per file. It is tied to the version because a record written again
  // carries the current version and is not shifted a second time.
  if (version <= 35 && App_Has_B550_B600_Grades()) Shift_Steel_Positions(r);
  if (version < 37) {
    r->Din_Tension_Across_Joint = 1;
    r->Ec2_Tension_Across_Joint = 1;
  }
  // Files from version 20 carry the RskV values and files from version 27 Base_Stirrups, but up to
  // version 37 what they hold is discarded.
  if (version <= 37) {
    r->Base_Stirrups = 0.0;
    r->Din_Fatigue_dSigma_RskV = 0.0;
    r->Ec2_Fatigue_dSigma_RskV = 0.0;
  }
  // A transformation method that the net of an old file does not allow is
  // reported and changed by the normalisation that follows.
}

// Export ------------------------------------------------------------------

// One group of values, written in lines of up to five.
void Export_Group(std::FILE* stream, const std::vector<int>& values) {
  // Each group starts on a new line, and the rest of a long one wraps: 6 values give lines of 5
  // and 1, 13 values lines of 5, 5 and 3. An empty group writes nothing.
  for (std::size_t i = 0; i < values.size(); i += 5) {
    std::fputs("      ", stream);
    for (std::size_t k = i; k < values.size() && k < i + 5; ++k)
      std::fprintf(stream, k == i ? "%d" : " %d", values[k]);
    std::fputc('\n', stream);
  }
}
void Export_Group(std::FILE* stream, const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); i += 5) {
    std::fputs("      ", stream);
    for (std::size_t k = i; k < values.size() && k < i + 5; ++k)
      std::fprintf(stream, k == i ? "%f" : " %f", values[k]);
    std::fputc('\n', stream);
  }
}

// Packs two fields into one number: kind 2 gives 2, or 12 when the inside flag is set. The two
// stay separable only while kinds are below 10.
int Restraint_Code(int kind, int inside) { return kind + (inside ? 10 : 0); }
// Plain concrete takes precedence: the result is -1 whatever min_reinf holds.
int Plate_Kind(int min_reinf, int plain) { return plain ? -1 : min_reinf; }

}  // namespace

// The table has static storage, so users of this pointer may keep it for the whole run of the
// program.
const Surface_Options_Text_Line* const Surface_Options_Text_Lines = kLines;
const int Surface_Options_Text_Line_Count = kLineCount;

// Normalises the caller's own record before writing, so the call can change it. With a null stream
// it returns before that and the record stays untouched. Callers that may hold a null record go
// through Write_Surface_Options_Safe.
void Write_Surface_Options(Surface_Options_Record* record, int number, std::FILE* stream) {
  if (!stream) return;
  Surface_Options_Normalise(record);
  std::fprintf(stream, "%d %d", number, SURFACE_OPTIONS_TEXT_VERSION);
  for (int i = 0; i < kLineCount; ++i) {
    const Surface_Options_Text_Line& line = kLines[i];
    // The first line already begins with number and version, so a single space takes the place of
    // an indent. Position 7 starts with "7 40 ".
    std::fputs(i == 0 ? " " : line.indent, stream);
    // Neither since nor drop is looked at: the written version is at least as high as each since
    // and is neither 33 nor 38, so the reader expects exactly these tokens.
    for (int k = 0; k < line.count; ++k) {
      if (k > 0) std::fputc(' ', stream);
      Write_Value(stream, line.values[k], record);
    }
    std::fputc('\n', stream);
  }
}

void Write_Surface_Options_Safe(Surface_Options_Record* record, int number, std::FILE* stream) {
  if (record) Write_Surface_Options(record, number, stream);
}

// Returns a new record that the caller owns and releases with Surface_Options_Free, or null on
// failure. The number is handed over only on success, so the caller's variable keeps its value
// when reading fails.
Surface_Options_Record* Read_Surface_Options(int* number, std::FILE* stream) {
  Surface_Options_Record* r = Surface_Options_New();
  if (!r) return nullptr;
  int32_t caller_number = 0;
  int32_t version = 0;
  // The tests depend on their order: the stream is checked before it is read, and the number
  // precedes the version. A version above the current one is refused because its token sequence is
  // unknown to the table.
  if (!stream || !Stream_Read_Int(stream, &caller_number) || !Stream_Read_Int(stream, &version) ||
      version > SURFACE_OPTIONS_TEXT_VERSION) {
    Surface_Options_Free(r);
    return nullptr;
  }
  // A negative version has no values behind it: nothing more is read, no fixup runs, and the
  // caller gets a normalised new record.
  if (version >= 0) {
    for (const Surface_Options_Text_Line& line : kLines) {
      for (int k = 0; k < line.count; ++k) {
        const Surface_Options_Text_Value& v = line.values[k];
        // A value younger than the file is skipped without reading, since it has no token there,
        // and the field keeps its initial value. A dropped value differs: its token exists and has
        // to be consumed.
        if (version < v.since) continue;
        const bool drop = ((v.drop & SURF_DROP_AT_33) && version == 33) ||
                          ((v.drop & SURF_DROP_AT_38) && version == 38);
        // A missing or unreadable token ends the whole read; a partly filled record is never
        // returned.
        if (!Read_Value(stream, v, !drop, r)) {
          Surface_Options_Free(r);
          return nullptr;
        }
      }
    }
    Apply_Version_Fixups(r, version);
  }
  Surface_Options_Normalise(r);
  if (number) *number = caller_number;
  return r;
}

// Writes a line with the two value counts, then the integer groups, then the double groups. The
// record is normalised in place first, so exporting can change it. Only values are written, no
// names, so the position is the sole key and groups may not be reordered.
void Export_Surface_Options(std::FILE* stream, Surface_Options_Record* record) {
  if (!stream || !record) return;
  Surface_Options_Normalise(record);
  Surface_Options_Record& r = *record;
  const bool new_mode = Get_Surface_Options_Mode() >= 2;
  const int application = CurOb_Application_Number();
  // For these applications the last value of one double group per set is the Sigma_Rd_Max_Factor
  // instead of the Reinf_Angle. The number of values is the same either way.
  const bool rd_max = application == 103 || application == 94;

  // These eight groups hold 36 integers and the double groups below 48, so without the new mode
  // the head line reads "   36 48".
  std::vector<std::vector<int>> ints = {
      {r.Rebar_Arrangement, r.Design_Switch, r.Net_Type, r.D88_Concrete_Class, r.D88_Rebar_Grade},
      {r.D88_Shear_Grade, r.D88_Shear_Design, r.D88_Staggered_Reinf, r.D88_Full_Shear_Cover,
       r.D88_Shear_K_Factor},
      {r.D88_Shear_Rows_Enabled, r.D88_Precast_Topping},
      {r.D88_Crack_Check, r.D88_Fatigue_Check, r.D88_Crack_Width_Class, r.D88_Bond,
       r.D88_Restraint_Kind},
      {r.Din_Concrete_Pos, r.Din_Rebar_Pos, r.Din_Stirrup_Pos, r.Din_Shear_Design,
       r.Din_Crack_Check},
      {r.Din_Fatigue_Check, r.Din_Stress_Check,
       Restraint_Code(r.Din_Restraint_Kind, r.Din_Restraint_Inside), r.Din_Crack_Width_Class,
       r.Din_Bond},
      {r.D88_Min_Reinf_Bending, Plate_Kind(r.Din_Min_Reinf, r.Din_Plain_Concrete),
       r.Transform_Method, r.Din_No_Min_Shear_Reinf, r.Din_Load_Age_Days},
      {r.Din_Wall_Direction, r.Din_Avoid_Shear_Reinf, r.Din_Shear_Joint, r.Din_Joint_Surface},
  };
  std::vector<std::vector<double>> doubles = {
      {r.Axis_Dist_Top_1, r.Axis_Dist_Top_2, r.Axis_Dist_Bottom_1, r.Axis_Dist_Bottom_2,
       r.Angle_Alpha},
      {r.Base_Reinf_Top_1, r.Base_Reinf_Top_2, r.Base_Reinf_Bottom_1, r.Base_Reinf_Bottom_2,
       r.Centre_X0, r.Centre_Y0},
      {r.D88_Bar_Dia_Top_1, r.D88_Bar_Dia_Top_2, r.D88_Bar_Dia_Bottom_1, r.D88_Bar_Dia_Bottom_2,
       r.D88_Crack_Width, r.D88_Stress_Range},
      {r.Din_Density, r.Din_Fatigue_dSigma_Rsk, r.Din_Stress_Limit_Concrete,
       r.Din_Stress_Limit_Steel, r.Din_Crack_Width},
      {r.Din_Bar_Dia_Top_1, r.Din_Bar_Dia_Top_2, r.Din_Bar_Dia_Bottom_1, r.Din_Bar_Dia_Bottom_2},
      {r.Din_Fck, r.Din_Alpha, r.Din_Eps_C2, r.Din_Eps_C2u, r.Din_Exponent_N, r.Din_Rebar_Fyk,
       r.Din_Rebar_Ftk, r.Din_Rebar_Eps_Su, r.Din_Rebar_Es, r.Din_Stirrup_Steel_Fyk,
       r.Din_Stirrup_Steel_Ftk, r.Din_Stirrup_Steel_Eps_Su, r.Din_Stirrup_Steel_Es},
      {r.Angle_Beta, r.D88_Kzt, r.Din_Kzt, r.Din_Strut_Angle},
      {r.D88_Transverse_Factor, r.Din_Transverse_Factor, r.Max_Reinf_Ratio, r.Din_Ecm,
       rd_max ? r.Din_Sigma_Rd_Max_Factor : r.Din_Reinf_Angle},
  };
  // The new mode only appends: 41 integers and 62 doubles go behind the base groups, giving "   77
  // 110". The first 36 and 48 values keep their places in both modes.
  if (new_mode) {
    const std::vector<std::vector<int>> more = {
        {r.Ec2_Concrete_Pos, r.Ec2_Rebar_Pos, r.Ec2_Stirrup_Pos, r.Ec2_Shear_Design,
         r.Ec2_Crack_Check},
        {r.Ec2_Fatigue_Check, r.Ec2_Stress_Check,
         Restraint_Code(r.Ec2_Restraint_Kind, r.Ec2_Restraint_Inside), r.Ec2_Bond,
         r.Ec2_Crack_Load_Limit},
        {Plate_Kind(r.Ec2_Min_Reinf, r.Ec2_Plain_Concrete), r.Ec2_No_Min_Shear_Reinf,
         r.Ec2_Load_Age_Days},
        {r.Ec2_Wall_Direction, r.Ec2_Avoid_Shear_Reinf, r.Ec2_Shear_Joint, r.Ec2_Joint_Surface},
        {r.Din_Strut_Simplified, r.Ec2_Strut_Simplified, r.Din_Tension_Across_Joint,
         r.Ec2_Tension_Across_Joint, r.Din_Short_Term_Load},
        {r.Ec2_Short_Term_Load, 0, r.Reserved_Int_1, r.Reserved_Int_2, r.Reserved_Int_3},
        {r.Reserved_Int_4, r.Reserved_Int_5, r.Reserved_Int_6, r.Reserved_Int_7},
        {r.Din_Further_Option, r.D88_Required_Reinf_Rule, r.Din_Crack_Load_Limit},
        {r.Din_Creep_Shrinkage, r.Ec2_Creep_Shrinkage, 0, r.Ec2_Watertight_Check},
        {r.Din_Watertight_Check, r.Din_Slow_Hardening, r.Ec2_Slow_Hardening},
    };
    ints.insert(ints.end(), more.begin(), more.end());
    // The limit is exported only for application 104 with Ec2_Deflection_Z2 nonzero. Otherwise 0.0
    // fills the slot, so that the reserved values behind it do not move.
    const double w_req =
        application == 104 && r.Ec2_Deflection_Z2 ? r.Ec2_Deflection_Limit : 0.0;
    const std::vector<std::vector<double>> more_d = {
        {r.Ec2_Density, r.Ec2_Fatigue_dSigma_Rsk, r.Ec2_Stress_Limit_Concrete,
         r.Ec2_Stress_Limit_Steel, r.Ec2_Crack_Width},
        {r.Ec2_Bar_Dia_Top_1, r.Ec2_Bar_Dia_Top_2, r.Ec2_Bar_Dia_Bottom_1, r.Ec2_Bar_Dia_Bottom_2},
        {r.Ec2_Fck, r.Ec2_Alpha, r.Ec2_Eps_C2, r.Ec2_Eps_C2u, r.Ec2_Exponent_N, r.Ec2_Rebar_Fyk,
         r.Ec2_Rebar_Ftk, r.Ec2_Rebar_Eps_Su, r.Ec2_Rebar_Es, r.Ec2_Stirrup_Steel_Fyk,
         r.Ec2_Stirrup_Steel_Ftk, r.Ec2_Stirrup_Steel_Eps_Su, r.Ec2_Stirrup_Steel_Es},
        {r.Ec2_Kzt, r.Ec2_Strut_Angle, r.Ec2_Transverse_Factor, r.Ec2_Ecm,
         rd_max ? r.Ec2_Sigma_Rd_Max_Factor : r.Ec2_Reinf_Angle},
        {r.Din_Kzt0, r.Ec2_Kzt0, r.Base_Stirrups, r.Din_Crack_Width_Top, r.Ec2_Crack_Width_Top},
        {w_req, r.Reserved_Double_1, r.Reserved_Double_2, r.Reserved_Double_3,
         r.Reserved_Double_4, r.Reserved_Double_5, r.Reserved_Double_6, r.Reserved_Double_7,
         r.Reserved_Double_8, r.Reserved_Double_9, r.Reserved_Double_10, r.Reserved_Double_11,
         r.Reserved_Double_12, r.Reserved_Double_13, r.Reserved_Double_14, r.Reserved_Double_15,
         r.Reserved_Double_16},
        {r.Ec2_Cover_Compression, r.Din_Cover_Compression, r.Din_Fatigue_dSigma_RskV,
         r.Ec2_Fatigue_dSigma_RskV},
        {r.Din_Creep_Coeff, r.Din_Shrink_Strain, r.Ec2_Creep_Coeff, r.Ec2_Shrink_Strain,
         r.Din_Min_Depth_XD},
        {r.Din_Fctm, r.Ec2_Fctm, r.Reserved_Double_19, r.Ec2_Min_Depth_XD},
    };
    doubles.insert(doubles.end(), more_d.begin(), more_d.end());
  }
  // Counted from the groups themselves, so the head line stays right when a group grows. The
  // counts are of values, not of lines or groups.
  std::size_t int_count = 0;
  std::size_t double_count = 0;
  for (const auto& g : ints) int_count += g.size();
  for (const auto& g : doubles) double_count += g.size();
  std::fprintf(stream, "   %zu %zu\n", int_count, double_count);
  for (const auto& g : ints) Export_Group(stream, g);
  for (const auto& g : doubles) Export_Group(stream, g);
}
