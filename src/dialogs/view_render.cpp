// Painting a view area from its item list.

#include <cstring>

#include "dialogs/text_box.hpp"
#include "dialogs/view_internal.hpp"
#include "host/winlib.h"

namespace {

bool g_colours_known = false;
int g_grey = 0, g_black = 0, g_white = 0;

void Known_Colours() {
  if (g_colours_known) return;
  g_grey = Nearest_Color_Index(190, 190, 190);
  g_black = Nearest_Color_Index(0, 0, 0);
  g_white = Nearest_Color_Index(255, 255, 255);
  g_colours_known = true;
}

struct Rect {
  int x1, y1, x2, y2;
};

void Text_At(int x, int y, const char* text, int bold) {
  pxText(x, y, text, -1);
  if (bold) pxText(x + 1, y, text, -1);
}

void Dotted_Frame(int x1, int y1, int x2, int y2, bool pattern_each) {
  pxSULn(0xAAAAAAAAu);
  pxLine(x1, y1, x2, y1);
  if (pattern_each) pxSULn(0xAAAAAAAAu);
  pxLine(x1, y2, x2, y2);
  if (pattern_each) pxSULn(0xAAAAAAAAu);
  pxLine(x1, y1, x1, y2);
  if (pattern_each) pxSULn(0xAAAAAAAAu);
  pxLine(x2, y1, x2, y2);
  pxSLn(0);
}

int Shade(int background, int colour, double keep, double take) {
  int br, bg, bb, tr, tg, tb;
  pxQCR(background, &br, &bg, &bb);
  pxQCR(colour, &tr, &tg, &tb);
  return Nearest_RGB_Color(static_cast<int>(keep * br + take * tr),
                           static_cast<int>(keep * bg + take * tg),
                           static_cast<int>(keep * bb + take * tb));
}

bool Outside(const Rect& A, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x2 < A.x1 || x1 > A.x2 || y2 < A.y1 || y1 > A.y2;
}

// Text of a field cut to n characters in a 512-byte working copy.
void Cut_Copy(char* work, const char* text, int n) {
  work[0] = 0;
  if (!text) return;
  if (n > 511) n = 511;
  if (n < 0) n = 0;
  std::strncpy(work, text, static_cast<std::size_t>(n));
  work[n] = 0;
}

void Paint_Field(const Scrollable_View_Item* it, int px, int py, const char* value) {
  bool active = SV_Is_Active(it);
  Pop_RFont(it->font);
  int W = SV_Round_Even(pxQTxX(value, -1, nullptr));
  const char* shown = value;
  if (active) {
    pxFgc(g_white);
    pxRect(px - 6, py - 13, px + W + 6, py + 5);
  } else if (it->text2) {
    Set_RFont(0x1000);
    shown = it->text2;
  }
  char work[512];
  Cut_Copy(work, shown, 511);
  pxFgc(it->colour);
  Text_At(px, py, work, it->x2);
  Push_RFont();
  pxFgc(active ? g_black : g_grey);
  Dotted_Frame(px - 7, py - 13, px + W + 7, py + 5, true);
}

void Paint_Item(Scrollable_View_Area* area, const Scrollable_View_Item* it, const Rect& A, int ox,
                int oy) {
  auto sx = [&](int X) { return A.x1 + X - ox; };
  auto sy = [&](int Y) { return A.y1 + Y - oy; };
  const int px = sx(it->x1), py = sy(it->y1);
  switch (it->kind) {
    case SV_TEXT: {
      if (!(A.y1 <= py && py <= A.y2 + 12 && px <= A.x2)) return;
      Pop_RFont(it->font);
      if (it->x2 == 2 || it->x2 == 3) {
        pxFgc(it->x2 == 2 ? Shade(area->background, it->colour, 0.65, 0.35)
                          : Shade(area->background, it->colour, 0.9, 1.0 - 0.9));
        pxText(px + 1, py, it->text, -1);
      }
      pxFgc(it->colour);
      Text_At(px, py, it->text, it->x2 == 1);
      Push_RFont();
      break;
    }
    case SV_LINE:
      if (Outside(A, sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2))) return;
      pxFgc(it->colour);
      pxLine(sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2));
      break;
    case SV_BITMAP: {
      int r, g, b;
      pxQCR(it->colour, &r, &g, &b);
      if (it->ival3)
        pxDrawTransparentDIB(it->text, A.x1 + it->x1, A.y1 + it->y1, A.x1 + it->x2, A.y1 + it->y2,
                             201, -1, r, g, b);
      else
        pxDrawTransparentDIB(it->text, sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2), 201, -1, r,
                             g, b);
      break;
    }
    case SV_USER_DRAWN:
      if (it->draw) it->draw(sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2), it->user);
      break;
    case SV_RASTER:
      if (Outside(A, sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2))) return;
      pxFgc(it->colour);
      pxMask(sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2), it->raster->bits,
             it->raster->bytes_per_row);
      break;
    case SV_ROTATED_TEXT: {
      Pop_RFont(it->font);
      pxFgc(it->colour);
      pxBTxt(px, py, px, py, it->text, -1, it->y2);
      if (it->x2) {
        int bx = px, by = py;
        switch (it->y2) {
          case 0x100: by -= 1; break;
          case 0x200: bx -= 1; break;
          case 0x400: by += 1; break;
          default: bx += 1; break;
        }
        pxBTxt(bx, by, bx, by, it->text, -1, it->y2);
      }
      Push_RFont();
      break;
    }
    case SV_CHECK_BOX:
    case SV_RADIO_BUTTON: {
      bool check = it->kind == SV_CHECK_BOX;
      int fg = SV_Is_Active(it) ? it->colour : g_grey;
      Pop_RFont(it->font);
      pxFgc(fg);
      if (it->text) Text_At(px, py, it->text, it->x2);
      Push_RFont();
      bool on = it->bound && (check ? *it->bound != 0 : *it->bound == it->ival3);
      int image = on ? it->ival16 : it->ival17;
      pxFgc(fg);
      if (image) {
        SV_Draw_Tree_Image(image, px - 13, py - 3, it->colour);
      } else if (check) {
        pxMask(px - 20, py - 10, px - 8, py + 2, (on ? PS_CHECK_ON_RASTER : PS_CHECK_OFF_RASTER).bits, 2);
      } else {
        pxMask(px - 20, py - 10, px - 9, py + 1, (on ? PS_RADIO_ON_RASTER : PS_RADIO_OFF_RASTER).bits, 2);
      }
      break;
    }
    case SV_LIST_ENTRY: {
      Pop_RFont(it->font);
      if (it->target && *it->target == it->ival17) {
        int w = pxQTxX(it->text, -1, nullptr);
        pxFgc(it->ival8);
        pxRect(px - 2, py - 10, px + w + 4, py + 2);
      }
      pxFgc(it->colour);
      Text_At(px, py, it->text, it->x2);
      Push_RFont();
      break;
    }
    case SV_EDIT_DOUBLE: {
      char value[512];
      SV_Shown_Value(it, value, sizeof value);
      Paint_Field(it, px, py, value);
      break;
    }
    case SV_FILLED_RECT:
      if (Outside(A, sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2))) return;
      pxFgc(it->colour);
      pxRect(sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2));
      break;
    case SV_TREE_IMAGE:
      if (Outside(A, sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2))) return;
      SV_Draw_Tree_Image(it->ival17, (it->x1 + it->x2) / 2 + A.x1 - ox,
                         (it->y1 + it->y2) / 2 + A.y1 - oy, it->colour);
      break;
    case SV_EDIT_TEXT: {
      char value[512];
      Cut_Copy(value, it->text, it->y2);
      Paint_Field(it, px, py, value);
      break;
    }
    case SV_CHOICE_LIST: {
      bool active = SV_Is_Active(it);
      Pop_RFont(it->font);
      int W = SV_Round_Even(it->ival3);
      const SV_Choice_Entry* e = nullptr;
      if (it->bound && *it->bound >= 0 && *it->bound < it->ival8) e = &it->entries[*it->bound];
      if (active) {
        pxFgc(g_white);
        pxRect(px - 6, py - 13, px + W + 24, py + 5);
      }
      if (e && e->text) {
        char work[512];
        Cut_Copy(work, e->text, 511);
        bool narrow = px + W + 6 < A.x2;
        if (narrow) pxView(A.x1, A.y1, px + W + 6, A.y2);
        pxFgc(e->colour);
        Text_At(px, py, work, it->x2);
        if (narrow) pxView(A.x1, A.y1, A.x2, A.y2);
      }
      Push_RFont();
      int frame = active ? g_black : g_grey;
      pxFgc(frame);
      Dotted_Frame(px - 7, py - 13, px + W + 25, py + 5, true);
      pxFgc(frame);
      pxMask(px + W + 10, py - 10, px + W + 22, py + 2, kSV_Dropdown_Mark, 2);
      break;
    }
    case SV_BITMAP_CHOICE: {
      int cw = SV_Round_Even(it->x2 + 20), ch = SV_Round_Even(it->y2 + 5);
      if (Outside(A, px, py, px + cw, py + ch)) return;
      bool active = SV_Is_Active(it);
      if (active) {
        pxFgc(g_white);
        pxRect(px, py, px + cw, py + ch);
      }
      int frame = active ? g_black : g_grey;
      pxFgc(frame);
      Dotted_Frame(px, py, px + cw, py + ch, true);
      pxFgc(frame);
      pxMask(px + cw - 15, py + 3, px + cw - 3, py + 15, kSV_Dropdown_Mark, 2);
      int i = it->bound ? *it->bound : 0;
      int w = it->x2, h = it->y2;
      int sx1 = active ? 0 : w;
      pxDrawPartialTransparentDIB(it->text, sx1, i * h, sx1 + w, (i + 1) * h, px + 3, py + 3,
                                  px + w + 2, py + h + 2, 201, -1, 255, 255, 255);
      break;
    }
    case SV_BITMAP_BUTTON: {
      int w = it->x2 - it->x1, h = it->y2 - it->y1;
      int cell = SV_Is_Active(it) ? w : 0;
      int r, g, b;
      pxQCR(it->ival8, &r, &g, &b);
      pxDrawPartialTransparentDIB(it->text, cell, it->ival3, cell + w - 1, it->ival3 + h - 1,
                                  sx(it->x1), sy(it->y1), sx(it->x2) - 1, sy(it->y2) - 1, 201, -1,
                                  r, g, b);
      break;
    }
    case SV_TEXT_BOX: {
      Rect R{sx(it->x1), sy(it->y1), sx(it->x2), sy(it->y2)};
      if (it->ival3) {
        pxFgc(SV_Is_Active(it) ? g_black : g_grey);
        Dotted_Frame(R.x1, R.y1, R.x2, R.y2, false);
      }
      TB_Draw(const_cast<Scrollable_View_Item*>(it), R.x1, R.y1, R.x2, R.y2);
      break;
    }
    default:
      break;  // hot zones, markers and unknown kinds draw nothing
  }
}

}  // namespace

const unsigned char kSV_Dropdown_Mark[26] = {0xFF, 0xF8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x80,
                                             0x08, 0xBF, 0xE8, 0x9F, 0xC8, 0x8F, 0x88, 0x87, 0x08,
                                             0x82, 0x08, 0x80, 0x08, 0x80, 0x08, 0xFF, 0xF8};

void SV_Render(int ox, int oy, int x1, int y1, int x2, int y2, Scrollable_View_Area* area) {
  if (!area) return;
  Known_Colours();
  int old_fg = pxQFgc();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  if (area->frame) Draw_Funny_Area_to_PS(4, x1 - 2, y1 - 2, x2 + 2, y2 + 2, 0);
  pxView(x1, y1, x2, y2);
  int held = pxBuff(-1);
  pxFgc(area->background);
  pxRect(x1, y1, x2, y2);
  Rect A{x1, y1, x2, y2};
  for (const Scrollable_View_Item* it = area->first; it; it = it->next)
    Paint_Item(area, it, A, ox, oy);
  // The stop that has the keyboard's focus (a field shows its editor).
  if (const Scrollable_View_Item* focus = SV_Focused_Item(area)) {
    int fx1, fy1, fx2, fy2;
    SV_Focus_Box(focus, &fx1, &fy1, &fx2, &fy2);
    fx1 += x1 - ox, fx2 += x1 - ox, fy1 += y1 - oy, fy2 += y1 - oy;
    pxFgc(BLACK_CI);
    for (int x = fx1; x <= fx2; x += 2) {
      pxLine(x, fy1, x, fy1);
      pxLine(x, fy2, x, fy2);
    }
    for (int y = fy1; y <= fy2; y += 2) {
      pxLine(fx1, y, fx1, y);
      pxLine(fx2, y, fx2, y);
    }
  }
  pxBuff(held);
  pxFgc(old_fg);
  pxView(v1, v2, v3, v4);
}

void SV_Repaint_Callback(int unused, int ox, int oy, int x1, int y1, int x2, int y2, void* user) {
  (void)unused;
  auto* area = static_cast<Scrollable_View_Area*>(user);
  if (area && area->state == 1) SV_Render(ox, oy, x1, y1, x2, y2, area);
}

SV_Screen_Rect SV_Area_Screen_Rect(const Scrollable_View_Area* area) {
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  return {area->x1 + dx, area->y1 + dy, area->x2 + dx, area->y2 + dy};
}

void SV_Repaint_Now(Scrollable_View_Area* area) {
  if (!area || area->state != 1) return;
  int ox = 0, oy = 0;
  Inquire_Scrollable_Area_PS(area->area_id, &ox, &oy);
  SV_Screen_Rect r = SV_Area_Screen_Rect(area);
  SV_Render(ox, oy, r.x1, r.y1, r.x2, r.y2, area);
}
