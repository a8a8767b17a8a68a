#include "baropts/design_block.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "material/design_data.hpp"

namespace {

const Bar_Option_Field& FieldNamed(const char* name) {
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    if (std::strcmp(Bar_Option_Fields[i].name, name) == 0) return Bar_Option_Fields[i];
  ADD_FAILURE() << "no field " << name;
  return Bar_Option_Fields[0];
}

struct Block {
  float v[DESIGN_FLOAT_BLOCK_SIZE] = {};
};

TEST(BarDesignBlock, TemplateRecordForTheDinGroup) {
  Bar_Options_Record r;
  Bar_Options_Template_For(58, &r);
  Block b;
  ASSERT_EQ(Bar_Options_To_Design_Block(b.v, &r, 1), 0);
  const struct {
    int id;
    float value;
  } cases[] = {
      {20, 1.1f},     // slab strip 0 with the shear design on
      {35, 8.1f},     // concrete position
      {38, 1.1f},     // minimum reinforcement, reinforced concrete
      {39, -1.1f},    // not given
      {55, 2200.0f},  // density
      {56, 175.0f},   // Δσ Rsk
      {87, 0.85f},    // α
      {101, 28.1f},   // age at first loading
      {103, 0.65f},   // k zt
      {134, 0.0f},    // simplified flag, stored as it is
      {178, 1.0f},    // k zt0
      {209, 3.0f},    // cover c v,D
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Get_Bar_Design_Value(b.v, 1, c.id), c.value, 1e-5) << c.id;
  // Nothing of the other groups.
  EXPECT_EQ(b.v[17], 0.0f);
  EXPECT_EQ(b.v[119], 0.0f);
  EXPECT_EQ(Bar_Options_To_Design_Block(nullptr, &r, 1), 1);
  EXPECT_EQ(Bar_Options_To_Design_Block(b.v, nullptr, 1), 1);
}

TEST(BarDesignBlock, SwitchedAndConditionalValues) {
  Bar_Options_Record r;
  Bar_Options_Template_For(58, &r);
  struct Case {
    int shear, strip, plain, group, position;
    float value;
  } cases[] = {
      {0, 3, 0, 0, 17, 0.1f}, {1, 3, 0, 0, 17, 4.1f}, {0, 2, 0, 1, 20, 0.1f},
      {1, 2, 0, 1, 20, 3.1f}, {1, 2, 1, 1, 38, -1.1f}, {1, 2, 0, 4, 122, 3.1f},
      {0, 2, 0, 4, 122, 0.1f}, {1, 2, 0, 4, 124, 2.1f}, {1, 2, 1, 4, 123, -1.1f},
  };
  for (const Case& c : cases) {
    r.D88_Shear_Design = r.Din_Shear_Design = r.Ec2_Shear_Design = c.shear;
    r.D88_Slab_Strip = r.Din_Slab_Strip = r.Ec2_Slab_Strip = c.strip;
    r.Din_Plain_Concrete = r.Ec2_Plain_Concrete = c.plain;
    Block b;
    Bar_Options_To_Design_Block(b.v, &r, c.group);
    EXPECT_NEAR(b.v[c.position], c.value, 1e-5) << c.group << " " << c.position;
  }
}

// With every field holding a value of its own, each written position holds
// the value of one field (plus 0.1 for the integer options), so every place
// of the text form that a row names resolves to a field.
TEST(BarDesignBlock, EveryPositionComesFromAField) {
  Bar_Options_Record r;
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    Set_Bar_Option_Value(&r, Bar_Option_Fields[i], 1000 + i);
  r.Din_Plain_Concrete = r.Ec2_Plain_Concrete = 0;
  const struct {
    int group;
    int written;
  } groups[] = {{0, 22}, {2, 56}, {21, 55}};
  for (const auto& g : groups) {
    Block b;
    Bar_Options_To_Design_Block(b.v, &r, g.group);
    int written = 0;
    for (int p = 0; p < DESIGN_FLOAT_BLOCK_SIZE; ++p) {
      if (b.v[p] == 0.0f) continue;
      ++written;
      if (b.v[p] == -1.1f) continue;
      const double base = std::floor(b.v[p]);
      const double extra = b.v[p] - base;
      EXPECT_GE(base, 1000) << "group " << g.group << " position " << p;
      EXPECT_TRUE(std::fabs(extra) < 1e-3 || std::fabs(extra - 0.1) < 1e-3 ||
                  std::fabs(extra - 0.1 - 1.0) < 1e-3)
          << "group " << g.group << " position " << p;
    }
    EXPECT_EQ(written, g.written) << g.group;
  }
  // A few places by name.
  Block b;
  Bar_Options_To_Design_Block(b.v, &r, 4);
  const struct {
    int position;
    const char* field;
    double extra;
  } named[] = {
      {202, "Ec2_Cover_Compression", 0.0}, {135, "Ec2_Strut_Simplified", 0.0},
      {151, "Ec2_Slow_Hardening", 0.1},    {176, "Ec2_Ecm", 0.0},
      {217, "Ec2_Fctm", 0.0},              {129, "Ec2_Restraint_Kind", 0.1},
  };
  for (const auto& n : named)
    EXPECT_NEAR(b.v[n.position], Bar_Option_Value(&r, FieldNamed(n.field)) + n.extra, 1e-3)
        << n.field;
  Block old;
  Bar_Options_To_Design_Block(old.v, &r, 0);
  EXPECT_NEAR(old.v[49], Bar_Option_Value(&r, FieldNamed("D88_Bar_Dia_Bottom_2")), 1e-3);
  EXPECT_NEAR(old.v[102], Bar_Option_Value(&r, FieldNamed("D88_Age_Coeff")), 1e-3);
}

}  // namespace
