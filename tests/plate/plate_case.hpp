/*
 * Turns a plate description held in memory into a solver run and its results. A Case is filled in
 * by the caller, optionally with edge anchors generated from its grid, and Solve writes it to a
 * text file, passes that file's name to FEM_PL and loads three binary files sharing the same stem.
 * The returned Result owns its copies of the data, so it doesn't depend on the files afterwards.
 */
#pragma once
// Writes solver input files like the plate driver does and reads the result
// files back, for the solver tests and the benchmark.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "plate/fem_pl.hpp"

namespace plate_test {

struct Line {
  int start, end;
  double v[6];
};

struct Anchor {
  double x, y, k, kr, r, outer, capacity, prestress;
};

struct Case {
  int mode = 1;
  double size_x = 400, size_y = 400, thickness = 20;
  int div_x = 20, div_y = 20;
  double e_modulus = 3000;
  std::vector<std::array<double, 2>> line_nodes;
  std::vector<Line> lines;
  double line_stiffening = 0;
  double bedding = 0, pressure_cap = -1, sigb1 = 0;
  double self_weight = 0, area_load = 0;
  std::vector<Anchor> anchors;
  int plastic_check = 0;
  double utilisation_limit = 0;
  int max_passes = 30;
  double convergence = 0;

  // Plate bending stiffness, E t^3 / (12 (1 - nu^2)); the defaults give 3000 * 8000 / 11.52, about
  // 2.083e6. nu is not written to the input file.
  double D(double nu = 0.2) const {
    return e_modulus * thickness * thickness * thickness / (12 * (1 - nu * nu));
  }
  // Anchors with the given stiffnesses at every edge node.
  void Support_Edges(double k, double kr) {
    // Appends to the existing anchors. Each corner is added once, so a 20 by 20 grid gives 80
    // anchors. Positions use the current sizes and divisions, so set those first.
    for (int i = 0; i <= div_x; ++i) {
      for (int j = 0; j <= div_y; ++j) {
        if (i == 0 || j == 0 || i == div_x || j == div_y) {
          anchors.push_back({i * (size_x / div_x), j * (size_y / div_y), k, kr, 0, 0, 0, 0});
        }
      }
    }
  }
};

// Records are positional, and counts precede the entries they describe. Returns false if the file
// can't be opened.
inline bool Write_Input(const std::string& name, const Case& c) {
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, " %d /\n", c.mode);
  std::fprintf(f, " %f %f %f %d %d /\n", c.size_x, c.size_y, c.thickness, c.div_x, c.div_y);
  std::fprintf(f, " %f /\n", c.e_modulus);
  std::fprintf(f, " %d %d /\n", int(c.lines.size()), int(c.line_nodes.size()));
  for (const auto& n : c.line_nodes) std::fprintf(f, " %f %f /\n", n[0], n[1]);
  std::fprintf(f, " %f /\n", c.line_stiffening);
  std::fprintf(f, " %f %f %f /\n", c.bedding, c.pressure_cap, c.sigb1);
  // Exponent format keeps small loads that %f would round to 0.000000.
  std::fprintf(f, " %.6e /\n", c.self_weight);
  std::fprintf(f, " %.6e /\n", c.area_load);
  for (const auto& l : c.lines) {
    std::fprintf(f, " %d %d", l.start, l.end);
    std::fprintf(f, " %.6e %.6e %.6e %.6e %.6e %.6e /\n", l.v[0], l.v[1], l.v[2], l.v[3],
                 l.v[4], l.v[5]);
  }
  std::fprintf(f, " %d %d %f /\n", int(c.anchors.size()), c.plastic_check, c.utilisation_limit);
  for (const auto& a : c.anchors) {
    std::fprintf(f, " %f %f %f %f %f %f %f %f /\n", a.x, a.y, a.k, a.kr, a.r, a.outer,
                 a.capacity, a.prestress);
  }
  std::fprintf(f, " %d /\n", 1);
  std::fprintf(f, " %d /\n", c.max_passes);
  std::fprintf(f, " %f /\n", c.convergence);
  std::fclose(f);
  return true;
}

// A file that can't be opened gives an empty vector, just like an empty one; trailing bytes short
// of a full double are dropped.
inline std::vector<double> Read_Doubles(const std::string& name) {
  std::vector<double> v;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return v;
  double x;
  while (std::fread(&x, sizeof x, 1, f) == 1) v.push_back(x);
  std::fclose(f);
  return v;
}

struct Result {
  // Stays -1 unless the solver sets it.
  std::int32_t status = -1;
  double sums[10] = {};
  std::vector<double> elements, nodes, anchors;  // the whole files
};

// stem: work-file stem (a path); runs load case lc and reads the files.
inline Result Solve(const std::string& stem, const Case& c, std::int32_t lc = 1) {
  Result r;
  const std::string name = stem + ".fin";
  Write_Input(name, c);
  const std::int32_t stem_len = static_cast<std::int32_t>(stem.size());
  // The two lengths differ: stem "a/b" passes 3 through stem_len and 7 for "a/b.fin" as the last
  // argument.
  FEM_PL(name.c_str(), &stem_len, &r.status, &lc, r.sums, static_cast<int>(name.size()));
  r.elements = Read_Doubles(stem + ".ele");
  r.nodes = Read_Doubles(stem + ".kne");
  r.anchors = Read_Doubles(stem + ".ane");
  return r;
}

}  // namespace plate_test
