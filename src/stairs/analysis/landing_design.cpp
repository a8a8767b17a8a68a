// Design of the landing plates at the element result points.
#include "stairs/analysis/landing_design.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "concrete/concrete.hpp"
#include "material/surface_options.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/analysis/design_data_prep.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/design_points.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/landing_shear.hpp"
#include "stairs/analysis/landing_solve.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/analysis/section_at_point.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr double kFailed = -0.1;
constexpr int kProgressStep = 10;

double Positive_Part(double v) { return v > 0.0 ? v : 0.0; }

// G becomes v when G is not a failure yet and v is a failure or larger.
void Govern(double* G, double v) {
  if (*G > kFailed && (v < kFailed || v > *G)) *G = v;
}

// The envelope rows of the load sets: the maximum and minimum rows of m_xx,
// m_yy, m_xy, and for the bending and shear design also those of q_x and q_y.
constexpr int kLoadSetRows = 10;
constexpr int kLoadSetRow[kLoadSetRows][2] = {
    {kMaximum, kPlateMxx}, {kMaximum, kPlateMyy}, {kMaximum, kPlateMxy}, {kMinimum, kPlateMxx},
    {kMinimum, kPlateMyy}, {kMinimum, kPlateMxy}, {kMaximum, kPlateQx},  {kMaximum, kPlateQy},
    {kMinimum, kPlateQx},  {kMinimum, kPlateQy}};

// The design shear (q_x, q_y) of every load-set row of every element.
using Row_Shear = std::array<double, 2 * kLoadSetRows>;

// Load sets from the element envelope of one check. Each set is (m_xx,
// m_yy, m_xy, 0, q_x, q_y); the shear is the design shear of its row where
// given, else the envelope's.
int Fill_Load_Sets(const double* envelope, bool with_shear, Design_Point_Loads* loads,
                   const Row_Shear* shear = nullptr) {
  Clear_Design_Point_Loads(loads);
  const int n = with_shear ? kLoadSetRows : 6;
  for (int s = 0; s < n; ++s) {
    const double* row = envelope + Landing_Envelope_Place(kLoadSetRow[s][0], kLoadSetRow[s][1], 0);
    double* set = loads->set[s];
    set[0] = row[kPlateMxx];
    set[1] = row[kPlateMyy];
    set[2] = row[kPlateMxy];
    set[3] = 0.0;
    set[4] = shear ? (*shear)[2 * s] : row[kPlateQx];
    set[5] = shear ? (*shear)[2 * s + 1] : row[kPlateQy];
  }
  return n;
}

// The largest resultant shear sqrt(qx² + qy²) of the first n load sets.
double Largest_Load_Shear(const Design_Point_Loads& loads, int n) {
  double v = 0.0;
  for (int s = 0; s < n && s < kDesignPointLoadSets; ++s)
    v = std::max(v, std::hypot(loads.set[s][4], loads.set[s][5]));
  return v;
}

// The design shear of each row of the ultimate check's envelopes: the rules
// of landing_shear.hpp applied to the row's shear over all elements.
std::vector<Row_Shear> Design_Row_Shear(const Landing_Result_Block& block,
                                        const Landing_Design_Shear& rules) {
  const std::size_t ne = static_cast<std::size_t>(block.element_count);
  std::vector<double> q[2], v[2];
  for (auto& c : q) c.resize(kLoadSetRows * ne);
  for (int s = 0; s < kLoadSetRows; ++s) {
    const int place = Landing_Envelope_Place(kLoadSetRow[s][0], kLoadSetRow[s][1], 0);
    for (std::size_t k = 0; k < ne; ++k) {
      const double* row = block.elements[k].check[kCheckUltimate] + place;
      q[0][s * ne + k] = row[kPlateQx];
      q[1][s * ne + k] = row[kPlateQy];
    }
  }
  rules.Apply(kLoadSetRows, q, v);
  std::vector<Row_Shear> out(ne);
  for (int s = 0; s < kLoadSetRows; ++s)
    for (std::size_t k = 0; k < ne; ++k) {
      out[k][2 * s] = v[0][s * ne + k];
      out[k][2 * s + 1] = v[1][s * ne + k];
    }
  return out;
}

// The element's ratio rho_s = As / (b h) of its governing layers, the one
// the code's largest applies to (Landing_Layers_Ratio); -1 where a layer
// failed.
void Update_Ratio(Landing_Element_Result& e, double t, const Stairs_Record* r) {
  for (double g : e.governing)
    if (g <= kFailed) {
      e.rho = -1.0;
      return;
    }
  e.rho = Landing_Layers_Ratio(r, e.governing, t);
}

// Store the reinforcement of check c (order 1o, 2o, 1u, 2u) with its base
// and its excess over the base, and update the governing values.
void Store_Layers(Landing_Element_Result& e, int c, const double* req, const double* base) {
  for (int i = 0; i < 4; ++i) {
    e.check[c][Element_Required(i)] = req[i];
    e.check[c][Element_Base(i)] = base[i];
    e.check[c][Element_Additional(i)] = Positive_Part(req[i] - base[i]);
    Govern(&e.governing[i], req[i]);
  }
}

// The section takes the layers (element order) at their places of its base
// reinforcement, and the shear reinforcement.
void Set_Section_Base(Design_Point_Section& section, const double* layers, double shear) {
  for (int l = 0; l < kLayers; ++l) section.base_reinf[kSectionBaseOfLayer[l]] = layers[l];
  section.base_reinf[kSectionBaseShear] = shear;
}

// The design point values numbered per layer (element order).
void Read_Layers(Design_Point_Result& result, const Point_Value* numbers, double* layers) {
  for (int l = 0; l < kLayers; ++l) layers[l] = Design_Point_Value(&result, numbers[l]);
}

struct Progress_Scope {
  ~Progress_Scope() {
    if (open) Close_Landing_Progress();
  }
  bool open = false;
};

}  // namespace

int Landing_Refusal_Of(const Landing_Result_Block& block, const Landing_Choice& c, double B,
                       bool with_shear) {
  // The two layers need depth between them: axis distances that fill the
  // thickness leave none.
  if (c.cover_top + c.cover_bottom + 0.001 > c.thickness) return LANDING_REFUSED_COVERS;
  if (block.flags & LANDING_SUPPORT_FAILED) return LANDING_REFUSED_SUPPORTS;
  if (block.flags & LANDING_CONTROL_FAILED) return LANDING_REFUSED_CONTROL;
  if (with_shear && (block.flags & LANDING_PATCH_FAILED)) return LANDING_REFUSED_PATCH;
  const double d = Landing_Shear_Depth(c);
  if (with_shear && d > 0.0 && block.nx > 0 && block.ny > 0 &&
      Landing_Mesh_Reach(block, B, c.length) > d * (1.0 + 1e-9))
    return LANDING_REFUSED_DEPTH;
  return LANDING_REFUSED_NONE;
}

namespace {

// The support lines, corners and other nodes where the analysis held
// block k otherwise than its walls are named.
std::string Landing_Hold_Text(int k, const Landing_Result_Block& block, double B, double L) {
  const Landing_Hold_Check& h = block.hold;
  char part[160];
  std::snprintf(part, sizeof part,
                " Podestplatte %d nicht bemessen: FE-Lagerung weicht von den Lagerbänken ab"_cp, k + 1);
  std::string text = part;
  const char* next = ": ";
  for (int g = 0; g < 4; ++g) {
    if (h.line_held[g] == h.line_nodes[g]) continue;
    std::snprintf(part, sizeof part, "%sLagerbank %d hält %d von %d Knoten"_cp, next, g + 1,
                  h.line_held[g], h.line_nodes[g]);
    text += part;
    next = ", ";
  }
  for (int corner = 0; corner < 4; ++corner) {
    if (!(h.free_corners & (1 << corner))) continue;
    std::snprintf(part, sizeof part, "%sEcke bei x = %.3f m, y = %.3f m frei", next,
                  corner % 2 == 0 ? 0.0 : 0.01 * B, corner < 2 ? 0.0 : 0.01 * L);
    text += part;
    next = ", ";
  }
  if (h.stray_nodes > 0) {
    std::snprintf(part, sizeof part, "%s%d Knoten außerhalb der Lagerbänke gehalten"_cp, next,
                  h.stray_nodes);
    text += part;
  }
  return text;
}

}  // namespace

std::string Landing_Refusal_Text(int refusal, int k, const Landing_Result_Block& block,
                                 const Landing_Choice& c, double B) {
  char text[400] = "";
  switch (refusal) {
    case LANDING_REFUSED_COVERS:
      std::snprintf(text, sizeof text,
                    " Podestplatte %d nicht bemessen: Achsabstände oben und unten "
                    "(%.1f + %.1f cm) nicht kleiner als die Dicke (%.1f cm)"_cp,
                    k + 1, c.cover_top, c.cover_bottom, c.thickness);
      break;
    case LANDING_REFUSED_CONTROL:
      for (int check = 0; check < 4; ++check) {
        if (Landing_Control_Sum_Holds(block, check)) continue;
        const double applied = block.control_applied[check];
        const double supports = block.control_supports[check];
        std::snprintf(text, sizeof text,
                      " Podestplatte %d nicht bemessen: Kontrollsumme NW %d, LK %d: ▓ Lasten = "
                      "%.2f kN, ▓ Auflagerkräfte = %.2f kN (%+.2f %%), Abweichung mehr als "
                      "%g %%"_cp,
                      k + 1, check + 1, block.control_combination[check], applied, supports,
                      applied != 0.0 ? 100.0 * (supports - applied) / std::fabs(applied) : 0.0,
                      100.0 * Landing_Control_Limit());
        break;
      }
      break;
    case LANDING_REFUSED_SUPPORTS:
      return Landing_Hold_Text(k, block, B, c.length);
    case LANDING_REFUSED_DEPTH:
      std::snprintf(text, sizeof text,
                    " Podestplatte %d nicht bemessen: FE-Netz %d × %d löst d = %.1f cm nicht "
                    "auf (erste Elementmitte %.1f cm vom Rand)"_cp,
                    k + 1, block.nx, block.ny, Landing_Shear_Depth(c),
                    Landing_Mesh_Reach(block, B, c.length));
      break;
    case LANDING_REFUSED_PATCH:
      std::snprintf(text, sizeof text,
                    " Podestplatte %d nicht bemessen: Feinnetz am Fugenende bei x = %.3f m "
                    "nicht aufgebaut, Querkraft dort nicht ermittelt"_cp,
                    k + 1, 0.01 * block.failed_patch_x);
      break;
    default:
      break;
  }
  return text;
}

Surface_Options_Record* New_Landing_Surface_Options(const Stairs_Record* record) {
  Surface_Options_Record* o = Surface_Options_New();
  if (!o) return nullptr;
  if (record) Bar_To_Surface_Options(record->bar_options, o);
  o->Transform_Method = 0;   // Baumann
  o->Rebar_Arrangement = 0;
  o->Net_Type = 0;           // orthogonal directions
  o->Angle_Alpha = 0.0;
  o->Angle_Beta = 90.0;
  // Both directions are designed: no transverse share of the other one.
  o->D88_Transverse_Factor = 0.0;
  o->Din_Transverse_Factor = 0.0;
  o->Ec2_Transverse_Factor = 0.0;
  // The design parameters hold the crack-check bar diameters once.
  o->Din_Bar_Dia_Top_2 = o->Din_Bar_Dia_Top_1;
  o->Din_Bar_Dia_Bottom_2 = o->Din_Bar_Dia_Bottom_1;
  o->Ec2_Bar_Dia_Top_2 = o->Ec2_Bar_Dia_Top_1;
  o->Ec2_Bar_Dia_Bottom_2 = o->Ec2_Bar_Dia_Bottom_1;
  Surface_Options_Normalise(o);
  return o;
}

namespace {

// What the design of one landing works with: its block, its data, the
// section with its loads and result records, and the base reinforcement.
struct Landing_Design {
  Stairs_Record* record;
  int k;
  Landing_Result_Block* block;
  Landing_Choice choice;
  Design_Point_Section& section = Point_Section;
  Design_Point_Loads& loads = Landing_Point_Loads;
  Design_Point_Result& result = Landing_Point_Result;
  double base[4] = {};       // 1o, 2o, 1u, 2u (element order)
  double base_shear = 0.0;
};

// The design points follow each other across the plate: each strain state
// starts from the plane just found for the same section where that is
// nearer equilibrium. Neighbouring points and the layers of one point often
// ask for the same section design (the same forces on the same section): it
// is made once. The session starts and ends with no plane or design kept:
// a landing is designed as in a run that designed nothing before.
struct Design_Session {
  Design_Session() {
    Start_Strain_States_From_Neighbours(true);
    Keep_Section_Designs(true);
  }
  ~Design_Session() {
    Keep_Section_Designs(false);
    Start_Strain_States_From_Neighbours(false);
  }
};

// A landing that cannot be designed: its refusal into the block, its line
// into the error list (or a box). true when refused.
bool Refuse_Landing(Landing_Design& L, double B, bool with_shear, std::FILE* errors) {
  Landing_Result_Block* block = L.block;
  block->refusal = Landing_Refusal_Of(*block, L.choice, B, with_shear);
  if (block->refusal == LANDING_REFUSED_NONE) return false;
  // (A block designed before, and refused now, is not designed.)
  block->flags = (block->flags | LANDING_NOT_DESIGNED) & ~LANDING_DESIGNED;
  const std::string text = Landing_Refusal_Text(block->refusal, L.k, *block, L.choice, B);
  if (errors)
    std::fprintf(errors, "%s\n", text.c_str());
  else
    Message_Error(-1, "%s", text.c_str());
  return true;
}

// The governing values of every element cleared, the block's design flags,
// the landing's axis distances and base reinforcement into the options,
// and the section of its design points.
void Prepare_Landing(Landing_Design& L, Surface_Options_Record* options) {
  Landing_Result_Block* block = L.block;
  const Landing_Choice& c = L.choice;
  for (int i = 0; i < block->element_count; ++i) {
    Landing_Element_Result& e = block->elements[i];
    for (double& g : e.governing) g = 0.0;
    e.rho = 0.0;
    e.vrd_max_bound = 0;
    e.asb_governing = 0.0;
    e.crack_min_refusal = e.crack_load_refusal = Crack_Refusal{};
  }
  block->flags = (block->flags | LANDING_DESIGNED) & ~LANDING_NOT_DESIGNED;
  if (c.base_top > 0.001 || c.base_bottom > 0.001) block->flags |= LANDING_BASE_REINFORCEMENT;

  options->Axis_Dist_Top_1 = options->Axis_Dist_Top_2 = c.cover_top;
  options->Axis_Dist_Bottom_1 = options->Axis_Dist_Bottom_2 = c.cover_bottom;
  options->Base_Reinf_Top_1 = options->Base_Reinf_Top_2 = c.base_top;
  options->Base_Reinf_Bottom_1 = options->Base_Reinf_Bottom_2 = c.base_bottom;
  L.base_shear = options->Base_Stirrups;
  // Layer order of the element records: 1o, 2o, 1u, 2u.
  const double base[4] = {c.base_top, c.base_top, c.base_bottom, c.base_bottom};
  std::copy(base, base + 4, L.base);

  Design_Point_Section& section = L.section;
  Clear_Design_Point_Section(&section);
  Clear_Design_Point_Loads(&L.loads);
  section.member_kind = 0;
  section.section_type = -1;
  section.height = c.thickness;
  section.width = 100.0;
  section.effective_length = section.wall_length = section.extra_eccentricity = 0.0;
  section.options = options;
}

void Open_Design_Progress(int points, int k) {
  char line1[48], line2[48];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(line1, sizeof line1, kLanding_Points_Line, points);
#pragma GCC diagnostic pop
  std::snprintf(line2, sizeof line2, "Podestplatte %2d                ", k + 1);
  Open_Landing_Progress(line1, line2, "Bemessung                      ", kLanding_Points_Box);
}

// The shear the bending and shear design takes: at d from the supports'
// faces, spread over a width at the ends of support lines and joints (the
// smaller effective depth of the two layers, the one the mesh resolves);
// empty when the elements keep the plate model's.
std::vector<Row_Shear> Take_Design_Shear(Landing_Design& L, const Stairs_Calc_Context& context) {
  Landing_Result_Block* block = L.block;
  Landing_Design_Shear shear_rules;
  std::vector<Row_Shear> row_shear;
  block->shear_depth = block->shear_zone = 0.0;
  if (context.checks.ultimate.on && shear_rules.Build(*block, Landing_Shear_Depth(L.choice))) {
    row_shear = Design_Row_Shear(*block, shear_rules);
    block->shear_depth = shear_rules.Depth();
    block->shear_zone = shear_rules.Zone();
  }
  return row_shear;
}

// Bending and shear at element e with the loads set: the base
// reinforcement given, the required layers (at least the base where the
// design succeeded) and the shear design into the element. The design's
// result (-1 cancelled by the user).
int Design_Ultimate_Point(Landing_Design& L, Landing_Element_Result& e, int check_type,
                          int n_sets) {
  Set_Section_Base(L.section, L.base, L.base_shear);
  const int rc = Design_Section_At_Point(1, check_type, 0, &L.section, n_sets, &L.loads, &L.result);
  if (rc == -1) return -1;
  double req[4];
  Read_Layers(L.result, kValueRequired, req);
  double asb = Design_Point_Value(&L.result, kValueAsShear);
  if (rc == 0) {
    for (int l = 0; l < 4; ++l)
      if (req[l] < L.base[l]) req[l] = L.base[l];
    if (asb < L.base_shear) asb = L.base_shear;
  } else {
    L.block->flags |= LANDING_DESIGN_FAILED | LANDING_ULS_FAILED;
  }
  Store_Layers(e, 0, req, L.base);
  e.shear[kShearRequired] = asb;
  e.shear[kShearBase] = L.base_shear;
  e.shear[kShearAdditional] = Positive_Part(asb - L.base_shear);
  const Point_Shear_Values v = Read_Point_Shear(&L.result, rc != 0);
  // V_Ed is the plate's load effect whatever the design found: where the
  // shear design was not made (a load's bending found no areas), the
  // largest resultant shear of the loads it was to take.
  e.shear[kShearVEd] = v.ved < kFailed ? Largest_Load_Shear(L.loads, n_sets) : v.ved;
  e.shear[kShearVRdMax] = v.vrd_max;
  e.shear[kShearRatio] = v.ratio;
  e.ved_vrdc_ratio = v.ratio_c;
  e.vrd_max_bound = (L.result.flags & kPointShearWebBound) != 0;
  for (int l = 0; l < 4; ++l) e.provided[l] = req[l];
  Govern(&e.asb_governing, asb);
  Update_Ratio(e, L.choice.thickness, L.record);
  return rc;
}

// Crack width (check 1) or stresses (check 2) at element e with the
// reinforcement of its bending design; its results into the element. The
// design's result (-1 cancelled by the user).
int Design_Serviceability_Point(Landing_Design& L, Landing_Element_Result& e, int check,
                                int check_type, int n_sets) {
  const int32_t fail_bits =
      LANDING_DESIGN_FAILED | (check == 1 ? LANDING_CRACK_FAILED : LANDING_STRESS_FAILED);
  bool bending_failed = false;
  for (int l = 0; l < 4; ++l)
    if (e.check[kCheckUltimate][Element_Required(l)] < kFailed) bending_failed = true;
  if (bending_failed) {
    for (int l = 0; l < 4; ++l)
      e.check[check][Element_Required(l)] = e.check[kCheckUltimate][Element_Required(l)];
    L.block->flags |= fail_bits;
    return 0;
  }
  double given[4];
  for (int l = 0; l < kLayers; ++l) given[l] = e.provided[l];
  if (given[0] < 0.001 && given[1] < 0.001 && given[2] < 0.001 && given[3] < 0.001)
    given[0] = given[1] = given[2] = given[3] = 0.004;
  Set_Section_Base(L.section, given, 0.0);
  const int rc = Design_Section_At_Point(1, check_type, 0, &L.section, n_sets, &L.loads, &L.result);
  if (rc == -1) return -1;
  if (rc != 0) L.block->flags |= fail_bits;
  double req[4];
  Read_Layers(L.result, kValueRequired, req);
  Store_Layers(e, check, req, L.base);
  Update_Ratio(e, L.choice.thickness, L.record);
  if (check == 1) {
    double* minimum = &e.crack[Element_Crack(kCrackMinimum, kLayer1Top)];
    // Each layer its own minimum or its own refusal.
    Read_Layers(L.result, kValueMinimum, minimum);
    Read_Layers(L.result, kValueCrackWidth, &e.crack[Element_Crack(kCrackWidth, kLayer1Top)]);
    e.crack_min_refusal = L.result.crack_min_refusal;
    e.crack_load_refusal = L.result.crack_load_refusal;
  } else {
    Read_Layers(L.result, kValueSteel, e.stress);
    e.stress[kStressConcrete] = Design_Point_Value(&L.result, kValueConcrete);
  }
  return rc;
}

// Every element of the landing in every check that runs, with the
// progress message. -1 when the user cancelled, else 0.
int Design_Landing_Points(Landing_Design& L, const Stairs_Calc_Context& context) {
  Landing_Result_Block* block = L.block;
  const int points = context.checks.Count() * block->element_count;
  Progress_Scope progress;
  Open_Design_Progress(points, L.k);
  progress.open = true;
  const std::vector<Row_Shear> row_shear = Take_Design_Shear(L, context);
  int p = 0;
  for (int check = 0; check < 3; ++check) {
    if (!context.checks.Runs(check)) continue;
    const int check_type = context.checks.Of(check).type;
    for (int i = 0; i < block->element_count; ++i) {
      Landing_Element_Result& e = block->elements[i];
      const Row_Shear* shear =
          check == kCheckUltimate && !row_shear.empty() ? &row_shear[static_cast<std::size_t>(i)]
                                                        : nullptr;
      const int n_sets = Fill_Load_Sets(e.check[check], check == 0, &L.loads, shear);
      // The counter moves on in steps of kProgressStep points (and shows
      // the last one): faster than that it cannot be read anyway.
      ++p;
      if (p % kProgressStep == 0 || p == points) {
        Step_Landing_Progress(p, 1.0f - static_cast<float>(p) / static_cast<float>(points));
      }
      const int rc = check == 0 ? Design_Ultimate_Point(L, e, check_type, n_sets)
                                : Design_Serviceability_Point(L, e, check, check_type, n_sets);
      if (rc == -1) return -1;
    }
  }
  return 0;
}

}  // namespace

int Design_Landing_Plates(Stairs_Record* r, int part, std::FILE* errors,
                          const Stairs_Calc_Context& context) {
  if (!r) return 1;
  if (!r->check_results_copy) return 0;
  const int application = Design_Application_Number();
  if (application != 58 && application != 94) {
    if (errors)
      std::fprintf(errors,
                   " Bemessung der Podestplatten: in dieser Programmvariante (%d) nicht "
                   "m%sglich\n",
                   application, "ö"_cp);
    return 1;
  }
  Surface_Options_Record* options = New_Landing_Surface_Options(r);
  if (!options) return 1;
  struct Options_Scope {
    Surface_Options_Record* o;
    ~Options_Scope() { Surface_Options_Free(o); }
  } options_scope{options};
  Design_Session session;

  const int blocks = std::min(r->landing_result_count, kLandingBlocksMax);
  for (int k = part < 0 ? 0 : part; k < blocks; ++k) {
    Landing_Design L{r, k, &r->landing_results[k], {}};
    if (!L.block->analysed || !L.block->elements) continue;
    if (!Select_Landing_Block(r, part, k, &L.choice, context.geometry)) continue;
    if (!Landing_Plate_Switch(r, k)) continue;
    if (Refuse_Landing(L, r->stairwell_width, context.checks.ultimate.on, errors)) continue;
    Prepare_Landing(L, options);
    if (Design_Landing_Points(L, context) == -1) return -1;
  }
  return 0;
}
