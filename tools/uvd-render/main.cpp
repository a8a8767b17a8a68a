// uvd-render: renders a result document to PDF, optionally to PNG pages.
//
//   uvd-render DOC.UVD OUT.pdf [--png FOLDER] [--symbols FOLDER]
//
// Symbols ("%FONT%\NAME.OCM") are looked up as symbols/NAME.OCM in the
// resource folders (HOST_RESOURCES); --symbols adds the parent of a folder.
// Exit status: 0 sound document, 1 rendered with unreadable places marked,
// 2 usage or file error.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/layout.h"

int main(int argc, char** argv) {
  const char* in = nullptr;
  const char* out = nullptr;
  const char* png = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      png = argv[++i];
    } else if (std::strcmp(argv[i], "--symbols") == 0 && i + 1 < argc) {
      std::string dir = argv[++i];
      while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      std::size_t slash = dir.find_last_of('/');
      std::string parent = slash == std::string::npos ? "." : dir.substr(0, slash);
      const char* old = std::getenv("HOST_RESOURCES");
      std::string res = parent + (old && *old ? std::string(":") + old : "");
      setenv("HOST_RESOURCES", res.c_str(), 1);
    } else if (!in) {
      in = argv[i];
    } else if (!out) {
      out = argv[i];
    } else {
      in = nullptr;
      break;
    }
  }
  if (!in || !out) {
    std::fprintf(stderr, "usage: uvd-render DOC.UVD OUT.pdf [--png FOLDER] [--symbols FOLDER]\n");
    return 2;
  }
  int pages = 0;
  int faults = UVD_Render_Document(in, out, png, &pages);
  if (faults < 0) {
    std::fprintf(stderr, "uvd-render: cannot render %s to %s\n", in, out);
    return 2;
  }
  std::printf("%s: %d page%s", out, pages, pages == 1 ? "" : "s");
  if (faults) std::printf(", %d unreadable place%s marked", faults, faults == 1 ? "" : "s");
  std::printf("\n");
  return faults ? 1 : 0;
}
