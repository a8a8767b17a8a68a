// The multi-line text box: line breaking, drawing, caret, selection, keys,
// mouse, wheel, clipboard and the special-character menu.

#include "dialogs/text_box.hpp"

#include <cstdlib>
#include <cstring>

#include "dialogs/view_internal.hpp"
#include "host/winlib.h"

// The box being edited, set by TB_Edit for the length of its loop and null otherwise. Key, mouse
// and wheel input moves the caret, changes the selection or edits the item's text in place.
// TB_Draw then breaks the text into lines again and refills the line table that caret placement
// reads, so a redraw must come between a text change and any caret or line lookup. Text measuring
// and the special-character menu callback also depend on this pointer.
Text_Box_State* TB_Editing = nullptr;

namespace {

bool g_known = false;
int g_caret_blue = 0, g_selection = 0, g_fill_gauge = 0, g_scroll_gauge = 0;

// Looks the colours up once, on first use; TB_Draw, TB_Draw_Caret and TB_Draw_Gauges call it
// before using them.
void Colours() {
  if (g_known) return;
  g_caret_blue = Nearest_RGB_Color(0, 0, 255);
  g_selection = Nearest_RGB_Color(153, 180, 209);
  g_fill_gauge = Nearest_RGB_Color(255, 140, 140);
  g_scroll_gauge = Nearest_RGB_Color(88, 199, 143);
  g_known = true;
}

// Keeps at least one slot free after each successful call. With a capacity of 50, the 50th start
// grows the table to 200. If that allocation fails, the old table stays valid and full, and later
// starts are dropped.
void Add_Line_Start(Text_Box_State* tb, char* start) {
  if (tb->entries >= tb->capacity) return;  // an earlier growth failed
  tb->lines[tb->entries++] = start;
  // When the count reaches the capacity the table grows to four times it.
  if (tb->entries == tb->capacity) {
    int capacity = tb->capacity * 4;
    auto* table = static_cast<char**>(std::malloc(sizeof(char*) * static_cast<std::size_t>(capacity)));
    if (!table) return;
    std::memcpy(table, tb->lines, sizeof(char*) * static_cast<std::size_t>(tb->entries));
    std::free(tb->lines);
    tb->lines = table;
    tb->capacity = capacity;
  }
}

// Length of the line starting at s (characters, including its newline).
int Line_Length(const char* s, int wrap) {
  if (*s == '\n') return 1;
  if (s[1] == '\n') return 2;
  if (s[1] == 0) return 1;
  int k = 1;
  for (;;) {
    // With the fixed pitch of 8n - 3 and wrap 40, "abcd efgh" stops at k = 6 (45 > 40). The
    // backward search finds the space at index 4 and returns 5, so the next line starts at "efgh".
    // The space stays on the upper line.
    if (TB_Text_Width(s, k) > wrap) break;
    if (s[k + 1] == '\n') return k + 2;
    if (s[k + 1] == 0) return k + 1;
    ++k;
  }
  for (int j = k; j >= 1; --j)
    if (s[j] == ' ') return j + 1;
  // A word without a space is cut at k. The result is at least 1, which lets the loop in TB_Draw
  // advance.
  return k;
}

// Line starts ascend, so the last one not beyond the caret wins. A caret exactly on a wrapped
// line's start belongs to that lower line.
int Caret_Line(const Text_Box_State* tb) {
  int line = 0;
  for (int i = 0; i < tb->entries; ++i)
    if (tb->lines[i] <= tb->caret) line = i;
  return line;
}

// The caret's upper limit is the last character, not the terminator. With "abc\n" the caret can
// reach the newline but not pass it. Empty text gives its start.
char* Last_Char(const Text_Box_State* tb) {
  int n = static_cast<int>(std::strlen(tb->text));
  return n > 0 ? tb->text + n - 1 : tb->text;
}

void Limit_Caret(Text_Box_State* tb) {
  if (tb->caret < tb->text) tb->caret = tb->text;
  char* last = Last_Char(tb);
  if (tb->caret > last) tb->caret = last;
}

// Both ends null also counts as no selection. The range is half-open: sel_end is the first
// character not selected.
bool Has_Selection(const Text_Box_State* tb) { return tb->sel_start != tb->sel_end; }

void Redraw(Text_Box_State* tb) {
  if (tb->item) TB_Draw(tb->item, tb->bx1, tb->by1, tb->bx2, tb->by2);
}

void Caret_Line_Draw(Text_Box_State* tb, int colour) {
  pxFgc(colour);
  pxLine(tb->caret_x, tb->caret_y - 10, tb->caret_x, tb->caret_y + 4);
}

// For use after the text changed: Redraw rebuilds the line table first, because TB_Show_Caret_Line
// and TB_Draw_Caret look the caret up in it.
void After_Change(Text_Box_State* tb) {
  TB_Erase_Caret(tb);
  Redraw(tb);
  TB_Show_Caret_Line(tb);
  TB_Draw_Caret(tb);
}

// For caret moves with unchanged text: the line table is still valid, so the box is repainted only
// if it has to scroll.
void After_Jump(Text_Box_State* tb) {
  TB_Erase_Caret(tb);
  TB_Show_Caret_Line(tb);
  TB_Draw_Caret(tb);
}

}  // namespace

Text_Box_State* TB_New_State(int max_length, int length) {
  auto* tb = new Text_Box_State{};
  tb->max_length = max_length;
  tb->length = length;
  tb->lines = static_cast<char**>(std::malloc(sizeof(char*) * 50));
  // With capacity 0 no line start is stored and entries stays 0, which the caret and mouse
  // functions check for.
  if (!tb->lines) tb->capacity = 0;
  return tb;
}

// Frees the line table and the state, but not the text, which belongs to the item. Clearing
// TB_Editing avoids a dangling pointer.
void TB_Free_State(Text_Box_State* state) {
  if (!state) return;
  if (TB_Editing == state) TB_Editing = nullptr;
  std::free(state->lines);
  delete state;
}

int Text_Width_N(const char* text, int n) { return n <= 0 ? 0 : pxQTxX(text, n, nullptr); }

int TB_Text_Width(const char* text, int n) {
  // While a box with font 0 is being edited, widths are computed at 8 pixels per character less a
  // gap of 3, so 5 characters give 37.
  if (TB_Editing && TB_Editing->font == 0) return n <= 0 ? 0 : n * 8 - 3;
  return Text_Width_N(text, n);
}

void TB_Text_Extent(const char* text, int n, int extent[2]) {
  if (TB_Editing && TB_Editing->font == 0) {
    extent[0] = 0;
    extent[1] = n <= 0 ? 0 : n * 8 - 3;
    return;
  }
  if (n <= 0) {
    extent[0] = extent[1] = 0;
    return;
  }
  pxQTxX(text, n, extent);
}

void TB_Draw(Scrollable_View_Item* item, int X1, int Y1, int X2, int Y2) {
  if (!item || !item->box || !item->text) return;
  Colours();
  Text_Box_State* tb = item->box;
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  // Intersects the box interior with the current viewport, so a partly scrolled-out box does not
  // paint outside its area.
  int c1 = X1 + 1 > v1 ? X1 + 1 : v1, c2 = Y1 + 1 > v2 ? Y1 + 1 : v2;
  int c3 = X2 - 1 < v3 ? X2 - 1 : v3, c4 = Y2 - 1 < v4 ? Y2 - 1 : v4;
  pxView(c1, c2, c3, c4);
  pxFgc(item->ival8);
  pxRect(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1);
  // Index of the last visible row, so visible + 1 lines are shown. A box 92 high gives (92 - 22) /
  // 14 = 5, which is six lines.
  tb->visible = (Y2 - Y1 - 22) / 14;
  Pop_RFont(tb->font == 0 ? 0 : tb->font);
  const int tx = X1 + 7, wrap = (X2 - X1) - 20;
  int baseline = Y1 + 16;
  // r is the row relative to the first shown line and is negative for lines scrolled off the top.
  // Those are still measured, as the line table must cover the whole text.
  int r = -tb->first_line;
  tb->entries = 0;
  char* s = item->text;
  for (;;) {
    // The terminator's position is stored too, so the table has one entry more than there are text
    // lines: "ab\ncd" gives starts 0, 3 and 5. Elsewhere entries - 2 is therefore the last real
    // line.
    Add_Line_Start(tb, s);
    if (*s == 0) break;
    int n = Line_Length(s, wrap);
    char* e = s + n;  // next line start
    if (r >= 0 && r <= tb->visible) {
      // Clips the selection to this line; the highlight is painted before the text so that the
      // characters stay readable.
      if (Has_Selection(tb) && tb->sel_start <= e && s <= tb->sel_end) {
        char* a = tb->sel_start > s ? tb->sel_start : s;
        char* b = tb->sel_end < e ? tb->sel_end : e;
        int xa = a == s ? tx + 1 : tx + TB_Text_Width(s, static_cast<int>(a - s)) + 1;
        int xb = tx + TB_Text_Width(s, static_cast<int>(b - s));
        int fg = pxQFgc();
        pxFgc(g_selection);
        pxRect(xa, baseline - 10, xb + 1, baseline + 2);
        pxFgc(fg);
      }
      int shown = n;
      if (shown > 0 && s[shown - 1] == '\n') --shown;
      pxFgc(item->colour);
      if (shown > 0) pxText(tx, baseline, s, shown);
    }
    if (r >= 0) baseline += 14;
    ++r;
    s = e;
  }
  // The repaint has wiped the caret, so it is marked as not drawn.
  tb->caret_x = 0;
  Push_RFont();
  pxView(v1, v2, v3, v4);
}

// caret_x 0 means no caret is on screen. Otherwise the caret is overpainted in the background
// colour at its stored position, so this must run before caret_x or caret_y change.
void TB_Erase_Caret(Text_Box_State* tb) {
  if (tb->caret_x == 0) return;
  Caret_Line_Draw(tb, tb->erase_colour);
  tb->caret_x = 0;
}

void TB_Draw_Caret(Text_Box_State* tb) {
  Colours();
  TB_Erase_Caret(tb);
  if (tb->entries == 0 || !tb->caret) return;
  int line = Caret_Line(tb);
  // A caret scrolled out of view is not drawn, and caret_x stays 0.
  if (line < tb->first_line || line > tb->first_line + tb->visible) return;
  char* start = tb->lines[line];
  int w = tb->caret == start ? 0 : TB_Text_Width(start, static_cast<int>(tb->caret - start)) + 2;
  tb->caret_x = tb->bx1 + 7 + w;
  tb->caret_y = tb->by1 + 16 + 14 * (line - tb->first_line);
  Caret_Line_Draw(tb, g_caret_blue);
  pxFlsh();
}

void TB_Show_Caret_Line(Text_Box_State* tb) {
  int line = Caret_Line(tb);
  if (line < tb->first_line) {
    tb->first_line = line;
    Redraw(tb);
  } else if (line > tb->first_line + tb->visible) {
    tb->first_line = line - tb->visible;
    Redraw(tb);
  }
}

// Replaces the selection if there is one and drops the character at max_length. The text buffer
// needs room for max_length characters and the terminator. The insertion itself does not redraw;
// the caller must do so before using the line table.
void TB_Insert_Char(Text_Box_State* tb, int c) {
  if (Has_Selection(tb)) TB_Delete_Selection(tb);
  if (tb->length >= tb->max_length) return;
  std::size_t tail = std::strlen(tb->caret);
  std::memmove(tb->caret + 1, tb->caret, tail + 1);
  *tb->caret = static_cast<char>(c == KEY_ENTER ? '\n' : c);
  ++tb->caret;
  ++tb->length;
}

void TB_Insert_Special_Char() {
  Text_Box_State* tb = TB_Editing;
  if (!tb) return;
  int c = Get_UserSelected_SpecialCharacter();
  if (c < 0) return;
  TB_Insert_Char(tb, c);
}

void TB_Delete_Selection(Text_Box_State* tb) {
  if (!Has_Selection(tb)) return;
  char* a = tb->sel_start;
  char* b = tb->sel_end;
  std::size_t tail = std::strlen(b);
  std::size_t removed = static_cast<std::size_t>(b - a);
  std::memmove(a, b, tail + 1);
  // Zeroes the bytes freed at the end. Deleting "bc" from "abcdef" moves "def" and its terminator
  // to index 1 and clears indices 5 and 6.
  std::memset(a + tail + 1, 0, removed);
  tb->caret = a;
  // The old ends no longer match the moved text, so they are reset before the redraw reads them.
  tb->sel_start = tb->sel_end = nullptr;
  TB_Erase_Caret(tb);
  Redraw(tb);
  TB_Show_Caret_Line(tb);
  TB_Draw_Caret(tb);
  tb->length = static_cast<int>(std::strlen(tb->text));
}

void TB_Clear_Selection(Text_Box_State* tb) {
  tb->sel_start = tb->sel_end = nullptr;
  TB_Erase_Caret(tb);
  Redraw(tb);
  TB_Draw_Caret(tb);
}

// Drops the selection, applies dc in characters, then dl in lines while keeping the horizontal
// position as close as possible. Both are limited to the text.
void TB_Move_Caret(Text_Box_State* tb, int dc, int dl) {
  TB_Clear_Selection(tb);
  tb->caret += dc;
  Limit_Caret(tb);
  if (dl != 0 && tb->entries > 0) {
    int line = Caret_Line(tb);
    // The final entry is only the terminator, so moving down already stops at entries - 2.
    bool stuck = (line == 0 && dl < 0) || (line >= tb->entries - 2 && dl > 0);
    if (!stuck) {
      char* start = tb->lines[line];
      int x = TB_Text_Width(start, static_cast<int>(tb->caret - start));
      int target = line + dl;
      if (target < 0) target = 0;
      if (target > tb->entries - 1) target = tb->entries - 1;
      char* p = tb->lines[target];
      char* next = target + 1 < tb->entries ? tb->lines[target + 1] : nullptr;
      char* ts = p;
      for (;; ++p) {
        if (*p == 0 || *p == '\n' || (next && p >= next)) break;
        // Takes the first position at least as far right as the old one. At fixed pitch, x = 37 (5
        // characters) rejects column 4 (29 + 2) and accepts column 5.
        if (TB_Text_Width(ts, static_cast<int>(p - ts)) + 2 >= x) break;
      }
      // Stopping at the next line's start would put the caret on that line.
      if (next && p >= next && next > tb->lines[target]) p = next - 1;
      tb->caret = p;
    }
  }
  Limit_Caret(tb);
  After_Jump(tb);
}

void TB_Caret_From_Mouse(Text_Box_State* tb) {
  if (tb->entries == 0) return;
  int line = (M_YPOS - tb->by1 - 7) / 14 + tb->first_line;
  if (line < 0) line = 0;
  if (line > tb->entries - 1) line = tb->entries - 1;
  if (line == tb->entries - 1) {
    tb->caret = Last_Char(tb);
    return;
  }
  char* s = tb->lines[line];
  int n = static_cast<int>(tb->lines[line + 1] - s);
  int mx = M_XPOS - tb->bx1 - 7;
  int k = 0, wk = 0, prev = 0;
  for (; k < n && s[k] != '\n' && s[k] != 0; ++k) {
    prev = wk;
    wk = TB_Text_Width(s, k) + 2;
    if (mx < wk) break;
  }
  if (k < n && s[k] != '\n' && s[k] != 0) {
    // Chooses the nearer character boundary. At fixed pitch, column 1 is at 7 and column 2 at 15:
    // a click at 10 gives column 1, a click at 14 column 2.
    if (k > 0 && mx - prev < wk - mx) --k;
    tb->caret = s + k;
  } else if (k < n) {
    tb->caret = s + k;
  } else {
    // Right of a wrapped line the caret stays on its last character, since s + n would already be
    // on the next line.
    tb->caret = s + n - 1;
  }
  if (tb->caret < tb->text) tb->caret = tb->text;
  Limit_Caret(tb);
}

// The lower bar shows how full the text is: 250 of 1000 characters fill a quarter of its width.
// The right bar shows the visible part: with 21 entries, visible 4 and first_line 5, it runs from
// 5/20 to 10/20 of the height.
void TB_Draw_Gauges(Text_Box_State* tb) {
  Colours();
  int X1 = tb->bx1, Y1 = tb->by1, X2 = tb->bx2, Y2 = tb->by2;
  int L = tb->max_length > 0
              ? static_cast<int>(static_cast<double>(tb->length) / tb->max_length * (X2 - X1 - 7))
              : 0;
  pxFgc(g_fill_gauge);
  pxRect(X1 + 2, Y2 - 3, X1 + 2 + L, Y2 - 2);
  if (tb->visible < tb->entries && tb->entries > 1) {
    double span = Y2 - Y1 - 4;
    int t = static_cast<int>(static_cast<double>(tb->first_line) / (tb->entries - 1) * span);
    int b = static_cast<int>(static_cast<double>(tb->visible + 1 + tb->first_line) /
                             (tb->entries - 1) * span);
    pxFgc(g_scroll_gauge);
    pxRect(X2 - 3, Y1 + 2 + t, X2 - 2, Y1 + 2 + b);
  }
  pxFlsh();
}

void TB_Copy_To_Clipboard(const char* from, const char* to) {
  if (!from || !to || from == to) return;
  std::size_t n = static_cast<std::size_t>(to - from);
  // The selection is not terminated inside the text, so a terminated copy is handed over.
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) return;
  std::memcpy(copy, from, n);
  copy[n] = 0;
  QMTSetClipboardText(copy);
  std::free(copy);
}

// Applies one key to the text, caret or selection and brings the screen up to date, except for
// copying, which changes neither. Cases 0x03, 0x18, 0x16 and 0x01 are the control codes of Ctrl+C,
// Ctrl+X, Ctrl+V and Ctrl+A.
void TB_Handle_Key(Text_Box_State* tb, int key) {
  switch (key) {
    case 0x03:
      TB_Copy_To_Clipboard(tb->sel_start, tb->sel_end);
      return;
    case 0x18:
      TB_Copy_To_Clipboard(tb->sel_start, tb->sel_end);
      TB_Delete_Selection(tb);
      return;
    case 0x16: {
      TB_Delete_Selection(tb);
      char* buffer = static_cast<char*>(std::malloc(5000));
      if (buffer) {
        int n = QMTGetClipboardText(buffer, 5000);
        // Stops at the length limit, so a long paste is cut short. The redraw follows once, after
        // the loop.
        for (int i = 0; i < n && tb->length < tb->max_length; ++i)
          TB_Insert_Char(tb, static_cast<unsigned char>(buffer[i]));
        std::free(buffer);
      }
      After_Change(tb);
      return;
    }
    case 0x01:
      tb->sel_start = tb->text;
      // As the range is half-open, the last character stays unselected: "abc\n" selects "abc" and
      // keeps its newline.
      tb->sel_end = Last_Char(tb);
      tb->caret = tb->sel_end;
      TB_Show_Caret_Line(tb);
      After_Change(tb);
      return;
    case KEY_LEFT: TB_Move_Caret(tb, -1, 0); return;
    case KEY_RIGHT: TB_Move_Caret(tb, 1, 0); return;
    case KEY_UP: TB_Move_Caret(tb, 0, -1); return;
    case KEY_DOWN: TB_Move_Caret(tb, 0, 1); return;
    // One line less than is shown, so a page step keeps one line of overlap.
    case KEY_PGUP: TB_Move_Caret(tb, 0, -tb->visible); return;
    case KEY_PGDN: TB_Move_Caret(tb, 0, tb->visible); return;
    case KEY_HOME:
    case KEY_END: {
      TB_Clear_Selection(tb);
      int line = Caret_Line(tb);
      if (tb->entries > 0) {
        if (key == KEY_HOME) {
          tb->caret = tb->lines[line];
        } else if (line + 1 < tb->entries) {
          // The character before the next line's start is this line's newline or its last wrapped
          // character, so the caret stays on the line.
          tb->caret = tb->lines[line + 1] - 1;
        }
      }
      Limit_Caret(tb);
      After_Jump(tb);
      return;
    }
    case KEY_CTRL_HOME:
      TB_Clear_Selection(tb);
      tb->caret = tb->text;
      After_Jump(tb);
      return;
    case KEY_CTRL_END:
      TB_Clear_Selection(tb);
      tb->caret = Last_Char(tb);
      After_Jump(tb);
      return;
    case KEY_BACKSPACE:
      if (Has_Selection(tb)) {
        TB_Delete_Selection(tb);
      } else if (tb->caret > tb->text) {
        std::memmove(tb->caret - 1, tb->caret, std::strlen(tb->caret) + 1);
        --tb->caret;
        --tb->length;
      }
      After_Change(tb);
      return;
    case KEY_DEL:
      if (Has_Selection(tb)) {
        TB_Delete_Selection(tb);
      } else if (tb->caret < Last_Char(tb)) {
        std::memmove(tb->caret, tb->caret + 1, std::strlen(tb->caret + 1) + 1);
        --tb->length;
      }
      After_Change(tb);
      return;
    default:
      if (key == KEY_ENTER || (key >= 0x20 && key <= 0xFF)) TB_Insert_Char(tb, key);
      After_Change(tb);
      return;
  }
}

namespace {
// The callback takes no arguments and finds its box through TB_Editing, so the menu has an effect
// only during TB_Edit.
Menue_Entry g_special_entry{"Sonderzeichen", 1, nullptr, "_SPEC", 0, TB_Insert_Special_Char};
Menue g_special_menu{1, 13, {0, 0, 0}, &g_special_entry};
}  // namespace

Menue* Special_Char_Menu = &g_special_menu;

// Runs the editing loop until the left button is pressed outside the box. ax1..ay2 is the area on
// screen and ox, oy its scroll offset: an item at y1 = 300 with oy = 200 appears 100 below ay1.
void TB_Edit(Scrollable_View_Item* item, int ax1, int ay1, int ax2, int ay2, int ox, int oy) {
  Text_Box_State* tb = item->box;
  if (!tb) return;
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(ax1, ay1, ax2, ay2);
  tb->bx1 = ax1 + item->x1 - ox, tb->by1 = ay1 + item->y1 - oy;
  tb->bx2 = ax1 + item->x2 - ox, tb->by2 = ay1 + item->y2 - oy;
  int w1, w2, w3, w4;
  pxQVwp(&w1, &w2, &w3, &w4);
  pxView(tb->bx1 > w1 ? tb->bx1 : w1, tb->by1 > w2 ? tb->by1 : w2, tb->bx2 < w3 ? tb->bx2 : w3,
         tb->by2 < w4 ? tb->by2 : w4);
  tb->erase_colour = item->ival8;
  tb->text_colour = item->colour;
  tb->text = item->text;
  tb->item = item;
  tb->length = static_cast<int>(std::strlen(tb->text));
  // Must precede the first Redraw, because line breaking and the mouse position use the widths
  // chosen through TB_Editing.
  TB_Editing = tb;
  Pop_RFont(tb->font);
  Redraw(tb);
  TB_Caret_From_Mouse(tb);
  TB_Draw_Caret(tb);
  TB_Draw_Gauges(tb);
  GetQMTMessage(1, nullptr);
  auto inside = [&] {
    return M_XPOS >= tb->bx1 && M_XPOS <= tb->bx2 && M_YPOS >= tb->by1 && M_YPOS <= tb->by2;
  };
  for (;;) {
    GetQMTMessage(0x1400A, nullptr);
    if (M_SCROLL != 0) {
      // Scrolls down only while the last text line, entries - 2, lies below the visible rows. The
      // caret moves along by one line, which also drops the selection.
      if (M_SCROLL < 0 && tb->first_line + tb->visible < tb->entries - 2) {
        ++tb->first_line;
        TB_Move_Caret(tb, 0, 1);
        Redraw(tb);
        TB_Draw_Caret(tb);
      } else if (M_SCROLL > 0 && tb->first_line > 0) {
        --tb->first_line;
        TB_Move_Caret(tb, 0, -1);
        Redraw(tb);
        TB_Draw_Caret(tb);
      }
      M_SCROLL = 0;
    }
    if (M_LEFT) {
      if (!inside()) break;
      TB_Erase_Caret(tb);
      TB_Caret_From_Mouse(tb);
      TB_Draw_Caret(tb);
      int px = M_XPOS, py = M_YPOS;
      // The fixed end of a drag selection; the mouse moves the other end.
      char* press_caret = tb->caret;
      bool dragging = false;
      QMTMessage msg;
      InitQMTMessage(&msg);
      msg[6] = 50;
      while (M_LEFT) {
        GetQMTMessage(0x40000021, &msg);
        if (!M_LEFT) break;
        // Movement of up to 5 pixels still counts as a click, so a slight shake selects nothing.
        if (!dragging && std::abs(M_XPOS - px) <= 5 && std::abs(M_YPOS - py) <= 5) continue;
        // Dragging past the lower or upper edge scrolls one line per pass, with a pause to limit
        // the speed.
        if (M_YPOS >= tb->by2 && tb->first_line + tb->visible < tb->entries - 2) {
          ++tb->first_line;
          Redraw(tb);
          QMTSleep(50);
        } else if (M_YPOS <= tb->by1 && tb->first_line > 0) {
          --tb->first_line;
          Redraw(tb);
          QMTSleep(50);
        }
        TB_Caret_From_Mouse(tb);
        if (tb->caret != press_caret) {
          // The ends are ordered because copying, deleting and drawing rely on sel_start not being
          // after sel_end.
          tb->sel_start = tb->caret < press_caret ? tb->caret : press_caret;
          tb->sel_end = tb->caret < press_caret ? press_caret : tb->caret;
          dragging = true;
          Redraw(tb);
          TB_Draw_Caret(tb);
        }
      }
      if (!dragging || !Has_Selection(tb)) TB_Clear_Selection(tb);
    }
    if (M_RIGHT) {
      Menue_Manager(Special_Char_Menu);
      TB_Erase_Caret(tb);
      // A character inserted from the menu has not been drawn yet; this rebuilds the line table
      // before the caret line is looked up.
      Redraw(tb);
      TB_Show_Caret_Line(tb);
      TB_Draw_Caret(tb);
    }
    if (hitkey() != -1) TB_Handle_Key(tb, getkey());
    TB_Draw_Gauges(tb);
  }
  TB_Erase_Caret(tb);
  // The box is left showing its first line, without caret or selection. TB_Editing is reset only
  // after this last redraw, so the line breaks match those used while editing.
  tb->first_line = 0;
  TB_Clear_Selection(tb);
  Redraw(tb);
  Push_RFont();
  pxView(v1, v2, v3, v4);
  TB_Editing = nullptr;
  pxFlsh();
}
