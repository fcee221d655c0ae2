#pragma once
#include <array>
#include <cstdint>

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
constexpr std::array<int32_t, BonusKindCount> kBonusCommand = { 17, 18, 19, 20, 21, 26, 22, 23 };

using Bonuses = std::array<int32_t, BonusKindCount>;
