// The result-table viewer.

#include "stairs/document/doc_result_tables.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/errfile.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/layout.h"
#include "host/winlib.h"

namespace {

// Shows result tables on a property sheet: callers write table text into a work file, and the
// viewer ends that text, reads it back into table objects and runs the sheet until it is closed.
// For several tables at once, Show_Result_Tables calls Run_Sheet_ in a loop, since a font change
// tears the sheet down and builds it anew with the same tables and scroll positions. Button
// handling, menu callbacks and the search share one static state, which also carries the font
// choice and search direction from one showing to the next.
constexpr int kSmallFontBit = 0x100;
constexpr int kRememberMouseBit = 0x1;
constexpr int kCloseBit = 0x1, kSmallBit = 0x2, kNormalBit = 0x4;
constexpr int kSearchBackward = 0x2, kSearchFromSelection = 0x4;

struct Viewer {
  bool first_use = true;
  int flags = 0x300;
  bool kit_made = false;
  UVD_Edit_List* edit_list = nullptr;
  UVD_Search_Buttons* buttons = nullptr;
  int direction = 0;
  int n = 0;
  UVD_Table* tables[kMax_Result_Tables] = {};
  int current = 0;
  int close = 0;
  int mouse_x = 0, mouse_y = 0;
  bool layout_made = false;
  UVD_Table_Param layout{};
  // Own copy of the caller's key, so that the menu callback, which takes no argument, can still
  // reach it.
  std::string help_key;
};
// The menu callbacks take no parameters and find the running sheet only here, so one sheet can run
// at a time.
Viewer V;

Menue_Entry g_menu_entries[3];
Menue g_menu;

void Menu_Help() {
  if (!V.help_key.empty()) Helpview(V.help_key.c_str());
}

// Ends the text and rewinds so that reading starts at the first table. The repositioning is also
// what C requires between writing and reading the same stream. The stream stays open.
void Close_Table_File(FILE* stream) {
  std::fseek(stream, 0, SEEK_END);
  std::fputs("#END_OF_TEXT\n", stream);
  std::rewind(stream);
}

void First_Use() {
  if (!V.first_use) return;
  V.first_use = false;
  Init_UVD_Table_Colours();
  if (NPIXEL_Y < 600)
    V.flags |= kSmallFontBit;
  else
    V.flags &= ~kSmallFontBit;
}

struct Placed {
  int x1, y1, x2, y2;
  int first_id;
};

// One showing of the sheet; true when it is to be built again.
bool Run_Sheet_(int min_width, int table_height, int search_w, int search_h, int search_ids,
                const int* scrolls) {
  const int n = V.n;
  int ids[kMax_Result_Tables], widths[kMax_Result_Tables], heights[kMax_Result_Tables];
  for (int i = 0; i < n; ++i) {
    UVD_Table_Info info{V.flags | 0x800, 3, 3, NPIXEL_X - 11, NPIXEL_Y - 11,
                        (NPIXEL_X - 8) / 2, (NPIXEL_Y - 8) / 2, 0, 0, 0};
    getUVDTableInfo(V.tables[i], &info);
    ids[i] = info.ids;
    widths[i] = info.width;
    heights[i] = info.height;
  }
  int inner = std::max(search_w, min_width);
  for (int i = 0; i < n; ++i) inner = std::max(inner, widths[i]);
  inner = std::min(inner, NPIXEL_X - 29);
  const int sheet_w = inner + 16;
  // Height left for the tables: 4 pixels go above each one and 5 below the last. If they fill this
  // room exactly, the sheet is NPIXEL_Y - 13 high.
  const int room = NPIXEL_Y - 13 - search_h - 4 * n - 5;
  int shown[kMax_Result_Tables];
  Share_Result_Table_Heights(n, heights, table_height, room, shown);
  int total = 0;
  for (int i = 0; i < n; ++i) total += shown[i];
  const int sheet_h = search_h + 4 * n + total + 5;
  const int x1 = (NPIXEL_X - sheet_w) / 2, y1 = std::max(0, (NPIXEL_Y - sheet_h) / 2);
  const int x2 = x1 + sheet_w - 1, y2 = y1 + sheet_h - 1;
  Placed placed[kMax_Result_Tables];
  // Control ids run on without gaps, first the search controls, then each table's block. With 10
  // search ids and tables needing 4 and 6, the tables start at 11 and 15, and id ends at 21, one
  // past the last.
  int id = 1 + search_ids, y = y1 + search_h + 4;
  for (int i = 0; i < n; ++i) {
    placed[i] = {x1 + 8, y, x2 - 9, y + shown[i] - 1, id};
    id += ids[i];
    y += shown[i] + 4;
  }

  const int colour = pxQFgc();
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, nullptr, id, 1);
  Set_KeyboardBreakEvent_to_PS(getSearchButtonsButton(V.buttons, 0));
  activateSearchButtons(V.buttons, x1, y1);
  Draw_Funny_Line_to_PS(1, x1 + 4, y1 + search_h, x2 - 4, y1 + search_h);
  for (int i = 0; i < n; ++i)
    activateUVDTable(V.tables[i], placed[i].x1, placed[i].y1, placed[i].x2, placed[i].y2,
                     placed[i].first_id, scrolls ? scrolls[i] : 0);
  // After a font change the pointer returns to where it was at the click. The bit is cleared at
  // once, so it serves a single rebuild.
  if (V.flags & kRememberMouseBit) {
    Init_Mouse_Position(V.mouse_x, V.mouse_y);
    V.flags &= ~kRememberMouseBit;
  } else {
    Init_Mouse_Position(x1 + 10, y1 + 10);
    setSearchButtonsMouse(V.buttons, 0);
  }
  Activate_Prop_Sheet();

  V.close = 0;
  // V.close is set by the buttons below or, from within Menue_Manager, by Close_Result_Tables.
  // Either way the current event is finished first.
  while (!V.close) {
    const int event = Edit_Prop_Sheet();
    const int index = updateSearchButtons(V.buttons, event);
    if (index >= 0) {
      switch (index) {
        case 0: V.close |= kCloseBit; break;
        case 3: V.direction &= ~kSearchBackward; Search_Result_Tables(); break;
        case 4: V.direction |= kSearchBackward; Search_Result_Tables(); break;
        case 5: V.flags |= kSmallFontBit; V.close |= kSmallBit; break;
        case 6: V.flags &= ~kSmallFontBit; V.close |= kNormalBit | kSmallBit; break;
        default: break;
      }
      continue;
    }
    if (index == -2) continue;  // the search field
    for (int i = 0; i < n; ++i) {
      // The id ranges do not overlap, so at most one table gets the event.
      if (event < placed[i].first_id || event >= placed[i].first_id + ids[i]) continue;
      if (M_RIGHT)
        Menue_Manager(&g_menu);
      else
        updateUVDTable(V.tables[i], event);
      break;
    }
  }

  // Both font buttons set kSmallBit, so it means building again whichever size was picked; the
  // size itself is in V.flags.
  const bool rebuild = (V.close & kSmallBit) != 0;
  int kept[kMax_Result_Tables] = {};
  if (rebuild) {
    V.mouse_x = M_XPOS;
    V.mouse_y = M_YPOS;
    V.flags |= kRememberMouseBit;
  }
  // Tables are taken down in the reverse order of their activation, each scroll position being
  // read before its table is deactivated.
  for (int i = n - 1; i >= 0; --i) {
    kept[i] = getUVDTableScroll(V.tables[i]);
    deactivateUVDTable(V.tables[i]);
  }
  deactivateSearchButtons(V.buttons);
  Undefine_Prop_Sheet();
  pxView(vx1, vy1, vx2, vy2);
  pxFgc(colour);
  if (rebuild) {
    for (int i = 0; i < n; ++i) V.tables[i]->view_scroll = kept[i];
  }
  return rebuild;
}

}  // namespace

// Each table keeps up to table_height, and the room beyond that is shared in proportion to what
// each still lacks. Heights 100, 300 and 500 with table_height 150 and room 600: 400 is
// guaranteed, the excess is 500, the share 0.4, giving 100, 210 and 290. If the guaranteed heights
// alone exceed the room, the share is 0 and the sum stays above it.
void Share_Result_Table_Heights(int n, const int* heights, int table_height, int room,
                                int* shown) {
  const int keep = std::max(0, table_height);
  long all = 0, guaranteed = 0, excess = 0;
  for (int i = 0; i < n; ++i) {
    all += heights[i];
    guaranteed += std::min(heights[i], keep);
    excess += std::max(0, heights[i] - keep);
  }
  // With no excess there is nothing to cut, and the division below would be by zero.
  if (all <= room || excess == 0) {
    for (int i = 0; i < n; ++i) shown[i] = heights[i];
    return;
  }
  const double share = std::max(0L, room - guaranteed) / static_cast<double>(excess);
  long sum = 0;
  long before = 0;
  for (int i = 0; i < n; ++i) {
    sum += std::max(0, heights[i] - keep);
    // Rounding the running sum instead of each part keeps rounding errors from adding up, so the
    // parts together fill the room exactly.
    const long edge = std::lround(sum * share);
    shown[i] = std::min(heights[i], keep) + static_cast<int>(edge - before);
    before = edge;
  }
}

// Opened for writing and reading because the viewer reads the same stream back. Returns null if
// the file cannot be opened.
FILE* Open_Result_Table_File(const char* name) {
  FILE* f = Open_Base_File(name, "w+");
  if (f) std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  return f;
}

void Show_Result_Table_File(FILE* stream) {
  if (!stream) return;
  Close_Table_File(stream);
  if (!V.layout_made) {
    First_Use();
    V.layout = UVD_Table_Param{V.flags, 5, 5, NPIXEL_X - 12, NPIXEL_Y - 12, (NPIXEL_X - 7) / 2,
                               (NPIXEL_Y - 7) / 2, 0};
    V.layout_made = true;
  } else {
    V.layout.flags = V.flags;
  }
  UVD_Table* table = readUVDTableFromFILE(stream);
  if (!table) return;
  UVDTablePropSheet("Ergebnisse", 0, table, &V.layout);
  // Takes back only the two bits 0x300, so a font chosen in this sheet holds for later showings
  // while the other flags stay as they were.
  V.flags = (V.flags & ~0x300) | (V.layout.flags & 0x300);
  deleteUVDTable(table);
}

void Show_Result_Tables(FILE* stream, int min_width, int table_height, const char* help_key) {
  if (!stream) return;
  if (!V.kit_made) {
    V.edit_list = newEditList(15, 10);
    V.buttons = newSearchButtons(V.edit_list, 15, 10);
    V.direction = 0;
    V.kit_made = true;
  }
  setSearchButtonsFont(V.buttons, (V.flags & kSmallFontBit) ? 1 : 2);
  UVD_Search_Buttons_Info info{36, 3, 3, help_key, 1, 0, 0, 0};
  if (getSearchButtonsInfo(V.buttons, &info) != 0) return;
  V.help_key = help_key ? help_key : "";
  g_menu_entries[0] = {"suchen", 1, nullptr, nullptr, 0, Search_Result_Tables_From_Menu};
  g_menu_entries[1] = {"Hilfe", help_key ? 1 : 0, nullptr, nullptr, 0, Menu_Help};
  g_menu_entries[2] = {"Ende", 1, nullptr, nullptr, 0, Close_Result_Tables};
  g_menu = {3, 8, {0, 0, 0}, g_menu_entries};

  Close_Table_File(stream);
  V.n = 0;
  // Reading stops at the first null table or when the array is full; further tables in the stream
  // are not shown.
  while (V.n < kMax_Result_Tables) {
    UVD_Table* t = readUVDTableFromFILE(stream);
    if (!t) break;
    V.tables[V.n++] = t;
  }
  if (V.n == 0) return;
  V.current = 0;
  First_Use();
  const int search_h = info.height, search_w = info.width;
  int scrolls[kMax_Result_Tables] = {};
  bool rebuild = false;
  do {
    // The argument is evaluated before the assignment, so the first pass gets no scroll positions
    // and each later one those saved below.
    rebuild = Run_Sheet_(min_width, table_height, search_w, search_h, info.ids,
                         rebuild ? scrolls : nullptr);
    for (int i = 0; i < V.n; ++i) scrolls[i] = getUVDTableScroll(V.tables[i]);
    setSearchButtonsFont(V.buttons, (V.flags & kSmallFontBit) ? 1 : 2);
  } while (rebuild);
  for (int i = 0; i < V.n; ++i) {
    deleteUVDTable(V.tables[i]);
    V.tables[i] = nullptr;
  }
  V.n = 0;
}

// Starts in the table of the last hit and tries each table once, wrapping around in the search
// direction. With three tables, current 1 and searching backward, the order is 1, 0, 2. The
// message appears only when all have failed.
void Search_Result_Tables() {
  if (V.n < 1 || !V.edit_list) return;
  const bool back = (V.direction & kSearchBackward) != 0;
  // The check for V.n above must come first, as clamp needs an upper bound not below the lower
  // one.
  const int start = std::clamp(V.current, 0, V.n - 1);
  int t = start;
  int mode = (V.direction & kSearchBackward) | kSearchFromSelection;
  for (int step = 0; step < V.n; ++step) {
    if (selectUVDTableString(V.edit_list, V.tables[t], mode)) {
      V.current = t;
      return;
    }
    // Drops the old selection here before moving on, so that a hit in another table does not leave
    // two marked.
    clearUVDTableSelection(V.tables[t]);
    t = back ? (t + V.n - 1) % V.n : (t + 1) % V.n;
    mode = back ? (V.direction & kSearchBackward) : ((V.direction & kSearchBackward) | kSearchFromSelection);
  }
  SearchButtonsNotFoundMessage(V.buttons);
}

void Search_Result_Tables_From_Menu() {
  if (V.n >= 1) Search_Result_Tables();
}

void Close_Result_Tables() { V.close |= kCloseBit; }

void Reset_Result_Table_Viewer() {
  for (UVD_Table*& t : V.tables)
    if (t) deleteUVDTable(t);
  // The buttons were built on the edit list, so they go before it.
  deleteSearchButtons(V.buttons);
  deleteEditList(V.edit_list);
  // Also clears kit_made and first_use, so the next showing creates the controls again and chooses
  // the font from the screen height.
  V = Viewer{};
}
