#pragma once
// The plate model of one rectangular landing plate handed to the plate
// analysis, the line-load values of one load combination, and the
// process-wide current model and file stem that the driver sets and the
// mesh and result readers use.
//
// Units: cm and kN.  All arrays are counted heap blocks owned by their
// record (Mem_Realloc_Counted / Mem_Free_Null).

#include <cstdint>

// Mesh divisions of the plate analysis: at least 10 and at most 200 in each
// direction and at most 16000 elements (the solver's profile and the result
// files grow with them). Meshes of 10 to 80 divisions lie within both.
inline constexpr std::int32_t kPlateDivisionsMin = 10;
inline constexpr std::int32_t kPlateDivisionsMax = 200;
inline constexpr std::int32_t kPlateElementsMax = 16000;

// The divisions the solver meshes for nx and ny: each brought into
// kPlateDivisionsMin .. kPlateDivisionsMax, then, where the elements exceed
// kPlateElementsMax, the larger one lowered until they fit.
inline void Clamp_Plate_Divisions(std::int32_t* nx, std::int32_t* ny) {
  auto clamp = [](std::int32_t n) {
    return n < kPlateDivisionsMin ? kPlateDivisionsMin
                                  : (n > kPlateDivisionsMax ? kPlateDivisionsMax : n);
  };
  *nx = clamp(*nx);
  *ny = clamp(*ny);
  if (*nx * *ny <= kPlateElementsMax) return;
  if (*nx >= *ny)
    *nx = kPlateElementsMax / *ny;
  else
    *ny = kPlateElementsMax / *nx;
}

inline constexpr int kPlateAnchorColumns = 9;
// Columns of Plate_Model_Record::anchor_value (0-based).
enum Plate_Anchor_Column {
  ANCHOR_X = 0,
  ANCHOR_Y = 1,
  ANCHOR_SPRING = 2,       // -1: the solver's default
  ANCHOR_ROTATION = 3,     // rotational spring; -1: the solver's default
  ANCHOR_INNER_RADIUS = 4,
  ANCHOR_OUTER_RADIUS = 5,
  ANCHOR_SYMBOL = 6,       // symbol size of the contour plot only
  ANCHOR_CAPACITY = 7,     // tension capacity (default -1)
  ANCHOR_PRESTRESS = 8,
};

struct Plate_Model_Record {
  std::int32_t mode;           // 1 linear (the staircase), 2 contact, other half-space
  double size_x;
  double size_y;
  double thickness;
  double e_modulus;
  std::int32_t div_x;          // written clamped (Clamp_Plate_Divisions)
  std::int32_t div_y;
  double sigb1;
  double bedding_modulus;
  double pressure_cap;         // -1
  std::int32_t anchor_count;
  std::int32_t anchor_plastic_check;      // 1
  double anchor_utilisation_limit;        // 0.95
  double* anchor_value[kPlateAnchorColumns];
  std::int32_t load_node_count;
  double* load_node_x;
  double* load_node_y;
  std::int32_t segment_count;
  std::int32_t* segment_node1;  // 0-based load-node numbers
  std::int32_t* segment_node2;
  double* segment_width;        // -1: a line load without width
  std::int32_t segment_divisions;  // 1
  double line_stiffening;       // 100
  double self_weight;
  double area_load;
  std::int32_t max_passes;      // 1
  double convergence_factor;
  std::int32_t smooth_elements;
  std::int32_t smooth_nodes;
  double smooth_divisor;            // 1
  double smooth_line_factor;        // 1
  double smooth_thickness_factor;   // 0.5
  double smooth_narrow_factor;      // 0.25
  double smooth_min_width;          // 0
};

// Load values of the line loads for one load combination; one element per
// line load in each array.
struct Line_Load_Values {
  std::int32_t load_case;  // 1-based combination number
  double* value1;          // load at the start node
  double* value2;          // load at the end node
  double* value3;          // second component at the start node
  double* value4;          // second component at the end node
  double* value5;          // strip width
  double* value6;          // weight of the line's deflection samples
};

void Init_Plate_Model(Plate_Model_Record* model, std::int32_t anchor_count,
                      std::int32_t load_node_count, std::int32_t segment_count);
void Resize_Plate_Model(Plate_Model_Record* model, std::int32_t anchor_count,
                        std::int32_t load_node_count, std::int32_t segment_count);
void Copy_Plate_Model(Plate_Model_Record* dst, const Plate_Model_Record* src);
// Frees the arrays and clears the current model, so that the result readers
// no longer reach a freed model.
void Free_Plate_Model(Plate_Model_Record* model);

void Clear_Line_Load_Values(Line_Load_Values* rec);
void Alloc_Line_Load_Values(Line_Load_Values* rec, std::int32_t n);
void Resize_Line_Load_Values(Line_Load_Values* rec, std::int32_t n);
void Free_Line_Load_Values(Line_Load_Values* rec);

// Splits every line load with a positive width into `divisions` parallel
// strips of the current model (a line load without width stays one piece;
// with divisions below 1 a line load with width gives none).  The output
// arrays are reallocated to exactly the pieces generated: 2 nodes and one
// segment per piece.
void Build_Line_Load_Segments(std::int32_t divisions, const Line_Load_Values* lines,
                              std::int32_t* node_count_out, double** node_x_out,
                              double** node_y_out, std::int32_t* segment_count_out,
                              std::int32_t** node1_out, std::int32_t** node2_out,
                              Line_Load_Values* lines_out);

// Current model and stem ---------------------------------------------------

Plate_Model_Record* Get_Current_Plate_Model();
void Set_Current_Plate_Model(Plate_Model_Record* model);
// The stem of the plate work files: the base path followed by "_%02d" for
// numbers 0 and above.  Returns 0, or 1 when the name would not leave room
// for a suffix within 260 characters (the stem is then empty).
int Set_Plate_File_Stem(std::int32_t number);
// A folder for the work files in place of the base path's (the base
// path's name part is kept); null or "" the base path's folder again.
void Set_Plate_File_Folder(const char* folder);
const char* Get_Plate_File_Stem();
// stem + suffix into buffer (n bytes); null when it does not fit.
char* Plate_File_Name(char* buffer, int n, const char* suffix);
