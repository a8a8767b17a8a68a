#pragma once
// Reading back the drawing records that the figure writers produce.

#include <sstream>
#include <string>
#include <vector>

#include "doc_fixture.hpp"
#include "document/grafic.hpp"

class FigureTest : public DocTest {
 protected:
  // A drawing of scale 1 whose y axis runs upwards (downwards when asked).
  void Open(bool y_down = false, double scale = 1.0) {
    Reset_Grafic_State();
    if (y_down)
      Open_UVD_Grafic_Plain(doc, 0, 10, 10, 0, scale, scale);
    else
      Open_UVD_Grafic_Plain(doc, 0, 0, 10, 10, scale, scale);
    Clear();
    Grafic_State.document = doc;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    std::istringstream in(Text());
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // The numbers of every record that starts with the code (" 1 ", " 18 " ...).
  std::vector<std::vector<double>> Records(const std::string& code) {
    std::vector<std::vector<double>> out;
    for (const std::string& l : Lines()) {
      if (l.rfind(code, 0) != 0) continue;
      std::istringstream in(l.substr(code.size()));
      std::vector<double> v;
      for (double d; in >> d;) v.push_back(d);
      out.push_back(v);
    }
    return out;
  }
  int Count(const std::string& what) {
    std::string t = Text();
    int n = 0;
    for (size_t p = 0; (p = t.find(what, p)) != std::string::npos; ++p) ++n;
    return n;
  }
  // The quoted texts of the records, joined by "|".
  std::string Texts() {
    std::string t = Text(), out;
    for (size_t p = 0; (p = t.find('\xAE', p)) != std::string::npos; ++p) {
      size_t q = t.find('\xAF', p);
      if (q == std::string::npos) break;
      if (!out.empty()) out += "|";
      out += t.substr(p + 1, q - p - 1);
    }
    return out;
  }
};

// Line record (x1, y1, x2, y2) compared within 1e-6.
#define EXPECT_LINE(rec, a, b, c, d)           \
  do {                                         \
    ASSERT_EQ((rec).size(), 4u);               \
    EXPECT_NEAR((rec)[0], (a), 1e-6);          \
    EXPECT_NEAR((rec)[1], (b), 1e-6);          \
    EXPECT_NEAR((rec)[2], (c), 1e-6);          \
    EXPECT_NEAR((rec)[3], (d), 1e-6);          \
  } while (0)
