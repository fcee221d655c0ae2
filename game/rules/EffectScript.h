#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Effect scripts of treasures, facilities, natures, miracles and
// appellations: a command code 0..63 followed by its fixed number of
// arguments, repeated; command 0 ends the script. The readers below keep no
// state and walk from the given position each time. A malformed command met
// on the way raises -6; what lies after the command sought is not checked.
using EffectScript = std::span<const int32_t>;

// Command codes are 0 to kEffectCmdCount - 1.
constexpr int32_t kEffectCmdCount = 64;

// Number of arguments that follow a command code (0 for codes outside 0..63).
int EffectArgCount(int32_t command);

// The words of the command at `pos` with its arguments; raises -6 for a
// code outside 0..63 or arguments that run past the end.
size_t EffectCmdLength(EffectScript script, size_t pos);

// Position of the first command word equal to `command` at or after `start`
// (which must be a command position), or script.size() when there is none
// before the end or a 0 command.
size_t FindEffectCmd(EffectScript script, int32_t command, size_t start = 0);

bool HasEffectCmd(EffectScript script, int32_t command);

// First argument of the first occurrence; `value` is untouched when absent.
bool GetEffectArg(EffectScript script, int32_t& value, int32_t command);

// First argument of every occurrence, appended; true when `values` is not
// empty afterwards.
bool CollectEffectArgs(EffectScript script, std::vector<int32_t>& values, int32_t command);

// Both arguments of every occurrence of a two-argument command, appended.
bool CollectEffectArgPairs(EffectScript script, std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t command);

// Walks the whole script, so that a malformed one fails when it is loaded
// rather than in the middle of a turn.
void CheckEffectScript(EffectScript script);
