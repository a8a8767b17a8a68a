// The rule sets of the bridge folder factors.

#include "loads/bridge_settings.hpp"

void Bridge_Rule_Set_Factors(Bridge_Rule_Set set, const Bridge_Request& request, double q[4]) {
  (void)set;
  (void)request;
  // No rule set is tabulated yet: every folder takes part with the neutral
  // factors.
  q[0] = 1;
  q[1] = 1;
  q[2] = 1;
  q[3] = 0;
}
