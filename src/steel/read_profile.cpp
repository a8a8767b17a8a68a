// Reading a profile into the current profile record.
#include "steel/read_profile.hpp"

#include <cmath>
#include <cstring>
#include <utility>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "steel/catalogue_model.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/profile_manager.hpp"
#include "steel/profile_stresses.hpp"
#include "steel/profile_table.hpp"
#include "steel/section_formulas.hpp"
#include "steel/table_outlines.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/qimport.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Returned by Build_Polygon for each of its failures; being nonzero, it makes Read_Profile discard
// the record and the cached key.
constexpr int kPolygonFailed = 99;

// Which tabulated or formula values replace the computed ones: 0x02..0x10
// for catalogue profiles, 0x2000..0x10000 for sections by type (the request
// mask of the formulas).  Fixed for the run.
constexpr std::uint32_t kValueSources = 0x1E;

void Message(std::FILE* messages, const char* text) {
  if (messages) std::fprintf(messages, " %s\n", text);
}

// A zero resistance yields a zero unit stress instead of an infinite one.
double Reciprocal(double v) { return v != 0.0 ? 1.0 / v : 0.0; }

// Values of a flat (shape 1: width, height) or round bar (shape 4) into the
// key; the key becomes a section given by its values.
void Solid_Bar_Key(Profile_Key& key, int shape, float d0, float d1, int& mode) {
  const float dims[2] = {d0, d1};
  double r[17];
  Calc_Solid_Section_Values(shape, dims, r, 17);
  // Rearranged into the slots Build_Given_Values reads: 0 the area, 1 and 5 the moments of
  // inertia, 13 to 16 the extents in y and z. The extents are taken relative to the centroid,
  // whose own slots 11 and 12 are therefore zero.
  const double v[17] = {r[0],  r[8],  r[2], r[3], r[6], r[9], r[4], r[5], r[7],
                        r[1],  r[10], 0.0,  0.0,  r[13] - r[11], r[14] - r[11], r[15] - r[12], r[16] - r[12]};
  for (int i = 0; i < 36; ++i) key.values[i] = i < 17 ? static_cast<float>(v[i]) : 0.0f;
  key.type = -1;
  key.source = 0;
  // Modes 5 and 6 make Build_Given_Values use 1.5 / A for both unit shear stresses and the stress
  // calculation combine the shear forces. The mode is changed through the reference, so the caller
  // stores the new one in the record.
  if (mode == 1) mode = 5;
  if (mode == 2) mode = 6;
}

// 64-bit FNV-1a of the whole stream from its start; the stream is rewound.
std::uint64_t Stream_Hash(std::FILE* f) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  std::rewind(f);
  unsigned char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    for (std::size_t i = 0; i < n; ++i) h = (h ^ buf[i]) * 0x100000001b3ull;
  std::rewind(f);
  return h;
}

// Shifts first and rotates afterwards; the order matters. The point (1, 0) shifted by (1, 0) and
// given a quarter turn ends at (0, 2), whereas rotating first would give (1, 1).
void Rotate_Point(double& y, double& z, double dy, double dz, double c, double s) {
  const double my = y + dy, mz = z + dz;
  y = c * my - s * mz;
  z = s * my + c * mz;
}

// The record keeps its own node coordinates beside the model, so a call of Move_Rotate_DWQB needs
// the same movement here, or the two drift apart.
void Move_Record_Nodes(Profile_Record& p, double dy, double dz, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < p.n_nodes && i < kProfileMaxNodes; ++i) {
    double y = p.node_y[i], z = p.node_z[i];
    Rotate_Point(y, z, dy, dz, c, s);
    p.node_y[i] = static_cast<float>(y);
    p.node_z[i] = static_cast<float>(z);
  }
}

// A section given by its values, k the key's values.
int Build_Given_Values(const Profile_Key& key, int mode) {
  Profile_Record& p = Current_Profile();
  const float* k = key.values;
  const auto K = [k](int i) { return static_cast<double>(k[i]); };
  // These modes get the four corners of the extents as result points. Other modes get just two
  // points, at z_max and z_min.
  const bool four = mode == 1 || mode == 2 || mode == 5 || mode == 6 || mode == 7;
  p.A = K(0);
  // One value serves the y, m and 1 axes alike: the given axes are taken as the principal ones.
  p.I_yy = p.I_m = p.I_1 = K(1);
  p.I_zz = p.I_n = p.I_2 = K(5);
  p.y_s = K(11);
  p.z_s = K(12);
  p.z_min = K(15);
  p.z_max = K(16);
  // The smaller of the two extents, since no plate thickness is given.
  p.t_max = std::fmin(K(14) - K(13), K(16) - K(15));
  p.W_1_pos = K(2);
  p.W_1_neg = K(3);
  const double iA = Reciprocal(p.A);
  if (four) {
    p.I_T = K(10);
    p.y_min = K(13);
    p.y_max = K(14);
    p.W_2_pos = K(6);
    p.W_2_neg = K(7);
    p.n_result_lines = 0;
    p.n_result_stations = 1;
    p.n_result_points = 4;
    const double ys[4] = {p.y_max, p.y_min, p.y_max, p.y_min}, zs[4] = {p.z_max, p.z_max, p.z_min, p.z_min};
    // Modes 1 and 2 use the given values in slots 8 and 4. The others use the peak shear of a
    // rectangle, 1.5 / A: an area of 10 gives 0.15.
    const double v1 = mode <= 2 ? Reciprocal(K(8)) : 1.5 * iA, v2 = mode <= 2 ? Reciprocal(K(4)) : 1.5 * iA;
    for (int i = 0; i < 4; ++i) {
      p.pt_y[i] = ys[i];
      p.pt_z[i] = zs[i];
      p.pt_t[i] = p.t_max;
      p.sig_N[i] = iA;
      p.sig_M1[i] = Reciprocal(i == 0 || i == 2 ? p.W_1_pos : p.W_1_neg);
      p.sig_M2[i] = Reciprocal(i <= 1 ? p.W_2_pos : p.W_2_neg);
      p.tau_V1[i] = v1;
      p.tau_V2[i] = v2;
      p.tau_T[i] = Reciprocal(K(9));
    }
  } else {
    // Only N, M1 and V2 get unit stresses here. The columns for M2, V1 and T keep the zeros
    // Build_Profile put there, so those forces have no effect.
    p.n_result_lines = 0;
    p.n_result_stations = 1;
    p.n_result_points = 2;
    const double zs[2] = {p.z_max, p.z_min};
    for (int i = 0; i < 2; ++i) {
      p.pt_y[i] = 0.0;
      p.pt_z[i] = zs[i];
      p.pt_t[i] = p.t_max;
      p.sig_N[i] = iA;
      p.sig_M1[i] = Reciprocal(i == 0 ? p.W_1_pos : p.W_1_neg);
      p.tau_V2[i] = Reciprocal(K(4));
    }
  }
  if (key.has_origin) {
    const double dy = key.origin_y, dz = key.origin_z, a = key.origin_angle, c = std::cos(a), s = std::sin(a);
    Rotate_Point(p.y_s, p.z_s, dy, dz, c, s);
    Rotate_Point(p.y_m, p.z_m, dy, dz, c, s);
    const double m[3] = {dy, dz, a};
    Move_Rotate_DWQB(m);
    Move_Record_Nodes(p, dy, dz, a);
    bool first = true;
    // The first point replaces the old extents instead of widening them; otherwise the box from
    // before the movement would survive in the result.
    const auto extend = [&p, &first](double y, double z) {
      if (first) {
        p.y_min = p.y_max = y;
        p.z_min = p.z_max = z;
        first = false;
        return;
      }
      p.y_min = std::fmin(p.y_min, y);
      p.y_max = std::fmax(p.y_max, y);
      p.z_min = std::fmin(p.z_min, z);
      p.z_max = std::fmax(p.z_max, z);
    };
    for (int i = 0; i < p.n_nodes; ++i) extend(p.node_y[i], p.node_z[i]);
    for (int i = 0; i < p.n_result_points; ++i) {
      // A point must be moved before it enters the extents. After a rotation the box encloses the
      // turned corners and is in general larger than the original one.
      Rotate_Point(p.pt_y[i], p.pt_z[i], dy, dz, c, s);
      extend(p.pt_y[i], p.pt_z[i]);
    }
  }
  p.stress_mode = mode;
  return 0;
}

// One line of at most limit characters (the rest of a longer line is
// passed over); false at the end of the stream.
bool Read_Line(std::FILE* f, char* buf, int limit) {
  // The buffer needs limit + 1 characters for the terminator.
  int n = 0, c;
  // Tells an empty line, which returns true with an empty text, from the end of the stream.
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < limit) buf[n++] = static_cast<char>(c);
  }
  buf[n] = '\0';
  // Lines may end in CR LF; the CR would otherwise stay in the text.
  if (n > 0 && buf[n - 1] == '\r') buf[n - 1] = '\0';
  return any;
}

// a and e are node numbers as written in the file, not positions in the node array. The first two
// values are the thicknesses at the two ends.
struct Polygon_Line {
  int id, a, e, kind;
  double values[9];
};

// The polygon profile of the cross-section program.
int Build_Polygon(const Profile_Key& key, std::FILE* f, std::FILE* messages) {
  Profile_Record& p = Current_Profile();
  p.number = 1;
  p.index_b = p.index_c = -1;
  p.flags = 0;
  std::memset(p.name, 0, sizeof p.name);
  // Stays as the name if the name line has no apostrophe.
  std::strcpy(p.name, " ?????");
  p.n_nodes = p.n_lines = 0;
  if (!f) return kPolygonFailed;
  if (!Seek_Keyword_Line(f, key.name, 1)) return kPolygonFailed;
  char line[208];
  int number = 0, extra = 0;
  // One number is enough; without the second, extra stays 0 and no additional block is read.
  if (!Read_Line(f, line, 100) || std::sscanf(line, " %i %i", &number, &extra) < 1) return kPolygonFailed;
  p.number = number;
  p.index_b = p.index_c = 0;
  if (!Read_Line(f, line, 100)) return kPolygonFailed;
  if (const char* q = std::strchr(line, '\'')) {
    ++q;
    const char* end = std::strchr(q, '\'');
    // Without a closing apostrophe the name runs to the end of the line. At most 27 characters are
    // kept.
    std::size_t len = end ? static_cast<std::size_t>(end - q) : std::strlen(q);
    if (len > 27) len = 27;
    std::memset(p.name, 0, sizeof p.name);
    std::memcpy(p.name, q, len);
  }
  int n = 0;
  if (!Read_Line(f, line, 100) || std::sscanf(line, " %d", &n) != 1 || n < 0) return kPolygonFailed;
  // Checked before any node is read, because the arrays below are sized for this maximum.
  if (n > kProfileMaxNodes) {
    Message(messages, "Es sind zuviele Knoten im SELMIT-Profil vorhanden.");
    return kPolygonFailed;
  }
  // Nodes and lines are collected in local arrays. Model and record receive them only after the
  // whole section has been read, so a bad line leaves no partial geometry.
  int node_id[kProfileMaxNodes];
  double node_y[kProfileMaxNodes], node_z[kProfileMaxNodes];
  for (int i = 0; i < n; ++i) {
    float y, z;
    if (!Read_Line(f, line, 100) || std::sscanf(line, " %d%f%f", &node_id[i], &y, &z) != 3) return kPolygonFailed;
    node_y[i] = y;
    node_z[i] = z;
  }
  int m = 0;
  if (!Read_Line(f, line, 100) || std::sscanf(line, " %d", &m) != 1 || m < 0) return kPolygonFailed;
  if (m > kProfileMaxLines) {
    Message(messages, "Es sind zuviele Kanten im SELMIT-Profil vorhanden.");
    return kPolygonFailed;
  }
  // From node number to position, or -1 if unknown. If a number occurs twice, the first node
  // counts.
  const auto position = [&](int id) {
    for (int i = 0; i < n; ++i)
      if (node_id[i] == id) return i;
    return -1;
  };
  Polygon_Line lines[kProfileMaxLines];
  for (int i = 0; i < m; ++i) {
    Polygon_Line& l = lines[i];
    float t;
    if (!Read_Line(f, line, 100) || std::sscanf(line, " %d%d%d%f", &l.id, &l.a, &l.e, &t) != 4) return kPolygonFailed;
    // A line to an unknown node refuses the whole polygon, so the positions stored in the record
    // further down cannot be -1.
    if (position(l.a) < 0 || position(l.e) < 0) return kPolygonFailed;
    l.kind = 0;
    for (double& v : l.values) v = 0.0;
    // Without further data a line has the same thickness at both ends.
    l.values[0] = l.values[1] = t;
  }
  if (extra > 0 && Is_SELMIT_Installed()) {
    int k = 0;
    if (!Read_Line(f, line, 100) || std::sscanf(line, " %d", &k) != 1) return kPolygonFailed;
    if (k > m) k = m;
    for (int i = 0; i < k; ++i) {
      int kind, i1, i2, i3;
      // Replaces the defaults of the first k lines, thicknesses included; lines after them keep
      // theirs.
      double* v = lines[i].values;
      if (!Read_Line(f, line, 200) ||
          std::sscanf(line, " %d %d %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf", &kind, &i1, &i2, &i3, &v[0], &v[1],
                      &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]) != 13)
        return kPolygonFailed;
      lines[i].kind = kind;
    }
    int given_flags = 0;
    double g[8] = {};
    // got counts the flags as well, so each group below asks for one more than the index of its
    // last value plus one. A line with flags 12 and two numbers gives got = 3 and sets both I_T
    // and I_w.
    const int got = Read_Line(f, line, 100) ? std::sscanf(line, " %d %lf %lf %lf %lf %lf %lf %lf %lf", &given_flags,
                                                          &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7])
                                            : 0;
    if (got < 1) return kPolygonFailed;
    if ((given_flags & 0x04) && got >= 2) {
      p.I_T = g[0];
      p.flags |= kProfileGivenIT;
    }
    if ((given_flags & 0x08) && got >= 3) {
      p.I_w = g[1];
      p.flags |= kProfileGivenIw;
    }
    // The shear centre data are taken as a group: all eight numbers must be on the line, even if
    // the first two are not asked for by their own flags.
    if ((given_flags & 0x20) && got >= 9) {
      p.I_w_s = g[2];
      p.y_m = g[3];
      p.z_m = g[4];
      p.r_omega = g[5];
      p.S_omega_z = g[6];
      p.S_omega_y = g[7];
      p.flags |= kProfileGivenShearCentre;
    }
  }
  p.n_nodes = n;
  p.n_lines = m;
  for (int i = 0; i < n; ++i) {
    p.node_id[i] = node_id[i];
    p.node_y[i] = static_cast<float>(node_y[i]);
    p.node_z[i] = static_cast<float>(node_z[i]);
    New_DWQB_Node(node_id[i], node_y[i], node_z[i]);
  }
  for (int i = 0; i < m; ++i) {
    const Polygon_Line& l = lines[i];
    p.line_id[i] = l.id;
    // The record refers to nodes by position, the model by the numbers of the file.
    p.line_node_a[i] = position(l.a);
    p.line_node_e[i] = position(l.e);
    // The record has a single thickness per line and gets the mean, while the model receives both
    // ends: 1.0 and 2.0 are stored as 1.5.
    p.line_t[i] = static_cast<float>(0.5 * (l.values[0] + l.values[1]));
    New_DWQB_Line(l.id, l.kind, l.a, l.e, l.values);
  }
  return 0;
}

// Templates of the profile-table path by family letter.
struct Table_Template {
  // Model node i + 1 is taken from outline node node_from[i], and model line i + 1 from outline
  // line line_from[i]. Where reversed is set, the line runs against its outline direction.
  char letter;
  int nodes, lines;
  int node_from[6];
  int line_from[5];
  bool reversed[5];
};

constexpr Table_Template kTemplates[] = {
    {'D', 6, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {false, false, false, false, false}},
    {'L', 3, 2, {0, 1, 2}, {0, 1}, {false, true}},
    {'R', 4, 4, {2, 3, 0, 1}, {3, 2, 0, 1}, {true, true, false, false}},
    {'T', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {false, false, true}},
    {'U', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {false, false, false}},
    {'Z', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {false, false, true}},
};

// The model of a profile-table profile through its family template; false
// when no template fits (the generator builds the model then).
bool Build_Table_Model(const Profile_Key& key) {
  const Profile_Table_Record* rec = Find_Profile_Table_Entry(key.name);
  if (!rec) return false;
  const Table_Template* tpl = nullptr;
  for (const Table_Template& t : kTemplates)
    if (t.letter == rec->family) tpl = &t;
  if (!tpl) return false;
  Outline_Model* om = Make_Table_Profile_Outline(rec);
  if (!om) return false;
  // Tested before anything is written, so on a mismatch the generator starts from an untouched
  // model. The outline model is freed either way.
  const bool fits = om->node_count == tpl->nodes && om->line_count == tpl->lines;
  if (fits) {
    Profile_Record& p = Current_Profile();
    const double b = key.values[1], h = key.values[0];
    // The inverse of node_from, needed because outline lines name outline nodes. For 'R' the
    // entries 0 to 3 become 3, 4, 1, 2.
    int model_node[6] = {-1, -1, -1, -1, -1, -1};  // outline node -> model node number
    for (int i = 0; i < tpl->nodes; ++i) {
      const Outline_Node* on = om->nodes[tpl->node_from[i]];
      // Not the final position: Build_Profile later moves the centre of the extents to the origin.
      const double y = on->y - b, z = on->z - h;
      New_DWQB_Node(i + 1, y, z);
      p.node_id[i] = i + 1;
      p.node_y[i] = static_cast<float>(y);
      p.node_z[i] = static_cast<float>(z);
      model_node[tpl->node_from[i]] = i + 1;
    }
    for (int i = 0; i < tpl->lines; ++i) {
      const Outline_Line* ol = om->lines[tpl->line_from[i]];
      int a = ol->node_a >= 0 && ol->node_a < 6 ? model_node[ol->node_a] : -1;
      int e = ol->node_e >= 0 && ol->node_e < 6 ? model_node[ol->node_e] : -1;
      double t_a = ol->t_a, t_e = ol->t_e, cut_a = ol->cut_a, cut_e = ol->cut_e;
      double ral = ol->round_a_left, rar = ol->round_a_right, rel = ol->round_e_left, rer = ol->round_e_right;
      // Turning the direction round has to exchange nodes, thicknesses and cuts together, or a
      // tapered line would be thick at the wrong end.
      if (tpl->reversed[i]) {
        std::swap(a, e);
        std::swap(t_a, t_e);
        std::swap(cut_a, cut_e);
        std::swap(ral, rel);
        std::swap(rar, rer);
      }
      // The outline gives the cuts in degrees, the model takes radians: 45 becomes 0.785.
      const double v[9] = {t_a, t_e, 0.0, cut_a * kPi / 180.0, cut_e * kPi / 180.0, ral, rar, rel, rer};
      New_DWQB_Line(i + 1, 0, a, e, v);
      p.line_id[i] = i + 1;
      // Positions in the record start at 0, model numbers at 1.
      p.line_node_a[i] = a - 1;
      p.line_node_e[i] = e - 1;
      p.line_t[i] = static_cast<float>(0.5 * (t_a + t_e));
    }
    p.n_nodes = tpl->nodes;
    p.n_lines = tpl->lines;
  }
  Free_Outline_Model(om);
  return fits;
}

// Catalogue values c of the key into the record, the centre (yc, zc) of the
// model's extents subtracted.
void Apply_Catalogue_Values(const Profile_Key& key, double yc, double zc) {
  Profile_Record& p = Current_Profile();
  const auto c = [&key](int i) { return static_cast<double>(key.values[i]); };
  const bool turned = key.prefix == '-';
  if (kValueSources & 0x02) {
    p.A = c(4);
    // The model has already been centred on its extents, so the centre is deducted here too. With
    // c(7) = 10 and yc = -12 the centroid lies at y_s = 2.
    p.y_s = -c(7) - yc;
    p.z_s = -c(6) - zc;
    p.alpha = std::atan(c(8));
    p.I_1 = c(13);
    p.I_2 = c(18);
    // The signs are forced, whatever the catalogue holds: resistances on the positive side are
    // positive, those on the negative side negative.
    p.W_1_pos = std::fabs(c(15));
    p.W_1_neg = -std::fabs(c(14));
    p.W_2_pos = std::fabs(c(20));
    p.W_2_neg = -std::fabs(c(19));
    p.flags |= kProfileGivenValues;
    if (turned) {
      // The same quarter turn as for the nodes in Build_Profile: (y, z) becomes (-z, y). The old
      // y_s is saved because it is overwritten first.
      const double ys = p.y_s;
      p.y_s = -p.z_s;
      p.z_s = ys;
      std::swap(p.I_1, p.I_2);
      // The old values of axis 1 are saved before being overwritten. Where an axis changes
      // direction, the sides change places and the sign flips: W_2_neg = -30 becomes W_1_pos = 30.
      const double w1p = p.W_1_pos, w1n = p.W_1_neg;
      p.W_1_pos = -p.W_2_neg;
      p.W_1_neg = -p.W_2_pos;
      p.W_2_pos = w1p;
      p.W_2_neg = w1n;
    }
  }
  // Both plastic moduli must be positive, otherwise neither is taken and the flag stays unset.
  if ((kValueSources & 0x10) && c(17) > 0.0 && c(22) > 0.0) {
    p.W_pl_1 = c(17);
    p.W_pl_2 = c(22);
    p.flags |= kProfileGivenWpl;
    if (turned && !(key.has_origin && key.origin_angle != 0.0)) std::swap(p.W_pl_1, p.W_pl_2);
  }
  // A value that is zero or negative counts as not given, here and for I_w.
  if ((kValueSources & 0x04) && c(23) > 0.0) {
    p.I_T = c(23);
    p.flags |= kProfileGivenIT;
  }
  if ((kValueSources & 0x08) && c(24) > 0.0) {
    p.I_w = c(24);
    p.flags |= kProfileGivenIw;
  }
}

// Formula values of a section by type, as far as the value sources ask.
void Apply_Formula_Values(const Profile_Key& key) {
  int mask = 0;
  // Moves the source bits to the request bits of the formulas: 0x8000 becomes 0x08. The present
  // kValueSources has none of the bits from 0x2000 up, so mask is 0 and the function returns
  // without changing the record.
  if (kValueSources & 0x2000) mask |= 0x02;
  if (kValueSources & 0x4000) mask |= (kValueSources & 0x2000) ? 0x06 : 0x04;
  if (kValueSources & 0x8000) mask |= 0x08;
  if (kValueSources & 0x10000) mask |= 0x10;
  if (!mask) return;
  Section_Type_Values v{};
  if (!Calc_Section_Type_Values(key.type, key.values, mask, &v)) return;
  Profile_Record& p = Current_Profile();
  // The returned flags say which groups were calculated; only those are copied and marked as
  // given.
  if (v.flags & 0x02) {
    p.pl_axis_1 = v.width;
    p.pl_axis_2 = v.height;
    p.A = v.A;
    p.y_s = v.y_s;
    p.z_s = v.z_s;
    p.alpha = v.alpha;
    p.I_1 = v.I_1;
    p.I_2 = v.I_2;
    p.W_1_pos = v.W_1_pos;
    p.W_1_neg = v.W_1_neg;
    p.W_2_pos = v.W_2_pos;
    p.W_2_neg = v.W_2_neg;
    p.flags |= kProfileGivenValues;
  }
  if (v.flags & 0x10) {
    p.W_pl_1 = v.W_pl[0];
    p.W_pl_2 = v.W_pl[1];
    p.flags |= kProfileGivenWpl;
  }
  if (v.flags & 0x04) {
    p.I_T = v.I_T;
    p.flags |= kProfileGivenIT;
  }
  if (v.flags & 0x08) {
    p.I_w = v.I_w;
    p.flags |= kProfileGivenIw;
  }
}

int Build_Profile(const Profile_Key& key, int mode, std::FILE* polygon, std::FILE* messages) {
  // Starts from an empty record, builds the model, centres it, applies the placement, enters given
  // values and then calculates. The given values have to be in place before Calc_DWQB_Results, the
  // geometry before both. A positive code from a step ends the build, and Read_Profile then clears
  // what is left.
  Reset_Profile_Record();
  Clear_Profile_Stress_Tables();
  Profile_Record& p = Current_Profile();
  for (int i = 0; i < kProfileMaxLines; ++i) {
    p.line_support[i] = 0;
    p.line_end_points[i][0] = p.line_end_points[i][1] = 0;
  }
  // A negative type has no plate model: its values go straight into the record, with a placement
  // applied there.
  if (key.type < 0) return Build_Given_Values(key, mode);

  bool generated = false;
  if (key.type == PROFILE_POLYGON) {
    if (const int r = Build_Polygon(key, polygon, messages)) return r;
  } else {
    p.number = 0;
    bool table = false;
    // The table is tried for named profiles only. If no template fits, the catalogue generator
    // below builds the model.
    if (key.source > 0 && Is_Profile_Manager_2_Available()) table = Build_Table_Model(key);
    if (!table) {
      int plate = 0;
      if (const int r = Build_Catalogue_Profile_Model(key.source, key.name, key.values, &plate)) return r;
      generated = true;
    }
    for (int i = 0; i < p.n_nodes; ++i) p.node_id[i] = i + 1;
    for (int i = 0; i < p.n_lines; ++i) {
      p.line_id[i] = i + 1;
      if (generated) {
        p.line_end_points[i][0] = 33 * i;
        p.line_end_points[i][1] = 33 * i + 30;
      }
    }
    std::memset(p.name, 0, sizeof p.name);
    std::memcpy(p.name, key.name, sizeof p.name - 1);
  }

  // Both stay zero for a polygon, which keeps the coordinates of its file.
  double yc = 0.0, zc = 0.0;
  if (key.type != PROFILE_POLYGON) {
    double y0 = 0.0, z0 = 0.0, y1 = 0.0, z1 = 0.0;
    Build_DWQB_Outlines(&y0, &z0, &y1, &z1);
    // The middle of the extents, not the centroid: y from 0 to 20 gives yc = 10.
    yc = 0.5 * (y0 + y1);
    zc = 0.5 * (z0 + z1);
    if (key.prefix == '-') {
      // The '-' prefix means a quarter turn about the centre of the extents.
      const double m[3] = {-yc, -zc, kPi / 2.0};
      Move_Rotate_DWQB(m);
      for (int i = 0; i < p.n_nodes; ++i) {
        const double y = p.node_y[i], z = p.node_z[i];
        // The same movement as m, written out for a right angle. Both old coordinates are read
        // first because each new one needs the other.
        p.node_y[i] = static_cast<float>(-(z - zc));
        p.node_z[i] = static_cast<float>(y - yc);
      }
    } else if (yc != 0.0 || zc != 0.0) {
      const double m[3] = {-yc, -zc, 0.0};
      Move_Rotate_DWQB(m);
      Move_Record_Nodes(p, -yc, -zc, 0.0);
    }
  }
  // Comes after the centring, so for sections other than polygons the placement refers to the
  // centre of the extents.
  if (key.has_origin) {
    const double m[3] = {key.origin_y, key.origin_z, key.origin_angle};
    Move_Rotate_DWQB(m);
    Move_Record_Nodes(p, key.origin_y, key.origin_z, key.origin_angle);
  }
  // Must stay ahead of the next block, which applies the placement to the values entered here.
  if (key.type == 0 && key.source > 0) Apply_Catalogue_Values(key, yc, zc);
  if (key.type >= 1 && key.type <= 14) Apply_Formula_Values(key);
  if (key.has_origin) {
    const double a = key.origin_angle, c = std::cos(a), s = std::sin(a);
    // Only given values are moved, and only those flagged; the geometry of the model was already
    // placed above.
    if (p.flags & (kProfileGivenValues | kProfileGivenShearCentre)) p.alpha += a;
    if (p.flags & kProfileGivenValues) Rotate_Point(p.y_s, p.z_s, key.origin_y, key.origin_z, c, s);
    if (p.flags & kProfileGivenShearCentre) Rotate_Point(p.y_m, p.z_m, key.origin_y, key.origin_z, c, s);
  }

  // Only positive codes count as failures; zero and negative ones let the build go on.
  if (const int r = Calc_DWQB_Results(); r > 0) return r;
  if (const int r = Store_DWQB_Profile_Values(); r > 0) return r;
  // Generated lines got their end points above; table and polygon models get their plate part data
  // here.
  if (!generated) {
    if (const int r = Store_Plate_Part_Data(); r > 0) return r;
  }
  // Set last: zero marks a record without a usable profile, which Read_Profile checks on a cache
  // hit.
  p.stress_mode = mode;
  return 0;
}

}  // namespace

int Make_Section_Type_Key(int type, float* key_values, const float* dims, char* key_name) {
  const char* name = nullptr;
  // Types not listed with a larger number take four dimensions; dims must hold at least n values.
  int n = 4;
  switch (type) {
    case PROFILE_BOX_DOUBLE: n = 8, name = "Q31"; break;
    case PROFILE_PI: n = 8, name = "Q23"; break;
    case PROFILE_BOX_SINGLE: n = 8, name = "Q24"; break;
    case PROFILE_GENERAL_I: n = 6, name = "Q22"; break;
    case PROFILE_Z: name = "Z-Querschnitt  "; break;
    case PROFILE_I:
    case PROFILE_TURNED_I: name = "I-Querschnitt  "; break;
    case PROFILE_T: name = "T-Querschnitt  "; break;
    case PROFILE_U: name = "U-Querschnitt  "; break;
    case PROFILE_HOLLOW: name = "M-Querschnitt  "; break;
    case PROFILE_L: name = "L-Querschnitt  "; break;
    case PROFILE_TUBE: name = "R-Querschnitt  "; break;
    default: break;
  }
  if (key_values && dims) {
    for (int i = 0; i < n; ++i) key_values[i] = dims[i];
    // The single flange width becomes the overall width: 10 with a web of 1 gives 19. Table
    // records of family 'Z' are converted alike on reading.
    if (type == PROFILE_Z) key_values[1] = 2.0f * dims[1] - dims[2];
  }
  // key_name needs room for 36 characters. It is left alone for a type without a name.
  if (key_name && name) {
    std::memset(key_name, 0, 36);
    std::strcpy(key_name, name);
  }
  return n;
}

int Read_Profile(const double* placement, const Profile_Description* request, const char* name_field,
                 const float* dims, int mode, std::FILE* polygon, std::FILE* messages) {
  Profile_Key& cache = Profile_Cache_Key();
  Profile_Record& p = Current_Profile();
  Profile_Key key = Empty_Profile_Key();
  key.type = request ? request->type() : 0;
  key.source = request ? request->source() : 0;
  const char* name = "";
  if (name_field) {
    key.prefix = name_field[0] == '-' ? '-' : ' ';
    // The name starts at the fifth character. The tests run from the left and stop at the
    // terminator, so a shorter field is not read past its end and gives an empty name.
    if (name_field[0] && name_field[1] && name_field[2] && name_field[3]) name = name_field + 4;
  }
  Copy_Fit_String(name, key.name, 36, 3);
  // A placement of three zeros is treated as none.
  if (placement && (placement[0] != 0.0 || placement[1] != 0.0 || placement[2] != 0.0)) {
    key.has_origin = 1;
    key.origin_y = placement[0];
    key.origin_z = placement[1];
    key.origin_angle = placement[2];
  }
  static const float kNoDims[8] = {};
  const float* D = dims ? dims : kNoDims;
  // Declared out here because the key points to it for polygons; it must live until the key has
  // been compared and copied.
  std::uint64_t hash = 0;
  if (key.type < 0) {
    // Converts metres to the centimetres of the record: an area of 0.01 becomes 100. The two
    // resistances swap places and get fixed signs, positive in slot 2 and negative in slot 3.
    key.values[0] = static_cast<float>(1e4 * D[0]);
    key.values[1] = static_cast<float>(1e8 * D[1]);
    key.values[2] = static_cast<float>(std::fabs(1e6 * D[3]));
    key.values[3] = static_cast<float>(-std::fabs(1e6 * D[2]));
  } else if (key.type == PROFILE_POLYGON) {
    // The key holds the content of the file, so that an edited file is read again.
    if (polygon) {
      hash = Stream_Hash(polygon);
      key.var_len = key.var_cap = sizeof hash;
      key.var_data = &hash;
    }
  } else if (key.source > 0) {
    const int family = Get_Profile_Family(key.name);
    float c[kCatalogueValues] = {};
    char code[8];
    if (family == PROFILE_FLAT || family == PROFILE_ROUND) {
      if (Find_Catalogue_Profile(key.name, c, code) <= 0) {
        // A bar of zero values would pass for a section; the request fails
        // as an unknown profile of any other family does.
        Message(messages, "Profil nicht bekannt.");
        Reset_Profile_Record();
        Clear_Profile_Stress_Tables();
        Invalidate_Profile_Cache();
        return DWQB_ERR_EMPTY;
      }
      // With the '-' prefix width and height change places. Build_Profile returns early for the
      // resulting key, so the turn has to happen here.
      if (family == PROFILE_FLAT)
        Solid_Bar_Key(key, 1, key.prefix == '-' ? c[0] : c[1], key.prefix == '-' ? c[1] : c[0], mode);
      else
        Solid_Bar_Key(key, 4, c[0], 0.0f, mode);
    } else {
      key.type = 0;
      // The same name from the same source was read last time, so its values are copied and the
      // catalogue is not searched again.
      if (cache.type == 0 && cache.source == key.source && std::memcmp(cache.name, key.name, sizeof key.name) == 0) {
        std::memcpy(key.values, cache.values, sizeof key.values);
      } else if (Find_Catalogue_Profile(key.name, c, code) > 0) {
        std::memcpy(key.values, c, sizeof c);
      } else {
        Message(messages, "Profil nicht bekannt.");
      }
    }
  } else if (key.type == PROFILE_FLAT) {
    // Height comes first in the dimensions, as in the catalogue values, while Solid_Bar_Key wants
    // the width first.
    Solid_Bar_Key(key, 1, D[1], D[0], mode);
  } else if (key.type == PROFILE_ROUND) {
    Solid_Bar_Key(key, 4, D[0], D[1], mode);
  } else {
    Make_Section_Type_Key(key.type, key.values, D, key.name);
    if (key.type == PROFILE_TURNED_I) key.prefix = '-';
  }

  // An equal key means the record still holds this profile, so only the stress mode changes and
  // nothing is rebuilt. Mode 0 in the record marks one without a usable profile, which is reported
  // as 1.
  if (Compare_Profile_Key(&key, &cache) == 0) {
    if (p.stress_mode == 0) return 1;
    p.stress_mode = mode;
    return 0;
  }
  // If the key cannot be stored, record and cache would no longer belong together, so both are
  // emptied.
  if (!Copy_Profile_Key(&cache, &key)) {
    Reset_Profile_Record();
    Clear_Profile_Stress_Tables();
    Invalidate_Profile_Cache();
    return 1;
  }
  const int r = Build_Profile(key, mode, polygon, messages);
  if (r != 0) {
    // Nothing half-built stays usable, and the next request builds again.
    Reset_Profile_Record();
    Clear_Profile_Stress_Tables();
    Invalidate_Profile_Cache();
  }
  return r;
}

int Read_Profile_Default(const Profile_Description* request, const char* name_field, const float* dims, int mode,
                         std::FILE* polygon, std::FILE* messages) {
  return Read_Profile(nullptr, request, name_field, dims, mode, polygon, messages);
}
