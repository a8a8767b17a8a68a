// The named data-set store's dialog in window mode, on a virtual X server of
// its own (skipped when Xvfb is not installed): its pages drawn as they are
// whichever page was shown before, by a click on the tab or by PgUp/PgDn.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/psc_store.hpp"
#include "dialogs/view_internal.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/sheet_window_test.hpp"
#include "support/window_user.hpp"

namespace {

using test_support::g_user;

void Write_Payload(FILE* f, void*) { std::fputs("wert 1.5\n", f); }
void Read_Payload(FILE*, void*) {}

// The dialog on the 1024 x 768 screen: the sheet (280, 104)-(743, 664).
constexpr int kX1 = 280, kY1 = 104, kX2 = 743, kY2 = 664;
// A point on the tab of the page (1 save, 2 load, 3 edit).
int Tab_X(int page) { return kX1 + (page == 1 ? 45 : page == 2 ? 120 : 200); }
constexpr int kTabY = kY1 + 55;

// The sheet's pixels.
std::vector<std::uint32_t> Grab() {
  const auto& fb = host::Screen();
  std::vector<std::uint32_t> p;
  for (int y = kY1; y <= kY2; ++y)
    for (int x = kX1; x <= kX2; ++x)
      p.push_back(fb.pixels[static_cast<std::size_t>(y) * fb.width + x] & 0xFFFFFFu);
  return p;
}

// The first row (from the sheet's top) where two grabs differ, -1 if none.
int First_Different_Row(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  const std::size_t w = kX2 - kX1 + 1;
  if (a.size() != b.size()) return 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return static_cast<int>(i / w);
  return -1;
}

std::uint32_t At(const std::vector<std::uint32_t>& grab, int x, int y) {
  return grab[static_cast<std::size_t>(y - kY1) * (kX2 - kX1 + 1) + (x - kX1)];
}
// Pixels in a screen rectangle of a grab that are not the sheet's face
// (as between the cancel button and the others).
int Drawn(const std::vector<std::uint32_t>& grab, int x1, int y1, int x2, int y2) {
  const std::uint32_t face = At(grab, kX1 + 200, kY2 - 35);
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (At(grab, x, y) != face) ++n;
  return n;
}

// The list's screen rectangle.
SV_Screen_Rect List_Rect() {
  for (int slot = 0; slot < 20; ++slot)
    if (const Scrollable_View_Area* a = SV_Area(slot)) return SV_Area_Screen_Rect(a);
  return {0, 0, -1, -1};
}

class StoreWindowTest : public test_support::Sheet_Window_Test {
 protected:
  void SetUp() override {
    Sheet_Window_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    dram_ = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
            "/psc_store_window_" + std::to_string(getpid());
    mkdir(dram_.c_str(), 0755);
    setenv("DRAM", dram_.c_str(), 1);
    file_ = dram_ + "/" + CurOb_Programstring() + ".PSC";
    std::ofstream(file_) << "##### STBEM_DATA\n~~~~~ Decke\n~~~~~ 1700000000\nd 1\n\n";
  }
  void TearDown() override {
    if (!dram_.empty()) {
      std::remove(file_.c_str());
      rmdir(dram_.c_str());
      unsetenv("DRAM");
    }
    Free_PSC_Index();
    Sheet_Window_Test::TearDown();
  }
  // The user looks at the page: the pointer off the controls, a few waits
  // for the drawing, then the grab.
  void Look(std::vector<std::uint32_t>* into, SV_Screen_Rect* list = nullptr) {
    g_user.push_back(test_support::Move(kX1 + 300, kY1 + 20));
    for (int i = 0; i < 3; ++i) g_user.push_back(test_support::Move(kX1 + 300, kY1 + 20));
    g_user.push_back([into, list] {
      *into = Grab();
      if (list) *list = List_Rect();
      if (const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS")) {
        static int n = 0;
        host::WriteScreenPng(std::string(folder) + "/psc_page_" + std::to_string(++n) + ".png");
      }
      test_support::Move(kX1 + 300, kY1 + 20)();
    });
  }
  void Cancel() { Click(kX1 + 24 + 10, kY2 - 43 + 8); }
  int Run() {
    return PSC_Store_Dialog("STBEM_DATA", "Stb-Nachweisparameter", nullptr, Read_Payload,
                            Write_Payload);
  }
  std::string dram_, file_;
};

TEST_F(StoreWindowTest, EachPageIsDrawnAsOnItsOwnWhicheverPageCameBefore) {
  std::vector<std::uint32_t> save_first, load_after_save, save_after_load, load_first,
      save_after_load_by_key;
  SV_Screen_Rect save_list{}, load_list{}, save_list_after{};
  Click(Tab_X(1), kTabY);
  Look(&save_first, &save_list);
  Click(Tab_X(2), kTabY);
  Look(&load_after_save, &load_list);
  Click(Tab_X(1), kTabY);
  Look(&save_after_load, &save_list_after);
  Click(Tab_X(2), kTabY);
  Cancel();  // the dialog opens on the load page next time
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(g_user.empty());

  Look(&load_first);
  g_user.push_back(test_support::Key(SDLK_PAGEUP));
  Look(&save_after_load_by_key);
  Cancel();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(g_user.empty());

  // The save page: the list (and its frame) ends above the label
  // "Bezeichnung der zu speichernden ..." (base line y2 - 82), which is
  // drawn, as is the " speichern" button (at y2 - 43).
  for (const auto* save : {&save_first, &save_after_load, &save_after_load_by_key}) {
    EXPECT_GT(Drawn(*save, kX1 + 22, kY2 - 92, kX1 + 200, kY2 - 82), 50);
    EXPECT_GT(Drawn(*save, kX1 + 334, kY2 - 43, kX1 + 410, kY2 - 43 + 18), 500);
  }
  EXPECT_EQ(save_list.y2, kY2 - 104);
  EXPECT_EQ(save_list_after.y2, kY2 - 104);
  EXPECT_LT(save_list_after.y2 + 2, kY2 - 92);
  EXPECT_EQ(load_list.y2, kY2 - 63);
  // Each page as it is drawn when the dialog opens on it.
  EXPECT_EQ(First_Different_Row(save_first, save_after_load), -1);
  EXPECT_EQ(First_Different_Row(save_first, save_after_load_by_key), -1);
  EXPECT_EQ(First_Different_Row(load_first, load_after_save), -1);
}

// The parameter sets have no help of their own: F1 on each of the pages
// shows the help of the dialog they were opened from, the same box as F1
// on that dialog shows.
TEST_F(StoreWindowTest, F1OnEveryPageShowsTheHelpOfTheDialogItWasOpenedFrom) {
  // The help box, centred on the screen.
  const int w = std::min(NPIXEL_X - 20, 600), h = std::min(NPIXEL_Y - 20, 460);
  const int bx1 = (NPIXEL_X - w) / 2, by1 = (NPIXEL_Y - h) / 2;
  auto grab_box = [=] {
    const auto& fb = host::Screen();
    std::vector<std::uint32_t> p;
    for (int y = by1; y < by1 + h; ++y)
      for (int x = bx1; x < bx1 + w; ++x)
        p.push_back(fb.pixels[static_cast<std::size_t>(y) * fb.width + x] & 0xFFFFFFu);
    return p;
  };
  // F1, a few waits for the drawing, the box grabbed, Esc closes the help.
  auto help = [&](std::vector<std::uint32_t>* into) {
    g_user.push_back(test_support::Key(SDLK_F1));
    for (int i = 0; i < 3; ++i) g_user.push_back(test_support::Move(kX1 + 300, kY1 + 20));
    g_user.push_back([into, grab_box] {
      *into = grab_box();
      test_support::Key(SDLK_ESCAPE)();
    });
  };
  Define_Prop_Sheet(60, 40, 963, 727, 1, 0, "Nachweise", 30, 1);
  Add_Help_to_PS(500, 690, 1, 0, 0, "NACHWEISPARAMETER_TEST");
  Add_Single_Button_to_PS(80, 690, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Activate_Prop_Sheet();
  std::vector<std::uint32_t> own, before, pages[3];
  help(&own);
  Click(80 + 10, 690 + 8);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  ASSERT_TRUE(g_user.empty());

  g_user.push_back([&] { before = grab_box(); });
  for (int page = 1; page <= 3; ++page) {
    Click(Tab_X(page), kTabY);
    help(&pages[page - 1]);
  }
  Cancel();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(g_user.empty());
  Undefine_Prop_Sheet();

  ASSERT_FALSE(own.empty());
  EXPECT_NE(own, before);  // the help box was there to be seen
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    EXPECT_TRUE(own == pages[page]);
  }
}

}  // namespace
