// One-off generator of the shipped national-annex sets and the review table.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include "annex/na_set.hpp"
#include "rows.inc"

// Source texts for the table, keyed "block.name" exactly as Print rebuilds the key. DE and a few
// direct assignments in main fill it, and a second entry under the same key replaces the first.
static std::map<std::string, std::string> note;

// Sets a field of the local record de and its source text in one step, so a German value cannot be
// entered without its origin. Both key and source are copied into strings within the assignment,
// which is why callers may pass a reused char buffer or the c_str() of a temporary. The do/while
// wrapper makes it one statement.
#define DE(key, field, value, source) \
  do { de.field = (value); note[key] = source; } while (0)

// Writes one table row and picks its source text: a stored note wins, even where both values
// agree. Without a note, values within 1e-9 of each other count as kept, and a larger difference
// prints "?", which marks a German value nobody has given a source. The arguments come as en, de,
// but the row shows de first, as the table header does.
static void Print(std::FILE* md, const char* block, const char* name, const char* clause, double en,
                  double de) {
  std::string key = std::string(block) + "." + name;
  // These names describe the record rather than a code parameter. They are left out by name alone,
  // whatever the block.
  if (!std::strcmp(name, "version") || !std::strcmp(name, "variant") || !std::strcmp(name, "extra_flag")) return;
  // The key is tested with count first because operator[] would insert an empty note for a missing
  // key.
  std::string src = note.count(key) ? note[key]
                    : (std::fabs(en - de) < 1e-9 ? "EN value kept" : "?");
  // Six significant digits are shown, so 1 / 3.6 appears as 0.277778; the comparison above uses
  // the full values.
  std::fprintf(md, "| %s | `%s` | %s | %.6g | %.6g | %s |\n", block, name, clause, de, en, src.c_str());
}

// Expects two arguments: the directory that receives both .NAD files and the path of the Markdown
// table. The German record is filled, both sets are written, the German one is read back, and the
// table is printed from the result, so notes must be complete before the first Print.
int main(int argc, char** argv) {
  const char* out = argv[1];
  NA_Set_Record en{}, de{};
  // Both records start from the same reset, so a German value that nothing below changes equals
  // its EN counterpart and is reported as kept.
  Reset_NA_Set(&en);
  std::snprintf(en.name, sizeof en.name, "EC-Standardparameter");
  en.flag_code = 19;
  Reset_NA_Set(&de);
  std::snprintf(de.name, sizeof de.name, "Deutschland");
  de.flag_code = 18;
  de.extra_flag = 1;

  // ---- EN 1990 (bridges) DIN EN 1990/NA/A1
  DE("EC0.bridge road traffic", ec0.value[NA_EC0_Bridge_Factor(0, 6) - 1], 1.35,
     "DIN EN 1990/NA/A1 Table NA.A2.4(B): gamma_Q = 1.35 for road traffic");
  // The factor functions return numbers counted from 1, hence the - 1 for the array. This key is
  // only a readable alias: the bridge rows are named by number, and the last loop copies the note
  // to the numbered key.
  DE("EC0.bridge pedestrian", ec0.value[NA_EC0_Bridge_Factor(0, 7) - 1], 1.35,
     "DIN EN 1990/NA/A1 Table NA.A2.4(B): gamma_Q = 1.35 for pedestrian traffic");

  // ---- EN 1992-1-1, -1-2, -2: DIN EN 1992-1-1/NA, 1992-1-2/NA, 1992-2/NA
  const char* n11 = "DIN EN 1992-1-1/NA";
  // Returns a temporary string. Its c_str() lives until the end of the assignment inside DE, where
  // it is copied; keeping the pointer longer would leave it dangling.
  auto S = [&](const char* clause) { return std::string(n11) + " " + clause; };
  static const double cmin[12] = {0, 0, 1.0, 2.0, 2.0, 2.5, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0};
  static const double dcg[12] = {0, 0, 0, 0, 0, 0, 1.0, 0.5, 0, 1.0, 0.5, 0};
  for (int i = 0; i < 12; ++i) {
    char k[64];
    // The index is part of the key and must be spelled as in the row name, for example
    // "EC2.c_min_dur[3]", or Print does not find the note.
    std::snprintf(k, sizeof k, "EC2.c_min_dur[%d]", i);
    DE(k, ec2.c_min_dur[i], cmin[i], S("4.4.1.2(5), Table NA.4.4").c_str());
    std::snprintf(k, sizeof k, "EC2.dc_dur_gamma[%d]", i);
    DE(k, ec2.dc_dur_gamma[i], dcg[i], S("4.4.1.2(6)").c_str());
  }
  DE("EC2.gamma_c[3]", ec2.gamma_c[3], 1.3, S("2.4.2.4(1), Table NA.2.1DE, accidental").c_str());
  DE("EC2.gamma_c_br[3]", ec2.gamma_c_br[3], 1.3, "DIN EN 1992-2/NA 2.4.2.4(1); value given by the program's older-file rules");
  // Lengths are in centimetres here: the 15 mm of the clause are stored as 1.5.
  DE("EC2.dc_dev", ec2.dc_dev, 1.5, S("4.4.1.3(1)P: 15 mm").c_str());
  DE("EC2.alpha_cc", ec2.alpha_cc, 0.85, S("3.1.6(1)P").c_str());
  DE("EC2.alpha_ct", ec2.alpha_ct, 0.85, S("3.1.6(2)P").c_str());
  DE("EC2.alpha_cc_pl", ec2.alpha_cc_pl, 0.70, S("12.3.1(1)").c_str());
  DE("EC2.alpha_ct_pl", ec2.alpha_ct_pl, 0.70, S("12.3.1(1)").c_str());
  DE("EC2.alpha_lcc", ec2.alpha_lcc, 0.75, S("11.3.5(1)P").c_str());
  DE("EC2.alpha_lct", ec2.alpha_lct, 0.75, S("11.3.5(2)P").c_str());
  DE("EC2.gamma_ce", ec2.gamma_ce, 1.5, S("5.8.6(3)").c_str());
  DE("EC2.as_min_col", ec2.as_min_col, 0.15, S("9.5.2(2): A_s,min = 0.15 |N_Ed| / f_yd").c_str());
  DE("EC2.as_min_col_low", ec2.as_min_col_low, 0.0, S("9.5.2(2): no lower bound on A_c").c_str());
  DE("EC2.as_vmin_wall", ec2.as_vmin_wall, 0.0015, S("9.6.2(1): 0.0015 A_c").c_str());
  static const double k[6] = {0.64, 0.8, 0.72, 0.8, 0.7, 0.85};
  for (int i = 0; i < 6; ++i) {
    char key[64];
    std::snprintf(key, sizeof key, "EC2.k_red[%d]", i);
    DE(key, ec2.k_red[i], k[i], S("5.5(4)").c_str());
  }
  DE("EC2.opt_k2", ec2.opt_k2, 1, S("5.5(4): k2 constant").c_str());
  DE("EC2.opt_k4", ec2.opt_k4, 1, S("5.5(4): k4 constant").c_str());
  // Only the numerator is stored, the division by gamma_c is not included: with gamma_c = 1.5 the
  // coefficient becomes 0.10. Storing 0.10 would apply the partial factor twice.
  DE("EC2.c_rdc", ec2.c_rdc, 0.15, S("6.2.2(1): C_Rd,c = 0.15 / gamma_c").c_str());
  DE("EC2.k1_shear", ec2.k1_shear, 0.12, S("6.2.2(1)").c_str());
  DE("EC2.nu_shear", ec2.nu_shear, 0.675, S("6.2.2(6): nu = 0.675 (up to C50/60)").c_str());
  DE("EC2.nu_torsion", ec2.nu_torsion, 0.525, S("6.3.2(4): nu = 0.525 (up to C50/60)").c_str());
  DE("EC2.opt_nu_shear", ec2.opt_nu_shear, 1, S("6.2.2(6), 6.3.2(4): constant values").c_str());
  DE("EC2.cot_theta_min", ec2.cot_theta_min, 1.0, S("6.2.3(2): 1.0 <= cot theta").c_str());
  DE("EC2.cot_theta_max", ec2.cot_theta_max, 3.0, S("6.2.3(2): cot theta <= 3.0 (eq. 6.7aDE)").c_str());
  DE("EC2.nu1", ec2.nu1, 0.75, S("6.2.3(3): nu1 = 0.75 nu2").c_str());
  DE("EC2.opt_nu1", ec2.opt_nu1, 1, S("6.2.3(3): constant").c_str());
  DE("EC2.nu1_l", ec2.nu1_l, 0.75, S("11.6.2(1): nu1 = 0.75 nu2 eta1").c_str());
  DE("EC2.opt_nu1_l", ec2.opt_nu1_l, 1, S("11.6.2(1): constant").c_str());
  // The three arrays share the index of the roughness class, so entries must be moved together:
  // class 1 has c = 0.4, mu = 0.7 and nu = 0.5.
  static const double c[4] = {0.5, 0.4, 0.2, 0.0}, mu[4] = {0.9, 0.7, 0.6, 0.5},
                      nu[4] = {0.7, 0.5, 0.2, 0.0};
  for (int i = 0; i < 4; ++i) {
    char key[64];
    std::snprintf(key, sizeof key, "EC2.c_rough[%d]", i);
    DE(key, ec2.c_rough[i], c[i], S("6.2.5(2)").c_str());
    std::snprintf(key, sizeof key, "EC2.mu_rough[%d]", i);
    DE(key, ec2.mu_rough[i], mu[i], S("6.2.5(2)").c_str());
    std::snprintf(key, sizeof key, "EC2.nu_rough[%d]", i);
    DE(key, ec2.nu_rough[i], nu[i], S("6.2.5(1)").c_str());
  }
  DE("EC2.rho_w_min", ec2.rho_w_min, 0.16, S("9.2.2(5): rho_w,min = 0.16 f_ctm / f_yk").c_str());
  DE("EC2.k_p", ec2.k_p, 1.0, S("12.6.3(3)").c_str());
  // Zero removes the concrete cover term from the crack spacing, and k4 = 1 / 3.6 supplies the
  // rest, so the two values belong together. For d_s = 16 mm and rho_p,eff = 0.02 the spacing is
  // 16 / (3.6 * 0.02) = 222 mm.
  DE("EC2.k3_crack", ec2.k3_crack, 0.0, S("7.3.4(3): s_r,max = d_s / (3.6 rho_p,eff), eq. 7.11DE").c_str());
  DE("EC2.k4_crack", ec2.k4_crack, 1.0 / 3.6, S("7.3.4(3): eq. 7.11DE").c_str());
  DE("EC2.k1_fat", ec2.k1_fat, 1.0, S("6.8.7(1)").c_str());
  DE("EC2.beta1", ec2.beta1, 0.25, S("9.2.1.2(1)").c_str());
  DE("EC2.k_fire_col", ec2.k_fire_col, 1.0, "DIN EN 1992-1-2/NA 6.4.2.1(3); 1.0 for every German set");
  DE("EC2.k_m_fire", ec2.k_m_fire, 1.0, "DIN EN 1992-1-2/NA 6.4.2.2(2); 1.0 for every German set");
  // Holds the numerator of the sloping branch: n = 0.25 gives 16 / 0.5 = 32. At n = 0.41 it gives
  // 24.99, where the constant 25 takes over.
  DE("EC2.lambda_lim", ec2.lambda_lim, 16.0, S("5.8.3.1(1): lambda_lim = 16 / sqrt(n), 25 for n >= 0.41").c_str());
  DE("EC2.aux_coef", ec2.aux_coef, 0.8, "program's German default (not a code parameter)");
  // Bridges: the German values of the program's older-file rules.
  const char* br = "DIN EN 1992-2/NA; value given by the program's older-file rules";
  // Bridge values have fields of their own and do not follow the building values above: alpha_ct
  // is 0.85 there and 1.0 here, the upper limit of cot theta 3.0 there and 1.75 here. A change to
  // one has to be considered for the other.
  DE("EC2.alpha_cc_br", ec2.alpha_cc_br, 0.85, br);
  DE("EC2.alpha_ct_br", ec2.alpha_ct_br, 1.0, br);
  DE("EC2.c_rdc_br", ec2.c_rdc_br, 0.15, br);
  DE("EC2.v_min_br", ec2.v_min_br, 0.0525, br);
  DE("EC2.k1_shear_br", ec2.k1_shear_br, 0.12, br);
  DE("EC2.cot_theta_min_br", ec2.cot_theta_min_br, 1.0, br);
  DE("EC2.cot_theta_max_br", ec2.cot_theta_max_br, 1.75, br);
  DE("EC2.alpha_cw_br", ec2.alpha_cw_br, 1.0, br);
  DE("EC2.nu1_br", ec2.nu1_br, 0.75, br);
  DE("EC2.opt_nu1_br", ec2.opt_nu1_br, 1, br);
  DE("EC2.opt_v_min_br", ec2.opt_v_min_br, 2, br);
  DE("EC2.opt_as_min_col_br", ec2.opt_as_min_col_br, 2, br);
  DE("EC2.k1_fat_br", ec2.k1_fat_br, 1.0, br);
  DE("EC2.as_min_col_br", ec2.as_min_col_br, 0.15, br);
  DE("EC2.as_min_col_low_br", ec2.as_min_col_low_br, 0.003, br);

  // ---- EN 1993: the German values of the steel block
  Init_NA_EC3_Block_German(&de.ec3);
  // The block initialiser sets the steel values without DE, so their notes are entered by hand. A
  // steel value that differs from EN and has no note here shows "?" in the table.
  note["EC3-1.gamma_M1"] = "DIN EN 1993-1-1/NA 6.1(1)";
  note["EC3-1.gamma_M2_acc"] = "DIN EN 1993-1-1/NA 6.1(1), accidental";
  note["EC3-1.ltb_apply_f"] = "DIN EN 1993-1-1/NA 6.3.2.2(2)";

  // ---- EN 1995-1-1: DIN EN 1995-1-1/NA
  const char* n5 = "DIN EN 1995-1-1/NA";
  auto T = [&](const char* clause) { return std::string(n5) + " " + clause; };
  DE("EC5.na1_actions", ec5.na1_actions, 1, T("2.3.1.2(2)P, Table NA.1").c_str());
  DE("EC5.na11_nail_depth", ec5.na11_nail_depth, 1, T("8.3.1.2, NA.11").c_str());
  DE("EC5.gamma_M_lvl", ec5.gamma_M_lvl, 1.3, T("2.4.1, Table NA.2").c_str());
  DE("EC5.gamma_M_steel_connections", ec5.gamma_M_steel_connections, 1.1,
     T("2.4.1, Table NA.2: dowel-type fasteners in bending").c_str());
  DE("EC5.gamma_M_nail_plates", ec5.gamma_M_nail_plates, 1.25, T("2.4.1, Table NA.2").c_str());
  DE("EC5.na4_kmod", ec5.na4_kmod, 1, T("3.1.3, Table NA.4").c_str());
  DE("EC5.na15_profiled_nails", ec5.na15_profiled_nails, 1, T("8.3.2, Table NA.15").c_str());
  DE("EC5.threaded_rods_na", ec5.threaded_rods_na, 1, T("8.5.3(2)").c_str());
  DE("EC5.ltb_na", ec5.ltb_na, 1, T("6.3.3(7)").c_str());
  DE("EC5.kcr_rule", ec5.kcr_rule, 2, T("6.1.7(2)").c_str());
  DE("EC5.wnetfin_rule", ec5.wnetfin_rule, 2, T("7.2 with amendment A1").c_str());
  DE("EC5.na20_wall_reduction", ec5.na20_wall_reduction, 1, T("9.2.4.2, NA.20").c_str());
  DE("EC5.na21_sill_increase", ec5.na21_sill_increase, 1, T("9.2.4.2, NA.21").c_str());
  DE("EC5.na816_tension_reduction", ec5.na816_tension_reduction, 1, T("6.1, NA.8.1.6").c_str());
  DE("EC5.na7_bore_hole", ec5.na7_bore_hole, 1, T("8.6, NA.7").c_str());
  // With the cap in the next line the factor grows until h/b = 6: h/b = 4 gives 1.2, while h/b = 8
  // would give 1.4 and is held at 1.3.
  DE("EC5.kshape_coeff", ec5.kshape_coeff, 0.05, T("6.1.8(1): k_shape = 1 + 0.05 h/b").c_str());
  DE("EC5.kshape_max", ec5.kshape_max, 1.3, T("6.1.8(1): k_shape <= 1.3").c_str());

  // ---- EN 1996-1-1: DIN EN 1996-1-1/NA
  Init_NA_EC6_Block_German(&de.ec6);
  note["EC6.gamma_M_acc"] = "DIN EN 1996-1-1/NA 2.4.3, Table NA.1";
  note["EC6.gamma_M_seismic"] = "DIN EN 1996-1-1/NA 2.4.3 with DIN EN 1998-1/NA";

  // Only the German record gets these settings; en keeps what the reset gave it.
  Set_NA_EC2_Variant(&de.ec2, 1);
  Set_NA_EC3_Variant(&de.ec3, 1);
  Set_NA_EC5_Variant(&de.ec5, 1);
  Set_NA_EC6_Variant(&de.ec6, 1);
  Set_NA_EC9_Extra(&de.ec9, 1);

  char path[512];
  std::snprintf(path, sizeof path, "%s/Standard.NAD", out);
  std::FILE* f = std::fopen(path, "w");
  Write_NA_File(f, &en);
  std::fclose(f);
  std::snprintf(path, sizeof path, "%s/Deutschland.NAD", out);
  f = std::fopen(path, "w");
  Write_NA_File(f, &de);
  // Closing flushes the buffered text, which has to reach the file before it is opened again for
  // reading.
  std::fclose(f);

  // Read back what ships, so the table shows the stored values.
  NA_Set_Record back{};
  Reset_NA_Set(&back);
  f = std::fopen(path, "r");
  Read_NA_File(f, &back);
  std::fclose(f);
  // From here on de holds what the file format preserved, while en is still the record in memory.
  // A German value that lost more than 1e-9 on the way through the file therefore no longer counts
  // as kept. The notes are unaffected, since they hang on names.
  de = back;

  std::FILE* md = std::fopen(argv[2], "w");
  std::fprintf(md, "| block | parameter | meaning / clause of EN | DE value | EN value | source |\n|---|---|---|---|---|---|\n");
// The casts let integer options and real factors go through the same Print. ROWS expands to uses
// of this macro, so it must be defined before that line.
#define ROW(b, n, c, e, d) Print(md, b, n, c, static_cast<double>(e), static_cast<double>(d))
  ROWS
  static const char* kinds[7] = {"permanent", "variable", "fluid/machine", "restraint", "prestress", "accidental", "earthquake"};
  static const char* groups[4] = {"persistent/transient", "accidental", "earthquake", "SLS/fatigue"};
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 7; ++k)
      for (int j = 0; j < 2; ++j) {
        // The function gives the number of the "sup" value and the "inf" value follows it
        // directly, so j selects between neighbours. The number also goes into the row name, which
        // has no note.
        int n = NA_EC0_Building_Factor(s, k) + j;
        char name[96];
        std::snprintf(name, sizeof name, "value %d: building gamma %s, %s, %s", n, j ? "inf" : "sup", kinds[k], groups[s]);
        Print(md, "EC0", name, "EN 1990 A1.3.1, Table NA.A.1.2", en.ec0.value[n - 1], de.ec0.value[n - 1]);
      }
  static const char* cats[12] = {"A,B", "C,D", "E", "F", "G", "H", "snow <= 1000 m", "snow > 1000 m", "wind", "temperature", "settlements", "other"};
  static const char* psi[4] = {"psi0", "psi1", "psi2", "psi2E"};
  for (int cidx = 0; cidx < 12; ++cidx)
    for (int j = 0; j < 4; ++j) {
      // The four psi values of a category lie next to each other, starting at psi0, so j = 2
      // reaches psi2.
      int n = NA_EC0_Building_Psi0(cidx) + j;
      char name[96];
      std::snprintf(name, sizeof name, "value %d: %s %s", n, psi[j], cats[cidx]);
      Print(md, "EC0", name, "EN 1990 A1.2.2, Table NA.A.1.1", en.ec0.value[n - 1], de.ec0.value[n - 1]);
    }
  // Numbers count from 1, so the upper bound is inclusive and the last one reads
  // value[kNA_EC0_Value_Count - 1].
  for (int n = NA_EC0_Bridge_Factor(0, 0); n <= kNA_EC0_Value_Count; ++n) {
    char name[96];
    std::snprintf(name, sizeof name, "value %d (bridges)", n);
    std::string key = "EC0." + std::string(name);
    // Moves the note from its alias to the key Print will build for this row, so it must happen
    // before the call; otherwise the row would get the fallback text.
    if (n == NA_EC0_Bridge_Factor(0, 6)) note[key] = note["EC0.bridge road traffic"];
    if (n == NA_EC0_Bridge_Factor(0, 7)) note[key] = note["EC0.bridge pedestrian"];
    Print(md, "EC0", name, "EN 1990 Annex A2 (DIN EN 1990/NA/A1)", en.ec0.value[n - 1], de.ec0.value[n - 1]);
  }
  std::fclose(md);
  return 0;
}
