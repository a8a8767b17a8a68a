// A design after a design of another input in the same process: every
// figure of its flights and landings is, to the bit, the one a process that
// designed nothing before gives for the same input.  Whatever the solver,
// the section designs and the strain states keep from one calculation to
// the next may save work, never change a figure.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"

namespace {

// The designed figures of a record, value by value, with the part each run
// of them belongs to.
struct Figures {
  std::vector<double> values;
  std::vector<std::pair<std::size_t, std::string>> parts;  // first value, name

  void Part(const std::string& name) { parts.emplace_back(values.size(), name); }
  template <std::size_t N>
  void Add(const double (&a)[N]) {
    values.insert(values.end(), a, a + N);
  }
  template <std::size_t N, std::size_t M>
  void Add(const double (&a)[N][M]) {
    for (const auto& row : a) Add(row);
  }
  void Add(double v) { values.push_back(v); }
};

void Add_Flight_Point(Figures& f, const Flight_Point_Record& p) {
  for (const Flight_Point_Check& c : p.checks)
    for (double v : {c.delta_top, c.delta_bottom, c.top, c.bottom, c.compression_as, c.tension_as})
      f.Add(v);
  for (double v : {p.as_top, p.as_bottom, p.shear_reinf, p.asb, p.ved, p.vrd_max, p.ved_ratio,
                   p.as_top_crack, p.as_bottom_crack, p.as_top_min, p.as_bottom_min,
                   p.sigma_s_top, p.sigma_s_bottom, p.sigma_c, p.as_top_max, p.as_bottom_max,
                   p.delta_as_top_max, p.delta_as_bottom_max, p.rho_s, p.asb_max,
                   p.ved_vrdc_ratio, p.xd_limit, p.xd_reached, p.crack_sigma_s_top,
                   p.crack_sigma_s_bottom, p.crack_ds_limit_top, p.crack_ds_limit_bottom})
    f.Add(v);
}

Figures Figures_Of(const Stairs_Record& r) {
  Figures f;
  for (int t = 0; t < 4; ++t) {
    const Flight_Result_Block& b = r.flight_results[t];
    f.Part("flight type " + std::to_string(t));
    f.Add(b.group_results);
    f.Add(b.check_results);
    for (int i = 0; b.points && i < b.point_count; ++i) {
      f.Part("flight type " + std::to_string(t) + " point " + std::to_string(i));
      Add_Flight_Point(f, b.points[i]);
    }
  }
  for (int k = 0; k < r.landing_result_count && k < kLandingBlocksMax; ++k) {
    const Landing_Result_Block& b = r.landing_results[k];
    const std::string landing = "landing " + std::to_string(k);
    f.Part(landing);
    f.Add(static_cast<double>(b.flags));
    f.Add(b.control_applied);
    f.Add(b.control_supports);
    f.Add(b.end_patch_mean);
    for (const Landing_Bench_Result& bench : b.benches) f.Add(bench.check);
    for (int i = 0; b.nodes && i < b.node_count; ++i) {
      f.Part(landing + " node " + std::to_string(i));
      f.Add(b.nodes[i].check);
    }
    for (int i = 0; b.supports && i < b.support_count; ++i) {
      f.Part(landing + " support " + std::to_string(i));
      f.Add(b.supports[i].check);
      f.Add(b.supports[i].corner_force);
    }
    for (int i = 0; b.elements && i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      f.Part(landing + " element " + std::to_string(i));
      f.Add(e.check);
      f.Add(e.shear);
      f.Add(e.provided);
      f.Add(e.crack);
      f.Add(e.stress);
      f.Add(e.governing);
      f.Add(e.corner_shear);
      for (double v : {e.rho, e.asb_governing, e.ved_vrdc_ratio}) f.Add(v);
    }
  }
  return f;
}

// An edit of the staircase as the form makes it: its values, then the
// flight's geometry derived again.
using Edit = std::function<void(Stairs_Record&)>;

class DesignAfterDesign : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    folder_ = host_.Dir();
  }
  void TearDown() override { unsetenv("DATA"); }

  // In a child of this process, which has designed nothing: the fixture's
  // staircase changed by each edit in turn and designed after each, with
  // its work files under <folder>/<name>; the figures of the last design
  // into <folder>/<name>.bin. The child ends with 0, or 2 where a design
  // failed or left a landing undesigned.
  pid_t Design_In_A_Child(const std::string& name, const std::vector<Edit>& edits) {
    const pid_t child = fork();
    if (child != 0) return child;
    const std::string dir = folder_ + "/" + name;
    if (mkdir(dir.c_str(), 0700) != 0) _exit(2);
    Set_Base_Path((dir + "/S1").c_str());
    Invalidate_Stairs_Snapshot();
    int rc = 0;
    {
      test_support::Owned_Stairs_Record r;
      Fixture_Staircase(&r);
      for (const Edit& edit : edits) {
        edit(r);
        Derive_From_Variant_Two(&r);
        std::FILE* errors = std::tmpfile();
        if (Run_Stairs_Calculation(&r, errors, 0, 1) != 0) rc = 2;
        if (errors) std::fclose(errors);
        for (int k = 0; k < r.landing_result_count && k < kLandingBlocksMax; ++k)
          if (r.landing_results[k].analysed && !(r.landing_results[k].flags & LANDING_DESIGNED))
            rc = 2;
      }
      const Figures f = Figures_Of(r);
      std::ofstream out(dir + ".bin", std::ios::binary);
      out.write(reinterpret_cast<const char*>(f.values.data()),
                static_cast<std::streamsize>(f.values.size() * sizeof(double)));
      std::ofstream parts(dir + ".parts");
      for (const auto& part : f.parts) parts << part.first << ' ' << part.second << '\n';
      if (!out || !parts) rc = 2;
    }
    std::fflush(nullptr);
    _exit(rc);
  }
  // The part of the figures of <name> that value i belongs to.
  std::string Part_Of(const std::string& name, std::size_t i) {
    std::ifstream in(folder_ + "/" + name + ".parts");
    std::string part;
    for (std::size_t start; in >> start && start <= i;) {
      in.get();
      std::getline(in, part);
    }
    return part;
  }
  std::vector<double> Read(const std::string& name) {
    std::ifstream in(folder_ + "/" + name + ".bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
  }

  Headless_Host host_;
  std::string folder_;
};

TEST_F(DesignAfterDesign, EveryFigureIsAFreshRunsOfTheSameInput) {
  struct Pair {
    const char* name;
    Edit first, then;
  };
  const Pair pairs[] = {
      {"width 115 cm, then 125 cm", [](Stairs_Record& r) { r.flight_width = 115; },
       [](Stairs_Record& r) { r.flight_width = 125; }},
      {"slab 14 cm, then 16 cm", [](Stairs_Record& r) { r.slab_thickness = 14; },
       [](Stairs_Record& r) { r.slab_thickness = 16; }},
      {"concrete one class up", [](Stairs_Record&) {},
       [](Stairs_Record& r) {
         Bar_Options_Record* o = r.bar_options;
         o->Din_Concrete_Pos += 1;
         o->Ec2_Concrete_Pos += 1;
       }},
      {"one flight, then two", [](Stairs_Record& r) { r.flight_count = 1; },
       [](Stairs_Record& r) { r.flight_count = 2; }},
      {"lower landing 140 cm long and 16 cm thick, then 180 cm and 17 cm",
       [](Stairs_Record& r) {
         r.lower_landing_length = 140;
         r.lower_landing_thickness = 16;
       },
       [](Stairs_Record& r) {
         r.lower_landing_length = 180;
         r.lower_landing_thickness = 17;
       }},
      // A narrow hinged landing, its free edge from the finer strip along it.
      {"one flight 90 cm wide on a landing of 0.90 x 6.00 m, then 5.00 m",
       [](Stairs_Record& r) {
         r.flight_count = 1;
         r.stairwell_width = r.flight_width = 90;
         r.foot_connection = r.head_connection = r.intermediate_connection = 0;
         r.lower_landing_length = 600;
       },
       [](Stairs_Record& r) { r.lower_landing_length = 500; }},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    const pid_t fresh = Design_In_A_Child("fresh", {[&](Stairs_Record& r) {
                                            p.first(r);
                                            p.then(r);
                                          }});
    const pid_t second = Design_In_A_Child("second", {p.first, p.then});
    ASSERT_GT(fresh, 0);
    ASSERT_GT(second, 0);
    int status = 0;
    ASSERT_EQ(waitpid(fresh, &status, 0), fresh);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::vector<double> a = Read("fresh"), b = Read("second");
    ASSERT_GT(a.size(), 10000u);
    ASSERT_EQ(b.size(), a.size());
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0 && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0) << "the first in " << Part_Of("fresh", first) << ": "
                            << std::setprecision(17) << a[first] << " (fresh) against " << b[first];
    (void)std::system(("rm -rf '" + folder_ + "/fresh' '" + folder_ + "/second'").c_str());
  }
}

}  // namespace
