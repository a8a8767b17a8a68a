// Stress-strain laws by grade and the reinforcement design of polygonal
// sections.

#include "material/material_laws.hpp"

#include <cmath>
#include <cstring>

#include "material/material_set.hpp"

namespace {

// The position in this table is the class index, so the order must stay as it is: class 8 yields
// "C25/30". Positions 0-4 are the old classes, which Concrete_Law_By_Grade tests with k < 5.
const char* const kConcreteLawNames[20] = {
    "B15",    "B25",    "B35",    "B45",    "B55",    "C12/15", "C16/20",
    "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55", "C50/60",
    "C55/67", "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
// The position is the grade index; the first three are the old grades.
const char* const kSteelLawNames[5] = {"BSt 220/340", "BSt 420 S", "BSt 500 S", "BSt 500 SA",
                                       "BSt 500 SB"};

// Null means either that no predefined law has this name or that the copy failed; the two builders
// below pass it on.
Stress_Strain_Law* Copy_Named(const char* name) {
  const Stress_Strain_Law* law = Find_Predefined_Law(name);
  return law ? Copy_Stress_Strain_Law(law) : nullptr;
}

// Both tests accept a null group and a group without a law. Law types 0 and 1 count as concrete, 2
// as steel.
bool Is_Steel(const Section_Group* g) { return g && g->law && Law_Typ(g->law) == 2; }
bool Is_Concrete(const Section_Group* g) { return g && g->law && Law_Typ(g->law) < 2; }

// Serves as a divisor, so an empty group and a group of another kind count as one item.
int Item_Count_(const Section_Group* g) {
  int n = 1;
  if (g->kind == GROUP_POINTS) n = Count_Group_Points(g);
  else if (g->kind == GROUP_LINES) n = Count_Group_Lines(g);
  return n > 0 ? n : 1;
}

}  // namespace

// The function number occupies bits 24-31 of the type word and the lower 24 bits are kept. Only
// the low byte of f is used: 5 becomes 0x05000000.
void Set_Law_Function(Stress_Strain_Law* law, int f) {
  if (!law) return;
  law->word = (law->word & 0x00FFFFFFu) | (static_cast<uint32_t>(f & 0xFF) << 24);
}

// For classes 0-19 only strength, the two strains and the initial strain are overwritten;
// exponent, t1 and t2 are ignored and the predefined law keeps its own values. Only the fallback
// for other classes uses all arguments.
Stress_Strain_Law* Concrete_Law_By_Grade(int newer, int k, double fc, double eps_c2, double eps_cu,
                                         double pre_strain, double exponent, double t1, double t2,
                                         int f) {
  if (k >= 0 && k < 20) {
    Stress_Strain_Law* law = Copy_Named(kConcreteLawNames[k]);
    if (!law) return nullptr;
    if (newer == 0 && k < 5) {
      // The stored law of an old class stays as it is.
      Set_Law_Function(law, f);
      return law;
    }
    // From MN/m² to kN/m²: fc = 20 is stored as 20000.
    law->betaD = 1000.0 * fc;
    law->epsD = eps_c2;
    law->epsu = eps_cu;
    law->epsV = pre_strain;
    Set_Law_Function(law, f);
    return law;
  }
  // "B35" is only the carrier here: fields not set below keep its values, while the tension values
  // and the slope are cleared explicitly.
  Stress_Strain_Law* law = Copy_Named("B35");
  if (!law) return nullptr;
  law->betaD = 1000.0 * fc;
  law->betaZ = 0;
  law->epsD = eps_c2;
  law->epsZ = 0;
  law->epsu = eps_cu;
  law->epsV = pre_strain;
  law->exponent = exponent;
  law->steigung = 0;
  law->pre_curvature = t1;
  law->pre_angle = t2;
  Set_Law_Function(law, f);
  return law;
}

Stress_Strain_Law* Steel_Law_By_Grade(int newer, int g, double fy, double ft, double eps_su,
                                      double law_strain, double es, int f) {
  const bool table = g >= 0 && g < 5;
  Stress_Strain_Law* law = Copy_Named(table ? kSteelLawNames[g] : "BSt 500 S");
  if (!law) return nullptr;
  // Under the old code grades 0-2 keep their stored law; grades 3 and 4 are filled from the
  // arguments under either code.
  if (table && newer == 0 && g < 3) {
    Set_Law_Function(law, f);
    return law;
  }
  // Yield strain in per mille: fy = 500 and es = 200000 give 2.5. A zero modulus gives 0 instead
  // of a division by zero.
  const double e = es != 0.0 ? 1000.0 * fy / es : 0.0;
  law->betaD = law->betaZ = 1000.0 * fy;
  law->epsD = -e;
  law->epsZ = e;
  law->epsu = eps_su;
  // Slope of the hardening branch per unit of per mille strain: ft = 550, fy = 500, eps_su = 25
  // and e = 2.5 give 50000 / 22.5 = 2222. Without a strain range behind yield it is 0.
  law->steigung = eps_su != e ? 1000.0 * (ft - fy) / (eps_su - e) : 0.0;
  if (table) law->exponent = 1.0;
  else law->epsV = law_strain;
  Set_Law_Function(law, f);
  return law;
}

// Works in two passes: the first only counts and checks, so that a refused set leaves the model
// untouched; the second writes.
int Assign_Section_Laws(const Material_Set* set, Section_Model* model, int fc, int m) {
  if (!set || !model) return 1;
  const int n = Count_Section_Groups(model);
  int steel_groups = 0, concrete_groups = 0;
  for (int i = 0; i < n; ++i) {
    const Section_Group* g = Get_Section_Group(model, i);
    if (Is_Steel(g)) ++steel_groups;
    else if (Is_Concrete(g)) ++concrete_groups;
  }
  const int n_rebar = set->rebar ? set->n_rebar : 0;
  const int n_concrete = set->concrete ? set->n_concrete : 0;
  if (steel_groups > n_rebar || (concrete_groups > 0 && n_concrete < 1)) return 1;

  int k = 0;
  for (int i = 0; i < n; ++i) {
    Section_Group* g = Get_Section_Group(model, i);
    // A group without a law is skipped and uses up no reinforcement entry.
    if (!g || !g->law) continue;
    double p[LAW_PARAM_COUNT], old[LAW_PARAM_COUNT];
    // Starting from the group's present parameters keeps the slots that are not set below, such as
    // p[7] of concrete.
    Get_Group_Law_Params(p, g);
    if (Is_Concrete(g)) {
      const Concrete_Entry& c = set->concrete[0];
      p[0] = 1000.0 * c.fcd;
      p[1] = 0;
      p[2] = c.eps_c2;
      p[3] = 0;
      p[4] = c.eps_cu;
      p[5] = c.strain_shift;
      p[6] = c.exponent_n;
      p[8] = c.tension_strain_1;
      p[9] = c.tension_strain_2;
      Swap_Group_Law_Params(old, g, p);
      Set_Law_Function(g->law, fc);
    } else {
      const Rebar_Entry& r = set->rebar[k++];
      const double e = r.es != 0.0 ? 1000.0 * r.fyk / r.es : 0.0;
      // Mode 5 gives the slots another meaning: separate strengths in p[0] and p[1], the limit
      // strain in p[3] and the modulus in p[7], which is passed without the factor 1000.
      if (m != 5) {
        p[0] = p[1] = 1000.0 * r.fyk;
        p[2] = -e;
        p[3] = e;
        p[4] = r.eps_su;
        p[5] = r.law_strain;
        p[6] = 1.0;
        p[7] = 0;
      } else {
        p[0] = 1000.0 * r.fyk;
        p[1] = 1000.0 * r.fyk_compression;
        p[2] = 20.0;
        p[3] = r.limit_strain;
        p[4] = r.eps_su;
        p[5] = r.law_strain;
        p[6] = 1000.0 * r.reserved_strain;
        p[7] = r.es;
      }
      Swap_Group_Law_Params(old, g, p);
      Set_Law_Function(g->law, m);
    }
  }
  return 0;
}

// Spreads the given areas over the steel groups, lets the solver find one common factor and
// multiplies the areas by it. The ratio between the groups is therefore chosen by the caller:
// areas 4 and 2 with factor 1.5 become 6 and 3.
int Design_Polygon_Section(double* areas, Section_Model* model, const double forces[3],
                           Section_Calc_Result* result) {
  if (!areas || !model || !forces || !result) return 6;
  // Without forces there is nothing to solve; only the strain plane values are cleared and the
  // areas stay as given.
  if (std::fabs(forces[0]) < 0.001 && std::fabs(forces[1]) < 0.001 && std::fabs(forces[2]) < 0.001) {
    result->eps0 = 0;
    result->plane_angle = 0;
    result->axis_angle = 0;
    result->axis_y = result->axis_z = 0;
    return 5;
  }
  const int n = Count_Section_Groups(model);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    Section_Group* g = Get_Section_Group(model, i);
    if (!Is_Steel(g)) continue;
    // areas needs at least as many values as the model has steel groups. A group's area is divided
    // evenly among its items, 12 over 4 points being 3 each; below 0.0001 it counts as zero.
    const double a = areas[k++];
    Group_Design_Value v{1, a >= 0.0001 ? a / Item_Count_(g) : 0.0};
    Group_Design_Value old;
    Swap_Group_Design_Value(&old, g, &v);
  }

  // The whole state is saved by value before the switch, so it can be put back on success and on
  // failure alike.
  const Current_Section_State previous = Current_Section;
  const bool switch_model = !Current_Section.set || Current_Section.model != model;
  if (switch_model) Set_Current_Section(nullptr, nullptr, 0, model, 1, 1);
  // Required safety factor 1 (the laws hold design values), no minimum
  // reinforcement, an upper limit of the factor of 10000 A_c (m²): wide
  // enough for every real section, narrow enough for the search.
  const double in[6] = {forces[0], forces[1], forces[2], 1.0, 0.0, 100.0};
  const int ok = Calc_Current_Section(4, in, result);
  if (switch_model) Current_Section = previous;
  if (!ok) return 6;
  // A ratio near zero and one that falls short are told apart by status. Half a percent of
  // shortfall is accepted: 0.996 passes, 0.99 returns 7. The areas change only after both tests.
  if (result->capacity_ratio < 1e-8) return 3;
  if (result->capacity_ratio < 0.995) return 7;
  for (int i = 0; i < k; ++i) areas[i] *= result->design_factor;
  return 0;
}
