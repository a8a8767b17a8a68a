#pragma once
// Scrollable view areas: pages of typed, value-bound items over the window
// library's scrollable areas.
//
// A dialog uses an area in this order: Create_Scrollable_View, one item
// constructor per item in drawing order, SV_Finish, then its event loop
// (every event of the area goes to SV_Handle_Event); to rebuild after a
// change SV_Clear_Items, the constructors and SV_Finish again (the scroll
// position is kept); on closing SV_Release.
//
// The slot index 0..19 is the only handle. Every operation does nothing for
// a slot outside 0..19 or not in use (a getter returns its failure value).
//
// Coordinates: sheet coordinates are those of the property sheet; screen
// coordinates are sheet coordinates plus the sheet displacement; content
// coordinates are those of the items, whose point at the scroll origin is
// shown at the area's top-left corner. For texts y is the base line.
//
// Font arguments of the text constructors carry style bits above the font
// code: 0x10000 bold (painted twice, one pixel apart), and for SV_Add_Text
// only 0x20000 and 0x40000 (shaded).

#include <cstdint>

struct Raster;  // host/sheets.h

inline constexpr int kSV_Area_Count = 20;
inline constexpr int kSV_Reserved_Area = 9999;

inline constexpr int kSV_Font_Bold = 0x10000;
inline constexpr int kSV_Font_Shaded = 0x20000;
inline constexpr int kSV_Font_Light = 0x40000;

// Kinds of a Scrollable_View_Item.
enum SV_Item_Kind : int {
  SV_TEXT = 1,
  SV_LINE = 2,
  SV_BITMAP = 3,
  SV_USER_DRAWN = 4,
  SV_RASTER = 5,
  SV_ROTATED_TEXT = 6,
  SV_CHECK_BOX = 7,
  SV_RADIO_BUTTON = 8,
  SV_LIST_ENTRY = 9,
  SV_EDIT_DOUBLE = 10,
  SV_FILLED_RECT = 11,
  SV_HOT_ZONE = 12,
  SV_MARKER = 13,
  SV_TREE_IMAGE = 14,
  SV_EDIT_TEXT = 15,
  SV_CHOICE_LIST = 16,
  SV_BITMAP_CHOICE = 17,
  SV_BITMAP_BUTTON = 18,
  SV_TEXT_BOX = 19,
};

// One entry of a choice list; the caller keeps the array alive.
struct SV_Choice_Entry {
  int colour;
  const char* text;
};
// A row of a choice list drawn as a rule (a blank, then dashes: the grade
// lists' " ------------") separates groups of entries: it is shown, and
// never chosen (the arrows pass over it, Enter and a click on it take
// nothing). "---" without the blank is an entry ("no class").
bool SV_Is_Separator_Entry(const SV_Choice_Entry& entry);

// Change call-back of check boxes, radio buttons, choice lists and picture
// choices (value = the bound int's new value, number = null) and of number
// fields (value = 0, number = the address of the bound double).
using SV_Change_Callback = void (*)(int value, double* number);
// Draw function of a user-drawn rectangle: screen x1, y1, x2, y2 and the
// caller's user value.
using SV_Draw_Function = void (*)(int x1, int y1, int x2, int y2, void* user);

struct Text_Box_State;

// One typed item. The meaning of the general words per kind:
//   x1, y1   anchor point or top-left corner (content coordinates)
//   x2, y2   bottom-right corner, or style words (style, rotation, visible
//            width, cell size) of the anchored kinds
//   ival3    kind-specific int: field length, own value, cursor, strip row y,
//            maximum length, field width in pixels, fixed flag, marker id
//   ival8    highlight colour, count, flags, transparent colour
//   ival16   on image (7, 8); ival17 off image (7, 8), own value (9, 12),
//            tree image id (14)
struct Scrollable_View_Item {
  int kind = 0;
  int colour = 0;
  int font = 0;
  int ival3 = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int ival8 = 0;
  int* bound = nullptr;         // bound int (state, index, value)
  int* active = nullptr;        // 0: inactive (grey, not editable); null counts as active
  double* number = nullptr;     // bound double (kind 10)
  char* text = nullptr;         // own copy, or the caller's buffer (kinds 15, 19)
  char* text2 = nullptr;        // own copy: inactive text (10, 15), hover text (18)
  SV_Draw_Function draw = nullptr;
  SV_Change_Callback change = nullptr;
  void* user = nullptr;         // user value (4)
  const Raster* raster = nullptr;  // kind 5
  int ival16 = 0;
  int ival17 = 0;
  Text_Box_State* box = nullptr;   // kind 19
  int* target = nullptr;           // selection or target int (9, 12, 18)
  const SV_Choice_Entry* entries = nullptr;  // kind 16
  bool ranged = false;             // kind 10: a typed value outside [low, high] is refused
  double low = 0, high = 0;
  const char* range_name = nullptr;  // the value's name in the refusal, null: "Wert"
  const char* range_unit = nullptr;
  Scrollable_View_Item* next = nullptr;
};

// Called in a chain of in-place editors each time a field is left, after
// the field's own range check and change callback: the dialog takes the
// value, and may build the area's items anew (the chain goes on from the
// field bound to the same value). Non-zero: the dialog refused the value
// and put the old one back; a field left with the key that moves on opens
// again.
using SV_Field_Left_Callback = int (*)(int slot);

struct Scrollable_View_Area {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // sheet coordinates
  int background = 0;
  int frame = 1;
  int max_x = 0, max_y = 0;            // content extent
  int origin_x = 0, origin_y = 0;      // remembered scroll origin
  int area_id = -1;                    // -1 free, 9999 reserved
  int vslider = 0, hslider = 0;
  int state = 1;
  int hover_key_stop = 0;
  int hover_right_stop = 0;
  int* hover_stop_flag = nullptr;
  int hover_rect_flag = 0;
  int hover_x1 = 0, hover_y1 = 0, hover_x2 = 0, hover_y2 = 0;
  int esc_value = 0;
  int* esc_target = nullptr;
  int enter_value = 0;
  int* enter_target = nullptr;
  int f1_value = 0;
  int* f1_target = nullptr;
  Scrollable_View_Item* first = nullptr;
  Scrollable_View_Item* last = nullptr;
  SV_Field_Left_Callback field_left = nullptr;
  // The keyboard's focus among the area's stops, kept across rebuilds of
  // the items: the kind, the value it is bound to, the own value of a radio
  // button, a zone or a picture button, and its place among the stops
  // (-1: no focus).
  int focus_kind = 0;
  const void* focus_bound = nullptr;
  int focus_value = 0;
  int focus_ordinal = -1;
};

// The table of areas (slot = index) and the short-key settings, read from
// the desktop's user strings by the first Create_Scrollable_View of the run.
extern Scrollable_View_Area SV_Areas[kSV_Area_Count];
extern int UseSheetBreakShortKey;
extern int UseSheetOkShortKey;
extern int UseSheetHelpShortKey;
extern int UseSheetJumpShortKey;

// The area of a slot in use, else null.
Scrollable_View_Area* SV_Area(int slot);

// ---- areas -----------------------------------------------------------------

int Create_Scrollable_View(int x1, int y1, int x2, int y2, int hslider, int vslider);
int SV_Reserve_Area();
void SV_Place_Reserved_Area(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider);
void SV_Finish(int slot);
void SV_Clear_Items(int slot);
void SV_Release(int slot);
void SV_Release_All();
void SV_Set_Activity(int slot, int state);
void SV_Reshape(int slot, int x1, int y1, int x2, int y2);  // screen coordinates
void SV_Set_Frame(int slot, int flag);
void SV_Set_Background(int slot, int colour);
int SV_Get_Background(int slot);
void SV_Set_Break_Key(int slot, int value, int* target);
void SV_Set_Ok_Key(int slot, int value, int* target);
void SV_Set_Help_Key(int slot, int value, int* target);
void SV_Set_Hover_Key_Stop(int slot, int flag);
void SV_Set_Hover_Right_Stop(int slot, int flag);
void SV_Set_Hover_Stop_Flag(int slot, int* flag);
void SV_Set_Field_Left_Callback(int slot, SV_Field_Left_Callback callback);
void SV_Free_Item_List(int slot);
// Forgets the keyboard's focus of the area: the next Tab goes to its first
// stop. A dialog calls it when the area shows another page (a rebuild of
// the same page keeps the focus).
void SV_Clear_Focus(int slot);

// ---- items -----------------------------------------------------------------

Scrollable_View_Item* SV_New_Item(Scrollable_View_Area* area);
void SV_Add_Text(int slot, int x, int y, const char* text, int font, int colour, int align);
void SV_Add_Line(int slot, int x1, int y1, int x2, int y2, int colour);
void SV_Add_Bitmap(int slot, const char* file, int x1, int y1, int x2, int y2, int transparent);
void SV_Add_User_Drawn(int slot, int x1, int y1, int x2, int y2, void* user, SV_Draw_Function fn);
void SV_Add_Raster(int slot, int x, int y, const Raster* raster, int colour);
void SV_Add_Rotated_Text(int slot, int x, int y, const char* text, int font, int colour, int angle);
void SV_Add_Check_Box(int slot, int x, int y, const char* label, int font, int colour, int* state,
                      int* active);
void SV_Add_Radio_Button(int slot, int x, int y, const char* label, int font, int colour,
                         int own_value, int* bound, int* active);
void SV_Add_List_Entry(int slot, int x, int y, const char* text, int font, int colour, int align,
                       int highlight, int own_value, int* selection);
void SV_Add_Edit_Double(int slot, int x, int y, double* value, const char* format, int font,
                        int colour, int* active);
void SV_Add_Filled_Rect(int slot, int x1, int y1, int x2, int y2, int colour);
void SV_Add_Hot_Zone(int slot, int x1, int y1, int x2, int y2, int value, int* target);
void SV_Add_Marker(int slot, int id);
void SV_Add_Tree_Image(int slot, int image, int x1, int y1, int x2, int y2, int colour);
void SV_Add_Edit_Text(int slot, int x, int y, char* buffer, int font, int colour, int* active);
void SV_Add_Choice_List(int slot, int x, int y, const SV_Choice_Entry* entries, int font,
                        int width_chars, int count, int* index, int* active);
void SV_Add_Bitmap_Choice(int slot, int x, int y, const char* strip, int cell_w, int cell_h,
                          int count, int extra, int* index, int* active);
void SV_Add_Bitmap_Button(int slot, int x, int y, int w, int h, const char* strip, int row_y,
                          int transparent, int cursor, const char* hover_text, int value,
                          int* target, int* active);
// text: a buffer of max_length + 1 bytes, zero beyond the text, ending with
// a newline.
void SV_Add_Text_Box(int slot, int x1, int y1, int x2, int y2, char* text, int max_length,
                     int colour, int background, int frame, int* active);
void SV_Set_Text_Box_Font(int slot, int font);

// Modifiers of the area's last item (ignored for another kind).
void SV_Fix_Bitmap(int slot);
void SV_Set_Mark_Images(int slot, int on_image, int off_image);
void SV_Set_Zone_Cursor(int slot, int cursor);
void SV_Set_Zone_Tooltip(int slot, const char* text, int font, int colour, int placement);
void SV_Set_Edit_Width(int slot, int characters);
void SV_Set_Inactive_Text(int slot, const char* text);
void SV_Set_Change_Callback(int slot, SV_Change_Callback callback);
// The values a number field takes: a typed value outside [low, high] is
// refused with a message and the field keeps its value (the change
// callback is not called then).
void SV_Set_Value_Range(int slot, double low, double high);
// The same, with the name and unit the refusal gives the value (both kept
// as pointers: static texts).
void SV_Set_Named_Value_Range(int slot, double low, double high, const char* name,
                              const char* unit);
// The width in points of the value shown by the number field added last (0
// when the last item is none): where a text right of the field may begin.
int SV_Last_Field_Value_Width(int slot);
void SV_Cut_At_Marker(int slot, int id);

// ---- painting, hover, events -----------------------------------------------

// Repaint call-back handed to the window library (user = the area record).
void SV_Repaint_Callback(int unused, int ox, int oy, int x1, int y1, int x2, int y2, void* user);
void SV_Render(int ox, int oy, int x1, int y1, int x2, int y2, Scrollable_View_Area* area);
void SV_Track_Hover(int slot);
void Show_Hover_Text(const char* text);
// 1 when a bound value changed (or a short key stored its value), else 0.
int SV_Handle_Event(int slot);

// ---- scrolling -------------------------------------------------------------

void SV_Scroll_To_Fraction(int slot, double fx, double fy);
void SV_Get_Scroll_Fraction(int slot, double* fx, double* fy);
void SV_Scroll_By(int slot, int* dx, int* dy);
void SV_Inquire_Origin(int slot, int* ox, int* oy);
void SV_Remember_Origin(int slot);
void SV_Get_Screen_Origin(int slot, int* x, int* y);
void SV_Get_Size(int slot, int* w, int* h);
void SV_Get_Extent(int slot, int* mx, int* my);
void SV_Set_Hover_Rect(int slot, int x1, int y1, int x2, int y2);
void SV_Wait_Hover(int slot);
void SV_Scroll_Into_View(int slot, int x1, int y1, int x2, int y2);

// ---- popup pickers ---------------------------------------------------------

int Choice_Picker(int x, int y, Scrollable_View_Item* item);
int Picture_Picker(int area_top, int area_bottom, int x, int y, Scrollable_View_Item* item);
void Choice_Picker_Paint(int left, int text_x, int width, int top, int height, int font,
                         int highlighted, int rows, int thumb_length, int thumb_pos,
                         const SV_Choice_Entry* first_entry);
void Picture_Picker_Paint(int left, int width, int top, int height, int highlighted, int first,
                          int rows, int thumb_length, int thumb_pos,
                          const Scrollable_View_Item* item);

// ---- tree-view images --------------------------------------------------------

// A tree image (image id, x, y, colour), drawn by the table and tree-view
// library's Draw_TreeViewImage.
void SV_Draw_Tree_Image(int image, int x, int y, int colour);
