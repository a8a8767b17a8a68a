// Mesh figure and element history table of the plate analysis.
#include "plate/plate_figure.hpp"

#include <cstddef>
#include <cstring>

#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/geometry/polygon.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "document/table.hpp"
#include "document/textblocks.hpp"
#include "host/layout.h"
#include "plate/plate_model.hpp"
#include "plate/plate_results.hpp"

using std::int32_t;

namespace {

// Draws the plate mesh as a figure and tabulates one element's results over the load combinations.
// The figure takes positions from the mesh state and radii and plate size from the current model,
// which must be set first, and paints in layers, later ones over earlier ones. For the table, a
// point is turned into an element number, the rows of that element are fetched, the columns point
// straight into them, and they are freed once the table is written.
void Pen(int n) { File_Printf(Grafic_State.document, " 4 %d\n", n); }

void Cross(double x, double y, double h) {
  Plot_Line(x - h, y - h, x + h, y + h);
  Plot_Line(x - h, y + h, x + h, y - h);
}

// Head and unit are copied and cut to the field size, but values stays a bare pointer, so its
// block must live until the table is written. The stride of one whole result record makes row k
// read the same field of record k.
void Set_Column(UVD_Table_Column& c, const char* head, const char* unit, int width,
                int decimals, const void* values) {
  std::snprintf(c.head, sizeof c.head, "%s", head);
  std::snprintf(c.unit, sizeof c.unit, "%s", unit);
  c.width = width;
  c.decimals = decimals;
  c.values = values;
  c.stride = static_cast<int>(sizeof(FE_Element_Result));
  c.factor = 1.0;
}

}  // namespace

int32_t Draw_FE_Mesh(FILE* doc, double width, double height, int32_t highlight) {
  if (Read_FE_Mesh() != 0) return 1;
  const Plate_Model_Record* m = Get_Current_Plate_Model();
  if (m == nullptr || !(m->size_x > 0.0) || !(m->size_y > 0.0)) return 1;
  const double sx = width / m->size_x, sy = height / m->size_y;
  // The smaller ratio fits the plate both ways: 40 x 20 cm in a 10 x 10 cm area gives 0.25 and
  // 0.5, so 0.25 is used and the plate takes 10 x 5 cm.
  const double scale = sx < sy ? sx : sy;
  if (scale < 0.0) return 0;
  const FE_Mesh_State* mesh = Get_FE_Mesh_State();

  Set_Plot_Extended_Codes(1);
  UVD_reserveSpaceCM(doc, static_cast<float>(height + 1.0));
  Write_UVD_Text_Line(doc, "%s", "Elementierung");
  Grafic_Title_Block titles;
  std::memset(&titles, 0, sizeof titles);
  Open_UVD_Grafic_Uniform(doc, 0.0, 0.0, m->size_x, m->size_y, scale, 0.0, &titles);

  Pen(1);
  Plot_Rectangle(0.0, 0.0, m->size_x, m->size_y);
  Pen(2);
  // Positions come from the mesh and radii from the model; the smaller count keeps the index
  // inside both.
  const int32_t anchors = mesh->anchors < m->anchor_count ? mesh->anchors : m->anchor_count;
  for (int32_t i = 0; i < anchors; ++i) {
    Plot_Colour_RGB(153, 217, 234);
    Plot_Filled_Circle(mesh->anchor_x[i], mesh->anchor_y[i], m->anchor_value[ANCHOR_OUTER_RADIUS][i]);
    Plot_Colour_RGB(40, 163, 193);
    Plot_Filled_Circle(mesh->anchor_x[i], mesh->anchor_y[i], m->anchor_value[ANCHOR_INNER_RADIUS][i]);
  }

  Pen(1);
  double h = 0.0, unused = 0.0;
  Paper_To_World_Length(0.09, &h, &unused);
  // The label size is 2/7 of the shorter element side. If that is below 0.09 cm on paper, it grows
  // by 1.2 and the labels are shortened.
  const double t = (mesh->element_dx < mesh->element_dy ? mesh->element_dx : mesh->element_dy) *
                   0.2857142857142857;
  const double size = t < h ? 1.2 * t : t;
  File_Printf(Grafic_State.document, " 12 %lf\n", size * Grafic_State.larger_scale);
  const int32_t per = mesh->nodes_per_element;
  for (int32_t e = 0; e < mesh->elements; ++e) {
    const int32_t* conn = mesh->connectivity + std::size_t(e) * per;
    const double x1 = mesh->node_x[conn[0]], y1 = mesh->node_y[conn[0]];
    const double x2 = per >= 3 ? mesh->node_x[conn[2]] : 0.0;
    const double y2 = per >= 3 ? mesh->node_y[conn[2]] : 0.0;
    const double cx = 0.5 * (x1 + x2), cy = 0.5 * (y1 + y2);
    // Filled before the outline and the number, which it would otherwise cover.
    if (e == highlight) {
      Plot_Colour_RGB(150, 235, 169);
      Plot_Filled_Rectangle(x1, y1, x2, y2);
    }
    Plot_Colour_RGB(34, 177, 76);
    Plot_Rectangle(x1, y1, x2, y2);
    // With small elements, 0 shows 0h, 200 shows 2h, 57 shows 57 below the centre, and 257 shows 2
    // above and 57 below. The remainder has no leading zero: 205 shows 2 and 5.
    if (t >= h) {
      Plot_Text_Aligned(cx, cy, 4, 4, "%d", e);
    } else if (e == 0) {
      Plot_Text_Aligned(cx, cy, 4, 4, "%s", "0h");
    } else if (e % 100 == 0) {
      Plot_Text_Aligned(cx, cy, 4, 4, "%dh", e / 100);
    } else if (e < 100) {
      Plot_Text_Aligned(cx, cy - 0.55 * size, 4, 4, "%d", e);
    } else {
      Plot_Text_Aligned(cx, cy + 0.55 * size, 4, 4, "%d", e / 100);
      Plot_Text_Aligned(cx, cy - 0.55 * size, 4, 4, "%d", e % 100);
    }
  }

  Plot_Colour_RGB(0, 64, 128);
  Pen(2);
  // Crosses come after the elements so that no fill hides them. These scale with the inner radius,
  // while the load-node crosses keep a fixed size on paper.
  for (int32_t i = 0; i < anchors; ++i) {
    Cross(mesh->anchor_x[i], mesh->anchor_y[i], 0.5 * m->anchor_value[ANCHOR_INNER_RADIUS][i]);
  }
  Plot_Colour_RGB(128, 0, 0);
  Pen(2);
  double mark = 0.0;
  Paper_To_World_Length(0.1, &mark, &unused);
  for (int32_t i = 0; i < mesh->load_nodes; ++i) Cross(mesh->load_x[i], mesh->load_y[i], 0.5 * mark);
  File_Printf(Grafic_State.document, " -1\n");
  return 0;
}

void Write_Element_History_Table(FILE* doc, int32_t element, int32_t n) {
  FE_Element_Result* raw = Get_FE_Element_History(element, n, 0);
  if (raw == nullptr) return;
  FE_Element_Result* smooth = Get_FE_Element_History(element, n, 1);
  Write_UVD_Text_Line(doc, "El.nr.%d, mit x╬\\m╬r/y╬\\m╬r = %.2f/%.2f cm"_cp, element, raw[0].x,
                      raw[0].y);
  UVD_Table_Column* cols = nullptr;
  Alloc_Table_Columns(7, &cols);
  const int digits = Count_Digits(n);
  Set_Column(cols[0], "LK", "ZZ", digits > 3 ? digits : 3, 0, nullptr);
  cols[0].stride = -1;
  const char* m_head = "m╬\\1"_cp;
  const char* q_head = "q╬\\1"_cp;
  const char* s_head = "╠╬\\b"_cp;
  const char* p_unit = "kN/cm╬/2"_cp;
  char head[3][75];
  std::snprintf(head[0], sizeof head[0], "%s,gl", m_head);
  std::snprintf(head[1], sizeof head[1], "%s,gl", q_head);
  std::snprintf(head[2], sizeof head[2], "%s,gl", s_head);
  Set_Column(cols[1], m_head, "kNcm/cm", 8, 2, &raw[0].m_principal);
  Set_Column(cols[2], q_head, "kN/cm", 8, 2, &raw[0].q_resultant);
  Set_Column(cols[3], s_head, p_unit, 8, 2, &raw[0].bedding_pressure);
  // Without smoothed values the last three columns repeat the raw ones. smooth itself stays null,
  // so the raw block is not freed twice.
  const FE_Element_Result* sm = smooth != nullptr ? smooth : raw;
  Set_Column(cols[4], head[0], "kNcm/cm", 8, 2, &sm[0].m_principal);
  Set_Column(cols[5], head[1], "kN/cm", 8, 2, &sm[0].q_resultant);
  Set_Column(cols[6], head[2], p_unit, 8, 2, &sm[0].bedding_pressure);
  UvdTabelle(doc, 7, n, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  Mem_Free_Null(&cols);
  Mem_Free_Null(&raw);
  Mem_Free_Null(&smooth);
}

void Write_Element_Table_At(FILE* doc, double x, double y, int32_t n) {
  const FE_Mesh_State* mesh = Get_FE_Mesh_State();
  if (mesh->elements < 0 && Read_FE_Mesh() != 0) return;
  // The cap protects the local arrays of 10 corners; the row offset below still needs the full
  // nodes_per_element.
  const int32_t per = mesh->nodes_per_element < 10 ? mesh->nodes_per_element : 10;
  for (int32_t e = 0; e < mesh->elements; ++e) {
    double xs[10], ys[10];
    for (int32_t c = 0; c < per; ++c) {
      const int32_t node = mesh->connectivity[std::size_t(e) * mesh->nodes_per_element + c];
      xs[c] = mesh->node_x[node];
      ys[c] = mesh->node_y[node];
    }
    // The search stops at the first hit, so a point that tests inside two neighbours gets the
    // lower element number.
    if (Test_Point_In_Polygon(per, xs, ys, x, y) != 0) {
      Write_Element_History_Table(doc, e, n);
      return;
    }
  }
}
