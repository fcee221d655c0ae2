// The rule object's turn operations, run by TurnPhases.
#include "game/rules/Rule.h"
#include "game/rules/TurnPhases.h"

// Each call builds a TurnPhases that holds nothing but a reference to this rule, so no turn state
// survives in it between calls.
int Rule::Step() { return TurnPhases(*this).Step(); }

int32_t Rule::GetPartyPtGain(int32_t god) { return TurnPhases(*this).GetPartyPtGain(god); }

int32_t Rule::GetPartyPtMax(int32_t god) { return TurnPhases(*this).GetPartyPtMax(god); }

int32_t Rule::GetHealRate(int32_t area, int32_t god) { return TurnPhases(*this).GetHealRate(area, god); }
