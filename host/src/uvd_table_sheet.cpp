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
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "events.hpp"
#include "host/graphics.h"
#include "host/help.h"
#include "host/input.h"
#include "host/layout.h"
#include "host/messages.h"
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
  int font = kFont;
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
  Pop_RFont(v.font);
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

// ---- tables in the caller's sheet, the search field and its buttons --------

namespace {

constexpr int kSmallFace = 0x1006;

// The lines of a table as it is shown: the fixed head (captions, column
// heads and units) and the scrolling rows, tab codes expanded.
void Split_Table(const UVD_Table& t, std::vector<std::string>* head,
                 std::vector<std::string>* rows) {
  std::vector<double> tabs = t.tabs;
  std::sort(tabs.begin(), tabs.end());
  std::size_t fixed = static_cast<std::size_t>(std::max(0, t.column_heads) +
                                               std::max(0, t.unit_lines));
  fixed = std::min(fixed, t.lines.size());
  for (const auto& l : t.head_lines) head->push_back(Expand(l, tabs));
  for (std::size_t i = 0; i < t.lines.size(); ++i)
    (i < fixed ? *head : *rows).push_back(Expand(t.lines[i], tabs));
}

// A table shown in a caller's sheet.
struct Kit_Table {
  UVD_Table* table = nullptr;
  TableView view;
  int area = -1;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the scrolling rows (inclusive)
  int font = 0;
};
std::map<const UVD_Table*, std::unique_ptr<Kit_Table>> g_kit_tables;

void Kit_Repaint(int, int ox, int oy, int x1, int y1, int x2, int y2, void* user) {
  Kit_Table& k = *static_cast<Kit_Table*>(user);
  k.table->view_scroll = oy;
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  Repaint(0, ox, oy, x1, y1, x2, y2, &k.view);
  const int sel = k.table->view_selected;
  const int lh = k.view.line_h;
  if (sel >= 0 && sel < static_cast<int>(k.view.body.size())) {
    const int top = y1 + 2 + sel * lh - oy;
    if (top + lh > y1 && top <= y2) {
      Pop_RFont(k.font);
      pxView(x1, y1, x2, y2);
      pxFgc(k.view.text_colour);
      pxRect(x1, std::max(y1, top), x2, std::min(y2, top + lh - 1));
      pxFgc(k.view.body_colour);
      pxText(x1 + kPad - ox, top + k.view.ascent,
             k.view.body[static_cast<std::size_t>(sel)].c_str(), -1);
      Push_RFont();
      pxView(vx1, vy1, vx2, vy2);
    }
  }
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void Measure(TableView& v, int font) {
  v.font = font;
  Pop_RFont(font);
  v.line_h = RFONT_HEIGHT;
  v.ascent = v.line_h - 3;
  v.text_w = 0;
  v.char_w = std::max(1, pxQTxX("X", 1, nullptr) + RFONT_SPACE);
  for (const auto* lines : {&v.head, &v.body})
    for (const auto& l : *lines) v.text_w = std::max(v.text_w, pxQTxX(l.c_str(), -1, nullptr));
  Push_RFont();
  v.head_h = v.head.empty() ? 0 : static_cast<int>(v.head.size()) * v.line_h + 5;
}

// Draws an active table's rows again where its sheet now stands.
void Repaint_Rows(Kit_Table& k) {
  int ox = 0, oy = 0, dx = 0, dy = 0;
  Inquire_Scrollable_Area_PS(k.area, &ox, &oy);
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  Kit_Repaint(0, ox, oy, k.x1 + dx, k.y1 + dy, k.x2 + dx, k.y2 + dy, &k);
}

// Scrolls an active table so that its selected row is in view.
void Show_Selected(UVD_Table* t) {
  auto it = g_kit_tables.find(t);
  const int lh = it != g_kit_tables.end() ? it->second->view.line_h : RFONT_HEIGHT;
  const int top = t->view_selected * lh;
  if (it == g_kit_tables.end()) {
    t->view_scroll = top;
    return;
  }
  const Kit_Table& k = *it->second;
  const int shown = k.y2 - k.y1 + 1;
  if (top < t->view_scroll || top + lh > t->view_scroll + shown) t->view_scroll = top;
  Set_Scrollable_Area_PS(k.area, 0, t->view_scroll);
  Inquire_Scrollable_Area_PS(k.area, nullptr, &t->view_scroll);
  Repaint_Rows(*it->second);
}

}  // namespace

int getUVDTableInfo(UVD_Table* table, UVD_Table_Info* info) {
  if (!table || !info) return -1;
  TableView v;
  Split_Table(*table, &v.head, &v.body);
  table->view_font = (info->flags & 0x100) ? kSmallFace : kFont;
  Measure(v, table->view_font);
  const int gx = std::max(0, info->gap_x), gy = std::max(0, info->gap_y);
  info->ids = UVD_TABLE_IDS;
  info->width = v.text_w + 2 * kPad + PS_SLIDER_WIDTH + 2 * gx + 4;
  info->height = v.head_h + static_cast<int>(v.body.size()) * v.line_h + 4 + 2 * gy + 4;
  if (info->max_width > 0) info->width = std::min(info->width, info->max_width);
  if (info->max_height > 0) info->height = std::min(info->height, info->max_height);
  return 0;
}

int activateUVDTable(UVD_Table* table, int x1, int y1, int x2, int y2, int first_id, int scroll) {
  if (!table || x2 <= x1 || y2 <= y1) return -1;
  auto k = std::make_unique<Kit_Table>();
  k->table = table;
  k->font = table->view_font;
  Split_Table(*table, &k->view.head, &k->view.body);
  Measure(k->view, k->font);
  UVD_Table_Colours c{};
  getUVDTableColours(&c);
  k->view.head_colour = Colour(c, 0);
  k->view.body_colour = Colour(c, 1);
  k->view.text_colour = Colour(c, 2);
  k->view.rule_colour = Colour(c, 7);
  k->x1 = x1 + 2;
  k->x2 = x2 - 2 - PS_SLIDER_WIDTH;
  k->y1 = std::min(y1 + 2 + k->view.head_h, y2 - 2 - k->view.line_h);
  k->y2 = y2 - 2;
  Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, first_id);
  Draw_Funny_Area_to_PS(4, x1, y1, x2, y2, 0);
  k->area = Add_Scrollable_Area_to_PS(k->x1, k->y1, k->x2, k->y2, 1, 0, k->view.char_w,
                                      k->view.line_h, Kit_Repaint, k.get(), 1);
  Add_VSlider_to_Scrollable_Area(k->area, 12, k->view.line_h, 1, 0);
  const int content_h = static_cast<int>(k->view.body.size()) * k->view.line_h + 4;
  Resize_Origin_of_Scrollable_Area_PS(k->area, std::max(k->view.text_w + 2 * kPad, k->x2 - k->x1),
                                      content_h);
  Set_Scrollable_Area_PS(k->area, 0, std::max(0, scroll));
  Inquire_Scrollable_Area_PS(k->area, nullptr, &table->view_scroll);
  table->view_first_id = first_id;
  if (host::IsHeadless()) {
    host::TranscriptLine("table " + std::to_string(first_id) + " at " + std::to_string(x1) +
                         " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                         std::to_string(y2) + " from " + std::to_string(table->view_scroll) +
                         ": " +
                         cp850::ViewerToUtf8(!k->view.head.empty()   ? k->view.head[0]
                                             : !k->view.body.empty() ? k->view.body[0]
                                                                     : std::string()));
    for (const auto* lines : {&k->view.head, &k->view.body})
      for (const auto& l : *lines) host::TranscriptLine("  " + cp850::ViewerToUtf8(l));
  }
  g_kit_tables[table] = std::move(k);
  return 0;
}

void deactivateUVDTable(UVD_Table* table) {
  if (!table) return;
  g_kit_tables.erase(table);
  table->view_first_id = -1;
}

int updateUVDTable(UVD_Table* table, int id) {
  if (!table || table->view_first_id < 0) return 0;
  if (id != table->view_first_id) return 0;
  auto it = g_kit_tables.find(table);
  if (it == g_kit_tables.end()) return 1;
  Kit_Table& k = *it->second;
  if (M_LEFT && M_XPOS >= k.x1 && M_XPOS <= k.x2 &&
      M_YPOS >= k.y1 && M_YPOS <= k.y2) {
    int oy = 0;
    Inquire_Scrollable_Area_PS(k.area, nullptr, &oy);
    const int row = (M_YPOS - k.y1 - 2 + oy) / k.view.line_h;
    if (row >= 0 && row < static_cast<int>(k.view.body.size())) {
      table->view_selected = row;
      Repaint_Rows(k);
    }
  }
  return 1;
}

int getUVDTableButton(UVD_Table* table, int index) {
  if (!table || table->view_first_id < 0 || index < 0 || index >= UVD_TABLE_IDS) return -1;
  return table->view_first_id + index;
}

int getUVDTableScroll(UVD_Table* table) { return table ? table->view_scroll : 0; }

UVD_Edit_List* newEditList(int length, int visible) {
  auto* list = new UVD_Edit_List{};
  list->length = std::clamp(length, 1, static_cast<int>(sizeof list->text) - 1);
  list->visible = std::clamp(visible, 1, list->length);
  return list;
}

void deleteEditList(UVD_Edit_List* list) { delete list; }

int selectUVDTableString(UVD_Edit_List* list, UVD_Table* table, int mode) {
  if (!list || !table || list->text[0] == '\0') return 0;
  std::vector<std::string> head, rows;
  Split_Table(*table, &head, &rows);
  const int n = static_cast<int>(rows.size());
  const bool back = (mode & 0x2) != 0;
  int from = back ? n - 1 : 0;
  if ((mode & 0x4) && table->view_selected >= 0 && table->view_selected < n)
    from = back ? table->view_selected - 1 : table->view_selected + 1;
  const std::string key = Lower(list->text);
  for (int i = from; i >= 0 && i < n; i += back ? -1 : 1) {
    if (Lower(rows[static_cast<std::size_t>(i)]).find(key) == std::string::npos) continue;
    table->view_selected = i;
    Show_Selected(table);
    if (host::IsHeadless())
      host::TranscriptLine("table search \"" + cp850::ViewerToUtf8(list->text) + "\": row " +
                           std::to_string(i + 1) + " of table " +
                           std::to_string(table->view_first_id));
    return 1;
  }
  return 0;
}

void clearUVDTableSelection(UVD_Table* table) {
  if (!table) return;
  table->view_selected = -1;
  auto it = g_kit_tables.find(table);
  if (it != g_kit_tables.end()) Repaint_Rows(*it->second);
}

struct UVD_Search_Buttons {
  UVD_Edit_List* list = nullptr;
  int length = 15, visible = 10;
  int font = 2;
  int button_height = 21, gap_x = 3, gap_y = 3;
  std::string help_key;
  int first_id = 1;
  int x = 0, y = 0;
  int mouse_on = 1;
  bool active = false;
};

namespace {

const char* const kSearchTexts[7] = {"Ende", "Hilfe", "leeren", "vor", "zurück"_cp, "klein",
                                     "normal"};

// The left edges of the field and the seven buttons from x, and the width.
int Search_Layout(const UVD_Search_Buttons& b, int x, int lefts[8]) {
  Pop_RFont(0x1000);
  const int xw = pxQTxX("X", 1, nullptr);
  int at = x + b.gap_x;
  lefts[0] = at;
  at += b.length * (xw + 1) + 16 + 1 + 2 * b.gap_x;
  for (int i = 0; i < 7; ++i) {
    lefts[i + 1] = at;
    at += pxQTxX(kSearchTexts[i], -1, nullptr) + 16 + 4 + b.gap_x;
  }
  Push_RFont();
  return at - x;
}

}  // namespace

UVD_Search_Buttons* newSearchButtons(UVD_Edit_List* list, int length, int visible) {
  auto* b = new UVD_Search_Buttons;
  b->list = list;
  const int most = list ? list->length : 255;
  b->length = std::clamp(length, 1, most);
  b->visible = std::clamp(visible, 1, b->length);
  return b;
}

void deleteSearchButtons(UVD_Search_Buttons* buttons) { delete buttons; }

void setSearchButtonsFont(UVD_Search_Buttons* buttons, int font) {
  if (buttons) buttons->font = font == 1 ? 1 : 2;
}

int getSearchButtonsInfo(UVD_Search_Buttons* buttons, UVD_Search_Buttons_Info* info) {
  if (!buttons || !info || !buttons->list) return -1;
  buttons->button_height = std::max(21, info->button_height);
  buttons->gap_x = std::max(0, info->gap_x);
  buttons->gap_y = std::max(0, info->gap_y);
  buttons->help_key = info->help_key ? info->help_key : "";
  buttons->first_id = info->first_id;
  int lefts[8];
  info->width = Search_Layout(*buttons, 0, lefts);
  info->height = buttons->button_height + 4 + 2 * buttons->gap_y;
  info->ids = UVD_SEARCH_IDS;
  return 0;
}

int activateSearchButtons(UVD_Search_Buttons* buttons, int x, int y) {
  if (!buttons || !buttons->list) return -1;
  buttons->x = x;
  buttons->y = y;
  int lefts[8];
  Search_Layout(*buttons, x, lefts);
  const int top = y + buttons->gap_y;
  Add_Text_to_PS(lefts[0], top + (buttons->button_height + 3 - 20) / 2, buttons->length, 1,
                 buttons->first_id, buttons->list->text);
  for (int i = 0; i < 7; ++i) {
    const bool on = i != 1 || !buttons->help_key.empty();
    Add_Single_Button_to_PS(lefts[i + 1], top, on ? 1 : 0, buttons->first_id + 1 + i,
                            kSearchTexts[i], nullptr, 0);
  }
  buttons->active = true;
  return 0;
}

void deactivateSearchButtons(UVD_Search_Buttons* buttons) {
  if (buttons) buttons->active = false;
}

int updateSearchButtons(UVD_Search_Buttons* buttons, int id) {
  if (!buttons) return -1;
  const int index = id - buttons->first_id - 1;
  if (index == -1) return -2;
  if (index < 0 || index > 6) return -1;
  if (index == 1 && !buttons->help_key.empty()) Helpview(buttons->help_key.c_str());
  if (index == 2 && buttons->list) buttons->list->text[0] = '\0';
  return index;
}

int getSearchButtonsButton(UVD_Search_Buttons* buttons, int index) {
  if (!buttons || index < 0 || index > 6) return -1;
  return buttons->first_id + 1 + index;
}

void setSearchButtonsMouse(UVD_Search_Buttons* buttons, int on) {
  if (buttons) buttons->mouse_on = on ? 1 : 0;
}

void SearchButtonsNotFoundMessage(UVD_Search_Buttons* buttons) {
  Init_Message();
  Set_Message_Title("Suchen");
  Set_Message_Symbol(1, 1, 0, 0);
  std::string line = "\"";
  line += buttons && buttons->list ? buttons->list->text : "";
  line += "\" nicht gefunden";
  Fill_Message(line.c_str());
  Draw_Message();
}
