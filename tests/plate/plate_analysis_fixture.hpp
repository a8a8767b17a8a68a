#pragma once
// A landing-like plate model for the tests of the plate analysis: a
// rectangle held by anchors along its two short edges (two line supports)
// and loaded by a line load across its middle.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "common/workfiles.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "plate/plate_results.hpp"

namespace plate_test {

inline std::string Temp_Folder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/plate_analysis_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

inline bool File_Exists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0; }

inline std::string Read_Text(const std::string& name) {
  std::string s;
  if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

// Texts reaching the message boxes.
inline std::vector<std::string>& Box_Texts() {
  static std::vector<std::string> texts;
  return texts;
}
inline int Capture_Box(int op, const char* text, int) {
  if ((op == MSG_BOX_PRINT || op == MSG_BOX_FILL) && text != nullptr) Box_Texts().push_back(text);
  return 1;
}
inline bool Box_Text_Contains(const std::string& part) {
  for (const auto& t : Box_Texts()) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
}

// size 300 x 150, anchors at every edge node of x = 0 and x = 300, a line
// load from (150, 0) to (150, 150).
inline void Make_Landing(Plate_Model_Record* m, int div_x = 20, int div_y = 10) {
  const int per_edge = div_y + 1;
  Init_Plate_Model(m, 2 * per_edge, 2, 1);
  m->mode = 1;
  m->size_x = 300;
  m->size_y = 150;
  m->thickness = 20;
  m->e_modulus = 3000;
  m->div_x = div_x;
  m->div_y = div_y;
  m->segment_divisions = 0;
  m->line_stiffening = 0;
  m->max_passes = 1;
  for (int side = 0; side < 2; ++side) {
    for (int j = 0; j < per_edge; ++j) {
      const int a = side * per_edge + j;
      m->anchor_value[ANCHOR_X][a] = side * m->size_x;
      m->anchor_value[ANCHOR_Y][a] = j * m->size_y / div_y;
      m->anchor_value[ANCHOR_SPRING][a] = -1.0;
      m->anchor_value[ANCHOR_SYMBOL][a] = 4.0;
    }
  }
  m->load_node_x[0] = 150;
  m->load_node_y[0] = 0;
  m->load_node_x[1] = 150;
  m->load_node_y[1] = 150;
  m->segment_node1[0] = 0;
  m->segment_node2[0] = 1;
}

inline void Set_Line_Load(Line_Load_Values* v, int load_case, double q) {
  v->load_case = load_case;
  v->value1[0] = v->value2[0] = q;
  v->value3[0] = v->value4[0] = 0.0;
}

}  // namespace plate_test
