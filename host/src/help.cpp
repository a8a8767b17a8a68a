// The help viewer: topics read from help files, shown in a modal box.

#include "host/help.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "host/messages.h"
#include "host/regular_file.h"
#include "screen.hpp"

namespace {

// ---------------------------------------------------------------------------
// The library's own pictures (16 x 16).

constexpr unsigned char kQuestionBits[32] = {
    0x07, 0xE0, 0x0F, 0xF0, 0x1C, 0x38, 0x18, 0x18, 0x00, 0x18, 0x00, 0x38, 0x00, 0x70, 0x00, 0xE0,
    0x01, 0xC0, 0x01, 0x80, 0x01, 0x80, 0x00, 0x00, 0x01, 0x80, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kCheckBits[32] = {
    0x00, 0x03, 0x00, 0x07, 0x00, 0x0E, 0x00, 0x1C, 0x00, 0x38, 0x00, 0x70, 0xC0, 0xE0, 0xE1, 0xC0,
    0x73, 0x80, 0x3F, 0x00, 0x1E, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kCrossBits[32] = {
    0xC0, 0x03, 0xE0, 0x07, 0x70, 0x0E, 0x38, 0x1C, 0x1C, 0x38, 0x0E, 0x70, 0x07, 0xE0, 0x03, 0xC0,
    0x03, 0xC0, 0x07, 0xE0, 0x0E, 0x70, 0x1C, 0x38, 0x38, 0x1C, 0x70, 0x0E, 0xE0, 0x07, 0xC0, 0x03};
constexpr unsigned char kArrowBits[32] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0xC0, 0x00, 0xE0, 0x00, 0xF0, 0x7F, 0xF8, 0x7F, 0xFC,
    0x7F, 0xFC, 0x7F, 0xF8, 0x00, 0xF0, 0x00, 0xE0, 0x00, 0xC0, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00};

// Backs the blank pictures, so that their bits pointer is not null.
constexpr unsigned char kBlankRow[1] = {0};

struct Topic {
  std::string name;     // as written in the file
  std::string heading;  // code page 850
  std::vector<std::string> lines;
};

// Names are unique without regard to case, because AddTopic replaces a topic of the same name.
// Adding a topic may move the others in memory, so a pointer from Find holds only until then.
std::vector<Topic> g_topics;
std::string g_help_folder;

// A folder or file name as the program writes it, without a trailing "/".
std::string Slashes(const char* path) {
  std::string out = host::ProgramPath(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// Takes off spaces and tabs only; a text of nothing else becomes empty.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

bool StartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

Topic* Find(const std::string& name) {
  for (auto& t : g_topics)
    if (strcasecmp(t.name.c_str(), name.c_str()) == 0) return &t;
  return nullptr;
}

// A topic read later replaces an earlier one of the same name in its place, so an appended file
// can override the first one. Blank lines at the end are dropped, which keeps the viewer from
// scrolling into nothing.
void AddTopic(Topic t) {
  while (!t.lines.empty() && Trim(t.lines.back()).empty()) t.lines.pop_back();
  if (t.heading.empty()) t.heading = t.name;
  if (Topic* old = Find(t.name)) *old = std::move(t);
  else g_topics.push_back(std::move(t));
}

// The largest help file read: the program's own are some ten kilobytes.
constexpr std::size_t kHelpFileLimit = 4u << 20;

// Reads the topics of one file; returns how many it holds. A file that is
// found but cannot be read (a FIFO, a device or a folder at its name, a
// link that leads nowhere, one too large) is said in a box, and the help
// goes on without it.
int ReadHelpFile(const std::string& path) {
  if (path.empty()) return 0;
  std::string bytes;
  char cause[160] = "";
  if (!Read_Regular_File(path.c_str(), kHelpFileLimit, &bytes, cause, sizeof cause)) {
    PrintMessage("Hilfedatei %s nicht lesbar: %s\nDie Themen dieser Datei fehlen in der Hilfe.",
                 path.c_str(), cause);
    return 0;
  }
  int count = 0;
  // A title counts only on the line directly after "@topic"; anywhere else "@title" is ordinary
  // text.
  bool in_topic = false, title_allowed = false;
  Topic cur;
  std::string line;
  // Handles one line without its line feed. The lines "@topic a", "@title B" and "@@x" give topic
  // a with the heading B and the text line "@x".
  auto take_line = [&](std::string l) {
    // Files with carriage return and line feed read the same as those with line feeds alone.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (StartsWith(l, "@topic")) {
      std::string name = Trim(l.substr(6));
      // A topic line without a name is skipped, and the topic before it goes on.
      if (name.empty()) return;
      // A topic is stored only when the next one begins; the last one is stored after the loop
      // over the bytes.
      if (in_topic) AddTopic(std::move(cur));
      cur = Topic{};
      cur.name = name;
      in_topic = true;
      title_allowed = true;
      // Counts topic lines, so a name that occurs twice counts twice although one topic remains.
      ++count;
      return;
    }
    if (!in_topic) return;  // comments before the first topic
    if (title_allowed && StartsWith(l, "@title")) {
      cur.heading = Trim(l.substr(6));
      title_allowed = false;
      return;
    }
    title_allowed = false;
    // The doubled sign lets a text line begin with "@topic" or "@picture" as far as this reader is
    // concerned; one sign is removed here.
    if (StartsWith(l, "@@")) l.erase(0, 1);
    cur.lines.push_back(std::move(l));
  };
  for (char c : bytes) {
    if (c == '\n') {
      take_line(std::move(line));
      // A string that was moved from has an unspecified value, so it must be emptied before the
      // next line is collected.
      line.clear();
    } else {
      line += c;
    }
  }
  // The last line may lack its line feed.
  if (!line.empty()) take_line(std::move(line));
  if (in_topic) AddTopic(std::move(cur));
  return count;
}

// A picture line: "@picture N" → N, else -1.
int PictureOf(const std::string& line) {
  if (!StartsWith(line, "@picture")) return -1;
  std::string rest = Trim(line.substr(8));
  // At most three digits pass, so stoi cannot overflow. A line that fails here, or whose number is
  // too high, gives -1 and is shown as plain text.
  if (rest.empty() || rest.size() > 3 || !std::all_of(rest.begin(), rest.end(), ::isdigit))
    return -1;
  int n = std::stoi(rest);
  return n < HELP_MASK_PICTURES ? n : -1;
}

// The page of a topic that no file holds.
Topic UnknownTopic(const std::string& name) {
  // Built afresh at each call and not stored, so a file appended later can still supply the topic.
  Topic t;
  t.name = name;
  t.heading = "Keine Hilfe"_cp;
  t.lines.push_back("");
  t.lines.push_back("Zum Thema »"_cp + name + "« ist keine Hilfe vorhanden."_cp);
  t.lines.push_back("");
  t.lines.push_back("Bitte wenden Sie sich an den Hersteller des Programms."_cp);
  return t;
}

// ---------------------------------------------------------------------------
// The viewer (window mode).

struct Row {
  // With -1 the row shows its text; the blank rows that a tall picture covers are of this kind
  // too.
  int picture = -1;
  std::string text;
};

// The help text's scroll bar: a column at the right of the text frame
// with an arrow square at either end and a thumb as long as the visible
// share of the rows.
struct Scroll_Bar {
  // The default rectangle is empty, so Contains is false until View fills the bar in.
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  int rows = 0, visible = 1;

  // The arrow squares are as high as the bar is wide: a bar 17 wide with y1 = 100 has its track
  // begin at 117.
  int Track1() const { return y1 + (x2 - x1 + 1); }
  int Track2() const { return y2 - (x2 - x1 + 1); }
  // A track of 200 with 20 of 100 rows visible gives a thumb of 40. With 1000 rows it would be 4
  // and is raised to 12 so that it can still be grabbed. The lower limit is itself capped by the
  // track, since clamp needs its limits in order.
  int Thumb_Length() const {
    const int track = std::max(1, Track2() - Track1() + 1);
    if (rows <= visible) return track;
    return std::clamp(track * visible / rows, std::min(track, 12), track);
  }
  // The spare track is shared out over the possible first rows: with 160 spare pixels and 80 as
  // the highest first row, row 40 puts the thumb 80 pixels down the track.
  int Thumb1(int top) const {
    const int spare = Track2() - Track1() + 1 - Thumb_Length();
    const int max_top = std::max(1, rows - visible);
    return Track1() + spare * std::clamp(top, 0, max_top) / max_top;
  }
  // The first row shown when the thumb's top edge lies at y.
  int Top_At(int y) const {
    // Reverses Thumb1, rounding to the nearest row: with 160 spare pixels and 80 as the highest
    // first row, an offset of 81 gives (6480 + 80) / 160 = 41. The minimum of 1 avoids a division
    // by zero when the thumb fills the track.
    const int spare = std::max(1, Track2() - Track1() + 1 - Thumb_Length());
    return (std::clamp(y - Track1(), 0, spare) * std::max(0, rows - visible) + spare / 2) / spare;
  }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

  void Arrow(int y_top, bool up) const {
    const int size = x2 - x1 + 1, cx = (x1 + x2) / 2, cy = y_top + size / 2;
    pxFgc(-4);
    pxRect(x1, y_top, x2, y_top + size - 1);
    pxFgc(-3);
    pxLine(x1, y_top, x2, y_top);
    pxLine(x1, y_top + size - 1, x2, y_top + size - 1);
    pxLine(x1, y_top, x1, y_top + size - 1);
    pxLine(x2, y_top, x2, y_top + size - 1);
    pxFgc(-8);
    // Four lines that widen from the tip to cx - 3 and cx + 3, downwards for the up arrow and
    // upwards for the other.
    for (int i = 0; i < 4; ++i) {
      const int y = up ? cy - 2 + i : cy + 1 - i;
      pxLine(cx - i, y, cx + i, y);
    }
  }
  void Draw(int top) const {
    pxFgc(-15);
    pxRect(x1, y1, x2, y2);
    Arrow(y1, true);
    Arrow(Track2() + 1, false);
    const int t1 = Thumb1(top), t2 = t1 + Thumb_Length() - 1;
    pxFgc(-4);
    pxRect(x1, t1, x2, t2);
    pxFgc(-3);
    pxLine(x1, t1, x2, t1);
    pxLine(x1, t2, x2, t2);
    pxLine(x1, t1, x1, t2);
    pxLine(x2, t1, x2, t2);
  }
};

// Runs its own event loop until Esc, Enter or the button ends it, then puts back the pixels,
// viewport, colour and font it found. The topic must stay in place during the wait, which is why
// Helpview passes a copy or a temporary.
void View(const Topic& t) {
  // Leaves before anything is saved or the font stack is touched, so there is nothing to undo.
  if (host::Screen().width <= 0 || host::Screen().pixels.empty()) return;
  // Saves the caller's font until the Push_RFont at the end. The line height is read after this
  // because RFONT_HEIGHT follows the selection.
  Pop_RFont(0x1000);
  int lh = RFONT_HEIGHT;
  std::vector<Row> rows;
  for (const auto& l : t.lines) {
    int pic = PictureOf(l);
    if (pic < 0) {
      rows.push_back({-1, l});
      continue;
    }
    const Raster& r = HELP_MASK_PICTURE[pic];
    // Rounded up to whole rows: a picture 16 high with a line height of 14 takes 2. The empty rows
    // that follow reserve its space, so row numbers and scrolling treat it like text.
    int n = std::max(1, (r.height + lh - 1) / lh);
    rows.push_back({pic, {}});
    for (int i = 1; i < n; ++i) rows.push_back({});
  }
  int w = std::min(NPIXEL_X - 20, 600), h = std::min(NPIXEL_Y - 20, 460);
  int x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  int tx1 = x1 + 12, ty1 = y1 + 28, tx2 = x2 - 12, ty2 = y2 - 44;
  int visible = std::max(1, (ty2 - ty1 + 1) / lh);
  int max_top = std::max(0, static_cast<int>(rows.size()) - visible);
  // Rows beyond the frame: a scroll bar inside its right edge, the text
  // kept clear of it.
  Scroll_Bar bar;
  const bool scrolled = max_top > 0;
  if (scrolled) {
    // The bar is 17 pixels wide and the text edge moves in by 18, so that the two do not touch.
    bar = {tx2 + 3 - 16, ty1 - 1, tx2 + 3, ty2 + 1, static_cast<int>(rows.size()), visible};
    tx2 -= 16 + 2;
  }
  int bx1 = (x1 + x2) / 2 - 32, by1 = y2 - 35, bx2 = bx1 + 63, by2 = by1 + 23;

  int colour = pxQFgc();
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  // The pixels under the box are kept before the first drawing. The keys still queued are then
  // dropped, so that one typed earlier is not left over.
  Save_Screen_Rectangle(x1, y1, x2, y2);
  while (hitkey() != -1) getkey();

  const int bar_right = scrolled ? bar.x2 + 1 : tx2 + 4;
  int top = 0, pressed = 0;
  int drag = -1;  // while the thumb is held: the pointer's offset in it
  bool done = false, redraw = true;
  while (!done) {
    if (redraw) {
      int held = pxBuff(-1);
      host::DrawBoxFrame(x1, y1, x2, y2, t.heading.c_str());
      pxFgc(-5);
      pxRect(tx1 - 4, ty1 - 2, bar_right, ty2 + 2);
      // Narrows the view to the text area, so that long lines do not run into the scroll bar. It
      // is widened again before the bar, the line count and the button are drawn.
      pxView(tx1 - 4, ty1 - 2, tx2 + 1, ty2 + 2);
      pxFgc(-8);
      for (int i = 0; i < visible && top + i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<std::size_t>(top + i)];
        int ry = ty1 + i * lh;
        if (row.picture >= 0) {
          const Raster& r = HELP_MASK_PICTURE[row.picture];
          // The picture table can be changed by the program, and its blank entries have width 0;
          // neither those nor a null bitmap reach pxMask.
          if (r.bits && r.bytes_per_row > 0 && r.width > 0 && r.height > 0)
            pxMask(tx1, ry, tx1 + r.width - 1, ry + r.height - 1, r.bits, r.bytes_per_row);
        } else {
          // pxText takes the base line, not the top of the row, hence the shift down by lh - 3.
          pxText(tx1, ry + lh - 3, row.text.c_str(), -1);
        }
      }
      pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
      if (scrolled) bar.Draw(top);
      if (!rows.empty()) {
        char where[64];
        int last = std::min(static_cast<int>(rows.size()), top + visible);
        std::snprintf(where, sizeof where, "Zeile %d-%d von %d", top + 1, last,
                      static_cast<int>(rows.size()));
        Pop_RFont(0x1002);
        pxFgc(-8);
        pxText(tx1, y2 - 16, where, -1);
        Push_RFont();
      }
      host::DrawBoxButton(bx1, by1, bx2, by2, "OK", true);
      pxBuff(held);
      pxFlsh();
      redraw = false;
    }
    host::Event ev = host::NextEvent("Helpview", -1);
    int old_top = top;
    switch (ev.kind) {
      case host::EventKind::Key: {
        int key = ev.key;
        // A key event also stands in the key queue. Taking it out here keeps the program from
        // reading it once the box has closed.
        if (hitkey() != -1) getkey();  // the key is the viewer's
        if (key == KEY_ESC || key == KEY_ENTER) done = true;
        else if (key == KEY_UP) --top;
        else if (key == KEY_DOWN) ++top;
        else if (key == KEY_PGUP) top -= visible;
        else if (key == KEY_PGDN) top += visible;
        else if (key == KEY_HOME || key == KEY_CTRL_HOME) top = 0;
        else if (key == KEY_END || key == KEY_CTRL_END) top = max_top;
        break;
      }
      // A positive wheel value means up, so it lowers the first row, three rows a step.
      case host::EventKind::Wheel: top -= 3 * ev.wheel; break;
      case host::EventKind::Press:
        // The button acts on release, and only when the left press began on it, so a press can be
        // cancelled by moving away.
        pressed = ev.button == 1 && ev.x >= bx1 && ev.x <= bx2 && ev.y >= by1 && ev.y <= by2;
        if (ev.button == 1 && scrolled && bar.Contains(ev.x, ev.y)) {
          // Arrows move by a row and the track beside the thumb by a page. A press on the thumb
          // itself notes where it was held: with t1 = 200 and a press at 210, drag is 10, and
          // moving to 260 puts the thumb's top edge at 250.
          const int t1 = bar.Thumb1(top);
          if (ev.y < bar.Track1()) --top;
          else if (ev.y > bar.Track2()) ++top;
          else if (ev.y < t1) top -= visible;
          else if (ev.y >= t1 + bar.Thumb_Length()) top += visible;
          else drag = ev.y - t1;
        }
        break;
      case host::EventKind::Move:
        if (drag >= 0) top = bar.Top_At(ev.y - drag);
        break;
      case host::EventKind::Release:
        if (pressed && ev.x >= bx1 && ev.x <= bx2 && ev.y >= by1 && ev.y <= by2) done = true;
        pressed = 0;
        drag = -1;
        break;
      default: break;
    }
    // The cases above may overshoot freely; this brings the row back into range, so page up from
    // row 3 ends at 0. The page is drawn again only when the row really changed.
    top = std::clamp(top, 0, max_top);
    if (top != old_top) redraw = true;
  }
  // Wheel turns used in the viewer must not be seen by the program as its own.
  M_SCROLL = 0;
  // The pixels go back while the view is still the whole screen; the caller's viewport is set
  // after that.
  Restore_Screen_Rectangle(x1, y1, x2, y2);
  pxView(vx1, vy1, vx2, vy2);
  pxFgc(colour);
  Push_RFont();
  pxFlsh();
}

// Folders a help file may come from.
std::vector<std::string> HelpFolders() {
  // The order is the search order: the folder of Init_Helpview, then the private data folder, then
  // the resource folders.
  std::vector<std::string> dirs;
  if (!g_help_folder.empty()) dirs.push_back(g_help_folder);
  const host::Config& c = host::GetConfig();
  if (!c.private_data_path.empty()) dirs.push_back(Slashes(c.private_data_path.c_str()));
  for (const auto& d : c.resource_dirs) dirs.push_back(Slashes(d.c_str()));
  return dirs;
}

}  // namespace

// The index is the N of "@picture N". Blank entries have width 0 and height 1, so View draws
// nothing for them but leaves one empty row.
Raster HELP_MASK_PICTURE[HELP_MASK_PICTURES] = {
    {16, 16, 2, kQuestionBits}, {0, 1, 0, kBlankRow},     {0, 1, 0, kBlankRow},
    {0, 1, 0, kBlankRow},       {0, 1, 0, kBlankRow},     {16, 16, 2, kCheckBits},
    {16, 16, 2, kCrossBits},    {16, 16, 2, kArrowBits},
};

namespace {
// Entries the code above leaves out are blank rasters too.
struct BlankRest {
  // Runs at program start, after the table above in the same source; the entries from 8 on would
  // otherwise keep a null bits pointer and height 0.
  BlankRest() {
    for (int i = 8; i < HELP_MASK_PICTURES; ++i) HELP_MASK_PICTURE[i] = {0, 1, 0, kBlankRow};
  }
} g_blank_rest;
}  // namespace

namespace host {

// Either output may be null, and neither is touched when the topic is unknown. Lines are joined
// with line feeds, without one at the end, and picture lines stay in the text as written.
bool FindHelpTopic(const std::string& topic, std::string* heading, std::string* text) {
  const Topic* t = Find(topic);
  if (!t) return false;
  if (heading) *heading = t->heading;
  if (text) {
    text->clear();
    for (std::size_t i = 0; i < t->lines.size(); ++i) {
      if (i) *text += '\n';
      *text += t->lines[i];
    }
  }
  return true;
}

}  // namespace host

int Init_Helpview(const char* folder, const char* file) {
  // Starts over: topics of earlier files are gone even when no file is named, in which case only
  // the folder is set and the result is 0.
  g_topics.clear();
  g_help_folder = Slashes(folder);
  if (g_help_folder.empty()) g_help_folder = Slashes(host::GetConfig().private_data_path.c_str());
  if (!file || !*file) return 0;
  std::string path = g_help_folder.empty() ? host::ResolveResource(file)
                                           : host::ResolveResource(file, g_help_folder);
  return ReadHelpFile(path);
}

int Append_Helpfile(const char* path) {
  std::string p = Slashes(path);
  if (p.empty()) return 0;
  std::string found;
  for (const auto& dir : HelpFolders()) {
    // Turns a path inside a help folder into one relative to it: "/data/help/a.txt" with the
    // folder "/data/help" gives "a.txt". The test for the slash keeps "/data/help2/a.txt" from
    // matching that folder.
    if (p.size() > dir.size() + 1 && p.compare(0, dir.size(), dir) == 0 && p[dir.size()] == '/') {
      found = host::ResolveResource(p.substr(dir.size() + 1), dir);
      if (!found.empty()) break;
    }
  }
  // Only a relative path gets this second try; an absolute one outside the help folders is
  // reported as not found.
  if (found.empty() && p[0] != '/') {
    found = g_help_folder.empty() ? host::ResolveResource(p) : host::ResolveResource(p, g_help_folder);
  }
  if (found.empty()) {
    std::fprintf(stderr, "host: help file %s not found inside the help folders\n", p.c_str());
    return 0;
  }
  return ReadHelpFile(found);
}

void Helpview(const char* topic) {
  std::string name = topic ? topic : "";
  const Topic* t = Find(name);
  // A headless run does not wait: it writes one line, such as "help start" or "help start
  // unknown", and returns.
  if (host::IsHeadless()) {
    host::TranscriptLine("help " + cp850::ToUtf8(name) + (t ? "" : " unknown"));
    return;
  }
  if (t) {
    Topic copy = *t;  // a help file appended from inside the wait must not move it
    View(copy);
  } else {
    View(UnknownTopic(name));
  }
}
