// Load-factor block of a national-annex set and its set-file section.

#include <cmath>

#include "annex/na_ec0_block.hpp"
#include "annex/section_key.hpp"

namespace {

// Fills, compares, copies, writes and reads one flat array of load factors, addressed through the
// value numbers of the layout functions. Writer and reader must keep the same order: building
// factors, building psi triples, inner version, bridge values, factor a and last the psi2E column.
// The reader also accepts shorter bodies, guided by an outer version known beforehand and the
// inner version found in the body. Values missing from such a body stay as they were, so the block
// should hold sensible values before reading.
constexpr int kEC0BodyVersion = 5;

// Numbers start at 1, so number 1 is value[0] and number 383 is value[382]. The range is not
// checked here.
double& V_(NA_EC0_Block* b, int number) { return b->value[number - 1]; }

void Pair_(NA_EC0_Block* b, int number, double sup, double inf) {
  V_(b, number) = sup;
  V_(b, number + 1) = inf;
}

void Triple_(NA_EC0_Block* b, int number, double p0, double p1, double p2) {
  V_(b, number) = p0;
  V_(b, number + 1) = p1;
  V_(b, number + 2) = p2;
}

bool Read_Pair(std::FILE* f, NA_EC0_Block* b, int number) {
  return Read_Annex_Double(f, &V_(b, number)) && Read_Annex_Double(f, &V_(b, number + 1));
}

bool Read_Triple(std::FILE* f, NA_EC0_Block* b, int number) {
  return Read_Pair(f, b, number) && Read_Annex_Double(f, &V_(b, number + 2));
}

// Reads the body after the outer version is known; false when a value does
// not read.
bool Read_Body_(std::FILE* f, NA_EC0_Block* b, int outer_version) {
  for (int k = 0; k < 7; ++k)
    if (!Read_Pair(f, b, NA_EC0_Building_Factor(0, k))) return false;
  // A body with outer version 0 holds group 0 alone; groups 1 to 3 then keep what the block
  // already had.
  if (outer_version > 0) {
    for (int s = 1; s < 4; ++s)
      for (int k = 0; k < 7; ++k)
        if (!Read_Pair(f, b, NA_EC0_Building_Factor(s, k))) return false;
  }
  // Each category has four places in the block but three in this part of the body. The fourth,
  // psi2E, comes at the very end, from inner version 5 on.
  for (int c = 0; c < 12; ++c)
    if (!Read_Triple(f, b, NA_EC0_Building_Psi0(c))) return false;

  // Stands for a body that ends after the building values, and is replaced as soon as an inner
  // version is read.
  b->version = 2;
  int inner = 0;
  if (std::fscanf(f, "%d", &inner) != 1) return true;  // older layout: no bridge values
  b->version = inner;

  if (inner > 3) {
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 15; ++k)
        if (!Read_Pair(f, b, NA_EC0_Bridge_Factor(s, k))) return false;
  } else {
    // Pedestrian traffic (kind 7) came later; it takes the road-traffic pair.
    for (int s = 0; s < 4; ++s) {
      // Up to inner version 3 a group has 14 pairs, so kind 7 is skipped while reading and filled
      // afterwards. In group 0 the values 119 and 120 are copies of 117 and 118.
      for (int k = 0; k < 7; ++k)
        if (!Read_Pair(f, b, NA_EC0_Bridge_Factor(s, k))) return false;
      for (int k = 8; k < 15; ++k)
        if (!Read_Pair(f, b, NA_EC0_Bridge_Factor(s, k))) return false;
      V_(b, NA_EC0_Bridge_Factor(s, 7)) = V_(b, NA_EC0_Bridge_Factor(s, 6));
      V_(b, NA_EC0_Bridge_Factor(s, 7) + 1) = V_(b, NA_EC0_Bridge_Factor(s, 6) + 1);
    }
  }
  for (int r = 0; r < 14; ++r)
    if (!Read_Triple(f, b, NA_EC0_Road_Psi0(r))) return false;
  for (int r = 0; r < 7; ++r)
    if (!Read_Triple(f, b, NA_EC0_Foot_Psi0(r))) return false;
  for (int r = 0; r < 31; ++r)
    if (!Read_Triple(f, b, NA_EC0_Rail_Psi0(r))) return false;
  if (!Read_Triple(f, b, NA_EC0_Rail_Factor_A(1))) return false;
  if (inner >= 5) {
    for (int c = 0; c < 12; ++c)
      if (!Read_Annex_Double(f, &V_(b, NA_EC0_Building_Psi0(c) + 3))) return false;
  }
  return true;
}

}  // namespace

void Init_NA_EC0_Block(NA_EC0_Block* b) {
  if (!b) return;
  b->version = 0;
  // Clearing everything first gives 0 to the places not set below, such as accidental actions
  // outside group 1 and earthquake outside group 2.
  for (double& v : b->value) v = 0;

  // Buildings: per action kind sup/inf of the persistent and transient
  // group; the other groups take 1.0 where the kind has an unfavourable
  // value, with the favourable value of the first group.
  const double persistent[7][2] = {{1.35, 1.00}, {1.50, 0.00}, {1.35, 0.00}, {1.00, 0.00},
                                   {1.00, 1.00}, {0, 0},       {0, 0}};
  for (int k = 0; k < 7; ++k)
    Pair_(b, NA_EC0_Building_Factor(0, k), persistent[k][0], persistent[k][1]);
  // Stops before kinds 5 and 6, which belong to one group each. Kind 1 in group 1, for example,
  // gets 1.0 and 0.00 at numbers 17 and 18.
  for (int s = 1; s < 4; ++s)
    for (int k = 0; k < 5; ++k) Pair_(b, NA_EC0_Building_Factor(s, k), 1.0, persistent[k][1]);
  Pair_(b, NA_EC0_Building_Factor(1, 5), 1.0, 1.0);  // accidental actions
  Pair_(b, NA_EC0_Building_Factor(2, 6), 1.0, 1.0);  // earthquake

  const double psi[12][4] = {
      {0.70, 0.50, 0.30, 0.30}, {0.70, 0.70, 0.60, 0.60}, {1.00, 0.90, 0.80, 0.80},
      {0.70, 0.70, 0.60, 0.60}, {0.70, 0.50, 0.30, 0.30}, {0.00, 0.00, 0.00, 0.00},
      {0.50, 0.20, 0.00, 0.50}, {0.70, 0.50, 0.20, 0.50}, {0.60, 0.20, 0.00, 0.00},
      {0.60, 0.50, 0.00, 0.00}, {1.00, 1.00, 1.00, 1.00}, {0.80, 0.70, 0.50, 0.50}};
  for (int c = 0; c < 12; ++c)
    for (int j = 0; j < 4; ++j) V_(b, NA_EC0_Building_Psi0(c) + j) = psi[c][j];

  // Bridges: kinds 0 to 12 of the persistent and transient group; the other
  // groups 1.0 with the favourable value of the first group; kinds 13 and
  // 14 (accidental actions, earthquake) stay 0 in every group.
  const double bridge[13][2] = {{1.35, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.20, 1.00},
                                {1.20, 0.00}, {1.35, 0.00}, {1.50, 0.00}, {1.50, 0.00},
                                {1.45, 0.00}, {1.20, 0.00}, {1.50, 0.00}, {1.50, 0.00},
                                {1.50, 0.00}};
  for (int k = 0; k < 13; ++k) {
    Pair_(b, NA_EC0_Bridge_Factor(0, k), bridge[k][0], bridge[k][1]);
    for (int s = 1; s < 4; ++s) Pair_(b, NA_EC0_Bridge_Factor(s, k), 1.0, bridge[k][1]);
  }

  const double road[14][3] = {{0.75, 0.75, 0.00}, {0.40, 0.40, 0.00}, {0.40, 0.40, 0.00},
                              {0.00, 0.75, 0.00}, {0.00, 0.00, 0.00}, {0.00, 0.40, 0.00},
                              {0.00, 0.00, 0.00}, {0.00, 0.00, 0.00}, {0.60, 0.20, 0.00},
                              {0.80, 0.00, 0.00}, {1.00, 0.00, 0.00}, {0.60, 0.60, 0.50},
                              {0.80, 0.00, 0.00}, {1.00, 0.00, 1.00}};
  for (int r = 0; r < 14; ++r) Triple_(b, NA_EC0_Road_Psi0(r), road[r][0], road[r][1], road[r][2]);

  const double foot[7][3] = {{0.40, 0.40, 0.00}, {0, 0, 0},          {0, 0, 0},
                             {0.30, 0.20, 0.00}, {0.60, 0.60, 0.50}, {0.80, 0.00, 0.00},
                             {1.00, 0.00, 1.00}};
  for (int r = 0; r < 7; ++r) Triple_(b, NA_EC0_Foot_Psi0(r), foot[r][0], foot[r][1], foot[r][2]);

  // psi1 of LM 71, SW/0 and the earth pressure from traffic hold the
  // markers -0.10, -0.10 and -0.20 that the printout shows as the factor a.
  double rail[31][3] = {{0.80, -0.10, 0.00}, {0.80, -0.10, 0.00}, {0.00, 1.00, 0.00},
                        {1.00, 0.00, 0.00},  {1.00, 1.00, 0.00},  {1.00, 0.80, 0.00},
                        {0.80, 0.50, 0.00},  {1.00, 1.00, 0.00},  {0.80, -0.20, 0.00},
                        {0.80, 0.50, 0.00}};
  // The initialiser covers rows 0 to 9. This loop and the next two fill rows 10 to 16, 17 to 22
  // and 23 to 30, so no row is left out.
  for (int r = 10; r <= 16; ++r) rail[r][0] = 0.80, rail[r][1] = 0.80, rail[r][2] = 0.00;
  for (int r = 17; r <= 22; ++r) rail[r][0] = 0.80, rail[r][1] = 0.70, rail[r][2] = 0.00;
  const double rail_rest[8][3] = {{0.80, 0.60, 0.00}, {0.80, 0.50, 0.00}, {0.80, 0.50, 0.00},
                                  {0.75, 0.50, 0.00}, {1.00, 0.00, 0.00}, {0.60, 0.60, 0.50},
                                  {0.80, 0.00, 0.00}, {1.00, 0.00, 1.00}};
  for (int r = 23; r < 31; ++r)
    for (int j = 0; j < 3; ++j) rail[r][j] = rail_rest[r - 23][j];
  for (int r = 0; r < 31; ++r) Triple_(b, NA_EC0_Rail_Psi0(r), rail[r][0], rail[r][1], rail[r][2]);

  Triple_(b, NA_EC0_Rail_Factor_A(1), 0.80, 0.70, 0.60);
}

int Compare_NA_EC0_Blocks(const NA_EC0_Block* a, const NA_EC0_Block* b) {
  if (!a || !b) return 1;
  // The negated test makes a NaN count as a difference, which a plain "greater than" would miss. A
  // value of 1.234 saved as 1.23 also differs after reading back, since 0.004 exceeds the
  // tolerance.
  for (int i = 0; i < kNA_EC0_Value_Count; ++i)
    if (!(std::fabs(a->value[i] - b->value[i]) <= 0.0001)) return 1;
  return 0;
}

void Copy_NA_EC0_Block(NA_EC0_Block* destination, const NA_EC0_Block* source) {
  if (!destination || !source || destination == source) return;
  for (int i = 0; i < kNA_EC0_Value_Count; ++i) destination->value[i] = source->value[i];
}

void Write_NA_EC0_Block(std::FILE* f, const NA_EC0_Block* block) {
  if (!f || !block) return;
  const double* v = block->value;
  auto at = [v](int number) { return v[number - 1]; };
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 7; ++k) {
      int n = NA_EC0_Building_Factor(s, k);
      std::fprintf(f, " %.2f %.2f\n", at(n), at(n + 1));
    }
  for (int c = 0; c < 12; ++c) {
    int n = NA_EC0_Building_Psi0(c);
    std::fprintf(f, " %.2f %.2f %.2f\n", at(n), at(n + 1), at(n + 2));
  }
  // Writes the version of the layout used here, not block->version, which may come from an older
  // body. The reader expects it exactly between the building and bridge values.
  std::fprintf(f, " %d\n", kEC0BodyVersion);
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 15; ++k) {
      int n = NA_EC0_Bridge_Factor(s, k);
      std::fprintf(f, " %.2f %.2f\n", at(n), at(n + 1));
    }
  // Road, foot and railway rows and the factor a follow one another.
  for (int n = NA_EC0_Road_Psi0(0); n <= NA_EC0_Rail_Factor_A(1); n += 3)
    std::fprintf(f, " %.2f %.2f %.2f\n", at(n), at(n + 1), at(n + 2));
  for (int c = 0; c < 12; ++c) std::fprintf(f, " %.2f", at(NA_EC0_Building_Psi0(c) + 3));
}

int Read_NA_EC0_Block(std::FILE* f, NA_EC0_Block* b, int mode) {
  if (!f || !b) return 1;
  // In set-file mode this value stays, so all four building groups are expected. In the older
  // combined file the search for the section supplies the version.
  int outer_version = 1;
  if (mode == 0) {
    if (Seek_Section_Key(f, " Lastfaktoren", "#NAD", &outer_version) != 1) return 0;
  }
  return Read_Body_(f, b, outer_version) ? 0 : 1;
}
