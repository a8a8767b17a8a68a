#include "steel/read_profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/text/cp850.hpp"
#include "data_folder.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/profile_manager.hpp"
#include "steel/profile_stresses.hpp"
#include "steel/profile_table.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/plate_stresses.hpp"
#include "thickwall/profile_record.hpp"

namespace {

using steel_test::Data_Folder;
using steel_test::Put_Float;

Profile_Description Request(int source, int type) {
  Profile_Description d{};
  d.v[3] = source;
  d.v[5] = type;
  return d;
}

// A text stream with the given content.
struct Text_Stream {
  explicit Text_Stream(const std::string& text) : f(std::tmpfile()) { Set(text); }
  ~Text_Stream() { std::fclose(f); }
  void Set(const std::string& text) {
    f = std::freopen(nullptr, "w+", f);
    std::fputs(text.c_str(), f);
    std::rewind(f);
  }
  std::string Text() {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
  std::FILE* f;
};

class ReadProfile : public test_support::ModuleStateTest<test_support::Profile_Cache> {
 protected:
  void SetUp() override { Invalidate_Profile_Cache(); }
  const Profile_Record& p = Current_Profile();
};

// I by dimensions h 20, b 10, s 0.56, t 0.85, as a centreline model.
constexpr float kI[8] = {20, 10, 0.56f, 0.85f};
constexpr double kI_A = 2 * 10 * 0.85 + 0.56 * 19.15;
const double kI_I1 = 2 * 10 * 0.85 * 9.575 * 9.575 + 0.56 * 19.15 * 19.15 * 19.15 / 12;

TEST_F(ReadProfile, SameRequestIsAnsweredFromTheCache) {
  const Profile_Description rq = Request(0, 1);
  ASSERT_EQ(Read_Profile_Default(&rq, "    ", kI, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.A, kI_A, 1e-4);
  EXPECT_NEAR(p.I_1, kI_I1, 1e-2);
  EXPECT_EQ(p.stress_mode, 1);
  EXPECT_EQ(p.n_result_points, 5 * 33);
  EXPECT_STREQ(p.name, "I-Querschnitt  ");
  Current_Profile().A = 999;  // untouched by an unchanged request
  ASSERT_EQ(Read_Profile_Default(&rq, "    ", kI, 3, nullptr, nullptr), 0);
  EXPECT_EQ(p.A, 999);
  EXPECT_EQ(p.stress_mode, 3);
  Invalidate_Profile_Cache();
  ASSERT_EQ(Read_Profile_Default(&rq, "    ", kI, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.A, kI_A, 1e-4);

  // Unit forces: N/A everywhere, M/W at the outer faces of the flanges.
  Calc_Profile_Stresses(1, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_NEAR(p.sig_min, 1 / kI_A, 1e-6);
  EXPECT_NEAR(p.sig_max, 1 / kI_A, 1e-6);
  EXPECT_EQ(p.sig_min_pt, 0);
  EXPECT_EQ(p.sig_max_pt, 0);
  Calc_Profile_Stresses_7(0, 0, 0, 0, 1, 0, 0);
  EXPECT_NEAR(p.sig_max, 10 / kI_I1, 1e-6);
  EXPECT_NEAR(p.sig_min, -10 / kI_I1, 1e-6);
  EXPECT_NEAR(std::fabs(p.pt_z[p.sig_max_pt] - p.z_s), 10, 1e-4);
  EXPECT_DOUBLE_EQ(p.sig_absmax, p.sig_max);
  EXPECT_EQ(p.sig_absmax_pt, p.sig_max_pt);  // the maximum's point on a tie

  // Placed at (5, -2), turned by 90°: the centroid moves, the values stay.
  const double placement[3] = {5, -2, M_PI / 2};
  ASSERT_EQ(Read_Profile(placement, &rq, "    ", kI, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.y_s, 2, 1e-4);  // (5, -2) turned: (2, 5)
  EXPECT_NEAR(p.z_s, 5, 1e-4);
  EXPECT_NEAR(p.A, kI_A, 1e-4);
  EXPECT_NEAR(std::max(p.I_1, p.I_2), kI_I1, 1e-2);

  // A turned I ("-" by type 14) bends about its weak axis.
  const Profile_Description turned = Request(0, 14);
  ASSERT_EQ(Read_Profile_Default(&turned, "    ", kI, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.I_2, kI_I1, 1e-2);
  EXPECT_GT(p.z_max - p.z_min, 0);
  EXPECT_NEAR(p.y_max - p.y_min, 20, 1e-3);
}

TEST_F(ReadProfile, GivenValuesAndSolidBars) {
  // A 0.001 m², I 1e-5 m⁴, W_u 0, W_o 1e-4 m³.
  const float given[8] = {0.001f, 1e-5f, 0, 1e-4f};
  const Profile_Description rq = Request(0, -1);
  ASSERT_EQ(Read_Profile_Default(&rq, "    ", given, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.A, 10, 1e-5);
  EXPECT_NEAR(p.I_1, 1000, 1e-2);
  EXPECT_EQ(p.n_result_points, 4);
  EXPECT_NEAR(p.sig_M1[0], 0.01, 1e-9);
  EXPECT_EQ(p.sig_M1[1], 0);  // W 0: no stress, no division by zero
  EXPECT_EQ(p.sig_M1[3], 0);
  EXPECT_NEAR(p.sig_N[2], 0.1, 1e-8);

  // A flat bar 2 x 10 (b = D1, h = D0): four corner points, mode 1 becomes 5.
  const float flat[8] = {10, 2};
  const Profile_Description bar = Request(0, 11);
  ASSERT_EQ(Read_Profile_Default(&bar, "    ", flat, 1, nullptr, nullptr), 0);
  EXPECT_EQ(p.stress_mode, 5);
  EXPECT_NEAR(p.A, 20, 1e-5);
  EXPECT_NEAR(p.I_1, 2 * 1000 / 12.0, 1e-3);
  EXPECT_NEAR(p.t_max, 2, 1e-6);
  Calc_Profile_Stresses(0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_NEAR(p.sig_max, 6 / (2 * 100.0), 1e-6);  // M / W, W = b h² / 6
  EXPECT_EQ(p.sig_max_pt, 0);  // points 0 and 2 alike: the first wins
  EXPECT_EQ(p.sig_min_pt, 1);
  Calc_Profile_Stresses(0, 3, 4, 0, 0, 0, 0, 0);  // resultant shear 5 on 1.5 / A
  EXPECT_NEAR(p.tau_max, 5 * 1.5 / 20, 1e-9);

  const float round[8] = {2};
  const Profile_Description rb = Request(0, 12);
  ASSERT_EQ(Read_Profile_Default(&rb, "    ", round, 1, nullptr, nullptr), 0);
  EXPECT_EQ(p.stress_mode, 5);
  EXPECT_NEAR(p.A, M_PI, 1e-5);
  ASSERT_EQ(Read_Profile_Default(&rb, "    ", round, 2, nullptr, nullptr), 0);
  EXPECT_EQ(p.stress_mode, 6);
}

std::string Catalogue_Record(const std::string& name, const float* v) {
  std::string r = name;
  r.resize(16, ' ');
  for (int i = 0; i < kCatalogueValues; ++i) Put_Float(r, v[i]);
  r.append("xxxD", 4);
  return r;
}

TEST_F(ReadProfile, CatalogueValuesAndTurnedProfiles) {
  // An I 20 x 10 with its table values (flags 0x02 to 0x10), and a flat bar.
  float ix[kCatalogueValues] = {20, 10, 0.56f, 0.85f, 28.48f, 0, 10, 5, 0};
  ix[13] = 1943, ix[14] = 194.3f, ix[15] = 194.3f, ix[17] = 221, ix[18] = 142.4f;
  ix[19] = 28.47f, ix[20] = 28.47f, ix[22] = 44.61f, ix[23] = 6.98f, ix[24] = 12990, ix[25] = 1.1f;
  float fl[kCatalogueValues] = {10, 1};
  Data_Folder data;
  data.Write("PROFIL", Catalogue_Record("FLX100X10", fl) + Catalogue_Record("IX200", ix));
  const Profile_Description rq = Request(1, 0);
  ASSERT_EQ(Read_Profile_Default(&rq, "    IX200", nullptr, 1, nullptr, nullptr), 0);
  EXPECT_EQ(p.flags, 0x1Eu);
  EXPECT_NEAR(p.A, 28.48, 1e-5);
  EXPECT_NEAR(p.I_1, 1943, 1e-3);
  EXPECT_NEAR(p.W_pl_1, 221, 1e-4);
  EXPECT_NEAR(p.I_T, 6.98, 1e-5);
  EXPECT_NEAR(p.I_w, 12990, 1e-2);
  EXPECT_NEAR(p.W_1_neg, -194.3, 1e-4);
  EXPECT_NEAR(p.y_s, 0, 1e-5);
  EXPECT_NEAR(p.z_s, 0, 1e-5);

  ASSERT_EQ(Read_Profile_Default(&rq, "-   IX200", nullptr, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.I_1, 142.4, 1e-4);
  EXPECT_NEAR(p.I_2, 1943, 1e-3);
  EXPECT_NEAR(p.W_pl_1, 44.61, 1e-4);
  EXPECT_NEAR(p.W_pl_2, 221, 1e-4);
  EXPECT_NEAR(p.W_1_pos, 28.47, 1e-4);
  EXPECT_NEAR(p.W_2_neg, -194.3, 1e-4);
  EXPECT_NEAR(p.y_max - p.y_min, 20, 1e-3);  // the model turned alike

  // A flat bar from the catalogue: "-" exchanges its two dimensions.
  ASSERT_EQ(Read_Profile_Default(&rq, "    FLX100X10", nullptr, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.I_1, 1 * 1000 / 12.0, 1e-3);
  EXPECT_EQ(p.stress_mode, 5);
  ASSERT_EQ(Read_Profile_Default(&rq, "-   FLX100X10", nullptr, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(p.I_1, 10 / 12.0, 1e-5);

  Text_Stream messages("");
  EXPECT_NE(Read_Profile_Default(&rq, "    IX999", nullptr, 1, nullptr, messages.f), 0);
  EXPECT_NE(Read_Profile_Default(&rq, "    FLX999", nullptr, 1, nullptr, messages.f), 0);  // no zero bar
  EXPECT_EQ(messages.Text(), " Profil nicht bekannt.\n Profil nicht bekannt.\n");
  EXPECT_EQ(p.stress_mode, 0);
}

// A polygon profile: an angle of two strips, or a ring of n nodes and lines.
std::string Angle_File(const std::string& name_line, float leg = 10) {
  char text[400];
  std::snprintf(text, sizeof text,
                "OTHER\n1 0\n'X'\n0\n0\nWINKEL\n7 0\n%s\n3\n1 0 0\n2 0 %g\n3 %g 0\n2\n1 1 2 1.0\n2 1 3 1.0\n",
                name_line.c_str(), leg, leg);
  return text;
}

std::string Ring_File(int nodes, int lines) {
  std::string s = "RING\n1 0\n'Ring'\n" + std::to_string(nodes) + "\n";
  for (int i = 0; i < nodes; ++i) {
    char row[80];
    const double a = 2 * M_PI * i / nodes;
    std::snprintf(row, sizeof row, "%d %.6f %.6f\n", i + 1, 20 * std::cos(a), 20 * std::sin(a));
    s += row;
  }
  s += std::to_string(lines) + "\n";
  for (int i = 0; i < lines; ++i) s += std::to_string(i + 1) + " " + std::to_string(i % nodes + 1) + " " +
                                       std::to_string((i + 1) % nodes + 1) + " 0.5\n";
  return s;
}

TEST_F(ReadProfile, PolygonProfiles) {
  const Profile_Description rq = Request(0, 99);
  struct Case {
    const char* name_line;
    const char* name;
  };
  const Case cases[] = {{"Profil 'ABC'", "ABC"},
                        {"''", ""},
                        {"'1234567890123456789012345678901234567890'", "123456789012345678901234567"},
                        {"no quote", " ?????"}};
  for (const Case& c : cases) {
    Text_Stream file(Angle_File(c.name_line));
    ASSERT_EQ(Read_Profile_Default(&rq, "    WINKEL", nullptr, 1, file.f, nullptr), 0) << c.name_line;
    EXPECT_STREQ(p.name, c.name);
    EXPECT_EQ(p.number, 7);
    EXPECT_NEAR(p.A, 20, 1e-3);  // line method: two strips 10 x 1
  }

  Text_Stream ring(Ring_File(100, 100)), messages("");
  ASSERT_EQ(Read_Profile_Default(&rq, "    RING", nullptr, 1, ring.f, messages.f), 0);
  EXPECT_EQ(p.n_lines, 100);
  EXPECT_NEAR(p.A, 2 * M_PI * 20 * 0.5, 0.1);
  ring.Set(Ring_File(101, 101));
  EXPECT_EQ(Read_Profile_Default(&rq, "    RING", nullptr, 1, ring.f, messages.f), 99);
  ring.Set(Ring_File(100, 101));
  EXPECT_EQ(Read_Profile_Default(&rq, "    RING", nullptr, 1, ring.f, messages.f), 99);
  EXPECT_EQ(messages.Text(),
            " Es sind zuviele Knoten im SELMIT-Profil vorhanden.\n"
            " Es sind zuviele Kanten im SELMIT-Profil vorhanden.\n"_cpv);
  EXPECT_EQ(p.stress_mode, 0);

  // A line naming an unknown node, and a file without the profile.
  Text_Stream bad("WINKEL\n1 0\n'W'\n2\n1 0 0\n2 0 10\n1\n1 1 3 1.0\n");
  EXPECT_EQ(Read_Profile_Default(&rq, "    WINKEL", nullptr, 1, bad.f, nullptr), 99);
  EXPECT_EQ(Read_Profile_Default(&rq, "    NONE", nullptr, 1, bad.f, nullptr), 99);
}

// An edited file under the same name is read again, and a request that failed
// builds once its cause has gone.
TEST_F(ReadProfile, StaleGeometryIsNotKept) {
  const Profile_Description rq = Request(0, 99);
  Text_Stream file(Angle_File("'W'"));
  ASSERT_EQ(Read_Profile_Default(&rq, "    WINKEL", nullptr, 1, file.f, nullptr), 0);
  EXPECT_NEAR(p.A, 20, 1e-3);
  file.Set(Angle_File("'W'", 20));
  ASSERT_EQ(Read_Profile_Default(&rq, "    WINKEL", nullptr, 1, file.f, nullptr), 0);
  EXPECT_NEAR(p.A, 40, 1e-3);

  EXPECT_EQ(Read_Profile_Default(&rq, "    WINKEL", nullptr, 1, nullptr, nullptr), 99);  // no file
  EXPECT_EQ(Read_Profile_Default(&rq, "    WINKEL", nullptr, 1, file.f, nullptr), 0);
  EXPECT_NEAR(p.A, 40, 1e-3);
}

TEST(ProfileStresses, ModesShiftsAndPartEdges) {
  double f[8] = {1, 3, 4, -2, 6, 8, 1, 1};
  Transform_Profile_Forces(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], M_PI / 2, 2);
  EXPECT_NEAR(f[1], 4, 1e-12);  // V1' = V1 c + V2 s
  EXPECT_NEAR(f[2], -3, 1e-12);
  EXPECT_NEAR(f[4], 8, 1e-12);
  Transform_Profile_Forces(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0, 7);
  EXPECT_NEAR(f[4], 10, 1e-12);
  EXPECT_NEAR(f[2], 5, 1e-12);
  EXPECT_EQ(f[3], 2);
  Transform_Profile_Forces(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0, 0);
  for (double v : f) EXPECT_EQ(v, 0);

  // A shift to the section's axes and back returns the forces.
  double g[8] = {10, 2, 3, 4, 5, 6, 7, 8};
  const double g0[8] = {10, 2, 3, 4, 5, 6, 7, 8};
  Shift_Forces_To_Section_Axes(0, 0, 1, 2, 0.5, 0.3, 3, -1, 4, 2, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]);
  EXPECT_NEAR(g[5], (6 + 2 * 10) * std::cos(0.3) - (5 + 3 * 10) * std::sin(0.3), 1e-12);  // M2 + dy N, M1 - dz N
  Shift_Forces_From_Section_Axes(0, 0, 1, 2, 0.5, 0.3, 3, -1, 4, 2, g[0], g[1], g[2], g[3], g[4], g[5], g[6],
                                 g[7]);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(g[i], g0[i], 1e-12) << i;

  // Edge stresses of a plate part between its end points, by the end cuts.
  Invalidate_Profile_Cache();
  Clear_Profile_Stress_Tables();
  Profile_Record& p = Current_Profile();
  p.n_result_lines = 1;
  p.line_support[0] = 2;
  p.line_end_points[0][0] = 0, p.line_end_points[0][1] = 30;
  p.res_sigma[0] = -1, p.res_sigma[30] = 1;
  p.line_part_cut[0][0] = 0.25, p.line_part_cut[0][1] = 0.5;
  p.line_c_t[0] = 0.4;
  double ct, s1, s2;
  EXPECT_EQ(Get_Part_Edge_Stresses(0, &ct, &s1, &s2), 2);
  EXPECT_DOUBLE_EQ(s1, 0.75 * -10 + 0.25 * 10);
  EXPECT_DOUBLE_EQ(s2, 0.5 * 10 + 0.5 * -10);
  EXPECT_EQ(ct, 1);  // at least 1
  EXPECT_EQ(Get_Part_Edge_Stresses(1, &ct, &s1, nullptr), -2);
  EXPECT_EQ(s1, 0);
  // No valid profile: no stresses.
  p.stress_mode = 0;
  p.n_result_points = 1;
  Calc_Profile_Stresses(1, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(p.res_sigma[0], 0);
  Clear_Profile_Stress_Tables();
}

TEST(PartialSectionStresses, EquivalentShearAndUtilisation) {
  DWQB_Line_Section l{};
  l.line_id = 4;
  l.y_s = 1, l.z_s = 2, l.angle = 0.5;
  l.f_vy_y = 2, l.f_vz_y = 1, l.f_w_y = 0.5, l.f_t_y = 0.25;
  l.f_vy_z = -1, l.f_vz_z = 3;
  l.t_share = 0.8, l.k_shear = 1.5;
  l.inv_area_y = 0.1, l.inv_area_z = 0.2;
  const double forces[8] = {100, 10, 20, 4, 0, 0, 2, 0};  // N, V_y, V_z, T_p, M_y, M_z, T_s, B
  Partial_Section_Stress r{};
  ASSERT_EQ(Calc_Partial_Section_Stresses(forces, &l, 20, &r), 1);
  const double f1 = 2 * 10 + 1 * 20 + 0.5 * 2 + 0.25 * 4, f2 = -1 * 10 + 3 * 20, tT = 0.5 * 1.5 * 0.8 * 4;
  const double tau = tT + std::sqrt(std::pow(f1 * 0.1, 2) + std::pow(f2 * 0.2, 2) + tT * tT);
  EXPECT_EQ(r.line_id, 4);
  EXPECT_DOUBLE_EQ(r.angle, 0.5);
  EXPECT_DOUBLE_EQ(r.flow_1, f1);
  EXPECT_DOUBLE_EQ(r.flow_2, f2);
  EXPECT_NEAR(r.tau, tau, 1e-12);
  EXPECT_NEAR(r.utilisation, tau * std::sqrt(3.0) / 20, 1e-12);
  ASSERT_EQ(Calc_Partial_Section_Stresses(forces, &l, 0, &r), 1);
  EXPECT_EQ(r.utilisation, 0);
  EXPECT_EQ(Calc_Partial_Section_Stresses(nullptr, &l, 1, &r), 0);
}

}  // namespace

namespace {

// A record of the profile table: family code 0 ('D'), kind 1, no rotation.
std::string Table_I_Record(const std::string& name, const float* values) {
  std::string out;
  out.push_back('\0');
  out.push_back(static_cast<char>(name.size()));
  out.push_back('\0');
  out.push_back('\1');
  out.push_back('\x5A');
  std::string text = name;
  text.resize(39, '\0');
  out += text;
  for (int i = 0; i < kProfileTableValues; ++i) Put_Float(out, values[i]);
  return out;
}

// With the profile manager 2.0 the table profile is built through its family
// template; the switch stays on for the process, so this runs in a child.
TEST(ReadProfileTable, RolledIThroughTheTemplate) {
  Data_Folder data;
  float v[kProfileTableValues] = {20, 10, 0.56f, 0.85f, 28.48f, 0, 10, 5};
  v[24] = 6.98f;  // I_T
  v[26] = 1.2f;   // root radius
  data.Write("ProfilData.bin", Table_I_Record("HEX200", v));
  const std::filesystem::path exec =
      std::filesystem::temp_directory_path() / ("steel_exec_" + std::to_string(::getpid()));
  std::filesystem::create_directories(exec);
  for (const char* name : {"Tarvik", "Tarvik.exe"}) {
    std::ofstream(exec / name) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(exec / name, std::filesystem::perms::owner_all);
  }
  setenv("EXEC", exec.c_str(), 1);
  EXPECT_EXIT(
      {
        Enable_Profile_Manager_2();
        const Profile_Description rq = Request(1, 0);
        const int r = Read_Profile_Default(&rq, "    HEX200", nullptr, 1, nullptr, nullptr);
        const Profile_Record& p = Current_Profile();
        // The web an internal part, the flanges outstands, with c of EN
        // 1993-1-1 Table 5.2: h - 2t - 2r and (b - s - 2r) / 2.
        const bool ok = r == 0 && p.n_lines == 5 && p.line_support[2] == 2 && p.line_support[0] == 0 &&
                        p.line_support[4] == 0 && std::fabs(p.A - 28.48) < 1e-4 &&
                        std::fabs(p.y_max - p.y_min - 10) < 1e-3 && std::fabs(p.z_max - p.z_min - 20) < 1e-3 &&
                        std::fabs(p.y_s) < 1e-4 && std::fabs(p.z_s) < 1e-4 && std::fabs(p.I_T - 6.98) < 1e-5 &&
                        (p.flags & 0x1E) == 0x06 && std::fabs(p.line_c_t[2] - 15.9 / 0.56) < 0.05 &&
                        std::fabs(p.line_c_t[0] - 3.52 / 0.85) < 0.05;
        if (!ok)
          std::fprintf(stderr, "r %d lines %d supports %d %d %d A %g extent %g %g centroid %g %g I_T %g flags %x c/t %g %g\n", r,
                       p.n_lines, p.line_support[0], p.line_support[2], p.line_support[4], p.A, p.y_max - p.y_min,
                       p.z_max - p.z_min, p.y_s, p.z_s, p.I_T, p.flags, p.line_c_t[2], p.line_c_t[0]);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("EXEC");
  std::error_code ec;
  std::filesystem::remove_all(exec, ec);
}

}  // namespace
