// Fire analysis of a section: the temperature field of its heat model, the
// depth of the damaged concrete by the zone method or an isotherm, the
// damaged nodes and the reference temperature of the remaining concrete.

#include <algorithm>
#include <cmath>

#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "concrete/fire.hpp"

namespace {

// The zones, the point M and the reference temperature all get their factor here, so they share
// one aggregate, strength class and code set.
double Factor(const Fire_Record* rec, double theta) {
  return Get_Concrete_Strength_Factor(static_cast<std::int32_t>(rec->aggregate),
                                      rec->strength_class, rec->code_set, theta);
}

// z rounded to the grid of cell height dz.
double To_Grid(double z, double dz) {
  // Without a cell size z stays as it is. Otherwise the sign is taken off so that truncation acts
  // alike on both sides of zero, and adding 5/9 rounds up from a fraction of 4/9: with dz = 1,
  // 2.45 becomes 3 and 2.40 becomes 2.
  if (!(dz > 0.0)) return z;
  const double s = z < 0.0 ? -1.0 : 1.0;
  return s * std::trunc(std::fabs(z / dz) + 5.0 / 9.0) * dz;
}

// The field of the heat model from the cache or the heat conduction.
int Take_Field(Fire_Record* rec, const Heat_Model& m) {
  if (Find_Cached_Temperature_Field(rec)) return 1;
  Heat_Record& h = Global_Heat_Record;
  Init_Heat_Record(&h);
  h.section_type = m.section_type;
  h.b1 = m.dims[0], h.h1 = m.dims[1], h.b2 = m.dims[2], h.h2 = m.dims[3];
  h.b3 = m.dims[4], h.h3 = m.dims[5];
  h.n_y = m.n1;
  h.n_z = m.n2;
  h.exposure_mask = m.mask;
  h.conductivity_limit = rec->conductivity_limit;
  h.aggregate = rec->aggregate;
  h.code_set = rec->code_set;
  h.moisture = rec->moisture;
  h.duration = rec->fire_duration;
  h.ambient = 20.0;
  h.density = rec->density;
  h.convection = rec->convection;
  h.emissivity = rec->emissivity;
  h.flag_word = rec->flag_word;
  h.conductivity_mode = rec->conductivity_mode;
  h.conductivity_weight = rec->conductivity_weight;
  const int result = Calc_Temperature_Field(&h);
  Temperature_Field& f = rec->field;
  // Cell sizes and time step are handed over before the result is tested, so a failed or aborted
  // run sets them too.
  f.dy = h.field.dy;
  f.dz = h.field.dz;
  f.time_step = h.field.time_step;
  if (result < 1) {
    Reset_Temperature_Field(&h.field);
    return result;
  }
  // The node array changes owner without a copy. The heat record is emptied afterwards, or its
  // next reset would free nodes that the fire record now holds.
  if (f.nodes) MEM_FREE(f.nodes);
  f.state = h.field.state;
  f.node_count = h.field.node_count;
  f.nodes = h.field.nodes;
  h.field.node_count = 0;
  h.field.nodes = nullptr;
  // Stored before Run_Fire_Analysis marks damaged nodes: a_z depends on inputs outside the cache
  // key, such as the method, so the cached kinds must not reflect it.
  Store_Temperature_Field(rec);
  return 1;
}

// With no inside node the result is -1e300, which Zone_Method treats like any field below 100 deg
// C.
double Hottest(const Temperature_Field& f) {
  double t = -1.0e300;
  for (int i = 0; i < f.node_count; ++i)
    if (f.nodes[i].kind != 0) t = std::max(t, f.nodes[i].temperature);
  return t;
}

// The temperature of the mean zone factor k.
double Temperature_Of_Factor(const Fire_Record* rec, double k) {
  if (rec->code_set <= 0)
    return Get_Temperature_For_Factor(
        Fire_Factor_Rows[rec->aggregate == 1 ? kFireRowC2 : kFireRowC1], k);
  if (rec->code_set == 2) {
    // Inverse of two straight lines that meet at k = 0.8 and 400 deg C: k = 0.9 gives 250, k = 0.4
    // gives 650. Factors outside 0 to 1, and 1 itself, give 20.
    if (k >= 0.8 && k < 1.0) return 1600.0 - 1500.0 * k;
    if (k >= 0.0 && k < 0.8) return 900.0 - 625.0 * k;
    return 20.0;
  }
  return Get_Temperature_For_Factor(Fire_Factor_Rows[rec->aggregate == 1 ? kFireRowC4 : kFireRowC3],
                                    k);
}

// Splits the width w that ends at M into n zones, averages the node temperatures of each along the
// row z_line, and turns the mean strength factor into the depth a_z. Returns 0 when memory runs
// out or no zone has a usable temperature; the record then keeps its former zone arrays.
int Zone_Method(Fire_Record* rec, const Heat_Model& m, double z_line) {
  const int n = rec->zone_count;
  const auto un = static_cast<std::size_t>(n);
  auto* temps = static_cast<double*>(MEM_CALLOC(un, sizeof(double)));
  auto* factors = static_cast<double*>(MEM_CALLOC(un, sizeof(double)));
  auto drop = [&] {
    if (temps) MEM_FREE(temps);
    if (factors) MEM_FREE(factors);
  };
  if (!temps || !factors) {
    drop();
    return 0;
  }
  const Temperature_Field& f = rec->field;
  const double w = m.w, y0 = rec->y_M - w;
  int counted = 0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    // The 0.01 cm margin lets a node on a zone border count in both zones: with y0 = 0, w = 15 and
    // n = 3 the second zone takes y from 4.99 to 10.01.
    const double lo = y0 + i * w / n - 0.01, hi = y0 + (i + 1) * w / n + 0.01;
    int k = 0;
    double t = 0.0;
    for (int j = 0; j < f.node_count; ++j) {
      const Temperature_Node& p = f.nodes[j];
      if (p.kind == 0 || p.y < lo || p.y > hi || std::fabs(p.z - z_line) > 0.01) continue;
      t += p.temperature;
      ++k;
    }
    temps[i] = k ? t / k : 0.0;
    // A zone without nodes has temperature 0 and is left out here; its factor stays 0 and the mean
    // is divided by the zones counted, not by n.
    if (temps[i] > 19.999) {
      factors[i] = Factor(rec, temps[i]);
      sum += factors[i];
      ++counted;
    }
  }
  if (counted == 0) {
    drop();
    return 0;
  }
  if (f.node_count < 1 || Hottest(f) < 100.0) {
    rec->theta_m = 20.0;
  } else {
    // EN 1992-1-2 B.2(3): k_c,m = (1 - 0.2/n)/n Σ k_c(θ_i); the older code
    // sets take the plain mean.
    const double k_mean = sum / counted;
    // For three counted zones the reduction is 1 - 0.2/3 = 0.933, so a mean of 0.90 becomes 0.84
    // before it is turned into a temperature.
    rec->theta_m = Temperature_Of_Factor(rec, rec->code_set <= 0 ? (1.0 - 0.2 / counted) * k_mean : k_mean);
  }
  // k_m is read back from theta_m rather than taken from the mean, so factor and temperature
  // belong together.
  rec->k_m = Factor(rec, rec->theta_m);
  rec->theta_M = Get_Grid_Temperature(rec->y_M, rec->z_M, f.node_count, f.nodes);
  rec->k_M = Factor(rec, rec->theta_M);
  // A k_M of 0 gives ratio 0, and the whole width w then counts as damaged.
  const double ratio = rec->k_M != 0.0 ? rec->k_m / rec->k_M : 0.0;
  // EN 1992-1-2 (B.12): the exponent 1.3 for members where second order
  // effects matter; the older code sets 4/3.
  const double exponent = rec->code_set <= 0 ? 1.3 : 4.0 / 3.0;
  // With w = 15, k_m = 0.8 and k_M = 1 the linear form gives 3.0 cm, the power form with exponent
  // 1.3 about 3.8 cm.
  rec->a_z = rec->power_law ? w * (1.0 - std::pow(ratio, exponent)) : w * (1.0 - ratio);
  if (rec->zone_temperatures) MEM_FREE(rec->zone_temperatures);
  if (rec->zone_factors) MEM_FREE(rec->zone_factors);
  rec->zone_temperatures = temps;
  rec->zone_factors = factors;
  return 1;
}

struct Deepest {
  int node = -1;
  double depth = 0.0;
};

// Searches the grid row and then the column through M for the deepest node hotter than the
// isotherm, and interpolates a_z between it and its neighbour toward M. The zone results theta_m
// and k_m are not written here.
void Isotherm_Method(Fire_Record* rec, const Heat_Model& m) {
  const Temperature_Field& f = rec->field;
  const Temperature_Node* nodes = f.nodes;
  const double c_y = m.section_type == 0 ? m.dims[0] / 2 : m.section_type == 1 ? m.B : m.w;
  const double c_z = m.z_L;
  const double limit = rec->isotherm_temperature + 0.001;
  auto inside = [&](std::int32_t j) { return j >= 0 && j < f.node_count && nodes[j].kind != 0; };
  // Depth of node j along the row (by y) or along the column (by z).
  auto depth = [&](int j, bool row) {
    // Up to M the depth is the coordinate itself, beyond M it is mirrored at the centre: with c_y
    // = 15, y = 27 has depth 3.
    const Temperature_Node& p = nodes[j];
    if (row) return p.y < rec->y_M ? p.y : 2 * c_y - p.y;
    return p.z < rec->z_M ? p.z : 2 * c_z - p.z;
  };
  auto toward_M = [&](int j, bool row) {
    const Temperature_Node& p = nodes[j];
    std::int32_t nb =
        row ? (p.y < rec->y_M ? p.next_y : p.prev_y) : (p.z < rec->z_M ? p.next_z : p.prev_z);
    return inside(nb) ? nb : j;
  };
  Deepest best;
  bool best_row = true;
  for (int pass = 0; pass < 2; ++pass) {
    const bool row = pass == 0;
    for (int j = 0; j < f.node_count; ++j) {
      const Temperature_Node& p = nodes[j];
      // The grid coordinates of M and of the nodes come from the same cell
      // size; the tolerance only absorbs its rounding.
      if (p.kind == 0 || std::fabs(row ? p.z - rec->z_M : p.y - rec->y_M) > 1e-6) continue;
      if (!(p.temperature > limit)) continue;
      const double d = depth(j, row);
      if (d < 0.0) continue;
      // The margin of 0.001 keeps the first of two equally deep nodes, so the row wins a tie
      // against the column.
      if (best.node < 0 || d > best.depth + 0.001) {
        best = Deepest{j, d};
        best_row = row;
      }
    }
  }
  if (best.node >= 0) {
    const int nb = toward_M(best.node, best_row);
    const double t1 = nodes[best.node].temperature, t2 = nodes[nb].temperature;
    const double theta = rec->isotherm_temperature;
    // For an isotherm of 500, 560 deg C at 2 cm and 460 at 3 cm give 2.6 cm. A node without an
    // inside neighbour is its own neighbour, so t2 equals t1 and the test fails.
    if (t1 >= theta && theta >= t2) {
      double a = best.depth;
      if (nb != best.node) Interpolate_Linear(t1, best.depth, t2, depth(nb, best_row), theta, &a);
      rec->a_z = a;
    }
  }
  if (rec->strength_class >= 1 && rec->strength_class <= 3) rec->a_z *= rec->isotherm_factor;
  rec->theta_M = Get_Grid_Temperature(rec->y_M, rec->z_M, f.node_count, f.nodes);
  rec->k_M = Factor(rec, rec->theta_M);
}

// True when the node lies within a_z of a heated face of the model, borders included. The circle
// ignores the mask and is damaged all round.
bool Damaged(const Fire_Record* rec, const Heat_Model& m, const Temperature_Node& p) {
  const std::uint32_t k = m.mask;
  const double a = rec->a_z, y = p.y, z = p.z, yM = rec->y_M, w = m.w;
  const bool b1 = k & 1u, b2 = k & 2u, b4 = k & 4u, b8 = k & 8u;
  switch (m.section_type) {
    case 1: {
      const double R = m.dims[0] / 2;
      return std::hypot(y - R, z - R) >= R - a;
    }
    case 0:
      return (b1 && y <= a) || (b2 && y >= m.dims[0] - a) || (b8 && z <= a) ||
             (b4 && z >= m.dims[1] - a);
    case 2: {
      const double z_w = m.dims[1], h = m.dims[1] + m.dims[3];
      // Web of the T: the negated form means within a_z of a heated side or of the heated bottom.
      if (z < z_w) return !((!b1 || y > yM - w + a) && (!b2 || y < yM + w - a) && (!b8 || z > a));
      if (b4 && z >= h - a) return true;
      // Underside of the flange beside the web; the part above the sound web core is spared.
      if (b8 && z <= z_w + a && (y <= yM - w + a || y >= yM + w - a)) return true;
      return k == 15 && (y <= a || y >= 2 * m.B - a);
    }
    case 3: {
      const double h_2 = m.dims[5], h_1 = m.dims[3], h = m.dims[1] + h_1 + h_2;
      const double f1 = m.dims[2] / 2, f2 = m.dims[4] / 2;
      // From z = 0 upward the parts are bottom flange, web and top flange. The flange ends count
      // only with all four faces heated.
      if (z >= h - h_1)
        return (b4 && z >= h - a) || (k == 15 && (y <= yM - f1 + a || y >= yM + f1 - a));
      if (z > h_2) return (b1 && y <= yM - w + a) || (b2 && y >= yM + w - a);
      return (b8 && z <= a) || (k == 15 && (y <= yM - f2 + a || y >= yM + f2 - a));
    }
    default:
      return false;
  }
}

// Methods 2 and 3 use the temperature at M with a lower bound. The others follow reference_mode:
// negative takes the zone mean (method 0 only), other nonzero values take M, and 0 takes the
// temperature of equal mean thermal strain over the whole grid.
void Reference_Temperature(Fire_Record* rec) {
  const Temperature_Field& f = rec->field;
  if (rec->method == 2 || rec->method == 3) {
    const double floor = rec->method == 2 && rec->code_set != 0 ? 100.0
                         : rec->method == 2                     ? 75.0
                                                                : 100.0;
    rec->theta_ref = std::max(rec->theta_M, floor);
  } else if (rec->method == 0 && rec->reference_mode < 0) {
    rec->theta_ref = rec->theta_m;
    rec->k_ref = rec->k_m;
    return;
  } else if (rec->reference_mode != 0) {
    rec->theta_ref = rec->theta_M;
    rec->k_ref = rec->k_M;
    return;
  } else {
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    if (f.node_count > 0) {
      y0 = y1 = f.nodes[0].y, z0 = z1 = f.nodes[0].z;
      for (int i = 1; i < f.node_count; ++i) {
        y0 = std::min(y0, f.nodes[i].y), y1 = std::max(y1, f.nodes[i].y);
        z0 = std::min(z0, f.nodes[i].z), z1 = std::max(z1, f.nodes[i].z);
      }
    }
    rec->theta_ref = Find_Equivalent_Temperature(
        f.node_count, f.nodes, static_cast<std::int32_t>(rec->aggregate), y0 - 0.01, z0 - 0.01,
        y1 + 0.01, z1 + 0.01, nullptr);
  }
  rec->k_ref = Factor(rec, rec->theta_ref);
}

}  // namespace

int Run_Fire_Analysis(Fire_Record* rec) {
  if (!rec) return 0;
  // Raised before the cache lookup because zone_count is part of the key.
  if (rec->zone_count < 3) rec->zone_count = 3;
  if (rec->method < 0 || rec->method > 3) return 0;
  Heat_Model m{};
  if (!Set_Up_Heat_Model(rec, &m)) return 0;
  rec->field.fire_side = m.alpha;
  const int taken = Take_Field(rec, m);
  if (taken < 1) return taken;
  // Set again because a cache hit overwrites it with the side stored in the entry.
  rec->field.fire_side = m.alpha;

  const double dz = rec->field.dz;
  rec->y_M = m.one_sided ? m.w : m.B;
  // Both heights are moved onto grid rows, since the methods pick their nodes by comparing z with
  // them.
  rec->z_M = To_Grid(m.z_r, dz);
  const double z_line = To_Grid(m.z_L, dz);
  if (rec->method == 1) {
    Isotherm_Method(rec, m);
  } else if (!Zone_Method(rec, m, z_line)) {
    return 0;
  }
  Temperature_Field& f = rec->field;
  // Must follow the method, which supplies a_z, and precede the reference temperature, whose
  // strain mean can leave out nodes of kind 2.
  for (int i = 0; i < f.node_count; ++i)
    if (f.nodes[i].kind != 0 && Damaged(rec, m, f.nodes[i])) f.nodes[i].kind = 2;
  Reference_Temperature(rec);
  return 1;
}
