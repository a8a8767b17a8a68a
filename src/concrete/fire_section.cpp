// Operations on a general cross-section model for the fire design.

#include "concrete/fire_section.hpp"

#include <cmath>

namespace {

// Connects the section model with the temperature field, whose coordinates are 100 times as large.
// Calc_Rebar_Temperatures sends reinforcement positions through Transform_Fire_Side and reads the
// field there, and Shift_Section_Model moves the nodes of the model. Calc_Thermal_Strain_Plane
// integrates thermal strain over the cells from Tributary_Cell to get a mean strain and a
// curvature, whose direction it turns back to the axes of the section.
constexpr std::uint32_t kGeometryFlags = 0x3F;

// The part of the section that one node stands for. yc and zc are the centre of that part, which
// differs from the node on a face; a cell with counts false is left out of the integration.
struct Cell {
  bool counts;
  double a, yc, zc, width, height;
};

// The tributary cell of node i from its boundary flags.
Cell Tributary_Cell(const Temperature_Node* nodes, int count, int i) {
  const Temperature_Node& n = nodes[i];
  auto at = [&](std::int32_t j) -> const Temperature_Node& {
    // A missing neighbour is replaced by the node itself, so the cell gets no extent on that side.
    return j >= 0 && j < count ? nodes[j] : n;
  };
  const double Ly = at(n.prev_y).y, Ry = at(n.next_y).y, Uz = at(n.next_z).z, Dz = at(n.prev_z).z;
  const std::uint32_t f = n.flags & kGeometryFlags;
  Cell c{true, 0.0, n.y, n.z, 0.0, 0.0};
  const bool outer = (f & kNodeOuterCorner) != 0, inner = (f & kNodeInnerCorner) != 0;
  const std::uint32_t ys = kNodeFaceLowY | kNodeFaceHighY, zs = kNodeFaceTop | kNodeFaceBottom;
  if (f == 0 || (inner && !outer)) {
    // The cell reaches halfway to the neighbours on both sides: neighbours at y = 2 and 6 give a
    // width of 2.
    c.width = (Ry - Ly) / 2, c.height = (Uz - Dz) / 2;
  } else if (outer) {
    if (f & kNodeFaceBottom) {
      // At a face the cell extends inwards only. With z = 0 and the next node at 2, the height is
      // 1 and the centre lies at 0.5.
      c.height = (Uz - n.z) / 2, c.zc = n.z + c.height / 2;
    } else if (f & kNodeFaceTop) {
      c.height = (n.z - Dz) / 2, c.zc = n.z - c.height / 2;
    }
    if (f & kNodeFaceLowY) {
      c.width = (Ry - n.y) / 2, c.yc = n.y + c.width / 2;
    } else if (f & kNodeFaceHighY) {
      c.width = (n.y - Ly) / 2, c.yc = n.y - c.width / 2;
    } else {
      c.counts = false;
    }
  } else if ((f & zs) && !(f & ys)) {
    c.width = (Ry - Ly) / 2;
    if (f & kNodeFaceTop) {
      c.height = (n.z - Dz) / 2, c.zc = n.z - c.height / 2;
    } else {
      c.height = (Uz - n.z) / 2, c.zc = n.z + c.height / 2;
    }
  } else if ((f & ys) && !(f & zs)) {
    c.height = (Uz - Dz) / 2;
    if (f & kNodeFaceLowY) {
      c.width = (Ry - n.y) / 2, c.yc = n.y + c.width / 2;
    } else {
      c.width = (n.y - Ly) / 2, c.yc = n.y - c.width / 2;
    }
  } else {
    // Flags for faces in both directions without a corner flag define no cell.
    c.counts = false;
  }
  c.a = c.width * c.height;
  return c;
}

}  // namespace

// Maps section coordinates to model coordinates in place. With centred set, z counts from
// mid-height. For W = 30, H = 50 and centred, the point (5, 10) becomes (10, 15) at angle 0 and
// (15, 20) at 90. Other angles leave the point unchanged.
void Transform_Fire_Side(double* y, double* z, std::int32_t alpha, int centred, double W,
                         double H) {
  const double Hz = centred ? H / 2 : H;
  // Both inputs are saved first because the quarter turns need the old y after *y has been
  // overwritten.
  const double y0 = *y, z0 = *z;
  switch (alpha) {
    case 0:
      *y = W / 2 - y0, *z = Hz - z0;
      break;
    case 90:
      *y = Hz - z0, *z = W / 2 + y0;
      break;
    case 180:
      *y = W / 2 + y0, *z = centred ? Hz + z0 : z0;
      break;
    case 270:
      *y = centred ? Hz + z0 : z0, *z = W / 2 - y0;
      break;
    default:
      break;
  }
}

// Values are written without gaps in the order of groups and items. Skipped items take no slot, so
// a caller matching values to bars must skip the same ones, and slots past the last value are not
// touched.
void Calc_Rebar_Temperatures(double W, double H, const Section_Model* model, int count,
                             const Temperature_Node* nodes, std::int32_t alpha, int centred,
                             int max, double* out) {
  if (!model || !out || max < 1) return;
  int k = 0;
  auto put = [&](double y, double z) {
    Transform_Fire_Side(&y, &z, alpha, centred, W, H);
    out[k++] = Get_Grid_Temperature(y, z, count, nodes);
    // False once max values are stored, which makes the callers below return before writing past
    // the end.
    return k < max;
  };
  const int groups = Count_Section_Groups(model);
  for (int g = 0; g < groups; ++g) {
    const Section_Group* group = Get_Section_Group(model, g);
    if (!group || !group->law || Law_Typ(group->law) != 2) continue;
    if (group->kind == GROUP_POINTS) {
      const int n = Count_Group_Points(group);
      for (int i = 0; i < n; ++i) {
        const Group_Item* item = Get_Group_Point(group, i);
        if (!item || !item->node) continue;
        if (!put(item->node->y * 100, item->node->z * 100)) return;
      }
    } else if (group->kind == GROUP_LINES) {
      const int n = Count_Group_Lines(group);
      for (int i = 0; i < n; ++i) {
        const Group_Item* item = Get_Group_Line(group, i);
        if (!item || !item->edge || !item->edge->anf || !item->edge->end) continue;
        const Section_Node *a = item->edge->anf, *b = item->edge->end;
        // A line is represented by its midpoint; 50 combines the half with the factor 100, so ends
        // at 0.10 and 0.20 give 15.
        if (!put((a->y + b->y) * 50, (a->z + b->z) * 50)) return;
      }
    }
  }
}

int Shift_Section_Model(Section_Model* model, double dy, double dz) {
  if (!model) return 0;
  // The shift is given in the units of the temperature field and scaled to those of the model.
  dy *= 0.01, dz *= 0.01;
  auto move = [&](Section_Node* n) {
    if (n) Set_Node_Coordinates(n, n->y + dy, n->z + dz);
  };
  const int groups = Count_Section_Groups(model);
  for (int g = 0; g < groups; ++g) {
    Section_Group* group = Get_Section_Group(model, g);
    if (!group) continue;
    switch (group->kind) {
      case GROUP_AREA:
        for (int i = 0, n = Count_Area_Edges(group); i < n; ++i)
          if (Section_Edge* e = Get_Area_Edge(group, i)) move(e->anf);
        break;
      case GROUP_CIRCLE:
        move(group->centre);
        break;
      case GROUP_LINES:
        for (int i = 0, n = Count_Group_Lines(group); i < n; ++i)
          if (Group_Item* item = Get_Group_Line(group, i); item && item->edge) {
            move(item->edge->anf);
            move(item->edge->end);
          }
        break;
      case GROUP_POINTS:
        for (int i = 0, n = Count_Group_Points(group); i < n; ++i)
          if (Group_Item* item = Get_Group_Point(group, i)) move(item->node);
        break;
      default:
        break;
    }
  }
  // Runs after the nodes have their new coordinates, and its result is the return value.
  return Prepare_Section_Model(model, 0x10007u);
}

// Needs two passes because the strain moments refer to the centroid found by the first. The
// outputs are zeroed at the start, so an early return leaves defined values.
void Calc_Thermal_Strain_Plane(int count, const Temperature_Node* nodes, std::int32_t alpha,
                               std::int32_t aggregate, double* mean, double* curvature,
                               double* direction) {
  if (mean) *mean = 0.0;
  if (curvature) *curvature = 0.0;
  if (direction) *direction = 0.0;
  if (count < 1 || !nodes) return;
  const bool filter = Fire_Node_Filter() == 1;
  auto counts = [&](const Temperature_Node& n) { return n.kind != 0 && !(filter && n.kind == 2); };
  double A = 0.0, Ay = 0.0, Az = 0.0;
  for (int i = 0; i < count; ++i) {
    if (!counts(nodes[i])) continue;
    const Cell c = Tributary_Cell(nodes, count, i);
    if (!c.counts) continue;
    A += c.a, Ay += c.a * c.yc, Az += c.a * c.zc;
  }
  if (std::fabs(A) < 0.001) return;
  const double yb = Ay / A, zb = Az / A;
  double area = 0.0, Iy = 0.0, Iz = 0.0, S = 0.0, Sy = 0.0, Sz = 0.0;
  for (int i = 0; i < count; ++i) {
    const Temperature_Node& n = nodes[i];
    if (!counts(n)) continue;
    const Cell c = Tributary_Cell(nodes, count, i);
    if (!c.counts) continue;
    const double ey = c.yc - yb, ez = c.zc - zb;
    // The cell's own inertia plus its area times the squared distance to the centroid. Without the
    // first term a coarse grid would make the section too flexible.
    Iz += c.a * (c.width * c.width / 12 + ey * ey);
    Iy += c.a * (c.height * c.height / 12 + ez * ez);
    area += c.a;
    // Cooler nodes still add area and inertia, so they count as zero strain in the mean.
    if (n.temperature >= 20.0) {
      const double eps = Calc_Concrete_Thermal_Strain(n.temperature, aggregate);
      S += c.a * eps, Sz += c.a * eps * ez, Sy += c.a * eps * ey;
    }
  }
  if (std::fabs(area) < 0.001 || std::fabs(Iy) < 0.001 || std::fabs(Iz) < 0.001) return;
  // Strain gradients along the model axes, scaled by 100 to the length unit of the section model.
  // They are plain ratios, whereas the mean is in permille.
  const double gz = Sz / Iy * 100, gy = Sy / Iz * 100;
  if (mean) *mean = S / area * 1000;
  double first = 0.0, second = 0.0;
  switch (alpha) {
    // first and second are the gradients along z and y of the section, with signs that follow from
    // Transform_Fire_Side. At 90, model y runs against section z and model z along section y,
    // hence -gy and gz. The two switches must change together.
    case 0:
      first = -gz, second = -gy;
      break;
    case 90:
      first = -gy, second = gz;
      break;
    case 180:
      first = gz, second = gy;
      break;
    case 270:
      first = gy, second = -gz;
      break;
    default:
      return;  // no turn known: the mean only
  }
  const double k2 = gy * gy + gz * gz;
  // With practically no gradient the direction would be mere rounding noise, so curvature and
  // direction stay 0.
  if (k2 < 1e-16) return;
  if (curvature) *curvature = std::sqrt(k2);
  if (direction) *direction = std::atan2(first, second);
}

// The result is never positive: x = 500 gives -1, and zero or negative x gives 0.
double Calc_Fire_Strain_Offset(double x) { return x > 0.0 ? -0.002 * x : 0.0; }
