/*
 * Turns a CSV list of steel profile dimensions into two binary files of section values.
 * Read_Profile_Csv checks and collects the rows; Write_Profile_Files runs Compute_Profile on each,
 * rejects duplicates, then lays out the records and writes them. Compute_Profile converts mm to cm
 * and takes solid bars from formulas, while the other families go through an outline model whose
 * polygons also give the plastic moduli. The model's results are read through Current_Profile, so
 * they have to be fetched after the model is built. Errors travel back as false plus a message.
 */
#include "profgen.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "steel/profile_table.hpp"
#include "steel/section_formulas.hpp"
#include "steel/table_outlines.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"

namespace profgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A letter's position here is the code stored in the table file, so reordering or inserting
// letters changes the meaning of written records.
constexpr char kFamilies[] = "DUTLRKZEFO";

// Cuts at every comma, without support for quoting, and trims blanks, tabs and carriage returns
// from each cell; a cell of blanks becomes empty.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) {
    const auto a = cell.find_first_not_of(" \t\r");
    const auto e = cell.find_last_not_of(" \t\r");
    out.push_back(a == std::string::npos ? std::string() : cell.substr(a, e - a + 1));
  }
  // getline yields no cell after a final comma, so "a,b," would give two; the empty third is added
  // here to keep the field count right.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// An empty cell counts as 0, meaning not given. Otherwise strtod must consume the whole text, so
// "12mm" fails, and infinities and NaN are refused.
bool Number(const std::string& text, double& value) {
  if (text.empty()) {
    value = 0;
    return true;
  }
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value);
}

// The limit of 15 leaves at least one padding blank in the 16-byte name field of PROFIL. Reading
// the bytes as unsigned keeps std::islower defined for values above 0x7F, which are rejected.
bool Valid_Name(const std::string& name) {
  if (name.empty() || name.size() > 15) return false;
  for (unsigned char c : name)
    if (c <= ' ' || c >= 0x7F || std::islower(c) || c == ',') return false;
  return true;
}

// ---- plastic moduli from the outline polygons ----

struct Poly {
  std::vector<double> u, w;
};

// Area and first moment about u = 0 of the part of p with u >= level (above)
// or u <= level (below), with p's orientation taken as positive.
void Clip_Integrals(const Poly& p, double level, bool above, double& area, double& moment) {
  std::vector<double> cu, cw;
  const std::size_t n = p.u.size();
  auto inside = [&](double u) { return above ? u >= level : u <= level; };
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const double ua = p.u[i], wa = p.w[i], ub = p.u[j], wb = p.w[j];
    const bool ia = inside(ua), ib = inside(ub);
    if (ia) cu.push_back(ua), cw.push_back(wa);
    if (ia != ib) {
      // The ends lie on different sides here, so ub - ua cannot be zero.
      const double f = (level - ua) / (ub - ua);
      cu.push_back(level), cw.push_back(wa + f * (wb - wa));
    }
  }
  area = moment = 0;
  const std::size_t m = cu.size();
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t j = (i + 1) % m;
    const double cross = cu[i] * cw[j] - cu[j] * cw[i];
    area += cross / 2;
    moment += (cu[i] + cu[j]) * cross / 6;
  }
}

// Sums over all polygons on both sides of a level. The moments are about u = 0, not about the
// level; Plastic_Modulus shifts them.
struct Split_Result {
  double area_above, moment_above, area_below, moment_below;
};

Split_Result Split_At(const std::vector<Poly>& polys, const std::vector<double>& sign, double level) {
  Split_Result r{0, 0, 0, 0};
  for (std::size_t k = 0; k < polys.size(); ++k) {
    double a, s;
    Clip_Integrals(polys[k], level, true, a, s);
    r.area_above += sign[k] * a, r.moment_above += sign[k] * s;
    Clip_Integrals(polys[k], level, false, a, s);
    r.area_below += sign[k] * a, r.moment_below += sign[k] * s;
  }
  return r;
}

// Plastic modulus for bending with the stress varying along u: the level
// that halves the area, then ∫|u − level| dA.
double Plastic_Modulus(const std::vector<Poly>& polys) {
  std::vector<double> sign;
  double lo = 0, hi = 0;
  bool first = true;
  for (const Poly& p : polys) {
    double a, s;
    // A level far below every point clips nothing, so this is the full signed area. Its sign makes
    // each polygon count as solid material whatever its direction; a hole passed as its own ring
    // would therefore add area.
    Clip_Integrals(p, -1e300, true, a, s);
    sign.push_back(a < 0 ? -1.0 : 1.0);
    for (double u : p.u) {
      if (first || u < lo) lo = u;
      if (first || u > hi) hi = u;
      first = false;
    }
  }
  if (first) return 0;
  // The tolerance is relative to the size of hi, and the cap of 200 steps ends the loop even if
  // rounding stops the interval from shrinking further.
  for (int i = 0; i < 200 && hi - lo > 1e-12 * (1 + std::fabs(hi)); ++i) {
    const double mid = 0.5 * (lo + hi);
    const Split_Result r = Split_At(polys, sign, mid);
    if (r.area_above > r.area_below)
      lo = mid;
    else
      hi = mid;
  }
  const double c = 0.5 * (lo + hi);
  const Split_Result r = Split_At(polys, sign, c);
  return (r.moment_above - c * r.area_above) - (r.moment_below - c * r.area_below);
}

// ---- torsion constants of open rolled sections (cm) ----

// Junction of a web t_w with a flange t_f (I and T): bulb diameter and factor.
double I_Junction(double tw, double tf, double r) {
  const double D = ((tf + r) * (tf + r) + tw * (r + tw / 4)) / (2 * r + tf);
  return (tw / tf) * (0.145 + 0.1 * r / tf) * std::pow(D, 4);
}

// Corner junction of two plates t1 <= t2 (channels and angles).
double L_Junction(double t1, double t2, double r) {
  if (t1 > t2) std::swap(t1, t2);
  const double D = 2 * ((3 * r + t1 + t2) - std::sqrt(2 * (2 * r + t1) * (2 * r + t2)));
  return (0.07 * t1 / t2 + 0.076 * r / t2) * std::pow(D, 4);
}

// A flange plate from its free tip over the length L whose thickness is t
// at the distance x_ref from the tip and grows by slope per unit length
// towards the web: ∫ t³ dx / 3 less 0.105 t_tip⁴ for the free tip.
double Tapered_Flange(double L, double t, double x_ref, double slope) {
  const double t0 = t - slope * x_ref, t1 = t0 + slope * L;
  const double cube = slope != 0 ? (std::pow(t1, 4) - std::pow(t0, 4)) / (4 * slope) : L * t * t * t;
  return cube / 3 - 0.105 * std::pow(t0, 4);
}

// slope: of the flanges' inner faces (fraction); r the root radius.  The
// junctions take the nominal flange thickness.  I sections: four flange
// halves from the tips to the web's centre line, tapered about the middle of
// each half (this reproduces the tabulated I_t of IPN within 1 %);
// channels: two flanges of nominal thickness from the tips to the web's
// centre line (UPN within 2.5 %).
double Open_Torsion(char family, double h, double b, double tw, double tf, double r, double slope) {
  switch (family) {
    case 'D':
      return 4 * Tapered_Flange(b / 2, tf, b / 4, slope) + (h - 2 * tf) * tw * tw * tw / 3 + 2 * I_Junction(tw, tf, r);
    case 'U':
      return 2 * Tapered_Flange(b - tw / 2, tf, b / 2, 0) + (h - 2 * tf) * tw * tw * tw / 3 + 2 * L_Junction(tw, tf, r);
    case 'T':
      return 2 * Tapered_Flange(b / 2, tf, b / 4, slope) + (h - tf - 0.315 * tw) * tw * tw * tw / 3 +
             I_Junction(tw, tf, r);
    case 'L': {
      // Angles use t_w for both legs. The second leg is shortened by t so that the corner is
      // counted once.
      const double t = tw;
      return ((h - 0.315 * t) + (b - t - 0.315 * t)) * t * t * t / 3 + L_Junction(t, t, r);
    }
    default: return 0;
  }
}

// Closed cell of a rectangular hollow section with the outer and inner
// corner radii of its standard.
double Hollow_Torsion(double h, double b, double t, double ro, double ri) {
  const double rc = (ro + ri) / 2;
  const double p = 2 * ((b - t) + (h - t)) - 2 * rc * (4 - kPi);
  const double Ah = (b - t) * (h - t) - rc * rc * (4 - kPi);
  return t * t * t * p / 3 + 4 * Ah * Ah * t / p;
}

// Appends the float's bit pattern lowest byte first whatever the host's byte order; 1.0f becomes
// 00 00 80 3F.
void Put_Float(std::string& out, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
}

int Upper(int c) { return std::toupper(static_cast<unsigned char>(c)); }

// Two texts are equal under this order when neither is less than the other; the duplicate checks
// in Write_Profile_Files rely on that after sorting.
bool Less_Ignoring_Case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Upper(x) < Upper(y); });
}

bool Write_File(const std::string& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

int Family_Code(char family) {
  // strchr also finds the terminating zero, so without the test a zero family would get code 10
  // instead of -1.
  const char* p = family ? std::strchr(kFamilies, family) : nullptr;
  return p ? static_cast<int>(p - kFamilies) : -1;
}

// Appends to rows without clearing them, and rows read before a failure stay in place. A file with
// a header but no data rows succeeds.
bool Read_Profile_Csv(const std::string& path, std::vector<Profile_Row>& rows, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  bool header = true;
  while (std::getline(in, line)) {
    // Counts comment, blank and header lines too, so that messages give the position in the file
    // itself.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    const std::vector<std::string> c = Split(line);
    auto fail = [&](const std::string& what) {
      error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    // Five texts, the family, the kind and sixteen numbers make 23.
    if (c.size() != 23) return fail("23 fields expected, " + std::to_string(c.size()) + " found");
    Profile_Row r;
    r.line = number;
    r.standard = c[0], r.table = c[1], r.series = c[2], r.name = c[3], r.designation = c[4];
    if (c[5].size() != 1 || Family_Code(c[5][0]) < 0) return fail("unknown family " + c[5]);
    r.family = c[5][0];
    if (!Valid_Name(r.name)) return fail("bad name " + r.name);
    // Both texts share one 39-byte field in the table record.
    if (r.name.size() + r.designation.size() > 39) return fail("name and designation longer than 39");
    double kind;
    // The kind is stored in a single byte of the table record, hence whole numbers from 0 to 255.
    if (!Number(c[6], kind) || kind < 0 || kind > 255 || kind != std::floor(kind)) return fail("bad kind " + c[6]);
    r.kind = static_cast<int>(kind);
    // The order must follow the CSV columns from the eighth on, as field i is read from c[7 + i].
    double* fields[] = {&r.h,       &r.b,       &r.t_w, &r.t_f, &r.r1,     &r.r2,     &r.r3,   &r.slope_f,
                        &r.slope_w, &r.A,       &r.I_y, &r.I_z, &r.W_pl_y, &r.W_pl_z, &r.I_t, &r.I_w};
    for (int i = 0; i < 16; ++i)
      if (!Number(c[7 + i], *fields[i])) return fail("bad number " + c[7 + i]);
    // A round bar needs only its diameter h. Tubes must still give a width, although
    // Compute_Profile uses h in its place.
    if (r.h <= 0 || (r.family != 'O' && r.b <= 0)) return fail("dimensions missing");
    rows.push_back(r);
  }
  if (header) {
    error = path + ": no header line";
    return false;
  }
  return true;
}

// Fills the catalogue array first and derives the table array from it at the end. Entries that are
// not assigned stay 0; on failure out may be partly filled.
bool Compute_Profile(const Profile_Row& row, Profile_Values& out, std::string& error) {
  out = Profile_Values{};
  float* c = out.catalogue.data();
  // cm
  const double h = row.h / 10, tw = row.t_w / 10, tf = row.t_f / 10;
  const double b = (row.family == 'K' || row.family == 'O') ? h : row.b / 10;
  const double r1 = row.r1 / 10, r2 = row.r2 / 10, r3 = row.r3 / 10;
  c[0] = static_cast<float>(h), c[1] = static_cast<float>(b), c[2] = static_cast<float>(tw);
  c[3] = static_cast<float>(tf);
  c[25] = static_cast<float>(r1), c[26] = static_cast<float>(r2);

  if (row.family == 'F' || row.family == 'O') {
    // Solid bars: a flat is b wide and h thick, a round bar of diameter h.
    const bool flat = row.family == 'F';
    const float dims[2] = {static_cast<float>(flat ? b : h), static_cast<float>(flat ? h : 0)};
    double s[17];
    Calc_Solid_Section_Values(flat ? 1 : 4, dims, s, 17);
    c[4] = static_cast<float>(s[0]);
    c[6] = static_cast<float>(h / 2), c[7] = static_cast<float>(b / 2);
    c[13] = static_cast<float>(s[8]), c[18] = static_cast<float>(s[9]);
    // The section moduli are stored with fixed signs, one side positive and the other negative,
    // whatever signs the calculation returns. The model branch below does the same.
    c[15] = static_cast<float>(std::fabs(s[2])), c[14] = static_cast<float>(-std::fabs(s[3]));
    c[20] = static_cast<float>(std::fabs(s[4])), c[19] = static_cast<float>(-std::fabs(s[5]));
    // Plastic moduli in closed form: b·h²/4 for a flat, D³/6 for a round bar. A flat 10 cm wide
    // and 1 cm thick gets 2.5 and 25.
    const double wy = flat ? b * h * h / 4 : h * h * h / 6;
    const double wz = flat ? h * b * b / 4 : wy;
    c[16] = c[17] = static_cast<float>(wy);
    c[21] = c[22] = static_cast<float>(wz);
    c[23] = static_cast<float>(s[10]);
  } else {
    Profile_Table_Record rec{};
    rec.family = row.family;
    rec.kind = row.kind;
    float* v = rec.values;
    v[0] = c[0], v[1] = c[1], v[2] = c[2], v[3] = c[3];
    // From here the table's index is one above the catalogue's, the same shift as in the copy at
    // the end.
    v[26] = c[25], v[27] = c[26], v[28] = static_cast<float>(r3);
    v[37] = static_cast<float>(row.slope_f), v[38] = static_cast<float>(row.slope_w);
    Outline_Model* m = Make_Table_Profile_Outline(&rec);
    if (!m) {
      error = row.name + ": no outline";
      return false;
    }
    // The catalogue layout: the table outline moved by (−b, −h).
    for (int i = 0; i < m->node_count; ++i) {
      m->nodes[i]->y -= v[1];
      m->nodes[i]->z -= v[0];
    }
    // The nodes must be moved before this call, because the centroid stored negated in c[6] and
    // c[7] comes from the model built here.
    const int lines = Build_DWQB_From_Outline_Model(m);
    const Profile_Record& p = Current_Profile();
    // Written as !(x > 0) so that NaN fails as well. From here on each way out must free m.
    if (lines != m->line_count || !(p.A > 0) || !(p.I_1 > 0) || !(p.I_2 > 0)) {
      Free_Outline_Model(m);
      error = row.name + ": the section model failed (" + std::to_string(lines) + ")";
      return false;
    }
    // Plastic moduli about both principal axes from the outline polygons.
    const double ca = std::cos(p.alpha), sa = std::sin(p.alpha);
    std::vector<Poly> about1, about2;
    double polygon_area = 0;
    for (int i = 0; i < m->line_count; ++i) {
      const Outline_Line* l = m->lines[i];
      if (l->point_count < 3) continue;
      Poly p1, p2;
      for (int k = 0; k < l->point_count; ++k) {
        const double dy = l->point_y[k] - p.y_s, dz = l->point_z[k] - p.z_s;
        const double eta = ca * dy + sa * dz, zeta = ca * dz - sa * dy;
        p1.u.push_back(zeta), p1.w.push_back(eta);
        // Swapping the axes alone would mirror the ring; the minus sign makes it a rotation, so p2
        // runs in the same direction as p1.
        p2.u.push_back(eta), p2.w.push_back(-zeta);
      }
      double a, s;
      Clip_Integrals(p1, -1e300, true, a, s);
      polygon_area += std::fabs(a);
      about1.push_back(std::move(p1));
      about2.push_back(std::move(p2));
    }
    // Guards the plastic moduli: if polygons were missing, overlapping or described a hole, their
    // sum would differ from the model's area. With A = 50 cm² the difference may be at most 0.5.
    if (std::fabs(polygon_area - p.A) > 0.01 * p.A) {
      Free_Outline_Model(m);
      error = row.name + ": outline polygons do not cover the section";
      return false;
    }
    const double wpl1 = Plastic_Modulus(about1), wpl2 = Plastic_Modulus(about2);
    // The polygons are copies, so m can go now, but p is still read below and must not depend on
    // it.
    Free_Outline_Model(m);

    c[4] = static_cast<float>(p.A);
    c[6] = static_cast<float>(-p.z_s);
    c[7] = static_cast<float>(-p.y_s);
    c[8] = static_cast<float>(std::tan(p.alpha));
    c[13] = static_cast<float>(p.I_1);
    c[14] = static_cast<float>(-std::fabs(p.W_1_neg));
    c[15] = static_cast<float>(std::fabs(p.W_1_pos));
    c[16] = c[17] = static_cast<float>(wpl1);
    c[18] = static_cast<float>(p.I_2);
    c[19] = static_cast<float>(-std::fabs(p.W_2_neg));
    c[20] = static_cast<float>(std::fabs(p.W_2_pos));
    c[21] = c[22] = static_cast<float>(wpl2);
    double It = 0;
    if (row.family == 'R')
      It = Hollow_Torsion(h, b, tw, r1, r2);
    else if (row.family == 'K')
      It = 2 * p.I_1;
    else
      It = Open_Torsion(row.family, h, b, tw, tf, r1, row.slope_f / 100);
    c[23] = static_cast<float>(It);
    c[24] = static_cast<float>(p.I_w > 0 ? p.I_w : 0);
    if (row.family == 'K') {
      // The model's arcs are polygons; a tube's values are its closed forms.
      const double D = h, d = h - 2 * tw;
      const double A = kPi * (D * D - d * d) / 4, I = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
      const double W = I / (D / 2), Wpl = (D * D * D - d * d * d) / 6;
      c[4] = static_cast<float>(A);
      c[6] = c[7] = static_cast<float>(D / 2);
      c[8] = 0;
      c[13] = c[18] = static_cast<float>(I);
      c[14] = c[19] = static_cast<float>(-W);
      c[15] = c[20] = static_cast<float>(W);
      c[16] = c[17] = c[21] = c[22] = static_cast<float>(Wpl);
      c[23] = static_cast<float>(2 * I);
      c[24] = 0;
    }
  }
  // The table's values: the catalogue's 0–8 and 9–26 with a gap at 9, r3
  // and the slopes.
  float* t = out.table.data();
  for (int i = 0; i <= 8; ++i) t[i] = c[i];
  // Entry 26 lands at 27, so r3 follows directly at 28; entry 9 of the table stays 0.
  for (int i = 9; i <= 26; ++i) t[i + 1] = c[i];
  t[28] = static_cast<float>(r3);
  t[37] = static_cast<float>(row.slope_f);
  t[38] = static_cast<float>(row.slope_w);
  return true;
}

// Computes and checks everything before opening a file, so a bad row leaves existing files
// untouched.
bool Write_Profile_Files(const std::vector<Profile_Row>& rows, const std::string& folder, std::string& error) {
  struct Entry {
    const Profile_Row* row;
    Profile_Values values;
  };
  std::vector<Entry> entries;
  for (const Profile_Row& r : rows) {
    Entry e{&r, {}};
    if (!Compute_Profile(r, e.values, error)) return false;
    entries.push_back(e);
  }
  std::vector<const Entry*> by_name;
  // These pointers go into entries, which must not grow from here on. The entries in turn point
  // into the caller's rows.
  for (const Entry& e : entries) by_name.push_back(&e);
  std::sort(by_name.begin(), by_name.end(), [](const Entry* a, const Entry* b) {
    return Less_Ignoring_Case(a->row->name, b->row->name);
  });
  // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
  for (std::size_t i = 1; i < by_name.size(); ++i)
    if (!Less_Ignoring_Case(by_name[i - 1]->row->name, by_name[i]->row->name)) {
      error = "name given twice: " + by_name[i]->row->name;
      return false;
    }
  // A designation finds its record only when no other record has it.
  std::vector<std::string> designations;
  for (const Entry& e : entries) designations.push_back(e.row->designation);
  // Empty designations compare equal too, so two rows without one are refused.
  std::sort(designations.begin(), designations.end(), Less_Ignoring_Case);
  for (std::size_t i = 1; i < designations.size(); ++i)
    if (!Less_Ignoring_Case(designations[i - 1], designations[i])) {
      error = "designation given twice: " + designations[i];
      return false;
    }
  std::string table;
  for (const Entry* e : by_name) {
    const Profile_Row& r = *e->row;
    // The family code sits in the upper four bits, for example 0x30 for L. Five head bytes, 39
    // text bytes and 39 floats make the 200-byte record.
    table.push_back(static_cast<char>(Family_Code(r.family) << 4));
    table.push_back(static_cast<char>(r.name.size()));
    table.push_back(static_cast<char>(r.designation.size()));
    table.push_back(static_cast<char>(r.kind));
    table.push_back('\0');
    // The texts are joined without a separator; the two length bytes above tell where the name
    // ends.
    std::string text = r.name + r.designation;
    text.resize(39, '\0');
    table += text;
    for (int i = 0; i < kTableValueCount; ++i) {
      const float f = e->values.table[static_cast<std::size_t>(i)];
      Put_Float(table, (i == 12 || i == 13) ? f * 10 : f);
    }
  }
  // Names are upper case: byte order and order ignoring case agree.
  std::string catalogue;
  for (const Entry* e : by_name) {
    const Profile_Row& r = *e->row;
    // Round bars go into the table only.
    if (r.family == 'O') continue;
    std::string name = r.name;
    name.resize(16, ' ');
    catalogue += name;
    for (float f : e->values.catalogue) Put_Float(catalogue, f);
    char code[5];
    // Kind 7 becomes "007". Name 16, values 140, kind 3 and family 1 add up to 160 bytes.
    std::snprintf(code, sizeof code, "%03d", r.kind % 1000);
    catalogue.append(code, 3);
    catalogue.push_back(r.family);
  }
  // PROFIL is written first; if that fails, ProfilData.bin is not touched.
  return Write_File(folder + "/PROFIL", catalogue, error) && Write_File(folder + "/ProfilData.bin", table, error);
}

}  // namespace profgen
