// Calculation values of a material set and their restore.

#include "material/material_calc_values.hpp"

#include "common/memory.hpp"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"
#include "material/material_values.hpp"

namespace {

// Holds what the restore puts back for one reinforcement entry. fyd and ftd are not kept, because
// Material_Set_Derive computes both again from fyk, ftk and gamma_s.
struct Saved_Rebar {
  int grade_index;
  double fyk;
  double fyk_compression;
  double ftk;
  double limit_strain;
  double eps_su;
  double es;
  double reserved_strain;
};

// Covers one concrete entry but a whole array of steel entries, because a conversion changes
// concrete[0] alone and yet rewrites each reinforcement entry.
struct Save_Area {
  int saved;
  // First concrete entry.
  int class_index;
  double fck;
  int law_type;
  double alpha;
  double eps_c2;
  double eps_cu;
  double exponent_n;
  double ecm;
  double density;
  double fctm;
  double fcm;
  double strain_shift;
  double gamma_c;
  double gamma_s;
  // Reinforcement entries, as many as the set held at the conversion.
  int n_rebar;
  // Owned by the save area: allocated in Material_Set_Calc_Values, released by Free_Save, null
  // when the set had no reinforcement.
  Saved_Rebar* rebar;
};

// The area does not record which set it was filled from, so the caller has to hand the converted
// set itself to Material_Set_Restore.
Save_Area g_save{};

// Zeroing the area clears the saved flag and the pointer together, which lets the next conversion
// start and makes a repeated call do nothing.
void Free_Save() {
  if (g_save.rebar) MEM_FREE(g_save.rebar);
  g_save = Save_Area{};
}

// Needs g_save.n_rebar and g_save.rebar to be set up already, and has to run before the first
// change to the set.
void Save_(const Material_Set* s) {
  const Concrete_Entry& c = s->concrete[0];
  g_save.class_index = c.class_index;
  g_save.fck = c.fck;
  g_save.law_type = c.law_type;
  g_save.alpha = c.alpha_cc;
  g_save.eps_c2 = c.eps_c2;
  g_save.eps_cu = c.eps_cu;
  g_save.exponent_n = c.exponent_n;
  g_save.ecm = c.ecm;
  g_save.density = c.density;
  g_save.fctm = c.fctm;
  g_save.fcm = c.fcm;
  g_save.strain_shift = c.strain_shift;
  g_save.gamma_c = s->gamma_c;
  g_save.gamma_s = s->gamma_s;
  for (int i = 0; i < g_save.n_rebar; ++i) {
    const Rebar_Entry& r = s->rebar[i];
    g_save.rebar[i] = Saved_Rebar{r.grade_index, r.fyk,    r.fyk_compression, r.ftk,
                                  r.limit_strain, r.eps_su, r.es,              r.reserved_strain};
  }
  // Set last, so a value of 1 means that the area is completely filled.
  g_save.saved = 1;
}

// Concrete law of the law selector on the first entry (gamma_c' = gc).
void Concrete_Law(Material_Set* s, int code, double gc) {
  Concrete_Entry& c = s->concrete[0];
  const double fctm = c.fctm / gc;
  switch (s->law_selector) {
    case 2:
    case 3: {
      // Elastic-plastic.
      c.fcd = c.alpha_cc * c.fck / gc;
      // Selector 3 takes the modulus from the steel: es = 200000, modular_ratio = 10 and gc = 1.5
      // give 13333. Selector 2 uses the entry's own ecm. If the needed input is missing, e stays
      // 0.
      double e = 0;
      const bool have_es = s->rebar && s->n_rebar > 0;
      if (s->law_selector == 3 && s->modular_ratio > 0.001 && have_es)
        e = s->rebar[0].es / (s->modular_ratio * gc);
      else if (s->law_selector == 2 && c.ecm > 0.001)
        e = c.ecm / gc;
      if (e > 0) {
        // Strain in per mille, negative in compression, at which a line of slope e reaches fcd:
        // fcd = 20 and e = 30000 give -0.667.
        c.eps_c2 = -1000.0 * c.fcd / e;
        // A soft modulus could put the start of the plateau beyond the ultimate strain: -4.0
        // against eps_cu = -3.5 becomes -3.5.
        if (c.eps_c2 < c.eps_cu) c.eps_c2 = c.eps_cu;
      } else {
        // Without a modulus the calculation runs backwards: the strain comes from the class, then
        // the slope that reaches fcd at that strain. A zero strain gives slope 0 instead of a
        // division by zero.
        c.eps_c2 = Bilinear_Strains(code, c.class_index, c.fck, c.density, &c.eps_cu);
        e = c.eps_c2 != 0.0 ? -1000.0 * c.fcd / c.eps_c2 : 0.0;
      }
      c.ecm = e;
      c.law_type = 0;
      // Has to follow the strain lookup above, which still needs the original class.
      c.class_index = kFreeConcreteClass;
      c.fctm = fctm;
      c.exponent_n = 1.0;
      break;
    }
    case 1:
      // Nonlinear law with mean values; its factor k goes to the exponent.
      c.fcd = c.fcm / gc;
      c.ecm = c.ecm / gc;
      c.fctm = fctm;
      // A free class has no class to look up, so it keeps its own strains and exponent.
      if (c.class_index < kFreeConcreteClass) {
        c.eps_c2 = Nonlinear_Strains(code, c.class_index, c.fck, c.density, &c.eps_cu);
        // Takes fcd and ecm after their division by gc and the new eps_c2, so it has to stay
        // behind those assignments.
        c.exponent_n = Nonlinear_K(code, c.fcd, c.ecm, c.eps_c2);
      }
      c.law_type = 1;
      c.class_index = kFreeConcreteClass;
      break;
    default:
      // Parabola-rectangle.
      c.law_type = 0;
      c.class_index = kFreeConcreteClass;
      c.fcd = c.alpha_cc * c.fck / gc;
      c.ecm = c.ecm / gc;
      c.fctm = fctm;
      break;
  }
}

}  // namespace

int Material_Set_Calc_Values_Held() { return g_save.saved; }

int Material_Set_Calc_Values(Material_Set* s, double gamma_c, double gamma_s, int mode) {
  if (!s || !s->concrete || s->n_concrete < 1) return 0;
  // A second conversion would overwrite the values that the restore needs.
  if (g_save.saved) return 0;
  const int code = Material_Set_Code(s);

  const int n_rebar = s->rebar ? s->n_rebar : 0;
  g_save = Save_Area{};
  if (n_rebar > 0) {
    g_save.rebar = static_cast<Saved_Rebar*>(MEM_CALLOC(static_cast<size_t>(n_rebar), sizeof(Saved_Rebar)));
    // The flag is still 0 and the set untouched here, so the caller can go on with the unconverted
    // set.
    if (!g_save.rebar) return 0;
  }
  g_save.n_rebar = n_rebar;
  Save_(s);

  double gc = gamma_c, gs = gamma_s;
  if (mode == 1) {
    if ((s->en1992_1_1 || s->en1992_2) && s->ec2) {
      gc = s->ec2->gamma_c_sls;
      gs = s->ec2->gamma_s_sls;
    } else {
      gc = 1.0;
      gs = 1.0;
    }
    // Comes after Save_, so the restore brings the old alpha back, and before Concrete_Law, which
    // multiplies by it.
    s->concrete[0].alpha_cc = 1.0;
  }

  // Selector 4 leaves the laws as they are; the factors, and alpha in mode 1, still change.
  if (s->law_selector != 4) {
    for (int i = 0; i < n_rebar; ++i) {
      Rebar_Entry& r = s->rebar[i];
      // With fyk = 500, gs = 1.15 and es = 200000, fyd is 434.8 and the limit strain 2.17 per
      // mille. Grade 4 also gets ftk = 540 and so ftd = 469.6.
      r.fyd = r.fyk / gs;
      if (r.grade_index == 4) {  // B500B
        r.ftk = 1.08 * r.fyk;
        r.eps_su = 50;
      }
      r.ftd = r.ftk / gs;
      r.limit_strain = r.es > 0 ? 1000.0 * r.fyd / r.es : 0.0;
    }
    Concrete_Law(s, code, gc);

    Concrete_Entry& c = s->concrete[0];
    if (c.creep_coefficient > 0.001) {
      // Creep stretches the strains and softens the modulus by the same factor, leaving the
      // stresses alone: a coefficient of 2.0 turns eps_c2 = -2.0 into -6.0 and ecm = 30000 into
      // 10000.
      const double f = 1.0 + c.creep_coefficient;
      c.eps_c2 *= f;
      c.eps_cu *= f;
      c.ecm /= f;
    }
    // Shrinkage counts as a negative strain; zero, positive or tiny values give no shift.
    c.strain_shift = c.shrinkage_strain < -0.001 ? c.shrinkage_strain : 0.0;
  }
  s->gamma_c = gc;
  s->gamma_s = gs;
  return 1;
}

int Material_Set_Restore(Material_Set* s) {
  if (!g_save.saved || !s) return 0;
  if (s->concrete && s->n_concrete > 0) {
    Concrete_Entry& c = s->concrete[0];
    c.class_index = g_save.class_index;
    c.fck = g_save.fck;
    c.law_type = g_save.law_type;
    c.alpha_cc = g_save.alpha;
    c.eps_c2 = g_save.eps_c2;
    c.eps_cu = g_save.eps_cu;
    c.exponent_n = g_save.exponent_n;
    c.ecm = g_save.ecm;
    c.density = g_save.density;
    c.fctm = g_save.fctm;
    c.fcm = g_save.fcm;
    c.strain_shift = g_save.strain_shift;
  }
  s->gamma_c = g_save.gamma_c;
  // Only the entries that were saved: the count may have changed meanwhile.
  const int n = s->rebar ? (s->n_rebar < g_save.n_rebar ? s->n_rebar : g_save.n_rebar) : 0;
  for (int i = 0; i < n; ++i) {
    Rebar_Entry& r = s->rebar[i];
    const Saved_Rebar& v = g_save.rebar[i];
    r.grade_index = v.grade_index;
    r.fyk = v.fyk;
    r.fyk_compression = v.fyk_compression;
    r.ftk = v.ftk;
    r.limit_strain = v.limit_strain;
    r.eps_su = v.eps_su;
    r.es = v.es;
    r.reserved_strain = v.reserved_strain;
  }
  s->gamma_s = g_save.gamma_s;
  Free_Save();
  // Runs after both safety factors are back, because the design strengths are divided by them. The
  // 0 keeps the block of an EN 1992 set from being loaded again.
  Material_Set_Derive(s, 0);
  return 1;
}
