// Support and load consoles at the ends of a flight, and their step of the
// staircase calculation.
#include "stairs/analysis/consoles.hpp"

#include <algorithm>
#include <cmath>

#include "common/text/cp850.hpp"
#include "material/material_set.hpp"
#include "rcdesign/shear_design.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Strength reduction of the strut: 0.7 - fck / 200, never below 0.5.
double Strut_Reduction(double fck) {
  return fck / 200.0 <= 0.19999999999999996 ? 0.7 - fck / 200.0 : 0.5;
}

// An indirect load introduction at a strut angle of 1° to 89° is carried
// by the strut model; everything else as a direct one.
bool Takes_Strut_Path(int kind, double theta) {
  return kind == 1 && theta >= 1.0 && theta <= 89.0;
}

bool Materials_Usable(const Material_Set* ms) {
  return ms && ms->concrete && ms->rebar && ms->ec2 && ms->n_concrete > 0 && ms->n_rebar > 0;
}

// V_Rd,ct of the splitting-tension check (kN/m) with depth d and width b in
// m, the tie reinforcement in cm²/m and the stress H / A in N/mm²; minimum
// tells whether the minimum value decided.
double Splitting_VRdc(const Material_Set* ms, double d, double b, double as_h, double sigma,
                       bool* minimum) {
  int32_t flags = 0;
  const double v =
      Calc_VRdc(ms, 1, 1000.0 * d, 1000.0 * b, 100.0 * as_h, sigma, 1.0, &flags);
  if (minimum) *minimum = (flags & 0x10000) != 0;
  return v;
}

// The effective axis distance of a support console (m).
double Support_D1(double d1_k_cm, double c_cm) {
  return d1_k_cm / 100.0 >= 0.001 ? d1_k_cm / 100.0 : c_cm / 100.0;
}

}  // namespace

const char* Console_Arrangement_Text(int arrangement) {
  switch (arrangement) {
    case kArrangementByDetailing:
      return "A╬\\sbü,h╬r und A╬\\sbü,v╬r konstruktiv"_cp;
    case kArrangementHorizontal:
      return "horizontale Bügelbewehrung (A╬\\sbü,v╬r konstr.)"_cp;
    case kArrangementVertical:
      return "vertikale Bügelbewehrung (A╬\\sbü,h╬r konstr.)"_cp;
    default:
      return "";
  }
}

double Console_Cantilever_Tie(double fcd, double d, double d1, double lever, double V,
                              double H) {
  if (!(fcd > 0.0) || !(d > 0.0)) return -1.0;
  // Moment about the tie, rectangular stress block over 0.8 x with fcd
  // (b = 1 m; kNm over m² and MN/m² give mu without unit after 1e-3).
  const double m_eds = V * lever + H * d1;
  const double mu = m_eds * 1.0e-3 / (d * d * fcd);
  if (mu >= 0.5) return -1.0;
  const double omega = 1.0 - std::sqrt(1.0 - 2.0 * mu);
  const double z = d * (1.0 - 0.5 * omega);
  return m_eds / z + H;
}

// Support console ------------------------------------------------------------

int Design_Support_Console(int /*newer_code*/, Support_Console_Record* rec, int /*unused*/) {
  if (!rec) return 1;
  double* out = rec->results;
  for (double& v : rec->results) v = 0.0;
  rec->result_state = kArrangementNone;

  // Stop without a usable depth: the reinforcement cannot be determined.
  auto stop_without_depth = [out]() {
    out[kSupportConsoleAsH] = out[kSupportConsoleAsV] = out[kSupportConsoleAsV1] =
        out[kSupportConsoleAsS] = -1.0;
    out[kSupportConsoleVRdMax] = -1.0;
    return 1;
  };

  const Material_Set* ms = static_cast<const Material_Set*>(rec->design_data);
  if (!Materials_Usable(ms)) return stop_without_depth();
  const double* in = rec->inputs;
  const double b = in[kSupportConsoleInB] / 100.0;
  const double h_cm = in[kSupportConsoleInH];
  const double c_cm = in[kSupportConsoleInC];
  const double dk_cm = in[kSupportConsoleInDk];
  const double theta = in[kSupportConsoleInTheta];
  const double V = in[kSupportConsoleInV];
  const double H = in[kSupportConsoleInHForce];
  const bool strut = Takes_Strut_Path(rec->kind, theta);
  const double kappa = strut ? in[kSupportConsoleInKappa] : 1.0;

  const double d1 = Support_D1(in[kSupportConsoleInD1k], c_cm);
  if (d1 + 0.001 > dk_cm / 100.0) return stop_without_depth();
  // A console as thick as the flight end or thicker leaves no anchorage
  // lever (1 - d_k / h would be zero or negative).
  if (dk_cm >= h_cm) return stop_without_depth();

  const double e = (in[kSupportConsoleInAk] + in[kSupportConsoleInD1kLever]) / 100.0;
  const double d = dk_cm / 100.0 - d1;
  const double fck = ms->concrete[0].fck;
  const double fyd = ms->rebar[0].fyd;
  const double nu = Strut_Reduction(fck);
  // The strut with the design strength fcd = alpha fck / gamma_c of the set.
  const double fcd = ms->concrete[0].fcd;
  const double v_rd_max = nu * 0.9 * d * fcd * 500.0 * b;
  out[kSupportConsoleVEd] = V;
  out[kSupportConsoleVRdMax] = v_rd_max;
  out[kSupportConsoleZ] = 100.0 * 0.9 * d;

  const double z0 = d * (1.0 - 0.4 * V / v_rd_max);
  // Outside the range of the corbel model no tie is determined; the other
  // results stay 0 and the result marks the stop.
  if (z0 < 0.001 || z0 > 2.5 * e + 0.001) return 1;
  const int result = V > v_rd_max ? 1 : 0;
  out[kSupportConsoleZ0] = 100.0 * z0;
  out[kSupportConsoleD] = 100.0 * d;

  double z_h;
  if (!strut) {
    z_h = V * e / z0 + H * (1.0 + d1 / z0);
    out[kSupportConsoleZv] = V;
    out[kSupportConsoleAsV] = 10.0 * V / fyd;
  } else {
    const double z_v = kappa * V;
    out[kSupportConsoleZv] = z_v;
    out[kSupportConsoleAsV] = 10.0 * z_v / fyd;
    z_h = z_v * e / z0 + H * (1.0 + d1 / z0);
    const double inclined = V - kappa * V;
    const double z_s = inclined / std::sin(theta * kPi / 180.0);
    out[kSupportConsoleZs] = z_s;
    out[kSupportConsoleAsS] = 10.0 * z_s / fyd;
    out[kSupportConsoleVerticalShare] = kappa * V;
    out[kSupportConsoleInclinedShare] = inclined;
  }
  const double as_h = 10.0 * z_h / fyd;
  out[kSupportConsoleZh] = z_h;
  out[kSupportConsoleAsH] = as_h;

  const double anchor = 1.0 - dk_cm / h_cm;
  const double z_v1 = anchor * z_h;
  out[kSupportConsoleZv1] = z_v1;
  out[kSupportConsoleAsV1] = 10.0 * z_v1 / fyd;
  out[kSupportConsoleZ3] = (h_cm - c_cm - 100.0 * d) / anchor;

  // Splitting tension.
  const double sigma = H / (h_cm / 100.0 * b) * 0.001;
  const double v_rd_c = Splitting_VRdc(ms, d, b, as_h, sigma, nullptr);
  const double a = in[kSupportConsoleInAk] / 100.0;
  double limit;
  if (a > 0.5 * dk_cm / 100.0) {
    limit = std::min(v_rd_max, v_rd_c);
    if (V >= limit) {
      rec->result_state = kArrangementVertical;
      out[kSupportConsoleAsB] = 10.0 * 0.7 * V / fyd;
    } else {
      rec->result_state = kArrangementByDetailing;
    }
  } else {
    limit = 0.3 * v_rd_max;
    if (V > limit) {
      rec->result_state = kArrangementHorizontal;
      out[kSupportConsoleAsB] = 0.5 * as_h;
    } else {
      rec->result_state = kArrangementByDetailing;
    }
  }
  out[kSupportConsoleLimit] = limit;
  out[kSupportConsoleAToH] = in[kSupportConsoleInAk] / dk_cm;

  out[kSupportConsoleZh1] = z_h;
  out[kSupportConsoleAsH1] = as_h;
  return result;
}

int Design_Support_Consoles(const Material_Set* materials, int kind, int method, double b,
                            double h, double c, double d_k, double d1_k, double V, double a_k,
                            double d1_k_lever, double theta, double kappa,
                            Support_Console_Values* values) {
  Support_Console_Record rec;
  Init_Support_Console_Record(&rec);
  rec.kind = kind;
  rec.variant = method;
  // The record only reads the set.
  rec.design_data = const_cast<Material_Set*>(materials);
  double* in = rec.inputs;
  in[kSupportConsoleInB] = b;
  in[kSupportConsoleInH] = h;
  in[kSupportConsoleInC] = c;
  in[kSupportConsoleInDk] = d_k;
  in[kSupportConsoleInD1k] = d1_k;
  in[kSupportConsoleInTheta] = kind == 0 ? 90.0 : theta;
  in[kSupportConsoleInKappa] = kind == 0 ? 1.0 : kappa;
  in[kSupportConsoleInV] = V;
  in[kSupportConsoleInAk] = a_k;
  in[kSupportConsoleInD1kLever] = d1_k_lever;
  in[kSupportConsoleInHForce] = 0.2 * V;
  in[kSupportConsoleInFurther] = 0.0;
  rec.kept[0] = rec.kept[1] = 0.0;

  const int result = Design_Support_Console(materials ? materials->newer_code : 1, &rec, 0);

  if (!values) return result;
  const double* out = rec.results;
  // The angle and the factor the design worked with: a direct load
  // introduction hangs the whole load up (Z_v = 1.0 C).
  const bool strut = Takes_Strut_Path(kind, theta);
  Support_Console_Values& v = *values;
  v.c = V;
  v.z_h = out[kSupportConsoleZh];
  v.as_h = out[kSupportConsoleAsH];
  v.z_h1 = out[kSupportConsoleZh1];
  v.as_h1 = out[kSupportConsoleAsH1];
  v.z_v = out[kSupportConsoleZv];
  v.as_v = out[kSupportConsoleAsV];
  v.z_v1 = out[kSupportConsoleZv1];
  v.as_v1 = out[kSupportConsoleAsV1];
  v.z_3 = out[kSupportConsoleZ3];
  v.z_s = out[kSupportConsoleZs];
  v.as_s = out[kSupportConsoleAsS];
  v.v_ed = out[kSupportConsoleVEd];
  v.v_rd_max = out[kSupportConsoleVRdMax];
  v.theta = strut ? theta : 90.0;
  v.kappa = strut ? kappa : 1.0;
  v.as_b = out[kSupportConsoleAsB];
  v.a_to_h = out[kSupportConsoleAToH];
  v.limit = out[kSupportConsoleLimit];
  v.text = Console_Arrangement_Text(rec.result_state);
  return result;
}

// Load console ---------------------------------------------------------------

int Design_Load_Console(int /*newer_code*/, Load_Console_Record* rec) {
  if (!rec) return 1;
  double* out = rec->results;
  for (double& v : rec->results) v = 0.0;
  rec->result_state[0] = 0;
  rec->result_state[1] = kArrangementNone;

  auto not_determined = [out]() {
    out[kLoadAsH] = out[kLoadAsB] = -1.0;
    return 1;
  };

  const Material_Set* ms = static_cast<const Material_Set*>(rec->design_data);
  const double* in = rec->inputs;
  const double dk_cm = in[kLoadInDk];
  const double d1k_cm = in[kLoadInD1k];
  // No effective depth, or the load beyond the face of the console.
  if (!Materials_Usable(ms) || dk_cm <= 0.0 || dk_cm <= d1k_cm || in[kLoadInA] < 0.0) {
    out[kLoadVRdMax] = -1.0;
    return not_determined();
  }

  const double d1 = d1k_cm / 100.0;
  const double D = dk_cm / 100.0;
  const double d = D - d1;
  const double a = in[kLoadInA] / 100.0;
  const double b = in[kLoadInB] / 100.0;
  const double V = in[kLoadInV];
  const double H = in[kLoadInHForce];
  const double fck = ms->concrete[0].fck;
  const double fyd = ms->rebar[0].fyd;

  out[kLoadAToH] = a / D;
  out[kLoadZ] = 100.0 * 0.9 * d;
  const double nu = Strut_Reduction(fck);
  const double v_rd_max = ms->concrete[0].fcd * 500.0 * nu * b * 0.9 * d;
  out[kLoadVRdMax] = v_rd_max;
  out[kLoadVEd] = V;
  out[kLoadD] = 100.0 * d;
  // From 2.5 V_Rd,max on the lever arm is gone.
  if (V >= 2.5 * v_rd_max) return not_determined();

  const double z0 = d * (1.0 - 0.4 * V / v_rd_max);
  const double z_v = V * a / z0;
  const double z_hh = H * (1.0 + d1 / z0);
  const double as_h = 10.0 * (z_v + z_hh) / fyd;
  out[kLoadZ0] = 100.0 * z0;
  out[kLoadZV] = z_v;
  out[kLoadZH] = z_hh;
  out[kLoadAsH] = as_h;

  // Splitting tension.
  const double sigma = H / (D * b) * 0.001;
  const double v_rd_c = Splitting_VRdc(ms, d, b, as_h, sigma, nullptr);
  double limit;
  if (a <= 0.5 * D) {
    limit = 0.3 * v_rd_max;
    if (V > limit) {
      rec->result_state[1] = kArrangementHorizontal;
      out[kLoadAsB] = 0.5 * as_h;
    } else {
      rec->result_state[1] = kArrangementByDetailing;
    }
  } else {
    limit = std::min(v_rd_max, v_rd_c);
    if (V >= limit) {
      rec->result_state[1] = kArrangementVertical;
      out[kLoadAsB] = 10.0 * 0.7 * V / fyd;
    } else {
      rec->result_state[1] = kArrangementByDetailing;
    }
  }
  out[kLoadLimit] = limit;
  return 0;
}

int Design_Load_Consoles(const Material_Set* materials, int method, double l_k, double b,
                         double d_k, double d1_k, double V, double a, Load_Console_Values* values) {
  Load_Console_Record rec;
  Init_Load_Console_Record(&rec);
  rec.options[kLoadOptKind] = 1;
  rec.options[kLoadOptMethod] = method;
  rec.options[kLoadOptFurther] = 0;
  double* in = rec.inputs;
  in[kLoadInLk] = l_k;
  in[kLoadInDk] = d_k;
  in[kLoadInB] = b;
  in[kLoadInD1k] = d1_k;
  in[kLoadInV] = V;
  in[kLoadInHForce] = 0.2 * V;
  in[kLoadInA] = a;
  // The record only reads the set.
  rec.design_data = const_cast<Material_Set*>(materials);

  const int result = Design_Load_Console(materials ? materials->newer_code : 1, &rec);

  if (!values) return result;
  const double* out = rec.results;
  Load_Console_Values& v = *values;
  v.z_h = out[kLoadZV] + out[kLoadZH];
  v.as_h = out[kLoadAsH];
  v.as_b = out[kLoadAsB];
  v.a_to_h = out[kLoadAToH];
  v.v_ed = out[kLoadVEd];
  v.limit = out[kLoadLimit];
  v.v_rd_max = out[kLoadVRdMax];
  v.text = Console_Arrangement_Text(rec.result_state[1]);
  return result;
}

// Results in the flight block -------------------------------------------------

void Store_Console_Results(Flight_Result_Block* block, int end,
                           const Support_Console_Values* support,
                           const Load_Console_Values* load) {
  if (!block || (end != kFoot && end != kHead)) return;
  Console_End_Results& stored = block->consoles[end];
  if (support) {
    stored.support = *support;
    if (!stored.support.text) stored.support.text = Console_Arrangement_Text(kArrangementNone);
  }
  if (load) {
    stored.load = *load;
    if (!stored.load.text) stored.load.text = Console_Arrangement_Text(kArrangementNone);
  }
}

// The step of the calculation --------------------------------------------------

namespace {

// The console data of the landing on which a flight end rests.
struct Console_End_Data {
  double d_k, d_k_load, l_k, a_k, d1_k;  // cm
  double c;                              // bottom axis distance of the landing (cm)
  double h;                              // depth of the flight end (cm)
};

Console_End_Data Console_Data(const Stairs_Record* r, int landing_type, double h) {
  switch (landing_type) {
    case 0:
      return {r->lower_console_thickness, r->lower_load_console_thickness,
              r->lower_console_length,    r->lower_console_bearing_distance,
              r->lower_console_axis_distance, r->lower_landing_cover_bottom, h};
    case 1:
      return {r->upper_console_thickness, r->upper_load_console_thickness,
              r->upper_console_length,    r->upper_console_bearing_distance,
              r->upper_console_axis_distance, r->upper_landing_cover_bottom, h};
    default:
      return {r->intermediate_console_thickness,    r->intermediate_load_console_thickness,
              r->intermediate_console_length,       r->intermediate_console_bearing_distance,
              r->intermediate_console_axis_distance, r->intermediate_landing_cover_bottom, h};
  }
}

// What a checking engineer asks beside the strut-and-tie values: whether
// the support console could be designed, which branch of V_Rd,ct decided
// the splitting tension, the tie of a cantilever bending design (for a
// console beyond a <= h) and the hanger that carries the load up into the
// landing at the load console.
// support_result and load_result are what the two designs returned: a
// failure is either the support console's failed strut check, which its
// own line names, or a design that stopped.
Console_End_Notes Console_Notes(const Material_Set* ms, const Console_End_Data& k, double V,
                                 const Support_Console_Values& s, int support_result,
                                 const Load_Console_Values& l, int load_result) {
  Console_End_Notes n{};
  n.support_cantilever_tie = n.load_cantilever_tie = -1.0;
  if (!Materials_Usable(ms)) {
    n.support_failed = n.load_failed = 1;
    return n;
  }
  const double fcd = ms->concrete[0].fcd, fyd = ms->rebar[0].fyd;
  const double H = 0.2 * V;
  n.h_force = H;
  // The lever of the strut-and-tie model, z0 = d (1 - 0.4 VEd / VRd,max).
  auto lever = [V](double d, double v_rd_max) {
    return v_rd_max > 0.0 ? d * (1.0 - 0.4 * V / v_rd_max) : 0.0;
  };
  const bool strut_failed = s.v_rd_max > 0.0 && V > s.v_rd_max;
  n.support_failed =
      ((support_result != 0 && !strut_failed) || s.as_h < -0.1 || (V > 0.001 && s.z_h <= 0.0))
          ? 1
          : 0;
  if (!n.support_failed) {
    const double d1 = Support_D1(k.d1_k, k.c);
    const double d = k.d_k / 100.0 - d1;
    const double sigma = H / (k.h / 100.0) * 0.001;
    bool minimum = false;
    Splitting_VRdc(ms, d, 1.0, s.as_h, sigma, &minimum);
    n.support_vrdc_minimum = minimum ? 1 : 0;
    n.support_cantilever_tie =
        Console_Cantilever_Tie(fcd, d, d1, (k.a_k + k.d1_k) / 100.0, V, H);
    n.support_d = 100.0 * d;
    n.support_z0 = 100.0 * lever(d, s.v_rd_max);
    n.support_sigma = sigma;
  }
  n.load_failed = (load_result != 0 || l.as_h < -0.1 || !(k.d_k_load > k.d1_k)) ? 1 : 0;
  if (!n.load_failed) {
    const double D = k.d_k_load / 100.0, d1 = k.d1_k / 100.0;
    const double sigma = H / D * 0.001;
    bool minimum = false;
    Splitting_VRdc(ms, D - d1, 1.0, l.as_h, sigma, &minimum);
    n.load_vrdc_minimum = minimum ? 1 : 0;
    n.load_cantilever_tie = Console_Cantilever_Tie(fcd, D - d1, d1, (k.l_k - k.a_k) / 100.0, V, H);
    n.load_d = 100.0 * (D - d1);
    n.load_z0 = 100.0 * lever(D - d1, l.v_rd_max);
    n.load_sigma = sigma;
  }
  n.load_hanger_as = fyd > 0.0 ? 10.0 * V / fyd : -1.0;
  return n;
}

void Design_Console_End(Stairs_Record* r, Flight_Result_Block* block, int end,
                         const Console_End_Data& k) {
  const double V = block->check_results[kCheckUltimate][Flight_Check_Support(kMaximum, end)];
  const double theta = std::atan(0.9 * (k.d_k - k.d1_k) / (k.d1_k + k.a_k)) * 180.0 / kPi;
  const double kappa = theta < 45.0 ? theta / 45.0 : (90.0 - theta) / 45.0;
  const int kind = r->console_load_indirect;

  // Both results are stored whatever the designs return; their failures
  // go into the notes, which the document and the error list name.
  Support_Console_Values s{};
  const int support = Design_Support_Consoles(&r->materials, kind, 3, 100.0, k.h, k.c, k.d_k,
                                              k.d1_k, V, k.a_k, k.d1_k, theta, kappa, &s);
  Load_Console_Values l{};
  const int load = Design_Load_Consoles(&r->materials, 4, k.l_k, 100.0, k.d_k_load, k.d1_k, V,
                                        k.l_k - k.a_k, &l);
  Store_Console_Results(block, end, &s, &l);
  block->consoles[end].notes = Console_Notes(&r->materials, k, V, s, support, l, load);
}

}  // namespace

int Design_Part_Consoles(Stairs_Record* r, int part, const Stairs_Calc_Context& context) {
  if (!r || part < 0 || part >= kFlightTypesMax) return 1;
  Flight_Result_Block* block = &r->flight_results[part];
  const int n = r->flight_count;
  const Analysed_Stairs_Geometry& geo = context.geometry;
  const double landing[3] = {r->lower_landing_thickness, r->upper_landing_thickness,
                             r->intermediate_landing_thickness};
  const int connection[3] = {r->foot_connection, r->head_connection, r->intermediate_connection};

  // Each end at the depth of its own joint: a foot and a head on the same
  // intermediate landing lie at different rises.
  int types[2] = {0, 1};
  Get_Part_Landing_Types(part, n, &types[kFoot], &types[kHead]);
  for (int end : {kFoot, kHead}) {
    const int t = types[end];
    if (t < 0 || t > 2 || connection[t] != 2) continue;
    const double h = landing[t] + geo.end_layer[part][end];
    Design_Console_End(r, block, end, Console_Data(r, t, h));
  }
  return 0;
}

int Design_Stairs_Consoles(Stairs_Record* r, const Stairs_Calc_Context& context) {
  if (!r) return 1;
  const int parts = std::min(r->calc_state, kFlightTypesMax);
  int result = 0;
  for (int i = 0; i < parts; ++i)
    if (Design_Part_Consoles(r, i, context) != 0) result = 1;
  return result;
}
