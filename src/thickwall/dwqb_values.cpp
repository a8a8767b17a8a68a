// The section values record of the thick-walled method and its transfer
// into the current profile record, with the values the profile gives.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Written only by Transfer_DWQB_Section_Values; Get_DWQB_Section_Values fills the caller's record
// and leaves this one alone. It is all zero before the first transfer.
DWQB_Section_Values g_current{};

double Quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// The record from a section block b, the shear-centre block sc and the
// section group.
void Fill_Values(const double* b, const double* sc, const DWQB_Result_Group* sg, DWQB_Section_Values* r) {
  std::memset(r, 0, sizeof *r);
  double* v = r->v;
  const double* s = sg->values;
  r->n_parts = sg->count;
  r->n_cells = sg->n_cells;
  const double A = b[0];
  // An area of magnitude 0.001 or less counts as none: the radii and v[81] then become 0 instead
  // of huge.
  const double iA = std::fabs(A) <= 0.001 ? 0.0 : 1.0 / A;
  // The absolute value keeps the root real for a negative product moment b[10], so the sign is
  // lost: I = -400 with A = 100 gives 2.
  auto radius = [iA](double I) { return std::sqrt(std::fabs(I * iA)); };
  for (int k = 0; k < 4; ++k) v[k] = s[10 + k];
  for (int k = 0; k < 4; ++k) v[4 + k] = b[16 + k];
  for (int k = 0; k < 4; ++k) v[8 + k] = b[30 + k];
  // The differences read v[0..3] and v[8..11], so the copying loops have to run first.
  v[12] = v[1] - v[0];
  v[13] = v[3] - v[2];
  v[14] = v[9] - v[8];
  v[15] = v[11] - v[10];
  v[16] = b[20];
  v[17] = b[21];
  v[18] = s[48];
  v[19] = s[49];
  v[20] = s[48] + s[49];
  v[21] = A;
  v[22] = b[1];
  v[23] = b[2];
  v[24] = b[11];
  v[25] = b[5];
  v[26] = b[6];
  v[27] = b[7];
  v[28] = b[8];
  v[29] = b[9];
  v[30] = b[10];
  v[31] = radius(b[8]);
  v[32] = radius(b[9]);
  v[33] = radius(b[10]);
  // Each pair is stored crosswise, the second block value in the lower slot. Signs are dropped so
  // that the minima below pick the smaller magnitude.
  v[35] = std::fabs(b[22]);
  v[34] = std::fabs(b[23]);
  v[37] = std::fabs(b[24]);
  v[36] = std::fabs(b[25]);
  v[38] = std::min(v[34], v[35]);
  v[39] = std::min(v[36], v[37]);
  v[40] = b[12];
  v[41] = b[13];
  v[42] = b[12] + b[13];
  v[48] = std::fabs(b[34]);
  v[47] = std::fabs(b[35]);
  v[50] = std::fabs(b[36]);
  v[49] = std::fabs(b[37]);
  v[51] = std::min(v[47], v[48]);
  v[52] = std::min(v[49], v[50]);
  v[53] = sc[0];
  v[54] = sc[1];
  v[55] = sc[0] - b[1];
  v[56] = sc[1] - b[2];
  // sn is the sine of minus the angle, so the next two lines turn the offset between centroid and
  // shear centre into the axes rotated by b[11]: at 90 degrees (2, 0) becomes (0, -2).
  const double c = std::cos(b[11]), sn = std::sin(-b[11]);
  v[57] = v[55] * c - v[56] * sn;
  v[58] = v[55] * sn + v[56] * c;
  // Parallel-axis step, out of index order because it needs v[42], v[57] and v[58]: A = 10, offset
  // (3, 4) and v[42] = 100 give 350.
  v[43] = A * (v[57] * v[57] + v[58] * v[58]) + v[42];
  v[44] = radius(v[40]);
  v[45] = radius(v[41]);
  v[46] = radius(v[42]);
  v[59] = sc[5];
  v[60] = sc[4];
  v[61] = std::sqrt(std::fabs(Quotient(v[60], v[43])));
  v[62] = sc[6];
  v[63] = sc[7];
  v[64] = sc[2];
  v[65] = sc[3];
  v[66] = std::fabs(Quotient(v[60], v[64]));
  v[67] = std::fabs(Quotient(v[60], v[65]));
  v[68] = std::min(v[66], v[67]);
  v[70] = s[45];
  v[71] = s[46];
  v[69] = v[70] + v[71];
  v[72] = sg->shear_energy[0];
  v[73] = sg->shear_energy[2];
  v[74] = sg->shear_energy[1];
  // A zero factor acts as 1 here, leaving the full area A.
  v[75] = v[72] != 0.0 ? A / v[72] : A;
  v[76] = v[73] != 0.0 ? A / v[73] : A;
  const double c2 = c * c, s2 = std::sin(b[11]) * std::sin(b[11]), cs = c * std::sin(b[11]);
  // Turns the two factors and their mixed term v[74] by b[11]; the sum v[77] + v[78] stays v[72] +
  // v[73].
  v[77] = v[72] * c2 + v[73] * s2 - 2 * v[74] * cs;
  v[78] = v[73] * c2 + v[72] * s2 + 2 * v[74] * cs;
  v[79] = v[77] != 0.0 ? A / v[77] : A;
  v[80] = v[78] != 0.0 ? A / v[78] : A;
  v[81] = std::sqrt(std::fabs(v[43] * iA));
  v[82] = b[14] - 2 * v[57];
  v[83] = b[15] - 2 * v[58];
  v[84] = sc[8];
}

// Replaces the section block's values by those the profile gives.
void Given_Section(double* b, const DWQB_Calc_State::Given& g) {
  b[0] = g.A;
  b[1] = g.y_s;
  b[2] = g.z_s;
  // The static moments are rebuilt from the given area and centroid so that they agree; block
  // entries not assigned in this function keep their calculated values.
  b[3] = g.A * g.y_s;
  b[4] = g.A * g.z_s;
  b[11] = g.alpha;
  b[12] = g.I_1;
  b[13] = g.I_2;
  b[34] = g.W_1_neg;
  b[35] = g.W_1_pos;
  b[36] = g.W_2_neg;
  b[37] = g.W_2_pos;
  // Centroid at the origin and no rotation: all three sets of axes coincide, so the principal
  // moments are used directly, without trigonometric rounding.
  if (g.y_s == 0.0 && g.z_s == 0.0 && g.alpha == 0.0) {
    b[5] = b[8] = g.I_1;
    b[6] = b[9] = g.I_2;
    b[7] = b[10] = 0.0;
    return;
  }
  const double c = std::cos(g.alpha), s = std::sin(g.alpha);
  // Turns the principal moments back by alpha: I_1 = 300, I_2 = 100 and 30 degrees give 250, 150
  // and about -86.6. The shift to the origin below builds on these.
  b[8] = s * s * g.I_2 + c * c * g.I_1;
  b[9] = s * s * g.I_1 + c * c * g.I_2;
  b[10] = s * c * (g.I_2 - g.I_1);
  b[5] = b[8] + g.A * g.z_s * g.z_s;
  b[6] = b[9] + g.A * g.y_s * g.y_s;
  b[7] = b[10] + g.A * g.y_s * g.z_s;
}

}  // namespace

int Get_DWQB_Section_Values(DWQB_Section_Values* out) {
  if (!out) return 0;
  std::memset(out, 0, sizeof *out);
  const DWQB_Result_Group* sg = Get_DWQB_Section_Group();
  const double* sc = DWQB_Section_Shear_Centre();
  // Without results the caller gets a zeroed record and 0.
  if (!sg || !sc) return 0;
  Fill_Values(DWQB_Section_Block(), sc, sg, out);
  return 1;
}

const DWQB_Section_Values& Get_DWQB_Current_Section_Values() { return g_current; }

int Transfer_DWQB_Section_Values() {
  Profile_Record& p = Current_Profile();
  DWQB_Calc_State& calc = DWQB_Calc();
  const DWQB_Calc_State::Given& g = calc.given;
  const int copied = Copy_DWQB_To_Profile();
  // Stays 0 if the function leaves early for want of results.
  p.n_cells = 0;

  double* b = calc.block;
  // Given values go into this copy, so the section's own block, which Get_DWQB_Section_Values
  // reads, keeps the calculated ones.
  std::memcpy(b, DWQB_Section_Block(), sizeof calc.block);
  if (calc.flags & kProfileGivenValues) Given_Section(b, g);

  std::memset(&g_current, 0, sizeof g_current);
  const DWQB_Result_Group* sg = Get_DWQB_Section_Group();
  const double* sc = DWQB_Section_Shear_Centre();
  if (!sg || !sc) return copied;
  Fill_Values(b, sc, sg, &g_current);
  double* v = g_current.v;
  // The overrides follow Fill_Values, which would otherwise overwrite them.
  if ((calc.flags & kProfileGivenIT) && g.I_T > 0.0) v[69] = g.I_T;
  if ((calc.flags & kProfileGivenIw) && g.I_w > 0.0) {
    v[60] = g.I_w;
    // Moves the given constant to the other reference point with the calculated shear centre,
    // hence before the given one replaces v[53] and v[54]. The maximum keeps v[59] from falling
    // below I_w.
    v[59] = std::max(g.I_w, g.I_w + (b[2] - v[54]) * v[63] + (v[53] - b[1]) * v[62]);
  }
  // This group is taken whole, zeros included, unlike the two constants above, which must be
  // positive.
  if (calc.flags & kProfileGivenShearCentre) {
    v[59] = g.I_w_s;
    v[53] = g.y_m;
    v[54] = g.z_m;
    v[84] = g.r_omega;
    v[62] = g.S_omega_z;
    v[63] = g.S_omega_y;
  }

  p.I_T = v[69];
  p.A = b[0];
  p.y_s = b[1];
  p.z_s = b[2];
  p.I_yy = b[5];
  p.I_zz = b[6];
  p.I_yz = b[7];
  p.I_m = b[8];
  p.I_n = b[9];
  p.I_mn = b[10];
  p.alpha = b[11];
  p.I_1 = b[12];
  p.I_2 = b[13];
  p.W_1_pos = b[35];
  p.W_1_neg = b[34];
  p.W_2_pos = b[37];
  p.W_2_neg = b[36];
  p.Ay_s = b[1] * b[0];
  p.Az_s = b[2] * b[0];
  p.y_m = v[53];
  p.z_m = v[54];
  p.S_omega_z = v[62];
  p.S_omega_y = v[63];
  p.I_w_s = v[59];
  p.I_w = v[60];
  p.r_int_1 = b[15];
  p.r_int_2 = b[14];
  p.I_p = v[42];
  p.i_p2 = std::fabs(b[0]) <= 0.001 ? 0.0 : v[42] / b[0];
  p.n_cells = sg->n_cells;
  p.r_omega = v[84];
  p.kappa_y = v[72];
  p.kappa_z = v[73];
  p.omega_min = v[64];
  p.omega_max = v[65];
  p.y_min = v[0];
  p.y_max = v[1];
  p.z_min = v[2];
  p.z_max = v[3];
  p.t_max = v[17];

  // Extreme unit shear stresses (with the cells' circulating flows over t)
  // and flows; the profile counts them the other way round.
  double lo[5], hi[5];
  Sum_Line_Stations(0, 11, lo, 0.0, hi, 1);
  // Reversing the sign swaps the extremes: lo = -3 and hi = 5 become a minimum of -5 and a maximum
  // of 3. The values are stored before the second call reuses both arrays.
  p.tau_q_min = -std::max(hi[0], hi[1]);
  p.tau_q_max = -std::min(lo[0], lo[1]);
  p.omega_cell_min = lo[2];
  p.omega_cell_max = hi[2];
  Sum_Line_Stations(0, 11, lo, 0.0, hi, 0);
  p.q_min = -std::max(hi[0], hi[1]);
  p.q_max = -std::min(lo[0], lo[1]);

  Calc_Plastic_Axes(p.A, p.y_s, p.z_s);
  // Both moduli must be nonzero, or neither is taken. They are set after Calc_Plastic_Axes so that
  // the given pair has the last word.
  if ((calc.flags & kProfileGivenWpl) && g.W_pl_1 != 0.0 && g.W_pl_2 != 0.0) {
    p.W_pl_1 = g.W_pl_1;
    p.W_pl_2 = g.W_pl_2;
  }
  return copied;
}
