// Design of a flight type at the points of its beam analysis.
#include "stairs/analysis/flight_design.hpp"

#include <algorithm>
#include <cmath>

#include "annex/na_ec2_block.hpp"
#include "baropts/bar_options.hpp"
#include "common/memory.hpp"
#include "concrete/concrete.hpp"
#include "concrete/section_record.hpp"
#include "rcdesign/caller_records.hpp"
#include "rcdesign/standard_section.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/design_points.hpp"
#include "stairs/analysis/section_at_point.hpp"
#include "stairs/analysis/slenderness.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr double kTol = 0.001;
bool Failed(double v) { return v < -0.1; }

double Value(Point_Value k) { return Design_Point_Value(&Flight_Point_Result, k); }

// What became of the design at one point.
enum class Outcome { Designed, Failed, Not_Run };

// A nonzero result is a failure of the design when the design ran; it did
// not run (refused, out of memory, cancelled) when it left the result as it
// cleared it.
Outcome Classify(int rc, const Design_Point_Result& result) {
  if (rc == 0) return Outcome::Designed;
  if (rc == -1) return Outcome::Not_Run;
  if (result.flags != 0) return Outcome::Failed;
  for (double v : result.value)
    if (v != 0.0) return Outcome::Failed;
  return Outcome::Not_Run;
}

// Base reinforcement and axis distances of the design parameters, kept at
// the start and given back on every way out.
class Kept_Options {
 public:
  explicit Kept_Options(Bar_Options_Record* o)
      : o_(o),
        base_top_(o->Base_Reinf_Top),
        base_bottom_(o->Base_Reinf_Bottom),
        axis_top_(o->Axis_Dist_Top),
        axis_bottom_(o->Axis_Dist_Bottom) {}
  ~Kept_Options() { Set(base_top_, base_bottom_, axis_top_, axis_bottom_); }
  Kept_Options(const Kept_Options&) = delete;
  Kept_Options& operator=(const Kept_Options&) = delete;

  void Set(double base_top, double base_bottom, double axis_top, double axis_bottom) {
    o_->Base_Reinf_Top = base_top;
    o_->Base_Reinf_Bottom = base_bottom;
    o_->Axis_Dist_Top = axis_top;
    o_->Axis_Dist_Bottom = axis_bottom;
  }
  void Restore_Flight() { Set(base_top_, base_bottom_, axis_top_, axis_bottom_); }

 private:
  Bar_Options_Record* o_;
  double base_top_, base_bottom_, axis_top_, axis_bottom_;
};

// Axis distances (top, bottom) and base reinforcement (top, bottom) of a
// landing type: 0 lower, 1 upper, 2 intermediate.
struct Landing_Values {
  double axis_top, axis_bottom, base_top, base_bottom;
};

Landing_Values Landing_Design_Values(const Stairs_Record& r, int landing_type) {
  switch (landing_type) {
    case 0:
      return {r.lower_landing_cover_top, r.lower_landing_cover_bottom,
              r.lower_landing_base_reinf_top, r.lower_landing_base_reinf_bottom};
    case 1:
      return {r.upper_landing_cover_top, r.upper_landing_cover_bottom,
              r.upper_landing_base_reinf_top, r.upper_landing_base_reinf_bottom};
    default:
      return {r.intermediate_landing_cover_top, r.intermediate_landing_cover_bottom,
              r.intermediate_landing_base_reinf_top, r.intermediate_landing_base_reinf_bottom};
  }
}

int Design_Point(int check_type, int n_sets) {
  return Design_Section_At_Point(0, check_type, 0, &Point_Section, n_sets, &Flight_Point_Loads,
                                 &Flight_Point_Result);
}

void Set_Load(int set, const double* triple, bool with_shear) {
  Flight_Point_Loads.set[set][0] = triple[0];
  Flight_Point_Loads.set[set][1] = with_shear ? triple[1] : 0.0;
  Flight_Point_Loads.set[set][2] = triple[2];
}

// Steel stress (N/mm², not below 0) of the bottom layer of the flight's
// 1 m strip under the moment M (kNm/m) with the given layers (cm²/m);
// kSteelStressNotFound when the section cannot be built or no strain state
// is found.
double Bottom_Steel_Stress(const Stairs_Record& r, const Bar_Options_Record& o, double as_top,
                           double as_bottom, double M) {
  const Material_Set& ms = r.materials;
  if (!ms.concrete || ms.n_concrete < 1 || !ms.rebar || ms.n_rebar < 2)
    return kSteelStressNotFound;
  auto* section =
      static_cast<Concrete_Section_Record*>(MEM_MALLOC(sizeof(Concrete_Section_Record)));
  if (!section) return kSteelStressNotFound;
  double sigma = kSteelStressNotFound;
  Init_Section_Record(section);
  const double h = r.slab_thickness;
  if (Build_Standard_Section(section, 0, h, 100.0, 0.0, 0.0, 0.0, 0.0, o.Axis_Dist_Top,
                             o.Axis_Dist_Bottom, 0.5 * h, &ms) != 0) {
    const double areas[2] = {std::fmax(as_top, 0.0) * 1e-4, std::fmax(as_bottom, 0.0) * 1e-4};
    const double depths[2] = {section->top_layer_depth, section->bottom_layer_depth};
    double e_top = 0.0, e_bottom = 0.0;
    if (section->total_depth > 0.0 &&
        Solve_Strain_State(section, areas, depths, 2, 0.0, M, 0, &e_top, &e_bottom) == 0) {
      const double eps = e_top + (e_bottom - e_top) * depths[1] / section->total_depth;
      sigma = Calc_Steel_Stress(&section->steel_lower, &section->concrete, eps) / 1000.0;
      if (sigma < 0.0) sigma = 0.0;
    }
  }
  MEM_FREE(section);
  return sigma;
}

// The x/d printed and compared has two decimals: a design within half of
// the last digit holds the limit.
constexpr double kDepthTolerance = 0.005;

// What the bending design just made says of the compression zone: the
// largest x/d over the loads that need tension steel (a load carried by
// the concrete alone, or one that compresses the whole section, has no
// plastic hinge to keep ductile), its tension side, whether compression
// steel was added, and whether a load found no design.
struct Design_Depth {
  double reached = 0.0;
  int tension = 0;  // 0 bottom, 1 top
  bool steel = false, failed_load = false;
  // Some load stretches the whole section (both edges in tension): it has
  // no compression zone, and its steel at either face is tension steel.
  bool tension_only = false;
};

Design_Depth Depth_Of_The_Design() {
  Design_Depth out;
  const Section_Design_Record& rec = Point_Design_Record;
  const int n = rec.results ? std::min(rec.loads.n_bar, rec.results_capacity) : 0;
  for (int i = 0; i < n; ++i) {
    const Load_Design_Result& R = rec.results[i];
    if (Failed(R.as_req[0]) || Failed(R.as_req[1]) || R.xi < 0.0) {
      out.failed_load = true;
      continue;
    }
    const int tension = R.tension_side == 1 ? 1 : 0, compression = 1 - tension;
    if (!(R.strain_max > 0.0) || !(R.as_req_raw[tension] > kTol)) continue;
    if (!(R.strain_min < 0.0)) {
      out.tension_only = true;
      continue;
    }
    if (R.as_req_raw[compression] > kTol) out.steel = true;
    if (R.xi > out.reached) {
      out.reached = R.xi;
      out.tension = tension;
    }
  }
  return out;
}

// How a design met the limit of x/d at a rigid end; the design of the
// limit itself when held, else the design without it, whose x/d is the one
// reached. Where the limit is not held, whether compression steel could
// have acted at all: at x = limit d the compression layer at d2 >= x lies
// at or below the neutral axis, in tension. A section that every load
// stretches whole has no compression zone to limit: its steel at both
// faces is tension steel, never compression steel.
void Record_Rigid_End_Depth(Flight_Point_Record& p, const Design_Depth& f, double h,
                            double axis_top, double axis_bottom) {
  p.xd_reached = f.reached;
  if (f.failed_load) {
    p.xd_state = kDepthNotDesigned;
    return;
  }
  if (f.reached <= p.xd_limit + kDepthTolerance) {
    p.xd_state = f.steel ? kDepthHeldWithSteel : f.tension_only ? kDepthNoCompression : kDepthHeld;
    return;
  }
  // Tension at the bottom (side 0): the compression layer is the top one.
  const double a_tension = f.tension == 0 ? axis_bottom : axis_top;
  const double a_compression = f.tension == 0 ? axis_top : axis_bottom;
  const double x_limit = p.xd_limit * (h - a_tension);
  p.xd_state = a_compression >= x_limit - kTol ? kDepthSteelIneffective : kDepthNotHeld;
}

// The slenderness check of the flight into the block.
void Check_Flight_Slenderness(Stairs_Record& r, const Flight_Type_Geometry& geo,
                              Flight_Result_Block& b) {
  const Bar_Options_Record& o = *r.bar_options;
  const Material_Set& ms = r.materials;
  const bool en = ms.en1992_1_1 != 0;
  const int n = b.point_count;

  const double density = ms.concrete && ms.n_concrete > 0 ? ms.concrete[0].density : 2200.0;
  const double eta = std::pow(std::pow(density / 2200.0, 2.0), 0.15);
  const double d = r.slab_thickness - o.Axis_Dist_Bottom;
  const double span = b.positions[n - 1] - b.positions[0];

  const int foot = geo.foot_connection, head = geo.head_connection;
  // The structural system by the rigid ends; the simple beam model is one
  // simply supported span whatever its connections.
  const int rigid =
      (b.status & FLIGHT_SIMPLE_BEAM) ? 0 : (foot == 1 ? 1 : 0) + (head == 1 ? 1 : 0);

  Slenderness_Record sr;
  Init_Slenderness_Record(&sr);
  sr.options[kSlenderMode] = 0;
  sr.options[kSlenderSystemKind] = 0;
  sr.options[kSlenderLimitKind] = 0;
  double* in = sr.inputs;
  if (en) {
    const double fck = ms.concrete && ms.n_concrete > 0 ? ms.concrete[0].fck : 0.0;
    const double sqrt_fck = fck > 0.0 ? std::sqrt(fck) : 0.0;
    const Flight_Point_Record& p = b.points[(n - 1) / 2];
    const double sigma_s =
        Bottom_Steel_Stress(r, o, p.as_top, p.as_bottom, p.checks[kCheckCharacteristic].envelope[kEnvMaxM]);
    const double rho = d > kTol ? 0.01 * p.checks[kCheckUltimate].tension_as / d : 0.0;
    const double rho_c = d > kTol ? 0.01 * p.checks[kCheckUltimate].compression_as / d : 0.0;
    in[kSlenderValueA] = rho;
    in[kSlenderValueB] = rho_c;
    in[kSlenderValueC] = sqrt_fck;
    in[kSlenderSpan] = span;
    in[kSlenderValueE] = sigma_s > kTol ? 310.0 / sigma_s : 0.0;
    in[kSlenderValueF] = 1.0;
    in[kSlenderDepth] = d;
    in[kSlenderEta] = eta;
    in[kSlenderK] = Flight_Structural_Factor(ms.ec2, rigid);
    b.rho = rho;
    b.rho_prime = rho_c;
    b.sigma_s = sigma_s;
    b.rho_0 = sqrt_fck / 1000.0;
  } else {
    // The end-moment coefficient goes in with no load on the span, so that
    // the effective length is the span itself.
    in[kSlenderValueA] = rigid == 1 ? -0.125 : rigid == 2 ? -1.0 / 6.0 : 0.0;
    in[kSlenderSpan] = span;
    in[kSlenderDepth] = d;
    in[kSlenderEta] = eta;
  }
  Check_Slenderness(en ? 2 : r.design_code, &sr, ms.ec2);
  b.slenderness = in[kSlenderRatio];
  b.allowed_slenderness = in[kSlenderLimit];
}

// Where a rigid end of the flight lies from the start (or the end) of the
// points (m): behind its landing when the points cover the landing (one
// resting on its back edge only), else at the first (last) point.
double Rigid_End_Position(int connection, int support, double landing_length) {
  return connection == 1 && support == 2 && landing_length > kTol ? landing_length : 0.0;
}

// The values of the points that the design fills, cleared.
void Clear_Point_Results(Flight_Result_Block& b, int n) {
  for (int i = 0; i < n; ++i) {
    Flight_Point_Record& p = b.points[i];
    p.as_top_max = p.as_bottom_max = 0.0;
    p.delta_as_top_max = p.delta_as_bottom_max = 0.0;
    p.rho_s = 0.0;
    p.asb_max = 0.0;
    p.xd_reached = 0.0;
    p.xd_state = kDepthNotLimited;
    p.crack_sigma_s_top = p.crack_sigma_s_bottom = 0.0;
    p.crack_ds_limit_top = p.crack_ds_limit_bottom = 0.0;
    p.crack_min_refusal = p.crack_load_refusal = Crack_Refusal{};
  }
}

// The points along the flight often ask for the same section design: the
// section designs are kept while the flight is designed.
struct Kept_Section_Designs {
  Kept_Section_Designs() { Keep_Section_Designs(true); }
  ~Kept_Section_Designs() { Keep_Section_Designs(false); }
  Kept_Section_Designs(const Kept_Section_Designs&) = delete;
  Kept_Section_Designs& operator=(const Kept_Section_Designs&) = delete;
};

// The flight's 1 m strip of the slab's thickness, with the design
// parameters of the record.
void Start_Point_Section(const Stairs_Record& r, Bar_Options_Record* o) {
  Clear_Design_Point_Section(&Point_Section);
  Clear_Design_Point_Loads(&Flight_Point_Loads);
  Point_Section.member_kind = -1;
  Point_Section.section_type = 1;
  Point_Section.height = r.slab_thickness;
  Point_Section.width = 100.0;
  Point_Section.options = o;
}

// The ends of the flight's beam: the landings that are part of it (only a
// rigidly connected landing is, as in the analysis) with their design
// values, and the rigid ends, supports of the continuous beam or corners
// of the frame of flight and landing, whose compression zone is limited.
struct Flight_Ends {
  const Flight_Type_Geometry* geo = nullptr;
  double foot_length = 0.0, head_length = 0.0;  // m
  Landing_Values foot{}, head{};
  double last = 0.0;  // the position of the last point (m)
  double limit_xd = 0.0;
  double foot_end = 0.0, head_end = 0.0;  // the rigid ends' positions (m)

  bool At_Rigid_End(double s) const {
    return (geo->foot_connection == 1 && std::fabs(s - foot_end) < kTol) ||
           (geo->head_connection == 1 && std::fabs(s - head_end) < kTol);
  }
  // The simple beam model designs the landings of the beam with their own
  // base reinforcement and axis distances, the flight with its own.
  void Set_Options_At(Kept_Options& kept, double s) const {
    if (s < foot_length - kTol)
      kept.Set(foot.base_top, foot.base_bottom, foot.axis_top, foot.axis_bottom);
    else if (s > last - head_length + kTol)
      kept.Set(head.base_top, head.base_bottom, head.axis_top, head.axis_bottom);
    else
      kept.Restore_Flight();
  }
};

Flight_Ends Flight_Ends_Of(const Stairs_Record& r, const Flight_Result_Block& b, int flight_type,
                           const Flight_Type_Geometry& geo) {
  Flight_Ends ends;
  ends.geo = &geo;
  ends.foot_length = geo.foot_connection == 1 ? geo.foot_landing_length : 0.0;
  ends.head_length = geo.head_connection == 1 ? geo.head_landing_length : 0.0;
  int foot_type = 0, head_type = 1;
  Get_Part_Landing_Types(flight_type, r.flight_count, &foot_type, &head_type);
  ends.foot = Landing_Design_Values(r, foot_type);
  ends.head = Landing_Design_Values(r, head_type);
  ends.last = b.positions[b.point_count - 1];
  ends.limit_xd = Rigid_End_Limit_XD(&r);
  ends.foot_end = Rigid_End_Position(geo.foot_connection, geo.foot_support,
                                     geo.foot_landing_length);
  ends.head_end = ends.last - Rigid_End_Position(geo.head_connection, geo.head_support,
                                                 geo.head_landing_length);
  return ends;
}

// The bending and shear design of the ultimate limit state at a point
// (check slot 0), with the limit of x/d at a rigid end (limit_xd > 0).
// 0, or the result of a design that did not run.
int Design_Bending_At(const Stairs_Record& r, Flight_Result_Block& b, Flight_Point_Record& p,
                      Flight_Point_Check& slot, int check_type, double limit_xd,
                      double base_top, double base_bottom) {
  const Bar_Options_Record* o = r.bar_options;
  Point_Section.base_reinf[kSectionBaseOfLayer[kLayer1Top]] = base_top;
  Point_Section.base_reinf[kSectionBaseOfLayer[kLayer1Bottom]] = base_bottom;
  Point_Section.base_reinf[kSectionBaseShear] = 0.0;
  p.xd_limit = limit_xd;
  Point_Section.limit_xd = p.xd_limit;
  Clear_Design_Point_Loads(&Flight_Point_Loads);
  for (int j = 0; j < 6; ++j) Set_Load(j, slot.envelope + Envelope_Place(j, kComponentN), true);
  int rc = Design_Point(check_type, 6);
  Point_Section.limit_xd = 0.0;
  Outcome outcome = Classify(rc, Flight_Point_Result);
  if (outcome == Outcome::Not_Run) return rc;
  if (p.xd_limit > 0.0) {
    Design_Depth depth = Depth_Of_The_Design();
    if (depth.failed_load || depth.reached > p.xd_limit + kDepthTolerance) {
      // A limit that the design cannot hold fails the bending check;
      // the section is designed as it stands without the limit, and
      // its areas and x/d are those of that design.
      rc = Design_Point(check_type, 6);
      outcome = Classify(rc, Flight_Point_Result);
      if (outcome == Outcome::Not_Run) return rc;
      depth = Depth_Of_The_Design();
    }
    Record_Rigid_End_Depth(p, depth, r.slab_thickness, o->Axis_Dist_Top, o->Axis_Dist_Bottom);
    if (p.xd_state != kDepthHeld && p.xd_state != kDepthHeldWithSteel &&
        p.xd_state != kDepthNoCompression)
      b.status |= FLIGHT_CHECK_ERROR | FLIGHT_BENDING_FAILED;
  }
  double top, bottom, shear;
  if (outcome == Outcome::Designed) {
    top = std::fmax(Value(kValueAs1Top), base_top);
    bottom = std::fmax(Value(kValueAs1Bottom), base_bottom);
    shear = std::fmax(Value(kValueAsShear), 0.0);
  } else {
    b.status |= FLIGHT_CHECK_ERROR | FLIGHT_BENDING_FAILED;
    top = Value(kValueAs1Top);
    bottom = Value(kValueAs1Bottom);
    shear = Value(kValueAsShear);
  }
  slot.top = top;
  slot.bottom = bottom;
  slot.compression_as = Value(kValueCompressionAs);
  slot.tension_as = Value(kValueTensionAs);
  p.as_top = top;
  p.as_bottom = bottom;
  p.asb = shear;
  if (shear > 0.0) p.shear_reinf = shear;
  const Point_Shear_Values v = Read_Point_Shear(&Flight_Point_Result, outcome != Outcome::Designed);
  p.ved = v.ved;
  p.vrd_max = v.vrd_max;
  p.vrd_max_bound = (Flight_Point_Result.flags & kPointShearWebBound) != 0;
  p.ved_ratio = v.ratio;
  p.ved_vrdc_ratio = v.ratio_c;
  if (!Failed(p.asb_max) && (shear > p.asb_max || Failed(shear))) p.asb_max = shear;
  return 0;
}

// The crack check (slot 1) or the stress check (slot 2) at a point, with
// the areas of its bending design.  *skipped where that design failed:
// there is nothing to check then.  0, or the result of a design that did
// not run.
int Check_Section_At(Flight_Result_Block& b, Flight_Point_Record& p, Flight_Point_Check& slot,
                     int k, int check_type, bool* skipped) {
  *skipped = false;
  const int32_t failed_bit = k == 1 ? FLIGHT_CRACK_FAILED : FLIGHT_STRESS_FAILED;
  if (Failed(p.as_top) || Failed(p.as_bottom)) {
    slot.top = p.as_top;
    slot.bottom = p.as_bottom;
    b.status |= FLIGHT_CHECK_ERROR | failed_bit;
    *skipped = true;
    return 0;
  }
  double top = p.as_top, bottom = p.as_bottom;
  if (top < kTol && bottom < kTol) top = bottom = 0.004;
  Point_Section.base_reinf[kSectionBaseOfLayer[kLayer1Top]] = top;
  Point_Section.base_reinf[kSectionBaseOfLayer[kLayer1Bottom]] = bottom;
  Point_Section.base_reinf[kSectionBaseShear] = 0.0;
  Clear_Design_Point_Loads(&Flight_Point_Loads);
  Set_Load(0, slot.envelope + Envelope_Place(kRowMaxN, kComponentN), false);
  Set_Load(1, slot.envelope + Envelope_Place(kRowMinN, kComponentN), false);
  Set_Load(2, slot.envelope + Envelope_Place(kRowMaxM, kComponentN), false);
  Set_Load(3, slot.envelope + Envelope_Place(kRowMinM, kComponentN), false);
  const int rc = Design_Point(check_type, 4);
  const Outcome outcome = Classify(rc, Flight_Point_Result);
  if (outcome == Outcome::Not_Run) return rc;
  if (outcome == Outcome::Failed) b.status |= FLIGHT_CHECK_ERROR | failed_bit;
  slot.top = Value(kValueAs1Top);
  slot.bottom = Value(kValueAs1Bottom);
  if (k == 1) {
    p.as_top_min = Value(kValueMin1Top);
    p.as_bottom_min = Value(kValueMin1Bottom);
    p.as_top_crack = Value(kValueCrack1Top);
    p.as_bottom_crack = Value(kValueCrack1Bottom);
    p.crack_sigma_s_top = Value(kValueCrackSigma1Top);
    p.crack_sigma_s_bottom = Value(kValueCrackSigma1Bottom);
    p.crack_ds_limit_top = Value(kValueCrackLimit1Top);
    p.crack_ds_limit_bottom = Value(kValueCrackLimit1Bottom);
    p.crack_min_refusal = Flight_Point_Result.crack_min_refusal;
    p.crack_load_refusal = Flight_Point_Result.crack_load_refusal;
  } else {
    p.sigma_s_top = std::fmax(Value(kValueSteel1Top), 0.0);
    p.sigma_s_bottom = std::fmax(Value(kValueSteel1Bottom), 0.0);
    p.sigma_c = std::fmin(Value(kValueConcrete), 0.0);
  }
  return 0;
}

// The additional reinforcement of a check slot beyond the base in use
// (slot 3 has none), and the governing values of the point over the
// checks so far.
void Take_Governing_Values(const Stairs_Record& r, Flight_Point_Record& p,
                           Flight_Point_Check& slot, int k, double base_top,
                           double base_bottom) {
  const double top_base = k == 3 ? 0.0 : base_top;
  const double bottom_base = k == 3 ? 0.0 : base_bottom;
  slot.delta_top = slot.top > top_base ? slot.top - top_base : 0.0;
  slot.delta_bottom = slot.bottom > bottom_base ? slot.bottom - bottom_base : 0.0;

  if (!Failed(p.as_top_max) && (slot.top > p.as_top_max || Failed(slot.top)))
    p.as_top_max = slot.top;
  if (!Failed(p.as_bottom_max) && (slot.bottom > p.as_bottom_max || Failed(slot.bottom)))
    p.as_bottom_max = slot.bottom;
  if (p.as_top_max <= -0.1 || p.as_bottom_max <= -0.1) {
    p.delta_as_top_max = p.delta_as_bottom_max = p.rho_s = -1.0;
  } else {
    // As / (b h) of the layers the code's largest applies to.
    p.rho_s = r.slab_thickness > kTol
                  ? Code_Reinforcement_Ratio(&r, p.as_top_max, p.as_bottom_max, r.slab_thickness)
                  : 0.0;
    p.delta_as_top_max = std::fmax(p.as_top_max - base_top, 0.0);
    p.delta_as_bottom_max = std::fmax(p.as_bottom_max - base_bottom, 0.0);
  }
}

}  // namespace

int Flight_Slenderness_Checked(const Stairs_Record* record) {
  if (!record || !record->bar_options) return 0;
  const Bar_Options_Record& o = *record->bar_options;
  return (record->materials.en1992_1_1 ? o.Ec2_Deflection_Check : o.Din_Deflection_Check) != 0;
}

double Flight_Structural_Factor(const NA_EC2_Block* annex_block, int system_index) {
  if (system_index < 0) system_index = 0;
  if (system_index > 2) system_index = 2;
  if (annex_block) return annex_block->k_defl[system_index];
  static constexpr double kRecommended[3] = {1.0, 1.3, 1.5};
  return kRecommended[system_index];
}

int Design_Flight_Beam(Stairs_Record* record, int flight_type,
                       const Stairs_Calc_Context& context) {
  if (!record || flight_type < 0 || flight_type >= kFlightTypesMax) return 1;
  Stairs_Record& r = *record;
  Flight_Result_Block& b = r.flight_results[flight_type];
  const int n = b.points ? b.point_count : 0;
  Clear_Point_Results(b, n);
  if (!r.check_results_copy) return 0;
  Bar_Options_Record* o = r.bar_options;
  if (!o) return 1;

  b.status |= FLIGHT_DESIGNED;
  if (o->Base_Reinf_Top > kTol || o->Base_Reinf_Bottom > kTol) b.status |= FLIGHT_BASE_REINFORCEMENT;
  if (n < 1 || !b.positions) return 0;
  const Kept_Section_Designs kept_designs;
  Start_Point_Section(r, o);

  Kept_Options kept(o);
  const bool simple = (b.status & FLIGHT_SIMPLE_BEAM) != 0;
  const Flight_Type_Geometry& geo = context.geometry.flights[flight_type];
  const Flight_Ends ends = Flight_Ends_Of(r, b, flight_type, geo);

  for (int k = 0; k < 4; ++k) {
    if (!context.checks.Runs(k)) continue;
    const int check_type = context.checks.Of(k).type;
    for (int i = 0; i < n; ++i) {
      Flight_Point_Record& p = b.points[i];
      Flight_Point_Check& slot = p.checks[k];
      const double s = b.positions[i];
      if (simple) ends.Set_Options_At(kept, s);
      const double base_top = o->Base_Reinf_Top, base_bottom = o->Base_Reinf_Bottom;

      int rc = 0;
      bool skipped = false;
      if (k == 0)
        rc = Design_Bending_At(r, b, p, slot, check_type,
                               ends.At_Rigid_End(s) ? ends.limit_xd : 0.0, base_top, base_bottom);
      else if (k == 1 || k == 2)
        rc = Check_Section_At(b, p, slot, k, check_type, &skipped);
      if (rc != 0) return rc;
      if (skipped) continue;
      Take_Governing_Values(r, p, slot, k, base_top, base_bottom);
    }
  }
  kept.Restore_Flight();

  if (Flight_Slenderness_Checked(&r)) Check_Flight_Slenderness(r, geo, b);
  return 0;
}
