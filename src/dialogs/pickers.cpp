// Popup pickers of choice lists and picture choices.

#include "dialogs/view_internal.hpp"
#include "host/winlib.h"

namespace {

bool g_known = false;
int g_end_key = 0;  // the key that closed the last popup, 0 for a press
int g_black, g_back, g_high, g_track, g_white, g_red;

// Looks the colours up on first use only; each painter and picker calls it before using them.
void Colours() {
  if (g_known) return;
  g_black = Nearest_Color_Index(0, 0, 0);
  g_back = Nearest_RGB_Color(235, 255, 255);
  g_high = Nearest_Color_Index(0, 80, 150);
  g_track = Nearest_RGB_Color(201, 237, 237);
  g_white = Nearest_RGB_Color(255, 255, 255);
  g_red = Nearest_Color_Index(255, 0, 0);
  g_known = true;
}

// The disc has ten rows; the rectangles it is drawn into are up to twelve
// rows high, so the mask carries two empty rows below it.
const unsigned char kOpenMark[24] = {0x00, 0x00, 0x1F, 0x00, 0x3F, 0x80, 0x7F, 0xC0,
                                     0x7F, 0xC0, 0x7F, 0xC0, 0x7F, 0xC0, 0x7F, 0xC0,
                                     0x3F, 0x80, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};
const unsigned char kUpArrow[26] = {0xFF, 0xF8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x82,
                                    0x08, 0x87, 0x08, 0x8F, 0x88, 0x9F, 0xC8, 0xBF, 0xE8,
                                    0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0xFF, 0xF8};

// Sets the dot pattern again before each side and ends with line style 0, so later lines are not
// drawn dotted.
void Dotted_Box(int x1, int y1, int x2, int y2) {
  pxFgc(g_black);
  pxSULn(0xAAAAAAAAu);
  pxLine(x1, y1, x2, y1);
  pxSULn(0xAAAAAAAAu);
  pxLine(x1, y2, x2, y2);
  pxSULn(0xAAAAAAAAu);
  pxLine(x1, y1, x1, y2);
  pxSULn(0xAAAAAAAAu);
  pxLine(x2, y1, x2, y2);
  pxSLn(0);
}

// The arrows take the rows down to T + 15 and from B - 15, the track lies between them, and
// thumb_pos counts from T + 16. With T = 100, position 20 and length 30 the thumb covers 136 to
// 166. Run_Popup tests presses against the same numbers, so both must change together.
void Scroll_Bar(int right, int T, int B, int thumb_len, int thumb_pos, int box_colour) {
  pxFgc(box_colour);
  pxRect(right - 15, T + 1, right - 1, B - 1);
  pxFgc(g_black);
  pxMask(right - 15, T + 3, right - 3, T + 15, kUpArrow, 2, 2);
  pxMask(right - 15, B - 15, right - 3, B - 3, kSV_Dropdown_Mark, 2, 2);
  pxFgc(g_track);
  pxRect(right - 13, T + 16, right - 5, B - 16);
  int t1 = T + 16 + thumb_pos, t2 = t1 + thumb_len;
  pxFgc(box_colour);
  pxRect(right - 13, t1, right - 5, t2);
  pxFgc(g_black);
  pxLine(right - 13, t1, right - 5, t1);
  pxLine(right - 13, t2, right - 5, t2);
  pxLine(right - 13, t1, right - 13, t2);
  pxLine(right - 5, t1, right - 5, t2);
}

// The state of one open popup.
struct Popup {
  int left, right, T, B;
  // N is the number of entries, R the number of rows visible at once.
  int N, R;
  // Both are indexes into the whole list: the current entry and the one in the top row.
  int cur, first;
  int row_h;      // 13 for choices, cell height + 4 for pictures
  int thumb_len = 0, thumb_pos = 0;
  // Pixels the thumb moves for one row of scrolling; set only when R < N.
  double step = 0;
  // Also the largest value first may take.
  int Hidden() const { return N - R; }
  void Limit_First() {
    if (first > N - R) first = N - R;
    if (first < 0) first = 0;
  }
  void Thumb() { thumb_pos = R < N ? static_cast<int>(step * first + 0.5) : 0; }
  // The track is H less 16 at each end. With N = 40, R = 10 and H = 136 the thumb is 10 * 104 / 40
  // = 26 long and step is 78 / 30 = 2.6, so first = 30 brings it to the track's end. Needs cur
  // within range, as first is derived from it.
  void Setup_Bar(int H) {
    if (R < N) {
      thumb_len = R * (H - 32) / N;
      // A long list would shrink the thumb to almost nothing, and the painters read a length of 0
      // as no bar.
      if (thumb_len < 6) thumb_len = 6;
      step = static_cast<double>(H - 32 - thumb_len) / (N - R);
    }
    // Places the current entry about mid-window; Limit_First then corrects this near both ends of
    // the list.
    first = cur - R / 2;
    Limit_First();
    Thumb();
  }
  void Limit_Cur() {
    if (cur < 0) cur = 0;
    if (cur > N - 1) cur = N - 1;
  }
};

// The popup's loop. `separator(i)` tells the rows that are no entry: the
// arrows pass over them, Enter and a press on one take nothing.
template <typename Paint, typename Separator>
int Run_Popup(Popup& p, int* bound, Paint paint, Separator separator) {
  // Returns 1 only when Enter takes an entry. A press on an entry stores it in *bound but returns
  // 0, like a cancel. A caller that needs to know about a press must look at the bound value.
  QMTMessage msg;
  InitQMTMessage(&msg);
  int result = 0;
  bool bar = p.R < p.N;
  // Reset here so that an ending by mouse leaves 0 for SV_Picker_End_Key.
  g_end_key = 0;
  paint(p.cur);
  while (!M_LEFT) {
    int bits = GetQMTMessage(0x14022, &msg);
    if (bits & QMT_KEY) {
      int k = msg[5];
      // A key of the sheet closes the popup as a press outside it does,
      // and then acts on the sheet.
      if (Is_Sheet_Key(k)) {
        Put_Back_Key();
        g_end_key = k;
        return 0;
      }
      getkey();
      if (k == KEY_UP || k == KEY_DOWN) {
        const int step = k == KEY_UP ? -1 : 1;
        // Searches ahead before anything moves, so cur stays put when only separators follow. With
        // a separator at 1, Down from 0 goes to 2.
        int to = p.cur + step;
        while (to >= 0 && to < p.N && separator(to)) to += step;
        if (to < 0 || to >= p.N) continue;  // no entry beyond the separators
        // Moves row by row so that first follows as soon as cur leaves the window.
        while (p.cur != to) {
          p.cur += step;
          if (p.cur >= p.first + p.R) ++p.first;
          if (p.cur < p.first) --p.first;
        }
        p.Limit_First();
        p.Thumb();
        paint(p.cur);
        continue;
      }
      if (k == KEY_ENTER) {
        if (separator(p.cur)) continue;
        if (bound) *bound = p.cur;
        result = 1;
      }
      // Any other key closes the popup without a choice and is kept for SV_Picker_End_Key, as
      // Enter is.
      g_end_key = k;
      return result;
    }
    int x = M_XPOS, y = M_YPOS;
    if (x <= p.left || x >= p.right || y <= p.T || y >= p.B) {
      // Removes the highlight only; p.cur is kept, so an arrow key goes on from the last row.
      paint(-1);
    } else if (M_SCROLL != 0 && bar) {
      // Moves first and cur together, so the highlight stays on the same screen row.
      if (M_SCROLL < 0 && p.first < p.Hidden()) ++p.first, ++p.cur;
      if (M_SCROLL > 0 && p.first > 0) --p.first, --p.cur;
      p.Thumb();
      paint(p.cur);
      // Cleared so that the next pass does not count the same turn again.
      M_SCROLL = 0;
      continue;
    } else if (!bar || x < p.right - 14) {
      // With T = 100, row height 13, first = 4 and y = 130 this gives 28 / 13 + 4 = 6. Limit_Cur
      // catches the index N that the frame pixels below the last entry would give.
      p.cur = (y - p.T - 2) / p.row_h + p.first;
      p.Limit_Cur();
      paint(p.cur);
    }
    if (M_SCROLL != 0) M_SCROLL = 0;
    // Mere movement ends here; everything below handles a press.
    if (!M_LEFT) continue;
    if (bar && x >= p.right - 14 && x < p.right - 3) {
      if (y <= p.T + 14 || (y >= p.B - 14 && y < p.B - 3)) {
        int d = y <= p.T + 14 ? -1 : 1;
        // Repeats while the button is held, with a pause between steps. cur moves only if first
        // can, which keeps the highlight in its screen row.
        while (M_LEFT) {
          if ((d < 0 && p.first > 0) || (d > 0 && p.first < p.Hidden())) p.first += d, p.cur += d;
          p.Thumb();
          paint(p.cur);
          QMTSleep(100);
          Get_Mouse_Event();
        }
      } else if (y < p.T + 16 + p.thumb_pos) {
        // Jumps to the top with the highlight in the same screen row: first = 8 and cur = 10
        // become 0 and 2. cur must be changed before first is cleared.
        p.cur -= p.first;
        p.first = 0;
        p.Thumb();
        paint(p.cur);
        while (M_LEFT) Get_Mouse_Event();
      } else if (y > p.T + 16 + p.thumb_pos + p.thumb_len) {
        // The same jump to the end: with 30 hidden rows, first = 8 and cur = 10 become 30 and 32.
        p.cur += p.Hidden() - p.first;
        p.first = p.Hidden();
        p.Thumb();
        paint(p.cur);
        while (M_LEFT) Get_Mouse_Event();
      } else {
        // The drag is measured from where it began rather than step by step, so rounding does not
        // add up.
        int press_y = y, press_pos = p.thumb_pos;
        while (M_LEFT) {
          Get_Mouse_Event();
          if (!M_LEFT || M_YPOS == press_y) continue;
          int old = p.first;
          // Turns a thumb position back into a row, the reverse of Thumb. From position 39, 13
          // pixels down at step 2.6 gives 51.5 / 2.6 = 19.8, so first becomes 19.
          p.first = static_cast<int>((M_YPOS + press_pos - press_y - 0.5) / p.step);
          p.Limit_First();
          p.cur += p.first - old;
          p.Thumb();
          paint(p.cur);
        }
      }
      // A press on the bar only scrolls; the popup stays open.
      continue;
    }
    // A press that nothing above consumed ends the popup.
    if (x >= p.left && x <= p.right && y >= p.T && y <= p.B && bound && !separator(p.cur))
      *bound = p.cur;
    while (M_LEFT) Get_Mouse_Event();
    return 0;
  }
  // Opened with the button down: the press ends the popup.
  while (M_LEFT) Get_Mouse_Event();
  return result;
}

// Saves the screen below the popup, so it must run before the first painting. Each call needs a
// matching Close with the same rectangle. The Pop_ call comes first here and the Push_ call in
// Close, the same order as the font calls in Choice_Picker_Paint.
void Open(int left, int T, int right, int B) {
  pxView(left, T, right, B);
  Save_Screen_Rectangle(left, T, right, B);
  Save_Mouse_Position();
  Pop_Mouse_Move_Restriction(left, T, right, B);
}

// v is the view the caller queried before Open changed it.
void Close(int left, int T, int right, int B, int v[4]) {
  Restore_Screen_Rectangle(left, T, right, B);
  pxView(v[0], v[1], v[2], v[3]);
  Push_Mouse_Move_Restriction();
  Restore_Mouse_Position();
  pxFlsh();
}

}  // namespace

int SV_Picker_End_Key() { return g_end_key; }

// Needs a leading blank, then nothing but blanks and dashes, with three dashes or more: " ---" is
// a separator, "---" and " - -" are not.
bool SV_Is_Separator_Entry(const SV_Choice_Entry& entry) {
  const char* t = entry.text;
  if (!t || *t != ' ') return false;
  int dashes = 0;
  for (; *t; ++t) {
    if (*t == '-') ++dashes;
    else if (*t != ' ') return false;
  }
  return dashes >= 3;
}

// Here highlighted counts from first_entry, with -1 for none, whereas Picture_Picker_Paint takes
// an index into the whole list. The caller must make sure that rows entries exist from first_entry
// on.
void Choice_Picker_Paint(int left, int text_x, int width, int top, int height, int font,
                         int highlighted, int rows, int thumb_length, int thumb_pos,
                         const SV_Choice_Entry* first_entry) {
  Colours();
  int right = left + width, B = top + height;
  int held = pxBuff(-1);
  pxFgc(g_back);
  pxRect(left, top, right, B);
  Dotted_Box(left, top, right, B);
  Pop_RFont(font);
  for (int i = 0; i < rows; ++i) {
    const SV_Choice_Entry& e = first_entry[i];
    if (i == highlighted) {
      pxFgc(g_high);
      pxRect(left + 2, top + 13 * i + 2, right - 2, top + 13 * i + 16);
      pxFgc(g_back);
    } else {
      pxFgc(e.colour);
    }
    if (e.text) pxText(text_x, top + 13 + 13 * i, e.text, -1);
  }
  Push_RFont();
  if (thumb_length) Scroll_Bar(right, top, B, thumb_length, thumb_pos, g_back);
  pxBuff(held);
}

// The pictures lie one below the other in a single bitmap, so with a cell height of 20 entry 3 is
// taken from rows 60 to 80.
void Picture_Picker_Paint(int left, int width, int top, int height, int highlighted, int first,
                          int rows, int thumb_length, int thumb_pos,
                          const Scrollable_View_Item* item) {
  Colours();
  int right = left + width, B = top + height;
  int cw = item->x2, ch = item->y2, rh = ch + 4;
  int x = left;
  int held = pxBuff(-1);
  pxFgc(g_back);
  pxRect(left, top, right, B);
  Dotted_Box(left, top, right, B);
  for (int i = first; i < first + rows; ++i) {
    int yi = top + (i - first) * rh;
    if (i == highlighted) {
      // The ground must be laid before the picture, which is drawn partly transparent over it.
      pxFgc(g_white);
      pxRect(x + 3, yi + 3, x + 3 + cw, yi + 3 + ch);
    }
    pxDrawPartialTransparentDIB(item->text, 0, i * ch, cw, i * ch + ch, x + 3, yi + 3,
                                x + 3 + cw - 1, yi + 3 + ch - 1, 0xC9, -1, 255, 255, 255);
    if (i == highlighted) {
      pxFgc(g_high);
      for (int yy : {yi + 1, yi + 2, yi + ch + 3, yi + ch + 4}) pxLine(x + 1, yy, x + cw + 4, yy);
      for (int xx : {x + 1, x + 2, x + cw + 3, x + cw + 4}) pxLine(xx, yi + 1, xx, yi + ch + 4);
    }
  }
  if (thumb_length) Scroll_Bar(right, top, B, thumb_length, thumb_pos, g_white);
  pxBuff(held);
}

int Choice_Picker(int x, int y, Scrollable_View_Item* item) {
  if (!item || item->ival8 <= 0 || !item->entries) return 0;
  Colours();
  const int N = item->ival8;
  int H = 13 * N + 6;
  int W = SV_Round_Even(item->ival3) + 32;
  int left = x - 7, right = left + W;
  int S = NPIXEL_Y - y;
  int T = 0, R = N;
  // Tries below y, then above, each with room for the full list; failing both, it takes the
  // roomier side and cuts the rows. On a screen 768 high with y = 700, 20 entries (H = 266) open
  // above at T = 421, while 60 are cut to 50 rows with T = 31.
  if (H < S - 30) {
    T = y + 5;
  } else if (H < y - 30) {
    T = y - H - 13;
  } else if (S < y) {
    R = (y - 48) / 13;
    H = 13 * R + 6;
    T = y - H - 13;
  } else {
    T = y + 5;
    R = (S - 48) / 13;
    H = 13 * R + 6;
  }
  // Keeps one row when there is no room for any, and R must not exceed N, or the largest first
  // would be negative.
  if (R < 1) R = 1, H = 13 + 6;
  if (R > N) R = N;
  int B = T + H;
  int v[4];
  pxQVwp(&v[0], &v[1], &v[2], &v[3]);
  pxFgc(g_red);
  pxMask(right - 14, y - 9, right - 4, y + 1, kOpenMark, 2, 2);
  Popup p{left, right, T, B, N, R, item->bound ? *item->bound : 0, 0, 13};
  // The bound value may lie outside the list, and Setup_Bar relies on a valid cur, hence this
  // order.
  p.Limit_Cur();
  p.Setup_Bar(H);
  Open(left, T, right, B);
  // Puts the pointer on the current row, where Run_Popup's division gives the same entry back;
  // otherwise the first mouse message could move the highlight.
  msStCu(left + W / 2, T + 6 + 13 * (p.cur - p.first));
  // Holds p by reference, so each call sees the current first, and turns the list index into a row
  // of the window.
  auto paint = [&](int highlighted) {
    Choice_Picker_Paint(left, x, W, T, H, item->font,
                        highlighted < 0 ? -1 : highlighted - p.first, R, p.thumb_len, p.thumb_pos,
                        item->entries + p.first);
    pxFlsh();
  };
  int r = Run_Popup(p, item->bound, paint,
                    [item](int i) { return SV_Is_Separator_Entry(item->entries[i]); });
  Close(left, T, right, B, v);
  return r;
}

int Picture_Picker(int area_top, int area_bottom, int x, int y, Scrollable_View_Item* item) {
  if (!item || item->ival8 <= 0) return 0;
  Colours();
  const int N = item->ival8, cw = item->x2, ch = item->y2;
  int rh = ch + 4;
  int g = SV_Round_Even(ch + 5);
  int H = N * rh + 6;
  int W = SV_Round_Even(cw + 20);
  int left = x, right = x + W;
  // Room below and above the cell within the area, not the whole screen as in Choice_Picker.
  int Sb = area_bottom - y - g, Sa = y - area_top;
  int T = 0, R = N;
  if (H < Sb - 7) {
    T = y + g;
  } else if (H < Sa - 15) {
    T = y - H;
  } else if (Sb < Sa - 8) {
    R = (Sa - 33) / rh;
    H = R * rh + 6;
    T = y - H;
  } else {
    T = y + g;
    R = (Sb - 25) / rh;
    H = R * rh + 6;
  }
  // When less than a third of the pictures would show, the popup may run past the area down
  // towards the screen's bottom, but with at most half of them. For N = 40 and R = 10, room for 25
  // rows gives 20.
  if (3 * R < N) {
    int Rs = (NPIXEL_Y - y - rh - 10) / rh;
    if (Rs > R) {
      T = y + g;
      R = Rs < N / 2 ? Rs : N / 2;
      H = R * rh + 6;
    }
  }
  if (R < 1) R = 1, H = rh + 6;
  if (R > N) R = N;
  int B = T + H;
  int v[4];
  pxQVwp(&v[0], &v[1], &v[2], &v[3]);
  pxFgc(g_red);
  pxMask(x + W - 14, y + 4, x + W - 4, y + 15, kOpenMark, 2, 2);
  Popup p{left, right, T, B, N, R, item->bound ? *item->bound : 0, 0, rh};
  p.Limit_Cur();
  p.Setup_Bar(H);
  Open(left, T, right, B);
  msStCu(x + W / 2, T + (p.cur - p.first) * rh + rh / 2);
  auto paint = [&](int highlighted) {
    Picture_Picker_Paint(left, W, T, H, highlighted, p.first, R, p.thumb_len, p.thumb_pos, item);
    pxFlsh();
  };
  // Pictures have no separators, so every entry can be taken.
  int r = Run_Popup(p, item->bound, paint, [](int) { return false; });
  Close(left, T, right, B, v);
  return r;
}
