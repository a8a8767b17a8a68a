// Standard section builder and the law plot of its laws.

#include "rcdesign/standard_section.hpp"

#include <algorithm>
#include <vector>

#include "common/text/cp850.hpp"
#include "concrete/section_plots.hpp"

namespace {

// Fills part i as a trapezoid with equal widths; the zero slope lets the intercept hold the width
// at every depth. The caller sets trapezoid_count to match.
void Rectangle_Part(Concrete_Section_Record* s, int i, double z_top, double z_bottom,
                     double width) {
  s->z_top[i] = z_top;
  s->z_bottom[i] = z_bottom;
  s->width_top[i] = s->width_bottom[i] = s->width_intercept[i] = width;
  s->width_slope[i] = 0.0;
}

// Converts from N/mm² and per mille to kN/m² and plain strains: fyd 435 becomes 435000, a strain
// of 25 becomes 0.025. Tension and compression get the same values.
Section_Steel_Law Steel_Law_(const Rebar_Entry& e, int deduct) {
  Section_Steel_Law law{};
  law.fy_t = law.fy_c = e.fyd * 1000.0;
  // a missing design strength would make the hardening ratio infinite
  law.k_t = law.k_c = e.fyd > 0.0 ? e.ftd / e.fyd : 1.0;
  law.eps_su_t = law.eps_su_c = e.eps_su * 0.001;
  law.eps_aux = e.limit_strain * 0.001;
  law.Es_t = law.Es_c = e.es * 1000.0;
  law.subtract_concrete = static_cast<uint32_t>(deduct);
  return law;
}

}  // namespace

// Takes lengths in cm and stores metres. Returns 0 for an unknown design type, before anything in
// the record is changed, and 1 otherwise.
uint32_t Build_Standard_Section(Concrete_Section_Record* s, int design_type, double height,
                                double width, double top_thickness, double top_width,
                                double bottom_thickness, double bottom_width,
                                double top_axis_distance, double bottom_axis_distance,
                                double reference_depth, const Material_Set* materials) {
  if (design_type < 0 || design_type > 3) return 0;
  const double h = height * 0.01, t1 = top_thickness * 0.01, t2 = bottom_thickness * 0.01;
  if (design_type == 3) {
    Make_Circle_Section(s, h, t1);
    s->top_layer_depth = s->bottom_layer_depth = 0.0;
    // For a circle the height is the outer radius and top_thickness the inner one, so the axis
    // distances lead inwards from both edges: 50 with a distance of 5 puts the outer ring at 0.45
    // m. reference_depth is not used here.
    s->outer_ring_radius = (height - bottom_axis_distance) * 0.01;
    s->inner_ring_radius = (top_thickness + top_axis_distance) * 0.01;
  } else {
    if (design_type == 0) {
      s->trapezoid_count = 1;
      Rectangle_Part(s, 0, 0.0, h, width * 0.01);
    } else if (design_type == 1) {
      s->trapezoid_count = 2;
      Rectangle_Part(s, 0, 0.0, t1, top_width * 0.01);
      Rectangle_Part(s, 1, t1, h, width * 0.01);
    } else {
      s->trapezoid_count = 3;
      Rectangle_Part(s, 0, 0.0, t1, top_width * 0.01);
      // The web fills what the flanges leave, so the parts join without gap or overlap as long as
      // t1 + t2 stays below h.
      Rectangle_Part(s, 1, t1, h - t2, width * 0.01);
      Rectangle_Part(s, 2, h - t2, h, bottom_width * 0.01);
    }
    s->total_depth = h;
    s->reference_axis = reference_depth * 0.01;
    s->top_layer_depth = top_axis_distance * 0.01;
    s->bottom_layer_depth = (height - bottom_axis_distance) * 0.01;
    s->outer_ring_radius = s->inner_ring_radius = 0.0;
  }

  const Concrete_Entry& c = materials->concrete[0];
  Section_Concrete_Law& law = s->concrete;
  law.fc = c.fcd * 1000.0;
  law.eps_cu = c.eps_cu * 0.001;
  law.eps_c2 = c.eps_c2 * 0.001;
  law.n = c.exponent_n;
  law.strain_offset = c.strain_shift * 0.001;
  law.law_type = c.law_type == 1 ? 1u : 0u;
  // Without a tensile strength the three tension fields are not written and keep what the record
  // already holds.
  if (c.fctm > 0.001) {
    law.fct = c.fctm * 1000.0;
    law.eps_ct_limit = c.tension_strain_1 * 0.001;
    law.eps_ct_peak = c.tension_strain_2 * 0.001;
  }

  const int deduct = materials->deduct_concrete_at_bars;
  // Index 1 is the upper steel and index 0 the lower. The lower law must be set before it is
  // copied to the other bars.
  s->steel_upper = Steel_Law_(materials->rebar[1], deduct);
  s->steel_lower = Steel_Law_(materials->rebar[0], deduct);
  s->steel_bars = s->steel_lower;
  s->steel_single = s->steel_lower;

  // Two single bars of zero area hold the layer positions, bottom first, then top. In a circle
  // both depths are 0.
  s->single_bar_count = 2;
  s->single_bar_area[0] = s->single_bar_area[1] = 0.0;
  s->single_bar_depth[0] = s->bottom_layer_depth;
  s->single_bar_depth[1] = s->top_layer_depth;
  s->min_reinforcement_percent = 0.0;
  s->design_flags = 0;
  return 1;
}

// Writes the law between eps_min and eps_max as straight segments. concrete_law takes precedence
// if both laws are given; with neither, the plotted stress is zero.
void Write_Section_Law_Plot(std::FILE* f, double size_1, double size_2,
                            const Section_Concrete_Law* concrete_law,
                            const Section_Steel_Law* steel_law, const char* name, double eps_min,
                            double eps_max) {
  if (f == nullptr) return;
  if (name == nullptr) name = "";
  double lo, hi;
  if (concrete_law != nullptr) {
    // lo and hi bound the strains at which the law is defined, cut to the requested range. The
    // offset is subtracted to bring the concrete limits to the plot's strain axis.
    lo = std::max(concrete_law->eps_cu - concrete_law->strain_offset, eps_min);
    hi = std::min(concrete_law->eps_ct_limit - concrete_law->strain_offset, eps_max);
  } else if (steel_law != nullptr) {
    lo = std::max(-steel_law->eps_su_t, eps_min);
    hi = std::min(steel_law->eps_su_t, eps_max);
  } else {
    lo = std::max(-0.02, eps_min);
    hi = std::min(0.02, eps_max);
  }
  // A hundredth of the defined range, at most 0.005: a law from -0.0035 to 0 is drawn in steps of
  // 0.000035.
  const double step = std::min((hi - lo) * 0.01, 0.005);
  auto stress = [&](double x) {
    if (concrete_law != nullptr) return Calc_Concrete_Stress(concrete_law, x);
    if (steel_law != nullptr) return Calc_Steel_Stress(steel_law, nullptr, x);
    return 0.0;
  };
  // A reversed range writes a block with -1 segments and returns, so the loop below counts at
  // least one point.
  if (eps_max < eps_min) {
    auto none = [](int, double*, double*) {};
    Write_Law_Plot_Block(f, name, size_1, size_2, -1, 1000.0 * eps_min, 1000.0 * eps_max, 0.0, 0.0,
                         none, none);
    return;
  }

  // points: from eps_min by repeated addition of the step; a step that does
  // not advance (empty or single-point range) gives the single point eps_min
  const bool advances = step > 0.0;
  int n = 0;
  double s_min = 0.0, s_max = 0.0;
  bool first = true;
  {
    // Counts the points and collects the extreme stresses, using only points within lo and hi. n
    // is the number of segments, one less than the points.
    int count = 0;
    double x = eps_min;
    while (x <= eps_max) {
      ++count;
      if ((concrete_law != nullptr || steel_law != nullptr) && x >= lo && x <= hi) {
        const double s = stress(x);
        if (first) {
          s_min = s_max = s;
          first = false;
        } else {
          s_min = std::min(s_min, s);
          s_max = std::max(s_max, s);
        }
      }
      if (!advances) break;
      x += step;
    }
    n = count - 1;
  }
  auto value = [&](double x) {
    // Points up to one step outside the limits still get the law's stress, and only those further
    // out are drawn as zero.
    if (x < lo - step || x > hi + step) return 0.0;
    return stress(x) * 0.001;
  };
  // The strains of the segments, as the repeated addition gives them.
  std::vector<double> xs(static_cast<std::size_t>(std::max(n, 0)) + 1);
  double x = eps_min;
  for (auto& v : xs) {
    v = x;
    x += step;
  }
  // Strains go out in per mille and stresses in N/mm², hence the factors 1000 and 0.001.
  Write_Law_Plot_Block(
      f, name, size_1, size_2, n, 1000.0 * eps_min, 1000.0 * eps_max, s_min * 0.001, s_max * 0.001,
      [&](int i, double* a, double* b) { *a = 1000.0 * xs[i], *b = 1000.0 * xs[i + 1]; },
      [&](int i, double* a, double* b) { *a = value(xs[i]), *b = value(xs[i + 1]); });
}
