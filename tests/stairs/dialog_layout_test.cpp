// The dialogs of the staircase program as a headless run shows them: no
// label's drawn extent enters another element of its page (a field, a
// list, a button, a check box or another label).
//
// The program runs in a child process as the desktop starts it; at every
// wait of the event loop (every state a snapshot could show) the pages of
// all open view areas are measured, and what overlaps is written to a file
// that the test reads afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/view_area.hpp"
#include "dialogs/view_internal.hpp"
#include "fontdata.hpp"
#include "headless.hpp"
#include "host/winlib.h"
#include "stairs/dialogs/startup.hpp"

namespace {

namespace fs = std::filesystem;

struct Box {
  int x1, y1, x2, y2;
  std::string what;
};

bool Overlap(const Box& a, const Box& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// The raster font a text is drawn in (the normal font for codes the host
// layer does not have).
const host::fontdata::Font& Raster_Font(int font) {
  const host::fontdata::Font* normal = &host::fontdata::kFonts[0];
  for (int i = 0; i < host::fontdata::kFontCount; ++i) {
    const host::fontdata::Font& f = host::fontdata::kFonts[i];
    if (f.code == (font & 0xFFFF)) return f;
    if (f.code == 0x1000) normal = &f;
  }
  return *normal;
}

// The drawn pieces of a label at (x, y): a run of two or more blanks
// separates pieces (a symbol and its sign with an index between them).
// Each piece spans the rows its glyphs ink, so that the lines of a label
// set one under the other count only where their glyphs meet.
void Label_Pieces(const char* text, int font, int x, int y, int bold, std::vector<Box>* out) {
  const host::fontdata::Font& raster = Raster_Font(font);
  const std::string t = text;
  std::size_t start = 0;
  while (start < t.size()) {
    while (start < t.size() && t[start] == ' ') ++start;
    if (start >= t.size()) break;
    std::size_t end = t.find("  ", start);
    if (end == std::string::npos) end = t.size();
    while (end > start && t[end - 1] == ' ') --end;
    const int left = SV_Text_Width_In(t.substr(0, start).c_str(), font);
    const int right = SV_Text_Width_In(t.substr(0, end).c_str(), font);
    int above = 0, below = 0;  // ink rows above the pen line, and from it down
    for (std::size_t i = start; i < end; ++i) {
      const host::fontdata::Glyph& g = raster.glyphs[static_cast<unsigned char>(t[i])];
      if (t[i] == ' ' || g.height == 0) continue;
      above = std::max(above, static_cast<int>(g.top));
      below = std::max(below, g.height - g.top);
    }
    // Width of the text before the piece includes a trailing spacing.
    std::string quoted(1, '"');
    quoted.append(t, start, end - start).push_back('"');
    out->push_back({x + left + (start ? 1 : 0), y - above, x + right + bold, y + below - 1, quoted});
    start = end;
  }
}

std::string g_report;  // file of the findings, set before the program starts

void Check_Open_Pages() {
  std::set<std::string> found;
  for (const Scrollable_View_Area& a : SV_Areas) {
    if (a.area_id == -1) continue;
    std::vector<Box> labels, elements;
    char value[512];
    for (const Scrollable_View_Item* it = a.first; it; it = it->next) {
      const int x = it->x1, y = it->y1;
      switch (it->kind) {
        case SV_TEXT:
          if (it->text) Label_Pieces(it->text, it->font, x, y, it->x2 == 1, &labels);
          break;
        case SV_CHECK_BOX:
        case SV_RADIO_BUTTON:
          if (it->text) Label_Pieces(it->text, it->font, x, y, it->x2 == 1, &labels);
          elements.push_back({x - 20, y - 10, x - 8, y + 2, "box"});
          break;
        case SV_EDIT_DOUBLE:
        case SV_EDIT_TEXT: {
          if (it->kind == SV_EDIT_DOUBLE) {
            SV_Shown_Value(it, value, sizeof value);
          } else {
            std::snprintf(value, sizeof value, "%.*s", it->y2 > 0 ? it->y2 : 0,
                          it->text ? it->text : "");
          }
          const int w = SV_Round_Even(SV_Text_Width_In(value, it->font));
          elements.push_back({x - 7, y - 13, x + w + 7, y + 5, std::string("field ") + value});
          break;
        }
        case SV_CHOICE_LIST:
          elements.push_back({x - 7, y - 13, x + SV_Round_Even(it->ival3) + 25, y + 5, "list"});
          break;
        case SV_BITMAP_CHOICE:
          elements.push_back({x, y, x + SV_Round_Even(it->x2 + 20), y + SV_Round_Even(it->y2 + 5),
                              "picture choice"});
          break;
        case SV_BITMAP_BUTTON:
          elements.push_back({it->x1, it->y1, it->x2, it->y2, "button"});
          break;
        default:
          break;
      }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (const Box& e : elements)
        if (Overlap(labels[i], e)) found.insert(labels[i].what + " enters " + e.what);
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        if (Overlap(labels[i], labels[j]))
          found.insert(labels[i].what + " enters " + labels[j].what);
    }
  }
  if (found.empty()) return;
  std::ofstream out(g_report, std::ios::app);
  for (const std::string& f : found) out << f << "\n";
}

std::string Click(int x, int y) {
  return "click " + std::to_string(5 + x) + " " + std::to_string(40 + y) + "\nwait 10\n";
}
std::string Type_Into(int x, int y, const std::string& value) {
  return "click " + std::to_string(5 + x + 6) + " " + std::to_string(40 + y - 4) +
         "\nwait 10\ntype \"" + value + "\"\nkey ENTER\n";
}

class DialogLayoutDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    work_ = Set_Program_Environment(host_.Dir());
    g_report = host_.Dir() + "/overlaps.txt";
  }
  void TearDown() override {
    Clear_Program_Environment();
  }
  void Script(const std::string& script) {
    host_.Use_Script(script, std::string(STAIRS_SOURCE_DIR) + "/data/private");
  }
  [[noreturn]] void Start() {
    Define_Sometimes_Function(&Check_Open_Pages, 0);  // at every wait
    std::vector<std::string> args = {"stairs", work_ + "/TRP1", "46", "1", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Stairs_Main(static_cast<int>(args.size()), argv.data());
  }
  // Each finding once.
  std::string Findings() {
    std::ifstream in(g_report);
    std::set<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.insert(l);
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  Headless_Host host_;
  std::string work_;
};

TEST_F(DialogLayoutDeathTest, NoLabelEntersAnotherElement) {
  // The form of a new staircase (two flights), with one flight, in input
  // variant 2; then material, rules, print control, loads (from the button
  // with each of its pages and the checks of both codes, and from the hot
  // zones of the picture) and the finish sheet.
  std::string script = "wait 10\n";
  script += Type_Into(175, 30, "1") + "wait 10\n";
  script += Type_Into(175, 30, "2") + Click(630 - 15, 308 - 4);
  for (int b : {1, 2, 3}) script += "button " + std::to_string(b) + "\nwait 10\nbutton 1\n";
  script += "button 4\nwait 10\n";  // the loads dialog with each of its pages
  for (int page : {2, 3, 4, 1}) script += "button " + std::to_string(10000 + page) + "\nwait 10\n";
  script += "button 10003\nclick 278 137\nwait 10\n";  // the checks after Eurocode 2
  script += "button 1\n";
  for (const std::string& zone : {Click(68, 430), Click(620, 200), Click(360, 300), Click(100, 430)})
    script += zone + "button 1\n";
  script += Click(630 - 15, 290 - 4);
  script += "button 8\nwait 10\nclick 445 412\nbutton 2\n";  // "nicht speichern"
  Script(script);
  EXPECT_EXIT(Start(), [](int) { return true; }, "");
  const std::string t = host_.Transcript();
  EXPECT_EQ(t.find("script exhausted"), std::string::npos) << t;
  EXPECT_EQ(Findings(), "");
}

}  // namespace
