/*
 * Pins down how effect scripts are read: flat lists of ints in which a command code is followed by
 * its fixed number of arguments and a 0 ends the script. Hand-written scripts first fix what the
 * walking readers return, what they leave untouched and what they refuse. The last test then holds
 * EffectIndex to the same answers on those forms and on generated scripts. The tests share no
 * state, and errors are compared by code through RaisedCode or by message through ErrorText.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/ZEVException.h"
#include "game/rules/EffectIndex.h"
#include "game/rules/EffectScript.h"
#include "tests/support/RaisedCode.h"

namespace {

using Script = std::vector<int32_t>;

// Gives the message of the ZEVException thrown by f, or an empty string when f returns normally.
// Other exception types pass through to the test.
std::string ErrorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const ZEVException& e) {
    return e.message;
  }
  return "";
}

TEST(EffectScriptTest, ArgumentCountsOfEveryCode) {
  std::vector<int> counts;
  for (int32_t c = 0; c < 64; ++c) counts.push_back(EffectArgCount(c));
  // Starts at 0 throughout, so a code not listed below is pinned as taking no argument.
  std::vector<int> expected(64, 0);
  for (int c : {1, 2, 3, 4, 5, 6, 7, 10, 11, 32, 33, 34, 35, 36, 37}) expected[c] = 1;
  for (int c = 16; c <= 26; ++c) expected[c] = 1;
  expected[38] = expected[39] = 2;
  EXPECT_EQ(counts, expected);
}

TEST(EffectScriptTest, EveryCommandIsSteppedOverByItsArguments) {
  // A script holding each command once, its arguments equal to 99 so that a
  // wrong count would take an argument for a command (99 is not valid).
  for (int32_t c = 1; c < 64; ++c) {
    Script s{c};
    for (int i = 0; i < EffectArgCount(c); ++i) s.push_back(99);
    s.push_back(17);
    // c goes in as the argument of 17, so a reader that steps correctly over the first command
    // returns c. For c == 17 the script is 17 99 17 17 and the first 17 answers with 99.
    s.push_back(c);
    int32_t v = -1;
    ASSERT_TRUE(GetEffectArg(s, v, 17)) << c;
    EXPECT_EQ(v, c == 17 ? 99 : c) << c;
    EXPECT_EQ(FindEffectCmd(s, c), 0u) << c;
  }
}

TEST(EffectScriptTest, Readers) {
  int32_t v = -1;
  const Script a{17, 5, 0, 17, 9};
  EXPECT_TRUE(GetEffectArg(a, v, 17));
  EXPECT_EQ(v, 5);
  std::vector<int32_t> args;
  EXPECT_TRUE(CollectEffectArgs(a, args, 17));
  // The 0 ends the script, so the 9 of the second 17 is not collected.
  EXPECT_EQ(args, (std::vector<int32_t>{5}));

  // 8 takes no argument, so 16 is the next command and 3 its argument.
  const Script b{8, 16, 3};
  EXPECT_TRUE(HasEffectCmd(b, 8));
  EXPECT_FALSE(HasEffectCmd(b, 9));
  EXPECT_TRUE(GetEffectArg(b, v, 16));
  EXPECT_EQ(v, 3);

  const Script c{38, 2, 5, 38, 7, 1};
  std::vector<std::pair<int32_t, int32_t>> pairs;
  EXPECT_TRUE(CollectEffectArgPairs(c, pairs, 38));
  EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{2, 5}, {7, 1}}));

  const Script d{4, 1, 2, 5, 4, 3, 0};
  args.clear();
  EXPECT_TRUE(CollectEffectArgs(d, args, 4));
  EXPECT_EQ(args, (std::vector<int32_t>{1, 3}));
  // The search starts at word 2, where a command begins, and the answer 4 still counts from the
  // start of the script.
  EXPECT_EQ(FindEffectCmd(d, 4, 2), 4u);
}

TEST(EffectScriptTest, AbsentCommandLeavesValueAndListAlone) {
  int32_t v = 42;
  const Script s{1, 10};
  EXPECT_FALSE(GetEffectArg(s, v, 2));
  EXPECT_EQ(v, 42);
  // Not found is reported as the size of the script.
  EXPECT_EQ(FindEffectCmd(s, 2), s.size());
  EXPECT_EQ(FindEffectCmd(s, 0), s.size());

  std::vector<int32_t> kept{7};
  // The result tells whether the list holds anything afterwards, not whether this call added to
  // it: true here because of the 7 already there, false for the empty list below.
  EXPECT_TRUE(CollectEffectArgs(s, kept, 3));
  EXPECT_EQ(kept, (std::vector<int32_t>{7}));
  std::vector<int32_t> none;
  EXPECT_FALSE(CollectEffectArgs(s, none, 3));

  const Script empty;
  // For an empty script the not-found answer is also 0, so it must be compared with the size
  // before it is used as a position.
  EXPECT_EQ(FindEffectCmd(empty, 1), 0u);
  EXPECT_FALSE(HasEffectCmd(empty, 8));
}

TEST(EffectScriptTest, MalformedScripts) {
  const Script shortArgs{38, 2};
  EXPECT_EQ(RaisedCode([&] { FindEffectCmd(shortArgs, 38); }), kExcMalformed);
  // Looking for 1 fails as well, because the walk has to step over the incomplete 38 first.
  EXPECT_EQ(RaisedCode([&] { FindEffectCmd(shortArgs, 1); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([&] { CheckEffectScript(Script{17}); }), kExcMalformed);

  const Script badCode{17, 5, 64, 1};
  // 64 is one past the last valid code, and the walk meets it after stepping over 17 and its
  // argument.
  EXPECT_EQ(RaisedCode([&] { FindEffectCmd(badCode, 1); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([&] { CheckEffectScript(badCode); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([&] { CheckEffectScript(Script{-1}); }), kExcMalformed);
  // Found before the bad code, or hidden after the end command: no error.
  EXPECT_EQ(FindEffectCmd(badCode, 17), 0u);
  EXPECT_EQ(RaisedCode([&] { CheckEffectScript(Script{3, 1, 0, 64, 38}); }), 0);

  EXPECT_EQ(ErrorText([&] { FindEffectCmd(shortArgs, 38); }), "効果スクリプト引数不足(cmd=38)");
  // The message names the code that was met, 64, not the 1 that was looked for.
  EXPECT_EQ(ErrorText([&] { FindEffectCmd(badCode, 1); }), "不正な効果スクリプトコマンド(cmd=64)");
}

// The rule object looks commands up in an index made once per script; for
// every command, on hand-written scripts and on many generated ones (with
// repeated commands, an end command inside and words after it), it answers
// what the walking readers answer, and it refuses what they refuse.
TEST(EffectScriptTest, IndexAnswersAsTheReaders) {
  std::vector<Script> scripts = {{17, 5, 0, 17, 9}, {8, 16, 3}, {38, 2, 5, 38, 7, 1}, {4, 1, 2, 5, 4, 3, 0},
                                 {1, 10},           {},         {3, 1, 0, 64, 38}};
  // A generator of its own with a fixed seed makes the same scripts on every run and leaves
  // ZEVRandom alone.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 214013u + 2531011u;
    return (seed >> 16) % bound;
  };
  for (int n = 0; n < 300; ++n) {
    Script s;
    for (uint32_t commands = next(8); commands > 0; --commands) {
      // One code in ten is forced to 0, so end commands often fall inside a script with more words
      // after them.
      const int32_t code = int32_t(next(10) == 0 ? 0 : next(64));
      s.push_back(code);
      // Arguments run from -100 to 99, so many look like commands; a reader that loses step gives
      // a different answer. With its full count of arguments after each code, the script stays
      // well formed.
      for (int i = 0; i < EffectArgCount(code); ++i) s.push_back(int32_t(next(200)) - 100);
    }
    scripts.push_back(s);
  }
  for (const Script& s : scripts) {
    const EffectIndex index(s);
    // Goes one code beyond each end of the valid range.
    for (int32_t c = -1; c <= 64; ++c) {
      EXPECT_EQ(index.Has(c), HasEffectCmd(s, c)) << c;
      // Both start from the same 42, so an absent command must leave the value alone in both
      // readers.
      int32_t walked = 42, indexed = 42;
      EXPECT_EQ(index.Get(indexed, c), GetEffectArg(s, walked, c)) << c;
      EXPECT_EQ(indexed, walked) << c;
      int32_t orZero = 0;
      GetEffectArg(s, orZero, c);
      EXPECT_EQ(index.Arg(c), orZero) << c;
      // The 7 already in both lists shows that collecting appends and does not clear.
      std::vector<int32_t> walkedArgs{7}, indexedArgs{7};
      CollectEffectArgs(s, walkedArgs, c);
      index.Collect(indexedArgs, c);
      EXPECT_EQ(indexedArgs, walkedArgs) << c;
      std::vector<std::pair<int32_t, int32_t>> walkedPairs, indexedPairs;
      EXPECT_EQ(index.CollectPairs(indexedPairs, c), CollectEffectArgPairs(s, walkedPairs, c)) << c;
      EXPECT_EQ(indexedPairs, walkedPairs) << c;
    }
  }
  // The index checks the script while it is built, so a bad one throws before any lookup. That
  // includes 17 5 64 1, in which FindEffectCmd still finds the 17.
  EXPECT_EQ(RaisedCode([] { EffectIndex(Script{38, 2}); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([] { EffectIndex(Script{17, 5, 64, 1}); }), kExcMalformed);
}

}  // namespace
