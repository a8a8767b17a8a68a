// Eurocodes in use by the active proofs and their national-annex printouts.

#include "annex/na_codes_in_use.hpp"

#include <initializer_list>

#include "annex/na_ec0_view.hpp"
#include "annex/na_ec2_tables.hpp"
#include "annex/na_ec3_view.hpp"
#include "annex/na_ec5_view.hpp"
#include "annex/na_ec69_view.hpp"
#include "annex/na_input.hpp"
#include "annex/na_proof_hooks.hpp"

namespace {

// Adds up the active proofs over a fixed list of proof types for each Eurocode and treats a
// nonzero sum as the code being in use. The print functions turn these sums into decisions about
// which annex tables go into the document.
int Count_(std::initializer_list<int> types) {
  int n = 0;
  for (int type : types) n += NA_Count_Active_Proofs(type);
  return n;
}

}  // namespace

int Uses_NA_EC2() {
  return Count_({41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99});
}
int Uses_NA_EC3() { return Count_({211, 212, 213, 214}); }
int Uses_NA_EC5() { return Count_({221, 222, 224, 225}); }
int Uses_NA_EC6() { return 0; }
int Uses_NA_EC9() { return Count_({261, 262}); }
int Count_Proofs_988_To_999() { return Count_({988, 989, 998, 999}); }

int Print_NA_EC0_If_Used(std::FILE* document) {
  // One code in use is enough, and the factors are printed once however many codes are in use.
  if (Uses_NA_EC2() || Uses_NA_EC3() || Uses_NA_EC5() || Uses_NA_EC6() || Uses_NA_EC9())
    return Print_NA_EC0_Factors(document);
  return 0;
}

// Both names forward to the same printout, so calling both for one document prints the load
// factors twice.
int Print_NA_EC2_Load_Factors(std::FILE* document) { return Print_NA_EC0_If_Used(document); }
int Print_Legacy_NA_Load_Factors(std::FILE* document) { return Print_NA_EC0_If_Used(document); }

int Print_NA_Tables_Of_Used_Codes(std::FILE* document) {
  // All five answers are settled before the first table is printed. The load factors are not among
  // these tables and need their own call.
  const bool ec2 = Uses_NA_EC2() != 0;
  const bool ec3 = Uses_NA_EC3() != 0;
  const bool ec5 = Uses_NA_EC5() != 0;
  const bool ec6 = Uses_NA_EC6() != 0;
  const bool ec9 = Uses_NA_EC9() != 0;
  if (ec2) Print_EC2_NA_Tables(document);
  if (ec3) Print_NA_EC3_Parameters(document);
  if (ec5) Print_NA_EC5_Parameters(document);
  if (ec6) Print_NA_EC6_Parameters(document);
  if (ec9) Print_NA_EC9_Factors(document);
  return 0;
}
