// A record of the contract calls a test program made, in order.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct TracedCall {
  std::string name;
  std::vector<double> args;  // numeric arguments in order; pointers read 0
};

std::vector<TracedCall>& contract_trace();

}  // namespace test_support
