// In-place editors for numbers and texts: a one-line box with caret and
// selection drawn over the field; the screen under the box is put back when
// the editor ends.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/cp850.hpp"
#include "host/messages.h"
#include "sheets_internal.hpp"

int LAST_SHEET_EDIT_KEY = 0;

namespace {
bool g_float_refused = false;  // the last number box refused its text
}  // namespace

namespace host::sheets {

namespace {

constexpr int kBoxH = 20;
constexpr int kFont = 0x1000;

// True when `format` holds exactly one conversion for a double (flags,
// width, precision, optional 'l'; f F e E g G a A) besides "%%".
bool DoubleFormat(const char* f) {
  if (!f) return false;
  int conversions = 0;
  for (const char* p = f; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (*p == '.') {
      ++p;
      while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    if (*p == 'l') ++p;
    if (!*p || !std::strchr("fFeEgGaA", *p)) return false;
    ++conversions;
  }
  return conversions == 1;
}

struct Editor {
  int x, y, w;
  std::string text;
  std::size_t max_len;
  bool numeric;
  std::size_t caret = 0;
  std::size_t anchor = 0;  // selection from anchor to caret
  std::size_t first = 0;   // first visible character
  bool typed = false;      // the user changed the text (typed, deleted)

  bool HasSelection() const { return anchor != caret; }
  std::size_t SelLo() const { return std::min(anchor, caret); }
  std::size_t SelHi() const { return std::max(anchor, caret); }

  void DeleteSelection() {
    if (!HasSelection()) return;
    std::size_t lo = SelLo();
    text.erase(lo, SelHi() - lo);
    caret = anchor = lo;
    typed = true;
  }

  int TextX() const { return x + 8; }
  int Avail() const { return std::max(8, w - 12); }

  int Width(std::size_t from, std::size_t to) const {
    if (to <= from) return 0;
    std::string s = text.substr(from, to - from);
    return TextWidth(s.c_str(), kFont) + 1;
  }

  void KeepCaretVisible() {
    if (caret < first) first = caret;
    while (first < caret && Width(first, caret) > Avail()) ++first;
  }

  // Character boundary nearest to screen x.
  std::size_t IndexAt(int px) const {
    std::size_t best = first;
    int best_d = INT_MAX;
    for (std::size_t i = first; i <= text.size(); ++i) {
      int cx = TextX() + Width(first, i);
      int d = std::abs(cx - px);
      if (d < best_d) best_d = d, best = i;
      if (cx > px + 20) break;
    }
    return best;
  }

  void Draw() {
    DrawScope scope;
    const Look& l = L();
    int x2 = x + w - 1, y2 = y + kBoxH - 1;
    Fill(x + 1, y + 1, x2 - 1, y2 - 1, WHITE_CI);
    Outline(x, y, x2, y2, l.line);
    pxView(x + 2, y + 2, x2 - 2, y2 - 2);
    int base = y + 14;
    int px = TextX();
    for (std::size_t i = first; i < text.size(); ++i) {
      char c[2] = {text[i], 0};
      int cw = TextWidth(c, kFont) + 1;
      bool sel = HasSelection() && i >= SelLo() && i < SelHi();
      if (sel) Fill(px, y + 3, px + cw - 1, y2 - 3, BLUE_CI);
      Text(px, base, c, kFont, sel ? WHITE_CI : BLACK_CI);
      px += cw;
      if (px > x2) break;
    }
    int cx = TextX() + Width(first, caret);
    VLine(cx - 1, y + 3, y2 - 3, BLACK_CI);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  }

  bool Accepts(int k) const {
    if (!Is_Typed_Key(k)) return false;
    // A number box takes every character as well: what is not a number is
    // refused when the value is confirmed, with a message, never dropped
    // unseen while typing.
    return true;
  }

  // Runs the editor. *accepted false for Esc.
  int Run(const char* call, bool* accepted) {
    int x2 = x + w - 1, y2 = y + kBoxH - 1;
    std::vector<std::uint32_t> under;
    {
      DrawScope scope;
      under = Grab(x, y, x2, y2);
    }
    caret = text.size();
    anchor = 0;
    first = 0;
    KeepCaretVisible();
    Draw();
    int result = 0;
    *accepted = true;
    bool done = false;
    while (!done) {
      Event ev = host::NextEvent(call, -1);
      switch (ev.kind) {
        case EventKind::None: done = true; break;
        case EventKind::Key: {
          int k = getkey();
          switch (k) {
            case KEY_ENTER: LAST_SHEET_EDIT_KEY = k; done = true; break;
            case KEY_ESC: LAST_SHEET_EDIT_KEY = k; *accepted = false; done = true; break;
            case KEY_TAB: LAST_SHEET_EDIT_KEY = k; result = 1; done = true; break;
            case KEY_UP:
            case KEY_DOWN: LAST_SHEET_EDIT_KEY = k; done = true; break;
            case KEY_LEFT: caret = caret > 0 ? caret - 1 : 0; anchor = caret; break;
            case KEY_RIGHT: caret = std::min(caret + 1, text.size()); anchor = caret; break;
            case KEY_HOME: caret = anchor = 0; break;
            case KEY_END: caret = anchor = text.size(); break;
            case 0x01: anchor = 0, caret = text.size(); break;  // Ctrl+A
            case KEY_BACKSPACE:
              if (HasSelection()) DeleteSelection();
              else if (caret > 0) text.erase(--caret, 1), anchor = caret, typed = true;
              break;
            case KEY_DEL:
              if (HasSelection()) DeleteSelection();
              else if (caret < text.size()) text.erase(caret, 1), typed = true;
              break;
            default:
              // A key of the sheet ends the field as a press on its button
              // does: the value is taken (or refused), then the key acts.
              if (Is_Sheet_Key(k)) {
                LAST_SHEET_EDIT_KEY = 0;
                host::PushBackKey(k);
                done = true;
                break;
              }
              if (Accepts(k)) {
                DeleteSelection();
                if (text.size() < max_len) {
                  text.insert(caret, 1, static_cast<char>(k));
                  anchor = ++caret;
                  typed = true;
                }
              }
              break;
          }
          break;
        }
        case EventKind::Press:
          if (ev.x >= x && ev.x <= x2 && ev.y >= y && ev.y <= y2 && ev.button == 1) {
            caret = anchor = IndexAt(ev.x);
            // Dragging selects.
            while (M_LEFT) {
              Event m = host::NextEvent(call, -1);
              if (m.kind == EventKind::None) break;
              if (m.kind == EventKind::Move || m.kind == EventKind::Release) {
                caret = IndexAt(m.x);
                KeepCaretVisible();
                Draw();
              }
            }
          } else {
            LAST_SHEET_EDIT_KEY = 0;
            host::PushBackEvent(ev);
            done = true;
          }
          break;
        case EventKind::Element:
        case EventKind::TreeItem:
        case EventKind::Cell:
          // A scripted use of another element ends the edit as a press
          // outside the box does; the sheet sees the event afterwards.
          LAST_SHEET_EDIT_KEY = 0;
          host::PushBackEvent(ev);
          done = true;
          break;
        default: break;
      }
      if (!done) {
        KeepCaretVisible();
        Draw();
      }
    }
    DrawScope scope;
    Put(x, y, x2, y2, under);
    return result;
  }
};

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& text, double* out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  for (char& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (!end || *end != 0 || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

std::string FormatNumber(const char* format, double value) {
  char buf[512];
  if (DoubleFormat(format)) std::snprintf(buf, sizeof buf, format, value);
  else std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

int FieldWidth(int chars) {
  chars = std::clamp(chars, 1, 511);
  return chars * (TextWidth("X", kFont) + 1) + 16;
}

int EditFloatBox(int x, int y, int w, const char* format, double* value, const std::string& name,
                 const std::string& unit) {
  if (!value) return 0;
  Editor ed{x, y, std::max(w, 24), Trim(FormatNumber(format, *value)), 60, true};
  bool accepted = false;
  int r = ed.Run("Short_Edit_Float", &accepted);
  // Entered and left without typing, the field keeps its value to the last
  // digit: the box showed it rounded.
  if (!accepted || !ed.typed) return r;
  double v;
  if (ParseNumber(ed.text, &v)) {
    *value = v;
  } else if (!Trim(ed.text).empty()) {
    g_float_refused = true;
    // The value kept, as it is (not as the field rounds it).
    char kept[64];
    std::snprintf(kept, sizeof kept, "%.12g%s%.20s", *value, unit.empty() ? "" : " ",
                  unit.c_str());
    char line[240];
    if (name.empty())
      std::snprintf(line, sizeof line, "\"%.60s\" ist keine Zahl: der Wert bleibt %s"_cp,
                    Trim(ed.text).c_str(), kept);
    else
      std::snprintf(line, sizeof line, "%.80s: \"%.60s\" ist keine Zahl, der Wert bleibt %s"_cp,
                    name.c_str(), Trim(ed.text).c_str(), kept);
    Init_Message();
    Fill_Message(line);
    Draw_Message();
  }
  return r;
}

int EditTextBox(int x, int y, int w, char* text, int max_len) {
  if (!text) return 0;
  max_len = std::clamp(max_len, 0, 511);
  std::size_t n = strnlen(text, 511);
  Editor ed{x, y, std::max(w, 24), std::string(text, n), static_cast<std::size_t>(max_len), false};
  if (ed.text.size() > ed.max_len) ed.max_len = ed.text.size();
  bool accepted = false;
  int r = ed.Run("Short_Edit_Text", &accepted);
  if (accepted) {
    std::size_t len = std::min<std::size_t>(ed.text.size(), 511);
    std::memcpy(text, ed.text.data(), len);
    text[len] = 0;
  }
  return r;
}

}  // namespace host::sheets

using namespace host::sheets;
using host::Event;
using host::EventKind;

int Short_Edit_Float(int x, int y, const char* format, double* value) {
  g_float_refused = false;
  State& s = S();
  const int least = s.float_width;
  s.float_width = 0;
  const std::string name = std::move(s.float_name), unit = std::move(s.float_unit);
  s.float_name.clear();
  s.float_unit.clear();
  if (!value) return 0;
  // The value with the margins of the box and no more: the box covers its
  // field, not the texts beside it.
  int w = std::max(least, TextWidth(FormatNumber(format, *value).c_str(), 0x1000) + 17);
  return EditFloatBox(x, y, w, format, value, name, unit);
}

int Short_Edit_Float_Refused(void) { return g_float_refused ? 1 : 0; }

void Set_Short_Edit_Float_Width(int width) { S().float_width = std::clamp(width, 0, 4096); }

void Set_Short_Edit_Float_Name(const char* name, const char* unit) {
  State& s = S();
  s.float_name = name ? std::string(name, strnlen(name, 80)) : std::string();
  s.float_unit = unit ? std::string(unit, strnlen(unit, 20)) : std::string();
}

int Short_Edit_Text(int x, int y, char* text, int width, int) {
  State& s = S();
  int max = s.scroll_max > 0 ? s.scroll_max : width;
  s.scroll_max = 0;
  width = std::clamp(width, 1, 511);
  return EditTextBox(x, y, FieldWidth(width), text, std::clamp(max, 0, 511));
}

void Set_Short_Edit_Text_Scrollmode(int max_length) {
  S().scroll_max = std::clamp(max_length, 0, 511);
}
