// The table sheet of the table library: one result-document table shown
// modally in a property sheet, head lines fixed above the scrolling body,
// all in the fixed-pitch font.
//
// Parameter record: flags, then the rectangle the sheet must stay in
// (left, top, right, bottom, inclusive screen pixels) and the point the
// sheet is centred on (the two words after the rectangle). A rectangle
// that is empty or off the screen gives the screen less 5 pixels on every
// side; a centre outside the rectangle gives the rectangle's centre. After
// the sheet the flags keep only their bits 0x300.
//
// Colours (table colour record, nearest palette entries): 0 head
// background, 1 body background, 2 text, 7 rules.
//
// Headless: the title and every line go to the transcript. When the
// script's next event is a key, the sheet is shown as in window mode and
// takes the keys until it closes (so scripts can drive it); otherwise it
// returns at once.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "events.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "host/layout.h"
#include "host/sheets.h"
#include "screen.hpp"
#include "uvd_internal.hpp"

namespace {

constexpr int kFont = 0x0000;  // fixed pitch
constexpr int kIdClose = 9001;
constexpr int kIdOk = 9002;
constexpr int kIdKeys = 9003;
constexpr int kPad = 6;        // between the frame of the table and the text
constexpr int kButtonH = 24;   // OK button (picture 21 high + 3)

struct TableView {
  std::vector<std::string> head;
  std::vector<std::string> body;
  int line_h = 15;
  int ascent = 12;
  int char_w = 8;
  int text_w = 0;        // widest line in pixels
  int head_h = 0;        // pixels of the fixed head, rule included
  int head_colour = 0, body_colour = 0, text_colour = 0, rule_colour = 0;
};

int Colour(const UVD_Table_Colours& c, int i) {
  return Nearest_Color_Index(c.rgb[i][0], c.rgb[i][1], c.rgb[i][2]);
}

void DrawLines(const TableView& v, const std::vector<std::string>& lines, int first, int x, int y,
               int y2) {
  pxFgc(v.text_colour);
  for (int i = std::max(0, first); i < static_cast<int>(lines.size()); ++i) {
    int top = y + (i - first) * v.line_h;
    if (top > y2) break;
    pxText(x, top + v.ascent, lines[static_cast<std::size_t>(i)].c_str(), -1);
  }
}

// Repaint of the body area; also draws the head above it, shifted with the
// horizontal origin.
void Repaint(int, int ox, int oy, int x1, int y1, int x2, int y2, void* user) {
  const TableView& v = *static_cast<const TableView*>(user);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  Pop_RFont(kFont);
  if (v.head_h > 0) {
    int hy1 = y1 - v.head_h;
    // The head's background runs on above the vertical slider.
    pxView(x1, hy1, x2 + PS_SLIDER_WIDTH, y1 - 1);
    pxFgc(v.head_colour);
    pxRect(x1, hy1, x2 + PS_SLIDER_WIDTH, y1 - 1);
    pxFgc(v.rule_colour);
    pxLine(x1, y1 - 1, x2 + PS_SLIDER_WIDTH, y1 - 1);
    pxView(x1, hy1, x2, y1 - 2);
    DrawLines(v, v.head, 0, x1 + kPad - ox, hy1 + 2, y1 - 1);
  }
  pxView(x1, y1, x2, y2);
  pxFgc(v.body_colour);
  pxRect(x1, y1, x2, y2);
  // Rows from the one at the origin; a partly scrolled row is cut at the top.
  int first = oy / v.line_h;
  int shift = oy - first * v.line_h;
  DrawLines(v, v.body, first, x1 + kPad - ox, y1 + 2 - shift, y2);
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
}

// A line without its markup, its tab codes expanded with blanks to the
// table's tab positions (in character cells; one blank past the last).
std::string Expand(const std::string& text, const std::vector<double>& tabs) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != 0xCE) {
      out += static_cast<char>(c);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      std::size_t close = text.find('}', i + 2);
      i = close == std::string::npos ? text.size() : close;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == 't') {
      // The next tab position, at most column 1000; past it (or past the
      // last position) one blank.
      long col = static_cast<long>(out.size()), to = col + 1;
      for (double t : tabs) {
        long at = std::lround(std::clamp(t, 0.0, 1000.0));
        if (at > col) {
          to = at;
          break;
        }
      }
      out.append(static_cast<std::size_t>(std::max(to - col, 1L)), ' ');
    }
    ++i;
  }
  return out;
}

struct Rect {
  int x1, y1, x2, y2;
};

// The rectangle and centre of the record, checked against the screen.
void Bounds(const UVD_Table_Param* p, Rect* r, int* cx, int* cy) {
  Rect screen{5, 5, NPIXEL_X - 6, NPIXEL_Y - 6};
  *r = screen;
  if (p && p->right > p->left && p->bottom > p->top) {
    Rect q{std::max(p->left, 0), std::max(p->top, 0), std::min(p->right, NPIXEL_X - 1),
           std::min(p->bottom, NPIXEL_Y - 1)};
    if (q.x2 - q.x1 >= 100 && q.y2 - q.y1 >= 80) *r = q;
  }
  *cx = (r->x1 + r->x2) / 2;
  *cy = (r->y1 + r->y2) / 2;
  if (p && p->max_width >= r->x1 && p->max_width <= r->x2 && p->max_height >= r->y1 &&
      p->max_height <= r->y2) {
    *cx = p->max_width;
    *cy = p->max_height;
  }
}

void RunSheet(const std::string& title, TableView& v, const UVD_Table_Param* param) {
  Pop_RFont(kFont);
  v.line_h = RFONT_HEIGHT;
  int w_of_x = pxQTxX("X", 1, nullptr);
  v.char_w = std::max(1, w_of_x + RFONT_SPACE);
  v.ascent = v.line_h - 3;
  for (const auto* lines : {&v.head, &v.body})
    for (const auto& l : *lines) v.text_w = std::max(v.text_w, pxQTxX(l.c_str(), -1, nullptr));
  Push_RFont();
  v.head_h = v.head.empty() ? 0 : static_cast<int>(v.head.size()) * v.line_h + 5;

  Rect r;
  int cx, cy;
  Bounds(param, &r, &cx, &cy);
  // Natural size: the whole table, the sliders, the OK button below.
  int content_w = v.text_w + 2 * kPad;
  int content_h = static_cast<int>(v.body.size()) * v.line_h + 4;
  int chrome_w = 2 * 10 + PS_SLIDER_WIDTH;
  int chrome_h = PS_TITLE_BOTTOM + 12 + v.head_h + PS_SLIDER_WIDTH + 12 + kButtonH + 10;
  int w = std::clamp(content_w + chrome_w, 260, r.x2 - r.x1 + 1);
  int h = std::clamp(content_h + chrome_h, chrome_h + 3 * v.line_h, r.y2 - r.y1 + 1);
  h = std::min(h, r.y2 - r.y1 + 1);
  int x1 = std::clamp(cx - w / 2, r.x1, r.x2 - w + 1);
  int y1 = std::clamp(cy - h / 2, r.y1, r.y2 - h + 1);
  int x2 = x1 + w - 1, y2 = y1 + h - 1;

  // Body area (inclusive); the sliders go right of and below it.
  int ax1 = x1 + 10, ax2 = x2 - 10 - PS_SLIDER_WIDTH;
  int ay1 = y1 + PS_TITLE_BOTTOM + 10 + v.head_h;
  int ay2 = y2 - 10 - kButtonH - 10 - PS_SLIDER_WIDTH;
  if (ay2 < ay1 + v.line_h) ay2 = ay1 + v.line_h;

  Define_Prop_Sheet(x1, y1, x2, y2, 0, 1, title.c_str(), 8, 1);
  Set_KeyboardBreakEvent_to_PS(kIdClose);
  Set_Windows_Break_Button(kIdClose);
  Set_ShortKeyOK_Returnvalue(kIdOk);
  // Keys the sheet does not use come back through this area (the whole
  // screen, so that the pointer may be anywhere).
  Add_Escape_Area_to_PS(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 1, kIdKeys);
  Draw_Funny_Area_to_PS(4, ax1 - 2, ay1 - v.head_h - 2, ax2 + PS_SLIDER_WIDTH + 2,
                        ay2 + PS_SLIDER_WIDTH + 2, 0);
  int area = Add_Scrollable_Area_to_PS(ax1, ay1, ax2, ay2, 1, 0, v.char_w, v.line_h, Repaint, &v, 1);
  int vs = Add_VSlider_to_Scrollable_Area(area, 12, v.line_h, 1, 0);
  int hs = Add_HSlider_to_Scrollable_Area(area, 12, 4 * v.char_w, 1, 0);
  Set_VSlider_Speed(vs, 0.0, 0.0);
  Set_HSlider_Speed(hs, 0.0, 0.0);
  Resize_Origin_of_Scrollable_Area_PS(area, content_w, content_h);
  int bx = (x1 + x2) / 2 - (PS_OK_RASTER.width + 3) / 2;
  Add_Single_Button_to_PS(bx, y2 - 10 - kButtonH, 1, kIdOk, nullptr, &PS_OK_RASTER, 0);
  Activate_Prop_Sheet();

  int visible_rows = std::max(1, (ay2 - ay1) / v.line_h);
  for (;;) {
    int id = Edit_Prop_Sheet();
    if (id == kIdClose || id == kIdOk) break;
    if (id != kIdKeys) continue;
    int key = hitkey();
    if (key == -1) continue;  // a press or wheel beside the table
    getkey();
    int ox, oy;
    Inquire_Scrollable_Area_PS(area, &ox, &oy);
    switch (key) {
      case KEY_UP: oy -= v.line_h; break;
      case KEY_DOWN: oy += v.line_h; break;
      case KEY_PGUP: oy -= visible_rows * v.line_h; break;
      case KEY_PGDN: oy += visible_rows * v.line_h; break;
      case KEY_HOME:
      case KEY_CTRL_HOME: oy = 0, ox = 0; break;
      case KEY_END:
      case KEY_CTRL_END: oy = content_h; break;
      case KEY_LEFT: ox -= 4 * v.char_w; break;
      case KEY_RIGHT: ox += 4 * v.char_w; break;
      default: continue;
    }
    Set_Scrollable_Area_PS(area, std::max(0, ox), std::max(0, oy));
  }
  Undefine_Prop_Sheet();
  M_SCROLL = 0;
}

}  // namespace

int UVDTablePropSheet(const char* title, int /*unused*/, UVD_Table* table,
                      UVD_Table_Param* param) {
  if (!table) return -1;
  TableView v;
  std::vector<double> tabs = table->tabs;
  std::sort(tabs.begin(), tabs.end());
  // The captions, and the column-heading and unit lines that open the
  // body, stand fixed above the scrolling rows.
  std::size_t fixed = static_cast<std::size_t>(std::max(0, table->column_heads) +
                                               std::max(0, table->unit_lines));
  fixed = std::min(fixed, table->lines.size());
  for (const auto& l : table->head_lines) v.head.push_back(Expand(l, tabs));
  for (std::size_t i = 0; i < table->lines.size(); ++i)
    (i < fixed ? v.head : v.body).push_back(Expand(table->lines[i], tabs));
  std::string shown_title = host::uvd::StripMarkup(title ? title : "");
  bool show = true;
  if (host::IsHeadless()) {
    host::TranscriptLine("table sheet: " + cp850::ViewerToUtf8(shown_title));
    for (const auto* lines : {&table->head_lines, &table->lines})
      for (const auto& l : *lines)
        host::TranscriptLine("  " + cp850::ViewerToUtf8(host::uvd::StripMarkup(l)));
    int key = hitkey();
    show = key != -1;
    if (show) {
      // hitkey took the key event into the key queue; the sheet's wait
      // gets it back as its first event (the key stays queued for it).
      host::Event ev;
      ev.kind = host::EventKind::Key;
      ev.key = key;
      host::PushBackEvent(ev);
    }
  }
  if (host::Screen().pixels.empty()) show = false;  // no graphics mode: nothing to show on
  if (show) {
    UVD_Table_Colours c{};
    getUVDTableColours(&c);
    v.head_colour = Colour(c, 0);
    v.body_colour = Colour(c, 1);
    v.text_colour = Colour(c, 2);
    v.rule_colour = Colour(c, 7);
    RunSheet(shown_title, v, param);
  }
  if (param) param->flags &= 0x300;  // the record keeps only its bits 0x300
  return 0;
}
