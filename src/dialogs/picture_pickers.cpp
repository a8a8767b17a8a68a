// Picture picker sheets, the rubber-band animation and the eye button.

#include "dialogs/picture_pickers.hpp"

#include <cstddef>

#include "common/memory.hpp"
#include "host/winlib.h"

namespace {

// Twenty rows of five bytes: 35 pixels need (35 + 7) / 8 = 5 bytes, and 5 * 20 fills the 100
// exactly. Eye_Raster below has to keep the same numbers.
const unsigned char kEye_Bits[100] = {
    0x00, 0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00, 0x00,  // rows 0, 1
    0x00, 0x3F, 0x00, 0x00, 0x00,  0x01, 0xFF, 0xF0, 0x00, 0x00,  // 2, 3
    0x00, 0x00, 0xFC, 0x00, 0x00,  0x00, 0x00, 0x0E, 0x00, 0x00,  // 4, 5
    0x00, 0x00, 0x03, 0x00, 0x00,  0x01, 0xFF, 0x83, 0xC0, 0x00,  // 6, 7
    0x03, 0x00, 0x00, 0xF0, 0x00,  0x06, 0xFF, 0x80, 0x38, 0x00,  // 8, 9
    0x07, 0xEF, 0xE0, 0x00, 0x00,  0x07, 0xEF, 0xF8, 0x00, 0x00,  // 10, 11
    0x03, 0xAD, 0xCC, 0x00, 0x00,  0x01, 0x8F, 0xC6, 0x00, 0x00,  // 12, 13
    0x00, 0xC7, 0x83, 0x00, 0x00,  0x00, 0x30, 0x01, 0x80, 0x00,  // 14, 15
    0x00, 0x0F, 0x00, 0x40, 0x00,  0x00, 0x00, 0xFF, 0xC0, 0x00,  // 16, 17
    0x00, 0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00, 0x00,  // 18, 19
};

// The escape area and the click-outside event both report this value, and Run_Sheet hands it on as
// the result.
constexpr int kOutside = 99;

// Pointer offsets from the sheet's corner at the last close, per sheet.
struct Remembered {
  // Both zero means that no position is remembered yet, so Run_Sheet takes the caller's default.
  int x = 0, y = 0;
};
Remembered g_cell_pointer;
Remembered g_row_pointer;

// Draws in whatever colour and drawing mode are set. Animate_Rubber_Band relies on this: under
// exclusive-or the same call draws and then erases.
void Outline(int x1, int y1, int x2, int y2) {
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

// What both sheets share once their layout is known.
struct Sheet {
  int x, y, x2, y2;
  int n;
  // Allocated by Begin_Sheet and freed at the end of Run_Sheet; entry i - 1 is the handle of the
  // button with event i.
  int* buttons;
  // One blank face serves all n buttons, so it has to last as long as the sheet.
  Raster face;
};

// Shows the sheet, waits for the pick and remembers the pointer.
int Run_Sheet(Sheet& s, Remembered& pointer, int default_x, int default_y) {
  Add_Escape_Area_to_PS(s.x, s.y, s.x2, s.y2, 1, kOutside);
  Set_ClickOutsideEvent_to_PS(kOutside);
  if (pointer.x == 0 && pointer.y == 0) pointer = Remembered{default_x, default_y};
  // The offset is added to the present corner: a pointer left 30 pixels right of one sheet's edge
  // starts 30 pixels right of the next one's, wherever that opens.
  msStCu(s.x + pointer.x, s.y + pointer.y);
  Activate_Prop_Sheet();
  pxBuff(pxBuff(-1));
  int r = Edit_Prop_Sheet();
  // A pick by a press (outside, escape area) ends when the button is up.
  if (msRealButtons() & 1) GetQMTMessage(QMT_LEFT_RELEASED, nullptr);
  int mx = 0, my = 0;
  msStat(&mx, &my);
  pointer = Remembered{mx - s.x, my - s.y};
  // The buttons carry the events 1..n, so n + 1 is no picture and becomes -1.
  if (r == s.n + 1) r = -1;
  Undefine_Prop_Sheet();
  // The sheet's buttons were given the address of this face, so it is freed after the sheet is
  // undefined.
  Free_Blank_Raster(&s.face);
  Mem_Free_Null(&s.buttons);
  return r;
}

bool Begin_Sheet(Sheet& s, int n, int cell_width, int cell_height) {
  s.n = n;
  s.buttons = static_cast<int*>(Mem_Calloc_Counted(sizeof(int) * static_cast<std::size_t>(n)));
  Init_Blank_Raster(&s.face, cell_width, cell_height);
  return s.buttons != nullptr;
}

// A framed sheet without a title bar (the title is drawn on its face),
// its face painted at once so that the buttons can take their looks from
// the strip drawn over it.
void Define_Sheet(const Sheet& s) {
  Define_Prop_Sheet(s.x, s.y, s.x2, s.y2, 0, 0, nullptr, s.n, 0);
  Draw_Prop_Sheet_Box(s.x, s.y, s.x2, s.y2);
}

// A null text measures 0, which lets the layout code pass missing titles and texts without a test.
int Text_Width(const char* text) { return text ? pxQTxX(text, -1, nullptr) : 0; }

}  // namespace

const Raster Eye_Raster = {35, 20, 5, kEye_Bits};

int Rubber_Band_Coordinate(int from, int to, int i) {
  // From 10 to 40 the step is 5, so outline 2 lies at 20; a target left of or above the start
  // simply gives a negative step.
  const float step = static_cast<float>(to - from) * (1.0f / 6.0f);
  return static_cast<int>(static_cast<float>(from) + step * static_cast<float>(i));
}

void Animate_Rubber_Band(int from_x1, int from_y1, int from_x2, int from_y2, int to_x1, int to_y1,
                         int to_x2, int to_y2) {
  const int colour = pxQFgc();
  pxFgc(1);
  // Exclusive-or drawing: the second, identical Outline in the loop brings back the pixels below,
  // so nothing has to be saved.
  pxSBop(3);
  for (int i = 0; i <= 6; ++i) {
    const int x1 = Rubber_Band_Coordinate(from_x1, to_x1, i);
    const int y1 = Rubber_Band_Coordinate(from_y1, to_y1, i);
    const int x2 = Rubber_Band_Coordinate(from_x2, to_x2, i);
    const int y2 = Rubber_Band_Coordinate(from_y2, to_y2, i);
    Outline(x1, y1, x2, y2);
    // Without the flush before the pause the outline might be erased before it was ever visible.
    pxFlsh();
    QMTSleep(10);
    Outline(x1, y1, x2, y2);
  }
  pxFgc(colour);
  // The colour is put back as found, but the drawing mode is set to 0 whatever it was before;
  // callers have to expect that.
  pxSBop(0);
  pxFlsh();
}

int Init_Blank_Raster(Raster* raster, int width, int height) {
  raster->width = width;
  raster->height = height;
  // A row stride of 0 makes each row start at the same byte, so the height does not enter the
  // allocation.
  raster->bytes_per_row = 0;
  // A width of 20 takes (20 + 7) / 8 = 3 bytes. A width of zero or less still requests one byte.
  const int bytes = width > 0 ? (width + 7) / 8 : 0;
  raster->bits = static_cast<const unsigned char*>(
      Mem_Calloc_Counted(static_cast<std::size_t>(bytes > 0 ? bytes : 1)));
  return 0;
}

void Free_Blank_Raster(Raster* raster) {
  // The bits are held as const, but the release needs a writable pointer. Pass only rasters from
  // Init_Blank_Raster: the bits of Eye_Raster are static and were not allocated.
  auto* bits = const_cast<unsigned char*>(raster->bits);
  Mem_Free_Null(&bits);
  raster->bits = nullptr;
}

int Pick_Picture_Cell(int anchor_x, int anchor_y, int x, int y, const char* title, int cell_width,
                      int cell_height, int n, const char* const* hover_texts,
                      const char* picture) {
  if (n < 1) return -1;
  Sheet s{};
  if (!Begin_Sheet(s, n, cell_width, cell_height)) return -1;
  const int h = RFONT_HEIGHT;
  Pop_RFont(0);
  const int tw = Text_Width(title);
  // Three cells of 40 take 3 * 40 + 2 * 5 = 130 pixels, so w starts at 146. A title of 60 is
  // centred at 43 over cells starting at 7; a title of 200 widens the sheet to 216 and the cells
  // move to 42.
  const int cells = n * cell_width + 5 * (n - 1);
  int w = cells + 16, title_x, x0;
  if (tw > w) {
    w = tw + 16;
    title_x = 8;
    x0 = (w - cells) / 2 - 1;
  } else {
    title_x = (w - tw) / 2;
    x0 = 7;
  }
  const int height = h + 20 + cell_height;
  s.x = x, s.y = y, s.x2 = x + w, s.y2 = y + height;
  // The frame is passed by address and may come back changed, so everything after this is placed
  // from s.x and s.y, not from x and y.
  Check_Prop_Sheet_Frames(&s.x, &s.y, &s.x2, &s.y2);
  // The first outline has its corner at the anchor and half the sheet's size; the last one ends at
  // the checked frame.
  Animate_Rubber_Band(anchor_x, anchor_y, anchor_x + w / 2, anchor_y + height / 2, s.x, s.y, s.x2,
                      s.y2);
  Define_Sheet(s);
  if (title) {
    Draw_Funny_Text_to_PS(s.x + title_x, s.y + h + 6, title, 0, 2);
    // Drawing the title again one pixel to the left thickens its strokes.
    Draw_Funny_Text_to_PS(s.x + title_x - 1, s.y + h + 6, title, 0, 2);
  }
  Push_RFont();
  for (int i = 1; i <= n; ++i) {
    const int b = Add_Single_Button_to_PS(s.x + x0 + (i - 1) * (cell_width + 5), s.y + h + 12, 1, i,
                                          nullptr, &s.face, 0);
    s.buttons[i - 1] = b;
    Change_Action_State_PS(b, 0);
    Reset_Button_Frame(b);
    if (hover_texts && hover_texts[i - 1]) Set_Comment_to_Button_PS(b, hover_texts[i - 1]);
  }
  // The strip is drawn in one piece, one pixel inside the first button. Its pictures meet the
  // buttons because both advance by cell_width + 5.
  pxDrawTransparentDIB(picture, s.x + x0 + 1, s.y + h + 13, s.x + x0 + 1 + n * (cell_width + 5),
                       s.y + h + 13 + cell_height, 201, -1, 192, 192, 192);
  // This has to follow the drawing of the strip: taken earlier, the buttons would keep their blank
  // faces.
  for (int i = 0; i < n; ++i) Snap_Colored_Layout_of_Single_Button(s.buttons[i]);
  return Run_Sheet(s, g_cell_pointer, x0 + 1 + cell_width / 2, h + 12 + cell_height / 2);
}

int Pick_Picture_Row(int anchor_x, int anchor_y, int x, int y, const char* title, int cell_width,
                     int cell_height, int n, const char* const* texts, const char* picture) {
  if (n < 1) return -1;
  Sheet s{};
  if (!Begin_Sheet(s, n, cell_width, cell_height)) return -1;
  const int h = RFONT_HEIGHT;
  Pop_RFont(0);
  const int tw = Text_Width(title);
  int w = cell_width + 16;
  if (tw + 16 > w) w = tw + 16;
  for (int i = 0; i < n; ++i) {
    // The 21 pixels are 8 left of the text, 5 between text and picture and 8 right of the picture.
    // With a cell of 40 and a longest text of 100, w is 161 and x0 is 113, 5 past the text's end
    // at 108.
    const int wi = cell_width + 21 + Text_Width(texts ? texts[i] : nullptr);
    if (wi > w) w = wi;
  }
  const int x0 = w - 8 - cell_width;
  const int height = n * cell_height + 5 * (n - 1) + h + 20;
  s.x = x, s.y = y, s.x2 = x + w, s.y2 = y + height;
  Check_Prop_Sheet_Frames(&s.x, &s.y, &s.x2, &s.y2);
  Animate_Rubber_Band(anchor_x, anchor_y, anchor_x + w / 2, anchor_y + height / 2, s.x, s.y, s.x2,
                      s.y2);
  Define_Sheet(s);
  if (title) {
    Draw_Funny_Text_to_PS(s.x + 8, s.y + h + 6, title, 0, 2);
    Draw_Funny_Text_to_PS(s.x + 9, s.y + h + 6, title, 0, 2);
  }
  for (int i = 1; i <= n; ++i) {
    const int top = s.y + h + 12 + (i - 1) * (cell_height + 5);
    const int b = Add_Single_Button_to_PS(s.x + x0, top, 1, i, nullptr, &s.face, 0);
    s.buttons[i - 1] = b;
    Change_Action_State_PS(b, 0);
    Reset_Button_Frame(b);
    const char* text = texts ? texts[i - 1] : nullptr;
    if (text) {
      Set_Comment_to_Button_PS(b, text);
      // The text is centred on its picture's height and also serves as the button's hover text.
      Draw_Funny_Text_to_PS(s.x + 8, static_cast<int>(top + (h + cell_height) / 2 + 1), text, 0, 2);
    }
  }
  pxDrawTransparentDIB(picture, s.x + x0 + 1, s.y + h + 13, s.x + x0 + 1 + cell_width,
                       s.y + h + 13 + n * (cell_height + 5), 201, -1, 192, 192, 192);
  for (int i = 0; i < n; ++i) Snap_Colored_Layout_of_Single_Button(s.buttons[i]);
  const int r = Run_Sheet(s, g_row_pointer, cell_width / 2 + 8, h + 12 + cell_height / 2);
  Push_RFont();
  return r;
}

int Add_Eye_Button(int x, int y, int event_id) {
  // The raster is static, so the caller has nothing to free; event_id is what the sheet reports
  // when the button is pressed.
  const int b = Add_Single_Button_to_PS(x, y, 1, event_id, nullptr, &Eye_Raster, 0);
  Reset_Button_Frame(b);
  Set_Comment_to_Button_PS(b, "optische Kontrolle");
  return b;
}
