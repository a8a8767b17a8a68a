#pragma once
// Fixtures that put module state back when each test ends. A state is a
// small type with Restore(): it is made with the fixture (before SetUp), so
// one that puts saved switches back notes them there, and Restore() runs in
// TearDown, the states in the order given and then the base fixture's own
// TearDown. The states of each library are in support/state/<library>.hpp;
// a test program includes only those of the libraries it links.
//
//   class Proof_Test : public test_support::ModuleStateTest<Proof_Records, Proof_Settings> {};
//   class Mask_Dialog : public test_support::With_Module_State<DialogTest, NA_Masks> {};
//
// A fixture with teardown of its own (files, records it owns) does that in
// its TearDown and then calls With_Module_State::TearDown().

#include <gtest/gtest.h>

#include <tuple>

namespace test_support {

template <class Base, class... States>
class With_Module_State : public Base {
 protected:
  using Base::Base;
  void TearDown() override {
    std::apply([](States&... s) { (s.Restore(), ...); }, states_);
    Base::TearDown();
  }

 private:
  std::tuple<States...> states_;
};

template <class... States>
using ModuleStateTest = With_Module_State<::testing::Test, States...>;

}  // namespace test_support
