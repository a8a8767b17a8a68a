#pragma once
// The stream helpers of the test support, under the names the national-annex
// and material tests use.

#include "support/text_files.hpp"

namespace test_streams {

using test_support::All_Text;
using test_support::From_Text;

}  // namespace test_streams
