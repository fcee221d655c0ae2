#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/ZEVException.h"
#include "game/rules/Rule.h"
#include "tests/support/RuleWorld.h"
#include "tests/support/ScopedDbTrees.h"
#include "tests/support/ScopedEngine.h"

// The code and message of the ZEVException a call raises ({0, ""} for none).
template <class F>
std::pair<int32_t, std::string> Raised(F&& call) {
  try {
    call();
  } catch (const ZEVException& e) {
    return {e.code, e.message};
  }
  return {0, ""};
}

// The test configuration with every log level switched on.
inline ZEVSysConfig VerboseConfig() {
  ZEVSysConfig config = TestSysConfig();
  for (int32_t& on : config.logSwitch) on = 1;
  return config;
}

// Each test runs the engine in its own folder on the small world, and
// leaves none of its trees behind.
class RuleTest : public ::testing::Test {
 protected:
  ScopedEngine engine{VerboseConfig()};
  ScopedDbTrees trees;
  RuleWorld world;
};
