#pragma once
// The small rule world of the rules' tests with the echoing texts: what the
// screen's text builders are tested on, as pure functions of the two.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/rules/Rule.h"
#include "tests/screen/EchoTexts.h"
#include "tests/support/RuleWorld.h"
#include "tests/support/ScopedDbTrees.h"
#include "tests/support/ScopedEngine.h"

class TextTest : public ::testing::Test {
 protected:
  // The rule on the world as the test has set it up.
  void Make(GameOptions options = 0) {
    texts = std::make_unique<EchoTexts>();
    rule = world.MakeRule(options);
  }
  HeroData& Hero(uint32_t id) { return *rule->FindHero(id); }
  PartyData& Party(uint32_t id) { return *rule->FindParty(id); }
  // The tip as built, the slots of absent arguments taken out.
  std::string Tip() const { return EchoTexts::Clean(tip); }

  ScopedEngine engine;
  ScopedDbTrees trees;
  RuleWorld world;
  std::unique_ptr<EchoTexts> texts;
  std::unique_ptr<Rule> rule;
  std::string tip = "before";
};
