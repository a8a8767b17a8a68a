// Plate model record, line-load values and the strips of wide line loads.
#include "plate/plate_model.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/geometry/geometry.hpp"
#include "common/memory.hpp"
#include "common/workfiles.hpp"

namespace {

// Manages the arrays of the plate model and line-load records, splits wide line loads into
// parallel strips, and keeps the process-wide current model and file stem. Resizing hands the old
// pointers to the reallocation, so a record must be initialised before it is resized or copied
// into. The splitting takes its geometry from the current model and its loads from the caller;
// without a current model it yields no pieces. The folder must be set before the stem, and the
// stem before file names are built from it.
Plate_Model_Record* g_current = nullptr;
char g_stem[kBaseNameMax + 1] = "";
std::string g_folder;  // empty: the base path's folder

template <class T>
void Resize_Array(T** p, std::int32_t n) {
  if (n <= 0) {
    Mem_Free_Null(p);
    return;
  }
  *p = static_cast<T*>(Mem_Realloc_Counted(*p, sizeof(T) * static_cast<std::size_t>(n), 0));
}

template <class T>
void Fill(T* p, std::int32_t n, T v) {
  for (std::int32_t i = 0; i < n; ++i) p[i] = v;
}

template <class T>
void Copy(T* dst, const T* src, std::int32_t n) {
  if (n > 0 && dst != nullptr && src != nullptr) {
    std::memcpy(dst, src, sizeof(T) * static_cast<std::size_t>(n));
  }
}

// Collects copies of the six pointers so that loops can treat them alike. After a reallocation
// they must go back through Store_Value_Arrays, or the record keeps stale addresses.
double** Value_Arrays(Line_Load_Values* r, double** v) {
  v[0] = r->value1;
  v[1] = r->value2;
  v[2] = r->value3;
  v[3] = r->value4;
  v[4] = r->value5;
  v[5] = r->value6;
  return v;
}

void Store_Value_Arrays(Line_Load_Values* r, double* const* v) {
  r->value1 = v[0];
  r->value2 = v[1];
  r->value3 = v[2];
  r->value4 = v[3];
  r->value5 = v[4];
  r->value6 = v[5];
}

}  // namespace

// Resets contents as well as lengths: the anchor columns, nodes and segments get their defaults
// again, so fill them after this call. Negative counts act as 0.
void Resize_Plate_Model(Plate_Model_Record* m, std::int32_t anchors, std::int32_t nodes,
                        std::int32_t segments) {
  if (anchors < 0) anchors = 0;
  if (nodes < 0) nodes = 0;
  if (segments < 0) segments = 0;
  for (int c = 0; c < kPlateAnchorColumns; ++c) {
    Resize_Array(&m->anchor_value[c], anchors);
    Fill(m->anchor_value[c], anchors, c == ANCHOR_CAPACITY ? -1.0 : 0.0);
  }
  m->anchor_count = anchors;
  Resize_Array(&m->load_node_x, nodes);
  Resize_Array(&m->load_node_y, nodes);
  Fill(m->load_node_x, nodes, 0.0);
  Fill(m->load_node_y, nodes, 0.0);
  m->load_node_count = nodes;
  Resize_Array(&m->segment_node1, segments);
  Resize_Array(&m->segment_node2, segments);
  Resize_Array(&m->segment_width, segments);
  Fill(m->segment_node1, segments, std::int32_t{0});
  Fill(m->segment_node2, segments, std::int32_t{0});
  Fill(m->segment_width, segments, -1.0);
  m->segment_count = segments;
}

// For a record that owns no arrays yet, because the clearing drops old pointers without freeing
// them. It has to come before the resize, which would otherwise reallocate from indeterminate
// pointers.
void Init_Plate_Model(Plate_Model_Record* m, std::int32_t anchors, std::int32_t nodes,
                      std::int32_t segments) {
  std::memset(m, 0, sizeof *m);  // the arrays start empty
  m->mode = 0;
  m->pressure_cap = -1.0;
  m->anchor_plastic_check = 1;
  m->anchor_utilisation_limit = 0.95;
  m->segment_divisions = 1;
  m->line_stiffening = 100.0;
  m->max_passes = 1;
  m->smooth_divisor = 1.0;
  m->smooth_line_factor = 1.0;
  m->smooth_thickness_factor = 0.5;
  m->smooth_narrow_factor = 0.25;
  m->smooth_min_width = 0.0;
  Resize_Plate_Model(m, anchors, nodes, segments);
}

void Copy_Plate_Model(Plate_Model_Record* dst, const Plate_Model_Record* src) {
  if (dst == src) return;
  Resize_Plate_Model(dst, src->anchor_count, src->load_node_count, src->segment_count);
  // The assignment below overwrites these pointers with those of src. They are saved here and put
  // back afterwards; otherwise both records would own the same blocks.
  Plate_Model_Record keep = *dst;  // the destination's own arrays
  *dst = *src;
  for (int c = 0; c < kPlateAnchorColumns; ++c) {
    dst->anchor_value[c] = keep.anchor_value[c];
    Copy(dst->anchor_value[c], src->anchor_value[c], src->anchor_count);
  }
  dst->load_node_x = keep.load_node_x;
  dst->load_node_y = keep.load_node_y;
  dst->segment_node1 = keep.segment_node1;
  dst->segment_node2 = keep.segment_node2;
  dst->segment_width = keep.segment_width;
  Copy(dst->load_node_x, src->load_node_x, src->load_node_count);
  Copy(dst->load_node_y, src->load_node_y, src->load_node_count);
  Copy(dst->segment_node1, src->segment_node1, src->segment_count);
  Copy(dst->segment_node2, src->segment_node2, src->segment_count);
  Copy(dst->segment_width, src->segment_width, src->segment_count);
}

void Free_Plate_Model(Plate_Model_Record* m) {
  if (m != nullptr) {
    for (int c = 0; c < kPlateAnchorColumns; ++c) Mem_Free_Null(&m->anchor_value[c]);
    m->anchor_count = 0;
    Mem_Free_Null(&m->load_node_x);
    Mem_Free_Null(&m->load_node_y);
    m->load_node_count = 0;
    Mem_Free_Null(&m->segment_node1);
    Mem_Free_Null(&m->segment_node2);
    Mem_Free_Null(&m->segment_width);
    m->segment_count = 0;
  }
  // Cleared whichever record is freed, and for null too; a caller still using another model must
  // set it again.
  g_current = nullptr;
}

void Clear_Line_Load_Values(Line_Load_Values* r) { std::memset(r, 0, sizeof *r); }

// Starts from null pointers and ignores what r holds, so it suits only a record without arrays.
void Alloc_Line_Load_Values(Line_Load_Values* r, std::int32_t n) {
  r->load_case = 0;
  double* v[6] = {};
  for (auto& p : v) {
    Resize_Array(&p, n);
    Fill(p, n, 0.0);
  }
  Store_Value_Arrays(r, v);
}

// Leaves added elements unset; the caller has to write them.
void Resize_Line_Load_Values(Line_Load_Values* r, std::int32_t n) {
  double* v[6];
  Value_Arrays(r, v);
  for (auto& p : v) Resize_Array(&p, n);
  Store_Value_Arrays(r, v);
}

void Free_Line_Load_Values(Line_Load_Values* r) {
  double* v[6];
  Value_Arrays(r, v);
  for (auto& p : v) Mem_Free_Null(&p);
  Store_Value_Arrays(r, v);
}

// in and out must be different records, since out is written while input values are still to be
// read. The first four arrays of in need one value per segment of the current model; its value5
// and value6 are not used.
void Build_Line_Load_Segments(std::int32_t n, const Line_Load_Values* in,
                              std::int32_t* node_count_out, double** node_x,
                              double** node_y, std::int32_t* segment_count_out,
                              std::int32_t** node1, std::int32_t** node2,
                              Line_Load_Values* out) {
  const Plate_Model_Record* m = g_current;
  const std::int32_t s = m != nullptr ? m->segment_count : 0;
  // Count the pieces exactly: a line load without width gives one, one with
  // width gives n (none for n below 1).
  std::int32_t pieces = 0;
  // Must follow the same rules as the fill loop below, which would otherwise write past the
  // arrays. Widths -1, 30 and -1 with n = 3 give 1 + 3 + 1 = 5 pieces and 10 nodes.
  for (std::int32_t i = 0; i < s; ++i) {
    if (!(m->segment_width[i] > 0.0)) {
      pieces += 1;
    } else if (n >= 1) {
      pieces += n;
    }
  }
  Resize_Array(node_x, 2 * pieces);
  Resize_Array(node_y, 2 * pieces);
  Resize_Array(node1, pieces);
  Resize_Array(node2, pieces);
  out->load_case = in->load_case;
  Resize_Line_Load_Values(out, pieces);
  double* v_in[6];
  double* v_out[6];
  Value_Arrays(const_cast<Line_Load_Values*>(in), v_in);
  Value_Arrays(out, v_out);

  std::int32_t k = 0;
  for (std::int32_t i = 0; i < s; ++i) {
    const double w = m->segment_width[i];
    std::int32_t count = 1, centre = 0;
    double offset = 0.0, step = 0.0, factor = 1.0, piece_width = 0.0, piece_count = 1.0;
    if (w > 0.0) {
      if (n < 1) continue;
      count = n;
      // Strips lie symmetrically about the line: w = 30 and n = 3 give step 10, offsets -10, 0 and
      // 10, and a third of the load each. centre is 3 / 2 = 1, the middle strip; for n = 4 it is
      // strip 2, half a step off the line.
      step = w / n;
      offset = -w / 2 + step / 2;
      factor = 1.0 / n;
      centre = n / 2;
      piece_width = w;
      piece_count = n;
    }
    const std::int32_t a = m->segment_node1[i], b = m->segment_node2[i];
    for (std::int32_t j = 0; j < count; ++j, offset += step, ++k) {
      double x1 = m->load_node_x[a], y1 = m->load_node_y[a];
      double x2 = m->load_node_x[b], y2 = m->load_node_y[b];
      Offset_Segment(&x1, &y1, &x2, &y2, offset);
      (*node_x)[2 * k] = x1;
      (*node_y)[2 * k] = y1;
      (*node_x)[2 * k + 1] = x2;
      (*node_y)[2 * k + 1] = y2;
      (*node1)[k] = 2 * k;
      (*node2)[k] = 2 * k + 1;
      for (int c = 0; c < 4; ++c) v_out[c][k] = v_in[c][i] * factor;
      // One strip stands for the whole line: w = 30 and n = 3 give value5 as 0, 30, 0 and value6
      // as 0, 3, 0. A line without width gets 0 and 1.
      v_out[4][k] = j == centre ? piece_width : 0.0;
      v_out[5][k] = j == centre ? piece_count : 0.0;
    }
  }
  *node_count_out = 2 * pieces;
  *segment_count_out = pieces;
}

Plate_Model_Record* Get_Current_Plate_Model() { return g_current; }
void Set_Current_Plate_Model(Plate_Model_Record* model) { g_current = model; }

int Set_Plate_File_Stem(std::int32_t number) {
  char suffix[16] = "";
  // Two digits are a minimum: 7 gives _07 and 123 gives _123.
  if (number >= 0) std::snprintf(suffix, sizeof suffix, "_%2.2d", static_cast<int>(number));
  const char* base = Get_Base_Path();
  if (!base) base = "";
  // snprintf returns the full length even when it cuts the text, so the check below also catches
  // an overlong path.
  const int n = !g_folder.empty()
                    ? std::snprintf(g_stem, sizeof g_stem, "%s/%s%s", g_folder.c_str(),
                                    Path_Name_Part(base), suffix)
                    : std::snprintf(g_stem, sizeof g_stem, "%s%s", base, suffix);
  // Room for the longest suffix (".fin") within the name limit.
  if (n < 0 || n + 4 > kBaseNameMax) {
    g_stem[0] = '\0';
    return 1;
  }
  return 0;
}

// Takes effect at the next Set_Plate_File_Stem; the present stem stays as it is.
void Set_Plate_File_Folder(const char* folder) { g_folder = folder ? folder : ""; }

const char* Get_Plate_File_Stem() { return g_stem; }

char* Plate_File_Name(char* buffer, int n, const char* suffix) {
  if (buffer == nullptr || n < 1) return nullptr;
  const int len = std::snprintf(buffer, static_cast<std::size_t>(n), "%s%s", g_stem, suffix);
  // An empty stem gives null, so a failed Set_Plate_File_Stem cannot lead to a file named by its
  // suffix alone. A stem of 10 characters with .fin needs n of at least 15, counting the
  // terminator.
  if (len < 0 || len >= n || g_stem[0] == '\0') return nullptr;
  return buffer;
}
