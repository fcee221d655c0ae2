#pragma once
#include <array>
#include <cstdint>

#include "game/rules/EffectCmd.h"

// The eight bonus kinds of heroes and parties, in their storage order.
enum BonusKind : uint32_t {
  BonusService,
  BonusMission,
  BonusAdventure,
  BonusSupport,
  BonusInitiative,
  BonusRob,
  BonusMorale,
  BonusHeal,
  BonusKindCount
};

// The effect command that carries each bonus kind.
constexpr std::array<int32_t, BonusKindCount> kBonusCommand = {
    kCmdService, kCmdMission, kCmdAdventure, kCmdSupport, kCmdInitiative, kCmdRob, kCmdMorale, kCmdHealBonus};

using Bonuses = std::array<int32_t, BonusKindCount>;
