// General section models of the thick-walled section for the plastic checks.
#include "thickwall/dwqb_plastic.hpp"

#include <cmath>
#include <cstring>

#include "section/section_engine.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

// The S235 law of model B, made for one wall thickness.
struct S235_Law {
  double law[LAW_PARAM_COUNT];
  // Key of the stored law: Get_DWQB_Plastic_Limits makes it again when this differs from the
  // section's value.
  double thickness_mm;
  bool made;
};
S235_Law g_s235{};

// Either the global switch or the flag of the current profile is enough.
bool In_Force() {
  return Get_DWQB_Force_Thick_Walled() != 0 || (Current_Profile().flags & kProfileThickWalled) != 0;
}

// Builds a model from the law; null (and the failure flag set) when the
// traversal fails.  The engine's option word is as it was afterwards.
Section_Model* Build_Model(const double law[LAW_PARAM_COUNT], Section_Model*& cache,
                           std::int32_t& failed) {
  // Kept so that both the failure and the success exit can put the word back.
  const std::uint32_t options = Get_Section_Options();
  Set_Section_Options(options | SECTION_OPTION_INITIAL_STRAINS);
  Free_Section_Model(cache);
  cache = nullptr;
  DWQB_Section_Builder b{};
  std::memcpy(b.law, law, sizeof b.law);
  // Without a shear centre the pole stays at the origin, as the builder starts zeroed.
  if (const double* sc = DWQB_Section_Shear_Centre()) {
    b.pole_y = sc[0];
    b.pole_z = sc[1];
  }
  DWQB_Visitor v{};
  v.tree_begin = Begin_Section_Model;
  v.shear_line = Add_Line_Plastic_Group;
  v.tree_end = Finish_Section_Model;
  v.tree_user = v.shear_user = &b;
  if (!Visit_DWQB_Results(&v) || b.model == nullptr) {
    // A half-built model is freed here, because the cache has not taken it over yet.
    Free_Section_Model(b.model);
    failed = 1;
    Set_Section_Options(options);
    return nullptr;
  }
  Prepare_Section_Model(b.model, 0);
  // The cache owns the model from here on. Callers only borrow the pointer, which ends with the
  // next build or change of material.
  cache = b.model;
  Set_Section_Options(options);
  return cache;
}

bool Same_Key(const double* a, const double* b) {
  for (int i = 0; i < 5; ++i) {
    if (std::fabs(a[i] - b[i]) > 1e-8) return false;
  }
  return true;
}

}  // namespace

// Returns the model for a material of five numbers, building it only when the key has changed or
// no model is held. A failed build is remembered with its key, so the same material gives null at
// once instead of another traversal.
Section_Model* Get_DWQB_Plastic_Section(const double* material) {
  if (material == nullptr || !In_Force()) return nullptr;
  DWQB_Model_State& m = DWQB_State();
  const bool same = Same_Key(material, m.plastic_a_key);
  if (same) {
    if (m.plastic_a_failed) return nullptr;
    if (m.plastic_a != nullptr) return m.plastic_a;
  } else {
    Free_Section_Model(m.plastic_a);
    m.plastic_a = nullptr;
    m.plastic_a_failed = 0;
    std::memcpy(m.plastic_a_key, material, sizeof m.plastic_a_key);
  }
  // 150 stands in when no positive value is given. With material[0] = 20 the last argument below
  // is then material[3] times 200000 / 150, about 1333.3.
  const double eu = material[2] > 0.0 ? material[2] : 150.0;
  double law[LAW_PARAM_COUNT];
  if (!Bilinear_Law_Parameters(10 * material[1], 10 * material[0], eu,
                               material[3] * (10 * material[0] * 1000 / eu), law)) {
    return nullptr;
  }
  Section_Model* model = Build_Model(law, m.plastic_a, m.plastic_a_failed);
  if (model == nullptr) return nullptr;
  Law_Eval_Setting s{};
  if (Get_Law_Eval_Setting(model, &s)) {
    // The value is stored in any case, but flag bit 1 is set only for a positive one.
    s.value = material[4];
    if (material[4] > 0.0) s.flags |= 1u;
    else s.flags &= ~1u;
    Set_Law_Eval_Setting(model, &s);
  }
  return m.plastic_a_failed ? nullptr : model;
}

// Never builds: null until Get_DWQB_Plastic_Section has made a model.
Section_Model* Get_Cached_Plastic_Section() {
  if (!In_Force()) return nullptr;
  const DWQB_Model_State& m = DWQB_State();
  return m.plastic_a_failed ? nullptr : m.plastic_a;
}

Section_Group* Find_Section_Element(const Section_Model* model, int number) {
  return model != nullptr ? Find_Section_Group_By_Id(model, number) : nullptr;
}

// Fills the capacities for four bending directions and returns 1. On any return of 0 the output is
// cleared with -1 in the fourth entry of each row, so callers can tell that there is no result.
std::int32_t Get_DWQB_Plastic_Limits(DWQB_Plastic_Limits* out) {
  if (out == nullptr) return 0;
  std::memset(out, 0, sizeof *out);
  for (auto& r : out->result) r[3] = -1.0;
  if (!In_Force()) return 0;
  DWQB_Model_State& m = DWQB_State();
  if (m.plastic_b_failed) return 0;
  const double* block = DWQB_Section_Block();
  // The law is looked at only while no model is held; a held model is used as it is.
  if (m.plastic_b == nullptr) {
    // The yield strength depends on the wall thickness (mm): the law is made
    // again for a section of another largest thickness.
    const double t_mm = block != nullptr ? 10.0 * block[21] : 0.0;
    if (!g_s235.made || g_s235.thickness_mm != t_mm) {
      const std::int32_t s235 = 5 | kSteelEnTable;
      const Steel_Grade_Record* g = Get_Steel_Grade(s235);
      // The factor is 1 / 1.1, so a strength of 235 enters as about 213.6.
      const double f = Get_Steel_Yield_Strength(s235, t_mm) * 0.9090909090909091;
      std::memset(g_s235.law, 0, sizeof g_s235.law);
      if (g != nullptr) Bilinear_Law_Parameters(g->E, f, 150, f / 150, g_s235.law);
      g_s235.thickness_mm = t_mm;
      g_s235.made = true;
    }
    if (Build_Model(g_s235.law, m.plastic_b, m.plastic_b_failed) == nullptr) return 0;
    if (m.plastic_b_failed) return 0;
  }
  const double* law = g_s235.law;
  const double ey = law[3];
  // Stress on the straight line that starts at law[0] for strain ey and rises by law[7], read at
  // strain law[4].
  const double stress = (law[4] - ey) * law[7] + law[0];
  const double ys = block != nullptr ? block[1] : 0.0;
  const double zs = block != nullptr ? block[2] : 0.0;
  const double alpha = block != nullptr ? block[11] : 0.0;
  // The coordinate axes first, then the axes turned by alpha. Direction k fills rows k and k + 4,
  // so k = 1 writes rows 1 and 5.
  const double angles[4] = {0.0, M_PI / 2, alpha, alpha + M_PI / 2};
  for (int k = 0; k < 4; ++k) {
    Calc_Plastic_Capacity(m.plastic_b, out->result[k], out->result[k + 4], stress, ys, zs, angles[k]);
  }
  return 1;
}

// Returns 0 and leaves both outputs untouched until the first law has been made. Either output may
// be null.
int Get_DWQB_S235_Law(double law[LAW_PARAM_COUNT], double* thickness_mm) {
  if (!g_s235.made) return 0;
  if (law != nullptr) std::memcpy(law, g_s235.law, sizeof g_s235.law);
  if (thickness_mm != nullptr) *thickness_mm = g_s235.thickness_mm;
  return 1;
}
