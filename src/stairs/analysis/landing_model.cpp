// The plate model of the landings of one flight type: block selection,
// mesh, support points, joint lines and result arrays.
#include "stairs/analysis/landing_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "plate/plate_places.hpp"
#include "stairs/analysis/landing_solve.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr double kNoConsole = 0.01;  // cm: a console width up to this is none

// The dimensions of a flight type in cm with the kinds of its two ends.
struct Part_Ends {
  double foot_t, head_t, foot_l, head_l;
  int foot_connection, head_connection, foot_support, head_support;
  bool foot_intermediate;  // the foot landing is an intermediate landing
  bool head_upper;         // the head landing is the upper landing
};

// The geometry of the part as analysed; a part beyond the three flight
// types counts as a single flight of the record's input.
Part_Ends Read_Part_Ends(const Stairs_Record* r, int part,
                         const Analysed_Stairs_Geometry& geometry) {
  Part_Ends e{};
  const Flight_Type_Geometry geo = part >= 0 && part < kFlightTypesMax
                                       ? geometry.flights[part]
                                       : Derive_Flight_Type_Geometry(r, part);
  e.foot_t = geo.foot_thickness * 100.0;
  e.head_t = geo.head_thickness * 100.0;
  e.foot_l = geo.foot_landing_length * 100.0;
  e.head_l = geo.head_landing_length * 100.0;
  e.foot_connection = geo.foot_connection, e.head_connection = geo.head_connection;
  e.foot_support = geo.foot_support, e.head_support = geo.head_support;
  const bool single = r->flight_count == 1;
  e.foot_intermediate = !single && (part == 1 || part == 2 || part == 3);
  e.head_upper = single || part == 1;
  return e;
}

void Fill_Landing(const Stairs_Record* r, int kind, const Part_Ends& e, Landing_Choice* c) {
  c->kind = kind;
  const int m = r->flight_count;
  // The landing by its place (between two middle flights: as selected).
  if (kind == LANDING_KIND_LOWER) c->place = 0;
  if (kind == LANDING_KIND_UPPER) c->place = m;
  if (kind == LANDING_KIND_HEAD_OF_FIRST) c->place = 1;
  if (kind == LANDING_KIND_FOOT_OF_LAST) c->place = m - 1;
  c->at_foot = (kind == LANDING_KIND_LOWER || kind == LANDING_KIND_FOOT_OF_LAST) ? 1 : 0;
  c->support_code = c->at_foot ? e.foot_support : e.head_support;
  c->length = c->at_foot ? e.foot_l : e.head_l;
  c->thickness = c->at_foot ? e.foot_t : e.head_t;
  switch (kind) {
    case LANDING_KIND_LOWER:
      c->console_width = r->lower_console_strip_width;
      c->dead_load = r->lower_landing_extra_dead_load;
      c->live_load = r->lower_landing_live_load;
      c->cover_top = r->lower_landing_cover_top;
      c->cover_bottom = r->lower_landing_cover_bottom;
      c->base_top = r->lower_landing_base_reinf_top;
      c->base_bottom = r->lower_landing_base_reinf_bottom;
      break;
    case LANDING_KIND_UPPER:
      c->console_width = r->upper_console_strip_width;
      c->dead_load = r->upper_landing_extra_dead_load;
      c->live_load = r->upper_landing_live_load;
      c->cover_top = r->upper_landing_cover_top;
      c->cover_bottom = r->upper_landing_cover_bottom;
      c->base_top = r->upper_landing_base_reinf_top;
      c->base_bottom = r->upper_landing_base_reinf_bottom;
      break;
    default:
      c->console_width = r->intermediate_console_strip_width;
      c->dead_load = r->intermediate_landing_extra_dead_load;
      c->live_load = r->intermediate_landing_live_load;
      c->cover_top = r->intermediate_landing_cover_top;
      c->cover_bottom = r->intermediate_landing_cover_bottom;
      c->base_top = r->intermediate_landing_base_reinf_top;
      c->base_bottom = r->intermediate_landing_base_reinf_bottom;
      break;
  }
}

int Round_Down_Even(int n) { return n - n % 2; }
int Round_Up_Even(int n) { return n + n % 2; }

// From four flights on: block k by the kind of its landing, with the ends of
// the flight type whose end it is (the first flight's foot, the last one's
// head, else the head of the flight below it).
int Select_Block_By_Kind(const Stairs_Record* r, int part, int k, Landing_Choice* choice,
                         const Analysed_Stairs_Geometry& geometry) {
  const int m = r->flight_count;
  if (part != 0) return 0;
  const std::vector<int> places = Landing_Block_Places(m, k);
  if (places.empty()) return 0;
  const int place = places.front();
  int kind = LANDING_KIND_BETWEEN, type = Flight_Type_Of(place, m);
  if (place == 0) kind = LANDING_KIND_LOWER, type = 0;
  if (place == m) kind = LANDING_KIND_UPPER, type = 1;
  const Part_Ends e = Read_Part_Ends(r, type, geometry);
  const int support = kind == LANDING_KIND_LOWER ? e.foot_support : e.head_support;
  if (support >= 2) return 0;
  choice->place = place;
  Fill_Landing(r, kind, e, choice);
  return 1;
}

// The mesh parameter's divisions: 10 to 80.
int Clamp_Divisions(int n) { return n < 10 ? 10 : (n > 80 ? 80 : n); }

}  // namespace

int Select_Landing_Block(const Stairs_Record* r, int part, int k, Landing_Choice* choice,
                         const Analysed_Stairs_Geometry& geometry) {
  if (!r || !choice) return 0;
  std::memset(choice, 0, sizeof *choice);
  choice->kind = LANDING_KIND_NONE;
  const int blocks = r->landing_result_count;
  if (k < 0 || k >= blocks || blocks > kLandingBlocksMax) return 0;
  if (Landing_Blocks_By_Kind(r->flight_count))
    return Select_Block_By_Kind(r, part, k, choice, geometry);
  const Part_Ends e = Read_Part_Ends(r, part, geometry);
  int kind = LANDING_KIND_NONE;
  if (k == 0 && !e.foot_intermediate) {
    if (e.foot_support < 2) kind = LANDING_KIND_LOWER;
  } else if (k == blocks - 1 && e.head_upper && e.head_support < 2) {
    kind = LANDING_KIND_UPPER;
  } else if (part == 0 && k == 1) {
    if (!e.head_upper && e.head_support < 2) kind = LANDING_KIND_HEAD_OF_FIRST;
  } else if (part == 1 && e.foot_intermediate && k == 2) {
    if (e.foot_support < 2) kind = LANDING_KIND_FOOT_OF_LAST;
  }
  if (kind == LANDING_KIND_NONE) return 0;
  Fill_Landing(r, kind, e, choice);
  return 1;
}

bool Landing_Blocks_By_Kind(int flights) { return flights >= 4; }

int Landing_Block_Count_Of(int m) {
  if (!Landing_Blocks_By_Kind(m)) return (m < 0 ? 0 : m) + 1;
  return m == 4 ? 5 : 6;
}

int Landing_Block_Count(const Stairs_Record* r) {
  return r ? Landing_Block_Count_Of(r->flight_count) : 0;
}

std::vector<int> Landing_Block_Places(int m, int k) {
  const int blocks = Landing_Block_Count_Of(m);
  if (k < 0 || k >= blocks) return {};
  if (!Landing_Blocks_By_Kind(m)) return {k};
  if (k == 0) return {0};
  if (k == 1) return {1};
  if (k == blocks - 1) return {m};
  if (k == blocks - 2) return {m - 1};
  // The landings between two middle flights: from place 2 (block 2) or 3
  // (block 3) on, every second one up to m - 2.
  std::vector<int> places;
  for (int j = k; j <= m - 2; j += 2) places.push_back(j);
  return places;
}

int Landing_Block_Of_Place(int m, int place) {
  if (place < 0 || place > m) return -1;
  if (!Landing_Blocks_By_Kind(m)) return place;
  if (place == m) return Landing_Block_Count_Of(m) - 1;
  if (place == m - 1) return Landing_Block_Count_Of(m) - 2;
  if (place <= 1) return place;
  return place % 2 == 0 ? 2 : 3;
}

std::string Landing_Block_Places_Text(int m, int k) {
  if (!Landing_Blocks_By_Kind(m)) return "";
  const std::vector<int> places = Landing_Block_Places(m, k);
  if (places.empty() || places.front() == 0 || places.front() == m) return "";
  std::string text = places.size() > 1 ? " = Podeste zwischen Lauf " : " = Podest zwischen Lauf ";
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(places[i]) + " und " + std::to_string(places[i] + 1);
  }
  return text;
}

int Landing_Plate_Switch(const Stairs_Record* r, int k) {
  if (!r) return 0;
  if (k == 0) return r->print_landing_lower != 0;
  if (k == r->landing_result_count - 1) return r->print_landing_upper != 0;
  return r->print_landing_intermediate != 0;
}

namespace {
int g_mesh_refinement = 1;
}  // namespace

void Set_Landing_Mesh_Refinement(int f) { g_mesh_refinement = f == 2 ? 2 : 1; }

void Fit_Landing_Mesh(int* nx, int* ny) {
  std::int32_t x = *nx, y = *ny;
  Clamp_Plate_Divisions(&x, &y);
  // nx stays even: lowered to fit the elements, the next even count below.
  if (x % 2 != 0 && x > kPlateDivisionsMin) --x;
  *nx = x;
  *ny = y;
}

int Landing_Mesh_Divisions(int n, double w, double B, double L, int* nx_out, int* ny_out,
                           double d, bool rigid_joint) {
  int nx = 0, ny = 0;
  if (w != 0.0) n *= 2;
  const bool meshable = n >= 1 && B >= 0.1 && L >= 0.1;
  if (meshable) {
    nx = Round_Down_Even(n);
    double dx = B / nx;
    if (w > kNoConsole) {
      ny = static_cast<int>(L / dx + 0.999);
      if (ny > nx) {
        nx = Round_Down_Even(static_cast<int>(B / L * nx + 0.999));
        dx = B / nx;
        ny = static_cast<int>(L / dx + 0.999);
      }
    } else {
      // elements half as deep as wide
      ny = static_cast<int>(L / (dx / 2.0) + 0.999);
      if (ny > nx) {
        nx = Round_Down_Even(static_cast<int>(B / (2.0 * L / nx) + 0.999));
        const double dy = (B / nx) / 2.0;
        ny = static_cast<int>(L / dy + 0.999);
      }
    }
    nx = Clamp_Divisions(nx);
    ny = Clamp_Divisions(ny);
    // The side walls run along y, the back wall and the flights' joints
    // along x: the first element centre beside each of them lies within d,
    // so that the shear at d is read between centres on both sides of it.
    // Divisions that do so already stand; the others grow beyond the
    // parameter's 80 as far as the plate analysis meshes.
    auto count = [](double length, double most) {
      return static_cast<int>(
          std::min(std::ceil(length / most), static_cast<double>(kPlateDivisionsMax)));
    };
    if (d > 0.0) {
      const double h = 2.0 * d * (1.0 + 1e-9);
      if (B / nx > h) nx = std::max(nx, Round_Up_Even(count(B, h)));
      if (L / ny > h) ny = std::max(ny, count(L, h));
      Fit_Landing_Mesh(&nx, &ny);
    }
    // A rigid joint's line moment spreads from the edge y = L into the
    // plate over lengths of its width (its terms in sin(m pi x / B) decay
    // like exp(-m pi (L - y) / B)): the rows are no deeper than half the
    // width of the fewest columns, the elements that mesh means, also where
    // its columns were raised to the fewest.
    if (rigid_joint) {
      const double most = B / (2.0 * kPlateDivisionsMin) * (1.0 + 1e-9);
      if (L / ny > most) ny = std::max(ny, count(L, most));
      Fit_Landing_Mesh(&nx, &ny);
    }
    // The joint's line moment spreads alike over the width's lengths from
    // the edge: a narrow landing with a rigid joint that would have fewer
    // columns gets kLandingEdgeColumns, and rows no deeper than half their
    // width, so that the moments along the edge hold (14 x 127 on B
    // 1.15 m, L 5.20 m put one node 3.4 % off). Without a rigid joint the
    // free edge's moments come from a finer strip along it instead, and
    // the plate keeps the parameter's mesh: rows that fine along the whole
    // length cost a 0.90 x 6.00 m landing 16 x 200 elements for 10 x 27.
    if (d > 0.0 && rigid_joint && nx < kLandingEdgeColumns) {
      nx = kLandingEdgeColumns;
      const double most = B / (2.0 * kLandingEdgeColumns) * (1.0 + 1e-9);
      if (L / ny > most) ny = std::max(ny, count(L, most));
      Fit_Landing_Mesh(&nx, &ny);
    }
  }
  if (nx_out) *nx_out = nx;
  if (ny_out) *ny_out = ny;
  return meshable ? 1 : 0;
}

double Landing_Mesh_Reach(const Landing_Result_Block& block, double B, double L) {
  if (block.nx < 1 || block.ny < 1) return 0.0;
  return 0.5 * std::max(B / block.nx, L / block.ny);
}

int Landing_Wall_Node_Bits(double B, double L, int nx, int ny, int s, double w, int i, int j) {
  if (nx < 1 || ny < 1 || i < 0 || i > nx || j < 0 || j > ny) return 0;
  const double dx = B / nx, dy = L / ny;
  const bool side = i == 0 || i == nx, back = j == 0 && s == 0;
  if (w <= kNoConsole) return (back ? 1 : 0) | (i == 0 ? 2 : 0) | (i == nx ? 4 : 0);
  // On consoles: the back corners start the zones at the back; a grid line
  // at a zone's end lies outside it (as exact arithmetic has it).
  if (j == 0 && side) return i == 0 ? 1 : 2;
  const Plate_Places places(B, L);
  // Within the zone at the start (v < h + w) or at the end (v > size - w -
  // h) of a wall divided at h.
  auto at_start = [&](double v, double h) { return places.Before(v, h + w); };
  auto at_end = [&](double v, double size, double h) { return places.Before(size - w - h, v); };
  if (side) {
    const double yj = j * dy;
    const int right = i == nx ? 1 : 0;
    return (s == 1 && at_start(yj, dy) ? (1 << right) : 0) | (at_end(yj, L, dy) ? (4 << right) : 0);
  }
  if (!back) return 0;
  const double xi = i * dx;
  return (at_start(xi, dx) ? 1 : 0) | (at_end(xi, B, dx) ? 2 : 0);
}

int Place_Landing_Supports(double B, double L, int nx, int ny, int s, double w, double* x,
                           double* y, int* bits, int capacity) {
  if (nx < 1 || ny < 1) return 0;
  const double dx = B / nx, dy = L / ny;
  int count = 0;
  bool overflow = false;
  // Node (i, j) where a wall holds it, at x = 0 or B on the side walls.
  auto place = [&](int i, int j) {
    const int b = Landing_Wall_Node_Bits(B, L, nx, ny, s, w, i, j);
    if (b == 0) return;
    if (count >= capacity) {
      overflow = true;
      return;
    }
    if (x) x[count] = i == 0 ? 0.0 : (i == nx ? B : i * dx);
    if (y) y[count] = j * dy;
    if (bits) bits[count] = b;
    ++count;
  };
  // The left wall from its back corner, the back wall between its corners,
  // the right wall from its back corner.
  for (int j = 0; j <= ny; ++j) place(0, j);
  for (int i = 1; i <= nx - 1; ++i) place(i, 0);
  for (int j = 0; j <= ny; ++j) place(nx, j);
  return overflow ? -1 : count;
}

void Check_Landing_Holds(Landing_Result_Block* block, double B, double L, int s, double w) {
  if (!block || !block->nodes) return;
  Landing_Hold_Check& h = block->hold;
  h = Landing_Hold_Check{};
  const int nx = block->nx, ny = block->ny;
  if (nx < 1 || ny < 1 || block->node_count != (nx + 1) * (ny + 1)) return;
  const double dx = B / nx, dy = L / ny;
  bool moved = false;
  for (int n = 0; n < block->node_count; ++n) moved = moved || !block->nodes[n].held;
  if (!moved) return;
  const int corners[4][2] = {{0, 0}, {nx, 0}, {0, ny}, {nx, ny}};
  for (int n = 0; n < block->node_count; ++n) {
    const Landing_Node_Result& node = block->nodes[n];
    // The nodes' places as the mesh file gives them, to its decimals.
    const long i = std::lround(node.x / dx), j = std::lround(node.y / dy);
    if (i < 0 || i > nx || j < 0 || j > ny) continue;
    const int bits = Landing_Wall_Node_Bits(B, L, nx, ny, s, w, static_cast<int>(i),
                                            static_cast<int>(j));
    if (bits == 0 && node.held) ++h.stray_nodes;
    for (int g = 0; g < 4; ++g) {
      if (!(bits & (1 << g))) continue;
      ++h.line_nodes[g];
      if (node.held) ++h.line_held[g];
    }
    for (int k = 0; k < 4; ++k)
      if (bits != 0 && !node.held && i == corners[k][0] && j == corners[k][1])
        h.free_corners |= 1 << k;
  }
  bool failed = h.stray_nodes > 0 || h.free_corners != 0;
  for (int g = 0; g < 4; ++g) failed = failed || h.line_held[g] != h.line_nodes[g];
  if (failed) block->flags |= LANDING_SUPPORT_FAILED;
}

int Landing_Wall_Group(int consoles, int side, int at_back) {
  if (consoles) return (at_back ? 1 : 3) + (side > 0 ? 1 : 0);
  return side < 0 ? 1 : 2 + (side > 0 ? 1 : 0);
}

void Landing_Flight_Strips(int kind, int N, double B, double b, Landing_Flight_Strip strips[2],
                           int place) {
  // The flight whose end lies on segment 0 and on segment 1.
  int flight0 = 1, flight1 = 1;
  switch (kind) {
    case LANDING_KIND_UPPER: flight0 = flight1 = N; break;
    case LANDING_KIND_HEAD_OF_FIRST: flight0 = 1, flight1 = 2; break;
    case LANDING_KIND_FOOT_OF_LAST: flight0 = N, flight1 = N - 1; break;
    case LANDING_KIND_BETWEEN: flight0 = place, flight1 = place + 1; break;
    default: break;
  }
  auto strip = [&](int flight) { return N > 1 && flight % 2 == 0 ? B - b : 0.0; };
  strips[0] = {flight0, strip(flight0), strip(flight0) + b};
  strips[1] = {flight1, strip(flight1), strip(flight1) + b};
}

int Support_Line_Points(const Landing_Result_Block* block, int bit, std::vector<int>* index,
                        std::vector<double>* positions) {
  if (!block || !block->supports || !index || !positions) return 0;
  index->clear();
  positions->clear();
  for (int i = 0; i < block->support_count; ++i)
    if (block->supports[i].group_bits & bit) index->push_back(i);
  if (index->size() < 2) return 0;
  const Landing_Support_Result& a = block->supports[index->front()];
  const Landing_Support_Result& e = block->supports[index->back()];
  const bool along_x = e.x - a.x >= 0.001;
  for (int i : *index) {
    const Landing_Support_Result& p = block->supports[i];
    positions->push_back(along_x ? p.x - a.x : p.y - a.y);
  }
  for (std::size_t k = 1; k < positions->size(); ++k)
    if (!((*positions)[k] > (*positions)[k - 1])) return 0;
  return 1;
}

void Mark_Landing_Support_Lines(Landing_Result_Block* block, double B, double L) {
  if (!block || !block->supports) return;
  const Plate_Places places(B, L);
  for (int i = 0; i < block->support_count; ++i) {
    Landing_Support_Result& p = block->supports[i];
    const bool side = places.Same(p.x, 0.0) || places.Same(p.x, B);
    const bool end = places.Same(p.y, 0.0) || places.Same(p.y, L);
    p.corner = side && end ? 1 : 0;
  }
  std::vector<int> index;
  std::vector<double> s;
  for (int g = 0; g < 4; ++g) {
    Landing_Bench_Result& bench = block->benches[g];
    bench = Landing_Bench_Result{};
    if (!Support_Line_Points(block, 1 << g, &index, &s)) continue;
    bench.points = static_cast<int32_t>(index.size());
    bench.length = s.back();
  }
}

namespace {

int g_left_out_support = -1;

}  // namespace

void Leave_Out_Landing_Support(int point) { g_left_out_support = point; }

namespace {

// The linear plate B x L, t thick, of modulus E, meshed nx x ny.
void Set_Up_Plate(Plate_Model_Record* model, double B, double L, double t, double E, int nx,
                  int ny) {
  model->mode = 1;
  model->size_x = B;
  model->size_y = L;
  model->thickness = t;
  model->e_modulus = E;
  model->div_x = nx;
  model->div_y = ny;
  model->bedding_modulus = 0.0;
  model->pressure_cap = -1.0;
  model->anchor_plastic_check = 0;
  model->anchor_utilisation_limit = 0.0;
  model->segment_divisions = 0;
  model->line_stiffening = 0.0;
}

// The landing's support points into the model (fixed, without springs or
// radii), their group bits into bits. The number of points, below 1 when
// they do not fit.
int Set_Up_Supports(Plate_Model_Record* model, const Landing_Choice& c, double B, int nx,
                    int ny, int* bits, int capacity) {
  double* x = model->anchor_value[ANCHOR_X];
  double* y = model->anchor_value[ANCHOR_Y];
  int points = Place_Landing_Supports(B, c.length, nx, ny, c.support_code, c.console_width, x,
                                      y, bits, capacity);
  if (points > 1 && g_left_out_support >= 0 && g_left_out_support < points) {
    for (int i = g_left_out_support; i + 1 < points; ++i)
      x[i] = x[i + 1], y[i] = y[i + 1], bits[i] = bits[i + 1];
    --points;
  }
  if (points < 1) return points;
  model->anchor_count = points;
  for (int i = 0; i < points; ++i) {
    model->anchor_value[ANCHOR_SPRING][i] = -1.0;
    model->anchor_value[ANCHOR_ROTATION][i] = 0.0;
    model->anchor_value[ANCHOR_INNER_RADIUS][i] = 0.0;
    model->anchor_value[ANCHOR_OUTER_RADIUS][i] = 0.0;
    model->anchor_value[ANCHOR_SYMBOL][i] = 0.0;
  }
  return points;
}

// The flights rest on the edge y = L, each over its own width. They run
// alternately in the front strip 0 .. b (the first, third, ...) and in
// the back strip B - b .. B; a single flight has the same strip at its
// foot and at its head. Segment 0 carries the side that the line-load
// cases give it (the foot of the flight for the lower landing and the
// intermediate landing below the last flight, the head of the first
// flight for the one above it), segment 1 the other side.
void Set_Up_Joint_Lines(Plate_Model_Record* model, const Landing_Flight_Strip strips[2],
                        double L) {
  model->load_node_count = 4;
  model->segment_count = 2;
  const double lx[4] = {strips[0].x0, strips[0].x1, strips[1].x0, strips[1].x1};
  for (int i = 0; i < 4; ++i) {
    model->load_node_x[i] = lx[i];
    model->load_node_y[i] = L;
  }
  model->segment_node1[0] = 0;
  model->segment_node2[0] = 1;
  model->segment_node1[1] = 2;
  model->segment_node2[1] = 3;
}

// The result arrays of the block for the mesh nx x ny and its support
// points (their places and group bits), its support lines and the flights
// on its joints. false when an array cannot be had or the points are not
// sound.
bool Set_Up_Result_Arrays(Landing_Result_Block* block, const Plate_Model_Record& model,
                          const int* bits, int points, int nx, int ny, double B, double L,
                          const Landing_Flight_Strip strips[2], int flights) {
  if (block->elements) MEM_FREE(block->elements);
  if (block->nodes) MEM_FREE(block->nodes);
  if (block->supports) MEM_FREE(block->supports);
  block->elements = nullptr;
  block->nodes = nullptr;
  block->supports = nullptr;
  block->node_count = (nx + 1) * (ny + 1);
  block->element_count = nx * ny;
  block->support_count = points;
  block->nodes = static_cast<Landing_Node_Result*>(
      MEM_CALLOC(static_cast<std::size_t>(block->node_count), sizeof(Landing_Node_Result)));
  block->elements = static_cast<Landing_Element_Result*>(MEM_CALLOC(
      static_cast<std::size_t>(block->element_count), sizeof(Landing_Element_Result)));
  block->supports = static_cast<Landing_Support_Result*>(
      MEM_CALLOC(static_cast<std::size_t>(points), sizeof(Landing_Support_Result)));
  if (!block->nodes || !block->elements || !block->supports) return false;
  int filled = 0;
  for (int i = 0; i < points; ++i, ++filled) {
    Landing_Support_Result& s = block->supports[i];
    s.x = model.anchor_value[ANCHOR_X][i];
    s.y = model.anchor_value[ANCHOR_Y][i];
    s.group_bits = bits[i];
  }
  if (filled != block->support_count || block->supports[points - 1].group_bits == 0) return false;
  Mark_Landing_Support_Lines(block, B, L);
  for (int i = 0; i < 2; ++i) {
    block->flight_number[i] = strips[i].flight;
    block->flight_type[i] = Flight_Type_Of(strips[i].flight, flights);
    block->flight_strip[i][0] = strips[i].x0;
    block->flight_strip[i][1] = strips[i].x1;
  }
  return true;
}

// The flights whose foot and head rest on the landing, with their joints.
struct Landing_Flights {
  const Flight_Result_Block* foot;
  const Flight_Result_Block* head;
  int foot_connection, head_connection;
};

// Each side takes the reactions and the joint of the flight that rests
// there: on an intermediate landing the part's flight on one side and its
// neighbour on the other (up to three flights), from four flights on each
// flight by its own type.
Landing_Flights Landing_Flights_Of(const Stairs_Record* r, const Landing_Choice& c,
                                   const Part_Ends& e, const Flight_Result_Block* flight,
                                   const Part_Ends& n, const Flight_Result_Block* next,
                                   const Stairs_Calc_Context& context) {
  Landing_Flights f{flight, flight, e.foot_connection, e.head_connection};
  if (c.kind == LANDING_KIND_HEAD_OF_FIRST) {
    f.foot = next;
    f.foot_connection = n.foot_connection;
  } else if (c.kind == LANDING_KIND_FOOT_OF_LAST) {
    f.head = next;
    f.head_connection = n.head_connection;
  } else if (Landing_Blocks_By_Kind(r->flight_count)) {
    // The head of the flight below, the foot of the one above.
    const int m = r->flight_count;
    const int below = c.kind == LANDING_KIND_LOWER ? -1
                      : c.kind == LANDING_KIND_UPPER ? 1 : Flight_Type_Of(c.place, m);
    const int above = c.kind == LANDING_KIND_UPPER ? -1
                      : c.kind == LANDING_KIND_LOWER ? 0 : Flight_Type_Of(c.place + 1, m);
    if (below >= 0) {
      f.head = &r->flight_results[below];
      f.head_connection = context.geometry.flights[below].head_connection;
    }
    if (above >= 0) {
      f.foot = &r->flight_results[above];
      f.foot_connection = context.geometry.flights[above].foot_connection;
    }
  }
  return f;
}

}  // namespace

int Analyse_Landing_Plates(Stairs_Record* r, int part, int process_number, std::FILE* errors,
                           const Stairs_Calc_Context& context) {
  if (!r) return 1;
  Plate_Model_Record model;
  Line_Load_Values lines;
  Init_Plate_Model(&model, 0, 0, 0);
  Clear_Line_Load_Values(&lines);
  // Every way out of here gives back the model and the line loads; the
  // solver stage frees them itself and leaves them empty.
  struct Cleanup {
    Plate_Model_Record* m;
    Line_Load_Values* l;
    ~Cleanup() {
      Free_Plate_Model(m);
      Free_Line_Load_Values(l);
    }
  } cleanup{&model, &lines};

  const Part_Ends e = Read_Part_Ends(r, part, context.geometry);
  const double B = r->stairwell_width;
  const double b = r->flight_width;
  const double E = (r->materials.concrete ? r->materials.concrete[0].ecm : 0.0) / 10.0;
  const double gamma = r->unit_weight_slab * 1e-6;
  const Flight_Result_Block* flight =
      (part >= 0 && part < kFlightTypesMax) ? &r->flight_results[part] : nullptr;
  // The flight type on the other side of an intermediate landing of up to
  // three flights: above the first flight and below the last one lies the
  // middle flight (the second), or with two flights the other flight.
  const int neighbour = part == 0 ? (r->flight_count > 2 ? 2 : 1)
                                  : (r->flight_count > 2 ? 2 : 0);
  const Part_Ends n = Read_Part_Ends(r, neighbour, context.geometry);
  const Flight_Result_Block* next = &r->flight_results[neighbour];
  const int blocks = std::min(r->landing_result_count, kLandingBlocksMax);

  for (int k = part; k < blocks; ++k) {
    Landing_Choice c;
    if (!Select_Landing_Block(r, part, k, &c, context.geometry)) continue;
    Landing_Result_Block* block = &r->landing_results[k];
    const double L = c.length, t = c.thickness, w = c.console_width;

    // The mesh resolves the effective depth of the landing's shear design
    // and the moments a rigid joint puts in.
    const double d = Landing_Shear_Depth(c);
    const Landing_Flights f = Landing_Flights_Of(r, c, e, flight, n, next, context);
    const bool rigid = (c.kind != LANDING_KIND_UPPER && f.foot_connection == 1) ||
                       (c.kind != LANDING_KIND_LOWER && f.head_connection == 1);
    int nx = 0, ny = 0;
    if (r->flight_count < 1 ||
        !Landing_Mesh_Divisions(r->plate_analysis_param, w, B, L, &nx, &ny, d, rigid)) {
      block->nx = block->ny = 0;
      // A landing that is there but that no mesh divides is named.
      if (L > 0.001 && Landing_Plate_Switch(r, k) && errors)
        std::fprintf(errors, " Podestplatte %d nicht berechnet: Länge %.2f cm zu kurz für ein FE-Netz\n"_cp,
                     k + 1, L);
      continue;
    }
    nx *= g_mesh_refinement;
    ny *= g_mesh_refinement;
    Fit_Landing_Mesh(&nx, &ny);
    block->nx = nx;
    block->ny = ny;
    const int capacity = nx + 1 + 2 * ny;
    Free_Plate_Model(&model);
    Init_Plate_Model(&model, capacity, 4, 2);

    // The print control decides which plates are analysed.
    if (!Landing_Plate_Switch(r, k)) {
      if (k == blocks - 1) return 0;
      continue;
    }
    if (B < 0.1 || L < 0.1 || t < 0.1) continue;

    Set_Up_Plate(&model, B, L, t, E, nx, ny);
    block->analysed = 1;
    block->flags |= LANDING_ANALYSED;
    if (w > kNoConsole) block->flags |= LANDING_ON_CONSOLES;

    std::vector<int> bits(static_cast<std::size_t>(capacity), 0);
    const int points = Set_Up_Supports(&model, c, B, nx, ny, bits.data(), capacity);
    if (points < 1) {
      Remove_FE_Files(process_number);
      return 1;
    }
    Landing_Flight_Strip strips[2];
    Landing_Flight_Strips(c.kind, r->flight_count, B, b, strips, c.place);
    Set_Up_Joint_Lines(&model, strips, L);
    if (!Set_Up_Result_Arrays(block, model, bits.data(), points, nx, ny, B, L, strips,
                              r->flight_count)) {
      Remove_FE_Files(process_number);
      return 1;
    }

    Landing_Plate_Loads loads;
    loads.unit_weight = gamma;
    loads.dead_load = c.dead_load * 1e-4;
    loads.live_load = c.live_load * 1e-4;
    loads.category = r->live_load_category;
    loads.shear_depth = d;
    // Segment 0 takes the foot's joint but on the upper landing and at the
    // head of the first (or the lower) flight; segment 1 the head's but on
    // the lower landing and at the foot of the last flight's neighbour.
    const bool head_on_0 = c.kind == LANDING_KIND_UPPER || c.kind == LANDING_KIND_HEAD_OF_FIRST ||
                           c.kind == LANDING_KIND_BETWEEN;
    const bool foot_on_1 = c.kind == LANDING_KIND_LOWER || c.kind == LANDING_KIND_HEAD_OF_FIRST ||
                           c.kind == LANDING_KIND_BETWEEN;
    block->flight_connection[0] = head_on_0 ? f.head_connection : f.foot_connection;
    block->flight_connection[1] = foot_on_1 ? f.foot_connection : f.head_connection;
    block->flags &= ~LANDING_SUPPORT_FAILED;
    const int rc = Solve_Landing_Plate(r, k, c.kind, block, &model, &lines, loads,
                                       f.foot_connection, f.head_connection, f.foot, f.head,
                                       process_number, errors, context);
    if (rc != 0) return 1;
    // The control sum cannot see a support that is missing: what the plate
    // held is counted against its walls.
    Check_Landing_Holds(block, B, L, c.support_code, w);
  }
  return 0;
}
