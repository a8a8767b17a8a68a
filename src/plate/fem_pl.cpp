#include "plate/fem_pl.hpp"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/replacing_file.hpp"
#include "common/text/error_causes.hpp"
#include "plate/bin_file.hpp"
#include "plate/element.hpp"
#include "plate/fem_internal.hpp"
#include "plate/fem_state.hpp"
#include "plate/fem_work.hpp"
#include "plate/kernels.hpp"
#include "plate/llemat.hpp"
#include "plate/plate_model.hpp"
#include "plate/pool.hpp"
#include "plate/progdr.hpp"
#include "plate/skyline.hpp"

using fem::A;
using fem::IA;
using std::int32_t;
using std::int64_t;

namespace fem {

FE_Solver_Input input;
FE_Solver_Settings settings;
FE_Line_Table lines;
FE_Anchor_Table anchors;
FE_Work_Area wa;
FE_Sums sums;
Result_Slots slots;

namespace {
std::FILE* g_trace = stderr;
}

long trace_lines = 0;

void Trace(const char* format, ...) {
  ++trace_lines;
  if (!g_trace) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_trace, format, args);
  va_end(args);
}

double Single(float v) { return static_cast<double>(v); }

}  // namespace fem

double Fem_Poisson(std::int32_t mode) { return fem::Single(mode == 1 ? 0.2f : 0.3f); }

void Fem_Set_Trace_Stream(std::FILE* stream) { fem::g_trace = stream; }

void Fem_Bedding_Switch_Hook(std::int32_t*) {}
void Fem_Bedding_Step_Hook(float*, float*) {}

namespace {

using namespace fem;

// List-directed reading of the input records: each record starts on a new
// line, takes its values in order across lines and ends at "/" or after its
// last value, where the rest of the line is skipped.
class Record_Reader {
 public:
  explicit Record_Reader(std::string text) : text_(std::move(text)) {}
  bool failed() const { return failed_; }
  const std::string& text() const { return text_; }
  // Where the next record starts; a later position to go on from.
  std::size_t position() const { return pos_; }
  void skip_to(std::size_t pos) { pos_ = pos < text_.size() ? pos : text_.size(); }

  struct Item {
    bool is_int;
    void* target;
  };

  void Read(std::initializer_list<Item> items) {
    bool ended = false;
    for (const Item& it : items) {
      if (ended || failed_) break;
      std::string tok;
      const int r = Next_Token(tok);
      if (r == 0) {  // end of file
        failed_ = true;
        break;
      }
      if (r == 2) {  // "/"
        ended = true;
        break;
      }
      char* end = nullptr;
      if (it.is_int) {
        const long v = std::strtol(tok.c_str(), &end, 10);
        *static_cast<int32_t*>(it.target) = static_cast<int32_t>(v);
      } else {
        for (char& c : tok)
          if (c == 'd' || c == 'D') c = 'e';  // exponent letter of list-directed output
        *static_cast<double*>(it.target) = std::strtod(tok.c_str(), &end);
      }
      if (end == nullptr || *end != '\0') failed_ = true;
    }
    // rest of the line
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    if (pos_ < text_.size()) ++pos_;
  }

 private:
  // 1 value, 2 slash, 0 end of file
  int Next_Token(std::string& tok) {
    while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) ||
                                   text_[pos_] == ',')) {
      ++pos_;
    }
    if (pos_ >= text_.size()) return 0;
    if (text_[pos_] == '/') {
      return 2;
    }
    const std::size_t b = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
           text_[pos_] != ',' && text_[pos_] != '/') {
      ++pos_;
    }
    tok.assign(text_, b, pos_ - b);
    return 1;
  }

  std::string text_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

Record_Reader::Item I(int32_t& v) { return {true, &v}; }
Record_Reader::Item D(double& v) { return {false, &v}; }

// The anchor records as read last: their text and the values read from it.
struct Kept_Anchor_Records {
  bool valid = false;
  int32_t count = 0;
  std::string text;
  std::vector<double> values;
};

// Reads records 1 to 15; status 5 for a file cut short, 6 for a line table
// that does not fit.
int32_t Read_Input(std::string text) {
  Record_Reader r(std::move(text));
  FE_Solver_Input& in = input;
  in = FE_Solver_Input{};
  r.Read({I(in.mode)});
  r.Read({D(in.size_x), D(in.size_y), D(in.thickness), I(in.div_x), I(in.div_y)});
  r.Read({D(in.e_modulus)});
  r.Read({I(in.line_count), I(in.line_node_count)});
  if (r.failed()) return FEM_STATUS_NO_INPUT;
  if (in.line_count < 0 || in.line_count > kMaxLines || in.line_node_count < 0 ||
      in.line_node_count > kMaxLineNodes) {
    return FEM_STATUS_LINE_TABLE;
  }
  for (int i = 0; i < in.line_node_count; ++i) {
    lines.node_x[i] = lines.node_y[i] = 0.0;
    r.Read({D(lines.node_x[i]), D(lines.node_y[i])});
  }
  r.Read({D(in.line_stiffening)});
  r.Read({D(in.bedding_modulus), D(in.pressure_cap), D(in.sigb1)});
  r.Read({D(in.self_weight)});
  r.Read({D(in.area_load)});
  for (int i = 0; i < in.line_count; ++i) {
    double* v = lines.value[i];
    lines.start[i] = lines.end[i] = 0;
    for (int k = 0; k < 6; ++k) v[k] = 0.0;
    r.Read({I(lines.start[i]), I(lines.end[i]), D(v[0]), D(v[1]), D(v[2]), D(v[3]), D(v[4]),
            D(v[5])});
    if (lines.start[i] < 0 || lines.start[i] >= in.line_node_count || lines.end[i] < 0 ||
        lines.end[i] >= in.line_node_count) {
      return FEM_STATUS_LINE_TABLE;
    }
  }
  r.Read({I(in.anchor_count), I(in.anchor_plastic_check), D(in.anchor_utilisation_limit)});
  if (in.anchor_count > kMaxAnchors) in.anchor_count = kMaxAnchors;
  if (in.anchor_count < 0) in.anchor_count = 0;
  // The anchor records are the same text for every combination of a plate:
  // records read whole up to the end of a line give the same values again.
  static Kept_Anchor_Records kept;
  const std::size_t from = r.position();
  if (kept.valid && kept.count == in.anchor_count &&
      r.text().compare(from, kept.text.size(), kept.text) == 0) {
    std::memcpy(anchors.v, kept.values.data(), kept.values.size() * sizeof(double));
    r.skip_to(from + kept.text.size());
  } else {
    kept.valid = false;
    for (int a = 0; a < in.anchor_count; ++a) {
      double* v = anchors.v[a];
      for (int k = 0; k < 8; ++k) v[k] = 0.0;
      r.Read({D(v[0]), D(v[1]), D(v[2]), D(v[3]), D(v[4]), D(v[5]), D(v[6]), D(v[7])});
    }
    const std::size_t to = r.position();
    if (!r.failed() && to > from && r.text()[to - 1] == '\n') {
      kept.text.assign(r.text(), from, to - from);
      kept.count = in.anchor_count;
      kept.values.assign(&anchors.v[0][0], &anchors.v[0][0] + 8 * in.anchor_count);
      kept.valid = true;
    }
  }
  r.Read({I(in.mesh_flag)});
  r.Read({I(in.max_passes)});
  r.Read({D(in.convergence_factor)});
  if (r.failed()) return FEM_STATUS_NO_INPUT;
  Clamp_Plate_Divisions(&in.div_x, &in.div_y);
  return FEM_STATUS_OK;
}

void Derive_Settings() {
  FE_Solver_Settings& s = settings;
  s = FE_Solver_Settings{};
  s.poisson = Fem_Poisson(input.mode);
  const double c = input.bedding_modulus;
  const double f = 1.0 / Single(0.96f);
  switch (input.mode) {
    case 1:
      s.anchor_model = 1;
      s.contact_law = 2;
      s.iterate = 0;
      s.ramp_passes = 1;
      s.k_default = -1.0;
      s.bedding_start = f * c;
      s.bedding_target = f * c;
      s.tolerance_factor = Single(0.002f);
      break;
    case 2:
      s.anchor_model = 4;
      s.contact_law = 3;
      s.iterate = 1;
      s.ramp_passes = 5;
      s.k_default = 2100.0;
      s.bedding_start = Single(0.001f) * c;
      s.bedding_target = c;
      s.tolerance_factor = Single(0.005f);
      break;
    default:
      s.anchor_model = 2;
      s.contact_law = 2;
      s.iterate = 1;
      s.ramp_passes = 1;
      s.k_default = 2100.0;
      s.bedding_start = Single(0.001f) * f * c;
      s.bedding_target = f * c;
      s.tolerance_factor = Single(0.002f);
      break;
  }
  const double p = input.convergence_factor;
  if (p > Single(1e-6f)) s.tolerance_factor = p >= Single(1e-5f) ? p : Single(1e-5f);
  s.locate_tolerance = 0.001;
  s.yield_softening = Single(1e-4f);
  s.nodes = (input.div_x + 1) * (input.div_y + 1);
  s.elements = input.div_x * input.div_y;
  s.dofs = 3 * s.nodes;
  s.dx = input.size_x / input.div_x;
  s.dy = input.size_y / input.div_y;
  for (int a = 0; a < input.anchor_count; ++a) {
    if (anchors.v[a][2] == -1.0) anchors.v[a][2] = s.k_default;
    if (anchors.v[a][3] == -1.0) anchors.v[a][3] = s.k_default;
  }
}

// The work area, kept from one call to the next while the mesh needs no more.
struct Kept_Work_Area {
  std::int32_t block = -1;
  std::uint64_t serial = 0;
  std::int64_t count = 0;
};
Kept_Work_Area g_work;

bool Work_Area_Held() {
  return g_work.block >= 0 && Pool_Block_Serial(g_work.block) == g_work.serial &&
         g_work.serial != 0;
}

void Release_Work_Area() {
  if (Work_Area_Held()) {
    const int16_t b16 = static_cast<int16_t>(g_work.block);
    Ref_Pool_Free(&b16);
  }
  g_work = Kept_Work_Area{};
}

// Binds a work area of at least `need` reals; false when it cannot be had.
bool Bind_Work_Area(std::int64_t need) {
  if (need < 1) need = 1;
  if (!Work_Area_Held() || g_work.count < need) {
    Release_Work_Area();
    static double base_array[1];
    int64_t index = 0;
    const int32_t block = Pool_Alloc(base_array, 8, need, &index);
    if (block < 0) return false;
    g_work.block = block;
    g_work.serial = Pool_Block_Serial(block);
    g_work.count = need;
  }
  Fem_Bind_Work_Area(static_cast<double*>(Pool_Block_Address(g_work.block)), g_work.count);
  wa.limit = g_work.count;
  return true;
}

// The factorised stiffness of the linear mode stays in the work area (the
// profile, beside it the saved profile without springs) together with the
// inputs it was made from; a call with the same inputs skips the assembly
// and the factorisation.
struct Kept_Factorisation {
  bool valid = false;
  std::vector<double> key;
};
Kept_Factorisation g_kept;
std::vector<double> g_key;  // inputs of the current call
bool g_keep = true;
long g_reused = 0;

// Everything the stiffness of the linear mode, with its springs, depends on,
// and where it lies in the work area.
void Make_Stiffness_Key(std::vector<double>& key) {
  key.clear();
  auto put = [&](double v) { key.push_back(v); };
  put(static_cast<double>(g_work.serial));
  put(static_cast<double>(g_work.count));
  put(wa.prof);
  put(wa.maxa);
  put(wa.nwk);
  put(input.mode);
  put(input.div_x);
  put(input.div_y);
  put(input.size_x);
  put(input.size_y);
  put(input.thickness);
  put(input.e_modulus);
  put(settings.poisson);
  put(settings.bedding_start);
  put(settings.anchor_model);
  put(settings.locate_tolerance);
  put(input.anchor_count);
  for (int a = 0; a < input.anchor_count; ++a) {
    for (int k = 0; k < 6; ++k) put(anchors.v[a][k]);
  }
}

bool Same_Key(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Results of earlier calls by their whole input: the solver's answer depends
// on nothing else, so a call with the same input file, stem and load case
// appends the same blocks and returns the same status and sums.
struct Kept_Result {
  int32_t status = 0;
  double sums[10] = {};
  std::string block[3];  // bytes appended to the element, node and anchor files
  std::vector<double> solution;  // the nodal solution in grid order
  bool mesh = false;     // the call wrote (or kept) the mesh file below
  std::string mesh_name;
  std::vector<double> mesh_key;
};
struct Kept_Results {
  bool on = true;
  std::unordered_map<std::string, Kept_Result> by_input;
  std::size_t bytes = 0;
  long hits = 0;
};
Kept_Results g_results;
std::vector<double> g_last_solution;

// The input file that the last call could not open or read, and why.
struct Read_Failure {
  std::string file;
  int error = 0;
};
Read_Failure g_read_failure;

// The nodal solution of the work area in grid order.
void Take_Solution(std::vector<double>& out) {
  const int32_t nn = fem::settings.nodes;
  out.resize(3 * static_cast<std::size_t>(nn));
  for (int32_t g = 0; g < nn; ++g) {
    const int32_t n = fem::Solver_Node(g);
    for (int f = 0; f < 3; ++f) out[3 * static_cast<std::size_t>(g) + f] = fem::A(fem::wa.sol + 3 * n + f);
  }
}
constexpr std::size_t kKeptResultBytes = std::size_t(64) << 20;

std::string Result_Key(const std::string& full, const std::string& stem, int32_t load_case,
                       const std::string& text) {
  std::string key;
  key.reserve(full.size() + stem.size() + text.size() + 8);
  key.append(full).push_back('\0');
  key.append(stem).push_back('\0');
  key.append(reinterpret_cast<const char*>(&load_case), sizeof load_case);
  key.append(text);
  return key;
}

bool Slots_Open() {
  return slots.slot[0] >= 0 && slots.slot[1] >= 0 && slots.slot[2] >= 0;
}

}  // namespace

void Fem_Keep_Results(int on) {
  const long hits = g_results.hits;
  g_results = Kept_Results{};
  g_results.on = on != 0;
  g_results.hits = hits;
}

long Fem_Reused_Results() { return g_results.hits; }

void Fem_Keep_Factorisation(int on) {
  g_keep = on != 0;
  if (!g_keep) {
    g_kept = Kept_Factorisation{};
    fem::Forget_Kept_Grid();
  }
}

long Fem_Reused_Factorisations() { return g_reused; }

std::int64_t Fem_Work_Area_Reals() { return Work_Area_Held() ? g_work.count : 0; }

void Fem_Release_Work_Area() {
  Release_Work_Area();
  g_kept = Kept_Factorisation{};
  fem::Forget_Kept_Grid();
}

namespace fem {

bool stiffness_kept = false;
std::string* captured[3] = {nullptr, nullptr, nullptr};

namespace {
std::string g_result_names[3];
std::string g_write_failure;
std::string g_write_failure_file;
int g_write_failure_error = 0;
}  // namespace

void Note_Write_Failure(const std::string& name, int error) {
  if (!g_write_failure.empty()) return;
  g_write_failure_error = error != 0 ? error : EIO;
  g_write_failure_file = name;
  g_write_failure = name + ": " + Error_Cause(g_write_failure_error);
}

const std::string& Result_File_Name(int file) { return g_result_names[file]; }

std::uint64_t Work_Area_Serial() { return g_work.serial; }

// Factorises and solves the profile of the current pass; in the linear mode
// the kept factorisation is used when the stiffness inputs are unchanged.
void Solve_Pass(int32_t& singular) {
  const int32_t nn = settings.dofs;
  const int32_t substitute_only = -1;
  if (stiffness_kept) {
    singular = 0;
    ++g_reused;
    Skyline_Solve(wa.prof, wa.maxa, wa.sol, nn, substitute_only, singular);
    return;
  }
  if (!(g_keep && input.mode == 1)) {
    const int32_t one = 1;
    Skyline_Solve(wa.prof, wa.maxa, wa.sol, nn, one, singular);
    return;
  }
  const int32_t keep_going = 0;
  Skyline_Factorise(wa.prof, wa.maxa, nn, keep_going, singular);
  if (singular == 0) {
    g_kept.key.swap(g_key);
    g_kept.valid = true;
  }
  Skyline_Solve(wa.prof, wa.maxa, wa.sol, nn, substitute_only, singular);
}

}  // namespace fem

namespace {

const char* const kExt[3] = {".ele", ".kne", ".ane"};

void Open_Result_Files(const std::string& stem, int32_t load_case) {
  for (int i = 0; i < 3; ++i) {
    const std::string& name = fem::g_result_names[i] = stem + kExt[i];
    const int len = static_cast<int>(name.size());
    errno = 0;
    if (load_case == 1) {
      Ref_Bin_Delete(name.c_str(), len);
      const int16_t mode = 1;
      slots.slot[i] = static_cast<int16_t>(Ref_Bin_Create(name.c_str(), &mode, len));
    } else {
      const int16_t mode = 2;
      slots.slot[i] = static_cast<int16_t>(Ref_Bin_Open(name.c_str(), &mode, len));
      const int32_t offset = 0;
      const int16_t origin = 2;
      if (slots.slot[i] >= 0 && Ref_Bin_Seek(&slots.slot[i], &offset, &origin) < 0)
        fem::Note_Write_Failure(name, errno);
    }
    if (slots.slot[i] < 0) fem::Note_Write_Failure(name, errno);
  }
}

// Pending writes go out at the close: a close that fails lost them.
void Close_Result_Files() {
  for (int i = 0; i < 3; ++i) {
    if (slots.slot[i] >= 0 && Ref_Bin_Close(&slots.slot[i]) < 0)
      fem::Note_Write_Failure(fem::g_result_names[i], errno);
    slots.slot[i] = -1;
  }
}

// A call that could not write all it wrote has no results.
void End_On_Write_Failure(int32_t* status) {
  if (!fem::g_write_failure.empty()) *status = FEM_STATUS_WRITE_FAILED;
}

}  // namespace

void FEM_PL(const char* name, const int32_t* stem_length, int32_t* status,
            const int32_t* load_case, double* sums_out, int name_length) {
  fem::g_write_failure.clear();
  // The whole name, without its trailing padding; the stem is taken from it.
  int len = name ? name_length : 0;
  if (len > 0) {
    const void* nul = std::memchr(name, '\0', static_cast<std::size_t>(len));
    if (nul) len = static_cast<int>(static_cast<const char*>(nul) - name);
  }
  while (len > 0 && name[len - 1] == ' ') --len;
  const std::string full(name ? name : "", static_cast<std::size_t>(len < 0 ? 0 : len));
  int stem_n = *stem_length;
  if (stem_n < 1 || stem_n > len) stem_n = len;
  const std::string stem = full.substr(0, static_cast<std::size_t>(stem_n));

  // An input file that is there but cannot be opened or read is the
  // machine's failure, named with its cause; the caller has just written it.
  g_read_failure = Read_Failure{};
  const int fault = full.empty() ? 0 : File_Step_Fault("read", full.c_str());
  errno = 0;
  std::FILE* f = full.empty() || fault ? nullptr : std::fopen(full.c_str(), "r");
  if (!f) {
    if (!full.empty()) g_read_failure = {full, fault ? fault : errno ? errno : EIO};
    *status = FEM_STATUS_NO_INPUT;
    return;
  }
  g_last_solution.clear();
  std::string text;
  {
    char buf[8192];
    std::size_t n;
    errno = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const int error = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (error) {
      // Part of the records is no input: nothing is solved from it.
      g_read_failure = {full, error};
      *status = FEM_STATUS_NO_INPUT;
      return;
    }
  }
  Open_Result_Files(stem, *load_case);

  // A call with an input seen before gives its results again, provided the
  // mesh file it left is still there as it was.
  std::string key;
  if (g_results.on) {
    key = Result_Key(full, stem, *load_case, text);
    const auto it = g_results.by_input.find(key);
    if (it != g_results.by_input.end() && Slots_Open() &&
        (!it->second.mesh || fem::Mesh_File_Is(it->second.mesh_name, it->second.mesh_key))) {
      const Kept_Result& kept = it->second;
      for (int i = 0; i < 3; ++i) {
        const int32_t count = static_cast<int32_t>(kept.block[i].size());
        if (count > 0 && Ref_Bin_Write_Long(&slots.slot[i], kept.block[i].data(), &count) < 0)
          fem::Note_Write_Failure(fem::g_result_names[i], errno);
      }
      for (int i = 0; i < 10; ++i) sums_out[i] = kept.sums[i];
      *status = kept.status;
      g_last_solution = kept.solution;
      ++g_results.hits;
      Close_Result_Files();
      End_On_Write_Failure(status);
      return;
    }
  }
  std::string captured[3];
  const bool capture = g_results.on && Slots_Open();
  // Room for as much as the last capture took.
  static std::size_t last_capture[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    fem::captured[i] = capture ? &captured[i] : nullptr;
    if (capture) captured[i].reserve(last_capture[i]);
  }
  const long traces = fem::trace_lines;

  *status = FEM_STATUS_OK;
  int32_t st = Read_Input(std::move(text));
  for (int i = 0; i < 10; ++i) sums_out[i] = 0.0;
  fem::sums = FE_Sums{};
  fem::stiffness_kept = false;
  bool meshed = false;
  if (st == FEM_STATUS_OK) {
    Derive_Settings();
    // The work area is sized from the mesh; a kept one serves while it is
    // large enough.
    if (!Bind_Work_Area(fem::Work_Area_Need())) {
      *status = FEM_STATUS_NO_MEMORY;
      for (auto& c : fem::captured) c = nullptr;
      Close_Result_Files();
      End_On_Write_Failure(status);
      return;
    }
    st = fem::Set_Up_Mesh(stem, g_keep);
    meshed = st == FEM_STATUS_OK && input.mesh_flag > 0;
  }
  if (st == FEM_STATUS_OK && g_keep && input.mode == 1) {
    Make_Stiffness_Key(g_key);
    fem::stiffness_kept = g_kept.valid && Same_Key(g_key, g_kept.key);
  }
  // Any other call overwrites the profile.
  if (!fem::stiffness_kept) g_kept.valid = false;
  if (st == FEM_STATUS_OK) st = fem::Assemble();
  if (st != FEM_STATUS_OK) {
    if (st == FEM_STATUS_ANCHOR_OVERLOAD) sums_out[7] = fem::sums.u;
  } else {
    st = fem::Contact_Iteration();
    if (st == FEM_STATUS_SINGULAR) {
      if (fem::sums.a > 0.0) sums_out[7] = fem::sums.u;
    } else {
      fem::Evaluate_Results(st, sums_out);
      if (st == FEM_STATUS_OK || st == FEM_STATUS_NO_CONVERGENCE || st == FEM_STATUS_ANCHOR_MOMENTS)
        Take_Solution(g_last_solution);
    }
  }
  *status = st;
  fem::stiffness_kept = false;
  for (auto& c : fem::captured) c = nullptr;
  Close_Result_Files();
  Fem_Bind_Work_Area(nullptr, 0);
  if (!fem::g_write_failure.empty()) {
    *status = FEM_STATUS_WRITE_FAILED;
    g_last_solution.clear();
    return;
  }

  // Kept for a later call with the same input (not a shortage of memory,
  // which depends on more than the input, nor a call that traced).
  if (capture && st != FEM_STATUS_NO_MEMORY && fem::trace_lines == traces) {
    Kept_Result kept;
    kept.status = st;
    for (int i = 0; i < 10; ++i) kept.sums[i] = sums_out[i];
    std::size_t size = key.size();
    for (int i = 0; i < 3; ++i) {
      size += captured[i].size();
      last_capture[i] = captured[i].size();
      kept.block[i] = std::move(captured[i]);
    }
    kept.solution = g_last_solution;
    size += kept.solution.size() * sizeof(double);
    kept.mesh = meshed;
    if (meshed && !fem::Written_Mesh(kept.mesh_name, kept.mesh_key)) return;
    if (g_results.bytes + size > kKeptResultBytes) {
      g_results.by_input.clear();
      g_results.bytes = 0;
    }
    g_results.bytes += size;
    g_results.by_input.insert_or_assign(std::move(key), std::move(kept));
  }
}

const char* Fem_Write_Failure() { return fem::g_write_failure.c_str(); }

const char* Fem_Read_Failure_File(int* error) {
  if (g_read_failure.file.empty()) return nullptr;
  if (error) *error = g_read_failure.error;
  return g_read_failure.file.c_str();
}

const std::vector<double>& Fem_Last_Solution() { return g_last_solution; }

const char* Fem_Write_Failure_File(int* error) {
  if (fem::g_write_failure.empty()) return nullptr;
  if (error) *error = fem::g_write_failure_error;
  return fem::g_write_failure_file.c_str();
}
