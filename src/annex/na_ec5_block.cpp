// Timber block of a national-annex set and its "#EC5" section.

#include "annex/na_ec5_block.hpp"

#include "annex/section_key.hpp"

namespace {

// Fills, writes, reads, compares and copies the timber block of a national-annex set. Reading
// first lays down the defaults of Init_NA_EC5_Block, then Read_Body_ overwrites the fields that
// the stream's version carries, and some switches an older version lacks are derived from the
// variant. The writer and Read_Body_ share one format in which items are told apart by position
// alone, so the two must change together and a new item goes at the end under a higher version.
bool Skip_Dbl_(std::FILE* f) {
  double x;
  return Read_Annex_Double(f, &x);
}

// The value is dropped, but the call moves the stream past the item so that the next read meets
// its own value.
bool Skip_Int_(std::FILE* f) {
  int32_t x;
  return Read_Annex_Int(f, &x);
}

// Reads the body of version v after the version and the variant; false at
// the first item that does not read.
bool Read_Body_(std::FILE* f, NA_EC5_Block* b, int v) {
  // A version 0 body holds one real that is not kept, so the fields stay at the caller's defaults.
  if (v == 0) return Skip_Dbl_(f);
  if (!Read_Annex_Int(f, &b->na1_actions)) return false;
  // Steps over the switch and the three k_cr values of the fourth written line. k_cr is taken from
  // the version 8 items instead; a stream of version 1 to 7 leaves it at 0.67 and 1.0.
  if (!Skip_Int_(f) || !Skip_Dbl_(f) || !Skip_Dbl_(f) || !Skip_Dbl_(f)) return false;
  if (v >= 2 && !Read_Annex_Int(f, &b->na11_nail_depth)) return false;
  if (v >= 3) {
    // Steps over the factors for sawn timber and glulam, which are kept only from the version 7
    // items. With a stream of version 3 to 6 both stay at the default 1.3.
    if (!Skip_Dbl_(f) || !Skip_Dbl_(f)) return false;
    double* line6[] = {&b->gamma_M_lvl, &b->gamma_M_particleboard, &b->gamma_M_hard_fibreboard,
                       &b->gamma_M_medium_fibreboard};
    for (double* p : line6)
      if (!Read_Annex_Double(f, p)) return false;
    double* line7[] = {&b->gamma_M_mdf, &b->gamma_M_soft_fibreboard, &b->gamma_M_connections,
                       &b->gamma_M_nail_plates};
    for (double* p : line7)
      if (!Read_Annex_Double(f, p)) return false;
    if (!Skip_Dbl_(f)) return false;
    if (!Read_Annex_Double(f, &b->gamma_M_steel_connections) || !Read_Annex_Double(f, &b->gamma_M_gypsum)) return false;
    if (!Read_Annex_Int(f, &b->na4_kmod)) return false;
  }
  if (v >= 4 && !Read_Annex_Int(f, &b->na15_profiled_nails)) return false;
  if (v >= 5 && !Read_Annex_Int(f, &b->threaded_rods_na)) return false;
  if (v >= 6 && (!Read_Annex_Int(f, &b->ltb_na) || !Read_Annex_Int(f, &b->fasteners_simplified_na))) return false;
  if (v >= 7) {
    if (!Read_Annex_Int(f, &b->na1_index_b) || !Read_Annex_Double(f, &b->gamma_M_sawn) ||
        !Read_Annex_Double(f, &b->gamma_M_glulam) || !Read_Annex_Double(f, &b->gamma_M_accidental))
      return false;
    // The service class is the outer loop because the file has one line per service class with
    // five load durations on it. The second value read is therefore kmod[1][0], not kmod[0][1].
    for (int s = 0; s < 3; ++s)
      for (int d = 0; d < 5; ++d)
        if (!Read_Annex_Double(f, &b->kmod[d][s])) return false;
    for (double& k : b->kdef)
      if (!Read_Annex_Double(f, &k)) return false;
    // The limits come column by column, three for the span and then three for the cantilever: the
    // defaults stand in the file as 300 200 300 150 100 150.
    for (int c = 0; c < 2; ++c)
      for (int w = 0; w < 3; ++w)
        if (!Read_Annex_Double(f, &b->w_limits[w][c])) return false;
  }
  if (v >= 8 && (!Read_Annex_Int(f, &b->kcr_rule) || !Read_Annex_Double(f, &b->kcr_sawn) || !Read_Annex_Double(f, &b->kcr_other)))
    return false;
  // Each version's items stand behind those of the version before, so these tests must keep their
  // order. A version above 17 is read like 17.
  if (v >= 9 && !Read_Annex_Int(f, &b->wnetfin_rule)) return false;
  if (v >= 10 && (!Read_Annex_Int(f, &b->fire_switch) || !Read_Annex_Double(f, &b->gamma_M_fi))) return false;
  if (v >= 11 && !Read_Annex_Int(f, &b->na21_sill_increase)) return false;
  if (v >= 12 && !Read_Annex_Int(f, &b->na20_wall_reduction)) return false;
  if (v >= 13 && !Read_Annex_Int(f, &b->na816_tension_reduction)) return false;
  if (v >= 14 && !Read_Annex_Int(f, &b->na7_bore_hole)) return false;
  if (v >= 15 && (!Read_Annex_Double(f, &b->kshape_coeff) || !Read_Annex_Double(f, &b->kshape_max))) return false;
  if (v >= 16 && !Read_Annex_Double(f, &b->nci_633_factor)) return false;
  if (v >= 17 && !Read_Annex_Double(f, &b->gamma_M_clt)) return false;
  return true;
}

}  // namespace

// The empty value zeroes the whole block, so switches not named below, such as na1_actions, start
// off. The reader relies on these values for items an older stream lacks, so a new field with a
// default other than zero needs its own line here.
void Init_NA_EC5_Block(NA_EC5_Block* b) {
  if (!b) return;
  *b = NA_EC5_Block{};
  b->version = kNA_EC5_Version;
  b->gamma_M_lvl = 1.2;
  b->gamma_M_particleboard = 1.3;
  b->gamma_M_hard_fibreboard = 1.3;
  b->gamma_M_medium_fibreboard = 1.3;
  b->gamma_M_mdf = 1.3;
  b->gamma_M_soft_fibreboard = 1.3;
  b->gamma_M_connections = 1.3;
  b->gamma_M_nail_plates = 1.25;
  b->gamma_M_steel_connections = 1.3;
  b->gamma_M_gypsum = 1.3;
  b->fire_switch = 1;
  b->gamma_M_sawn = 1.3;
  b->gamma_M_glulam = 1.3;
  b->gamma_M_accidental = 1.0;
  b->gamma_M_fi = 1.0;
  // Rows run from permanent to very short loads, columns from service class 1 to 3: a permanent
  // load in service class 3 gets kmod[0][2] = 0.5.
  const double kmod[5][3] = {{0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65},
                             {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
  for (int d = 0; d < 5; ++d)
    for (int s = 0; s < 3; ++s) b->kmod[d][s] = kmod[d][s];
  b->kdef[0] = 0.6;
  b->kdef[1] = 0.8;
  b->kdef[2] = 2.0;
  // Divisors of the length: 300 stands for l/300. Each row is one limit, the span first and the
  // cantilever second.
  const double w[3][2] = {{300, 150}, {200, 100}, {300, 150}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 2; ++c) b->w_limits[i][c] = w[i][c];
  b->kcr_rule = 1;
  b->wnetfin_rule = 1;
  b->kcr_sawn = 0.67;
  b->kcr_other = 1.0;
  b->kshape_coeff = 0.15;
  b->kshape_max = 2.0;
  b->nci_633_factor = 1.0;
  b->gamma_M_clt = 1.3;
}

// Puts out the current version number, not the block's own, because the complete set of version 17
// items follows whatever version the block was read from.
void Write_NA_EC5_Block(std::FILE* f, const NA_EC5_Block* b) {
  if (!f || !b) return;
  // Each line is one write; the first that fails ends the section.
  if (std::fprintf(f, " %d\n", kNA_EC5_Version) < 0) return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->variant)) < 0) return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->na1_actions)) < 0) return;
  // The reader steps over these four items by count, so dropping one would shift all later ones.
  // The k_cr values it keeps are written again beside kcr_rule.
  if (std::fprintf(f, " %d %lf %lf %lf\n", b->kcr_rule == 0 ? 1 : 0, b->kcr_sawn, b->kcr_sawn,
                   b->kcr_other) < 0)
    return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->na11_nail_depth)) < 0) return;
  if (std::fprintf(f, " %lf %lf %lf %lf %lf %lf\n", b->gamma_M_sawn, b->gamma_M_glulam,
                   b->gamma_M_lvl, b->gamma_M_particleboard, b->gamma_M_hard_fibreboard,
                   b->gamma_M_medium_fibreboard) < 0)
    return;
  if (std::fprintf(f, " %lf %lf %lf %lf %lf\n", b->gamma_M_mdf, b->gamma_M_soft_fibreboard,
                   b->gamma_M_connections, b->gamma_M_nail_plates, b->gamma_M_accidental) < 0)
    return;
  if (std::fprintf(f, " %lf %lf\n", b->gamma_M_steel_connections, b->gamma_M_gypsum) < 0) return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->na4_kmod)) < 0) return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->na15_profiled_nails)) < 0) return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->threaded_rods_na)) < 0) return;
  if (std::fprintf(f, " %d %d\n", static_cast<int>(b->ltb_na),
                   static_cast<int>(b->fasteners_simplified_na)) < 0)
    return;
  // The reader keeps these three factors, not the six-decimal copies above. Like k_mod, k_def and
  // k_cr they are stored with two decimals, so 0.654 comes back as 0.65.
  if (std::fprintf(f, " %d %.2f %.2f %.2f\n", static_cast<int>(b->na1_index_b), b->gamma_M_sawn,
                   b->gamma_M_glulam, b->gamma_M_accidental) < 0)
    return;
  for (int s = 0; s < 3; ++s)
    if (std::fprintf(f, " %.2f %.2f %.2f %.2f %.2f\n", b->kmod[0][s], b->kmod[1][s],
                     b->kmod[2][s], b->kmod[3][s], b->kmod[4][s]) < 0)
      return;
  if (std::fprintf(f, " %.2f %.2f %.2f\n", b->kdef[0], b->kdef[1], b->kdef[2]) < 0) return;
  if (std::fprintf(f, " %.0f %.0f %.0f %.0f %.0f %.0f %d %.2f %.2f %d %d %.2f\n",
                   b->w_limits[0][0], b->w_limits[1][0], b->w_limits[2][0], b->w_limits[0][1],
                   b->w_limits[1][1], b->w_limits[2][1], static_cast<int>(b->kcr_rule),
                   b->kcr_sawn, b->kcr_other, static_cast<int>(b->wnetfin_rule),
                   static_cast<int>(b->fire_switch), b->gamma_M_fi) < 0)
    return;
  // The order is that of versions 11 to 14, as in Read_Body_: NA.21 stands before NA.20.
  const int32_t flags[] = {b->na21_sill_increase, b->na20_wall_reduction,
                           b->na816_tension_reduction, b->na7_bore_hole};
  for (int32_t v : flags)
    if (std::fprintf(f, " %d  \n", static_cast<int>(v)) < 0) return;
  if (std::fprintf(f, " %f %f %f\n", b->kshape_coeff, b->kshape_max, b->nci_633_factor) < 0)
    return;
  std::fprintf(f, " %lf \n", b->gamma_M_clt);
}

void Read_NA_EC5_Block(std::FILE* f, NA_EC5_Block* b, int new_format) {
  if (!b) return;
  // Set before the stream is tested, so a null stream changes only the version. After that test
  // the block holds the defaults with version 17 until the header has been read.
  b->version = 0;
  if (!f) return;
  Init_NA_EC5_Block(b);
  // Only the older file is searched for its record; with new_format the stream must already stand
  // behind the section's key.
  if (!new_format && Seek_Section_Key(f, " EC5 Parameter", "#NAD", nullptr) != 1) return;
  int32_t v = 0, variant = 0;
  // Both numbers go through locals, so a header that breaks off after the version leaves the
  // defaults untouched.
  if (!Read_Annex_Int(f, &v) || !Read_Annex_Int(f, &variant)) return;
  b->version = v;
  b->variant = variant;
  // A body that breaks off keeps the items read so far and gets none of the rules derived below.
  if (!Read_Body_(f, b, v)) return;
  // Rules that older files lack follow the variant they carry.
  const int on = variant != 0 ? 1 : 0;
  // Each bound is one below the version that brought the item, so values from the stream are not
  // overwritten. A version 12 stream with variant 1 keeps its own NA.21 and NA.20 switches, gets
  // the other two set to 1 and k_shape at 0.05 and 1.3.
  if (v <= 10) b->na21_sill_increase = on;
  if (v <= 11) b->na20_wall_reduction = on;
  if (v <= 12) b->na816_tension_reduction = on;
  if (v <= 13) b->na7_bore_hole = on;
  if (v <= 14) {
    b->kshape_coeff = on ? 0.05 : 0.15;
    b->kshape_max = on ? 1.3 : 2.0;
  }
}

void Set_NA_EC5_Variant(NA_EC5_Block* b, int value) {
  // Changes the flag alone; switches that the reader derived from the variant stay as they are.
  if (b) b->variant = value;
}

int Compare_NA_EC5_Block(const NA_EC5_Block* a, const NA_EC5_Block* b) {
  // Null counts as different, even when both are null.
  if (!a || !b) return 1;
  if (a->version <= 9 || b->version <= 9) return 0;
  NA_EC5_Block x = *a, y = *b;
  x.version = y.version = 0;
  // Field by field: the record may hold padding between its members.
  const int32_t xi[] = {x.variant, x.na1_actions, x.na11_nail_depth, x.na4_kmod,
                        x.na15_profiled_nails, x.threaded_rods_na, x.ltb_na,
                        x.fasteners_simplified_na, x.na1_index_b, x.fire_switch, x.kcr_rule,
                        x.wnetfin_rule, x.na20_wall_reduction, x.na21_sill_increase,
                        x.na816_tension_reduction, x.na7_bore_hole};
  // Must name the fields in the order of the list above, since the two are compared by index; a
  // new integer field belongs in both.
  const int32_t yi[] = {y.variant, y.na1_actions, y.na11_nail_depth, y.na4_kmod,
                        y.na15_profiled_nails, y.threaded_rods_na, y.ltb_na,
                        y.fasteners_simplified_na, y.na1_index_b, y.fire_switch, y.kcr_rule,
                        y.wnetfin_rule, y.na20_wall_reduction, y.na21_sill_increase,
                        y.na816_tension_reduction, y.na7_bore_hole};
  for (size_t i = 0; i < sizeof xi / sizeof xi[0]; ++i)
    if (xi[i] != yi[i]) return 1;
  auto reals = [](const NA_EC5_Block& r, double* out) {
    int n = 0;
    const double single[] = {r.gamma_M_lvl, r.gamma_M_particleboard, r.gamma_M_hard_fibreboard,
                             r.gamma_M_medium_fibreboard, r.gamma_M_mdf,
                             r.gamma_M_soft_fibreboard, r.gamma_M_connections,
                             r.gamma_M_nail_plates, r.gamma_M_steel_connections,
                             r.gamma_M_gypsum, r.gamma_M_sawn, r.gamma_M_glulam,
                             r.gamma_M_accidental, r.gamma_M_fi, r.kcr_sawn, r.kcr_other,
                             r.kshape_coeff, r.kshape_max, r.nci_633_factor, r.gamma_M_clt};
    for (double v : single) out[n++] = v;
    for (int d = 0; d < 5; ++d)
      for (int s = 0; s < 3; ++s) out[n++] = r.kmod[d][s];
    for (double v : r.kdef) out[n++] = v;
    for (int w = 0; w < 3; ++w)
      for (int c = 0; c < 2; ++c) out[n++] = r.w_limits[w][c];
    return n;
  };
  // 44 of the 64 places are used: 20 single values, 15 for k_mod, 3 for k_def and 6 limits.
  double xr[64], yr[64];
  const int n = reals(x, xr);
  reals(y, yr);
  for (int i = 0; i < n; ++i)
    if (xr[i] != yr[i]) return 1;
  return 0;
}

void Copy_NA_EC5_Block(NA_EC5_Block* d, const NA_EC5_Block* s) {
  if (!d || !s || d == s) return;
  // The kept version still steers Compare_NA_EC5_Block: a destination of version 9 or lower goes
  // on comparing equal after the copy.
  const int32_t keep = d->version;
  *d = *s;
  d->version = keep;
}
