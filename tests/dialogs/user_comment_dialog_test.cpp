// The remark dialog on the headless screen, and wrapped text in a view area.

#include "dialogs/user_comment_dialog.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "dialog_fixture.hpp"
#include "support/text_files.hpp"

namespace {

// The screen is 640 x 480: the dialog is 590 x 400 with its view area at
// (30, 74)-(609, 434); the buttons lie at content y 15..51.
constexpr char kInBox[] = "click 100 200\n";
constexpr char kCancel[] = "click 507 107\n";
constexpr char kHelp[] = "click 547 107\n";
constexpr char kConfirm[] = "click 587 107\n";

class RemarkDialog : public DialogTest {
 protected:
  void Use(const std::string& script) {
    UseScript(script);
    host::Config c = host::GetConfig();
    c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/private"};
    host::SetConfig(c);
  }
};

TEST_F(RemarkDialog, CancelKeepsTheCallersText) {
  for (const std::string& ending : {std::string("click 300 90\nkey ESC\n"), std::string(kCancel) + kCancel}) {
    SCOPED_TRACE(ending);
    Use(std::string(kInBox) + "type \"neu\"\n" + ending);
    char* text = strdup("alt\n");
    char* result = Edit_User_Comment(text, "Anmerkungen");
    EXPECT_EQ(result, text);
    EXPECT_STREQ(result, "alt\n");
    std::free(result);
  }
}

TEST_F(RemarkDialog, ConfirmReturnsTheEditedCopy) {
  Use(std::string(kInBox) + "type \"neu\"\n" + kConfirm + kConfirm);
  char* text = strdup("alt");
  char* result = Edit_User_Comment(text, "Anmerkungen");  // text is freed here
  ASSERT_NE(result, nullptr);
  EXPECT_NE(std::strstr(result, "neu"), nullptr);
  EXPECT_NE(std::strstr(result, "alt"), nullptr);
  EXPECT_EQ(result[std::strlen(result) - 1], '\n');
  std::free(result);

  // A null remark: confirming at once gives a single line end.
  Use(std::string(kConfirm));
  result = Edit_User_Comment(nullptr, "Anmerkungen");
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result, "\n");
  std::free(result);
}

TEST_F(RemarkDialog, HelpThenCancelAndTheLook) {
  Use(std::string(kHelp) + "snapshot remark.png\n" + kCancel);
  const std::uint32_t before = Pixel(320, 240);
  char* result = Edit_User_Comment(nullptr, "Anmerkungen");
  EXPECT_EQ(result, nullptr);
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("help USER_COMMENT"), std::string::npos) << transcript;
  EXPECT_EQ(Pixel(320, 240), before);  // the screen under the dialog is back
  EXPECT_NE(test_support::File_Text(dir_ + "/out/remark.png"), "");
}

TEST_F(RemarkDialog, WrappedTextItems) {
  int area = Create_Scrollable_View(10, 10, 400, 300, 0, 0);
  int y = 20;
  // 30 pixels in font 0x1000 ("x" advances 6): five x a line.
  Add_Wrapped_Text(area, 7, 30, &y, "xxxxxxx\n\nxx", 0x1000, BLACK_CI, 14);
  EXPECT_EQ(y, 20 + 4 * 14);
  std::vector<std::string> texts;
  std::vector<int> ys;
  for (const Scrollable_View_Item* it = SV_Areas[area].first; it; it = it->next) {
    texts.emplace_back(it->text);
    ys.push_back(it->y1);
    EXPECT_EQ(it->x1, 7);
    EXPECT_EQ(it->kind, SV_TEXT);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"xxxxx", "xx", "xx"}));
  EXPECT_EQ(ys, (std::vector<int>{20, 34, 62}));  // the empty line takes its height
}

}  // namespace
