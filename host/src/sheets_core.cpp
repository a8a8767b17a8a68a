// The stack of modal property sheets: defining, drawing, removing, the
// elements and the waiting loop that turns events into event ids.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sheets_internal.hpp"

#if __has_include("host/help.h")
#include "host/help.h"
// Set where the build finds the help viewer's header. ShowHelpTopic then opens the viewer, and
// otherwise writes the topic to the transcript.
#define HOST_SHEETS_HAVE_HELP 1
#endif

namespace host::sheets {

// The one state of the sheets, with the stack, the look and the next handle. It is made at the
// first call, so it does not depend on the order in which static objects are set up.
State& S() {
  static State s;
  return s;
}

Look& L() {
  Look& l = S().look;
  // Sheet colours and menu colours are two groups with a flag each, so a program may set one and
  // keep the defaults of the other.
  if (!l.set) {
    l.face = MENUE_CI;
    l.light = MENUE_SUN_CI;
    l.line = MENUE_LIN_CI;
    l.button = BUTTON_CI;
    l.text = BLACK_CI;
    l.shadow = MENUE_SHAD_CI;
    l.title_text = WHITE_CI;
    l.field_bg = EDIT_BG_CI;
    l.field_text = BLACK_CI;
    l.tab_light = MENUE_SUN_CI;
    l.tab_shadow = MENUE_SHAD_CI;
    l.shadow_colour = MENUE_LIN_CI;
  }
  if (!l.m_set) {
    l.m_face = MENUE_CI;
    l.m_shadow = MENUE_SHAD_CI;
    l.m_light = MENUE_SUN_CI;
    l.m_line = MENUE_LIN_CI;
    l.m_text = BLACK_CI;
    l.m_high = BUTTON_CI;
    l.m_shadow_colour = MENUE_LIN_CI;
  }
  return l;
}

Sheet* Top() { return S().stack.empty() ? nullptr : S().stack.back().get(); }

// Searches from the top sheet down and, where wanted, tells which sheet holds the element. Zero
// and negative handles give nullptr, so 0 can stand for "no slider" or "no target". The pointer
// holds only until elements are added to or removed from that sheet; keep the handle across such
// calls.
Element* Find(int handle, Sheet** owner) {
  if (handle <= 0) return nullptr;
  auto& st = S().stack;
  for (auto it = st.rbegin(); it != st.rend(); ++it)
    for (Element& e : (*it)->elements)
      if (e.handle == handle) {
        if (owner) *owner = it->get();
        return &e;
      }
  return nullptr;
}

int NewHandle() {
  int& n = S().next_handle;
  if (n == 9999) ++n;  // the toolkit marks reserved slots with 9999
  // Starting again at 1 before the int range ends keeps handles positive, as Find needs them.
  if (n >= INT_MAX - 1) n = 1;
  return n++;
}

void ShowHelpTopic(const char* topic) {
  if (!topic) topic = "";
#ifdef HOST_SHEETS_HAVE_HELP
  Helpview(topic);
#else
  host::TranscriptLine(std::string("help ") + topic);
#endif
}

namespace {

bool g_in_repaint_guard = false;  // Draw_Funny_* inside a repaint: draw only

// Elements are stored in sheet coordinates; the sheet's displacement is added only for drawing and
// hit tests. An element at x 30 on a sheet moved by 100 appears at 130, and a move need not touch
// the elements.
int ScreenX(const Sheet& sh, int x) { return x + sh.dx; }
int ScreenY(const Sheet& sh, int y) { return y + sh.dy; }

// The right and lower edges belong to the rectangle, as everywhere in this code.
bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool ElementHit(const Sheet& sh, const Element& e, int x, int y) {
  return Inside(x, y, e.x1 + sh.dx, e.y1 + sh.dy, e.x2 + sh.dx, e.y2 + sh.dy);
}

// Sheets without a frame and background sheets cast no shadow. UnderRect relies on this, so that
// no more of the screen is saved than the sheet covers.
int ShadowDx(const Sheet& sh) { return sh.framed && !sh.background ? std::max(0, L().shadow_dx) : 0; }
int ShadowDy(const Sheet& sh) { return sh.framed && !sh.background ? std::max(0, L().shadow_dy) : 0; }

// The screen part a sheet covers, shadow included. Its pixels are kept in sh.under and put back
// when the sheet moves or goes; a shadow drawn beyond this rectangle would stay on the screen.
void UnderRect(const Sheet& sh, int* x1, int* y1, int* x2, int* y2) {
  *x1 = sh.x1 + sh.dx;
  *y1 = sh.y1 + sh.dy;
  *x2 = sh.x2 + sh.dx + ShadowDx(sh);
  *y2 = sh.y2 + sh.dy + ShadowDy(sh);
}

void DrawShadow(const Sheet& sh) {
  int sdx = ShadowDx(sh), sdy = ShadowDy(sh);
  if (sdx == 0 && sdy == 0) return;
  int x1 = sh.x1 + sh.dx, y1 = sh.y1 + sh.dy, x2 = sh.x2 + sh.dx, y2 = sh.y2 + sh.dy;
  const Look& l = L();
  // The two strips do not overlap, so no pixel is shaded twice. A sheet from 0,0 to 99,49 with a
  // shadow of 7,7 gets 100..106 by 7..56 on the right, corner included, and 7..99 by 50..56 below.
  Shade(x2 + 1, y1 + sdy, x2 + sdx, y2 + sdy, l.shadow_colour, l.shadow_percent);
  Shade(x1 + sdx, y2 + 1, x2, y2 + sdy, l.shadow_colour, l.shadow_percent);
}

// A box of 15 by 15 pixels in the upper right corner, used both for drawing and for the hit test.
void CloseBoxRect(const Sheet& sh, int* x1, int* y1, int* x2, int* y2) {
  *x2 = sh.x2 + sh.dx - 5;
  *x1 = *x2 - 14;
  *y1 = sh.y1 + sh.dy + 4;
  *y2 = *y1 + 14;
}

void DrawCloseBox(const Sheet& sh, bool pressed) {
  int x1, y1, x2, y2;
  CloseBoxRect(sh, &x1, &y1, &x2, &y2);
  const Look& l = L();
  Fill(x1, y1, x2, y2, l.button);
  if (pressed) Bevel(x1, y1, x2, y2, l.shadow, l.light);
  else Bevel(x1, y1, x2, y2, l.light, l.shadow);
  pxFgc(l.text);
  // Two crossing diagonals over seven rows, each two pixels wide.
  for (int i = 0; i < 7; ++i) {
    pxDot(x1 + 4 + i, y1 + 4 + i);
    pxDot(x1 + 5 + i, y1 + 4 + i);
    pxDot(x2 - 4 - i, y1 + 4 + i);
    pxDot(x2 - 5 - i, y1 + 4 + i);
  }
}

void DrawFrame(const Sheet& sh) {
  // A background sheet is painted by the program itself; a fill here would wipe that out.
  if (sh.background) return;
  const Look& l = L();
  int x1 = sh.x1 + sh.dx, y1 = sh.y1 + sh.dy, x2 = sh.x2 + sh.dx, y2 = sh.y2 + sh.dy;
  Fill(x1, y1, x2, y2, l.face);
  if (sh.framed) {
    Outline(x1, y1, x2, y2, l.line);
    Bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.light, l.shadow);
  }
  if (sh.has_title) {
    int bar = l.title_style ? l.line : l.face;
    Fill(x1 + 2, y1 + 2, x2 - 2, y1 + PS_TITLE_BOTTOM, bar);
    // The view clips a long title so that it does not run into the close box, which begins 19
    // pixels from the right edge. The full screen is set again after the text, since the view also
    // limits later drawing.
    pxView(x1 + 2, y1 + 2, (sh.close_button ? x2 - 22 : x2 - 2), y1 + PS_TITLE_BOTTOM);
    Text(x1 + 8, y1 + 16, sh.title.c_str(), 0x1000, l.title_style ? l.title_text : l.text, true);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    if (sh.close_button) DrawCloseBox(sh, false);
  }
  DrawShadow(sh);
}

bool TitleHit(const Sheet& sh, int x, int y) {
  if (!sh.has_title) return false;
  return Inside(x, y, sh.x1 + sh.dx + 2, sh.y1 + sh.dy + 2, sh.x2 + sh.dx - 2,
                sh.y1 + sh.dy + PS_TITLE_BOTTOM);
}

bool CloseHit(const Sheet& sh, int x, int y) {
  if (!sh.has_title || !sh.close_button) return false;
  int x1, y1, x2, y2;
  CloseBoxRect(sh, &x1, &y1, &x2, &y2);
  return Inside(x, y, x1, y1, x2, y2);
}

// Tells the host where the top sheet stands, or the whole screen for a background sheet or an
// empty stack. It has to be called after each change of the top sheet or its place.
void PublishSheetRect() {
  Sheet* sh = Top();
  if (!sh || sh->background)
    host::SetSheetRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  else
    host::SetSheetRect(sh->x1 + sh->dx, sh->y1 + sh->dy, sh->x2 + sh->dx, sh->y2 + sh->dy);
}

// ---------------------------------------------------------------------------
// Element looks.

void DrawButton(const Sheet& sh, const Element& e, bool pressed) {
  const Look& l = L();
  int x1 = ScreenX(sh, e.x1), y1 = ScreenY(sh, e.y1), x2 = ScreenX(sh, e.x2),
      y2 = ScreenY(sh, e.y2);
  bool grey = e.state < 0;
  // The pressed look, with picture or text shifted by one pixel, is only for buttons whose
  // action_state is not 0. Others look the same while pressed.
  int off = pressed && e.action_state ? 1 : 0;
  // A button with a snapshot shows those pixels instead of its face, picture and text. Only
  // outline, pressed edge and greying are added on top.
  if (!e.snap.empty()) {
    Put(x1, y1, x2, y2, e.snap);
    if (!e.frameless) Outline(x1, y1, x2, y2, l.line);
    if (pressed && e.action_state) Bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.shadow, l.light);
    if (grey) Dither(x1, y1, x2, y2, l.face);
    return;
  }
  int face = e.face_colour != kUnset ? e.face_colour : l.button;
  Fill(x1, y1, x2, y2, face);
  if (!e.frameless) {
    Outline(x1, y1, x2, y2, l.line);
    if (pressed && e.action_state) Bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.shadow, l.light);
    else if (l.button_style) Bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.light, l.shadow);
  }
  // A help button without a picture of its own gets the standard help raster.
  const Raster* pic = e.kind == Kind::Help && !e.picture ? &PS_HELP_RASTER : e.picture;
  if (pic) {
    if (IsLibraryPicture(pic)) DrawLibraryPicture(pic, x1 + 2 + off, y1 + 2 + off, grey);
    else DrawRaster(pic, x1 + 2 + off, y1 + 2 + off, grey ? l.shadow : l.text);
  } else if (!e.text.empty()) {
    int colour = grey ? l.shadow : (e.text_colour != kUnset ? e.text_colour : l.text);
    int w = TextWidth(e.text.c_str(), 0x1000) + (e.bold ? 1 : 0);
    // Centring counts inclusive pixels: a button from 10 to 109 with text 40 wide starts the text
    // at (10 + 109 + 1 - 40) / 2 = 40, leaving 30 pixels on either side. Otherwise the text starts
    // 8 pixels from the left.
    int tx = e.centred ? (x1 + x2 + 1 - w) / 2 : x1 + 8;
    // Text is placed by its baseline, so half the ascent is added to the middle: y 0 to 24 with an
    // ascent of 10 gives 17.
    int ty = (y1 + y2 + FontAscent(0x1000)) / 2;
    pxView(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
    Text(tx + off, ty + off, e.text.c_str(), 0x1000, colour, e.bold != 0);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  }
}

void FunnyColours(int mode, int* colour) {
  const Look& l = L();
  switch (mode) {
    case 0: *colour = l.light; break;
    case 1: *colour = l.shadow; break;
    case 3: *colour = l.shadow; break;
    default: *colour = l.text; break;
  }
}

void DrawFunnyArea(int style, int x1, int y1, int x2, int y2, int fill) {
  const Look& l = L();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  switch (style) {
    case 1:
      if (fill) Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.face);
      Bevel(x1, y1, x2, y2, l.shadow, l.light);
      break;
    case 2:
      if (fill || true) Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.field_bg);
      Bevel(x1, y1, x2, y2, l.shadow, l.light);
      break;
    case 3:
      if (fill) Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.face);
      Bevel(x1, y1, x2, y2, l.light, l.shadow);
      break;
    default:  // 4 and others: view-area frame, two pixels wide
      // The fill starts inside the two-pixel frame. RepaintArea passes a rectangle two pixels
      // larger than its area and no fill, so the frame lies around the content and leaves it
      // alone.
      if (fill) Fill(x1 + 2, y1 + 2, x2 - 2, y2 - 2, l.face);
      Bevel(x1, y1, x2, y2, l.shadow, l.light);
      Outline(x1 + 1, y1 + 1, x2 - 1, y2 - 1, l.line);
      break;
  }
}

void DrawFunnyLine(int style, int x1, int y1, int x2, int y2) {
  const Look& l = L();
  // With a style the line looks engraved: a dark line and a light one beside it, one pixel below
  // or, for a vertical line, one pixel to the right.
  if (y1 == y2) {
    HLine(x1, x2, y1, style ? l.shadow : l.line);
    if (style) HLine(x1, x2, y1 + 1, l.light);
  } else if (x1 == x2) {
    VLine(x1, y1, y2, style ? l.shadow : l.line);
    if (style) VLine(x1 + 1, y1, y2, l.light);
  } else {
    pxFgc(style ? l.shadow : l.line);
    pxLine(x1, y1, x2, y2);
    if (style) {
      pxFgc(l.light);
      pxLine(x1, y1 + 1, x2, y2 + 1);
    }
  }
}

void DrawRegister(const Sheet& sh, const Element& r) {
  const Look& l = L();
  int x1 = ScreenX(sh, r.x1), y1 = ScreenY(sh, r.y1), x2 = ScreenX(sh, r.x2),
      y2 = ScreenY(sh, r.y2), tb = ScreenY(sh, r.tab_bottom);
  // The whole tab row is cleared first, because the tab selected before stood three pixels higher
  // than it will now.
  Fill(x1, y1, x2, tb - 1, l.face);
  Bevel(x1, tb, x2, y2, l.tab_light, l.tab_shadow);
  for (const Element& m : sh.elements) {
    if (m.kind != Kind::Member || m.reg != r.handle || !m.state) continue;
    int mx1 = ScreenX(sh, m.x1), mx2 = ScreenX(sh, m.x2);
    if (mx2 <= mx1) continue;
    // The selected tab reaches up to the top of the row and down to the page edge; the others
    // start three pixels lower and stop above that edge.
    bool sel = r.selected == m.handle;
    int top = sel ? y1 : y1 + 3;
    int bottom = sel ? tb : tb - 1;
    Fill(mx1, top, mx2, bottom, l.face);
    HLine(mx1 + 1, mx2 - 1, top, l.tab_light);
    VLine(mx1, top + 1, bottom, l.tab_light);
    VLine(mx2, top + 1, bottom, l.tab_shadow);
    // Paints over the light upper edge of the page below the selected tab, so tab and page look
    // like one surface.
    if (sel) HLine(mx1 + 1, mx2 - 1, tb, l.face);
    if (m.state < 0) Dither(mx1 + 1, top + 1, mx2 - 1, bottom - 1, l.shadow);
  }
}

int RowHeight(const Element& e) { return 14 + std::max(0, e.row_gap); }

void DrawList(const Sheet& sh, const Element& e) {
  const Look& l = L();
  int x1 = ScreenX(sh, e.x1), y1 = ScreenY(sh, e.y1), x2 = ScreenX(sh, e.x2),
      y2 = ScreenY(sh, e.y2);
  bool grey = e.state < 0;
  Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, grey ? l.face : l.field_bg);
  Bevel(x1, y1, x2, y2, l.shadow, l.light);
  int n = static_cast<int>(e.entries.size());
  // The bar is there only when the entries do not fit, and the text then ends before it.
  // ClickElement uses the same condition to tell a press on the bar from one on a row.
  bool bar = n > e.rows;
  int tx2 = bar ? x2 - PS_SLIDER_WIDTH : x2 - 2;
  int rh = RowHeight(e);
  for (int i = 0; i < e.rows && e.first + i < n; ++i) {
    int idx = e.first + i;
    int ry1 = y1 + 2 + i * rh;
    // The selection is read from the program's own variable at each drawing. A value that matches
    // no entry, or no variable, marks no row.
    bool sel = e.ival && *e.ival == idx;
    if (sel) Fill(x1 + 2, ry1, tx2 - 1, ry1 + rh - 1, grey ? l.shadow : BLUE_CI);
    pxView(x1 + 2, ry1, tx2 - 1, ry1 + rh - 1);
    int colour = sel ? WHITE_CI : (grey ? l.shadow : e.entries[idx].first);
    Text(x1 + 5, ry1 + (rh + FontAscent(0x1000)) / 2, e.entries[idx].second.c_str(), 0x1000,
         colour);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  }
  if (bar) {
    int bx1 = x2 - PS_SLIDER_WIDTH + 1;
    Fill(bx1, y1 + 1, x2 - 1, y2 - 1, l.face);
    int track = y2 - y1 - 1;
    // The thumb shows the share of visible rows, at least 8 pixels. With 50 entries, 10 rows and a
    // track of 200 it is 40 long; at first = 20 it stands 160 * 20 / 40 = 80 pixels down the
    // track.
    int thumb = std::max(8, track * e.rows / n);
    int pos = y1 + 1 + (n - e.rows > 0 ? (track - thumb) * e.first / (n - e.rows) : 0);
    Fill(bx1, pos, x2 - 1, pos + thumb - 1, l.button);
    Bevel(bx1, pos, x2 - 1, pos + thumb - 1, l.light, l.shadow);
  }
}

void DrawField(const Sheet& sh, const Element& e) {
  const Look& l = L();
  int x1 = ScreenX(sh, e.x1), y1 = ScreenY(sh, e.y1), x2 = ScreenX(sh, e.x2),
      y2 = ScreenY(sh, e.y2);
  bool grey = e.state < 0;
  Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, grey ? l.face : l.field_bg);
  Bevel(x1, y1, x2, y2, l.shadow, l.light);
  std::string shown;
  if (e.kind == Kind::Float) {
    // The number is formatted from the program's variable at each drawing, so a value the program
    // changed shows the next time the field is drawn.
    if (e.dval) shown = FormatNumber(e.format.c_str(), *e.dval);
  } else if (e.tval) {
    // Reads at most width characters, so a buffer without a terminating zero in that range is not
    // read beyond it.
    shown.assign(e.tval, strnlen(e.tval, static_cast<std::size_t>(std::max(e.width, 0))));
  }
  pxView(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  Text(x1 + 8, y1 + 14, shown.c_str(), 0x1000, grey ? l.shadow : l.field_text);
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}

void DrawMark(const Sheet& sh, const Element& e) {
  const Look& l = L();
  int x = ScreenX(sh, e.x1), y = ScreenY(sh, e.y1);
  bool on = false;
  // A check box is on for any value but 0, a radio button when the shared variable equals its own
  // value. Without a variable both show as off.
  if (e.ival) on = e.kind == Kind::Check ? *e.ival != 0 : *e.ival == e.own_value;
  int size = e.kind == Kind::Check ? 13 : 12;
  const unsigned char* bits = e.kind == Kind::Check
                                  ? (on ? PS_CHECK_ON_RASTER : PS_CHECK_OFF_RASTER).bits
                                  : (on ? PS_RADIO_ON_RASTER : PS_RADIO_OFF_RASTER).bits;
  if (e.kind == Kind::Check) Fill(x + 2, y + 2, x + 10, y + 10, e.state < 0 ? l.face : l.field_bg);
  pxFgc(e.state < 0 ? l.shadow : l.text);
  pxMask(x, y, x + size - 1, y + size - 1, bits, 2, 0);
}

void DrawLabel(const Sheet& sh, const Element& e) {
  Element* b = Find(e.target);
  // A label is grey when it is greyed itself or when the button it belongs to is, so it must be
  // redrawn when that button's state changes.
  bool grey = e.state < 0 || (b && b->state < 0);
  int colour = grey ? (e.grey_colour != kUnset ? e.grey_colour : L().shadow)
                    : (e.text_colour != kUnset ? e.text_colour : L().text);
  Text(ScreenX(sh, e.x1), ScreenY(sh, e.y2), e.text.c_str(), e.font, colour,
       (e.font & 0x10000) != 0);
}

}  // namespace

// Declared ahead because DrawTabLabels draws its texts through DrawElement, which in turn calls
// DrawTabLabels for registers.
void DrawElement(Sheet& sh, Element& e);

// Texts drawn with the sheet over a register's tab row (the tab labels):
// they belong on top of the tabs, whatever order they were added in.
void DrawTabLabels(Sheet& sh, const Element& r) {
  // Picks fixed texts and lines that touch the tab row, up to two pixels above it. DrawRegister
  // has just filled the row with the face colour, so without this the tabs would lose their
  // labels.
  for (Element& t : sh.elements)
    if ((t.kind == Kind::FunnyText || t.kind == Kind::FunnyLine) && t.state &&
        t.y2 >= r.y1 - 2 && t.y1 <= r.tab_bottom && t.x2 >= r.x1 && t.x1 <= r.x2)
      DrawElement(sh, t);
}

// Draws one element by its kind and leaves hidden ones out. It does not check whether the sheet is
// shown, apart from areas and sliders, whose own functions do; ShowElement is the entry with that
// check.
void DrawElement(Sheet& sh, Element& e) {
  if (e.state == 0) return;
  switch (e.kind) {
    case Kind::Button:
    case Kind::Help: DrawButton(sh, e, false); break;
    case Kind::FunnyText: {
      int colour;
      FunnyColours(e.mode, &colour);
      bool bold = e.font == 1 || (e.font & 0x10000);
      Text(ScreenX(sh, e.x1), ScreenY(sh, e.y2), e.text.c_str(), e.font, colour, bold);
      break;
    }
    case Kind::FunnyArea:
      DrawFunnyArea(e.style, ScreenX(sh, e.x1), ScreenY(sh, e.y1), ScreenX(sh, e.x2),
                    ScreenY(sh, e.y2), e.fill);
      break;
    case Kind::FunnyLine:
      DrawFunnyLine(e.style, ScreenX(sh, e.x1), ScreenY(sh, e.y1), ScreenX(sh, e.x2),
                    ScreenY(sh, e.y2));
      break;
    case Kind::Register:
      DrawRegister(sh, e);
      DrawTabLabels(sh, e);
      break;
    case Kind::Member: {
      // A member has no look apart from its register, since selecting or greying one tab affects
      // the row. The whole register is drawn with its labels.
      Element* r = Find(e.reg);
      if (r) {
        DrawRegister(sh, *r);
        DrawTabLabels(sh, *r);
      }
      break;
    }
    case Kind::Float:
    case Kind::Text: DrawField(sh, e); break;
    case Kind::Check:
    case Kind::Radio: DrawMark(sh, e); break;
    case Kind::Label: DrawLabel(sh, e); break;
    case Kind::List: DrawList(sh, e); break;
    case Kind::Area: RepaintArea(sh, e); break;
    case Kind::VSlider:
    case Kind::HSlider: DrawSlider(sh, e); break;
    case Kind::Table: DrawTable(sh, e); break;
    case Kind::Escape: break;
  }
}

// Before the sheet is shown this does nothing, so elements can be added and changed freely;
// Activate_Prop_Sheet draws their final form.
void ShowElement(Sheet& sh, Element& e) {
  if (!sh.shown) return;
  DrawScope scope;
  DrawElement(sh, e);
}

// Fills the element's rectangle with the sheet's face colour. Whatever else was drawn there is
// wiped as well and is not redrawn here.
void EraseElement(Sheet& sh, Element& e) {
  if (!sh.shown) return;
  switch (e.kind) {
    case Kind::Escape:
    case Kind::Area:
    case Kind::FunnyText:
    case Kind::FunnyLine: return;  // nothing of their own / owned by the program
    default: break;
  }
  DrawScope scope;
  int x1 = ScreenX(sh, e.x1), y1 = ScreenY(sh, e.y1), x2 = ScreenX(sh, e.x2),
      y2 = ScreenY(sh, e.y2);
  // A label's y2 is the baseline of its text. The rectangle therefore goes from the ascent above
  // it to three pixels below, to catch letters that reach under the line.
  if (e.kind == Kind::Label) y1 = y2 - FontAscent(e.font), y2 += 3;
  Fill(x1, y1, x2, y2, L().face);
}

namespace {

// ---------------------------------------------------------------------------
// Hover comments.

struct Comment {
  // Handle of the button whose comment is on the screen, 0 when there is none. One comment is
  // shown at a time, and under holds the pixels it covers.
  int button = 0;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  std::vector<std::uint32_t> under;
};
Comment g_comment;

// Splits at line feeds and gives at least one line: "a\nb" gives two, an empty text one empty
// line, and a trailing line feed adds an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void ShowComment(Sheet& sh, Element& b) {
  // The pointer sends many moves over the same button; the comment already shown stays, without
  // flicker.
  if (g_comment.button == b.handle) return;
  HideComment();
  if (b.comment.empty() || !sh.shown) return;
  DrawScope scope;
  std::vector<std::string> lines = SplitLines(b.comment);
  int w = 0;
  for (auto& s : lines) w = std::max(w, TextWidth(s.c_str(), 0x1000));
  // Fourteen pixels for each line and six for the border: two lines make 34.
  int h = static_cast<int>(lines.size()) * 14 + 6;
  int x1 = ScreenX(sh, b.x1), y1 = ScreenY(sh, b.y2) + 4;
  int x2 = x1 + w + 9, y2 = y1 + h - 1;
  // The box stands below the button. Where it would leave the screen on the right it is shifted
  // left, and where it would leave it at the bottom it goes above the button.
  if (x2 > NPIXEL_X - 1) x1 -= x2 - (NPIXEL_X - 1), x2 = NPIXEL_X - 1;
  if (y2 > NPIXEL_Y - 1) y1 = ScreenY(sh, b.y1) - 4 - h, y2 = y1 + h - 1;
  x1 = std::max(x1, 0);
  g_comment.button = b.handle;
  g_comment.x1 = x1, g_comment.y1 = y1, g_comment.x2 = x2, g_comment.y2 = y2;
  // The pixels have to be taken before the box is painted, as HideComment puts exactly these back.
  g_comment.under = Grab(x1, y1, x2, y2);
  Fill(x1, y1, x2, y2, YELLOW_CI);
  Outline(x1, y1, x2, y2, BLACK_CI);
  for (std::size_t i = 0; i < lines.size(); ++i)
    Text(x1 + 5, y1 + 14 + static_cast<int>(i) * 14, lines[i].c_str(), 0x1000, BLACK_CI);
}

}  // namespace

// Puts back the saved pixels and forgets the comment. It must run before anything below the box is
// redrawn, moved or removed, since otherwise old pixels would be put over the new picture.
void HideComment() {
  if (!g_comment.button) return;
  DrawScope scope;
  Put(g_comment.x1, g_comment.y1, g_comment.x2, g_comment.y2, g_comment.under);
  g_comment = Comment{};
}

namespace {

// ---------------------------------------------------------------------------
// Sheet moves.

void MoveSheet(Sheet& sh, int ndx, int ndy) {
  if (ndx == sh.dx && ndy == sh.dy) return;
  HideComment();
  DrawScope scope;
  int x1 = sh.x1 + sh.dx, y1 = sh.y1 + sh.dy, x2 = sh.x2 + sh.dx, y2 = sh.y2 + sh.dy;
  // The sheet is moved as a picture: its pixels are taken, the background is put back, and the
  // picture is set down at the new place. The elements are not redrawn and no repaint call-back
  // runs.
  std::vector<std::uint32_t> face = Grab(x1, y1, x2, y2);
  Put(sh.ux1, sh.uy1, sh.ux2, sh.uy2, sh.under);
  sh.dx = ndx;
  sh.dy = ndy;
  UnderRect(sh, &sh.ux1, &sh.uy1, &sh.ux2, &sh.uy2);
  // The new background can be read only after the old one is back on the screen. With overlapping
  // places the sheet's own pixels would otherwise end up in the saved background.
  sh.under = Grab(sh.ux1, sh.uy1, sh.ux2, sh.uy2);
  Put(sh.x1 + sh.dx, sh.y1 + sh.dy, sh.x2 + sh.dx, sh.y2 + sh.dy, face);
  DrawShadow(sh);
  // The program's variables from Prop_Sheet_Displacement follow each step of the drag, not only
  // its end.
  if (sh.pdx) *sh.pdx = sh.dx;
  if (sh.pdy) *sh.pdy = sh.dy;
  PublishSheetRect();
}

// Drags the sheet until the left button comes up; true when it moved.
bool DragSheet(Sheet& sh, int px, int py) {
  int dx0 = sh.dx, dy0 = sh.dy;
  const Look& l = L();
  // A negative value means that no base was set; the limit is then 10 pixels short of the screen
  // size.
  int bx2 = l.base_x2 < 0 ? NPIXEL_X - 10 : l.base_x2;
  int by2 = l.base_y2 < 0 ? NPIXEL_Y - 10 : l.base_y2;
  for (;;) {
    Event ev = host::NextEvent("Edit_Prop_Sheet", -1);
    if (ev.kind == EventKind::Move || ev.kind == EventKind::Release) {
      // The displacement is counted from the press, not from the last event, so clamped steps do
      // not add up to an error.
      int ndx = dx0 + ev.x - px, ndy = dy0 + ev.y - py;
      // Keep the title bar on the screen base.
      ndx = std::clamp(ndx, l.base_x1 - sh.x1, std::max(l.base_x1 - sh.x1, bx2 - sh.x2));
      // The outer max keeps the bounds in order for a sheet larger than the base, which then
      // sticks to the upper limit. A sheet from 100 to 300 on a base from 5 to 470 may move by -95
      // to 170.
      ndy = std::clamp(ndy, l.base_y1 - sh.y1, std::max(l.base_y1 - sh.y1, by2 - sh.y2));
      MoveSheet(sh, ndx, ndy);
    }
    if (ev.kind == EventKind::Release && ev.button == 1) break;
    if (ev.kind == EventKind::None) break;
  }
  return sh.dx != dx0 || sh.dy != dy0;
}

// Pressed look until the release; true when released over the element. A
// press put back after a box (an editor's value refused) comes when the
// button is up again: it acts at once.
bool PressButton(Sheet& sh, Element& e) {
  bool inside = true;
  {
    DrawScope scope;
    DrawButton(sh, e, true);
  }
  // The real button state is asked rather than M_LEFT. For a press that was put back, the button
  // is already up, the loop is skipped, and inside stays true.
  while (msRealButtons() & 1) {
    Event ev = host::NextEvent("Edit_Prop_Sheet", -1);
    if (ev.kind == EventKind::Move || ev.kind == EventKind::Release) {
      bool now = ElementHit(sh, e, ev.x, ev.y);
      // The button is redrawn only when the pointer crosses its edge, and the last position
      // decides whether the press counts.
      if (now != inside) {
        inside = now;
        DrawScope scope;
        DrawButton(sh, e, inside);
      }
    }
    if ((ev.kind == EventKind::Release && ev.button == 1) || ev.kind == EventKind::None) break;
  }
  if (!(msRealButtons() & 1)) M_LEFT = 0;
  DrawScope scope;
  DrawButton(sh, e, false);
  return inside;
}

void WaitRelease() {
  // Swallows the events up to the release so that they do not reach the next wait. It ends at once
  // when the button is already up and clears M_LEFT in either case.
  while (M_LEFT && (msRealButtons() & 1)) {
    Event ev = host::NextEvent("Edit_Prop_Sheet", -1);
    if (ev.kind == EventKind::None) break;
  }
  M_LEFT = 0;
}

// Buttons are recognised by the address of their raster, so only the library's own raster objects
// count as break or OK buttons, not copies of them.
int PictureButtonId(const Sheet& sh, const Raster* pic) {
  for (const Element& e : sh.elements)
    if (e.kind == Kind::Button && e.picture == pic && e.state == 1) return e.id;
  return kUnset;
}

// Looks for the id that closes the sheet: for a key first the keyboard's own id, then the window's
// break id, then an active button with the break picture. The keyboard's id comes last for the
// close box too. Without any of them the result is kUnset, and the wait goes on.
int BreakId(const Sheet& sh, bool key) {
  if (key && sh.key_break_id != kUnset) return sh.key_break_id;
  if (sh.break_window_id != kUnset) return sh.break_window_id;
  int id = PictureButtonId(sh, &PS_BREAK_RASTER);
  if (id != kUnset) return id;
  return sh.key_break_id;
}

// The same search for Enter: the short key's id, the window's OK id, then an active button with
// the OK picture.
int OkId(const Sheet& sh) {
  if (sh.key_ok_id != kUnset) return sh.key_ok_id;
  if (sh.ok_window_id != kUnset) return sh.ok_window_id;
  return PictureButtonId(sh, &PS_OK_RASTER);
}

// The keyboard's way to the buttons: F2 … F10 press the sheet's active
// buttons, help buttons among them, in the order they stand, by rows from
// the top, left to right in a row (on the main sheet its bar of buttons
// from the left; in a dialog cancel, help, OK). nullptr where the sheet has
// fewer buttons.
const Element* FunctionKeyButton(const Sheet& sh, int index) {
  std::vector<const Element*> buttons;
  for (const Element& e : sh.elements)
    if ((e.kind == Kind::Button || e.kind == Kind::Help) && e.state == 1) buttons.push_back(&e);
  // Buttons count as one row only when their upper edges are exactly equal. The caller passes the
  // key less KEY_F2, so F2 presses the first button in this order.
  std::stable_sort(buttons.begin(), buttons.end(), [](const Element* a, const Element* b) {
    return a->y1 != b->y1 ? a->y1 < b->y1 : a->x1 < b->x1;
  });
  return index >= 0 && index < static_cast<int>(buttons.size())
             ? buttons[static_cast<std::size_t>(index)]
             : nullptr;
}

// The sheet's active help button, nullptr where it has none.
const Element* ActiveHelp(const Sheet& sh) {
  for (const Element& e : sh.elements)
    if (e.kind == Kind::Help && e.state == 1) return &e;
  return nullptr;
}

// The help F1 shows on a sheet: its own help button's, else that of the
// nearest sheet under it that has one (a dialog without a help of its own,
// as the parameter sets, opened from a dialog whose help tells of it).
// nullptr where no sheet has one.
const Element* F1Help(const Sheet& sh) {
  const auto& stack = S().stack;
  auto it = std::find_if(stack.rbegin(), stack.rend(),
                         [&sh](const std::unique_ptr<Sheet>& s) { return s.get() == &sh; });
  // A sheet that is not on the stack can only offer its own help.
  if (it == stack.rend()) return ActiveHelp(sh);
  for (; it != stack.rend(); ++it)
    if (const Element* help = ActiveHelp(**it)) return help;
  return nullptr;
}

// The stops of the keyboard's round through a sheet, in the order they were
// added: its active escape areas (whose view areas have stops of their own)
// and its active fields.
bool KeyStop(const Element& e) {
  return e.state == 1 && (e.kind == Kind::Escape || e.kind == Kind::Float || e.kind == Kind::Text);
}
bool IsField(const Element& e) { return e.kind == Kind::Float || e.kind == Kind::Text; }

// The stop the keys go to, wherever the pointer stands: the one a press or
// the keyboard went to last, else the sheet's first active escape area,
// else its first active field.
Element* KeyArea(Sheet& sh) {
  Element* area = nullptr;
  Element* field = nullptr;
  for (Element& e : sh.elements) {
    if (!KeyStop(e)) continue;
    // The remembered stop counts only while it is active. After it was greyed or hidden the first
    // active stop takes over, without key_area having to be cleared.
    if (e.handle == sh.key_area) return &e;
    Element*& first = e.kind == Kind::Escape ? area : field;
    if (!first) first = &e;
  }
  return area ? area : field;
}

// Hands the keys to the stop after the one that has them (for Tab with
// Shift held the one before), round the sheet: an escape area gets the key
// back as its next event, a field opens at the next wait. false when the
// sheet has no other stop.
bool PassKeys(Sheet& sh, int key) {
  Element* now = KeyArea(sh);
  std::vector<Element*> stops;
  for (Element& e : sh.elements)
    if (KeyStop(e)) stops.push_back(&e);
  // Tab on a sheet with a single stop changes nothing, and the caller learns it from the result.
  if (!now || stops.size() < 2) return false;
  const std::size_t at =
      static_cast<std::size_t>(std::find(stops.begin(), stops.end(), now) - stops.begin());
  // Going back one stop is done as going forward by all but one: with three stops, from the first,
  // (0 + 2) % 3 gives the last. This avoids a negative index.
  const std::size_t step = key == KEY_TAB && (getkeymask() & 1) ? stops.size() - 1 : 1;
  Element* next = stops[(at + step) % stops.size()];
  sh.key_area = next->handle;
  // A field is only noted here; Wait opens it at the start of its next turn. An escape area
  // belongs to the program, so it gets the key itself.
  if (IsField(*next)) sh.pending_field = next->handle;
  else if (key > 0) host::PushBackKey(key);
  return true;
}

// Goes backwards through the elements, so of overlapping escape areas the one added last wins. The
// other hit tests use the same order.
Element* EscapeAt(Sheet& sh, int x, int y) {
  for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it)
    if (it->kind == Kind::Escape && it->state == 1 && ElementHit(sh, *it, x, y)) return &*it;
  return nullptr;
}

// The kinds that handle a press themselves. Escape areas are missing because HandleEvent asks for
// them separately, after these; areas, registers and fixed items take no press.
bool Clickable(Kind k) {
  switch (k) {
    case Kind::Button:
    case Kind::Help:
    case Kind::Member:
    case Kind::Float:
    case Kind::Text:
    case Kind::Check:
    case Kind::Radio:
    case Kind::Label:
    case Kind::List:
    case Kind::Table:
    case Kind::VSlider:
    case Kind::HSlider: return true;
    default: return false;
  }
}

Element* ClickableAt(Sheet& sh, int x, int y) {
  for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it) {
    if (!Clickable(it->kind) || it->state != 1) continue;
    if (it->kind == Kind::Member) {
      // A tab answers within its own x range and the tab row of its register, and only while that
      // register is active.
      Element* r = Find(it->reg);
      if (!r || r->state != 1) continue;
      if (!Inside(x, y, it->x1 + sh.dx, r->y1 + sh.dy, it->x2 + sh.dx, r->tab_bottom + sh.dy))
        continue;
      return &*it;
    }
    if (ElementHit(sh, *it, x, y)) return &*it;
  }
  return nullptr;
}

Element* AreaAt(Sheet& sh, int x, int y) {
  for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it) {
    if (it->state != 1) continue;
    if (it->kind == Kind::Area && ElementHit(sh, *it, x, y)) return &*it;
    // The pointer may also stand on a slider; the wheel then works on the area the slider belongs
    // to.
    if ((it->kind == Kind::VSlider || it->kind == Kind::HSlider) && ElementHit(sh, *it, x, y))
      return Find(it->area);
  }
  return nullptr;
}

// The next active field in the order of adding, without starting over at the end. An unknown
// handle gives nullptr.
Element* NextField(Sheet& sh, int after) {
  bool seen = false;
  for (Element& e : sh.elements) {
    if (seen && (e.kind == Kind::Float || e.kind == Kind::Text) && e.state == 1) return &e;
    if (e.handle == after) seen = true;
  }
  return nullptr;
}

// Edits a field in place; returns the editor's result.
int EditField(Sheet& sh, Element& e) {
  HideComment();
  int x1 = ScreenX(sh, e.x1), y1 = ScreenY(sh, e.y1), w = e.x2 - e.x1 + 1;
  int r;
  if (e.kind == Kind::Float) {
    if (!e.dval) return 0;
    r = EditFloatBox(x1, y1, w, e.format.c_str(), e.dval);
  } else {
    if (!e.tval) return 0;
    // The text is edited in a copy and written back when the editor ends. Width is limited to 511,
    // so text and terminating zero fit into the copy; the program's buffer needs room for both as
    // well.
    char copy[512];
    std::size_t n = strnlen(e.tval, static_cast<std::size_t>(std::clamp(e.width, 0, 511)));
    std::memcpy(copy, e.tval, n);
    copy[n] = 0;
    r = EditTextBox(x1, y1, w, copy, std::clamp(e.width, 0, 511));
    std::memcpy(e.tval, copy, std::strlen(copy) + 1);
  }
  ShowElement(sh, e);
  return r;
}

// Equal to kUnset, so an id the program has not set can be passed on as it is and means "keep
// waiting". An id of 0 is different: a button with id 0 does return it.
constexpr int kNoReturn = kUnset;

// Runs the field editors (with auto mode, the chain of fields) and gives
// the id to return. The field edited has the keys; left with Tab after the
// last field of the chain, they go on to the next stop of the sheet.
int RunFieldEdit(Sheet& sh, Element* e) {
  while (e) {
    int handle = e->handle;
    sh.key_area = handle;
    int r = EditField(sh, *e);
    // The editor runs its own wait, during which elements may be added or removed. The field is
    // therefore looked up again, and one that is gone ends the chain.
    Element* cur = Find(handle);
    if (!cur) return kNoReturn;
    // The chain goes on only in auto mode and when the editor gave a result other than 0.
    Element* next = (r != 0 && sh.float_auto) ? NextField(sh, handle) : nullptr;
    // A field with an id returns it; the chain's next field, or the stop
    // the keys go on to, opens at the next wait.
    if (cur->id != 0) sh.pending_field = next ? next->handle : 0;
    // This must follow the line above: PassKeys may choose a field and note it in pending_field,
    // which would otherwise be cleared again.
    if (!next && r != 0 && LAST_SHEET_EDIT_KEY == KEY_TAB) PassKeys(sh, KEY_TAB);
    if (cur->id != 0) return cur->id;
    e = next;
  }
  return kNoReturn;
}

// Only the choice and the tab row change here. The page itself is left to the program, which
// learns of the change from the member's id.
void SelectMember(Sheet& sh, Element& m) {
  Element* r = Find(m.reg);
  if (!r) return;
  // A page shown anew starts its round of the keys at its first area.
  if (r->selected != m.handle) sh.key_area = 0;
  r->selected = m.handle;
  if (sh.shown) {
    DrawScope scope;
    DrawRegister(sh, *r);
    DrawTabLabels(sh, *r);
  }
}

// The keyboard's way through a register: PgUp and PgDn choose the active
// member before or after the one chosen (of the sheet's first active
// register); nullptr at the ends or without a register.
Element* NeighbourMember(Sheet& sh, int step) {
  Element* reg = nullptr;
  for (Element& e : sh.elements)
    if (e.kind == Kind::Register && e.state == 1) {
      reg = &e;
      break;
    }
  if (!reg) return nullptr;
  std::vector<Element*> members;
  for (Element& e : sh.elements)
    if (e.kind == Kind::Member && e.reg == reg->handle && e.state == 1) members.push_back(&e);
  // Members are taken from left to right as they stand, whatever order they were added in.
  std::stable_sort(members.begin(), members.end(),
                   [](const Element* a, const Element* b) { return a->x1 < b->x1; });
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i]->handle == reg->selected) {
      // Computed with a signed type, so that a step of -1 from the first member gives -1 and is
      // caught, instead of a huge index.
      const std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) + step;
      if (j < 0 || j >= static_cast<std::ptrdiff_t>(members.size())) return nullptr;
      return members[static_cast<std::size_t>(j)];
    }
  return nullptr;
}

// Carries out a press on an element and gives the id for the program. Buttons and members return
// their id even when it is 0; check boxes, radio buttons, lists and help buttons with id 0 do
// their work and let the wait go on.
int ClickElement(Sheet& sh, Element& e, int x, int y) {
  switch (e.kind) {
    case Kind::Button:
    case Kind::Help: {
      HideComment();
      // A button released outside its rectangle was not pressed after all.
      if (!PressButton(sh, e)) return kNoReturn;
      if (e.kind == Kind::Help) {
        ShowHelpTopic(e.topic.c_str());
        return e.id != 0 ? e.id : kNoReturn;
      }
      return e.id;
    }
    case Kind::Member:
      SelectMember(sh, e);
      WaitRelease();
      return e.id;
    case Kind::Float:
    case Kind::Text:
      WaitRelease();
      return RunFieldEdit(sh, &e);
    case Kind::Check:
      if (e.ival) *e.ival = *e.ival ? 0 : 1;
      ShowElement(sh, e);
      WaitRelease();
      return e.id != 0 ? e.id : kNoReturn;
    case Kind::Radio:
      if (e.ival) *e.ival = e.own_value;
      // What belongs together is found by the shared variable, not by the group number: each radio
      // button bound to the same address is redrawn, so the old choice goes out as the new one
      // comes on.
      for (Element& o : sh.elements)
        if (o.kind == Kind::Radio && o.ival == e.ival) ShowElement(sh, o);
      WaitRelease();
      return e.id != 0 ? e.id : kNoReturn;
    case Kind::Label: {
      // A label stands for its button, which is then handled as if pressed itself. If that button
      // is not active, the press has no effect.
      Element* b = Find(e.target);
      if (!b || b->state != 1) return kNoReturn;
      return ClickElement(sh, *b, x, y);
    }
    case Kind::List: {
      int n = static_cast<int>(e.entries.size());
      bool bar = n > e.rows;
      int sx2 = e.x2 + sh.dx;
      if (bar && x > sx2 - PS_SLIDER_WIDTH) {
        int mid = (e.y1 + e.y2) / 2 + sh.dy;
        // A press in the upper half of the bar goes back by one page, in the lower half forward.
        // With 50 entries and 10 rows, first = 35 goes to 45 and is held at 40, the last full
        // page.
        e.first += y < mid ? -e.rows : e.rows;
        e.first = std::clamp(e.first, 0, std::max(0, n - e.rows));
        ShowElement(sh, e);
        WaitRelease();
        return kNoReturn;
      }
      // Rows start two pixels below the upper edge, as in DrawList. With a row height of 14, a
      // press 30 pixels down is row (30 - 2) / 14 = 2.
      int row = (y - (e.y1 + sh.dy) - 2) / RowHeight(e);
      int idx = e.first + row;
      WaitRelease();
      // A short list leaves empty rows at the end; a press there must not set an index without an
      // entry.
      if (row < 0 || row >= e.rows || idx >= n) return kNoReturn;
      if (e.ival) *e.ival = idx;
      ShowElement(sh, e);
      return e.id != 0 ? e.id : kNoReturn;
    }
    case Kind::VSlider:
    case Kind::HSlider:
      TrackSlider(sh, e, x, y);
      return kNoReturn;
    case Kind::Table: {
      WaitRelease();
      int id = ClickTable(sh, e, x, y);
      return id == kUnset ? kNoReturn : id;
    }
    default: return kNoReturn;
  }
}

// Finds the active element with an id, the one added last if there are several. Labels are left
// out because they carry their button's id and would be found in its place.
Element* ElementById(Sheet& sh, int id) {
  for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it)
    if (it->id == id && it->state == 1 &&
        (Clickable(it->kind) || it->kind == Kind::Escape) && it->kind != Kind::Label)
      return &*it;
  return nullptr;
}

bool LocateElement(int id, int* x, int* y) {
  Sheet* sh = Top();
  if (!sh) return false;
  Element* e = ElementById(*sh, id);
  if (!e) return false;
  int y1 = e->y1, y2 = e->y2;
  // A member stores no tab height of its own that could be relied on here; the pointer is aimed
  // into the tab row of its register, three pixels down, where unselected tabs begin too.
  if (e->kind == Kind::Member) {
    Element* r = Find(e->reg);
    if (!r) return false;
    y1 = r->y1 + 3;
    y2 = r->tab_bottom;
  }
  *x = (e->x1 + e->x2) / 2 + sh->dx;
  *y = (y1 + y2) / 2 + sh->dy;
  return true;
}

// The locator is (re)installed by every sheet call that may wait: a reset
// of the event source forgets it.
void EnsureInit() {
  S().initialised = true;
  host::SetElementLocator(&LocateElement);
}

// One event: the id to return, or kNoReturn.
int HandleEvent(Sheet& sh, const Event& ev, bool poll) {
  // The order of the cases within each event decides who gets it. For keys this is Esc and Enter,
  // function keys, help, register pages, the program's key event, and last the stop that has the
  // keys.
  switch (ev.kind) {
    case EventKind::Key: {
      int k = ev.key;
      int id = kNoReturn;
      if (k == KEY_ESC) id = BreakId(sh, true);
      else if (k == KEY_ENTER) id = OkId(sh);
      if (id != kNoReturn) {
        HideComment();
        // The event only reports the key, which is still in the queue. It has to be taken out
        // here, or the program or the next sheet would read it again.
        getkey();
        return id;
      }
      if (k >= KEY_F2 && k <= KEY_F10) {
        if (const Element* b = FunctionKeyButton(sh, k - KEY_F2)) {
          HideComment();
          getkey();
          if (b->kind == Kind::Help) {
            ShowHelpTopic(b->topic.c_str());
            // A help button without an id has done its work by showing the topic; the sheet keeps
            // waiting.
            if (b->id == 0) return kNoReturn;
          }
          return b->id;
        }
      }
      if (k == KEY_F1) {
        // A sheet whose own button opens the help: F1 presses it.
        if (!ActiveHelp(sh) && sh.key_help_id != kUnset) {
          getkey();
          HideComment();
          return sh.key_help_id;
        }
        if (const Element* help = F1Help(sh)) {
          getkey();
          HideComment();
          ShowHelpTopic(help->topic.c_str());
          return kNoReturn;
        }
      }
      // A program that asked for all key presses gets the paging keys as well, so the register
      // leaves them alone.
      if ((k == KEY_PGUP || k == KEY_PGDN) && sh.key_press_id == kUnset) {
        if (Element* m = NeighbourMember(sh, k == KEY_PGUP ? -1 : 1)) {
          getkey();
          HideComment();
          SelectMember(sh, *m);
          return m->id;
        }
      }
      if (sh.key_press_id != kUnset) return sh.key_press_id;  // key stays queued
      if (Element* a = KeyArea(sh)) {
        if (a->kind == Kind::Escape) return a->id;  // key stays queued
        // A field has the keys: Tab goes on to the next stop; a character,
        // Backspace or Del opens the field and is typed into it.
        if (!poll && k == KEY_TAB) {
          getkey();
          PassKeys(sh, KEY_TAB);
          return kNoReturn;
        }
        if (!poll && (Is_Typed_Key(k) || k == KEY_BACKSPACE || k == KEY_DEL)) {
          Put_Back_Key();
          return RunFieldEdit(sh, a);
        }
      }
      // An unused key is dropped when waiting. A mere check leaves it in the queue, where the
      // program may read it.
      if (!poll) getkey();
      return kNoReturn;
    }
    case EventKind::Move: {
      Element* b = ClickableAt(sh, ev.x, ev.y);
      if (b && (b->kind == Kind::Button || b->kind == Kind::Help) && !b->comment.empty())
        ShowComment(sh, *b);
      else
        HideComment();
      // Escape areas that asked for moves are searched whatever lies at the pointer. Their id ends
      // the wait, so a comment just shown is taken away first.
      for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it)
        if (it->kind == Kind::Escape && it->state == 1 && it->report_moves &&
            ElementHit(sh, *it, ev.x, ev.y)) {
          HideComment();
          return it->id;
        }
      return kNoReturn;
    }
    case EventKind::Wheel: {
      // The wheel goes to the first taker under the pointer: a scrollable area, a table, a list,
      // then an escape area.
      if (Element* a = AreaAt(sh, M_XPOS, M_YPOS)) {
        if (WheelArea(sh, *a, ev.wheel)) {
          // Clearing M_SCROLL marks the notch as used. In the escape case below it is kept,
          // because the program reads it from there.
          M_SCROLL = 0;
          return kNoReturn;
        }
      }
      for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it)
        if (it->kind == Kind::Table && it->state == 1 && ElementHit(sh, *it, M_XPOS, M_YPOS) &&
            WheelTable(sh, *it, ev.wheel)) {
          M_SCROLL = 0;
          return kNoReturn;
        }
      for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it)
        if (it->kind == Kind::List && it->state == 1 && ElementHit(sh, *it, M_XPOS, M_YPOS)) {
          int n = static_cast<int>(it->entries.size());
          // One row for each notch, a positive count towards the start, held so that the last page
          // stays full.
          it->first = std::clamp(it->first - ev.wheel, 0, std::max(0, n - it->rows));
          ShowElement(sh, *it);
          M_SCROLL = 0;
          return kNoReturn;
        }
      if (Element* a = EscapeAt(sh, M_XPOS, M_YPOS)) return a->id;
      return kNoReturn;
    }
    case EventKind::Press: {
      HideComment();
      // A press the editors put back arrives without updating the mouse
      // state; the escape-area users read it from there.
      M_XPOS = ev.x;
      M_YPOS = ev.y;
      if (ev.button == 1) M_LEFT = 1;
      else M_RIGHT = 1;
      // A press may name its element by id instead of by place. If no active element has that id,
      // the coordinates decide as for any other press.
      if (ev.element != 0) {
        if (Element* e = ElementById(sh, ev.element)) {
          if (e->kind == Kind::Escape) return e->id;
          return ClickElement(sh, *e, ev.x, ev.y);
        }
      }
      bool on_sheet = sh.background || Inside(ev.x, ev.y, sh.x1 + sh.dx, sh.y1 + sh.dy,
                                              sh.x2 + sh.dx, sh.y2 + sh.dy);
      if (!on_sheet) {
        // A press beside the sheet ends the wait only when the program asked for it; otherwise it
        // is ignored, which keeps the sheet modal.
        if (sh.outside_id != kUnset) {
          WaitRelease();
          return sh.outside_id;
        }
        return kNoReturn;
      }
      if (ev.button == 1) {
        // The close box lies in the title bar, so it has to be tested first; TitleHit would
        // otherwise start a drag.
        if (CloseHit(sh, ev.x, ev.y)) {
          {
            DrawScope scope;
            DrawCloseBox(sh, true);
          }
          WaitRelease();
          {
            DrawScope scope;
            DrawCloseBox(sh, false);
          }
          // Without any break id this is kUnset, which equals kNoReturn, and the sheet stays open.
          int id = BreakId(sh, false);
          return id;
        }
        if (TitleHit(sh, ev.x, ev.y)) {
          // The move id is returned only when the sheet ended at another place than it started
          // from. A plain click on the title gives nothing.
          if (sh.movable && DragSheet(sh, ev.x, ev.y) && sh.move_id != kUnset) return sh.move_id;
          if (!sh.movable) WaitRelease();
          return kNoReturn;
        }
        // Only the left button works the elements. Other buttons pass on to the escape areas, and
        // so does a left press that hits no clickable element.
        if (Element* e = ClickableAt(sh, ev.x, ev.y)) return ClickElement(sh, *e, ev.x, ev.y);
      }
      if (Element* a = EscapeAt(sh, ev.x, ev.y)) {
        // A pressed escape area also gets the keys from now on, as KeyArea looks for this handle
        // first.
        sh.key_area = a->handle;
        return a->id;
      }
      return kNoReturn;
    }
    case EventKind::Element:
      host::TranscriptLine("button " + std::to_string(ev.element) + " ignored in Edit_Prop_Sheet");
      return kNoReturn;
    case EventKind::Cell: {
      std::string line = "cell " + std::to_string(ev.element) + " " + std::to_string(ev.row) +
                         " " + std::to_string(ev.column) + " \"" + ev.utf8 + "\"";
      for (auto it = sh.elements.rbegin(); it != sh.elements.rend(); ++it)
        if (it->kind == Kind::Table && it->id == ev.element && it->state != 0) {
          // A scripted cell entry is tried on the table with the given id, and the transcript
          // tells whether it was refused. A refusal does not end the wait.
          int id = ScriptCell(sh, *it, ev.row, ev.column, ev.text);
          host::TranscriptLine(id == kUnset ? line + " refused" : line);
          return id == kUnset ? kNoReturn : id;
        }
      host::TranscriptLine(line + ": no such table");
      return kNoReturn;
    }
    default: return kNoReturn;
  }
}

int Wait(const char* call, bool poll) {
  EnsureInit();
  Sheet* sh = Top();
  if (!sh) {
    // Without a sheet a wait still takes one event and then gives 0, while a check returns 0 at
    // once.
    if (!poll) (void)host::NextEvent(call, -1);
    return 0;
  }
  if (!sh->shown) Activate_Prop_Sheet();
  // A key of an earlier event that nothing took is dropped: it must not act
  // later, somewhere else.
  if (!poll) host::DropUntakenKeys();
  for (;;) {
    // A field the keyboard went to (or the program chose) opens first.
    if (sh->pending_field) {
      Element* e = Find(sh->pending_field);
      // Cleared before the editor runs, because the edit itself may note the next field to open.
      sh->pending_field = 0;
      if (e && e->state == 1 && IsField(*e)) {
        int id = RunFieldEdit(*sh, e);
        if (id != kNoReturn) return id;
        // The stack may have changed during the edit, so the pointer is fetched again before it is
        // used; the same is done after NextEvent below.
        sh = Top();
        if (!sh) return 0;
      }
    }
    Event ev = host::NextEvent(call, poll ? 0 : -1);
    sh = Top();
    if (!sh) return 0;
    if (ev.kind != EventKind::None) {
      int id = HandleEvent(*sh, ev, poll);
      if (id != kNoReturn) {
        HideComment();
        return id;
      }
    }
    // A check handles at most one event. The 0 means that nothing happened that the program should
    // know of.
    if (poll) return 0;
  }
}

// Appends an element to the top sheet, with corners in order and the state reduced to -1, 0 or 1.
// The caller must have made sure that there is a sheet. The returned reference holds only until
// the next element is added.
Element& AddElement(Kind kind, int x1, int y1, int x2, int y2, int state, int id) {
  Sheet* sh = Top();
  Element e;
  e.handle = NewHandle();
  e.kind = kind;
  e.x1 = std::min(x1, x2);
  e.y1 = std::min(y1, y2);
  e.x2 = std::max(x1, x2);
  e.y2 = std::max(y1, y2);
  e.state = state < 0 ? -1 : (state > 0 ? 1 : 0);
  e.id = id;
  sh->elements.push_back(std::move(e));
  return sh->elements.back();
}

int ButtonSize(const Raster* pic, const char* text, int* w, int* h) {
  // The picture's size comes first, then the text with 16 pixels to spare, then a fixed size for a
  // button with neither.
  if (pic && pic->width > 0 && pic->height > 0) {
    *w = pic->width;
    *h = pic->height;
  } else if (text && *text) {
    *w = TextWidth(text, 0x1000) + 16;
    *h = 21;
  } else {
    *w = 32;
    *h = 21;
  }
  return 0;
}

}  // namespace

// Switched by RepaintArea around the program's call-back; Funny reads it to choose between
// recording and drawing.
void SetRepaintGuard(bool on) { g_in_repaint_guard = on; }

// Gives the other source files of the sheets access to AddElement, which is local to this one. The
// same conditions apply.
Element& AddTopElement(Kind kind, int x1, int y1, int x2, int y2, int state, int id) {
  return AddElement(kind, x1, y1, x2, y2, state, id);
}

}  // namespace host::sheets

using namespace host::sheets;
using host::Event;
using host::EventKind;

// ---------------------------------------------------------------------------
// Machinery and look.

void Init_Prop_Sheets(void) {
  host::sheets::S().initialised = false;
  host::SetElementLocator(nullptr);
  EnsureInit();
}

void Exit_Prop_Sheets(void) {
  while (Top()) Undefine_Prop_Sheet();
}

void Set_Prop_Sheet_Colours(int face, int light, int line, int button, int text, int shadow,
                            int title_text, int field_bg, int field_text, int tab_light,
                            int tab_shadow, int title_style, int grey_style, int button_style) {
  Look& l = S().look;
  l.face = face, l.light = light, l.line = line, l.button = button, l.text = text;
  l.shadow = shadow, l.title_text = title_text, l.field_bg = field_bg, l.field_text = field_text;
  l.tab_light = tab_light, l.tab_shadow = tab_shadow, l.title_style = title_style;
  l.grey_style = grey_style, l.button_style = button_style;
  // Only the first call takes the shadow colour from the line colour; later calls leave the shadow
  // as it is.
  if (!l.set) l.shadow_colour = line;
  l.set = true;
}

void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int percent) {
  Look& l = L();
  l.shadow_dx = std::max(0, dx), l.shadow_dy = std::max(0, dy);
  l.shadow_colour = colour, l.shadow_percent = std::clamp(percent, 0, 100);
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
  Look& l = L();
  l.base_x1 = std::min(x1, x2), l.base_y1 = std::min(y1, y2);
  l.base_x2 = std::max(x1, x2), l.base_y2 = std::max(y1, y2);
}

namespace {
struct CalcLook {
  int base[4] = {5, 5, -1, -1};
  int colours[8] = {};
  int pos[2] = {50, 50};
  int shadow[4] = {7, 7, 0, 28};
  int busy[7] = {};
} g_calc;
}  // namespace

void Set_Calc_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
  g_calc.base[0] = x1, g_calc.base[1] = y1, g_calc.base[2] = x2, g_calc.base[3] = y2;
}
void Set_Calculator_Colours(int a, int b, int c, int d, int e, int f, int g, int h) {
  int v[8] = {a, b, c, d, e, f, g, h};
  std::copy(v, v + 8, g_calc.colours);
}
void Set_Calculator_Position(int x, int y) { g_calc.pos[0] = x, g_calc.pos[1] = y; }
void Set_Calculator_Shadow(int dx, int dy, int colour, int percent) {
  g_calc.shadow[0] = dx, g_calc.shadow[1] = dy, g_calc.shadow[2] = colour,
  g_calc.shadow[3] = percent;
}
void Set_Busy_Button_Colours(int a, int b, int c, int d, int e, int f, int g) {
  int v[7] = {a, b, c, d, e, f, g};
  std::copy(v, v + 7, g_calc.busy);
}

void Set_Menue_Colours(int face, int shadow, int light, int line, int text, int highlight) {
  Look& l = S().look;
  l.m_face = face, l.m_shadow = shadow, l.m_light = light, l.m_line = line, l.m_text = text;
  l.m_high = highlight;
  // As with the sheet colours, the menu's shadow takes the line colour only while no menu colours
  // have been set.
  if (!l.m_set) l.m_shadow_colour = line;
  l.m_set = true;
}
void Set_Menue_Shadow(int dx, int dy, int colour, int percent) {
  Look& l = L();
  l.m_shadow_dx = std::max(0, dx), l.m_shadow_dy = std::max(0, dy);
  l.m_shadow_colour = colour, l.m_shadow_percent = std::clamp(percent, 0, 100);
}
void Set_Menue_Font(int font) { S().look.m_font = font; }
void Set_Menue_Spaces(int left, int top, int mark, int right, int row_space) {
  Look& l = S().look;
  l.m_left = std::max(0, left), l.m_top = std::max(0, top), l.m_mark = std::max(0, mark);
  l.m_right = std::max(0, right), l.m_row_space = std::clamp(row_space, 0, 40);
}
// Zero, negative and NaN values all fail the comparison and are stored as 0.
void Set_Menue_Click_Time(double seconds) { S().look.m_click_time = seconds > 0 ? seconds : 0; }

// ---------------------------------------------------------------------------
// Sheets.

void Set_NoFrameFlag_to_Next_PropSheet(void) { S().no_frame_next = true; }

void Define_Prop_Sheet(int x1, int y1, int x2, int y2, int movable, int close_button,
                       const char* title, int reserve, int kind) {
  EnsureInit();
  // A comment still on the screen would otherwise become part of the background saved below and
  // come back when the sheet goes.
  HideComment();
  auto sh = std::make_unique<Sheet>();
  sh->x1 = std::min(x1, x2), sh->y1 = std::min(y1, y2);
  sh->x2 = std::max(x1, x2), sh->y2 = std::max(y1, y2);
  sh->movable = movable != 0;
  sh->close_button = close_button != 0;
  // A null title means no title bar, and with it neither a close box nor a handle to drag the
  // sheet. An empty text still gives a bar.
  sh->has_title = title != nullptr;
  if (title) sh->title = title;
  sh->kind = kind;
  sh->background = kind == -2;
  // The request for no frame holds for one sheet and is cleared right after. The flag must be
  // settled before UnderRect, which adds the shadow only for framed sheets.
  sh->framed = !sh->background && !S().no_frame_next;
  S().no_frame_next = false;
  // Only a hint that saves moving the elements while they are added, limited to 1000. More
  // elements may follow.
  if (reserve > 0) sh->elements.reserve(static_cast<std::size_t>(std::min(reserve, 1000)));
  {
    DrawScope scope;
    UnderRect(*sh, &sh->ux1, &sh->uy1, &sh->ux2, &sh->uy2);
    // The background is saved when the sheet is defined, not when it is shown. What the program
    // paints there in between is lost when the sheet goes.
    sh->under = Grab(sh->ux1, sh->uy1, sh->ux2, sh->uy2);
  }
  S().stack.push_back(std::move(sh));
}

void Activate_Prop_Sheet(void) {
  Sheet* sh = Top();
  if (!sh) return;
  EnsureInit();
  {
    DrawScope scope;
    DrawFrame(*sh);
    // Set before the elements are drawn, because RepaintArea and DrawSlider do nothing on a sheet
    // that is not shown.
    sh->shown = true;
    // Counted by index with the size read at each turn, since a repaint call-back may add elements
    // and move the vector.
    for (std::size_t i = 0; i < sh->elements.size(); ++i) DrawElement(*sh, sh->elements[i]);
  }
  PublishSheetRect();
}

int Edit_Prop_Sheet(void) { return Wait("Edit_Prop_Sheet", false); }

int Quick_Check_Prop_Sheet(void) { return Wait("Quick_Check_Prop_Sheet", true); }

// Removes the top sheet and puts back what it covered. Sheets must go in reverse order of their
// definition, as each one's saved background may show the sheets below it.
void Undefine_Prop_Sheet(void) {
  Sheet* sh = Top();
  if (!sh) return;
  HideComment();
  {
    DrawScope scope;
    // Has to come before the pop, which destroys the sheet together with its saved pixels.
    Put(sh->ux1, sh->uy1, sh->ux2, sh->uy2, sh->under);
  }
  S().stack.pop_back();
  PublishSheetRect();
}

void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
  if (!x1 || !y1 || !x2 || !y2) return;
  const Look& l = L();
  int bx1 = l.base_x1, by1 = l.base_y1;
  int bx2 = l.base_x2 < 0 ? NPIXEL_X - 10 : l.base_x2;
  int by2 = l.base_y2 < 0 ? NPIXEL_Y - 10 : l.base_y2;
  if (*x1 > *x2) std::swap(*x1, *x2);
  if (*y1 > *y2) std::swap(*y1, *y2);
  int w = *x2 - *x1, h = *y2 - *y1;
  // Moves the rectangle into the base and keeps its size: x 600 to 700 with a right limit of 630
  // becomes 530 to 630. The left and upper limits are applied last, so a rectangle that is too
  // large starts there and sticks out on the other side.
  if (*x2 > bx2) *x1 = bx2 - w;
  if (*x1 < bx1) *x1 = bx1;
  if (*y2 > by2) *y1 = by2 - h;
  if (*y1 < by1) *y1 = by1;
  *x2 = *x1 + w;
  *y2 = *y1 + h;
}

void Prop_Sheet_Displacement(int* dx, int* dy) {
  Sheet* sh = Top();
  if (!sh) {
    if (dx) *dx = 0;
    if (dy) *dy = 0;
    return;
  }
  // The addresses are kept and written at each move of the sheet, so the variables must live as
  // long as it does. Inquire_Prop_Sheet_Displacement only reads once.
  sh->pdx = dx;
  sh->pdy = dy;
  if (dx) *dx = sh->dx;
  if (dy) *dy = sh->dy;
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
  Sheet* sh = Top();
  if (dx) *dx = sh ? sh->dx : 0;
  if (dy) *dy = sh ? sh->dy : 0;
}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2) {
  // A temporary sheet that does not go on the stack: the box is drawn, but its background is not
  // saved and nothing can be pressed on it.
  Sheet box;
  box.x1 = std::min(x1, x2), box.y1 = std::min(y1, y2);
  box.x2 = std::max(x1, x2), box.y2 = std::max(y1, y2);
  DrawScope scope;
  DrawFrame(box);
}

void Set_Prop_Sheet_Edit_Float_Auto_Mode(void) {
  // Like the other setters below, this acts on the sheet on top at the time of the call and does
  // nothing without one.
  if (Sheet* sh = Top()) sh->float_auto = true;
}

void Set_Windows_Break_Button(int id) {
  if (Sheet* sh = Top()) sh->break_window_id = id;
}
void Set_Windows_OK_Button(int id) {
  if (Sheet* sh = Top()) sh->ok_window_id = id;
}
void Set_MoveButton_ReturnCode(int id) {
  if (Sheet* sh = Top()) sh->move_id = id;
}
void Set_KeyboardBreakEvent_to_PS(int id) {
  if (Sheet* sh = Top()) sh->key_break_id = id;
}
void Set_KeyboardHelpEvent_to_PS(int id) {
  if (Sheet* sh = Top()) sh->key_help_id = id;
}
void Set_ShortKeyOK_Returnvalue(int id) {
  if (Sheet* sh = Top()) sh->key_ok_id = id;
}
void Set_ClickOutsideEvent_to_PS(int id) {
  if (Sheet* sh = Top()) sh->outside_id = id;
}
void Set_KeyPressEvent_to_PS(int id) {
  if (Sheet* sh = Top()) sh->key_press_id = id;
}
int Pass_Key_Focus_PS(int key) {
  Sheet* sh = Top();
  return sh && PassKeys(*sh, key) ? 1 : 0;
}
void Set_Edit_Focus_PS(int field) {
  Sheet* sh = Top();
  if (!sh) return;
  Sheet* owner = nullptr;
  // Only a field of the top sheet is accepted; any other handle clears a field noted before.
  // Whether it is active is checked by Wait when it is about to open.
  sh->pending_field = field > 0 && Find(field, &owner) && owner == sh ? field : 0;
}
void Set_CallSometimesFunc_to_PS(void (*fct)(void)) { Define_Sometimes_Function(fct, 500); }

// ---------------------------------------------------------------------------
// Elements.

int Add_Single_Button_to_PS(int x, int y, int active, int id, const char* text,
                            const Raster* picture, int) {
  if (!Top()) return -1;
  int w, h;
  ButtonSize(picture, text, &w, &h);
  // Four pixels more than the content in each direction leave a border of two on every side, which
  // matches the offset DrawButton uses for pictures.
  Element& e = AddElement(Kind::Button, x, y, x + w + 3, y + h + 3, active, id);
  e.picture = picture;
  // A picture takes the place of the text, which is then not even stored.
  if (text && !picture) e.text = text;
  int handle = e.handle;
  ShowElement(*Top(), e);
  return handle;
}

int Add_Copy_Button_to_PS(int x, int y, int active, int id) {
  return Add_Single_Button_to_PS(x, y, active, id, nullptr, &PS_COPY_RASTER, 0);
}

int Add_Help_to_PS(int x, int y, int active, int id, int, const char* topic) {
  if (!Top()) return -1;
  Element& e = AddElement(Kind::Help, x, y, x + PS_HELP_RASTER.width + 3,
                          y + PS_HELP_RASTER.height + 3, active, id);
  if (topic) e.topic = topic;
  int handle = e.handle;
  ShowElement(*Top(), e);
  return handle;
}

void Set_Comment_to_Button_PS(int button, const char* text) {
  Element* e = Find(button);
  if (!e) return;
  // The comment on the screen shows the old text; it is taken away and comes again with the new
  // one at the next move.
  if (g_comment.button == button) HideComment();
  e->comment = text ? text : "";
}

void Set_TextStyle_of_Button_PS(int button, int bold, int centred, int text_colour,
                                int face_colour) {
  Sheet* sh = nullptr;
  Element* e = Find(button, &sh);
  if (!e) return;
  e->bold = bold;
  e->centred = centred;
  e->text_colour = text_colour;
  e->face_colour = face_colour;
  ShowElement(*sh, *e);
}

void Snap_Colored_Layout_of_Single_Button(int button) {
  Sheet* sh = nullptr;
  Element* e = Find(button, &sh);
  if (!e) return;
  DrawScope scope;
  // Takes the pixels as they are on the screen at this moment, so the button must be drawn and
  // uncovered. DrawButton shows this picture from then on, and later changes of text or colours no
  // longer appear.
  e->snap = Grab(e->x1 + sh->dx, e->y1 + sh->dy, e->x2 + sh->dx, e->y2 + sh->dy);
}

void Reset_Button_Frame(int button) {
  Sheet* sh = nullptr;
  if (Element* e = Find(button, &sh)) {
    e->frameless = true;
    ShowElement(*sh, *e);
  }
}

void Change_Action_State_PS(int button, int state) {
  if (Element* e = Find(button)) e->action_state = state;
}

void Move_Mouse_Cursor_to_Button_of_PS(int button, int dx, int dy) {
  Sheet* sh = nullptr;
  Element* e = Find(button, &sh);
  if (!e) return;
  msStCu(e->x1 + sh->dx + dx, e->y1 + sh->dy + dy);
}

int ActivState_of_Button_PS(int element) {
  Element* e = Find(element);
  return e && e->state == 1 ? 1 : 0;
}

void Change_Activity_PS(int element, int state) {
  Sheet* sh = nullptr;
  Element* e = Find(element, &sh);
  if (!e) return;
  int s = state < 0 ? -1 : (state > 0 ? 1 : 0);
  int old = e->state;
  // Activating an area repaints it even when it was active before, which lets a program ask for a
  // repaint. Hiding or greying it leaves its last picture on the sheet.
  if (e->kind == Kind::Area) {
    e->state = s;
    if (s == 1) ShowElement(*sh, *e);  // activation repaints the area
    return;
  }
  if (old == s) return;
  // Label text is drawn without a background of its own, so the old text is wiped before it
  // appears in another colour.
  if (s == 0 || (e->kind == Kind::Label) || (e->kind == Kind::FunnyText)) EraseElement(*sh, *e);
  e->state = s;
  if (s != 0) ShowElement(*sh, *e);
  if (e->kind == Kind::Check || e->kind == Kind::Radio)
    for (Element& l : sh->elements)
      if (l.kind == Kind::Label && l.target == element) {
        EraseElement(*sh, l);
        ShowElement(*sh, l);
      }
}

void Change_Position_PS(int element, int x, int y) {
  Sheet* sh = nullptr;
  Element* e = Find(element, &sh);
  if (!e) return;
  // Wipes the old place with the face colour before the corners change. The size is kept, and
  // neighbours touched by the wipe are not redrawn. A hidden element just gets its new place.
  if (e->state != 0) EraseElement(*sh, *e);
  int w = e->x2 - e->x1, h = e->y2 - e->y1;
  e->x1 = x, e->y1 = y, e->x2 = x + w, e->y2 = y + h;
  ShowElement(*sh, *e);
}

namespace {
// Records a fixed item on a sheet that is not shown yet; draws it at once
// when the sheet is shown, inside a repaint, or without a sheet.
void Funny(Kind kind, int x1, int y1, int x2, int y2, const char* text, int font, int mode,
           int style, int fill) {
  Sheet* sh = Top();
  if (sh && !sh->shown && !g_in_repaint_guard) {
    Element& e = AddElement(kind, x1, y1, x2, y2, 1, 0);
    if (text) e.text = text;
    e.font = font, e.mode = mode, e.style = style, e.fill = fill;
    // AddElement puts the corners in order, which would turn a line from 10,50 to 50,10 into the
    // other diagonal. The ends are therefore set again as given.
    if (kind == Kind::FunnyLine) e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    // A background sheet is the program's own painting: shown at once.
    if (!sh->background) return;
  }
  // Drawn against a blank sheet, so the displacement of the top sheet is not added; a repaint
  // call-back works with the screen coordinates it was given.
  Sheet none;
  Element e;
  e.kind = kind;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  if (text) e.text = text;
  e.font = font, e.mode = mode, e.style = style, e.fill = fill;
  DrawScope scope;
  DrawElement(none, e);
}
}  // namespace

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int mode) {
  if (!text) return;
  int w = TextWidth(text, font);
  // The text's y is its baseline, so the box reaches up by the ascent. DrawTabLabels uses this box
  // to see whether the text lies on a tab row.
  Funny(Kind::FunnyText, x, y - FontAscent(font), x + std::max(w, 0), y, text, font, mode, 0, 0);
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int fill) {
  Funny(Kind::FunnyArea, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
        nullptr, 0, 0, style, fill);
}

void Draw_Funny_Line_to_PS(int style, int x1, int y1, int x2, int y2) {
  Funny(Kind::FunnyLine, x1, y1, x2, y2, nullptr, 0, 0, style, 0);
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int tab_bottom) {
  Sheet* sh = Top();
  if (!sh) return -1;
  Element& e = AddElement(Kind::Register, x1, y1, x2, y2, 1, 0);
  // The lower edge of the tab row is kept within the register, so neither the row nor the page
  // below it can have a negative height.
  e.tab_bottom = std::clamp(tab_bottom, e.y1, e.y2);
  sh->last_register = e.handle;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

int Add_Member_to_Register(int reg, int x1, int x2, int shown, int id) {
  Sheet* sh = nullptr;
  Element* r = Find(reg, &sh);
  // The register must be on the top sheet, because AddElement puts the member there and
  // DrawRegister searches only its own sheet for members.
  if (!r || r->kind != Kind::Register || sh != Top()) return -1;
  int ry1 = r->y1, tb = r->tab_bottom;
  Element& m = AddElement(Kind::Member, x1, ry1, x2, tb, shown ? 1 : 0, id);
  m.reg = reg;
  int handle = m.handle;
  // Adding the member may have moved the elements, so the register's old pointer is not used
  // again.
  r = Find(reg);
  // The first member that is shown becomes the selected one, so a register does not start without
  // a page.
  if (r && r->selected == 0 && shown) r->selected = handle;
  if (r) ShowElement(*sh, *r);
  return handle;
}

void Set_Selected_Register_Member(int n) {
  Sheet* sh = Top();
  if (!sh || !sh->last_register) return;
  int k = 0;
  for (Element& m : sh->elements)
    if (m.kind == Kind::Member && m.reg == sh->last_register && ++k == n) {
      SelectMember(*sh, m);
      return;
    }
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int active, int id) {
  if (!Top()) return -1;
  return AddElement(Kind::Escape, x1, y1, x2, y2, active, id).handle;
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on) {
  Element* e = Find(area);
  if (e && e->kind == Kind::Escape) e->report_moves = on != 0;
}

int Add_Float_to_PS(int x, int y, int width, const char* format, int active, int id,
                    double* value) {
  Sheet* sh = Top();
  if (!sh) return -1;
  Element& e = AddElement(Kind::Float, x, y, x + FieldWidth(width), y + 19, active, id);
  e.format = format ? format : "%g";
  // The sheet keeps the address and reads and writes the program's variable directly, so it must
  // live as long as the sheet.
  e.dval = value;
  e.width = width;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

int Add_Text_to_PS(int x, int y, int width, int active, int id, char* buffer) {
  Sheet* sh = Top();
  if (!sh) return -1;
  // The upper limit is that of the copy in EditField, with one byte left for the terminating zero.
  width = std::clamp(width, 1, 511);
  Element& e = AddElement(Kind::Text, x, y, x + FieldWidth(width), y + 19, active, id);
  e.tval = buffer;
  e.width = width;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

int Add_Logical_Button_to_PS(int x, int y, int active, int id, int* value) {
  Sheet* sh = Top();
  if (!sh) return -1;
  Element& e = AddElement(Kind::Check, x, y, x + 12, y + 12, active, id);
  e.ival = value;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

int Add_Alternativ_Button_to_PS(int x, int y, int active, int id, int group, int own_value, int,
                                int, int* bound) {
  Sheet* sh = Top();
  if (!sh) return -1;
  Element& e = AddElement(Kind::Radio, x, y, x + 11, y + 11, active, id);
  e.group = group;
  e.own_value = own_value;
  // The shared variable links the buttons of a choice; each one writes its own_value there when
  // pressed.
  e.ival = bound;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

int Add_Aligned_Connected_Text_to_Button_of_PS(int button, int x, int y, const char* text,
                                               int font, int, int colour, int grey_colour, int) {
  Sheet* sh = Top();
  if (!sh || !text) return -1;
  int w = TextWidth(text, font);
  Element& e = AddElement(Kind::Label, x, y - FontAscent(font), x + w, y, 1, 0);
  e.text = text;
  e.font = font;
  e.target = button;
  e.text_colour = colour;
  e.grey_colour = grey_colour;
  // The label takes over its button's id, so the button has to be added first. Its handle in
  // target is what drawing and presses follow.
  if (Element* b = Find(button)) e.id = b->id;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

int Add_Stringlist_to_PS(int x, int y, int active, int id, int width, int row_gap, int rows,
                         int* selection) {
  Sheet* sh = Top();
  if (!sh) return -1;
  rows = std::clamp(rows, 1, 200);
  row_gap = std::clamp(row_gap, 0, 40);
  // The rows at their full height and the border: 5 rows with a gap of 2 make 5 * 16 + 3 = 83. The
  // sum must match RowHeight, by which the rows are drawn and pressed.
  int h = rows * (14 + row_gap) + 3;
  Element& e = AddElement(Kind::List, x, y, x + FieldWidth(std::max(width, 1)) + PS_SLIDER_WIDTH,
                          y + h, active, id);
  e.rows = rows;
  e.row_gap = row_gap;
  e.ival = selection;
  e.width = width;
  int handle = e.handle;
  ShowElement(*sh, e);
  return handle;
}

void Fill_Stringlist_of_PS(int list, int colour, const char* text) {
  Sheet* sh = nullptr;
  Element* e = Find(list, &sh);
  if (!e || e->kind != Kind::List) return;
  // Each entry keeps its own colour. On a shown sheet the whole list is redrawn for each entry
  // added, so long lists are better filled before the sheet is shown.
  e->entries.emplace_back(colour, text ? text : "");
  ShowElement(*sh, *e);
}

void Resize_Stringlist_of_PS(int list, int n) {
  Element* e = Find(list);
  if (!e || e->kind != Kind::List || n < 0) return;
  // A smaller n cuts the list; a larger one only reserves memory, at most for 100000 entries, and
  // adds no empty rows. Nothing is redrawn here.
  if (static_cast<std::size_t>(n) < e->entries.size()) e->entries.resize(static_cast<std::size_t>(n));
  else e->entries.reserve(static_cast<std::size_t>(std::min(n, 100000)));
}

void Truncate_Stringlist_of_PS(int list, int first, int capacity) {
  Sheet* sh = nullptr;
  Element* e = Find(list, &sh);
  if (!e || e->kind != Kind::List) return;
  // Keeps the first entries up to this count, a negative count clearing the list. The list then
  // goes back to its start, so the scroll position cannot point behind the entries left.
  std::size_t keep = static_cast<std::size_t>(std::max(first, 0));
  if (keep < e->entries.size()) e->entries.resize(keep);
  if (capacity > 0) e->entries.reserve(static_cast<std::size_t>(std::min(capacity, 100000)));
  e->first = 0;
  ShowElement(*sh, *e);
}
