// libFuzzer target of the section import: any bytes are read as a
// conversion file (.TVS).  Every section read has its values, wall lines,
// outline polygons and picture taken from its text; none of it may crash,
// hang or go undefined, and the list written and read again must come back
// the same.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/workfiles.hpp"
#include "config.hpp"
#include "screen.hpp"
#include "thickwall/qimport.hpp"

namespace {

std::string g_prefix;

void Set_Up() {
  char folder[] = "/tmp/section_import_fuzz_XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  g_prefix = std::string(folder) + "/B012";
  Set_Base_Path(g_prefix.c_str());
  host::Config c;
  c.mode = host::Mode::Headless;  // boxes go nowhere: no output folder
  host::SetConfig(c);
  host::AllocateScreen(320, 240);
}

struct Kept {
  int kind, length;
  std::string name, text;
};

std::vector<Kept> Sections() {
  std::vector<Kept> all;
  for (int i = 1; i <= Count_QImport_Sections(); ++i) {
    const QImport_Section* r = Get_QImport_Section(i);
    Kept k{r->kind, r->text_length, std::string(r->name, kQImportNameLength), ""};
    if (r->text && r->text_length > 0)
      k.text.assign(r->text, static_cast<std::size_t>(r->text_length - 1));
    all.push_back(k);
  }
  return all;
}

void Use(const QImport_Section* r) {
  double v = 0;
  Get_QImport_Value(r, ".EY_", &v);
  const int lines = Build_QImport_Line_Model(r);
  for (int i = 0; i < lines && i < 64; ++i) {
    for (int side = 0; side <= 4; ++side) {
      double n[3], p[3], d[3];
      std::int32_t count = 0;
      Get_QImport_Line_Side_Normal(r, i, side, 0, n);
      Get_QImport_Line_Side_Point(r, i, side, 0, &count, p, d);
    }
  }
  const int polygons = Build_QImport_Polygons(r);
  for (int p = 0; p < polygons; ++p) {
    const int n = Get_QImport_Polygon_Vertex_Count(r, p);
    for (int j = 0; j <= n && j < 256; ++j) {
      double e[3], q[3], d[3];
      std::int32_t kind = 0;
      Get_QImport_Polygon_Edge_Normal(r, p, j, 0, e);
      Get_QImport_Polygon_Vertex(r, p, j, 0, &kind, q, d);
    }
  }
  Draw_QImport_Picture(r, 10, 10, 210, 160, 5, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Set_Up(), true);
  (void)ready;
  const std::string file = std::string(Conversion_File_Name(-1));
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  Read_Conversion_File(-1);
  for (int i = 1; i <= Count_QImport_Sections(); ++i) Use(Get_QImport_Section(i));
  const std::vector<Kept> read = Sections();

  Write_Conversion_File(-1);
  Read_Conversion_File(-1);
  const std::vector<Kept> again = Sections();
  if (again.size() != read.size()) std::abort();
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (again[i].kind != read[i].kind || again[i].length != read[i].length ||
        again[i].name != read[i].name || again[i].text != read[i].text)
      std::abort();
  }
  while (Count_QImport_Sections() > 0) Delete_QImport_Section(Get_QImport_Section(1));
  std::remove(file.c_str());
  return 0;
}
