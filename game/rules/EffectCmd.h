#pragma once
#include <cstdint>

// Effect script commands read by the rules, the computer player and the
// effect description; each takes its first argument as the amount, kind or
// ID named here. Codes not named have no effect.
enum EffectCmd : int32_t {
  kCmdPower = 1,  // world power shift toward the holder's side
  kCmdScale = 2,
  kCmdSecure = 3,
  kCmdJob = 4,  // a job the facility's area can train
  kCmdGodLevel = 5,
  kCmdAlign = 6,
  kCmdMonster = 7,    // a monster that takes the area when it is stronger
  kCmdHeal = 8,       // heroes back to full HP
  kCmdMoveAgain = 9,  // the party may move again this turn
  kCmdQuest = 10,     // the hero's quest kind
  kCmdJobChange = 11,
  kCmdCharisma = 16,
  kCmdService = 17,
  kCmdMission = 18,
  kCmdAdventure = 19,
  kCmdSupport = 20,
  kCmdInitiative = 21,
  kCmdMorale = 22,
  kCmdHealBonus = 23,
  kCmdNature = 24,  // a nature granted
  kCmdGround = 25,  // a ground kind, shown by the effect description only
  kCmdRob = 26,
  // An appellation's conditions: the party's counts must be at least these.
  kCmdMinAge = 32,
  kCmdMinBattles = 33,
  kCmdMinKills = 34,
  kCmdMinServices = 35,
  kCmdMinMissions = 36,
  kCmdMinAdventures = 37,
  kCmdMinSlain = 38,      // (monster, count)
  kCmdMinAreaTurns = 39,  // (area, turns)
};
