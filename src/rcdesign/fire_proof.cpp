// Fire resistance proof of the final reinforcement: the utilisation of
// every load under its ultimate strain state, against the admissible
// utilisation from the tabulated fire resistance or the column formula,
// with the layers raised until every load is admissible.

#include <algorithm>
#include <cmath>

#include "concrete/concrete.hpp"
#include "rcdesign/calc_state.hpp"
#include "rcdesign/fire_tables.hpp"

namespace rcdesign_detail {

namespace {

constexpr int kRounds = 100;

// Member data of the tabulated fire resistance: kind (0 rectangle, 1
// circle, 2 surface), the smaller and the larger dimension and the axis
// distance (cm), the number of bars.
struct Member {
  int kind;
  double small, large, a;
  int n;
};

Member Member_Of(const Calc_Context& c) {
  const Section_Design_Record* rec = c.rec;
  if (rec->design_type == 3) {
    const double D = 2.0 * rec->height;
    return {1, D, D, rec->lower_axis_distance, 12};
  }
  const double b = rec->design_type == 1 ? std::min(rec->web_width, rec->top_width)
                                         : rec->web_width;
  const double h = rec->height;
  double a = std::min(rec->upper_axis_distance, rec->lower_axis_distance);
  if (c.surface) {
    a = std::min({a, rec->upper_axis_distance_2, rec->lower_axis_distance_2});
    return {2, std::min(b, h), std::max(b, h), a, 12};
  }
  if (rec->side_axis_distance > 0.001) a = std::min(a, rec->side_axis_distance);
  return {0, std::min(b, h), std::max(b, h), a, 4};
}

// The tabulated load level t of the member with the reinforcement a_s
// (cm²); negative when the member does not reach the required class.
double Tabulated_Level(const Calc_Context& c, double a_s) {
  const Section_Design_Record* rec = c.rec;
  const Material_Set& ms = rec->materials;
  const Member m = Member_Of(c);
  const int table = rec->fire_table, required = rec->fire_table_flag;
  const int flag = rec->fire_factor > 0.001 ? 1 : 0;
  const double a_c = rec->concrete_area * 10000.0;
  if (table == 57) {
    return Find_Load_Level_Method_A(m.kind, m.small, m.large, m.a, rec->fire_table_arg, m.n, a_s,
                                    ms.rebar[0].fyd, ms.concrete[0].fcd, ms.concrete[0].alpha_cc,
                                    required);
  }
  if (table == 58 || table == 59 || table == 912) {
    // The slab tables carry no load level: a slab whose thickness and axis
    // distance reach the class is admissible as at the full level.
    double b_out = 0.0, a_out = 0.0;
    const int reached =
        Find_Fire_Resistance_Class(flag, table, 0.0, 2, rec->fire_table_arg, a_s, a_c, m.n,
                                   rec->height * 10.0, m.a * 10.0, &b_out, &a_out, nullptr);
    return reached >= 0 && reached >= required ? 1.0 : -1.0;
  }
  return Find_Fire_Parameter_Limit(flag, table, m.kind, rec->fire_table_arg, a_s, a_c, m.n,
                                   m.small * 10.0, m.a * 10.0, required);
}

}  // namespace

void Prove_Fire_Resistance(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  const Material_Set& ms = rec->materials;
  Concrete_Section_Record* sec = c.sec;
  if (sec == nullptr || rec->loads.bar == nullptr || rec->results == nullptr) return;
  const bool tabulated = rec->fire_check_method == 1 || rec->fire_check_method == 3;
  const double f = rec->fire_factor < 0.001 ? 1.0 : rec->fire_factor;
  double u_adm = 1.0;
  if (tabulated) u_adm = rec->fire_allowed_default < 0.001 ? 1.0 : rec->fire_allowed_default;
  const bool circle = rec->design_type == 3;
  const bool limit_strain_rule = c.newer &&
                                 !(c.ec2 && (ms.ec2 == nullptr || ms.ec2->variant == 0)) &&
                                 !ms.onorm && !ms.concrete[0].lightweight;
  const int n_layers = std::clamp(c.n_layers, 1, 4);
  const int count = std::min(c.newer && c.robustness ? c.n_real : n_loads, n_loads);

  double W[4] = {}, R[4] = {};
  for (int j = 0; j < n_layers; ++j) W[j] = R[j] = rec->as_total[j];
  double S = rec->as_sum;
  bool failed = false;

  for (bool evaluation = false;; evaluation = true) {
    rec->governing_factor = 0.0;
    rec->fire_allowed = 0.0;
    for (int i = 0; i < count; ++i) {
      const Bar_Design_Load& L = rec->loads.bar[i];
      Load_Design_Result& res = rec->results[i];
      auto fail_load = [&] {
        res.fire_utilisation = -1.0;
        if (rec->governing_factor > -0.1) {
          rec->governing_factor = -1.0;
          rec->fire_allowed = u_adm;
        }
        failed = true;
      };
      double w[4];
      std::copy(W, W + 4, w);
      bool raised = false;
      for (int round = 0; round < kRounds; ++round) {
        Place_Load_Layers(c, i);
        const int jl = c.direction == 2 ? 2 : 0;
        if (circle) {
          Fill_Layer_Table(c, w[0] * 0.0001, w[1] * 0.0001);
        } else {
          Layers.area[0] = w[jl] * 0.0001;
          Layers.area[1] = w[jl + 1] * 0.0001;
        }
        if (limit_strain_rule && L.n < -0.001 && c.h > 0.0 &&
            std::fabs(L.m / L.n) / c.h < 0.001) {
          if (std::fabs(c.eps_c2_start + 0.002) < 1e-6) sec->concrete.eps_c2 = -0.0022;
        } else {
          sec->concrete.eps_c2 = c.eps_c2_start;
        }

        double gamma = L.load_factor;
        if (tabulated) {
          gamma *= rec->fire_load_ratio;
          double a_s = 0.0;
          for (int j = 0; j < n_layers; ++j) a_s += w[j];
          const double t = Tabulated_Level(c, a_s);
          if (t < 0.0) {
            fail_load();
            break;
          }
          u_adm = 0.7 * t;
        }
        const double f2 = c.newer ? 0.0 : L.factor_2;
        const double N = gamma * L.n + f2 * L.n_2, M = gamma * L.m + f2 * L.m_2;
        if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
          res.fire_utilisation = 0.0;
          rec->fire_allowed = u_adm;
          break;
        }
        Design_Forces[0] = N;
        Design_Forces[1] = M;
        double lambda = 0.0, et = 0.0, eb = 0.0;
        if (Find_Ultimate_Strain_State(sec, Layers.area, Layers.depth, Layers.count, N, M, 0,
                                       &lambda, &et, &eb) > 0 ||
            lambda < -0.001) {
          fail_load();
          break;
        }
        double u = lambda < 0.001 ? 99.0 : 1.0 / lambda;
        if (tabulated && u > 0.001) u *= f;

        if (u <= 0.001 || !tabulated || evaluation) {
          // A proof not met after the raising is a failed proof.
          if (tabulated && evaluation && u > u_adm + 0.001) {
            fail_load();
            break;
          }
          res.fire_utilisation = u;
          if (rec->governing_factor > -0.1 &&
              (u < -0.001 || u > rec->governing_factor - 0.001)) {
            rec->governing_factor = u;
            rec->fire_allowed = u_adm;
          }
          break;
        }
        if (u <= u_adm + 0.001) break;
        if (round == kRounds - 1) {
          fail_load();
          break;
        }
        const double step = u <= 1.1 * u_adm ? 0.1 : 1.0;
        if (circle) {
          w[0] += step;
          if (c.ri > 0.1) w[1] += step;
        } else if (rec->design_mode == 3 || std::fabs(eb - et) < 0.001) {
          w[jl] += step;
          w[jl + 1] += step;
        } else {
          w[eb > et ? jl : jl + 1] += step;
        }
        res.flags_2 |= 0x1u;
        raised = true;
      }
      if (raised)
        for (int j = 0; j < n_layers; ++j) R[j] = std::max(R[j], w[j]);
    }
    // Method 0 evaluates in its one pass; the tabulated methods take the
    // raised layers and evaluate them once more.
    if (evaluation || !tabulated) break;
    for (int j = 0; j < n_layers; ++j) {
      if (W[j] < R[j]) {
        S += R[j] - W[j];
        W[j] = R[j];
      }
    }
  }
  sec->concrete.eps_c2 = c.eps_c2_start;

  if (!failed) {
    rec->as_sum = S;
    for (int j = 0; j < n_layers; ++j) rec->as_total[j] = W[j];
  } else if (tabulated) {
    rec->as_sum = -1.0;
    for (int j = 0; j < 4; ++j) rec->as_total[j] = -1.0;
  }
  if (std::fabs(rec->governing_factor - rec->fire_allowed) < 0.001)
    rec->governing_factor = rec->fire_allowed;
}

}  // namespace rcdesign_detail
