// Aluminium grade table, user aluminium grades and the material of a check.
#include "steel/alu_grades.hpp"

#include <cctype>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

struct Row {
  const char* name;
  const char* alloy;
  const char* temper;
  double t_from, t_to, f_o, f_u, A50, f_o_haz, f_u_haz, rho_o_haz, rho_u_haz;
  char bc;
  double n_p;
};

// Rows 75 to 79 are the alloy 6005A, as their names say.
constexpr Row kRows[kAluGradeRows] = {
    {"3004 H14"_cp, "3004"_cp, "H14"_cp, 0, 6, 180, 220, 1, 75, 155, 0.42, 0.7, 'B', 23},
    {"3004 H24/H34"_cp, "3004"_cp, "H24/H34"_cp, 0, 3, 170, 220, 3, 75, 155, 0.44, 0.7, 'B', 18},
    {"3004 H16"_cp, "3004"_cp, "H16"_cp, 0, 4, 200, 240, 1, 75, 155, 0.38, 0.65, 'B', 25},
    {"3004 H26/H36"_cp, "3004"_cp, "H26/H36"_cp, 0, 3, 190, 240, 3, 75, 155, 0.39, 0.65, 'B', 20},
    {"3005 H14"_cp, "3005"_cp, "H14"_cp, 0, 6, 150, 170, 1, 56, 115, 0.37, 0.68, 'B', 38},
    {"3005 H24"_cp, "3005"_cp, "H24"_cp, 0, 3, 130, 170, 4, 56, 115, 0.43, 0.68, 'B', 18},
    {"3005 H16"_cp, "3005"_cp, "H16"_cp, 0, 4, 175, 195, 1, 56, 115, 0.32, 0.59, 'B', 43},
    {"3005 H26"_cp, "3005"_cp, "H26"_cp, 0, 3, 160, 195, 3, 56, 115, 0.35, 0.59, 'B', 24},
    {"3103 H14"_cp, "3103"_cp, "H14"_cp, 0, 25, 120, 140, 2, 44, 90, 0.37, 0.64, 'B', 31},
    {"3103 H24"_cp, "3103"_cp, "H24"_cp, 0, 12.5, 110, 140, 4, 44, 90, 0.4, 0.64, 'B', 20},
    {"3103 H16"_cp, "3103"_cp, "H16"_cp, 0, 4, 145, 160, 1, 44, 90, 0.3, 0.56, 'B', 48},
    {"3103 H26"_cp, "3103"_cp, "H26"_cp, 0, 4, 135, 160, 2, 44, 90, 0.33, 0.56, 'B', 28},
    {"5005 O/H111"_cp, "5005"_cp, "O/H111"_cp, 0, 50, 35, 100, 15, 35, 100, 1, 1, 'B', 5},
    {"5005 H12"_cp, "5005/5005A"_cp, "H12"_cp, 0, 12.5, 95, 125, 2, 44, 100, 0.46, 0.8, 'B', 18},
    {"5005 H22/H32"_cp, "5005/5005A"_cp, "H22/H32"_cp, 0, 12.5, 80, 125, 4, 44, 100, 0.55, 0.8, 'B', 11},
    {"5005 H14"_cp, "5005/5005A"_cp, "H14"_cp, 0, 12.5, 120, 145, 2, 44, 100, 0.37, 0.69, 'B', 25},
    {"5005 H24/H34"_cp, "5005/5005A"_cp, "H24/H34"_cp, 0, 12.5, 110, 145, 3, 44, 100, 0.4, 0.69, 'B', 17},
    {"5052 H12"_cp, "5052"_cp, "H12"_cp, 0, 40, 160, 210, 4, 80, 170, 0.5, 0.81, 'B', 17},
    {"5052 H22/H32"_cp, "5052"_cp, "H22/H32"_cp, 0, 40, 130, 210, 5, 80, 170, 0.62, 0.81, 'B', 10},
    {"5052 H14"_cp, "5052"_cp, "H14"_cp, 0, 25, 180, 230, 3, 80, 170, 0.44, 0.74, 'B', 19},
    {"5052 H24/H34"_cp, "5052"_cp, "H24/H34"_cp, 0, 25, 150, 230, 4, 80, 170, 0.53, 0.74, 'B', 11},
    {"5049 O/H111"_cp, "5049"_cp, "O/H111"_cp, 0, 100, 80, 190, 12, 80, 190, 1, 1, 'B', 6},
    {"5049 H14"_cp, "5049"_cp, "H14"_cp, 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, 'B', 20},
    {"5049 H24/H34"_cp, "5049"_cp, "H24/H34"_cp, 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, 'B', 12},
    {"5454 O/H111"_cp, "5454"_cp, "O/H111"_cp, 0, 80, 85, 215, 12, 85, 215, 1, 1, 'B', 5},
    {"5454 H14"_cp, "5454"_cp, "H14"_cp, 0, 25, 220, 270, 2, 105, 215, 0.48, 0.8, 'B', 22},
    {"5454 H24/H34"_cp, "5454"_cp, "H24/H34"_cp, 0, 25, 200, 270, 4, 105, 215, 0.53, 0.8, 'B', 15},
    {"5754 O/H111"_cp, "5754"_cp, "O/H111"_cp, 0, 100, 80, 190, 12, 80, 190, 1, 1, 'B', 6},
    {"5754 H14"_cp, "5754"_cp, "H14"_cp, 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, 'B', 20},
    {"5754 H24/H34"_cp, "5754"_cp, "H24/H34"_cp, 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, 'B', 12},
    {"5083 O/H111 ¾ 50"_cp, "5083"_cp, "O/H111, t ¾ 50 mm"_cp, 0, 50, 125, 275, 11, 125, 275, 1, 1, 'B', 6},
    {"5083 O/H111 > 50"_cp, "5083"_cp, "O/H111, t > 50 mm"_cp, 50.001, 80, 115, 270, 14, 115, 270, 1, 1, 'B', 6},
    {"5083 H12"_cp, "5083"_cp, "H12"_cp, 0, 40, 250, 305, 3, 155, 275, 0.62, 0.9, 'B', 22},
    {"5083 H22/H32"_cp, "5083"_cp, "H22/H32"_cp, 0, 40, 215, 305, 5, 155, 275, 0.72, 0.9, 'B', 14},
    {"5083 H14"_cp, "5083"_cp, "H14"_cp, 0, 25, 280, 340, 2, 155, 275, 0.55, 0.81, 'A', 22},
    {"5083 H24/H34"_cp, "5083"_cp, "H24/H34"_cp, 0, 25, 250, 340, 4, 155, 275, 0.62, 0.81, 'A', 14},
    {"6061 T4/T451"_cp, "6061"_cp, "T4/T451"_cp, 0, 12.5, 110, 205, 12, 95, 150, 0.86, 0.73, 'B', 23},
    {"6061 T6/T651"_cp, "6061"_cp, "T6/T651"_cp, 0, 12.5, 240, 290, 6, 115, 175, 0.48, 0.6, 'A', 23},
    {"6061 T651"_cp, "6061"_cp, "T651"_cp, 12.501, 80, 240, 290, 6, 115, 175, 0.48, 0.6, 'A', 23},
    {"6082 T4/T451"_cp, "6082"_cp, "T4/T451"_cp, 0, 12.5, 110, 205, 12, 100, 160, 0.91, 0.78, 'B', 8},
    {"6082 T61/T6151"_cp, "6082"_cp, "T61/T6151"_cp, 0, 12.5, 205, 280, 10, 125, 185, 0.61, 0.66, 'A', 15},
    {"6082 T6151"_cp, "6082"_cp, "T6151"_cp, 12.501, 100, 200, 275, 12, 125, 185, 0.63, 0.67, 'A', 14},
    {"6082 T6/T651 ¾ 6"_cp, "6082"_cp, "T6/T651, t ¾ 6 mm"_cp, 0, 6, 260, 310, 6, 125, 185, 0.48, 0.6, 'A', 25},
    {"6082 T6/T651 > 6"_cp, "6082"_cp, "T6/T651, t > 6 mm"_cp, 6.001, 12.5, 255, 300, 9, 125, 185, 0.49, 0.62, 'A', 27},
    {"6082 T651"_cp, "6082"_cp, "T651"_cp, 12.501, 100, 240, 295, 7, 125, 185, 0.52, 0.63, 'A', 21},
    {"7020 T6"_cp, "7020"_cp, "T6"_cp, 0, 12.5, 280, 350, 7, 205, 280, 0.73, 0.8, 'A', 19},
    {"7020 T651"_cp, "7020"_cp, "T651"_cp, 0, 40, 280, 350, 9, 205, 280, 0.73, 0.8, 'A', 19},
    {"8011A H14"_cp, "8011A"_cp, "H14"_cp, 0, 12.5, 110, 125, 2, 37, 85, 0.34, 0.68, 'B', 37},
    {"8011A H24"_cp, "8011A"_cp, "H24"_cp, 0, 12.5, 100, 125, 3, 37, 85, 0.37, 0.68, 'B', 22},
    {"8011A H16"_cp, "8011A"_cp, "H16"_cp, 0, 4, 130, 145, 1, 37, 85, 0.28, 0.59, 'B', 33},
    {"8011A H26"_cp, "8011A"_cp, "H26"_cp, 0, 4, 120, 145, 2, 37, 85, 0.31, 0.59, 'B', 33},
    {"5083 O/H111/F/H112"_cp, "5083"_cp, "O/H111/F/H112"_cp, 0, 200, 110, 270, 12, 110, 270, 1, 1, 'B', 5},
    {"5083 H12/22/32"_cp, "5083"_cp, "H12/22/32"_cp, 0, 10, 200, 280, 6, 135, 270, 0.68, 0.96, 'B', 14},
    {"5083 H14/24/34"_cp, "5083"_cp, "H14/24/34"_cp, 0, 5, 235, 300, 4, 135, 270, 0.57, 0.9, 'A', 18},
    {"5454 O/H111/F/H112"_cp, "5454"_cp, "O/H111/F/H112"_cp, 0, 25, 85, 200, 16, 85, 200, 1, 1, 'B', 5},
    {"5754 O/H111/F/H112"_cp, "5754"_cp, "O/H111/F/H112"_cp, 0, 25, 80, 180, 14, 80, 180, 1, 1, 'B', 6},
    {"5754 H14/24/H34"_cp, "5754"_cp, "H14/24/H34"_cp, 0, 10, 180, 240, 4, 100, 180, 0.56, 0.75, 'B', 16},
    {"6060 T5 ¾ 5"_cp, "6060"_cp, "T5, t ¾ 5 mm"_cp, 0, 5, 120, 160, 8, 50, 80, 0.42, 0.5, 'B', 17},
    {"6060 T5 > 5"_cp, "6060"_cp, "T5, t > 5 mm"_cp, 5.001, 25, 100, 140, 8, 50, 80, 0.5, 0.57, 'B', 14},
    {"6060 T6 ¾ 15"_cp, "6060"_cp, "T6, t ¾ 15 mm"_cp, 0, 15, 140, 170, 8, 60, 100, 0.43, 0.59, 'A', 24},
    {"6060 T6 ¾ 20"_cp, "6060"_cp, "T6, t ¾ 20 mm"_cp, 0, 20, 160, 215, 12, 60, 100, 0.38, 0.47, 'A', 16},
    {"6060 T64"_cp, "6060"_cp, "T64"_cp, 0, 15, 120, 180, 12, 60, 100, 0.5, 0.56, 'A', 12},
    {"6060 T66 ¾ 3"_cp, "6060"_cp, "T66, t ¾ 3 mm"_cp, 0, 3, 160, 215, 8, 65, 110, 0.41, 0.51, 'A', 16},
    {"6060 T66 > 3"_cp, "6060"_cp, "T66, t > 3 mm"_cp, 3.001, 25, 150, 195, 8, 65, 110, 0.43, 0.56, 'A', 18},
    {"6061 T4 < 25"_cp, "6061"_cp, "T4, t < 25 mm"_cp, 0, 25, 110, 180, 15, 95, 150, 0.86, 0.83, 'B', 8},
    {"6061 T4 ¾ 20"_cp, "6061"_cp, "T4, t ¾ 20 mm"_cp, 0, 20, 110, 205, 16, 95, 150, 0.86, 0.73, 'B', 8},
    {"6061 T6 < 25"_cp, "6061"_cp, "T6, t < 25 mm"_cp, 0, 25, 240, 260, 8, 115, 175, 0.48, 0.67, 'A', 55},
    {"6061 T6 ¾ 20"_cp, "6061"_cp, "T6, t ¾ 20 mm"_cp, 0, 20, 240, 290, 10, 115, 175, 0.48, 0.6, 'A', 23},
    {"6063 T5 ¾ 3"_cp, "6063"_cp, "T5, t ¾ 3 mm"_cp, 0, 3, 130, 175, 8, 60, 100, 0.46, 0.57, 'B', 16},
    {"6063 T5 > 3"_cp, "6063"_cp, "T5, t > 3 mm"_cp, 3.001, 25, 110, 160, 7, 60, 100, 0.55, 0.63, 'B', 13},
    {"6063 T6 ¾ 25"_cp, "6063"_cp, "T6, t ¾ 25 mm"_cp, 0, 25, 160, 195, 8, 65, 110, 0.41, 0.56, 'A', 24},
    {"6063 T6 ¾ 20"_cp, "6063"_cp, "T6, t ¾ 20 mm"_cp, 0, 20, 190, 220, 10, 65, 110, 0.34, 0.5, 'A', 31},
    {"6063 T66 ¾ 10"_cp, "6063"_cp, "T66, t ¾ 10 mm"_cp, 0, 10, 200, 245, 8, 75, 130, 0.38, 0.53, 'A', 22},
    {"6063 T66 > 10"_cp, "6063"_cp, "T66, t > 10 mm"_cp, 10.001, 25, 180, 225, 8, 75, 130, 0.42, 0.53, 'A', 21},
    {"6063 T66 ¾ 20"_cp, "6063"_cp, "T66, t ¾ 20 mm"_cp, 0, 20, 195, 230, 10, 75, 130, 0.38, 0.57, 'A', 28},
    {"6005A T6 ¾ 5"_cp, "6005A"_cp, "T6, t ¾ 5 mm"_cp, 0, 5, 225, 270, 8, 115, 165, 0.51, 0.61, 'A', 25},
    {"6005A T6 ¾ 10"_cp, "6005A"_cp, "T6, t ¾ 10 mm"_cp, 5.001, 10, 215, 260, 8, 115, 165, 0.53, 0.63, 'A', 24},
    {"6005A T6 > 10"_cp, "6005A"_cp, "T6, t > 10 mm"_cp, 10.001, 25, 200, 250, 8, 115, 165, 0.58, 0.66, 'A', 20},
    {"6005A T6 ¾ 5"_cp, "6005A"_cp, "T6, t ¾ 5 mm"_cp, 0, 5, 215, 255, 8, 115, 165, 0.53, 0.65, 'A', 26},
    {"6005A T6 > 5"_cp, "6005A"_cp, "T6, t > 5 mm"_cp, 5.001, 10, 200, 250, 8, 115, 165, 0.58, 0.66, 'A', 20},
    {"6106 T6"_cp, "6106"_cp, "T6"_cp, 0, 10, 200, 250, 8, 95, 160, 0.48, 0.64, 'A', 20},
    {"6082 T4"_cp, "6082"_cp, "T4"_cp, 0, 25, 110, 205, 14, 100, 160, 0.91, 0.78, 'B', 8},
    {"6082 T5"_cp, "6082"_cp, "T5"_cp, 0, 5, 230, 270, 8, 125, 185, 0.54, 0.69, 'B', 28},
    {"6082 T6 ¾ 5 (EP,ET)"_cp, "6082"_cp, "T6, t ¾ 5 mm (EP,ET)"_cp, 0, 5, 250, 290, 8, 125, 185, 0.5, 0.64, 'A', 32},
    {"6082 T6 > 5"_cp, "6082"_cp, "T6, t > 5 mm"_cp, 5.001, 15, 260, 310, 10, 125, 185, 0.48, 0.6, 'A', 25},
    {"6082 T6 ¾ 20"_cp, "6082"_cp, "T6, t ¾ 20 mm"_cp, 0, 20, 250, 295, 8, 125, 185, 0.5, 0.63, 'A', 27},
    {"6082 T6 > 20"_cp, "6082"_cp, "T6, t > 20 mm"_cp, 20.001, 150, 260, 310, 8, 125, 185, 0.48, 0.6, 'A', 25},
    {"6082 T6 ¾ 5 (DT)"_cp, "6082"_cp, "T6, t ¾ 5 mm (DT)"_cp, 0, 5, 255, 310, 8, 125, 185, 0.49, 0.6, 'A', 22},
    {"6082 T6 > 5 (DT)"_cp, "6082"_cp, "T6, t > 5 mm (DT)"_cp, 5.001, 20, 240, 310, 10, 125, 185, 0.52, 0.6, 'A', 17},
    {"7020 T6 ¾ 15"_cp, "7020"_cp, "T6, t ¾ 15 mm"_cp, 0, 15, 290, 350, 10, 205, 280, 0.71, 0.8, 'A', 23},
    {"7020 T6 ¾ 40"_cp, "7020"_cp, "T6, t ¾ 40 mm"_cp, 15.001, 40, 275, 350, 10, 205, 280, 0.75, 0.8, 'A', 19},
    {"7020 T6 ¾ 20"_cp, "7020"_cp, "T6, t ¾ 20 mm"_cp, 0, 20, 280, 350, 10, 205, 280, 0.73, 0.8, 'A', 18},
    {"5754 H112 (L)"_cp, "5754"_cp, "H112, längs"_cp, 0, 150, 80, 180, 15, 80, 180, 0, 0, 'B', 0},
    {"5083 H112 (L)"_cp, "5083"_cp, "H112, längs"_cp, 0, 150, 120, 270, 12, 120, 270, 0, 0, 'B', 0},
    {"5083 H112 (T)"_cp, "5083"_cp, "H112, transversal"_cp, 0, 150, 110, 260, 10, 110, 260, 0, 0, 'B', 0},
    {"6082 T6 (L)"_cp, "6082"_cp, "T6, längs"_cp, 0, 100, 260, 310, 6, 125, 185, 0, 0, 'A', 0},
    {"6082 T6 (T)"_cp, "6082"_cp, "T6, transversal"_cp, 0, 100, 250, 290, 5, 125, 185, 0, 0, 'A', 0},
};

const char kUnknown[] = "?????";
const char kClassA[] = "A";
const char kClassB[] = "B";

Alu_Grade_Record Make_Record(const Row& r, std::int32_t id) {
  Alu_Grade_Record g{};
  g.id = id;
  g.name = r.name;
  g.alloy = r.alloy;
  g.temper = r.temper;
  g.t_from = r.t_from;
  g.t_to = r.t_to;
  g.E = 70000.0;
  g.G = 27000.0;
  g.nu = 0.3;
  g.alpha_T = 2.3e-5;
  g.f_o = r.f_o;
  g.f_u = r.f_u;
  g.A50 = r.A50;
  g.f_o_haz = r.f_o_haz;
  g.f_u_haz = r.f_u_haz;
  g.rho_o_haz = r.rho_o_haz;
  g.rho_u_haz = r.rho_u_haz;
  g.buckling_class = r.bc == 'B' ? kClassB : kClassA;
  g.n_p = r.n_p;
  return g;
}

struct Tables {
  Alu_Grade_Record rows[kAluGradeRows + 1];  // last: the default record
  Tables() {
    for (int i = 0; i < kAluGradeRows; ++i) rows[i] = Make_Record(kRows[i], i);
    const Row d{kUnknown, kUnknown, kUnknown, 0, 10, 180, 220, 1, 75, 155, 0.42, 0.7, 'A', 23};
    rows[kAluGradeRows] = Make_Record(d, kAluGradeRows);
  }
};

const Tables& Builtin() {
  static const Tables tables;
  return tables;
}

const Alu_Grade_Record* Default_Record() { return &Builtin().rows[kAluGradeRows]; }

struct User_Grades {
  Alu_Grade_Record* items = nullptr;
  int count = 0;
  int capacity = 0;
  int last = -1;  // index of the grade found last
};
User_Grades g_user;

bool Is_User(std::int32_t id) { return (id & kAluUserGradeBit) != 0; }
std::int32_t User_Id(std::int32_t id) { return (id & 0x7FFF) | kAluUserGradeBit; }

// -1 when not registered.
int Find_User(std::int32_t id) {
  if (g_user.last >= 0 && g_user.last < g_user.count && g_user.items[g_user.last].id == id) {
    return g_user.last;
  }
  const std::int32_t wanted = User_Id(id);
  for (int i = 0; i < g_user.count; ++i) {
    if (g_user.items[i].id == wanted) {
      g_user.last = i;
      return i;
    }
  }
  return -1;
}

// Null when the identifier names no grade.
const Alu_Grade_Record* Find(std::int32_t id) {
  if (Is_User(id)) {
    const int i = Find_User(id);
    return i >= 0 ? &g_user.items[i] : nullptr;
  }
  if (id < 0 || id >= kAluGradeRows) return nullptr;
  return &Builtin().rows[id];
}

void Free_Text(const char*& text) {
  if (text != nullptr && text != kUnknown) MEM_FREE(const_cast<char*>(text));
  text = kUnknown;
}

void Free_Texts(Alu_Grade_Record& g) {
  Free_Text(g.name);
  Free_Text(g.alloy);
  Free_Text(g.temper);
}

const char* Copy_Text(const char* text) {
  if (text == nullptr) return kUnknown;
  char* copy = MEM_STRDUP(text);
  return copy != nullptr ? copy : kUnknown;
}

int Kind_Of(const std::int32_t* code) { return *code & 0xFFFF; }

}  // namespace

const Alu_Grade_Record* Get_Alu_Grade(std::int32_t id) {
  const Alu_Grade_Record* g = Find(id);
  return g != nullptr ? g : Default_Record();
}

double Get_Alu_Min_Thickness(std::int32_t id) { return Get_Alu_Grade(id)->t_from; }
double Get_Alu_Max_Thickness(std::int32_t id) { return Get_Alu_Grade(id)->t_to; }
double Get_Alu_Proof_Strength(std::int32_t id) { return Get_Alu_Grade(id)->f_o; }
double Get_Alu_Tensile_Strength(std::int32_t id) { return Get_Alu_Grade(id)->f_u; }

double Get_Alu_Modulus(std::int32_t id, double* G_out) {
  const Alu_Grade_Record* g = Get_Alu_Grade(id);
  if (G_out != nullptr) *G_out = g->G;
  return g->E;
}

const char* Get_Alu_Grade_Name(std::int32_t id) {
  const char* t = Get_Alu_Grade(id)->name;
  return t != nullptr ? t : kUnknown;
}
const char* Get_Alu_Alloy(std::int32_t id) {
  const char* t = Get_Alu_Grade(id)->alloy;
  return t != nullptr ? t : kUnknown;
}
const char* Get_Alu_Temper(std::int32_t id) {
  const char* t = Get_Alu_Grade(id)->temper;
  return t != nullptr ? t : kUnknown;
}

int Is_Alu_Class_B(std::int32_t id) {
  const Alu_Grade_Record* g = Find(id);
  if (g == nullptr || g->buckling_class == nullptr) return 0;
  return std::toupper(static_cast<unsigned char>(g->buckling_class[0])) == 'B' ? 1 : 0;
}

std::int32_t Set_Alu_Grade(const Alu_Grade_Record* record) {
  if (record == nullptr) return 0;
  const std::int32_t id = User_Id(record->id);
  int i = -1;
  for (int k = 0; k < g_user.count; ++k) {
    if (g_user.items[k].id == id) i = k;
  }
  if (i < 0) {
    if (g_user.count == g_user.capacity) {
      const int capacity = g_user.capacity + 10;
      void* grown =
          MEM_REALLOC(g_user.items, sizeof(Alu_Grade_Record) * static_cast<std::size_t>(capacity));
      if (grown == nullptr) return 0;  // the old array stays as it was
      g_user.items = static_cast<Alu_Grade_Record*>(grown);
      g_user.capacity = capacity;
    }
    i = g_user.count++;
  } else {
    Free_Texts(g_user.items[i]);
  }
  Alu_Grade_Record& g = g_user.items[i];
  g = *record;
  g.id = id;
  g.name = Copy_Text(record->name);
  g.alloy = Copy_Text(record->alloy);
  g.temper = Copy_Text(record->temper);
  const char* bc = record->buckling_class;
  const bool class_b = bc != nullptr && (bc[0] == 'B' || bc[0] == 'b') && bc[1] == '\0';
  g.buckling_class = class_b ? kClassB : kClassA;
  return id;
}

int Delete_Alu_Grade(std::int32_t id) {
  const std::int32_t wanted = User_Id(id);
  for (int i = 0; i < g_user.count; ++i) {
    if (g_user.items[i].id != wanted) continue;
    Free_Texts(g_user.items[i]);
    for (int k = i + 1; k < g_user.count; ++k) g_user.items[k - 1] = g_user.items[k];
    --g_user.count;
    g_user.last = -1;
    return 1;
  }
  return 0;
}

void Clear_Alu_Grades() {
  for (int i = 0; i < g_user.count; ++i) Free_Texts(g_user.items[i]);
  g_user.count = 0;
  g_user.last = -1;
}

int Get_Alu_Grade_Count() { return g_user.count; }

const Alu_Grade_Record* Get_Alu_Grade_At(int i) {
  if (i < 0 || i >= g_user.count) return Default_Record();
  return &g_user.items[i];
}

const Alu_Grade_Record* Get_Default_Alu_Grade() { return Default_Record(); }

std::int32_t Grade_Id_For_Kind(int kind, std::int32_t grade) {
  if (kind == kMaterialAluminium) return grade;
  if (kind == kMaterialSteelEn) return grade | kSteelEnTable;
  return grade;
}

std::int32_t Material_Grade_Id(const std::int32_t* code, std::int32_t grade) {
  if (code == nullptr) return grade | kSteelEnTable;
  return Grade_Id_For_Kind(Kind_Of(code), grade);
}

double Material_Yield_Strength(const std::int32_t* code, std::int32_t grade_id, double t_mm) {
  if (code == nullptr) return 235.0;
  if (Kind_Of(code) == kMaterialAluminium) return Get_Alu_Proof_Strength(grade_id);
  return Get_Steel_Yield_Strength(grade_id, t_mm);
}

double Material_Modulus(const std::int32_t* code, std::int32_t grade_id, double* G_out) {
  if (G_out != nullptr) *G_out = 81000.0;
  if (code == nullptr) return 210000.0;
  if (Kind_Of(code) == kMaterialAluminium) return Get_Alu_Modulus(grade_id, G_out);
  return Get_Steel_Modulus(grade_id, G_out);
}

const char* Material_Grade_Name(const std::int32_t* code, std::int32_t grade_id) {
  if (code == nullptr) return kUnknown;
  if (Kind_Of(code) == kMaterialAluminium) return Get_Alu_Grade_Name(grade_id);
  return Get_Steel_Grade_Name(grade_id);
}
