// General cross-section model of a standard design section.

#include "rcdesign/section_model_build.hpp"

#include <cmath>
#include <vector>

#include "common/text/cp850.hpp"
#include "concrete/section_plots.hpp"
#include "material/material_laws.hpp"
#include "material/material_set.hpp"
#include "rcdesign/section_design_record.hpp"

// Turns a design record and a material set into a section model: first the concrete law, then the
// concrete as a closed polygon or as circles, then a steel law and a point group for each bar
// layer or ring bar. All parts pass through Model_Builder, which owns the model until release, so
// a failure anywhere turns the remaining additions into no-ops and one check near the end is
// enough. The shares are filled in the order the point groups are made. The stream serves a single
// model and is then closed.
double Point_Group_Shares[128];
std::FILE* Section_Model_Table_Stream = nullptr;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBarArea = 0.0001;  // m², the unit bar the design scales

struct Point {
  double y, z;
};

// Adds elements to a model under construction; the first failure frees
// the model and makes every later call fail.
class Model_Builder {
 public:
  // Takes ownership of the model; a null model simply starts the builder in the failed state.
  explicit Model_Builder(Section_Model* model) : model_(model) {}
  ~Model_Builder() {
    if (model_ != nullptr) Free_Section_Model(model_);
  }
  Model_Builder(const Model_Builder&) = delete;
  Model_Builder& operator=(const Model_Builder&) = delete;

  bool ok() const { return model_ != nullptr; }
  void Abort() { Fail(); }
  // Ends the builder's ownership, so the destructor no longer frees the model; ok() is false from
  // here on, so this has to be the last call.
  Section_Model* release() {
    Section_Model* m = model_;
    model_ = nullptr;
    return m;
  }

  // Owns the law from the moment of the call: it is freed here if the model has already failed or
  // the add is refused. That lets a caller pass a freshly made law without checking it, and a null
  // law counts as a failure.
  Stress_Strain_Law* Law(Stress_Strain_Law* law) {
    if (!ok() || law == nullptr) {
      if (law != nullptr) Free_Stress_Strain_Law(law);
      return Fail();
    }
    if (!Add_Section_Law(model_, law)) {
      Free_Stress_Strain_Law(law);
      return Fail();
    }
    return law;
  }
  Section_Node* Node(int id, double y, double z) {
    if (!ok()) return nullptr;
    Section_Node* n = New_Section_Node(id, y, z);
    if (n == nullptr) return Fail();
    if (!Add_Section_Node(model_, n)) {
      Free_Section_Node(n);
      return Fail();
    }
    return n;
  }
  Section_Edge* Edge(int id, Section_Node* a, Section_Node* b) {
    if (!ok()) return nullptr;
    Section_Edge* e = New_Section_Edge(id, a, b, 0.0);
    if (e == nullptr) return Fail();
    if (!Add_Section_Edge(model_, e)) {
      Free_Section_Edge(e);
      return Fail();
    }
    return e;
  }
  Section_Group* Group(Section_Group* g) {
    // The group argument is made before this test runs, so a group can arrive after the model has
    // failed and has to be freed here.
    if (!ok() || g == nullptr) {
      if (g != nullptr) Free_Section_Group(g);
      return Fail();
    }
    if (!Add_Section_Group(model_, g)) {
      Free_Section_Group(g);
      return Fail();
    }
    return g;
  }

 private:
  // Returns nullptr_t so that every adder can return it whatever its pointer type. Elements handed
  // out earlier must not be used after this, which is why callers test ok() or the returned
  // pointer first.
  std::nullptr_t Fail() {
    if (model_ != nullptr) Free_Section_Model(model_);
    model_ = nullptr;
    return nullptr;
  }
  Section_Model* model_;
};

Stress_Strain_Law* Steel_Law(const Material_Set* ms, int entry, int code) {
  // The index is not checked here; the callers keep entry below n_rebar.
  const Rebar_Entry& r = ms->rebar[entry];
  return Steel_Law_By_Grade(ms->newer_code, r.grade_index, r.fyd, r.ftd, r.eps_su, r.law_strain,
                            r.es, code);
}

// Concrete outline of types 0 to 2 (m), in the order of the outline.
std::vector<Point> Outline(const Section_Design_Record* rec, double a, double s, double c) {
  const double h = rec->height * 0.01, t1 = rec->top_thickness * 0.01;
  const double t2 = rec->bottom_thickness * 0.01;
  // The factor 0.005 halves a width and converts it to metres: 30 cm gives 0.15.
  const double hw = rec->web_width * 0.005, hf = rec->top_width * 0.005;
  const double hg = rec->bottom_width * 0.005;
  switch (rec->design_type) {
    case 0:
      // Origin at the centre with z downward, so the bottom edge is h/2 - s: a 50 cm height
      // without reductions spans -0.25 to 0.25.
      return {{hw - c, h / 2 - s}, {c - hw, h / 2 - s}, {c - hw, a - h / 2}, {hw - c, a - h / 2}};
    case 1:
      // The side reduction takes concrete off the web sides and the flange underside: t1 = 0.20
      // and c = 0.02 put the underside at 0.18.
      if (hw <= hf)
        return {{hf, a},          {hf, t1 - c},     {hw - c, t1 - c}, {hw - c, h - s},
                {c - hw, h - s},  {c - hw, t1 - c}, {-hf, t1 - c},    {-hf, a}};
      // With a web wider than the flange, the exposed step faces upward, so the reduction moves it
      // down instead, from 0.20 to 0.22.
      return {{hf - c, a},   {hf - c, t1 + c}, {hw, t1 + c},     {hw, h - s},
              {-hw, h - s},  {-hw, t1 + c},    {c - hf, t1 + c}, {c - hf, a}};
    default:
      return {{hf - c, a},          {hf - c, t1 - c},     {hw - c, t1 - c},
              {hw - c, h - t2 + c}, {hg - c, h - t2 + c}, {hg - c, h - s},
              {c - hg, h - s},      {c - hg, h - t2 + c}, {c - hw, h - t2 + c},
              {c - hw, t1 - c},     {c - hf, t1 - c},     {c - hf, a}};
  }
}

}  // namespace

Section_Model* Build_Section_Model(const Section_Design_Record* rec, const Material_Set* ms,
                                   int concrete_law_code, double top_reduction,
                                   double bottom_reduction, double side_reduction,
                                   int steel_law_code, int32_t* point_group_count, int32_t flags) {
  if (rec == nullptr || ms == nullptr || ms->concrete == nullptr || ms->n_concrete != 1)
    return nullptr;
  const int type = rec->design_type;
  if (type < 0 || type > 3) return nullptr;
  const bool ring = type == 3;
  // Layers 0 and 1 index the entries directly and so need two; the ring clamps its index and
  // manages with one.
  if (ms->rebar == nullptr || ms->n_rebar < (ring ? 1 : 2)) return nullptr;

  Model_Builder b(New_Section_Model(1, 0));
  const Concrete_Entry& ce = ms->concrete[0];
  Stress_Strain_Law* concrete =
      b.Law(Concrete_Law_By_Grade(ms->newer_code, ce.class_index, ce.fcd, ce.eps_c2, ce.eps_cu,
                                  ce.strain_shift, ce.exponent_n, ce.tension_strain_1,
                                  ce.tension_strain_2, concrete_law_code));
  int32_t groups = 0;
  // Ids run on from concrete to steel: the layers get 2 and 3, while the bars of a ring with a
  // hole start at 3.
  int next_group_id = 1;

  if (!ring) {
    const double a = top_reduction * 0.01, s = bottom_reduction * 0.01;
    const double c = side_reduction * 0.01;
    const std::vector<Point> corners = Outline(rec, a, s, c);
    Section_Group* area = b.Group(New_Area_Group(next_group_id++, concrete));
    std::vector<Section_Node*> nodes;
    for (std::size_t k = 0; k < corners.size(); ++k)
      nodes.push_back(b.Node(static_cast<int>(k) + 1, corners[k].y, corners[k].z));
    for (std::size_t k = 0; b.ok() && k < nodes.size(); ++k) {
      // The modulo closes the outline: edge 4 of a rectangle runs from node 4 back to node 1.
      Section_Edge* e = b.Edge(static_cast<int>(k) + 1, nodes[k], nodes[(k + 1) % nodes.size()]);
      if (e != nullptr && !Add_Area_Edge(area, e)) b.Abort();
    }

    const double h = rec->height * 0.01, hw = rec->web_width * 0.005;
    // A T whose flange is narrower than its web must keep both layers within the flange width,
    // hence the smaller half width.
    const double m = type == 1 ? std::fmin(hw, rec->top_width * 0.005) : hw;
    const double cs = rec->side_axis_distance * 0.01;
    // Bars are placed from the unreduced outline, so reductions do not move them: h = 50 and a 4
    // cm axis distance give 0.21 from the centre or 0.46 from the top edge.
    const double z_bot =
        type == 0 ? h / 2 - rec->lower_axis_distance * 0.01 : h - rec->lower_axis_distance * 0.01;
    const double z_top = type == 0 ? rec->upper_axis_distance * 0.01 - h / 2
                                   : rec->upper_axis_distance * 0.01;
    const bool reduced = top_reduction > 0.001 || bottom_reduction > 0.001 ||
                         (flags & kModelBarsAtBothCorners) != 0;
    int node_id = static_cast<int>(corners.size()) + 1;
    const double layer_z[2] = {z_bot, z_top};
    // With a single point per layer, the bottom bar sits on the positive y side and the top bar on
    // the negative one.
    const double first_y[2] = {m - cs, cs - m};
    for (int layer = 0; layer < 2 && b.ok(); ++layer) {
      Stress_Strain_Law* law = b.Law(Steel_Law(ms, layer, steel_law_code));
      Section_Group* g = b.Group(New_Point_Group(next_group_id++, law));
      const int n_points = reduced ? 2 : 1;
      for (int p = 0; p < n_points && b.ok(); ++p) {
        const double y = reduced ? (p == 0 ? m - cs : cs - m) : first_y[layer];
        Section_Node* node = b.Node(node_id++, y, layer_z[layer]);
        if (node != nullptr && Add_Group_Point(g, node, kBarArea) == nullptr) b.Abort();
      }
      Point_Group_Shares[layer] = 1.0;
    }
    groups = 2;
  } else {
    // For type 3 the height field holds the outer radius and top_thickness the inner one.
    const double R = rec->height * 0.01, ri = rec->top_thickness * 0.01;
    Section_Node* centre = b.Node(1, 0.0, 0.0);
    if (b.ok()) b.Group(New_Circle_Group(next_group_id++, concrete, centre, R - bottom_reduction * 0.01));
    // The hole is a second circle about the same centre node, entered with a negative radius.
    if (ri > 0.0 && b.ok()) b.Group(New_Circle_Group(next_group_id++, concrete, centre, -ri));
    const bool inner = ri > 0.001;
    const int n_bars = inner ? 64 : 32;
    int node_id = 2;
    for (int i = 0; i < n_bars && b.ok(); ++i) {
      const bool outer = i < 32;
      int entry;
      if (outer) {
        // With 32 or more entries each outer bar has its own; otherwise all of them share entry 0.
        entry = ms->n_rebar >= 32 ? i : 0;
      } else {
        entry = ms->n_rebar >= 64 ? i : ms->n_rebar < 32 ? 1 : 31;
      }
      // Catches the ring with a single entry, where inner bars would otherwise ask for entry 1.
      if (entry >= ms->n_rebar) entry = ms->n_rebar - 1;
      // Bars stand 11.25 degrees apart, and the modulo starts the inner ring at angle 0 again.
      const double theta = (i % 32) * 2.0 * kPi / 32.0;
      const double r = outer ? R - rec->lower_axis_distance * 0.01
                             : ri + rec->upper_axis_distance * 0.01;
      Stress_Strain_Law* law = b.Law(Steel_Law(ms, entry, steel_law_code));
      Section_Group* g = b.Group(New_Point_Group(next_group_id++, law));
      Section_Node* node = b.Node(node_id++, r * std::cos(theta), r * std::sin(theta));
      if (node != nullptr && Add_Group_Point(g, node, kBarArea) == nullptr) b.Abort();
      // The 32 bars of a ring together carry the whole of that ring's reinforcement.
      Point_Group_Shares[i] = 1.0 / 32.0;
    }
    groups = n_bars;
  }
  if (!b.ok()) return nullptr;
  if (point_group_count != nullptr) *point_group_count = groups;

  Section_Model* model = b.release();
  if ((flags & 1) != 0 && Section_Model_Table_Stream != nullptr) {
    Write_Section_Model_Table(Section_Model_Table_Stream, model,
                              ring && rec->top_thickness > 0.0 ? 1 : 0, groups, 0, 0,
                              "'heißer' Querschnitt:"_cp);
    std::fclose(Section_Model_Table_Stream);
    // Forgetting the closed stream keeps the next model from writing to it.
    Section_Model_Table_Stream = nullptr;
  }
  return model;
}
