// Message boxes and questions.

#include "host/messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "events.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "screen.hpp"

namespace {

enum class Kind { Ok, YesNo, Shown };

struct Message {
  std::string title;  // empty: the default title
  int symbol = MESSAGE_SYMBOL_NONE;
  bool positioned = false;
  int x = 0;
  int y = 0;
  int font = 0x1000;
  std::vector<std::string> lines;
};

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

Message g_message;

struct ShownBox {
  bool on = false;
  bool drawn = false;
  Rect r;
};
ShownBox g_shown;

constexpr int kTitleHeight = 20;
constexpr int kButtonW = 64;
constexpr int kButtonH = 24;

std::string Bounded(const char* text) {
  if (!text) return {};
  std::string s(text);
  if (s.size() > static_cast<std::size_t>(MESSAGE_LINE_MAX)) s.resize(MESSAGE_LINE_MAX);
  return s;
}

void AddLine(Message& m, std::string line) {
  if (m.lines.size() >= static_cast<std::size_t>(MESSAGE_LINES_MAX)) return;
  if (line.size() > static_cast<std::size_t>(MESSAGE_LINE_MAX)) line.resize(MESSAGE_LINE_MAX);
  m.lines.push_back(std::move(line));
}

std::string TitleOf(const Message& m, Kind kind) {
  if (!m.title.empty()) return m.title;
  if (kind == Kind::Shown) return {};
  return kind == Kind::YesNo ? "Frage" : "Meldung";
}

bool HaveScreen() { return host::Screen().width > 0 && !host::Screen().pixels.empty(); }

// ---------------------------------------------------------------------------
// Transcript.

void Log(const Message& m, Kind kind, int default_yes) {
  std::string head;
  switch (kind) {
    case Kind::Ok: head = "message"; break;
    case Kind::YesNo: head = "question"; break;
    case Kind::Shown: head = "show"; break;
  }
  head += " \"" + cp850::ToUtf8(TitleOf(m, kind)) + "\" symbol " + std::to_string(m.symbol);
  if (kind == Kind::YesNo) head += default_yes ? " default yes" : " default no";
  host::TranscriptLine(head);
  for (const auto& line : m.lines) host::TranscriptLine("| " + cp850::ToUtf8(line));
}

void CheckExpected(const Message& m, Kind kind) {
  std::string text = cp850::ToUtf8(TitleOf(m, kind));
  for (const auto& line : m.lines) {
    text += '\n';
    text += cp850::ToUtf8(line);
  }
  host::CheckExpectedMessage(text);
}

// ---------------------------------------------------------------------------
// Layout.

// A line in pieces: the texts between runs of two or more blanks, each
// with the x (from the left of the text) it is drawn at.
struct Piece {
  std::string text;
  int x = 0;
};

// Splits a line at inner runs of two or more blanks; gap[k] is the width of
// the run after piece k. Leading and trailing blanks stay with their piece.
std::vector<Piece> Split(const std::string& line, std::vector<int>* gap) {
  std::vector<Piece> pieces;
  gap->clear();
  std::size_t start = 0, i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ' && i > start &&
        line.find_first_not_of(' ', start) < i) {
      std::size_t end = line.find_first_not_of(' ', i);
      if (end == std::string::npos) break;  // trailing blanks
      pieces.push_back({line.substr(start, i - start), 0});
      gap->push_back(pxQTxX(line.substr(i, end - i).c_str(), -1, nullptr));
      start = i = end;
      continue;
    }
    ++i;
  }
  pieces.push_back({line.substr(start), 0});
  return pieces;
}

// The pieces of every line in the box's font. Lines that follow each other
// with the same number of pieces (two or more) form a table: each column
// starts where its widest left neighbour with its blanks ends, so that
// values, signs and units stand under each other whatever the proportional
// widths of the labels. A line of its own keeps its own spacing.
std::vector<std::vector<Piece>> Placed(const Message& m) {
  std::vector<std::vector<Piece>> lines;
  std::vector<std::vector<int>> gaps;
  for (const auto& line : m.lines) {
    gaps.emplace_back();
    lines.push_back(Split(line, &gaps.back()));
  }
  std::size_t first = 0;
  while (first < lines.size()) {
    std::size_t last = first + 1;
    const std::size_t count = lines[first].size();
    while (last < lines.size() && count >= 2 && lines[last].size() == count) ++last;
    int x = 0;
    for (std::size_t k = 0; k < count; ++k) {
      int next = x;
      for (std::size_t l = first; l < last; ++l) {
        lines[l][k].x = x;
        if (k + 1 < count)
          next = std::max(next, x + pxQTxX(lines[l][k].text.c_str(), -1, nullptr) + gaps[l][k]);
      }
      x = next;
    }
    first = last;
  }
  return lines;
}

int TextX(const Message& m) { return m.symbol != MESSAGE_SYMBOL_NONE ? 80 : 16; }
int TopOf(const Message& m, Kind kind) { return TitleOf(m, kind).empty() ? 16 : kTitleHeight + 8; }

Rect Layout(const Message& m, Kind kind) {
  Pop_RFont(m.font);
  int lh = RFONT_HEIGHT;
  int widest = 0;
  for (const auto& line : Placed(m))
    for (const auto& piece : line)
      widest = std::max(widest, piece.x + pxQTxX(piece.text.c_str(), -1, nullptr));
  Push_RFont();
  Pop_RFont(0x1000);
  int title_w = pxQTxX(TitleOf(m, kind).c_str(), -1, nullptr);
  Push_RFont();

  int w = std::max(TextX(m) + widest + 16, title_w + 32);
  int h = TopOf(m, kind) + static_cast<int>(m.lines.size()) * lh;
  if (m.symbol != MESSAGE_SYMBOL_NONE) h = std::max(h, TopOf(m, kind) + 40);
  switch (kind) {
    case Kind::Ok: w = std::max(w, 200); h += 16 + kButtonH + 12; break;
    case Kind::YesNo: w = std::max(w, 240); h += 16 + kButtonH + 12; break;
    case Kind::Shown: w = std::max(w, 330); h = std::max(h + 40, 100); break;
  }
  int sw = std::max(NPIXEL_X, 1), sh = std::max(NPIXEL_Y, 1);
  w = std::min(w, sw);
  h = std::min(h, sh);
  Rect r;
  if (m.positioned) {
    r.x1 = m.x;
    r.y1 = m.y;
  } else {
    r.x1 = (sw - w) / 2;
    r.y1 = (sh - h) / 2;
  }
  r.x1 = std::clamp(r.x1, 0, sw - w);
  r.y1 = std::clamp(r.y1, 0, sh - h);
  r.x2 = r.x1 + w - 1;
  r.y2 = r.y1 + h - 1;
  return r;
}

// Buttons of a modal box: [0] OK or "Ja", [1] "Nein".
std::vector<Rect> Buttons(const Rect& r, Kind kind) {
  int by = r.y2 - 12 - kButtonH + 1;
  int cx = (r.x1 + r.x2) / 2;
  std::vector<Rect> b;
  if (kind == Kind::Ok) {
    b.push_back({cx - kButtonW / 2, by, cx - kButtonW / 2 + kButtonW - 1, by + kButtonH - 1});
  } else if (kind == Kind::YesNo) {
    b.push_back({cx - 10 - kButtonW, by, cx - 11, by + kButtonH - 1});
    b.push_back({cx + 10, by, cx + 10 + kButtonW - 1, by + kButtonH - 1});
  }
  return b;
}

// ---------------------------------------------------------------------------
// Drawing.

void DrawSymbol(const Message& m, const Rect& r, Kind kind) {
  int sx = r.x1 + 15 + 8, sy = r.y1 + TopOf(m, kind) - 8 + 5;
  int s = 32;
  if (m.symbol == MESSAGE_SYMBOL_WAIT) {
    // An hourglass: two triangles in a frame.
    pxFgc(-8);
    int xs[3] = {sx + 4, sx + s - 5, sx + s / 2};
    int ys[3] = {sy + 2, sy + 2, sy + s / 2};
    pxFill(3, xs, ys);
    int xs2[3] = {sx + 4, sx + s - 5, sx + s / 2};
    int ys2[3] = {sy + s - 3, sy + s - 3, sy + s / 2};
    pxFill(3, xs2, ys2);
    pxLine(sx + 2, sy, sx + s - 3, sy);
    pxLine(sx + 2, sy + s - 1, sx + s - 3, sy + s - 1);
    return;
  }
  const char* glyph = m.symbol == MESSAGE_SYMBOL_INFO      ? "i"
                      : m.symbol == MESSAGE_SYMBOL_WARNING ? "!"
                      : m.symbol == MESSAGE_SYMBOL_QUESTION ? "?"
                                                            : nullptr;
  if (!glyph) return;
  pxFgc(-5);
  pxRect(sx, sy, sx + s - 1, sy + s - 1);
  pxFgc(m.symbol == MESSAGE_SYMBOL_WARNING ? RED_CI : BLUE_CI);
  pxLine(sx, sy, sx + s - 1, sy);
  pxLine(sx, sy + s - 1, sx + s - 1, sy + s - 1);
  pxLine(sx, sy, sx, sy + s - 1);
  pxLine(sx + s - 1, sy, sx + s - 1, sy + s - 1);
  Pop_RFont(0x1004);
  pxBTxt(sx, sy, sx + s - 1, sy + s - 1, glyph, 1, 210);
  Push_RFont();
}

void DrawMessageBox(const Message& m, const Rect& r, Kind kind, int default_yes) {
  host::DrawBoxFrame(r.x1, r.y1, r.x2, r.y2, TitleOf(m, kind).c_str());
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2);
  if (m.symbol != MESSAGE_SYMBOL_NONE) DrawSymbol(m, r, kind);
  Pop_RFont(m.font);
  pxFgc(-8);
  int base = r.y1 + TopOf(m, kind) + (RFONT_HEIGHT - 3);
  for (const auto& line : Placed(m)) {
    for (const auto& piece : line) pxText(r.x1 + TextX(m) + piece.x, base, piece.text.c_str(), -1);
    base += RFONT_HEIGHT;
  }
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  auto buttons = Buttons(r, kind);
  if (kind == Kind::Ok) host::DrawBoxButton(buttons[0].x1, buttons[0].y1, buttons[0].x2, buttons[0].y2, "OK", true);
  if (kind == Kind::YesNo) {
    host::DrawBoxButton(buttons[0].x1, buttons[0].y1, buttons[0].x2, buttons[0].y2, "Ja", default_yes != 0);
    host::DrawBoxButton(buttons[1].x1, buttons[1].y1, buttons[1].x2, buttons[1].y2, "Nein", default_yes == 0);
  }
}

// Shows a modal box in window mode and waits: 1 OK / yes, 0 no.
int RunModal(const Message& m, Kind kind, int default_yes, const char* call) {
  if (!HaveScreen()) return kind == Kind::YesNo ? (default_yes != 0) : 1;
  // A press an editor put back before the box opened is for the element
  // under the box: it acts once the box is answered.
  host::PutBackHold put_back;
  Rect r = Layout(m, kind);
  int colour = pxQFgc();
  int held = pxBuff(-1);
  Save_Screen_Rectangle(r.x1, r.y1, r.x2, r.y2);
  DrawMessageBox(m, r, kind, default_yes);
  pxBuff(held);
  pxFlsh();
  while (hitkey() != -1) getkey();  // keys typed before the box do not answer it

  auto buttons = Buttons(r, kind);
  auto hit = [&](int x, int y) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].Contains(x, y)) return static_cast<int>(i);
    return -1;
  };
  int result = -1;
  int pressed = -1;
  while (result < 0) {
    host::Event ev = host::NextEvent(call, -1);
    if (ev.kind == host::EventKind::Key) {
      int key = ev.key;
      if (hitkey() != -1) getkey();  // the key is this box's
      if (key == KEY_ENTER || key == '\n') result = kind == Kind::YesNo ? (default_yes != 0) : 1;
      else if (key == KEY_ESC) result = kind == Kind::YesNo ? 0 : 1;
      else if (kind == Kind::YesNo && (key == 'j' || key == 'J')) result = 1;
      else if (kind == Kind::YesNo && (key == 'n' || key == 'N')) result = 0;
    } else if (ev.kind == host::EventKind::Press && ev.button == 1) {
      pressed = hit(ev.x, ev.y);
    } else if (ev.kind == host::EventKind::Release && ev.button == 1) {
      int h = hit(ev.x, ev.y);
      if (h >= 0 && h == pressed) result = (kind == Kind::YesNo && h == 1) ? 0 : 1;
      pressed = -1;
    }
  }
  Restore_Screen_Rectangle(r.x1, r.y1, r.x2, r.y2);
  pxFgc(colour);
  pxFlsh();
  return result;
}

void ShowModal(const Message& m) {
  if (host::IsHeadless()) {
    Log(m, Kind::Ok, 0);
    CheckExpected(m, Kind::Ok);
    return;
  }
  RunModal(m, Kind::Ok, 0, "Draw_Message");
}

}  // namespace

// ---------------------------------------------------------------------------
// Pieces shared with the help viewer.

namespace host {

void DrawBoxFrame(int x1, int y1, int x2, int y2, const char* title) {
  int colour = pxQFgc();
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  pxFgc(-1);
  pxRect(x1, y1, x2, y2);
  pxFgc(-3);
  pxLine(x1, y1, x2, y1);
  pxLine(x1, y2, x2, y2);
  pxLine(x1, y1, x1, y2);
  pxLine(x2, y1, x2, y2);
  pxFgc(-2);
  pxLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  pxLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  pxFgc(-15);
  pxLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  pxLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  if (title && *title) {
    pxFgc(-15);
    pxRect(x1 + 2, y1 + 2, x2 - 2, y1 + kTitleHeight);
    pxView(x1 + 2, y1 + 2, x2 - 2, y1 + kTitleHeight);
    Pop_RFont(0x1000);
    pxFgc(-10);
    pxText(x1 + 8, y1 + 15, title, -1);
    Push_RFont();
  }
  pxView(vx1, vy1, vx2, vy2);
  pxFgc(colour);
}

void DrawBoxButton(int x1, int y1, int x2, int y2, const char* label, bool is_default) {
  int colour = pxQFgc();
  pxFgc(-4);
  pxRect(x1, y1, x2, y2);
  pxFgc(is_default ? -8 : -3);
  pxLine(x1, y1, x2, y1);
  pxLine(x1, y2, x2, y2);
  pxLine(x1, y1, x1, y2);
  pxLine(x2, y1, x2, y2);
  if (is_default) {
    pxLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
    pxLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
    pxLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
    pxLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  }
  Pop_RFont(0x1000);
  pxFgc(-8);
  pxBTxt(x1, y1, x2, y2, label, -1, 210);
  Push_RFont();
  pxFgc(colour);
}

}  // namespace host

// ---------------------------------------------------------------------------
// The calls.

void Init_Message(void) { g_message = Message{}; }

void Set_Message_Title(const char* title) { g_message.title = Bounded(title); }

void Set_Message_Symbol(int symbol, int show, int a, int b) {
  (void)a;
  (void)b;
  bool known = symbol >= MESSAGE_SYMBOL_INFO && symbol <= MESSAGE_SYMBOL_WAIT;
  g_message.symbol = (show && known) ? symbol : MESSAGE_SYMBOL_NONE;
}

void Set_Message_Position(int x, int y) {
  g_message.positioned = true;
  g_message.x = x;
  g_message.y = y;
}

void Set_Message_Font(int font, int unused) {
  (void)unused;
  g_message.font = font;
}

void Fill_Message(const char* line) { AddLine(g_message, Bounded(line)); }

void Draw_Message(void) {
  Message m = g_message;  // a box opened from inside the wait must not change this one
  ShowModal(m);
}

int Answer_is_Yes(int default_yes) {
  Message m = g_message;
  if (host::IsHeadless()) {
    Log(m, Kind::YesNo, default_yes);
    CheckExpected(m, Kind::YesNo);
    int scripted = host::TakeScriptedAnswer();
    int answer = scripted >= 0 ? scripted : (default_yes != 0);
    host::TranscriptLine(std::string("answer ") + (answer ? "yes" : "no") +
                         (scripted >= 0 ? " (script)" : " (default)"));
    return answer;
  }
  return RunModal(m, Kind::YesNo, default_yes, "Answer_is_Yes");
}

void Show_Message(void) {
  if (g_shown.on) Quit_Message();
  const Message& m = g_message;
  if (host::IsHeadless()) Log(m, Kind::Shown, 0);
  g_shown = ShownBox{};
  g_shown.on = true;
  if (!HaveScreen()) return;
  // Drawn in both modes: the program draws into it, and snapshots show it.
  Rect r = Layout(m, Kind::Shown);
  int held = pxBuff(-1);
  Save_Screen_Rectangle(r.x1, r.y1, r.x2, r.y2);
  DrawMessageBox(m, r, Kind::Shown, 0);
  g_shown.drawn = true;
  g_shown.r = r;
  pxBuff(held);
  pxFlsh();
}

void Quit_Message(void) {
  if (!g_shown.on) return;
  if (host::IsHeadless()) host::TranscriptLine("quit");
  bool drawn = g_shown.drawn;
  Rect r = g_shown.r;
  g_shown = ShownBox{};
  if (drawn && HaveScreen()) Restore_Screen_Rectangle(r.x1, r.y1, r.x2, r.y2);
}

void PrintMessage(const char* format, ...) {
  if (!format) return;
  char text[MESSAGE_TEXT_MAX + 1];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) text[0] = '\0';
  Message m;
  std::string all(text);
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    AddLine(m, all.substr(start, end - start));
    start = end + 1;
  }
  ShowModal(m);
}
