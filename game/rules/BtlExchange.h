#pragma once
#include <cstdint>

// One exchange of a battle report. A battle of parties fills both heroes and
// both rolls by side (1 then 2); a battle with a monster stores the hero in
// Hero1Id, the hero's roll in Roll1 and the monster's roll in Roll2.
struct BtlExchange {
  // Result of an exchange between parties.
  enum PartyResult : int32_t { PartyDraw = 0, Side1Won = 1, Side2Won = 2 };
  // Result of an exchange with a monster, seen from the hero.
  enum MonsterResult : int32_t { HeroWon = 0, HeroLost = 1, MonsterDraw = 2 };

  int32_t Hero1Id = 0;
  int32_t Hero2Id = 0;
  int32_t SkillId = 0;
  int32_t Result = 0;
  int32_t Damage = 0;
  int32_t Roll1 = 0;
  int32_t Roll2 = 0;
  int32_t Fallen = 0;  // 1 when the loser has no HP left

  bool operator==(const BtlExchange&) const = default;
};
