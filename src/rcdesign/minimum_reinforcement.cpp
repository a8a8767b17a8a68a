// Minimum reinforcement of columns, compression members and beams, and the
// robustness reinforcement from the loads with the cracking moment.
//
// Units: Ac in cm², N in kN, strengths in MN/m².  An area of N / f in
// kN / (MN/m²) is 10 cm², so the force terms carry the factor 10; the fixed
// column values are ratios of Ac.

#include <algorithm>
#include <cmath>

#include "annex/designation.hpp"
#include "common/numeric.hpp"
#include "rcdesign/calc_state.hpp"

namespace rcdesign_detail {

namespace {

// The rule is chosen per load by the first match in Select_Rule. Column and compression minima are
// totals shared between the layers, while the beam minimum applies to each layer in full.
enum Rule { kNone, kColumn, kCompression, kBeam };

Rule Select_Rule(const Calc_Context& c, const Load_Design_Result& R, double N) {
  const Section_Design_Record* rec = c.rec;
  const int t = rec->design_type;
  const bool f2_800 = (R.flags_2 & 0x800u) != 0;
  const bool tension_centric = (R.flags & 0x20000000u) != 0;
  // In cm²; a negative value also counts as no area here.
  const bool no_areas = R.as_req[0] < 0.005 && R.as_req[1] < 0.005;
  // The order of the tests decides: member kind 3 and design type 6 win over every state of the
  // load, and the beam rule is reached only when no column or compression test matched.
  if (rec->member_kind == 3 || t == 6) return kColumn;
  if (t == 7) {
    if (c.r == 3 ||
        (c.r == 1 && (f2_800 || tension_centric || (std::fabs(N) > 0.001 && no_areas))))
      return kColumn;
    if (rec->member_kind == 2) return kCompression;
  } else {
    if (rec->member_kind == 2 || c.r == 3) return kCompression;
    if (c.r == 1 && (f2_800 || (N < -0.001 && no_areas))) return kCompression;
  }
  if (rec->member_kind == 1 || ((c.r == 1 || c.r == 2) && !f2_800 && !tension_centric))
    return kBeam;
  return kNone;
}

// Total column minimum (cm²).
double Column_Total(const Calc_Context& c, double N) {
  const Material_Set& ms = c.rec->materials;
  const double Ac = c.rec->concrete_area * 10000.0;
  const double fcd = ms.concrete[0].fcd, fyd = ms.rebar[0].fyd;
  const NA_EC2_Block* na = ms.ec2;
  if (c.ec2 && na != nullptr && na->variant == 0 && na->opt_as_min_col == 1)
    return na->as_min_col_low * Ac;
  if (ms.onorm) return 0.0028 * Ac;
  // |N| < 0.3 Ac fcd with Ac cm² and fcd MN/m² (1 cm² * 1 MN/m² = 0.1 kN)
  if (std::fabs(N) < 0.3 * Ac * fcd * 0.1) return 0.0015 * Ac;
  if (!c.ec2 && Get_DIN_1045_1_Edition() == 1) return (ms.din_fb102 ? 0.0015 : 0.003) * Ac;
  // Example: Ac = 1600 cm², fcd = 14.2, fyd = 435, N = -2000 kN. The limit above is 681.6 kN, so
  // this line is reached and gives max(2.4, 6.9) = 6.9 cm²; outside EC2 the cap below cuts it to
  // 4.8 cm².
  double v = std::max(0.0015 * Ac, fyd > 0.0 ? 0.15 * std::fabs(N) / fyd * 10.0 : 0.0);
  if (!c.ec2) v = std::min(v, 0.003 * Ac);
  return v;
}

// Total compression-member minimum (cm²) with the yield strength of a layer.
double Compression_Total(const Calc_Context& c, double N, double fyd) {
  const Material_Set& ms = c.rec->materials;
  const double Ac = c.rec->concrete_area * 10000.0;
  // Steel area that would carry the whole of N, e.g. 1000 kN at 435 MN/m² gives 23 cm². Without a
  // positive fyd it is zero, which leaves just the terms based on Ac.
  const double force = fyd > 0.0 ? std::fabs(N) / fyd * 10.0 : 0.0;
  const NA_EC2_Block* na = ms.ec2;
  if ((ms.en1992_1_1 || ms.en1992_2) && na != nullptr) {
    // The bridge values apply only when EN 1992-2 is set alone; with both flags set the EN
    // 1992-1-1 values are taken.
    const bool bridge = ms.en1992_2 && !ms.en1992_1_1;
    const double ratio = bridge ? na->as_min_col_low_br : na->as_min_col_low;
    const double factor = bridge ? na->as_min_col_br : na->as_min_col;
    const int option = bridge ? na->opt_as_min_col_br : na->opt_as_min_col;
    const double term = option == 1 ? factor : factor * force;
    return std::max(ratio * Ac, term);
  }
  if (ms.onorm) return std::max(0.15 * force, 0.0028 * Ac);
  double v = 0.15 * force;
  if (ms.din_fb102) v = std::max(v, 0.003 * Ac);
  return v;
}

// Width of the tension zone (cm).
double Tension_Width(const Calc_Context& c, double M) {
  const Section_Design_Record* rec = c.rec;
  const int t = rec->design_type;
  if (t == 3) {
    // For circles height is the outer radius, so a ring counts both wall thicknesses.
    if (c.ri > 0.001) return 2.0 * (rec->height - c.ri);
    // the full circle takes pi/4 of the radius as its tension-zone width,
    // as the program always did
    return 3.14159265358979323846 / 4.0 * rec->height;
  }
  const double h = rec->height, zs = rec->centroid_depth, bw = rec->web_width;
  // Mean width of the part below the centroid, its area divided by its depth. With hz = 30, a
  // flange 50 wide and 10 thick and a web of 20 it is (400 + 500) / 30 = 30 cm. A flange reaching
  // the centroid gives its own width.
  auto bottom_part = [&]() {
    const double hz = h - zs;
    if (rec->bottom_thickness >= hz || !(hz > 0.0)) return rec->bottom_width;
    const double web = std::max(bw * (hz - rec->bottom_thickness), 0.0);
    return (web + rec->bottom_width * rec->bottom_thickness) / hz;
  };
  if (rec->materials.onorm) {
    if ((t == 1 || t == 2) && M < -0.001 && zs > 0.0) {
      const double web = std::max(bw * (zs - rec->top_thickness), 0.0);
      return (web + rec->top_width * rec->top_thickness) / zs;
    }
    if (t == 2) return bottom_part();
    return bw;
  }
  if (t == 2) return bottom_part();
  return bw;
}

// Beam minimum per layer (cm²).
double Beam_Minimum(const Calc_Context& c, const Load_Design_Result& R, double M) {
  const Section_Design_Record* rec = c.rec;
  const Material_Set& ms = rec->materials;
  const NA_EC2_Block* na = ms.ec2;
  const double fyd = ms.rebar[0].fyd, fctm = ms.concrete[0].fctm;
  const double bt = Tension_Width(c, M);
  if (c.ec2 && na != nullptr && na->variant == 0) {
    // the design value fyd is used here, not fyk: the rule of the program
    double rho = na->opt_as_min_beam == 1
                     ? na->as_min_beam
                     : std::max(fyd > 0.0 ? na->as_min_beam * fctm / fyd : 0.0,
                                na->as_min_beam_low);
    return rho * bt * R.d;
  }
  if (ms.onorm) {
    // The fixed ratio 0.0028 takes over once fyd exceeds about 435.7 MN/m².
    double rho = std::max(fyd > 0.0 ? 1.22 / fyd : 0.0, 0.0028);
    const double fck = ms.concrete[0].fck;
    // Higher strengths raise the ratio linearly: fck = 50 gives the factor 1.15.
    if (fck > 40.0) {
      double f = 1.0;
      Interpolate_Linear(40.0, 1.0, 60.0, 1.3, fck, &f);
      rho *= f;
    }
    // This is the depth of the tension zone from the centroid to the edge, not the effective depth
    // R.d used above. It matches the mean width from Tension_Width, so that bt * d is the area of
    // that zone.
    const double d = M > 0.001 ? rec->height - rec->centroid_depth : rec->centroid_depth;
    return rho * bt * d;
  }
  return 0.0;
}

}  // namespace

void Apply_Minimum_Rules(Calc_Context& c, int i, double N, double M) {
  Section_Design_Record* rec = c.rec;
  Load_Design_Result& R = rec->results[i];
  if (rec->min_direction != 0 && rec->min_direction != c.direction) return;
  const Rule rule = Select_Rule(c, R, N);
  double mins[2] = {0.0, 0.0};
  uint32_t bit = 0x200000u;
  // Just below zero, so that a layer with no required area is still raised, while clearly negative
  // values stay untouched.
  double floor = -0.001;
  switch (rule) {
    case kColumn: {
      const double total = Column_Total(c, N);
      mins[0] = mins[1] = total / 2.0;
      break;
    }
    case kCompression: {
      const Material_Set& ms = rec->materials;
      const double lower = Compression_Total(c, N, ms.rebar[0].fyd);
      const double upper = Compression_Total(c, N, ms.rebar[1].fyd);
      // A full circle, or a ring whose second layer is empty, has a single layer to carry the
      // whole total.
      const bool outer_only =
          rec->design_type == 3 && (c.ri < 0.001 || std::fabs(R.as_req[1]) < 0.001);
      if (outer_only) {
        mins[0] = lower;
        mins[1] = 0.0;
      } else {
        // Each layer takes half of a total computed with its own yield strength.
        mins[0] = lower / 2.0;
        mins[1] = upper / 2.0;
      }
      break;
    }
    case kBeam:
      mins[0] = mins[1] = Beam_Minimum(c, R, M);
      bit = 0x4u;
      // A beam layer that needs no steel stays empty; the minimum only raises layers already above
      // 0.01 cm².
      floor = 0.01;
      break;
    case kNone:
      return;
  }
  for (int k = 0; k < 2; ++k) {
    // The minimum is stored even when it does not govern; the flag is set only when the area was
    // raised.
    R.as_min[k] = mins[k];
    if (R.as_req[k] > floor && R.as_req[k] < mins[k]) {
      R.as_req[k] = mins[k];
      R.flags |= bit;
    }
  }
}

int Drop_Unneeded_Robustness_Loads(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  bool pos[3] = {false, false, false}, neg[3] = {false, false, false};
  for (int i = 0; i < c.n_real; ++i) {
    const Load_Design_Result& R = rec->results[i];
    // Apply_Minimum_Rules sets this bit when a column or compression minimum raised the area, so
    // it must have run for the real loads before this loop.
    if (R.flags & 0x200000u) continue;
    if (std::max(R.as_req[0], R.as_req[1]) <= 0.005) continue;
    if (c.r != 2 &&
        ((R.flags & 0x20000000u) || (R.flags & 0x4000000u) || !(R.steel_strain_max > 0.001)))
      continue;
    Place_Load_Layers(c, i);
    const double M = rec->loads.bar[i].m;
    // The two ranges overlap, so a moment near zero marks both signs as needed.
    if (M > -0.001) pos[c.direction] = true;
    if (M < 0.001) neg[c.direction] = true;
  }
  Bar_Design_Load* robust = &rec->loads.bar[c.n_real];
  if (rec->design_type == 5 || rec->design_type == 7) {
    // The slots hold positive and negative moments of direction 1, then of direction 2. Unneeded
    // ones are zeroed and not removed, because Fold_Robustness_Loads derives the direction from
    // the slot number.
    const int n = n_loads - c.n_real;
    if (n > 0 && !pos[1]) robust[0].m = 0.0;
    if (n > 1 && !neg[1]) robust[1].m = 0.0;
    if (n > 2 && !pos[2]) robust[2].m = 0.0;
    if (n > 3 && !neg[2]) robust[3].m = 0.0;
    return n_loads;
  }
  if (!pos[1] && n_loads > c.n_real) {
    // Closes the gap of the first robustness load: with n_real = 3 and n_loads = 5, load 4 moves
    // to slot 3. n_bar is lowered together with n_loads to keep the two in step.
    for (int k = c.n_real; k + 1 < n_loads; ++k) rec->loads.bar[k] = rec->loads.bar[k + 1];
    --n_loads;
    --rec->loads.n_bar;
  }
  if (!neg[1] && n_loads > c.n_real) {
    --n_loads;
    --rec->loads.n_bar;
  }
  return n_loads;
}

void Fold_Robustness_Loads(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  double* A = rec->as_design;
  const bool layouts = rec->design_type == 5 || rec->design_type == 7;
  if (c.newer && c.robustness) {
    for (int k = 0; c.n_real + k < n_loads; ++k) {
      const Load_Design_Result& R = rec->results[c.n_real + k];
      const double a0 = R.as_req[0], a1 = R.as_req[1];
      const int j = k < 2 ? 0 : 2;
      if (!layouts || rec->cross_ratio < 0.001) {
        A[j] = std::max(A[j], a0);
        A[j + 1] = std::max(A[j + 1], a1);
      } else if (k < 2) {
        // With a cross ratio, a direction is raised only if it is not the smaller one by more than
        // 0.001 cm². The smaller one gets its share from the cross ratio step below.
        if (A[2] - 0.001 < A[0] && a0 > A[0]) A[0] = a0;
        if (A[3] - 0.001 < A[1] && a1 > A[1]) A[1] = a1;
      } else {
        if (A[0] - 0.001 < A[2] && a0 > A[2]) A[2] = a0;
        if (A[1] - 0.001 < A[3] && a1 > A[3]) A[3] = a1;
      }
    }
  }
  // This step also runs without robustness loads. It pairs layers 0/2 and 1/3 and works both ways:
  // with cr = 0.2, areas 10 and 1 become 10 and 2, and areas 1 and 6 become 1.2 and 6.
  const double cr = rec->cross_ratio;
  if (cr > 0.001) {
    for (int p = 0; p < 2; ++p) {
      double& main = A[p];
      double& cross = A[p + 2];
      if (cr * main > cross)
        cross = cr * main;
      else
        main = std::max(main, cr * cross);
    }
  }
}

}  // namespace rcdesign_detail
