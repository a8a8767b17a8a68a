// Grade records of the older material module.

#include "material/grade_records.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "annex/na_set.hpp"
#include "common/data_stream.hpp"
#include "common/design_codes.hpp"
#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "material/material_values.hpp"

namespace {

// Bounds every checked index into the class table and marks the last node for the strain
// interpolation; it has to match the number of table rows.
constexpr int kGradeCount = 15;     // C12/15 ... C100/115
// Lightweight names exist for indices 0-10 only, fewer than the strength rows.
constexpr int kLightweightNames = 11;  // LC12/13 ... LC60/66

// The size comes from the array type, so text that is too long is cut and the result is still
// terminated.
template <size_t N>
void Set_Name_(char (&name)[N], const char* text) {
  std::snprintf(name, N, "%s", text);
}

// The table's names carry a leading blank.
const char* Bare_(const char* name) { return name[0] == ' ' ? name + 1 : name; }

// No range check here: callers make sure that index lies within 0..kGradeCount-1.
const Concrete_Class_Row& Grade(int index) { return kConcreteClassTable[index]; }

// The table holds fck in MN/m²; the records use kN/m².
double Grade_Fck(int index) { return 1000.0 * Grade(index).fck; }

// 0.8 + fcm/440 below 1.0 (fcm in MN/m²).
double Alpha_I_(double fcm) { return Alpha_I(kCode_DIN_1045_1, fcm); }

const char* const kOldConcrete[5] = {"B15", "B25", "B35", "B45", "B55"};
// The names stay empty here; Old_Concrete_Record puts them in after copying a row.
const Old_Concrete_Grade kOldConcreteRows[5] = {
    {"", 15000, 10500, 250, 350, 1200, 1400, 700, 2.6e7},
    {"", 25000, 17500, 350, 500, 1800, 1800, 900, 3.0e7},
    {"", 35000, 23000, 400, 600, 2400, 2200, 1100, 3.4e7},
    {"", 45000, 27000, 500, 700, 2700, 2600, 1300, 3.7e7},
    {"", 55000, 30000, 550, 800, 3000, 3000, 1500, 3.9e7},
};
const char* const kOldSteel[3] = {"BSt 220/340", "BSt 420 S", "BSt 500 S"};
const double kOldSteelBetaS[3] = {220000, 420000, 500000};
const double kOldSteelFactor[3] = {1.01, 1.3, 1.4};
const double kOldSteelFtk[3] = {340000, 420000, 500000};

// Goes in front of each written record. Raise it when a field is added, and give the reader that
// field's since value and default.
constexpr double kConcreteVersion = 1.2;
constexpr double kSteelVersion = 1.0;

// The name that opens a record, or the structure version before it: reads
// the first word; when it begins with a digit it was the version line, which
// is read as such before the name.  Otherwise the record has no version of
// its own and 0.0 is pushed.  The name is cut to the record's size.
int Read_Versioned_Name(char (&name)[kGrade_Name_Size], double version) {
  // Kept so that a version line, recognised only after its first word is consumed, can be read
  // again from its start.
  const long start = Tell_Data_Position();
  char word[kData_Word_Bytes] = {};
  if (Read_Data_Value(word, 't', 0.0, 0.0)) return 1;
  // The first character alone tells the two layouts apart, so a grade name in an unversioned
  // record must not begin with a digit.
  if (std::isdigit(static_cast<unsigned char>(word[0]))) {
    if (Seek_Data_Position(start)) return 1;
    if (Read_Struct_Version(version)) return 1;
    if (Read_Data_Value(word, 't', 0.0, 0.0)) {
      // The version was already opened, and callers return at once on failure, so it has to be
      // closed here. After success the caller closes it.
      End_Struct_Read();
      return 1;
    }
  } else if (Push_Struct_Version(0.0)) {
    return 1;
  }
  Set_Name_(name, word);
  return 0;
}

int Read_Double(double* value, double since, double def) {
  return Read_Data_Value(value, 'd', since, def);
}

// Shared by all the cache functions below; all zero until Load_NA_Safety_Cache first finds a
// block.
NA_Safety_Cache_Record g_cache{};

}  // namespace

// Old records ----------------------------------------------------------------

void Old_Concrete_Record(Old_Concrete_Grade* rec, int class_index) {
  if (!rec) return;
  // Negative classes count as 0, so the row lookup stays inside the five entries.
  if (class_index < 0) class_index = 0;
  if (class_index > 4) class_index = 4;
  *rec = kOldConcreteRows[class_index];
  // Must follow the row copy, which overwrites the name with the empty one of the table.
  Set_Name_(rec->name, kOldConcrete[class_index]);
}

int Old_Concrete_Default(Old_Concrete_Grade* rec) {
  Trace_Printf("Freie Betondef. für %s nicht möglich!\nIntialiesierung mit %s."_cp,
               "DIN 1045 (7.88)", "B25");
  Old_Concrete_Record(rec, 1);
  return 1;
}

// Hands back the pointer it was given, null included; negative grades count as 0.
Old_Steel_Grade* Old_Steel_Record(Old_Steel_Grade* rec, int grade) {
  if (!rec) return rec;
  if (grade < 0) grade = 0;
  if (grade > 2) grade = 2;
  Set_Name_(rec->name, kOldSteel[grade]);
  rec->beta_s = kOldSteelBetaS[grade];
  rec->strain_limit = 0.005;
  rec->grade_factor = kOldSteelFactor[grade];
  rec->e_s = 2.1e8;
  return rec;
}

int Old_Concrete_Valid() { return 1; }
int Old_Steel_Valid() { return 1; }

int Old_Steel_Default(Old_Steel_Grade* rec) {
  Trace_Printf("Freie Stahldef. für %s nicht möglich!\nIntialiesierung mit %s."_cp,
               "DIN 1045 (7.88)", "BSt 500 S");
  Old_Steel_Record(rec, 2);
  return 1;
}

// Concrete grade records -----------------------------------------------------

void Concrete_Grade_Defaults(Concrete_Grade_Record* rec, int index, int lightweight,
                             double density) {
  if (!rec) return;
  rec->lightweight = lightweight;
  // A negative index is treated like one above 14: flag and density are set, while name, strengths
  // and strains keep their former contents.
  const bool valid = index >= 0 && index < kGradeCount;
  if (lightweight) {
    rec->density = density;
    if (!valid) return;
    // Indices 11-14 have no lightweight name and get an empty one, but the values below are still
    // filled from the row.
    Set_Name_(rec->name, index < kLightweightNames ? Bare_(Grade(index).lightweight_name) : "");
    rec->alpha = 0.8;
  } else {
    // Normal concrete ignores the density argument.
    rec->density = 2200;
    if (!valid) return;
    Set_Name_(rec->name, Bare_(Grade(index).name));
    rec->alpha = 0.85;
  }
  const Concrete_Class_Row& row = Grade(index);
  rec->fck = Grade_Fck(index);
  // The table gives strains in per mille, the record takes fractions.
  rec->eps_c2 = row.eps_c2 / 1000.0;
  rec->eps_c2u = row.eps_c2u / 1000.0;
  rec->n = row.n;
  rec->law_flag = 1;
  // Mean strength in MN/m², as Alpha_I_ expects. For C12/15, fcm = 20, ec0m is about 2.58e7 and
  // Alpha_I_ about 0.845, so the normal-weight modulus e becomes about 2.18e7 kN/m².
  const double fcm = rec->fck / 1000.0 + 8.0;
  const double ec0m = Concrete_Ec0m_DIN(rec->fck);
  if (lightweight) {
    // fck + 8000 is fcm in kN/m², the unit of ec0m, so the quotient is a plain strain; the test
    // avoids a division by zero. Peak and ultimate strain get the same value, about -0.00093 at
    // fck 12000.
    const double eps = std::fabs(ec0m) < 1e-5 ? 0.0 : -1.2 * (rec->fck + 8000.0) / ec0m;
    rec->eps_c1 = rec->eps_c1u = eps;
    // The modulus falls with the square of the density ratio: 1760 kg/m³ gives 0.8² = 0.64.
    const double eta_e = rec->density / 2200.0;
    rec->e = eta_e * eta_e * Alpha_I_(fcm) * ec0m;
  } else {
    rec->eps_c1 = row.eps_c1 / 1000.0;
    rec->eps_c1u = row.eps_c1u / 1000.0;
    rec->e = Alpha_I_(fcm) * ec0m;
  }
}

void Copy_Concrete_Grade(Concrete_Grade_Record* dst, const Concrete_Grade_Record* src) {
  // The test for equal pointers matters: clearing the name below would otherwise wipe the source
  // before it is copied back.
  if (!dst || !src || dst == src) return;
  *dst = *src;
  // The name keeps at most 49 characters.
  const std::size_t n = strnlen(src->name, 49);
  // Clearing the whole array first terminates the shortened name and leaves no remains of a longer
  // one.
  std::memset(dst->name, 0, sizeof dst->name);
  std::memcpy(dst->name, src->name, n);
}

void Interpolate_Peak_Strains(double* eps_c1, double* eps_c1u, double fck) {
  // These values stand for any fck up to that of the lowest class; above the highest class both
  // strains are -0.003.
  double a = -0.0018, b = -0.0035;
  if (fck > Grade_Fck(kGradeCount - 1)) {
    a = b = -0.003;
  } else if (fck > Grade_Fck(0)) {
    for (int i = 1; i < kGradeCount; ++i) {
      const double f0 = Grade_Fck(i - 1), f1 = Grade_Fck(i);
      // The rows ascend in fck, so the first upper bound not below fck closes the right interval.
      // An fck of 19531 lies between 16000 and 20000, giving t = 0.883.
      if (fck > f1) continue;
      const double t = (fck - f0) / (f1 - f0);
      a = (Grade(i - 1).eps_c1 + t * (Grade(i).eps_c1 - Grade(i - 1).eps_c1)) / 1000.0;
      b = (Grade(i - 1).eps_c1u + t * (Grade(i).eps_c1u - Grade(i - 1).eps_c1u)) / 1000.0;
      break;
    }
  }
  // Either result pointer may be null when only one strain is wanted.
  if (eps_c1) *eps_c1 = a;
  if (eps_c1u) *eps_c1u = b;
}

void Old_Class_As_Grade(Concrete_Grade_Record* rec, int class_index) {
  if (!rec) return;
  Old_Concrete_Grade old;
  Old_Concrete_Record(&old, class_index);
  std::snprintf(rec->name, sizeof rec->name, "%s (nicht mehr genormt!)", old.name);
  // Converts the old nominal strength to an equivalent fck: B25 gives 0.78125 · 25000 = 19531
  // kN/m². The strain interpolation below needs this value already set.
  rec->fck = 0.78125 * old.beta_wn;
  rec->alpha = 0.85;
  Interpolate_Peak_Strains(&rec->eps_c1, &rec->eps_c1u, rec->fck);
  rec->lightweight = 0;
  rec->law_flag = 1;
  rec->eps_c2 = -0.002;
  rec->eps_c2u = -0.0035;
  rec->n = 2.0;
  rec->density = 2200;
  // The modulus is the tabulated one of the old class, not one derived from the converted fck.
  rec->e = old.e_b;
}

int Write_Concrete_Grade(const Concrete_Grade_Record* rec) {
  if (!rec) return 1;
  // Fills the place of a value that Read_Concrete_Grade reads and drops; leaving it out would
  // shift the fields behind it.
  const double zero = 0.0;
  if (Write_Struct_Version(kConcreteVersion)) return 1;
  if (Write_Data_Value(rec->name, 't')) return 1;
  // The order of the values is the file format and has to stay in step with Read_Concrete_Grade.
  for (const double* v : {&rec->fck, &rec->alpha, &rec->eps_c2, &rec->eps_c2u, &rec->n})
    if (Write_Data_Value(v, 'd')) return 1;
  if (Write_Data_Value(&rec->lightweight, 'i') || Write_Data_Value(&rec->density, 'd') ||
      Write_Data_Value(&zero, 'd') || Write_Data_Value(&rec->law_flag, 'i') ||
      Write_Data_Value(&rec->e, 'd'))
    return 1;
  return Write_Data_Line_End() ? 1 : 0;
}

int Read_Concrete_Grade(Concrete_Grade_Record* rec) {
  if (!rec) return 1;
  if (Read_Versioned_Name(rec->name, kConcreteVersion)) return 1;
  // After the first failure nothing more is read, but control still reaches End_Struct_Read.
  // Fields read before the failure keep their new values, and eps_c1 and eps_c1u are not touched
  // at all.
  int failed = 0;
  double dropped = 0;
  for (double* v : {&rec->fck, &rec->alpha, &rec->eps_c2, &rec->eps_c2u, &rec->n})
    if (!failed && Read_Double(v, 0.0, 0.0)) failed = 1;
  if (!failed && Read_Data_Value(&rec->lightweight, 'i', 0.0, 0.0)) failed = 1;
  if (!failed && Read_Double(&rec->density, 0.0, 0.0)) failed = 1;
  // For normal concrete the stored density is read to keep the position, then replaced by the
  // fixed value.
  if (!failed && !rec->lightweight) rec->density = 2200;
  if (!failed && Read_Double(&dropped, 0.0, 0.0)) failed = 1;
  if (!failed && Read_Data_Value(&rec->law_flag, 'i', 1.2, 1.0)) failed = 1;
  if (!failed) {
    // Default for records older than version 1.1, which have no modulus. It uses fck, the
    // lightweight flag and the density, so those must be read first. An fck of 20000 gives about
    // 2.49e7, times 0.64 for lightweight concrete of 1760 kg/m³.
    double e = Concrete_Ecm_DIN(rec->fck);
    if (rec->lightweight) e *= (rec->density / 2200.0) * (rec->density / 2200.0);
    if (Read_Double(&rec->e, 1.1, e)) failed = 1;
  }
  End_Struct_Read();
  return failed;
}

// Steel grade records --------------------------------------------------------

namespace {

void Rebar_Defaults(Rebar_Grade_Record* rec, int grade, const char* const (&names)[2]) {
  if (!rec || grade < 0 || grade > 1) return;
  Set_Name_(rec->name, names[grade]);
  // Normal ductility (A): (ft/fy)k 1.05, eps_uk 25 per mille; high
  // ductility (B): 1.08 and 50 per mille (DIN 1045-1, Table 11).
  rec->fyk = 500000;
  // Gives 525000 for grade 0 and 540000 kN/m² for grade 1.
  rec->ftk = (grade == 0 ? 1.05 : 1.08) * rec->fyk;
  rec->eps_u = grade == 0 ? 0.025 : 0.05;
  rec->e_s = 2e8;
}

}  // namespace

void Rebar_Grade_Defaults(Rebar_Grade_Record* rec, int grade) {
  static const char* const names[2] = {"BSt 500 (A)", "BSt 500 (B)"};
  Rebar_Defaults(rec, grade, names);
}

void Rebar_Grade_Defaults_Short(Rebar_Grade_Record* rec, int grade) {
  static const char* const names[2] = {"B500A", "B500B"};
  Rebar_Defaults(rec, grade, names);
}

void Old_Steel_As_Grade(Rebar_Grade_Record* rec, int grade) {
  if (!rec) return;
  // Out-of-range grades move to the nearest end, unlike Rebar_Defaults, which ignores them.
  if (grade < 0) grade = 0;
  if (grade > 2) grade = 2;
  std::snprintf(rec->name, sizeof rec->name, "%s (nicht mehr genormt!)", kOldSteel[grade]);
  rec->fyk = kOldSteelBetaS[grade];
  // Only BSt 220/340 has a tensile strength above its yield strength; for the other two they are
  // equal.
  rec->ftk = kOldSteelFtk[grade];
  rec->eps_u = 0.005;
  rec->e_s = 2.1e8;
}

int Write_Steel_Grade(const Rebar_Grade_Record* rec) {
  if (!rec) return 1;
  const double zero = 0.0;
  if (Write_Struct_Version(kSteelVersion)) return 1;
  if (Write_Data_Value(rec->name, 't')) return 1;
  // The closing zero is a placeholder that Read_Steel_Grade reads into dropped.
  for (const double* v : {&rec->fyk, &rec->ftk, &rec->eps_u, &rec->e_s, &zero})
    if (Write_Data_Value(v, 'd')) return 1;
  return Write_Data_Line_End() ? 1 : 0;
}

int Read_Steel_Grade(Rebar_Grade_Record* rec) {
  if (!rec) return 1;
  if (Read_Versioned_Name(rec->name, kSteelVersion)) return 1;
  int failed = 0;
  double dropped = 0;
  for (double* v : {&rec->fyk, &rec->ftk, &rec->eps_u, &rec->e_s, &dropped})
    if (!failed && Read_Double(v, 0.0, 0.0)) failed = 1;
  End_Struct_Read();
  return failed;
}

// DIN 1045-1 values from fck -------------------------------------------------

double Eta1_Lightweight(double density) { return 0.4 + 0.6 * density / 2200.0; }

namespace {

double Fctm_MN(double fck) {
  const double f = fck / 1000.0;
  // Rounding fck first keeps a value such as 54999.9999 on the high-strength branch. An fck of
  // 30000 gives 0.3 · 30^(2/3) = 2.9, and 55000 gives 2.12 · ln(7.3) = 4.2 MN/m².
  const double v = std::round(fck) < 55000 ? 0.3 * std::pow(f, 2.0 / 3.0)
                                            : 2.12 * std::log(1.0 + (f + 8.0) / 10.0);
  return Round_Decimals(v, 1);
}

}  // namespace

double Concrete_Fctm_DIN(double fck, double density) {
  // The tabular one-decimal value is scaled afterwards, so the result itself is not rounded: fck
  // 30000 at 1600 kg/m³ gives 2.9 · 0.836 · 1000, about 2425 kN/m². At 2200 the density factor is
  // 1.
  return Fctm_MN(fck) * Eta1_Lightweight(density) * 1000.0;
}

double Concrete_Fctk_DIN(double fck, double density) {
  // 700 combines the 0.7 of the lower fractile with the conversion to kN/m².
  return Fctm_MN(fck) * Eta1_Lightweight(density) * 700.0;
}

double Concrete_Ec0m_DIN(double fck) { return 9.5e6 * std::cbrt(fck / 1000.0 + 8.0); }

// Holds for normal-weight concrete; callers apply the squared density ratio themselves.
double Concrete_Ecm_DIN(double fck) {
  return Alpha_I_(fck / 1000.0 + 8.0) * Concrete_Ec0m_DIN(fck);
}

double Strength_Age_Factor_DIN(double t, int cement) {
  if (t <= 1.0) return 1.0;
  const double s = cement == 1 ? 0.38 : cement == 2 ? 0.25 : cement == 3 ? 0.20 : 0.21;
  // Exactly 1 at 28 days; cement class 2 at 7 days gives exp(0.25 · (1 - 2)) = 0.78.
  return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

double Negative_Quotient(double a, double b, double c) {
  if (std::fabs(c) <= 1e-5) return 0.0;
  return -a * b / c;
}

double Gamma_C_By_Situation(double fck, int situation) {
  const double base = situation == 1 ? 1.3 : situation == 4 ? 1.0 : 1.5;
  // Exceeds 1 only for fck above 50000 kN/m²; at 100000 it is 1/0.9, raising 1.5 to 1.67. Lower
  // strengths would give less than 1 and are held at 1 below.
  const double factor = 1.0 / (1.1 - fck * 2e-6);
  return base * (factor > 1.0 ? factor : 1.0);
}

double Gamma_S_By_Situation(int situation) { return situation == 1 ? 1.0 : 1.15; }

// Safety-factor cache --------------------------------------------------------

NA_EC2_Block* Load_NA_Safety_Cache() {
  NA_EC2_Block* b = Get_NA_EC2_Block();
  // Without a block the cache keeps its earlier contents, and the null result is the only sign of
  // it.
  if (!b) return b;
  // Cache index 0 persistent, 1 accidental, 2 earthquake, 3 fatigue,
  // 4 accidental; the block's order is persistent, fatigue, earthquake,
  // accidental.
  static constexpr int kBlockIndex[5] = {0, 3, 2, 1, 3};
  // Copied afresh on every call, so a changed block takes effect at the next load.
  g_cache.code = b->variant;
  for (int i = 0; i < 5; ++i) {
    g_cache.gamma_c[i] = b->gamma_c[kBlockIndex[i]];
    g_cache.gamma_s[i] = b->gamma_s[kBlockIndex[i]];
  }
  g_cache.gamma_c_sls = b->gamma_c_sls;
  g_cache.gamma_s_sls = b->gamma_s_sls;
  g_cache.alpha_cc = b->alpha_cc;
  g_cache.alpha_lct = b->alpha_lct;
  return b;
}

// Reads the cache as it stands without loading it, so call Load_NA_Safety_Cache first. 0.0 means
// an unknown situation or an unfilled cache.
double Cached_Gamma_C(int situation) {
  return situation >= 0 && situation < 5 ? g_cache.gamma_c[situation] : 0.0;
}

double Cached_Gamma_S(int situation) {
  return situation >= 0 && situation < 5 ? g_cache.gamma_s[situation] : 0.0;
}

// The pointer refers to the shared cache, whose contents change with later loads.
const NA_Safety_Cache_Record* NA_Safety_Cache() {
  Load_NA_Safety_Cache();
  return &g_cache;
}

int Cached_NA_Code() {
  Load_NA_Safety_Cache();
  return g_cache.code;
}

double Design_Strength_By_Situation(double f, int situation) {
  Load_NA_Safety_Cache();
  const double g = Cached_Gamma_C(situation);
  // A zero factor, as from a situation outside 0..4, gives strength 0 instead of a division by
  // zero. With f 30000, alpha_cc 0.85 and gamma 1.5 the result is 17000.
  return std::fabs(g) < 1e-9 ? 0.0 : f * g_cache.alpha_cc / g;
}
