// Design of one section at a design point.

#include "stairs/analysis/section_at_point.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "annex/designation.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "material/design_data.hpp"
#include "material/material_set.hpp"
#include "material/surface_options.hpp"
#include "rcdesign/section_design.hpp"
#include "stairs/analysis/design_data_prep.hpp"
#include "stairs/analysis/safety_factors.hpp"

Section_Design_Record Point_Design_Record{};

namespace {

bool g_started = false;
// The annex work file was looked for in this request.
bool g_annex_file_checked = false;

constexpr double kTol = 0.001;
bool Failed(double v) { return v < -0.1; }

// The section designer lists per-layer values (the record's crack, stress
// and design arrays, a load result's required areas) bottom 1, top 1,
// bottom 2, top 2; a bar member has the first two.
enum Designer_Layer : int { kDesignBottom1 = 0, kDesignTop1, kDesignBottom2, kDesignTop2 };
// The designer's place of a layer in the element's order.
constexpr Designer_Layer kDesignerOfLayer[kLayers] = {kDesignTop1, kDesignTop2, kDesignBottom1,
                                                      kDesignBottom2};
// The layers a design reads: a bar member those of direction 1, the plate
// of application 94 the bottom layers of both directions, application 58
// all four.
constexpr int kBarLayers[] = {kLayer1Top, kLayer1Bottom};
constexpr int kBottomLayers[] = {kLayer1Bottom, kLayer2Bottom};
constexpr int kAllLayers[] = {kLayer1Top, kLayer2Top, kLayer1Bottom, kLayer2Bottom};

// The crack minimum of a layer failed (each layer holds its own result; a
// bar member's layers of direction 2 hold none).
bool Crack_Minimum_Failed(const Section_Design_Record& rec) {
  for (double a : rec.crack_min_as)
    if (Failed(a)) return true;
  return false;
}

// The crack check refused a layer, its minimum or under the loads.
bool Crack_Check_Refused(const Section_Design_Record& rec) {
  if (Crack_Minimum_Failed(rec)) return true;
  for (double a : rec.crack_load_as)
    if (Failed(a)) return true;
  return false;
}

// A crack check refused in a layer leaves no increment: every other layer
// still carries what the crack limitation under the loads requires of it
// and its own minimum, whatever the refused face does.
double With_Crack_Load(const Section_Design_Record& rec, bool crack, double value, int layer) {
  if (!crack || !Crack_Check_Refused(rec)) return value;
  const int d = kDesignerOfLayer[layer];
  for (double a : {rec.crack_load_as[d], rec.crack_min_as[d]})
    if (!Failed(a)) value = std::fmax(value, a);
  return value;
}

// Where the table refused the crack check, as the designer kept it.
Crack_Refusal Refusal_Of(const Crack_Table_Refusal& t) {
  return Crack_Refusal{t.equation, t.diameter, t.limit, t.sigma, t.width, t.axis};
}
void Take_Crack_Refusals(const Section_Design_Record& rec, Design_Point_Result* result) {
  result->crack_min_refusal = Refusal_Of(rec.crack_min_refusal);
  result->crack_load_refusal = Refusal_Of(rec.crack_load_refusal);
}

// The given reinforcement of the section at the point, in the element's order.
Point_Reinforcement Section_Layers(const Design_Point_Section& s) {
  Point_Reinforcement given;
  for (int l : kAllLayers) given.layer[l] = s.base_reinf[kSectionBaseOfLayer[l]];
  given.shear = s.base_reinf[kSectionBaseShear];
  return given;
}

struct Variant_Rules {
  bool slenderness;   // slenderness evaluation
  bool second_order;  // second-order re-design
};

// The result's values by name.
struct Values {
  Design_Point_Result* r;
  double& operator()(Point_Value k) { return Design_Point_Value(r, k); }
};

// The option values that refine the flags of a check.
struct Check_Options {
  int din_shear_1, din_shear_2, ec2_shear_1, ec2_shear_2;
  int din_crack_check, din_crack_method, ec2_crack_check, ec2_crack_method;
  int din_stress_check, ec2_stress_check;
};

// Refines the base flags of a check from the options. In the shifted
// layout the shear words move one place on, and a marked layout sets the
// word it leaves to 1. false: nothing to do for this check.
bool Refine_Check_Flags(int check_type, const Check_Options& o, bool shifted, bool marked,
                        Check_Flags_Record* flags) {
  using CW = Check_Word;
  Check_Flags_Record& w = *flags;
  const int edition = Get_DIN_1045_1_Edition();
  const int edition_or_2 = edition != 0 ? edition : 2;
  const int shift = shifted ? 1 : 0;
  switch (check_type) {
    case 31:
      w[CW::Lever_Arm] = o.din_shear_1;
      if (shifted && marked) w[CW::Shift_Marker] = 1;
      w[Shifted_Word(CW::Min_Shear_Off, shift)] = o.din_shear_2 == 0 ? 1 : 0;
      w[Shifted_Word(CW::Edition, shift)] = edition_or_2;
      return true;
    case 41:
      w[CW::Lever_Arm] = o.ec2_shear_1;
      if (shifted && marked) w[CW::Shift_Marker] = 1;
      w[Shifted_Word(CW::Min_Shear_Off, shift)] = o.ec2_shear_2 == 0 ? 1 : 0;
      return true;
    case 32:
      if (o.din_crack_check == 0) return false;
      w[CW::Crack_Method] = o.din_crack_method;
      w[CW::Crack_Edition] = edition_or_2;
      return true;
    case 42:
      if (o.ec2_crack_check == 0) return false;
      w[CW::Crack_Method] = o.ec2_crack_method;
      return true;
    case 34: return o.din_stress_check != 0;
    case 44: return o.ec2_stress_check != 0;
    default: return false;
  }
}

// Check selection of a bar member; the early applications take the
// shifted layout.
bool Select_Bar_Check(int check_type, int application, const Bar_Options_Record& o,
                      Check_Flags_Record* flags) {
  Set_Check_Flags_Bar(check_type, flags);
  const Check_Options options{o.Din_Lever_Arm_Mode, o.Din_Min_Shear_Reinf, o.Ec2_Lever_Arm_Mode,
                              o.Ec2_Min_Shear_Reinf, o.Din_Crack_Check,    o.Din_Crack_Method,
                              o.Ec2_Crack_Check,     o.Ec2_Crack_Method,   o.Din_Stress_Check,
                              o.Ec2_Stress_Check};
  const bool early = application == 56 || application == 94;
  return Refine_Check_Flags(check_type, options, early, false, flags);
}

// First use in a run: the record with its material set of one concrete and
// two steels. 0, or the allocation's code (tried again next time).
int Start_Record(Section_Design_Record* rec) {
  if (g_started) return 0;
  Material_Set_Reset(&rec->materials);
  Free_Design_Loads(&rec->loads);
  Free_Load_Design_Results(&rec->results, &rec->results_capacity);
  Init_Section_Design_Record(rec);
  const int r = Material_Set_Alloc(&rec->materials, 1, 2);
  if (r != 0) {
    if (std::FILE* p = Get_Design_Protocol())
      std::fputs(" Abbruch: Materialdaten - Speicherfehler\n"_cp, p);
    return r;
  }
  g_started = true;
  return 0;
}

// A left-over annex work file belongs to a Eurocode design only. Nothing
// in a design request writes it, so one look per request is enough.
void Remove_Annex_Work_File() {
  if (g_annex_file_checked) return;
  const char* name = Make_Base_Name("_EC2.NAD");
  if (!name) return;
  g_annex_file_checked = true;
  // Only a regular file is the work file: the open of a FIFO of that name
  // would hold the design for ever, and what is not a file stays as it is,
  // named in a box.
  struct stat st {};
  if (lstat(name, &st) != 0) return;
  if (S_ISREG(st.st_mode)) {
    std::remove(name);
    return;
  }
  Message_Warning(-1, "Arbeitsdatei des nationalen Anhangs %s nicht entfernt: %s", name,
                  Not_Regular_File_Cause(name));
}

// Variant fields of a bar member after the record filler.
Variant_Rules Apply_Bar_Variant(int application, bool ec2, const Bar_Options_Record& o,
                                Section_Design_Record* rec) {
  Variant_Rules rules{false, false};
  const double crack_width = ec2 ? o.Ec2_Crack_Width_Outer : o.Din_Crack_Width_Outer;
  rec->crack_width_top = crack_width < 0.001 ? rec->crack_width_bottom : crack_width;
  rec->min_fct_flag = ec2 ? o.Ec2_Min_Tensile : o.Din_Min_Tensile;
  switch (application) {
    case 56:
      rec->member_kind = 3;
      rec->shear_member_kind = 2;
      rec->min_direction = 0;
      rules.slenderness = true;
      break;
    case 58:
      rec->member_kind = 1;
      rec->shear_member_kind = 2;
      break;
    case 94:
      rec->member_kind = 2;
      rec->design_mode = 3;
      rules.slenderness = (ec2 ? o.Ec2_Buckling_Check : o.Din_Buckling_Check) != 0;
      rules.second_order = rules.slenderness;
      break;
    case 99:
      rec->member_kind = 1;
      rec->shear_member_kind = (ec2 ? o.Ec2_Slab_Strip : o.Din_Slab_Strip) != 0 ? 2 : 0;
      rec->crack_load_check = 0;
      break;
    default: break;
  }
  return rules;
}

// The section design checks the crack width under its main loads reduced by
// 0.7, which takes design loads down to quasi-permanent ones. The crack
// check of a design point hands it the quasi-permanent combination itself:
// the loads go in raised by 1 / 0.7, so that the check sees them as they
// stand.
constexpr double kCrackLoadReduction = 0.7;

void Crack_Loads_As_They_Stand(Section_Design_Record* rec) {
  if (rec->crack_check != 1) return;
  const double f = 1.0 / kCrackLoadReduction;
  for (int i = 0; i < rec->loads.n_bar && rec->loads.bar; ++i) {
    Bar_Design_Load& l = rec->loads.bar[i];
    l.n *= f;
    l.m *= f;
    if (l.factor_2 > 0.001) {
      l.n_2 *= f;
      l.m_2 *= f;
    }
  }
  for (int i = 0; i < rec->loads.n_surface && rec->loads.surface; ++i) {
    Surface_Design_Load& l = rec->loads.surface[i];
    // in the principal form the third and sixth values are angles
    const bool components = rec->force_input_form == 0;
    l.force_1 *= f;
    l.force_2 *= f;
    if (components) l.force_3 *= f;
    l.force_4 *= f;
    l.force_5 *= f;
    if (components) l.force_6 *= f;
  }
}

double Fcd(const Section_Design_Record& rec) {
  return rec.materials.concrete ? rec.materials.concrete[0].fcd : 0.0;
}

// Unreinforced section of a bending design: slenderness and axial
// resistance. false when the section fails (the result is filled).
bool Evaluate_Unreinforced(const Section_Design_Record& rec, const Design_Point_Section& s,
                           bool slenderness, Values& v, Design_Point_Result* result) {
  result->flags |= kPointUnreinforced;
  if (slenderness) {
    v(kValueSlenderness) = s.height > 0.0 ? s.wall_length / (s.height / 100.0) : 0.0;
    if (!rec.materials.en1992_1_1) {
      v(kValueUnreinforcedLimit) = 85.0;
      v(kValueSlendernessLimit) = 2.5;
      if (v(kValueSlenderness) > 2.501) result->flags |= kPointSlender;
    } else {
      v(kValueUnreinforcedLimit) = 86.0;
      v(kValueSlendernessLimit) = 0.0;
    }
    if (v(kValueSlenderness) > v(kValueUnreinforcedLimit) + kTol)
      result->flags |= kPointUnreinforcedSlender;
  }
  const int n = rec.loads.n_bar;
  for (int i = 0; i < n; ++i) {
    double N = rec.loads.bar[i].n, M = rec.loads.bar[i].m;
    if (std::fabs(N) < kTol) N = 0.0;
    if (std::fabs(M) < kTol) M = 0.0;
    if (i == 0 || N < v(kValueGoverningN) - kTol) {
      v(kValueGoverningN) = N;
      v(kValueGoverningM) = M;
    } else if (std::fabs(N - v(kValueGoverningN)) <= kTol &&
               std::fabs(M) > std::fabs(v(kValueGoverningM)) + kTol) {
      v(kValueGoverningM) = M;
    }
  }
  if (v(kValueGoverningN) == 0.0 || v(kValueGoverningN) >= -kTol) return true;
  const double h_m = s.height / 100.0;
  double e = std::fabs(v(kValueGoverningM) / v(kValueGoverningN));
  const double fck = rec.materials.concrete ? rec.materials.concrete[0].fck : 0.0;
  double phi, eta;
  if (!(result->flags & kPointSlender)) {
    phi = 1.0 - 2.0 * e / h_m;
    eta = fck <= 54.0 ? 1.0 : fck <= 99.0 ? 1.0 + (50.0 - fck) * 0.005 : 0.0;
  } else {
    e += s.extra_eccentricity;
    const double phi0 = 1.0 - 2.0 * e / h_m;
    phi = 1.14 * phi0 - 0.02 * s.effective_length / h_m;
    phi = phi < 0.0 ? 0.0 : std::fmin(phi, phi0);
    eta = 1.0;
  }
  v(kValueEccentricity) = e * 1000.0;
  v(kValueAxialResistance) = eta * phi * (-1000.0 * Fcd(rec)) * h_m;
  if (v(kValueGoverningN) >= v(kValueAxialResistance)) return true;
  v(kValueAs1Top) = v(kValueAs1Bottom) = -1.0;
  for (int i = 0; i < n; ++i) {
    const Bar_Design_Load& l = rec.loads.bar[i];
    if (std::fabs(l.n - v(kValueGoverningN)) <= kTol &&
        std::fabs(l.m - v(kValueGoverningM)) <= kTol) {
      v(kValueDepth) = v(kValueCompressionDepth) = v(kValueLeverArm) = 0.0;
      if (rec.shear_design) {
        v(kValueAsShear) = -1.0;
        v(kValueVEd) = i < rec.results_capacity ? rec.results[i].shear_v_ed_parts[0] : 0.0;
        v(kValueVRdc) = v(kValueShearRatio) = -1.0;
      }
      break;
    }
  }
  result->flags |= kPointFailed;
  return false;
}

// Slenderness of a reinforced section; true when it is slender.
bool Evaluate_Slenderness(const Section_Design_Record& rec, const Design_Point_Section& s,
                          Values& v, Design_Point_Result* result) {
  const double i_g = rec.design_type == 3 ? 0.5 * s.height : 0.2886751345948129 * s.height;
  const double lambda = i_g > 0.0 ? s.effective_length * 100.0 / i_g : 0.0;
  v(kValueSlenderness) = lambda;
  double nu_max = 0.0;
  const double fcd = Fcd(rec);
  for (int i = 0; i < rec.loads.n_bar; ++i)
    if (rec.concrete_area > 0.0 && fcd > 0.0)
      nu_max =
          std::fmax(nu_max, std::fabs(rec.loads.bar[i].n) / (rec.concrete_area * 1000.0 * fcd));
  const NA_EC2_Block* na = rec.materials.ec2;
  double limit;
  if (!rec.materials.en1992_1_1 || (na && na->variant != 0)) {
    limit = nu_max > 0.0 ? std::fmax(25.0, 16.0 / std::sqrt(nu_max)) : 25.0;
  } else {
    const double c = (na && na->opt_lambda_lim == 2) ? 10.78 : (na ? na->lambda_lim : 0.0);
    limit = nu_max > 0.0 ? c / std::sqrt(nu_max) : 0.0;
  }
  v(kValueSlendernessLimit) = std::fmax(v(kValueSlendernessLimit), limit);
  if (v(kValueSlendernessLimit) > kTol && lambda > v(kValueSlendernessLimit) + kTol) {
    result->flags |= kPointSlender;
    return true;
  }
  return false;
}

// More steel than the section holds is no design: layers (cm², of the
// strip's width for a surface member) that together pass the section's
// concrete area.
bool Beyond_Concrete(const Section_Design_Record& rec, double total) {
  const double concrete = rec.concrete_area * 1.0e4;  // m² in cm²
  return concrete > 0.0 && total > concrete;
}

// A layer whose centre lies a from its face fits into the strip of depth
// 2 a along that face at most: more steel than that strip's concrete (2 a
// b, cm² of a face b cm wide) is no design, whatever the other layer holds.
bool Layer_Beyond_Its_Strip(double area, double axis, double width) {
  return axis > 0.0 && width > 0.0 && area > 2.0 * axis * width;
}

// The same for a bar member's top and bottom layers (cm²); a circle or ring
// has no such strip.
bool Bar_Layer_Beyond_Its_Strip(const Section_Design_Record& rec, double top, double bottom) {
  if (rec.design_type == 3) return false;
  const double top_width = rec.design_type == 1 || rec.design_type == 2 ? rec.top_width
                                                                        : rec.web_width;
  const double bottom_width = rec.design_type == 2 ? rec.bottom_width : rec.web_width;
  return Layer_Beyond_Its_Strip(top, rec.upper_axis_distance, top_width) ||
         Layer_Beyond_Its_Strip(bottom, rec.lower_axis_distance, bottom_width);
}

// The same for a surface member's layers of direction 1 and, in
// application 58, direction 2 (application 94 holds the bottom layers of
// both directions in those of direction 1), of the strip's width.
bool Surface_Layer_Beyond_Its_Strip(const Section_Design_Record& rec, int application,
                                    Values v) {
  const double b = rec.web_width;
  if (application != 58)
    return Layer_Beyond_Its_Strip(v(kValueAs1Top), rec.lower_axis_distance, b) ||
           Layer_Beyond_Its_Strip(v(kValueAs1Bottom), rec.lower_axis_distance_2, b);
  return Layer_Beyond_Its_Strip(v(kValueAs1Top), rec.upper_axis_distance, b) ||
         Layer_Beyond_Its_Strip(v(kValueAs1Bottom), rec.lower_axis_distance, b) ||
         Layer_Beyond_Its_Strip(v(kValueAs2Top), rec.upper_axis_distance_2, b) ||
         Layer_Beyond_Its_Strip(v(kValueAs2Bottom), rec.lower_axis_distance_2, b);
}

// A load the designer marked as beyond its largest ratio where that ratio
// is the concrete area itself: its iteration stopped at that bound.
bool Beyond_Section(const Section_Design_Record& rec, const Load_Design_Result& R) {
  return (R.flags & 0x8u) != 0 && rec.max_reinforcement_ratio > 100.0 - kTol;
}

// A layer of a bar member's later load: its area where it is larger (beyond
// the tolerance) with the area its design found and the minimum, and where
// it equals the kept one, the design's area where that is larger.
void Take_Larger_Layer(Values& v, const Load_Design_Result& R, int designer, Point_Value area,
                       Point_Value raw, Point_Value minimum) {
  const double as = R.as_req[designer];
  if (as > v(area) + kTol) {
    v(area) = as;
    v(raw) = R.as_req_raw[designer];
    v(minimum) = R.as_min[designer];
  } else if (std::fabs(as - v(area)) <= kTol) {
    v(area) = as;
    if (R.as_req_raw[designer] > v(raw) + kTol) {
      v(raw) = R.as_req_raw[designer];
      v(minimum) = R.as_min[designer];
    }
  }
}

// A bar member's bending design that found no design: its areas failed.
void Fail_Bar_Bending(Values& v, Design_Point_Result* result) {
  result->flags |= kPointFailed;
  v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = v(kValueCompressionAs) =
      v(kValueTensionAs) = v(kValueBendingMinTop) = v(kValueBendingMinBottom) = -1.0;
}

// Whether a stress check found stresses: in the concrete or in the steel of
// one of the layers.
template <class Layers>
bool Stresses_Found(const Section_Design_Record& rec, const Layers& layers) {
  bool found = rec.stress_concrete_min[0] != 0.0;
  for (int l : layers) found = found || rec.stress_steel_max[kDesignerOfLayer[l]] != 0.0;
  return found;
}

// How far a failed load's shear passes its V_Rd,max; 0 where the
// resistance was not found.
double Shear_Excess(double v_ed, double v_rd_max) {
  return v_rd_max > kTol ? std::fabs(v_ed) / v_rd_max : 0.0;
}

// Bending design of a bar member: the load loop and the minimum.
int Evaluate_Bar_Bending(const Section_Design_Record& rec, bool unreinforced, Values& v,
                         Design_Point_Result* result, int status) {
  const int n = std::min(rec.loads.n_bar, rec.results_capacity);
  double gov_n = 0.0, gov_m = 0.0;
  for (int i = 0; i < n; ++i) {
    const Load_Design_Result& R = rec.results[i];
    const Bar_Design_Load& l = rec.loads.bar[i];
    if (R.flags & 0x8u) result->flags |= kPointMarker8;
    if (R.flags & 0x200000u) result->flags |= kPointMarker200000;
    if (Failed(v(kValueAsTotal))) continue;
    const double top = R.as_req[kDesignTop1], bottom = R.as_req[kDesignBottom1];
    if (Failed(top) || Failed(bottom) || Beyond_Section(rec, R)) {
      status = 1;
      Fail_Bar_Bending(v, result);
      v(kValueGoverningN) = l.n;
      v(kValueGoverningM) = l.m;
      v(kValueDepth) = v(kValueCompressionDepth) = v(kValueLeverArm) = 0.0;
    } else if (!unreinforced) {
      const double sum = R.as_req_raw[kDesignBottom1] + R.as_req_raw[kDesignTop1];
      bool governs = false;
      if (i == 0) {
        v(kValueAs1Top) = top;
        v(kValueCompressionAs) = R.as_req_raw[kDesignTop1];
        v(kValueBendingMinTop) = R.as_min[kDesignTop1];
        v(kValueAs1Bottom) = bottom;
        v(kValueTensionAs) = R.as_req_raw[kDesignBottom1];
        v(kValueBendingMinBottom) = R.as_min[kDesignBottom1];
        governs = true;
      } else {
        Take_Larger_Layer(v, R, kDesignTop1, kValueAs1Top, kValueCompressionAs,
                          kValueBendingMinTop);
        Take_Larger_Layer(v, R, kDesignBottom1, kValueAs1Bottom, kValueTensionAs,
                          kValueBendingMinBottom);
        if (sum > v(kValueAsTotal) + kTol)
          governs = true;
        else if (std::fabs(sum - v(kValueAsTotal)) <= kTol &&
                 (std::fabs(l.n) > std::fabs(gov_n) + kTol ||
                  std::fabs(l.m) > std::fabs(gov_m) + kTol))
          governs = true;
      }
      if (governs) {
        v(kValueAsTotal) = sum;
        v(kValueGoverningN) = gov_n = l.n;
        v(kValueGoverningM) = gov_m = l.m;
        v(kValueDepth) = R.d;
        v(kValueCompressionDepth) = R.xi * R.d;
        v(kValueLeverArm) = R.zeta * R.d;
      }
    } else if (std::fabs(l.n - v(kValueGoverningN)) <= kTol &&
               std::fabs(l.m - v(kValueGoverningM)) <= kTol) {
      v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = 0.0;
      v(kValueDepth) = R.d;
      v(kValueCompressionDepth) = R.xi * R.d;
      v(kValueLeverArm) = R.zeta * R.d;
    }

    if (!rec.shear_design) continue;
    result->flags |= kPointShearEvaluated;
    // A load whose shear was not designed (its bending gave no design)
    // keeps its own shear force.
    const double v_ed = R.shear_v_ed_parts[0] < -0.1 && R.shear_v_rd_max < -0.1
                            ? std::fabs(rec.loads.bar[i].v)
                            : R.shear_v_ed_parts[0];
    const double ratio_1 = R.shear_v_rd_max > kTol ? v_ed / R.shear_v_rd_max : 0.0;
    const double ratio_2 = R.shear_v_rd_c[0] > kTol ? v_ed / R.shear_v_rd_c[0] : 0.0;
    auto take_forces = [&]() {
      v(kValueVEd) = v_ed;
      v(kValueTheta) = R.shear_theta;
      v(kValueVRdc) = R.shear_v_rd_c[0];
      v(kValueVRdMax) = R.shear_v_rd_max;
      if (R.flags_2 & 0x4000u)
        result->flags |= kPointShearWebBound;
      else
        result->flags &= ~kPointShearWebBound;
    };
    // A load whose design failed (its areas cleared) fails the point with
    // its own forces; of several, the one furthest beyond its V_Rd,max.
    const bool load_failed = Failed(R.shear_a_sw[0]) || (R.flags & 0x1000u);
    if (Failed(v(kValueAsShear)) && load_failed &&
        Shear_Excess(v_ed, R.shear_v_rd_max) > Shear_Excess(v(kValueVEd), v(kValueVRdMax)))
      take_forces();
    if (!Failed(v(kValueAsShear))) {
      const double asw = load_failed ? -1.0 : R.shear_a_sw[0];
      if (Failed(asw)) {
        status = 1;
        result->flags |= kPointFailed | kPointShearEvaluated;
        v(kValueAsShear) = v(kValueAsShearCalc) = v(kValueAsShearMin) = -1.0;
        take_forces();
        v(kValueShearRatio) = -1.0;
      } else if (!unreinforced) {
        if (i == 0 || asw > v(kValueAsShear) + kTol) {
          v(kValueAsShear) = asw;
          v(kValueAsShearCalc) = R.shear_a_sw_calc;
          v(kValueAsShearMin) = R.shear_a_sw_min;
          take_forces();
          v(kValueShearRatio) = ratio_1;
        } else if (std::fabs(asw - v(kValueAsShear)) <= kTol) {
          v(kValueAsShear) = asw;
          if (R.shear_a_sw_calc > v(kValueAsShearCalc) + kTol) {
            v(kValueAsShearCalc) = R.shear_a_sw_calc;
            v(kValueAsShearMin) = R.shear_a_sw_min;
            take_forces();
            v(kValueShearRatio) = ratio_1;
          } else if (std::fabs(R.shear_a_sw_calc - v(kValueAsShearCalc)) <= kTol) {
            v(kValueAsShearCalc) = R.shear_a_sw_calc;
            v(kValueAsShearMin) = R.shear_a_sw_min;
            if (v_ed > v(kValueVEd) + kTol) {
              take_forces();
              v(kValueShearRatio) = ratio_1;
            }
          }
        }
      } else {
        if (ratio_2 > v(kValueShearRatio) + kTol) {
          v(kValueVEd) = v_ed;
          v(kValueVRdc) = R.shear_v_rd_c[0];
          v(kValueShearRatio) = ratio_2;
        } else if (std::fabs(ratio_2 - v(kValueShearRatio)) <= kTol && v_ed > v(kValueVEd) + kTol) {
          v(kValueVEd) = v_ed;
          v(kValueVRdc) = R.shear_v_rd_c[0];
        }
      }
    }
    if (R.flags & 0x1000u) v(kValueAsShear) = v(kValueAsShearCalc) = -1.0;
  }
  // The layers the loads need together beyond the concrete, or one layer
  // beyond the strip its axis distance gives it: no design.
  if (!Failed(v(kValueAsTotal)) &&
      (Beyond_Concrete(rec, v(kValueAs1Top) + v(kValueAs1Bottom)) ||
       Bar_Layer_Beyond_Its_Strip(rec, v(kValueAs1Top), v(kValueAs1Bottom)))) {
    status = 1;
    Fail_Bar_Bending(v, result);
  }
  return status;
}

// Crack-width or stress check of a bar member.
int Evaluate_Bar_Service(const Section_Design_Record& rec, bool crack,
                         const Point_Reinforcement& base, Values& v, Design_Point_Result* result,
                         int status) {
  const int32_t* governing = crack ? rec.crack_governing_load : rec.stress_governing_load;
  const double* add = crack ? rec.as_add_crack : rec.as_add_stress;
  const Point_Value load_n = crack ? kValueCrackLoadN : kValueStressLoadN;
  const Point_Value load_m = crack ? kValueCrackLoadM : kValueStressLoadM;
  // The governing load of the top layer, then of the bottom layer.
  for (int l : kBarLayers) {
    const int index = governing[kDesignerOfLayer[l]];
    const double reinf = add[kDesignerOfLayer[l]];
    if (index < 0 || index >= rec.loads.n_bar || reinf <= v(kValueAsTotal) + kTol) continue;
    v(load_n) = rec.loads.bar[index].n;
    v(load_m) = rec.loads.bar[index].m;
    v(kValueAsTotal) = reinf;
  }
  if (crack) {
    result->flags |= kPointCrackEvaluated;
    Take_Crack_Refusals(rec, result);
    if (Crack_Minimum_Failed(rec)) {
      result->flags |= kPointCrackFailed | kPointCrackEvaluated;
      status = 1;
      v(kValueAsTotal) = -1.0;
    }
  }
  if (Failed(add[kDesignBottom1]) || Failed(add[kDesignTop1])) {
    result->flags |= kPointFailed;
    status = 1;
    v(kValueAsTotal) = v(kValueAs1Top) = v(kValueAs1Bottom) = -1.0;
  } else if (!crack && status != 0) {
    // A stress check that failed without a layer's code found no design:
    // where it found no stresses either (none for the given reinforcement)
    // its layers hold that code, else the failure's; no stress stands as a
    // figure.
    result->flags |= kPointFailed;
    v(kValueAsTotal) = v(kValueAs1Top) = v(kValueAs1Bottom) =
        Stresses_Found(rec, kBarLayers) ? -1.0 : kStressesNotFound;
  } else {
    for (int l : kBarLayers)
      v(kValueRequired[l]) =
          With_Crack_Load(rec, crack, add[kDesignerOfLayer[l]] + base.layer[l], l);
    // The layers the check needs together beyond the concrete, or one layer
    // beyond the strip its axis distance gives it: no design.
    const bool beyond = Beyond_Concrete(rec, v(kValueAs1Top) + v(kValueAs1Bottom));
    if (beyond || Bar_Layer_Beyond_Its_Strip(rec, v(kValueAs1Top), v(kValueAs1Bottom))) {
      result->flags |= kPointFailed;
      status = 1;
      v(kValueAsTotal) = v(kValueAs1Top) = v(kValueAs1Bottom) =
          beyond ? kBeyondConcrete : kBeyondLayerStrip;
    }
  }
  if (crack) {
    // The record's five crack-check sets, each by layer.
    struct Crack_Set {
      const double* values;
      Point_Value top, bottom;
    };
    const Crack_Set sets[] = {
        {rec.crack_min_as, kValueMin1Top, kValueMin1Bottom},
        {rec.crack_load_as, kValueCrack1Top, kValueCrack1Bottom},
        {rec.crack_sigma_s, kValueCrackSigma1Top, kValueCrackSigma1Bottom},
        {rec.crack_ds_limit, kValueCrackLimit1Top, kValueCrackLimit1Bottom},
        {rec.crack_width_calc, kValueCrackCalc1Top, kValueCrackCalc1Bottom},
    };
    for (const Crack_Set& set : sets) {
      v(set.top) = set.values[kDesignTop1];
      v(set.bottom) = set.values[kDesignBottom1];
    }
  } else {
    for (int l : kBarLayers) v(kValueSteel[l]) = rec.stress_steel_max[kDesignerOfLayer[l]] / 1000.0;
    v(kValueConcrete) = rec.stress_concrete_min[0] / 1000.0;
  }
  return status;
}

// Second-order re-design of a slender bar member. -2 when not run.
int Second_Order(Section_Design_Record* rec, const Design_Point_Section& s) {
  const Material_Set& ms = rec->materials;
  if (!ms.concrete || !ms.rebar) return -2;
  const Concrete_Entry& c = ms.concrete[0];
  const Rebar_Entry& st = ms.rebar[0];
  double d = rec->design_type == 3
                 ? 2.0 * (rec->height - rec->lower_axis_distance)
                 : rec->height - std::fmax(rec->upper_axis_distance, rec->lower_axis_distance);
  const double i_g = rec->design_type == 3 ? 0.5 * s.height : 0.2886751345948129 * s.height;
  const double lambda = i_g > 0.0 ? s.effective_length * 100.0 / i_g : 0.0;
  const double eps_yd = (ms.gamma_s > 0.0 && st.es > 0.0) ? st.fyk / (ms.gamma_s * st.es) : 0.0;
  const int annex_variant = ms.en1992_1_1 && ms.ec2 && ms.ec2->variant != 0;
  const double e2 =
      Deflection_From_Curvature(ms.en1992_1_1, annex_variant, lambda, s.effective_length, c.fck,
                                c.creep_coefficient * c.creep_factor, eps_yd, d / 100.0);
  const double e_add = e2 + s.extra_eccentricity;
  if (e_add <= kTol) return -2;
  const double h_m = s.height / 100.0;
  for (int i = 0; i < rec->loads.n_bar; ++i) {
    Bar_Design_Load& l = rec->loads.bar[i];
    const double ratio = l.n != 0.0 ? std::fabs(l.m / l.n) : 0.0;
    l.m = std::fabs(l.n) * std::fmax(ratio + e_add, 0.05 * h_m);
  }
  return Run_Section_Design(rec, Get_Design_Protocol());
}

// Check selection of a surface member; application 58 takes the marked
// shifted layout.
bool Select_Surface_Check(int check_type, int application, const Surface_Options_Record& o,
                          Check_Flags_Record* flags) {
  Set_Check_Flags_Surface(check_type, flags);
  const Check_Options options{o.Din_Shear_Value_1, o.Din_Shear_Value_2, o.Ec2_Shear_Value_1,
                              o.Ec2_Shear_Value_2, o.Din_Crack_Check,   o.Din_Crack_Code_1,
                              o.Ec2_Crack_Check,   o.Ec2_Crack_Code_1,  o.Din_Stress_Check,
                              o.Ec2_Stress_Check};
  const bool shifted = application == 58;
  return Refine_Check_Flags(check_type, options, shifted, shifted, flags);
}

double Shear_Ratio(double v_ed, double v_rd) {
  if (v_rd <= kTol) return v_ed > kTol ? -1.0 : 0.0;
  return v_ed / v_rd;
}

// The alternative shear set of a result; false when the result fails.
bool Take_Alternative_Shear(Load_Design_Result& A, bool onorm) {
  const double s = A.shear_z_joint * 0.01 * (onorm ? 10.0 : 1.0);
  A.shear_v_ed_parts[0] = A.shear_v_edi * s;
  A.shear_v_rd_c[0] = A.shear_v_rdi_c * s;
  A.shear_v_rd_max = A.shear_v_rdi_max * s;
  A.shear_a_sw[0] = A.shear_a_sj;
  if (!onorm) A.shear_theta = A.shear_theta_joint;
  A.shear_z = A.shear_z_joint;
  A.shear_rho_or_cot[0] = 0.0;
  A.shear_zone[0] = A.shear_joint_zone;
  if ((A.flags_2 & 0x4u) || Failed(A.shear_a_sw[0])) {
    A.flags |= 0x1000u;
    A.shear_a_sw[0] = -1.0;
    return false;
  }
  return true;
}

// One shear result of a surface load: the alternative set when it governs.
// false when it failed.
bool Surface_Shear(const Section_Design_Record& rec, Load_Design_Result& A, bool* alternative) {
  *alternative = false;
  if (A.flags & 0x1000u) {
    A.shear_a_sw[0] = -1.0;
    return false;
  }
  if (rec.joint_check && (Failed(A.shear_a_sj) || A.shear_a_sj > A.shear_a_sw[0])) {
    *alternative = true;
    return Take_Alternative_Shear(A, rec.materials.onorm != 0);
  }
  return true;
}

// The minimum reinforcement of a surface member. The design folds the areas
// of its robustness loads (and the ratio between the directions) into its
// per-layer reinforcement, while the loop above reads the real loads only:
// with the minimum switched on, every layer is raised to the design's value
// of that layer, as a bar member's layers are.
void Raise_Surface_To_Minimum(const Section_Design_Record& rec, int application,
                              bool unreinforced, Values& v) {
  if (unreinforced || rec.min_reinforcement <= kTol) return;
  const double* a = rec.as_design_raw;
  auto raise = [](double& value, double minimum) {
    if (!Failed(value) && !Failed(minimum) && minimum > value) value = minimum;
  };
  if (Failed(v(kValueAsTotal))) return;
  if (application == 94) {
    // the bottom layers of both directions in the values of direction 1
    raise(v(kValueAs1Top), a[kDesignBottom1]);
    raise(v(kValueAs1Bottom), a[kDesignBottom2]);
    if (v(kValueAs1Top) + v(kValueAs1Bottom) > v(kValueAsTotal))
      v(kValueAsTotal) = v(kValueAs1Top) + v(kValueAs1Bottom);
    return;
  }
  for (int l : kAllLayers) raise(v(kValueRequired[l]), a[kDesignerOfLayer[l]]);
  const double sum = v(kValueAs1Top) + v(kValueAs1Bottom) + v(kValueAs2Top) + v(kValueAs2Bottom);
  if (sum > v(kValueAsTotal)) v(kValueAsTotal) = sum;
}

// The first of the parts [from, to) of a surface load that the shear design
// reached (designed or failed). A part without a moment of its own carries
// no shear of its own and stays undesigned, while the load's other parts
// are designed with the load's shear; from when none was reached.
int Shear_Part(const Load_Design_Result* group, int from, int to) {
  for (int j = from; j < to; ++j)
    if (std::fabs(group[j].shear_v_rd_max) > 0.0 || (group[j].flags & 0x1000u)) return j;
  return from;
}

// Bending design of a surface member (application 58 or 94).
int Evaluate_Surface_Bending(Section_Design_Record& rec, int application, bool unreinforced,
                             Values& v, Design_Point_Result* result, int status) {
  const int g = rec.design_type == 5 ? 4 : rec.design_type == 6 ? 2 : rec.design_type == 7 ? 8 : 1;
  const int half = g > 1 ? g / 2 : 1;
  const int n = rec.loads.n_surface;
  double run_b1 = 0.0, run_t1 = 0.0, run_b2 = 0.0, run_t2 = 0.0;
  bool governed_shear = false;
  for (int k = 0; k < n && (k + 1) * g <= rec.results_capacity; ++k) {
    Load_Design_Result* group = rec.results + k * g;
    for (int j = 0; j < g; ++j) {
      if (group[j].flags & 0x8u) result->flags |= kPointMarker8;
      if (group[j].flags & 0x200000u) result->flags |= kPointMarker200000;
    }
    // maxima of this load per direction; a failed part fails its layer
    double b1 = 0.0, t1 = 0.0, b2 = 0.0, t2 = 0.0;
    bool fb1 = false, ft1 = false, fb2 = false, ft2 = false;
    for (int j = 0; j < g; ++j) {
      const bool first = j < half || g == 1;
      double& b = first ? b1 : b2;
      double& t = first ? t1 : t2;
      bool& fb = first ? fb1 : fb2;
      bool& ft = first ? ft1 : ft2;
      if (Failed(group[j].as_req[kDesignBottom1]))
        fb = true;
      else
        b = std::fmax(b, group[j].as_req[kDesignBottom1]);
      if (Failed(group[j].as_req[kDesignTop1]))
        ft = true;
      else
        t = std::fmax(t, group[j].as_req[kDesignTop1]);
    }
    bool beyond = false;
    for (int j = 0; j < g; ++j) beyond = beyond || Beyond_Section(rec, group[j]);
    if (beyond) fb1 = fb2 = ft1 = ft2 = true;
    const double r = rec.cross_ratio;
    if (r > kTol) {
      auto transverse = [r](double& d1, double& d2) {
        if (d1 < 0.0 || d2 < 0.0) return;
        if (r * d2 <= d1)
          d2 = std::fmax(d2, r * d1);
        else
          d1 = r * d2;
      };
      transverse(b1, b2);
      transverse(t1, t2);
    }
    run_b1 = std::fmax(run_b1, b1);
    run_t1 = std::fmax(run_t1, t1);
    run_b2 = std::fmax(run_b2, b2);
    run_t2 = std::fmax(run_t2, t2);

    if (!Failed(v(kValueAsTotal))) {
      if (unreinforced) {
        v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = 0.0;
        if (application == 58) v(kValueAs2Top) = v(kValueAs2Bottom) = 0.0;
      } else if (application == 94) {
        if (fb1 || fb2) {
          status = 1;
          result->flags |= kPointFailed;
          v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = -1.0;
        } else {
          v(kValueAs1Top) = run_b1;
          v(kValueAs1Bottom) = run_b2;
          v(kValueAsTotal) = std::fmax(v(kValueAsTotal), b1 + b2);
        }
      } else {
        if (fb1 || ft1 || fb2 || ft2) {
          status = 1;
          result->flags |= kPointFailed;
          v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = v(kValueAs2Top) =
              v(kValueAs2Bottom) = -1.0;
        } else {
          v(kValueAs1Top) = run_t1;
          v(kValueAs1Bottom) = run_b1;
          v(kValueAs2Top) = run_t2;
          v(kValueAs2Bottom) = run_b2;
          v(kValueAsTotal) = std::fmax(v(kValueAsTotal), b1 + t1 + b2 + t2);
        }
      }
    }

    if (!rec.shear_design) continue;
    result->flags |= kPointShearEvaluated;
    // the load's shear in the parts of direction 1 (and 2); in the combined
    // mode every part is designed with the load's resultant
    const bool per_direction = rec.surface_shear_mode && g > 1;
    Load_Design_Result& A =
        group[rec.design_type == 6 ? 0 : Shear_Part(group, 0, per_direction ? half : g)];
    double asw, v_ed, v_c, v_max, theta;
    bool failed = false;
    // V_Ed passed the bound 0.5 b_w d nu f_cd: v_max holds that bound.
    bool web_bound = (A.flags_2 & 0x4000u) != 0;
    if (rec.design_type == 6) {
      failed = (A.flags & 0x1000u) != 0;
      asw = failed ? -1.0 : A.shear_a_sw[0];
      v_ed = A.shear_delta_f_td;
      v_c = A.shear_v_rd_c[0];
      v_max = A.shear_v_rd_max;
      theta = A.shear_theta;
    } else {
      bool alt_a = false;
      failed = !Surface_Shear(rec, A, &alt_a);
      asw = A.shear_a_sw[0];
      v_ed = A.shear_v_ed_parts[0];
      // A part whose shear was not designed (its bending gave no design)
      // keeps the load's resultant shear.
      if (failed && v_ed < -0.1 && A.shear_v_rd_max < -0.1)
        v_ed = std::fabs(rec.loads.surface[k].converted[6]);
      v_c = A.shear_v_rd_c[0];
      v_max = A.shear_v_rd_max;
      theta = A.shear_theta;
      if (!(A.flags & 0x10000000u) && rec.surface_shear_mode && g > 1) {
        Load_Design_Result& B = group[Shear_Part(group, half, g)];
        bool alt_b = false;
        const bool b_ok = Surface_Shear(rec, B, &alt_b);
        web_bound = web_bound || (B.flags_2 & 0x4000u) != 0;
        // A direction that fails gives the element its figures: its V_Ed
        // against its V_Rd,max (of two, the one further beyond it).
        const bool a_failed = failed;
        if (!b_ok || failed) {
          failed = true;
          asw = -1.0;
          const auto excess = [](const Load_Design_Result& P) {
            return Shear_Excess(P.shear_v_ed_parts[0], P.shear_v_rd_max);
          };
          const Load_Design_Result& F =
              !a_failed ? B : !b_ok && excess(B) > excess(A) ? B : A;
          v_ed = F.shear_v_ed_parts[0];
          if (v_ed < -0.1 && F.shear_v_rd_max < -0.1)
            v_ed = std::fabs(rec.loads.surface[k].converted[6]);
          v_c = F.shear_v_rd_c[0];
          v_max = F.shear_v_rd_max;
          theta = F.shear_theta;
          web_bound = (F.flags_2 & 0x4000u) != 0;
        } else {
          asw = A.shear_a_sw[0] + B.shear_a_sw[0];
        }
        const Surface_Design_Load& l = rec.loads.surface[k];
        const double a1 = rec.direction_1_angle;
        const double a2 = rec.direction_1_angle + rec.direction_2_angle;
        const double dir = l.converted[7];
        if (!failed) {
          Skew_Reinforcement_Transform(&v_ed, 0, A.shear_v_ed_parts[0], B.shear_v_ed_parts[0], a1,
                                       a2, dir);
          if (!alt_a && !alt_b && std::fabs(v_ed - l.converted[6]) > kTol) v_ed = l.converted[6];
          Skew_Reinforcement_Transform(&v_c, 1, A.shear_v_rd_c[0], B.shear_v_rd_c[0], a1, a2, dir);
          Skew_Reinforcement_Transform(&v_max, 1, A.shear_v_rd_max, B.shear_v_rd_max, a1, a2, dir);
          theta = std::fmax(A.shear_theta, B.shear_theta);
        }
      }
    }
    // the load with the largest shear reinforcement (then the largest force);
    // of the loads that fail, the one furthest beyond its V_Rd,max
    {
      const bool takes =
          Failed(v(kValueAsShear))
              ? failed && Shear_Excess(v_ed, v_max) > Shear_Excess(v(kValueVEd), v(kValueVRdMax))
              : failed || !governed_shear || asw > v(kValueAsShear) + kTol ||
                    (std::fabs(asw - v(kValueAsShear)) <= kTol && v_ed > v(kValueVEd) + kTol);
      if (takes) {
        governed_shear = true;
        v(kValueAsShear) = failed ? -1.0 : asw;
        v(kValueVEd) = v_ed;
        v(kValueTheta) = theta;
        v(kValueVRdc) = v_c;
        v(kValueVRdMax) = v_max;
        v(kValueShearRatio) = Shear_Ratio(v_ed, v_max);
        if (web_bound)
          result->flags |= kPointShearWebBound;
        else
          result->flags &= ~kPointShearWebBound;
      }
    }
    if (failed) {
      status = 1;
      result->flags |= kPointFailed | kPointShearEvaluated;
    }
  }
  Raise_Surface_To_Minimum(rec, application, unreinforced, v);
  // The layers the loads need together, beyond the concrete: no design
  // (application 94 holds the bottom layers of both directions in those of
  // direction 1).
  const double total = v(kValueAs1Top) + v(kValueAs1Bottom) +
                       (application == 58 ? v(kValueAs2Top) + v(kValueAs2Bottom) : 0.0);
  if (!Failed(v(kValueAsTotal)) &&
      (Beyond_Concrete(rec, total) || Surface_Layer_Beyond_Its_Strip(rec, application, v))) {
    status = 1;
    result->flags |= kPointFailed;
    v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = -1.0;
    if (application == 58) v(kValueAs2Top) = v(kValueAs2Bottom) = -1.0;
  }
  return status;
}

// Crack-width or stress check of a surface member.
int Evaluate_Surface_Service(const Section_Design_Record& rec, int application, bool crack,
                             const Point_Reinforcement& base, Values& v,
                             Design_Point_Result* result, int status) {
  const double* add = crack ? rec.as_add_crack : rec.as_add_stress;
  // A layer the crack check refused fails the point but leaves the other
  // layers their areas, as in a bar member: where its code reached the
  // increments (a direction 2 refused alone), it stands for no area.
  const bool refused = crack && Crack_Check_Refused(rec);
  if (crack) {
    result->flags |= kPointCrackEvaluated;
    Take_Crack_Refusals(rec, result);
    if (Crack_Minimum_Failed(rec)) {
      result->flags |= kPointCrackFailed | kPointCrackEvaluated;
      status = 1;
    }
    if (refused) status = 1;
  }
  bool failed = false;
  if (application == 58) {
    for (int l : kAllLayers) failed = failed || Failed(add[kDesignerOfLayer[l]]);
  } else {
    for (int l : kBottomLayers) failed = failed || Failed(add[kDesignerOfLayer[l]]);
  }
  if (failed && !refused) {
    result->flags |= kPointFailed;
    v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = -1.0;
    if (application == 58) v(kValueAs2Top) = v(kValueAs2Bottom) = -1.0;
    return 1;
  }
  // A stress check that failed without a layer's code found no design: where
  // it found no stresses either (none for the given reinforcement) its
  // layers hold that code, else the failure's; no stress stands as a figure.
  if (!crack && status != 0) {
    const double code = Stresses_Found(rec, kAllLayers) ? -1.0 : kStressesNotFound;
    result->flags |= kPointFailed;
    v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = code;
    if (application == 58) v(kValueAs2Top) = v(kValueAs2Bottom) = code;
    return 1;
  }
  // A layer's reinforcement: the check's addition on the given one.
  auto layer_value = [&](int l) {
    const double a = add[kDesignerOfLayer[l]];
    return With_Crack_Load(rec, crack, (Failed(a) ? 0.0 : a) + base.layer[l], l);
  };
  if (application == 58) {
    for (int l : kAllLayers) v(kValueRequired[l]) = layer_value(l);
    v(kValueAsTotal) = v(kValueAs1Top) + v(kValueAs1Bottom) + v(kValueAs2Top) + v(kValueAs2Bottom);
    if (crack) {
      for (int l : kAllLayers) {
        v(kValueMinimum[l]) = rec.crack_min_as[kDesignerOfLayer[l]];
        v(kValueCrackWidth[l]) = rec.crack_load_as[kDesignerOfLayer[l]];
      }
    } else {
      for (int l : kAllLayers)
        v(kValueSteel[l]) = rec.stress_steel_max[kDesignerOfLayer[l]] / 1000.0;
      v(kValueConcrete) = rec.stress_concrete_min[0] / 1000.0;
    }
  } else {
    // the bottom layers of both directions in the values of direction 1
    v(kValueAs1Top) = layer_value(kLayer1Bottom);
    v(kValueAs1Bottom) = layer_value(kLayer2Bottom);
    v(kValueAsTotal) = v(kValueAs1Top) + v(kValueAs1Bottom);
  }
  // The layers the check needs together beyond the concrete, or one layer
  // beyond the strip its axis distance gives it: no design.
  const bool beyond = Beyond_Concrete(rec, v(kValueAsTotal));
  if (beyond || Surface_Layer_Beyond_Its_Strip(rec, application, v)) {
    const double code = beyond ? kBeyondConcrete : kBeyondLayerStrip;
    result->flags |= kPointFailed;
    v(kValueAs1Top) = v(kValueAs1Bottom) = v(kValueAsTotal) = code;
    if (application == 58) v(kValueAs2Top) = v(kValueAs2Bottom) = code;
    return 1;
  }
  return status;
}

}  // namespace

namespace {

// Annex factors of a Eurocode bending design: values 3 to 10 of the array.
// The annex keeps its situations as persistent, fatigue, earthquake,
// accidental.
void Annex_Factors(const NA_EC2_Block* na, double* factors) {
  using SF = Safety_Factor;
  Factor(factors, SF::Gamma_C_Persistent) = na->gamma_c[0];
  Factor(factors, SF::Gamma_S_Persistent) = na->gamma_s[0];
  Factor(factors, SF::Gamma_C_Accidental) = na->gamma_c[3];
  Factor(factors, SF::Gamma_S_Accidental) = na->gamma_s[3];
  Factor(factors, SF::Gamma_C_Fatigue) = na->gamma_c[1];
  Factor(factors, SF::Gamma_S_Fatigue) = na->gamma_s[1];
  Factor(factors, SF::Gamma_C_Earthquake) = na->gamma_c[2];
  Factor(factors, SF::Gamma_S_Earthquake) = na->gamma_s[2];
}

int Say_No_Memory() {
  if (std::FILE* p = Get_Design_Protocol())
    std::fputs(" Abbruch: Speicherfehler bei den Lasten !\n"_cp, p);
  return 1;
}

// The safety factors of the check, the record on its first use and the
// annex factors of a bending check (the older codes take no annex: its work
// file goes). 0, or the code of the record's allocation.
int Start_Point_Design(int check_type, Section_Design_Record* rec,
                       double factors[kSafetyFactorCount], int* base_kind, int* en) {
  Safety_Factors_By_Code(check_type, factors);
  int base = check_type, fb = 0, en1 = 0, onorm = 0, en2 = 0;
  Split_Check_Type(&base, &fb, &en1, &onorm, &en2);
  *base_kind = base;
  *en = en1;
  if (const int r = Start_Record(rec)) return r;
  const NA_EC2_Block* na = Get_NA_EC2_Block();
  if (!en1 && !en2)
    Remove_Annex_Work_File();
  else if (base == 1 && na)
    Annex_Factors(na, factors);
  return 0;
}

// The design at a point of a surface member (applications 58 and 94).
int Design_Surface(int check_type, int situation, const Design_Point_Section& section, int n_sets,
                   const Design_Point_Loads& loads, Design_Point_Result* result) {
  const int application = Design_Application_Number();
  const auto& options = *static_cast<const Surface_Options_Record*>(section.options);
  Section_Design_Record* rec = &Point_Design_Record;
  Values v{result};

  Check_Flags_Record flags{};
  if (!Select_Surface_Check(check_type, application, options, &flags)) return 0;

  double factors[kSafetyFactorCount];
  int base_kind = 0, en = 0;
  if (const int r = Start_Point_Design(check_type, rec, factors, &base_kind, &en)) return r;

  if (const int r = Fill_Surface_Design_Data(0, check_type, &section)) return r;

  // The given reinforcement: the options' for the bending design, else the
  // section's (application 94 halves direction 1 onto both directions).
  const Point_Reinforcement given = Section_Layers(section);
  Point_Reinforcement base;
  if (base_kind == 1) {
    base.layer[kLayer1Top] = options.Base_Reinf_Top_1;
    base.layer[kLayer2Top] = options.Base_Reinf_Top_2;
    base.layer[kLayer1Bottom] = options.Base_Reinf_Bottom_1;
    base.layer[kLayer2Bottom] = options.Base_Reinf_Bottom_2;
    base.shear = options.Base_Stirrups;
  } else if (application == 58) {
    base = given;
  } else {
    base.layer[kLayer1Top] = base.layer[kLayer2Top] = given.layer[kLayer1Top] / 2.0;
    base.layer[kLayer1Bottom] = base.layer[kLayer2Bottom] = given.layer[kLayer1Bottom] / 2.0;
    base.shear = given.shear;
  }

  int refused = 0;
  if (const int r = Fill_Surface_Design_Record(check_type, &flags, factors, base,
                                               section.section_type, 0, rec, &refused))
    return r;
  if (refused) return 0;

  // variant fields
  const double crack_width = en ? options.Ec2_Crack_Width_Top : options.Din_Crack_Width_Top;
  rec->crack_width_top = crack_width < 0.001 ? rec->crack_width_bottom : crack_width;
  if (application == 58) {
    rec->member_kind = 1;
    rec->shear_member_kind = 2;
  } else {
    rec->member_kind = 3;
    rec->design_mode = rec->design_mode == 4 ? 4 : 3;
  }

  if (n_sets < 0) n_sets = 0;
  if (n_sets > kDesignPointLoadSets) n_sets = kDesignPointLoadSets;
  if (Alloc_Bar_Design_Loads(&rec->loads.bar, 0) != -1 ||
      Alloc_Load_Design_Results(&rec->results, &rec->results_capacity, 0) != -1) {
    rec->loads.n_bar = 0;
    return Say_No_Memory();
  }
  rec->loads.n_bar = 0;
  if (Alloc_Surface_Design_Loads(&rec->loads.surface, n_sets) != -1) {
    rec->loads.n_surface = 0;
    return Say_No_Memory();
  }
  rec->loads.n_surface = 0;
  if (const int r =
          Set_Surface_Materials_And_Loads(check_type, factors, n_sets, &loads, situation, rec))
    return r;
  if (rec->loads.n_surface < 1) return 0;
  if (base_kind == 2) Crack_Loads_As_They_Stand(rec);

  // The shared record keeps no refusal of an earlier point.
  rec->crack_min_refusal = rec->crack_load_refusal = Crack_Table_Refusal{};
  int status = Run_Section_Design(rec, Get_Design_Protocol());
  if (status == -1) return -1;

  if (base_kind == 1) {
    const bool unreinforced = rec->design_mode == 4;
    if (unreinforced) result->flags |= kPointUnreinforced;
    status = Evaluate_Surface_Bending(*rec, application, unreinforced, v, result, status);
  } else if (base_kind == 2 || base_kind == 4) {
    status = Evaluate_Surface_Service(*rec, application, base_kind == 2, given, v, result, status);
  }
  if (Failed(v(kValueAs1Top)) || Failed(v(kValueAs1Bottom)) || Failed(v(kValueAs2Top)) ||
      Failed(v(kValueAs2Bottom)) || Failed(v(kValueAsShear))) {
    result->flags |= kPointFailed;
    return 1;
  }
  return status;
}

}  // namespace

void Begin_Point_Design_Request() { g_annex_file_checked = false; }

int Design_Section_At_Point(int member_kind, int check_type, int situation,
                            const Design_Point_Section* section, int n_sets,
                            const Design_Point_Loads* loads, Design_Point_Result* result) {
  if (!result) return 1;
  Clear_Design_Point_Result(result);
  if (!section || !section->options || !loads) return 1;
  if (member_kind != 0 && member_kind != 1) return 1;
  const int application = Design_Application_Number();
  if (application != 56 && application != 58 && application != 94 && application != 99) return 1;
  if (member_kind == 1 && (application == 56 || application == 99)) return 1;
  if (member_kind == 1)
    return Design_Surface(check_type, situation, *section, n_sets, *loads, result);
  const auto& options = *static_cast<const Bar_Options_Record*>(section->options);
  Section_Design_Record* rec = &Point_Design_Record;
  Values v{result};

  Check_Flags_Record flags{};
  if (!Select_Bar_Check(check_type, application, options, &flags)) return 0;

  double factors[kSafetyFactorCount];
  int base_kind = 0, en = 0;
  if (const int r = Start_Point_Design(check_type, rec, factors, &base_kind, &en)) return r;

  if (const int r = Fill_Bar_Design_Data(0, check_type, section)) return r;

  // The given reinforcement of direction 1: the options' for the bending
  // design, else the section's.
  Point_Reinforcement base;
  if (base_kind == 1) {
    base.layer[kLayer1Top] = options.Base_Reinf_Top;
    base.layer[kLayer1Bottom] = options.Base_Reinf_Bottom;
    base.shear = options.Base_Stirrups;
  } else {
    const Point_Reinforcement given = Section_Layers(*section);
    base.layer[kLayer1Top] = given.layer[kLayer1Top];
    base.layer[kLayer1Bottom] = given.layer[kLayer1Bottom];
    base.shear = given.shear;
  }

  int refused = 0;
  if (const int r = Fill_Bar_Design_Record(check_type, &flags, factors, base, section->section_type,
                                           0, rec, &refused))
    return r;
  // A refused section is not designed: the record still holds the previous one.
  if (refused) return 0;

  const Variant_Rules rules = Apply_Bar_Variant(application, en != 0, options, rec);

  if (n_sets < 0) n_sets = 0;
  if (n_sets > kDesignPointLoadSets) n_sets = kDesignPointLoadSets;
  if (Alloc_Bar_Design_Loads(&rec->loads.bar, n_sets) != -1 ||
      Alloc_Load_Design_Results(&rec->results, &rec->results_capacity, n_sets) != -1) {
    rec->loads.n_bar = 0;
    if (std::FILE* p = Get_Design_Protocol())
      std::fputs(" Abbruch: Speicherfehler bei den Lasten !\n"_cp, p);
    return 1;
  }
  rec->loads.n_bar = rec->loads.n_surface = 0;
  if (const int r = Set_Bar_Materials_And_Loads(check_type, factors, n_sets, loads, situation, rec))
    return r;
  if (rec->loads.n_bar < 1) return 0;
  if (base_kind == 2) Crack_Loads_As_They_Stand(rec);
  // A support or frame corner of the caller's beam keeps its compression
  // zone within the given depth; the compression steel takes the rest.
  if (base_kind == 1 && section->limit_xd >= 0.001) rec->limit_xd_given = section->limit_xd;

  // The shared record keeps no refusal of an earlier point.
  rec->crack_min_refusal = rec->crack_load_refusal = Crack_Table_Refusal{};
  int status = Run_Section_Design(rec, Get_Design_Protocol());
  if (status == -1) return -1;

  // Evaluation.
  if (base_kind == 1) {
    const bool unreinforced = rec->design_mode == 4;
    if (unreinforced) {
      if (!Evaluate_Unreinforced(*rec, *section, rules.slenderness, v, result)) return 1;
    } else if (rules.slenderness) {
      if (Evaluate_Slenderness(*rec, *section, v, result) && rules.second_order) {
        const int r = Second_Order(rec, *section);
        if (r != -2) status = r;
        if (status == -1) return -1;
      }
    }
    status = Evaluate_Bar_Bending(*rec, unreinforced, v, result, status);
  } else if (base_kind == 2 || base_kind == 4) {
    status = Evaluate_Bar_Service(*rec, base_kind == 2, base, v, result, status);
  }

  if (Failed(v(kValueAs1Top)) || Failed(v(kValueAs1Bottom)) || Failed(v(kValueAs2Top)) ||
      Failed(v(kValueAs2Bottom)) || Failed(v(kValueAsShear))) {
    result->flags |= kPointFailed;
    return 1;
  }
  return status;
}

double Deflection_From_Curvature(int ec2, int annex_variant, double slenderness,
                                 double effective_length, double fck, double creep,
                                 double yield_strain, double effective_depth) {
  const double k1 = slenderness / 10.0 > 3.5 ? 1.0 : slenderness / 10.0 - 2.5;
  double c;
  if (ec2 == 0)
    c = k1 * 0.10416666666666667;
  else if (annex_variant)
    c = k1 * 0.10132118364233778;
  else
    c = 0.10132118364233778;
  const double r0 = effective_depth > 0.0 ? 2.0 * yield_strain / (0.9 * effective_depth) : 0.0;
  const double beta = 0.35 + fck / 200.0 - slenderness / 150.0;
  double k_phi = 1.0;
  if (fck / 200.0 - slenderness / 150.0 >= -0.35 && beta * creep >= 0.0) k_phi = 1.0 + beta * creep;
  return c * k_phi * r0 * effective_length * effective_length;
}

void Skew_Reinforcement_Transform(double* result, int mode, double value_1, double value_2,
                                  double angle_1, double angle_2, double angle) {
  if (!result) return;
  const double a = (angle - angle_1) * M_PI / 180.0;
  const double b = (angle_2 - angle) * M_PI / 180.0;
  if (std::fabs(std::sin(b)) < 1e-8) {
    *result = value_2;
    return;
  }
  if (std::fabs(std::sin(a)) < 1e-8) {
    *result = value_1;
    return;
  }
  const double x1 = value_1 * std::fabs(std::sin(a + b)) / std::fabs(std::sin(b));
  const double x2 = value_2 * std::fabs(std::sin(a + b)) / std::fabs(std::sin(a));
  *result = mode == 0 ? (x1 + x2) / 2.0 : std::fmin(x1, x2);
}
