#include "stairs/analysis/flight_beam.hpp"

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/analysis/reinforcement.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

// Envelope triples: 0 max N, 1 min N, 2 max V, 3 min V, 4 max M, 5 min M.
namespace {

constexpr double kTol = 0.001;

double* Triple(double* envelope, int k) { return envelope + 3 * k; }

void Set_Triple(double* t, double n, double v, double m) {
  t[0] = n;
  t[1] = v;
  t[2] = m;
}

void Clear_Results(Flight_Beam_Model* m) {
  m->m_b = m->m_c = 0.0;
  m->span_moment[0] = m->span_moment[1] = m->span_moment[2] = 0.0;
  m->a = m->b = m->c = m->d = 0.0;
  m->v_b_left = m->v_b_right = m->v_c_left = m->v_c_right = 0.0;
}

// Load of a span as the solvers see it: 0 unless the span is loaded.
double Span_Load(const Flight_Beam_Model* m, int bit, double q) {
  return (m->loaded_spans & bit) ? q : 0.0;
}

}  // namespace

void Init_Flight_Envelope(double* envelope) {
  if (envelope == nullptr) return;
  for (int k = 0; k < 6; ++k) {
    double* t = Triple(envelope, k);
    t[0] = t[1] = t[2] = 0.0;
    t[k / 2] = (k % 2 == 0) ? -1e15 : 1e15;
  }
}

void Update_Flight_Envelope(double* envelope, double n, double v, double m) {
  if (envelope == nullptr) return;
  const double value[3] = {n, v, m};
  for (int i = 0; i < 3; ++i) {
    double* at_max = Triple(envelope, 2 * i);
    double* at_min = Triple(envelope, 2 * i + 1);
    if (value[i] > at_max[i]) Set_Triple(at_max, n, v, m);
    if (value[i] < at_min[i]) Set_Triple(at_min, n, v, m);
  }
}

namespace {

// Largest moment of a span with the moments m_start and m_end at its ends,
// the shear v_start next to its start and the uniform load q: the vertex of
// the parabola where the shear vanishes inside the span, else the larger
// end moment (an end reaction pointing down gives no positive span moment).
double Span_Maximum(double m_start, double v_start, double q, double length, double m_end) {
  if (length <= 0.0) return 0.0;
  if (q > 0.0 && v_start > 0.0 && v_start / q < length)
    return m_start + v_start * v_start / (2.0 * q);
  return std::fmax(m_start, m_end);
}

}  // namespace

void Solve_Continuous_Beam(Flight_Beam_Model* model) {
  if (model == nullptr) return;
  Clear_Results(model);
  const double l1 = model->l1, l2 = model->l2, l3 = model->l3;
  const double i1 = model->i1, i2 = model->i2, i3 = model->i3;
  if (i2 <= 0.0 || l2 <= 0.0) return;
  const double q1 = Span_Load(model, kBeamSpan1, model->q1);
  const double q2 = Span_Load(model, kBeamSpan2, model->q2);
  const double q3 = Span_Load(model, kBeamSpan3, model->q3);
  const bool load1 = (model->loaded_spans & kBeamSpan1) != 0;
  const bool load2 = (model->loaded_spans & kBeamSpan2) != 0;
  const bool load3 = (model->loaded_spans & kBeamSpan3) != 0;

  // Reduced lengths and load terms of the three-moment equations.
  const double r1 = i1 > 0.0 ? l1 * i2 / i1 : 0.0;
  const double r2 = l2;
  const double r3 = i3 > 0.0 ? l3 * i2 / i3 : 0.0;
  const double a1 = q1 * l1 * l1 * r1;
  const double a2 = q2 * l2 * l2 * r2;
  const double a3 = q3 * l3 * l3 * r3;
  const double s1 = r1 + r2;
  const double s3 = r3 + r2;
  const double k = 4.0 * s1 * s3;

  double mb = 0.0, mc = 0.0;
  const bool has1 = l1 != 0.0, has3 = l3 != 0.0;
  if (has1 && has3) {
    const double kk = k - r2 * r2;
    if (load1) {
      mb = -s3 * a1 / (2.0 * kk);
      mc = a1 * r2 / (4.0 * kk);
    }
    if (load2) {
      mb -= (2.0 * r3 + r2) * a2 / (4.0 * kk);
      mc -= (2.0 * r1 + r2) * a2 / (4.0 * kk);
    }
    if (load3) {
      mb += r2 * a3 / (4.0 * kk);
      mc -= a3 * s1 / (2.0 * kk);
    }
  } else if (has1 || has3) {
    if (load1) mb = -a1 * s3 / (2.0 * k);
    if (load2) {
      if (!has3) mb -= a2 * s3 / (2.0 * k);
      if (!has1) mc -= a2 * s1 / (2.0 * k);
    }
    if (load3) mc -= q3 * s1 * l3 * l3 * r3 / (2.0 * k);
  }
  model->m_b = mb;
  model->m_c = mc;

  model->a = q1 * l1 / 2.0;
  model->v_b_left = -q1 * l1 / 2.0;
  if (l1 > 0.0) {
    model->a += mb / l1;
    model->v_b_left += mb / l1;
  }
  model->v_b_right = q2 * l2 / 2.0 + (mc - mb) / l2;
  model->v_c_left = (mc - mb) / l2 - q2 * l2 / 2.0;
  model->d = q3 * l3 / 2.0;
  model->v_c_right = q3 * l3 / 2.0;
  if (l3 > 0.0) {
    model->d += mc / l3;
    model->v_c_right -= mc / l3;
  }
  model->b = model->v_b_right - model->v_b_left;
  model->c = model->v_c_right - model->v_c_left;
  model->span_moment[0] = Span_Maximum(0.0, model->a, q1, l1, mb);
  model->span_moment[1] = Span_Maximum(mb, model->v_b_right, q2, l2, mc);
  model->span_moment[2] = Span_Maximum(0.0, model->d, q3, l3, mc);
}

void Solve_Simple_Beam(Flight_Beam_Model* model) {
  if (model == nullptr) return;
  Clear_Results(model);
  const double l1 = model->l1, l2 = model->l2, l3 = model->l3;
  if (model->i2 <= 0.0 || l2 <= 0.0) return;
  const double q1 = Span_Load(model, kBeamSpan1, model->q1);
  const double q2 = Span_Load(model, kBeamSpan2, model->q2);
  const double q3 = Span_Load(model, kBeamSpan3, model->q3);
  const double length = l1 + l2 + l3;
  const double r[3] = {q1 * l1, q2 * l2, q3 * l3};
  const double x[3] = {l1 / 2.0, l1 + l2 / 2.0, l1 + l2 + l3 / 2.0};
  double d = 0.0;
  for (int i = 0; i < 3; ++i) d += r[i] * x[i] / length;
  const double a = r[0] + r[1] + r[2] - d;
  model->a = a;
  model->d = d;
  model->v_b_left = model->v_b_right = a - q1 * l1;
  model->v_c_left = model->v_c_right = q3 * l3 - d;
  model->m_b = a * l1 - q1 * l1 * l1 / 2.0;
  model->m_c = d * l3 - q3 * l3 * l3 / 2.0;
}

namespace {

// Geometry and loads of one flight type, lengths in m.
struct Beam_Input {
  double alpha = 0.0, sin_a = 0.0, cos_a = 1.0;
  double foot_t = 0.0, head_t = 0.0;    // landing thicknesses
  double foot_len = 0.0, head_len = 0.0; // landing lengths in the beam
  double l_l = 0.0, l_r = 0.0;           // horizontal lengths of the flight slab
  int foot_conn = 0, head_conn = 0;
  int foot_support = 0, head_support = 0;
  double d = 0.0, l_flight = 0.0, height = 0.0;
  bool foot_rigid = false, head_rigid = false;
  bool simple = false;
  double landing_factor = 1.0;
  // Loads per m² of plan.
  double g_foot = 0.0, g_head = 0.0, g_flight = 0.0;  // dead load incl. self weight
  double p_foot = 0.0, p_head = 0.0, p_flight = 0.0;  // live loads
};

// Points along the developed axis: [x0, x1] is the flight range (flight slab
// with its horizontal lengths); outside it lie the landings that the points
// cover.
struct Point_Layout {
  double x0 = 0.0, x1 = 0.0, total = 0.0;
  double inclined = 0.0;  // axis length of the inclined flight
  double step_foot = 0.0, step_l = 0.0, step_flight = 0.0, step_r = 0.0, step_head = 0.0;
  int count = 0;
};

int Step_Count(double x) {
  const int c = static_cast<int>(Round_To_Whole_Number(10.0 * x));
  return c < 1 ? 1 : c;
}

double Flight_Self_Weight(const Stairs_Record* r, const Beam_Input& in) {
  return r->unit_weight_slab * in.d / in.cos_a + Flight_Step_Weight(r, in.l_flight, in.height);
}

// Plan distance from the start of the flight range and the local slope: the
// horizontal lengths count fully with slope 0, the inclined flight by its
// projection. Points on a kink take the inclined side.
void Flight_Range_Position(const Beam_Input& in, const Point_Layout& p, double s, double* u,
                           double* sin_l, double* cos_l) {
  const double t = s - p.x0;
  const bool has_l = in.l_l > kTol;
  const bool has_r = in.l_r > kTol;
  const double start = has_l ? in.l_l : 0.0;
  const double end = start + p.inclined;
  if (t <= start) {
    *u = t;
  } else if (t <= end) {
    *u = start + (t - start) * in.cos_a;
  } else {
    *u = start + in.l_flight + (t - end);
  }
  const bool horizontal = (has_l && t < start - kTol) || (has_r && t > end + kTol);
  *sin_l = horizontal ? 0.0 : in.sin_a;
  *cos_l = horizontal ? 1.0 : in.cos_a;
}

struct Group_Beam {
  Flight_Beam_Model model{};
  bool evaluated = false;
};

void Fill_Model_Spans(const Beam_Input& in, Flight_Beam_Model* m) {
  m->l1 = in.foot_len;
  m->l2 = in.l_l + in.l_flight + in.l_r;
  m->l3 = in.head_len;
  m->i1 = in.foot_t * in.foot_t * in.foot_t / 12.0;
  m->i2 = in.d * in.d * in.d / 12.0;
  m->i3 = in.head_t * in.head_t * in.head_t / 12.0;
}

void Solve_Group(const Beam_Input& in, int group, Group_Beam* g, double* results) {
  Flight_Beam_Model& m = g->model;
  m = Flight_Beam_Model{};
  Fill_Model_Spans(in, &m);
  const double factor = in.simple ? in.landing_factor : 1.0;
  switch (group) {
    case 0:
      m.q1 = in.g_foot * factor;
      m.q2 = in.g_flight;
      m.q3 = in.g_head * factor;
      m.loaded_spans = kBeamSpan1 | kBeamSpan2 | kBeamSpan3;
      break;
    case 1:
      m.q1 = in.p_foot * factor;
      m.loaded_spans = kBeamSpan1;
      break;
    case 2:
      m.q3 = in.p_head * factor;
      m.loaded_spans = kBeamSpan3;
      break;
    default:
      m.q2 = in.p_flight;
      m.loaded_spans = kBeamSpan2;
      break;
  }
  if (in.simple) {
    Solve_Simple_Beam(&m);
    results[Group_Place(kFoot, kGroupSupport)] = m.a;
    results[Group_Place(kHead, kGroupSupport)] = m.d;
  } else {
    Solve_Continuous_Beam(&m);
    results[Group_Place(kFoot, kGroupSupport)] = m.b;
    results[Group_Place(kHead, kGroupSupport)] = m.c;
  }
  results[Group_Place(kFoot, kGroupMoment)] = m.m_b;
  results[Group_Place(kFoot, kGroupShear)] = m.v_b_right;
  results[Group_Place(kHead, kGroupMoment)] = m.m_c;
  results[Group_Place(kHead, kGroupShear)] = m.v_c_left;
  g->evaluated = true;
}

// N, V, M of one load group at position s.
void Group_Forces(const Beam_Input& in, const Point_Layout& p, int group, const Group_Beam& g,
                  double s, double* n, double* v, double* m) {
  *n = *v = *m = 0.0;
  const Flight_Beam_Model& b = g.model;
  const double factor = in.simple ? in.landing_factor : 1.0;
  if (s < p.x0 - kTol) {
    // Foot landing: a span from its back edge to the flight.
    double q = 0.0;
    if (group == 0) q = factor * in.g_foot;
    if (group == 1) q = factor * in.p_foot;
    *v = b.a - q * s;
    *m = (b.a - q * s / 2.0) * s;
    return;
  }
  if (s > p.x1 + kTol) {
    // Head landing, from the flight's head end.
    const double u = s - p.x1;
    double q = 0.0;
    if (group == 0) q = factor * in.g_head;
    if (group == 2) q = factor * in.p_head;
    *v = b.v_c_right - q * u;
    *m = (b.v_c_right - q * u / 2.0) * u + b.m_c;
    return;
  }
  double u, sin_l, cos_l;
  Flight_Range_Position(in, p, s, &u, &sin_l, &cos_l);
  const double v0 = b.v_b_right;
  const double m0 = b.m_b;
  double q = 0.0;
  if (group == 0) q = in.g_flight;
  if (group == 3) q = in.p_flight;
  *n = sin_l * (q * u - v0);
  *v = -cos_l * (q * u - v0);
  *m = (v0 - q * u / 2.0) * u + m0;
}

// The combinations of one check slot, fed into an envelope of triples:
// G with gamma_G and then with 1.0, each with every set of the live loads
// that the beam carries (the flight's, and the landing's at each rigid end),
// the live loads with gamma_Q. A live load that relieves a place is thus
// left off there, whichever the others are.
struct Combination_Input {
  const double* g;    // permanent
  const double* qf;   // live on the flight
  const double* q1;   // live on the foot landing
  const double* q2;   // live on the head landing
  int width;          // values per triple
};

template <typename Feed>
void Feed_Combinations(const Beam_Input& in, double gamma_g, double gamma_q,
                       const Combination_Input& c, Feed feed) {
  double value[3];
  const double gammas[2] = {gamma_g, 1.0};
  for (double gamma : gammas) {
    auto put = [&](bool f, bool l1, bool l2) {
      for (int j = 0; j < c.width; ++j) {
        double live = 0.0;
        if (f) live += c.qf[j];
        if (l1) live += c.q1[j];
        if (l2) live += c.q2[j];
        value[j] = gamma * c.g[j] + gamma_q * live;
      }
      feed(value);
    };
    put(false, false, false);
    put(true, false, false);
    if (in.foot_rigid) {
      put(false, true, false);
      put(true, true, false);
    }
    if (in.head_rigid) {
      put(false, false, true);
      put(true, false, true);
    }
    if (in.foot_rigid && in.head_rigid) {
      put(true, true, true);
      // Both landings loaded, the flight empty: the largest hogging moment
      // inside the flight next to its rigid ends.
      put(false, true, true);
    }
  }
}

void Slot_Factors(int slot, int category, double* gamma_g, double* gamma_q) {
  if (slot == 0) {
    *gamma_g = 1.35;
    *gamma_q = 1.5;
  } else if (slot == 1) {
    *gamma_g = 1.0;
    *gamma_q = Load_Category_Psi2(category);
  } else {
    *gamma_g = 1.0;
    *gamma_q = 1.0;
  }
}

void Free_Block_Arrays(Flight_Result_Block* block) {
  MEM_FREE(block->positions);
  block->positions = nullptr;
  MEM_FREE(block->points);
  block->points = nullptr;
  for (auto& group : block->group_arrays)
    for (double*& array : group) {
      MEM_FREE(array);
      array = nullptr;
    }
}

}  // namespace

double Flight_Step_Weight(const Stairs_Record* r, double l, double height) {
  if (!r) return 0.0;
  const double s = r->riser * 0.01;
  const double a = r->tread * 0.01;
  if (!(a > kTol) || !(l > kTol)) return 0.0;
  const double a1 = r->foot_step_offset * 0.01;
  const int k = r->steps_per_flight;
  const int n = r->flight_count;
  // k - 1 full steps, the steps over the offset a1 and the rest a2 at the
  // top, whose step takes what the full steps leave of the flight's rise.
  const double a2 = l - a1 - (k - 1) * a;
  const double r2 = a2 * s / a;
  const double top = n < 1 ? 0.0 : height / n - r2 - (k - 1) * s;
  return r->unit_weight_steps / l *
         ((top + r2 / 2.0) * a2 + (k - 1) * s * a / 2.0 + (a1 / 2.0) * (a1 * s / a));
}

namespace {

// The flight type's geometry in m: slope and dimensions, a landing length
// kept only at a rigid connection (only such a landing is part of the beam).
Beam_Input Read_Beam_Geometry(const Flight_Type_Geometry& geo) {
  Beam_Input in;
  in.alpha = geo.slope;
  in.sin_a = std::sin(in.alpha);
  in.cos_a = geo.cos_slope;
  in.foot_t = geo.foot_thickness, in.head_t = geo.head_thickness;
  in.foot_len = geo.foot_landing_length, in.head_len = geo.head_landing_length;
  in.l_l = geo.foot_step_on_length, in.l_r = geo.head_step_on_length;
  in.foot_conn = geo.foot_connection, in.head_conn = geo.head_connection;
  in.foot_support = geo.foot_support, in.head_support = geo.head_support;
  in.d = geo.slab_thickness, in.l_flight = geo.flight_length, in.height = geo.total_rise;
  in.foot_rigid = in.foot_conn == 1;
  in.head_rigid = in.head_conn == 1;
  if (!in.foot_rigid) in.foot_len = 0.0;
  if (!in.head_rigid) in.head_len = 0.0;
  return in;
}

// The simple beam model when both landings rest only on their back edge,
// with the factor on the landing loads: the strip of the flight carries the
// landing across the stairwell's width beside it, half the gap between two
// flights each (B/2 over b), the whole width beside a single flight (B/b).
void Choose_Beam_Model(const Stairs_Record* record, Beam_Input& in, Flight_Result_Block* block) {
  in.simple = in.foot_support == 2 && in.head_support == 2;
  if (in.simple) block->status |= FLIGHT_SIMPLE_BEAM;
  const double b = record->flight_width * 0.01;
  const double well = record->stairwell_width * 0.01;
  if (in.simple && record->flight_count > 1 && b > kTol && (well - 2.0 * b) / b > kTol)
    in.landing_factor = 1.0 + 0.5 * (well - 2.0 * b) / b;
  else if (in.simple && record->flight_count == 1 && b > kTol && (well - b) / b > kTol)
    in.landing_factor = well / b;
  block->landing_load_factor = in.landing_factor;
}

// Self weights per m² of plan and the loads of the load groups.
// The loads at either end are those of the landing there: the lower, the
// upper or an intermediate one.
struct Landing_Loads {
  double extra_dead, live;
};

Landing_Loads Loads_Of_Landing_Type(const Stairs_Record* record, int landing_type) {
  switch (landing_type) {
    case 0: return {record->lower_landing_extra_dead_load, record->lower_landing_live_load};
    case 1: return {record->upper_landing_extra_dead_load, record->upper_landing_live_load};
    default:
      return {record->intermediate_landing_extra_dead_load,
              record->intermediate_landing_live_load};
  }
}

void Set_Beam_Loads(const Stairs_Record* record, int flight_type, Beam_Input& in,
                    Flight_Result_Block* block) {
  int foot_type = 0, head_type = 1;
  Get_Part_Landing_Types(flight_type, record->flight_count, &foot_type, &head_type);
  const Landing_Loads foot = Loads_Of_Landing_Type(record, foot_type);
  const Landing_Loads head = Loads_Of_Landing_Type(record, head_type);
  block->foot_landing_self_weight = record->unit_weight_slab * in.foot_t;
  block->head_landing_self_weight = record->unit_weight_slab * in.head_t;
  block->flight_self_weight = Flight_Self_Weight(record, in);
  in.g_foot = foot.extra_dead + block->foot_landing_self_weight;
  in.g_head = head.extra_dead + block->head_landing_self_weight;
  in.g_flight = record->flight_extra_dead_load + block->flight_self_weight;
  in.p_foot = foot.live;
  in.p_head = head.live;
  in.p_flight = record->flight_live_load;
}

// The stretches along the developed axis and their steps; the number of
// points is the return value.
int Lay_Out_Points(const Beam_Input& in, Point_Layout& p) {
  p.inclined = in.l_flight / in.cos_a;
  int steps = 0;
  double foot_in_points = 0.0, head_in_points = 0.0;
  if (p.inclined > kTol) {
    steps += Step_Count(p.inclined);
    p.step_flight = p.inclined / Step_Count(p.inclined);
    p.total += p.inclined;
  }
  if (in.l_l > kTol) {
    steps += Step_Count(in.l_l);
    p.step_l = in.l_l / Step_Count(in.l_l);
    p.total += in.l_l;
  }
  if (in.l_r > kTol) {
    steps += Step_Count(in.l_r);
    p.step_r = in.l_r / Step_Count(in.l_r);
    p.total += in.l_r;
  }
  if (in.foot_support == 2 && in.foot_len > kTol) {
    steps += Step_Count(in.foot_len);
    p.step_foot = in.foot_len / Step_Count(in.foot_len);
    p.total += in.foot_len;
    foot_in_points = in.foot_len;
  }
  if (in.head_support == 2 && in.head_len > kTol) {
    steps += Step_Count(in.head_len);
    p.step_head = in.head_len / Step_Count(in.head_len);
    p.total += in.head_len;
    head_in_points = in.head_len;
  }
  // The flight range lies between the landings that the points cover; in
  // the continuous model a rigid landing resting on its back edge is
  // evaluated as the landing span it is, not with the flight formulas.
  p.x0 = foot_in_points;
  p.x1 = p.total - head_in_points;
  return steps + 1;
}

// The block's arrays for n points; 1 when one cannot be allocated.
int Allocate_Point_Arrays(Flight_Result_Block* block, int n) {
  Free_Block_Arrays(block);
  block->point_count = 0;
  block->positions = static_cast<double*>(MEM_CALLOC(n, sizeof(double)));
  if (block->positions == nullptr) return 1;
  block->points = static_cast<Flight_Point_Record*>(MEM_CALLOC(n, sizeof(Flight_Point_Record)));
  if (block->points == nullptr) return 1;
  for (auto& group : block->group_arrays)
    for (double*& array : group) {
      array = static_cast<double*>(MEM_CALLOC(n, sizeof(double)));
      if (array == nullptr) return 1;
    }
  block->point_count = n;
  block->status |= FLIGHT_ARRAYS_ALLOCATED;
  return 0;
}

// The positions along the developed axis, each adding the step of the
// stretch it lies in.
void Place_Positions(const Beam_Input& in, const Point_Layout& p, Flight_Result_Block* block,
                     int n) {
  double s = 0.0;
  int i = 0;
  while (i < n && s <= p.total + kTol) {
    block->positions[i++] = s;
    double step;
    if (s < p.x0 - kTol)
      step = p.step_foot;
    else if (s < p.x0 + in.l_l - kTol)
      step = p.step_l;
    else if (s < p.x1 - in.l_r - kTol)
      step = p.step_flight;
    else if (s < p.x1 - kTol)
      step = p.step_r;
    else
      step = p.step_head;
    if (step <= 0.0) break;
    s += step;
  }
}

// The envelopes of every active check slot at every point.
void Envelope_Points(const Stairs_Record* record, const Stairs_Calc_Context& context,
                     const Beam_Input& in, Flight_Result_Block* block, int n) {
  for (int slot = 0; slot < 4; ++slot) {
    if (!context.checks.Runs(slot)) continue;
    double gamma_g, gamma_q;
    Slot_Factors(slot, record->live_load_category, &gamma_g, &gamma_q);
    for (int i = 0; i < n; ++i) {
      double triples[4][3];
      for (int g = 0; g < 4; ++g)
        for (int j = 0; j < 3; ++j) triples[g][j] = block->group_arrays[g][j][i];
      double* envelope = block->points[i].checks[slot].envelope;
      Init_Flight_Envelope(envelope);
      const Combination_Input c{triples[0], triples[3], triples[1], triples[2], 3};
      Feed_Combinations(in, gamma_g, gamma_q, c, [&](const double* t) {
        Update_Flight_Envelope(envelope, t[0], t[1], t[2]);
      });
    }
  }
}

// Moment of the flight as a simply supported single span, in the
// continuous model with at least one rigid end.
void Add_Single_Span_Moments(const Stairs_Record* record, const Stairs_Calc_Context& context,
                             const Beam_Input& in, const Point_Layout& p,
                             Flight_Result_Block* block, int n) {
  if (in.simple || !(in.foot_rigid || in.head_rigid)) return;
  block->status |= FLIGHT_SPAN_MOMENT_SINGLE;
  Flight_Beam_Model single{};
  single.l2 = in.l_l + in.l_flight + in.l_r;
  single.i2 = in.d * in.d * in.d / 12.0;
  single.loaded_spans = kBeamSpan2;
  single.q2 = in.g_flight;
  Solve_Continuous_Beam(&single);
  const double a_g = single.b;
  single.q2 = in.p_flight;
  Solve_Continuous_Beam(&single);
  const double a_q = single.b;
  for (int i = 0; i < n; ++i) {
    const double s = block->positions[i];
    if (s < p.x0 - kTol || s > p.x1 + kTol) continue;
    double u, sin_l, cos_l;
    Flight_Range_Position(in, p, s, &u, &sin_l, &cos_l);
    const double m0_g = (a_g - in.g_flight * u / 2.0) * u;
    const double m0_q = (a_q - in.p_flight * u / 2.0) * u;
    block->group_arrays[kGroupPermanent][kGroupArrayM0][i] = m0_g;
    block->group_arrays[kGroupFlight][kGroupArrayM0][i] = m0_q;
    for (int slot = 0; slot < 4; ++slot) {
      if (!context.checks.Runs(slot)) continue;
      double gamma_g, gamma_q;
      Slot_Factors(slot, record->live_load_category, &gamma_g, &gamma_q);
      double* envelope = block->points[i].checks[slot].envelope;
      const double candidates[4] = {gamma_g * m0_g, gamma_g * m0_g + gamma_q * m0_q, m0_g,
                                    m0_g + gamma_q * m0_q};
      for (double m : candidates) {
        double& max_m = Triple(envelope, kRowMaxM)[kComponentM];
        double& min_m = Triple(envelope, kRowMinM)[kComponentM];
        if (m > max_m) max_m = m;
        if (m < min_m) min_m = m;
      }
    }
  }
}

// Envelope values below the tolerance become 0.
void Zero_Small_Values(Flight_Result_Block* block, int n) {
  for (int i = 0; i < n; ++i)
    for (int slot = 0; slot < 4; ++slot)
      for (int j = 0; j < kFlightEnvelopeValues; ++j) {
        double& v = block->points[i].checks[slot].envelope[j];
        if (std::fabs(v) < kTol) v = 0.0;
      }
}

// Support forces and the moments and shears at both ends per check slot.
void Write_End_Results(const Stairs_Record* record, const Stairs_Calc_Context& context,
                       const Beam_Input& in, Flight_Result_Block* block) {
  for (int slot = 0; slot < 4; ++slot) {
    if (!context.checks.Runs(slot)) continue;
    double gamma_g, gamma_q;
    Slot_Factors(slot, record->live_load_category, &gamma_g, &gamma_q);
    double* out = block->check_results[slot];
    const double (*gr)[6] = block->group_results;

    // Support forces (foot, head), seeded with the first combination.
    double support[4][2];
    for (int g = 0; g < 4; ++g) {
      support[g][0] = gr[g][Group_Place(0, kGroupSupport)];
      support[g][1] = gr[g][Group_Place(1, kGroupSupport)];
    }
    double min_f[2] = {gamma_g * support[0][0], gamma_g * support[0][1]};
    double max_f[2] = {min_f[0], min_f[1]};
    const Combination_Input cs{support[0], support[3], support[1], support[2], 2};
    Feed_Combinations(in, gamma_g, gamma_q, cs, [&](const double* f) {
      for (int e = 0; e < 2; ++e) {
        if (f[e] > max_f[e]) max_f[e] = f[e];
        if (f[e] < min_f[e]) min_f[e] = f[e];
      }
    });
    for (int e = 0; e < 2; ++e) {
      out[Flight_Check_Support(kMinimum, e)] = min_f[e];
      out[Flight_Check_Support(kMaximum, e)] = max_f[e];
    }

    // Moments and shears at both ends of the flight.
    for (int end = 0; end < 2; ++end) {
      double t[4][3];
      for (int g = 0; g < 4; ++g) {
        t[g][0] = 0.0;
        t[g][1] = gr[g][Group_Place(end, kGroupShear)];
        t[g][2] = gr[g][Group_Place(end, kGroupMoment)];
      }
      Flight_Envelope envelope;
      Init_Flight_Envelope(envelope);
      const Combination_Input ce{t[0], t[3], t[1], t[2], 3};
      Feed_Combinations(in, gamma_g, gamma_q, ce, [&](const double* x) {
        Update_Flight_Envelope(envelope, x[0], x[1], x[2]);
      });
      const int row_m[2] = {kRowMinM, kRowMaxM}, row_v[2] = {kRowMinV, kRowMaxV};
      for (int x = kMinimum; x <= kMaximum; ++x) {
        const double* at_m = Triple(envelope, row_m[x]);
        const double* at_v = Triple(envelope, row_v[x]);
        out[Flight_Check_End(x, end, kEndMomentAtM)] = at_m[kComponentM];
        out[Flight_Check_End(x, end, kEndShearAtM)] = at_m[kComponentV];
        out[Flight_Check_End(x, end, kEndShearAtV)] = at_v[kComponentV];
        out[Flight_Check_End(x, end, kEndMomentAtV)] = at_v[kComponentM];
      }
    }
  }
}

}  // namespace

int Analyse_Flight_Beam(Stairs_Record* record, int flight_type,
                        const Stairs_Calc_Context& context) {
  if (record == nullptr || flight_type < 0 || flight_type >= kFlightTypesMax) return 1;
  Flight_Result_Block* block = &record->flight_results[flight_type];

  Beam_Input in = Read_Beam_Geometry(context.geometry.flights[flight_type]);
  Choose_Beam_Model(record, in, block);
  Set_Beam_Loads(record, flight_type, in, block);
  Point_Layout p;
  const int n = Lay_Out_Points(in, p);
  if (Allocate_Point_Arrays(block, n) != 0) return 1;

  // Beam solutions of the load groups.
  Group_Beam groups[4];
  const int permanent = kGroupPermanent, foot = kGroupFootLanding, head = kGroupHeadLanding;
  Solve_Group(in, permanent, &groups[permanent], block->group_results[permanent]);
  if (in.foot_rigid) Solve_Group(in, foot, &groups[foot], block->group_results[foot]);
  if (in.head_rigid) Solve_Group(in, head, &groups[head], block->group_results[head]);
  Solve_Group(in, kGroupFlight, &groups[kGroupFlight], block->group_results[kGroupFlight]);

  Place_Positions(in, p, block, n);
  // Internal forces per load group and point.
  for (int g = 0; g < 4; ++g) {
    if (!groups[g].evaluated) continue;
    for (int i = 0; i < n; ++i)
      Group_Forces(in, p, g, groups[g], block->positions[i], &block->group_arrays[g][kGroupArrayN][i],
                   &block->group_arrays[g][kGroupArrayV][i], &block->group_arrays[g][kGroupArrayM][i]);
  }

  Envelope_Points(record, context, in, block, n);
  Add_Single_Span_Moments(record, context, in, p, block, n);
  Zero_Small_Values(block, n);
  Write_End_Results(record, context, in, block);
  return 0;
}
