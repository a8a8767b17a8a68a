// The renderer against hostile documents: every document renders, or is
// marked where it cannot be read, and ends; nothing outside the resource
// folders is opened. Each document runs in a child process with a guard
// against endless loops, so that a hang or a crash fails one case only.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "config.hpp"
#include "events.hpp"
#include "host/layout.h"
#include "uvd_internal.hpp"

namespace {

std::string TempDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/uvd_hostile_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

// A resource folder of the test: symbols, a picture, a pipe and a link out
// of the folder.
std::string Resources() {
  static std::string dir = [] {
    std::string d = TempDir() + "/res";
    mkdir(d.c_str(), 0755);
    mkdir((d + "/symbols").c_str(), 0755);
    std::ofstream(d + "/symbols/wrap.ocm") << "OCM 1 1 1\n18 2147483647 0 0 1 1\n-1\n";
    std::ofstream(d + "/symbols/hatch.ocm") << "OCM 1 1 1\n20 69\n18 3 0 0 1 0 1 1\n"
                                               "20 1e300\n18 3 0 0 1 0 1 1\n"
                                               "19 0 0 1e300\n6 1e300\n1 -1e300 0 1e300 0\n-1\n";
    mkfifo((d + "/pipe.bmp").c_str(), 0644);
    symlink("/etc/passwd", (d + "/outside.bmp").c_str());
    symlink("/dev/zero", (d + "/zero.bmp").c_str());
    return d;
  }();
  return dir;
}

struct Outcome {
  bool ended = false;  // within the guard, without a crash
  int faults = -2;
  long outside = 0;
  int stranded = 0;
  int pages = 0;
  std::string notices;
};

// Renders in a child process; a child that does not end within the guard
// (far more than any of these documents needs) is killed.
Outcome RenderGuarded(const std::string& doc, const std::string& name) {
  setenv("HOST_RESOURCES", Resources().c_str(), 1);
  host::ReloadConfig();
  std::string result = TempDir() + "/" + name + ".result";
  std::string pdf = TempDir() + "/" + name + ".pdf";
  std::remove(result.c_str());
  pid_t pid = fork();
  if (pid == 0) {
    host::uvd::RenderReport r;
    int faults = host::uvd::RenderDocument(doc, pdf.c_str(), nullptr, nullptr, nullptr, &r);
    FILE* f = std::fopen(result.c_str(), "w");
    if (f) {
      std::fprintf(f, "%d %ld %d %d\n", faults, r.glyphs_outside, r.stranded_headings, r.pages);
      for (const auto& n : r.notices) std::fprintf(f, "%s\n", n.c_str());
      std::fclose(f);
    }
    _exit(0);
  }
  Outcome o;
  if (pid < 0) return o;
  int status = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return o;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return o;
  std::ifstream in(result);
  if (!(in >> o.faults >> o.outside >> o.stranded >> o.pages)) return o;
  std::string line;
  while (std::getline(in, line)) o.notices += line + "\n";
  o.ended = true;
  return o;
}

std::string Graphic(const std::string& records) {
  return "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 4 0 4\n" + records + " -1\n";
}

TEST(UvdHostile, EveryDocumentRendersOrIsMarkedAndEnds) {
  std::string long_line(24000, 'x');
  for (std::size_t i = 7; i < long_line.size(); i += 8) long_line[i] = ' ';
  struct Case {
    const char* what;
    std::string doc;
    bool fault;  // marked as unreadable (or a refused name)
  } cases[] = {
      // a polygon count that wraps the bound check of a symbol record
      {"symbol polygon count", Graphic("27 0 4 %FONT%\\wrap.ocm\n"), false},
      {"graphic polygon count", Graphic(" 18 2147483647 0 0 1 1\n"), true},
      // fill patterns beyond the hatchings, also inside a symbol
      {"pattern 69", Graphic(" 20 69\n 24 0 0 4 4\n 20 1000000\n 18 3 0 0 1 0 1 1\n"), false},
      {"pattern in symbol", Graphic("27 0 4 %FONT%\\hatch.ocm\n"), false},
      {"hatch of a huge area", Graphic(" 20 64\n 24 -1e9 -1e9 1e9 1e9\n"), false},
      // text wrapping of a long line
      {"24 KB line", "#SHOWTEXT\n " + long_line + "\n#END_OF_TEXT\n", false},
      {"24 KB heading",
       "#SHOWTABLE\n1 0 0\n " + long_line + "\n0 0 -1 -1\n#END_OF_TEXT\n", false},
      // numbers beyond every integer a field holds
      {"table counts", "#SHOWTABLE\n0 0 0\n1e300 1e300 -1 -1 1e300\n x\n#END_OF_TEXT\n", true},
      {"table heads", "#SHOWTABLE\n0 0 0\n2147483647 2147483647 -1 -1 1\n1e300\n x\n#END_OF_TEXT\n",
       false},
      {"paragraph", "#SHOWPARA\n-1e300\n1e300\n-1\n x\n#END_OF_TEXT\n0\n-1\n", false},
      {"separator", "#SHOWPARA\n0x0\n4\n-1\n x\n#END_OF_TEXT\n-5\n-1\n", true},
      {"layout lines",
       "#SETYPOS\n1e300 1e300\n#SETYPOS\n256 -1e300\n#SETMARGINSCHAR\n-1e300 1e300 1e300 1e300 "
       "-1e300\n#STOREYPOS\n1e300\n#RESTOREYPOS\n-1e300\n#BOOKMARK\n1e300\n x\n#SETMARGINS\n1 "
       "1e300 -1e300\n#SHOWTEXT\n y\n#END_OF_TEXT\n",
       false},
      {"graphic head", "#SHOWGRAFIC\n0 0 0\n0 0 0\n-999 -1e300 1e300\n0 4 0 4\n -1\n", false},
      {"records",
       Graphic("1e300 0 0\n 4 1e300\n 9 0 0 0 0 1e300 \xae" "a\xaf\n 10 0 0 0 0 -1e300 \xae" "b\xaf\n"
               " 38 1e300 0.1 0.1\n 62 -1e300\n 62 1e300\n 50 1e300 -1e300 0\n 72 -1e308 1e308\n"
               " 74 0 0 1e308 1 0 -1e308 1 1 0 0 1 1\n" "27 1e300 1e300 %FONT%\\wrap.ocm\n"
               "34 -1e300 1e300 Okay_Box\n"),
       false},
      {"contour", "#LOADNODES\n 3\n 0 0\n 1 0\n 1 1\n#SHOWCON\n 0 0 0\n 0 0 0\n 2\n 0 1 0 1\n"
                  " -1e308 1e308\n 3 1e300 1 -1e300 2 2147483648 3\n", false},
      {"xy plot", "#SHOWXYPLOT\n0 0 0\n0 2 1 1\n-1e300 0 1\n64 1\n0 0 0\n61 1 0 1\n", false},
      // lines, dashes and arcs far off the page
      {"dashes off the page", Graphic(" 38 2 0.001 0.001\n 1 -1e7 -1e7 1e7 1e7\n"
                                      " 1 -1e300 5 1e300 5\n 1 1e9 1e9 2e9 2e9\n"), false},
      {"arcs", Graphic(" 19 0 0 1 0 1e300\n 19 0 0 1 1 0.8\n 19 1e9 1e9 1e9 1e9 5\n"), false},
      {"drawing of absurd extents", "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 1e308 0 1e308\n"
                                    " 38 2 0.01 0.01\n 1 0 0 1e308 1e308\n -1\n", false},
  };
  int i = 0;
  for (const auto& c : cases) {
    Outcome o = RenderGuarded(c.doc, "case" + std::to_string(i++));
    ASSERT_TRUE(o.ended) << c.what;
    EXPECT_GE(o.pages, 1) << c.what;
    if (c.fault) EXPECT_GE(o.faults, 1) << c.what;
    else EXPECT_EQ(o.faults, 0) << c.what << "\n" << o.notices;
  }
}

TEST(UvdHostile, PicturesOnlyFromRegularFilesInsideTheResourceFolders) {
  struct Case {
    const char* name;
    bool refused;
  } cases[] = {
      {"/dev/zero", true},    {"/etc/passwd", true},  {"..\\..\\etc\\passwd", true},
      {"pipe.bmp", true},     {"outside.bmp", true},  {"zero.bmp", true},
      {"missing.bmp", false},  // not there: the empty frame, no fault
  };
  int i = 0;
  for (const auto& c : cases) {
    std::string doc = Graphic(std::string("75 0 0 4 \xae") + c.name + "\xaf\n");
    Outcome o = RenderGuarded(doc, "picture" + std::to_string(i++));
    ASSERT_TRUE(o.ended) << c.name;
    EXPECT_EQ(o.faults, c.refused ? 1 : 0) << c.name;
    EXPECT_EQ(o.notices.find("resource refused") != std::string::npos, c.refused)
        << c.name << "\n" << o.notices;
  }
  // A picture of the folder is still drawn: a 2 x 2 picture, upper row
  // black, at 4 x 4 cm.
  std::vector<unsigned char> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                  2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < 6; ++k) b.push_back(row ? 0 : 255);
    b.push_back(0), b.push_back(0);
  }
  std::ofstream(Resources() + "/tiny.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  setenv("HOST_RESOURCES", Resources().c_str(), 1);
  host::ReloadConfig();
  std::string png = TempDir() + "/tiny";
  int pages = 0;
  ASSERT_EQ(UVD_Render_Text(Graphic("75 14 0 4 4 4 \xaetiny.bmp\xaf\n"), nullptr, png.c_str(), &pages), 0);
  FILE* p = std::fopen((png + "/page-1.png").c_str(), "rb");
  ASSERT_NE(p, nullptr);
  std::fclose(p);
}

TEST(UvdHostile, TableSheetTakesAnyLineLength) {
  // Headless, and the next event no key: the sheet only lists the table.
  std::string script = TempDir() + "/sheet.script";
  std::ofstream(script) << "click 10 10\n";
  host::Config c;
  c.mode = host::Mode::Headless;
  c.script = script;
  c.out_dir = TempDir() + "/sheet";
  host::SetConfig(c);
  host::ResetEventSource();
  UVD_Table t;
  t.tabs = {5, 1e300, -1e300, 2000};
  t.lines = {std::string(1500, 'a') + "\xcet" + "b", "\xcet" "c" "\xcet" "d",
             std::string(999, 'e') + "\xcet\xcet\xcet"};
  t.head_lines = {std::string(5000, 'h') + "\xcet"};
  UVD_Table_Param param{0x3FF, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(UVDTablePropSheet("Tabelle", 0, &t, &param), 0);
  EXPECT_EQ(param.flags, 0x300);
  host::ResetEventSource();
  host::SetConfig(host::Config{});
  host::ReloadConfig();
}

}  // namespace
