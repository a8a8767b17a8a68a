// Scrollable areas: the library keeps no picture of them; it calls their
// repaint call-back with the scroll origin and the screen rectangle. Sliders
// (17 pixels) sit right of and below the area.

#include <algorithm>
#include <cmath>

#include "sheets_internal.hpp"

namespace host::sheets {

namespace {

// An extent is the difference of the corner coordinates: an area from x 10 to 110 counts as 100
// wide. With content 250 wide, MaxOx then gives 150, the largest origin ClampOrigin lets through.
int VisibleW(const Element& a) { return a.x2 - a.x1; }
int VisibleH(const Element& a) { return a.y2 - a.y1; }
int MaxOx(const Element& a) { return std::max(0, a.content_w - VisibleW(a)); }
int MaxOy(const Element& a) { return std::max(0, a.content_h - VisibleH(a)); }

// Places the sliders of an area beside it.
void SyncSliders(Element& a) {
  // Find gives nullptr for handle 0, so an area without this slider is skipped. The slider's
  // coordinates are wholly derived from the area and must be set again whenever the area's corners
  // change.
  if (Element* v = Find(a.vslider)) {
    v->x1 = a.x2 + 1, v->x2 = a.x2 + PS_SLIDER_WIDTH, v->y1 = a.y1, v->y2 = a.y2;
  }
  if (Element* h = Find(a.hslider)) {
    h->x1 = a.x1, h->x2 = a.x2, h->y1 = a.y2 + 1, h->y2 = a.y2 + PS_SLIDER_WIDTH;
  }
}

// A snapshot of one slider in screen pixels, taken from the area's present origin and content
// size. DrawSlider paints from it and TrackSlider decides from it what was pressed, so picture and
// mouse agree.
struct SliderGeom {
  bool vertical;
  int t1, t2;         // track, along the slider (screen)
  int thumb1, thumb2; // thumb
  int origin, max_origin, visible, content;
};

SliderGeom Geometry(const Sheet& sh, const Element& s, const Element& a) {
  SliderGeom g{};
  g.vertical = s.kind == Kind::VSlider;
  int lo = g.vertical ? s.y1 + sh.dy : s.x1 + sh.dx;
  int hi = g.vertical ? s.y2 + sh.dy : s.x2 + sh.dx;
  // An arrow box as long as the slider is wide takes each end, and the track lies between them. A
  // slider from 0 to 233 has its track from 17 to 216, which is 200 pixels.
  g.t1 = lo + PS_SLIDER_WIDTH;
  g.t2 = hi - PS_SLIDER_WIDTH;
  g.origin = g.vertical ? a.oy : a.ox;
  g.max_origin = g.vertical ? MaxOy(a) : MaxOx(a);
  g.visible = g.vertical ? VisibleH(a) : VisibleW(a);
  g.content = g.vertical ? a.content_h : a.content_w;
  int track = std::max(0, g.t2 - g.t1 + 1);
  int thumb = track;
  // Content that fits leaves the thumb filling the track. Otherwise its length is the visible
  // share: track 200, visible 100 and content 400 give 50. The lower limit is at least 8 pixels
  // but no longer than the track, and the product is taken in long long so that large contents do
  // not overflow.
  if (g.content > g.visible && g.content > 0)
    thumb = std::max(std::min(std::max(s.min_thumb, 8), track),
                     static_cast<int>(static_cast<long long>(track) * g.visible / g.content));
  // The origin is scaled to the space the thumb can move in. With track 200, thumb 50 and origin
  // 150 of at most 300, the thumb stands 150 * 150 / 300 = 75 pixels into the track.
  int pos = g.max_origin > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * g.origin /
                                                g.max_origin)
                             : 0;
  g.thumb1 = g.t1 + pos;
  // Both ends are inclusive. A slider too short for a track gives thumb 0 and so thumb2 = thumb1 -
  // 1, which DrawSlider takes as no thumb to draw.
  g.thumb2 = g.thumb1 + thumb - 1;
  return g;
}

void Arrow(int x1, int y1, int x2, int y2, int dir, int colour) {
  // dir: 0 up, 1 down, 2 left, 3 right
  int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // Four lines of 1, 3, 5 and 7 pixels, from the tip to the base, make a triangle about the middle
  // of the box.
  for (int i = 0; i < 4; ++i) {
    switch (dir) {
      case 0: HLine(cx - i, cx + i, cy - 2 + i, colour); break;
      case 1: HLine(cx - i, cx + i, cy + 2 - i, colour); break;
      case 2: VLine(cx - 2 + i, cy - i, cy + i, colour); break;
      default: VLine(cx + 2 - i, cy - i, cy + i, colour); break;
    }
  }
}

// The distance of one wheel notch: the larger of the area's own step and the slider's speed as a
// fraction of the visible extent. Speed 0.1 on 300 visible pixels gives 30, which beats a step of
// 10. Without a slider the area's step alone counts.
int SpeedStep(const Element* s, const Element& a, bool vertical) {
  int step = vertical ? a.step_y : a.step_x;
  if (s && s->speed > 0) {
    int vis = vertical ? VisibleH(a) : VisibleW(a);
    step = std::max(step, static_cast<int>(std::lround(s->speed * vis)));
  }
  return std::max(step, 1);
}

}  // namespace

// Content smaller than the area has a largest origin of 0, so the area goes back to its start.
// MaxOx and MaxOy are not negative, which std::clamp needs for its bounds to be in order.
void ClampOrigin(Element& a) {
  a.ox = std::clamp(a.ox, 0, MaxOx(a));
  a.oy = std::clamp(a.oy, 0, MaxOy(a));
}

// Paints frame and content at the present origin. A greyed or hidden area is left as it is, and
// before the sheet is shown nothing happens, since Activate_Prop_Sheet draws the elements later.
void RepaintArea(Sheet& sh, Element& a) {
  if (!sh.shown || a.state != 1) return;
  DrawScope scope;
  int x1 = a.x1 + sh.dx, y1 = a.y1 + sh.dy, x2 = a.x2 + sh.dx, y2 = a.y2 + sh.dy;
  // With the guard on, Draw_Funny_* calls made here and by the call-back draw at once. Without it
  // they would be recorded as new elements whenever the top sheet is not shown yet.
  SetRepaintGuard(true);
  if (a.frame) Draw_Funny_Area_to_PS(4, x1 - 2, y1 - 2, x2 + 2, y2 + 2, 0);
  if (a.clip) pxView(x1, y1, x2, y2);
  if (a.repaint) a.repaint(0, a.ox, a.oy, x1, y1, x2, y2, a.user);
  SetRepaintGuard(false);
}

// Draws the whole slider anew from the area's origin and content size. A greyed one gets arrows in
// the face colour and no thumb.
void DrawSlider(Sheet& sh, Element& s) {
  if (!sh.shown || s.state == 0) return;
  Element* a = Find(s.area);
  if (!a) return;
  DrawScope scope;
  const Look& l = L();
  int x1 = s.x1 + sh.dx, y1 = s.y1 + sh.dy, x2 = s.x2 + sh.dx, y2 = s.y2 + sh.dy;
  bool grey = s.state < 0;
  Fill(x1, y1, x2, y2, l.shadow);
  SliderGeom g = Geometry(sh, s, *a);
  int arrow_colour = grey ? l.face : l.text;
  if (g.vertical) {
    Fill(x1, y1, x2, y1 + PS_SLIDER_WIDTH - 1, l.button);
    Bevel(x1, y1, x2, y1 + PS_SLIDER_WIDTH - 1, l.light, l.line);
    Arrow(x1, y1, x2, y1 + PS_SLIDER_WIDTH - 1, 0, arrow_colour);
    Fill(x1, y2 - PS_SLIDER_WIDTH + 1, x2, y2, l.button);
    Bevel(x1, y2 - PS_SLIDER_WIDTH + 1, x2, y2, l.light, l.line);
    Arrow(x1, y2 - PS_SLIDER_WIDTH + 1, x2, y2, 1, arrow_colour);
    if (!grey && g.thumb2 >= g.thumb1) {
      Fill(x1, g.thumb1, x2, g.thumb2, l.button);
      Bevel(x1, g.thumb1, x2, g.thumb2, l.light, l.line);
    }
  } else {
    Fill(x1, y1, x1 + PS_SLIDER_WIDTH - 1, y2, l.button);
    Bevel(x1, y1, x1 + PS_SLIDER_WIDTH - 1, y2, l.light, l.line);
    Arrow(x1, y1, x1 + PS_SLIDER_WIDTH - 1, y2, 2, arrow_colour);
    Fill(x2 - PS_SLIDER_WIDTH + 1, y1, x2, y2, l.button);
    Bevel(x2 - PS_SLIDER_WIDTH + 1, y1, x2, y2, l.light, l.line);
    Arrow(x2 - PS_SLIDER_WIDTH + 1, y1, x2, y2, 3, arrow_colour);
    if (!grey && g.thumb2 >= g.thumb1) {
      Fill(g.thumb1, y1, g.thumb2, y2, l.button);
      Bevel(g.thumb1, y1, g.thumb2, y2, l.light, l.line);
    }
  }
}

// Moves the origin by a displacement, keeps it in range and repaints the area and its sliders. The
// result tells whether the origin changed: at origin 90 of at most 100, a step of 30 ends at 100
// and gives true, and the next such step gives false without any drawing.
bool ScrollArea(Sheet& sh, Element& a, int ddx, int ddy) {
  int ox = a.ox, oy = a.oy;
  a.ox += ddx;
  a.oy += ddy;
  ClampOrigin(a);
  if (a.ox == ox && a.oy == oy) return false;
  RepaintArea(sh, a);
  if (Element* v = Find(a.vslider)) DrawSlider(sh, *v);
  if (Element* h = Find(a.hslider)) DrawSlider(sh, *h);
  return true;
}

// The vertical direction goes first; the horizontal one is used only when the content fits in
// height. True is returned even at the end of the content, so the notch is spent here. False lets
// HandleEvent try tables, lists and escape areas.
bool WheelArea(Sheet& sh, Element& a, int notches) {
  Element* v = Find(a.vslider);
  Element* h = Find(a.hslider);
  if (MaxOy(a) > 0) {
    ScrollArea(sh, a, 0, -notches * SpeedStep(v, a, true));
    return true;
  }
  if (MaxOx(a) > 0) {
    ScrollArea(sh, a, -notches * SpeedStep(h, a, false), 0);
    return true;
  }
  return false;
}

void TrackSlider(Sheet& sh, Element& s, int mx, int my) {
  Element* a = Find(s.area);
  if (!a) return;
  // Scrolling runs the program's repaint call-back, which may change the elements. The handles are
  // kept so that the area and slider can be looked up again instead of using old pointers.
  int area_handle = a->handle, slider_handle = s.handle;
  SliderGeom g = Geometry(sh, s, *a);
  int p = g.vertical ? my : mx;
  auto scroll = [&](int d) {
    Element* ar = Find(area_handle);
    if (!ar) return;
    if (g.vertical) ScrollArea(sh, *ar, 0, d);
    else ScrollArea(sh, *ar, d, 0);
  };
  // The position decides: an arrow moves by the slider's step, the track before or after the thumb
  // by one visible extent, and the thumb itself starts a drag.
  if (p < g.t1) scroll(-std::max(1, s.step));
  else if (p > g.t2) scroll(std::max(1, s.step));
  else if (p < g.thumb1) scroll(-std::max(1, g.visible));
  else if (p > g.thumb2) scroll(std::max(1, g.visible));
  else {
    // Drag the thumb.
    int grab = p - g.thumb1;
    // The pixels the thumb can travel. With track 200, thumb 50 and a largest origin of 300 this
    // is 150, so a thumb 30 pixels from the start of the track means origin 30 * 300 / 150 = 60.
    int free_len = (g.t2 - g.t1 + 1) - (g.thumb2 - g.thumb1 + 1);
    for (;;) {
      Event ev = host::NextEvent("Edit_Prop_Sheet", -1);
      if (ev.kind == EventKind::None) break;
      if (ev.kind == EventKind::Move || ev.kind == EventKind::Release) {
        Element* ar = Find(area_handle);
        if (!ar || !Find(slider_handle)) break;
        // Subtracting the grab offset keeps the pressed point of the thumb under the pointer. The
        // result is the thumb's wanted distance from the start of the track, and it may lie
        // outside the track until the clamp below.
        int q = (g.vertical ? ev.y : ev.x) - grab - g.t1;
        int target = free_len > 0 ? static_cast<int>(static_cast<long long>(q) * g.max_origin /
                                                     free_len)
                                  : 0;
        target = std::clamp(target, 0, g.max_origin);
        int cur = g.vertical ? ar->oy : ar->ox;
        // ScrollArea takes a displacement, so the wanted origin is given relative to the one the
        // area has now.
        scroll(target - cur);
      }
      if (ev.kind == EventKind::Release && ev.button == 1) break;
    }
    return;
  }
  // An arrow or track press scrolls once; the events up to the release are read and dropped here.
  // The drag above returns earlier because it has already taken the release.
  while (M_LEFT) {
    Event ev = host::NextEvent("Edit_Prop_Sheet", -1);
    if (ev.kind == EventKind::None) break;
  }
}

}  // namespace host::sheets

using namespace host::sheets;
using host::Event;
using host::EventKind;

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int active, int frame, int step_x,
                              int step_y, PS_RepaintFct repaint, void* user, int clip) {
  Sheet* sh = Top();
  if (!sh) return -1;
  Element e;
  e.handle = NewHandle();
  e.kind = Kind::Area;
  e.x1 = std::min(x1, x2), e.y1 = std::min(y1, y2), e.x2 = std::max(x1, x2), e.y2 = std::max(y1, y2);
  // States are reduced to three values: 1 active, 0 hidden, -1 greyed. Other code tests for
  // exactly 1 or for the sign.
  e.state = active < 0 ? -1 : (active > 0 ? 1 : 0);
  e.frame = frame != 0;
  e.step_x = std::max(1, step_x);
  e.step_y = std::max(1, step_y);
  e.repaint = repaint;
  e.user = user;
  e.clip = clip != 0;
  sh->elements.push_back(e);
  int handle = e.handle;
  RepaintArea(*sh, sh->elements.back());
  return handle;
}

namespace {
// Makes a slider of either kind for an existing area, on the sheet that holds the area, which need
// not be the top one. A handle that is not an area gives 0.
int AddSlider(Kind kind, int area, int min_thumb, int step, int state) {
  Sheet* sh = nullptr;
  Element* a = Find(area, &sh);
  if (!a || a->kind != Kind::Area) return 0;
  Element s;
  s.handle = NewHandle();
  s.kind = kind;
  s.area = area;
  s.min_thumb = std::max(min_thumb, 0);
  s.step = std::max(step, 1);
  s.state = state < 0 ? -1 : (state > 0 ? 1 : 0);
  int handle = s.handle;
  sh->elements.push_back(s);
  // The push_back above may have moved the elements in memory, so the area is looked up again
  // before it is written to.
  a = Find(area);
  if (kind == Kind::VSlider) a->vslider = handle;
  else a->hslider = handle;
  SyncSliders(*a);
  if (Element* e = Find(handle)) DrawSlider(*sh, *e);
  return handle;
}
}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int min_thumb, int step, int state, int) {
  return AddSlider(Kind::VSlider, area, min_thumb, step, state);
}

int Add_HSlider_to_Scrollable_Area(int area, int min_thumb, int step, int state, int) {
  return AddSlider(Kind::HSlider, area, min_thumb, step, state);
}

void Set_VSlider_Speed(int slider, double fraction, double acceleration) {
  Element* s = Find(slider);
  if (!s || (s->kind != Kind::VSlider && s->kind != Kind::HSlider)) return;
  // A fraction that is not finite becomes 0, and SpeedStep then falls back on the area's step.
  // std::clamp alone would let a NaN through.
  s->speed = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  s->accel = acceleration;
}

void Set_HSlider_Speed(int slider, double fraction, double acceleration) {
  Set_VSlider_Speed(slider, fraction, acceleration);
}

void Set_Scrollable_Area_PS(int area, int ox, int oy) {
  Sheet* sh = nullptr;
  Element* a = Find(area, &sh);
  if (!a || a->kind != Kind::Area) return;
  // The wanted origin is turned into a displacement, so that the clamping, the repaint and the
  // sliders come from ScrollArea, and an unchanged origin costs no drawing.
  ScrollArea(*sh, *a, ox - a->ox, oy - a->oy);
}

void Inquire_Scrollable_Area_PS(int area, int* ox, int* oy) {
  Element* a = Find(area);
  bool ok = a && a->kind == Kind::Area;
  if (ox) *ox = ok ? a->ox : 0;
  if (oy) *oy = ok ? a->oy : 0;
}

// Sets the size of the content, negative sizes counting as 0. The area is repainted only when the
// new size forces its origin back; the sliders are redrawn in each case because their thumb length
// depends on the content.
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height) {
  Sheet* sh = nullptr;
  Element* a = Find(area, &sh);
  if (!a || a->kind != Kind::Area) return;
  a->content_w = std::max(0, width);
  a->content_h = std::max(0, height);
  int ox = a->ox, oy = a->oy;
  ClampOrigin(*a);
  if (a->ox != ox || a->oy != oy) RepaintArea(*sh, *a);
  if (Element* v = Find(a->vslider)) DrawSlider(*sh, *v);
  if (Element* h = Find(a->hslider)) DrawSlider(*sh, *h);
}

namespace {

struct Box {
  int x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

// What an area paints on its sheet (sheet coordinates): the area, its
// frame (the library's or one its repaint draws, two pixels wide) and its
// sliders.
Box Painted(const Element& a) {
  constexpr int f = 2;
  Box b{a.x1 - f, a.y1 - f, a.x2 + f, a.y2 + f};
  for (int s : {a.vslider, a.hslider})
    if (const Element* e = Find(s))
      b = {std::min(b.x1, e->x1), std::min(b.y1, e->y1), std::max(b.x2, e->x2),
           std::max(b.y2, e->y2)};
  return b;
}

// Corners are inclusive, so boxes that share a single row or column of pixels meet.
bool Meets(const Box& b, const Element& e) {
  return e.x1 <= b.x2 && e.x2 >= b.x1 && e.y1 <= b.y2 && e.y2 >= b.y1;
}
bool Within(const Box& b, const Element& e) {
  return e.x1 >= b.x1 && e.x2 <= b.x2 && e.y1 >= b.y1 && e.y2 <= b.y2;
}

}  // namespace

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int vmin, int vstep,
                                int hmin, int hstep) {
  Sheet* sh = nullptr;
  Element* a = Find(area, &sh);
  if (!a || a->kind != Kind::Area) return;
  const Box before = Painted(*a);
  // The new corners come in screen coordinates while elements hold sheet coordinates. On a sheet
  // dragged 20 pixels to the right, x 120 is stored as 100.
  a->x1 = std::min(x1, x2) - sh->dx, a->y1 = std::min(y1, y2) - sh->dy;
  a->x2 = std::max(x1, x2) - sh->dx, a->y2 = std::max(y1, y2) - sh->dy;
  if (Element* v = Find(a->vslider)) v->min_thumb = std::max(vmin, 0), v->step = std::max(vstep, 1);
  if (Element* h = Find(a->hslider)) h->min_thumb = std::max(hmin, 0), h->step = std::max(hstep, 1);
  SyncSliders(*a);
  ClampOrigin(*a);
  const Box after = Painted(*a);
  if (sh->shown && !(after == before)) {
    // The sheet shows again where the area stood and stands no more: the
    // face, and the controls there, under the area at its new place.
    DrawScope scope;
    Fill(before.x1 + sh->dx, before.y1 + sh->dy, before.x2 + sh->dx, before.y2 + sh->dy,
         L().face);
    const int handle = a->handle, vslider = a->vslider, hslider = a->hslider;
    for (Element& e : sh->elements) {
      // The area and its sliders are drawn afterwards at their new place. Members are drawn by
      // their register, and escape areas have no look.
      if (e.handle == handle || e.handle == vslider || e.handle == hslider) continue;
      if (e.kind == Kind::Member || e.kind == Kind::Escape || e.state == 0) continue;
      // Only what the fill above touched is drawn again, and not what the area will cover
      // completely at its new place.
      if (Meets(before, e) && !Within(after, e)) DrawElement(*sh, e);
    }
    // Drawing the other elements can run repaint call-backs of other areas, so the pointer is
    // taken afresh from the handle.
    a = Find(area, &sh);
    RepaintArea(*sh, *a);
  }
  if (Element* v = Find(a->vslider)) DrawSlider(*sh, *v);
  if (Element* h = Find(a->hslider)) DrawSlider(*sh, *h);
}

// Only the flag changes; the frame appears or stays away at the next RepaintArea.
void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
  Sheet* sh = nullptr;
  Element* a = Find(area, &sh);
  if (!a || a->kind != Kind::Area) return;
  a->frame = flag != 0;
}
