// The page viewer of result documents in the program's window: a modal
// background sheet over the whole screen with a tool bar (previous / next
// page, smaller / larger, close) and the pages one below the other in a
// scrollable area with sliders.
//
// The renderer lays the document out for the viewer and records its pages;
// the viewer draws the ones it shows at the zoom (at first the width of the
// screen) and keeps the last few drawn pages.  The first page is shown as
// soon as it is laid out, the rest of the document is laid out while it is
// on the screen.
//
// Keys: Up/Down and Left/Right scroll, Page Up/Down go to the previous /
// next page, Home/End to the first / last, + and - zoom, Esc closes. The
// wheel and the sliders scroll through the sheet's area.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "events.hpp"
#include "host/input.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "screen.hpp"
#include "uvd_internal.hpp"

namespace {

constexpr int kGap = 12;      // around and between the pages
constexpr int kBar = 32;      // height of the tool bar
constexpr int kCached = 4;    // scaled pages kept
constexpr int kMinZoomStep = -4;
constexpr int kMaxZoomStep = 6;
constexpr double kZoomFactor = 1.25;
constexpr int kLineStep = 40; // pixels per arrow key

enum Id { kPrev = 9101, kNext, kSmaller, kLarger, kClose, kKeys };

// The size of a page at 100 dpi, the measure of the zoom.
constexpr int kPageW100 = 827, kPageH100 = 1169;

struct Viewer {
  host::uvd::PagedDocument* doc = nullptr;
  int pages = 0;
  std::string title;
  int src_w = kPageW100, src_h = kPageH100;
  double fit = 1.0;          // zoom at which a page fills the area's width
  int zoom_step = 0;
  int pw = 1, ph = 1;        // page size at the zoom
  std::list<std::pair<int, cairo_surface_t*>> cache;  // most recent first
  int area = 0;
  int ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
  int status_x1 = 0, status_x2 = 0;
  int shown_page = -1, shown_step = 0;
  int background = 0, frame = 0, face = 0, text = 0;
  int cursor = 0;  // the pointer's shape before the viewer

  ~Viewer() { Drop(); }
  void Drop() {
    for (auto& p : cache) cairo_surface_destroy(p.second);
    cache.clear();
  }
  int VisW() const { return ax2 - ax1; }
  int VisH() const { return ay2 - ay1; }
  int Pitch() const { return ph + kGap; }
  int ContentW() const { return std::max(pw + 2 * kGap, VisW()); }
  int ContentH() const { return std::max(pages, 1) * Pitch() + kGap; }
  int PageLeft() const { return (ContentW() - pw) / 2; }  // in the content
  int CurrentPage(int oy) const {
    if (pages <= 0) return 0;
    return std::clamp((oy + VisH() / 2) / Pitch(), 0, pages - 1);
  }
  double Zoom() const { return fit * std::pow(kZoomFactor, zoom_step); }
  void SetZoom(int step) {
    zoom_step = step;
    pw = std::max(1, static_cast<int>(std::lround(src_w * Zoom())));
    ph = std::max(1, static_cast<int>(std::lround(src_h * Zoom())));
    Drop();
  }
};

// The page drawn at the zoom, or null when it cannot be drawn.
cairo_surface_t* ScaledPage(Viewer& v, int i) {
  for (auto it = v.cache.begin(); it != v.cache.end(); ++it)
    if (it->first == i) {
      v.cache.splice(v.cache.begin(), v.cache, it);
      return it->second;
    }
  if (!v.doc) return nullptr;
  cairo_surface_t* out = v.doc->DrawPage(i, v.pw, v.ph);
  if (!out) return nullptr;
  v.cache.emplace_front(i, out);
  while (static_cast<int>(v.cache.size()) > kCached) {
    cairo_surface_destroy(v.cache.back().second);
    v.cache.pop_back();
  }
  return out;
}

// Copies the part of an image with its top-left corner at (sx, sy) that
// lies inside the clip rectangle into the screen.
void Blit(cairo_surface_t* img, int sx, int sy, int cx1, int cy1, int cx2, int cy2) {
  std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
  host::Framebuffer& fb = host::Screen();
  int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  int stride = cairo_image_surface_get_stride(img);
  const unsigned char* data = cairo_image_surface_get_data(img);
  cx1 = std::max(cx1, 0), cy1 = std::max(cy1, 0);
  cx2 = std::min(cx2, fb.width - 1), cy2 = std::min(cy2, fb.height - 1);
  int x1 = std::max(sx, cx1), x2 = std::min(sx + w - 1, cx2);
  int y1 = std::max(sy, cy1), y2 = std::min(sy + h - 1, cy2);
  if (!data || x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y - sy) * stride);
    std::uint32_t* dst = &fb.pixels[static_cast<std::size_t>(y) * fb.width];
    for (int x = x1; x <= x2; ++x) dst[x] = src[x - sx] & 0xFFFFFFu;
  }
}

void DrawStatus(Viewer& v, int oy) {
  int page = v.CurrentPage(oy);
  if (page == v.shown_page && v.zoom_step == v.shown_step) return;
  v.shown_page = page;
  v.shown_step = v.zoom_step;
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(v.status_x1, 2, v.status_x2, kBar - 3);
  pxFgc(v.face);
  pxRect(v.status_x1, 2, v.status_x2, kBar - 3);
  char where[96];
  const int zoom = static_cast<int>(std::lround(v.Zoom() * 100.0));
  // While the rest of the document is laid out its length is not known.
  if (v.doc && !v.doc->Complete())
    std::snprintf(where, sizeof where, "Seite %d    %d %%", page + 1, zoom);
  else
    std::snprintf(where, sizeof where, "Seite %d von %d    %d %%", v.pages > 0 ? page + 1 : 0,
                  v.pages, zoom);
  std::string line = std::string(where) + "    " + v.title;
  Pop_RFont(0x1000);
  pxFgc(v.text);
  pxText(v.status_x1 + 4, kBar / 2 + 5, line.c_str(), -1);
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
}

void Repaint(int, int ox, int oy, int x1, int y1, int x2, int y2, void* user) {
  Viewer& v = *static_cast<Viewer*>(user);
  pxView(x1, y1, x2, y2);
  pxFgc(v.background);
  pxRect(x1, y1, x2, y2);
  int px = v.PageLeft();
  for (int i = std::max(0, (oy - kGap) / v.Pitch()); i < v.pages; ++i) {
    int py = kGap + i * v.Pitch();
    if (py > oy + (y2 - y1)) break;
    int sx = x1 + px - ox, sy = y1 + py - oy;
    pxFgc(v.frame);
    pxRect(sx + 3, sy + 3, sx + v.pw + 2, sy + v.ph + 2);  // shadow
    if (cairo_surface_t* img = ScaledPage(v, i)) {
      Blit(img, sx, sy, x1, y1, x2, y2);
    } else {
      pxFgc(WHITE_CI);
      pxRect(sx, sy, sx + v.pw - 1, sy + v.ph - 1);
    }
  }
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  DrawStatus(v, oy);
}

// Paints the area at its present origin (after a zoom, where the origin
// may not have moved).
void RepaintNow(Viewer& v) {
  int ox, oy;
  Inquire_Scrollable_Area_PS(v.area, &ox, &oy);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  int colour = pxQFgc();
  Repaint(0, ox, oy, v.ax1, v.ay1, v.ax2, v.ay2, &v);
  pxView(vx1, vy1, vx2, vy2);
  pxFgc(colour);
  pxFlsh();
}

void Zoom(Viewer& v, int step) {
  step = std::clamp(step, kMinZoomStep, kMaxZoomStep);
  if (step == v.zoom_step) return;
  int ox, oy;
  Inquire_Scrollable_Area_PS(v.area, &ox, &oy);
  // Keep the point in the middle of the area where it is; but a page
  // whose left edge was in sight keeps it in sight, so that the lines
  // still begin on the screen.
  double fx = (ox + v.VisW() / 2.0) / v.ContentW();
  double fy = (oy + v.VisH() / 2.0) / v.ContentH();
  const bool left_in_sight = ox <= v.PageLeft();
  v.SetZoom(step);
  Resize_Origin_of_Scrollable_Area_PS(v.area, v.ContentW(), v.ContentH());
  int nx = std::max(0, static_cast<int>(fx * v.ContentW() - v.VisW() / 2.0));
  if (left_in_sight) nx = std::min(nx, std::max(0, v.PageLeft() - kGap));
  Set_Scrollable_Area_PS(v.area, nx, std::max(0, static_cast<int>(fy * v.ContentH() - v.VisH() / 2.0)));
  RepaintNow(v);
}

void GoToPage(Viewer& v, int page) {
  if (v.pages <= 0) return;
  page = std::clamp(page, 0, v.pages - 1);
  int ox, oy;
  Inquire_Scrollable_Area_PS(v.area, &ox, &oy);
  Set_Scrollable_Area_PS(v.area, ox, page * v.Pitch());
}

// The page whose top is at or above the area's top edge.
int TopPage(const Viewer& v, int oy) { return std::clamp(oy / v.Pitch(), 0, std::max(0, v.pages - 1)); }

int AddButton(int* x, int id, const char* label, const char* comment) {
  Pop_RFont(0x1000);
  int w = pxQTxX(label, -1, nullptr) + 16 + 3;
  Push_RFont();
  int b = Add_Single_Button_to_PS(*x, 4, 1, id, label, nullptr, 0);
  Set_Comment_to_Button_PS(b, comment);
  *x += w + 4;
  return b;
}

void Run(Viewer& v) {
  int W = NPIXEL_X, H = NPIXEL_Y;
  v.background = DGREY_CI;
  v.frame = BLACK_CI;
  v.face = GetQMTColor(-1);
  v.text = GetQMTColor(-8);
  v.ax1 = 0, v.ay1 = kBar, v.ax2 = W - 1 - PS_SLIDER_WIDTH, v.ay2 = H - 1 - PS_SLIDER_WIDTH;
  v.fit = std::max(0.05, static_cast<double>(v.VisW() - 2 * kGap) / v.src_w);
  v.SetZoom(0);

  Define_Prop_Sheet(0, 0, W - 1, H - 1, 0, 0, nullptr, 16, -2);
  Set_KeyboardBreakEvent_to_PS(kClose);
  Set_Windows_Break_Button(kClose);
  Draw_Funny_Area_to_PS(3, 0, 0, W - 1, kBar - 1, 1);
  Draw_Funny_Area_to_PS(3, v.ax2 + 1, v.ay2 + 1, W - 1, H - 1, 1);
  Add_Escape_Area_to_PS(0, 0, W - 1, H - 1, 1, kKeys);
  int x = 6;
  AddButton(&x, kPrev, "<", "Vorige Seite (Bild auf)");
  AddButton(&x, kNext, ">", "Nächste Seite (Bild ab)"_cp);
  x += 8;
  AddButton(&x, kSmaller, "-", "Verkleinern (-)");
  AddButton(&x, kLarger, "+", "Vergrößern (+)"_cp);
  const char* close_label = "Schließen"_cp;
  Pop_RFont(0x1000);
  int close_w = pxQTxX(close_label, -1, nullptr) + 16 + 3;
  Push_RFont();
  int cx = W - 6 - close_w;
  int close = Add_Single_Button_to_PS(cx, 4, 1, kClose, close_label, nullptr, 0);
  Set_Comment_to_Button_PS(close, "Ansicht schließen (Esc)"_cp);
  v.status_x1 = x + 8;
  v.status_x2 = cx - 8;
  v.area = Add_Scrollable_Area_to_PS(v.ax1, v.ay1, v.ax2, v.ay2, 1, 0, kLineStep, kLineStep,
                                     Repaint, &v, 1);
  int vs = Add_VSlider_to_Scrollable_Area(v.area, 16, kLineStep, 1, 0);
  int hs = Add_HSlider_to_Scrollable_Area(v.area, 16, kLineStep, 1, 0);
  Set_VSlider_Speed(vs, 0.15, 0.0);
  Set_HSlider_Speed(hs, 0.15, 0.0);
  Resize_Origin_of_Scrollable_Area_PS(v.area, v.ContentW(), v.ContentH());
  Activate_Prop_Sheet();
  // The first page is on the screen: the rest of the document is laid
  // out behind it before the viewer takes the user's keys.
  pxFlsh();
  if (v.doc && !v.doc->Complete()) {
    v.doc->LayOutAll();
    v.pages = v.doc->Pages();
    Resize_Origin_of_Scrollable_Area_PS(v.area, v.ContentW(), v.ContentH());
    v.shown_page = -1;
    RepaintNow(v);
  }
  setMouseCursor(v.cursor);

  for (;;) {
    int id = Edit_Prop_Sheet();
    int ox, oy;
    Inquire_Scrollable_Area_PS(v.area, &ox, &oy);
    int key = -1;
    if (id == kKeys) {
      key = hitkey();
      if (key == -1) continue;  // a press or the wheel beside the pages
      getkey();
    }
    if (id == kClose) break;
    if (id == kPrev || key == KEY_PGUP) {
      int top = TopPage(v, oy);
      GoToPage(v, oy > top * v.Pitch() ? top : top - 1);
    } else if (id == kNext || key == KEY_PGDN) {
      GoToPage(v, TopPage(v, oy) + 1);
    } else if (id == kSmaller || key == '-') {
      Zoom(v, v.zoom_step - 1);
    } else if (id == kLarger || key == '+') {
      Zoom(v, v.zoom_step + 1);
    } else if (key == KEY_HOME || key == KEY_CTRL_HOME) {
      GoToPage(v, 0);
    } else if (key == KEY_END || key == KEY_CTRL_END) {
      GoToPage(v, v.pages - 1);
    } else if (key == KEY_UP || key == KEY_DOWN) {
      Set_Scrollable_Area_PS(v.area, ox, std::max(0, oy + (key == KEY_UP ? -kLineStep : kLineStep)));
    } else if (key == KEY_LEFT || key == KEY_RIGHT) {
      Set_Scrollable_Area_PS(v.area, std::max(0, ox + (key == KEY_LEFT ? -kLineStep : kLineStep)), oy);
    }
  }
  Undefine_Prop_Sheet();
  M_SCROLL = 0;
}

}  // namespace

namespace host::uvd {

int ViewDocumentInWindow(std::string_view doc, const std::string& title) {
  Viewer v;
  v.title = title;
  v.cursor = currentMouseCursor();
  setMouseCursor(6);
  PagedDocument pages(doc);
  pages.LayOutTo(1);
  v.doc = &pages;
  v.pages = pages.Pages();
  // What was typed or clicked while the document was made was meant for
  // the form the user saw, not for the viewer that opens now.
  DiscardWaitingInput();
  Run(v);
  v.Drop();
  return 0;
}

}  // namespace host::uvd
