#pragma once
// The stiffness profile of a square-meshed plate as the solver assembles it,
// for the tests and the benchmarks of the profile solution: nx x ny
// discrete-Kirchhoff elements over 2000 x 2000 cm, 20 cm of E = 3000 kN/cm²,
// the nodes numbered across the shorter side as the solver numbers them,
// the deflection of every edge node held (or none).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "plate/element.hpp"
#include "plate/fem_work.hpp"
#include "plate/skyline.hpp"

struct Plate_Profile {
  std::int32_t nx = 0, ny = 0, equations = 0, length = 0;
  std::vector<std::int32_t> maxa;  // maxa[1 .. equations + 1]; [0] unused
  std::vector<double> matrix;      // matrix[1 .. length], the supports applied; [0] unused
  std::vector<double> element;     // the element stiffness, row-packed (78 values)
  std::vector<std::int32_t> conn;  // four 0-based nodes per element
  std::vector<char> held;          // held[1 .. equations]: held by a support

  std::int32_t Node(std::int32_t i, std::int32_t j) const {
    return ny <= nx ? i * (ny + 1) + j : j * (nx + 1) + i;
  }

  // A work area holding the profile at real position 1 and the diagonal
  // addresses at integer position Maxa_Position(), with room for `extra`
  // reals after the profile.
  std::int32_t Maxa_Position(std::int32_t extra) const { return 2 * (length + extra) + 1; }
  std::vector<double> Work_Area(std::int32_t extra) const {
    std::vector<double> area(std::size_t(length + extra) + equations / 2 + 2, 0.0);
    Fill(area, extra);
    return area;
  }
  // Puts the unfactorised profile and the addresses back into such an area.
  void Fill(std::vector<double>& area, std::int32_t extra) const {
    std::copy(matrix.begin() + 1, matrix.end(), area.begin());
    std::int32_t* ints = reinterpret_cast<std::int32_t*>(area.data()) + Maxa_Position(extra) - 1;
    std::copy(maxa.begin() + 1, maxa.end(), ints);
  }
};

inline Plate_Profile Make_Plate_Profile(std::int32_t nx, std::int32_t ny, bool held = true) {
  Plate_Profile p;
  p.nx = nx;
  p.ny = ny;
  const std::int32_t nodes = (nx + 1) * (ny + 1);
  const std::int32_t nd = 3 * nodes;
  p.equations = nd;
  for (std::int32_t i = 1; i <= nx; ++i)
    for (std::int32_t j = 1; j <= ny; ++j)
      p.conn.insert(p.conn.end(), {p.Node(i - 1, j - 1), p.Node(i, j - 1), p.Node(i, j),
                                   p.Node(i - 1, j)});
  const std::int32_t elements = nx * ny;
  // Layout of a first work area: heights and addresses (integers) first,
  // then the element matrix, the supports and the profile (reals).
  const std::int32_t kh = 1, km = kh + nd, lm = km + nd + 1;
  const std::int32_t ks = (lm + 12) / 2 + 2, kr = ks + 144, ka = kr + nd;
  std::vector<double> area(std::size_t(ka), 0.0);
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  auto freedoms = [&](std::int32_t e) {
    for (int c = 0; c < 4; ++c)
      for (int f = 0; f < 3; ++f) fem::IA(lm + 3 * c + f) = 3 * p.conn[4 * std::size_t(e) + c] + f + 1;
  };
  const std::int32_t twelve = 12;
  for (std::int32_t e = 0; e < elements; ++e) {
    freedoms(e);
    Column_Heights(kh, twelve, lm);
  }
  std::int32_t mk = 0, nwk = 0;
  Diagonal_Addresses(km, kh, nd, mk, nwk);
  p.length = nwk;
  p.maxa.assign(1, 0);
  p.maxa.insert(p.maxa.end(), fem::IAP(km), fem::IAP(km) + nd + 1);
  // The same element everywhere, as in the solver.
  const double dx = 2000.0 / nx, dy = 2000.0 / ny;
  const double corners[8] = {0.0, 0.0, dx, 0.0, dx, dy, 0.0, dy};
  const double material[3] = {3000.0, 0.2, 20.0};
  const std::int32_t type = 4;
  std::int32_t status = 0;
  double packed[78];
  Element_Stiffness(type, corners, material, status, packed);
  p.element.resize(78);
  Copy_Packed_Triangle(packed, p.element.data(), twelve);
  p.held.assign(std::size_t(nd) + 1, 0);
  for (std::int32_t i = 0; i <= nx; ++i)
    for (std::int32_t j = 0; j <= ny; ++j)
      if (held && (i == 0 || j == 0 || i == nx || j == ny)) p.held[3 * std::size_t(p.Node(i, j)) + 1] = 1;
  // The profile after the integers and reals of the first area.
  area.resize(std::size_t(ka) + nwk, 0.0);
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  std::copy(p.element.begin(), p.element.end(), fem::AP(ks));
  for (std::int32_t e = 0; e < elements; ++e) {
    freedoms(e);
    Assemble_Element(ka, km, ks, lm, twelve);
  }
  for (std::int32_t d = 1; d <= nd; ++d) fem::A(kr + d - 1) = p.held[std::size_t(d)] ? -1.0 : 0.0;
  Apply_Supports(ka, kr, km, nd);
  p.matrix.assign(1, 0.0);
  p.matrix.insert(p.matrix.end(), fem::AP(ka), fem::AP(ka) + nwk);
  Fem_Bind_Work_Area(nullptr, 0);
  return p;
}
