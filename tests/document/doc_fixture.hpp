#pragma once
// A result document in a temporary stream and the reset of every writer
// state between tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/columns.hpp"
#include "document/grafic.hpp"
#include "document/headlines.hpp"
#include "document/para.hpp"
#include "document/table.hpp"
#include "document/textblocks.hpp"

class DocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Para_Writer_State();
    Reset_Grafic_State();
    Reset_Text_Layout_State();
    Reset_Headline_State();
    Clear_Table_Footnotes();
    Clear_Notation_List();
    Clear_Literature_List();
    doc = std::tmpfile();
    ASSERT_NE(doc, nullptr);
  }
  void TearDown() override {
    if (doc) std::fclose(doc);
  }
  // Everything written so far.
  std::string Text() {
    std::fflush(doc);
    long end = std::ftell(doc);
    std::string out(static_cast<size_t>(end), '\0');
    std::rewind(doc);
    size_t n = std::fread(out.data(), 1, out.size(), doc);
    out.resize(n);
    std::fseek(doc, 0, SEEK_END);
    return out;
  }
  // Forgets what was written so far.
  void Clear() {
    std::fclose(doc);
    doc = std::tmpfile();
  }
  FILE* doc = nullptr;
};
