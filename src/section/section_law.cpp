// Stress-strain laws: parameters, predefined grades and law segments.

#include <cmath>
#include <cstring>

#include "section/section_internal.hpp"

// ---------------------------------------------------------------------------
// Predefined laws

#define PREDEFINED_LAW(nm, id, typ, bD, bZ, eD, eZ, eu, n)                                     \
  Stress_Strain_Law {                                                                          \
    {&Element_Descriptors[ELEMENT_LAW], (id), 0, 1}, static_cast<uint32_t>(typ) | LAW_EXTERN,  \
        const_cast<char*>(nm), (bD), (bZ), (eD), (eZ), (eu), 0.0, (n), 0.0, 0.0, 0.0, nullptr, \
        -1.0, 0, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}, 0, {}, 0                                      \
  }

// Supplies the predefined stress-strain laws, manages law objects and their parameters, and turns
// those parameters into a piecewise curve that gives stress from strain. Build_Law_Segments reads
// the parameters, lets the steel, concrete or rigid-plastic builder fill a temporary list and
// stores the result in the law; Eval_Law_Segments then searches these stored segments. Changing a
// parameter does not touch the segments, so they have to be built again before the next
// evaluation. Setters that receive a model clear MODEL_SEGMENTS in its state to mark this. A law
// owns its name but merely counts its use of a reference law.
const Stress_Strain_Law Predefined_Laws[PREDEFINED_LAW_COUNT] = {
    PREDEFINED_LAW("B15", -15, 1, 10500, 10500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("B25", -25, 1, 17500, 17500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("B35", -35, 1, 23000, 23000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("B45", -45, 1, 27000, 27000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("B55", -55, 1, 30000, 30000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("BSt 220/340", -220, 2, 220000, 220000, -1.048, 1.048, 5, 1),
    PREDEFINED_LAW("BSt 420 S", -420, 2, 420000, 420000, -2, 2, 5, 1),
    PREDEFINED_LAW("BSt 500 S", -500, 2, 500000, 500000, -2.381, 2.381, 5, 1),
    PREDEFINED_LAW("C12/15", -1215, 1, 10500, 10500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C16/20", -1620, 1, 10500, 10500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C20/25", -2025, 1, 17500, 17500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C25/30", -2530, 1, 17500, 17500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C30/37", -3037, 1, 17500, 17500, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C35/45", -3545, 1, 23000, 23000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C40/50", -4050, 1, 23000, 23000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C45/55", -4555, 1, 23000, 23000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C50/60", -5060, 1, 27000, 27000, -2, 0, -3.5, 2),
    PREDEFINED_LAW("C55/67", -5567, 1, 27000, 27000, -2.03, 0, -3.1, 2),
    PREDEFINED_LAW("C60/75", -6075, 1, 30000, 30000, -2.06, 0, -2.7, 1.9),
    PREDEFINED_LAW("C70/85", -7085, 1, 30000, 30000, -2.1, 0, -2.5, 1.8),
    PREDEFINED_LAW("C80/95", -8095, 1, 30000, 30000, -2.14, 0, -2.4, 1.7),
    PREDEFINED_LAW("C90/105", -90105, 1, 30000, 30000, -2.17, 0, -2.3, 1.6),
    PREDEFINED_LAW("C100/115", -100115, 1, 30000, 30000, -2.2, 0, -2.2, 1.55),
    PREDEFINED_LAW("BSt 500 SA", -5001, 2, 500000, 500000, -2.5, 2.5, 25, 1),
    PREDEFINED_LAW("BSt 500 SB", -5002, 2, 500000, 500000, -2.5, 2.5, 25, 1),
};

// Scans the table with an exact, case-sensitive comparison, so "BSt 500 S" does not match "BSt 500
// SA". The result points into the constant table and must not be freed; an unknown or null name
// gives null.
const Stress_Strain_Law* Law_By_Name(const char* name) {
  if (!name) return nullptr;
  for (const Stress_Strain_Law& law : Predefined_Laws)
    if (std::strcmp(law.name, name) == 0) return &law;
  return nullptr;
}

const Stress_Strain_Law* Find_Predefined_Law(const char* name) { return Law_By_Name(name); }

// ---------------------------------------------------------------------------
// Construction and parameters

int Law_Is_One_Sided(const Stress_Strain_Law* law) {
  // The type decides first: 1 is one-sided and 2 is two-sided whatever the limit strain says. Just
  // the other types look at the sign of epsu, where zero counts as two-sided.
  if (!law) return 0;
  int typ = Law_Typ(law);
  if (typ == 1) return 1;
  if (typ == 2) return 0;
  return law->epsu < 0.0 ? 1 : 0;
}

// The index order here is the contract for every LAW_PARAM_COUNT array in this file and has to
// match Put_Law_Parameters. With a null law the output array keeps its old contents.
void Get_Law_Parameters(const Stress_Strain_Law* law, double out[LAW_PARAM_COUNT]) {
  if (!law || !out) return;
  out[0] = law->betaD;
  out[1] = law->betaZ;
  out[2] = law->epsD;
  out[3] = law->epsZ;
  out[4] = law->epsu;
  out[5] = law->epsV;
  out[6] = law->exponent;
  out[7] = law->steigung;
  out[8] = law->pre_curvature;
  out[9] = law->pre_angle;
}

// Inverse of Get_Law_Parameters. It neither checks its pointers nor rebuilds the segments, so
// callers do the first and see to the second.
static void Put_Law_Parameters(Stress_Strain_Law* law, const double p[LAW_PARAM_COUNT]) {
  law->betaD = p[0];
  law->betaZ = p[1];
  law->epsD = p[2];
  law->epsZ = p[3];
  law->epsu = p[4];
  law->epsV = p[5];
  law->exponent = p[6];
  law->steigung = p[7];
  law->pre_curvature = p[8];
  law->pre_angle = p[9];
}

// Type -1 marks a stretch without stress, which Eval_Law_Segments answers with 0. The builders
// leave scale unset on most straight lines and rely on it starting at 1, so that factor is
// directly the slope.
static void Fresh_Segment(Law_Segment* s) {
  *s = Law_Segment{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, -1};
}

// The name is optional and gets duplicated, while the parameters are required. The new law has
// number 0, no uses and no segments, so it evaluates to 0 until Build_Law_Segments has run.
Stress_Strain_Law* New_Stress_Strain_Law(int id, uint32_t word, const char* name,
                                         const double parameters[LAW_PARAM_COUNT]) {
  if (!parameters) return nullptr;
  auto* law = static_cast<Stress_Strain_Law*>(SECTION_CALLOC(1, sizeof(Stress_Strain_Law)));
  if (!law) return nullptr;
  if (name) {
    law->name = SECTION_STRDUP(name);
    if (!law->name) {
      SECTION_FREE(law);
      return nullptr;
    }
  }
  Init_Element_Header(&law->header, &Element_Descriptors[ELEMENT_LAW], id, 0);
  law->word = word;
  Put_Law_Parameters(law, parameters);
  law->reference_factor = -1.0;
  for (Law_Segment& s : law->segments) Fresh_Segment(&s);
  return law;
}

// Does not look at the law's own use count, so nothing may still point to it. The reference law
// must still exist because its count is lowered here. Entries of Predefined_Laws are not heap
// blocks and must not be passed.
void Free_Stress_Strain_Law(Stress_Strain_Law* law) {
  if (!law) return;
  if (law->name) SECTION_FREE(law->name);
  Lower_Use_Count(law->reference);
  SECTION_FREE(law);
}

Stress_Strain_Law* Copy_Stress_Strain_Law(const Stress_Strain_Law* law) {
  if (!law) return nullptr;
  auto* copy = static_cast<Stress_Strain_Law*>(SECTION_CALLOC(1, sizeof(Stress_Strain_Law)));
  if (!copy) return nullptr;
  std::memcpy(static_cast<void*>(copy), law, sizeof(Stress_Strain_Law));
  // The byte copy left both laws with the same name pointer. Clearing it before the duplication
  // keeps each law the owner of its own string; otherwise the text would be freed twice.
  copy->name = nullptr;
  if (law->name) {
    copy->name = SECTION_STRDUP(law->name);
    if (!copy->name) {
      SECTION_FREE(copy);
      return nullptr;
    }
  }
  // The copy shares the reference law instead of cloning it, so this second user has to be counted
  // to balance the later Free_Stress_Strain_Law.
  Raise_Use_Count(copy->reference);
  return copy;
}

// Overwrites name, word, parameters and reference, but leaves the header and the built segments of
// the target alone. Identity and use count of the target therefore survive, and its segments need
// a rebuild.
int Assign_Stress_Strain_Law(Stress_Strain_Law* to, const Stress_Strain_Law* from) {
  if (!to || !from) return 0;
  if (to == from) return 1;
  // The new name is duplicated before anything in the target changes, so a failed allocation
  // returns 0 with the target intact.
  char* name = nullptr;
  if (from->name) {
    name = SECTION_STRDUP(from->name);
    if (!name) return 0;
  }
  if (to->name) SECTION_FREE(to->name);
  to->name = name;
  to->word = from->word;
  double p[LAW_PARAM_COUNT];
  Get_Law_Parameters(from, p);
  Put_Law_Parameters(to, p);
  Lower_Use_Count(to->reference);
  to->reference = from->reference;
  to->reference_factor = from->reference_factor;
  to->reference_number = from->reference_number;
  Raise_Use_Count(to->reference);
  return 1;
}

// The model is optional. When given, its MODEL_SEGMENTS bit is cleared so that the segments count
// as out of date; without a model the caller has to arrange the rebuild.
int Set_Law_Parameters(Section_Model* model, Stress_Strain_Law* law, const double parameters[LAW_PARAM_COUNT]) {
  if (!law || !parameters) return 0;
  Put_Law_Parameters(law, parameters);
  if (model) model->state &= ~MODEL_SEGMENTS;
  return 1;
}

// The old reference is released before the new one is counted. Passing the same law again is
// harmless, since a count reaching 0 frees nothing. A null reference detaches the law, yet the
// factor is still stored.
int Set_Law_Reference(Stress_Strain_Law* law, Stress_Strain_Law* reference, double factor) {
  if (!law) return 0;
  Lower_Use_Count(law->reference);
  law->reference = nullptr;
  law->reference_factor = factor;
  if (reference) {
    law->reference = reference;
    law->reference_number = reference->header.number;
    Raise_Use_Count(reference);
  }
  return 1;
}

// Derives a symmetric two-line law that reaches 1000 * fu at the strain eu. E = 200000, fu = 500,
// eu = 25 and Eh = 0 give fk = 500000 and ey = 2.5, hence strengths of 500000 and yield strains of
// -2.5 and 2.5, the same values as the "BSt 500 SA" row.
int Bilinear_Law_Parameters(double E, double fu, double eu, double Eh, double out[LAW_PARAM_COUNT]) {
  if (!out) return 0;
  for (int i = 0; i < LAW_PARAM_COUNT; ++i) out[i] = 0.0;
  if (eu <= 0.0) eu = 150.0;
  double fk = 1000.0 * fu;
  // If the elastic line would not reach fk by the limit strain, E is raised until it just does.
  if (eu * E < fk) E = fk / eu;
  // Keeping the hardening slope below E keeps the divisor in the next step above zero for a
  // positive E.
  double eh = Eh < 0.0 ? 0.0 : std::fmin(Eh, 0.9999 * E);
  // Intersection of the elastic line E * ey with the hardening line that runs back from (eu, fk)
  // with slope eh.
  double ey = (fk - eu * eh) / (E - eh);
  out[0] = E * ey;
  out[1] = E * ey;
  out[2] = -ey;
  out[3] = ey;
  out[4] = eu;
  out[6] = 1.0;
  out[7] = eh;
  return 1;
}

// A null setting means no flags and a value of 0. The state bit is cleared only on a real change,
// which spares a rebuild when the same setting is given again.
int Set_Law_Eval_Setting(Section_Model* model, const Law_Eval_Setting* setting) {
  if (!model) return 0;
  Law_Eval_Setting s = setting ? *setting : Law_Eval_Setting{0, 0.0};
  // The value is compared by its bytes, so a NaN equals itself here, while 0.0 and -0.0 count as
  // different.
  if (s.flags != model->setting.flags || std::memcmp(&s.value, &model->setting.value, sizeof(double)) != 0) {
    model->setting = s;
    model->state &= ~MODEL_SEGMENTS;
  }
  return 1;
}

int Get_Law_Eval_Setting(const Section_Model* model, Law_Eval_Setting* out) {
  if (!model || !out) return 0;
  *out = model->setting;
  return 1;
}

// Without a group the output is the B35 parameters, and a group without a law gives zeros. New
// parameters go into the law itself, so each group sharing that law sees them. There is no model
// argument, so no state bit is cleared and the caller has to see to the rebuild.
void Swap_Group_Law_Params(double out[LAW_PARAM_COUNT], Section_Group* group,
                           const double new_parameters[LAW_PARAM_COUNT]) {
  if (!out) return;
  if (!group) {
    Get_Law_Parameters(Law_By_Name("B35"), out);
    return;
  }
  if (!group->law) {
    for (int i = 0; i < LAW_PARAM_COUNT; ++i) out[i] = 0.0;
    return;
  }
  // The old values wait in a local array until the new ones are stored, so out and new_parameters
  // may be the same array.
  double old[LAW_PARAM_COUNT];
  Get_Law_Parameters(group->law, old);
  if (new_parameters) Put_Law_Parameters(group->law, new_parameters);
  for (int i = 0; i < LAW_PARAM_COUNT; ++i) out[i] = old[i];
}

void Get_Group_Law_Params(double out[LAW_PARAM_COUNT], const Section_Group* group) {
  if (!out) return;
  if (!group) {
    Get_Law_Parameters(Law_By_Name("B35"), out);
    return;
  }
  // Unlike Swap_Group_Law_Params, a group without a law leaves the output untouched, so the caller
  // should fill it beforehand.
  if (group->law) Get_Law_Parameters(group->law, out);
}

// ---------------------------------------------------------------------------
// Segment evaluation

double Segment_G(int type, double x, double p) {
  // Normalised curve shapes: x = 0 gives 0 and, except for type 0, x = 1 gives 1. The segment's
  // origin, scale, factor and offset place the shape in the strain-stress plane. Types 3 to 6 stay
  // at 1 from x = 1 on, which also keeps pow and sqrt away from negative arguments.
  switch (type) {
    case 0:
      return 0.0;
    case 1:
      return x;
    case 2:
      return x * (2.0 - x);
    case 4:
      // The initial slope is p. For p = 2 the divisor becomes 1 and the shape equals type 2, for
      // example 0.75 at x = 0.5.
      return x >= 1.0 ? 1.0 : (p * x - x * x) / (1.0 + (p - 2.0) * x);
    case 5:
      return x >= 1.0 ? 1.0 : 3.0 * x / (2.0 + x * x * x);
    case 6:
      return x >= 1.0 ? 1.0 : 1.0 - std::sqrt(1.0 - x * x);
    default:  // 3 and above 6
      return x >= 1.0 ? 1.0 : 1.0 - std::pow(1.0 - x, p);
  }
}

// Derivative with respect to x, not to strain; Slope_At applies the factor and scale. Every case
// has to stay in step with its counterpart in Segment_G, including the zero slope where that curve
// is held at 1.
double Segment_G_Prime(int type, double x, double p) {
  switch (type) {
    case 0:
      return 0.0;
    case 1:
      return 1.0;
    case 2:
      return 2.0 * (1.0 - x);
    case 4: {
      if (x >= 1.0) return 0.0;
      double d = 1.0 + (p - 2.0) * x;
      return (p - ((p - 2.0) * x + 2.0) * x) / (d * d);
    }
    case 5: {
      if (x >= 1.0) return 0.0;
      double x3 = x * x * x;
      return 6.0 * (1.0 - x3) / ((x3 + 2.0) * (x3 + 2.0));
    }
    case 6:
      // The slope grows without bound as x approaches 1, so the test also prevents a division by
      // zero.
      return x >= 1.0 ? 0.0 : x / std::sqrt(1.0 - x * x);
    default:
      return x >= 1.0 ? 0.0 : p * std::pow(1.0 - x, p - 1.0);
  }
}

// Takes the first segment whose upper bound is not below the strain, which requires ascending
// bounds. A strain exactly on a bound belongs to the lower segment. Past the last bound, or with
// no segments built, the result is null.
const Law_Segment* Find_Segment(const Stress_Strain_Law* law, double strain) {
  for (int i = 0; i < law->segment_count; ++i)
    if (law->segments[i].upper >= strain) return &law->segments[i];
  return nullptr;
}

double Eval_Law_Segments(const Stress_Strain_Law* law, double strain) {
  if (!law) return 0.0;
  const Law_Segment* s = Find_Segment(law, strain);
  if (!s || s->type < 0) return 0.0;
  // For a parabola of type 2 with factor -17500, scale 1 / -2 and no offset, a strain of -1 gives
  // x = 0.5, a shape value of 0.75 and a stress of -13125.
  double x = (strain - s->origin) * s->scale;
  return s->offset + s->factor * Segment_G(s->type, x, s->param);
}

// ---------------------------------------------------------------------------
// Building the segments

namespace {

// Scratch list with two places more than a law can hold, since merging may shorten it afterwards.
// add() does not test the capacity: Steel_Segments can add up to ten entries, and a further
// segment there needs room here.
struct Segment_List {
  Law_Segment s[LAW_MAX_SEGMENTS + 2];
  int n = 0;
  Law_Segment* add() {
    Law_Segment* p = &s[n++];
    Fresh_Segment(p);
    return p;
  }
};

// Curve type of a k-law, parabola or power branch of a concrete law.
int Branch_Type(int fkt, double n) {
  // The form outranks the exponent. Exponents of exactly 2 and 1 select closed shapes that equal
  // the power curve of type 3, avoiding pow; 1.9, as in C60/75, stays with type 3.
  if (fkt == 2 || fkt == 4) return 5;
  if (fkt == 1 || fkt == 3) return 4;
  if (n == 2.0) return 2;
  if (n == 1.0) return 1;
  return 3;
}

// The outermost segments: extension with slope R or a constant offset.
void Outer_Segment(Law_Segment* s, int extend, double R) {
  // The extension starts from the offset already set at the segment's origin and runs on with
  // slope R. Without extension a non-zero offset becomes a constant stress, and a zero offset
  // leaves the segment stress-free.
  if (extend) {
    s->type = 1;
    s->factor = R;
    s->param = 1.0;
  } else if (s->offset != 0.0) {
    s->type = 0;
  }
}

// Chain rule: the shape's derivative times scale and factor gives stress per strain. Use it only
// for types above 0, because -1 would fall into the power branch of Segment_G_Prime.
double Slope_At(const Law_Segment& s, double strain) {
  double x = (strain - s.origin) * s.scale;
  return s.factor * s.scale * Segment_G_Prime(s.type, x, s.param);
}

// A rigid-plastic law: the two plateaus with the stress jump at zero.
void Rigid_Plastic_Segments(Segment_List& L, double bD, double bZ, double inf) {
  Law_Segment* a1 = L.add();
  a1->upper = 0.0;
  if (bD > 0.0) {
    a1->type = 0;
    a1->offset = -bD;
  }
  // A jump is stored with the segment below the bound. Strain 0 itself still belongs to this
  // segment and so yields -bD.
  a1->stress_jump = bD + bZ;
  Law_Segment* a2 = L.add();
  a2->upper = inf;
  if (bZ > 0.0) {
    a2->type = 0;
    a2->offset = bZ;
  }
}

// A steel law (forms 5 and 6): limit strains, plateaus or hardening, the
// curved transitions into yield and the elastic branches.
void Steel_Segments(Segment_List& L, const Stress_Strain_Law* law, int fkt, int extend, double R) {
  // The slope parameter serves as the elastic modulus here, and ep = bZ / E is where the elastic
  // line ends. Segments are added from the most negative strain upwards, which gives the ascending
  // bounds Find_Segment needs as long as ep <= ey <= eZ <= eu.
  const double inf = SECTION_FLOAT_MAX;
  const double bD = law->betaD, bZ = law->betaZ, eD = law->epsD, eZ = law->epsZ;
  const double n = law->exponent, s = law->steigung;
  const double E = s;
  const double eu = std::fabs(law->epsu);
  double ep = E > 0.0 ? bZ / E : 0.0;
  double fy = bD > bZ ? bD : bZ;
  double ey = ep, c = 2.01;
  if (bD > bZ && eD > ep) {
    ey = eD;
    // This c makes the curved transition leave the elastic line with slope E, since its slope at
    // ep is (bD - bZ) * c / (eD - ep). The floor of 2.01 keeps c - 2 positive for the divisions
    // and roots below.
    c = std::fmax(2.01, (eD - ep) * E / (bD - bZ));
  }
  double fy_c = fy, fp_c = bZ, E_c = E;
  // A negative exponent lowers the compressive stresses by its amount while tension keeps its
  // values. If nothing remains of the yield stress, the whole compressive side becomes zero.
  if (n < 0.0) {
    if (fy + n <= 0.0) {
      fy_c = fp_c = E_c = 0.0;
    } else {
      fp_c = std::fmax(bZ + n, 0.0);
      fy_c = fy + n;
      E_c = fp_c / ep;
    }
  }
  if (eu < inf) {  // beyond the compressive limit strain
    Law_Segment* g = L.add();
    g->origin = g->upper = -eu;
    g->offset = fkt == 5 ? -fy_c : 0.0;
    Outer_Segment(g, extend, R);
  }
  if (eZ < eu) {  // hardening or plateau up to the limit strain
    Law_Segment* g = L.add();
    g->origin = -eu;
    g->upper = -eZ;
    // Form 6 falls in a straight line from -fy_c at -eZ to 0 at -eu; the other form keeps -fy_c
    // over this range.
    if (fkt == 6) {
      g->type = 1;
      g->factor = fy_c / (eZ - eu);
      g->param = 1.0;
    } else {
      g->type = 0;
      g->offset = -fy_c;
    }
  }
  if (ey < eZ) {  // compressive yield plateau
    Law_Segment* g = L.add();
    g->origin = g->upper = -ey;
    g->type = 0;
    g->offset = -fy_c;
  }
  if (ey > ep) {  // transition into compressive yield
    Law_Segment* g = L.add();
    g->origin = -ey;
    g->upper = -ep;
    g->type = 6;
    g->offset = -fy_c;
    // Factor and scale are matched so that the curve passes exactly through -fp_c at -ep. With c =
    // 3, x there is 0.866, the shape value is 0.5 and the factor is twice the stress difference,
    // so the product is the full difference.
    g->factor = (fy_c - fp_c) * (c - 1.0) / (c - 2.0);
    g->scale = std::sqrt(c * (c - 2.0)) / ((ey - ep) * (c - 1.0));
    g->param = c;
  }
  // Two segments because the compressive modulus may be reduced. If both moduli agree,
  // Merge_Segments joins them again. The first one keeps the fresh upper bound of 0.
  if (ep > 0.0) {  // the elastic branches in compression and tension
    Law_Segment* g = L.add();
    g->type = 1;
    g->factor = E_c;
    g->param = 1.0;
    g = L.add();
    g->upper = ep;
    g->type = 1;
    g->factor = E;
    g->param = 1.0;
  }
  if (ey > ep) {  // transition into tensile yield
    Law_Segment* g = L.add();
    g->origin = g->upper = ey;
    g->type = 6;
    g->offset = fy;
    g->factor = (bZ - fy) * (c - 1.0) / (c - 2.0);
    // The scale is negative because the curve is measured backwards from ey, so x still grows from
    // 0 towards the elastic line.
    g->scale = std::sqrt(c * (c - 2.0)) / ((c - 1.0) * (ep - ey));
    g->param = c;
  }
  if (ey < eZ) {  // tensile yield plateau
    Law_Segment* g = L.add();
    g->origin = ey;
    g->upper = eZ;
    g->type = 0;
    g->offset = fy;
  }
  if (eZ < eu) {  // hardening or plateau up to the limit strain
    Law_Segment* g = L.add();
    g->origin = g->upper = eu;
    if (fkt == 6) {
      g->type = 1;
      g->factor = fy / (eZ - eu);
      g->param = 1.0;
    } else {
      g->type = 0;
      g->offset = fy;
    }
  }
  if (eu < inf) {  // beyond the tensile limit strain
    Law_Segment* g = L.add();
    g->origin = eu;
    g->upper = inf;
    g->offset = fkt == 5 ? fy : 0.0;
    Outer_Segment(g, extend, R);
  }
}

// A concrete law: the compressive branch up to its peak and the limit strain,
// the tensile branch, and the outer segments.
void Concrete_Segments(Segment_List& L, const Stress_Strain_Law* law, int fkt, int one_sided,
                        double e_lo, double e_hi, int extend, double R) {
  const double inf = SECTION_FLOAT_MAX;
  const double bD = law->betaD, bZ = law->betaZ, eD = law->epsD, eZ = law->epsZ;
  const double n = law->exponent, s = law->steigung;
  // A limit strain at the largest float value means no limit, and then no outer segment is added.
  if (e_lo > -inf) {  // beyond the compressive limit strain
    Law_Segment* g = L.add();
    g->origin = g->upper = e_lo;
    // The outer segment starts at the stress the descending line has reached at the limit strain.
    // Form 4 has dropped to 0 there.
    g->offset = fkt == 4 ? 0.0 : (e_lo - eD) * s - bD;
    Outer_Segment(g, extend, R);
  }
  if (e_lo < eD) {  // from the limit strain to the peak in compression
    Law_Segment* g = L.add();
    g->origin = g->upper = eD;
    g->offset = -bD;
    if (fkt == 3 || fkt == 4) {
      if (n != 0.0) {
        if (fkt == 4) {
          g->type = 1;
          // At e_lo the product is bD, which cancels the offset of -bD, so the stress ends at 0.
          g->factor = bD / (e_lo - eD);
          g->param = 1.0;
        } else {
          g->origin = 0.0;
          g->offset = 0.0;
          g->factor = -bD;
          g->scale = 1.0 / eD;
          g->param = n;
          g->type = 4;
        }
      }
    } else if (s == 0.0) {
      if (bD != 0.0) g->type = 0;
    } else {
      g->type = 1;
      g->factor = s;
      g->param = 1.0;
    }
  }
  if (eD < 0.0) {  // the compressive branch up to zero
    Law_Segment* g = L.add();
    if (n != 0.0) {
      g->factor = -bD;
      // Both eD and the strain are negative here, so x runs from 0 at the origin to 1 at the
      // compressive peak.
      g->scale = 1.0 / eD;
      g->param = n;
      g->type = Branch_Type(fkt, n);
    }
  }
  // A one-sided law carries no stress beyond the tensile peak. Its tensile branch below rises
  // linearly to bZ and then drops, which is why it records a stress jump of -bZ.
  const double t0 = one_sided ? 0.0 : bZ;
  if (eZ > 0.0) {  // the tensile branch up to its peak
    Law_Segment* g = L.add();
    g->upper = eZ;
    if (one_sided && bZ != 0.0) {
      g->type = 1;
      g->factor = bZ;
      g->scale = 1.0 / eZ;
      g->param = 1.0;
      g->stress_jump = -bZ;
    } else if (!one_sided && n != 0.0) {
      g->factor = bZ;
      g->scale = 1.0 / eZ;
      g->param = n;
      g->type = Branch_Type(fkt, n);
    }
  }
  // For a one-sided law e_hi is the largest float value, so this segment also closes the list at
  // the top.
  if (eZ < e_hi) {  // from the tensile peak to the limit
    Law_Segment* g = L.add();
    g->origin = eZ;
    g->upper = e_hi;
    g->offset = t0;
    if (s == 0.0) {
      if (t0 != 0.0) g->type = 0;
    } else {
      g->type = 1;
      g->factor = s;
      g->param = 1.0;
    }
  }
  if (e_hi < inf) {  // beyond the tensile limit strain
    Law_Segment* g = L.add();
    g->origin = e_hi;
    g->upper = inf;
    g->offset = (e_hi - eZ) * s + t0;
    Outer_Segment(g, extend, R);
  }
}

// Slope jumps at the bounds, then merging of equal neighbours, into the
// law's segments; returns their number.
int Merge_Segments(Segment_List& L, Stress_Strain_Law* law) {
  const double bD = law->betaD, bZ = law->betaZ, eD = law->epsD, eZ = law->epsZ;
  int count = 0;
  for (int i = 0; i < L.n; ++i) {
    Law_Segment& g = L.s[i];
    if (g.type <= 0) continue;
    // slope_jump is the slope above a bound minus the slope below it. Each curved or sloped
    // segment subtracts its own slope at its upper bound and adds its slope at the lower bound to
    // the previous segment.
    g.slope_jump -= Slope_At(g, g.upper);
    if (i > 0) L.s[i - 1].slope_jump += Slope_At(g, L.s[i - 1].upper);
  }
  // The tolerance is a stress, so slope differences are multiplied by the strain length first.
  // With both strengths 0 the tolerance is 0 and the strict comparison merges nothing.
  const double tol = (std::fabs(bD) + std::fabs(bZ)) * 1e-10;
  const double len = std::fabs(eD) + std::fabs(eZ);
  Law_Segment kept[LAW_MAX_SEGMENTS + 2];
  for (int i = 0; i < L.n; ++i) {
    const Law_Segment& g = L.s[i];
    if (count > 0) {
      Law_Segment& k = kept[count - 1];
      bool same = k.type == g.type && std::fabs(k.stress_jump) + std::fabs(k.slope_jump) * len < tol &&
                  (k.type == 0 ||
                   (k.type == 1 && std::fabs(g.factor * g.scale - k.factor * k.scale) * len < tol));
      if (same) {
        // The later segment replaces the earlier one and brings the higher bound. That is valid
        // because no jump lies between them and both describe the same line or plateau.
        k = g;
        continue;
      }
    }
    kept[count++] = g;
  }
  if (count > LAW_MAX_SEGMENTS) count = LAW_MAX_SEGMENTS;
  for (int i = 0; i < count; ++i) law->segments[i] = kept[i];
  return count;
}

}  // namespace

// Rebuilds prestrain and segments from the parameters alone, so it can be repeated freely. B25
// without a setting, with a form outside 1 to 6, gives three segments: constant -17500 up to -2, a
// parabola up to 0 and no stress above.
int Build_Law_Segments(Stress_Strain_Law* law, const Law_Eval_Setting* setting) {
  if (!law) return 0;
  const Law_Eval_Setting set = setting ? *setting : Law_Eval_Setting{0, 0.0};
  const double inf = SECTION_FLOAT_MAX;
  const double bD = law->betaD, bZ = law->betaZ, eD = law->epsD, eZ = law->epsZ;
  const double n = law->exponent;
  const int fkt = Law_Fkt(law);
  const int one_sided = Law_Is_One_Sided(law);
  const double e_lo = -std::fabs(law->epsu);
  const double e_hi = one_sided ? inf : std::fabs(law->epsu);

  if (set.flags & EVAL_IGNORE_PRESTRAIN) {
    law->prestrain = Strain_Plane{{0.0, 0.0, 0.0, 0.0}};
  } else {
    law->prestrain.v[PLANE_ANGLE] = law->pre_angle;
    law->prestrain.v[PLANE_EPS0] = law->epsV;
    law->prestrain.v[PLANE_KAPPA] = law->pre_curvature;
  }

  double denom = std::fabs(eD) + std::fabs(eZ);
  int extend = (set.flags & EVAL_EXTEND) && set.value > 0.0 && denom > 0.0 &&
               !(one_sided && (set.flags & EVAL_NO_EXTEND_ONE_SIDED)) &&
               !(!one_sided && (set.flags & EVAL_NO_EXTEND_TWO_SIDED));
  // The extension slope is a fraction of the law's mean stiffness. B25 with a value of 0.01 gives
  // 0.01 * 35000 / 2 = 175. The condition on denom above guards this division.
  double R = extend ? set.value * (std::fabs(bD) + std::fabs(bZ)) / denom : 0.0;

  Segment_List L;
  const bool rigid = n >= 10000.0;
  int count = 0;
  // An exponent of 10000 or more selects the two plateaus, which ignore limit strains and
  // extension. They bypass Merge_Segments and are stored as built.
  if (rigid) {
    Rigid_Plastic_Segments(L, bD, bZ, inf);
    for (int i = 0; i < L.n; ++i) law->segments[count++] = L.s[i];
  } else {
    if (fkt == 5 || fkt == 6)
      Steel_Segments(L, law, fkt, extend, R);
    else
      Concrete_Segments(L, law, fkt, one_sided, e_lo, e_hi, extend, R);
    count = Merge_Segments(L, law);
  }
  // Clears what a longer earlier build may have left behind the new count.
  for (int i = count; i < LAW_MAX_SEGMENTS; ++i) Fresh_Segment(&law->segments[i]);
  law->segment_count = count;
  return 1;
}

int Prepare_Stress_Strain_Law(Stress_Strain_Law* law, const Law_Eval_Setting* setting) {
  if (!law) return 0;
  return Build_Law_Segments(law, setting);
}
