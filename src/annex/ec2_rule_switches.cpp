// EC2 rule switches of the running program.

#include "annex/ec2_rule_switches.hpp"

#include <initializer_list>

#include "annex/rule_masks.hpp"

// Fills one global array of 33 flags that says which rules are shown. Set_EC2_Rule_Flags takes the
// flags from the program's rule masks when it has any. Otherwise it sets a few basic flags, adds a
// list chosen by application number and finally lets a show-all option widen the result.
int32_t EC2_Rule_Flags[kEC2_Rule_Count] = {};

namespace {

constexpr int kEC2_Code_Index = 2;
constexpr int kRule_Scope_Buildings = 30;
constexpr int kRule_Scope_Bridges = 31;

void Switch_On(std::initializer_list<int> rules) {
  for (int k : rules) EC2_Rule_Flags[k] = 1;
}

// The rules a program without rule words shows, by its application number.
void Switch_By_App_Number(int app) {
  // The lists add to the flags 0, 2 and 30 set by the caller, so an unlisted number keeps just
  // those three. Number 58 ends with 0, 2, 3, 4, 6, 10, 14, 18, 21, 24 and 30.
  switch (app) {
    case 58: Switch_On({3, 4, 6, 10, 14, 18, 21, 24}); break;
    case 56: Switch_On({1, 3, 4, 10, 14, 18, 24, 26}); break;
    case 50:
    case 54:
      Switch_On({1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31});
      break;
    case 32:
      Switch_On({1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29});
      break;
    case 94: Switch_On({1, 3, 4, 8, 18, 25, 26}); break;
    case 33:
    case 84: Switch_On({1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28}); break;
    case 220: Switch_On({1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25}); break;
    case 121: Switch_On({1, 3, 4, 10, 14, 17, 18, 21, 24}); break;
    case 242: Switch_On({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25}); break;
    case 103: Switch_On({1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26}); break;
    case 104: Switch_On({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24}); break;
    case 105: Switch_On({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26}); break;
    case 114:
      Switch_On({1, 3, 10, 11, 17, 18, 21, 24, 31});
      // The caller has already switched this scope on, so a bridge program has to clear it again
      // to show rule 31 alone.
      EC2_Rule_Flags[kRule_Scope_Buildings] = 0;
      break;
    case 115:
      Switch_On({1, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31});
      EC2_Rule_Flags[kRule_Scope_Buildings] = 0;
      break;
    default: break;
  }
}

}  // namespace

void Set_EC2_Rule_Flags() {
  for (int32_t& flag : EC2_Rule_Flags) flag = 0;
  Scan_App_NA_Masks();

  if (App_Has_NA_Masks()) {
    for (int k = 0; k < kEC2_Rule_Count; ++k)
      EC2_Rule_Flags[k] = Rule_Shown(kEC2_Code_Index, k) ? 1 : 0;
    // One of the two scopes is always printed.
    if (!EC2_Rule_Flags[kRule_Scope_Buildings] && !EC2_Rule_Flags[kRule_Scope_Bridges])
      EC2_Rule_Flags[kRule_Scope_Buildings] = 1;
    // Programs with masks stop here, so neither the number table nor the show-all option changes
    // their flags.
    return;
  }

  Switch_On({0, 2, kRule_Scope_Buildings});
  EC2_Rule_Flags[kRule_Scope_Bridges] = 0;
  Switch_By_App_Number(Get_Current_App_Number());

  // Runs last and leaves the buildings scope as it is: programs 114 and 115 keep it off.
  if (NA_Show_All_Rules())
    for (int k = 0; k < kEC2_Rule_Count; ++k)
      if (k != kRule_Scope_Buildings) EC2_Rule_Flags[k] = 1;
}
