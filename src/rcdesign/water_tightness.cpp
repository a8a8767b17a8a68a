// Water-tightness check of one load on a rectangular section.

#include "rcdesign/water_tightness.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "concrete/concrete.hpp"
#include "concrete/section_record.hpp"
#include "rcdesign/standard_section.hpp"

namespace {

// Finds the compression depth of a rectangular section under one load and, when asked, enlarges
// the reinforcement until the depth reaches a minimum. The input is screened, a temporary section
// is built, and an optional stress test may show that the section stays uncracked. Otherwise a
// loop solves the strain plane, derives the depth from it and raises the layers on the tension
// side. Areas are changed in place in the record, and negative values of as_lower report failure.
// The temporary section is freed on each way out.
constexpr const char* kSource = "water_tightness";
constexpr double kEps = 1.1920929e-7;     // 2^-23
constexpr double kEpsMean = 2.3841858e-7;  // 2^-22
constexpr double kEpsEqual = 2.842171e-14; // 2^-45
constexpr double kEpsComp = 1.4210855e-14; // 2^-46
constexpr int kMaxPasses = 1000;
constexpr int kGlassFibreGrade = 5;

// Converts to permille and removes solver noise around zero.
double Clip_Strain(double e) { return std::fabs(e) < kEps ? 0.0 : 1000.0 * e; }

// Compression depth (mm) of the strain plane e_t, e_b over h_mm.
double Compression_Depth(double& e_t, double& e_b, double h_mm) {
  // The strains are references, so making nearly equal ones identical also affects the caller,
  // whose raising rule treats equal strains as a case of its own.
  if (std::fabs(e_t - e_b) < kEpsMean) e_t = e_b = 0.5 * (e_t + e_b);
  if (std::fabs(e_t) <= kEps && std::fabs(e_b) <= kEps) return h_mm;
  if (e_t > kEps && e_b > kEps) return 0.0;
  if (e_t < kEps && e_b < kEps) return h_mm;
  // Similar triangles give the depth from the compressed edge. For e_t = -0.001, e_b = 0.002 and
  // h_mm = 300 it is 300 * -0.001 / -0.003 = 100 mm.
  if (e_t <= e_b) return h_mm * e_t / (e_t - e_b);
  return h_mm * e_b / (e_b - e_t);
}

// A zero area cannot grow by a factor, so it starts with one step.
double Raised(double area, double f) { return area < 0.001 ? kWaterAreaStep : area * f; }

}  // namespace

void Init_Water_Tightness_Input(Water_Tightness_Input* in) {
  std::memset(in, 0, sizeof(*in));
  in->design_mode = 1;
}

int Check_Water_Tightness(int /*material_code*/, Water_Tightness_Record* w) {
  w->depth = 0.0;
  w->depth_provided = 0.0;
  w->eps_bottom = 0.0;
  w->eps_top = 0.0;
  w->tension_ratio = 2.0;  // nothing left over from an earlier load of the driver
  // A local copy, because it may be limited to the section height below while the record keeps the
  // requested depth.
  double x_min = w->min_depth;
  Material_Set* ms = w->materials;

  // A compression zone below 1 mm and glass-fibre bars mean "not made"; a
  // missing material set or a set without two steel entries is treated the
  // same way instead of being read.
  bool made = true;
  if (x_min < 0.001 || ms == nullptr || ms->n_concrete < 1 || ms->n_rebar < 2 ||
      ms->concrete == nullptr || ms->rebar == nullptr) {
    made = false;
  } else if (ms->rebar[0].grade_index == kGlassFibreGrade ||
             ms->rebar[1].grade_index == kGlassFibreGrade) {
    made = false;
  }
  Concrete_Section_Record* section = nullptr;
  if (made) {
    section = static_cast<Concrete_Section_Record*>(
        Mem_Calloc(kSource, 1, "section", 1, sizeof(Concrete_Section_Record)));
    made = section != nullptr;
  }
  if (made) {
    Init_Section_Record(section);
    // The builder reads the deduction flag of the set; the check always works
    // without it and puts the caller's value back.
    Material_Set* set = ms;
    const int32_t deduct = set->deduct_concrete_at_bars;
    // The material set is shared with the caller, so the flag is put back before the build result
    // is looked at.
    set->deduct_concrete_at_bars = 0;
    const uint32_t built = Build_Standard_Section(section, 0, w->h, w->b, 0.0, 0.0, 0.0, 0.0,
                                                  w->c_upper, w->c_lower, -1.0, set);
    set->deduct_concrete_at_bars = deduct;
    if (built == 0) {
      Mem_Free(kSource, 2, "section", section);
      section = nullptr;
      made = false;
    }
  }
  if (!made) {
    w->as_lower = -1.0;
  } else {
    const double N = w->n, M = w->m;
    const double s = std::fabs(section->concrete.strain_offset);
    // With a strain offset the section is strained even without load, so the shortcut applies only
    // when there is none.
    if (s <= kEps && std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
      w->depth = -1.0;  // no load
    } else {
      const double h_mm = 10.0 * w->h;
      // The compression zone cannot exceed the height, so a larger demand means full compression.
      if (x_min > h_mm - 0.001) x_min = h_mm;
      // Gross rectangle: cm², cm⁴, cm.
      const double A = w->b * w->h;
      const double I = w->b * w->h * w->h * w->h / 12.0;
      const double z_c = 0.5 * w->h;
      section->reference_axis = z_c / 100.0;
      const double depths[2] = {section->bottom_layer_depth, section->top_layer_depth};

      bool iterate = true;
      if (w->mode == 1 && w->depth_by_factor == 1 && w->uncracked_test && s <= kEps) {
        const double sigma_1 = 700.0 * ms->concrete[0].fctm;
        // The permissible bending stress falls with the height: h = 100 cm gives 1.13 times
        // sigma_1, h = 25 cm gives 1.26 times.
        const double sigma_2 = (0.13 * std::sqrt(100.0 / w->h) + 1.0) * sigma_1;
        w->tension_ratio = 0.0;
        iterate = false;
        if (sigma_1 > 0.001 && sigma_2 > 0.001) {
          const double alpha = w->tension_factor;
          double ratio = alpha * N / (A * 1e-4 * sigma_1) +
                         alpha * (std::fabs(M) / (I * 1e-8)) * (z_c / 100.0) / sigma_2;
          // A ratio within a thousandth of 1 counts as exactly 1 and thus as uncracked, so
          // rounding does not start the raising loop.
          if (ratio > 0.999 && ratio < 1.001) ratio = 1.0;
          w->tension_ratio = ratio;
          iterate = ratio > 1.0;
        }
        if (!iterate) w->depth = w->depth_provided = h_mm;  // stays uncracked
      }

      if (iterate) {
        bool done = false;
        for (int k = 0; k < kMaxPasses && !done; ++k) {
          const double sum = w->as_lower + w->as_upper;
          // Steel as large as the gross section ends the search without a solution, which sets
          // as_lower to -2 after the loop.
          if (sum >= A) break;
          if (s <= kEps && sum < 0.001) {
            // Edge stresses of the plain section in N/mm² choose the starting layers. For b = 100,
            // h = 20, N = 0 and M = 10 they are -1.5 at the top and 1.5 at the bottom, so only the
            // lower layer gets 0.1 cm².
            const double sigma_top = 10.0 * N / A - 1000.0 * z_c * M / I;
            const double sigma_bottom = 10.0 * N / A + 1000.0 * (w->h - z_c) * M / I;
            if (sigma_top > 0.0) w->as_upper = kWaterAreaStep;
            if (sigma_bottom > 0.0) w->as_lower = kWaterAreaStep;
          }
          const double areas[2] = {w->as_lower * 1e-4, w->as_upper * 1e-4};
          double e_t = 0.0, e_b = 0.0;
          const int r = Solve_Strain_State(section, areas, depths, 2, N, M, 0, &e_t, &e_b);
          // No equilibrium was found. The strains left by the solver show which edge is in
          // tension; that layer grows by one step and the pass is repeated. If no edge qualifies
          // or raising is barred, the check ends as failed.
          if (r >= 1) {
            bool raised = true;
            if (w->design_mode == 0) {
              raised = false;
            } else if (e_t > kEps) {
              w->as_upper += kWaterAreaStep;
              if (e_b > kEps) w->as_lower += kWaterAreaStep;
            } else if (e_b > kEps) {
              w->as_lower += kWaterAreaStep;
            } else if (e_t == 0.0 && e_b == 0.0 && s > kEps) {
              w->as_lower += kWaterAreaStep;
              w->as_upper += kWaterAreaStep;
            } else {
              raised = false;
            }
            if (!raised) {
              Mem_Free(kSource, 3, "section", section);
              w->as_lower = -1.0;
              w->depth = 0.0;
              return 1;
            }
            continue;
          }
          if (s > kEps && sum < 0.001) {
            if (e_t > kEps) {
              w->as_upper += kWaterAreaStep;
              if (e_b > kEps) w->as_lower += kWaterAreaStep;
              continue;
            }
            if (e_b > kEps) {
              w->as_lower += kWaterAreaStep;
              continue;
            }
          }
          const double x = Compression_Depth(e_t, e_b, h_mm);
          w->depth = x;
          w->eps_top = Clip_Strain(e_t);
          w->eps_bottom = Clip_Strain(e_b);
          // Later passes work with raised areas, so only the first describes the provided ones. If
          // that pass finds no usable plane, the value stays 0.
          if (k == 0) w->depth_provided = x;

          // With no compression zone, or with the whole height compressed, the search ends
          // whatever the minimum is.
          if (w->mode == 0 || x < 0.001 || x > h_mm - 0.001) {
            done = true;
            break;
          }
          if (w->mode != 1) continue;
          if (x >= x_min || w->design_mode == 0) {
            done = true;
            break;
          }
          const double q = x_min / x;
          // The area grows with the root of the missing depth ratio but by at least a tenth; the
          // limit 1.21 is 1.1 squared, so there is no jump. For x_min = 50 and x = 40, q is 1.25
          // and f is 1.118, which turns 5.0 cm² into 5.59.
          const double f = q < 1.21 ? 1.1 : std::sqrt(q);
          if (w->symmetric || std::fabs(e_t - e_b) < kEpsEqual) {
            w->as_lower = Raised(w->as_lower, f);
            w->as_upper = Raised(w->as_upper, f);
            if (w->symmetric) w->as_lower = w->as_upper = std::max(w->as_lower, w->as_upper);
          } else {
            // A compressed top edge means the lower layer is the tension side, and the reverse.
            if (e_t < kEpsComp) w->as_lower = Raised(w->as_lower, f);
            if (e_b < kEpsComp) w->as_upper = Raised(w->as_upper, f);
          }
          if (w->design_mode == 2) done = true;
        }
        if (!done) w->as_lower = -2.0;
      }
    }
    Mem_Free(kSource, 4, "section", section);
  }

  const double x = w->depth;
  // A negative depth marks the unloaded section, which must not be compared with the minimum.
  if (x < -0.1) return w->as_lower < -0.1 ? 1 : 0;
  if (x < x_min && (w->allow_no_compression == 0 || x >= 0.001)) {
    // "no solution" (-2) stays; only a value becomes "criterion not met"
    if (w->as_lower >= -0.1) w->as_lower = -1.0;
    return 1;
  }
  return w->as_lower < -0.1 ? 1 : 0;
}
