// How a section of the fire record is laid into the heat model: the turn by
// the fire side, the model faces, the zone width, the reference point and
// the grid divisions.

#include <algorithm>
#include <cmath>

#include "concrete/fire.hpp"

namespace {

// Turns the cross-section of a fire record into the parameters of a heat model: a turn, the heated
// model faces, zone width, reference levels and grid divisions. Set_Up_Heat_Model resets the
// model, branches on the section type and finally derives the divisions from the ratio of half
// width to zone width. Rectangles take their values from Rectangle_Layout, while the other types
// set the model fields directly. A return of 0 means there is no usable model, though some fields
// may already be filled.
struct Layout {
  std::int32_t alpha;
  std::uint32_t mask;
  double w, y_M, z_r;
};

// The rectangle by its exposed faces; the model is b x h for the angles 0
// and 180 and h x b for 90 and 270, the zones lie on its middle line.
Layout Rectangle_Layout(std::uint32_t faces, double b, double h) {
  const bool wide = b > h;
  switch (faces) {
    case 0:
    case 1:
      return {0, faces, b, b, h / 2};
    case 2:
      return {180, 1, b, b, h / 2};
    case 4:
      return {270, 1, h, h, b / 2};
    case 8:
      return {90, 1, h, h, b / 2};
    case 3:
      return {0, 3, b / 2, b / 2, h / 2};
    case 12:
      return {90, 3, h / 2, h / 2, b / 2};
    case 5:
      // For two adjacent exposed faces the longer side becomes the model width and the zone width:
      // 60 x 30 keeps angle 0 with w = 60, while 30 x 60 is turned by 270 and also gets w = 60.
      return wide ? Layout{0, 5, b, b, 0} : Layout{270, 9, h, h, b};
    case 6:
      return wide ? Layout{180, 9, b, b, h} : Layout{270, 5, h, h, 0};
    case 9:
      return wide ? Layout{0, 9, b, b, h} : Layout{90, 5, h, h, 0};
    case 10:
      return wide ? Layout{180, 5, b, b, 0} : Layout{90, 9, h, h, b};
    case 7:
      // With three exposed faces the zones run inwards from the two opposite ones, unless these
      // are more than twice as far apart as the section is deep. For h = 30, b = 50 gives w = 25,
      // but b = 70 turns the model and gives w = 30.
      return b <= 2 * h ? Layout{180, 11, b / 2, b / 2, h} : Layout{270, 13, h, h, b / 2};
    case 11:
      return b <= 2 * h ? Layout{0, 11, b / 2, b / 2, h} : Layout{90, 13, h, h, b / 2};
    case 13:
      return h <= 2 * b ? Layout{270, 11, h / 2, h / 2, b} : Layout{0, 13, b, b, h / 2};
    case 14:
      return h <= 2 * b ? Layout{90, 11, h / 2, h / 2, b} : Layout{180, 13, b, b, h / 2};
    default:  // 15
      return wide ? Layout{90, 15, h / 2, h / 2, b / 2} : Layout{0, 15, b / 2, b / 2, h / 2};
  }
}

void Set_Dims(Heat_Model* m, double b1, double h1, double b2, double h2, double b3, double h3) {
  const double d[6] = {b1, h1, b2, h2, b3, h3};
  std::copy(d, d + 6, m->dims);
}

}  // namespace

int Set_Up_Heat_Model(Fire_Record* rec, Heat_Model* m) {
  *m = Heat_Model{};
  const std::uint32_t faces = rec->exposure_mask & 15u;
  const bool top = (faces & kExposeTop) != 0, bottom = (faces & kExposeBottom) != 0;
  const bool sides = (faces & (kExposeLowY | kExposeHighY)) != 0;
  const double* d = rec->d;
  m->section_type = rec->section_type;
  switch (rec->section_type) {
    case 0: {
      const double b = d[0], h = d[1];
      const Layout l = Rectangle_Layout(faces, b, h);
      const bool turned = l.alpha == 90 || l.alpha == 270;
      // A quarter turn swaps the sides, so Y is the model width to which l.w refers.
      const double Y = turned ? h : b, Z = turned ? b : h;
      Set_Dims(m, Y, Z, 0, 0, 0, 0);
      m->alpha = l.alpha;
      m->mask = l.mask;
      m->w = l.w;
      m->B = Y / 2;
      m->z_r = l.z_r;
      m->z_L = Z / 2;
      // Set when the zones span the full model width instead of half: b = 30 with face value 1
      // gives w = 30 and 1, with face value 3 it gives w = 15 and 0.
      m->one_sided = std::fabs(l.w - Y) < 1e-9 ? 1 : 0;
      m->coarse = faces == 0 || faces == 1 || faces == 2 || faces == 4 || faces == 8 ||
                  faces == 3 || faces == 12;
      break;
    }
    case 1: {
      const double r_i = d[0], R = d[1];
      Set_Dims(m, 2 * R, 2 * r_i, 0, 0, 0, 0);
      // A ring has no separate sides here: one exposed face is enough to heat it all round.
      m->mask = faces ? 15u : 0u;
      m->w = R - r_i;
      m->B = R;
      m->z_r = m->z_L = R;
      m->one_sided = 1;
      break;
    }
    case 2: {
      if (!top && !bottom) return 0;
      const double b_w = d[0], h = d[1], b_f = d[2], h_f = d[3];
      // Widths that differ by no more than 0.001 count as equal and go to the last branch.
      if (b_f > b_w + 0.001) {
        Set_Dims(m, b_w, h - h_f, b_f, h_f, 0, 0);
        m->w = b_w / 2, m->B = b_f / 2;
        m->mask = top && bottom ? 15u : bottom ? 11u : 4u;
        m->z_r = top && bottom ? h - 0.8 * h_f : bottom ? h : h - h_f;
      } else if (b_f < b_w - 0.001) {
        Set_Dims(m, b_f, h_f, b_w, h - h_f, 0, 0);
        // The section is turned upside down so that the narrow part again comes first in dims. Top
        // and bottom therefore change places in the mask and z_r choices below.
        m->alpha = 180;
        m->w = b_f / 2, m->B = b_w / 2;
        m->mask = top && bottom ? 15u : top ? 11u : 4u;
        m->z_r = top && bottom ? h - 0.8 * (h - h_f) : top ? h : h_f;
      } else {
        // The new type is also written to the caller's record, so a later call with that record
        // takes the rectangle branch.
        rec->section_type = m->section_type = 0;
        Set_Dims(m, b_w, h, 0, 0, 0, 0);
        m->w = m->B = b_w / 2;
        m->mask = top && bottom ? 15u : bottom ? 11u : 7u;
        m->z_r = top && bottom ? h / 2 : bottom ? h : 0;
      }
      m->z_L = m->z_r;
      break;
    }
    case 3: {
      if (faces == 0) return 0;
      const double b_w = d[0], h = d[1], b_1 = d[2], h_1 = d[3], b_2 = d[4], h_2 = d[5];
      Set_Dims(m, b_w, h - h_1 - h_2, b_1, h_1, b_2, h_2);
      m->w = b_w / 2;
      m->B = std::max({b_w, b_1, b_2}) / 2;
      // Mid-height of the web: h = 60, h_1 = 10 and h_2 = 15 leave a web from 15 to 50, and (60 -
      // 10 + 15) / 2 = 32.5.
      const double web = (h - h_1 + h_2) / 2;
      if (top && bottom && sides) {
        m->mask = 15, m->z_r = web;
      } else if (!sides && bottom) {
        m->mask = 8, m->z_r = h_2;
      } else if (!sides) {
        m->mask = 4, m->z_r = h - h_1;
      } else if (!top && !bottom) {
        m->mask = 3, m->z_r = web;
      } else if (bottom) {
        m->mask = 11, m->z_r = h;
      } else {
        m->mask = 7, m->z_r = 0;
      }
      m->z_L = m->z_r;
      break;
    }
    default:
      return 0;
  }
  const double n = rec->zone_count, levels = rec->grid_level + 1.0;
  const double c = m->coarse ? 1.0 : 2.0;
  // A section without width, or one that would need more divisions than a
  // grid can hold, has no heat model.
  const double raw = std::trunc(m->B / m->w * n * 2 * levels + 0.9);
  // The conditions are negated so that NaN fails too, and the range is checked before the cast to
  // an integer.
  if (!(m->w > 0.0) || !(raw >= 0.0 && raw < 1.0e6)) return 0;
  const auto cells = static_cast<long long>(raw);
  // Rounds to a multiple of 4. With B = w, 5 zones and grid level 1, raw is 20 and n1 is 40; n2
  // then becomes 40, or 20 for a coarse model.
  const long long n1 = (cells + 1) / 2 * 4;
  const auto two_levels = static_cast<long long>(2 * levels);
  m->n1 = static_cast<std::uint32_t>(n1);
  m->n2 = static_cast<std::uint32_t>(static_cast<long long>(n1 * c * levels) / two_levels);
  return 1;
}
