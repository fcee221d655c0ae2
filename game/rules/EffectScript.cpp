/*
 * Reads effect scripts by stepping from command to command. EffectArgCount fixes how far each step
 * goes, EffectCmdLength checks the step, and FindEffectCmd does the walking for the lookups,
 * collectors and load check. A script may end at a 0 command or simply at its last word.
 */
#include "game/rules/EffectScript.h"

#include "engine/core/ZEVException.h"

int EffectArgCount(int32_t command) {
  if (command >= 1 && command <= 7) return 1;
  if (command == 10 || command == 11) return 1;
  if (command >= 16 && command <= 26) return 1;
  if (command >= 32 && command <= 37) return 1;
  if (command == 38 || command == 39) return 2;
  return 0;
}

size_t EffectCmdLength(EffectScript script, size_t pos) {
  const int32_t code = script[pos];
  if (code < 0 || code >= kEffectCmdCount) ZEV_THROW(kExcMalformed, "不正な効果スクリプトコマンド(cmd=%d)", code);
  const size_t args = static_cast<size_t>(EffectArgCount(code));
  // The subtraction cannot wrap while pos is inside the script. With 4 words and a two-argument
  // command at 2, only 1 word is left, so it throws.
  if (script.size() - pos - 1 < args) ZEV_THROW(kExcMalformed, "効果スクリプト引数不足(cmd=%d)", code);
  return 1 + args;
}

size_t FindEffectCmd(EffectScript script, int32_t command, size_t start) {
  size_t pos = start;
  while (pos < script.size() && script[pos] != 0) {
    // Measured before the comparison, so a position returned to a caller has all its arguments
    // behind it and script[pos + 1] can be read.
    const size_t length = EffectCmdLength(script, pos);
    if (script[pos] == command) return pos;
    pos += length;
  }
  return script.size();
}

bool HasEffectCmd(EffectScript script, int32_t command) { return FindEffectCmd(script, command) != script.size(); }

bool GetEffectArg(EffectScript script, int32_t& value, int32_t command) {
  const size_t pos = FindEffectCmd(script, command);
  if (pos == script.size()) return false;
  if (EffectArgCount(command) >= 1) value = script[pos + 1];
  return true;
}

bool CollectEffectArgs(EffectScript script, std::vector<int32_t>& values, int32_t command) {
  if (EffectArgCount(command) >= 1) {
    // The next search starts past the arguments, because an argument equal to the command code
    // would otherwise be taken for a command.
    for (size_t pos = FindEffectCmd(script, command); pos != script.size();
         pos = FindEffectCmd(script, command, pos + 1 + EffectArgCount(command)))
      values.push_back(script[pos + 1]);
  }
  return !values.empty();
}

bool CollectEffectArgPairs(EffectScript script, std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t command) {
  if (EffectArgCount(command) >= 2) {
    for (size_t pos = FindEffectCmd(script, command); pos != script.size();
         pos = FindEffectCmd(script, command, pos + 3))
      pairs.emplace_back(script[pos + 1], script[pos + 2]);
  }
  return !pairs.empty();
}

// The walk stops at a 0 before comparing, so searching for 0 finds no match and every command up
// to the end gets checked.
void CheckEffectScript(EffectScript script) { FindEffectCmd(script, 0); }
