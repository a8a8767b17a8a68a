// Every picture and symbol file that the program's dialogs and document
// writers name is shipped in data/, where the resource lookup finds it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "../../host/src/bmp.hpp"
#include "../../host/src/config.hpp"
#include "stairs/document/doc_body.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = STAIRS_SOURCE_DIR;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Resource names as the sources spell them in string literals, with the
// doubled backslashes of the literal made single.
struct Named {
  std::set<std::string> bitmaps, symbols;
};

std::string Unescape(std::string s) {
  for (std::size_t p = 0; (p = s.find("\\\\", p)) != std::string::npos; ++p) s.erase(p, 1);
  return s;
}

Named Scan_Sources() {
  // "name.bmp", "dir\\name.bmp" and "%s\\dir\\name.bmp" (a name below the
  // data folder); "%%FONT%%\\NAME.OCM" records and plain "NAME.OCM" names.
  const std::regex bitmap(R"re("(?:%s\\\\)?((?:[A-Za-z0-9_]+\\\\)*[A-Za-z0-9_]+\.(?:bmp|BMP))")re");
  const std::regex symbol(R"re((?:%%FONT%%\\\\|")([A-Za-z0-9_]+\.(?:ocm|OCM))\b)re");
  Named n;
  for (const char* top : {"src", "app"})
    for (const auto& e : fs::recursive_directory_iterator(kRoot / top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      const std::string text = Read(e.path());
      for (std::sregex_iterator i(text.begin(), text.end(), bitmap), end; i != end; ++i)
        n.bitmaps.insert(Unescape((*i)[1]));
      for (std::sregex_iterator i(text.begin(), text.end(), symbol), end; i != end; ++i)
        n.symbols.insert((*i)[1]);
    }
  return n;
}

// The symbols the consoles explanation writes, in each of its variants.
std::set<std::string> Console_Symbols() {
  std::set<std::string> out;
  for (int load_consoles : {0, 1})
    for (int introduction : {0, 1}) {
      FILE* doc = std::tmpfile();
      if (!doc) continue;
      Write_Consoles_Explanation(doc, load_consoles, introduction);
      std::rewind(doc);
      std::string text;
      for (int c; (c = std::fgetc(doc)) != EOF;) text += static_cast<char>(c);
      std::fclose(doc);
      const std::regex record(R"re(27 [0-9. ]+%FONT%\\([A-Za-z0-9_]+\.ocm))re");
      for (std::sregex_iterator i(text.begin(), text.end(), record), end; i != end; ++i)
        out.insert((*i)[1]);
    }
  return out;
}

class ShippedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = host::GetConfig();
    host::Config c = saved;
    // The folders the start-up script hands to the program.
    c.resource_dirs = {(kRoot / "data/private").string(), (kRoot / "data/install").string()};
    host::SetConfig(c);
  }
  void TearDown() override { host::SetConfig(saved); }
  host::Config saved;
};

TEST_F(ShippedResources, EveryNamedBitmapAndSymbolIsShipped) {
  Named named = Scan_Sources();
  for (const std::string& s : Console_Symbols()) named.symbols.insert(s);
  // What the scan must see, so that a change of spelling cannot empty it.
  for (const char* b : {"bmp46\\ZOLV_046.bmp", "tools\\stbemop_sym.bmp",
                        "tools\\stbemop_Treppe.bmp", "tools\\stbemop_Winkl.bmp"})
    EXPECT_EQ(named.bitmaps.count(b), 1u) << b;
  for (const char* s : {"akonsole.ocm", "akonsole0.ocm", "lkonsole.ocm", "DURCHM.OCM"})
    EXPECT_EQ(named.symbols.count(s), 1u) << s;

  // Pictures not drawn yet: their places stay empty (the host draws nothing
  // for a missing picture). Shipping one removes it from here.
  const std::set<std::string> not_yet = {};
  std::set<std::string> missing;
  for (const std::string& b : named.bitmaps) {
    if (host::ResolveResource(b).empty()) {
      if (!not_yet.count(b)) missing.insert(b);
    } else if (not_yet.count(b)) {
      ADD_FAILURE() << b << " is shipped now: take it off the list of pictures not drawn yet";
    } else {
      EXPECT_NE(host::LoadBitmap(b.c_str()), nullptr) << b << " does not decode";
    }
  }
  for (const std::string& s : named.symbols)
    if (host::ResolveResource("symbols\\" + s).empty()) missing.insert("symbols\\" + s);
  std::string list;
  for (const std::string& m : missing) list += " " + m;
  EXPECT_TRUE(missing.empty()) << "missing:" << list;
}

// The strips that the dialogs cut cells from hold every cell they cut: a
// cell outside its strip draws nothing.
TEST_F(ShippedResources, StripsHoldTheirCells) {
  struct Strip {
    const char* name;
    int width, height;  // the furthest column and row a cell reaches, plus one
  };
  const Strip strips[] = {
      {"NAD\\EuroFlags.bmp", 26, 20 * 19},  // flag codes 0 to 19, 19 rows each
      {"NAD\\Buttons.bmp", 80, 598 + 41},   // rows 435, 458, 577, 587 and 598
      {"EC_button.bmp", 80, 32},             // inactive and active cell of 40 x 32
      {"tools\\stbemop_sym.bmp", 2 * 119, 4 * 39},
  };
  for (const Strip& s : strips) {
    auto bm = host::LoadBitmap(s.name);
    ASSERT_NE(bm, nullptr) << s.name;
    EXPECT_GE(bm->width, s.width) << s.name;
    EXPECT_GE(bm->height, s.height) << s.name;
  }
}

}  // namespace
