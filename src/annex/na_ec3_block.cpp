// Steel block of a national-annex set and its "#EC3" section.

#include "annex/na_ec3_block.hpp"

#include <cmath>

#include "annex/section_key.hpp"

namespace {

// Holds the steel parameters of a national annex as two records, EC3-1 and EC3-8, and gives them
// defaults, a text form, a comparison and a copy. Each reader fills in the defaults first and then
// reads as many groups as the stored version announces, so an older file keeps defaults for what
// it lacks. Version 0 marks a record that was not read, and the comparisons take such a record as
// equal. Numbers count as equal within 0.0001; the negated test makes NaN differ from everything.
// The block functions combine both records with the variant.
bool Differ(double a, double b) { return !(std::fabs(a - b) <= 0.0001); }

}  // namespace

void Init_NA_EC3_1(NA_EC3_1_Record* r) {
  if (!r) return;
  r->version = kNA_EC3_Record_Version;
  r->gamma_M0 = 1.0;
  r->gamma_M1 = 1.0;
  r->gamma_M2 = 1.25;
  r->gamma_M0_acc = 1.0;
  r->gamma_M1_acc = 1.0;
  r->gamma_M2_acc = 1.25;
  r->ltb_apply_f = 0;
  r->gamma_M_fi = 1.0;
  r->lambda_LT0 = 0.4;
  r->beta = 0.75;
  r->f_given = 0;
  r->f_value = 1.0;
  r->kc_from_table = 1;
  r->kc_value = 1.0;
}

// The general defaults must come first, since they would overwrite the three German values set
// after them.
void Init_NA_EC3_1_German(NA_EC3_1_Record* r) {
  if (!r) return;
  Init_NA_EC3_1(r);
  r->gamma_M1 = 1.1;
  r->gamma_M2_acc = 1.15;
  r->ltb_apply_f = 1;
}

void Init_NA_EC3_8(NA_EC3_8_Record* r) {
  if (!r) return;
  r->version = kNA_EC3_Record_Version;
  r->gamma_M3 = 1.25;
  r->gamma_M4 = 1.0;
  r->gamma_M5 = 1.0;
  r->gamma_M6_ser = 1.0;
  r->gamma_M7 = 1.1;
  r->gamma_M3_ser = 1.1;
  r->shear_lag_note = 3;
  r->eta = 1.2;
  r->gamma_Mf_dt_low = 1.0;
  r->gamma_Mf_sl_low = 1.15;
  r->gamma_Mf_dt_high = 1.15;
  r->gamma_Mf_sl_high = 1.35;
  r->gamma_M_ser = 1.0;
}

// Returns 0 on success and 1 on failure. The version tells which groups follow the three basic
// factors: from 1 the accidental factors, from 2 the flag, from 3 the fire factor, from 4 the last
// six items. A version 2 record thus ends after the flag, and gamma_M_fi keeps its default 1.0.
int Read_NA_EC3_1(std::FILE* f, NA_EC3_1_Record* r) {
  if (!f || !r) return 1;
  Init_NA_EC3_1(r);
  r->version = 0;
  int32_t v = 0;
  if (!Read_Annex_Int(f, &v)) return 1;
  r->version = v;
  if (!Read_Annex_Double(f, &r->gamma_M0) || !Read_Annex_Double(f, &r->gamma_M1) || !Read_Annex_Double(f, &r->gamma_M2)) return 1;
  if (v >= 1 && (!Read_Annex_Double(f, &r->gamma_M0_acc) || !Read_Annex_Double(f, &r->gamma_M1_acc) ||
                 !Read_Annex_Double(f, &r->gamma_M2_acc)))
    return 1;
  if (v >= 2 && !Read_Annex_Int(f, &r->ltb_apply_f)) return 1;
  if (v >= 3 && !Read_Annex_Double(f, &r->gamma_M_fi)) return 1;
  if (v >= 4) {
    // One scan; items that do not match keep their values, only the end of
    // the file is a failure.
    int f_given = r->f_given, kc_table = r->kc_from_table;
    int n = std::fscanf(f, "%lf%lf%d%lf%d%lf", &r->lambda_LT0, &r->beta, &f_given,
                        &r->f_value, &kc_table, &r->kc_value);
    // fscanf reports EOF only if the input ends before the first item. A file that ends after two
    // of the six gives 2 and passes.
    if (n == EOF) return 1;
    // The locals started with the values of the record, so a scan that stopped early writes the
    // defaults back.
    r->f_given = f_given;
    r->kc_from_table = kc_table;
  }
  return 0;
}

int Read_NA_EC3_8(std::FILE* f, NA_EC3_8_Record* r) {
  if (!f || !r) return 1;
  Init_NA_EC3_8(r);
  r->version = 0;
  int32_t v = 0;
  if (!Read_Annex_Int(f, &v)) return 1;
  // The order of the pointers is the order in the file and must match Write_NA_EC3_8.
  double* first[] = {&r->gamma_M3, &r->gamma_M4, &r->gamma_M5,
                     &r->gamma_M6_ser, &r->gamma_M7, &r->gamma_M3_ser};
  for (double* p : first)
    if (!Read_Annex_Double(f, p)) return 1;
  if (v >= 2) {
    int note = 0;
    double eta = 0;
    // Both items are required here, unlike in the last scan of Read_NA_EC3_1. The locals keep the
    // defaults in the record intact until both have been read.
    if (std::fscanf(f, "%d%lf", &note, &eta) != 2) return 1;
    r->shear_lag_note = note;
    r->eta = eta;
  }
  if (v >= 3) {
    double* fat[] = {&r->gamma_Mf_dt_low, &r->gamma_Mf_sl_low, &r->gamma_Mf_dt_high,
                     &r->gamma_Mf_sl_high};
    for (double* p : fat)
      if (!Read_Annex_Double(f, p)) return 1;
  }
  if (v >= 4 && !Read_Annex_Double(f, &r->gamma_M_ser)) return 1;
  // Set only after the last item, so a record that breaks off stays at version 0.
  r->version = v;
  return 0;
}

// Writes the current version, not the one in the record, because all groups are written whatever
// the record was read from. The order must match Read_NA_EC3_1; line breaks do not matter to
// fscanf.
void Write_NA_EC3_1(std::FILE* f, const NA_EC3_1_Record* r) {
  if (!f || !r) return;
  std::fprintf(f, " %d %lf %lf %lf %lf %lf %lf %d %lf\n", kNA_EC3_Record_Version, r->gamma_M0,
               r->gamma_M1, r->gamma_M2, r->gamma_M0_acc, r->gamma_M1_acc, r->gamma_M2_acc,
               static_cast<int>(r->ltb_apply_f), r->gamma_M_fi);
  std::fprintf(f, " %lf %lf %d %lf %d %lf\n", r->lambda_LT0, r->beta,
               static_cast<int>(r->f_given), r->f_value, static_cast<int>(r->kc_from_table),
               r->kc_value);
}

void Write_NA_EC3_8(std::FILE* f, const NA_EC3_8_Record* r) {
  if (!f || !r) return;
  std::fprintf(f, " %d %lf %lf %lf %lf %lf %lf\n", kNA_EC3_Record_Version, r->gamma_M3,
               r->gamma_M4, r->gamma_M5, r->gamma_M6_ser, r->gamma_M7, r->gamma_M3_ser);
  std::fprintf(f, " %d %lf\n", static_cast<int>(r->shear_lag_note), r->eta);
  std::fprintf(f, " %lf %lf %lf %lf\n", r->gamma_Mf_dt_low, r->gamma_Mf_sl_low,
               r->gamma_Mf_dt_high, r->gamma_Mf_sl_high);
  std::fprintf(f, " %lf\n", r->gamma_M_ser);
}

// Returns 0 for equal and 1 for different; a null pointer counts as different.
int Compare_NA_EC3_1(const NA_EC3_1_Record* a, const NA_EC3_1_Record* b) {
  if (!a || !b) return 1;
  // Records below version 2 do not carry the flag, so they are not compared and pass as equal.
  if (a->version < 2 || b->version < 2) return 0;
  if (Differ(a->gamma_M0, b->gamma_M0) || Differ(a->gamma_M0_acc, b->gamma_M0_acc) ||
      Differ(a->gamma_M1, b->gamma_M1) || Differ(a->gamma_M1_acc, b->gamma_M1_acc) ||
      Differ(a->gamma_M2, b->gamma_M2) || Differ(a->gamma_M2_acc, b->gamma_M2_acc))
    return 1;
  if (a->ltb_apply_f != b->ltb_apply_f) return 1;
  if (Differ(a->gamma_M_fi, b->gamma_M_fi) || Differ(a->lambda_LT0, b->lambda_LT0) ||
      Differ(a->beta, b->beta))
    return 1;
  if (a->f_given != b->f_given || Differ(a->f_value, b->f_value)) return 1;
  if (a->kc_from_table != b->kc_from_table || Differ(a->kc_value, b->kc_value)) return 1;
  return 0;
}

int Compare_NA_EC3_8(const NA_EC3_8_Record* a, const NA_EC3_8_Record* b) {
  if (!a || !b) return 1;
  if (a->version < 1 || b->version < 1) return 0;
  // Both arrays need the same order, and the loop bound must follow their length of twelve.
  const double av[] = {a->gamma_M3,        a->gamma_M4,        a->gamma_M5,
                       a->gamma_M6_ser,    a->gamma_M7,        a->gamma_M3_ser,
                       a->eta,             a->gamma_Mf_dt_low, a->gamma_Mf_sl_low,
                       a->gamma_Mf_dt_high, a->gamma_Mf_sl_high, a->gamma_M_ser};
  const double bv[] = {b->gamma_M3,        b->gamma_M4,        b->gamma_M5,
                       b->gamma_M6_ser,    b->gamma_M7,        b->gamma_M3_ser,
                       b->eta,             b->gamma_Mf_dt_low, b->gamma_Mf_sl_low,
                       b->gamma_Mf_dt_high, b->gamma_Mf_sl_high, b->gamma_M_ser};
  for (int i = 0; i < 12; ++i)
    if (Differ(av[i], bv[i])) return 1;
  return a->shear_lag_note != b->shear_lag_note ? 1 : 0;
}

// The target keeps its own version and must therefore be initialised before the copy. That version
// still decides whether a later comparison looks at the values.
void Copy_NA_EC3_1(NA_EC3_1_Record* d, const NA_EC3_1_Record* s) {
  if (!d || !s || d == s) return;
  const int32_t keep = d->version;
  *d = *s;
  d->version = keep;
}

void Copy_NA_EC3_8(NA_EC3_8_Record* d, const NA_EC3_8_Record* s) {
  if (!d || !s || d == s) return;
  const int32_t keep = d->version;
  *d = *s;
  d->version = keep;
}

void Init_NA_EC3_Block(NA_EC3_Block* b) {
  if (!b) return;
  b->variant = 0;
  Init_NA_EC3_1(&b->ec3_1);
  Init_NA_EC3_8(&b->ec3_8);
}

void Init_NA_EC3_Block_German(NA_EC3_Block* b) {
  if (!b) return;
  b->variant = 1;
  Init_NA_EC3_1_German(&b->ec3_1);
  Init_NA_EC3_8(&b->ec3_8);
}

// The variant is not written. Reading this form back with new_format leaves it at 0 until it is
// set, for instance with Set_NA_EC3_Variant.
void Write_NA_EC3_Block(std::FILE* f, const NA_EC3_Block* b) {
  if (!f || !b) return;
  std::fputs(" EC3-1 Parameter\n", f);
  Write_NA_EC3_1(f, &b->ec3_1);
  std::fputs(" EC3-8 Parameter\n", f);
  Write_NA_EC3_8(f, &b->ec3_8);
}

// Understands three layouts and reports no error: whatever is not found keeps its defaults. The
// new one has two titled records, the older one puts a common heading and the variant before them,
// and the oldest has everything under the EC3-8 heading.
void Read_NA_EC3_Block(std::FILE* f, NA_EC3_Block* b, int new_format) {
  if (!f || !b) return;
  Init_NA_EC3_Block(b);
  // The defaults carry the current version. Resetting it lets the comparisons recognise a record
  // that the file did not supply.
  b->ec3_1.version = 0;
  b->ec3_8.version = 0;

  auto read_both = [&]() {
    if (Seek_Section_Key(f, " EC3-1 Parameter", "#NAD", nullptr) != 1) return;
    if (Read_NA_EC3_1(f, &b->ec3_1) != 0) return;
    if (Seek_Section_Key(f, " EC3-8 Parameter", "#NAD", nullptr) != 1) return;
    Read_NA_EC3_8(f, &b->ec3_8);
  };

  if (new_format) {
    read_both();
    return;
  }
  if (Seek_Section_Key(f, " EC3 Parameter", "#NAD", nullptr) == 1) {
    if (!Read_Annex_Int(f, &b->variant)) return;
    read_both();
    return;
  }
  if (Seek_Section_Key(f, " EC3-8 Parameter", "#NAD", nullptr) == 1) {
    // The first generation: variant, an EC3-1 record and the six joint
    // factors without a version of their own.
    if (!Read_Annex_Int(f, &b->variant)) return;
    if (Read_NA_EC3_1(f, &b->ec3_1) != 0) return;
    double* joint[] = {&b->ec3_8.gamma_M3,     &b->ec3_8.gamma_M4, &b->ec3_8.gamma_M5,
                       &b->ec3_8.gamma_M6_ser, &b->ec3_8.gamma_M7, &b->ec3_8.gamma_M3_ser};
    // These factors come without a version, so the record stays at 0 and Compare_NA_EC3_8 does not
    // look at them.
    for (double* p : joint)
      if (!Read_Annex_Double(f, p)) return;
  }
}

void Set_NA_EC3_Variant(NA_EC3_Block* b, int value) {
  if (b) b->variant = value;
}

int Compare_NA_EC3_Block(const NA_EC3_Block* a, const NA_EC3_Block* b) {
  if (!a || !b) return 1;
  if (Compare_NA_EC3_1(&a->ec3_1, &b->ec3_1)) return 1;
  // The variant counts even when both records pass as equal because of an old version.
  if (a->variant != b->variant) return 1;
  return Compare_NA_EC3_8(&a->ec3_8, &b->ec3_8);
}

// The variant of the target stays as it is, as do the versions of its records, so a copy between
// different variants still compares as different.
void Copy_NA_EC3_Block(NA_EC3_Block* d, const NA_EC3_Block* s) {
  if (!d || !s) return;
  Copy_NA_EC3_1(&d->ec3_1, &s->ec3_1);
  Copy_NA_EC3_8(&d->ec3_8, &s->ec3_8);
}
