// Group laws of a section model addressed through slots and index ranges.

#include "material/material_group_laws.hpp"

#include <algorithm>

#include "material/material_calc_values.hpp"
#include "material/material_laws.hpp"
#include "material/material_set.hpp"

namespace {

// Size of the local parameter table in Build_Model_Group_Laws, which refuses sets with more
// entries.
constexpr int kMaxRebarEntries = 63;

// Concrete parameters of the first entry with the tensile strength.
void Concrete_Params(const Material_Set* s, double p[LAW_PARAM_COUNT]) {
  const Concrete_Entry& c = s->concrete[0];
  // Stresses go into the law parameters a thousand times larger, strains unchanged: fcd = 20
  // becomes 20000. Index 7, the slope, is not set here, so callers have to keep the law's own.
  p[0] = 1000.0 * c.fcd;
  p[1] = 1000.0 * c.fctm;
  p[2] = c.eps_c2;
  p[3] = c.law_value_2;
  p[4] = c.eps_cu;
  p[5] = c.strain_shift;
  p[6] = c.exponent_n;
  p[8] = c.tension_strain_1;
  p[9] = c.tension_strain_2;
}

// Steel parameters of entry k as Steel_Law_By_Grade gives them.
bool Steel_Params(const Material_Set* s, int k, double p[LAW_PARAM_COUNT]) {
  const Rebar_Entry& r = s->rebar[k];
  // Grades below 13 pass 0 here, whatever the entry holds.
  const double law_strain = r.grade_index >= 13 ? r.law_strain : 0.0;
  // Builds a temporary law just to have its parameters worked out, copies them and frees it again.
  // False means that no law could be made and p is unchanged.
  Stress_Strain_Law* law =
      Steel_Law_By_Grade(s->newer_code, r.grade_index, r.fyd, r.ftd, r.eps_su, law_strain, r.es, 0);
  if (!law) return false;
  double q[LAW_PARAM_COUNT];
  Get_Law_Parameters(law, q);
  // Fills indices 0 to 7, which are also all that Write_ takes over.
  for (int i = 0; i < 8; ++i) p[i] = q[i];
  Free_Stress_Strain_Law(law);
  return true;
}

// Writes the parameters into the group's law, keeping steigung when
// keep_slope and the two further values; sets the law function.
void Write_(Section_Group* g, const double p[LAW_PARAM_COUNT], int fkt, bool keep_slope) {
  if (!g || !g->law) return;
  double now[LAW_PARAM_COUNT], old[LAW_PARAM_COUNT];
  // Starts from the law's present parameters, so the ones not replaced below go back unchanged.
  Get_Group_Law_Params(now, g);
  for (int i = 0; i < 8; ++i)
    if (!(keep_slope && i == 7)) now[i] = p[i];
  Swap_Group_Law_Params(old, g, now);
  Set_Law_Function(g->law, fkt);
}

// Prefers a law that a group uses and searches the model's own law list only after that. The law
// stays with the model, so callers must not free it.
Stress_Strain_Law* First_Concrete_Law(Section_Model* m) {
  const int n = Count_Section_Groups(m);
  for (int i = 0; i < n; ++i) {
    Section_Group* g = Get_Section_Group(m, i);
    if (g && g->law && Law_Typ(g->law) == 1) return g->law;
  }
  const int nl = Count_Section_Laws(m);
  for (int i = 0; i < nl; ++i) {
    Stress_Strain_Law* law = Get_Section_Law(m, i);
    if (law && Law_Typ(law) == 1) return law;
  }
  return nullptr;
}

void Write_Set(const Material_Set* s, Section_Group** slots, const Group_Law_Ranges* r, int fc,
                int fs) {
  double pc[LAW_PARAM_COUNT] = {};
  Concrete_Params(s, pc);
  Write_(slots[r->concrete_index], pc, fc, true);
  for (int i = 0; i < r->concrete_count; ++i) Write_(slots[r->concrete_first + i], pc, fc, true);
  if (r->optional_index >= 0) Write_(slots[r->optional_index], pc, fc, true);
  // Two slots belong to each steel entry, one for points and one for lines. A slot is null where
  // that kind does not exist.
  for (int i = 0; i < 2 * r->steel_count; ++i)
    if (slots[r->displacement_first + i]) Write_(slots[r->displacement_first + i], pc, fc, true);
  const int n_rebar = s->rebar ? s->n_rebar : 0;
  for (int k = 0; k < r->steel_count && k < n_rebar; ++k) {
    double ps[LAW_PARAM_COUNT] = {};
    // If no steel law can be made, the group keeps the one it has.
    if (Steel_Params(s, k, ps)) Write_(slots[r->steel_first + k], ps, fs, false);
  }
}

}  // namespace

int Group_Law_Slot_Count(const Group_Law_Ranges* r) {
  if (!r) return 0;
  // The result is the highest index in use plus one. Concrete at 0, two more from 1, two steels
  // from 3, no optional group (-1) and displacement from 5 give max(1, 3, 5, 0, 9) = 9.
  int n = std::max(r->concrete_index + 1, r->concrete_first + r->concrete_count);
  n = std::max(n, r->steel_first + r->steel_count);
  n = std::max(n, r->optional_index + 1);
  return std::max(n, r->displacement_first + 2 * r->steel_count);
}

int Build_Model_Group_Laws(const Material_Set* s, Section_Model* m, Section_Group** slots,
                           const Group_Law_Ranges* r, int* handled) {
  if (handled) *handled = 0;
  if (!s || !m || !slots || !r || !s->concrete || s->n_concrete != 1 || s->n_rebar > kMaxRebarEntries)
    return 1;
  const int n_rebar = s->rebar ? s->n_rebar : 0;
  const int optional = r->optional_index >= 0 ? 1 : 0;
  // Number of groups the model has to bring along; the displacement groups are not among them, as
  // they are added later.
  const int total = 1 + r->concrete_count + r->steel_count + optional;
  if (r->steel_count > n_rebar || Count_Section_Groups(m) < total) return 1;

  const Concrete_Entry& c = s->concrete[0];
  Stress_Strain_Law* cl =
      Concrete_Law_By_Grade(s->newer_code, c.class_index, c.fcd, c.eps_c2, c.eps_cu, c.strain_shift,
                            c.exponent_n, c.tension_strain_1, c.tension_strain_2, 0);
  if (!cl) return 1;
  // Set after the law is built, with the same factor of 1000 as in Concrete_Params, so that later
  // rewrites match.
  cl->betaZ = 1000.0 * c.fctm;
  cl->epsZ = c.law_value_2;
  double pc[LAW_PARAM_COUNT];
  Get_Law_Parameters(cl, pc);
  Free_Stress_Strain_Law(cl);

  // All steel parameters are worked out before the first slot is written, so a failure leaves
  // model and slots unchanged.
  double ps[kMaxRebarEntries][LAW_PARAM_COUNT];
  for (int k = 0; k < r->steel_count; ++k)
    if (!Steel_Params(s, k, ps[k])) return 1;

  // The model's groups are taken strictly in order: main concrete, further concrete, steel,
  // optional. The ranges decide only in which slot each one lands.
  int g = 0;
  slots[r->concrete_index] = Get_Section_Group(m, g++);
  // The slope is written as well here, whereas Write_Set keeps the one set at this point.
  Write_(slots[r->concrete_index], pc, 0, false);
  for (int i = 0; i < r->concrete_count; ++i) {
    slots[r->concrete_first + i] = Get_Section_Group(m, g++);
    Write_(slots[r->concrete_first + i], pc, 0, false);
  }
  for (int k = 0; k < r->steel_count; ++k) {
    slots[r->steel_first + k] = Get_Section_Group(m, g++);
    Write_(slots[r->steel_first + k], ps[k], 0, false);
  }
  if (optional) {
    slots[r->optional_index] = Get_Section_Group(m, g++);
    Write_(slots[r->optional_index], pc, 0, false);
  }
  if (handled) *handled = total;
  return 0;
}

// Lays concrete of negative size over the bars, so the concrete they displace is not counted
// twice. The steel slots have to be filled first, as Build_Model_Group_Laws does.
int Add_Bar_Displacement_Groups(Section_Model* m, Section_Group** slots, const Group_Law_Ranges* r) {
  if (!m || !slots || !r) return 1;
  Stress_Strain_Law* concrete = First_Concrete_Law(m);
  if (!concrete) return 1;
  const Group_Design_Value none{0, 0.0};
  for (int k = 0; k < r->steel_count; ++k) {
    Section_Group* steel = slots[r->steel_first + k];
    Section_Group** out = &slots[r->displacement_first + 2 * k];
    // Cleared first, so an entry without points or lines leaves null, which Write_Set tests for.
    out[0] = out[1] = nullptr;
    if (!steel) continue;
    const int points = Count_Group_Points(steel);
    const int lines = Count_Group_Lines(steel);
    if (points > 0) {
      // Negative numbers in pairs: the first steel entry gets -1000 for points and -1001 for
      // lines, the second -1002 and -1003.
      Section_Group* g = New_Point_Group(-(1000 + 2 * k), concrete);
      if (!g) return 1;
      for (int i = 0; i < points; ++i) {
        const Group_Item* item = Get_Group_Point(steel, i);
        // Same node with the sign reversed, which turns the addition into a deduction.
        Add_Group_Point(g, item->node, -item->value);
      }
      Group_Design_Value old;
      Swap_Group_Design_Value(&old, g, &none);
      // The group belongs to this function until the model accepts it, so a refused one is freed
      // here. Groups added earlier stay in the model.
      if (!Add_Section_Group(m, g)) {
        Free_Section_Group(g);
        return 1;
      }
      out[0] = g;
    }
    if (lines > 0) {
      Section_Group* g = New_Line_Group(-(1001 + 2 * k), concrete);
      if (!g) return 1;
      for (int i = 0; i < lines; ++i) {
        const Group_Item* item = Get_Group_Line(steel, i);
        Add_Group_Line(g, item->edge, -item->value);
      }
      Group_Design_Value old;
      Swap_Group_Design_Value(&old, g, &none);
      if (!Add_Section_Group(m, g)) {
        Free_Section_Group(g);
        return 1;
      }
      out[1] = g;
    }
  }
  return 0;
}

void Remove_Bar_Displacement_Groups(Section_Model* m, Section_Group** slots, int first, int count) {
  if (!m || !slots) return;
  for (int i = first; i < first + count; ++i) {
    Section_Group* g = slots[i];
    // Skips empty slots and laws of type 2 or higher, so a steel group in the range is not
    // removed.
    if (!g || !g->law || Law_Typ(g->law) >= 2) continue;
    if (Count_Group_Points(g) == 0 && Count_Group_Lines(g) == 0) continue;
    const int index = Index_Of_Section_Group(m, g);
    if (index < 0) continue;
    // Taken out of the model before it is freed, and the slot is cleared so that no pointer to it
    // remains.
    Free_Section_Group(Remove_Section_Group(m, index));
    slots[i] = nullptr;
  }
  if (count > 0) slots[first] = nullptr;
}

void Link_Steel_Laws_To_Concrete(Section_Model* m) {
  // A null model or one without a concrete law leaves the steel laws unlinked.
  Stress_Strain_Law* concrete = m ? First_Concrete_Law(m) : nullptr;
  if (!concrete) return;
  const int n = Count_Section_Groups(m);
  for (int i = 0; i < n; ++i) {
    Section_Group* g = Get_Section_Group(m, i);
    if (g && g->law && Law_Typ(g->law) == 2) Set_Law_Reference(g->law, concrete, -1.0);
  }
}

void Unlink_Steel_Laws(Section_Model* m) {
  const int n = Count_Section_Groups(m);
  for (int i = 0; i < n; ++i) {
    Section_Group* g = Get_Section_Group(m, i);
    // Undoes Link_Steel_Laws_To_Concrete by clearing the reference and its factor.
    if (g && g->law && Law_Typ(g->law) == 2) Set_Law_Reference(g->law, nullptr, 0.0);
  }
}

void Set_Group_Laws_Calc_Values(Material_Set* s, Section_Group** slots, const Group_Law_Ranges* r,
                                int fc, int fs) {
  if (!s || !slots || !r) return;
  // Mode 1 replaces the two factors of 1.0 for an EN 1992 set with a block. If the conversion is
  // refused, for example while another one is held, the group laws stay as they are.
  if (!Material_Set_Calc_Values(s, 1.0, 1.0, 1)) return;
  Write_Set(s, slots, r, fc, fs);
}

void Set_Group_Laws_Restored(Material_Set* s, Section_Group** slots, const Group_Law_Ranges* r) {
  if (!s || !slots || !r) return;
  // Without a held conversion nothing is rewritten. Otherwise the set is already derived again
  // here, so the groups get its restored values and law function 0, as after the build.
  if (!Material_Set_Restore(s)) return;
  Write_Set(s, slots, r, 0, 0);
}
