// Transient heat conduction in a section under the ISO 834 standard fire:
// explicit in time on the node grid, temperature-dependent properties,
// convection and radiation at the exposed faces, an adaptive step.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "concrete/fire.hpp"

namespace {

// Calculates the temperatures of a section at the end of a standard fire by stepping through time
// in minutes. Calc_Temperature_Field builds the grid and has Make_Stencil turn each inside node's
// flags into neighbours and coefficients once, before the first step. In a step each node iterates
// on its own new temperature, while its neighbours are read as they were at the start. If one node
// refuses the step, the whole step restarts with a smaller dt, so T_old changes only when all
// nodes have accepted. The nodes finally pass to the record's field.
constexpr double kStefanBoltzmann = 5.6704e-8;
constexpr double kKelvin = 273.15;
constexpr int kEscape = 27;

// One set of counters for all calculations, cleared at the start of each and left standing when
// one fails.
Heat_Statistics g_stats{};

// How one inside node is updated.  The heat loss of a step is
// (sum of c[j] * D_j + cq * q) * dt with D_j = k_j (T_i - T_j) over the
// neighbours used (nb[j] >= 0) and q the flux density into the gas; the
// coefficients hold the control-volume fraction of the node's class, the
// cell ratios and the unit conversions.
struct Stencil {
  std::int32_t index;
  std::int32_t prescribed;   // the surface follows the gas temperature
  std::int32_t ambient_gas;  // the gas of this surface stays at the ambient temperature
  std::int32_t nb[4];
  double c[4];
  double cq;
};

bool In(const Temperature_Node* nodes, std::int32_t j) { return j >= 0 && nodes[j].kind != 0; }

// The stencil of node i; false when its class lacks an inside neighbour
// that it needs (a part only one node thick).
bool Make_Stencil(const Heat_Record* rec, const Temperature_Grid& g, int i, Stencil* st) {
  const Temperature_Node* nodes = g.nodes;
  const Temperature_Node& n = nodes[i];
  const std::uint32_t f = n.flags, mask = rec->exposure_mask;
  *st = Stencil{i, 0, 0, {-1, -1, -1, -1}, {0.0, 0.0, 0.0, 0.0}, 0.0};
  // With practically no convection and radiation an exposed surface takes the gas temperature
  // directly and needs no neighbours. The test relies on face bits and exposure bits having the
  // same positions in the low four bits.
  if (rec->convection < 0.001 && rec->emissivity < 0.001 && (f & mask & 15u)) {
    st->prescribed = 1;
    return true;
  }
  const std::int32_t s = n.prev_y, l = n.next_y, u = n.next_z, d = n.prev_z;
  const double A = g.dy * g.dz, ryz = g.dy / g.dz, rzy = g.dz / g.dy;
  const std::uint32_t ys = kNodeFaceLowY | kNodeFaceHighY, zs = kNodeFaceTop | kNodeFaceBottom;
  auto all_four = [&] { return In(nodes, s) && In(nodes, l) && In(nodes, u) && In(nodes, d); };
  if (f & kNodeOuterCorner) {
    // A corner has one inside neighbour in each direction, and the heated face lies opposite to
    // it: if the neighbour is at higher y, the low y side faces the gas.
    const std::int32_t h = In(nodes, s) ? s : l, v = In(nodes, u) ? u : d;
    if (!In(nodes, h) || !In(nodes, v)) return false;
    // The factor grows as the control volume shrinks: an inner node has a whole cell and 6000, a
    // face node half and 12000, an outer corner a quarter and 24000, an inner corner three
    // quarters and 8000.
    const double F = 24000.0 / A;
    const bool qy = (h == l && (mask & kExposeLowY)) || (h == s && (mask & kExposeHighY));
    const bool qz = (v == u && (mask & kExposeBottom)) || (v == d && (mask & kExposeTop));
    // 50 instead of 100, because a corner touches each neighbour across only half a cell side.
    st->nb[0] = h, st->c[0] = rzy * 50.0 * F;
    st->nb[1] = v, st->c[1] = ryz * 50.0 * F;
    st->cq = ((qy ? g.dz / 2.0 : 0.0) + (qz ? g.dy / 2.0 : 0.0)) * F;
  } else if (f & kNodeInnerCorner) {
    if (!all_four()) return false;
    const double F = 8000.0 / A;
    // Next to a re-entrant corner half of the cell side borders on gas. With top and low y set,
    // the paths up and to lower y count half, the other two in full.
    const double wu = (f & kNodeFaceTop) && (f & ys) ? 0.5 : 1.0;
    const double wd = (f & kNodeFaceBottom) && (f & ys) ? 0.5 : 1.0;
    const double ws = (f & kNodeFaceLowY) && (f & zs) ? 0.5 : 1.0;
    const double wl = (f & kNodeFaceHighY) && (f & zs) ? 0.5 : 1.0;
    const bool qy = ((f & kNodeFaceLowY) && (mask & kExposeLowY)) ||
                    ((f & kNodeFaceHighY) && (mask & kExposeHighY));
    const bool qz = ((f & kNodeFaceBottom) && (mask & kExposeBottom)) ||
                    ((f & kNodeFaceTop) && (mask & kExposeTop));
    st->nb[0] = d, st->c[0] = wd * ryz * 100.0 * F;
    st->nb[1] = u, st->c[1] = wu * ryz * 100.0 * F;
    st->nb[2] = l, st->c[2] = wl * rzy * 100.0 * F;
    st->nb[3] = s, st->c[3] = ws * rzy * 100.0 * F;
    st->cq = ((qy ? g.dz / 2.0 : 0.0) + (qz ? g.dy / 2.0 : 0.0)) * F;
  } else if (!(f & (ys | zs))) {
    if (!all_four()) return false;
    const double F = 6000.0 / A;
    st->nb[0] = u, st->c[0] = ryz * 100.0 * F;
    st->nb[1] = d, st->c[1] = ryz * 100.0 * F;
    st->nb[2] = s, st->c[2] = rzy * 100.0 * F;
    st->nb[3] = l, st->c[3] = rzy * 100.0 * F;
  } else if (!(f & ys)) {  // top or bottom face
    // The inside neighbour shows which of the two faces this is; the exposure is tested for the
    // opposite side.
    const std::int32_t v = In(nodes, u) ? u : d;
    if (!In(nodes, s) || !In(nodes, l) || !In(nodes, v)) return false;
    const double F = 12000.0 / A;
    const bool q = (v == u && (mask & kExposeBottom)) || (v == d && (mask & kExposeTop));
    st->nb[0] = v, st->c[0] = ryz * 100.0 * F;
    // Along the surface the control volume is only half a cell deep, hence the 0.5.
    st->nb[1] = s, st->c[1] = 0.5 * rzy * 100.0 * F;
    st->nb[2] = l, st->c[2] = 0.5 * rzy * 100.0 * F;
    st->cq = q ? g.dy * F : 0.0;
  } else {  // side face
    const std::int32_t h = In(nodes, s) ? s : l;
    if (!In(nodes, u) || !In(nodes, d) || !In(nodes, h)) return false;
    const double F = 12000.0 / A;
    const bool q = (h == l && (mask & kExposeLowY)) || (h == s && (mask & kExposeHighY));
    st->nb[0] = h, st->c[0] = rzy * 100.0 * F;
    st->nb[1] = u, st->c[1] = 0.5 * ryz * 100.0 * F;
    st->nb[2] = d, st->c[2] = 0.5 * ryz * 100.0 * F;
    st->cq = q ? g.dz * F : 0.0;
  }
  // No flux means a perfectly insulated face; conduction to the neighbours stays.
  if (f & kNodeUnexposed) st->cq = 0.0;
  // The inner surface of a ring exchanges heat with air at the starting temperature, not with the
  // fire.
  st->ambient_gas = (f & kNodeRingInside) ? 1 : 0;
  return true;
}

// Work memory of one calculation, released on every way out.
struct Work {
  double* block = nullptr;  // T_old, T_new, lambda and heat capacity at T_old
  Stencil* stencils = nullptr;
  Temperature_Node* nodes = nullptr;
  // Covers every early return, including cancelling. Whoever takes over a pointer must set it to
  // null here first.
  ~Work() {
    if (block) MEM_FREE(block);
    if (stencils) MEM_FREE(stencils);
    if (nodes) MEM_FREE(nodes);
  }
};

// Copies of the record's material values, so that the loop passes only temperatures.
struct Properties {
  std::uint32_t aggregate, limit;
  std::int32_t code_set, mode;
  double weight, moisture, density;
  double Lambda(double t1, double t2) const {
    return Calc_Concrete_Conductivity(aggregate, limit, code_set, t1, t2, mode, weight);
  }
  // Density times specific heat, the heat capacity per volume.
  double Capacity(double t) const {
    return Calc_Concrete_Density(t, density, code_set) *
           Calc_Concrete_Specific_Heat(aggregate, code_set, t, moisture);
  }
};

enum class Step_Result { kDone, kRestart };

}  // namespace

// t is in minutes. At t = 0 the logarithm is 0 and the result is ambient; ambient 20 and t = 30
// give 20 + 345 * log10(241), about 842.
double Standard_Fire_Temperature(double ambient, double t) {
  return ambient + 345.0 * std::log10(8.0 * t + 1.0);
}

// Refers to the shared counters, so the next calculation changes what the caller sees.
const Heat_Statistics& Last_Heat_Statistics() { return g_stats; }

// Reads the node pointer first, so it must be null or point to an array the field owns.
void Reset_Temperature_Field(Temperature_Field* field) {
  if (field->nodes) MEM_FREE(field->nodes);
  *field = Temperature_Field{0u, 0, nullptr, 0.0, 0.0, 0.0, 0};
}

// Ends with a reset of the field, so the field's node pointer must already be null or valid when
// this is called.
void Init_Heat_Record(Heat_Record* rec) {
  rec->section_type = 0;
  rec->b1 = rec->h1 = rec->b2 = rec->h2 = 0.0;
  rec->n_y = rec->n_z = 0;
  rec->exposure_mask = 0;
  rec->moisture = 1.5;
  rec->duration = 30.0;
  rec->ambient = 20.0;
  rec->density = 2300.0;
  rec->convection = 25.0;
  rec->emissivity = 0.7;
  rec->flag_word = 1;
  rec->conductivity_mode = 0;
  rec->conductivity_weight = 0.0;
  Reset_Temperature_Field(&rec->field);
}

// Returns 1 with the field filled, 0 on failure and -1 if the user cancels. The earlier field is
// released first, so it is gone in the last two cases as well.
int Calc_Temperature_Field(Heat_Record* rec) {
  g_stats = Heat_Statistics{};
  Reset_Temperature_Field(&rec->field);
  if (rec->n_y == 0 || rec->n_z == 0) return 0;
  Show_Wait_Box();
  struct Closer {
    ~Closer() { Close_Wait_Box(); }
  } closer;

  Temperature_Grid grid{};
  if (!Build_Temperature_Grid(rec, &grid)) return 0;
  Work work;
  // Handed over at once, so that all returns below release the nodes.
  work.nodes = grid.nodes;
  const int count = grid.n_cols * grid.n_rows;
  const auto ucount = static_cast<std::size_t>(count);
  work.block = static_cast<double*>(MEM_CALLOC(4 * ucount, sizeof(double)));
  work.stencils = static_cast<Stencil*>(MEM_CALLOC(ucount, sizeof(Stencil)));
  if (!work.block || !work.stencils) return 0;
  double* T_old = work.block;
  double* T_new = T_old + count;
  double* lambda_old = T_new + count;
  double* capacity_old = lambda_old + count;
  for (int i = 0; i < count; ++i) T_old[i] = T_new[i] = rec->ambient;

  // The inside nodes, in index order; a node that lacks a neighbour its
  // class needs makes the grid too coarse for the section.
  int active = 0;
  // The stencils are packed without gaps; from here on the loops run over active entries and find
  // the node through index.
  for (int i = 0; i < count; ++i) {
    if (grid.nodes[i].kind == 0) continue;
    if (!Make_Stencil(rec, grid, i, &work.stencils[active])) return 0;
    ++active;
  }

  char line[64];
  std::snprintf(line, sizeof line, "Temperaturprofil .. %.0f min"_cp, 0.0);
  Show_Wait_Progress(line);

  const Properties p{
      rec->aggregate,           rec->conductivity_limit, rec->code_set, rec->conductivity_mode,
      rec->conductivity_weight, rec->moisture,           rec->density};
  // The shorter cell side governs the largest stable step.
  const double d2 = std::fmin(grid.dy * grid.dy, grid.dz * grid.dz);
  const double alpha = rec->convection, eps = rec->emissivity;
  const double ambient4 = std::pow(rec->ambient + kKelvin, 4.0);
  // Only inside nodes are filled. That is enough, since the stencils refer to no others.
  auto Take_Start_Values = [&] {
    for (int k = 0; k < active; ++k) {
      const int i = work.stencils[k].index;
      lambda_old[i] = p.Lambda(T_old[i], T_old[i]);
      capacity_old[i] = p.Capacity(T_old[i]);
    }
  };
  Take_Start_Values();

  // dt starts at one minute and can only shrink, since nothing below raises it again.
  double t = 0.0, dt = 1.0, next_display = 1.0;
  const double duration = rec->duration;
  while (duration - t > 1e-9) {
    if (t > next_display) {
      std::snprintf(line, sizeof line, "Temperaturprofil .. %.0f min"_cp, t);
      Show_Wait_Progress(line);
      next_display += 1.0;
      if (Ask_On_Key("Soll die Temperaturermittlung abgebrochen werden?"_cp, kEscape) == 1)
        return -1;
    }
    for (;;) {  // one step, restarted with a smaller dt until every node takes it
      // The way out when restarts no longer help; a limit that is not positive sets dt to 0 and
      // ends here too.
      if (dt < 0.0001) return 0;
      // The last step is cut to end exactly on the duration: t = 29.7 of 30 with dt = 0.5 gives h
      // = 0.3, and dt keeps its value.
      const bool last = duration - t <= dt + 1e-9;
      const double h = last ? duration - t : dt;
      const double t_new = last ? duration : t + h;
      const double gas = Standard_Fire_Temperature(rec->ambient, t_new);
      const double gas4 = std::pow(gas + kKelvin, 4.0);
      Step_Result result = Step_Result::kDone;
      for (int k = 0; k < active && result == Step_Result::kDone; ++k) {
        const Stencil& st = work.stencils[k];
        const int i = st.index;
        if (st.prescribed) {
          T_new[i] = gas;
          continue;
        }
        const double To = T_old[i];
        // T_new equals T_old at the start of every attempt, so the first round uses the stored
        // properties and later ones those of the estimate.
        double Te = T_new[i];
        // After 1000 rounds the last value is accepted without having met the tolerance.
        for (int counter = 1000;;) {
          ++g_stats.iterations;
          double C = capacity_old[i];
          if (Te != To) C += (p.Capacity(Te) - C) * 0.5;
          const double lambda_i = Te != To ? p.Lambda(To, Te) : lambda_old[i];
          // For square inner cells and equal conductivity the four coefficients add up to 2.4e6 /
          // d2. At this limit the node therefore moves by at most half of the difference to its
          // neighbours' mean.
          const double dt_max = 2.0 * d2 * C / (9.6e6 * lambda_i);
          // The negated form also restarts on NaN.
          if (!(h <= dt_max + 0.0001)) {
            dt = dt_max > 0.0 ? dt_max : 0.0;
            result = Step_Result::kRestart;
            break;
          }
          double q = 0.0;
          if (st.cq != 0.0) {
            const double theta = st.ambient_gas ? rec->ambient : gas;
            const double theta4 = st.ambient_gas ? ambient4 : gas4;
            const double Tk = Te + kKelvin;
            // Positive when the surface is hotter than the gas, thus a loss. Radiation needs
            // absolute temperatures, convection only the difference.
            q = alpha * (Te - theta) + eps * kStefanBoltzmann * (Tk * Tk * Tk * Tk - theta4);
          }
          double sum = st.cq * q;
          for (int j = 0; j < 4; ++j) {
            const std::int32_t nb = st.nb[j];
            if (nb < 0) continue;
            const double lambda_j = lambda_old[nb];
            // The harmonic mean lets the poorer conductor dominate: 2 and 1 give 1.33.
            const double k_ij = 2.0 * lambda_i * lambda_j / (lambda_i + lambda_j);
            // Neighbours come from T_old, so the result does not depend on the order of the nodes.
            sum += st.c[j] * k_ij * (To - T_old[nb]);
          }
          const double Tc = To - sum * h / C;
          T_new[i] = Tc;
          const double change = std::fabs(Tc - Te);
          if (change < 1e-6 && Tc >= 0.0) break;
          // Goes on as long as the estimate moves no further than the total change of the step;
          // the first round always meets this, because Te equals To.
          if (Tc >= 0.0 && change <= std::fabs(Tc - To)) {
            if (--counter == 0) break;
            Te = Tc;
            continue;
          }
          // Moving away, or below 0 deg C: the step diverges.
          dt = 0.9 * h;
          result = Step_Result::kRestart;
          break;
        }
      }
      if (result == Step_Result::kRestart) {
        ++g_stats.restarts;
        // Nodes before the refusing one already hold new values; these must go, as they would
        // serve as first estimates.
        std::memcpy(T_new, T_old, ucount * sizeof(double));
        continue;
      }
      std::memcpy(T_old, T_new, ucount * sizeof(double));
      // Has to follow the copy, since the properties belong to the new start temperatures.
      Take_Start_Values();
      t = t_new;
      ++g_stats.steps;
      break;
    }
  }

  Show_Wait_Progress("Temperaturprofil fertig"_cp);
  for (int i = 0; i < count; ++i) grid.nodes[i].temperature = T_old[i];
  // The strip calculated only the lowest rows; the others still hold the ambient temperature until
  // this fills them.
  if (grid.strip) Spread_Temperature_Strip(grid.nodes, grid.n_cols, grid.n_rows);
  rec->field = Temperature_Field{2u, count, grid.nodes, grid.dy, grid.dz, dt, 0};
  work.nodes = nullptr;  // the record owns them now
  return 1;
}
