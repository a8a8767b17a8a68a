// Mesh and result readers of the plate analysis.
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <cerrno>

#include "common/memory.hpp"
#include "common/replacing_file.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "plate/bin_file.hpp"
#include "plate/kernels.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "plate/plate_result_state.hpp"
#include "plate/plate_results.hpp"

using std::int32_t;
using std::int64_t;

namespace {

// The one mesh in memory. A count of -1 means that no mesh is held; the reading functions set the
// four counts as their last step, so a count of zero or more stands for arrays that are filled and
// checked. The extent starts inverted (1e100 and -1e100), so that the first node read sets both
// its ends.
FE_Mesh_State g_mesh = {-1, -1, 4, -1, -1, 0.0, 0.0, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, 1e100, 1e100, -1e100, -1e100};

// Block of each combination; -1 where none was recorded.
std::vector<int32_t> g_blocks;
// While this is false, combination k is taken to lie in block k. After the first recorded block, a
// combination that was not recorded has no block at all.
bool g_blocks_known = false;
// One more than the highest block recorded, not the number of combinations: blocks 0 and 4 give 5.
int32_t g_block_count = 0;

// Upper bound of a count in the mesh file (the solver meshes at most 81 x 81
// nodes; anything far beyond is not a mesh of it).
constexpr int32_t kMaxMeshCount = 10000000;

// The byte count is formed in size_t, so a large n does not overflow 32 bits. For n of zero or
// less the array is given back instead of asking for a block of no bytes. New elements hold
// nothing usable until the caller fills them.
template <class T>
void Resize(T** p, int32_t n) {
  if (n <= 0) {
    Mem_Free_Null(p);
    return;
  }
  *p = static_cast<T*>(Mem_Realloc_Counted(*p, sizeof(T) * static_cast<std::size_t>(n), 0));
}

// The mesh file the mesh was read from, as it stood then.
struct Read_From {
  // While this is false, the name and file status beside it mean nothing and are not compared.
  bool valid = false;
  std::string name;
  struct stat file {};
};
Read_From g_read_from;

// Only the counts and the validity mark are reset. The arrays stay allocated, and the next
// Size_Mesh resizes them. The -1 makes Mesh_Ready and Load_FE_Results read the mesh file again.
void Forget_Mesh() {
  g_mesh.nodes = g_mesh.elements = g_mesh.anchors = g_mesh.load_nodes = -1;
  g_read_from.valid = false;
}

// A work file of the solver opened for reading; null (the failure noted
// with its cause) when it cannot be.
std::FILE* Open_Solver_File(const char* name) {
  // A nonzero value here keeps the file from being opened and is noted as the cause in place of
  // errno.
  int error = File_Step_Fault("read", name);
  std::FILE* f = error ? nullptr : std::fopen(name, "r");
  if (!f) Note_Plate_Read_Failure(name, error ? error : errno);
  return f;
}
int32_t Open_Solver_Results(const char* name) {
  int error = File_Step_Fault("read", name);
  // Cleared first, so that a cause left by an earlier call is not noted for this one. When opening
  // fails without setting errno, EIO is noted.
  errno = 0;
  const int32_t slot = error ? -1 : Bin_Open(name, 0);
  if (slot < 0) Note_Plate_Read_Failure(name, error ? error : errno ? errno : EIO);
  return slot;
}

// Reads by white space alone, so the pairs may be spread over lines in any way. On false the
// arrays are partly filled, and with `extent` the bounds partly widened; the caller then has to
// leave the counts of the mesh unset.
bool Read_Pairs(std::FILE* f, int32_t n, double* x, double* y, bool extent) {
  for (int32_t i = 0; i < n; ++i) {
    if (std::fscanf(f, "%lf %lf", &x[i], &y[i]) != 2) return false;
    // The conversion %lf also accepts "nan" and "inf", which would spoil the extent and the
    // distances computed from these places.
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    if (extent) {
      if (x[i] < g_mesh.min_x) g_mesh.min_x = x[i];
      if (y[i] < g_mesh.min_y) g_mesh.min_y = y[i];
      if (x[i] > g_mesh.max_x) g_mesh.max_x = x[i];
      if (y[i] > g_mesh.max_y) g_mesh.max_y = y[i];
    }
  }
  return true;
}

void No_Mesh_Text() { Message_Error(0, "%s", "Keine Netzinformation der FEM-Berechnung lesbar"_cp); }

// The mesh file as the solver writes it, read from its text: the keyword
// lines, the counts line, then lines of fixed fields ("%10.3f" places, "%8d"
// node numbers) that end where their last field ends. Its values are those
// that the stream reading below takes from the same text (the same
// characters of each number, converted with correct rounding); any other
// text, and a mesh that is not sound, is left to that reading.
struct Mesh_Text {
  // Checked to lie in 0 .. kMaxMeshCount before any of the vectors below is sized by them.
  int32_t c[5] = {};
  double dx = 0.0, dy = 0.0;
  std::vector<double> node_x, node_y, anchor_x, anchor_y, load_x, load_y;
  // Four node numbers per element, counted from 0: those of element e begin at 4 e.
  std::vector<int32_t> connectivity;
};

// Hands out the lines as views into the text, without copying them. It keeps a reference only, so
// the text has to outlive both this object and the views taken from it.
class Mesh_Lines {
 public:
  explicit Mesh_Lines(const std::string& text) : text_(text) {}
  // The next line without its newline; false at the end of the text.
  bool Next(std::string_view* line) {
    if (at_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', at_);
    if (end == std::string::npos) return false;  // a last line without newline
    *line = std::string_view(text_).substr(at_, end - at_);
    at_ = end + 1;
    return true;
  }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

// Only the start of the line counts: whatever follows the keyword on the same line is accepted.
bool Starts_With(std::string_view line, const char* keyword) {
  const std::size_t n = std::strlen(keyword);
  return line.size() >= n && line.compare(0, n, keyword) == 0;
}

// A field of blanks and then -?[0-9]+.[0-9]+ (or -?[0-9]+ for an integer)
// to its end.
template <typename T>
bool Field_Value(std::string_view field, bool fraction, T* value) {
  // Example with fraction set: in "     1.500" the blanks end at 5, the digits before the point
  // run from 5 to 6, those after it from 7 to 10, which is the field's end. "1.", ".5", "+1.5" and
  // "1.0e3" are refused, as is a field of blanks alone.
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::size_t j = i;
  if (j < field.size() && field[j] == '-') ++j;
  const std::size_t digits = j;
  while (j < field.size() && field[j] >= '0' && field[j] <= '9') ++j;
  if (j == digits) return false;
  if (fraction) {
    if (j >= field.size() || field[j] != '.') return false;
    const std::size_t after = ++j;
    while (j < field.size() && field[j] >= '0' && field[j] <= '9') ++j;
    if (j == after) return false;
  }
  // Anything left over, even a blank behind the number, refuses the field.
  if (j != field.size()) return false;
  const char* first = field.data() + i;
  // from_chars does not depend on the locale, so the decimal point stays a point. It reports a
  // number too large for the type as an error, and the field is then refused.
  const auto r = std::from_chars(first, field.data() + field.size(), *value);
  return r.ec == std::errc() && r.ptr == field.data() + field.size();
}

// n lines of two "%10.3f" places each.
bool Place_Lines(Mesh_Lines& lines, int32_t n, std::vector<double>* x, std::vector<double>* y) {
  x->resize(static_cast<std::size_t>(n));
  y->resize(static_cast<std::size_t>(n));
  std::string_view line;
  for (int32_t i = 0; i < n; ++i) {
    // A number that outgrows its ten characters, or a carriage return before the newline, makes
    // the line longer than 20. The fields could then no longer be cut at fixed columns, and the
    // file goes to the stream reading.
    if (!lines.Next(&line) || line.size() != 20) return false;
    if (!Field_Value(line.substr(0, 10), true, &(*x)[i]) ||
        !Field_Value(line.substr(10), true, &(*y)[i]) || !std::isfinite((*x)[i]) ||
        !std::isfinite((*y)[i]))
      return false;
  }
  return true;
}

// False is not an error in itself: it sends Read_Mesh_File to the stream reading, which decides
// whether the file is usable. On false, m may be partly filled and must not be taken into the
// state. Since each vector is resized before it is filled, the same m can serve for one file after
// another.
bool Read_Mesh_Text(const std::string& text, Mesh_Text* m) {
  Mesh_Lines lines(text);
  std::string_view line;
  if (!lines.Next(&line) || !Starts_With(line, "#ANZAHL") || !lines.Next(&line)) return false;
  {
    // The counts line alone: seven values that end it.
    const std::string counts(line);
    // %n is not counted among the seven conversions that sscanf returns. It gives the position
    // behind the last value, so the comparison with the length fails if even a blank follows that
    // value.
    int used = -1;
    if (std::sscanf(counts.c_str(), "%d %d %d %d %d %lf %lf%n", &m->c[0], &m->c[1], &m->c[2],
                    &m->c[3], &m->c[4], &m->dx, &m->dy, &used) != 7 ||
        used != static_cast<int>(counts.size()))
      return false;
  }
  // The counts come from the file and size the vectors below, so they are bounded before the first
  // allocation.
  for (int32_t v : m->c)
    if (v < 0 || v > kMaxMeshCount) return false;
  // The fixed element lines hold four fields of 8 characters, 32 in all, so only elements of four
  // nodes are read here. The bound on the product allows at most 2500000 of them.
  if (m->c[2] != 4 || int64_t(m->c[1]) * m->c[2] > kMaxMeshCount) return false;
  if (!std::isfinite(m->dx) || !std::isfinite(m->dy)) return false;
  if (!lines.Next(&line) || !Starts_With(line, "#KOORDINATEN")) return false;
  if (!Place_Lines(lines, m->c[0], &m->node_x, &m->node_y)) return false;
  if (!lines.Next(&line) || !Starts_With(line, "#ELEMENTVERZEICHNIS")) return false;
  m->connectivity.resize(static_cast<std::size_t>(m->c[1]) * 4);
  for (int32_t e = 0; e < m->c[1]; ++e) {
    if (!lines.Next(&line) || line.size() != 32) return false;
    for (int k = 0; k < 4; ++k) {
      int32_t& v = m->connectivity[static_cast<std::size_t>(e) * 4 + k];
      // The node number is checked here because it later indexes the node coordinates without a
      // further check, as in Get_FE_Element_Centre.
      if (!Field_Value(line.substr(8 * k, 8), false, &v) || v < 0 || v >= m->c[0]) return false;
    }
  }
  if (!lines.Next(&line) || !Starts_With(line, "#ANKERKNOTEN")) return false;
  if (!Place_Lines(lines, m->c[3], &m->anchor_x, &m->anchor_y)) return false;
  if (!lines.Next(&line) || !Starts_With(line, "#LASTKNOTEN")) return false;
  // Text behind the last load node is not looked at. With no load nodes the keyword line is
  // enough.
  return Place_Lines(lines, m->c[4], &m->load_x, &m->load_y);
}

// The state sized for the counts c (nodes, elements, nodes per element,
// anchors, load nodes) and the element size, its extent not yet known.
void Size_Mesh(const int32_t* c, double dx, double dy) {
  // The arrays change size here while the counts of nodes, elements, anchors and load nodes still
  // hold their older values. The caller has to fill the arrays and then set the counts, or call
  // Forget_Mesh on failure.
  g_mesh.nodes_per_element = c[2];
  g_mesh.element_dx = dx;
  g_mesh.element_dy = dy;
  Resize(&g_mesh.node_x, c[0]);
  Resize(&g_mesh.node_y, c[0]);
  // The product fits 32 bits because both readings have already held it to kMaxMeshCount.
  Resize(&g_mesh.connectivity, c[1] * c[2]);
  Resize(&g_mesh.anchor_x, c[3]);
  Resize(&g_mesh.anchor_y, c[3]);
  Resize(&g_mesh.load_x, c[4]);
  Resize(&g_mesh.load_y, c[4]);
  // Inverted bounds, so that the first node replaces both. A mesh without nodes keeps them
  // inverted.
  g_mesh.min_x = g_mesh.min_y = 1e100;
  g_mesh.max_x = g_mesh.max_y = -1e100;
}

// The mesh read from its text into the state, as the stream reading fills it.
void Take_Mesh_Text(const Mesh_Text& m) {
  const int32_t* c = m.c;
  Size_Mesh(c, m.dx, m.dy);
  for (int32_t i = 0; i < c[0]; ++i) {
    const double x = g_mesh.node_x[i] = m.node_x[i];
    const double y = g_mesh.node_y[i] = m.node_y[i];
    if (x < g_mesh.min_x) g_mesh.min_x = x;
    if (y < g_mesh.min_y) g_mesh.min_y = y;
    if (x > g_mesh.max_x) g_mesh.max_x = x;
    if (y > g_mesh.max_y) g_mesh.max_y = y;
  }
  std::copy(m.connectivity.begin(), m.connectivity.end(), g_mesh.connectivity);
  std::copy(m.anchor_x.begin(), m.anchor_x.end(), g_mesh.anchor_x);
  std::copy(m.anchor_y.begin(), m.anchor_y.end(), g_mesh.anchor_y);
  std::copy(m.load_x.begin(), m.load_x.end(), g_mesh.load_x);
  std::copy(m.load_y.begin(), m.load_y.end(), g_mesh.load_y);
  // Set last: a count of zero or more tells the other functions that the arrays are complete.
  g_mesh.nodes = c[0];
  g_mesh.elements = c[1];
  g_mesh.anchors = c[3];
  g_mesh.load_nodes = c[4];
}

// 0, 1 missing or unsound data (text shown), 2 missing keyword (no text).
int Read_Mesh_File(std::FILE* f, const char* name) {
  {
    // The whole file is taken into memory and tried with the strict reading first. Only if that
    // declines is the same open file read once more through the stream functions, which accept a
    // freer layout.
    std::string text;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // fread gives 0 both at the end of the file and on a failure; only ferror tells them apart.
    // Without this check a text cut short by a failed read would be judged as if it were the file.
    if (std::ferror(f)) {
      // The machine's failure, not the file's: it is not read again.
      Note_Plate_Read_Failure(name, errno ? errno : EIO);
      return 1;
    }
    // Kept between calls so that its vectors can reuse their memory. Two calls must therefore not
    // run at the same time.
    static Mesh_Text m;
    if (Read_Mesh_Text(text, &m)) {
      Take_Mesh_Text(m);
      return 0;
    }
    std::clearerr(f);
    // The stream stands at the end of the file after the loop above; the keyword search below has
    // to start at its beginning.
    std::rewind(f);
  }
  if (!Seek_Keyword_Line(f, "#ANZAHL", 0)) return 2;
  int32_t c[5];
  double dx = 0, dy = 0;
  if (std::fscanf(f, "%d %d %d %d %d %lf %lf", &c[0], &c[1], &c[2], &c[3], &c[4], &dx, &dy) != 7) {
    return 1;
  }
  for (int32_t v : c) {
    if (v < 0 || v > kMaxMeshCount) return 1;
  }
  // This reading accepts 1 to 10 nodes per element where the strict one accepts 4 alone. The lower
  // bound also keeps the division by the node count in Get_FE_Element_Centre from being one by
  // zero.
  if (c[2] < 1 || c[2] > 10 || int64_t(c[1]) * c[2] > kMaxMeshCount) return 1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return 1;
  // From here on the mesh held before is overwritten. A failure further down leaves a mixture,
  // which Read_FE_Mesh discards through Forget_Mesh.
  Size_Mesh(c, dx, dy);
  if (!Seek_Keyword_Line(f, "#KOORDINATEN", 0)) return 2;
  if (!Read_Pairs(f, c[0], g_mesh.node_x, g_mesh.node_y, true)) return 1;
  if (!Seek_Keyword_Line(f, "#ELEMENTVERZEICHNIS", 0)) return 2;
  for (int32_t i = 0; i < c[1] * c[2]; ++i) {
    int32_t v = -1;
    if (std::fscanf(f, "%d", &v) != 1 || v < 0 || v >= c[0]) return 1;
    g_mesh.connectivity[i] = v;
  }
  if (!Seek_Keyword_Line(f, "#ANKERKNOTEN", 0)) return 2;
  if (!Read_Pairs(f, c[3], g_mesh.anchor_x, g_mesh.anchor_y, false)) return 1;
  if (!Seek_Keyword_Line(f, "#LASTKNOTEN", 0)) return 2;
  if (!Read_Pairs(f, c[4], g_mesh.load_x, g_mesh.load_y, false)) return 1;
  g_mesh.nodes = c[0];
  g_mesh.elements = c[1];
  g_mesh.anchors = c[3];
  g_mesh.load_nodes = c[4];
  return 0;
}

// A mesh in memory is taken as it is, without a look at its file. Whether the file has changed is
// examined only when Read_FE_Mesh itself is called.
bool Mesh_Ready() { return g_mesh.nodes >= 0 || Read_FE_Mesh() == 0; }

// The table record before the first comparison.
void Start_Element(FE_Element_Result& r, double FE_Element_Result::*field, double v) {
  Init_FE_Element_Result(&r);
  // A row that takes no record keeps this place, far outside any plate.
  r.x = r.y = -1e100;
  if (field != nullptr) r.*field = v;
}
void Start_Node(FE_Node_Result& r, double FE_Node_Result::*field, double v) {
  Init_FE_Node_Result(&r);
  if (field != nullptr) r.*field = v;
}
void Start_Anchor(FE_Anchor_Result& r, double FE_Anchor_Result::*field, double v) {
  r = FE_Anchor_Result{-1, 0.0, 0.0};
  if (field != nullptr) r.*field = v;
}

template <class R>
void Take_Min(R& table, const R& rec, double R::*field) {
  // The whole record is copied, so the row keeps the index and the other values that belong to the
  // extreme. The strict comparison keeps the first of several equal records, and a NaN is not
  // taken.
  if (rec.*field < table.*field) table = rec;
}
template <class R>
void Take_Max(R& table, const R& rec, double R::*field) {
  if (rec.*field > table.*field) table = rec;
}

// The two rows of an extreme table that hold the records of least and of
// greatest value of one field.
template <class R>
struct Extreme_Rows {
  int min_row;
  int max_row;
  double R::*field;
};

// Fills an extreme table from the records a[0..n): the least and greatest
// record of each field of `rows`, and the mean and sum of `summed` over all.
template <class R, std::size_t N>
void Fill_Extreme_Table(R* t, void (*start)(R&, double R::*, double),
                        const Extreme_Rows<R> (&rows)[N], int mean_row, int sum_row,
                        double R::*summed, const R* a, int32_t n) {
  // The rows start beyond any value expected, the least at 1e100 and the greatest at -1e100, so
  // the first record replaces both. With pressures 3, 1 and 2 the rows end at 1 and 3, the sum at
  // 6 and the mean at 2.
  for (const Extreme_Rows<R>& e : rows) {
    start(t[e.min_row], e.field, 1e100);
    start(t[e.max_row], e.field, -1e100);
  }
  // The rows of mean and sum belong to no single record: only their `summed` field is set below,
  // and the others stay as `start` leaves them.
  start(t[mean_row], nullptr, 0.0);
  start(t[sum_row], nullptr, 0.0);
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    for (const Extreme_Rows<R>& e : rows) {
      Take_Min(t[e.min_row], a[i], e.field);
      Take_Max(t[e.max_row], a[i], e.field);
    }
    sum += a[i].*summed;
  }
  // Without records the mean is 0 rather than 0 / 0, while the rows of the extremes keep their
  // starting bounds.
  t[mean_row].*summed = n > 0 ? sum / n : 0.0;
  t[sum_row].*summed = sum;
}

struct Smoothing {
  bool on = false;
  double dx = 0, dy = 0, s = 0, outer = 0;
};

// The width s is the largest of three: the thickness times its factor, the least width, and the
// mean line load width over the root of the divisor. With cells of 0.3 by 0.4 the diagonal d is
// 0.5; candidates 0.2, 0.25 and 0 give s = 0.25 and outer = 0.5 + 3 · 0.25 = 1.25.
Smoothing Smoothing_Width(const Plate_Model_Record* m) {
  Smoothing sm;
  // Without a model, or with a division count of zero that the cell size would be divided by,
  // smoothing stays off.
  if (m == nullptr || m->div_x == 0 || m->div_y == 0) return sm;
  sm.dx = m->size_x / m->div_x;
  sm.dy = m->size_y / m->div_y;
  const double d = std::sqrt(sm.dx * sm.dx + sm.dy * sm.dy);
  double s = m->smooth_thickness_factor * m->thickness;
  if (m->smooth_min_width > s) s = m->smooth_min_width;
  const double line = m->smooth_divisor > 0.0 ? Mean_Line_Load_Width() / std::sqrt(m->smooth_divisor)
                                              : 0.0;
  if (line > s) s = line;
  // A width below a thousandth of the cell diagonal turns smoothing off: for d = 0.5 that is any s
  // under 0.0005.
  if (0.001 * d > s) return sm;
  sm.on = true;
  sm.s = s;
  sm.outer = d + 3.0 * s;
  return sm;
}

// Each smoothed value is a weighted mean over all elements, so the work grows with the square of
// their number. The sums read the raw array and write another one; smoothing in place would mix
// values already smoothed into later sums.
void Smooth_Elements(const Plate_Model_Record* m, int32_t ne) {
  plate_results::State& st = plate_results::Results();
  const Smoothing sm = Smoothing_Width(m);
  st.smooth_elements_raw = !sm.on;
  if (!sm.on) return;
  // The bedding pressure has a width of its own and so its own weights and weight sum. The outer
  // limit stays the one derived from s.
  const double s2 = sm.s * m->smooth_narrow_factor;
  for (int32_t i = 0; i < ne; ++i) {
    const FE_Element_Result& a = st.raw_elements[i];
    FE_Element_Result& o = st.smooth_elements[i];
    Init_FE_Element_Result(&o);
    o.index = i;
    o.x = a.x;
    o.y = a.y;
    // The deflection is carried over unsmoothed.
    o.deflection = a.deflection;
    double s1 = 0.0, w2sum = 0.0;
    for (int32_t j = 0; j < ne; ++j) {
      const FE_Element_Result& b = st.raw_elements[j];
      const double w1 = Gauss_Kernel_Weight(a.x, a.y, b.x, b.y, sm.dx, sm.dy, sm.s, sm.outer);
      const double w2 = Gauss_Kernel_Weight(a.x, a.y, b.x, b.y, sm.dx, sm.dy, s2, sm.outer);
      if (w1 > 0.0) {
        s1 += w1;
        o.m_principal += w1 * b.m_principal;
        o.mx += w1 * b.mx;
        o.my += w1 * b.my;
        o.mxy += w1 * b.mxy;
        o.q_resultant += w1 * b.q_resultant;
        o.qx += w1 * b.qx;
        o.qy += w1 * b.qy;
      }
      if (w2 > 0.0) {
        w2sum += w2;
        o.bedding_pressure += w2 * b.bedding_pressure;
      }
    }
    // The weights need not add up to 1; this division sees to it. Values 9 and 3 with weights 2
    // and 1 sum to 21 and give 21 / 3 = 7.
    if (s1 > 0.0) {
      o.m_principal /= s1;
      o.mx /= s1;
      o.my /= s1;
      o.mxy /= s1;
      o.q_resultant /= s1;
      o.qx /= s1;
      o.qy /= s1;
    }
    if (w2sum > 0.0) o.bedding_pressure /= w2sum;
  }
}

void Smooth_Nodes(const Plate_Model_Record* m, int32_t nn) {
  plate_results::State& st = plate_results::Results();
  const Smoothing sm = Smoothing_Width(m);
  // A node record holds no coordinates, so they come from the mesh by the same index. With another
  // number of nodes they would not match, and the raw results then stand for the smoothed ones.
  st.smooth_nodes_raw = !sm.on || nn != g_mesh.nodes;
  if (st.smooth_nodes_raw) return;
  for (int32_t i = 0; i < nn; ++i) {
    const FE_Node_Result& a = st.raw_nodes[i];
    FE_Node_Result& o = st.smooth_nodes[i];
    Init_FE_Node_Result(&o);
    o.index = i;
    o.deflection = a.deflection;
    double w[4] = {0, 0, 0, 0};
    const double xi = g_mesh.node_x[i], yi = g_mesh.node_y[i];
    for (int32_t j = 0; j < nn; ++j) {
      const FE_Node_Result& b = st.raw_nodes[j];
      const double wt =
          Gauss_Kernel_Weight(xi, yi, g_mesh.node_x[j], g_mesh.node_y[j], sm.dx, sm.dy, sm.s, sm.outer);
      // Written as a negation so that a NaN weight is passed over too.
      if (!(wt > 0.0)) continue;
      o.mx += wt * b.mx;
      o.my += wt * b.my;
      o.mxy += wt * b.mxy;
      o.qx += wt * b.qx;
      o.qy += wt * b.qy;
      o.bedding_pressure += wt * b.bedding_pressure;
      o.load_intensity += wt * b.load_intensity;
      // All four sums take the same weight, one for each group of values divided below.
      for (double& g : w) g += wt;
    }
    if (w[0] > 0.0) {
      o.mx /= w[0];
      o.my /= w[0];
      o.mxy /= w[0];
    } else {
      // With no weight at all there is nothing to divide by, and the node keeps its raw values.
      o.mx = a.mx;
      o.my = a.my;
      o.mxy = a.mxy;
    }
    if (w[1] > 0.0) {
      o.qx /= w[1];
      o.qy /= w[1];
    } else {
      o.qx = a.qx;
      o.qy = a.qy;
    }
    o.bedding_pressure = w[2] > 0.0 ? o.bedding_pressure / w[2] : a.bedding_pressure;
    o.load_intensity = w[3] > 0.0 ? o.load_intensity / w[3] : a.load_intensity;
  }
}

struct Result_Files {
  int32_t slot[3] = {-1, -1, -1};
  std::string name[3];
  // Closes the files on each way out of Load_FE_Results, the early returns included. A copy of
  // this object would close the same slots a second time.
  ~Result_Files() {
    for (int32_t s : slot) {
      if (s >= 0) Bin_Close(s);
    }
  }
};

// A file holds whole blocks of `count` records of `size` bytes.
bool Whole_Blocks(int32_t slot, int32_t count, int32_t size) {
  // The position at the end of the file serves as its size. The file is left standing there, so
  // Seek_Block has to come before any read.
  const int32_t end = Bin_Seek(slot, 0, 2);
  if (end < 0) return false;
  // Without records the block size is 0 and cannot divide; the file then has to be empty.
  if (count == 0) return end == 0;
  // With 100 elements of 88 bytes a block takes 8800 bytes: 26400 bytes pass as three blocks,
  // 26500 do not. This finds results that belong to a mesh of another size.
  return end % (int64_t(count) * size) == 0;
}

bool Seek_Block(int32_t slot, int32_t block, int32_t count, int32_t size) {
  const int64_t offset = int64_t(block) * count * size;
  // Bin_Seek is given a 32-bit offset. A block that begins beyond that range is refused here
  // instead of being cut to a wrong position.
  if (offset > INT32_MAX) return false;
  return Bin_Seek(slot, static_cast<int32_t>(offset), 0) == offset;
}

// n values whole; a read that gives less is continued.  A read that fails
// or ends early is noted as the machine's failure with the file's name.
bool Read_Doubles(int32_t slot, double* v, int n, const std::string& name) {
  const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(n);
  auto* out = reinterpret_cast<unsigned char*>(v);
  std::size_t done = 0;
  while (done < bytes) {
    errno = 0;
    const int32_t got = Bin_Read(slot, out + done, static_cast<std::uint32_t>(bytes - done));
    // A negative result is a failed read, noted with its cause; 0 is a file that ended early,
    // noted with cause 0. Leaving the loop on 0 also keeps it from running without end.
    if (got <= 0) {
      Note_Plate_Read_Failure(name.c_str(), got < 0 ? (errno ? errno : EIO) : 0);
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Nothing of a combination that could not be read is taken for its results.
int32_t Fail(int32_t code, int32_t k = -1) {
  plate_results::State& st = plate_results::Results();
  // With no combination cached and the counts at -1, arrays that are half filled are not taken for
  // results. Recording k in `failed` makes further calls for it return 1 without repeating the
  // message.
  st.cached = -1;
  st.elements = st.nodes = st.anchors = -1;
  if (k >= 0) st.failed = k;
  return code;
}

}  // namespace

namespace plate_results {

// The one state that the readers here and the other users of this header share, built at the first
// call.
State& Results() {
  static State state;
  return state;
}

bool Smooth_Elements_Default() {
  const Plate_Model_Record* m = Get_Current_Plate_Model();
  return m != nullptr && m->smooth_elements != 0;
}

// The pointer holds only until the next load, which may move the arrays. Where smoothing was off,
// the raw array is returned even if the smoothed one is asked for.
const FE_Element_Result* Elements(bool smoothed) {
  const State& st = Results();
  return smoothed && !st.smooth_elements_raw ? st.smooth_elements : st.raw_elements;
}
const FE_Node_Result* Nodes(bool smoothed) {
  const State& st = Results();
  return smoothed && !st.smooth_nodes_raw ? st.smooth_nodes : st.raw_nodes;
}

}  // namespace plate_results

// Gives the live state without reading anything: the counts may be -1, and a later Read_FE_Mesh
// changes what the pointer shows.
const FE_Mesh_State* Get_FE_Mesh_State() { return &g_mesh; }

// Returns 0 with a mesh in memory, else 1. Cached results are dropped on each call, even when the
// mesh is kept, so the next Load_FE_Results reads its files again.
int32_t Read_FE_Mesh() {
  char name[kBaseNameMax + 16];
  std::FILE* f = Plate_File_Name(name, sizeof name, ".net") ? Open_Solver_File(name) : nullptr;
  if (f == nullptr) {
    plate_results::Results().cached = -1;
    Forget_Mesh();
    No_Mesh_Text();
    return 1;
  }
  // The cached results belong to the mesh read before.
  plate_results::Results().cached = -1;
  // The mesh in memory serves while its file is the one it was read from,
  // unchanged since.
  struct stat now {};
  // The status is taken from the open file and not from its name, so it describes the very file
  // that is read, even if another one takes the name meanwhile.
  const bool known = ::fstat(fileno(f), &now) == 0;
  if (known && g_read_from.valid && g_mesh.nodes >= 0 && g_read_from.name == name &&
      now.st_dev == g_read_from.file.st_dev && now.st_ino == g_read_from.file.st_ino &&
      now.st_size == g_read_from.file.st_size &&
      now.st_mtim.tv_sec == g_read_from.file.st_mtim.tv_sec &&
      now.st_mtim.tv_nsec == g_read_from.file.st_mtim.tv_nsec) {
    std::fclose(f);
    return 0;
  }
  g_read_from.valid = false;
  const int r = Read_Mesh_File(f, name);
  std::fclose(f);
  if (r == 0) {
    // If the status could not be had, the mesh is still used, but the next call reads the file
    // again since there is nothing to compare.
    if (known) {
      g_read_from.name = name;
      g_read_from.file = now;
      g_read_from.valid = true;
    }
    return 0;
  }
  Forget_Mesh();
  if (r == 1) No_Mesh_Text();
  return 1;
}

// Nothing is dropped at once: the next Load_FE_Results sees the mark and then forgets both the
// cached and the failed combination.
void Mark_FE_Results_Stale() { plate_results::Results().stale = true; }

void Reset_FE_Result_Blocks() {
  g_blocks.clear();
  g_blocks_known = false;
  g_block_count = 0;
}

// Gaps are filled with -1. On an empty list, k = 3 with block 1 gives -1, -1, -1, 1 and a block
// count of 2; combinations 0 to 2 then count as having no results. Negative arguments are ignored.
void Set_FE_Result_Block(int32_t k, int32_t block) {
  if (k < 0 || block < 0) return;
  if (static_cast<std::size_t>(k) >= g_blocks.size()) g_blocks.resize(std::size_t(k) + 1, -1);
  g_blocks[std::size_t(k)] = block;
  g_blocks_known = true;
  if (block >= g_block_count) g_block_count = block + 1;
}

// The -1 for a combination without a block makes Load_FE_Results report its results as missing.
int32_t Get_FE_Result_Block(int32_t k) {
  if (k < 0) return -1;
  if (!g_blocks_known) return k;
  return static_cast<std::size_t>(k) < g_blocks.size() ? g_blocks[std::size_t(k)] : -1;
}

int32_t Count_FE_Result_Blocks() { return g_block_count; }

// Makes k the loaded combination: the mesh first, since its counts give the record numbers, then
// elements, nodes and anchors, with `cached` set at the very end. Returns 0 on success, 1 when the
// mesh or files are missing or do not fit together, and 2, 3 or 4 when reading elements, nodes or
// anchors fails.
int32_t Load_FE_Results(int32_t k) {
  plate_results::State& st = plate_results::Results();
  if (st.stale) {
    st.stale = false;
    st.cached = -1;
    st.failed = -1;
  }
  // The test for k >= 0 matters: `cached` is -1 when nothing is loaded, and a call with k = -1
  // would otherwise count as a hit.
  if (k == st.cached && k >= 0) return 0;
  // Said once: the callers ask again for every value.
  if (k == st.failed && k >= 0) return 1;
  // The messages count the combinations from 1.
  const int32_t lk = k + 1;
  // The first combination has the mesh file looked at again, and an unchanged file costs no new
  // reading. The other combinations use the mesh in memory if there is one.
  if (g_mesh.nodes == -1 || k == 0) {
    if (Read_FE_Mesh() != 0) return Fail(1, k);
  }
  const int32_t block = Get_FE_Result_Block(k);
  static const char* const kExt[3] = {".ele", ".kne", ".ane"};
  static const char* const kMissing[3] = {
      "Keine Elementergebnisse aus FEM-Berechnung für Lastkombination %d"_cp,
      "Keine Knotenergebnisse aus FEM-Berechnung für Lastkombination %d"_cp,
      "Keine Ankerergebnisse aus FEM-Berechnung für Lastkombination %d"_cp};
  Result_Files files;
  for (int i = 0; i < 3; ++i) {
    char name[kBaseNameMax + 16];
    if (Plate_File_Name(name, sizeof name, kExt[i])) {
      files.name[i] = name;
      files.slot[i] = Open_Solver_Results(name);
    }
    if (files.slot[i] < 0 || block < 0) {
      Message_Error(0, kMissing[i], lk);
      return Fail(1, k);
    }
  }
  const int32_t ne = g_mesh.elements, nn = g_mesh.nodes, na = g_mesh.anchors;
  // The counts of the mesh must agree with the record sizes of the files.
  if (!Whole_Blocks(files.slot[0], ne, 88) || !Whole_Blocks(files.slot[1], nn, 64) ||
      !Whole_Blocks(files.slot[2], na, 16)) {
    Message_Error(0, "%s %d",
                  "Netzinformation passt nicht zu den Ergebnissen der FEM-Berechnung für "
                  "Lastkombination"_cp,
                  lk);
    return Fail(1, k);
  }
  Resize(&st.raw_elements, ne);
  Resize(&st.smooth_elements, ne);
  Resize(&st.raw_nodes, nn);
  Resize(&st.smooth_nodes, nn);
  Resize(&st.anchor_results, na);
  // The arrays are about to be overwritten; the counts come back only when all three files have
  // been read.
  st.elements = st.nodes = st.anchors = -1;
  st.smooth_elements_raw = st.smooth_nodes_raw = false;

  using plate_results::Element_Table_Record;
  const Plate_Model_Record* m = Get_Current_Plate_Model();

  // Elements.
  if (ne > 0 && !Seek_Block(files.slot[0], block, ne, 88)) {
    Message_Error(0, "beim Lesen der Elementergebnisse aus FEM-Berechnung für Lastkombination %d"_cp, lk);
    return Fail(2, k);
  }
  // Each block is read whole, then taken apart record by record.
  static std::vector<double> block_values;
  // One buffer serves the three files in turn and only grows. Growing may move it, so data() is
  // taken after this call.
  auto room = [](std::size_t n) {
    if (block_values.size() < n) block_values.resize(n);
  };
  room(std::size_t(ne) * 11);
  if (ne > 0 && !Read_Doubles(files.slot[0], block_values.data(), ne * 11, files.name[0])) {
    Message_Error(0, "beim Lesen der Elementergebnisse aus FEM-Berechnung für Lastkombination %d"_cp, lk);
    return Fail(2, k);
  }
  for (int32_t i = 0; i < ne; ++i) {
    // A record is 11 doubles, the 88 bytes checked above; the order of the assignments below is
    // the order of the fields in the file.
    const double* v = block_values.data() + std::size_t(i) * 11;
    FE_Element_Result& r = st.raw_elements[i];
    r.index = i;
    r.x = v[0];
    r.y = v[1];
    r.m_principal = v[2];
    r.q_resultant = v[3];
    r.bedding_pressure = v[4];
    r.mx = v[5];
    r.my = v[6];
    r.mxy = v[7];
    r.qx = v[8];
    r.qy = v[9];
    r.deflection = v[10];
  }
  const bool smooth_el = m != nullptr && m->smooth_elements != 0;
  if (smooth_el) {
    Smooth_Elements(m, ne);
  } else {
    st.smooth_elements_raw = true;
  }
  {
    using R = FE_Element_Result;
    namespace pr = plate_results;
    static const Extreme_Rows<R> rows[] = {
        {pr::EL_MIN_MOMENT, pr::EL_MAX_MOMENT, &R::m_principal},
        {pr::EL_MIN_SHEAR, pr::EL_MAX_SHEAR, &R::q_resultant},
        {pr::EL_MIN_PRESSURE, pr::EL_MAX_PRESSURE, &R::bedding_pressure},
        {pr::EL_MIN_DEFLECTION, pr::EL_MAX_DEFLECTION, &R::deflection}};
    // This table is built from the smoothed elements where the model asks for them, so the
    // smoothing has to run before it. The node table further down is built from the raw nodes
    // instead.
    Fill_Extreme_Table(st.element_table, Start_Element, rows, pr::EL_MEAN_PRESSURE,
                       pr::EL_SUM_PRESSURE, &R::bedding_pressure, pr::Elements(smooth_el), ne);
  }

  // Nodes.
  if (nn > 0 && !Seek_Block(files.slot[1], block, nn, 64)) {
    Message_Error(0, "beim Lesen der Knotenergbenisse aus FEM-Berechnung für Lastkombination %d"_cp, lk);
    return Fail(3, k);
  }
  {
    room(std::size_t(nn) * 8);
    if (nn > 0 && !Read_Doubles(files.slot[1], block_values.data(), nn * 8, files.name[1])) {
      Message_Error(0, "beim Lesen der Knotenergbenisse aus FEM-Berechnung für Lastkombination %d"_cp, lk);
      return Fail(3, k);
    }
    for (int32_t i = 0; i < nn; ++i) {
      // Eight doubles per node, 64 bytes. There is no coordinate among them; a node's place comes
      // from the mesh by its index.
      const double* v = block_values.data() + std::size_t(i) * 8;
      FE_Node_Result& r = st.raw_nodes[i];
      r.index = i;
      r.bedding_pressure = v[0];
      r.mx = v[1];
      r.my = v[2];
      r.mxy = v[3];
      r.qx = v[4];
      r.qy = v[5];
      r.deflection = v[6];
      r.load_intensity = v[7];
    }
    using R = FE_Node_Result;
    namespace pr = plate_results;
    static const Extreme_Rows<R> rows[] = {
        {pr::ND_MIN_PRESSURE, pr::ND_MAX_PRESSURE, &R::bedding_pressure},
        {pr::ND_MIN_DEFLECTION, pr::ND_MAX_DEFLECTION, &R::deflection}};
    Fill_Extreme_Table(st.node_table, Start_Node, rows, pr::ND_MEAN_PRESSURE, pr::ND_SUM_PRESSURE,
                       &R::bedding_pressure, st.raw_nodes, nn);
  }
  if (m != nullptr && m->smooth_nodes != 0) {
    Smooth_Nodes(m, nn);
  } else {
    st.smooth_nodes_raw = true;
  }

  // Anchors.
  if (na > 0 && !Seek_Block(files.slot[2], block, na, 16)) {
    Message_Error(0, "beim Lesen der Ankerergebnisse aus FEM-Berechnung für Lastkombination %d"_cp, lk);
    return Fail(4, k);
  }
  {
    room(std::size_t(na) * 2);
    if (na > 0 && !Read_Doubles(files.slot[2], block_values.data(), na * 2, files.name[2])) {
      Message_Error(0, "beim Lesen der Ankerergebnisse aus FEM-Berechnung für Lastkombination %d"_cp, lk);
      return Fail(4, k);
    }
    for (int32_t i = 0; i < na; ++i) {
      const double* v = block_values.data() + std::size_t(i) * 2;
      FE_Anchor_Result& r = st.anchor_results[i];
      r.index = i;
      r.anchor_force = v[0];
      r.anchor_deflection = v[1];
    }
    using R = FE_Anchor_Result;
    namespace pr = plate_results;
    static const Extreme_Rows<R> rows[] = {
        {pr::AN_MIN_FORCE, pr::AN_MAX_FORCE, &R::anchor_force},
        {pr::AN_MIN_DEFLECTION, pr::AN_MAX_DEFLECTION, &R::anchor_deflection}};
    Fill_Extreme_Table(st.anchor_table, Start_Anchor, rows, pr::AN_MEAN_FORCE, pr::AN_SUM_FORCE,
                       &R::anchor_force, st.anchor_results, na);
  }
  // Reached only when all three files were read in full. Setting `cached` lets later calls for k
  // return at once.
  st.elements = ne;
  st.nodes = nn;
  st.anchors = na;
  st.cached = k;
  return 0;
}

// Kind 1 gives the anchors, 2 the load nodes, any other value the mesh nodes. The caller receives
// copies of its own, which a later reading of the mesh does not touch. On failure the arguments
// are left as they were.
int32_t Get_FE_Coordinates(int32_t* count_out, double** x, double** y, int32_t kind) {
  if (!Mesh_Ready()) return 1;
  int32_t n = g_mesh.nodes;
  const double* sx = g_mesh.node_x;
  const double* sy = g_mesh.node_y;
  if (kind == 1) {
    n = g_mesh.anchors;
    sx = g_mesh.anchor_x;
    sy = g_mesh.anchor_y;
  } else if (kind == 2) {
    n = g_mesh.load_nodes;
    sx = g_mesh.load_x;
    sy = g_mesh.load_y;
  }
  // The arrays passed in are released first, so the pointers must hold an earlier result or null,
  // not an uninitialised value. With a count of zero no new arrays are made.
  Mem_Free_Null(x);
  Mem_Free_Null(y);
  if (n > 0) {
    *x = static_cast<double*>(Mem_Calloc_Counted(sizeof(double) * std::size_t(n)));
    *y = static_cast<double*>(Mem_Calloc_Counted(sizeof(double) * std::size_t(n)));
    std::memcpy(*x, sx, sizeof(double) * std::size_t(n));
    std::memcpy(*y, sy, sizeof(double) * std::size_t(n));
  }
  *count_out = n;
  return 0;
}

int32_t Get_FE_Connectivity(int32_t* element_count_out, int32_t* per_element_out,
                            int32_t** nodes) {
  if (g_mesh.elements == -1 && Read_FE_Mesh() != 0) return 1;
  Mem_Free_Null(nodes);
  // The node numbers of element e begin at e times the nodes per element in the copy handed out.
  const int32_t n = g_mesh.elements * g_mesh.nodes_per_element;
  if (n > 0) {
    *nodes = static_cast<int32_t*>(Mem_Calloc_Counted(sizeof(int32_t) * std::size_t(n)));
    std::memcpy(*nodes, g_mesh.connectivity, sizeof(int32_t) * std::size_t(n));
  }
  *element_count_out = g_mesh.elements;
  *per_element_out = g_mesh.nodes_per_element;
  return 0;
}

// The centre is the mean of the element's nodes: corners (0, 0), (2, 0), (2, 1) and (0, 1) give
// (1, 0.5). An index outside the mesh gives a message and 1, with the outputs untouched.
int32_t Get_FE_Element_Centre(int32_t e, double* x_out, double* y_out) {
  if (g_mesh.elements == -1 && Read_FE_Mesh() != 0) return 1;
  if (e < 0 || e >= g_mesh.elements) {
    Message_Error(0, "%s", "Elementindex nicht vorhanden");
    return 1;
  }
  const int32_t k = g_mesh.nodes_per_element;
  double x = 0.0, y = 0.0;
  for (int32_t c = 0; c < k; ++c) {
    const int32_t node = g_mesh.connectivity[e * k + c];
    x += g_mesh.node_x[node];
    y += g_mesh.node_y[node];
  }
  *x_out = x / k;
  *y_out = y / k;
  return 0;
}

// Half the length-weighted mean of plate thickness plus load width, times the model's factor. With
// thickness 0.2, a segment of length 3 and width 0.1 and one of length 1 and width 0.3, the sum is
// 3 · 0.3 + 1 · 0.5 = 1.4; over the length 4 that is 0.35, and a factor of 1 gives 0.175. A result
// of 0 drops out of the choice in Smoothing_Width.
double Mean_Line_Load_Width() {
  const Plate_Model_Record* m = Get_Current_Plate_Model();
  if (m == nullptr || !(m->smooth_line_factor > 0.0)) return 0.0;
  double weighted = 0.0, total = 0.0;
  for (int32_t i = 0; i < m->segment_count; ++i) {
    const int32_t a = m->segment_node1[i], b = m->segment_node2[i];
    const double len =
        std::hypot(m->load_node_x[b] - m->load_node_x[a], m->load_node_y[b] - m->load_node_y[a]);
    weighted += len * (m->thickness + m->segment_width[i]);
    total += len;
  }
  if (!(total > 0.0)) return 0.0;  // no line load of any length
  return m->smooth_line_factor * 0.5 * weighted / total;
}
