// The user's remark in the result document and the word wrap it uses.

#include "document/user_comment.hpp"

#include <string>
#include <vector>

#include "common/word_wrap.hpp"
#include "config.hpp"
#include "doc_fixture.hpp"
#include "host/graphics.h"
#include "host/layout.h"
#include "support/text_files.hpp"
#include "uvd_internal.hpp"

namespace {

class UserCommentTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    Init_RFont();
  }
};

// Font 0x1000: "x" advances 6 pixels, the blank 4 (1 of each is spacing).
constexpr int kX = 6, kBlank = 4;

TEST_F(UserCommentTest, FontMetricsOfTheTable) {
  Pop_RFont(0x1000);
  EXPECT_EQ(pxQTxX("xxxxx", 5, nullptr), 5 * kX - 1);
  EXPECT_EQ(pxQTxX("x x", 3, nullptr), 2 * kX + kBlank - 1);
  Push_RFont();
}

TEST_F(UserCommentTest, WrapAt600Pixels) {
  // n characters "x" fit while n * 6 - 1 <= 600: 100 of them.
  const int fit = (600 + 1) / kX;
  ASSERT_EQ(fit, 100);
  const std::string x = std::string(static_cast<std::size_t>(fit), 'x');
  const std::string word = std::string(95, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {" ", {" "}},
      {"  ", {"  "}},
      {x, {x}},
      {x + "x", {x, "x"}},                                  // broken inside the word
      {x + x + "xy", {x, x, "xy"}},
      {word + " xxxxxxxx", {word + " ", "xxxxxxxx"}},       // 95 * 6 + 4 + 6 > 601: keeps the blank
      {std::string(98, 'x') + " yy", {std::string(98, 'x') + " ", "yy"}},
      {x + " z", {x + " ", "z"}},                           // the blank right after a full line
      {"a\n\nb\n", {"a", "", "b"}},                         // an empty line, a line end at the end
      {"\n", {""}},
      {"", {}},
  };
  Pop_RFont(0x1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Wrap_Text(c.text.c_str(), 600), c.pieces);
  }
  EXPECT_TRUE(Wrap_Text(nullptr, 600).empty());
  // Narrower than one character: one character a piece.
  EXPECT_EQ(Wrap_Text("ab", 2), (std::vector<std::string>{"a", "b"}));
  Push_RFont();
}

TEST_F(UserCommentTest, WrappedLinesThroughTheParagraphWriter) {
  Set_Wrap_Width(600);
  Pop_RFont(0x1000);
  Print_Wrapped_Text(doc, "a\n\nb");
  Push_RFont();
  End_Para_Text(doc);
  const std::string text = Text();
  EXPECT_EQ(text, "\n#SHOWPARA\n0x0\n4\n-1\n a\n  \n b\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(UserCommentTest, RemarkBesideItsSymbol) {
  Write_User_Comment(doc, "Erste Zeile\n\nDritte");
  EXPECT_EQ(Text(),
            "#SETFLAGS\n0x1000000\n#SETFLAGS\n0x8000000\n#SETFLAGS\n0x200\n#STOREYPOS\n1\n"
            "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n"
            "27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n"
            "#PUSHMARGINS\n#SETMARGINS\n1 1.400000 0.000000\n#RESTOREYPOS\n1\n"
            "\n#SHOWPARA\n0x0\n4\n-1\n Erste Zeile\n  \n Dritte\n#END_OF_TEXT\n0x2000\n-1\n"
            "#POPMARGINS\n1048576\n#SETYPOS\n4 0\n#SETFLAGS\n0x2000000\n");
}

TEST_F(UserCommentTest, PlainRemarkAndEmptyOnes) {
  for (const char* none : {static_cast<const char*>(nullptr), "", " ", "\n"}) {
    Write_User_Comment(doc, none);
    Write_User_Comment_Plain(doc, none);
  }
  EXPECT_EQ(Text(), "");
  // Two blanks: a block with an empty-looking line.
  Write_User_Comment_Plain(doc, "  ");
  EXPECT_EQ(Text(),
            "#SETFLAGS\n0x1000000\n#SETFLAGS\n0x8000000\n#SETFLAGS\n0x200\n"
            "\n#SHOWPARA\n0x0\n4\n-1\n   \n#END_OF_TEXT\n0x2000\n-1\n#SETFLAGS\n0x2000000\n");
  // The plain form wraps at 675 pixels: 112 characters "x" fit.
  Clear();
  Write_User_Comment_Plain(doc, std::string(113, 'x').c_str());
  EXPECT_NE(Text().find(" " + std::string(112, 'x') + "\n x\n#END_OF_TEXT"), std::string::npos);
}

// One document with a heading line and a remark, rendered to PDF (kept
// under the build folder to look at).
TEST_F(UserCommentTest, RemarkRenders) {
  host::Config c = host::GetConfig();
  c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/install"};
  host::SetConfig(c);
  ASSERT_NE(host::ResolveResource("symbols\\UserCommentLogo.ocm"), "");
  Print_Para_Text(doc, "Anmerkungen\n");
  End_Para_Text(doc);
  Write_User_Comment(doc, "Die Lasten der Treppe wurden mit dem Bauherrn abgestimmt. "
                          "Die Podeste liegen auf Mauerwerk aus Kalksandstein auf; die "
                          "Auflagertiefe betr\x84gt mindestens 17,5 cm.\n\nGepr\x81" "ft: 12.05.");
  Print_Para_Text(doc, "Danach\n");
  End_Para_Text(doc);
  const std::string path = std::string(STAIRS_BINARY_DIR) + "/tests/document/remark.UVD";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string text = Text();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  host::uvd::RenderReport report;
  int pages = 0;
  EXPECT_EQ(host::uvd::RenderDocument(text, (path + ".pdf").c_str(), nullptr, nullptr, &pages, &report),
            0);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(report.faults, 0);
  EXPECT_EQ(report.glyphs_outside, 0);
}

}  // namespace
