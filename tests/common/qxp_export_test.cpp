// Export blocks: export objects, the header and end objects, marked
// parameter objects and the quantity tables.

#include "common/qxp_export.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/text_files.hpp"

namespace {

using test_support::From_Text;
using test_support::Written;

// Checks the write's success inside the callback, so a failed write is reported even if the text
// is compared only later.
std::string Object_Text(const QXP_Export_Object* object) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_QXP_Export_Object(f, object), 1); });
}

TEST(QxpExportObject, Class1WithTextRoundTrip) {
  QXP_Export_Object* object = New_QXP_Export_Object(3, 12, 4, "Schnitt", 1, nullptr);
  ASSERT_NE(object, nullptr);
  const double d[3] = {1.0, 2.0, 3.0};
  // Each kind takes four arguments: values, source indexes, count and target indexes. Null index
  // lists mean plain order, so the doubles land at 0, 1 and 2.
  Set_QXP_Param_Values(&object->params, nullptr, nullptr, 0, nullptr, d, nullptr, 3, nullptr,
                       nullptr, nullptr, 0, nullptr);
  // The header text is handed over as a heap string that the test does not free, while the object
  // text is passed as a literal.
  Set_QXP_Header_Text(strdup("Kopf"), &object->header);
  Set_QXP_Object_Text(object, "Text\nzwei");
  QXP_Class1_Values values{};
  // Entries 4 and 7 are the last of the 5 ints and 8 doubles that the class block counts in its
  // line "5 8 1", so a block cut short would lose them.
  values.ints[4] = 44;
  values.doubles[7] = 0.25;
  values.text = "Klasse";
  ASSERT_EQ(Set_QXP_Object_Class_Data(object, &values), 1);

  const std::string text = Object_Text(object);
  // The bytes AE and AF enclose the name, which may therefore hold blanks. The final 1 on that
  // line announces a header text, and TXB4 gives its length in bytes, the four of "Kopf".
  EXPECT_EQ(text.rfind("\n0x3 12 \xAESchnitt\xAF 4 1\nTXB4\n", 0), 0u);
  // The class word is 268435456, the text bit, plus class 1. The counts after it stand for ints,
  // doubles and strings.
  EXPECT_NE(text.find("#EOC\n268435457\n0 3 0\n"), std::string::npos);
  EXPECT_NE(text.find("#QXP_OBJECT_EOC\n1\n5 8 1\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 18), "\n\n#QXP_OBJECT_EOD\n");

  // The stream holds the object twice. The second round succeeds only if the first read stops
  // exactly behind its own end mark.
  FILE* f = From_Text(text + Object_Text(object));
  for (int round = 0; round < 2; ++round) {
    QXP_Export_Object* back = Read_QXP_Export_Object(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Object_Text(back), text);
    QXP_Class1_Values got{};
    ASSERT_EQ(Get_QXP_Object_Class_Data(back, &got), 1);
    EXPECT_EQ(got.ints[4], 44);
    EXPECT_EQ(got.doubles[7], 0.25);
    EXPECT_STREQ(got.text, "Klasse");
    // The accessor compares its type argument with the header's type 3 and gives 0.0 on a
    // mismatch, even though the value exists.
    EXPECT_EQ(QXP_Object_Double(back, 3, 2), 3.0);
    EXPECT_EQ(QXP_Object_Double(back, 4, 2), 0.0);  // other type
    Free_QXP_Export_Object(back);
  }
  EXPECT_EQ(Read_QXP_Export_Object(f), nullptr);  // end of the stream
  std::fclose(f);

  // Without a record the flag goes and the class data writes its flags only.
  ASSERT_EQ(Set_QXP_Object_Class_Data(object, nullptr), 1);
  EXPECT_NE(Object_Text(object).find("#QXP_OBJECT_EOC\n0\n\n#QXP_OBJECT_EOD\n"), std::string::npos);
  Free_QXP_Export_Object(object);
}

TEST(QxpExportObject, AnEmptyTextReadsBackAsText) {
  // The class word keeps its text bit (268435456) through write and read.
  QXP_Export_Object* object = New_QXP_Export_Object(3, 5, 0, "Leer", 0, nullptr);
  ASSERT_NE(object, nullptr);
  object->text = strdup("");
  // Whether there is a text depends on the pointer, not on the length. If the reader took TXB0 for
  // no text, the second write would lose the bit and the two outputs would differ.
  const std::string text = Object_Text(object);
  EXPECT_NE(text.find("\n268435456\n0 0 0\nTXB0\n#QXP_OBJECT_EOC\n"), std::string::npos)
      << text;
  FILE* f = From_Text(text);
  QXP_Export_Object* back = Read_QXP_Export_Object(f);
  std::fclose(f);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(QXP_Object_Text(back), nullptr);
  EXPECT_STREQ(QXP_Object_Text(back), "");
  EXPECT_EQ(Object_Text(back), text);
  Free_QXP_Export_Object(back);
  Free_QXP_Export_Object(object);
}

TEST(QxpExportObject, OtherClassesAreSkipped) {
  // The first object has a class word the reader does not know, so its data is passed over up to
  // the end mark. The second has class 0 and ends right after its parameters, without such a mark.
  // The literals are split after the AE byte because a hex escape takes in all hex digits that
  // follow, and A or B would be read as part of it.
  FILE* f = From_Text(
      "\n0x3 1 \xAE" "A\xAF 0 0\n7\n0 0 0\nfremde Daten\n\n#QXP_OBJECT_EOD\n"
      "\n0x4 2 \xAE" "B\xAF 0 0\n0\n1 0 0\n 5\n");
  QXP_Export_Object* a = Read_QXP_Export_Object(f);
  QXP_Export_Object* b = Read_QXP_Export_Object(f);
  std::fclose(f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // An unknown class still yields an object with header and parameters; just its class data stays
  // null.
  EXPECT_EQ(a->cls, nullptr);
  EXPECT_STREQ(b->header.name, "B");
  EXPECT_EQ(QXP_Param_Int(&b->params, 0), 5);
  Free_QXP_Export_Object(a);
  Free_QXP_Export_Object(b);
}

TEST(QxpExportObject, HeaderAndEndObjects) {
  // The header takes these two variables from the environment when it is written, so they must be
  // set first. They are removed at the end because the environment belongs to the whole process
  // and would reach later tests.
  setenv("HOST_OBJECT_ID", "17", 1);
  setenv("HOST_BASICNAME", "TRP1", 1);
  std::string written = Written([](FILE* f) {
    Write_QMTExport_Header(f, nullptr);
    Write_QMTExport_End(f, 9);
  });
  // The counts stand for 3 ints, no doubles and 6 strings. Only the first int, 1, and the last, 17
  // from the environment, are pinned; the middle one is left open.
  EXPECT_NE(written.find("\n0x2 1 \xAEQMTExportObject_Header\xAF 0 0\n0\n3 0 6\n 1 "),
            std::string::npos);
  EXPECT_NE(written.find(" 17\n"), std::string::npos);
  EXPECT_NE(written.find("\n0x1 9 \xAE" "End_Of_QMTExportBlock\xAF -1 0\n0\n0 0 0\n"),
            std::string::npos);
  FILE* f = From_Text(written);
  QXP_Export_Object* header = Read_QMTExport_Header(f);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(QXP_Param_Int(&header->params, 2), 17);
  EXPECT_STREQ(QXP_Param_String(&header->params, 1), "TRP1");
  Free_QXP_Export_Object(header);
  // Reading the header demands type 2, so the end object is refused although it is well formed.
  EXPECT_EQ(Read_QMTExport_Header(f), nullptr);  // the end object has type 1
  std::fclose(f);
  unsetenv("HOST_OBJECT_ID");
  unsetenv("HOST_BASICNAME");
}

TEST(QxpExportObject, Frames) {
  QXP_Export_Object* object = New_QXP_Export_Object(3, 1, 0, "F", 0, nullptr);
  // Doubles 1 to 3 hold the origin, 4 to 12 three axes of three components each, and 13 an angle
  // in radians. The first axis is (0, 1, 0), the second (-1, 0, 0), the third (0, 0, 1).
  double d[14] = {0, 1, 2, 3, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0};
  Set_QXP_Param_Values(&object->params, nullptr, nullptr, 0, nullptr, d, nullptr, 14, nullptr,
                       nullptr, nullptr, 0, nullptr);
  double frame[12];
  // Mode 2 keeps the stored origin but replaces the axes with the unit axes. In the 12 results the
  // origin comes first, then the axes.
  ASSERT_EQ(Get_QXP_Object_Frame(object, frame, 2, 0), 1);
  const double unit_at_origin[12] = {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(frame[k], unit_at_origin[k]) << k;
  // Mode 0: the stored axes; transposed, rows become columns.
  Get_QXP_Object_Frame(object, frame, 0, 1);
  const double transposed[12] = {1, 2, 3, 0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(frame[k], transposed[k]) << k;
  // Mode 1 with a quarter turn: (x, y, z) becomes (x, -z, y).
  object->params.doubles[13] = std::acos(0.0);
  Get_QXP_Object_Frame(object, frame, 1, 0);
  const double turned[12] = {1, 2, 3, 0, 0, 1, -1, 0, 0, 0, -1, 0};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(frame[k], turned[k], 1e-12) << k;
  // A null object returns 0 but still fills the frame with unit axes. The previous frame has about
  // 0 at these three diagonal places, so the sum of 3 proves that they were overwritten.
  EXPECT_EQ(Get_QXP_Object_Frame(nullptr, frame, 0, 0), 0);
  EXPECT_EQ(frame[3] + frame[7] + frame[11], 3.0);
  Free_QXP_Export_Object(object);
}

TEST(QxpMarker, MarkerLines) {
  struct Case {
    const char* line;
    int ok;
    int fields[7];
  };
  // Missing fields become -1 and an eighth field is dropped. Even a single blank or carriage
  // return before the line feed makes the line invalid. After a valid marker the whole line must
  // be consumed, which the following word checks.
  const Case cases[] = {
      {"1|2|3\n", 1, {1, 2, 3, -1, -1, -1, -1}},
      {"1|2|3 \n", 0, {}},
      {"1|2|3\r\n", 0, {}},
      {"1|2|3|4|5|6|7|8\n", 1, {1, 2, 3, 4, 5, 6, 7}},
      {"1;2\n", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FILE* f = From_Text(std::string(c.line) + "next\n");
    int marker[7];
    ASSERT_EQ(Read_QXP_Marker(f, marker), c.ok);
    if (c.ok) {
      for (int i = 0; i < 7; ++i) EXPECT_EQ(marker[i], c.fields[i]) << i;
      char word[8] = {};
      EXPECT_EQ(std::fscanf(f, "%7s", word), 1);
      EXPECT_STREQ(word, "next");
    }
    std::fclose(f);
  }
  // In a filter -1 accepts every value, so all_unset matches. Field 2 is 9 here and other_id asks
  // for 8, which fails.
  const int marker[7] = {5, 0, 9, 0, 0, 0, 1};
  const int all_unset[7] = {-1, -1, -1, -1, -1, -1, -1};
  const int other_id[7] = {-1, -1, 8, -1, -1, -1, -1};
  EXPECT_EQ(QXP_Marker_Matches(marker, all_unset), 1);
  EXPECT_EQ(QXP_Marker_Matches(marker, other_id), 0);
  EXPECT_EQ(QXP_Marker_Matches(nullptr, nullptr), 0);
  // Valid fields are 0 to 6; an index outside gives 0.
  EXPECT_EQ(QXP_Marker_Field(marker, 7), 0);
}

TEST(QxpMarker, ObjectsFoundAndValuesByQuantity) {
  QMTExportParam_Obj* a = New_QMTExportParam_Obj();
  QMTExportParam_Obj* b = New_QMTExportParam_Obj();
  // New objects start with -1 in the marker fields, as the written line shows. Field 6 is the
  // kind, which later selects the quantity table.
  a->marker[0] = 5, a->marker[2] = 1, a->marker[6] = 0;
  b->marker[0] = 5, b->marker[2] = 2, b->marker[6] = 1;
  double d[13];
  // Each value is its index plus 100, so a result of 112 shows that entry 12 was read.
  for (int k = 0; k < 13; ++k) d[k] = 100 + k;
  Set_QXP_Param_Values(&b->params, nullptr, nullptr, 0, nullptr, d, nullptr, 13, nullptr, nullptr,
                       nullptr, 0, nullptr);
  const std::string text = Written([&](FILE* f) {
    Write_QMTExportParam_Obj(f, a);
    Write_QMTExportParam_Obj(f, b);
  });
  EXPECT_EQ(text.rfind("\n<QXP\n5|-1|1|-1|-1|-1|0\n0 0 0\n", 0), 0u);

  // Read by filter: the second object's ID.
  const int filter[7] = {-1, -1, 2, -1, -1, -1, -1};
  FILE* f = From_Text(text);
  QMTExportParam_Obj* read = New_QMTExportParam_Obj();
  // The filter asks for 2 in field 2, so the first object, which has 1 there, is passed over.
  ASSERT_EQ(Read_QMTExportParam_Obj(f, filter, read), 1);
  EXPECT_EQ(read->marker[6], 1);
  EXPECT_EQ(QMTExportParam_Obj_Double(read, 12), 112.0);
  EXPECT_EQ(Read_QMTExportParam_Obj(f, nullptr, read), 0);  // none follows
  std::fclose(f);

  // Kind 1 (table RST): id 24 is kmod at index 12, id 12 is "ur" at index 0.
  const int ids[2] = {24, 12};
  double values[2] = {-1, -1};
  EXPECT_EQ(Get_QMTExportParam_Values(read, ids, 2, values), 1);
  EXPECT_EQ(values[0], 112.0);
  EXPECT_EQ(values[1], 100.0);
  const int unknown[1] = {99};
  Get_QMTExportParam_Values(read, unknown, 1, values);
  EXPECT_EQ(values[0], 0.0);
  read->marker[6] = 5;  // no table for kind 5
  // The values are reset to -1 because the outputs must be zeroed even when the call returns 0.
  values[0] = values[1] = -1;
  EXPECT_EQ(Get_QMTExportParam_Values(read, ids, 2, values), 0);
  EXPECT_EQ(values[0] + values[1], 0.0);
  EXPECT_EQ(Get_QMTExportParam_Values(read, nullptr, 2, values), 1);  // double i without ids
  EXPECT_EQ(values[1], 101.0);
  read->marker[6] = 3;
  // The same doubles give 112 for kind 3 and 0 for kind 1, so the kind decides before the value is
  // read.
  EXPECT_EQ(QMTExportParam_Obj_Kmod(read), 112.0);
  read->marker[6] = 1;
  EXPECT_EQ(QMTExportParam_Obj_Kmod(read), 0.0);

  EXPECT_STREQ(Quantity_Entry(&Quantity_Table_LMN, 7)->name, "V\xC1");
  EXPECT_EQ(Quantity_Index(&Quantity_Table_LMN, 24), 12);
  EXPECT_EQ(Quantity_Index(nullptr, 24), -1);

  PtrArr list{};
  PtrArr_Set(&list, 0, a);
  PtrArr_Set(&list, 1, b);
  // The key names the value of marker field 2 first and that of field 0 second: {2, 5} picks b.
  const QMTExportParam_Key key{2, 5};
  EXPECT_EQ(Find_QMTExportParam_Obj(&key, &list), b);
  EXPECT_EQ(Find_QMTExportParam_Obj_By(5, 3, &list), nullptr);
  // Clearing releases the list alone; the objects in it are deleted one by one afterwards.
  PtrArr_Clear(&list);
  Delete_QMTExportParam_Obj(a);
  Delete_QMTExportParam_Obj(b);
  Delete_QMTExportParam_Obj(read);
}

TEST(QxpBlocks, KeywordLines) {
  EXPECT_STREQ(QXP_Block_Key_Name(3), "#QXP_OBJECTS");
  // A number without a keyword yields a placeholder text, never null.
  EXPECT_STREQ(QXP_Block_Key_Name(9), "#QXP_??????");
  const std::string text = Written([](FILE* f) {
    Write_QXP_Block_Key(f, 1);
    Write_QXP_Block_Key(f, 4);
    std::fputs("after\n", f);
  });
  EXPECT_EQ(text, "\n#QXP_HEADER\n\n#QXP_PARAM\nafter\n");
  FILE* f = From_Text(text);
  // The search passes over the header keyword and leaves the stream just behind the line it found,
  // so block data can be read at once.
  ASSERT_EQ(Seek_QXP_Block_Key(f, 4, 1), 1);
  char word[8] = {};
  EXPECT_EQ(std::fscanf(f, "%7s", word), 1);
  EXPECT_STREQ(word, "after");
  // Key 2 does not occur in the rest of the stream, and the search ends with 0.
  EXPECT_EQ(Seek_QXP_Block_Key(f, 2, 1), 0);
  std::fclose(f);
}

}  // namespace
