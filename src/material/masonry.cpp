// Strength and deformation values of unreinforced masonry.

#include "material/masonry.hpp"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "annex/na_set.hpp"
#include "common/design_codes.hpp"
#include "common/numeric.hpp"
#include "common/text/cp850.hpp"
#include "material/masonry_fk.hpp"

// Looks up or calculates strength, stiffness and safety values of unreinforced masonry from a
// description of unit and mortar. Module state decides the source: without a block the DIN tables
// serve, with one the EN tables, and the block's variant and the table switch decide whether fk
// comes from the EN 1996 formula. Compute_Masonry_Values checks a record's indices, finds fk
// through Select and Evaluate or through Table_Fk, adds the other values and ends in Finish_ with
// the design strength. The single-value functions read the same state, so the code must be set
// first and the table mode after it.
const char* const kMasonry_Class_Names[kMasonry_Classes] = {"2",  "4",  "6",  "8",  "10", "12",
                                                            "16", "20", "28", "36", "48", "60"};
const char* const kMasonry_Mortar_Names[kMasonry_Mortars] = {"I",    "II", "IIa",  "III",
                                                             "IIIa", "DM", "LM21", "LM36"};
const char* const kMasonry_Material_Names[kMasonry_Materials] = {
    "Mauerziegel", "Kalksandstein", "Leichtbetonstein", "Betonstein", "Porenbetonstein"};
const char* const kMasonry_Kind_Names[kMasonry_Kinds] = {"Hohlblockstein", "Hochlochstein",
                                                         "Vollstein"};
const char* const kMasonry_Density_Names[kMasonry_Density_Classes] = {
    "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0", "2.2", "2.4"};

namespace {

// Null stands for DIN 1053-100. The pointer is borrowed from Get_NA_EC6_Block and not freed here;
// its fields are read again at each use.
NA_EC6_Block* g_block = nullptr;
// Matters only while the block has variant 0, because Current_Regime tests the variant first.
int g_tables = 0;
int g_plain = 0;

constexpr double kDinStrength[kMasonry_Classes] = {2, 4, 6, 8, 10, 12, 16, 20, 28, 36, 48, 60};
// Each entry is 1.25 times the class number, so class 12 gives 15. One index serves this table,
// the DIN strengths and the class names, so their order must agree.
constexpr double kEnStrength[kMasonry_Classes] = {2.5, 5,  7.5, 10, 12.5, 15,
                                                  20,  25, 35,  45, 60,   75};

// DIN 1053-100: fk by class and mortar I, II, IIa, III, IIIa, DM, LM21, LM36.
constexpr double kDinFk[kMasonry_Classes][kMasonry_Mortars] = {
    {0.9, 1.5, 1.5, 0, 0, 1.8, 1.2, 1.5},         {1.2, 2.2, 2.5, 2.8, 0, 3.4, 2.2, 2.5},
    {1.5, 2.8, 3.1, 3.7, 0, 4.7, 2.2, 2.8},       {1.8, 3.1, 3.7, 4.4, 0, 6.2, 2.5, 3.1},
    {2.2, 3.4, 4.4, 5.0, 0, 6.6, 2.7, 3.3},       {2.5, 3.7, 5.0, 5.6, 6.0, 6.9, 2.8, 3.4},
    {2.8, 4.4, 5.5, 6.6, 7.7, 8.5, 2.8, 3.4},     {3.1, 5.0, 6.0, 7.5, 9.4, 10.0, 2.8, 3.4},
    {0, 5.6, 7.2, 9.4, 11.0, 11.6, 2.8, 3.4},     {0, 0, 0, 11.0, 12.5, 0, 0, 0},
    {0, 0, 0, 12.5, 14.0, 0, 0, 0},               {0, 0, 0, 14.0, 15.5, 0, 0, 0},
};

// Mortar strength fm of the EN 1996 formula (0: none).
constexpr double kMortarStrength[kMasonry_Mortars] = {0, 2.5, 5, 10, 20, 10, 0, 0};

// Flexural strengths (EN 1996, variant 0) by material and mortar.
constexpr double kFxk1[kMasonry_Materials][kMasonry_Mortars] = {
    {0.1, 0.1, 0.1, 0.1, 0.1, 0.15, 0.1, 0.1},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0, 0},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0, 0},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.2, 0, 0},
    {0.05, 0.05, 0.05, 0.05, 0.05, 0.15, 0.1, 0.1},
};
// A 0 means that the pair has no value, for example calcium silicate units in LM21.
constexpr double kFxk2[kMasonry_Materials][kMasonry_Mortars] = {
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.15, 0.1, 0.1},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0, 0},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0, 0.15},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0, 0},
    {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0.1, 0.15},
};

// Multipliers of fk, not moduli: clay units with fk 5.0 get E = 1100 * 5.0 = 5500 MN/m².
constexpr double kDinModulusFactor[kMasonry_Materials] = {1100, 950, 1600, 2400, 800};
constexpr double kEnModulusFactor[kMasonry_Materials] = {1100, 950, 950, 2400, 550};
constexpr double kDinFvk0[kMasonry_Mortars] = {0.02, 0.08, 0.18, 0.22, 0.26, 0.22, 0.18, 0.18};
// Differs from the DIN row only for mortar I, which has 0.0 instead of 0.02.
constexpr double kEnFvk0[kMasonry_Mortars] = {0.0, 0.08, 0.18, 0.22, 0.26, 0.22, 0.18, 0.18};
constexpr double kDinTensile[kMasonry_Kinds] = {0.025, 0.033, 0.04};
// Fractions of the unit strength by kind: a solid unit with fbk 15 gets 15 * 0.032 = 0.48.
constexpr double kEnTensile[kMasonry_Kinds] = {0.02, 0.026, 0.032};

// Indexed like kMasonry_Density_Names. The classes 1.4 and 1.6 both hold 16; they part only in
// Masonry_Unit_Weight, where DM and the light mortars bring 1.4 down to 15.
constexpr double kUnitWeight[kMasonry_Density_Classes] = {6,  7,  8,  9,  10, 11, 12,
                                                          14, 16, 16, 18, 20, 22, 24};

// Rows 17 to 25 and columns 1 to 5 of the caller's numbering are stored from index 0. A 0 marks a
// pair without a value.
constexpr double kTypeTable[9][5] = {
    {2.3, 3.1, 3.7, 4.2, 4.7}, {1.3, 1.8, 0, 0, 0},      {0, 1.4, 1.8, 2.2, 2.6},
    {1.0, 1.8, 2.1, 2.6, 3.1}, {1.8, 2.6, 3.1, 3.4, 3.9}, {1.8, 2.6, 3.1, 3.4, 3.9},
    {0, 2.6, 3.1, 3.6, 0},     {0, 2.6, 3.1, 3.6, 0},     {0, 0, 3.7, 4.2, 0},
};

// A negative value becomes a huge unsigned number, so the one comparison rejects -1 as well as
// count itself.
bool In_(int value, int count) { return static_cast<unsigned>(value) < static_cast<unsigned>(count); }

// Functions that ask this return 0 with variant 0 and the switch off. fk is not among them:
// Find_Fk still reads it from the DIN table.
bool No_Values() { return masonry::Current_Regime() == masonry::Regime::Tables_Off; }

template <std::size_t N>
void Set_Name_(char (&name)[N], const char* text) {
  // N is deduced from the array, so a text too long for the field is cut and still terminated.
  std::snprintf(name, N, "%s", text);
}

}  // namespace

// Inner services ---------------------------------------------------------------

namespace masonry {

Regime Current_Regime() {
  if (!g_block) return Regime::Din;
  // A variant other than 0 wins over the table switch, whatever value that switch holds.
  if (g_block->variant != 0) return Regime::Annex;
  return g_tables ? Regime::Tables_On : Regime::Tables_Off;
}

const NA_EC6_Block* Block() { return g_block; }
int Plain_Text() { return g_plain; }

bool Valid_Class(int c) { return In_(c, kMasonry_Classes); }
bool Valid_Mortar(int m) { return In_(m, kMasonry_Mortars); }
double Din_Strength(int c) { return Valid_Class(c) ? kDinStrength[c] : 0.0; }
double En_Strength(int c) { return Valid_Class(c) ? kEnStrength[c] : 0.0; }

bool General_Purpose(int mortar) { return mortar >= kMortar_II && mortar <= kMortar_IIIa; }

// Reads the table entry, then replaces it for some mortars. The guard returns an empty entry
// before any replacement: class 36 clay units in DM have the entry 0, so the guarded call gives 0,
// while the unguarded one goes on to the mortar III column and gives 11.0.
double Table_Fk(int c, int m, int material, int kind, bool guarded) {
  if (!Valid_Class(c) || !Valid_Mortar(m)) return 0.0;
  double v = kDinFk[c][m];
  if (guarded && v <= 0.001) return v;
  // The DM column holds only for solid units of calcium silicate or aerated concrete. Other units
  // take the mortar III column, so class 12 clay gets 5.6 instead of 6.9.
  if (m == kMortar_DM &&
      !((material == kUnit_Calcium_Silicate || material == kUnit_Aerated_Concrete) &&
        kind == kUnit_Solid))
    v = kDinFk[c][kMortar_III];
  // The two lowest classes deviate from the table: class 2 clay gets 1.2 in both light mortars,
  // and class 4 clay or calcium silicate gets 1.5 in LM21 and 2.2 in LM36 instead of 2.2 and 2.5.
  if (m == kMortar_LM21 || m == kMortar_LM36) {
    if (material == kUnit_Clay && c == 0) v = 1.2;
    if ((material == kUnit_Clay || material == kUnit_Calcium_Silicate) && c == 1)
      v = m == kMortar_LM21 ? 1.5 : 2.2;
  }
  return v;
}

namespace {

Selection Set_(double K, double alpha, double beta, double lo, double hi, bool exact) {
  Selection s;
  s.found = true;
  s.exact = exact;
  s.K = K;
  s.alpha = alpha;
  s.beta = beta;
  s.lo = lo;
  s.hi = hi;
  return s;
}

bool Low_Mortar(int m) { return m == kMortar_II || m == kMortar_IIa; }

// The sets H and H45 of clay blocks (and BX of lightweight concrete): K by
// the strength and the mortar, alpha and beta by the strength.
Selection H_(double fst, int m, double k_low_ii, double k_low_iii, double k_high_ii,
             double k_high_rest, double lo, double hi, bool exact) {
  // K and both exponents change together at strength 10. Below it IIa shares its K with II, from
  // it on with the stronger mortars: at 15 in Set_H, II has 0.69 and IIa 0.79.
  const bool low = fst < 10;
  const double K = low ? (Low_Mortar(m) ? k_low_ii : k_low_iii)
                       : (m == kMortar_II ? k_high_ii : k_high_rest);
  return Set_(K, low ? 0.605 : 0.585, low ? 0.189 : 0.162, lo, hi, exact);
}

// K is picked from the unclipped strength; the bounds passed here take effect later, in Evaluate.
Selection Set_H(double fst, int m, bool exact) {
  return H_(fst, m, 0.68, 0.70, 0.69, 0.79, 5, Low_Mortar(m) ? 25 : 75, exact);
}
Selection Set_H45(double fst, int m, bool exact) {
  return H_(fst, m, 0.54, 0.56, 0.55, 0.63, 5, 15, exact);
}
Selection Set_H38(bool exact) { return Set_(0.79, 0.585, 0.162, 10, 25, exact); }
Selection Set_V(double lo, double hi, bool exact) { return Set_(0.95, 0.585, 0.162, lo, hi, exact); }

// The strict comparisons put a strength that lies on a step into the higher range: 12.5 takes
// 0.71, not 0.73. With beta 0 the mortar strength plays no part.
Selection Set_ZD(double fst, bool exact) {
  const double K = fst < 10 ? 0.75 : fst < 12.5 ? 0.73 : fst < 15 ? 0.71 : fst < 20 ? 0.70
                   : fst < 25 ? 0.68 : 0.66;
  return Set_(K, 0.7, 0, 7.5, 25, exact);
}

Selection Set_L(double fst, int m) {
  if (m == kMortar_LM21) return Set_(fst < 7.5 ? 0.74 : 0.81, 0.459, 0, 2.5, 15, true);
  return Set_(fst < 5 ? 0.85 : fst < 7.5 ? 1.0 : 1.05, 0.459, 0, 2.5, 10, true);
}

// Upper bound of the concrete-unit sets by mortar.
double B_(int m) { return m == kMortar_II ? 7.5 : m == kMortar_IIa ? 15 : 30; }

bool Type_In(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

}  // namespace

// Chooses by material, then mortar family, then kind and type. The exact flag changes no number;
// it tells the explanation whether to speak of similar strengths. A unit without a type (-1) can
// therefore still get a set.
Selection Select(int material, int kind, int m, int type, double fst) {
  if (!Valid_Mortar(m) || m == kMortar_I || !In_(kind, kMasonry_Kinds)) return {};
  const bool gp = General_Purpose(m);
  const bool dm = m == kMortar_DM;
  const bool lm = m == kMortar_LM21 || m == kMortar_LM36;
  const bool solid = kind == kUnit_Solid;
  switch (material) {
    case kUnit_Clay:
      if (lm) return Set_L(fst, m);
      if (!solid) {
        if (dm && Type_In(type, {14, 39})) return Set_ZD(fst, true);
        // In DM this is false for any type, so those units still get a clay set, but marked as a
        // similar one.
        const bool exact = gp && Type_In(type, {2, 3, 4, 5, 38});
        if (Type_In(type, {4, 5})) return Set_H45(fst, m, exact);
        if (type == 38) return Set_H38(exact);
        return Set_H(fst, m, exact);
      }
      if (dm && Type_In(type, {14, 39})) return Set_ZD(fst, true);
      if (Type_In(type, {2, 3})) return Set_V(5, Low_Mortar(m) ? 25 : 60, gp);
      if (Type_In(type, {4, 5})) return Set_V(5, 15, gp);
      if (type == 38) return Set_V(10, 25, gp);
      return Set_V(2.5, Low_Mortar(m) ? 45 : 60, gp);
    case kUnit_Calcium_Silicate:
      if (lm) return Set_L(fst, m);
      if (gp) return solid ? Set_V(2.5, Low_Mortar(m) ? 45 : 60, true) : Set_H(fst, m, true);
      {
        const bool exact = Type_In(type, {5, 6, 7});
        const Selection d1 = Set_(1.15, 0.585, 0, 2.5, 25, exact);
        const Selection d2 = Set_(0.8, 0.8, 0, 2.5, 45, exact);
        const Selection d3 = Set_(1.7, 0.63, 0, 2.5, 35, exact);
        // Types 5, 6 and 7 lead to d2, d1 and d3 whatever the kind. Another type, -1 included,
        // falls back to d1, or to d2 for solid units.
        if (!solid) return type == 5 ? d2 : type == 7 ? d3 : d1;
        return type == 6 ? d1 : type == 7 ? d3 : d2;
      }
    case kUnit_Lightweight_Concrete:
    case kUnit_Concrete: {
      if (lm) return Set_(0.79, 0.66, 0, 2.5, m == kMortar_LM21 ? 10 : 15, true);
      // DM leaves without a set, which also keeps B_ to the mortars II to IIIa.
      if (!gp) return {};
      const double b = B_(m);
      if (!solid) return Set_(0.74, 0.63, 0.1, 2.5, b, type == 0);
      const bool lwc = material == kUnit_Lightweight_Concrete;
      if (Type_In(type, {3, 4})) {
        if (lwc) return H_(fst, m, 0.68, 0.70, 0.79, 0.79, 2.5, b, true);
        return Set_(0.95, 0.585, 0.162, 2.5, b, true);
      }
      return Set_(0.67, 0.74, 0.13, 2.5, b, lwc && Type_In(type, {1, 2}));
    }
    case kUnit_Aerated_Concrete:
      // Solid units in DM are the one aerated concrete case with a set; the rest fall back to the
      // DIN table.
      if (solid && dm) return Set_(0.9, fst < 5 ? 0.76 : 0.75, 0, 2.5, 10, true);
      return {};
    default:
      return {};
  }
}

// Scales K, clips the strength to the set's bounds and applies the powers. Perforated clay units
// of class 12 (fst 15) in IIa have K 0.79 and fm 5, so fk = 0.79 * 15^0.585 * 5^0.162 = 5.00. With
// both flags set K would be 0.79 * 0.8 * 0.5 = 0.316.
Formula Evaluate(const Selection& s, double fst, int mortar, int reduce_k, int halve_k) {
  Formula f;
  f.K = s.K;
  if (reduce_k && General_Purpose(mortar)) f.K *= 0.8;
  if (halve_k) f.K *= 0.5;
  f.x = fst < s.lo ? s.lo : fst > s.hi ? s.hi : fst;
  f.fm = Valid_Mortar(mortar) ? kMortarStrength[mortar] : 0.0;
  f.fk = f.K * std::pow(f.x, s.alpha);
  // The light mortars have fm 0, which would make the product 0; Select gives them sets with beta
  // 0, so the factor is left out.
  if (s.beta > 0) f.fk *= std::pow(f.fm, s.beta);
  return f;
}

}  // namespace masonry

// Module state ---------------------------------------------------------------

void Set_Masonry_Code(int code) {
  // Changes the block alone. The table switch keeps its value, so set the table mode again after
  // this call.
  g_block = code == kCode_EN_1996_1_1 ? Get_NA_EC6_Block() : nullptr;
}

int Set_Masonry_Table_Mode(int value) {
  // Judged against the block of the moment: a 0 passed while no block is set is stored as 1, and
  // would then switch the formula on for a later block of variant 0.
  g_tables = (!g_block || g_block->variant != 0) ? 1 : value;
  return g_tables;
}

void Set_Masonry_Plain_Text(int value) { g_plain = value; }

void Reset_Masonry_Module() {
  g_block = nullptr;
  g_tables = 0;
  g_plain = 0;
}

const NA_EC6_Block* Masonry_Block() { return g_block; }

// Records ------------------------------------------------------------------

Masonry_Record* Init_Masonry_Record(Masonry_Record* r) {
  if (!r) return r;
  *r = Masonry_Record{};
  // 0 would be a real type number, which Select tests for concrete units. The remaining fields are
  // 0, and a phi_final of 0 counts as given; set it below -0.001 to have it filled.
  r->unit_type = -1;
  return r;
}

int Reset_Masonry_Record(Masonry_Record* r) {
  if (!r) return 1;
  Init_Masonry_Record(r);
  return 0;
}

// The record holds only numbers and character arrays, so there is nothing to release; its own
// storage stays with the caller.
void Free_Masonry_Record(Masonry_Record*) {}

namespace {

// fxk1 and fxk2 are not tested, since 0 is a normal value for them.
bool Entered_Too_Small(const Masonry_Record* r) {
  return r->fk < 0.001 || r->E < 0.001 || r->fbk < 0.001 || r->fvk0 < 0.001 || r->fbt < 0.001;
}

// Must pass before the names and tables are indexed. unit_type is not tested because it is only
// compared, and an unknown number matches no list.
bool Out_Of_Range(const Masonry_Record* r) {
  return !In_(r->strength_class, kMasonry_Classes) || !In_(r->mortar_group, kMasonry_Mortars) ||
         !In_(r->unit_material, kMasonry_Materials) || !In_(r->unit_kind, kMasonry_Kinds) ||
         !In_(r->density_class, kMasonry_Density_Classes);
}

// fk of a described unit by the regime.
double Find_Fk(int c, int m, int material, int kind, int type, int reduce_k) {
  using masonry::Regime;
  switch (masonry::Current_Regime()) {
    case Regime::Din: return masonry::Table_Fk(c, m, material, kind, true);
    case Regime::Tables_Off: return masonry::Table_Fk(c, m, material, kind, false);
    default: break;
  }
  const double fst = masonry::En_Strength(c);
  const masonry::Selection s = masonry::Select(material, kind, m, type, fst);
  if (s.found) {
    const double fk = masonry::Evaluate(s, fst, m, reduce_k, 0).fk;
    if (fk >= 0.001) return fk;
  }
  return masonry::Table_Fk(c, m, material, kind, false);
}

int Finish_(Masonry_Record* r) {
  const bool variant0 = g_block && g_block->variant == 0;
  // The defaults are written into the record, so a second computation takes them as given. Set k0,
  // gamma_M0 and eta back to 0 when the code has changed in between.
  if (r->k0 < 0.001) r->k0 = g_block ? 1.0 : 1.25;
  if (r->gamma_M0 < 0.001) r->gamma_M0 = g_block ? g_block->gamma_M : 1.5;
  if (r->eta < 0.001) r->eta = variant0 ? 1.0 : 0.85;
  r->gamma_M = r->gamma_M0 * r->k0;
  // Under DIN with the defaults, fk 5.0 gives gamma_M = 1.5 * 1.25 = 1.875 and fd = 0.85 * 5.0 /
  // 1.875 = 2.27. A factor of practically 0 gives fd 0 instead of a division by zero.
  r->fd = std::fabs(r->gamma_M) > 1e-12 ? r->eta * r->fk / r->gamma_M : 0.0;
  return r->fk == 0.0 ? 1 : 0;
}

}  // namespace

int Masonry_Record_Invalid(const Masonry_Record* r) {
  if (!r) return 1;
  if (r->user_values) return Entered_Too_Small(r) ? 1 : 0;
  return Out_Of_Range(r) ? 1 : 0;
}

int Compute_Masonry_Values(Masonry_Record* r) {
  if (!r) return 1;
  if (r->user_values) {
    if (Entered_Too_Small(r)) return 1;
    for (auto* name : {&r->class_name, &r->mortar_name, &r->material_name, &r->kind_name})
      Set_Name_(*name, "---");
    // Entered records have phi_final and b_value overwritten, whatever the caller put there,
    // unlike described ones.
    r->phi_final = 1.5;
    r->b_value = g_block ? 15 : 10;
    // Flexural strengths exist only with variant 0, so entered ones are cleared otherwise.
    if (!g_block || g_block->variant != 0) r->fxk1 = r->fxk2 = 0;
    return Finish_(r);
  }
  if (Out_Of_Range(r)) return 1;
  const int c = r->strength_class, m = r->mortar_group, material = r->unit_material,
            kind = r->unit_kind;
  Set_Name_(r->class_name, kMasonry_Class_Names[c]);
  Set_Name_(r->mortar_name, kMasonry_Mortar_Names[m]);
  Set_Name_(r->material_name, kMasonry_Material_Names[material]);
  Set_Name_(r->kind_name, kMasonry_Kind_Names[kind]);
  // The order counts: E is a multiple of fk, and fbt is derived from fbk.
  r->fk = Find_Fk(c, m, material, kind, r->unit_type, r->reduce_k);
  r->E = Masonry_E_Modulus(r->fk, material);
  r->fbk = Masonry_Unit_Strength(c);
  r->fbt = Masonry_Unit_Tensile_Strength(kind, r->fbk, material);
  r->fvk0 = Masonry_Fvk0(m);
  r->fxk1 = Masonry_Fxk1(material, m);
  r->fxk2 = Masonry_Fxk2(material, m);
  // b_value is filled only together with phi_final. The stored result is no longer negative, so
  // computing the record again with another material keeps the old pair.
  if (r->phi_final < -0.001) r->phi_final = Masonry_Material_Values(material, m, &r->b_value);
  return Finish_(r);
}

// Single values --------------------------------------------------------------

double Masonry_Unit_Strength(int c) {
  if (!masonry::Valid_Class(c) || No_Values()) return 0.0;
  return g_block ? kEnStrength[c] : kDinStrength[c];
}

double Masonry_Fvk0(int m) {
  if (!masonry::Valid_Mortar(m) || No_Values()) return 0.0;
  return g_block ? kEnFvk0[m] : kDinFvk0[m];
}

double Masonry_Fxk1(int material, int m) {
  // Needs a block of variant 0 but ignores the table switch, so flexural strengths are returned
  // even where No_Values is true.
  if (!g_block || g_block->variant != 0 || !In_(material, kMasonry_Materials) ||
      !masonry::Valid_Mortar(m))
    return 0.0;
  return kFxk1[material][m];
}

double Masonry_Fxk2(int material, int m) {
  if (!g_block || g_block->variant != 0 || !In_(material, kMasonry_Materials) ||
      !masonry::Valid_Mortar(m))
    return 0.0;
  return kFxk2[material][m];
}

double Masonry_Unit_Tensile_Strength(int kind, double fbk, int material) {
  if (!In_(kind, kMasonry_Kinds) || No_Values()) return 0.0;
  if (!g_block) return fbk * kDinTensile[kind];
  // Under EN 1996 aerated concrete has its own formula, in which the kind plays no part: fbk 5
  // gives 0.328 / (0.447 + 0.7) = 0.286. The fmax keeps a negative fbk out of the root.
  if (material == kUnit_Aerated_Concrete)
    return 0.0656 * fbk / (std::sqrt(std::fmax(0.04 * fbk, 0.0)) + 0.7);
  return fbk * kEnTensile[kind];
}

double Masonry_E_Modulus(double fk, int material) {
  if (!In_(material, kMasonry_Materials) || No_Values()) return 0.0;
  return (g_block ? kEnModulusFactor[material] : kDinModulusFactor[material]) * fk;
}

double Masonry_Material_Values(int material, int mortar, double* b) {
  double phi = 0, bv = 0;
  if (In_(material, kMasonry_Materials)) {
    static constexpr double kPhiDin[5] = {1.0, 1.5, 2.0, 1.0, 1.5};
    static constexpr double kPhiEn[5] = {1.0, 1.5, 2.0, 1.0, 0.5};
    static constexpr double kBAnnex[5] = {15, 12, 10, 15, 20};
    if (!g_block) {
      phi = kPhiDin[material];
      bv = 10;
    } else if (g_block->variant == 0) {
      phi = kPhiEn[material];
      bv = 15;
    } else if (material == kUnit_Clay && (mortar == kMortar_LM21 || mortar == kMortar_LM36)) {
      // Clay in light mortar departs from the annex rows below, which would give 1.0 and 15.
      phi = 2.0;
      bv = 10;
    } else {
      phi = kPhiEn[material];
      bv = kBAnnex[material];
    }
  }
  if (b) *b = bv;
  return phi;
}

double Masonry_K0(double area) {
  if (!g_block) return 1.25;
  if (area <= 0.001) return 1.0;
  // Small sections raise the factor: 0.06 m² gives 1 / 0.88 = 1.14. From 0.1 m² on the quotient is
  // at most 1 and the lower limit holds.
  return std::fmax(1.0 / (3.0 * area + 0.7), 1.0);
}

double Masonry_Gamma_M(int situation, double given) {
  // Tested before the switch, whose default would return the given value for a negative situation.
  if (situation < 0) return g_block ? g_block->gamma_M_sls : 1.0;
  switch (situation) {
    case 0: return g_block ? g_block->gamma_M : 1.5;
    case 1: return g_block ? g_block->gamma_M_acc : 1.3;
    case 2: return g_block ? g_block->gamma_M_seismic : 1.2;
    default: return given;
  }
}

double Masonry_Long_Term_Factor(int situation, double given) {
  // A negative situation returns the given value here, while Masonry_Gamma_M has an answer of its
  // own for it.
  if (situation < 0 || situation > 2) return given;
  if (g_block && g_block->variant == 0) return 1.0;
  return situation == 0 ? 0.85 : 1.0;
}

double Masonry_Unit_Weight(int density_class, int mortar) {
  if (!In_(density_class, kMasonry_Density_Classes)) return 0.0;
  double w = kUnitWeight[density_class];
  // Relies on the enum order, in which DM, LM21 and LM36 follow IIIa. Index 9 is density class
  // 1.6, the first without the deduction.
  if (mortar > kMortar_IIIa && density_class < 9) w -= 1.0;
  return w;
}

double Masonry_Material_Coefficient(int material) {
  static constexpr double kCoefficient[5] = {0.1, 0.1, 0.2, 0.2, 0.25};
  return In_(material, kMasonry_Materials) ? kCoefficient[material] : 0.0;
}

double Masonry_Type_Table_Value(int row, int column) {
  if (row < 17 || row > 25 || column < 1 || column > 5) return 0.0;
  return kTypeTable[row - 17][column - 1];
}

double Basement_Wall_Min_Load(double d, double he) {
  static constexpr double kHe[4] = {1.0, 1.5, 2.0, 2.5};
  static constexpr double kD[4] = {240, 300, 365, 490};
  // Rows follow the wall thickness, columns the fill height.
  static constexpr double kLoad[4][4] = {
      {6, 20, 45, 75}, {3, 15, 30, 50}, {0, 10, 25, 40}, {0, 5, 15, 30}};
  // Values outside the table are moved to its edge without notice: a height of 3.0 m is treated as
  // 2.5 m.
  he = std::fmin(std::fmax(he, 1.0), 2.5);
  d = std::fmin(std::fmax(d, 240.0), 490.0);
  // The first interval whose upper end (plus 0.001) lies beyond the value.
  auto interval = [](const double (&ends)[4], double x) {
    // The result is at most 2, so the index plus one used below stays inside the four entries.
    for (int i = 1; i < 3; ++i)
      if (ends[i] + 0.001 > x) return i - 1;
    return 2;
  };
  const int h = interval(kHe, he), k = interval(kD, d);
  double lower = 0, upper = 0, value = 0;
  // Interpolates along the height for the two neighbouring thicknesses, then between these. For d
  // 270 and he 2.25, lower is 60 (45 to 75) and upper 40 (30 to 50), which gives 50 kN/m.
  Interpolate_Linear(kHe[h], kLoad[k][h], kHe[h + 1], kLoad[k][h + 1], he, &lower);
  Interpolate_Linear(kHe[h], kLoad[k + 1][h], kHe[h + 1], kLoad[k + 1][h + 1], he, &upper);
  Interpolate_Linear(kD[k], lower, kD[k + 1], upper, d, &value);
  return value;
}
