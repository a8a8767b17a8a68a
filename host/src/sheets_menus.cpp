// Popup menus and the special-character picker. Both save the screen under
// their box and put it back before anything chosen runs.

#include <algorithm>
#include <cstring>
#include <string>

#include "sheets_internal.hpp"

namespace host::sheets {

namespace {

// Runs two modal pickers, each with its own event loop that returns after a choice or a cancel.
// Place gives a Box its position, Open then grabs the screen, the picker draws over it, and Close
// puts the pixels back; that order must hold, because the saved pixels fit only the rectangle they
// were taken from. Menue_Manager starts RunMenu, which calls itself for submenus and hands one
// Choice down, so that the innermost menu fills it in. The action of the chosen entry runs after
// the boxes of all levels are closed.
struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  // Far corner of the saved area: it includes the drop shadow, so that Close removes that as well.
  int ux2 = -1, uy2 = -1;
  std::vector<std::uint32_t> under;

  void Open(int sdx, int sdy) {
    ux2 = x2 + sdx;
    uy2 = y2 + sdy;
    DrawScope scope;
    under = Grab(x1, y1, ux2, uy2);
  }
  void Close() {
    DrawScope scope;
    Put(x1, y1, ux2, uy2, under);
  }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Puts a w x h box near (x, y), inside the screen.
void Place(Box& b, int x, int y, int w, int h) {
  // The inner max keeps the upper bound at 0 or more, as std::clamp needs low <= high; a box
  // larger than the screen starts at 0 and runs over the far edge. On a screen 640 wide, w = 100
  // allows x1 up to 539, which puts x2 at 638.
  b.x1 = std::clamp(x, 0, std::max(0, NPIXEL_X - w - 1));
  b.y1 = std::clamp(y, 0, std::max(0, NPIXEL_Y - h - 1));
  b.x2 = b.x1 + w - 1;
  b.y2 = b.y1 + h - 1;
}

int MenuFont() { return L().m_font ? L().m_font : 0x1000; }
// Drawing, hit test and box height share this row pitch. The default m_row_space of 9 gives 14 + 9
// / 2 = 18 pixels.
int RowH() { return 14 + L().m_row_space / 2; }

// Cancelled ends the whole chain of open menus; Back ends only the innermost one, and its parent
// goes on with its loop.
enum class Outcome { Chosen, Cancelled, Back };

struct Choice {
  Menue_Entry* entry = nullptr;
  int number = 0;
};

// The range test comes first, so that -1, the mark for no row, may be passed in.
bool Selectable(const Menue& m, int i) {
  return i >= 0 && i < m.count && m.entries[i].enabled && m.entries[i].text;
}

void DrawMenu(const Menue& m, const Box& b, int high) {
  DrawScope scope;
  const Look& l = L();
  Fill(b.x1, b.y1, b.x2, b.y2, l.m_face);
  Outline(b.x1, b.y1, b.x2, b.y2, l.m_line);
  Bevel(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, l.m_light, l.m_shadow);
  int rh = RowH();
  for (int i = 0; i < m.count; ++i) {
    int ry = b.y1 + l.m_top + i * rh;
    if (i == high) Fill(b.x1 + 3, ry, b.x2 - 3, ry + rh - 1, l.m_high);
    const Menue_Entry& e = m.entries[i];
    int colour = e.enabled ? l.m_text : l.m_shadow;
    Text(b.x1 + l.m_left, ry + (rh + FontAscent(MenuFont())) / 2 - 1, e.text ? e.text : "",
         MenuFont(), colour);
    if (e.submenu) {
      int cx = b.x2 - l.m_right - 2, cy = ry + rh / 2;
      // Right-pointing triangle from four vertical lines: the first runs from cy - 3 to cy + 3,
      // the last is the single point cy.
      for (int k = 0; k < 4; ++k) VLine(cx - 3 + k, cy - 3 + k, cy + 3 - k, colour);
    }
  }
  Shade(b.x2 + 1, b.y1 + l.m_shadow_dy, b.x2 + l.m_shadow_dx, b.y2 + l.m_shadow_dy,
        l.m_shadow_colour, l.m_shadow_percent);
  Shade(b.x1 + l.m_shadow_dx, b.y2 + 1, b.x2, b.y2 + l.m_shadow_dy, l.m_shadow_colour,
        l.m_shadow_percent);
}

// Writes *out only when an entry is chosen, so after Cancelled or Back the caller must not rely on
// it.
Outcome RunMenu(Menue& m, int x, int y, Choice* out) {
  const Look& l = L();
  int font = MenuFont();
  int cw = TextWidth("X", font) + 1;
  int tw = std::max(0, m.width) * cw;
  for (int i = 0; i < m.count; ++i)
    if (m.entries[i].text) tw = std::max(tw, TextWidth(m.entries[i].text, font));
  // tw is the larger of the requested width in characters and the widest text, so a text is not
  // cut when m.width is too small.
  int w = l.m_left + tw + l.m_mark + l.m_right + 6;
  int h = 2 * l.m_top + m.count * RowH();
  Box b;
  Place(b, x, y, w, h);
  b.Open(l.m_shadow_dx, l.m_shadow_dy);
  int high = -1;
  DrawMenu(m, b, high);
  long long opened = host::NowMs();
  auto row_at = [&](int px, int py) {
    if (!b.Contains(px, py)) return -1;
    // Integer division rounds toward zero, so the few pixels of the top margin count as row 0; the
    // bottom margin gives a row >= count and thus -1.
    int r = (py - b.y1 - l.m_top) / RowH();
    return r >= 0 && r < m.count ? r : -1;
  };
  Outcome result = Outcome::Cancelled;
  // Chooses row r: an entry, or opens its submenu. True when the menus end.
  auto choose = [&](int r) -> bool {
    if (!Selectable(m, r)) return false;
    Menue_Entry& e = m.entries[r];
    // An entry whose submenu is empty falls through and is chosen like a plain one.
    if (e.submenu && e.submenu->count > 0 && e.submenu->entries) {
      Outcome o = RunMenu(*e.submenu, b.x2 - 4, b.y1 + l.m_top + r * RowH(), out);
      // After Back this menu stays open, so the caller's loop must go on; the other outcomes are
      // passed up and close this level too.
      if (o == Outcome::Back) return false;
      result = o;
      return true;
    }
    out->entry = &e;
    out->number = r + 1;
    result = Outcome::Chosen;
    return true;
  };
  for (;;) {
    Event ev = host::NextEvent("Menue_Manager", -1);
    bool end = false;
    if (ev.kind == EventKind::None) break;
    if (ev.kind == EventKind::Move) {
      int r = row_at(ev.x, ev.y);
      // Over a disabled row the old highlight stays; outside the rows r is -1 and clears it.
      if (r != high && (r < 0 || Selectable(m, r))) {
        high = r;
        DrawMenu(m, b, high);
      }
    } else if (ev.kind == EventKind::Press) {
      int r = row_at(ev.x, ev.y);
      if (!b.Contains(ev.x, ev.y)) {
        result = Outcome::Cancelled;
        end = true;
      } else {
        end = choose(r);
      }
    } else if (ev.kind == EventKind::Release) {
      int r = row_at(ev.x, ev.y);
      // The release of the click that opened the menu must not choose a row at once. With the
      // default of 0.2 s, a release counts from 200 ms after opening.
      if (r >= 0 && host::NowMs() - opened >= static_cast<long long>(l.m_click_time * 1000))
        end = choose(r);
    } else if (ev.kind == EventKind::Key) {
      int k = getkey();
      if (k == KEY_ESC) {
        result = Outcome::Cancelled;
        end = true;
      } else if (k == KEY_LEFT) {
        // In the outermost menu Back has no parent to return to, and Menue_Manager gives 0 as for
        // a cancel.
        result = Outcome::Back;
        end = true;
      } else if (k == KEY_UP || k == KEY_DOWN) {
        int d = k == KEY_UP ? -1 : 1;
        int r = high;
        // At most count steps, so the search ends even when no row is selectable. With three rows
        // and row 1 disabled, Down from row 0 tries 1, then stops at 2.
        for (int n = 0; n < m.count; ++n) {
          r = (r + d + m.count) % m.count;
          if (Selectable(m, r)) break;
        }
        if (Selectable(m, r)) {
          high = r;
          DrawMenu(m, b, high);
        }
      } else if (k == KEY_ENTER || k == KEY_RIGHT) {
        end = choose(high);
      }
    }
    if (end) break;
  }
  b.Close();
  return result;
}

}  // namespace

}  // namespace host::sheets

using namespace host::sheets;
using host::Event;
using host::EventKind;

// Returns the 1-based row within the menu that held the chosen entry, so row 2 of a submenu gives
// 2 just like row 2 of the outer menu; 0 means nothing was chosen.
int Menue_Manager(Menue* menu) {
  if (!menu || menu->count <= 0 || !menu->entries) return 0;
  HideComment();
  Choice c;
  Outcome o = RunMenu(*menu, M_XPOS, M_YPOS, &c);
  if (o != Outcome::Chosen || !c.entry) return 0;
  if (c.entry->action) c.entry->action();
  return c.number;
}

// Returns the character code as a positive int, or -1 when nothing was picked.
int Get_UserSelected_SpecialCharacter(void) {
  // Code page 850: umlauts, sharp s, degree, powers, plus-minus, micro,
  // fractions, section, o-slash, times, divided, middle dot, one.
  static const unsigned char kChars[] = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1, 0xF8,
                                         0xFD, 0xFC, 0xFB, 0xF1, 0xE6, 0xAB, 0xAC, 0xF3,
                                         0xF5, 0x9D, 0x9B, 0x9E, 0xF6, 0xFA, 0xB8, 0xA9};
  constexpr int kCount = sizeof kChars;
  constexpr int kCols = 8, kCell = 20;
  constexpr int kRows = (kCount + kCols - 1) / kCols;
  HideComment();
  const Look& l = L();
  Box b;
  Place(b, M_XPOS, M_YPOS, kCols * kCell + 6, kRows * kCell + 6);
  b.Open(l.m_shadow_dx, l.m_shadow_dy);
  int cur = 0;
  auto draw = [&]() {
    DrawScope scope;
    Fill(b.x1, b.y1, b.x2, b.y2, l.m_face);
    Outline(b.x1, b.y1, b.x2, b.y2, l.m_line);
    Bevel(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, l.m_light, l.m_shadow);
    for (int i = 0; i < kCount; ++i) {
      int cx = b.x1 + 3 + (i % kCols) * kCell, cy = b.y1 + 3 + (i / kCols) * kCell;
      if (i == cur) Fill(cx, cy, cx + kCell - 1, cy + kCell - 1, l.m_high);
      char s[2] = {static_cast<char>(kChars[i]), 0};
      int w = TextWidth(s, 0x1000);
      Text(cx + (kCell - w) / 2, cy + 15, s, 0x1000, l.m_text);
    }
    Shade(b.x2 + 1, b.y1 + l.m_shadow_dy, b.x2 + l.m_shadow_dx, b.y2 + l.m_shadow_dy,
          l.m_shadow_colour, l.m_shadow_percent);
    Shade(b.x1 + l.m_shadow_dx, b.y2 + 1, b.x2, b.y2 + l.m_shadow_dy, l.m_shadow_colour,
          l.m_shadow_percent);
  };
  auto cell_at = [&](int x, int y) {
    if (!b.Contains(x, y)) return -1;
    int c = (x - b.x1 - 3) / kCell, r = (y - b.y1 - 3) / kCell;
    // Without the column test, the right border (c = 8) in row 0 would give index 8, the first
    // cell of the next row.
    if (c < 0 || c >= kCols || r < 0) return -1;
    int i = r * kCols + c;
    return i < kCount ? i : -1;
  };
  draw();
  int result = -1;
  for (;;) {
    Event ev = host::NextEvent("Get_UserSelected_SpecialCharacter", -1);
    if (ev.kind == EventKind::None) break;
    if (ev.kind == EventKind::Move) {
      int i = cell_at(ev.x, ev.y);
      if (i >= 0 && i != cur) cur = i, draw();
    } else if (ev.kind == EventKind::Press) {
      int i = cell_at(ev.x, ev.y);
      if (i >= 0) result = kChars[i];
      // Waits until both buttons are up, so that the rest of this click does not reach whatever
      // lies under the box. The result is already set and survives an early end of the wait.
      while (M_LEFT || M_RIGHT) {
        Event r = host::NextEvent("Get_UserSelected_SpecialCharacter", -1);
        if (r.kind == EventKind::None) break;
      }
      break;
    } else if (ev.kind == EventKind::Key) {
      int k = getkey();
      if (k == KEY_ESC) break;
      if (k == KEY_ENTER) {
        result = kChars[cur];
        break;
      }
      int d = k == KEY_LEFT ? -1 : k == KEY_RIGHT ? 1 : k == KEY_UP ? -kCols : k == KEY_DOWN ? kCols : 0;
      // Left and Right run on across row ends (7 to 8), while a step that leaves the table, such
      // as Up from cell 3 to -5, is ignored.
      if (d && cur + d >= 0 && cur + d < kCount) cur += d, draw();
    }
  }
  b.Close();
  return result;
}
